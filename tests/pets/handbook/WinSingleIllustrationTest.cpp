// [pets][handbook][WinSingleIllustration] The entry window beside the
// handbook: its texts per lock state and level, the go-to-catch refusals,
// the ranking on its answer, and a release through the pet chooser whose
// answer raises the entry and opens the level-up result.
#include <gmock/gmock.h>

#include "HandbookWindowTest.h"
#include "engine/ui/Slider.h"
#include "fixtures/gameserver/PetBagActionScript.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "pets/handbook/WinPetIllustratedHandbookUpgrade.h"
#include "pets/roster/WinPetBagChoose.h"
#include "support/UiDriver.h"
#include "ui/localization/Localization.h"

namespace handbooktest {
namespace {

using ::testing::Contains;

// The fixture sets up kind 1 so that its entry shows one text of each sort: a catch rate above the
// limit and one below it, and a player who meets one of the two advised values. The tests then
// open the handbook, open an entry beside it through OpenEntry, and read the entry's labels.
class WinSingleIllustrationTest : public HandbookWindowTest {
 protected:
  void SetUp() override {
    HandbookWindowTest::SetUp();
    // The rows below rest on the base fixture, so nothing more is set up once that has failed.
    if (HasFatalFailure()) return;
    // 12345 lies above 10000, the value shown as 100.00, so the entry's label also tests the
    // limit.
    Kind(1, 1, 0, 1).Ball1_probability = 12345;
    Config::PetData::GetPetData(1)->Ball2_probability = 3333;
    Config::PetData::GetPetData(1)->proposal_Level = 30;
    Config::PetData::GetPetData(1)->proposal_GS = 100;
    Areas({Area(501, 1, 1), Area(502, 5, 1), Area(503, 2, 2)});
    // Level 20 is below the advised 30 while the power of 500 is above the advised 100. This mix
    // selects text -400631 in the entry.
    Model::User::Me->SetLv(20);
    Model::User::Me->SuperPower = 500;
  }
  static std::string Label(const engine::Ref<engine::SceneObject>& o) { return PetTest::LabelOf(o.get()); }
};

TEST_F(WinSingleIllustrationTest, AdviceAndRatesFollowTheirTables) {
  // The result is a C string, so STREQ compares the characters and not the addresses. The four
  // calls cover each combination of the two flags.
  EXPECT_STREQ(WinSingleIllustration::AdviceTextId(true, false), "-400631");
  EXPECT_STREQ(WinSingleIllustration::AdviceTextId(true, true), "-400629");
  EXPECT_STREQ(WinSingleIllustration::AdviceTextId(false, false), "-400630");
  EXPECT_STREQ(WinSingleIllustration::AdviceTextId(false, true), "-400632");
  // Rates are stored in hundredths of a percent: 3333 is shown as 33.33. The text keeps two
  // decimals, also for 0 and 100, and anything above 10000 stays at 100.00.
  EXPECT_EQ(WinSingleIllustration::CatchRate(3333), "33.33");
  EXPECT_EQ(WinSingleIllustration::CatchRate(10000), "100.00");
  EXPECT_EQ(WinSingleIllustration::CatchRate(12345), "100.00");
  EXPECT_EQ(WinSingleIllustration::CatchRate(0), "0.00");
}

TEST_F(WinSingleIllustrationTest, AnOwnedKindShowsItsLevelExperienceAndBonus) {
  WinIllustration* win = OpenHandbook();
  WinSingleIllustration* entry = OpenEntry(win, 0, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->PetData()->pet_id, 1);
  // Of the three areas set up, the entry has to pick the one that belongs to its own kind.
  EXPECT_EQ(entry->BattleField()->battle_id, 501);
  EXPECT_EQ(Label(entry->_illustrationIDText), "No.1");
  EXPECT_EQ(Label(entry->_petNameText), Localization::StrFormat("-400628", "kind1"));
  EXPECT_EQ(Label(entry->_adviceLvText), Localization::StrFormat("-400631", 30, 100));
  EXPECT_EQ(Label(entry->_catchMinimumLvText), Localization::StrFormat("-400633", 20));
  EXPECT_EQ(Label(entry->_apoxMirvBallCatchSuccessRateText[0]), Localization::StrFormat("-400636", "100.00"));
  EXPECT_EQ(Label(entry->_apoxMirvBallCatchSuccessRateText[1]), Localization::StrFormat("-400636", "33.33"));
  // The label carries the colour tag as part of its text, so the expected string has to contain
  // it.
  EXPECT_EQ(Label(entry->_illustrationLvValueText), "<color=#068137FF>2</color>");
  EXPECT_EQ(Label(entry->_illustrationLvNeedNumText), Localization::StrFormat("-400623", 3, 20));
  auto* bar = entry->_illustrationUpLvBar->GetComponent<engine::Slider>();
  // This bar runs in experience points, 3 of 20, and not from 0 to 1 as the slider of the level-up
  // result does.
  EXPECT_FLOAT_EQ(bar->maxValue(), 20);
  EXPECT_FLOAT_EQ(bar->value(), 3);
  // The name of the bonus is read from the table, so the test does not depend on its wording.
  const std::string attack = Config::PetIllustrationsPopData::GetAddpropName(2);
  EXPECT_EQ(Label(entry->_illustrationPropertyText), Localization::StrFormat("-400638", attack, 20));
  EXPECT_TRUE(entry->_firstCatch->activeSelf());
  EXPECT_TRUE(entry->_upLvNeed->activeSelf());
  EXPECT_FALSE(entry->_levelUpMask->activeSelf());
  // Duplicates: the identified pets of the kind outside the line-ups.
  EXPECT_EQ(entry->_repeatPetDataDic.size(), 1u);
  EXPECT_EQ(entry->_repeatPetDataDic.count(7), 1u);
}

TEST_F(WinSingleIllustrationTest, LevelTextsForTheTopLockedAndUnknownKinds) {
  // Kind 1 at the top level; kind 5 locked at level 3; kind 3 has no entry.
  Handbook({{1, true, 5, 9}, {2, true, 1, 0}, {5, false, 3, 4}});
  Areas({Area(501, 1, 1), Area(502, 5, 1), Area(504, 3, 1)});
  WinIllustration* win = OpenHandbook();
  WinSingleIllustration* entry = OpenEntry(win, 0, 1);
  ASSERT_NE(entry, nullptr);
  // At the top level a fixed text replaces the pair of numbers, and the bar is full at 50 of 50;
  // the 9 points held do not show.
  EXPECT_EQ(Label(entry->_illustrationLvNeedNumText), Localization::StrFormat("-400627"));
  auto* bar = entry->_illustrationUpLvBar->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(bar->value(), 50);
  EXPECT_FLOAT_EQ(bar->maxValue(), 50);

  entry = OpenEntry(win, 0, 5);
  ASSERT_NE(entry, nullptr);
  // Checking the kind first makes sure that the labels below belong to the new entry and not to
  // the one opened before.
  ASSERT_EQ(entry->PetData()->pet_id, 5);
  // A locked kind: level-1 rows with the entry's own level and experience.
  EXPECT_EQ(Label(entry->_illustrationLvNeedNumText), Localization::StrFormat("-400623", 4, 10));
  EXPECT_EQ(Label(entry->_illustrationLvValueText), "<color=#068137FF>3</color>");
  const std::string attack = Config::PetIllustrationsPopData::GetAddpropName(2);
  EXPECT_EQ(Label(entry->_illustrationPropertyText), Localization::StrFormat("-400638", attack, 10));

  entry = OpenEntry(win, 2, 3);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->PetData()->pet_id, 3);
  // A kind missing from the handbook data still gets an entry to show: level 1 and locked, so the
  // window has no null to deal with.
  EXPECT_EQ(entry->PetIllustrationInfor->PetIllustrationLv, 1);
  EXPECT_FALSE(entry->PetIllustrationInfor->IsUnlock);
  EXPECT_EQ(Label(entry->_illustrationLvValueText), "<color=#068137FF>1</color>");
}

TEST_F(WinSingleIllustrationTest, GoToCatchRefusesOffTheHomeMapAndWithoutAnArea) {
  WinIllustration* win = OpenHandbook();
  WinSingleIllustration* entry = OpenEntry(win, 0, 1);
  ASSERT_NE(entry, nullptr);
  // Tips from opening the windows are cleared, so that the refusal is the one being read.
  manager().CloseAllTips();
  entry->ClickOpenWorldMap();
  EXPECT_THAT(TipTexts(), Contains("-400782"));
  manager().CloseAllTips();
  // Nothing else changes between the two clicks, so the different tip comes from the missing area
  // alone.
  entry->_battleField = nullptr;
  entry->ClickOpenWorldMap();
  EXPECT_THAT(TipTexts(), Contains("-300059"));
}

TEST_F(WinSingleIllustrationTest, TheRankingOpensOnItsAnswer) {
  // The script answers for the server and has to live until the ranking has arrived, so it stays a
  // named local of the test.
  fixtures::PetRosterScript roster(*server_, *script_, FixtureUser());
  WinIllustration* win = OpenHandbook();
  WinSingleIllustration* entry = OpenEntry(win, 0, 1);
  ASSERT_NE(entry, nullptr);
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(entry->pet_rank_btn.get()));
  // The tap just sends the request; the ranking window opens once the answer has been handled.
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetRank") != nullptr; }));
  const auto sent = server_->ReceivedAs<Pb::Rank_GetPetRank>(ClientType::Game, 30608);
  // One tap makes exactly one request, and it asks for the kind of the open entry.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].protoid(), 1);
}

TEST_F(WinSingleIllustrationTest, AReleaseThroughTheChooserRaisesTheEntryAndShowsTheResult) {
  fixtures::PetBagActionScript actions(*server_, FixtureUser());
  Pb::PetIllExpChangedState state;
  state.set_id(1);
  // From level 2 to level 4 with 5 points left, a gain of 20 + 30 + 5.
  state.set_oldlv(2);
  state.set_curlv(4);
  state.set_curexp(5);
  Pb::PetIllExpChangedState other;
  other.set_id(2);
  // Kind 2 ends at a different level than kind 1, so an entry window that took the wrong record
  // would show 5 and not 4.
  other.set_oldlv(1);
  other.set_curlv(5);
  actions.SetIllStates({state, other});
  actions.SetItems({{1001, 4}});
  Item(1001, "ball_common");
  // The reward display is prepared up front, because the items are handed to it at the very end of
  // the flow.
  ASSERT_NO_FATAL_FAILURE(ShowRewardsOnScreen());
  WinIllustration* win = OpenHandbook();
  WinSingleIllustration* entry = OpenEntry(win, 0, 1);
  ASSERT_NE(entry, nullptr);
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(entry->_levelUP_Btn.get()));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetBagChoose") != nullptr; }));
  StepWithIo(3);
  auto* chooser = dynamic_cast<WinPetBagChoose*>(manager().GetWindow("WinPetBagChoose"));
  ASSERT_NE(chooser, nullptr);
  engine::SceneObject* cell = nullptr;
  // A cell's name is a prefix of five characters followed by its index into the chooser's pets.
  // The search goes through that index to find pet 7, the one duplicate of kind 1, wherever it is
  // placed.
  for (engine::SceneObject* c : chooser->Cells())
    if (chooser->pets[static_cast<size_t>(std::stoi(c->name().substr(5)))] == 7) cell = c;
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(ui.Tap(cell));
  ASSERT_TRUE(ui.Tap(chooser->btn_release_ok.get()));
  ASSERT_TRUE(ui.Tap(chooser->btn_release_ok.get()));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetIllustratedHandbookUpgrade") != nullptr; }));
  StepWithIo(3);
  // The entry window took only its own kind's change.
  EXPECT_EQ(Label(entry->_illustrationLvValueText), "<color=#068137FF>4</color>");
  // Five points of the 40 that level 4 needs: both numbers come from the answer, with no reopening
  // of the entry.
  EXPECT_EQ(Label(entry->_illustrationLvNeedNumText), Localization::StrFormat("-400623", 5, 40));
  auto* result = dynamic_cast<WinPetIllustratedHandbookUpgrade*>(manager().GetWindow("WinPetIllustratedHandbookUpgrade"));
  ASSERT_NE(result, nullptr);
  // The result lists both records, as child 1 and child 2, unlike the entry window beside it.
  ASSERT_EQ(result->item_clone_list->childCount(), 3);
  EXPECT_EQ(PetTest::LabelOf(result->item_clone_list->GetChild(1)->Find("bg/exp")), "Exp+55");
  EXPECT_FALSE(engine::testing::WindowAsked(engine::testing::kItemRewardWindow)) << "the items wait for the tap";
  ASSERT_TRUE(ui.Tap(result->info_text.get()));
  // The tap on the result passes the items on; the count arrives as the text 4.
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"1001", "4"}}));
}

}  // namespace
}  // namespace handbooktest
