// [pets][roster][WinPetPropertyAwakeAddPractice] The practice-level window
// on the sample package against the fake game server: a group without a
// level, the cost colour at exactly enough points, the top level, a reset
// with nothing to reset, a server level outside the ladder, the red points.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "pets/roster/RosterWindowTest.h"
#include "protocol/pet/PetTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPracticeLevels.h"
#include "net/Messenger.h"
#include "protocol/pet/practice.pb.h"
#include "support/UiDriver.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Window = WinPetPropertyAwakeAddPractice;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WinPetPracticeLevelsTest : public pettest::PetTest {
 protected:
  void SetUp() override {
    WinPet::Register();
    RPP::RedPointManager::Register();
    pettest::PetTest::SetUp();
    if (HasFatalFailure()) return;
    auto row = [](int32_t group, int32_t lv, int32_t cost) {
      auto r = std::make_shared<Config::PetPracticePop>();
      r->Practice_Pop_group = group;
      r->Practice_Pop_lev = lv;
      r->Pop_consume = cost;
      r->Practice_Pop_Name = "group" + std::to_string(group);
      return r;
    };
    Config::PetPracticePop::PetPracticePopList = {{row(7, 1, 10), row(7, 2, 20)}, {row(9, 1, 5)}};
    Constants().Reset_Pop = 30;
    Model::User::Me->GetPet(5)->practiceData.point = 10;
  }
  void TearDown() override {
    StepWithIo(10);
    Config::PetPracticePop::PetPracticePopList.clear();
    pettest::PetTest::TearDown();
  }
  Window* Open() {
    return dynamic_cast<Window*>(OpenForPet5(MainWinFile::pet_property_awake_add_practice, "WinPetPropertyAwakeAddPractice"));
  }
  std::vector<uint32_t> Sent() {
    std::vector<uint32_t> out;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == 160006 || p.id == 160007) out.push_back(p.id);
    return out;
  }
};

TEST(PracticeLevelBonus, EveryBonusRowReadsAsHundredthsOfAPerCent) {
  struct Case {
    std::vector<Config::Array<int32_t>> rows;
    const char* want;
  };
  // The first number of the row (the property kind) does not change the form.
  for (const Case& c : {Case{{}, "0"}, Case{{{1, 7, 250}}, "2.50%"}, Case{{{2, 9, 250}, {1, 7, 100}}, "2.50%"},
                        Case{{{3, 11, 5}}, "0.05%"}}) {
    Config::PetPracticePop row;
    row.add_prop = Config::Array<Config::Array<int32_t>>(c.rows);
    EXPECT_EQ(Window::BonusText(row), c.want);
  }
}

TEST_F(WinPetPracticeLevelsTest, AGroupWithoutALevelShowsZeroAndExactlyEnoughPointsBuyTheNext) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  SceneObject* list = w->item_clone_list.get();
  ASSERT_EQ(list->childCount(), 3);  // the template and one row per group
  rostertest::ExpectNoClickKind({w->reset_practice_btn.get(), w->upgrade_practice_btn.get(),
                                 w->gameObject()->Find("bg_close"), list->GetChild(1)});
  EXPECT_EQ(LabelOf(list->GetChild(1)->Find("lv")), "lv:0/2");
  EXPECT_EQ(LabelOf(w->curr_lv_text.get()), Localization::StrFormat("-1004130", 0));
  EXPECT_EQ(LabelOf(w->curr_lv_info_text.get()), Localization::GetString("-1004134").value_or("-1004134"));
  EXPECT_EQ(LabelOf(w->consume_practice_num.get()), Localization::StrFormat("-1004132", "#00a8ff", 10, 10));
  EXPECT_STREQ(Window::CostColour(9, 10), "#ff0000");
  w->OnUpgradeClick();
  ASSERT_TRUE(Pump([&] { return Sent().size() == 1; }));
  Pb::Practice_AddPetPropLevel sent;
  for (const auto& p : server_->Received(ClientType::Game))
    if (p.id == 160006) sent.ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
  EXPECT_EQ(sent.propid(), 7);
}

TEST_F(WinPetPracticeLevelsTest, TheTopLevelAndAnEmptyResetSendNothing) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  // Nothing to reset: a tip, nothing sent.
  w->OnResetClick();
  StepWithIo(2);
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().front()->OnClickOK();
  StepWithIo(3);
  EXPECT_THAT(TipTexts(), ::testing::Contains(Localization::GetString("-300299").value_or("-300299")));

  Model::User::Me->GetPet(5)->practiceData.SetPropLvDataValue(9, 1);
  w->save_choose_index = 1;
  w->Redraw();
  EXPECT_FALSE(w->next_lv_bg0->activeSelf());
  EXPECT_TRUE(w->next_lv_bg1->activeSelf());
  w->OnUpgradeClick();
  StepWithIo(3);
  EXPECT_THAT(TipTexts(), ::testing::Contains(Localization::GetString("-300301").value_or("-300301")));
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(WinPetPracticeLevelsTest, LevelUpAndResetSendOnEveryPressAnsweredOrNot) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  w->OnUpgradeClick();
  w->OnUpgradeClick();
  ASSERT_TRUE(Pump([&] { return Sent().size() == 2; }));
  EXPECT_THAT(Sent(), ElementsAre(160006, 160006));
  Pb::Practice_AddPetPropLevel_Response up;
  up.set_petid(5);
  up.set_propid(7);
  up.set_lv(1);
  up.set_point(30);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, 160006, up));
  ASSERT_TRUE(Pump([] { return Model::User::Me->GetPet(5)->practiceData.GetPropLvDataValue(7) == 1; }));

  Model::User::Me->Diamond = 100;
  for (int i = 0; i < 2; ++i) {
    w->OnResetClick();
    StepWithIo(2);
    ASSERT_FALSE(Boxes().empty());
    Boxes().back()->OnClickOK();
    StepWithIo(2);
  }
  ASSERT_TRUE(Pump([&] { return Sent().size() == 4; }));
  StepWithIo(5);
  EXPECT_THAT(Sent(), ElementsAre(160006, 160006, 160007, 160007));
}

// A level from the server outside the group's ladder never reads past its
// rows: above the top it is the top level, below zero it is level 0.
TEST_F(WinPetPracticeLevelsTest, AServerLevelOutsideTheLadderIsShownAsItsNearestEnd) {
  struct Case {
    int32_t lv;
    bool top;
  };
  for (const Case c : {Case{5, true}, Case{2, true}, Case{-3, false}}) {
    SCOPED_TRACE(c.lv);
    Model::User::Me->GetPet(5)->practiceData.SetPropLvDataValue(7, c.lv);  // group 7 has two rows
    Window* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(LabelOf(w->item_clone_list->GetChild(1)->Find("lv")), fmt::format("lv:{}/2", c.lv));
    EXPECT_EQ(w->next_lv_bg0->activeSelf(), !c.top);
    EXPECT_EQ(w->next_lv_bg1->activeSelf(), c.top);
    if (c.top) {
      EXPECT_EQ(LabelOf(w->consume_practice_num.get()), "");
    } else {
      EXPECT_EQ(LabelOf(w->curr_lv_info_text.get()), Localization::GetString("-1004134").value_or("-1004134"));
      EXPECT_EQ(LabelOf(w->next_lv_text.get()), Localization::StrFormat("-1004131", 1));
    }
    w->Close();
    StepWithIo(3);
  }
}

// The level-up button carries the chosen group's red point, each row its own
// group's; the rows show the top row's picture.
TEST_F(WinPetPracticeLevelsTest, TheButtonAndTheRowsCarryTheirGroupsRedPoints) {
  Config::PetPracticePop::PetPracticePopList[1].back()->Practice_Pop_Icon = "pet_13080001_s";
  auto& data = Model::User::Me->GetPet(5)->practiceData;
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  SceneObject* list = w->item_clone_list.get();
  SceneObject* button = w->upgrade_practice_btn->FindChild("RedPoint");
  SceneObject* row0 = list->GetChild(1)->FindChild("RedPoint");
  SceneObject* row1 = list->GetChild(2)->FindChild("RedPoint");
  ASSERT_TRUE(button && row0 && row1);
  data.AddPracticeRedPoints = {false, true};
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_修行等级升级);
  StepWithIo(40);  // the red points are checked in a batch a second later
  EXPECT_FALSE(button->activeSelf());  // group 0 is chosen
  EXPECT_FALSE(row0->activeSelf());
  EXPECT_TRUE(row1->activeSelf());
  auto* pic = list->GetChild(2)->Find("pic")->GetComponent<engine::Image>();
  EXPECT_TRUE(StepUntil([&] { return pic->sprite() != nullptr; }));
  EXPECT_EQ(list->GetChild(1)->Find("pic")->GetComponent<engine::Image>()->sprite(), nullptr);  // no icon named

  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(list->GetChild(2)));
  StepWithIo(40);
  EXPECT_TRUE(list->GetChild(2)->Find("choose")->activeSelf());
  EXPECT_FALSE(list->GetChild(1)->Find("choose")->activeSelf());
  // The button's point is checked again on its event, then for group 1.
  EXPECT_FALSE(button->activeSelf());
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_修行等级升级);
  StepWithIo(40);
  EXPECT_TRUE(button->activeSelf());
}

}  // namespace
