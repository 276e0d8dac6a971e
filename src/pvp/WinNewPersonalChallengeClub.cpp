/*
 * Drives the window of the player's own club bosses. The rows are built from records already in
 * the user's model, so opening the window sends no request. Those records are shared with the
 * model, and the sweep answer and the count notice write new counts straight into them before the
 * row texts and buttons are redrawn. The selected id, _curClubId, ties the list, the detail side
 * and the action buttons together. Challenging from afar closes the window and goes on in static
 * methods with a copied Walk; near the NPC the attack's answer closes it.
 */
#include "pvp/WinNewPersonalChallengeClub.h"

#include <algorithm>
#include <string>

#include "actors/Npc.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/map/NDCMap.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/ClubHallParts.h"
#include "pvp/PvpParts.h"
#include "qz/Logger.h"
#include "tables/BossTables.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

// Null without a user or without such data; SetClubItem then builds no rows. The pointer is
// borrowed and belongs to the user model.
Model::ClubIndividualChallengeData* PersonalHall() {
  return Model::User::Me ? Model::User::Me->My_ClubIndividualChallengeData.get() : nullptr;
}

}  // namespace

// What a walk to the club NPC keeps: the window is gone on arrival.
struct WinNewPersonalChallengeClub::Walk {
  std::shared_ptr<const Config::ClubBattleData> row;
  // The same object as in the user's model, not a copy, so a count changed in it during the walk
  // is what the arrival sees.
  std::shared_ptr<Record> record;
};

WinNewPersonalChallengeClub::WinNewPersonalChallengeClub() = default;
WinNewPersonalChallengeClub::~WinNewPersonalChallengeClub() = default;

void WinNewPersonalChallengeClub::Register() { pvpparts::RegisterOnce<WinNewPersonalChallengeClub>(kClassName); }

// The parameter (1, or none from the arrival) means nothing to this window.
void WinNewPersonalChallengeClub::OnInit(std::any param) { MainWin::OnInit(std::move(param)); }

void WinNewPersonalChallengeClub::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  engine::SceneObject* right = Child(root, "bg/right");
  bg = NodeRef(root, "bg");
  BindClubNodes();
  sweep_btn = NodeRef(right, "Sweep");
  _NDCMap = NetDataControllerManager::Singleton().GetModel<NDCMap>();
  // Without the controller no view is added, and the rows are still built because they come from
  // the model.
  if (NDCClubBoss* club = NDCClubBoss::Instance()) {
    club->AddView(NDCClubBoss::kOnIndividualClubBossAttackCountChange, root);
    club->AddView(NDCClubBoss::kOnAttackIndividualClubBoss, root);
    club->AddView(NDCClubBoss::kOnSweepIndividualClubBoss, root);
  }
  Receive(NDCClubBoss::kOnIndividualClubBossAttackCountChange, &WinNewPersonalChallengeClub::OnIndividualClubBossAttackCountChange);
  Receive(NDCClubBoss::kOnAttackIndividualClubBoss, &WinNewPersonalChallengeClub::OnAttackIndividualClubBoss);
  Receive(NDCClubBoss::kOnSweepIndividualClubBoss, &WinNewPersonalChallengeClub::OnSweepIndividualClubBoss);

  // The background is optional: without it the window opens and closes with no slide.
  if (bg) DoMoveUI({0, -800}, bg.get(), true, 1);
  templateparts::OnTap(this, close_btn.get(), [this] { ClickClose(); }, UIType::UICloseButton);
  templateparts::OnTap(this, challenge_btn.get(), [this] { ClickChallenge(); }, UIType::UICloseButton);
  templateparts::OnTap(this, sweep_btn.get(), [this] { ClickSweep(); }, UIType::UICloseButton);
  setClubItem = StartRoutine(SetClubItem());
}

void WinNewPersonalChallengeClub::OnDestroy() {
  // The controller is fetched again and not kept from Start, since it may be gone by the time the
  // window is destroyed.
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->RemoveView(gameObject());
  preview.Destroy();
  MainWin::OnDestroy();
}

engine::Routine WinNewPersonalChallengeClub::SetClubItem() {
  co_await engine::NextFrame();
  engine::SceneObject* content = club_content.get();
  engine::SceneObject* templ = club_item.get();
  // Fetched after the wait, together with the nodes, and used without another wait until the rows
  // are done, so the borrowed pointer is not held across a frame.
  Model::ClubIndividualChallengeData* hall = PersonalHall();
  if (!content || !templ || !hall) co_return;
  for (const auto& [bossId, record] : hall->ClubBossDataDic) {
    // A boss without a record gets no row, because its text and the buttons depend on the record.
    if (!record) continue;
    const auto row = Config::ClubBattleData::GetClubBattleData(bossId);
    if (!row) {
      Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_battle.json中无{0}配置！", bossId));
      continue;
    }
    // ParseId later reads the boss id back from the row's object name, so sorting, taps and
    // repainting all rely on the name BuildRow gives.
    engine::SceneObject* item = clubparts::BuildRow(templ, content, *row);
    allClubItemObj[bossId] = engine::Ref<engine::SceneObject>(item);
    allClubItemObj_list.emplace_back(item);
    ClubBattleData_Config[bossId] = row;
    dicBossId_npc.emplace_back(bossId, engine::Ref<NPC>(clubparts::ClubNpc(*row, false)));
    // Stores the model's own record, so counts written through this map reach the model too. It is
    // filled next to ClubBattleData_Config, so an id found here also has its table row.
    PersonalClubBossChallengeData[bossId] = record;
    SetChallengeNumSingle(item, *record);
    // Holding a Ref and not the bare pointer lets the tap ignore a row that no longer exists.
    templateparts::OnTap(this, item, [this, ref = engine::Ref<engine::SceneObject>(item)] {
      if (engine::SceneObject* clicked = ref.get()) ClickClubItem(clicked);
    }, UIType::UICloseButton);
  }
  // The rows in ascending boss id, on screen as in the list.
  std::stable_sort(allClubItemObj_list.begin(), allClubItemObj_list.end(), [](const auto& a, const auto& b) {
    // The ids are compared as numbers; as text, 10 would come before 9. The rows were all built
    // just above with no wait in between, so they are used without a null check.
    return clubparts::ParseId(a->name()) < clubparts::ParseId(b->name());
  });
  for (size_t i = 0; i < allClubItemObj_list.size(); ++i)
    allClubItemObj_list[i]->SetSiblingIndex(static_cast<int>(i));
  // Laid out after the sorting, because the new sibling order moves the rows; the frame that
  // follows comes before InitialSetUp scrolls.
  clubparts::Relayout(content);
  co_await engine::NextFrame();
  InitialSetUp();
}

void WinNewPersonalChallengeClub::InitialSetUp() {
  engine::SceneObject* content = club_content.get();
  // With no rows the detail side and the buttons stay as the window was opened.
  if (!content || content->childCount() == 0) return;
  // The id is set first, since the mark, the scrolling and the detail side all work from it.
  _curClubId = clubparts::FirstSelection(content, dicBossId_npc);
  Highlight(_curClubId);
  clubparts::ScrollTo(content, club_item.get(), allClubItemObj_list, _curClubId);
  ShowClub(_curClubId);
}

// Unmarks the previous row before marking the new one, so a second tap on the same row leaves it
// marked. An unknown id leaves no row marked.
void WinNewPersonalChallengeClub::Highlight(int32_t bossId) {
  if (engine::SceneObject* before = curClubItem.get()) Show(Child(before, "chooseed"), false);
  const auto found = allClubItemObj.find(bossId);
  curClubItem = found == allClubItemObj.end() ? engine::Ref<engine::SceneObject>() : found->second;
  if (engine::SceneObject* now = curClubItem.get()) Show(Child(now, "chooseed"), true);
}

void WinNewPersonalChallengeClub::ClickClubItem(engine::SceneObject* row) {
  _curClubId = clubparts::ParseId(row->name());
  Highlight(_curClubId);
  ShowClub(_curClubId);
}

// Shows the club from the table row that SetClubItem stored; an id without one changes nothing.
// The buttons come last and depend on the player's record, not on the table.
void WinNewPersonalChallengeClub::ShowClub(int32_t bossId) {
  const auto found = ClubBattleData_Config.find(bossId);
  if (found == ClubBattleData_Config.end() || !found->second) return;
  const Config::ClubBattleData& row = *found->second;
  // The holder's names; the figure is always the club NPC's.
  if (const auto holder = clubparts::Holder(_NDCMap, row)) {
    SetLabel(familyName.get(), pvpparts::PlainName(holder->familyname()));
    SetLabel(masterName.get(), pvpparts::PlainName(holder->username()));
    // Cleared because a club without a holder may have written its NPC's name here before.
    SetLabel(npcName.get(), "");
  } else {
    const std::string none = TextOf("-100145");
    SetLabel(familyName.get(), none);
    SetLabel(masterName.get(), none);
    SetLabel(npcName.get(), clubparts::NpcName(row));
  }
  if (const auto npc = Config::NPCData::GetNPCData(row.NpcId)) preview.ShowNpc(npc->npc_body, bossId);
  SetLabel(clubInfo.get(), TextOf(row.hall_intr));
  clubparts::ShowMonster(this, clubMonster.get(), row);
  clubparts::ShowReward(reward_item.get(), row);
  SetBottomBtnState(bossId);
}

// A passed boss with 0 attempts gets the fixed text "-400726". A boss not yet passed with 0
// attempts still shows its count, as does a passed one with 2.
void WinNewPersonalChallengeClub::SetChallengeNumSingle(engine::SceneObject* row, const Record& record) {
  const std::string text = record.IsPassed && record.TodayChallengeNumber < 1
                               ? TextOf("-400726")
                               : Localization::StrFormat(TextOf("-400725"), record.TodayChallengeNumber);
  SetLabel(Child(row, "challenge"), text);
}

// Three cases: not passed hides the sweep button and the Complete mark; passed with 2 attempts
// shows the sweep button without either mark; passed with 0 shows the button with both NoSweep and
// Complete.
void WinNewPersonalChallengeClub::SetBottomBtnState(int32_t bossId) {
  const auto found = PersonalClubBossChallengeData.find(bossId);
  if (found == PersonalClubBossChallengeData.end() || !found->second) return;
  const Record& record = *found->second;
  engine::SceneObject* complete = Child(challenge_btn.get(), "Complete");
  if (!record.IsPassed) {
    // NoSweep needs no change here, as it is a child of the button being hidden.
    Show(sweep_btn.get(), false);
    Show(complete, false);
    return;
  }
  const bool left = record.TodayChallengeNumber >= 1;
  Show(sweep_btn.get(), true);
  Show(Child(sweep_btn.get(), "NoSweep"), !left);
  Show(complete, !left);
}

// --- Buttons ---

void WinNewPersonalChallengeClub::ClickChallenge() {
  if (!clubparts::OnWorldMap()) return;
  const auto found = ClubBattleData_Config.find(_curClubId);
  if (found == ClubBattleData_Config.end() || !found->second) return;
  Walk walk;
  walk.row = found->second;
  // A boss without a record leaves walk.record null; neither Attack nor the arrival then sends
  // anything for it.
  if (auto record = PersonalClubBossChallengeData.find(_curClubId); record != PersonalClubBossChallengeData.end())
    walk.record = record->second;
  NPC* npc = clubparts::ClubNpc(*walk.row, true);
  if (!npc) return;
  // Exactly kNearUnits counts as far. The callback takes walk by value and not this, since
  // SlideClose ends the window while the player is still on the way.
  if (clubparts::DistanceToMe(npc) >= clubparts::kNearUnits) {
    // Guard: an NPC the table does not place cannot be walked to; the player
    // stays, and nothing is attacked from afar.
    if (clubparts::WalkToClubNpc(npc, *walk.row, [walk] { EndFindLoad(walk); })) SlideClose();
    return;
  }
  if (walk.record) Attack(walk);
}

// Both callers make sure that walk.row and walk.record are set; this method does not test them. It
// is static because the arrival calls it after the window has closed.
void WinNewPersonalChallengeClub::Attack(const Walk& walk) {
  if (walk.record->TodayChallengeNumber < 1) {
    if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip("-300369", 3);
    return;
  }
  Pb::RoadHall_AttackSingleBoss attack;
  // The count is not lowered on sending; it changes when the server reports a new one.
  attack.set_bossid(walk.row->id);
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->SendAttackIndividualClubBoss(attack);
}

void WinNewPersonalChallengeClub::EndFindLoad(const Walk& walk) {
  // The NPC is looked up again on arrival, because it may have left the world during the walk.
  if (!walk.row || !clubparts::ClubNpc(*walk.row, true) || !walk.record) return;
  // Handled before Attack, which would just show a tip: here the window was closed for the walk,
  // so it is opened again.
  if (walk.record->TodayChallengeNumber < 1) {
    if (WindowManager* windows = pvpparts::Windows())
      windows->CreateWindow(kBundle, kTemplate, kClassName)->SetShowCoverBack(false).Open();
    return;
  }
  Attack(walk);
}

void WinNewPersonalChallengeClub::ClickSweep() {
  const auto found = PersonalClubBossChallengeData.find(_curClubId);
  // The count is read from the shared record, so an answer or notice that brought it to 0 stops
  // further presses.
  if (found == PersonalClubBossChallengeData.end() || !found->second || found->second->TodayChallengeNumber <= 0)
    return;
  // Every press sends while an attempt is left.
  const auto row = ClubBattleData_Config[_curClubId];
  if (!row) return;
  Pb::RoadHall_SweepSingleBoss sweep;
  sweep.set_bossid(row->id);
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->SendSweepIndividualClubBoss(sweep);
}

void WinNewPersonalChallengeClub::ClickClose() { SlideClose(); }

void WinNewPersonalChallengeClub::SlideClose() {
  // The close button, the start of a walk and the attack's answer all lead here, and the flag lets
  // just the first one through.
  if (closing_) return;
  closing_ = true;
  preview.Destroy();
  if (bg) DoMoveUI({0, 800}, bg.get(), false, 1);
  Close();
}

// --- Answers ---

void WinNewPersonalChallengeClub::OnAttackIndividualClubBoss(std::shared_ptr<Pb::RoadHall_AttackSingleBoss_Response>) {
  // The content of the answer is not read; its arrival alone closes the window.
  SlideClose();
}

void WinNewPersonalChallengeClub::OnSweepIndividualClubBoss(std::shared_ptr<Pb::RoadHall_SweepSingleBoss_Response> answer) {
  if (!answer) return;
  // The result is shown before the record is looked up, so it appears even for a boss that has no
  // row here.
  if (WindowManager* windows = pvpparts::Windows())
    windows->CreateWindow(BundlePath::challengeclub_ui, MainWinFile::SweepOver, "WinSweepOver")
        ->SetParam(std::any(*answer))
        .SetShowCoverBack(false)
        .Open();
  const auto found = PersonalClubBossChallengeData.find(answer->bossid());
  if (found == PersonalClubBossChallengeData.end() || !found->second) return;
  // The answer carries the count that is left, so it is stored as it is and not subtracted from
  // the old one.
  found->second->TodayChallengeNumber = answer->count();
  if (auto row = allClubItemObj.find(answer->bossid()); row != allClubItemObj.end() && row->second)
    SetChallengeNumSingle(row->second.get(), *found->second);
  // The buttons follow the swept boss, whichever boss is selected.
  SetBottomBtnState(answer->bossid());
}

void WinNewPersonalChallengeClub::OnIndividualClubBossAttackCountChange(
    std::shared_ptr<Pb::RoadHall_SingleBossCountChanged_Notify> notice) {
  if (!notice) return;
  // All counts are stored before anything is redrawn. Bosses without a record here are passed
  // over, and those not named in the notice keep their count.
  for (const auto& [bossId, count] : notice->singlebosscount())
    if (auto found = PersonalClubBossChallengeData.find(bossId);
        found != PersonalClubBossChallengeData.end() && found->second)
      found->second->TodayChallengeNumber = count;
  engine::SceneObject* content = club_content.get();
  if (content)
    for (int i = 0; i < content->childCount(); ++i) {
      // Every row is written again, changed or not, so there is no need to note which bosses the
      // notice named.
      engine::SceneObject* row = content->GetChild(i);
      const auto found = PersonalClubBossChallengeData.find(clubparts::ParseId(row->name()));
      if (found != PersonalClubBossChallengeData.end() && found->second) SetChallengeNumSingle(row, *found->second);
    }
  // The notice can cover several bosses, so the buttons are set for the selected one. Before a
  // selection exists the lookup finds no record and leaves them alone.
  SetBottomBtnState(_curClubId);
}
