// [family][windows] The family battle's panel: the fight button's rule as a
// table, the family list's choice and order, and the 2030407 list kept by a
// panel made through the client's registration (its handle ends with it).
#include <gtest/gtest.h>

#include <string>

#include "FamilyFixture.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "family/WinFamilyBattleResult.h"
#include "family/WinGuildBattle.h"
#include "tasks/WinTask.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"

namespace familytest {
namespace {

namespace M = PbID::Message;
using Opponent = WinGuildBattle::Opponent;

// Builds one family record from an id and a map of city to score. The name follows the id, so 8002
// becomes "F8002". An empty map leaves the family with no score entry at all, which the list rules
// below treat separately from an entry of 0.
Pb::Family_Battle_FamilyInfo Family(int64_t id, std::map<int32_t, double> scores) {
  Pb::Family_Battle_FamilyInfo family;
  family.set_id(id);
  family.set_name("F" + std::to_string(id));
  for (const auto& [city, score] : scores) (*family.mutable_scores())[city] = score;
  return family;
}

// Calls the static rule directly, with no window. An Opponent is given as role id, family id, the
// time its cooldown ends and its position; the player is role 42 of family 8001, standing at the
// origin.
TEST(GuildBattleRulesTest, FightButtonFollowsFamilyCooldownAndDistance) {
  const engine::Vector3 here{0, 0, 0};
  const double now = 1000;
  // Seconds and metres are both rounded up: 0.2 s left reads "1s" and 10.1 away reads "11米". Both
  // limits are inclusive, so a cooldown ending exactly now is over and a distance of exactly 10
  // still allows the fight. With no target, or the player as target, the text is empty.
  const struct {
    const char* name;
    std::optional<Opponent> target;
    const char* text;
    bool interactable;
  } cases[] = {
      {"nobody selected", std::nullopt, "", false},
      {"the player", Opponent{42, 900, 0, {1, 0, 0}}, "", false},
      {"same family", Opponent{7, 8001, 0, {1, 0, 0}}, "同一家族", false},
      {"cooldown 0.2 s left", Opponent{7, 8002, now + 0.2, {1, 0, 0}}, "1s", false},
      {"cooldown just over", Opponent{7, 8002, now, {1, 0, 0}}, "决斗", true},
      {"10.0 away", Opponent{7, 8002, 0, {10, 0, 0}}, "决斗", true},
      {"10.1 away", Opponent{7, 8002, 0, {10.1f, 0, 0}}, "11米", false},
  };
  for (const auto& c : cases) {
    // Names the table row in a failure message, since all rows share the same two expectations.
    SCOPED_TRACE(c.name);
    const auto button = WinGuildBattle::FightButtonFor(42, 8001, here, c.target, now);
    EXPECT_EQ(button.text, c.text);
    EXPECT_EQ(button.interactable, c.interactable);
  }
}

// The own family is listed whatever its score; another family needs a score above 0 in the city
// asked for, here city 3.
TEST(GuildBattleRulesTest, FamilyListHoldsTheOwnFamilyAndOthersAboveZero) {
  std::map<int64_t, Pb::Family_Battle_FamilyInfo> families;
  families[8001] = Family(8001, {});               // own, no score here
  families[8002] = Family(8002, {{3, 12.9}});
  families[8003] = Family(8003, {{3, 0}});         // 0: not listed
  families[8004] = Family(8004, {{4, 50}});        // another city only
  families[8005] = Family(8005, {{3, 40}});
  families[8006] = Family(8006, {{3, 0.4}});  // above 0, shown as 0
  // The order is by rising id and not by score: 8005 with 40 comes after 8002 with 12.9. The
  // filter looks at the uncut score, which is why 8006 with 0.4 gets in although it is displayed
  // as 0.
  EXPECT_EQ(WinGuildBattle::ListedFamilies(families, 8001, 3), (std::vector<int64_t>{8001, 8002, 8005, 8006}));
  // The fraction is cut off, not rounded: 12.9 gives 12.
  EXPECT_EQ(WinGuildBattle::ScoreIn(families[8002], 3), 12);
  // A city without an entry counts as 0.
  EXPECT_EQ(WinGuildBattle::ScoreIn(families[8002], 9), 0);
}

class GuildBattlePanelTest : public FamilyFixture {};

// The list is delivered twice, the second time shorter, to show that a new list replaces the kept
// one and is not merged into it.
TEST_F(GuildBattlePanelTest, KeepsTheCompleteFamilyListWhileItLives) {
  engine::SceneObject* node = engine::SceneObject::Create("guild_battle");
  // Added by its registered name, not by its type, so the cast also proves that the name leads to
  // a WinGuildBattle.
  auto* panel = dynamic_cast<WinGuildBattle*>(node->AddComponent(WinGuildBattle::kClassName));
  ASSERT_NE(panel, nullptr);
  Step();
  Pb::Family_Battle_Familys list;
  *list.add_families() = Family(8001, {{1, 3}});
  *list.add_families() = Family(8002, {{1, 5}});
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleFamilys, list));
  EXPECT_EQ(panel->familyDatas.size(), 2u);
  // Removes one element from index 0, which is family 8001, so that only 8002 is left to send.
  list.mutable_families()->DeleteSubrange(0, 1);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleFamilys, list));
  // Must stop the test on failure, because the next line reads the first element and an empty map
  // has none.
  ASSERT_EQ(panel->familyDatas.size(), 1u);
  EXPECT_EQ(panel->familyDatas.begin()->first, 8002);
  // No map scene: no score.
  EXPECT_EQ(panel->GetFamilyScore(8002), 0);
  // Destroys the node at once, so the delivery that follows already runs without the panel. A
  // handler left registered would then be called on a destroyed object.
  engine::DestroyImmediate(node);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleFamilys, list));  // nobody listens any more
}

// The task tracker from the sample's own template: while its family battle
// panel shows, the panel keeps the tracker's task list and task button hidden.
TEST_F(GuildBattlePanelTest, TheTrackersBattlePanelHidesItsTaskListAndButton) {
  // The class has to be registered before AddComponent can find it by the name "WinTask".
  WinTask::Register();
  auto tmpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("task_ui", "Task");
  ASSERT_NE(tmpl, nullptr);
  engine::SceneObject* root = engine::Instantiate(*tmpl);
  ASSERT_NE(root->AddComponent("WinTask"), nullptr);
  engine::SceneObject* list = root->Find("MasterControl/ControlChildObj/TaskPanel");
  engine::SceneObject* button = root->Find("MasterControl/ControlChildObj/ToggleGroup/BT_Task_Toggle_OFF");
  engine::SceneObject* battle = root->Find("MasterControl/ControlChildObj/FamilyBattle");
  ASSERT_TRUE(list && button && battle);
  engine::SceneObject* node = engine::SceneObject::Create("guild_battle");
  // The battle panel sits on a separate node outside the tracker's tree, so it has to reach the
  // tracker's objects from there.
  ASSERT_NE(node->AddComponent(WinGuildBattle::kClassName), nullptr);
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    battle->SetActive(shown);
    // Both objects are switched on again in each pass. In the first pass they must stay on, and in
    // the second only the panel can have hidden them.
    list->SetActive(true);
    button->SetActive(true);
    StepFrames(3);
    EXPECT_EQ(list->activeSelf(), !shown);
    EXPECT_EQ(button->activeSelf(), !shown);
  }
  engine::DestroyImmediate(node);
  engine::DestroyImmediate(root);
}

// The arguments are the current time and then the revive time. At 1020 the revive time of 1013 has
// passed by 7 s, and the result is 0, not -7.
TEST(FamilyBattleResultRulesTest, ReviveCountdownCutsToWholeSeconds) {
  EXPECT_EQ(WinFamilyBattleResult::ReviveSecondsLeft(1000, 1013), 13);
  EXPECT_EQ(WinFamilyBattleResult::ReviveSecondsLeft(1000.3, 1013), 12);  // 12.7 s left
  EXPECT_EQ(WinFamilyBattleResult::ReviveSecondsLeft(1013, 1013), 0);
  EXPECT_EQ(WinFamilyBattleResult::ReviveSecondsLeft(1020, 1013), 0);
}

// Nothing here sets a revive time, so the window opens in its plain form: failure part off, return
// button on, and the first of the two tabs showing.
TEST_F(GuildBattlePanelTest, ResultWindowWithoutAReviveShowsTheReturnAndKeepsTheFamilies) {
  manager()
      .CreateWindow(BundlePath::camp_ui, MainWinFile::FamilyBattleResult, WinFamilyBattleResult::kClassName)
      ->SetShowCoverBack(false)
      .Open();
  MainWin* win = nullptr;
  // Opening takes some frames, so the lambda asks for the window on each try and keeps the pointer
  // it finds in win.
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow(WinFamilyBattleResult::kClassName)) != nullptr; }));
  Step();
  auto* result = dynamic_cast<WinFamilyBattleResult*>(win);
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->waiting);
  EXPECT_FALSE(win->gameObject()->Find("BG/Failure")->activeSelf());
  EXPECT_TRUE(win->gameObject()->Find("BG/Return")->activeSelf());
  EXPECT_TRUE(win->gameObject()->Find("BG/TheFamilyWas")->activeSelf());
  EXPECT_FALSE(win->gameObject()->Find("BG/IndividualRanking")->activeSelf());

  Pb::Family_Battle_Familys list;
  *list.add_families() = Family(8001, {{1, 3}});
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleFamilys, list));
  EXPECT_EQ(result->familyDatas.size(), 1u);

  // Paid revives within a second of an accepted one are not sent.
  result->PressPaidRevive();
  // This second press comes at once after the first and must be swallowed, so the count below
  // reaches 1 and not 2.
  result->PressPaidRevive();
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBattleClearReviveCd) == 1; }));
  // Lets the one-second limit run out. The forty steps together have to last longer than that
  // second, so shorter steps would need a higher count.
  for (int i = 0; i < 40; ++i) Step();
  result->PressPaidRevive();
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBattleClearReviveCd) == 2; }));
  // Gives a surplus request time to arrive before the exact count is checked.
  Settle();
  EXPECT_EQ(Sent(M::FamilyBattleClearReviveCd), 2u);
}

// The paid revive sounds as kind Other; the free revive takes taps, as a
// common button, only once the revive time has come, and then closes.
TEST_F(GuildBattlePanelTest, TheRevivePanelsButtonsTakeTheirKindsAndTheFreeOneWaitsForTheTime) {
  using Kind = UIPointerEventTrigger::UIType;
  double now = 1000000;
  // The source holds a reference to the local variable now, so changing now moves the clock, and
  // the source must be removed before this test returns.
  Qz::Tools::SetServerTimeSource([&now] { return now; });
  engine::SceneObject* own = engine::SceneObject::Create("me");
  Player* me = own->AddComponent<Player>();
  me->familyBattleReliveTime = 1000002;
  // Set before the window opens, so that it finds a revive two seconds ahead (1000002 against
  // 1000000) and shows the failure part.
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(me);
  manager()
      .CreateWindow(BundlePath::camp_ui, MainWinFile::FamilyBattleResult, WinFamilyBattleResult::kClassName)
      ->SetShowCoverBack(false)
      .Open();
  MainWin* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow(WinFamilyBattleResult::kClassName)) != nullptr; }));
  Step();
  engine::SceneObject* paid = win->gameObject()->Find("BG/Failure/Confrim");
  engine::SceneObject* free = win->gameObject()->Find("BG/Failure/Relive");
  ASSERT_TRUE(paid && free);
  EXPECT_TRUE(win->gameObject()->Find("BG/Failure")->activeSelf());
  EXPECT_EQ(engine::testing::ClickKinds(paid), std::vector<Kind>{Kind::Other});
  // While the countdown runs the free button has no click kind at all.
  EXPECT_TRUE(engine::testing::ClickKinds(free).empty());
  // The return button and the two tabs take no click kind.
  for (const char* path : {"BG/Return", "BG/Left/theFamilyWas_Btn", "BG/Left/individualRanking_Btn"})
    EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()->Find(path)), std::vector<Kind>{Kind::Other}) << path;
  // Lands exactly on the revive time, which is enough for the free revive.
  now += 2;
  // The paid button disappearing marks the change of state; only after it is the free button's
  // kind checked.
  ASSERT_TRUE(Pump([&] { return !paid->activeSelf(); }));
  EXPECT_EQ(engine::testing::ClickKinds(free), std::vector<Kind>{Kind::CommonButton});
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(free));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow(WinFamilyBattleResult::kClassName) == nullptr; }));
  // The shared handle is emptied before its player is destroyed, so the manager is not left
  // holding a character that is gone.
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(own);
  Qz::Tools::SetServerTimeSource(nullptr);
}

}  // namespace
}  // namespace familytest
