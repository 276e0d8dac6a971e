/*
 * Checks behaviour that clips share: filling their fields from stored parameters, telling entries
 * from exits, and holding the timeline at a wait gate until its clips are loaded. TestHeldClip
 * plays the slow loader: each instance joins a static list when its playable is created, and the
 * test calls LoadFinish on it at a chosen moment. SetUp empties that list and registers the class
 * by name, which has to happen before a timeline naming it is played.
 */
#include <gtest/gtest.h>

#include "ClipFixture.h"
#include "drama/DramaActorClips.h"
#include "drama/DramaPlayable.h"
#include "ui/params/ParamTypes.h"

namespace dramatest {
namespace {

// A clip that reports ready when the test says so.
class TestHeldClip : public DramaPlayableBehaviour {
 public:
  // In order of creation. The pointers own nothing and are not removed when a clip goes, so use
  // them only while their director lives.
  static inline std::vector<TestHeldClip*> made;
  void OnPlayableCreate(engine::Playable playable) override {
    DramaPlayableBehaviour::OnPlayableCreate(playable);
    made.push_back(this);
  }
};

class ClipBaseTest : public ClipFixture {
 protected:
  void SetUp() override {
    ClipFixture::SetUp();
    TestHeldClip::made.clear();
    ParamTypes::Register<TestHeldClip>("TestHeldClip");
  }
};

TEST_F(ClipBaseTest, StoredParametersFillTheNamedClipAndUnstoredFieldsKeepTheirDefaults) {
  // Stored values are text and are converted to the type of the field: "true" becomes a bool and
  // "7" the number 7.
  auto* director = Director({{Clip(0, 1, "DramaHideUI", {{"istrue", "true"}}),
                              Clip(0, 1, "DramaPlaySound", {{"audioName", "drum"}}),
                              Clip(0, 1, "DramaSelectWeater", {{"Hour", "7"}, {"weatherName", "sun"}})}},
                            1);
  director->Play();
  auto* hide = Real<DramaHideUI>(director, 0, 0);
  auto* sound = Real<DramaPlaySound>(director, 0, 1);
  auto* weather = Real<DramaSelectWeater>(director, 0, 2);
  ASSERT_TRUE(hide && sound && weather);
  EXPECT_TRUE(hide->istrue);
  EXPECT_EQ(sound->audioName, "drum");
  EXPECT_EQ(sound->bundle, "music");
  EXPECT_FALSE(sound->isBgMusic);
  EXPECT_EQ(weather->Hour, 7);
  EXPECT_EQ(weather->Minute, 0);
  // The test adds no sky that knows "sun", so playing the weather clip logs this.
  ExpectError("没有此类型的天气sun");
}

TEST_F(ClipBaseTest, PlayAndPauseNoticesTellEntriesAndExits) {
  // Driven by hand with an empty playable, so the notices come in exactly this order.
  TestHeldClip clip;
  clip.OnBehaviourPlay({}, Frame(engine::PlayState::Playing));
  EXPECT_TRUE(clip.IsEnter());
  clip.OnBehaviourPlay({}, Frame(engine::PlayState::Playing));
  // An entry is the first play notice after an exit; a repeated one is not.
  EXPECT_FALSE(clip.IsEnter());
  // A pause whose effective state still plays is no exit.
  clip.OnBehaviourPause({}, Frame(engine::PlayState::Playing));
  EXPECT_FALSE(clip.IsExit());
  EXPECT_TRUE(clip.IsPlayheadInside());
  clip.OnBehaviourPause({}, Frame(engine::PlayState::Paused));
  EXPECT_TRUE(clip.IsExit());
  EXPECT_FALSE(clip.IsPlayheadInside());
  clip.OnBehaviourPlay({}, Frame(engine::PlayState::Playing));
  EXPECT_TRUE(clip.IsEnter());
}

TEST_F(ClipBaseTest, TheWaitGateHoldsTheTimelineUntilTheLastOfItsClipsIsReady) {
  auto* director = Director({{Clip(0.5, 0.2, "DramaWaitAsset")},
                             {Clip(0, 2, "TestHeldClip"), Clip(0, 2, "TestHeldClip"), Clip(0, 2, "TestHeldClip")}},
                            2);
  director->Play();
  ASSERT_EQ(TestHeldClip::made.size(), 3u);
  ASSERT_TRUE(DramaWaitAsset::Instance);
  // Three held clips make 4, because the gate counts its own report too. The count stands before
  // the playhead reaches the gate at 0.5.
  EXPECT_EQ(DramaWaitAsset::Instance->loadingCount(), 4);
  StepFrames(20);
  EXPECT_EQ(director->state(), engine::PlayState::Paused);
  const double held = director->time();
  EXPECT_NEAR(held, 0.5, 0.05);
  TestHeldClip::made[0]->LoadFinish();
  TestHeldClip::made[1]->LoadFinish();
  StepFrames(5);
  EXPECT_EQ(director->state(), engine::PlayState::Paused);
  EXPECT_EQ(director->time(), held);
  TestHeldClip::made[2]->LoadFinish();
  // No step lies in between: the last report resumes the director within the LoadFinish call.
  EXPECT_EQ(director->state(), engine::PlayState::Playing);
  StepFrames(5);
  EXPECT_GT(director->time(), held);
  EXPECT_TRUE(DramaWaitAsset::Instance->spent());
}

TEST_F(ClipBaseTest, AWaitGateWhoseClipsAreReadyDoesNotStopTheTimeline) {
  auto* director = Director({{Clip(0.2, 0.2, "DramaWaitAsset")}, {Clip(0, 2, "TestHeldClip")}}, 2);
  director->Play();
  TestHeldClip::made[0]->LoadFinish();
  // Ready before the gate: its own report settles it within its play notice.
  for (int i = 0; i < 20; ++i) {
    // The state is checked after every frame, since a pause of a single frame would not show in
    // the final time.
    Step();
    EXPECT_EQ(director->state(), engine::PlayState::Playing) << i;
  }
  EXPECT_GT(director->time(), 0.5);
  engine::Destroy(director->gameObject());
  Step();
  // Instance is static, so it has to be empty once its timeline is gone; a later timeline would
  // otherwise find the old gate.
  EXPECT_FALSE(DramaWaitAsset::Instance);
}

}  // namespace
}  // namespace dramatest
