/*
 * Shows the camp battle's standings in one of four modes: the ranking, the final result, the
 * player's death, or the progress against the camps' strongholds. Start hides the panels, shows
 * those of the mode held in winType and asks NDCCampFight for rank or stronghold data, which the
 * two Rec methods draw when the answer comes. The ranking modes share one cloned list whose rows
 * are reused from answer to answer, and lastCampId remembers which camp's tab is selected. Panels
 * are held as Refs and tested before use, because answers, routines and callbacks run later than
 * the code that set them up.
 */
#include "camp/WinCampResult.h"

#include <algorithm>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "camp/WinCampFightInfo.h"
#include "model/User.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/camp/camp_battle.pb.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/ItemTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kScoreText = "-300758";
constexpr const char* kReliveText = "-300760";
constexpr const char* kReturnText = "-1005993";
constexpr const char* kChargeText = "-1005994";
// Colour parts run from 0 to 1, so 50 of 255 is about 0.196. This is the text colour a row returns
// to when it stops being the player's own.
constexpr engine::Color kPlainRow{50 / 255.f, 50 / 255.f, 50 / 255.f, 1};
constexpr engine::Color kOwnRow{0, 210 / 255.f, 0, 1};
const char* const kRowTexts[] = {"Name", "Score", "Kill", "Rank"};

void Colour(engine::SceneObject* row, engine::Color colour) {
  if (!row) return;
  for (const char* part : kRowTexts)
    if (engine::Text* text = TextOf(row->Find(part))) text->SetColor(colour);
}

void SetMark(engine::SceneObject* tab, const char* mark, bool on) {
  if (tab) Show(tab->Find(mark), on);
}

engine::Image* ResultImage(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// Takes a share, not a percentage: 0.5 becomes "50%".
std::string Percent(float fraction) { return Qz::Format("{0}%", fraction * 100); }

}  // namespace

void WinCampResult::Awake() {
  FamilyWin::Awake();
  Receive(NDCCampFight::kRecCampBattleRankInfo, &WinCampResult::RecCampBattleRankInfo);
  Receive(NDCCampFight::kRecCampBattleMonsterlData, &WinCampResult::RecCampBattleMonsterlData);
}

// The opener may pass the mode as a plain number or as the enum; each cast is tried by itself
// because the parameter matches only its exact type. With neither, winType keeps the value it had.
void WinCampResult::OnInit(std::any param) {
  if (const auto* mode = engine::ParamCast<int32_t>(&param)) winType = static_cast<CampRankType>(*mode);
  if (const auto* mode = engine::ParamCast<CampRankType>(&param)) winType = *mode;
}

void WinCampResult::Start() {
  FamilyWin::Start();
  // Fetched before anything else because the views, the requests and the scores below go through
  // this reference.
  ndcCampFight = engine::Ref<NDCCampFight>(NDCCampFight::Instance());
  resultTran = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/Result"));
  rankOrZhank = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/RankOrZhank"));
  beKilledTran = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/BeKilled"));
  rightRank = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/RightRank"));
  rightMonster = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/RightMonster"));
  rankItem = engine::Ref<engine::SceneObject>(Child(gameObject(), "BG/RightRank/RankList"));
  // The panels are hidden together first, so each mode below only has to show its own.
  for (auto* panel : {resultTran.get(), rankOrZhank.get(), beKilledTran.get(), rightRank.get(), rightMonster.get(),
                      rankItem.get()})
    Show(panel, false);
  // Set before the tab loop, which marks the own camp as selected, and before the first rank
  // request, which asks for that camp.
  lastCampId = WinCampFightInfo::MyActorCamp();
  const bool progress = winType == CampRankType::BattleProgress;
  for (int32_t camp = 1; camp <= 3; ++camp) {
    engine::SceneObject* tab = Child(gameObject(), "BG/Left/" + std::to_string(camp));
    campTabs[camp - 1] = engine::Ref<engine::SceneObject>(tab);
    campScores[camp - 1] = engine::Ref<engine::SceneObject>(tab ? tab->Find("Score") : nullptr);
    SetMark(tab, "Select", !progress && camp == lastCampId);
    // In progress mode the tabs only display scores and marks: none is selected and none can be
    // tapped, since that page shows the three camps at once.
    if (!progress && tab) {
      engine::Ref<engine::SceneObject> tapped(tab);
      OnTap(
          this, tab, [this, tapped] { OnClickCampTab(tapped.get()); }, UIType::Tab, EarlierTaps::Replace);
    }
  }
  // Registered before the switch sends the first request, so that the window is already a view
  // when the answer arrives.
  if (NDCCampFight* fight = ndcCampFight.get()) {
    fight->AddView(NDCCampFight::kRecCampBattleRankInfo, gameObject());
    fight->AddView(NDCCampFight::kRecCampBattleMonsterlData, gameObject());
  }
  switch (winType) {
    case CampRankType::Rank:
      Show(rightRank.get(), true);
      InitCampRank(lastCampId);
      AddRankOrZhanK();
      break;
    case CampRankType::Result:
      InitResult();
      Show(rightRank.get(), true);
      InitCampRank(lastCampId);
      break;
    case CampRankType::BeKill:
      Show(rightRank.get(), true);
      Show(beKilledTran.get(), true);
      InitCampRank(lastCampId);
      InitCampFightBekilled();
      break;
    case CampRankType::BattleProgress:
      Show(rightMonster.get(), true);
      AddRankOrZhanK();
      GetCampMonsterInfo();
      break;
  }
  // Scores come from the state NDCCampFight already holds, so no answer is awaited for them. They
  // are needed in each mode and therefore stand after the switch.
  UpdateCampScore();
}

void WinCampResult::OnDestroy() {
  if (NDCCampFight* fight = ndcCampFight.get()) fight->RemoveView(gameObject());
  FamilyWin::OnDestroy();
}

// Makes the list on the first call only, then asks for the camp's ranking. The rows are filled
// later by RecCampBattleRankInfo, which does nothing until campRankObj is set.
void WinCampResult::InitCampRank(int32_t campId) {
  if (!campRankObj.get() && rankItem.get()) {
    // The copy is the list the rows go into; the template stays as it is.
    engine::SceneObject* list = Clone(rankItem.get(), rankItem->activeSelf(), true);
    campRankObj = engine::Ref<engine::SceneObject>(list);
    Show(list->Find("Viewport/Content/item"), false);
  }
  if (NDCCampFight* fight = ndcCampFight.get()) fight->SendGetRankInfo(campId);
}

// Shows the button bar: one button asks to quit the battle, the other just closes the window. The
// stronghold page's buttons are prepared here too.
void WinCampResult::AddRankOrZhanK() {
  engine::SceneObject* bar = rankOrZhank.get();
  Show(bar, true);
  if (bar) {
    OnPlainTap(this, bar->Find("Confrim"), [this] { ClickExitCampFight(); });
    OnPlainTap(this, bar->Find("Return"), [this] { Close(); });
  }
  AutoSetButton();
}

// Dresses the three camp buttons: the player's own camp gets the return text and its own sprite,
// the other two the charge text. Both kinds share one tap handler, which tells them apart by the
// button's name.
void WinCampResult::AutoSetButton() {
  engine::SceneObject* page = rightMonster.get();
  if (!page) return;
  const int32_t own = WinCampFightInfo::MyActorCamp();
  for (int32_t camp = 1; camp <= 3; ++camp) {
    engine::SceneObject* button = page->Find("btn" + std::to_string(camp));
    if (!button) continue;
    ChangeSpriteAsync("uires_public", camp == own ? "Button2" : "Button1", ResultImage(button), this, false, false);
    SetLabel(button->Find("Text"), TextOfId(camp == own ? kReturnText : kChargeText));
    engine::Ref<engine::SceneObject> tapped(button);
    OnPlainTap(this, button, [this, tapped] { OnClickChargeOrReturnButton(tapped.get()); });
  }
}

// Turns the button's name back into a camp, "btn2" into 2, and walks there: to the base for the
// own camp, to the next stronghold for another. If there is no such point, the window stays open
// and the player does not move.
void WinCampResult::OnClickChargeOrReturnButton(engine::SceneObject* button) {
  if (!button) return;
  int32_t target = 0;
  for (int32_t camp = 1; camp <= 3; ++camp)
    if (button->name() == "btn" + std::to_string(camp)) target = camp;
  if (target == 0) return;
  const std::optional<engine::Vector3> point = target == WinCampFightInfo::MyActorCamp()
                                                   ? WinCampFightInfo::CampBase(target)
                                                   : WinCampFightInfo::NextStronghold(ndcCampFight.get(), target);
  if (!point) return;
  WinCampFightInfo::WalkTo(*point);
  Close();
}

void WinCampResult::InitResult() {
  engine::SceneObject* panel = resultTran.get();
  Show(panel, true);
  if (!panel) return;
  OnPlainTap(this, panel->Find("Confrim"), [this] { Close(); });
  const NDCCampFight* fight = ndcCampFight.get();
  // This title stands when no camp ranks are known; the tabs then get neither mark.
  std::string title = "zhenyingz_sb";
  if (fight && !fight->campRank.empty()) {
    // More than one camp can hold rank 1, so the whole map is read and the own camp counts as
    // first if any of those entries is its own.
    bool anyFirst = false;
    bool ownFirst = false;
    const int32_t own = WinCampFightInfo::MyActorCamp();
    for (const auto& [camp, index] : fight->campRank)
      if (index == 1) {
        anyFirst = true;
        ownFirst = ownFirst || camp == own;
      }
    for (int32_t camp = 1; camp <= 3; ++camp) {
      auto it = fight->campRank.find(camp);
      // Example: ranks 1, 2 and 2 for camps 1 to 3 mark tab 1 as "Win" and the others as "Lose".
      // With no rank 1 at all, the three tabs get "Lose". A camp absent from the map counts as not
      // first.
      const bool won = anyFirst && it != fight->campRank.end() && it->second == 1;
      SetMark(campTabs[camp - 1].get(), "Win", won);
      SetMark(campTabs[camp - 1].get(), "Lose", !won);
    }
    // With ranks 1, 2 and 2, a player of camp 1 gets "zhenyingz_sl" and a player of camp 2
    // "zhenyingz_sb"; without any rank 1 it is "zhenyingz_pj".
    title = !anyFirst ? "zhenyingz_pj" : ownFirst ? "zhenyingz_sl" : "zhenyingz_sb";
  }
  if (engine::SceneObject* picture = panel->Find("Title"))
    ChangeSpriteSync(Localization::GetLangBundle(), title, ResultImage(picture));
}

// Writes the three scores under the tabs. A camp without a state entry, or a missing NDCCampFight,
// shows 0.
void WinCampResult::UpdateCampScore() {
  const NDCCampFight* fight = ndcCampFight.get();
  for (int32_t camp = 1; camp <= 3; ++camp) {
    int32_t score = 0;
    if (fight)
      if (auto it = fight->campStateDic.find(camp); it != fight->campStateDic.end()) score = it->second.score;
    SetLabel(campScores[camp - 1].get(), Localization::StrFormat(kScoreText, score));
  }
}

// Fills the ranking from an answer, reusing rows made earlier and cloning only the ones still
// lacking. If 10 rows exist and 12 entries arrive, two are cloned. Rows beyond the answer are not
// touched here; OnClickCampTab hides the old rows before it asks for another camp.
void WinCampResult::RecCampBattleRankInfo(const std::shared_ptr<Pb::CampBattle_GetRankInfo_Response>& answer) {
  engine::SceneObject* list = campRankObj.get();
  if (!list || !answer) return;
  // Rows are reused for other players, so the earlier own row must lose its highlight before the
  // new entries are written.
  if (ownerRankTran.get()) Colour(ownerRankTran.get(), kPlainRow);
  ownerRankTran = {};
  engine::SceneObject* templ = list->Find("Viewport/Content/item");
  const int64_t me = MyRoleId();
  for (int i = 0; i < answer->rankddata_size(); ++i) {
    const Pb::CampBattleRankData& entry = answer->rankddata(i);
    // Runs once per row position. Medal, number and stripe depend on the position alone, so they
    // are set here and not again when the row is refilled.
    if (static_cast<int>(rankItemlist.size()) < i + 1) {
      if (!templ) return;
      engine::SceneObject* made = Clone(templ, templ->activeSelf(), false);
      made->SetName(std::to_string(i));
      rankItemlist.emplace_back(made);
      static const char* const kMedals[] = {"first", "second", "third"};
      // Positions 0 to 2 show a medal picture in place of the number; position 3 hides the picture
      // and shows "4".
      if (i < 3) {
        ChangeSpriteAsync("camp_ui", kMedals[i], ResultImage(made->Find("RankImage")), this, false, false);
        Show(made->Find("Rank"), false);
      } else {
        Show(made->Find("RankImage"), false);
        SetLabel(made->Find("Rank"), std::to_string(i + 1));
      }
      // Switching off the background of every second row gives the list its stripes.
      if (i % 2 == 1)
        if (engine::Image* stripe = ResultImage(made)) stripe->SetEnabled(false);
    }
    engine::SceneObject* row = rankItemlist[i].get();
    if (!row) continue;
    SetLabel(row->Find("Name"), Inert(entry.username()));
    SetLabel(row->Find("Score"), std::to_string(entry.score()));
    SetLabel(row->Find("Kill"), std::to_string(entry.killcount()));
    engine::SceneObject* box = row->Find("box");
    auto band = Config::CampBattleRankReward::GetCampBattleRankRewardByRank(i);
    auto reward = band ? Config::Game_Reward::GetGameReward(band->reward) : nullptr;
    // The first reward entry needs at least two numbers, because the second is read as the item
    // id. Without one the box is hidden, which also clears what a reused row showed before.
    if (reward && !reward->props_id.empty() && reward->props_id[0].size() >= 2) {
      const int32_t item = reward->props_id[0][1];
      Show(box, true);
      if (auto prop = Config::PropData::GetItem(item))
        ChangeSpriteAsync("prop_icon", prop->prop_icon, ResultImage(box), this, false, false);
      // The item id is captured by value, so the tap does not depend on the reward row or on this
      // answer still being there.
      OnPlainTap(this, box, [item] {
        if (WindowManager* windows = WindowManager::Instance().get())
          windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
              ->SetShowCoverBack(true)
              .SetParam(std::any(std::vector<int32_t>{item}))
              .Open();
      });
    } else {
      Show(box, false);
    }
    // A role id of 0 means that the player is not known, so no row is highlighted, not even one
    // whose entry carries id 0.
    if (me != 0 && entry.userid() == me) {
      Colour(row, kOwnRow);
      ownerRankTran = engine::Ref<engine::SceneObject>(row);
    }
    // Rows may have been hidden by a tab change, so each filled row is shown again.
    row->SetActive(true);
  }
}

// Changes the ranking to another camp. The tab's name is its number; atoi gives 0 for other text,
// which the range test rejects. A tap on the camp already shown sends no request.
void WinCampResult::OnClickCampTab(engine::SceneObject* tab) {
  if (!tab) return;
  const int32_t camp = std::atoi(tab->name().c_str());
  if (camp < 1 || camp > 3 || camp == lastCampId) return;
  lastCampId = camp;
  for (auto& other : campTabs) SetMark(other.get(), "Select", other.get() == tab);
  // The old camp's rows are hidden at once, so they do not stand under the new tab while its
  // answer is awaited.
  for (auto& row : rankItemlist) Show(row.get(), false);
  if (NDCCampFight* fight = ndcCampFight.get()) fight->SendGetRankInfo(camp);
}

void WinCampResult::GetCampMonsterInfo() {
  if (NDCCampFight* fight = ndcCampFight.get()) fight->SendGetGlobalFullData();
}

// Draws the progress page: for each camp the number of simple strongholds left, the boss and one
// row per elite, with their remaining health.
void WinCampResult::RecCampBattleMonsterlData(
    const std::shared_ptr<Pb::CampBattle_GetGlobalFullData_Response>& answer) {
  engine::SceneObject* page = rightMonster.get();
  if (!page || !answer) return;
  // A second answer replaces the elite rows of the first: appended, every
  // elite would be listed once per answer.
  for (auto& row : eliteRows_)
    if (engine::SceneObject* made = row.get()) engine::DestroyImmediate(made);
  eliteRows_.clear();
  auto fill = [](engine::SceneObject* row, const Config::Ptr<Config::CampBattleStrongHold>& hold,
                 const Pb::CampBattleCampFullData& data) {
    if (!row || !hold) return;
    auto npc = Config::NPCData::GetNPCData(hold->npcId);
    SetLabel(row->Find("Name"), npc ? npc->npcName() : std::string());
    // A stronghold absent from the health map is drawn as beaten, with an empty bar and "0%". A
    // value of 0.5 fills half the bar and reads "50%".
    const auto it = data.restbosshpper().find(hold->id);
    const float hp = it != data.restbosshpper().end() ? it->second : 0.f;
    if (engine::Image* bar = ResultImage(row->Find("HP"))) bar->SetFillAmount(hp);
    SetLabel(row->Find("HP/Text"), it != data.restbosshpper().end() ? Percent(hp) : std::string("0%"));
  };
  for (const Pb::CampBattleCampFullData& data : answer->campdatas()) {
    const int32_t camp = data.campid();
    // The camp number comes from the answer, so its range is tested before it indexes the three
    // tabs. The mark is only set here, not taken away.
    if (data.isbeated() && camp >= 1 && camp <= 3) SetMark(campTabs[camp - 1].get(), "Lose", true);
    engine::SceneObject* part = page->Find("Monsters/Camp" + std::to_string(camp));
    if (!part) continue;
    SetLabel(part->Find("Elite/Count"), Qz::Format("x{0}", data.restsimpleholds_size()));
    if (auto boss = Config::CampBattleStrongHold::GetCampBoss(camp)) fill(part->Find("Boss"), boss, data);
    engine::SceneObject* templ = part->Find("Scroll View/Viewport/Content/Elite");
    if (!templ) continue;
    templ->SetActive(false);
    for (const auto& hold : Config::CampBattleStrongHold::GetCampCream(camp)) {
      engine::SceneObject* row = Clone(templ, false, true);
      fill(row, hold, data);
      // Kept so that the next answer can destroy exactly these rows and leave the template in
      // place.
      eliteRows_.emplace_back(row);
    }
  }
}

// Prepares the death panel: the list of killers, the paid revival with its price, and the
// countdown to the free one.
void WinCampResult::InitCampFightBekilled() {
  engine::SceneObject* panel = beKilledTran.get();
  if (!panel) return;
  OnPlainTap(this, panel->Find("Deadlist"), [this] { ClickDeadlist(); });
  engine::SceneObject* diamond = panel->Find("Confrim");
  SetLabel(diamond ? diamond->Find("Text") : nullptr, TextOfId(kReliveText));
  auto constants = Config::CampBattleConstant::CampConstantConfig;
  // The price is read from entries 1 (the item whose icon is shown) and 2 (the amount), so the
  // table row needs at least three numbers. Otherwise icon and cost stay as the panel has them.
  if (constants && constants->ClearReviveCDcost.size() >= 3 && diamond) {
    if (auto prop = Config::PropData::GetItem(constants->ClearReviveCDcost[1]))
      ChangeSpriteAsync("prop_icon", prop->prop_icon, ResultImage(diamond->Find("Icon")), this, false, false);
    SetLabel(diamond->Find("Cost"), std::to_string(constants->ClearReviveCDcost[2]));
  }
  OnPlainTap(this, diamond, [this] { ClickDiamondRelive(); });
  StartRoutine(WaitPunishTime());
}

// Counts down to the free revival in the button's text and only then makes the button respond. If
// the time has already passed, the loop is skipped and the button works straight away.
engine::Routine WinCampResult::WaitPunishTime() {
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (!me) co_return;
  const int64_t revive = me->campReliveTime;
  engine::SceneObject* panel = beKilledTran.get();
  engine::SceneObject* relive = panel ? panel->Find("Relive") : nullptr;
  while (Qz::Tools::ServerTime() < static_cast<double>(revive)) {
    // The cast drops the fraction: with 5.6 seconds to go the text shows 5, and during the last
    // second it shows 0.
    const auto left = static_cast<int64_t>(static_cast<double>(revive) - Qz::Tools::ServerTime());
    SetLabel(relive ? relive->Find("Text") : nullptr, TextOfId(kReliveText) + Qz::Format("({0})", left));
    co_await Qz::Tools::wait05s;
  }
  SetLabel(relive ? relive->Find("Text") : nullptr, TextOfId(kReliveText));
  // Once the wait is over there is nothing left to pay for, so the paid button disappears.
  Show(panel ? panel->Find("Confrim") : nullptr, false);
  OnPlainTap(this, relive, [this] { ClickRelive(); });
}

// Lets a request through only when more than one second has passed since the last one, so a double
// tap does not ask twice. After a request at 10.0, a tap at 11.0 is ignored and one at 11.5 is
// sent.
void WinCampResult::ClickDiamondRelive() {
  const double now = engine::Time::time();
  if (now - lastDiamondReliveTime <= 1) return;
  lastDiamondReliveTime = now;
  if (NDCCampFight* fight = ndcCampFight.get()) fight->SendCampDiamondRelive();
}

// Only closes the window; no revival request is sent from here.
void WinCampResult::ClickRelive() { Close(); }

// The first press finds and fills the panel; later presses only switch it on and off. What it
// shows is therefore the death record as it was at the first press.
void WinCampResult::ClickDeadlist() {
  if (engine::SceneObject* built = killRecond.get()) {
    built->SetActive(!built->activeSelf());
    return;
  }
  engine::SceneObject* panel = beKilledTran.get() ? beKilledTran.get()->Find("KillRecond") : nullptr;
  if (!panel) return;
  killRecond = engine::Ref<engine::SceneObject>(panel);
  for (int i = 0; i < 3; ++i)
    killerNames[i] = engine::Ref<engine::SceneObject>(panel->Find("Killer" + std::to_string(i + 1) + "/Name"));
  const NDCCampFight* fight = ndcCampFight.get();
  const NDCCampFight::CampUserDeadRecond* record =
      fight && fight->ownerCampData ? fight->ownerCampData->GetLatestDeadRecond() : nullptr;
  // A hold id other than 0 means that a stronghold struck the player down, so its name replaces
  // the killer slots. Otherwise up to three killers are shown.
  if (record && record->holdId != 0) {
    for (int i = 0; i < 3; ++i) Show(panel->Find("Killer" + std::to_string(i + 1)), false);
    Show(panel->Find("holdAttacker"), false);
    Show(panel->Find("Hold"), true);
    Config::Ptr<Config::CampBattleStrongHold> hold;
    Config::CampBattleStrongHold::CampBattleStrongConfigDic.TryGetValue(record->holdId, hold);
    auto npc = hold ? Config::NPCData::GetNPCData(hold->npcId) : nullptr;
    SetLabel(panel->Find("Hold/Name"), npc ? npc->npcName() : std::string());
  } else if (record) {
    Show(panel->Find("Hold"), false);
    for (auto& name : killerNames) SetLabel(name.get(), std::string());
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject* slot = panel->Find("Killer" + std::to_string(i + 1));
      const bool has = static_cast<int>(record->killers.size()) > i;
      Show(slot, has);
      // Must come before the line below, which indexes the killers and would read past the end for
      // an unused slot.
      if (!has || !slot) continue;
      const Pb::SimpleUser& user = *record->killers[i];
      if (engine::SceneObject* icon = slot->Find("Icon"))
        if (auto* head = icon->GetComponent<PlayerIcon>()) head->SetPlayer(user.iconframe(), user.icon(), user.lv(), user.campid());
      SetLabel(killerNames[i].get(), Inert(user.nick()));
    }
    // Shown only with two or more killers. With exactly two, slots 1 and 2 and this node are
    // visible and slot 3 is hidden.
    Show(panel->Find("holdAttacker"), record->killers.size() > 1);
  }
  panel->SetActive(true);
}

void WinCampResult::ClickExitCampFight() {
  // The quit question is answered later, when this window may already be gone, so the callback
  // holds a Ref and closes the window only if it still exists.
  engine::Ref<WinCampResult> self(this);
  WinCampFightInfo::AskQuit([self] {
    if (WinCampResult* window = self.get()) window->Close();
  });
}
