// The team window's top: target and level dropdowns, the custom target
// field, the world-boss information with its countdowns, and the go button.
#include <algorithm>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "home/WinHome.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team_requests.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "social/team/TeamParts.h"
#include "social/team/WinCreateTeam.h"
#include "tables/BossTables.h"
#include "tables/DungeonTables.h"
#include "tables/FamilyTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"

namespace {

using templateparts::Show;
using templateparts::Tip;

// The level table behind both dropdowns. Its leading 0 gets no option, so option k means entry k +
// 1: option 0 is level 1, option 1 is level 10 and option 10, the last one, is level 100. The
// readers and lookups below all rely on this shift by one.
constexpr int32_t kLevels[] = {0, 1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// Moves a dropdown without raising its change callback, so that a position set by code does not
// come back as a player's choice and send a request. A negative option is ignored, so the
// INT32_MIN that the level lookups give for an unknown level leaves the dropdown where it is.
void Select(engine::Dropdown* dropdown, int option) {
  if (dropdown && option >= 0) dropdown->SetValueWithoutNotify(option);
}

}  // namespace

engine::Dropdown* WinCreateTeam::GetTargetDropdown() const { return targetDropdown_.get(); }
engine::Dropdown* WinCreateTeam::GetRequireDropdownMin() const { return minDropdown_.get(); }
engine::Dropdown* WinCreateTeam::GetRequireDropdownMax() const { return maxDropdown_.get(); }

// Fills the target dropdown in the order of _targetContentListToJson. That order is a contract:
// the option index the dropdown reports is later used directly as an index into the list, so the
// two must be rebuilt together.
void WinCreateTeam::InitTeamTarget() {
  _targetContentListToJson = Config::TeamData::GetTeamDataBy_DeRepeat();
  if (engine::Dropdown* dropdown = targetDropdown_.get()) {
    std::vector<std::string> names;
    for (const auto& row : _targetContentListToJson) names.push_back(teamparts::TextOf(row->CopyNText_id));
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
  }
  const Model::TeamInfo* team = teamparts::Team();
  const int current = GetIndexByTargetId(team ? team->TeamTarget : 0);
  // Hidden up front because SetBtnByTeamTarger does not touch the field on every path: while boss
  // data is still awaited it returns before reaching it.
  Show(customInputNode_.get(), false);
  Select(targetDropdown_.get(), current);
  // Guard: a target the list lacks leaves the buttons as they are instead of reading out
  // of range.
  if (static_cast<size_t>(current) < _targetContentListToJson.size())
    SetBtnByTeamTarger(_targetContentListToJson[static_cast<size_t>(current)]->type_id);
}

// Turns a target id into its dropdown option. An id that no row carries gives 0, the same answer
// as a match on the first row, so a caller cannot tell the two apart.
int WinCreateTeam::GetIndexByTargetId(int32_t id) const {
  for (size_t i = 0; i < _targetContentListToJson.size(); ++i)
    if (_targetContentListToJson[i]->CloneID == id) return static_cast<int>(i);
  return 0;
}

// Builds the level options and sets the two levels that the change handlers compare with. Those
// fields hold levels, not option indexes, in spite of their names.
void WinCreateTeam::InitLevelRequest() {
  LvLimitListMin.assign(std::begin(kLevels), std::end(kLevels));
  LvLimitListMax = LvLimitListMin;
  _requireContentList.clear();
  // Starts at 1 to leave out the leading 0; the 12 table entries make 11 options.
  for (size_t i = 1; i < LvLimitListMin.size(); ++i)
    _requireContentList.push_back(Localization::StrFormat("-300165", LvLimitListMin[i]));
  for (engine::Dropdown* dropdown : {minDropdown_.get(), maxDropdown_.get()})
    if (dropdown) {
      dropdown->ClearOptions();
      dropdown->AddOptions(_requireContentList);
    }
  const Model::TeamInfo* team = teamparts::Team();
  const int32_t min = team ? team->TeamLevelLimitMin : 0;
  const int32_t max = team ? team->TeamLevelLimitMax : 0;
  if (min < 1) {
    // No minimum: the first option, level 1, is shown, but the window
    // compares a highest level with 10.
    _recordTeamLevelRequireIndexMin = 10;
    Select(minDropdown_.get(), 0);
  } else if (const int option = GetLvLimitMinIndex(min); option != INT32_MIN) {
    // A level that is not in the table, such as 15, skips this branch: both the compared level and
    // the dropdown stay as they were.
    _recordTeamLevelRequireIndexMin = min;
    Select(minDropdown_.get(), option);
  }
  if (max < 1) {
    // Without a maximum the compared level is 100, the level of the last option, which is also the
    // one shown.
    _recordTeamLevelRequireIndexMax = 100;
    Select(maxDropdown_.get(), static_cast<int>(_requireContentList.size()) - 1);
  } else if (const int option = GetLvLimitMaxIndex(max); option != INT32_MIN) {
    _recordTeamLevelRequireIndexMax = max;
    Select(maxDropdown_.get(), option);
  }
}

// Guard (both level readers): an option outside the list reads INT32_MIN instead of out
// of range.
int32_t WinCreateTeam::GetLvLimitMin(int index) const {
  // For an index of -1 the sum wraps round to 0 and would read the leading 0 entry, so the test on
  // the index itself is needed as well as the one on the size.
  const size_t i = static_cast<size_t>(index) + 1;
  return index >= 0 && i < LvLimitListMin.size() ? LvLimitListMin[i] : INT32_MIN;
}

int32_t WinCreateTeam::GetLvLimitMax(int index) const {
  const size_t i = static_cast<size_t>(index) + 1;
  return index >= 0 && i < LvLimitListMax.size() ? LvLimitListMax[i] : INT32_MIN;
}

// The inverse of GetLvLimitMin: level 20 stands at entry 3 and gives option 2. Level 0 would give
// -1 rather than INT32_MIN, which is why the callers sort out levels below 1 before they ask.
int WinCreateTeam::GetLvLimitMinIndex(int32_t lv) const {
  auto it = std::find(LvLimitListMin.begin(), LvLimitListMin.end(), lv);
  return it == LvLimitListMin.end() ? INT32_MIN : static_cast<int>(it - LvLimitListMin.begin()) - 1;
}

int WinCreateTeam::GetLvLimitMaxIndex(int32_t lv) const {
  auto it = std::find(LvLimitListMax.begin(), LvLimitListMax.end(), lv);
  return it == LvLimitListMax.end() ? INT32_MIN : static_cast<int>(it - LvLimitListMax.begin()) - 1;
}

// Outside a team the player gets a tip and the field keeps whatever character limit it had.
void WinCreateTeam::InitCustomInput() {
  if (!teamparts::InTeam()) return Tip("-100205", 2);
  if (engine::InputField* input = customInput_.get()) input->SetCharacterLimit(kCustomTargetLimit);
}

std::string WinCreateTeam::GetCustomInput() const { return customInput_ ? customInput_->text() : std::string(); }

// Writes the field without notifying, so that clearing it from a text handler does not raise that
// handler again.
void WinCreateTeam::SetCustomInput(const std::string& text) {
  if (engine::InputField* input = customInput_.get()) input->SetTextWithoutNotify(text);
}

bool WinCreateTeam::AnyBossOpen() const {
  for (const auto& [id, boss] : WorldBossInforDic)
    if (boss.state() == 1) return true;
  return false;
}

// Sets the go button's mask and caption, and the visibility of the custom field, from the kind of
// target. The kinds that depend on an event, world boss and air drop, are masked while that event
// is closed. A kind not listed here changes nothing.
void WinCreateTeam::SetBtnByTeamTarger(int32_t kind) {
  using TT = Config::TeamData;
  const auto set = [this](bool masked, const char* label) {
    Show(mask_.get(), masked);
    templateparts::SetLabel(enterCopyText_.get(), teamparts::TextOf(label));
  };
  switch (kind) {
    case TT::自定义: {
      set(true, "-400662");
      Show(customInputNode_.get(), true);
      const Model::TeamInfo* team = teamparts::Team();
      // The field shows the name held in the team record, so text typed but not yet stored there
      // is replaced.
      SetCustomInput(team ? team->TeamTargetName : std::string());
      return;
    }
    case TT::组队副本:
      Show(customInputNode_.get(), false);
      return set(false, "-400663");
    case TT::全民挑战:
      Show(customInputNode_.get(), false);
      return set(false, "-400664");
    case TT::世界BOSS:
      if (WorldBossInforDic.empty()) {
        // The state of the bosses is unknown until their data has come, so the button is left
        // alone and a routine calls this method again later. The previous wait is stopped first,
        // which keeps a single one running however often the target is redrawn.
        StopRoutine(_waitWorldBossInfor);
        _waitWorldBossInfor = StartRoutine(WaitWorldBossInfor());
        return;
      }
      Show(customInputNode_.get(), false);
      return AnyBossOpen() ? set(false, "-400665") : set(true, "-400666");
    case TT::空投大战: {
      Show(customInputNode_.get(), false);
      auto* airDrop = NetDataControllerManager::Singleton().GetModel<NDCAirDrop>();
      // A missing controller counts as a closed event.
      return airDrop && airDrop->isOpen ? set(false, "-400667") : set(true, "-400668");
    }
    default:
      return;
  }
}

// Looks every 0.1 s until OnGetWorldBossInfor has filled the table, then redraws the button
// through the world-boss case, which now finds data and does not start another wait.
engine::Routine WinCreateTeam::WaitWorldBossInfor() {
  while (WorldBossInforDic.empty()) co_await engine::WaitForSeconds(0.1f);
  // The slot is emptied first, so that it no longer names a routine that is about to end.
  _waitWorldBossInfor = {};
  SetBtnByTeamTarger(Config::TeamData::世界BOSS);
}

// Brings the three dropdowns and the go button in line with the team record. The levels that the
// change handlers compare with are not touched here.
void WinCreateTeam::UpdateTeamTargetAndLevelRequest() {
  const Model::TeamInfo* team = teamparts::Team();
  if (!team) return;
  if (team->TeamLevelLimitMin < 1)
    Select(minDropdown_.get(), 0);
  else
    Select(minDropdown_.get(), GetLvLimitMinIndex(team->TeamLevelLimitMin));
  if (team->TeamLevelLimitMax < 1)
    Select(maxDropdown_.get(), static_cast<int>(_requireContentList.size()) - 1);
  else
    Select(maxDropdown_.get(), GetLvLimitMaxIndex(team->TeamLevelLimitMax));
  const int current = GetIndexByTargetId(team->TeamTarget);
  Select(targetDropdown_.get(), current);
  // Guard: a target the list lacks leaves the buttons as they are instead of reading out
  // of range.
  if (static_cast<size_t>(current) < _targetContentListToJson.size())
    SetBtnByTeamTarger(_targetContentListToJson[static_cast<size_t>(current)]->type_id);
}

// The dropdown has already moved when this runs, so a refused choice has to be moved back: to the
// first option outside a team, to the team's own target for a member who is not the captain. The
// team record is dereferenced only after the membership test.
void WinCreateTeam::OnTargetChange(int index) {
  const Model::TeamInfo* team = teamparts::Team();
  if (!teamparts::InTeam()) {
    Tip("-100205", 2);
    return Select(targetDropdown_.get(), 0);
  }
  if (!teamparts::IAmCaptain()) {
    Tip("-300410", 2);
    return Select(targetDropdown_.get(), GetIndexByTargetId(team->TeamTarget));
  }
  Qz::Logger::Log(Qz::Format("#队伍# 监听目标变化：{0}", index));
  SendSetTeamTarget(false, index);
}

// Takes a new lowest level if it lies strictly below the highest one. With a highest level of 50,
// option 4 (level 40) is sent, while option 5 (level 50) is refused and the dropdown goes back.
void WinCreateTeam::OnRequireChangeMin(int index) {
  const Model::TeamInfo* team = teamparts::Team();
  if (!teamparts::InTeam()) {
    Tip("-100205", 2);
    return Select(minDropdown_.get(), 0);
  }
  // Maps a level to its option for putting the dropdown back; an unset or unknown level becomes
  // the first option, so Select never receives a negative value from here.
  const auto optionOf = [this](int32_t lv) {
    const int option = lv < 1 ? 0 : GetLvLimitMinIndex(lv);
    return option == INT32_MIN ? 0 : option;
  };
  if (!teamparts::IAmCaptain()) {
    Tip("-300410", 2);
    return Select(minDropdown_.get(), optionOf(team->TeamLevelLimitMin));
  }
  const int32_t lv = GetLvLimitMin(index);
  // INT32_MIN has to be ruled out by name, since as a number it is below every highest level and
  // would pass the comparison.
  if (lv != INT32_MIN && lv < _recordTeamLevelRequireIndexMax) {
    // Remembered before the server answers, so the next change of the highest level is already
    // checked against the new value.
    _recordTeamLevelRequireIndexMin = lv;
    Pb::Team_SetLvLimit request;
    request.set_level(lv);
    if (NDCTeam* controller = teamparts::Controller()) controller->SendSetTeamLevelLimitMin(request);
    return;
  }
  Tip("-400786", 3);
  Select(minDropdown_.get(), optionOf(_recordTeamLevelRequireIndexMin));
}

// The counterpart for the highest level, which must lie strictly above the lowest. With a lowest
// level of 30, option 3 (level 30) is refused and option 4 (level 40) is sent. An unset maximum
// maps to the last option instead of the first.
void WinCreateTeam::OnRequireChangeMax(int index) {
  const Model::TeamInfo* team = teamparts::Team();
  const int last = static_cast<int>(_requireContentList.size()) - 1;
  if (!teamparts::InTeam()) {
    Tip("-100205", 2);
    return Select(maxDropdown_.get(), last);
  }
  const auto optionOf = [this, last](int32_t lv) {
    if (lv < 1) return last;
    const int option = GetLvLimitMaxIndex(lv);
    return option == INT32_MIN ? 0 : option;
  };
  if (!teamparts::IAmCaptain()) {
    Tip("-300410", 2);
    return Select(maxDropdown_.get(), optionOf(team->TeamLevelLimitMax));
  }
  const int32_t lv = GetLvLimitMax(index);
  if (lv != INT32_MIN && _recordTeamLevelRequireIndexMin < lv) {
    _recordTeamLevelRequireIndexMax = lv;
    Pb::Team_SetLvLimit request;
    request.set_level(lv);
    if (NDCTeam* controller = teamparts::Controller()) controller->SendSetTeamLevelLimitMax(request);
    return;
  }
  Tip("-400787", 3);
  Select(maxDropdown_.get(), optionOf(_recordTeamLevelRequireIndexMax));
}

// Runs while the player types. Outside a team the text is wiped; a member who is not the captain
// gets only the tip, and nothing is sent until editing ends.
void WinCreateTeam::OnCustomTextChanged(const std::string& text) {
  (void)text;
  if (!teamparts::InTeam()) {
    Tip("-100205", 2);
    return SetCustomInput("");
  }
  if (!teamparts::IAmCaptain()) Tip("-300410", 2);
}

void WinCreateTeam::OnCustomEditEnded(const std::string& text) {
  (void)text;
  if (!teamparts::InTeam()) {
    Tip("-100205", 2);
    return SetCustomInput("");
  }
  if (!teamparts::IAmCaptain()) return Tip("-300410", 2);
  // The index 0 names no choice of the player: SendSetTeamTarget needs some valid row for the team
  // type and for a fallback id.
  SendSetTeamTarget(true, 0);
}

// Builds the one request behind both a listed target and a custom one. The bounds test comes
// before the split, so with an empty target list a custom target is not sent either.
void WinCreateTeam::SendSetTeamTarget(bool custom, int index) {
  // Guard: an option outside the target list sends nothing instead of reading out of range.
  if (index < 0 || static_cast<size_t>(index) >= _targetContentListToJson.size()) return;
  const auto& row = _targetContentListToJson[static_cast<size_t>(index)];
  Pb::Team_SetGoal request;
  if (custom) {
    const auto free = Config::TeamData::FreeTarget;
    // The free-target row supplies the id of a custom target; the row at the index steps in only
    // when there is none. The name is read from the input field at this moment, not passed in.
    request.set_goalid(free ? free->CloneID : row->CloneID);
    request.set_targetname(GetCustomInput());
    request.set_teamtype(row->class_id);
  } else {
    request.set_goalid(row->CloneID);
    request.set_teamtype(Config::TeamData::GetClassIdByCloneId(row->CloneID));
  }
  // The auto-agree setting travels with every target request, so changing the target also sends
  // its current value.
  request.set_autoagree(_isClickAutoReqyuireApply);
  if (NDCTeam* controller = teamparts::Controller()) controller->SendSetTeamTarget(request);
}

// --- World-boss information ---

void WinCreateTeam::SendBossRequest() {
  if (auto* boss = NetDataControllerManager::Singleton().GetModel<NDCWorldBoss>())
    boss->SendGetWorldBossInfor(Pb::WorldBoss_GetInfos());
}

void WinCreateTeam::OnGetWorldBossInfor(std::shared_ptr<Pb::WorldBoss_GetInfos_Response> message) {
  if (!message) return;
  const Pb::WorldBoss_GetInfos_Response& answer = *message;
  // An empty answer is asked again at once, for as long as the window is open.
  if (answer.infos().empty()) {
    SendBossRequest();
    return;
  }
  // Emptied before filling, so that a boss missing from the new answer does not stay listed as
  // open.
  WorldBossInforDic.Clear();
  for (const Pb::CommonBossInfo& boss : answer.infos()) WorldBossInforDic.Set(boss.bossid(), boss);
  // A new slot array; the count-downs of an earlier answer run on.
  _countDowm.clear();
  // One routine for each boss, with its refresh time taken as the seconds left from now.
  for (const auto& [id, boss] : WorldBossInforDic)
    _countDowm.push_back(StartRoutine(CountDowm(static_cast<int32_t>(boss.refreshtime()))));
}

// Waits out the given seconds one at a time, then asks the club challenge window, if it is open,
// to fetch its boss data again. A value of 3 waits three times; zero or less waits not at all and
// asks straight away.
engine::Routine WinCreateTeam::CountDowm(int64_t seconds) {
  for (int64_t t = seconds; t > 0; --t) co_await engine::WaitForSeconds(1);
  if (engine::SceneObject* club = teamparts::OpenWindowObject("WinNewNationalChallengeClub"))
    club->SendMessage("SendGetClubBossInfor");
}

// --- Going to the target ---

void WinCreateTeam::ClickEnterCopy() {
  // This test must stay first, because the team record is dereferenced right after it.
  if (!teamparts::IAmCaptain()) return Tip("-300425", 3);
  Model::TeamInfo* team = teamparts::Team();
  const auto target = team->TeamTargetData();
  if (!target || target->type_id == Config::TeamData::自定义) return Tip("-300424", 3);
  // A captain who is alone sees the warning panel first; the journey then goes on from
  // ClickConfirmGoToCopy.
  if (Model::User::Me->TeamAllNum() == 1) {
    Show(dangerous_.get(), true);
    return;
  }
  // Done before closing, since finding the way to a world boss reads the boss table kept in this
  // window.
  Transfer();
  Close();
}

void WinCreateTeam::ClickConfirmGoToCopy() {
  Show(dangerous_.get(), false);
  Transfer();
  Close();
}

// Finds where to walk for a target. Each kind looks in its own table; a missing row, or a kind
// without a lookup, falls through to the player's own position. Empty is returned only when there
// is no player character either.
std::optional<engine::Vector3> WinCreateTeam::GetTransferPoint(const Config::TeamData& row) const {
  using TT = Config::TeamData;
  switch (row.type_id) {
    case TT::组队副本:
      if (const auto copy = Config::CopyData::GetCopyDataByMapId(row.group_id))
        return Qz::Tools::ArrayToVector3(std::span<const float>(copy->copy_point.data(), copy->copy_point.size()));
      break;
    case TT::全民挑战:
      if (const auto npc = Config::NPCData::GetNPCData(row.ref_id)) return npc->Position();
      break;
    case TT::世界BOSS:
      for (const auto& [id, boss] : WorldBossInforDic)
        if (boss.state() == 1) {
          if (const auto data = Config::BossBattleData::GetBossData(id))
            return Qz::Tools::ArrayToVector3(
                std::span<const float>(data->boss_pathfinding.data(), data->boss_pathfinding.size()));
          // Only the first open boss is tried: if it has no table row, the search ends and the
          // player's position is used.
          break;
        }
      break;
    case TT::空投大战:
      if (WindowManager* windows = WindowManager::Instance().get())
        if (WinHome* home = windows->GetWindow<WinHome>())
          if (const auto city = Config::CityData::GetCityData(home->GetAirDropCityID()))
            return Qz::Tools::ArrayToVector3(std::span<const float>(city->City_point.data(), city->City_point.size()));
      break;
    default:
      break;
  }
  // Nothing found: the way starts where the player stands.
  if (Player* me = CharacterManager::Singleton().myCharacter.get()) return me->position();
  return std::nullopt;
}

void WinCreateTeam::Transfer() {
  Model::TeamInfo* team = teamparts::Team();
  const auto target = team ? team->TeamTargetData() : nullptr;
  if (!target) return;
  const auto point = GetTransferPoint(*target);
  // The callers close the window whether or not a path was started, so this log line is the only
  // trace of a missing destination.
  if (!point) {
    Qz::Logger::Log(Qz::Format("#队伍# 目标{0}找不到目的地", target->CloneID));
    return;
  }
  using TT = Config::TeamData;
  switch (target->type_id) {
    case TT::自定义:
    case TT::组队副本:
    case TT::全民挑战:
    case TT::空投大战:
      MapPath::CreatePath(*point, nullptr)->Go();
      break;
    case TT::世界BOSS:
      MapPath::CreatePath(*point, [] { Tip("-300418", 3); })->Go();
      break;
    default:
      break;
  }
}
