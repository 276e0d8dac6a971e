// [guides][ThreeTaskGuide][SecondCombatSkillRelease] The battle skill
// guides over a battle window registered by its class name on a small
// sample template with the first skill slot: the hand and talk on the slot,
// the waits for the window and the slot's "enable", the restraint talk and
// how each guide ends on the battle's events.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "guides/scripts/BattleSkillGuides.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/battle/fight.pb.h"

namespace {

using guidetest::Ends;
using guidetest::GuideEnding;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

// Adds nothing to MainWin. It exists to be registered under "WinBattle", the name by which the
// tests here create the battle window and look it up.
class TestBattleWindow : public MainWin {};

// Ends of the paths are compared with the parent included, because both item0 and item1 hold a
// node called "enable" and that name alone would not tell which slot the hand is on.
constexpr const char* kSlot = "item0/enable";

class BattleSkillGuidesTest : public GuideTest {
 protected:
  // A fatal failure in the base SetUp only returns from that function, so it is checked here
  // before anything is built on it. The registration is skipped when the name is already taken,
  // since this runs before each test of the process.
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    if (!engine::ComponentRegistry::Find("WinBattle")) engine::ComponentRegistry::Register<TestBattleWindow>("WinBattle");
    // Writes one node as JSON text. The children come as text already joined with ", ", which is
    // how item0 and item1 go in as one argument; the default empty text gives a leaf with an empty
    // children list.
    const auto node = [](const char* name, const std::string& children = "") {
      return std::string(R"({"name": ")") + name +
             R"(", "rectTransform": {"sizeDelta": [120, 120]}, "components": [{"type": "Image", "fields": {"raycastTarget": true}}], "children": [)" +
             children + "]}";
    };
    // Battle is the template's root, so lookups from the window's object start one level below it,
    // at offset/right/skill/list. A changed name here must be changed in those lookups too.
    const std::string tree =
        node("Battle", node("offset", node("right", node("skill", node("list", node("item0", node("enable")) + ", " +
                                                                             node("item1", node("enable")))))));
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / "guide-battle", "guide_battle_ui",
                                              {{"templates/Battle.json", tree}});
    ASSERT_TRUE(packed);
    // The key has to be the bundle name that OpenBattle passes to CreateWindow.
    BundleLoader::bundlesLoaded.Set("guide_battle_ui", packed);
  }
  // Opens the battle window; `enabled` false leaves the first slot's
  // "enable" off (the skill not usable yet).
  MainWin* OpenBattle(bool enabled = true, bool withSlot = true) {
    manager().CreateWindow("guide_battle_ui", "Battle", "WinBattle")->Open();
    Pump([this] { return manager().GetWindow("WinBattle") != nullptr; });
    MainWin* battle = manager().GetWindow("WinBattle");
    // If the window has not come by the end of the pump, the slot stays null, neither change below
    // is made and the result is null.
    engine::SceneObject* slot = battle ? battle->gameObject()->Find("offset/right/skill/list/item0/enable") : nullptr;
    // Destroyed at once rather than switched off: a missing slot and a disabled one are different
    // cases, the first completing guide 3 and the second keeping a guide waiting.
    if (slot && !withSlot) engine::DestroyImmediate(slot);
    if (slot && withSlot && !enabled) slot->SetActive(false);
    return battle;
  }
  // Returns the opening as an action, so the window comes when the runner reaches that step and
  // not while the step list is being built. It also fills battle_, which Enable and CloseBattle
  // use when they run.
  std::function<void()> Open(bool enabled = true, bool withSlot = true) {
    return [this, enabled, withSlot] { battle_ = OpenBattle(enabled, withSlot); };
  }
  // Needs an Open step before it that kept the slot, because the slot is looked up and used
  // without a null check.
  std::function<void()> Enable() {
    return [this] { battle_->gameObject()->Find("offset/right/skill/list/item0/enable")->SetActive(true); };
  }
  std::function<void()> CloseBattle() {
    return [this] { manager().CloseWindow(battle_); };
  }
  // The message is a local passed by address, so listeners can use it only during the broadcast.
  // The source is kept as a bare pointer and must outlive the step, as literals and constants do.
  static std::function<void()> HpChange(const char* source) {
    return [source] {
      Pb::Fight_HPChange change;
      change.set_sourceskillid(source);
      Messenger::Broadcast("BossHPChange", &change);
    };
  }
  static std::function<void()> BattleEnd(int32_t type, bool won) {
    return [type, won] { Messenger::Broadcast("BattleFinishNotify", type, won); };
  }
  // The assertion leaves only this helper: a guide that did not start fails the test, but the
  // caller still goes on.
  void StartGuide(int32_t id) {
    AddGuide(id, {{3}});
    guides().CheckGuideTrigger();
    ASSERT_NE(Running(id), nullptr);
  }
  MainWin* battle_ = nullptr;
};

// Has no input of its own. Tests copy it and set .in to whatever should bring the hand, either
// opening the window or enabling the slot.
const GuideStep kHint{.name = "the slot's hand", .shows = Shows::Hand, .target = kSlot, .talk = "-1004581",
                      .pos = engine::Vector2{473, -120}};

TEST_F(BattleSkillGuidesTest, ThreeWaitsForTheSlotAndTalksOnEachRestraint) {
  StartGuide(ThreeTaskGuide::kGuideId);
  GuideStepRunner run(*this, ThreeTaskGuide::kGuideId);
  GuideStep waiting{.name = "slot not usable", .in = Open(false), .shows = Shows::None};
  GuideStep hint = kHint;
  hint.in = Enable();
  // Each step builds on the state left by the one before. The release clears the talk first, so
  // the blank talk after "other_1" shows that a change from another source is ignored, and the
  // same event with kSourceSkill then brings the restraint talk.
  ASSERT_TRUE(run.Run({
      waiting,
      {.name = "still waiting", .in = run.Wait(2), .shows = Shows::None},
      hint,
      {.name = "a release hides all", .in = run.Event("Fight_ReleaseSkillResponse"), .shows = Shows::None, .talk = ""},
      {.name = "another unit's change", .in = HpChange("other_1"), .talk = ""},
      {.name = "restraint", .in = HpChange(ThreeTaskGuide::kSourceSkill), .talk = "-1004582",
       .pos = engine::Vector2{270, 15}},
      {.name = "talk hides", .in = run.Wait(1), .talk = "-1004582"},
      {.name = "restraint again", .in = [this] { HpChange(ThreeTaskGuide::kSourceSkill)(); }, .talk = "-1004582"},
      {.name = "another battle's end", .in = BattleEnd(2, false)},
  }));
  // The last step ended a battle of type 2, which does not end this guide; with type 3 it would
  // have, as the "3 lost" case below shows.
  run.ExpectEnd(Ends::LeftRunning);
  // 3 s after the first change, however many came.
  Wait(1.5);
  run.ExpectEnd(Ends::Completed);
}

// The parameter is the guide's id and the case name. The name is also the key into the test's
// table, so the two spellings must agree; "already completed" has no entry because it is handled
// before the table.
class BattleSkillEndings : public BattleSkillGuidesTest,
                           public ::testing::WithParamInterface<std::tuple<int32_t, std::string>> {};

TEST_P(BattleSkillEndings, EndAsTheirTableSays) {
  const auto [id, name] = GetParam();
  // The manager refuses a completed guide, so its direct start never reaches the guide's own
  // check. Building the guide by hand and calling Start does: it closes itself, is not running and
  // reports nothing.
  if (id == SecondCombatSkillRelease::kGuideId && name == "already completed") {
    Model::User::Me->CompleteGuidesList.push_back(SecondCombatSkillRelease::kGuideId);
    guides().StartDirect(SecondCombatSkillRelease::kGuideId);  // skipped by the manager itself
    auto guide = std::make_shared<SecondCombatSkillRelease>(AddGuide(id, {{3}}));
    guide->Start();
    EXPECT_TRUE(guide->closed());
    EXPECT_EQ(Running(id), nullptr);
    EXPECT_EQ(Completions(id), 0);
    return;
  }
  StartGuide(id);
  GuideStepRunner run(*this, id);
  GuideStep hint = kHint;
  hint.in = Open();
  GuideStep enabledLater = kHint;
  enabledLater.in = Enable();
  // Built after the runner because its steps refer to it; only the entry named by the parameter is
  // played. In "35 end before the pointer" the battle ends while the slot is still disabled, the
  // guide takes no notice, and enabling the slot still brings the hand. In "35 window closes
  // first" the 0.3 s wait lets the guide find the window before it goes.
  const std::map<std::string, GuideEnding> table{
      {"3 won", {"3 won", {hint, {.name = "won", .in = BattleEnd(3, true)}}, Ends::Completed}},
      {"3 lost", {"3 lost", {hint, {.name = "lost", .in = BattleEnd(3, false)}}, Ends::ClosedUnreported}},
      {"3 no slot", {"3 no slot", {{.name = "no slot", .in = Open(true, false)}}, Ends::Completed}},
      {"35 release",
       {"35 release",
        {hint, {.name = "", .in = run.Wait(0.2)}, {.name = "answer", .in = run.Event("Fight_ReleaseSkillResponse")}},
        Ends::Completed}},
      {"35 any battle end",
       {"35 any battle end",
        {hint, {.name = "", .in = run.Wait(0.2)}, {.name = "lost", .in = BattleEnd(1, false)}},
        Ends::Completed}},
      {"35 disabled slot",
       {"35 disabled slot",
        {{.name = "disabled", .in = Open(false), .shows = Shows::None},
         {.name = "later", .in = run.Wait(3), .shows = Shows::None}},
        Ends::LeftRunning}},
      {"35 end before the pointer",
       {"35 end before the pointer",
        {{.name = "disabled", .in = Open(false), .shows = Shows::None},
         {.name = "ends, unseen", .in = BattleEnd(3, true), .shows = Shows::None},
         enabledLater},
        Ends::LeftRunning}},
      {"35 window closes first",
       {"35 window closes first",
        {{.name = "disabled", .in = Open(false), .shows = Shows::None},
         {.name = "seen", .in = run.Wait(0.3), .shows = Shows::None},
         {.name = "closes", .in = CloseBattle()}},
        Ends::ClosedUnreported}},
  };
  run.RunEnding(table.at(name));
}

INSTANTIATE_TEST_SUITE_P(
    Guides, BattleSkillEndings,
    ::testing::Values(std::tuple{3, std::string("3 won")}, std::tuple{3, std::string("3 lost")},
                      std::tuple{3, std::string("3 no slot")}, std::tuple{35, std::string("35 release")},
                      std::tuple{35, std::string("35 any battle end")}, std::tuple{35, std::string("35 disabled slot")},
                      std::tuple{35, std::string("35 end before the pointer")},
                      std::tuple{35, std::string("35 window closes first")},
                      std::tuple{35, std::string("already completed")}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must be unique, so "3 no
      // slot" becomes "3_no_slot". Two case names differing only in punctuation would clash.
      std::string name = std::get<1>(info.param);
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
