// [pets][roster][WinPetMainLove] The bonds page of the pet window on the
// sample package: active bonds on top in reverse order, owned and missing
// members, combination panels (closed without combinations, kept open
// across redraws of the same pet, closed by another pet) and their
// participants.
#include <gmock/gmock.h>

#include "engine/core/SceneObject.h"
#include "home/WinGetWay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetItemInfo.h"
#include "pets/roster/WinPetMainLove.h"
#include "support/UiDriver.h"
#include "tables/LocalizationData.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Menu = WinPet::PET_MENU;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class WinPetMainLoveTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    // The where-to-get window, as the client registers it.
    WinGetWay::Register();
    rostertest::RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Item(3, "pet1");
    // Kind 1 (pets 5 and 7) has three bonds: A with kind 1 alone, B with
    // kinds 3 (nobody has) and 1, C with kind 3 or 1. Kind 2 (pet 6) none.
    Kind(1, {101, 102, 103}, {"s1", "s1b"});
    Kind(2, {}, {"s2"});
    Kind(3, {}, {"s3"});
    Bond(101, {{1}}, {});
    Bond(102, {{3}, {1}}, {201});
    Bond(103, {{3, 1}}, {201, 202});
    // 201: main pet learns s1, partners s3 and s1b; 202: nobody takes part.
    Combo(201, {"s1"}, {"s3"}, {"s1b"});
    Combo(202, {"x"}, {"y"}, {"z"});
    Skill("s1", 3);
    Skill("s3", 2);
    Skill("s1b", 3);
    auto& texts = LocalizationData::LangData;
    texts["-1000219"] = "{0}:{1}|{2}";
    texts["-1000218"] = "{0}+{1};";
    Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 6, -1};
  }
  void TearDown() override {
    Config::PetData::PetDataConfigDic.Clear();
    Config::PetPredestined::PetPredestinedConfigDic.Clear();
    Config::SkillCombo::skillcombodic.Clear();
    for (const char* id : {"s1", "s3", "s1b"}) Config::SkillInfoItem::SkillConfigDic.Remove(id);
    LocalizationData::LangData.erase("-1000219");
    LocalizationData::LangData.erase("-1000218");
    rostertest::RosterWindowTest::TearDown();
  }
  static void Kind(int64_t id, std::vector<int32_t> bonds, std::vector<std::string> skills) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = id;
    row->pet_name = "pn" + std::to_string(id);
    row->pet_predestined = Config::Array<int32_t>(bonds);
    row->study_skill = Config::Array<std::string>(skills);
    Config::PetData::PetDataConfigDic.Set(id, row);
  }
  static void Bond(int32_t id, std::vector<std::vector<int32_t>> groups, std::vector<int32_t> combos) {
    auto bond = std::make_shared<Config::PetPredestined>();
    bond->feel_id = id;
    bond->feel_name = "bond" + std::to_string(id);
    std::vector<Config::Array<int32_t>> rows;
    for (const auto& g : groups) rows.emplace_back(g);
    bond->pet_id = Config::Array<Config::Array<int32_t>>(std::move(rows));
    bond->combo_skill = Config::Array<int32_t>(combos);
    Config::PetPredestined::PetPredestinedConfigDic.Set(id, bond);
  }
  static void Combo(int32_t id, std::vector<std::string> main, std::vector<std::string> p1,
                    std::vector<std::string> p2) {
    auto row = std::make_shared<Config::SkillCombo>();
    row->Id = id;
    row->Main_Pet = Config::Array<std::string>(main);
    row->Relation_Pet1 = Config::Array<std::string>(p1);
    row->Relation_Pet2 = Config::Array<std::string>(p2);
    Config::SkillCombo::skillcombodic.Set(id, row);
  }
  static void Skill(const std::string& id, int32_t type) {
    auto row = std::make_shared<Config::SkillInfoItem>();
    row->id = id;
    row->skill_type = type;
    row->name = "name_" + id;
    Config::SkillInfoItem::SkillConfigDic.Set(id, row);
  }

  WinPetMainLove* OpenPage() {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->SetParam(std::vector<std::any>{Menu::btn_love, 0, 0, 0});
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    hub_ = dynamic_cast<WinPet*>(info->Win());
    if (!hub_) return nullptr;
    StepUntil([&] { return hub_->pet_menu_detail[5].get() != nullptr; }, 300);
    SceneObject* page = hub_->pet_menu_detail[5].get();
    StepWithIo(3);
    return page ? page->GetComponent<WinPetMainLove>() : nullptr;
  }
  static std::vector<std::string> RowNames(WinPetMainLove* page) {
    std::vector<std::string> out;
    SceneObject* list = page->love_item_list.get();
    for (int i = 1; i < list->childCount(); ++i) out.push_back(list->GetChild(i)->name());
    return out;
  }
  static SceneObject* Row(WinPetMainLove* page, const std::string& bond) {
    return page->love_item_list->FindChild(bond);
  }
  static engine::Color Head(SceneObject* row) { return row->FindChild("bg0")->GetComponent<engine::Image>()->color(); }
  static float Height(SceneObject* o) { return o->GetComponent<engine::RectTransform>()->sizeDelta().y; }
  bool Tap(SceneObject* object) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    return ui.Tap(object);
  }

  WinPet* hub_ = nullptr;
};

TEST_F(WinPetMainLoveTest, ActiveBondsEndOnTopInReverseOrderWithOwnedMembersGreenAndMissingRed) {
  Model::User::Me->GetPet(5)->IsActiveLove = true;
  WinPetMainLove* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Model::User::Me->GetPet(5)->IsActiveLove);  // showing clears the red point

  // A and C are active: each moved to the top in turn, so C ends first.
  EXPECT_THAT(RowNames(page), ElementsAre("103", "101", "102"));
  const engine::Color gold(0.9960785f, 0.8117648f, 0.3215686f, 0.7411765f);
  EXPECT_EQ(Head(Row(page, "103")), gold);
  EXPECT_EQ(Head(Row(page, "101")), gold);
  EXPECT_EQ(Head(Row(page, "102")), engine::Color::white());

  // B: the missing kind 3 red with its grey cover, the owned kind 1 green.
  SceneObject* b = Row(page, "102");
  rostertest::ExpectNoClickKind({b->FindChild("bg0")});
  EXPECT_EQ(LabelOf(b->Find("bg0/dir0")), "[bond102]");
  EXPECT_THAT(LabelOf(b->Find("bg0/dir1")),
              HasSubstr("bond102:<color=#f9654f>pn3</color>,<color=#3bb654>pn1</color>|"));
  SceneObject* members = b->Find("bg0/scroll/list");
  ASSERT_EQ(members->childCount(), 3);
  EXPECT_EQ(members->GetChild(1)->name(), "3");
  EXPECT_TRUE(members->GetChild(1)->FindChild("hui")->activeSelf());
  EXPECT_FALSE(members->GetChild(2)->FindChild("hui")->activeSelf());
  // C's group is met by its second kind.
  EXPECT_THAT(LabelOf(Row(page, "103")->Find("bg0/dir1")), HasSubstr(":<color=#3bb654>pn1</color>|"));

  // The member cell opens where-to-get for its kind.
  ASSERT_TRUE(Tap(members->GetChild(1)));
  StepWithIo(3);
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
  auto* getWay = dynamic_cast<WinGetWay*>(manager().GetWindow("WinGetWay"));
  ASSERT_NE(getWay, nullptr);
  EXPECT_THAT(getWay->_rewards, ElementsAre(3));
}

// Every group of a bond without groups is owned: it is active and on top.
TEST_F(WinPetMainLoveTest, ABondWithoutGroupsIsActive) {
  Kind(1, {102, 104}, {"s1"});
  Bond(104, {}, {});
  WinPetMainLove* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_THAT(RowNames(page), ElementsAre("104", "102"));
  EXPECT_EQ(Head(Row(page, "104")), engine::Color(0.9960785f, 0.8117648f, 0.3215686f, 0.7411765f));
  EXPECT_EQ(Row(page, "104")->Find("bg0/scroll/list")->childCount(), 1);  // the member template alone
}

TEST_F(WinPetMainLoveTest, ABondWithoutCombinationSkillsKeepsItsPanelClosed) {
  WinPetMainLove* page = OpenPage();
  ASSERT_NE(page, nullptr);
  SceneObject* a = Row(page, "101");
  EXPECT_FALSE(a->Find("bg0/arrow")->activeSelf());
  EXPECT_FALSE(a->Find("bg0/dir2")->activeSelf());
  EXPECT_TRUE(Row(page, "102")->Find("bg0/arrow")->activeSelf());
  ASSERT_TRUE(Tap(a->FindChild("bg0")));
  StepWithIo(2);
  EXPECT_FALSE(a->FindChild("bg1")->activeSelf());
  EXPECT_FLOAT_EQ(Height(a), Height(a->FindChild("bg0")));
}

TEST_F(WinPetMainLoveTest, OpenPanelsListTheParticipantsStayOpenForTheSamePetAndCloseForAnother) {
  WinPetMainLove* page = OpenPage();
  ASSERT_NE(page, nullptr);
  SceneObject* c = Row(page, "103");
  SceneObject* b = Row(page, "102");
  const float head = Height(c->FindChild("bg0"));
  ASSERT_TRUE(Tap(c->FindChild("bg0")));
  ASSERT_TRUE(Tap(b->FindChild("bg0")));
  StepWithIo(2);
  ASSERT_TRUE(c->FindChild("bg1")->activeSelf());

  // C: only kind 1 is in its grid: the main pet and the s1b partner; the
  // second combination has nobody and is not shown.
  SceneObject* blocks = c->Find("bg1/list");
  ASSERT_EQ(blocks->childCount(), 2);
  SceneObject* block = blocks->GetChild(1);
  EXPECT_TRUE(block->activeSelf());
  SceneObject* cells = block->FindChild("list");
  ASSERT_EQ(cells->childCount(), 3);
  EXPECT_EQ(LabelOf(cells->GetChild(1)->FindChild("pet_name")), "-1006072");
  EXPECT_EQ(LabelOf(cells->GetChild(2)->FindChild("pet_name")), "-1006073");
  EXPECT_EQ(LabelOf(cells->GetChild(2)->FindChild("skill_name")), "name_s1b");
  EXPECT_TRUE(cells->GetChild(2)->Find("skill_type_bg/icon2")->activeSelf());
  EXPECT_FALSE(cells->GetChild(2)->Find("skill_type_bg/icon0")->activeSelf());
  const float cell = Height(cells->GetChild(0));
  EXPECT_FLOAT_EQ(Height(c), head + cell * 2 + 10);
  // B: the missing kind 3 takes part too; the second partner has no label.
  SceneObject* bCells = b->Find("bg1/list")->GetChild(1)->FindChild("list");
  ASSERT_EQ(bCells->childCount(), 4);
  EXPECT_EQ(LabelOf(bCells->GetChild(2)->FindChild("pet_name")), "-1006073");
  EXPECT_EQ(LabelOf(bCells->GetChild(2)->FindChild("skill_name")), "name_s3");
  EXPECT_EQ(LabelOf(bCells->GetChild(3)->FindChild("pet_name")), "");

  // The same pet drawn again: both panels stay open, with their own bonds.
  hub_->InitPetRightData(Menu::btn_love, false);
  StepWithIo(2);
  EXPECT_THAT(RowNames(page), ElementsAre("103", "101", "102"));
  EXPECT_TRUE(Row(page, "103")->FindChild("bg1")->activeSelf());
  EXPECT_TRUE(Row(page, "102")->FindChild("bg1")->activeSelf());
  EXPECT_FALSE(Row(page, "101")->FindChild("bg1")->activeSelf());
  EXPECT_EQ(Row(page, "103")->Find("bg1/list")->childCount(), 2);
  EXPECT_FLOAT_EQ(Height(Row(page, "103")), head + cell * 2 + 10);

  // Another pet of the same kind closes them all.
  hub_->saveBattlePetInfo.attbattlePets = {7, 6, -1};
  hub_->SetCurrShowPet(Model::User::Me->GetPet(7), nullptr);
  page->InitPetLoveData();
  StepWithIo(2);
  for (const char* id : {"101", "102", "103"}) {
    EXPECT_FALSE(Row(page, id)->FindChild("bg1")->activeSelf()) << id;
    EXPECT_FLOAT_EQ(Height(Row(page, id)), head) << id;
  }
}

}  // namespace
