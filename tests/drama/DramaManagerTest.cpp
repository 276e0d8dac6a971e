/*
 * Plays dramas through the manager on the fixture's stack and checks what each leaves behind: the
 * camera lock count, the 129 and 130 events, the interface switches and the end report the server
 * receives. The player's own drama goes from a request through loading its template and clips to a
 * running timeline and an end, and My() turns null once it is gone. Since that spans many frames,
 * the tests step with Until rather than look at once. Later tests cover broken data, then other
 * players' dramas, which have limits of their own and yield to the own one.
 */
#include <gtest/gtest.h>

#include "DramaFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "protocol/ids/CommonIds.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/StandingBattle.h"
#include "world/MapDramas.h"

namespace dramatest {
namespace {

using engine::SceneObject;

class DramaManagerTest : public DramaFixture {
 protected:
  // The order matters: the baselines are taken only after the login, so neither its messages nor a
  // lock held by then counts against a drama.
  void SetUp() override {
    DramaFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(maptest::kWorldMap));
    server_->ClearReceived();
    lockBefore_ = main_->lockCamera;
  }
  static Drama* My() { return DramaManager::MyDrama(); }
  // Plays `id` and steps until its timeline runs (or the drama is gone).
  Drama* PlayAndLoad(int32_t id) {
    // Waiting for either outcome lets a drama that ends before it runs stop the wait too. The
    // result is then null, so callers assert on it. My() is asked anew in each frame because the
    // object may be destroyed between two steps.
    DramaManager::PlayMyDrama(id);
    Drama* drama = My();
    EXPECT_TRUE(drama);
    EXPECT_TRUE(Until([&] { return !My() || My()->played(); }));
    return My();
  }
  // The lock count before any drama. Tests compare against it instead of 0, so they hold whatever
  // the map itself has locked.
  int lockBefore_ = 0;
};

// With the launch flag off the drama is still created, then goes away by itself without an end
// report.
TEST_F(DramaManagerTest, ADramaOutsideTheLaunchEndsWithoutReportingAndGivesTheLockBack) {
  Main::fromLaunch = false;
  DramaManager::PlayMyDrama(101);
  ASSERT_TRUE(My());
  ASSERT_TRUE(Until([&] { return !My(); }, 120));
  // A report could still be on its way when the drama disappears; these extra frames give it time
  // to arrive before its absence is checked.
  StepFrames(30);
  EXPECT_TRUE(DramaEnds().empty());
  EXPECT_EQ(main_->lockCamera, lockBefore_);
}

// During a battle the game connection is not the one the server reads:
// the end goes out on the battle connection.
TEST_F(DramaManagerTest, ADramaEndedDuringABattleReportsOnTheBattleConnection) {
  const auto battle = ClientNetManager::Singleton().GetClient(ClientType::Battle);
  battle->Connect("127.0.0.1", server_->port(ClientType::Battle));
  ASSERT_TRUE(Until([&] { return server_->connected(ClientType::Battle); }));
  battle->authenticated = true;  // as after the battle login
  // The battle on the current map scene is what marks the player as fighting; the connection alone
  // is already up by now. It is reset at the end of the test.
  MapSceneManager::Sington().nowMapScene->battle = std::make_shared<maptest::StandingBattle>();
  DramaManager::PlayMyDrama(101);
  ASSERT_TRUE(My());
  ASSERT_TRUE(Until([&] { return !My(); }, 120));
  // DramaEnds() reads the game connection only, so the battle connection needs its own query.
  const auto onBattle = [&] { return server_->ReceivedAs<Pb::DramaInfo>(ClientType::Battle, PbID::Message::DramaEnd); };
  ASSERT_TRUE(Until([&] { return !onBattle().empty(); }));
  EXPECT_EQ(onBattle()[0].id(), 101);
  EXPECT_TRUE(DramaEnds().empty()) << "also sent on the game connection";
  MapSceneManager::Sington().nowMapScene->battle.reset();
}

// Follows one undisturbed drama from request to end: event 129, the lock and the ban on screen
// sleep come with it, and event 130, the report and the release follow its end.
TEST_F(DramaManagerTest, ADramaWithoutLoadsRunsAtOnceEndsAndHandsTheWorldBack) {
  DramaManager::PlayMyDrama(101);
  Drama* drama = My();
  ASSERT_TRUE(drama);
  EXPECT_EQ(drama->gameObject()->name(), "Drama_my_101");
  EXPECT_EQ(events_, (std::vector<std::string>{"129 101"}));
  EXPECT_TRUE(GraphicSettings::NeverSleep());
  ASSERT_TRUE(Until([&] { return My() && My()->director; }));
  // Its only clip is ready while the template is built: no hold at all.
  EXPECT_TRUE(My()->played());
  EXPECT_EQ(My()->director->state(), engine::PlayState::Playing);
  EXPECT_EQ(main_->lockCamera, lockBefore_ + 1);
  EXPECT_TRUE(SceneObject::FindInScene("Drama_my_101/drama_noload(Clone)"));

  // A second request while it plays is dropped.
  DramaManager::PlayMyDrama(102);
  // The same pointer shows that 102 did not replace 101. The event list checked below, with
  // nothing for 102, shows that it was not queued either.
  EXPECT_EQ(My(), drama);

  ASSERT_TRUE(Until([&] { return !My(); }, 120));
  ASSERT_TRUE(Until([&] { return !DramaEnds().empty(); }));
  EXPECT_EQ(DramaEnds(), (std::vector<int32_t>{101}));
  EXPECT_EQ(events_, (std::vector<std::string>{"129 101", "130 101"}));
  EXPECT_EQ(main_->lockCamera, lockBefore_);
  EXPECT_FALSE(GraphicSettings::NeverSleep());
  EXPECT_FALSE(SceneObject::FindInScene("Drama_my_101"));
}

TEST_F(DramaManagerTest, ADramaIsHeldUntilItsLastClipIsReady) {
  DramaManager::PlayMyDrama(102);
  ASSERT_TRUE(Until([&] { return My() && My()->director; }));
  Drama* drama = My();
  // Both overlays are still on their way: the timeline waits at 0.
  if (drama->loadingCount() > 0) {
    EXPECT_FALSE(drama->played());
    EXPECT_EQ(drama->director->state(), engine::PlayState::Paused);
  }
  ASSERT_TRUE(Until([&] { return drama->played(); }));
  EXPECT_EQ(drama->loadingCount(), 0);
  EXPECT_EQ(drama->director->state(), engine::PlayState::Playing);
  // The skip button shows while its clip plays (to 1.5 s), the HUD stays off to the end.
  SceneObject* skip = manager().NormalUI->Find("HideObjRoot");
  ASSERT_TRUE(skip);
  Step();
  EXPECT_TRUE(skip->activeSelf());
  EXPECT_EQ(PromptsHidden(), std::vector<bool>(4, true));
  // 1.6 s lies just past the button's clip, which ends at 1.5 s, while the drama is still running.
  // The button must be off by then and the prompts still hidden.
  ASSERT_TRUE(Until([&] { return drama->director->time() > 1.6; }));
  EXPECT_FALSE(skip->activeSelf());
  EXPECT_EQ(PromptsHidden(), std::vector<bool>(4, true));
  ASSERT_TRUE(Until([&] { return !My(); }, 200));
  ASSERT_TRUE(Until([&] { return !DramaEnds().empty(); }));
  EXPECT_EQ(DramaEnds(), (std::vector<int32_t>{102}));
  EXPECT_EQ(main_->lockCamera, lockBefore_);
  EXPECT_EQ(PromptsHidden(), std::vector<bool>(4, false));
}

// Runs drama 102 once for each way of ending it. The lock must return exactly to its earlier
// count: one too high means it was never released, one too low that it was released twice.
TEST_F(DramaManagerTest, EveryWayOutGivesTheCameraLockBackOnce) {
  enum class Exit { End, Skip, Close, CloseThroughMap, SceneChange, StoppedWhileHeld, DestroyedWhileHeld };
  struct Case {
    const char* name;
    Exit exit;
    bool sendsEnd;
  };
  // An end is reported when a running drama finishes, is skipped or is closed. A scene change, or
  // destruction before the timeline ran, sends nothing.
  const Case cases[] = {
      {"end", Exit::End, true},
      {"skip button", Exit::Skip, true},
      {"CloseCurDrama", Exit::Close, true},
      {"the map's drama view (a battle's entry)", Exit::CloseThroughMap, true},
      {"scene change", Exit::SceneChange, false},
      {"stopped while held", Exit::StoppedWhileHeld, false},
      {"destroyed while held", Exit::DestroyedWhileHeld, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->ClearReceived();
    // Read again for each case, so a lock leaked by one case does not fail the ones after it.
    const int before = main_->lockCamera;
    DramaManager::PlayMyDrama(102);
    ASSERT_TRUE(My());
    const bool held = c.exit == Exit::StoppedWhileHeld || c.exit == Exit::DestroyedWhileHeld;
    if (held) {
      // The held cases need the short time in which the director exists but clips are still
      // loading, hence the limit of 5 frames.
      ASSERT_TRUE(Until([&] { return My()->director && My()->loadingCount() > 0; }, 5));
      EXPECT_EQ(main_->lockCamera, before + 1);
    } else {
      ASSERT_TRUE(Until([&] { return My()->played(); }));
    }
    switch (c.exit) {
      case Exit::End:
        break;
      case Exit::Skip: {
        ExpectError("跳过剧情");
        auto skip = [this] { return manager().NormalUI->Find("HideObjRoot/skip(Clone)/Button"); };
        ASSERT_TRUE(Until([&] { return skip() != nullptr; }));
        SceneObject* button = skip();
        ASSERT_TRUE(Until([&] { return button->activeInHierarchy(); }));
        ASSERT_TRUE(ui().Tap(button));
        break;
      }
      case Exit::Close:
        ExpectError("关闭剧情");
        DramaManager::CloseCurDrama();
        break;
      case Exit::CloseThroughMap: {
        // The closing line is counted before and after, as earlier cases have already logged the
        // same text.
        const size_t closed = log().Count("关闭剧情");
        MapDramas::CloseCurDrama();
        EXPECT_EQ(log().Count("关闭剧情"), closed + 1);
        break;
      }
      case Exit::SceneChange:
        MapSceneManager::Sington().GoEmptyScene();
        break;
      case Exit::StoppedWhileHeld:
        ExpectError("关闭剧情");
        DramaManager::CloseCurDrama();  // ignored: the drama has not run yet
        Step();
        EXPECT_TRUE(My());
        engine::Destroy(My()->gameObject());
        break;
      case Exit::DestroyedWhileHeld:
        engine::Destroy(My()->gameObject());
        break;
    }
    ASSERT_TRUE(Until([&] { return !My(); }, 200));
    Step();
    EXPECT_EQ(main_->lockCamera, before);
    if (c.sendsEnd) {
      ASSERT_TRUE(Until([&] { return !DramaEnds().empty(); }));
      EXPECT_EQ(DramaEnds(), (std::vector<int32_t>{102}));
    } else {
      // Five frames with network time let a wrongly sent report reach the server before the list
      // is checked for being empty.
      StepWithIo(5);
      EXPECT_TRUE(DramaEnds().empty());
    }
  }
}

// An unknown row, 999, creates no drama and raises no event. Row 104 exists but its template does
// not, so it starts, raises both events and sends the finish message with its id. Playing 101
// afterwards proves that the failure does not block the manager.
TEST_F(DramaManagerTest, AMissingTemplateTellsTheTaskAndTheNextDramaPlays) {
  ExpectError("剧情 104 - drama_missing 不存在");
  ExpectError("剧情 999 未在配置中找到");
  DramaManager::PlayMyDrama(999);
  EXPECT_FALSE(My());
  DramaManager::PlayMyDrama(104);
  ASSERT_TRUE(Until([&] { return !My(); }));
  ASSERT_TRUE(Until([&] { return !FinishAnims().empty(); }));
  EXPECT_EQ(FinishAnims(), (std::vector<int32_t>{104}));
  EXPECT_EQ(events_, (std::vector<std::string>{"129 104", "130 104"}));
  EXPECT_EQ(main_->lockCamera, lockBefore_);

  ASSERT_TRUE(PlayAndLoad(101));
  EXPECT_EQ(My()->dramaId(), 101);
}

// Builds a drama by hand to control its loading count: one clip begins loading and the template
// reports loaded, so the count stays at 1 until the clip reports done.
TEST_F(DramaManagerTest, AClipThatHasNotReportedReadyHoldsTheTimelineForAsLongAsItTakes) {
  SceneObject* object = SceneObject::Create("Drama_u1_0");
  Drama* drama = object->AddComponent<Drama>();
  auto* director = SceneObject::Create("Timeline", object)->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;
  auto timeline = std::make_shared<engine::TimelineAsset>("empty");
  timeline->SetDuration(30);
  director->Play(timeline);
  drama->BeginPlayableAssetLoading();
  drama->OnAssetLoaded();
  // 60 frames of 1 s are twice the timeline's 30 s, so a timeline that was not held would have run
  // out by now.
  StepFrames(60, 1);  // a minute
  EXPECT_FALSE(drama->played());
  EXPECT_EQ(drama->loadingCount(), 1);
  EXPECT_EQ(director->state(), engine::PlayState::Paused);
  drama->DonePlayableAssetLoading();
  EXPECT_TRUE(drama->played());
  EXPECT_EQ(director->state(), engine::PlayState::Playing);
  engine::Destroy(object);
  Step();
  EXPECT_EQ(main_->lockCamera, lockBefore_);
}

// With no timeline to wait for, the drama ends by itself and still reports its id.
TEST_F(DramaManagerTest, ATemplateWithoutDirectorEndsAtOnce) {
  DramaManager::PlayMyDrama(103);
  ASSERT_TRUE(Until([&] { return !My(); }));
  ASSERT_TRUE(Until([&] { return !DramaEnds().empty(); }));
  EXPECT_EQ(DramaEnds(), (std::vector<int32_t>{103}));
  EXPECT_EQ(main_->lockCamera, lockBefore_);
}

TEST_F(DramaManagerTest, AnUnknownClipClassIsLoggedAndTheDramaStillEnds) {
  ExpectError("NoSuchDramaClip");
  ExpectError("realBehaviour == null");
  ExpectError("do not fit together");
  ExpectError("解析SerializedParam出错");
  ExpectError("istrue");
  ExpectError("extra");
  ASSERT_TRUE(PlayAndLoad(105));
  ASSERT_TRUE(Until([&] { return !My(); }, 120));
  ASSERT_TRUE(Until([&] { return !DramaEnds().empty(); }));
  EXPECT_EQ(DramaEnds(), (std::vector<int32_t>{105}));
}

// Three limits apply: 10 s between two dramas of the same row, three dramas per row and six in
// all. Refused requests leave the count unchanged.
TEST_F(DramaManagerTest, OtherPlayersDramasKeepTheirLimitsAndGiveWayToTheOwnDrama) {
  auto count = [] { return DramaManager::Instance()->OthersDramas().size(); };
  DramaManager::PlayOthersDrama(1, 106);
  DramaManager::PlayOthersDrama(2, 106);  // the same row within 10 s
  ASSERT_EQ(count(), 1u);
  // 10 frames of 0.99 s make 9.9 s, just short of the limit. The 0.2 s step below brings it to
  // 10.1 s, which also shows that a refused request does not restart the wait.
  StepFrames(10, 0.99);
  DramaManager::PlayOthersDrama(2, 106);  // still within 10 s
  ASSERT_EQ(count(), 1u);
  StepFrames(1, 0.2);
  DramaManager::PlayOthersDrama(2, 106);
  ASSERT_EQ(count(), 2u);
  StepFrames(11, 1);
  DramaManager::PlayOthersDrama(3, 106);
  StepFrames(11, 1);
  DramaManager::PlayOthersDrama(4, 106);  // the fourth of a row
  EXPECT_EQ(count(), 3u);
  DramaManager::PlayOthersDrama(5, 107);
  StepFrames(11, 1);
  DramaManager::PlayOthersDrama(6, 107);
  // Row 108 is accepted right after 107 because the 10 s count per row. The total is now 3 + 2 + 1
  // = 6.
  DramaManager::PlayOthersDrama(7, 108);
  EXPECT_EQ(count(), 6u);
  // After 11 s row 108 is past its wait and has only one drama, so only the total of six can
  // refuse the next request.
  StepFrames(11, 1);
  DramaManager::PlayOthersDrama(8, 108);  // the seventh
  EXPECT_EQ(count(), 6u);
  DramaManager::PlayOthersDrama(9, 999);  // no row: dropped without a word
  EXPECT_TRUE(SceneObject::FindInScene("Drama_u1_106"));
  // Other players' dramas raise no start event 129, though their removal by the own drama does
  // raise 130, as the next test shows.
  EXPECT_TRUE(events_.empty());
  // None of them takes the main camera.
  EXPECT_EQ(main_->MainCamera(), main_->DefaultMainCamera.get());
}

TEST_F(DramaManagerTest, TheOwnDramaStopsAndRemovesOtherPlayersDramasFirst) {
  DramaManager::PlayOthersDrama(1, 106);
  DramaManager::PlayOthersDrama(2, 102);
  ASSERT_TRUE(Until([] {
    const auto& others = DramaManager::Instance()->OthersDramas();
    return others.size() == 2 && others[1]->played();
  }));
  // Taken while both other dramas hold a lock, so it is two above the count without them.
  const int before = main_->lockCamera;
  DramaManager::PlayMyDrama(101);
  EXPECT_TRUE(DramaManager::Instance()->OthersDramas().empty());
  Step();
  EXPECT_FALSE(SceneObject::FindInScene("Drama_u1_106"));
  EXPECT_FALSE(SceneObject::FindInScene("Drama_u2_102"));
  EXPECT_NE(std::find(events_.begin(), events_.end(), "130 106"), events_.end());
  EXPECT_NE(std::find(events_.begin(), events_.end(), "130 102"), events_.end());
  // Each destroyed drama lets the screen sleep again, the own one loading or not.
  EXPECT_FALSE(GraphicSettings::NeverSleep());
  // Both locks went with them.
  EXPECT_EQ(main_->lockCamera, before - 2 + (My()->holdsCameraLock() ? 1 : 0));
}

}  // namespace
}  // namespace dramatest
