// The duel centre on a real game connection: the first request by arena
// data, the cards each answer draws (once, however often the server
// answers), the duels left, the change button and its count-down, the
// opponent cards and the attack that hides and brings back the HUD.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "PvpFixture.h"
#include "boot/main/Main.h"
#include "model/Arena.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "pvp/DuelResults.h"
#include "pvp/PlayerInfoGrid.h"
#include "pvp/WinDuelCenter.h"
#include "support/WindowProbes.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/tips/MessageBox.h"

namespace pvptest {
namespace {

namespace M = PbID::Message;
using fixtures::ArenaScript;

// An opponent's seat: `pets` pets of the sample kind, then `emptyIds` of id 0.
Pb::ArenaUserPosData Opponent(int32_t index, int32_t rank, int pets, int emptyIds = 0) {
  Pb::ArenaUserPosData pos = ArenaScript::Position(index, 1, 600 + index, rank);
  for (int i = 0; i < pets; ++i) pos.mutable_enemyinfo()->add_pets()->set_id(13080001);
  for (int i = 0; i < emptyIds; ++i) pos.mutable_enemyinfo()->add_pets()->set_id(0);
  return pos;
}

int FilledPets(PlayerInfoGrid* card) {
  int filled = 0;
  engine::SceneObject* row = card->midPet.get();
  for (int i = 0; i < row->childCount(); ++i) {
    engine::SceneObject* cell = row->GetChild(i);
    filled += cell != card->grid.get() && cell->activeSelf() && cell->Find("Item")->activeSelf();
  }
  return filled;
}

class DuelCenterTest : public PvpTest {
 protected:
  // The info answer (90001) with `positions`.
  void AnswerInfo(std::vector<Pb::ArenaUserPosData> positions) {
    auto page = std::make_shared<Pb::Arena_GetInfo_Response>();
    for (auto& pos : positions) *page->add_posdatas() = pos;
    arena_->SetAnswer(PbID::ToUInt(M::ArenaGetInfo), page);
  }
  WinDuelCenter* OpenCenter() {
    auto* center = OpenWindow<WinDuelCenter>("duelcenter_ui", "DuelCenter", "WinDuelCenter");
    EXPECT_NE(center, nullptr);
    return center;
  }
  // Waits for the cards an answer draws.
  bool CardsShown(WinDuelCenter* center, size_t n) {
    return Pump([&] { return center->Cards().size() == n; });
  }
};

TEST_F(DuelCenterTest, WithoutArenaDataItJoinsFirstAndDrawsTheJoinAnswer) {
  Enter(false);
  auto joined = std::make_shared<Pb::Arena_FirstJoin_Response>();
  *joined->mutable_arenadata() = ArenaScript::Ladder(kRole, 4);
  *joined->add_posdatas() = Opponent(0, 2, 2);
  *joined->add_posdatas() = ArenaScript::Position(1, 0, 0, 0);
  joined->set_arenahassetusergoal(true);
  arena_->SetAnswer(PbID::ToUInt(M::ArenaFirstJoin), joined);
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 2));
  EXPECT_EQ(SentCount(M::ArenaFirstJoin), 1u);
  EXPECT_EQ(SentCount(M::ArenaGetInfo), 0u);
  ASSERT_NE(data(), nullptr);
  EXPECT_EQ(data()->rank, 4);
  EXPECT_TRUE(WinDuelCenter::IsOpenTarget);
  EXPECT_EQ(TextAt(center->gameObject(), "bg/down/right/ranking/Text"), "5");
}

TEST_F(DuelCenterTest, WithArenaDataItAsksTheInfoAndAnEmptyListOnlyTips) {
  Enter(true);
  AnswerInfo({});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(WaitSent(M::ArenaGetInfo, 1));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-300230"));
  EXPECT_EQ(SentCount(M::ArenaFirstJoin), 0u);
  EXPECT_TRUE(center->Cards().empty());
  // The texts keep the template's.
  EXPECT_EQ(TextAt(center->gameObject(), "bg/down/right/Surplus/Text"), "");
}

TEST_F(DuelCenterTest, DuelsLeftCountDownToZeroAfterTheViewAndAfterABattle) {
  // Five rewarded duels a day (the sample constants).
  struct Case {
    int32_t fought;
    const char* shown;
  };
  const Case cases[] = {{0, "5/5"}, {3, "2/5"}, {5, "0/5"}, {7, "0/5"}};
  Enter(true);
  AnswerInfo({Opponent(0, 3, 0)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fought);
    data()->baseData->duelCount = c.fought;
    WinDuelCenter* center = OpenCenter();
    ASSERT_TRUE(CardsShown(center, 1));
    EXPECT_EQ(TextAt(center->gameObject(), "bg/down/right/Surplus/Text"), c.shown);
    center->Close();
    Pump([] { return !WindowListed("WinDuelCenter"); });
  }
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 1));
  Pb::Arena_AttackBattleFinished_Notify won;
  won.set_iswin(true);
  won.set_rank(2);
  won.set_duelcount(6);
  Deliver(M::ArenaAttackBattleFinished, won, std::string(NDCArena::kRecArenaAttackBattleFinished.name));
  Step();
  EXPECT_EQ(TextAt(center->gameObject(), "bg/down/right/Surplus/Text"), "0/5");
}

TEST_F(DuelCenterTest, EveryInfoAnswerAppendsASetOfCardsAndRedPoints) {
  Enter(true);
  AnswerInfo({Opponent(0, 3, 2), Opponent(1, 5, 0), ArenaScript::Position(2, 2, 0, 0)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 3));
  // Another window's info request: its answer reaches this window too.
  arena()->SendArenaGetInfo(Pb::Arena_GetInfo());
  ASSERT_TRUE(WaitSent(M::ArenaGetInfo, 2));
  Settle();
  StepFor(0.2);
  EXPECT_EQ(center->Cards().size(), 6u);
  for (auto* button : {center->TargetRewardBtn.get(), center->DailyRewardBtn.get(), center->revengeBtn.get()}) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponents<RPP::RPPListener>().size(), 2u) << button->name();
  }
  // The sample ladder has a claimable goal and enemies: two dots; no last rank.
  StepFor(1.2);
  EXPECT_TRUE(center->TargetRewardBtn->Find("RedPoint")->activeSelf());
  EXPECT_TRUE(center->revengeBtn->Find("RedPoint")->activeSelf());
  // A shorter enemy list: the cards of its entries show them, the cards
  // past its end keep what they showed.
  std::map<engine::SceneObject*, std::shared_ptr<Model::ArenaUserPosData>> before;
  for (auto* card : center->Cards()) before[card] = card->GetComponent<PlayerInfoGrid>()->posData;
  Pb::Arena_RefreshEnemys_Response fewer;
  *fewer.add_posdatas() = Opponent(0, 9, 0);
  *fewer.add_posdatas() = Opponent(1, 10, 0);
  Deliver(M::ArenaRefreshEnemys, fewer, std::string(NDCArena::kRecArenaRefreshEnemys.name));
  Step();
  const auto& positions = Model::ArenaUserPosData::ArenaPosDatas;
  ASSERT_EQ(positions.size(), 2u);
  for (auto* card : center->Cards()) {
    const auto& shown = card->GetComponent<PlayerInfoGrid>()->posData;
    if (card->name() == "2") EXPECT_EQ(shown, before[card]);
    else EXPECT_EQ(shown, positions.at(std::stoul(card->name()))) << card->name();
  }
}

TEST_F(DuelCenterTest, TheCardsShowRankPetsAndFacesByState) {
  Enter(true);
  AnswerInfo({Opponent(0, -1, 2), Opponent(1, 0, 6, 1), ArenaScript::Position(2, 2, 0, 0),
              ArenaScript::Position(3, 0, 0, 0)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 4));
  StepFrames(4);  // the empty pet cells come 0.1 s after the pets
  std::map<std::string, PlayerInfoGrid*> byFace;
  for (engine::SceneObject* cell : center->Cards()) {
    auto* card = cell->GetComponent<PlayerInfoGrid>();
    const std::string face = std::string(card->obj1->activeSelf() ? "1" : "") + (card->obj2->activeSelf() ? "2" : "") +
                             (card->obj3->activeSelf() ? "3" : "");
    byFace[face + (face == "1" ? std::to_string(card->enemyInfo->rank) : "")] = card;
  }
  // One face each: two opponents, one waiting seat, one locked seat.
  ASSERT_EQ(byFace.size(), 4u);
  PlayerInfoGrid* unranked = byFace.at("1-1");
  PlayerInfoGrid* first = byFace.at("10");
  EXPECT_EQ(TextAt(unranked->obj1.get(), "rank/Text"), "2000+");
  EXPECT_EQ(TextAt(first->obj1.get(), "rank/Text"), "1");
  // Sorted by rank: the unranked opponent's card comes first.
  EXPECT_EQ(unranked->gameObject()->name(), "0");
  // Two pets: two filled cells and four empty; six pets (and a skipped id 0): six, none empty.
  EXPECT_EQ(unranked->ShownPetCells(), PlayerInfoGrid::kPetCells);
  EXPECT_EQ(FilledPets(unranked), 2);
  EXPECT_EQ(first->ShownPetCells(), 6);
  EXPECT_EQ(FilledPets(first), 6);
  EXPECT_TRUE(byFace.count("2"));
  EXPECT_TRUE(byFace.count("3"));
  // Drawn again: the pets at once, the empty cells 0.1 s later.
  unranked->ShowPlayerInfo();
  EXPECT_EQ(unranked->ShownPetCells(), 2);
  StepFrames(4);
  EXPECT_EQ(unranked->ShownPetCells(), PlayerInfoGrid::kPetCells);
  // A pet whose picture is missing keeps its cell's item hidden.
  auto* record = const_cast<Model::ArenaPosEnemyInfo*>(unranked->enemyInfo);
  ASSERT_NE(record, nullptr);
  record->pets.emplace_back().set_id(424242);
  AllowError("没有这个宠物");
  AllowError("424242");
  unranked->ShowPlayerInfo();
  StepFrames(6);
  EXPECT_EQ(unranked->ShownPetCells(), PlayerInfoGrid::kPetCells);
  EXPECT_EQ(FilledPets(unranked), 2);
}

// The last rank the server can send shows as the number after it, on the
// centre, its card and the victory; a negative win streak or duel count
// from the battle's end is stored as sent (2 and 1 at the login: 4 of 5
// rewarded duels left), and the duels left from the lowest count a server
// can send come out whole.
TEST_F(DuelCenterTest, TheLastRankShowsWholeAndNegativeCountsFromABattleAreStoredAsSent) {
  constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
  const std::string shown = std::to_string(int64_t{kLast} + 1);
  Enter(true, kLast);
  AnswerInfo({Opponent(0, kLast, 1)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 1));
  Step();
  EXPECT_EQ(TextAt(center->gameObject(), "bg/down/right/ranking/Text"), shown);
  auto* card = center->Cards().at(0)->GetComponent<PlayerInfoGrid>();
  EXPECT_EQ(TextAt(card->obj1.get(), "rank/Text"), shown);
  EXPECT_EQ(TextAt(center->gameObject(), "bg/down/right/Surplus/Text"), "4/5");

  Pb::Arena_AttackBattleFinished_Notify won;
  won.set_iswin(true);
  won.set_rank(kLast);
  won.set_wincount(-1);
  won.set_duelcount(std::numeric_limits<int32_t>::min());
  // The fight's end opens the duel centre anew, and the victory from it.
  center->Close();
  ASSERT_TRUE(Pump([] { return WinDuelCenter::Opened() == nullptr; }));
  Deliver(M::ArenaAttackBattleFinished, won, std::string(NDCArena::kRecArenaAttackBattleFinished.name));
  WinDuelWin* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = WindowManager::Instance()->GetWindow<WinDuelWin>()) != nullptr; }));
  StepFor(0.5);
  EXPECT_EQ(TextAt(win->gameObject(), "bg/rank/myRank/Text/Text"), shown + "—>" + shown);
  EXPECT_EQ(TextAt(win->gameObject(), "bg/rank/Continuous"), Localization::StrFormat("-400511", -1));
  EXPECT_EQ(data()->baseData->duelCount, std::numeric_limits<int32_t>::min());
  ASSERT_NE(WinDuelCenter::Opened(), nullptr);
  // The reopened centre draws its duels left from the count held.
  const std::string left = std::to_string(5 - int64_t{std::numeric_limits<int32_t>::min()}) + "/5";
  EXPECT_TRUE(
      Pump([&] { return TextAt(WinDuelCenter::Opened()->gameObject(), "bg/down/right/Surplus/Text") == left; }));
}

TEST_F(DuelCenterTest, TheDuelButtonHidesTheHudSendsTheAttackAndARefusalBringsTheHudBack) {
  Enter(true);
  OpenHud();
  AnswerInfo({Opponent(0, 3, 0)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 1));
  Step();
  arena_->SetError(PbID::ToUInt(M::ArenaAttackPosEnemy), NDCArena::kAttackBusyCode);
  auto* card = center->Cards()[0]->GetComponent<PlayerInfoGrid>();
  ASSERT_TRUE(Tap(card->duelBtn.get()));
  ASSERT_TRUE(WaitSent(M::ArenaAttackPosEnemy, 1));
  const auto sent = Sent<Pb::Arena_AttackPosEnemy>(M::ArenaAttackPosEnemy);
  EXPECT_EQ(sent[0].index(), 0);
  EXPECT_EQ(sent[0].enemyid(), 600);
  ASSERT_TRUE(Pump([] { return seen.size() >= 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"WinHome.show 0", "WinHome.show 1"}));
  EXPECT_EQ(Tips().back(), Text(NDCArena::kAttackBusyText));
}

// A waiting seat's refresh-item icon opens where to get the item.
TEST_F(DuelCenterTest, TheRefreshItemIconOpensWhereToGetTheItem) {
  Enter(true);
  AnswerInfo({ArenaScript::Position(0, 2, 0, 0)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 1));
  Step();
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  ASSERT_TRUE(constant && !constant->RefreshExistCost.empty() && constant->RefreshExistCost[0].size() >= 3);
  auto* card = center->Cards()[0]->GetComponent<PlayerInfoGrid>();
  ASSERT_TRUE(card->obj2->activeSelf());
  // The card's buttons, its item refresh and the item's icon take no click
  // kind.
  for (engine::SceneObject* control :
       {card->duelBtn.get(), card->RefreshBtn.get(), card->ForceRefresh.get(), card->ForceRefresh->Find("item/Image")})
    EXPECT_EQ(engine::testing::ClickKinds(control),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << control->name();
  ASSERT_TRUE(Tap(card->ForceRefresh->Find("item/Image")));
  const auto getWay = Record("WinGetWay");
  ASSERT_NE(getWay, nullptr);
  EXPECT_EQ(getWay->Bundle(), "getway_ui");
  const auto* items = std::any_cast<std::vector<int32_t>>(&getWay->Param());
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(*items, std::vector<int32_t>{constant->RefreshExistCost[0][1]});
}

TEST_F(DuelCenterTest, TheChangeButtonIsFreeWithChangesLeftElseItOffersTheShop) {
  Enter(true);
  AnswerInfo({Opponent(0, 3, 0)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 1));
  engine::SceneObject* change = center->changeBtn.get();
  // The sample ladder has two free changes left.
  EXPECT_TRUE(change->Find("pattern1")->activeSelf());
  EXPECT_EQ(TextAt(change, "pattern1/text"), Localization::StrFormat("-400465", 2));
  ASSERT_TRUE(Tap(change));
  ASSERT_TRUE(WaitSent(M::ArenaRefreshEnemys, 1));
  // No free change and none of the price item: the box, then the shop on the item.
  data()->baseData->remainRefreshCount = 0;
  center->ShowChangeBtn();
  EXPECT_TRUE(change->Find("pattern2")->activeSelf());
  EXPECT_EQ(TextAt(change, "pattern2/text"), "0/1");
  ASSERT_TRUE(Tap(change));
  MessageBox* box = nullptr;
  ASSERT_TRUE(Pump([&] {
    const auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return !boxes.empty() && (box = boxes.back().get()) != nullptr;
  }));
  box->OnClickOK();
  const auto shop = Record("WinShopCenter");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Bundle(), "shop_ui");
  const auto* param = std::any_cast<std::vector<std::any>>(&shop->Param());
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(std::any_cast<int32_t>((*param)[0]), 202);
  // The shop opens on the change's price item, the arena constants' refresh item.
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  ASSERT_TRUE(constant && !constant->RefreshCost.empty() && constant->RefreshCost[0].size() >= 3);
  EXPECT_EQ(std::any_cast<int32_t>((*param)[1]), constant->RefreshCost[0][1]);
  Settle();
  EXPECT_EQ(SentCount(M::ArenaRefreshEnemys), 1u);
  // A base-data notice replaces the counters' record: the change goes by the new one.
  Pb::Arena_BaseDataChanged_Notify counters;
  counters.mutable_basedata()->set_remainrefreshcount(3);
  Deliver(M::ArenaBaseDataChanged, counters, std::string(NDCArena::kRecArenaBaseDataChanged.name));
  center->SendArenaRefreshEnemys();
  ASSERT_TRUE(WaitSent(M::ArenaRefreshEnemys, 2));
}

TEST_F(DuelCenterTest, TheSideButtonsOpenTheirWindowsWithTheArenaDataAndTheBareOnesOnlyClick) {
  using Kind = UIPointerEventTrigger::UIType;
  struct Case {
    const char* button;
    const char* window;  // none: nothing opens
    Kind kind;
  };
  const Case cases[] = {
      {"bg/down/left/TargetRewardBtn", "WinTargetReward", Kind::UIOpenButton},
      {"bg/down/left/DailyRewardBtn", "WinDailyReward", Kind::UIOpenButton},
      {"bg/down/left/WarNewspaperBtn", "WinWarNewspaper", Kind::UIOpenButton},
      {"bg/down/left/revengeBtn", "WinRevenge", Kind::UIOpenButton},
      {"bg/down/left/DoushopBtn", nullptr, Kind::UIOpenButton},
      {"bg/down/right/Surplus/addBtn", nullptr, Kind::CommonButton},
      {"bg/top/exitBtn", nullptr, Kind::UICloseButton},
  };
  Enter(true);
  AnswerInfo({Opponent(0, 3, 0)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::SceneObject* button = center->gameObject()->Find(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(engine::testing::ClickKinds(button), std::vector<Kind>{c.kind});
    if (c.kind == Kind::UICloseButton) continue;  // closing is asserted below
    if (!c.window) {
      const size_t before = WindowManager::Instance()->_winInfoList.size();
      ASSERT_TRUE(Tap(button));
      StepFor(0.2);
      EXPECT_EQ(WindowManager::Instance()->_winInfoList.size(), before);
      continue;
    }
    ASSERT_TRUE(Tap(button));
    MainWin* opened = nullptr;
    ASSERT_TRUE(Pump([&] { return (opened = WindowManager::Instance()->GetWindow(c.window)) != nullptr; }));
    const auto record = Record(c.window);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Bundle(), "duelcenter_ui");
    EXPECT_TRUE(record->Show_cover_back());
    // The reports and the revenge list are the player's own.
    if (std::string(c.window) == "WinWarNewspaper") {
      EXPECT_EQ(std::any_cast<std::shared_ptr<Model::ArenaUserData>>(record->Param()).get(), data());
    }
    if (std::string(c.window) == "WinRevenge") {
      EXPECT_EQ(std::any_cast<std::vector<Model::ArenaEnemyRecord>>(record->Param()).size(), data()->enemys.size());
    }
    opened->Close();
    ASSERT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow(c.window) == nullptr; }));
  }
  // A second close during the slide (the button has slid off screen; the
  // template's WinClose runs the same routine) does not put the close off:
  // the first press's slide closes the window half a second after it.
  ASSERT_TRUE(Tap(center->exitBtn.get()));
  StepFor(0.3);
  center->WinClose();
  StepFor(0.25);
  EXPECT_EQ(WinDuelCenter::Opened(), nullptr);
}

TEST_F(DuelCenterTest, ACallersButtonIsPressedAfterTheFirstRequestAndNothingWithoutTheConstants) {
  Enter(true);
  AnswerInfo({Opponent(0, 3, 0)});
  OpenWindow("duelcenter_ui", "DuelCenter", "WinDuelCenter", WinDuelCenter::DuelCenter_Btn_type::WarNewspaperBtn);
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinWarNewspaper") != nullptr; }));
  // The request crosses real TCP: the server records it when it arrives.
  ASSERT_TRUE(Pump([&] { return SentCount(M::ArenaGetInfo) >= 1u; }));
  EXPECT_EQ(SentCount(M::ArenaGetInfo), 1u);
  WindowManager::Instance()->GetWindow("WinWarNewspaper")->Close();
  WindowManager::Instance()->GetWindow("WinDuelCenter")->Close();
  ASSERT_TRUE(Pump([] { return !WindowListed("WinDuelCenter") && !WindowListed("WinWarNewspaper"); }));

  auto& constants = Config::ArenaConstant::ArenaConstantConfigsDic;
  const auto kept = constants;
  constants.Clear();
  ExpectError("没有找到ArenaConstant配表");
  AllowError("ArenaConstant");
  OpenWindow("duelcenter_ui", "DuelCenter", "WinDuelCenter", WinDuelCenter::DuelCenter_Btn_type::WarNewspaperBtn);
  StepFor(0.5);
  EXPECT_EQ(SentCount(M::ArenaGetInfo), 1u);
  EXPECT_FALSE(WindowListed("WinWarNewspaper"));
  constants = kept;
}

TEST_F(DuelCenterTest, TheCountDownShowsWholeMinutesLeftAndEnds) {
  Enter(true);
  AnswerInfo({Opponent(0, 3, 0)});
  WinDuelCenter* center = OpenCenter();
  ASSERT_TRUE(CardsShown(center, 1));
  data()->baseData->refreshNextTime = static_cast<int64_t>(Main::ServerTime()) + 150;
  center->ShowChangeBtn();
  const auto shown = [&] { return TextAt(center->changeBtn.get(), "text3"); };
  EXPECT_EQ(shown(), "免费刷新对手:\n剩余1分钟");
  StepFor(60.1);
  EXPECT_EQ(shown(), "免费刷新对手:\n剩余0分钟");
  StepFor(60.1);
  EXPECT_EQ(shown(), "免费刷新对手:\n剩余0分钟");
  // Ended: a minute later nothing is rewritten.
  center->changeBtn->Find("text3")->GetComponent<engine::Text>()->SetText("x");
  StepFor(60.1);
  EXPECT_EQ(shown(), "x");
}

}  // namespace
}  // namespace pvptest
