// [pets][roster][WinPetRestraint] The type-restraint tip and table on the
// sample package.
#include <gmock/gmock.h>

#include "pets/roster/RosterWindowTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetRestraint.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Checks the restraint tip of one pet and the restraint table of one type against a small factor
// matrix built in SetUp. Kind gives pet kind 1 its types, which is how the tip learns what pet 5
// is. The tests ask for a window, OpenWindow steps until it exists, and Icons or a local lambda
// reads back the child names of each list. The config tables are static, so TearDown empties them
// again.
class WinPetRestraintTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    RosterWindowTest::SetUp();
    // A failed assertion in the base only leaves the base's SetUp, so without this check the
    // tables would be filled on a broken fixture.
    if (HasFatalFailure()) return;
    // Every type hits every type at 1 but: 5 hits 3, 7 and 9 hard and 2
    // weakly, 0 against 4; 6 hits 3 and 11 hard; 9 hits 5 very weakly.
    auto& t = Config::PetDepa::ConfigArray;
    // Rows are the hitting type and columns the type that is hit, both stored at type minus one.
    // Type 5 hitting type 3 is therefore t[4][2].
    t.assign(18, std::vector<float>(18, 1.0f));
    for (int d : {3, 7, 9}) t[4][static_cast<size_t>(d - 1)] = 1.5f;
    t[4][1] = 0.5f;
    t[4][3] = 0.0f;
    for (int d : {3, 11}) t[5][static_cast<size_t>(d - 1)] = 1.5f;
    t[8][4] = 0.25f;
    for (int k = 1; k <= 18; ++k) {
      auto row = std::make_shared<Config::PetDepa>();
      row->depa_id = k;
      Config::PetDepa::PetDepaConfigDic.Set(k, row);
    }
    // Pet 5 is of kind 1. A second type of 0 means that it has none, so its tip starts from type 5
    // alone.
    Kind(1, 5, 0);
  }
  void TearDown() override {
    Config::PetDepa::ConfigArray.clear();
    Config::PetDepa::PetDepaConfigDic.Clear();
    Config::PetData::PetDataConfigDic.Clear();
    RosterWindowTest::TearDown();
  }
  static void Kind(int64_t id, int32_t a, int32_t b) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = id;
    row->pet_depa_1 = a;
    row->pet_depa_2 = b;
    Config::PetData::PetDataConfigDic.Set(id, row);
  }
  // Waits for a window that the caller has already asked for; it opens nothing itself. If the wait
  // runs out or the window is of another class, the cast gives null and the caller's assertion
  // reports it.
  template <class W>
  W* OpenWindow(const std::string& type) {
    StepUntil([&] { return manager().GetWindow(type) != nullptr; });
    StepWithIo(2);
    return dynamic_cast<W*>(manager().GetWindow(type));
  }
  // Collects the icon names of one factor group in child order. The child named attributeItem is
  // skipped because it is not one of the listed types, and a block without that list gives an
  // empty result.
  static std::vector<std::string> Icons(SceneObject* block, int group) {
    std::vector<std::string> names;
    SceneObject* list = block->Find("root/" + std::to_string(group) + "/attributelist");
    for (int i = 0; list && i < list->childCount(); ++i)
      if (list->GetChild(i)->name() != "attributeItem") names.push_back(list->GetChild(i)->name());
    return names;
  }
};

TEST_F(WinPetRestraintTest, TheTipListsWhatThePetsTypesHitAndWhatHitsThem) {
  WinPetRestraint::ShowPetRestraint(Model::User::Me->GetPet(5));
  auto* tip = OpenWindow<WinPetRestraint>("WinPetRestraint");
  ASSERT_NE(tip, nullptr);
  SceneObject* cause = tip->Restraint->Find("Bottom/Cause");
  SceneObject* bear = tip->Restraint->Find("Bottom/Bear");
  // Group 1 takes the 1.5 factors and group 2 the 0.5 one. Bear's group 3 below takes 0.25.
  EXPECT_THAT(Icons(cause, 1), testing::ElementsAre("S_P_3", "S_P_7", "S_P_9"));
  EXPECT_THAT(Icons(cause, 2), testing::ElementsAre("S_P_2"));
  EXPECT_TRUE(Icons(cause, 3).empty());  // factors 1 and 0 are never listed
  EXPECT_TRUE(cause->Find("root/3/None")->activeSelf());
  EXPECT_FALSE(cause->Find("root/2/None")->activeSelf());  // one icon is not "none"
  // Cause has two groups with icons and Bear has one, so the second group adds 84 - 59 = 25 to the
  // height.
  EXPECT_FLOAT_EQ(cause->GetComponent<engine::RectTransform>()->sizeDelta().y, 84.0f);
  EXPECT_THAT(Icons(bear, 3), testing::ElementsAre("S_P_9"));
  EXPECT_FLOAT_EQ(bear->GetComponent<engine::RectTransform>()->sizeDelta().y, 59.0f);  // one row
  EXPECT_TRUE(tip->Restraint->Find("Top/attribute/MainAttribute")->activeSelf());
  EXPECT_FALSE(tip->Restraint->Find("Top/attribute/SideAttribute")->activeSelf());
  tip->Close();
  // The next window has the same name, and OpenWindow searches by name, so the closed one has to
  // be gone before the wait starts.
  StepWithIo(3);

  // Two types: the relations of both, each type once.
  Kind(1, 5, 6);
  WinPetRestraint::ShowPetRestraint(Model::User::Me->GetPet(5));
  tip = OpenWindow<WinPetRestraint>("WinPetRestraint");
  ASSERT_NE(tip, nullptr);
  // Type 5 hits 3, 7 and 9, type 6 hits 3 and 11. The shared 3 is listed once and 11 follows.
  EXPECT_THAT(Icons(tip->Restraint->Find("Bottom/Cause"), 1),
              testing::ElementsAre("S_P_3", "S_P_7", "S_P_9", "S_P_11"));
}

TEST_F(WinPetRestraintTest, TheTableShowsOneTypeAgainstAllAndMarksItsButton) {
  manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_restraint_table, "WinPetPropertyRestraintTable")
      ->Open();
  auto* table = OpenWindow<WinPetPropertyRestraintTable>("WinPetPropertyRestraintTable");
  ASSERT_NE(table, nullptr);
  // Neither the type buttons nor the close button carry a click kind.
  rostertest::ExpectNoClickKind({table->menubtn[0].get(), table->gameObject()->Find("bg/bg0/close")});
  // Types count from 1 and buttons from 0, so type 5 marks menubtn[4], and type 3 appears as a
  // copy of item2.
  table->InitData(5);
  auto names = [](const engine::Ref<SceneObject>& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->childCount(); ++i) out.push_back(list->GetChild(i)->name());
    return out;
  };
  // Copies of the type buttons: types 3, 7 and 9; type 2 at 0.5; 9 hits 5 at 0.25.
  EXPECT_THAT(names(table->times[5]), testing::ElementsAre("item2(Clone)", "item6(Clone)", "item8(Clone)"));
  EXPECT_THAT(names(table->times[3]), testing::ElementsAre("item1(Clone)"));
  EXPECT_THAT(names(table->times[1]), testing::ElementsAre("item8(Clone)"));
  EXPECT_TRUE(table->times[4]->childCount() == 0 && table->times[0]->childCount() == 0);
  EXPECT_TRUE(table->menubtn[4]->FindChild("choose")->activeSelf());
  EXPECT_FALSE(table->menubtn[0]->FindChild("choose")->activeSelf());
  EXPECT_FALSE(table->times[5]->GetChild(0)->FindChild("choose")->activeSelf());
  // Row and column of type 1 hold only 1.0, so this second call has to clear the earlier copies
  // and add none.
  table->InitData(1);
  EXPECT_FALSE(table->menubtn[4]->FindChild("choose")->activeSelf());
  EXPECT_TRUE(table->times[5]->childCount() == 0);
}

}  // namespace
