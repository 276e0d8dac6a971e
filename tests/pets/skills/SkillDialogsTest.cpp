// [pets][skills][WinPetSkillUnlock][WinPetSkillDetail] The unlock window
// opened from a study row (condition lines, the first unmet condition or a
// short cost refuses, else 30006; it closes on the answer and stays open on
// a refusal) and the detail window in both modes.
#include "SkillPageTest.h"

#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "pets/skills/WinPetSkillDetail.h"
#include "pets/skills/WinPetSkillUnlock.h"
#include "protocol/pet/pet.pb.h"
#include "tables/LocalizationData.h"
#include "tables/SkillTables.h"
#include "ui/windows/WindowFiles.h"

namespace {

using namespace skilltest;

// Fixture for the two dialogs. Its helpers find a study row by the name it displays, so they do
// not depend on the order of the list, but the page must be open on the study tab.
class SkillDialogsTest : public SkillPageTest {
 protected:
  // Returns null when the list is missing or no row shows the name. Child 0 is skipped, as the
  // rows start at 1.
  SceneObject* StudyRow(const std::string& name) {
    SceneObject* list = At("bg/skill_study_item/list");
    for (int k = 1; list && k < list->childCount(); ++k)
      if (LabelOf(list->GetChild(k)->Find("name0/text")) == name) return list->GetChild(k);
    return nullptr;
  }
  // Opens the window through the row's own unlock button. The name must be listed, since the row
  // is dereferenced unchecked; null means that the tap failed or the window did not come.
  MainWin* OpenUnlockOf(const std::string& name) {
    if (!Tap(StudyRow(name)->Find("showbtn/lock_stay/btn_unlock"))) return nullptr;
    StepUntil([&] { return manager().GetWindow("WinPetSkillUnlock") != nullptr; }, 120);
    StepWithIo(2);
    return manager().GetWindow("WinPetSkillUnlock");
  }
};

TEST_F(SkillDialogsTest, UnlockTipsTheUnmetConditionOrTheShortCostElseSendsAndClosesOnlyOnTheAnswer) {
  // The passive skill waits for pet level 5 (met) and stage 3 (not met).
  const auto texts = LocalizationData::LangData;
  // Short known formats put the colour of each condition into the label, which lets the checks
  // below tell met from unmet.
  LocalizationData::LangData = {{"-1001548", "{0}:<color={1}>{2}</color>"}, {"-1001551", "{0}:<color={1}>{2}</color>"}};
  auto limit = std::make_shared<Config::PetLimit>();
  limit->limit_id = 9103;
  limit->limit_type = 1;
  limit->limit_condit = Config::Array<Config::Array<int32_t>>(std::vector<Config::Array<int32_t>>{
      Config::Array<int32_t>(std::vector<int32_t>{1, 5}), Config::Array<int32_t>(std::vector<int32_t>{2, 3})});
  Config::Rows<Config::PetLimit> limits = {limit};
  // InitConfigs replaces the whole table, so the existing rows are handed over again along with
  // the new one.
  for (const auto& [id, row] : Config::PetLimit::PetLimitConfigDic) limits.push_back(row);
  Config::PetLimit::InitConfigs(limits);
  // The changed copy is stored before the page opens, so the page is built with the new limit.
  auto passive = std::make_shared<Config::SkillInfoItem>(*Config::SkillInfoItem::GetItem("study_skill_5"));
  passive->skill_limit = 9103;
  Config::SkillInfoItem::SkillConfigDic.Set("study_skill_5", passive);
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(ChooseTab(1));
  MainWin* window = OpenUnlockOf("坚韧之心");
  ASSERT_NE(window, nullptr);
  const std::string condition = Baby()->GetLimitCondits(9103);
  ASSERT_FALSE(condition.empty());
  const auto lines = Baby()->GetLimitConditionInfos(9103).value_or(std::vector<std::string>{});
  // Fatal on purpose, because lines[0] and lines[1] are read next.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(LabelOf(window->gameObject()->Find("bg/dir1")), lines[0]);
  EXPECT_EQ(LabelOf(window->gameObject()->Find("bg/dir2")), lines[1]);
  // Level 5 is met and gets the blue colour; stage 3 is not met and gets the red one.
  EXPECT_THAT(lines[0], ::testing::HasSubstr("<color=#00a8ff>"));
  EXPECT_THAT(lines[1], ::testing::HasSubstr("<color=#ff0000>"));
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_ok")));
  // The tip is the text that GetLimitCondits gives for the limit, and the window stays open for
  // the cancel tap below.
  EXPECT_EQ(LastTip(), condition);
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_cencel")));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSkillUnlock") == nullptr; }, 60));

  // Met condition, 500 gold needed.
  Model::User::Me->Gold = 499;
  // With 499 gold against a cost of 500, the condition passes and the cost is what refuses.
  window = OpenUnlockOf("灵光一闪");
  ASSERT_NE(window, nullptr);
  EXPECT_THAT(LabelOf(window->gameObject()->Find("bg/dir1")), ::testing::HasSubstr("<color=#00a8ff>"));
  // This skill has a single condition, so the second line is left blank.
  EXPECT_EQ(LabelOf(window->gameObject()->Find("bg/dir2")), "");
  EXPECT_TRUE(window->gameObject()->Find("bg/list")->GetChild(1)->activeSelf());
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_ok")));
  EXPECT_EQ(LastTip(), Text("-300261"));
  StepWithIo(5);
  EXPECT_EQ(Logged(30006), 0);

  // A refused request leaves the window open.
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_cencel")));
  // The old window must be gone before the next OpenUnlockOf, whose wait would otherwise end at
  // once on that window.
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSkillUnlock") == nullptr; }, 60));
  Model::User::Me->Gold = 500;
  window = OpenUnlockOf("灵光一闪");
  ASSERT_NE(window, nullptr);
  script->SetMode(30006, Script::Mode::Refuse, 7);
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_ok")));
  ASSERT_TRUE(Pump([&] { return Logged(30006) == 1; }));
  // The request being logged does not mean that its answer has been handled, so further steps pass
  // before the window is checked.
  StepWithIo(10);
  EXPECT_NE(manager().GetWindow("WinPetSkillUnlock"), nullptr);
  // Answered: closed, and the study list shows the skill unlocked.
  script->SetMode(30006, Script::Mode::Answer);
  // The same window is used again: a refusal must leave its button working.
  ASSERT_TRUE(Tap(window->gameObject()->Find("bg/btn_ok")));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetSkillUnlock") == nullptr; }));
  // Two requests are logged by now, the refused and the answered one; LastLogged returns the
  // later.
  const auto sent = LastLogged<Pb::Pet_UnlockSkill>(30006);
  EXPECT_EQ(sent.id(), Script::kBabyPet);
  // LangData is static and would carry the two short formats beyond this test, so the saved texts
  // are put back.
  LocalizationData::LangData = texts;
  EXPECT_EQ(sent.skillid(), "study_skill_4");
  // The row is looked up anew on each try, so the check still works if the list is rebuilt.
  ASSERT_TRUE(Pump([&] { return StudyRow("灵光一闪")->Find("showbtn/lock_ok")->activeSelf(); }));
}

TEST_F(SkillDialogsTest, DetailScalesLevelParametersAndShowsPassiveSkillsWithoutCooldown) {
  Config::SkillInfoItem row;
  row.info = "造成{0}点伤害，持续{1}回合";
  row.stateparams = Config::Array<double>(std::vector<double>{1.5, 2});
  row.levelparams = Config::Array<int32_t>(std::vector<int32_t>{1, 0});
  // A level parameter of 1 multiplies the value by the level, 1.5 * 3 = 4.5, while 0 leaves the 2
  // as it is.
  EXPECT_EQ(WinPetSkillDetail::Description(row, 3), "造成4.5点伤害，持续2回合");
  row.stateparams = Config::Array<double>(std::vector<double>{1.234, 1000000});
  // 1.234 is cut to two decimals, and a million is written out in full instead of in exponent
  // form.
  EXPECT_EQ(WinPetSkillDetail::Description(row, 1), "造成1.23点伤害，持续1000000回合");

  // From a battle slot: level 3 of study_skill_0 (active, element 2), its
  // cooldown a float that a double would spell out (1.2f).
  ASSERT_NE(OpenPage(), nullptr);
  const auto skill = Config::SkillInfoItem::GetItem("study_skill_0");
  ASSERT_TRUE(skill);
  const float cd = skill->cd;
  // This changes the row inside the shared table and not a copy, which is why cd was saved and is
  // put back below.
  std::const_pointer_cast<Config::SkillInfoItem>(skill)->cd = 1.2f;
  LocalizationData::LangData["-400481"] = "{0} turns";
  ASSERT_TRUE(TapAt("bg/skill_item/item0/bg_btn"));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSkillDetail") != nullptr; }, 120));
  StepWithIo(2);
  SceneObject* detail = manager().GetWindow("WinPetSkillDetail")->gameObject();
  EXPECT_EQ(LabelOf(detail->Find("bg/bg1/title")), "同心一击");
  EXPECT_TRUE(detail->Find("bg/bg1/lv")->activeSelf());
  EXPECT_EQ(LabelOf(detail->Find("bg/bg1/lv")), "Lv:3");
  EXPECT_EQ(LabelOf(detail->Find("bg/bg2/0/item2/Text1")), Text("-400355"));
  EXPECT_EQ(LabelOf(detail->Find("bg/bg2/0/item4/Text1")), "1.2 turns");
  std::const_pointer_cast<Config::SkillInfoItem>(skill)->cd = cd;
  // A tap anywhere closes it, with the common click.
  sounds.clear();
  ASSERT_TRUE(Tap(detail->Find("bg")));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSkillDetail") == nullptr; }, 60));
  // The sounds were cleared just before the tap, so the list proves that closing plays this one
  // sound once.
  EXPECT_THAT(sounds, ::testing::ElementsAre("event:/UI/old/Clickbig"));

  // Equipment mode with a passive skill of element 3: no level line, "-300111", "S_P_0".
  auto passive = std::make_shared<Config::SkillInfoItem>(*Config::SkillInfoItem::GetItem("study_skill_5"));
  // A copy is changed here, so the table's own row keeps its element.
  passive->skill_depa = 3;
  auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_skill_detail, "WinPetSkillDetail");
  // The parameters go by position: mode, skill, level. std::any keeps the exact type it is given,
  // hence the explicit Config::Ptr and int32_t.
  info->SetParam(std::any(std::vector<std::any>{WinPetSkillDetail::MenuType::Pet_Equip,
                                                Config::Ptr<Config::SkillInfoItem>(passive), int32_t{3}}));
  info->SetShowCoverBack(true);
  info->Open();
  // Win() stays null until the window has been created, so it must not be used before this wait.
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }, 120));
  StepWithIo(10);
  // The earlier pointer belonged to the window that has closed and must be replaced before use.
  detail = info->Win()->gameObject();
  EXPECT_FALSE(detail->Find("bg/bg1/lv")->activeSelf());
  EXPECT_EQ(LabelOf(detail->Find("bg/bg2/0/item4/Text1")), Text("-300111"));
  EXPECT_EQ(LabelOf(detail->Find("bg/bg3/scroll/Text1")), "造成4.5点伤害");
  auto* img = detail->Find("bg/bg1/img")->GetComponent<engine::Image>();
  // Both assertions are fatal, so a missing image or sprite ends the test before the name is read.
  ASSERT_NE(img, nullptr);
  ASSERT_NE(img->sprite(), nullptr);
  EXPECT_EQ(img->sprite()->name(), "S_P_0");
}

}  // namespace
