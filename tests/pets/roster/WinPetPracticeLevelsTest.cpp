// [pets][roster][WinPetPropertyAwakeAddPractice] The practice-level window
// on the sample package against the fake game server: a group without a
// level, the cost colour at exactly enough points, the top level, a reset
// with nothing to reset.
#include <gmock/gmock.h>

#include "boot/pet/PetTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPracticeLevels.h"
#include "protocol/pet/practice.pb.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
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

TEST_F(WinPetPracticeLevelsTest, AGroupWithoutALevelShowsZeroAndExactlyEnoughPointsBuyTheNext) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  SceneObject* list = w->item_clone_list.get();
  ASSERT_EQ(list->childCount(), 3);  // the template and one row per group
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

TEST_F(WinPetPracticeLevelsTest, LevelUpAndResetSendNothingMoreWhileUnanswered) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  w->OnUpgradeClick();
  w->OnUpgradeClick();
  ASSERT_TRUE(Pump([&] { return Sent().size() == 1; }));
  StepWithIo(5);
  EXPECT_THAT(Sent(), ElementsAre(160006));
  Pb::Practice_AddPetPropLevel_Response up;
  up.set_petid(5);
  up.set_propid(7);
  up.set_lv(1);
  up.set_point(30);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, 160006, up));
  ASSERT_TRUE(Pump([] { return Model::User::Me->GetPet(5)->practiceData.GetPropLvDataValue(7) == 1; }));
  w->OnUpgradeClick();  // answered: the next level goes
  ASSERT_TRUE(Pump([&] { return Sent().size() == 2; }));

  Model::User::Me->Diamond = 100;
  for (int i = 0; i < 2; ++i) {
    w->OnResetClick();
    StepWithIo(2);
    ASSERT_FALSE(Boxes().empty());
    Boxes().back()->OnClickOK();
    StepWithIo(2);
  }
  ASSERT_TRUE(Pump([&] { return Sent().size() == 3; }));
  StepWithIo(5);
  EXPECT_THAT(Sent(), ElementsAre(160006, 160006, 160007));
}

}  // namespace
