#pragma once
// The two-seat ride windows the HUD opens from the mount controller's four
// ride notices ("mounts_ui"): an invitation received (WinInviteRide) or an
// application received (WinApplicationRide) on "RideNotice", answered with
// Agree or Refuse on the map connection; the answer to one's own invitation
// (WinInviteRideReply) or application (WinApplicationRideReply) on
// "RideNoticeReply", with a close button.
//
// The invitations waiting for an answer are kept by inviter in
// InviteRideDataSingleton (protocol/social/InviteRideData.h), which the HUD
// fills as the windows open. Agreeing to one invitation refuses the others
// recorded after the first, closes their windows that still stand and
// empties the registry; refusing removes only the own inviter, who may
// then invite again.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "protocol/common/mount.pb.h"
#include "protocol/social/InviteRideData.h"
#include "ui/windows/MainWin.h"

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
