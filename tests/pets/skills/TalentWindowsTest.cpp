// [pets][skills][WinPetSkillTalent] The talent windows as a template would
// attach them by class name: the talent plug finds its controls, shows one
// tab, and a charge row's buttons lose their old clicks for ones that do
// nothing; the three other talent windows are plain windows.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "pets/skills/PetSkillPages.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetSkillTalent.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

SceneObject* Path(SceneObject* root, const std::string& path) { return engine::testing::MakePath(root, path); }

// Returns 1 only when the object carries a trigger to click. The caller checks this value, because
// a missing trigger would also leave an old-click counter at 0 and look like success.
int Click(SceneObject* target) {
  auto* trigger = target->GetComponent<UIPointerEventTrigger>();
  if (!trigger) return 0;
  engine::PointerEventData data;
  trigger->OnPointerClick(data);
  return 1;
}

class TalentWindowsTest : public engine::testing::RuntimeFixture {
 protected:
  // The base fixture is set up first. Register then has to run before a test attaches the windows,
  // since AddComponent is given nothing but their class names.
  void SetUp() override {
    RuntimeFixture::SetUp();
    PetSkillPages::Register();
  }
};

TEST_F(TalentWindowsTest, TalentPlugFindsItsControlsAndShowsOnlyTheChosenTab) {
  SceneObject* root = SceneObject::Create("pet_skill_talent");
  // The controls exist before the component is attached, so the plug can find them by path. The
  // fields are read only after the Step below.
  for (const char* path : {"bg/menu/btn_charge_talent", "bg/menu/btn_major_talent", "bg/menu/btn_major_talent_list",
                           "bg/charge_talent_item/list/item", "bg/major_talent_item/list/item"})
    Path(root, path);
  auto* talent = dynamic_cast<WinPetSkillTalent*>(root->AddComponent(WinPetSkillTalent::kClassName));
  ASSERT_NE(talent, nullptr);
  Step();
  EXPECT_EQ(talent->menu_btns[1].get(), root->Find("bg/menu/btn_major_talent"));
  EXPECT_EQ(talent->menu_pages[0].get(), root->Find("bg/charge_talent_item"));
  EXPECT_EQ(talent->charge_talent_item_clone.get(), root->Find("bg/charge_talent_item/list/item"));
  EXPECT_EQ(talent->major_talent_item_list.get(), root->Find("bg/major_talent_item/list"));
  EXPECT_EQ(talent->major_talent_list_btn.get(), root->Find("bg/menu/btn_major_talent_list"));

  // MAJOR comes first and CHARGE second, so button and page 0 are hidden in the first pass and
  // must come back in the second. A SetMenuBtns that only hid things would fail there.
  for (auto [type, shown, hidden] : {std::tuple{WinPetSkillTalent::Menu_Type::MAJOR, 1, 0},
                                     std::tuple{WinPetSkillTalent::Menu_Type::CHARGE, 0, 1}}) {
    talent->menu_Type = type;
    talent->SetMenuBtns();
    EXPECT_TRUE(talent->menu_btns[shown]->activeSelf());
    EXPECT_TRUE(talent->menu_pages[shown]->activeSelf());
    EXPECT_FALSE(talent->menu_btns[hidden]->activeSelf());
    EXPECT_FALSE(talent->menu_pages[hidden]->activeSelf());
  }
}

TEST_F(TalentWindowsTest, ChargeRowButtonsLoseTheirOldClicks) {
  SceneObject* root = SceneObject::Create("pet_skill_talent");
  // No controls are built under this root, so the plug also has to start with none of its paths
  // present.
  auto* talent = dynamic_cast<WinPetSkillTalent*>(root->AddComponent(WinPetSkillTalent::kClassName));
  ASSERT_NE(talent, nullptr);
  Step();
  SceneObject* row = SceneObject::Create("item", root);
  int oldClicks = 0;
  for (const char* path : {"unlock/btn_upgrade", "unlock/btn_max"})
    templateparts::OnTap(talent, Path(row, path), [&] { ++oldClicks; }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  talent->InitChargeTalentItemData(row);
  // A null row must be accepted, and it must leave the row wired by the previous call as it was.
  talent->InitChargeTalentItemData(nullptr);
  for (const char* path : {"unlock/btn_upgrade", "unlock/btn_max"}) {
    EXPECT_EQ(Click(row->Find(path)), 1) << path;
    // Exactly one delegate means the old one was replaced. An appended handler would give 2.
    EXPECT_EQ(row->Find(path)->GetComponent<UIPointerEventTrigger>()->delegates.size(), 1u) << path;
  }
  EXPECT_EQ(oldClicks, 0);
}

TEST_F(TalentWindowsTest, MajorTalentWindowsArePlainWindows) {
  // These strings are lookup keys and must match the registered spelling, including the single l
  // in "WinPetSkil" of the first.
  for (const char* name : {"WinPetSkilMajorTalentList", "WinPetSkillMajorTalentStudy", "WinPetSkillMajorTalentTask"}) {
    SceneObject* root = SceneObject::Create(name);
    // The cast gives null both for a null component and for one that is not a MainWin, so this one
    // check covers both.
    EXPECT_NE(dynamic_cast<MainWin*>(root->AddComponent(name)), nullptr) << name;
  }
}

}  // namespace
