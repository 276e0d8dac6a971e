#pragma once
// The two-seat ride windows the HUD opens from the mount controller's four
// ride notices ("mounts_ui"): an invitation received (WinInviteRide) or an
// application received (WinApplicationRide) on "RideNotice", answered with
// Agree or Refuse on the map connection; the answer to one's own invitation
// (WinInviteRideReply) or application (WinApplicationRideReply) on
// "RideNoticeReply", with a close button.
//
// InviteRideDataSingleton keeps the invitation windows waiting for an
// answer by inviter, in the order they came, as weak handles: a window that
// is destroyed by any path has left it, and it is empty again for a new
// role. Agreeing to one invitation refuses every other live inviter once
// (never the own inviter, never a dead window), closes their windows and
// empties the registry; refusing removes only the own inviter, who may then
// invite again.
//
// Threads: main thread only (the instance is made on first use, once).

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "protocol/common/mount.pb.h"
#include "ui/windows/MainWin.h"

namespace Model {
class User;
}

class InviteRideDataSingleton {
 public:
  using Entries = std::vector<std::pair<int64_t, engine::Ref<MainWin>>>;

  static InviteRideDataSingleton& Instance();

  // The live entries in the order they came (dead windows and a former
  // role's entries are dropped first).
  const Entries& InviteRideNoticeDic();
  bool IsSameInviteRide(int64_t inviteUserID);
  // Records `window` for `inviteUserID` (the newest window of an inviter wins).
  void Add(int64_t inviteUserID, MainWin* window);
  void Remove(int64_t inviteUserID);
  void Clear() { entries_.clear(); }

 private:
  InviteRideDataSingleton() = default;
  void Prune();
  Entries entries_;
  std::weak_ptr<Model::User> role_;
};

class WinInviteRide : public MainWin {
 public:
  static constexpr const char* kClassName = "WinInviteRide";
  static constexpr const char* kContentText = "-400596";

  void OnInit(std::any param) override;
  void OnAgree();
  void OnRefuse();
  void ProcessMoreInvite();

  Pb::BeInviteRideMount_Notify RideMountData;
  Pb::HandleBeInviteRideMount _processRideMountData;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinApplicationRide : public MainWin {
 public:
  static constexpr const char* kClassName = "WinApplicationRide";
  static constexpr const char* kContentText = "-400592";

  void OnInit(std::any param) override;
  void Answer(int32_t isAgress);

  Pb::BeApplyRideMount_Notify BeApplyUserData;

 protected:
  void Start() override;
};

class WinInviteRideReply : public MainWin {
 public:
  static constexpr const char* kClassName = "WinInviteRideReply";
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};

class WinApplicationRideReply : public MainWin {
 public:
  static constexpr const char* kClassName = "WinApplicationRideReply";
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};

namespace RideWindows {
void Register();
}
