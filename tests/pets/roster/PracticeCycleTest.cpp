// [pets][roster][practice] A whole practice through the windows against the
// fake game server's practice conversation: the place window starts the
// first place, the server's notice turns the awakening button to its
// countdown, quicken after its priced box, collect at once with the points
// and light tips; the enter-game player's practice record.
#include <gmock/gmock.h>

#include "protocol/pet/NDCPractice.h"
#include "protocol/pet/PetTestSupport.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/PracticeScript.h"
#include "model/Pet.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetMainAwake.h"
#include "pets/roster/WinPetPracticePlaces.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Menu = WinPet::PET_MENU;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PracticeCycleTest : public pettest::PetTest {
 protected:
  void SetUp() override {
    WinPet::Register();
    RPP::RedPointManager::Register();
    pettest::PetTest::SetUp();
    if (HasFatalFailure()) return;
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    Model::User::InstallTableHooks();
    Constants().Practice_quicken = 7;
    Model::User::Me->GetPet(5)->isBaby = true;
    Model::User::Me->Diamond = 100;
    for (int32_t kind : {1, 2}) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = kind;
      row->prop_quality = 3;
      row->prop_icon = "pet" + std::to_string(kind);
      Config::PropData::PropConfigDic.Set(kind, row);
    }
    for (int32_t id : {11, 12, 13}) {
      auto row = std::make_shared<Config::PetPracticePlace>();
      row->Practice_place_id = id;
      row->place_time = 60;
      row->place_name = "place" + std::to_string(id);
      row->place_consume = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 2, 10}};  // 10 diamonds
      Config::PetPracticePlace::Configs.Set(id, row);
    }
    auto& data = *Model::User::Me->m_PracticeData;
    data.RefreshPlacesList = {11, 12, 13};
    data.NextRefreshTime = static_cast<int64_t>(now_) + 600;
    practice_ = std::make_unique<fixtures::PracticeScript>(*server_);
    practice_->SetNow(static_cast<int64_t>(now_));
    practice_->SetStart(static_cast<int64_t>(now_) + 600, 3661);
    // The re-draw once the start's next re-draw time has passed.
    practice_->SetPlaces({12, 11, 13}, static_cast<int64_t>(now_) + 86400);
  }
  void TearDown() override {
    StepWithIo(10);
    Config::PetPracticePlace::Configs.Clear();
    Qz::Tools::SetServerTimeSource(nullptr);
    pettest::PetTest::TearDown();
  }
  WinPetMainAwake* OpenPage() {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->SetParam(std::vector<std::any>{Menu::btn_awake, 0, 0, 0});
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    auto* hub = dynamic_cast<WinPet*>(info->Win());
    if (!hub) return nullptr;
    StepUntil([&] { return hub->pet_menu_detail[4].get() != nullptr; }, 300);
    SceneObject* page = hub->pet_menu_detail[4].get();
    return page ? page->GetComponent<WinPetMainAwake>() : nullptr;
  }
  bool Tap(SceneObject* object) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    return ui.Tap(object);
  }
  void Tick(double seconds) {
    now_ += seconds;
    pet()->PetAwakePracticeCountDownStep();
  }

  std::unique_ptr<fixtures::PracticeScript> practice_;
  double now_ = 8'000'000;
};

TEST_F(PracticeCycleTest, StartCountdownQuickenAndCollectThroughTheWindows) {
  WinPetMainAwake* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Model::Pet& five = *Model::User::Me->GetPet(5);
  // Go practising: the place window, whose start sends the first place.
  // `first`: the place the window offers first, once any re-draw it asks
  // for on opening has come back over loopback.
  auto start = [&](int32_t first) {
    ASSERT_TRUE(page->practice_btns[0]->activeSelf());
    ASSERT_TRUE(Tap(page->practice_btns[0].get()));
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetPropertyAwakePracticeInfo") != nullptr; }));
    ASSERT_TRUE(Pump([&] {
      const auto& offered = Model::User::Me->m_PracticeData->RefreshPlacesList;
      return !offered.empty() && offered.front() == first;
    }));
    StepWithIo(2);
    auto* places = dynamic_cast<WinPetPropertyAwakePracticeInfo*>(manager().GetWindow("WinPetPropertyAwakePracticeInfo"));
    ASSERT_NE(places, nullptr);
    practice_->SetNow(static_cast<int64_t>(now_));
    ASSERT_TRUE(Tap(places->goto_practice_btn.get()));
    const bool started = Pump([&] { return five.practiceData.state == 1; });
    ASSERT_TRUE(started);
    manager().CloseAllDialog();
    StepWithIo(2);
  };
  start(11);
  if (HasFatalFailure()) return;
  const auto starts = server_->ReceivedAs<Pb::Practice_PetStartPractice>(ClientType::Game, 160002);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].petid(), 5);
  EXPECT_EQ(starts[0].placeid(), 11);

  // The server's notice turns the button to its countdown; the next tick
  // counts it down.
  ASSERT_TRUE(page->practice_btns[1]->activeSelf());
  Tick(1);
  const std::string practising = Localization::GetString("-1005955").value_or("-1005955");
  EXPECT_EQ(LabelOf(page->practice_btns[1]->FindChild("Text")), practising + "\n01:01:01");

  // 61 s left: quicken asks for two minutes' price; its notice ends the
  // practice.
  Tick(3600);
  EXPECT_EQ(five.practiceData.awakePracticeCountDownTime, 61);
  ASSERT_TRUE(Tap(page->practice_btns[1].get()));
  StepWithIo(2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().front()->message(), Localization::StrFormat("-1000217", 14));
  Boxes().front()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return five.practiceData.state == 0; }));
  EXPECT_EQ(practice_->Count(160003), 1);

  // A second practice, at the first place of the server's re-draw, waits
  // out its time: collect goes at once, without a box; the points tip, then
  // the light tip half a second later.
  start(12);
  if (HasFatalFailure()) return;
  EXPECT_EQ(practice_->Count(160001), 1);
  EXPECT_EQ(server_->ReceivedAs<Pb::Practice_PetStartPractice>(ClientType::Game, 160002).back().placeid(), 12);
  Tick(3661);
  EXPECT_TRUE(page->practice_btns[1]->activeSelf());  // its end second
  Tick(1);
  StepWithIo(40);  // the red points' batch
  ASSERT_TRUE(page->practice_btns[2]->activeSelf());
  EXPECT_TRUE(page->practice_btns[2]->FindChild("RedPoint")->activeSelf());
  manager().CloseAllDialog();
  manager().CloseAllTips();
  StepWithIo(2);
  practice_->SetCollect({40, true, 70});
  practice_->SetHold(160004, true);
  ASSERT_TRUE(Tap(page->practice_btns[2].get()));
  EXPECT_TRUE(Boxes().empty());
  ASSERT_TRUE(Pump([&] { return practice_->Count(160004) == 1; }));
  practice_->Release(160004);
  ASSERT_TRUE(Pump([&] { return five.practiceData.state == 0 && !TipTexts().empty(); }));
  EXPECT_EQ(five.practiceData.point, 70);
  EXPECT_THAT(TipTexts(), ElementsAre(HasSubstr("-300490")));
  Step(0.6);
  Step();
  EXPECT_THAT(TipTexts(), ::testing::Contains(HasSubstr("-300491")));
  // The notice that ends it turns the button back without a tick.
  EXPECT_TRUE(page->practice_btns[0]->activeSelf());
}

TEST_F(PracticeCycleTest, AHeldStartGoesOnEveryPressAndChangesNothingUntilItsAnswerAndNotice) {
  practice_->SetHold(160002, true);
  auto* places = dynamic_cast<WinPetPropertyAwakePracticeInfo*>(
      OpenForPet5(MainWinFile::pet_property_awake_practice_info, "WinPetPropertyAwakePracticeInfo"));
  ASSERT_NE(places, nullptr);
  places->OnStartClick();
  places->OnStartClick();  // unanswered or not, each press goes
  ASSERT_TRUE(Pump([&] { return practice_->Count(160002) == 2; }));
  StepWithIo(5);
  EXPECT_EQ(practice_->Count(160002), 2);
  EXPECT_EQ(Model::User::Me->GetPet(5)->practiceData.state, 0);
  practice_->Release(160002);
  ASSERT_TRUE(Pump([&] { return Model::User::Me->GetPet(5)->practiceData.state == 1; }));
  EXPECT_EQ(Model::User::Me->m_PracticeData->NextRefreshTime, static_cast<int64_t>(now_) + 600);
}

}  // namespace
