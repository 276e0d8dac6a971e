// [guides][GuideManager][GuideBase] The guide manager's trigger passes as
// the client registers them: the condition kinds, the gates, the passes on
// events, direct starts, the end of every guide with the map scene, and
// one completion per guide id on the fake game server.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "guides/scripts/TaskRowGuides.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "boot/sdk/SDKInterface.h"
#include "battle/dungeon/DungeonHooks.h"
#include "pets/roster/PetShowHooks.h"
#include "tables/ConstantTables.h"
#include "world/MapBattle.h"
#include "world/MapGuideEvents.h"
#include "world/MapSceneManager.h"

namespace {

using guidetest::GuideTest;
using Outcome = GuideManager::Outcome;

// A battle that only stands on the map scene.
class StandingBattle : public MapBattle {
 public:
  int64_t BattleGroundId() const override { return 1; }
  const std::string& BattleToken() const override { return token_; }
  int64_t NowTime() const override { return 0; }
  void update() override {}
  void CloseBattle() override {}
  int32_t BattleKind() const override { return 1; }

 private:
  std::string token_;
};

class GuideManagerTest : public GuideTest {
 protected:
  GuideManagerTest() { held_ = {10021, 10008}; }
  void Pass() { guides().CheckGuideTrigger(); }
};

TEST_F(GuideManagerTest, ConditionKindsPassFailOrDecide) {
  auto link = std::make_shared<Config::HyperlinkItem>();
  link->id = 1;
  link->type = 1;  // the pet window
  Config::HyperlinkItem::HyperlinkConfigDic.Set(1, link);
  Model::User::Me->CompleteGuidesList = {7};
  struct Case {
    std::vector<int32_t> cond;
    Outcome expected;
  };
  const Case cases[] = {
      {{1, 5}, Outcome::Pass},          {{1, 21}, Outcome::Fail},         // level 20
      {{2, 999}, Outcome::Fail},        {{3}, Outcome::Pass},
      {{4, 1}, Outcome::Fail},          {{5, 10021}, Outcome::Pass},      {{5, 999}, Outcome::Fail},
      {{6, 1}, Outcome::Fail},          {{7, 7}, Outcome::Pass},          {{7, 8}, Outcome::Fail},
      {{8, 1}, Outcome::Fail},          // the HUD is in front, not the pet window
      {{9}, Outcome::Fail},             {{10}, Outcome::Fail},            {{11}, Outcome::Pass},
      {{14}, Outcome::Fail},            {{15}, Outcome::Fail},            {{16}, Outcome::Fail},
      {{17}, Outcome::Pass},            {{18}, Outcome::Pass},            {{19, 999, 10100}, Outcome::Fail},
      {{19, 10021, 10100}, Outcome::Final}, {{19, 10021, 10101}, Outcome::Fail}, {{77}, Outcome::Pass},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GuideManager::Evaluate(c.cond), c.expected) << "kind " << c.cond[0] << " " << (c.cond.size() > 1 ? c.cond[1] : 0);

  // Kinds 17 and 18 follow the preferences other screens store.
  engine::PlayerPrefs::SetInt("FirstCopy42", 1);
  engine::PlayerPrefs::SetInt("FirstGashapon42", 1);
  EXPECT_EQ(GuideManager::Evaluate({17}), Outcome::Fail);
  EXPECT_EQ(GuideManager::Evaluate({18}), Outcome::Fail);

  // Level 5, a battle, task 999 done: the battle decides, 999 is not asked.
  auto row = AddGuide(2100, {{1, 5}, {15}, {2, 999}});
  EXPECT_FALSE(GuideManager::Candidate(*row));
  MapSceneManager::Sington().nowMapScene->battle = std::make_shared<StandingBattle>();
  EXPECT_TRUE(GuideManager::Candidate(*row));
  MapSceneManager::Sington().nowMapScene->battle = nullptr;

  // With no window in front, kind 8 passes whatever its link.
  manager().CloseWindow(WinHome::OpenedHome.get());
  Settle(2);
  ASSERT_EQ(manager().FocusNormalWin(), nullptr);
  EXPECT_EQ(GuideManager::Evaluate({8, 424242}), Outcome::Pass);
  Config::HyperlinkItem::HyperlinkConfigDic.Clear();
}

TEST_F(GuideManagerTest, GatesStopThePass) {
  struct Gate {
    const char* name;
    std::function<void()> close, open;
  };
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  std::shared_ptr<GuideBase> forced;
  const Gate gates[] = {
      {"no map scene", [] { MapSceneManager::Sington().nowMapScene = {}; },
       [scene] { MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene); }},
      {"review", [] { SDKInterface::SetBanShuReview(true); }, [] { SDKInterface::SetBanShuReview(false); }},
      {"a forced guide runs",
       [&] {
         forced = guides().StartDirect(46);
         guides().currGuide = forced;
         forced->guideData->isforce = 1;
       },
       [&] {
         forced->Close();
         forced = nullptr;
       }},
  };
  AddGuide(46, {{5, 10008}});
  AddGuide(49, {{5, 10021}});
  for (const Gate& gate : gates) {
    gate.close();
    Pass();
    EXPECT_EQ(Running(49), nullptr) << gate.name;
    gate.open();
    Pass();
    EXPECT_NE(Running(49), nullptr) << gate.name;
    Running(49)->Close();
  }
}

TEST_F(GuideManagerTest, PassesStartEachDueGuideOnceAndReportOutgrownOnes) {
  AddGuide(49, {{5, 10021}});
  AddGuide(2003, {{3}});  // no class: tested, creates nothing, leaves no current guide
  Messenger::Broadcast("OnPlayerTaskChange");
  GuideBase* first = Running(49);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(guides().currGuide, nullptr);
  // Another pass on another event: the running guide is not made again.
  Messenger::Broadcast("LvUpMessage");
  EXPECT_EQ(Running(49), first);
  EXPECT_EQ(log().Count("引导2003没有对应的引导类"), 1u);

  // A forced guide the player (20) outgrew is reported in the pass, never
  // shown, and stays the current guide: the passes after it end at once.
  AddGuide(46, {{5, 10008}}, 10, 1);
  Pass();
  EXPECT_EQ(Running(46), nullptr);
  EXPECT_EQ(Completions(46), 1);
  ASSERT_NE(guides().currGuide, nullptr);
  EXPECT_EQ(guides().currGuide->Guide_id(), 46);
  first->Close();
  EXPECT_EQ(guides().currGuide, nullptr) << "any guide's close clears it";
  Pass();
  EXPECT_NE(Running(49), nullptr);
}

TEST_F(GuideManagerTest, AMalformedConditionRowEndsTheWholePass) {
  AddGuide(49, {{5, 10021}});
  Pass();
  ASSERT_NE(Running(49), nullptr);
  Running(49)->Close();
  const auto before = guides().waitDoGuide;
  AddGuide(2001, {{1}});  // a level without its level
  ExpectError("引导触发检测异常");
  Pass();
  EXPECT_EQ(Running(49), nullptr);
  EXPECT_EQ(guides().waitDoGuide, before);
  EXPECT_EQ(log().Count("引导触发检测异常"), 1u);
}

// Publication review stops the trigger pass, not a screen's direct start:
// the guide battle's skill guide (35) starts under review too.
TEST_F(GuideManagerTest, ADirectStartGoesUnderPublicationReview) {
  SDKInterface::SetBanShuReview(true);
  std::shared_ptr<GuideBase> started = guides().StartDirect(49);
  SDKInterface::SetBanShuReview(false);
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(Running(49), started.get());
  started->Close();
}

TEST_F(GuideManagerTest, CompletingTwiceSendsOneReport) {
  AddGuide(49, {{5, 10021}});
  Pass();
  GuideBase* guide = Running(49);
  ASSERT_NE(guide, nullptr);
  guide->Complete();
  guide->Complete();
  guide->Close();
  guide = nullptr;
  // Started directly again: already complete, nothing starts, nothing goes.
  EXPECT_EQ(guides().StartDirect(49), nullptr);
  EXPECT_EQ(Completions(49), 1);
  Pass();
  EXPECT_EQ(Running(49), nullptr);
}

TEST_F(GuideManagerTest, ALevelAboveMaxLevelCompletesAndClosesARunningGuide) {
  AddGuide(49, {{5, 10021}}, 20);
  Pass();
  ASSERT_NE(Running(49), nullptr);
  Messenger::Broadcast("LvUpMessage");  // level 20: equal, nothing
  EXPECT_NE(Running(49), nullptr);
  Model::User::Me->SetLv(21);
  Messenger::Broadcast("LvUpMessage");
  EXPECT_EQ(Running(49), nullptr);
  EXPECT_EQ(Completions(49), 1);
}

// The guides and the tracker hand they turned off belong to the role:
// the same role entering again keeps both, another one starts clean.
TEST_F(GuideManagerTest, AnotherRoleClosesEveryGuideUnreportedAndTurnsTheTrackerHandBackOn) {
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  AddGuide(49, {{5, 10021}});
  Pass();
  ASSERT_TRUE(Pump([] { return Running(49) && Running(49)->pointed(); }));
  ASSERT_FALSE(WinTask::isOpenTaskGuideHand);
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_NE(Running(49), nullptr);
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand);
  const int64_t role = Model::User::Me->ID;
  Model::User::Me->ID = role + 1;
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  Model::User::Me->ID = role;
  EXPECT_EQ(Running(49), nullptr);
  EXPECT_TRUE(WinTask::isOpenTaskGuideHand);
  EXPECT_EQ(Completions(49), 0);
}

TEST_F(GuideManagerTest, TheMapSceneGoingEndsEveryWaitAndClosesTheCurrentGuide) {
  AddGuide(49, {{5, 10021}});
  AddGuide(46, {{5, 10008}});
  const size_t taskListeners = Messenger::ListenerCount("OnTaskCompleted");
  Pass();
  GuideBase* first = Running(49);
  GuideBase* last = Running(46);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(guides().currGuide.get(), last) << "the last one created";
  Settle(3);
  ASSERT_NE(Window(49), nullptr);
  EXPECT_EQ(Messenger::ListenerCount("OnTaskCompleted"), taskListeners + 2);
  Messenger::Broadcast(MapGuideEvents::kMapDestroyed);
  Settle(2);
  // The current guide closed uncompleted; the other stays open, its waits
  // ended with the scene and its handlers still listening.
  EXPECT_EQ(guides().currGuide, nullptr);
  EXPECT_EQ(Running(46), nullptr);
  EXPECT_EQ(Running(49), first);
  EXPECT_EQ(first->RunningRoutines(), 0);
  EXPECT_EQ(Messenger::ListenerCount("OnTaskCompleted"), taskListeners + 1);
  EXPECT_EQ(Completions(49), 0);
  EXPECT_EQ(Completions(46), 0);
  // The next pass (the next map's login) starts the closed one again.
  Messenger::Broadcast(MapGuideEvents::kMapLoaded);
  EXPECT_EQ(Running(49), first);
  EXPECT_NE(Running(46), nullptr);
}

// The scripted guides the table may name each have their class; the
// fight and star-up kinds are made by their screens, never by an id.
TEST_F(GuideManagerTest, TheClientsRegistrationMakesEveryScriptedGuideById) {
  for (int32_t id : {1, 6, 7, 9, 14, 16, 17, 20, 25, 28, 29, 31, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47, 48, 100, 102,
                     103, 104}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(GuideManager::HasGuideClass(id));
    auto row = AddGuide(id, {{3}});
    std::shared_ptr<GuideBase> guide = guides().CreateGuide(row);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->Guide_id(), id);
    EXPECT_FALSE(guide->started()) << "made, not started";
  }
  for (int32_t id : {2, 4, 12}) EXPECT_FALSE(GuideManager::HasGuideClass(id)) << id;
}

TEST_F(GuideManagerTest, ScreensStartGuidesThroughTheRegistry) {
  // An id without a class: nothing starts, one line says so. The new-pet
  // reveal's 37 has its class: it runs.
  DungeonHooks::StartGuide(990);
  EXPECT_TRUE(guides().GuideCollection.empty());
  EXPECT_EQ(log().Count("引导990没有对应的引导类"), 1u);
  PetShowHooks::startGuide(37);
  EXPECT_NE(Running(37), nullptr);
  EXPECT_EQ(log().Count("引导37没有对应的引导类"), 0u);
  // A screen's start by event, with a class: it runs without a table row
  // and leaves the current guide alone; a second start keeps the first.
  Messenger::Broadcast(MapGuideEvents::kStartGuide, int32_t{49});
  GuideBase* guide = Running(49);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guides().currGuide, nullptr);
  EXPECT_EQ(guides().StartDirect(49).get(), guide);
  // Its row holds only the id: a level-up takes the player past its
  // Max_level of 0, which completes and closes it.
  Messenger::Broadcast("LvUpMessage");
  EXPECT_EQ(Running(49), nullptr);
  EXPECT_EQ(Completions(49), 1);
}

}  // namespace
