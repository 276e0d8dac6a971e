// [pets][crystal] The intensify window opened from the crystal detail, the
// property and rule windows opened from the page: previews, gold, star
// picks, the request, and the windows' texts.
#include <gmock/gmock.h>

#include "CrystalTestSupport.h"
#include "engine/ui/Toggle.h"
#include "pets/skills/WinPetCrystalZDetail.h"
#include "pets/skills/WinPetCrystalZIntensifyInfo.h"
#include "pets/skills/WinPetCrystalZPropertyInfo.h"
#include "protocol/pet/pet.pb.h"

namespace {

using crystaltest::CrystalTest;
using engine::SceneObject;
using Script = fixtures::PetCrystalScript;
using ::testing::ElementsAre;
using Intensify = WinPetCrystalZIntensifyInfo;

class CrystalIntensifyTest : public CrystalTest {
 protected:
  // The intensify window of pet 5's slot-0 crystal (level 3, 20 experience),
  // opened by the detail's intensify button.
  Intensify* OpenIntensify() {
    auto target = Crystal(Script::kWornSlot0);
    target->zc.CurLv = 3;
    target->zc.CurExp = 20;
    WinPetCrystalZ* page = OpenPage();
    if (!page) return nullptr;
    Tap(page->gameObject(), "bg/bg/menu0/pinzhi/item0");
    StepUntil([] { return WinPet::Find()->GetWinPlug<WinPetCrystalZDetail>() != nullptr; }, 120);
    StepWithIo(2);
    auto* detail = WinPet::Find()->GetWinPlug<WinPetCrystalZDetail>();
    if (!detail) return nullptr;
    Tap(detail->gameObject(), "bg/btn1");
    return CrystalTest::Window<Intensify>("WinPetCrystalZIntensifyInfo");
  }
  static int Row(Intensify* w, int32_t instance) {
    for (size_t i = 0; i < w->ZCrystalItemsList.size(); ++i)
      if (w->ZCrystalItemsList[i].itemBase->InstanceID == instance) return static_cast<int>(i);
    return -1;
  }
  SceneObject* MaterialCell(Intensify* w, int32_t instance) {
    return Cell(w->gameObject()->Find("bg1/scroll/list"), Row(w, instance));
  }
};

TEST_F(CrystalIntensifyTest, APickPreviewsTheLevelsItReachesAndUnpickingReturns) {
  Intensify* w = OpenIntensify();
  ASSERT_NE(w, nullptr);
  std::vector<int32_t> ids;
  for (const auto& row : w->ZCrystalItemsList) ids.push_back(row.itemBase->InstanceID);
  // Free first, weakest first; the target and the empty crystal are not
  // listed, worn ones and the series-10 one are.
  EXPECT_THAT(ids, ElementsAre(Script::kMaterial, Script::kFreeSlot3, Script::kFreeWeak, Script::kFreeStrong,
                               Script::kOtherWorn, Script::kWornSlot1));
  SceneObject* root = w->gameObject();
  EXPECT_EQ(Text(root, "bg0/mune0/bg0/num0"), "3");
  // Material 7005 gives 150: level 4 (needs 100) with 70, short of level 5 (200).
  SceneObject* cell = MaterialCell(w, Script::kFreeSlot3);
  ASSERT_NE(cell, nullptr);
  Ui().Tap(cell);
  StepWithIo(2);
  EXPECT_EQ(w->TempLv, 4);
  EXPECT_EQ(w->TempExp, 70);
  EXPECT_EQ(Text(root, "bg0/mune0/bg0/num1"), "4");
  EXPECT_EQ(Text(root, "bg0/mune0/bg1/Slider/Text"), "70/200");
  EXPECT_TRUE(cell->FindChild("choose1")->activeSelf());
  EXPECT_EQ(Text(root, "bg0/mune1/gold/dir"), "<color=#00a8ff>250</color>/100");
  Ui().Tap(cell);
  StepWithIo(2);
  EXPECT_EQ(w->TempLv, 3);
  EXPECT_EQ(w->TempExp, 20);
  EXPECT_EQ(w->TempGold, Script::kGold);
  EXPECT_FALSE(cell->FindChild("choose1")->activeSelf());
}

TEST_F(CrystalIntensifyTest, ExactGoldIsAcceptedAndOneShortTips) {
  Intensify* w = OpenIntensify();
  ASSERT_NE(w, nullptr);
  const int row = Row(w, Script::kFreeSlot3);
  for (int64_t gold : {int64_t{99}, int64_t{100}}) {
    SCOPED_TRACE(gold);
    Model::User::Me->Gold = gold;
    w->InitData();
    manager().CloseAllTips();
    const bool picked = w->RefreshZCrystalItemProperty(true, row, nullptr, true);
    EXPECT_EQ(picked, gold == 100);
    EXPECT_EQ(w->ZCrystalItemsList[static_cast<size_t>(row)].ischoose, gold == 100);
    if (gold == 99) {
      EXPECT_THAT(TipTexts(), ElementsAre(Tr("-300463")));
    }
  }
}

TEST_F(CrystalIntensifyTest, AStarToggleStopsAtItsFirstRefusalAndSwitchesOff) {
  // The series-10 crystal and 7005 are the free two-star materials (100 gold
  // each); 150 gold pays for one.
  Model::User::Me->Gold = 150;
  Intensify* w = OpenIntensify();
  ASSERT_NE(w, nullptr);
  manager().CloseAllTips();
  SceneObject* root = w->gameObject();
  Tap(root, "bg1/btn_choose");
  ASSERT_TRUE(root->Find("bg2")->activeSelf());
  Tap(root, "bg2/bg/toggle2");
  EXPECT_TRUE(w->ZCrystalItemsList[static_cast<size_t>(Row(w, Script::kMaterial))].ischoose);
  EXPECT_FALSE(w->ZCrystalItemsList[static_cast<size_t>(Row(w, Script::kFreeSlot3))].ischoose);
  EXPECT_THAT(TipTexts(), ElementsAre(Tr("-300463")));
  EXPECT_FALSE(root->Find("bg2/bg/toggle2")->GetComponent<engine::Toggle>()->isOn());
}

TEST_F(CrystalIntensifyTest, IntensifySendsTheDevouredIdsInListOrderAndRefillsOnTheAnswer) {
  Intensify* w = OpenIntensify();
  ASSERT_NE(w, nullptr);
  manager().CloseAllTips();
  Tap(w->gameObject(), "bg0/mune1/btn_intensify");
  EXPECT_THAT(TipTexts(), ElementsAre(Tr("-300509")));
  StepWithIo(3);
  EXPECT_TRUE(Sent<Pb::ZCrystalUpLv>(30021).empty());
  ASSERT_TRUE(w->RefreshZCrystalItemProperty(true, Row(w, Script::kFreeWeak), nullptr, true));
  ASSERT_TRUE(w->RefreshZCrystalItemProperty(true, Row(w, Script::kMaterial), nullptr, true));
  Tap(w->gameObject(), "bg0/mune1/btn_intensify");
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::ZCrystalUpLv>(30021).empty(); }));
  const auto sent = Sent<Pb::ZCrystalUpLv>(30021).back();
  EXPECT_EQ(sent.uplvinstid(), Script::kWornSlot0);
  EXPECT_EQ(sent.petid(), 5);
  EXPECT_THAT(sent.devourinstids(), ElementsAre(Script::kMaterial, Script::kFreeWeak));
  // The fake answers level 1 (its own count): the window restarts from it.
  ASSERT_TRUE(Pump([&] { return Crystal(Script::kWornSlot0)->zc.CurLv == 1; }));
  StepWithIo(2);
  EXPECT_EQ(w->TempLv, 1);
  for (const auto& row : w->ZCrystalItemsList) EXPECT_FALSE(row.ischoose);
}

TEST_F(CrystalIntensifyTest, TheMaterialsLevelBoundRefusesAPickAndTheTargetsEmptiesTheBar) {
  Intensify* w = OpenIntensify();
  ASSERT_NE(w, nullptr);
  // The target's row allows level 3 at most: the bar is empty at the bound,
  // the provisional level still shows, and a pick still goes.
  Config::ZCrystalMain::GetItem(Script::kKindSlot1)->zcrystal_lv_max = 3;
  w->InitData();
  EXPECT_EQ(Text(w->gameObject(), "bg0/mune0/bg1/Slider/Text"), Tr("-300184"));
  EXPECT_EQ(Text(w->gameObject(), "bg0/mune0/bg0/num1"), "3");
  manager().CloseAllTips();
  EXPECT_TRUE(w->RefreshZCrystalItemProperty(true, Row(w, Script::kFreeSlot3), nullptr, true));
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_EQ(Text(w->gameObject(), "bg0/mune0/bg0/num1"), "4");
  // The material's own row allows level 3 at most: its pick is refused.
  Config::ZCrystalMain::GetItem(Script::kKindSlot3)->zcrystal_lv_max = 3;
  w->InitData();
  manager().CloseAllTips();
  EXPECT_FALSE(w->RefreshZCrystalItemProperty(true, Row(w, Script::kFreeSlot3), nullptr, true));
  EXPECT_THAT(TipTexts(), ElementsAre(Tr("-300510")));
  EXPECT_EQ(Text(w->gameObject(), "bg0/mune0/bg0/num1"), "3");
}

TEST_F(CrystalIntensifyTest, PropertyValuesShowTheAppendedPartAboveOneAndRowsPastSixAdd) {
  const std::tuple<int, float, float, std::string> cases[] = {
      {1, 5.0f, 0.9f, "5   <color=#ff0096></color>"},
      {1, 5.0f, 12.7f, "5   <color=#ff0096>+12</color>"},
      {0, 0.0f, 0.0f, "0   <color=#ff0096></color>"},
      {7, 1.5f, 2.7f, "4"},
  };
  for (const auto& [row, main, appended, shown] : cases)
    EXPECT_EQ(WinPetCrystalZPropertyInfo::ValueText(row, main, appended), shown) << row << " " << appended;
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Tap(page->gameObject(), "bg/bg/menu1/see_sx_btn");
  auto* info = CrystalTest::Window<WinPetCrystalZPropertyInfo>("WinPetCrystalZPropertyInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->petId, 5);
  // Pet 5 wears hit points 10 and attack 10 (main properties).
  EXPECT_EQ(LabelOf(info->property_texts[0].get()), "10   <color=#ff0096></color>");
  EXPECT_EQ(LabelOf(info->property_texts[1].get()), "10   <color=#ff0096></color>");
  // No set bonus is active: each bonus text is hidden and its box stays.
  for (const auto& text : info->dir0_texts) {
    ASSERT_NE(text.get(), nullptr);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_TRUE(text->parent()->activeSelf());
  }
}

TEST_F(CrystalIntensifyTest, TheRuleTextJoinsPromptsAndSeriesRowsCountTheListOfTheirPosition) {
  ExpectError("GamePrompt id is no find id=999001");
  ExpectError("GamePrompt id is no find id=999002");
  ExpectError("zcrystal_color has no colour for series row 1");
  EXPECT_EQ(WinPetCrystalZRule::RuleText({999001, 999002}), "");
  auto prompt = std::make_shared<Config::GamePrompt>();
  prompt->prompt_id = 999003;
  prompt->prompt_china = "rule";
  Config::GamePrompt::GamePromptConfigDic.Set(999003, prompt);
  EXPECT_EQ(WinPetCrystalZRule::RuleText({999001, 999003, 999003}), "\nrule\nrule");
  // Two series, the second-numbered first; one colour only.
  auto suit = [](int64_t id, int32_t depa) {
    auto row = std::make_shared<Config::ZCrystalAuit>();
    row->zcrystal_auit_id = static_cast<int32_t>(id);
    row->depa = depa;
    row->depa_name = "series" + std::to_string(depa);
    return row;
  };
  Config::ZCrystalAuit::ZCrystalAuitList = {{suit(1, 2)}, {suit(2, 1)}};
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Tap(page->gameObject(), "bg/bg/menu0/see_gz_btn");
  auto* rule = CrystalTest::Window<WinPetCrystalZRule>("WinPetCrystalZRule");
  ASSERT_NE(rule, nullptr);
  SceneObject* rows = rule->list.get();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->childCount(), 3);
  // Each row counts the player's series list of its position, not its series.
  const auto count = [](int32_t kind) { return std::to_string(Model::User::Me->ZCrystalKindList(kind)->size()); };
  EXPECT_EQ(Text(rows->GetChild(1), "num_bg/text"), count(1));
  EXPECT_EQ(Text(rows->GetChild(2), "num_bg/text"), count(2));
  EXPECT_NE(count(1), count(2));
  EXPECT_EQ(Text(rows->GetChild(1), "icon/text"), "<color=#111111>series2</color>");
  EXPECT_EQ(Text(rows->GetChild(2), "icon/text"), "series1");
}

}  // namespace
