// [home][WinHome] The HUD as the map scene opens it (the sample package's
// "homeui"/"home" with the map type), logged in on the fake game server:
// its pet button opens the pet window over it, or shows the no-pet tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/dungeon/WinCopyBattle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "home/WinHome.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "support/UiDriver.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/OwnDramas.h"
#include "world/WinMinMap.h"

namespace {

constexpr const char* kPetButton = "MasterControl/RightDown/Mask/ButtonGroup/BT_Pet";
constexpr const char* kContent = "MasterControl";

class WinHomeTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    WinHome::Register();
    // The dungeon page a copy-map HUD adds, and the mini map every HUD adds.
    engine::ComponentRegistry::Register<WinCopyBattle>("WinCopyBattle");
    RosterWindowTest::SetUp();
    // Plug templates the sample package does not hold yet.
    AllowError("创建WinPlug失败");
  }

  WinHome* OpenHome(int32_t mapType) {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(mapType))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome.get() != nullptr; })) return nullptr;
    Step();  // its first frame: the button is bound
    return WinHome::OpenedHome.get();
  }
  bool TapPet(WinHome* home) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    return ui.Tap(home->gameObject()->Find(kPetButton));
  }
};

TEST_F(WinHomeTest, ThePetButtonOpensThePetWindowOverTheHud) {
  WinHome* home = OpenHome(2);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->MapType(), MapScene::MapType::Copy);
  EXPECT_EQ(manager().GetWindow("WinHome"), home);

  ASSERT_TRUE(TapPet(home));
  ASSERT_TRUE(StepUntil([] { return WinPet::Find() != nullptr; }));
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_EQ(WinHome::OpenedHome.get(), home);

  // Gone with its window: the reference.
  WinPet::Find()->Close();
  home->Close();
  StepWithIo(3);
  EXPECT_EQ(WinHome::OpenedHome.get(), nullptr);
}

TEST_F(WinHomeTest, WithoutAnIdentifiedPetThePetButtonShowsTheNoPetTip) {
  const std::optional<std::string> noPet = Localization::GetString("-1005687");
  ASSERT_TRUE(noPet) << "the sample package's text of the no-pet tip";
  for (const auto& [id, pet] : Model::User::Me->PetBagDic()) pet->isIndentify = false;
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->MapType(), MapScene::MapType::Global);

  ASSERT_TRUE(TapPet(home));
  StepWithIo(3);
  EXPECT_EQ(WinPet::Find(), nullptr);
  const auto tips = TipTexts();
  EXPECT_NE(std::find(tips.begin(), tips.end(), *noPet), tips.end());
}

TEST_F(WinHomeTest, WhileTheOwnCutscenePlaysOnlyTheCutsceneMayShowTheHudAndAHideAlwaysRuns) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  engine::SceneObject* content = home->gameObject()->Find(kContent);
  ASSERT_NE(content, nullptr);
  std::vector<bool> told;
  Messenger::Listener listener;
  listener.AddListener<bool>(WinHome::kShowOrHideEvent,
                             Messenger::Callback<bool>([&](bool show) { told.push_back(show); }));

  OwnDramas dramas({102});
  DramaManager::PlayMyDrama(102);  // the own cutscene
  ASSERT_TRUE(DramaManager::MyDrama());
  home->ControlHomeActive(false, false);
  EXPECT_FALSE(content->activeSelf());
  home->ControlHomeActive(true, false);  // refused: no change, no word
  EXPECT_FALSE(content->activeSelf());
  home->ControlHomeActive(true, true);
  EXPECT_TRUE(content->activeSelf());
  OwnDramas::EndOwnDrama();
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  listener.RemoveAllListener();
}

TEST_F(WinHomeTest, AfterABattleTheHudStaysHiddenWhileThePetWindowIsOpen) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  engine::SceneObject* content = home->gameObject()->Find(kContent);
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(TapPet(home));
  ASSERT_TRUE(StepUntil([] { return WinPet::Find() != nullptr; }));
  home->ControlHomeActive(false, false);

  home->BattleEnd();
  EXPECT_FALSE(content->activeSelf());

  WinPet::Find()->Close();
  ASSERT_TRUE(StepUntil([] { return WinPet::Find() == nullptr; }));
  home->BattleEnd();
  EXPECT_TRUE(content->activeSelf());
}

}  // namespace
