/*
 * Tests event playback and bank loading in AudioSystem, whose state is static and shared by the
 * whole process. Both fixtures therefore reset the engine statics before and after each test.
 * Banks are JSON texts describing events; instances created from them move along their timelines
 * only when Update is called, so the tests choose the elapsed time exactly. Results are read from
 * the instance handles and from the recorder, which keeps the requests and outcomes in order.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/statics/EngineStatics.h"

namespace engine {
namespace {

// Each event has the one trait its tests need: a loop, a fade, a short length, a sustain point or
// no length at all. Lengths, fades and sustain points are in milliseconds, while Update takes
// seconds.
constexpr const char* kBank = R"({
  "events": [
    {"path": "event:/music/Login", "length": 10000, "loop": true},
    {"path": "event:/juese/hello", "length": 2300, "3d": true, "fadeout": 300},
    {"path": "event:/UI/old/Clickbig", "length": 300},
    {"path": "event:/amb/open", "length": 4000, "sustain": 1000},
    {"path": "event:/UI/instant", "length": 0}
  ],
  "buses": ["bus:/SFX"]
})";

class AudioTest : public ::testing::Test {
 protected:
  // Tests compare absolute counts of records and instances, so they depend on starting from reset
  // statics with just this one bank loaded.
  void SetUp() override {
    RegisterEngineStatics();
    engine::ResetStatics();
    ASSERT_TRUE(AudioSystem::LoadBank("test", kBank, false));
  }
  void TearDown() override { engine::ResetStatics(); }

  // Calls Update separately for each repetition, so Step(0.1f, 10) is ten small updates and not
  // one of a full second.
  static void Step(float seconds, int times = 1) {
    for (int i = 0; i < times; ++i) AudioSystem::Update(seconds);
  }

  // Picks out one instance's records and keeps their order, so requests made on other instances
  // don't disturb the comparison.
  static std::vector<std::string> ActionNames(uint64_t instance) {
    std::vector<std::string> out;
    for (const auto& r : AudioSystem::Recorder().Records())
      if (r.instance == instance) out.push_back(AudioActionName(r.action));
    return out;
  }
};

TEST_F(AudioTest, TimelineAdvancesWithUpdatesAndStopsAtTheLength) {
  EventInstance voice = AudioSystem::CreateInstance("event:/juese/hello");
  ASSERT_TRUE(voice.IsValid());
  voice.Start();
  EXPECT_EQ(voice.TimelinePosition(), 0) << "the timeline moves only in updates";
  EXPECT_EQ(voice.State(), PlaybackState::Playing);

  Step(0.1f, 10);
  EXPECT_EQ(voice.TimelinePosition(), 1000);
  Step(1.25f);
  EXPECT_EQ(voice.TimelinePosition(), 2250);
  EXPECT_EQ(voice.State(), PlaybackState::Playing);

  // The event has no loop, so passing its length stops it and puts the position back to 0 instead
  // of leaving it at 2300.
  Step(0.1f);  // 2350 > 2300: ended
  EXPECT_EQ(voice.State(), PlaybackState::Stopped);
  EXPECT_EQ(voice.TimelinePosition(), 0);
  EXPECT_TRUE(voice.IsValid()) << "not released: the instance stays and can start again";
  auto ended = AudioSystem::Recorder().Of(AudioAction::Ended);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].instance, voice.Id());
  // The end is stamped with the clock of the update that noticed it, not with the earlier moment
  // at which 2300 ms was reached.
  EXPECT_DOUBLE_EQ(ended[0].time, AudioSystem::Clock());

  // The restart counts from the beginning, so half a second gives 500.
  voice.Start();
  Step(0.5f);
  EXPECT_EQ(voice.TimelinePosition(), 500);
}

TEST_F(AudioTest, LoopingEventWrapsAndPausedEventHolds) {
  EventInstance music = AudioSystem::CreateInstance("event:/music/Login");
  music.Start();
  Step(6.0f, 2);
  // Two updates of 6 s make 12000 ms; one pass of 10000 is taken off and 2000 remains.
  EXPECT_EQ(music.TimelinePosition(), 2000);
  EXPECT_EQ(music.State(), PlaybackState::Playing);

  music.SetPaused(true);
  // Time spent paused is not caught up later: the position holds at 2000, and one more second
  // after resuming gives 3000.
  Step(3.0f);
  EXPECT_TRUE(music.Paused());
  EXPECT_EQ(music.TimelinePosition(), 2000);
  music.SetPaused(false);
  Step(1.0f);
  EXPECT_EQ(music.TimelinePosition(), 3000);
  // Wrapping around is not recorded as an end, even though the length was passed.
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioAction::Ended), 0u);
}

// Start alone doesn't end the event, even with nothing to play; the stop comes with the first
// update.
TEST_F(AudioTest, EventOfLengthZeroEndsAtTheFirstUpdate) {
  EventInstance tick = AudioSystem::CreateInstance("event:/UI/instant");
  tick.Start();
  EXPECT_EQ(tick.State(), PlaybackState::Playing);
  Step(0.016f);
  EXPECT_EQ(tick.State(), PlaybackState::Stopped);
}

TEST_F(AudioTest, StopWithFadeOutRunsTheEventsFadeTimeImmediateStopDoesNot) {
  EventInstance voice = AudioSystem::CreateInstance("event:/juese/hello");
  voice.Start();
  Step(1.0f);
  voice.Stop(StopMode::AllowFadeout);
  EXPECT_EQ(voice.State(), PlaybackState::Stopping);
  // 200 ms of the 300 ms fade are used up, so the instance is still Stopping and its timeline goes
  // on from 1000 to 1200.
  Step(0.2f);
  EXPECT_EQ(voice.State(), PlaybackState::Stopping);
  EXPECT_EQ(voice.TimelinePosition(), 1200) << "a fading event still plays";
  Step(0.2f);  // 400 ms of a 300 ms fade
  EXPECT_EQ(voice.State(), PlaybackState::Stopped);
  EXPECT_EQ(voice.TimelinePosition(), 0);

  voice.Start();
  Step(1.0f);
  // Takes effect within the call, with no update in between, although this event has a fade time.
  voice.Stop(StopMode::Immediate);
  EXPECT_EQ(voice.State(), PlaybackState::Stopped);
  EXPECT_EQ(voice.TimelinePosition(), 0);

  auto stops = AudioSystem::Recorder().Of(AudioAction::Stop);
  ASSERT_EQ(stops.size(), 2u);
  // The flag of a Stop record tells the modes apart: false for a stop with fade-out, true for an
  // immediate one.
  EXPECT_FALSE(stops[0].flag);
  EXPECT_TRUE(stops[1].flag);
}

TEST_F(AudioTest, FadeOutStopOfAnEventWithoutFadeTakesEffectAtTheNextUpdate) {
  EventInstance music = AudioSystem::CreateInstance("event:/music/Login");
  music.Start();
  Step(1.0f);
  // Login declares no fade-out, yet the stop still waits for an update and the position stays
  // readable until then.
  music.Stop(StopMode::AllowFadeout);
  EXPECT_GT(music.TimelinePosition(), 0) << "still playing until the runtime applies the stop";
  Step(0.016f);
  EXPECT_EQ(music.State(), PlaybackState::Stopped);
  EXPECT_EQ(music.TimelinePosition(), 0);
}

TEST_F(AudioTest, ReleasedInstanceLivesUntilItHasStopped) {
  EventInstance playing = AudioSystem::CreateInstance("event:/UI/old/Clickbig");
  playing.Start();
  playing.Release();
  Step(0.1f);
  EXPECT_TRUE(playing.IsValid()) << "a released instance plays to its end";
  // 100 + 250 = 350 ms passes the length of 300. The event ends, and because it was already
  // released its handle turns invalid.
  Step(0.25f);
  EXPECT_FALSE(playing.IsValid());

  EventInstance idle = AudioSystem::CreateInstance("event:/music/Login");
  idle.Release();
  EXPECT_TRUE(idle.IsValid()) << "destroyed by the next update";
  // Even an update of zero seconds destroys released instances that aren't playing.
  Step(0.0f);
  EXPECT_FALSE(idle.IsValid());
  idle.SetVolume(0.5f);  // harmless on a dead handle
  // A dead handle reads a volume of 0; the 0.5 just set was not stored anywhere.
  EXPECT_EQ(idle.Volume(), 0.0f);
  EXPECT_EQ(AudioSystem::InstanceCount(), 0u);
}

TEST_F(AudioTest, SustainPointHoldsUntilTheCueIsTriggered) {
  EventInstance amb = AudioSystem::CreateInstance("event:/amb/open");
  amb.Start();
  // The timeline is clamped to the sustain point: 2000 ms were requested, but it halts at 1000 and
  // the surplus is lost.
  Step(2.0f);
  EXPECT_EQ(amb.State(), PlaybackState::Sustaining);
  EXPECT_EQ(amb.TimelinePosition(), 1000);
  Step(5.0f);
  EXPECT_EQ(amb.TimelinePosition(), 1000);

  amb.TriggerCue();
  EXPECT_EQ(amb.State(), PlaybackState::Playing);
  // Counts on from the sustain point: 1000 + 2000 = 3000. The next 1500 ms would reach 4500,
  // beyond the length of 4000, so the event stops.
  Step(2.0f);
  EXPECT_EQ(amb.TimelinePosition(), 3000);
  Step(1.5f);
  EXPECT_EQ(amb.State(), PlaybackState::Stopped);

  // The earlier cue is used up, so the second run halts at the sustain point again.
  amb.Start();  // a restart needs a new cue
  Step(1.5f);
  EXPECT_EQ(amb.State(), PlaybackState::Sustaining);
}

TEST_F(AudioTest, OneShotPlaysOnceAndLeavesNoInstance) {
  AudioSystem::PlayOneShot("event:/UI/old/Clickbig");
  AudioSystem::PlayOneShot("event:/juese/hello", Vector3{1, 2, 3});
  EXPECT_EQ(AudioSystem::InstanceCount(), 2u);
  EXPECT_EQ(AudioSystem::Recorder().Played(),
            (std::vector<std::string>{"event:/UI/old/Clickbig", "event:/juese/hello"}));
  Step(0.35f);
  EXPECT_EQ(AudioSystem::InstanceCount(), 1u) << "the click ended and was destroyed";
  // The voice has now had 350 + 2000 = 2350 ms, just over its 2300, so it is destroyed as well.
  Step(2.0f);
  EXPECT_EQ(AudioSystem::InstanceCount(), 0u);
}

TEST_F(AudioTest, PathThatIsNotAnEventGivesAnInvalidInstance) {
  ScopedLogCapture log;
  EventInstance none = AudioSystem::CreateInstance("event:/music/Nothing");
  EXPECT_FALSE(none.IsValid());
  // Calls on an invalid instance do nothing, so callers needn't check the handle before every use.
  none.Start();
  Step(1.0f);
  EXPECT_EQ(none.TimelinePosition(), 0);
  EXPECT_EQ(none.State(), PlaybackState::Stopped);
  AudioSystem::PlayOneShot("event:/UI/none");
  EXPECT_TRUE(AudioSystem::Recorder().Played().empty());
  // One line comes from CreateInstance and one from PlayOneShot. The GetEvent calls follow this
  // check and are not covered by the count.
  EXPECT_EQ(log->Count("event not found"), 2u);
  EXPECT_FALSE(AudioSystem::GetEvent("event:/music/Nothing").IsValid());
  EXPECT_EQ(AudioSystem::GetEvent("event:/music/Nothing").Length(), 0);
}

TEST_F(AudioTest, DescriptionsComeFromTheMetadataTable) {
  EventDescription voice = AudioSystem::GetEvent("event:/juese/hello");
  ASSERT_TRUE(voice.IsValid());
  EXPECT_EQ(voice.Length(), 2300);
  EXPECT_TRUE(voice.Is3D());
  EXPECT_FALSE(voice.IsLooping());
  EXPECT_TRUE(AudioSystem::GetEvent("event:/music/Login").IsLooping());
  EXPECT_FALSE(AudioSystem::GetEvent("event:/music/Login").Is3D());
  EXPECT_EQ(AudioSystem::CreateInstance("event:/juese/hello").Description(), voice);
}

TEST_F(AudioTest, BusMuteIsKeptAndRecordedUnknownBusFails) {
  // The master bus is available although the test bank lists only "bus:/SFX".
  Bus master = AudioSystem::GetBus("Bus:/");
  EXPECT_FALSE(master.Mute());
  master.SetMute(true);
  // Fetching the bus again shows that the mute state belongs to the bus and not to the handle it
  // was set through.
  EXPECT_TRUE(AudioSystem::GetBus("Bus:/").Mute());
  master.SetMute(false);
  EXPECT_FALSE(master.Mute());
  AudioSystem::GetBus("bus:/SFX").SetMute(true);
  EXPECT_TRUE(AudioSystem::GetBus("bus:/SFX").Mute());
  EXPECT_FALSE(master.Mute()) << "buses mute separately";

  auto mutes = AudioSystem::Recorder().Of(AudioAction::BusMute, "Bus:/");
  ASSERT_EQ(mutes.size(), 2u);
  EXPECT_TRUE(mutes[0].flag);
  EXPECT_FALSE(mutes[1].flag);
  // An unknown bus throws, unlike an unknown event, which gives an invalid handle and a log line.
  EXPECT_THROW(AudioSystem::GetBus("bus:/Nowhere"), AudioError);
}

TEST_F(AudioTest, RecorderKeepsAnInstancesRequestsInOrder) {
  EventInstance voice = AudioSystem::CreateInstance("event:/juese/hello");
  voice.Set3DAttributes({Vector3{1, 0, 2}, {}, Vector3::forward(), Vector3::up()});
  voice.Start();
  voice.SetVolume(0.4f);
  voice.SetPaused(true);
  voice.SetPaused(false);
  voice.Stop(StopMode::Immediate);
  voice.Release();
  // Pausing and resuming are both recorded as "Pause", hence the two equal names in a row.
  EXPECT_EQ(ActionNames(voice.Id()), (std::vector<std::string>{"Create", "Attributes3D", "Start", "Volume", "Pause",
                                                                "Pause", "Stop", "Release"}));
  EXPECT_FLOAT_EQ(AudioSystem::Recorder().Of(AudioAction::Volume)[0].value, 0.4f);
  EXPECT_EQ(voice.Get3DAttributes().position, (Vector3{1, 0, 2}));
  EXPECT_FLOAT_EQ(voice.Volume(), 0.4f);
}

// Starts with no bank loaded and gives each test its own temporary directory, so tests can write
// bank files and check the exact list of loaded banks.
class AudioBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineStatics();
    engine::ResetStatics();
    // The test's name is part of the path, which keeps the tests of this fixture out of each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("mirvale_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    engine::ResetStatics();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    auto path = dir_ / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to LoadBank.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(AudioBankTest, BankFromFileIsNamedAfterTheFileWithoutItsExtension) {
  EXPECT_TRUE(AudioSystem::LoadBank(Write("Master Bank.strings.bytes", ""), false));
  EXPECT_TRUE(AudioSystem::LoadBank(Write("music.bytes", R"({"events":[{"path":"event:/music/Login","length":5}]})"),
                                    false));
  // Only the last extension is removed, so "Master Bank.strings.bytes" keeps its ".strings".
  EXPECT_EQ(AudioSystem::LoadedBanks(), (std::vector<std::string>{"Master Bank.strings", "music"}));
  EXPECT_EQ(AudioSystem::GetEvent("event:/music/Login").Length(), 5);
}

TEST_F(AudioBankTest, UnreadableBanksAreReportedAndTheCallerGoesOn) {
  ScopedLogCapture log;
  EXPECT_FALSE(AudioSystem::LoadBank(dir_ / "missing.bytes", false));
  EXPECT_FALSE(AudioSystem::LoadBank(Write("broken.bytes", "{not json"), false));
  // This text is valid JSON; the negative length is what gets the bank refused.
  EXPECT_FALSE(AudioSystem::LoadBank("badtime", R"({"events":[{"path":"event:/x","length":-1}]})", false));
  EXPECT_TRUE(AudioSystem::LoadedBanks().empty());
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioAction::BankFailed), 3u);
  EXPECT_TRUE(log->Contains("bank \"missing\" not loaded"));
  EXPECT_TRUE(log->Contains("bank \"broken\" not loaded"));
}

TEST_F(AudioBankTest, LoadingABankTwiceKeepsOneCopyAndRecordsBothRequests) {
  const char* bank = R"({"events":[{"path":"event:/UI/a","length":100}]})";
  EXPECT_TRUE(AudioSystem::LoadBank("UI", bank, false));
  EXPECT_TRUE(AudioSystem::LoadBank("UI", bank, true));
  EXPECT_EQ(AudioSystem::LoadedBanks().size(), 1u);
  // The second load succeeds without adding a bank, but it is still recorded. The flag carries the
  // last argument of each LoadBank call: false, then true.
  auto loads = AudioSystem::Recorder().Of(AudioAction::BankLoaded, "UI");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_FALSE(loads[0].flag);
  EXPECT_TRUE(loads[1].flag);
}

TEST_F(AudioBankTest, ReplacedManagerNeedsItsBanksAgainPlayingInstancesGoOn) {
  ASSERT_TRUE(AudioSystem::LoadBank("music", R"({"events":[{"path":"event:/music/Login","length":9000}]})", false));
  EventInstance music = AudioSystem::CreateInstance("event:/music/Login");
  music.Start();
  const uint64_t before = AudioSystem::ManagerId();

  // Swaps the manager while an instance is playing. Banks belong to the old manager and are gone,
  // but the instance keeps what it needs to go on.
  AudioSystem::RecreateManager();
  EXPECT_NE(AudioSystem::ManagerId(), before);
  EXPECT_FALSE(AudioSystem::HasBank("music"));
  {
    ScopedLogCapture log;
    EXPECT_FALSE(AudioSystem::CreateInstance("event:/music/Login").IsValid());
  }
  AudioSystem::Update(1.0f);
  // The instance still advances from 0 to 1000 although no loaded bank describes its event.
  EXPECT_EQ(music.TimelinePosition(), 1000);

  ASSERT_TRUE(AudioSystem::LoadBank("music", R"({"events":[{"path":"event:/music/Login","length":9000}]})", false));
  EXPECT_TRUE(AudioSystem::CreateInstance("event:/music/Login").IsValid());
}

}  // namespace
}  // namespace engine
