#pragma once
// WinCreateTeam: the window of the player's own team ("team_ui"/
// "CreateTeam"). A card per member (WinTeammateInfor), the captain's first
// and the invite button last; the captain's small panel of actions on
// another member (details, make captain, kick); the team's buttons (invite,
// shout, applications, automatic acceptance, leave, call the members);
// and at the top the target and level-range controls with the go button.
//
// Captain or member is decided at each click from the team record (the
// player model's id against the captain's), never from the scene actor.
// A member-added notice builds its card 0.5 s later; the wait has one slot,
// so a second notice within the 0.5 s replaces the first one's card. A
// member's data notice before its card exists waits for the card, with no
// limit. Refused actions show a tip and change nothing.
//
// Target and levels: the dropdowns and the custom target field are set by
// code without running their handlers; a refused pick restores the shown
// choice. A team without a minimum level shows level 1 but records 10, so
// a highest level of 10 is refused there. A
// world-boss answer without bosses is asked again at once; a new answer
// starts its own countdowns while the earlier ones run on.
// Go: only the captain, never to a custom target; a captain alone is warned
// first. A target whose place is not found leads to where the player
// stands.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "protocol/boss/boss_records.pb.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine
namespace Pb {
class TeamMember;
class Team_MemAdded_Notify;
class Team_MemRemoved_Notify;
class WorldBoss_GetInfos_Response;
}  // namespace Pb
namespace Config {
struct TeamData;
}
class WinTeammateInfor;

class WinCreateTeam : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<> kLoadTeammateInfor{"LoadTeammateInfor"};
  static constexpr engine::MessageKey<Pb::TeamMember> kTeammateOnline{"TeammateOnline"};
  static constexpr engine::MessageKey<int64_t> kCaptainChange{"CaptainChange"};
  static constexpr engine::MessageKey<> kRemoveTeammateInfor{"RemoveTeammateInfor"};
  static constexpr engine::MessageKey<> kUpdateTeamTargetAndLevelRequest{"UpdateTeamTargetAndLevelRequest"};
  static constexpr const char* kClassName = "WinCreateTeam";
  static constexpr int32_t kNoCard = INT32_MIN;
  static constexpr float kAddDelay = 0.5f;
  static constexpr size_t kLevelOptions = 11;
  static constexpr int kCustomTargetLimit = 7;

  // The open team window, if any.
  static WinCreateTeam* Current();

  void Close() override;
  void OnInit(std::any param) override;

  // --- Used by the tracker and the cards ---
  void LoadTeammateInfor();
  void InitTeammate();
  void ShowTeammateInfo();
  void TeammateOnline(const Pb::TeamMember& member);
  void CaptainChange(int64_t id);
  void RemoveTeammateInfor();
  void RemoveTeammateInfor(int64_t id);
  void ActiveFunctionPanel(int64_t teammateID, int64_t captainID);
  void SetCaptainClickTeammateObjActive(bool shown);
  int32_t GetTeammateObjIndexInGroup(int64_t id) const;
  engine::SceneObject* GetTeammateObj(int64_t id) const;
  WinTeammateInfor* GetTeammateCard(int64_t id) const;
  void ClearRoleModel(int64_t id);
  void ClearRoleModel();

  // --- Controller views ---
  void OnTeamMemberDataChanged(const Pb::TeamMember& member);
  void RecOnTeamAddTeammate(const Pb::Team_MemAdded_Notify& notice);
  void OnTeamRemoveTeammate(const Pb::Team_MemRemoved_Notify& notice);
  void OnTeamMemberOffline(int64_t id);
  // The world-boss controller's answer, as its view call carries it.
  void OnGetWorldBossInfor(std::shared_ptr<Pb::WorldBoss_GetInfos_Response> answer);

  // --- Buttons ---
  void ClickInviteTeammate();
  void ClickTeamShout();
  void ClickApplyList();
  void ClickAutoReceiveApply();
  void ClickExitTeam();
  void ClickCallTeammate();
  void ClickSeeDetail();
  void ClickChangeCaptain();
  void ClickKickTeammate();
  void ClickClose();
  void OnClick();
  void ClickEnterCopy();
  void ClickConfirmGoToCopy();

  // --- Target and levels ---
  void InitTeamTarget();
  void InitLevelRequest();
  void InitCustomInput();
  void UpdateTeamTargetAndLevelRequest();
  void OnTargetChange(int index);
  void OnRequireChangeMin(int index);
  void OnRequireChangeMax(int index);
  void OnCustomTextChanged(const std::string& text);
  void OnCustomEditEnded(const std::string& text);
  void SendSetTeamTarget(bool custom, int index);
  void SetBtnByTeamTarger(int32_t kind);
  int GetIndexByTargetId(int32_t id) const;
  int32_t GetLvLimitMin(int index) const;
  int32_t GetLvLimitMax(int index) const;
  int GetLvLimitMinIndex(int32_t lv) const;
  int GetLvLimitMaxIndex(int32_t lv) const;
  // Where the go button leads for a target row; the player's own position
  // when the target's place is not found, none without an own actor.
  std::optional<engine::Vector3> GetTransferPoint(const Config::TeamData& row) const;
  void Transfer();

  // --- Accessors used by the team shout ---
  std::string GetCustomInput() const;
  void SetCustomInput(const std::string& text);
  engine::Dropdown* GetTargetDropdown() const;
  engine::Dropdown* GetRequireDropdownMin() const;
  engine::Dropdown* GetRequireDropdownMax() const;

  // --- State (read by tests) ---
  int64_t recordClickTeammateID() const { return _recordClickTeammateID; }
  int32_t recordLevelMin() const { return _recordTeamLevelRequireIndexMin; }
  int32_t recordLevelMax() const { return _recordTeamLevelRequireIndexMax; }
  const Config::OrderedDict<int32_t, Pb::CommonBossInfo>& worldBosses() const { return WorldBossInforDic; }
  bool autoAccept() const { return _isClickAutoReqyuireApply; }
  engine::SceneObject* content() const { return content_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* BuildCard(int64_t id);
  // False when no card holds the captain.
  bool MoveCaptainFirst();
  void RefreshTeamInfo();
  void RedrawRedPoint();
  void SendBossRequest();
  engine::Routine AddTeammate(int64_t id);
  engine::Routine WaitCard(Pb::TeamMember member);
  engine::Routine WaitWorldBossInfor();
  engine::Routine CountDowm(int64_t seconds);
  bool AnyBossOpen() const;

  engine::Ref<engine::SceneObject> content_, inviteButton_, inviteInfo_, cardTemplate_, panel_, seeDetail_, dangerous_,
      autoToggleNode_, applyList_, enterCopy_, enterCopyText_, mask_, customInputNode_;
  std::array<engine::Ref<engine::SceneObject>, 2> _functionButtonGroup;
  engine::Ref<engine::Dropdown> targetDropdown_, minDropdown_, maxDropdown_;
  engine::Ref<engine::InputField> customInput_;
  engine::Ref<engine::Toggle> autoToggle_;
  int64_t _recordClickTeammateID = INT32_MIN;
  bool _isClickAutoReqyuireApply = false;
  engine::RoutineHandle _addTeammate, _waitWinTeammateInforNotNull, _waitWorldBossInfor;
  std::vector<engine::RoutineHandle> _countDowm;
  MessengerListener _listener;

  Config::Rows<Config::TeamData> _targetContentListToJson;
  std::vector<int32_t> LvLimitListMin, LvLimitListMax;
  std::vector<std::string> _requireContentList;
  int32_t _recordTeamLevelRequireIndexMin = 1;
  int32_t _recordTeamLevelRequireIndexMax = 100;
  // The answer's bosses in the order it lists them.
  Config::OrderedDict<int32_t, Pb::CommonBossInfo> WorldBossInforDic;
};
