/*
 * Drives a VideoPlayer by hand: time passes for the player only when a test calls Step, so frames
 * and seconds can be counted exactly. The fixture gives each test a real file in its own temporary
 * directory, points the player at it, and records the prepare and end events in members that the
 * tests compare. Clip lengths go through a static table shared by players, which is why the
 * fixture resets it both before and after each test.
 */
#include "engine/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VideoPlayer::ResetClipTable();
    // The running test's name is part of the path, so tests of this fixture running at the same
    // time in separate processes do not delete each other's clips.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("mirvale_video_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    clip_ = (dir_ / "login.mp4").string();
    // Arbitrary text is enough, since these tests need only a source that can be opened, and they
    // set any length they care about themselves.
    std::ofstream(clip_, std::ios::binary) << "not really a video";
    player_.SetUrl(clip_);
    player_.prepareCompleted = [this](VideoPlayer&) { ++prepared_; };
    player_.loopPointReached = [this](VideoPlayer& p) { ends_.push_back(p.time()); };
  }
  void TearDown() override {
    VideoPlayer::ResetClipTable();
    std::filesystem::remove_all(dir_);
  }
  void Step(float seconds, int times = 1) {
    for (int i = 0; i < times; ++i) player_.Step(seconds);
  }

  std::filesystem::path dir_;
  std::string clip_;
  VideoPlayer player_;
  int prepared_ = 0;
  std::vector<double> ends_;
};

TEST_F(VideoPlayerTest, BecomesPreparedAfterTheConfiguredNumberOfFrames) {
  player_.SetPrepareFrames(4);
  player_.Prepare();
  Step(0.02f, 3);
  EXPECT_FALSE(player_.isPrepared());
  Step(0.02f);
  EXPECT_TRUE(player_.isPrepared());
  EXPECT_EQ(prepared_, 1);
  player_.Prepare();  // already prepared: nothing more happens
  Step(0.02f, 5);
  EXPECT_EQ(prepared_, 1);
  EXPECT_FALSE(player_.isPlaying()) << "preparing does not start playback";
}

TEST_F(VideoPlayerTest, DefaultFrameCountAppliesWithoutAPerPlayerOne) {
  VideoPlayer::SetDefaultPrepareFrames(2);
  player_.Prepare();
  Step(0.02f);
  EXPECT_FALSE(player_.isPrepared());
  Step(0.02f);
  EXPECT_TRUE(player_.isPrepared());
}

TEST_F(VideoPlayerTest, MissingSourceReportsAnErrorAndNeverPrepares) {
  ScopedLogCapture log;
  std::string error;
  player_.errorReceived = [&](VideoPlayer&, const std::string& message) { error = message; };
  player_.SetUrl((dir_ / "absent.mp4").string());
  player_.Prepare();
  Step(0.02f, 50);
  EXPECT_FALSE(player_.isPrepared());
  EXPECT_FALSE(player_.isPlaying());
  EXPECT_NE(error.find("absent.mp4"), std::string::npos);
  EXPECT_TRUE(log->Contains("cannot open source"));
}

TEST_F(VideoPlayerTest, PlayRunsToTheEndFiresTheEndEventAndStops) {
  VideoPlayer::SetClipLength(clip_, 1.0);
  player_.SetPrepareFrames(1);
  player_.Prepare();
  Step(0.1f);
  ASSERT_TRUE(player_.isPrepared());
  EXPECT_DOUBLE_EQ(player_.length(), 1.0);
  player_.Play();
  // Three steps reach 0.75 of the 1.0 s clip, and the fourth lands on the end. A step of 0.25 is
  // exact in binary, so the exact comparison with 1.0 holds.
  Step(0.25f, 3);
  EXPECT_TRUE(player_.isPlaying());
  EXPECT_TRUE(ends_.empty());
  Step(0.25f);
  EXPECT_EQ(ends_, (std::vector<double>{1.0}));
  EXPECT_FALSE(player_.isPlaying());
  Step(0.25f, 4);
  EXPECT_EQ(ends_.size(), 1u);

  player_.Play();  // from the start again
  EXPECT_EQ(player_.time(), 0.0);
  EXPECT_TRUE(player_.isPlaying());
}

TEST_F(VideoPlayerTest, LoopingClipFiresAtEveryLoopAndKeepsPlaying) {
  VideoPlayer::SetClipLength(clip_, 1.0);
  player_.SetLooping(true);
  player_.SetPrepareFrames(2);
  player_.Play();  // before preparation: starts once prepared
  // Both steps are used up by the two preparation frames, so the pending Play has not advanced the
  // clock yet.
  Step(0.5f, 2);
  EXPECT_TRUE(player_.isPrepared());
  EXPECT_TRUE(player_.isPlaying());
  EXPECT_EQ(player_.time(), 0.0) << "preparation takes its frames; playback starts after";
  Step(0.5f, 5);  // 2.5 s of playback: two loop points
  EXPECT_EQ(ends_.size(), 2u);
  EXPECT_TRUE(player_.isPlaying());
  EXPECT_DOUBLE_EQ(player_.time(), 0.5);
}

TEST_F(VideoPlayerTest, ChangingTheSourceDropsTheClip) {
  player_.SetPrepareFrames(1);
  player_.Play();
  Step(0.1f);
  ASSERT_TRUE(player_.isPlaying());
  std::string other = (dir_ / "other.mp4").string();
  std::ofstream(other) << "x";
  player_.SetUrl(other);
  EXPECT_FALSE(player_.isPrepared());
  EXPECT_FALSE(player_.isPlaying());
  EXPECT_DOUBLE_EQ(player_.length(), 0.0);
  player_.Prepare();
  Step(0.1f);
  // SetClipLength was given only the first clip's path, so the new source falls back to the
  // default.
  EXPECT_DOUBLE_EQ(player_.length(), VideoPlayer::DefaultClipLength());
}

}  // namespace
}  // namespace engine
