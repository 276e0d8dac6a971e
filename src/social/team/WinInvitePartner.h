#pragma once
// WinInvitePartner ("team_ui"/"InvitePartner"): the player picks others to
// invite into the own team from three tabs: online friends, online family
// members, and the players in the current scene (never the own player, ids
// of 0 or below, or players whose removal is pending). A tab's first
// opening shows the loading indicator for 2 s; a short list (under 5) then
// appears at once; a long one shows its first 5 cells in one frame and the
// rest three a frame after. The user record of each candidate is asked for
// once; a pull past the list's end loads what is left. Role ids keep their
// 64 bits.
//
// A team notice marks or unmarks "HaveTeam" on every cell of that user.
// Closing stops every pass; nothing survives into the next opening.
//
// The cell WinTeammateInforInInvitePanelSingle owns the invite button: the
// team's level range (inclusive) and, only during a camp transport, the
// camp rule are checked before the invitation; a 10 -> 1 countdown follows,
// and a click during it restarts it without sending. Its wait for the user
// record looks every 0.1 s and ends with the cell.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/family/family_records.pb.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Friend;
}
namespace Pb {
class GetOtherUserInfo_Response;
class Team_MemAdded_Notify;
class Team_MemRemoved_Notify;
}  // namespace Pb
class Player;
class WinTeammateInforInInvitePanelSingle;

class WinInvitePartner : public MainWin {
 public:
  static constexpr const char* kClassName = "WinInvitePartner";
  enum ButtonType { BT_Friend_OFF = 0, BT_FamilyMember_OFF = 1, BT_NearbyPlayer_OFF = 2, BT_Count = 3 };
  static constexpr size_t kPage = 5;
  static constexpr int kCellsPerFrame = 3;
  static constexpr float kFirstLoad = 2;

  void Close() override;
  void SwitchPanel(int index);
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  const Pb::UserBaseInfo* GetUserInfor(int64_t id) const;
  void RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice);
  void OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice);
  // A pull past the end of tab `index`'s list.
  void OnPull(int index);

  int CurrentButtonType = 0;
  // --- State (read by tests and the benchmark) ---
  std::vector<WinTeammateInforInInvitePanelSingle*> Cells(int index) const;
  size_t requests() const { return requests_; }
  bool complete(int index) const { return tabs_[static_cast<size_t>(index)].complete; }
  // The candidate ids of a tab in their order (the nearby tab's as the
  // scene lists them now).
  std::vector<int64_t> Candidates(int index) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  struct Tab {
    bool loaded = false, pulling = false, complete = false;
    engine::RoutineHandle first, pull, build;
  };
  engine::Routine FirstLoad(int index);
  engine::Routine Build(int index);
  engine::Routine Pull(int index);
  bool HasCell(int index, int64_t id) const;
  void RequestRecord(int64_t id);
  void CreateCell(int index, int64_t id);
  void MarkTeam(int64_t id, bool inTeam);
  engine::SceneObject* Content(int index) const;

  std::array<Tab, 3> tabs_;
  std::array<engine::Ref<engine::SceneObject>, 3> panels_, contents_, titles_;
  engine::Ref<engine::SceneObject> template_, loading_;
  std::vector<std::shared_ptr<Model::Friend>> friends_;
  std::vector<Pb::Family_Member_list_Item> family_;
  std::map<int64_t, Pb::UserBaseInfo> _userInforDic;
  size_t requests_ = 0;
};

class WinTeammateInforInInvitePanelSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinTeammateInforInInvitePanelSingle";
  static constexpr float kCDTime = 11;

  // The window the cell reads its user records from (the open one when
  // none is given).
  void SetWindow(WinInvitePartner* window);
  void InitFriendsData(std::shared_ptr<Model::Friend> record);
  void InitFamliyMemberData(const Pb::Family_Member_list_Item& record);
  void InitNearbyPlayerData(Player* player, int64_t id);
  void UpdateData();
  void CheckLoad();
  void Refresh(bool inTeam);
  void ClickInvite();

  int kind() const { return kind_; }
  int64_t candidateId() const { return id_; }
  bool invited() const { return _isClickInvite; }
  std::string secondsText() const;
  bool haveTeam() const;

 protected:
  void OnDisable() override;

 private:
  void Find();
  bool Fill();
  engine::Routine WaitData();
  engine::Routine RefreshCDTime();
  void LoadHeadImage(int32_t portrait, int32_t frame);
  WinInvitePartner* Window() const;

  int kind_ = 0;  // 1 friend, 2 family member, 3 nearby player
  int64_t id_ = 0;
  std::shared_ptr<Model::Friend> FriendData;
  Pb::Family_Member_list_Item FamilyData;
  engine::Ref<Player> PlayerData;
  bool _isClickInvite = false;
  std::array<bool, 2> _isImageLoadDownArray{};
  engine::RoutineHandle wait_, countdown_;
  engine::Ref<engine::SceneObject> invite_, already_, cdImage_, haveTeam_;
  engine::Ref<WinInvitePartner> window_;
};
