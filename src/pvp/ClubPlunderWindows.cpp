/*
 * Shows the user's club plunder records as a list, and the outcome of a single plunder battle in a
 * window of its own. The record window reads the list from the user model once, in Start, and
 * gives each record to a row component that fills its own labels. The result window takes its
 * notice in OnInit, which has to run before Start, because Start draws the result through Init and
 * nothing here draws it again.
 */
#include "pvp/ClubPlunderWindows.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "model/User.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/ClubHallParts.h"
#include "pvp/PvpParts.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"

namespace {

using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

}  // namespace

// --- A row ---

void WinClubPlunderRecordInforSingle::InitPlunderData(const Record& record) {
  // Keeps its own copy of the record and looks its nodes up here, not in a Start, so the row is
  // filled as soon as the caller has added the component and called this.
  _plunderData = record;
  engine::SceneObject* root = gameObject();
  _timeText = NodeRef(root, "TimeText");
  _plundererNameText = NodeRef(root, "Plunderer");
  _defenderNameText = NodeRef(root, "Defender");
  _isWinText = NodeRef(root, "IsWin");
  _plunderDamageText = NodeRef(root, "PlunderDamage");
  const engine::DateTime when = Qz::Tools::TimeFromUnixstamp(record.PlunderEndTime);
  // The localized pattern receives month, day and time of day in this order, so its placeholders
  // must follow it.
  SetLabel(_timeText.get(), Localization::StrFormat(TextOf(kTimeText), when.Month(), when.Day(), when.ToString("t")));
  SetLabel(_plundererNameText.get(), pvpparts::PlainName(record.AttackerName));
  SetLabel(_defenderNameText.get(), pvpparts::PlainName(record.DefenderName));
  SetLabel(_plunderDamageText.get(), std::to_string(record.GetPlunderDamage));
  SetLabel(_isWinText.get(), TextOf(record.IsWin ? kWinText : kLoseText));
}

// --- The record window ---

void WinClubPlunderRecord::Register() {
  // One call registers the row and the battle result window along with the record window.
  pvpparts::RegisterOnce<WinClubPlunderRecord>(kClassName);
  pvpparts::RegisterOnce<WinClubPlunderRecordInforSingle>(WinClubPlunderRecordInforSingle::kClassName);
  pvpparts::RegisterOnce<WinClubPlunderBattleOver>(WinClubPlunderBattleOver::kClassName);
}

void WinClubPlunderRecord::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _bg = NodeRef(root, "BG");
  _close_Btn = NodeRef(_bg.get(), "Title/BT_Close");
  _recordPrefab = NodeRef(_bg.get(), "RecordPrefab");
  _noKillRecordObj = NodeRef(_bg.get(), "NoKillRecordText");
  _recordGroup = NodeRef(_bg.get(), "Content/Border/Mask/RecordGroup");
  // The template is hidden before the rows are built; each copy is switched on by itself.
  Show(_recordPrefab.get(), false);
  if (_bg) DoMoveUI({0, -800}, _bg.get(), true, 1);
  BuildRows();
  templateparts::OnTap(this, _close_Btn.get(), [this] { ClickClose(); }, UIType::UICloseButton);
}

// Missing user or hall data is treated like an empty list and shows the "no record" note.
void WinClubPlunderRecord::BuildRows() {
  const Model::User* me = Model::User::Me.get();
  const auto* hall = me ? me->My_ClubIndividualChallengeData.get() : nullptr;
  if (!hall || hall->ChallengePlunderRecordDataList.empty()) {
    Show(_noKillRecordObj.get(), true);
    return;
  }
  Show(_noKillRecordObj.get(), false);
  engine::SceneObject* templ = _recordPrefab.get();
  engine::SceneObject* group = _recordGroup.get();
  if (!templ || !group) return;
  for (const auto& record : hall->ChallengePlunderRecordDataList) {
    if (!record) continue;
    // Named after the plunderer; never looked up by that name.
    engine::SceneObject* row = engine::Instantiate(templ, group);
    row->SetName(record->AttackerName);
    row->SetActive(true);
    row->SetLocalPosition(engine::Vector3::zero());
    row->SetLocalEulerAngles(engine::Vector3::zero());
    row->SetLocalScale({1, 1, 1});
    row->AddComponent<WinClubPlunderRecordInforSingle>()->InitPlunderData(*record);
  }
  // Done once after the loop, when all rows are in the group.
  clubparts::Relayout(group);
}

void WinClubPlunderRecord::ClickClose() { pvpparts::SlideOutAndClose(*this, _bg.get(), closing_); }

// --- The plunder battle's result ---

// Without a parameter the window shows the failure face of an empty result.
WinClubPlunderBattleOver::WinClubPlunderBattleOver()
    : _battleFinishedData(std::make_shared<Pb::RoadHall_RobDmgBattleFinished_Notify>()) {}

// Three cases: no parameter keeps the empty result from the constructor, a notice of the expected
// type replaces it, and any other type clears it, so that Init leaves both prompts as they are.
void WinClubPlunderBattleOver::OnInit(std::any param) {
  if (!param.has_value()) return;
  if (auto* notice = engine::ParamCast<std::shared_ptr<Pb::RoadHall_RobDmgBattleFinished_Notify>>(&param))
    _battleFinishedData = *notice;
  else
    _battleFinishedData.reset();
}

void WinClubPlunderBattleOver::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _back_Btn = NodeRef(root, "Right/BT_Back");
  _winPrompt = NodeRef(root, "Right/WinText");
  _losePrompt = NodeRef(root, "Right/LoseText");
  engine::SceneObject* win = _winPrompt.get();
  // The damage label is the first child of the win prompt, so hiding that prompt hides it too. It
  // must be bound before Init, which writes to it.
  _plunderDamageText = engine::Ref<engine::SceneObject>(win && win->childCount() > 0 ? win->GetChild(0) : nullptr);
  Init();
  templateparts::OnTap(this, _back_Btn.get(), [this] { ClickBack(); }, UIType::UICloseButton);
}

void WinClubPlunderBattleOver::Init() {
  const auto& result = _battleFinishedData;
  if (!result) return;  // guard: a parameter of another type left no result
  // An unset protobuf bool reads as false, which is why an empty result takes this branch. The
  // damage text is left alone on a loss.
  if (!result->inwin()) {
    Show(_winPrompt.get(), false);
    Show(_losePrompt.get(), true);
    return;
  }
  Show(_winPrompt.get(), true);
  Show(_losePrompt.get(), false);
  SetLabel(_plunderDamageText.get(), Localization::StrFormat(TextOf(kDamageText), result->robdmg()));
}
