#pragma once
// WinInvitePartner ("team_ui"/"InvitePartner"): the player picks others to
// invite into the own team from three tabs: online friends, online family
// members, and the players in the current scene (never the own player, ids
// of 0 or below, or players whose removal is pending), each in its table's
// order. A tab's first opening shows the loading indicator for 2 s; a short
// list (under 5) then appears at once and the tab is complete; a long one
// shows its first 5 cells in one frame and the rest, in the follow-up pass,
// three a frame. Every later selection of a tab, and every pull past its
// list's end (one at a time), runs the tab's pass again: a page counter
// and the cells already made decide what it adds, and it asks for the user
// records of the candidates it walks again. User records are kept by the
// whole role id.
//
// A team notice marks or unmarks "HaveTeam" on every cell of that user.
// Closing stops every pass; nothing survives into the next opening.
//
// The cell WinTeammateInforInInvitePanelSingle owns the invite button: the
// team's level range (inclusive) and, only during a camp transport, the
// camp rule are checked before the invitation; a 10 -> 1 countdown follows,
// and a click during it restarts it without sending. Its wait for the user
// record looks every 0.1 s and ends with the cell. The portrait and its
// frame turn opaque white when their loads end, and count as loaded only
// then (a decoration without a row counts as loaded at once).
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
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
  void PullApplyInfor(int index, bool clearPull);
  void ShowLoading(int index, bool show);
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  const Pb::UserBaseInfo* GetUserInfor(int64_t id) const;
  void RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice);
  void OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice);
  // The scroll views' value changes: a position of -0.1 or below is a pull
  // past the end of that tab's list.
  void OnFriendScrollRectChanged(engine::Vector2 pos) { OnScrollRectChanged(BT_Friend_OFF, pos); }
  void OnFamilyMemberScrollRectChanged(engine::Vector2 pos) { OnScrollRectChanged(BT_FamilyMember_OFF, pos); }
  void OnNearbyPlayerScrollRectChanged(engine::Vector2 pos) { OnScrollRectChanged(BT_NearbyPlayer_OFF, pos); }
  // Whether a cell under `group` holds the candidate `playerID` in a record
  // of kind `type` (0 friend, 1 family member, 2 scene player).
  static bool CheckRepeat(int64_t playerID, engine::SceneObject* group, int type);

  int CurrentButtonType = 0;
  // --- State (read by tests) ---
  std::vector<WinTeammateInforInInvitePanelSingle*> Cells(int index) const;
  size_t requests() const { return requests_; }
  bool complete(int index) const { return tabs_[static_cast<size_t>(index)].allPullDown; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  struct Tab {
    bool firstPulled = false, pulling = false, allPullDown = false;
    int recordPullNumber = 0, recordPullPage = 0;
    engine::RoutineHandle first, pull, build;
    engine::Ref<engine::SceneObject> indicator;
  };
  void OnScrollRectChanged(int index, engine::Vector2 pos);
  engine::Routine FirstPullUserInfor(int index);
  engine::Routine PullUserInfor(int index);
  engine::Routine CreateList(int index);
  void RequestRecord(int64_t id);
  void CreateCell(int index, int64_t id, std::shared_ptr<Model::Friend> friendRecord,
                  const Pb::Family_Member_list_Item* member, Player* player);
  void MarkTeam(int64_t id, bool inTeam);
  engine::SceneObject* Content(int index) const;

  std::array<Tab, 3> tabs_;
  std::array<engine::Ref<engine::SceneObject>, 3> panels_, contents_, titles_;
  engine::Ref<engine::SceneObject> template_, loading_;
  std::vector<std::pair<int64_t, std::shared_ptr<Model::Friend>>> _onLineFriendsDic;
  std::vector<std::pair<int64_t, Pb::Family_Member_list_Item>> _onLineFamilyDic;
  // Guard: kept by the whole role id; cut to 32 bits, two roles differing
  // only above would share a key and one would show the other's record.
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
  // The id of the cell's record of kind `kind` (1 friend, 2 family member,
  // 3 scene player, the player still in the scene); none without one.
  std::optional<int64_t> RecordId(int kind) const;
  bool invited() const { return _isClickInvite; }
  // Both the portrait frame and the portrait have loaded.
  bool IsImageLoadDown() const { return _isImageLoadDownArray[0] && _isImageLoadDownArray[1]; }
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
