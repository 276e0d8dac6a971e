/*
 * Turns an answer of kill records into a scrolling list of rows. Start resolves the nodes, hides
 * the row template and the empty text, sends the request and registers for the answer; the answer
 * handler then copies the template for each usable record and passes the record to the copy. A row
 * writes its texts at once and leaves its drops to a routine run by the window, so a row can be
 * gone while its routine still waits. Nodes are held as references and tested before rows or drops
 * are placed under them.
 */
#include "pvp/WinChallengeClubKillRecord.h"

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/ClubHallParts.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BossTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

// A copy of `templ` under `parent`, named, shown and placed at rest.
engine::SceneObject* PlaceCopy(engine::SceneObject* templ, engine::SceneObject* parent, const std::string& name) {
  // The templates are kept hidden, so the copy is switched on here. Its local position, rotation
  // and scale are reset so that it does not keep those of the template.
  engine::SceneObject* copy = engine::Instantiate(templ, parent);
  copy->SetName(name);
  copy->SetActive(true);
  copy->SetLocalPosition(engine::Vector3::zero());
  copy->SetLocalEulerAngles(engine::Vector3::zero());
  copy->SetLocalScale({1, 1, 1});
  return copy;
}

}  // namespace

// --- A row ---

void WinChallengeClubKillRecordInforSingle::InitKillData(const Pb::RoadHallGlobalKillRecord& record,
                                                         engine::Component* runner) {
  // The record is copied because LoadRecord reads it from the member, at a time when the answer
  // that owns the argument may be gone.
  _killData = record;
  engine::SceneObject* root = gameObject();
  _timeText = NodeRef(root, "TimeText");
  _challengeObjNameText = NodeRef(root, "ChallengeObjNameText");
  _winnerNameText = NodeRef(root, "WinnerNameText");
  _rewardGroup = NodeRef(root, "Mask/RewardGroup");
  rewardItem = NodeRef(root, "RewardItem");
  Show(rewardItem.get(), false);
  const engine::DateTime when = Qz::Tools::TimeFromUnixstamp(record.time());
  SetLabel(_timeText.get(), Localization::StrFormat(TextOf("-400721"), when.Month(), when.Day(), when.ToString("t")));
  const auto boss = Config::ClubBattleData::GetClubBattleData(record.bossid());
  // The boss name is shown as the table has it.
  SetLabel(_challengeObjNameText.get(), boss ? boss->monster_name : std::string());
  SetLabel(_winnerNameText.get(),
           record.killernames_size() > 0 ? pvpparts::PlainName(record.killernames(0)) : std::string());
  // The routine runs on the runner, not on the row, so it is given a reference through which it
  // can tell that the row has gone. With a null runner the texts are filled but no drops appear.
  if (runner) runner->StartRoutine(LoadRecord(engine::Ref<WinChallengeClubKillRecordInforSingle>(this)));
}

// Waits before each drop, the first included: three drops appear about 0.2, 0.4 and 0.6 s after
// the start. A record without drops ends the routine at once.
engine::Routine WinChallengeClubKillRecordInforSingle::LoadRecord(engine::Ref<WinChallengeClubKillRecordInforSingle> self) {
  // This copy lives in the routine's own frame, so the loop over the drops stays valid when the
  // row and its _killData are destroyed during a wait.
  const Pb::RoadHallGlobalKillRecord record = _killData;
  for (const auto& drop : record.drops()) {
    co_await engine::WaitForSeconds(kDropSeconds);
    // This test must come before rewardItem and _rewardGroup are read, since both are members of
    // the row, which may have gone during the wait.
    if (!self) co_return;
    engine::SceneObject* templ = rewardItem.get();
    engine::SceneObject* group = _rewardGroup.get();
    if (!templ || !group) co_return;
    engine::SceneObject* item = PlaceCopy(templ, group, std::to_string(drop.key()));
    const auto row = Config::PropData::GetItem(drop.key());
    // Guard: an item without its row is named by its id.
    const std::string name = row ? row->prop_name() : std::to_string(drop.key());
    // The text goes to the first child of the copy; a copy without children is still placed, but
    // gets no text.
    if (item->childCount() > 0)
      SetLabel(item->GetChild(0), Localization::StrFormat(TextOf("-400722"), name, drop.value()));
    clubparts::Relayout(group);
  }
}

// --- The window ---

void WinChallengeClubKillRecord::Register() {
  pvpparts::RegisterOnce<WinChallengeClubKillRecord>(kClassName);
  pvpparts::RegisterOnce<WinChallengeClubKillRecordInforSingle>(WinChallengeClubKillRecordInforSingle::kClassName);
}

void WinChallengeClubKillRecord::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _bg = NodeRef(root, "BG");
  _recordGroup = NodeRef(_bg.get(), "Scroll View/Viewport/Content");
  _close_Btn = NodeRef(_bg.get(), "Title/close");
  recordItem = NodeRef(_bg.get(), "RecordItem");
  _noKillRecordObj = NodeRef(_bg.get(), "NoKillRecordText");
  Show(recordItem.get(), false);
  Show(_noKillRecordObj.get(), false);
  if (_bg) DoMoveUI({0, -800}, _bg.get(), true, 1);
  NDCClubBoss* club = NDCClubBoss::Instance();
  if (club) club->SendGetClubBossKillRecord(Pb::RoadHall_GetGlobalBossKillRecord());
  templateparts::OnTap(this, _close_Btn.get(), [this] { ClickClose(); }, UIType::UICloseButton);
  // The view is registered under the window's own object, the same one OnDestroy passes to
  // RemoveView.
  if (club) club->AddView(NDCClubBoss::kOnGetClubBossKillRecord, root);
  Receive(NDCClubBoss::kOnGetClubBossKillRecord, &WinChallengeClubKillRecord::OnGetClubBossKillRecord);
}

void WinChallengeClubKillRecord::OnDestroy() {
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinChallengeClubKillRecord::OnGetClubBossKillRecord(
    std::shared_ptr<Pb::RoadHall_GetGlobalBossKillRecord_Response> answer) {
  if (!answer) return;
  if (answer->records_size() == 0) {
    Show(_noKillRecordObj.get(), true);
    return;
  }
  Show(_noKillRecordObj.get(), false);
  engine::SceneObject* templ = recordItem.get();
  engine::SceneObject* group = _recordGroup.get();
  if (!templ || !group) return;
  for (const Pb::RoadHallGlobalKillRecord& record : answer->records()) {
    // Guard: a record without a killer name or without its boss row has
    // nothing to name the row or its boss by; it is logged and left out.
    if (record.killernames_size() == 0) {
      Qz::Logger::LogError(Qz::Format("#道馆# 击杀记录没有击杀者，BossID：{0}", record.bossid()));
      continue;
    }
    if (!Config::ClubBattleData::GetClubBattleData(record.bossid())) {
      Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_battle.json中无{0}配置！", record.bossid()));
      continue;
    }
    // Named after the killer; never looked up by that name.
    engine::SceneObject* row = PlaceCopy(templ, group, record.killernames(0));
    row->AddComponent<WinChallengeClubKillRecordInforSingle>()->InitKillData(record, this);
  }
  // One layout pass after the loop covers the rows just added; drops that come later lay out their
  // own group.
  clubparts::Relayout(group);
}

void WinChallengeClubKillRecord::ClickClose() { pvpparts::SlideOutAndClose(*this, _bg.get(), closing_); }
