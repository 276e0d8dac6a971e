// [guides][ThirdTaskGuide] Guide 39's task and gacha stretches over the real
// HUD tracker and a gacha window registered by its class name on a small
// sample template: the row's rectangle, the single draw that waits for the
// player's own tap, the reward's close leading to the back button, and the
// task's completion heard only from the back button on; then the pet
// stretch through the real pet window for a player with one pet.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "guides/scripts/ThirdTaskGuide.h"
#include "model/Gashapon.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "protocol/rank/NDCRank.h"
#include "tables/ItemTables.h"
#include "ui/redpoint/RedPointManager.h"
#include "net/Messenger.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

class TestGashapon : public MainWin {};

class ThirdTaskGuideTest : public GuideTest {
 protected:
  ThirdTaskGuideTest() { held_ = {10002}; }
  void SetUp() override {
    WinPet::Register();
    NDCRank::Register();
    RPP::RedPointManager::Register();
    // The role's one pet, in its attack line-up: no second pet to add.
    shapeUser_ = [this](Pb::User& user) {
      fixtures::PlayerRecordBuilder builder(42, "Ash");
      builder.Pet(fixtures::PetRecord(5, 1, 10, 500)).LineUp(1, {5, -1, -1});
      Pb::User pets = builder.Build();
      user.set_lv(10);
      *user.mutable_pets() = pets.pets();
      *user.mutable_battlecon() = pets.battlecon();
      *user.mutable_defbattlecon() = pets.defbattlecon();
      user_ = user;
    };
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    if (!engine::ComponentRegistry::Find("WinGashapon")) engine::ComponentRegistry::Register<TestGashapon>("WinGashapon");
    const auto button = [](const char* name, int x) {
      return std::string(R"({"name": ")") + name + R"(", "rectTransform": {"sizeDelta": [160, 60], "anchoredPosition": [)" +
             std::to_string(x) + R"(, -200]}, "components": [{"type": "Image", "fields": {"raycastTarget": true}}]})";
    };
    const std::string tree = R"({"name": "Gashapon", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "fields": {"raycastTarget": true}}], "children": [)" +
                             button("Single", 300) + ", " + button("Back", -500) + "]}";
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / "guide-gashapon", "guide_gashapon_ui",
                                              {{"templates/Gashapon.json", tree}});
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set("guide_gashapon_ui", packed);
    AddGuide(ThirdTaskGuide::kGuideId, {{5, 10002}}, 100, 1);
    guides().CheckGuideTrigger();
    ASSERT_TRUE(Pump([] { return Window(39) && Window(39)->currEventTrigger; }));
    win_ = Window(39);
    PictureItems({1});
    roster_ = std::make_unique<fixtures::PetRosterScript>(*server_, *account_, user_);
  }
  void TearDown() override {
    StepWithIo(10);
    Config::PropData::PropConfigDic.Clear();
    roster_.reset();
    GuideTest::TearDown();
  }
  Pb::User user_;
  std::unique_ptr<fixtures::PetRosterScript> roster_;
  MainWin* OpenGacha() {
    manager().CreateWindow("guide_gashapon_ui", "Gashapon", "WinGashapon")->Open();
    Pump([this] { return manager().GetWindow("WinGashapon") != nullptr; });
    MainWin* gacha = manager().GetWindow("WinGashapon");
    for (const char* name : {"Single", "Back"}) {
      auto* trigger = gacha->gameObject()->Find(name)->AddComponent<UIPointerEventTrigger>();
      trigger->AddClickListener(UIPointerCallback([this, name](engine::PointerEventData&) { taps_.push_back(name); }));
    }
    return gacha;
  }
  bool TapHole() {
    Wait(1.2);
    return Driver().Tap(win_->RectangleRrCircle ? win_->RectGuideMask.get() : win_->forceGudieMask.get());
  }
  engine::SceneObject* Pointed() const { return win_->currEventTrigger ? win_->currShowHand.get() : nullptr; }
  WinGuide* win_ = nullptr;
  std::vector<std::string> taps_;
};

TEST_F(ThirdTaskGuideTest, TheTaskAndGachaStretchesPointInTurn) {
  GuideStepRunner run(*this, ThirdTaskGuide::kGuideId);
  MainWin* gacha = nullptr;
  const auto removeTask = [this] {
    Pb::Task_TasksStateRemoved_Notify removal;
    auto* entry = removal.add_tasktasksstateremovednotify();
    entry->set_key(10002);
    entry->mutable_value()->set_id(10002);
    ASSERT_TRUE(PushUntilView(PbID::ToUInt(PbID::Message::TaskTaskStateRemoved), removal, "RecTaskStateRemoved"));
  };
  const std::string row = "Content/10002";
  ASSERT_TRUE(run.Run({
      {.name = "T2 the row in a rectangle", .shows = Shows::Rect, .target = row, .callback = Takes::Callback},
      {.name = "T2 tap", .in = run.Tap()},
      // G1..G3: the gacha window in front: its single draw, in a circle,
      // with its talk.
      {.name = "G3 the single draw",
       .in = [&] { gacha = OpenGacha(); Messenger::Broadcast("GashponStart"); },
       .shows = Shows::Circle, .target = "Gashapon/Single", .callback = Takes::Callback, .talk = "-1004533",
       .pos = engine::Vector2{249, -127}},
      // G4: 5 s without a touch, the idle count-down taps the draw itself.
      {.name = "G4 the idle count-down draws", .in = run.Wait(8), .shows = Shows::None},
      // A completion of 10002 before the back button is not heard.
      {.name = "early completion", .in = run.Event("OnTaskCompleted", int32_t{10002}), .shows = Shows::None},
      // G8: the reward window's end points at the gacha's back button.
      {.name = "G8 back", .in = run.Event("WinGashaponRewardShowDestroy"), .shows = Shows::Circle,
       .target = "Gashapon/Back", .callback = Takes::Callback, .talk = "-1004524", .pos = engine::Vector2{-232, 169}},
      {.name = "G9 tap back", .in = run.Tap(), .callback = Takes::Nothing},
  }));
  EXPECT_EQ(taps_, (std::vector<std::string>{"Single", "Back"})) << "each tap reached its control";
  EXPECT_NE(Running(39), nullptr);
  manager().CloseWindow(gacha);
  Settle(3);
  // From the back button on, the task's completion completes and closes.
  removeTask();
  run.ExpectEnd(Ends::Completed);
}

// The pet stretch on the real pet window: the HUD's pet button (or the
// switch first), the storage, the bag with its close button hidden and no
// hand while the line-up holds the role's one pet (the pet window's back
// button still closes the bag), the follow toggle, the back button, then
// the row again.
TEST_F(ThirdTaskGuideTest, ThePetStretchLeadsThroughThePetWindowAndLetsAOnePetPlayerLeaveTheBag) {
  GuideStepRunner run(*this, ThirdTaskGuide::kGuideId);
  MainWin* gacha = nullptr;
  const char* petBtn = ThirdTaskGuide::kPetBtn;
  const char* switchBtn = ThirdTaskGuide::kSwitch;
  WinHome* home = WinHome::OpenedHome.get();
  ASSERT_TRUE(run.Run({
      {.name = "the row", .shows = Shows::Rect, .target = "Content/10002"},
      {.name = "tap", .in = run.Tap()},
      {.name = "the draw", .in = [&] { gacha = OpenGacha(); Messenger::Broadcast("GashponStart"); },
       .shows = Shows::Circle, .target = "Gashapon/Single"},
      {.name = "tap the draw", .in = run.Tap(), .shows = Shows::None},
      {.name = "back", .in = run.Event("WinGashaponRewardShowDestroy"), .shows = Shows::Circle, .target = "Gashapon/Back"},
      {.name = "tap back", .in = run.Tap()},
      // The wait for the HUD has no time limit.
      {.name = "a long stay in the gacha", .in = run.Wait(75)},
  }));
  const bool folded = home->IsClickSwitchBtn();
  std::vector<GuideStep> steps{{.name = "the HUD again", .in = [&] { manager().CloseWindow(gacha); }}};
  if (folded) {
    steps.push_back({.name = "the switch", .shows = Shows::Circle, .target = switchBtn, .talk = "-1004576",
                     .pos = engine::Vector2{398, -174}});
    steps.push_back({.name = "tap the switch", .in = run.Tap()});
  }
  steps.push_back({.name = "the pet button", .shows = Shows::Circle, .target = petBtn, .callback = Takes::Callback,
                   .talk = "-1004519", .pos = engine::Vector2{398, -174}});
  steps.push_back({.name = "tap it: the pet window", .in = run.Tap()});
  steps.push_back({.name = "the storage", .shows = Shows::Circle,
                   .target = ThirdTaskGuide::kWarehouse, .talk = "-1004538", .pos = engine::Vector2{264, -190}});
  steps.push_back({.name = "tap the storage", .in = run.Tap()});
  steps.push_back({.name = "the bag, its close kept back", .in = run.Wait(0.5), .shows = Shows::None});
  ASSERT_TRUE(run.Run(steps));
  WinPet* pet = manager().GetWindow<WinPet>();
  ASSERT_NE(pet, nullptr);
  auto* bag = pet->GetWinPlug<WinPetSubsetBag>();
  ASSERT_NE(bag, nullptr);
  engine::SceneObject* close = bag->gameObject()->Find("bg/bg/close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf()) << "hidden until a second pet is in the line-up";
  ASSERT_TRUE(run.Run({{.name = "one pet: still no hand", .in = run.Wait(2), .shows = Shows::None}}));
  EXPECT_FALSE(close->activeSelf());
  // The toggle is pointed at whether or not it shows.
  pet->gameObject()->Find(ThirdTaskGuide::kFollow)->SetActive(false);
  ASSERT_TRUE(run.Run({
      {.name = "the pet window's back button closes the bag",
       .in = [&] { ASSERT_TRUE(Driver().Tap(pet->gameObject()->Find(ThirdTaskGuide::kPetBack))); }},
      {.name = "the follow toggle",
       .in = run.Wait(0.5),
       .shows = Shows::Circle,
       .target = ThirdTaskGuide::kFollow,
       .talk = "-1004550",
       .pos = engine::Vector2{0, 140}},
      {.name = "tap it",
       .in = run.Tap(),
       .shows = Shows::Circle,
       .target = ThirdTaskGuide::kPetBack,
       .talk = "-1004524",
       .pos = engine::Vector2{-232, 200}},
      {.name = "tap back: the row again", .in = run.Tap(), .shows = Shows::Rect, .target = "Content/10002"},
  }));
  ASSERT_TRUE(RemoveTask(10002));
  run.ExpectEnd(Ends::Completed);
}

}  // namespace
