// [pets][skills][WinPetMainSkill] The skill page through the pet window's
// skill menu: the battle slots, the baby gating, the study order, level-up
// by one and to the affordable maximum, the replace choice, and the red
// points' one-second re-evaluation.
#include "SkillPageTest.h"

#include "engine/ui/Image.h"
#include "ui/windows/TemplateParts.h"

#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/pet/pet.pb.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"

namespace {

using namespace skilltest;
using ::testing::ElementsAre;

class WinPetMainSkillTest : public SkillPageTest {};

TEST_F(WinPetMainSkillTest, BattleSlotsShowNamesLevelsAndCostsAClosedSlotItsConditionAndABlankSlotNothing) {
  WinPetMainSkill* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The page sits under the hub's right-hand area, named after its template.
  EXPECT_EQ(hub->gameObject()->Find("bg/right/pet_main_skill"), page->gameObject());
  EXPECT_TRUE(At("bg/menu/btn_skill/yes")->activeSelf());
  EXPECT_TRUE(At("bg/skill_item")->activeSelf());
  EXPECT_FALSE(At("bg/skill_study_item")->activeSelf());

  EXPECT_EQ(LabelOf(At("bg/skill_item/item0/bg/name0/text")), "同心一击");
  EXPECT_EQ(LabelOf(At("bg/skill_item/item0/bg/lv")), "LV3");
  EXPECT_EQ(LabelOf(At("bg/skill_item/item0/bg/unlock/gold/text")), "400");
  EXPECT_TRUE(At("bg/skill_item/item0/bg/unlock")->activeSelf());
  EXPECT_TRUE(At("bg/skill_item/item0/bg/power")->activeSelf());
  // Level 10: the next row exists (11), so the cost is a number.
  EXPECT_EQ(LabelOf(At("bg/skill_item/item1/bg/lv")), "LV10");
  EXPECT_EQ(LabelOf(At("bg/skill_item/item1/bg/unlock/gold/text")), "1100");
  // The closed slot: its condition text, no buttons.
  EXPECT_TRUE(At("bg/skill_item/item2/open_limit_bg")->activeSelf());
  EXPECT_EQ(LabelOf(At("bg/skill_item/item2/open_limit_bg/open_limit")), Text("-400321"));
  EXPECT_FALSE(At("bg/skill_item/item2/bg/unlock")->activeSelf());
  // A passive skill shows no power.
  EXPECT_FALSE(At("bg/skill_item/item2/bg/power")->activeSelf());
  // The blank slot: nothing at all.
  EXPECT_FALSE(At("bg/skill_item/item3/bg")->activeSelf());
  EXPECT_FALSE(At("bg/skill_item/item3/open_limit_bg")->activeSelf());
  // A baby pet: no lock marks.
  EXPECT_FALSE(At("bg/menu/btn_skill_study/fs_lock")->activeSelf());
  EXPECT_FALSE(At("bg/skill_item/item0/bg/unlock/btn_upgrade/fs_lock")->activeSelf());
}

TEST_F(WinPetMainSkillTest, ANonBabyPetLocksTheStudyAndEsotericTabsAndTheLevelUpButtons) {
  ASSERT_NE(OpenPage(), nullptr);
  hub->SetCurrBattlePet(Model::User::Me->GetPet(Script::kWildPet));
  hub->UpdateUIInfo();
  StepWithIo(3);
  ASSERT_EQ(hub->GetCurrShowPet()->Id, Script::kWildPet);
  EXPECT_TRUE(At("bg/menu/btn_skill_study/fs_lock")->activeSelf());
  EXPECT_TRUE(At("bg/menu/btn_esoteric/fs_lock")->activeSelf());
  EXPECT_TRUE(At("bg/skill_item/item0/bg/unlock/btn_upgrade/fs_lock")->activeSelf());
  manager().CloseAllTips();
  ASSERT_TRUE(ChooseTab(1));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-1000212", Text("-1000207")));
  EXPECT_TRUE(At("bg/skill_item")->activeSelf());
  ASSERT_TRUE(ChooseTab(2));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-1000212", Text("-1000208")));
  ASSERT_TRUE(TapAt("bg/skill_item/item0/bg/unlock/btn_upgrade"));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-1000212", Text("-200330")));
  ASSERT_TRUE(TapAt("bg/skill_item/item0/bg/unlock/btn_max"));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-1000212", Text("-200330")));
  StepWithIo(5);
  EXPECT_EQ(Logged(30007) + Logged(30008), 0);
}

TEST_F(WinPetMainSkillTest, TheStudyListSortsByValueThenIndex) {
  Model::Pet& pet = *Baby();
  ASSERT_EQ(pet.Lv, 10);
  ASSERT_EQ(Model::User::Me->Gold, 700);
  ASSERT_TRUE(pet.TestLimitCondits(9101));
  ASSERT_TRUE(Model::User::Me->IsReachConsumeItem(&pet, Config::SkillInfoItem::GetItem("study_skill_4")->skill_spend, 1));
  // Skill 2 moves before skill 0 within the battle-slot value.
  auto row = std::make_shared<Config::SkillInfoItem>(*Config::SkillInfoItem::GetItem("study_skill_2"));
  const auto saved = Config::SkillInfoItem::GetItem("study_skill_2");
  row->Index = 5;
  Config::SkillInfoItem::SkillConfigDic.Set("study_skill_2", row);
  struct Case {
    const char* id;
    int32_t value;
  };
  for (const Case& c : {Case{"study_skill_4", 0}, Case{"study_skill_0", 1}, Case{"study_skill_2", 1},
                        Case{"study_skill_3", 1}, Case{"study_skill_1", 2}, Case{"study_skill_5", 3}})
    EXPECT_EQ(WinPetMainSkill::GetPetSkillSortValue(pet, c.id), c.value) << c.id;
  EXPECT_THAT(WinPetMainSkill::SortedSkills(pet), ElementsAre("study_skill_4", "study_skill_2", "study_skill_0",
                                                              "study_skill_3", "study_skill_1", "study_skill_5"));
  // Locked and unlockable needs the cost too: without the gold it is value 3.
  Model::User::Me->Gold = 100;
  EXPECT_EQ(WinPetMainSkill::GetPetSkillSortValue(pet, "study_skill_4"), 3);
  Model::User::Me->Gold = 700;

  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(ChooseTab(1));
  EXPECT_TRUE(At("bg/skill_study_item")->activeSelf());
  EXPECT_FALSE(At("bg/skill_study_item/bg")->activeSelf());
  SceneObject* list = At("bg/skill_study_item/list");
  ASSERT_EQ(list->childCount(), 7);
  std::vector<std::string> names;
  for (int k = 1; k < list->childCount(); ++k) names.push_back(LabelOf(list->GetChild(k)->Find("name0/text")));
  EXPECT_THAT(names, ElementsAre("灵光一闪", "岩崩冲撞", "同心一击", "疾风步", "同心守护", "坚韧之心"));
  // Row states: unlockable now, in a slot, free, behind the pet level.
  auto shown = [&](int k) {
    SceneObject* showbtn = list->GetChild(k)->FindChild("showbtn");
    for (const char* s : {"using", "lock_ok", "lock_stay", "unlock"})
      if (showbtn->FindChild(s)->activeSelf()) return std::string(s);
    return std::string();
  };
  EXPECT_EQ(shown(1), "lock_stay");
  EXPECT_EQ(shown(2), "using");
  EXPECT_EQ(shown(5), "lock_ok");
  EXPECT_EQ(LabelOf(list->GetChild(5)->Find("showbtn/lock_ok/gold/text")), "500");
  EXPECT_EQ(shown(6), "unlock");
  EXPECT_EQ(LabelOf(list->GetChild(6)->Find("showbtn/unlock/unlock_text")), Localization::StrFormat("-1000214", 30));
  Config::SkillInfoItem::SkillConfigDic.Set("study_skill_2", saved);
}

TEST_F(WinPetMainSkillTest, LevelUpByOneRefusesEachCheckOrSendsOneRequestWhoseAnswerRefillsTheTab) {
  ASSERT_NE(OpenPage(), nullptr);
  const auto row4 = Config::SkillLvl::GetItem(4);
  struct Case {
    const char* slot;
    int64_t gold;
    bool dropRow4;
    const char* tip;
  };
  // Slot 1's skill is at the pet's level 10; slot 0's is at 3 (level 4 costs 400).
  for (const Case& c : {Case{"item1", 10000, false, "-300460"}, Case{"item0", 10000, true, "-300464"},
                        Case{"item0", 399, false, "-300463"}}) {
    Model::User::Me->Gold = c.gold;
    if (c.dropRow4) Config::SkillLvl::SkillLvlConfigDic.Remove(4);
    manager().CloseAllTips();
    ASSERT_TRUE(TapAt(std::string("bg/skill_item/") + c.slot + "/bg/unlock/btn_upgrade"));
    EXPECT_EQ(LastTip(), Text(c.tip)) << c.tip;
    if (c.dropRow4) Config::SkillLvl::SkillLvlConfigDic.Set(4, row4);
  }
  StepWithIo(5);
  EXPECT_EQ(Logged(30007), 0);

  Model::User::Me->Gold = 400;
  ASSERT_TRUE(TapAt("bg/skill_item/item0/bg/unlock/btn_upgrade"));
  ASSERT_TRUE(Pump([&] { return LabelOf(At("bg/skill_item/item0/bg/lv")) == "LV4"; }));
  EXPECT_EQ(Logged(30007), 1);
  const auto sent = LastLogged<Pb::Pet_UpgradeSkill>(30007);
  EXPECT_EQ(sent.id(), Script::kBabyPet);
  EXPECT_EQ(sent.skillid(), "study_skill_0");
  EXPECT_THAT(sounds, ::testing::Contains("event:/UI/old/Battleup"));
  EXPECT_EQ(LabelOf(At("bg/skill_item/item0/bg/unlock/gold/text")), "500");
}

TEST_F(WinPetMainSkillTest, LevelUpToMaxSendsOnceForTwoAffordableLevelsAndOffersGoldWhenNoneIs) {
  EXPECT_EQ(WinPetMainSkill::UpgradeMaxCost(3, 5, 900), 900);   // 400 + 500, stops at the pet's level
  EXPECT_EQ(WinPetMainSkill::UpgradeMaxCost(3, 10, 899), 400);  // the second level is not affordable
  EXPECT_EQ(WinPetMainSkill::UpgradeMaxCost(3, 10, 399), 0);
  ASSERT_NE(OpenPage(), nullptr);
  Model::User::Me->Gold = 900;
  ASSERT_TRUE(TapAt("bg/skill_item/item0/bg/unlock/btn_max"));
  ASSERT_TRUE(Pump([&] { return Logged(30008) == 1; }));
  // The answer raises the skill to the pet's level.
  ASSERT_TRUE(Pump([&] { return LabelOf(At("bg/skill_item/item0/bg/lv")) == "LV10"; }));

  Model::User::Me->Gold = 0;
  ASSERT_TRUE(TapAt("bg/skill_item/item2/bg_btn"));  // closed: no click
  EXPECT_EQ(manager().GetWindow("WinPetSkillDetail"), nullptr);
  hub->SetCurrBattlePet(Baby());
  Baby()->GetSkill("study_skill_0")->Lv = 3;
  hub->InitPetRightData(WinPet::PET_MENU::btn_skill, false);
  StepWithIo(2);
  ASSERT_TRUE(TapAt("bg/skill_item/item0/bg/unlock/btn_max"));
  ASSERT_TRUE(StepUntil([&] { return !GetWayParam().empty(); }, 120));
  EXPECT_THAT(GetWayParam(), ElementsAre(1));
  StepWithIo(5);
  EXPECT_EQ(Logged(30008), 1);
}

TEST_F(WinPetMainSkillTest, TheReplaceChoiceSendsTheReplacedSlotsIndexAndAClosedSlotRefuses) {
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(ChooseTab(1));
  SceneObject* list = At("bg/skill_study_item/list");
  auto rowOf = [&](const std::string& name) -> SceneObject* {
    for (int k = 1; k < list->childCount(); ++k)
      if (LabelOf(list->GetChild(k)->Find("name0/text")) == name) return list->GetChild(k);
    return nullptr;
  };
  // The skill of the closed slot cannot be replaced.
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(rowOf("疾风步")->Find("showbtn/using/btn_change")));
  EXPECT_EQ(LastTip(), Text("-300469"));
  EXPECT_FALSE(At("bg/skill_study_item/bg")->activeSelf());

  ASSERT_TRUE(Tap(rowOf("岩崩冲撞")->Find("showbtn/using/btn_change")));
  EXPECT_TRUE(At("bg/skill_study_item/bg")->activeSelf());
  EXPECT_FALSE(At("bg/skill_study_item/bg/tips")->activeSelf());
  // Only the unlocked skill outside the slots is offered, without buttons.
  std::vector<std::string> offered;
  for (int k = 1; k < list->childCount(); ++k)
    if (list->GetChild(k)->activeSelf()) offered.push_back(LabelOf(list->GetChild(k)->Find("name0/text")));
  EXPECT_THAT(offered, ElementsAre("同心守护"));
  EXPECT_FALSE(rowOf("同心守护")->FindChild("showbtn")->activeSelf());
  ASSERT_TRUE(Tap(rowOf("同心守护")));
  ASSERT_TRUE(Pump([&] { return Logged(30009) == 1; }));
  const auto sent = LastLogged<Pb::Pet_ReplaceBattleSkill>(30009);
  EXPECT_EQ(sent.index(), 1);
  EXPECT_EQ(sent.skillid(), "study_skill_1");
  // The answer refills the normal list: the choice ends.
  ASSERT_TRUE(Pump([&] { return !At("bg/skill_study_item/bg")->activeSelf(); }));
  EXPECT_EQ(Baby()->BattleSkills[1], "study_skill_1");
}

TEST_F(WinPetMainSkillTest, RedPointsFollowTheirEventsAboutASecondLater) {
  Model::User::Me->Gold = 0;
  for (auto& [id, skill] : Baby()->Skills) skill->RefreshPetSkillRedPointInfo();
  ASSERT_NE(OpenPage(), nullptr);
  Step(1.2);
  StepWithIo(3);
  SceneObject* battle = At("bg/menu/btn_skill/RedPoint");
  SceneObject* upgrade = At("bg/skill_item/item0/bg/unlock/btn_upgrade/RedPoint");
  ASSERT_NE(battle, nullptr);
  EXPECT_FALSE(battle->activeSelf());
  EXPECT_FALSE(upgrade->activeSelf());
  // Gold for slot 0's next level: the skill's own check, then event 59.
  Model::User::Me->Gold = 400;
  for (auto& [id, skill] : Baby()->Skills) skill->RefreshPetSkillRedPointInfo();
  Messenger::Broadcast(GlobalEvent::GetString(GlobalEvent_Type::红点_宠物_技能可升级));
  Step(0.5);
  EXPECT_FALSE(battle->activeSelf());
  Step(0.6);
  StepWithIo(2);
  EXPECT_TRUE(battle->activeSelf());
  EXPECT_TRUE(upgrade->activeSelf());
  // Event 67 re-evaluates too.
  Model::User::Me->Gold = 0;
  for (auto& [id, skill] : Baby()->Skills) skill->RefreshPetSkillRedPointInfo();
  Messenger::Broadcast(GlobalEvent::GetString(GlobalEvent_Type::红点_宠物_刷新宠物));
  Step(1.1);
  StepWithIo(2);
  EXPECT_FALSE(battle->activeSelf());
}

TEST_F(WinPetMainSkillTest, TheStudyAndEsotericTabsReEvaluateOnTheirOwnEvents) {
  ASSERT_NE(OpenPage(), nullptr);
  Step(1.2);
  StepWithIo(2);
  struct Case {
    const char* button;
    GlobalEvent_Type event;
  };
  for (const Case& c : {Case{"bg/menu/btn_skill_study/RedPoint", GlobalEvent_Type::红点_宠物_技能可解锁},
                        Case{"bg/menu/btn_esoteric/RedPoint", GlobalEvent_Type::红点_宠物_秘传更新}}) {
    SceneObject* dot = At(c.button);
    ASSERT_NE(dot, nullptr);
    const bool before = dot->activeSelf();
    // The pet stops being a baby: both checks fail from the next pass.
    Baby()->isBaby = false;
    Messenger::Broadcast(GlobalEvent::GetString(c.event));
    Step(0.4);
    EXPECT_EQ(dot->activeSelf(), before) << c.button;
    Step(0.7);
    StepWithIo(2);
    EXPECT_FALSE(dot->activeSelf()) << c.button;
    Baby()->isBaby = true;
  }
}

// A redraw while the pet window hides its page region (the bag page is up)
// still reaches the page, and the type picture loads on Main meanwhile.
TEST_F(WinPetMainSkillTest, APageHiddenBehindTheBagIsRedrawnWithItsTypePicture) {
  ASSERT_NE(OpenPage(), nullptr);
  SceneObject* icon = At("bg/skill_item/item0/bg/name0/icon_type_bg/icon2");
  auto* picture = icon ? icon->GetComponent<engine::Image>() : nullptr;
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->sprite(), nullptr);
  picture->SetSprite(nullptr);
  SceneObject* level = At("bg/skill_item/item0/bg/lv");
  templateparts::SetLabel(level, "");
  hub->SetPetRightDetailActive(false);
  hub->UpdateUIInfo();
  StepWithIo(5);
  EXPECT_EQ(LabelOf(level), "LV3");
  EXPECT_NE(picture->sprite(), nullptr);
}

}  // namespace
