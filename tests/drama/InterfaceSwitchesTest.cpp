// The shows outside the dramas that hide the map's interface and bring it
// back (the pet evolution show, the handbook's new-entry scene), on the
// client's own wiring with the real HUD.

#include <gtest/gtest.h>

#include "DramaFixture.h"
#include "engine/ui/Canvas.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "pets/roster/PetShowHooks.h"

namespace dramatest {
namespace {

using Stage = NewIllustrationStage;

class InterfaceSwitchesTest : public DramaFixture {};

TEST_F(InterfaceSwitchesTest, TheEvolutionShowHidesTheHudAndThePromptsThatStandOverTheMap) {
  WinHome* home = WiredHome();
  ASSERT_NE(home, nullptr);
  engine::SceneObject* hud = home->_masterControl.get();
  ASSERT_TRUE(hud && hud->activeSelf());
  ASSERT_TRUE(PetShowHooks::showHomeInterface);
  PetShowHooks::showHomeInterface(false);
  EXPECT_FALSE(hud->activeSelf());
  // Gathering, postcard and chest prompts; a gate's stays for the show.
  EXPECT_EQ(PromptsHidden(), (std::vector<bool>{true, false, true, true}));
  PetShowHooks::showHomeInterface(true);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(PromptsHidden(), std::vector<bool>(4, false));
}

TEST_F(InterfaceSwitchesTest, TheHandbookSceneSwitchesTheHudAndFindsTheWorldCanvas) {
  WinHome* home = WiredHome();
  ASSERT_NE(home, nullptr);
  engine::SceneObject* hud = home->_masterControl.get();
  ASSERT_TRUE(Stage::Hooks::controlHomeActive && Stage::Hooks::worldCanvas);
  Stage::Hooks::controlHomeActive(false);
  EXPECT_FALSE(hud->activeSelf());
  Stage::Hooks::controlHomeActive(true);
  EXPECT_TRUE(hud->activeSelf());
  // The card hangs under the main object's world canvas.
  EXPECT_EQ(Stage::Hooks::worldCanvas(), nullptr) << "no canvas yet";
  auto* canvas = engine::SceneObject::Create("WorldCanvas")->AddComponent<engine::Canvas>();
  main_->WorldCanvas = engine::Ref<engine::Canvas>(canvas);
  EXPECT_EQ(Stage::Hooks::worldCanvas(), canvas->gameObject());
}

}  // namespace
}  // namespace dramatest
