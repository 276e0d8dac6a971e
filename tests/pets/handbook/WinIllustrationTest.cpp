// [pets][handbook][WinIllustration] The handbook on the sample package: the
// pages and their counts, the lazy page build, the first entry, replacing
// the entry window, a kind unlocked while open, and the property overview.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "HandbookWindowTest.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "pets/handbook/WinIllustrationProperty.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "support/UiDriver.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPData.h"
#include "ui/windows/WindowFiles.h"

namespace handbooktest {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class WinIllustrationTest : public HandbookWindowTest {};

TEST_F(WinIllustrationTest, RowsGoToThePagesOfTheirKinds) {
  struct Case {
    int32_t first, second;
    std::vector<int64_t> keys;
    std::array<int32_t, 5> counted;
  };
  const Case cases[] = {
      {1, 0, {0}, {1, 0, 0, 0, 0}},
      {2, 1, {1, 3}, {0, 1, 0, 1, 0}},
      {0, 2, {4}, {0, 0, 0, 0, 1}},
      // A first kind past 3 is listed on a second-kind page without counting.
      {4, 0, {3}, {0, 0, 0, 0, 0}},
      {0, 0, {}, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Config::PetData& row = Kind(90, c.first, c.second, 1);
    EXPECT_EQ(WinIllustration::PageKeys(row), c.keys) << c.first << "/" << c.second;
    std::array<int32_t, 5> counters{};
    WinIllustration::CountRow(row, counters);
    EXPECT_EQ(counters, c.counted) << c.first << "/" << c.second;
  }
  using Index = std::optional<std::vector<int32_t>>;
  const std::pair<Index, std::optional<int>> pages[] = {
      {std::nullopt, 0}, {Index(std::vector<int32_t>{0, 3}), 4}, {Index(std::vector<int32_t>{4}), 5},
      {Index(std::vector<int32_t>{0, 0}), std::nullopt}, {Index(std::vector<int32_t>{7, 1}), 8},
      {Index(std::vector<int32_t>{-1}), 0}};
  for (const auto& [index, page] : pages) EXPECT_EQ(WinIllustration::FirstPage(index), page);
}

TEST_F(WinIllustrationTest, OpensOnPageZeroWithTheCountsAndThenTheFirstEntry) {
  // The bag holds normal and super balls (10010018, 10010019), no ultimate
  // ones, and the capture constants' first ball, which the handbook does not count.
  Pb::Bag bag;
  for (auto [id, num] : {std::pair{10010018, 4}, std::pair{10010019, 2}, std::pair{1001, 9}}) {
    Item(id, "ball");
    auto* item = bag.add_pileitemslist();
    item->set_configid(id);
    item->set_instanceid(id);
    item->set_num(num);
  }
  Model::User::Me->InitPileItems(bag);
  auto constants = std::make_shared<Config::CaptureConstant>();
  constants->capture_Cost = {{1, 1001}, {2, 1002}, {3, 777}};
  Config::CaptureConstant::configs = constants;
  Model::User::Me->m_PetIllustrationData->_RPPData.PetRPDic.Set(
      1, {{Model::UserPetIllData::RPPData::RPPType::新图鉴, Model::RPP::State::PS_Display}});
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  // Kind 2 has a first kind 2 and a second kind 1: listed and counted twice.
  EXPECT_EQ(win->VariousTypesAllNumList, (std::vector<int32_t>{2, 1, 1, 1, 1}));
  EXPECT_EQ(win->RecordCurrentOwnPetVariousTypesAllNumList, (std::vector<int32_t>{1, 1, 0, 1, 0}));
  EXPECT_EQ(win->RecordOwnPetIllustrationVariousTypesAllNumber(), 3);
  EXPECT_EQ(PetTest::LabelOf(win->_describeText[0].get()), Localization::StrFormat("-400611", 1, 2, ""));
  EXPECT_EQ(PetTest::LabelOf(win->_describeText[3].get()), Localization::StrFormat("-400614", 1, 1, ""));
  EXPECT_EQ(PetTest::LabelOf(win->_normalBall.get()), "4");
  EXPECT_EQ(PetTest::LabelOf(win->_superBall.get()), "2");
  EXPECT_EQ(PetTest::LabelOf(win->_ultimateBall.get()), "0");
  ASSERT_TRUE(StepUntil([&] { return CellNames(win, 0).size() == 2; }));
  EXPECT_THAT(CellNames(win, 0), ElementsAre("1", "5"));
  EXPECT_TRUE(win->_correspondencesPanel[0]->activeSelf());
  EXPECT_FALSE(win->_correspondencesPanel[3]->activeSelf());
  // Owned and locked looks; the texts wait for the four pictures.
  StepWithIo(10);
  auto cells = Cells(win, 0);
  EXPECT_EQ(cells[0]->IsLockOrUnLock(), 0);
  EXPECT_EQ(cells[1]->IsLockOrUnLock(), 1);
  EXPECT_FALSE(cells[1]->GetUnLock()->activeSelf());
  EXPECT_TRUE(cells[1]->GetNotUnLock()->activeSelf());
  EXPECT_TRUE(StepUntil([&] { return PetTest::LabelOf(cells[0]->_illustrationNumText.get()) == "No.1"; }))
      << cells[0]->_isImageLoadDownArray[0] << cells[0]->_isImageLoadDownArray[1] << cells[0]->_isImageLoadDownArray[2]
      << cells[0]->_isImageLoadDownArray[3] << " " << PetTest::LabelOf(cells[0]->_illustrationNumText.get());

  // 0.5 s after opening: the entry window of page 0's first kind, its new
  // mark cleared.
  ASSERT_TRUE(StepUntil([&] { return EntryWindow() != nullptr; }, 60));
  StepWithIo(2);
  EXPECT_EQ(EntryWindow()->CurrentChoosePet(), cells[0]);
  EXPECT_EQ(EntryWindow()->PetData()->pet_id, 1);
  EXPECT_EQ(win->RecordPetIllustrationID(), "No.1");
  EXPECT_FALSE(Model::User::Me->m_PetIllustrationData->RPPCheckOnePetAny(1));
  EXPECT_TRUE(cells[0]->ChooseBorder()->activeSelf());
  Config::CaptureConstant::configs = nullptr;
}

TEST_F(WinIllustrationTest, APageSwitchedAwayAndBackEndsWithOneCellPerRow) {
  for (int32_t id = 100; id < 110; ++id) Kind(id, 3, 0, 2);
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  win->SwitchPanel(2);
  Step();
  const size_t partly = Cells(win, 2).size();
  EXPECT_GT(partly, 0u);
  EXPECT_LT(partly, 11u);
  win->SwitchPanel(0);
  Step();
  win->SwitchPanel(2);
  StepSeconds(1);
  std::vector<std::string> names = CellNames(win, 2);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"100", "101", "102", "103", "104", "105", "106", "107", "108", "109", "3"}));
  // Showing it again adds nothing.
  win->SwitchPanel(0);
  win->SwitchPanel(2);
  StepSeconds(1);
  EXPECT_EQ(CellNames(win, 2).size(), 11u);
}

// A quality outside 1 to 7 names no team mark: that picture is asked for
// by an empty name, which the loader never answers, so the cell keeps its
// number and name unset, also after a completion pass asks again.
TEST_F(WinIllustrationTest, ACellWhoseTeamMarkHasNoNameNeverShowsItsTexts) {
  Kind(5, 1, 0, 1).pet_quality = 9;
  Handbook({{1, true, 2, 3}, {5, true, 1, 0}});
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(StepUntil([&] { return CellNames(win, 0).size() == 2; }));
  auto cells = Cells(win, 0);
  ASSERT_TRUE(StepUntil([&] { return PetTest::LabelOf(cells[0]->_illustrationNumText.get()) == "No.1"; }));
  win->SwitchPanel(1);
  win->SwitchPanel(0);
  StepSeconds(1);
  StepWithIo(10);
  EXPECT_EQ(PetTest::LabelOf(cells[0]->_nameText.get()), "kind1");
  EXPECT_TRUE(cells[1]->_nameText->activeSelf());
  EXPECT_NE(PetTest::LabelOf(cells[1]->_illustrationNumText.get()), "No.5");
  EXPECT_NE(PetTest::LabelOf(cells[1]->_nameText.get()), "kind5");
}

TEST_F(WinIllustrationTest, ChoosingAnotherCellReplacesTheEntryWindowOnTime) {
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(StepUntil([&] { return EntryWindow() != nullptr; }, 60));
  StepSeconds(1);
  engine::Ref<MainWin> first(EntryWindow());
  auto cells = Cells(win, 0);
  const double start = engine::Time::time();
  cells[1]->OnClick(cells[1]->gameObject());
  // The slide overshoots and settles: it is over at the last frame away
  // from its goal.
  double slid = -1, closed = -1, opened = -1;
  for (int i = 0; i < 100 && opened < 0; ++i) {
    Step(0.02);
    const double t = engine::Time::time() - start;
    if (first && std::abs(first->gameObject()->localPosition().y + 750) > 0.01f) slid = t + 0.02;
    if (closed < 0 && !first) closed = t;
    if (closed >= 0 && opened < 0 && EntryWindow() && EntryWindow() != first.get()) opened = t;
  }
  EXPECT_NEAR(slid, 0.5, 0.03);
  EXPECT_NEAR(closed, 0.7, 0.05);
  EXPECT_NEAR(opened, 0.8, 0.07);
  StepWithIo(2);
  EXPECT_EQ(EntryWindow()->PetData()->pet_id, 5);
  EXPECT_FALSE(cells[0]->ChooseBorder()->activeSelf());
  EXPECT_TRUE(cells[1]->ChooseBorder()->activeSelf());
}

TEST_F(WinIllustrationTest, AKindUnlockedWhileOpenTurnsOnlyItsEarliestCell) {
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  win->SwitchPanel(1);
  win->SwitchPanel(3);
  StepSeconds(0.5);
  Handbook({{1, true, 2, 3}, {2, true, 1, 0}, {3, false, 1, 0}, {4, true, 1, 0}, {5, true, 1, 0}});
  win->UpdatePetIllustrationData(5);  // page 0, hidden now
  win->UpdatePetIllustrationData(4);  // page 4, never built: nothing
  EXPECT_EQ(Cells(win, 0)[1]->IsLockOrUnLock(), 0);
  EXPECT_TRUE(Cells(win, 4).empty());
  // Kind 2 sits on pages 1 and 3: only page 1's cell is refreshed. (The
  // new-entry notice reaches the open handbook by its class name.)
  Handbook({{1, true, 2, 3}, {2, false, 1, 0}});
  Pb::PetIll_GetNew_Notify notice;
  notice.add_illstates()->set_id(2);
  ControlGetNewIllustrationData::Instance().SetData(notice);
  EXPECT_EQ(Cells(win, 1)[0]->IsLockOrUnLock(), 1);
  EXPECT_EQ(Cells(win, 3)[0]->IsLockOrUnLock(), 0);
  // The page counts keep their opening values.
  EXPECT_EQ(win->RecordCurrentOwnPetVariousTypesAllNumList, (std::vector<int32_t>{1, 1, 0, 1, 0}));
}

TEST_F(WinIllustrationTest, ThePropertyOverviewSumsTheUnlockedBonusesByProperty) {
  // Kinds 1 (level 2) and 5 (level 3) give attack, 3 hit points, 2 attack.
  Handbook({{1, true, 2, 0}, {3, true, 1, 0}, {5, true, 3, 0}, {2, true, 1, 0}, {4, false, 1, 0}});
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  WinIllustration::PropertyTotals totals;
  win->GetAllOwnIllustrationProperty(totals);
  const std::string attack = Config::PetIllustrationsPopData::GetAddpropName(2);
  const std::string hp = Config::PetIllustrationsPopData::GetAddpropName(1);
  EXPECT_THAT(totals, ElementsAre(Pair(attack, 20 + 30 + 10), Pair(hp, 5)));
  manager()
      .CreateWindow(BundlePath::illustration_ui, MainWinFile::IllustrationProperty, "WinIllustrationProperty")
      ->Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinIllustrationProperty") != nullptr; }));
  Step();
  auto* overview = dynamic_cast<WinIllustrationProperty*>(manager().GetWindow("WinIllustrationProperty"));
  EXPECT_EQ(PetTest::LabelOf(overview->_pageTexts[0].get()), Localization::StrFormat("-400616", 2, 2));
  engine::SceneObject* rows = overview->_propertyProgressGroup.get();
  ASSERT_EQ(rows->childCount(), 2);
  EXPECT_EQ(rows->GetChild(0)->name(), attack);
  EXPECT_EQ(PetTest::LabelOf(rows->GetChild(0)), Localization::StrFormat("-400621", attack, 60));
  EXPECT_EQ(PetTest::LabelOf(rows->GetChild(1)), Localization::StrFormat("-400621", hp, 5));
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(overview->_collectProgressGroup.get()));
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinIllustrationProperty") == nullptr; }));
}

}  // namespace
}  // namespace handbooktest
