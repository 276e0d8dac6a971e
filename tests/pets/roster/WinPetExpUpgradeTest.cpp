// [pets][roster][WinPetExpUpgrade] The experience window on the sample
// package against the fake game server: the hold's repeat steps and their
// stops (owned count, level cap), the empty confirm, the two kinds' requests
// and the practice-item answer's effect.
#include <gmock/gmock.h>

#include "pets/roster/RosterWindowTest.h"
#include "protocol/pet/PetTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetExpUpgrade.h"
#include "protocol/pet/pet.pb.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/TableHooks.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Window = WinPetExpUpgrade;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// A step about `cs` hundredths of a second after the press, to count n.
auto StepNear(int cs, int32_t n) { return Pair(::testing::AllOf(::testing::Ge(cs), ::testing::Le(cs + 5)), n); }

constexpr int32_t kSmall = 10010001, kBig = 10010002, kFood = 10020001;

class WinPetExpUpgradeTest : public pettest::PetTest {
 protected:
  void SetUp() override {
    WinPet::Register();
    pettest::PetTest::SetUp();
    if (HasFatalFailure()) return;
    savedLevels_ = Config::PetLvl::PetLvlConfigDic;
    Config::PetLvl::PetLvlConfigDic.Clear();
    for (int32_t lv = 1; lv <= 10; ++lv) {  // 100 experience per level
      auto row = std::make_shared<Config::PetLvl>();
      row->lvl_id = lv;
      row->pet_exp = 100;
      Config::PetLvl::PetLvlConfigDic.Set(lv, row);
    }
    Item(kSmall, 4, 30);
    Item(kBig, 4, 250);
    Item(kFood, 20, 10);
    Model::User::InstallTableHooks();  // the bag lists read the player through it, as after a login
    Model::User::Me->SetLv(5);
    auto& pet = *Model::User::Me->GetPet(5);
    pet.Lv = 3;
    pet.Exp = 20;
    Hold({{kSmall, 3}, {kBig, 1}, {kFood, 2}});
  }
  void TearDown() override {
    StepWithIo(10);
    Config::PetLvl::PetLvlConfigDic = savedLevels_;
    for (int32_t id : {kSmall, kBig, kFood}) Config::PropData::PropConfigDic.Remove(id);
    Config::TableHooks::currentPlayer = nullptr;
    pettest::PetTest::TearDown();
  }
  static void Item(int32_t id, int32_t kind, int32_t value) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type = 2;
    row->prop_type2 = kind;
    row->prop_quality = 2;
    row->prop_icon = "pet1";
    row->prop_use = {value};
    Config::PropData::PropConfigDic.Set(id, row);
  }
  static void Hold(std::initializer_list<std::pair<int32_t, int32_t>> stacks) {
    Pb::Bag bag;
    for (auto [id, num] : stacks) {
      auto* item = bag.add_pileitemslist();
      item->set_configid(id);
      item->set_instanceid(id);  // a known instance keeps its item: one per kind
      item->set_num(num);
    }
    Model::User::Me->InitPileItems(bag);
  }
  Window* Open(int32_t kind) {
    auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_Exp_upgrade, "WinPetExpUpgrade");
    info->SetParam(std::vector<std::any>{std::any(Model::User::Me->GetPet(5)), std::any(kind)});
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    StepWithIo(2);
    return dynamic_cast<Window*>(info->Win());
  }
  static int32_t Count(Window* w, int32_t id) { return w->ItemDataList.at(id).item_num; }
  // Frames of 0.01 s for `seconds`.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) Step(0.01);
  }
  // Frames of 0.01 s for `seconds` after a press; each change of the count
  // as (hundredths of a second since the press, new count).
  std::vector<std::pair<int, int32_t>> HoldFor(Window* w, int32_t id, double seconds) {
    std::vector<std::pair<int, int32_t>> changes;
    int32_t last = Count(w, id);
    for (int cs = 1; cs <= static_cast<int>(seconds * 100 + 0.5); ++cs) {
      Step(0.01);
      if (Count(w, id) != last) changes.emplace_back(cs, last = Count(w, id));
    }
    return changes;
  }
  Config::OrderedDict<int64_t, Config::Ptr<Config::PetLvl>> savedLevels_;
};

TEST_F(WinPetExpUpgradeTest, HoldingAddStepsAtTheFifthsThenEveryFrameAndStopsAtTheOwnedCount) {
  Window* w = Open(Window::PET);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ItemDataList.size(), 2u);  // the practice food is not offered
  SceneObject* cell = w->ItemDataList.at(kSmall).tran.get();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(LabelOf(cell->FindChild("Text")), "<color=#00a8ff>0</color>/3");
  EXPECT_FALSE(cell->FindChild("btn")->activeSelf());
  EXPECT_EQ(LabelOf(w->exe_text.get()), "20/100");

  // Three owned: steps at about 0.2, 0.4 and 0.6 s, then nothing more.
  w->PressItem(kSmall, true);
  EXPECT_THAT(HoldFor(w, kSmall, 1.2), ElementsAre(StepNear(20, 1), StepNear(40, 2), StepNear(60, 3)));
  EXPECT_TRUE(cell->FindChild("btn")->activeSelf());
  EXPECT_EQ(LabelOf(cell->FindChild("Text")), "<color=#00a8ff>3</color>/3");
  EXPECT_EQ(w->TempExp, 10);  // 20 + 90 took one level
  EXPECT_EQ(w->TempLv, 4);
  EXPECT_EQ(LabelOf(w->lv_text.get()), Localization::StrFormat("-1004140", 3, 4));
  EXPECT_EQ(LabelOf(w->exe_text.get()), "10/100");

  // Removing steps back below the level's start: the level drops with the
  // experience carried over; at zero the minus button hides and the hold ends.
  w->ReleaseItem();
  Run(0.3);
  w->PressItem(kSmall, false);
  EXPECT_THAT(HoldFor(w, kSmall, 1.0), ElementsAre(StepNear(20, 2), StepNear(40, 1), StepNear(60, 0)));
  EXPECT_EQ(w->TempLv, 3);
  EXPECT_EQ(w->TempExp, 20);
  EXPECT_FALSE(cell->FindChild("btn")->activeSelf());
  EXPECT_FALSE(w->IsPointerDown);
}

TEST_F(WinPetExpUpgradeTest, AfterFourFifthsTheHoldStepsEveryFrameOrTwo) {
  Hold({{kSmall, 40}});
  Window* w = Open(Window::PET);
  ASSERT_NE(w, nullptr);
  Model::User::Me->SetLv(10);
  w->PressItem(kSmall, true);
  const auto changes = HoldFor(w, kSmall, 1.0);
  ASSERT_GE(changes.size(), 6u);
  EXPECT_THAT(std::vector(changes.begin(), changes.begin() + 4),
              ElementsAre(StepNear(20, 1), StepNear(40, 2), StepNear(60, 3), StepNear(80, 4)));
  // From then on at most two frames lie between steps.
  for (size_t i = 5; i < changes.size(); ++i) EXPECT_LE(changes[i].first - changes[i - 1].first, 2);
}

TEST_F(WinPetExpUpgradeTest, AtTheLevelCapTheHoldEndsWithItsTipAndEmptyCountsSendNothing) {
  auto& pet = *Model::User::Me->GetPet(5);
  pet.Lv = 4;
  pet.Exp = 90;  // one level below the player's 5
  Window* w = Open(Window::PET);
  ASSERT_NE(w, nullptr);
  manager().CloseAllTips();

  w->OnConfirm();
  StepWithIo(2);
  EXPECT_THAT(TipTexts(), ElementsAre(HasSubstr("-300487")));
  manager().CloseAllTips();

  // The first item reaches the cap's level: the preview shows the cap, no
  // bar; the next step is refused.
  w->PressItem(kSmall, true);
  Run(0.3);
  EXPECT_EQ(Count(w, kSmall), 1);
  EXPECT_EQ(LabelOf(w->lv_text.get()), Localization::StrFormat("-1004140", 4, 5));
  EXPECT_EQ(LabelOf(w->exe_text.get()), Localization::GetString("-1004137").value_or("-1004137"));
  EXPECT_FLOAT_EQ(w->exe_slider->GetComponent<engine::Slider>()->value(), 0.0f);
  EXPECT_FALSE(w->IsPointerDown);
  Run(0.5);
  EXPECT_EQ(Count(w, kSmall), 1);
  EXPECT_THAT(TipTexts(), ElementsAre(HasSubstr("-1004136")));

  // Experience already past the cap level's need refuses at once.
  w->Close();
  StepWithIo(2);
  pet.Exp = 100;
  manager().CloseAllTips();
  w = Open(Window::PET);
  ASSERT_NE(w, nullptr);
  w->PressItem(kBig, true);
  Run(0.5);
  EXPECT_EQ(Count(w, kBig), 0);
  EXPECT_THAT(TipTexts(), ElementsAre(HasSubstr("-1004136")));
}

TEST_F(WinPetExpUpgradeTest, ThePetKindSendsTheItemMapOnEveryConfirmAndClosesOnTheAnswer) {
  Window* w = Open(Window::PET);
  ASSERT_NE(w, nullptr);
  // The confirm button and the background carry no click kind; the cancel
  // button is a close-type control.
  rostertest::ExpectNoClickKind({w->btn_ok.get(), w->gameObject()->Find("bg_close")});
  EXPECT_EQ(engine::testing::ClickKinds(w->gameObject()->Find("bg/btn_cancel")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::UICloseButton});
  // A tap let go during the first wait still steps once.
  for (int32_t id : {kSmall, kBig}) {
    w->PressItem(id, true);
    Run(0.1);
    w->ReleaseItem();
    Run(0.3);
  }
  ASSERT_EQ(Count(w, kSmall), 1);
  ASSERT_EQ(Count(w, kBig), 1);
  w->OnConfirm();
  w->OnConfirm();
  // The second confirm, before any answer, sends again.
  ASSERT_TRUE(Pump([&] { return server_->ReceivedAs<Pb::Pet_UseAddExpItem>(ClientType::Game, 30027).size() == 2; }));
  StepWithIo(5);
  const auto sent = server_->ReceivedAs<Pb::Pet_UseAddExpItem>(ClientType::Game, 30027);
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& request : sent) {
    EXPECT_EQ(request.id(), 5);
    EXPECT_EQ(request.items().size(), 2u);
    EXPECT_EQ(request.items().at(kSmall), 1);
    EXPECT_EQ(request.items().at(kBig), 1);
  }

  engine::Ref<Window> ref(w);
  Pb::Pet_UseAddExpItem_Response answer;
  ASSERT_TRUE(SendUntilView(30027, answer, NDCPet::kRevPetUseAddExpItem));
  StepWithIo(3);
  EXPECT_FALSE(ref);
}

TEST_F(WinPetExpUpgradeTest, ThePracticeItemKindPreviewsPointsAndItsAnswerChangesOnlyThePetsPoint) {
  Window* w = Open(Window::JD);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ItemDataList.size(), 1u);
  EXPECT_FALSE(w->exe_slider->activeSelf());
  EXPECT_EQ(LabelOf(w->btn_ok->FindChild("Text")), Localization::GetString("-1004141").value_or("-1004141"));
  // No count chosen: nothing is sent and nothing shown.
  manager().CloseAllTips();
  w->OnConfirm();
  w->PressItem(kFood, true);
  HoldFor(w, kFood, 1.0);
  EXPECT_EQ(Count(w, kFood), 2);
  EXPECT_EQ(LabelOf(w->lv_text.get()), Localization::StrFormat("-1004138", 20));
  EXPECT_TRUE(TipTexts().empty());
  w->OnConfirm();
  ASSERT_TRUE(Pump([&] { return server_->ReceivedAs<Pb::Pet_UsePracticeItem>(ClientType::Game, 30055).size() == 1; }));
  const auto sent = server_->ReceivedAs<Pb::Pet_UsePracticeItem>(ClientType::Game, 30055);
  EXPECT_EQ(sent[0].petid(), 5);
  EXPECT_EQ(sent[0].items().at(kFood), 2);

  engine::Ref<Window> ref(w);
  ClearTrace();
  Pb::Pet_UsePracticeItem_Response answer;
  answer.set_petid(5);
  answer.set_point(77);
  ASSERT_TRUE(SendUntilView(30055, answer, NDCPet::kRevPetUsePracticeItemResponse));
  StepWithIo(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Model::User::Me->GetPet(5)->practiceData.point, 77);
  EXPECT_THAT(events(), ::testing::Not(::testing::Contains("event:54")));
}

TEST_F(WinPetExpUpgradeTest, ThePracticeItemKindWithoutItemsTips) {
  Hold({{kSmall, 1}});
  Window* w = Open(Window::JD);
  ASSERT_NE(w, nullptr);
  manager().CloseAllTips();
  w->OnConfirm();
  StepWithIo(2);
  EXPECT_THAT(TipTexts(), ElementsAre(HasSubstr("-300487")));
}

// The equipment kind: strengthen items against the worn equipment's
// strengthen level up to its equ_max; its confirm sends nothing.
TEST_F(WinPetExpUpgradeTest, TheEquipmentKindPreviewsTheStrengthenLevelUpToItsCapAndSendsNothing) {
  constexpr int32_t kStone = 10030001, kSword = 3001;
  const auto savedMains = Config::EquipmentMain::EquipmentMainConfigDic;
  const auto savedLevels = Config::EquipmentLvl::EquipmentLvlConfigDic;
  auto main = std::make_shared<Config::EquipmentMain>();
  main->equ_id = kSword;
  main->equ_max = 3;
  Config::EquipmentMain::EquipmentMainConfigDic.Set(kSword, main);
  for (int32_t lv = 1; lv <= 5; ++lv) {  // 50 strengthen experience per level
    auto row = std::make_shared<Config::EquipmentLvl>();
    row->lvl_id = lv;
    row->equ_exp = 50;
    Config::EquipmentLvl::EquipmentLvlConfigDic.Set(lv, row);
  }
  Item(kStone, 5, 30);
  auto sword = std::make_shared<Config::PropData>();
  sword->prop_id = kSword;
  sword->prop_type = 3;  // equipment: one record per piece
  Config::PropData::PropConfigDic.Set(kSword, sword);
  Hold({{kStone, 4}, {kSmall, 1}});
  Pb::Bag bag;
  Pb::Item* worn = bag.add_nopileitemslist();
  worn->set_configid(kSword);
  worn->set_instanceid(7001);
  worn->set_num(1);
  Pb::EquipInfo state;
  state.set_instid(7001);
  state.set_configid(kSword);
  state.set_strenglv(1);
  state.set_petid(5);
  worn->set_dataex(state.SerializeAsString());
  Model::User::Me->InitNoPileItems(bag);
  Model::User::Me->GetPet(5)->EquipId = 7001;

  Window* w = Open(Window::EQUIP);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ItemDataList.size(), 1u);  // the strengthen stone only
  EXPECT_EQ(LabelOf(w->lv_text.get()), Localization::StrFormat("-1004139", 1));
  EXPECT_EQ(LabelOf(w->exe_text.get()), "1/50");  // from the upgrade level, 1
  // 1 + 30 + 30 + 30 + 30: levels 2 and then 3, the cap, shown with 0; the
  // next step is refused with the equipment's cap tip.
  manager().CloseAllTips();
  w->PressItem(kStone, true);
  Run(1.5);  // four steps by 0.8 s, the refusal next, its tip shown for 2 s
  EXPECT_EQ(Count(w, kStone), 4);
  EXPECT_EQ(LabelOf(w->lv_text.get()), Localization::StrFormat("-1004140", 1, 3));
  EXPECT_EQ(LabelOf(w->exe_text.get()), Localization::GetString("-1004137").value_or("-1004137"));
  EXPECT_THAT(TipTexts(), ElementsAre(HasSubstr("-1004135")));
  w->OnConfirm();
  StepWithIo(5);
  EXPECT_TRUE(server_->ReceivedAs<Pb::Pet_UseAddExpItem>(ClientType::Game, 30027).empty());
  EXPECT_TRUE(server_->ReceivedAs<Pb::Pet_UsePracticeItem>(ClientType::Game, 30055).empty());
  EXPECT_NE(manager().GetWindow("WinPetExpUpgrade"), nullptr);
  w->Close();
  StepWithIo(3);
  Config::EquipmentMain::EquipmentMainConfigDic = savedMains;
  Config::EquipmentLvl::EquipmentLvlConfigDic = savedLevels;
  for (int32_t id : {kStone, kSword}) Config::PropData::PropConfigDic.Remove(id);
}

}  // namespace
