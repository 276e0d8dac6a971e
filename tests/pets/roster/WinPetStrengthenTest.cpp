// [pets][roster][WinPetStrengthen] The become-stronger guide and the growth
// hints on the sample package.
#include <gmock/gmock.h>

#include "pets/roster/RosterWindowTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetStrengthen.h"
#include "support/UiDriver.h"
#include "tables/ItemTables.h"
#include "tables/PracticeTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Checks the rules of the strengthening guide first as plain functions and then on the opened
// page, and after that the separate window of growth hints. Row builds table entries in memory;
// the page test puts them into the static StrengthList before opening the window, and TearDown
// clears that list for the next test. The page's numbers come from the table row together with the
// star levels of the line-up.
class WinPetStrengthenTest : public rostertest::RosterWindowTest {
 protected:
  void TearDown() override {
    Config::Strength::StrengthList.clear();
    RosterWindowTest::TearDown();
  }
  // Each entry of lvl is a pair of player level and target value. Passing no entries makes a row
  // without a target, while the star count and icon are the same for all rows.
  static Config::Ptr<Config::Strength> Row(int32_t page, int32_t type, int32_t condition,
                                          std::vector<std::vector<int32_t>> lvl) {
    auto row = std::make_shared<Config::Strength>();
    row->page_sign = page;
    row->strength_type = type;
    row->strength_condition = condition;
    std::vector<Config::Array<int32_t>> rows;
    for (auto& r : lvl) rows.emplace_back(r);
    row->strength_lvl = Config::Array<Config::Array<int32_t>>(std::move(rows));
    row->strength_star = 2;
    row->strength_icon = "icon";
    return row;
  }
};

TEST_F(WinPetStrengthenTest, GradesTargetsAndFacesByTable) {
  // Each case is own power, recommended power and grade. The lower bounds belong to the better
  // grade: 850 of 1000 is A and 849 is B, 700 is B and 699 is C. With nothing recommended, any
  // power gives S, but 0 against 0 stays C.
  const std::tuple<int64_t, int64_t, const char*> grades[] = {
      {850, 1000, "A"}, {849, 1000, "B"}, {1050, 1000, "S"}, {0, 0, "C"}, {699, 1000, "C"}, {700, 1000, "B"}, {5, 0, "S"}};
  for (const auto& [p, r, g] : grades) EXPECT_EQ(WinPetStrengthen::Grade(p, r), g) << p << "/" << r;
  const auto row = Row(1, 1, 5, {{30, 10}, {60, 20}});
  // The first row whose level is not below the player's decides: level 25 falls under 30 and gives
  // 10, level 45 falls under 60 and gives 20.
  EXPECT_EQ(WinPetStrengthen::Target(*row, 25), 10);
  EXPECT_EQ(WinPetStrengthen::Target(*row, 45), 20);
  EXPECT_EQ(WinPetStrengthen::Target(*row, 80), 20);  // past the rows: the last
  EXPECT_EQ(WinPetStrengthen::Target(*Row(1, 1, 5, {}), 10), 0);
  // Below half the target is btn1, from half on btn2, and the full target btn3.
  EXPECT_STREQ(WinPetStrengthen::Face(4, 10), "btn1");
  EXPECT_STREQ(WinPetStrengthen::Face(5, 10), "btn2");
  EXPECT_STREQ(WinPetStrengthen::Face(10, 10), "btn3");
  EXPECT_STREQ(WinPetStrengthen::Face(3, 0), "btn3");  // no target: reached
  EXPECT_STREQ(WinPetStrengthen::Face(0, 0), "btn3");
}

TEST_F(WinPetStrengthenTest, ThePageShowsTheLineUpsProgress) {
  // Star levels of the attack line-up {5, 0, -1}: pet 5 at star 3.
  Model::User::Me->GetPet(5)->StarLv = 3;
  // One page with three rows: one with a target of 6, one of type 2 and one without a target. Only
  // pet 5 fills a slot of the line-up, so the first row stands at 3 of 6.
  Config::Strength::StrengthList = {{Row(1, 1, 5, {{30, 6}}), Row(1, 2, 0, {}), Row(1, 1, 6, {})}};
  manager().CreateWindow(BundlePath::pet_ui, MainWinFile::strengthen, "WinPetStrengthen")->Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetStrengthen") != nullptr; }));
  StepWithIo(2);
  auto* guide = static_cast<WinPetStrengthen*>(manager().GetWindow("WinPetStrengthen"));
  rostertest::ExpectNoClickKind({guide->gameObject()->Find("bg/top/close")});
  // The rows start at child 1, in table order; child 0 is not one of them.
  SceneObject* growth = guide->detail_list->GetChild(1);
  SceneObject* resource = guide->detail_list->GetChild(2);
  SceneObject* empty = guide->detail_list->GetChild(3);
  EXPECT_EQ(growth->Find("bg0/Text")->GetComponent<engine::Text>()->text(), "3/6");
  EXPECT_FLOAT_EQ(growth->Find("bg0/Slider")->GetComponent<engine::Slider>()->value(), 0.5f);
  EXPECT_TRUE(growth->Find("btn_progress/btn2")->activeSelf());
  EXPECT_FALSE(growth->Find("btn_progress/btn1")->activeSelf());
  EXPECT_TRUE(resource->Find("bg1")->activeSelf());
  EXPECT_TRUE(resource->Find("bg1/stars/s1")->activeSelf());
  EXPECT_FALSE(resource->Find("bg1/stars/s2")->activeSelf());
  // A row without a target leaves the bar at 0, although Face counts it as reached.
  EXPECT_FLOAT_EQ(empty->Find("bg0/Slider")->GetComponent<engine::Slider>()->value(), 0.0f);
  // No recommended power for the level: the fixture's line-up power is
  // beyond any ratio.
  EXPECT_EQ(guide->infos[1]->GetComponent<engine::Text>()->text(), "0");
  EXPECT_EQ(guide->infos[2]->GetComponent<engine::Text>()->text(), "S");
}

// The pet window is the HUD's to open: without the HUD a row only closes the hints.
TEST_F(WinPetStrengthenTest, AHintRowWithoutTheHudOnlyClosesTheHints) {
  manager()
      .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_promote, "WinPetPromote")
      ->SetParam(std::vector<std::string>{"a", "b", "c"})
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetPromote") != nullptr; }));
  StepWithIo(2);
  auto* hints = static_cast<WinPetPromote*>(manager().GetWindow("WinPetPromote"));
  // Three strings give four children, because child 0 is not a hint. The loop below therefore
  // starts at 1.
  ASSERT_EQ(hints->item_list->childCount(), 4);
  std::vector<std::string> texts;
  for (int i = 1; i < 4; ++i) texts.push_back(hints->item_list->GetChild(i)->Find("text")->GetComponent<engine::Text>()->text());
  EXPECT_THAT(texts, testing::ElementsAre("a", "b", "c"));
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(hints->item_list->GetChild(3)));
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetPromote") == nullptr; }));
  // These frames give a pet window time to appear, so the null below means that none was opened.
  StepWithIo(3);
  EXPECT_EQ(WinPet::Find(), nullptr);
}

}  // namespace
