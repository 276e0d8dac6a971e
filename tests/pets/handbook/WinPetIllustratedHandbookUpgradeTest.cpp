// [pets][handbook][WinPetIllustratedHandbookUpgrade] The handbook level-up
// result of a release: the experience sums, the rows, and the click that
// hands the items to the reward display.
#include <gmock/gmock.h>

#include "HandbookWindowTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "pets/handbook/WinPetIllustratedHandbookUpgrade.h"
#include "support/UiDriver.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace handbooktest {
namespace {

using Upgrade = WinPetIllustratedHandbookUpgrade;

// Builds one changed-entry record as plain values, so that each case below reads as id, old level,
// old experience, current level, current experience.
Pb::PetIllExpChangedState State(int32_t id, int32_t oldLv, int32_t oldExp, int32_t curLv, int32_t curExp) {
  Pb::PetIllExpChangedState s;
  s.set_id(id);
  s.set_oldlv(oldLv);
  s.set_oldexp(oldExp);
  s.set_curlv(curLv);
  s.set_curexp(curExp);
  return s;
}

class UpgradeTest : public HandbookWindowTest {};

// The rows used here need 30 for level 3, 40 for level 4 and 50 for level 5. Both functions are
// static and take just the record, so no window is opened.
TEST_F(UpgradeTest, GainedExperienceAndProgressFollowTheLevelRows) {
  struct Case {
    Pb::PetIllExpChangedState state;
    int32_t gained;
    float value;
    int32_t need;
  };
  const Case cases[] = {
      {State(1, 3, 10, 3, 40), 40, 40.0f / 30, 30},  // same level: only what it holds now
      {State(1, 2, 7, 4, 5), 20 + 30 + 5, 5.0f / 40, 40},  // levels 2 and 3 left behind
      {State(1, 4, 0, 7, 2), 40 + 50 + 2, 0, 0},  // level 6 and 7 have no row
  };
  for (const auto& c : cases) {
    // A changed level sums the needs of the levels left behind plus the current experience: 2 to 4
    // with 5 gives 20 + 30 + 5 = 55. The old experience, 7 in that case, does not enter the sum. A
    // level without a row adds nothing, so 4 to 7 with 2 gives 92.
    EXPECT_EQ(Upgrade::GainedExp(c.state), c.gained) << c.state.ShortDebugString();
    const auto [value, need] = Upgrade::Progress(c.state);
    // The value is a plain ratio with no cap at 1: 40 held of 30 stays 1.33. Without a row for the
    // current level both results are 0, which also avoids a division by a missing need.
    EXPECT_FLOAT_EQ(value, c.value) << c.state.ShortDebugString();
    EXPECT_EQ(need, c.need);
  }
}

TEST_F(UpgradeTest, ShowsOneRowPerChangedEntryAndHandsTheItemsOnWhenClicked) {
  Item(901, "ball_common");
  Item(100, "icon_fashion");
  // A fatal assertion inside a helper leaves just the helper; the wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(ShowRewardsOnScreen());
  Constants().illustration_tips = "tips";
  Pb::Pet_Abandon_Response response;
  *response.add_changedillstates() = State(1, 2, 0, 4, 5);
  *response.add_changedillstates() = State(2, 3, 10, 3, 40);
  // The larger id comes first on purpose of the last check: a reward display sorted by id would
  // show 100 before 901.
  for (auto [id, count] : {std::pair{901, 3}, std::pair{100, 7}}) {
    auto* item = response.add_items();
    item->set_key(id);
    item->set_value(count);
  }
  manager()
      .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_illustrated_handbook_upgrade, "WinPetIllustratedHandbookUpgrade")
      ->SetParam(response)
      .SetShowCoverBack(true)
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetIllustratedHandbookUpgrade") != nullptr; }));
  StepWithIo(2);
  auto* win = dynamic_cast<Upgrade*>(manager().GetWindow("WinPetIllustratedHandbookUpgrade"));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(LabelOf(win->info_text.get()), "tips");
  engine::SceneObject* list = win->item_clone_list.get();
  // Two records give three children. The rows start at child 1, in the order of the response.
  ASSERT_EQ(list->childCount(), 3);
  engine::SceneObject* first = list->GetChild(1);
  EXPECT_EQ(LabelOf(first->Find("bg/lv")), "LV4");
  EXPECT_EQ(LabelOf(first->Find("bg/exp")), "Exp+55");
  EXPECT_EQ(LabelOf(first->Find("bg/Slider/Text")), "5/40");
  // This slider takes the ratio, 0.125, while the label beside it shows the raw pair 5/40.
  EXPECT_FLOAT_EQ(first->Find("bg/Slider")->GetComponent<engine::Slider>()->value(), 5.0f / 40);
  engine::SceneObject* second = list->GetChild(2);
  EXPECT_EQ(LabelOf(second->Find("bg/lv")), "LV3");
  EXPECT_EQ(LabelOf(second->Find("bg/exp")), "Exp+40");
  EXPECT_EQ(LabelOf(second->Find("bg/Slider/Text")), "40/30");

  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(win->info_text.get()));
  // The window is looked up by name again, since win must not be read once the tap has closed it.
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetIllustratedHandbookUpgrade") == nullptr; }));
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"901", "3"}, {"100", "7"}}));
}

}  // namespace
}  // namespace handbooktest
