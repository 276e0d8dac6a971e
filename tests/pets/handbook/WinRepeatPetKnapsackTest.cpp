// [pets][handbook][WinRepeatPetKnapsack] Duplicate feeding, opened by its
// test opener beside the entry window: the level preview (stopping at the
// top level), the pages, choosing up to the top, choose-all, and a feed
// answered by the fake server; the cells' aptitude outline, practice label,
// star row and light effect.
#include <gmock/gmock.h>

#include <memory>

#include "HandbookWindowTest.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "fixtures/gameserver/HandbookScript.h"
#include "pets/handbook/WinRepeatPetKnapsack.h"
#include "pets/roster/ShowPracticeTime.h"
#include "tables/ConstantTables.h"
#include "protocol/pet/handbook.pb.h"
#include "ui/localization/Localization.h"

namespace handbooktest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Feed = WinRepeatPetKnapsack;

// Every test that needs the window goes through OpenFeed, which makes pets of kind 1 and keeps
// them in pets_. Handbook entries and constants have to be set before that call, because the cells
// and the preview are filled from them while the window opens.
class WinRepeatPetKnapsackTest : public HandbookWindowTest {
 protected:
  void SetUp() override {
    HandbookWindowTest::SetUp();
    // A failed fatal assertion in the base SetUp returns from that function alone, so it is
    // checked here before more is built on it.
    if (HasFatalFailure()) return;
    Areas({Area(501, 1, 1)});
  }
  // Opens the handbook, kind 1's entry, and the feeding window with
  // `count` pets of kind 1.
  Feed* OpenFeed(int count) {
    // A null result stands for any step that failed, which is why each caller asserts on it first.
    WinIllustration* win = OpenHandbook();
    if (!win || !OpenEntry(win, 0, 1)) return nullptr;
    Feed::Offer offer;
    for (int i = 0; i < count; ++i) {
      auto pet = std::make_unique<Model::Pet>();
      // Ids count up from 1000, so a test can name a pet by its position: the last of 31 is 1030.
      pet->Id = 1000 + i;
      pet->ProtoId = 1;
      pet->isIndentify = true;
      offer.Set(pet->Id, pet.get());
      // The offer holds raw pointers. Moving the unique_ptr, or growing the vector later, does not
      // move the pet itself, so those pointers stay valid.
      pets_.push_back(std::move(pet));
    }
    Feed::Open(offer);
    // The outcome is not checked here: if the window never comes, the cast below turns the null
    // into a null result.
    StepUntil([&] { return manager().GetWindow("WinRepeatPetKnapsack") != nullptr; });
    StepWithIo(2);
    return dynamic_cast<Feed*>(manager().GetWindow("WinRepeatPetKnapsack"));
  }
  // Ids of the current page in cell order, so the tests can check both which pets are shown and
  // how they are sorted.
  static std::vector<int32_t> ShownIds(Feed* feed) {
    std::vector<int32_t> ids;
    for (auto* cell : feed->ShownCells()) ids.push_back(cell->PetData()->Id);
    return ids;
  }
  // Owns the pets for the whole test. GoogleTest runs TearDown before it destroys the fixture, so
  // they are still alive while the windows are taken down.
  std::vector<std::unique_ptr<Model::Pet>> pets_;
};

TEST_F(WinRepeatPetKnapsackTest, ACellShowsItsAptitudeOutlinePracticeLabelStarsAndLight) {
  // All three pairs are equal, so the expected outline does not depend on which pair is read, just
  // on the second colour of it being used.
  Constants().pet_score2color = {{"#112233", "#445566"}, {"#112233", "#445566"}, {"#112233", "#445566"}};
  Feed* feed = OpenFeed(1);
  ASSERT_NE(feed, nullptr);
  WinPetInforInPetKnapsackSingle* cell = feed->ShownCells().at(0);
  engine::SceneObject* root = cell->gameObject();
  Model::Pet& pet = *pets_.at(0);
  EXPECT_EQ(root->Find("zizhi")->GetComponent<engine::Outline>()->effectColor(),
            Config::GameConstant::StringToColor("#445566"));
  auto* practice = root->Find("xiuxing")->GetComponent<ShowPracticeTime>();
  ASSERT_NE(practice, nullptr);
  EXPECT_EQ(practice->save_pet, pet.Id);
  EXPECT_FALSE(root->Find("FX_ui_guang01")->activeSelf());

  // Half stars per stage: the shown stars, their icons, the frame effect.
  struct Case {
    int stage, star;
    const char* stars;  // per star: '2' full, '1' half, '0' hidden
    bool frame;
  };
  // Three half stars give one full and one half star, nine give four full and one half. Zero half
  // stars mean an empty row at stage 0, but a full row with the frame effect at a higher stage.
  // Ten fill the row too, without the effect.
  for (const Case c : {Case{0, 0, "00000", false}, Case{0, 3, "21000", false}, Case{1, 0, "22222", true},
                       Case{2, 10, "22222", false}, Case{1, 9, "22221", false}}) {
    SCOPED_TRACE(testing::Message() << c.stage << "/" << c.star);
    pet.StageLv = c.stage;
    pet.StarLv = c.star;
    pet.IsLight = true;
    // The same cell is filled again for each case, so it must also undo the last one: the fourth
    // case expects the frame effect of the third to be off.
    cell->InitData(&pet);
    engine::SceneObject* stars = root->Find("stars");
    ASSERT_EQ(stars->childCount(), 5);
    std::string shown;
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject* star = stars->GetChild(i);
      // The star itself is tested first, because the icon of a hidden star may keep its own active
      // flag.
      shown += !star->activeSelf() ? '0' : star->FindChild("icon")->activeSelf() ? '2' : '1';
    }
    EXPECT_EQ(shown, c.stars);
    EXPECT_EQ(root->Find("FX_waikuang_5x")->activeSelf(), c.frame);
    EXPECT_TRUE(root->Find("FX_ui_guang01")->activeSelf());
  }
}

TEST_F(WinRepeatPetKnapsackTest, ThePreviewCarriesOverLevelsAndStopsAtTheTop) {
  struct Case {
    int32_t lv, exp, chosen;
    Feed::Preview expected;
  };
  // The levels need 10, 20, 30, 40 and 50. From level 1 with 3, thirty more make 33; taking off 10
  // and 20 leaves 3 of 30 at level 3. Reaching a need exactly moves on to the next level with 0.
  // At the top the preview reads 50 of 50, whatever was held or chosen beyond it.
  const Case cases[] = {
      {1, 3, 2, {1, 5, 10, false}},   {1, 3, 7, {2, 0, 20, false}},  // exactly the level's need
      {1, 3, 30, {3, 3, 30, false}},                                 // over two levels
      {4, 0, 40, {5, 50, 50, true}},                                 // the top
      {3, 0, 200, {5, 50, 50, true}},                                // far past the top: stops there
      {5, 7, 3, {5, 50, 50, true}},                                  // already at the top
  };
  for (const auto& c : cases) {
    const Feed::Preview p = Feed::PreviewOf(c.lv, c.exp, c.chosen);
    EXPECT_EQ(p.level, c.expected.level) << c.lv << "/" << c.exp << "/" << c.chosen;
    EXPECT_EQ(p.value, c.expected.value) << c.lv << "/" << c.exp << "/" << c.chosen;
    EXPECT_EQ(p.maximum, c.expected.maximum) << c.lv << "/" << c.exp << "/" << c.chosen;
    EXPECT_EQ(p.top, c.expected.top) << c.lv << "/" << c.exp << "/" << c.chosen;
  }
  EXPECT_EQ(Feed::PagesFor(0), 0);
  // A page count is rounded up, but a page filled exactly does not add an empty one: 15 pets make
  // one page, 31 make three.
  EXPECT_EQ(Feed::PagesFor(15), 1);
  EXPECT_EQ(Feed::PagesFor(31), 3);
}

TEST_F(WinRepeatPetKnapsackTest, PagesOfFifteenWithRefusalsAtBothEnds) {
  Feed* feed = OpenFeed(31);
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->_allPage, 3);
  EXPECT_EQ(feed->ShownCells().size(), 15u);
  EXPECT_EQ(feed->_petCount, 15);
  EXPECT_EQ(PetTest::LabelOf(feed->_pageText.get()), Localization::StrFormat("-400625", 1, 3));
  // Older tips are cleared first, so the tip found below must come from the refused click.
  manager().CloseAllTips();
  feed->ClickPreviousPage();
  EXPECT_THAT(TipTexts(), Contains("-300365"));
  // A pet is chosen on page one to see what paging does to the choice.
  feed->OnCellClick(feed->ShownCells()[0]);
  feed->ClickNextPage();
  feed->ClickNextPage();
  // Two steps from page one end on page three with its single pet, so the refused step back did
  // not move the page number.
  EXPECT_THAT(ShownIds(feed), ElementsAre(1030));
  // ShownCells covers just the current page, so the first cell is read from the group itself.
  // Turning the page has dropped its choice.
  EXPECT_FALSE(feed->_petGroup->GetChild(0)->GetComponent<WinPetInforInPetKnapsackSingle>()->IsClickPet());
  manager().CloseAllTips();
  feed->ClickNextPage();
  EXPECT_THAT(TipTexts(), Contains("-300366"));
  feed->ClickPreviousPage();
  EXPECT_EQ(ShownIds(feed).front(), 1015);
  // The group keeps one child per pet, although the current page shows fifteen of them.
  EXPECT_EQ(feed->_petGroup->childCount(), 31);
}

TEST_F(WinRepeatPetKnapsackTest, ChoosingOneLevelBelowTheTopStopsAtExactlyWhatIsNeeded) {
  // Level 4 needs 40 and the entry holds 35, so five pets at one point each reach the top level.
  Handbook({{1, true, 4, 35}, {2, true, 1, 0}});
  Feed* feed = OpenFeed(10);
  ASSERT_NE(feed, nullptr);
  auto cells = feed->ShownCells();
  for (int i = 0; i < 5; ++i) feed->OnCellClick(cells[i]);
  EXPECT_TRUE(feed->_isMaxLv);
  EXPECT_EQ(PetTest::LabelOf(feed->_expText.get()), Localization::StrFormat("-400627"));
  manager().CloseAllTips();
  // The sixth pet is refused while the preview stands at the top: its cell stays unchosen and a
  // tip names the kind.
  feed->OnCellClick(cells[5]);
  EXPECT_FALSE(cells[5]->IsClickPet());
  EXPECT_THAT(TipTexts(), Contains(Localization::StrFormat("-300336", "kind1")));
  feed->OnCellClick(cells[0]);  // un-choosing frees the choice again
  EXPECT_FALSE(feed->_isMaxLv);
  feed->OnCellClick(cells[5]);
  EXPECT_TRUE(cells[5]->IsClickPet());

  // Choose-all has to start from an empty choice here, or the pets chosen by hand would count
  // towards the five.
  feed->CleanChooseState();
  feed->ClickAllChoose();
  int chosen = 0;
  for (auto* cell : feed->ShownCells()) chosen += cell->IsClickPet();
  EXPECT_EQ(chosen, 5);
  EXPECT_TRUE(feed->_isMaxLv);
}

TEST_F(WinRepeatPetKnapsackTest, AFeedIsSentAndItsAnswerDropsTheFedPets) {
  fixtures::HandbookScript script(*server_);
  script.SetLevels({10, 20, 30, 40, 50});
  // The server's entry starts where the window's does, at level 2 with 3 points, so both sides
  // arrive at the same sum.
  script.SetEntry(1, 2, 3);
  Feed* feed = OpenFeed(17);
  ASSERT_NE(feed, nullptr);
  manager().CloseAllTips();
  // Nothing is chosen yet, so this press just shows a tip. The count of sent requests below proves
  // that it reached no server.
  feed->ClickIllustrationLvUp();
  EXPECT_THAT(TipTexts(), Contains("-300363"));
  auto cells = feed->ShownCells();
  for (int i = 0; i < 3; ++i) feed->OnCellClick(cells[i]);
  EXPECT_EQ(PetTest::LabelOf(feed->_expText.get()), Localization::StrFormat("-400625", 6, 20));
  // With pets chosen, the press opens the confirmation; the request goes out from ClickConfirm.
  feed->ClickIllustrationLvUp();
  EXPECT_TRUE(feed->_titleBorder->activeSelf());
  feed->ClickConfirm();
  // The confirmation closes with the answer, so its hiding marks the point from which the new
  // state can be read.
  ASSERT_TRUE(Pump([&] { return !feed->_titleBorder->activeSelf(); }));
  const auto sent = server_->ReceivedAs<Pb::PetIll_AddExp>(ClientType::Game, 130002);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), 1);
  EXPECT_THAT(sent[0].petids(), ElementsAre(1000, 1001, 1002));
  // 17 pets less the 3 fed leave 14, which shrinks two pages to one and puts pet 1003 first.
  EXPECT_EQ(feed->_allRepeatPetNum, 14);
  EXPECT_EQ(feed->_allPage, 1);
  EXPECT_EQ(ShownIds(feed).front(), 1003);
  EXPECT_EQ(feed->ShownCells().size(), 14u);
  // The shared handbook data has moved on as well, from 3 to 6, not just the window's own labels.
  EXPECT_EQ(Model::User::Me->m_PetIllustrationData->GetPetIllustrationInfor(1)->PetIllustrationExp, 6);
}

}  // namespace
}  // namespace handbooktest
