/*
 * Drives one boss cell of the challenge lists, from filling it to acting on its buttons. An Init
 * call stores either a personal record or a copied national one, and Fill then looks up the table
 * row, finds the nodes, draws the state and hooks the two taps. Later Refresh calls redraw parts
 * of the same cell and rely on the row that Fill found. A challenge packs what it needs into a
 * Walk, because Act and EndFindLoad are static and may run once the cell is gone. LoadIcon is a
 * separate step that needs the row, so it does nothing before an Init call.
 */
#include "pvp/WinChallengeInforSingle.h"

#include <string>

#include "actors/Npc.h"
#include "boot/main/Main.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "model/User.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/ClubHallParts.h"
#include "pvp/PvpParts.h"
#include "pvp/WinChallengeClubLists.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

constexpr int32_t kStateUp = 1;
constexpr int32_t kStateBeaten = 2;
// Half the distance between a pair of buttons: one stands at x = -55 and the other at x = 55, so
// they are 110 apart around the group's centre.
constexpr float kButtonOffset = 55;

const engine::Color kNearTint{255 / 255.f, 163 / 255.f, 146 / 255.f, 1};

// A button's place in its group (a copied rect transform would move a
// plain local position back to its anchored one).
void Place(engine::SceneObject* node, float x) {
  // A null node is skipped, so callers can pass a button that the template does not have. The y
  // and z parts are set to 0 in both branches.
  if (!node) return;
  if (auto* rect = node->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D({x, 0, 0});
  else node->SetLocalPosition({x, 0, 0});
}

template <class T>
T* ComponentOf(const engine::Ref<engine::SceneObject>& node) {
  return node ? node->GetComponent<T>() : nullptr;
}

void OpenList(const char* file, const char* type) {
  if (WindowManager* windows = pvpparts::Windows())
    windows->CreateWindow(WinNationalChallengeClub::kBundle, file, type)
        ->SetParam(std::any(int32_t{1}))
        .SetShowCoverBack(false)
        .Open();
}

template <class T>
T* OpenWindow(const char* type) {
  // Gives null when there is no window manager, no such window, a window without a scene object,
  // or one of another class. Callers need just this one test.
  WindowManager* windows = pvpparts::Windows();
  MainWin* win = windows ? windows->GetWindow(type) : nullptr;
  return win && win->gameObject() ? dynamic_cast<T*>(win) : nullptr;
}

}  // namespace

// What a challenge keeps for the end of its walk: the cell (and its lists)
// are gone by then. The personal record is the model's own, so the arrival
// reads today's count as it is then.
struct WinChallengeInforSingle::Walk {
  std::shared_ptr<const Config::ClubBattleData> row;
  std::shared_ptr<Record> personal;
  // The national state as it was at the click; it stays 0 for a personal boss. Unlike the personal
  // count, it does not follow later changes during the walk.
  int32_t nationalState = 0;
};

WinChallengeInforSingle::WinChallengeInforSingle() = default;
// Copies the base alone. The records, the row, the node references and controlsFound_ start at
// their defaults, so a copy has to be filled by an Init call and then finds its own nodes.
WinChallengeInforSingle::WinChallengeInforSingle(const WinChallengeInforSingle& other) : WinBase(other) {}
WinChallengeInforSingle::~WinChallengeInforSingle() = default;

int32_t WinChallengeInforSingle::BossID() const {
  if (_personalClubBossChallengeData) return _personalClubBossChallengeData->BossID;
  if (_nationalClubBossChallengeData) return _nationalClubBossChallengeData->bossid();
  return 0;
}

void WinChallengeInforSingle::InitPersonalChallengeData(std::shared_ptr<Record> record) {
  // A null record leaves the cell as it was. Otherwise the two Init methods keep at most one of
  // the two records set, which BossID, CheakBossState and ClickChallenge rely on to tell the kinds
  // apart.
  if (!record) return;
  _personalClubBossChallengeData = std::move(record);
  _nationalClubBossChallengeData.reset();
  Fill();
}

void WinChallengeInforSingle::InitNationalChallengeData(const Pb::CommonBossInfo& info) {
  _nationalClubBossChallengeData = std::make_shared<Pb::CommonBossInfo>(info);
  _personalClubBossChallengeData.reset();
  Fill();
}

void WinChallengeInforSingle::Fill() {
  // The row comes first because CheakBossState reads it, and the nodes must be found before that
  // call too, since it writes into them. BossID works here because the Init methods store their
  // record before calling Fill.
  _clubBattleData_Config = Config::ClubBattleData::GetClubBattleData(BossID());
  _NDCClubBoss = NDCClubBoss::Instance();
  FindControls();
  CheakBossState();
  templateparts::OnTap(this, buttons[kChallenge].get(), [this] { ClickChallenge(); }, UIType::CommonButton);
  templateparts::OnTap(this, buttons[kSweep].get(), [this] { ClickSweep(); }, UIType::CommonButton);
}

void WinChallengeInforSingle::FindControls() {
  // The search is done once per cell, so filling it again keeps the same nodes. This also keeps
  // the copies that MakeNoSweep adds to the button group out of the buttons array.
  if (controlsFound_) return;
  controlsFound_ = true;
  engine::SceneObject* root = gameObject();
  // Children are taken by position, so their order in the template must match the Button enum:
  // challenge, sweep, unavailable. The state panels below follow the Panel enum in the same way. A
  // group with fewer children leaves the remaining references empty.
  if (engine::SceneObject* group = Child(root, "ButtonGroup"))
    for (int i = 0; i < 3 && i < group->childCount(); ++i) buttons[i] = engine::Ref<engine::SceneObject>(group->GetChild(i));
  if (engine::SceneObject* states = Child(root, "ChallengeState"))
    for (int i = 0; i < 3 && i < states->childCount(); ++i)
      statePanels[i] = engine::Ref<engine::SceneObject>(states->GetChild(i));
  hpSlider = NodeRef(statePanels[kFight].get(), "Slider");
  hpText = NodeRef(statePanels[kFight].get(), "HpText");
  challengeText = NodeRef(statePanels[kFight].get(), "ChallengeText");
  sweepText = NodeRef(statePanels[kSweepPanel].get(), "SweepText");
  timeText = NodeRef(statePanels[kWait].get(), "TimeText");
  nameText = NodeRef(root, "NameText");
  levelMask = NodeRef(root, "LevelMask");
  levelText = NodeRef(levelMask.get(), "LevelText");
  challengeIcon = NodeRef(root, "ChallengeIcon");
  bossIcon = NodeRef(root, "BossIcon");
  propertyIcon = NodeRef(root, "PropertyIcon");
  rewardGroup = NodeRef(root, "RewardGroup");
  rewardItem = NodeRef(root, "RewardItem");
}

void WinChallengeInforSingle::Tint() {
  auto* background = gameObject() ? gameObject()->GetComponent<engine::Image>() : nullptr;
  const Config::ClubBattleData* row = _clubBattleData_Config.get();
  NPC* npc = row ? clubparts::ClubNpc(*row, false) : nullptr;
  if (row && !npc) Qz::Logger::LogError(Qz::Format("{0}, 模型ID：", row->NpcId));
  // The comparison is strict: a player exactly kNearUnits away does not count as near.
  // ClickChallenge uses the same test, so the tint marks the distance at which a click acts
  // without a walk. The tint is computed when the state is drawn and does not follow the player by
  // itself.
  const bool near = npc && clubparts::DistanceToMe(npc) < clubparts::kNearUnits;
  if (background) background->SetColor(near ? kNearTint : engine::Color::white());
}

// Draws the cell from its row and whichever record is set. Apart from the level lock at the end it
// only switches things on, so a caller that changes the state of a cell already drawn must hide
// the old buttons and panels first, as RefreshNationalChallengeBossData does. Without a row it
// logs and leaves the cell untouched.
void WinChallengeInforSingle::CheakBossState() {
  const Config::ClubBattleData* row = _clubBattleData_Config.get();
  if (!row) {
    Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_battle.json中无{0}配置！", BossID()));
    return;
  }
  Tint();
  SetLabel(nameText.get(), Localization::StrFormat(TextOf("-400723"), clubparts::HallName(*row), clubparts::NpcName(*row)));
  SetLabel(levelText.get(), Localization::StrFormat(TextOf("-400724"), row->Level_limits));

  auto* slider = ComponentOf<engine::Slider>(hpSlider);
  if (const Pb::CommonBossInfo* info = _nationalClubBossChallengeData.get()) {
    if (info->state() == kStateBeaten) {
      Show(buttons[kUnavailable].get(), true);
      Show(statePanels[kWait].get(), true);
      // The fraction of a second is cut off: 60.5 seconds left gives 60. A time already past gives
      // 0 or less, which CountDown handles. The old routine is stopped before the new one starts,
      // so one cell never runs two count-downs.
      const auto seconds = static_cast<int32_t>(static_cast<double>(info->refreshtime()) - Main::ServerTime());
      StopRoutine(_countDowm);
      _countDowm = StartRoutine(CountDown(seconds));
    } else if (info->state() == kStateUp) {
      Show(buttons[kChallenge].get(), true);
      Show(statePanels[kFight].get(), true);
      if (slider) {
        // The maximum goes in before the value, since the slider holds its value within the
        // maximum: with a maximum of 1 still set, an HP of 2500 would be cut to 1. With 2500 of
        // 10000 the share below becomes 25.00.
        slider->SetMaxValue(static_cast<float>(info->bossmaxhp()));
        slider->SetValue(static_cast<float>(info->bosshp()));
      }
      // The share is the slider's: its value held within its maximum.
      // Guard: a zero maximum shows 0.
      const double value = slider ? slider->value() : static_cast<double>(info->bosshp());
      const double most = slider ? slider->maxValue() : static_cast<double>(info->bossmaxhp());
      const double percent = most > 0 ? value / most * 100.0 : 0.0;
      SetLabel(hpText.get(), Localization::StrFormat(TextOf("-400729"), Qz::Format("{0:0.00}", percent)));
      SetLabel(challengeText.get(), Localization::StrFormat(TextOf("-400730"), info->roomusercount()));
    }
  } else if (const Record* record = _personalClubBossChallengeData.get()) {
    // An unbeaten personal boss has no partial HP to show, so the slider is set full at 1 of 1.
    // The challenge button is shown even with no attempts left; Act checks the count when it is
    // pressed.
    if (!record->IsPassed) {
      Show(buttons[kChallenge].get(), true);
      Show(statePanels[kFight].get(), true);
      if (slider) {
        slider->SetMaxValue(1);
        slider->SetValue(1);
      }
      SetLabel(hpText.get(), TextOf("-400727"));
      SetLabel(challengeText.get(), Localization::StrFormat(TextOf("-400725"), record->TodayChallengeNumber));
    } else if (record->TodayChallengeNumber >= 1) {
      Place(buttons[kChallenge].get(), -kButtonOffset);
      Place(buttons[kSweep].get(), kButtonOffset);
      Show(buttons[kChallenge].get(), true);
      Show(buttons[kSweep].get(), true);
      Show(statePanels[kSweepPanel].get(), true);
      SetLabel(sweepText.get(), Localization::StrFormat(TextOf("-400725"), record->TodayChallengeNumber));
    } else {
      Show(statePanels[kSweepPanel].get(), true);
      SetLabel(sweepText.get(), TextOf("-400726"));
      Place(buttons[kUnavailable].get(), -kButtonOffset);
      Show(buttons[kUnavailable].get(), true);
      MakeNoSweep();
    }
  }

  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  // Reaching the limit is enough: with a limit of 30, level 29 is locked and level 30 is not.
  // Without a user the level counts as 0. The lock must come last, because the branches above have
  // just switched buttons on.
  const bool locked = level < row->Level_limits;
  Show(levelMask.get(), locked);
  if (locked)
    for (auto& button : buttons) Show(button.get(), false);
}

// The "no sweep" face beside the unavailable button: a new copy for each
// count of 0 that reaches the cell, the latest kept in noSweep.
void WinChallengeInforSingle::MakeNoSweep() {
  engine::SceneObject* source = buttons[kUnavailable].get();
  engine::SceneObject* group = source ? source->parent() : nullptr;
  if (!group) return;
  // The copy goes into the same group as its source, so Place gives it a position measured from
  // the same origin as the button at -55.
  engine::SceneObject* copy = engine::Instantiate(source, group);
  copy->SetName(kNoSweepName);
  noSweep = engine::Ref<engine::SceneObject>(copy);
  if (copy->childCount() > 0) SetLabel(copy->GetChild(0), TextOf("-400728"));
  copy->SetActive(true);
  Place(copy, kButtonOffset);
  copy->SetLocalEulerAngles(engine::Vector3::zero());
  copy->SetLocalScale({1, 1, 1});
}

// Takes new data for the boss this cell already shows. The table row is not looked up again, so
// the new info must carry the same boss id. The count-down is stopped first, because a boss that
// is back would otherwise still have the old routine writing its time and asking the server.
void WinChallengeInforSingle::RefreshNationalChallengeBossData(const Pb::CommonBossInfo& info) {
  _nationalClubBossChallengeData = std::make_shared<Pb::CommonBossInfo>(info);
  StopRoutine(_countDowm);
  // The cell starts its new state from a clean face: no button and no
  // state panel of the state before. Hiding the buttons alone would leave a
  // boss that came back with its wait panel still shown over its fight
  // panel.
  for (auto& button : buttons) Show(button.get(), false);
  for (auto& panel : statePanels) Show(panel.get(), false);
  CheakBossState();
}

void WinChallengeInforSingle::RefreshChallengeCountText(int32_t count) {
  const Record* record = _personalClubBossChallengeData.get();
  if (!record) return;
  // The argument picks the branch, but the number written is read from the record. The model must
  // therefore hold the new count before this is called.
  if (count >= 1) {
    SetLabel(sweepText.get(), Localization::StrFormat(TextOf("-400725"), record->TodayChallengeNumber));
    return;
  }
  SetLabel(sweepText.get(), TextOf("-400726"));
  // A boss not yet beaten keeps its buttons, since its challenge button stays up at 0 attempts.
  // Just a beaten one changes to the unavailable and no-sweep pair.
  if (!record->IsPassed) return;
  for (auto& button : buttons) Show(button.get(), false);
  Place(buttons[kUnavailable].get(), -kButtonOffset);
  Show(buttons[kUnavailable].get(), true);
  MakeNoSweep();
}

engine::Routine WinChallengeInforSingle::CountDown(int32_t seconds) {
  // Guard: a boss already due is asked about after one step of the
  // count-down, not at once. Every answer refreshes every cell, so a due
  // cell that asked at once would answer each answer with another ask, and
  // several due cells would multiply the asks without end. Stepping keeps
  // the cell asking once a second until the server has the boss back; its
  // text stays as it was meanwhile.
  if (seconds <= 0) co_await Qz::Tools::wait1s;
  for (int32_t t = seconds; t > 0; --t) {
    // The text pattern depends on the seconds part: 75 gives 1 and 15 and uses -400705, while 65
    // gives 1 and 5 and uses -400706. Minutes are not split into hours, so 3700 is written as 61
    // and 40.
    const std::string pattern = TextOf(t % 60 >= 11 ? "-400705" : "-400706");
    SetLabel(timeText.get(), Localization::StrFormat(pattern, t / 60, t % 60));
    co_await Qz::Tools::wait1s;
  }
  if (auto* list = OpenWindow<WinNationalChallengeClub>(WinNationalChallengeClub::kClassName))
    list->SendGetClubBossInfor();
}

void WinChallengeInforSingle::LoadIcon() {
  const Config::ClubBattleData* row = _clubBattleData_Config.get();
  if (!row) return;
  if (auto* image = ComponentOf<engine::Image>(challengeIcon))
    ChangeSpriteAsync("challengeclub_icon", row->ClubMasterIcon, image, true);
  // The boss is the first id of the first monster group. An empty list skips both monster icons
  // without a log, whereas an id missing from the table is logged. The rewards are filled in
  // either case.
  if (!row->unit_monsterid.empty() && !row->unit_monsterid[0].empty()) {
    if (const auto monster = Config::MonsterData::GetMonsterData(row->unit_monsterid[0][0])) {
      if (auto* image = ComponentOf<engine::Image>(bossIcon)) ChangeSpriteAsync("prop_icon", monster->prop_icon, image, true);
      if (auto* image = ComponentOf<engine::Image>(propertyIcon))
        ChangeSpriteAsync(Localization::GetLangBundle(),
                          Config::PetData::GetPropertyBorderNameInAssetBundle(monster->pet_depa_1), image, true);
    } else {
      Qz::Logger::LogError(Qz::Format("MonsterData中无{0}配置！", row->unit_monsterid[0][0]));
    }
  }
  clubparts::ShowReward(rewardItem.get(), rewardGroup.get(), *row);
}

// --- Buttons ---

void WinChallengeInforSingle::ClickChallenge() {
  if (!clubparts::OnWorldMap()) return;
  if (!_clubBattleData_Config) return;
  Walk walk;
  // Everything the end of the walk needs is copied now, before the lists are closed and the cell
  // goes with them.
  walk.row = _clubBattleData_Config;
  walk.personal = _personalClubBossChallengeData;
  if (_nationalClubBossChallengeData) walk.nationalState = _nationalClubBossChallengeData->state();
  NPC* npc = clubparts::ClubNpc(*walk.row, true);
  if (!npc) return;
  if (clubparts::DistanceToMe(npc) < clubparts::kNearUnits) {
    Act(walk, false);
    return;
  }
  // The callback captures the Walk by value and not the cell. If the walk cannot start, the method
  // returns here and the lists stay open.
  if (!clubparts::WalkToClubNpc(npc, *walk.row, [walk] { EndFindLoad(walk); })) return;
  // Closing the lists ends this cell: nothing of it is used after.
  if (auto* personal = OpenWindow<WinPersonalChallengeClub>(WinPersonalChallengeClub::kClassName)) personal->ClickClose();
  if (auto* national = OpenWindow<WinNationalChallengeClub>(WinNationalChallengeClub::kClassName)) national->ClickClose();
}

// At the club NPC: the attack or the entry; `arrived` (the end of a walk)
// reopens the list of a boss that cannot be fought now.
void WinChallengeInforSingle::Act(const Walk& walk, bool arrived) {
  if (const Record* record = walk.personal.get()) {
    // The count is read from the shared record at this moment, so attempts used up during the walk
    // are noticed. At 0 a player standing at the NPC gets a tip, while one who walked gets the
    // list back, because it was closed at the start.
    if (record->TodayChallengeNumber < 1) {
      if (arrived) OpenList(WinPersonalChallengeClub::kTemplate, WinPersonalChallengeClub::kClassName);
      else if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip("-300369", 3);
      return;
    }
    Pb::RoadHall_AttackSingleBoss attack;
    attack.set_bossid(walk.row->id);
    if (NDCClubBoss* club = NDCClubBoss::Instance()) club->SendAttackIndividualClubBoss(attack);
    return;
  }
  // A click made near the NPC enters whatever the state is. After a walk, state 1 enters, state 2
  // reopens the list, and another value does nothing.
  if (!arrived || walk.nationalState == kStateUp) {
    clubparts::EnterSharedBoss(walk.row);
  } else if (walk.nationalState == kStateBeaten) {
    OpenList(WinNationalChallengeClub::kTemplate, WinNationalChallengeClub::kClassName);
  }
}

void WinChallengeInforSingle::EndFindLoad(const Walk& walk) {
  // The NPC is looked up again instead of being kept in the Walk, so no pointer from before the
  // walk is used. If it cannot be found, the arrival does nothing.
  if (!walk.row || !clubparts::ClubNpc(*walk.row, true)) return;
  Act(walk, true);
}

void WinChallengeInforSingle::ClickSweep() {
  const Record* record = _personalClubBossChallengeData.get();
  // Only a personal cell with an attempt left can sweep. The count is not lowered here; the method
  // just sends the request.
  if (!record || record->TodayChallengeNumber <= 0 || !_clubBattleData_Config) return;
  // Every press sends while an attempt is left.
  NDCClubBoss* club = NDCClubBoss::Instance();
  if (!club) return;
  Pb::RoadHall_SweepSingleBoss sweep;
  sweep.set_bossid(_clubBattleData_Config->id);
  club->SendSweepIndividualClubBoss(sweep);
}
