// [guides][FinishPetUpStar] The star-up guide made directly over the real
// HUD and the real pet window on the sample package, the role logged in on
// the fake game server with two pets in its line-up: the walk from the HUD's
// pet button through the star page and the star-up's success window to the
// back button, the shortcut when the pet window already shows the star page,
// the way home, and the hidden HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GuideFixture.h"
#include "fixtures/gameserver/PetGrowthScript.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "actors/HomeWindow.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "guides/WinGuide.h"
#include "guides/scripts/PetGuidesHud.h"
#include "guides/scripts/PetGuidesLineUp.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/rank/NDCRank.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowInfo.h"

namespace {

using guidetest::GuideTest;
using Menu = WinPet::PET_MENU;

constexpr int32_t kGuideId = 3010;

class PetUpStarGuideTest : public GuideTest {
 protected:
  void SetUp() override {
    WinPet::Register();
    NDCPet::Register();
    NDCRank::Register();
    RPP::RedPointManager::Register();
    shapeUser_ = [this](Pb::User& user) {
      fixtures::PlayerRecordBuilder builder(42, "Ash");
      builder.Pet(fixtures::PetRecord(5, 1, 10, 500)).Pet(fixtures::PetRecord(6, 2, 11, 600));
      builder.LineUp(1, {5, 6, -1});
      Pb::User pets = builder.Build();
      // Bred pets: a wild pet has no star page.
      for (Pb::Pet& pet : *pets.mutable_pets()) pet.set_isbaby(true);
      user.set_lv(20);
      *user.mutable_pets() = pets.pets();
      *user.mutable_battlecon() = pets.battlecon();
      user_ = user;
    };
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    PictureItems({1, 2});
    // A star-up row for each line-up pet's next star: the star page shows
    // its star-up button.
    for (int64_t id : {5, 6}) {
      const Model::Pet* pet = Model::User::Me->GetPet(id);
      ASSERT_NE(pet, nullptr);
      const auto kind = Config::PetData::GetPetData(pet->ProtoId);
      auto star = std::make_shared<Config::PetStarup>();
      star->starup_id = static_cast<int32_t>((kind ? kind->pet_starup : 0) + pet->StageLv * 10 + pet->StarLv);
      star->starup_consume = {{1, 1, 0}};
      Config::PetStarup::PetStarupConfigDic.Set(star->starup_id, star);
    }
    roster_ = std::make_unique<fixtures::PetRosterScript>(*server_, *account_, user_);
    growth_ = std::make_unique<fixtures::PetGrowthScript>(*server_, user_);
  }
  void TearDown() override {
    if (guide_ && !guide_->closed()) guide_->Close();
    StepWithIo(10);
    Config::PropData::PropConfigDic.Clear();
    Config::PetStarup::PetStarupConfigDic.Clear();
    growth_.reset();
    roster_.reset();
    GuideTest::TearDown();
  }

  WinHome* home() const { return WinHome::OpenedHome.get(); }
  WinPet* PetWindow() { return manager().GetWindow<WinPet>(); }
  FinishPetUpStar& StartGuide(int32_t force = 0) {
    guide_ = std::make_shared<FinishPetUpStar>(AddGuide(kGuideId, {{3}}, 100, force));
    guide_->Start();
    return *guide_;
  }
  // Waits until the guide's hand is on the control named `name`.
  bool PointsAt(const std::string& name) {
    return Pump([&] { return guide_->pointed() && guide_->pointed()->name() == name; });
  }
  // The talk bubble's text, "" while it is hidden.
  std::string Talk() const {
    WinGuide* window = guide_->window();
    engine::SceneObject* bubble = window ? window->talk.get() : nullptr;
    if (!bubble || !bubble->activeSelf()) return "";
    engine::SceneObject* label = bubble->Find("Textbox/Text");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }
  static std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

  Pb::User user_;
  std::unique_ptr<fixtures::PetRosterScript> roster_;
  std::unique_ptr<fixtures::PetGrowthScript> growth_;
  std::shared_ptr<FinishPetUpStar> guide_;
};

TEST_F(PetUpStarGuideTest, TheWalkLeadsThroughTheStarPageAndTheSuccessWindowToTheBackButton) {
  FinishPetUpStar& guide = StartGuide();
  ASSERT_FALSE(guide.closed());
  ASSERT_TRUE(PointsAt("BT_Pet"));
  EXPECT_EQ(Talk(), TextOf("-1004520"));
  // The soft guide leaves each tap to the control: the pet button opens the
  // pet window on its property page, the hand moves to the star tab.
  ASSERT_TRUE(Driver().Tap(guide.pointed()));
  ASSERT_TRUE(PointsAt("btn_star"));
  EXPECT_EQ(guide.pointed(), PetWindow()->gameObject()->Find(FinishPetUpStar::kStarTab));
  EXPECT_EQ(Talk(), TextOf("-1004521"));
  // Once the pet window has slid in.
  Wait(1.1);
  ASSERT_TRUE(Driver().Tap(guide.pointed()));
  ASSERT_TRUE(PointsAt("btn_progress"));
  EXPECT_EQ(PetWindow()->currPetMenu, Menu::btn_star);
  EXPECT_EQ(guide.pointed(), PetWindow()->gameObject()->Find(FinishPetUpStar::kStarUp));
  EXPECT_EQ(Talk(), TextOf("-1004522"));

  // The star-up goes to the server; its answer opens the success window,
  // which the hand points at as a whole.
  ASSERT_TRUE(Driver().Tap(guide.pointed()));
  ASSERT_TRUE(Pump([&] {
    auto* shown = manager().GetWindow<WinPetUpgradeSuccessEffect>();
    return shown && guide.pointed() == shown->gameObject();
  }));
  EXPECT_EQ(Talk(), TextOf("-100632"));
  EXPECT_EQ(Completions(kGuideId), 0);
  ASSERT_TRUE(Driver().Tap(guide.pointed()));
  ASSERT_TRUE(PointsAt("btn_back"));
  EXPECT_EQ(guide.pointed(), PetWindow()->gameObject()->Find(PetHudGuide::kPetBack));
  EXPECT_EQ(Talk(), TextOf("-1004524"));
  ASSERT_TRUE(Driver().Tap(guide.pointed()));
  ASSERT_TRUE(Pump([&] { return guide.closed(); }));
  EXPECT_EQ(guide.window(), nullptr);
  EXPECT_EQ(Completions(kGuideId), 1);
}

TEST_F(PetUpStarGuideTest, APetWindowOpenedOnTheStarPageGetsTheHandStraightOnTheStarUpButton) {
  FinishPetUpStar& guide = StartGuide();
  ASSERT_TRUE(PointsAt("BT_Pet"));
  // The player goes another way, straight to the star page.
  ASSERT_TRUE(WinPet::OpenWinPetPage(std::vector<std::any>{Menu::btn_star, 0, 0, 0, WinPet::JUMP_PAGE::NONE}));
  ASSERT_TRUE(Pump([&] { return PetWindow() && PetWindow()->currPetMenu == Menu::btn_star; }));
  ASSERT_TRUE(PointsAt("btn_progress"));
  EXPECT_EQ(guide.pointed(), PetWindow()->gameObject()->Find(FinishPetUpStar::kStarUp));
  EXPECT_EQ(Talk(), TextOf("-1004522"));
  EXPECT_EQ(Completions(kGuideId), 0);

  // The player leaves without starring up: back home, the guide is done.
  Wait(1.1);
  ASSERT_TRUE(Driver().Tap(PetWindow()->gameObject()->Find(PetHudGuide::kPetBack)));
  ASSERT_TRUE(Pump([&] { return guide.closed(); }));
  EXPECT_EQ(guide.window(), nullptr);
  EXPECT_EQ(Completions(kGuideId), 1);
}

TEST_F(PetUpStarGuideTest, AHiddenHudClosesTheGuideUnreported) {
  FinishPetUpStar& guide = StartGuide(1);
  ASSERT_TRUE(PointsAt("BT_Pet"));
  HomeWindow::ControlHomeActive(false);
  ASSERT_TRUE(Pump([&] { return guide.closed(); }));
  EXPECT_EQ(guide.window(), nullptr);
  EXPECT_EQ(Completions(kGuideId), 0);
  HomeWindow::ControlHomeActive(true);
}

}  // namespace
