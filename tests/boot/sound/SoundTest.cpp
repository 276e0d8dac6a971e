// Main's sound services on the silent audio layer: bank loading from the
// persistent bank folder or from packed bundles, the music instance and its
// preferences, one-shots, voices with the fade-out on interruption and the
// music ducking, and the global post-process swap.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "boot/loader/BundleLoader.h"
#include "boot/sound/MainSound.h"
#include "engine/render/PostProcess.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/system/LayerMask.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "qz/Tools.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::AudioAction;
using engine::AudioSystem;
using engine::PlayerPrefs;

// Lengths are in milliseconds, so "second" lasts one second, or 30 test frames. The (nan) and (nv)
// entries come in pairs with equal lengths, "first" and "second" have no such mark, and "near" is
// the one positional event.
constexpr const char* kVoiceBank = R"json({"events": [
  {"path": "event:/juese/hello(nan)", "length": 2000},
  {"path": "event:/juese/hello(nv)", "length": 2000},
  {"path": "event:/juese/a(nan)b(nan)", "length": 500},
  {"path": "event:/juese/a(nv)b(nv)", "length": 500},
  {"path": "event:/juese/first", "length": 3000},
  {"path": "event:/juese/second", "length": 1000},
  {"path": "event:/juese/near", "length": 1000, "3d": true}
]})json";

class SoundTest : public engine::testing::RuntimeFixture {
 protected:
  // The base SetUp comes first because the frame hook and the scene object need a running runtime.
  // The bundle map starts empty, so a test finds just the bundles that it adds through AddBundle.
  void SetUp() override {
    RuntimeFixture::SetUp();
    MainSound::Register();
    BundleLoader::UnloadAllBundles();
    BundleLoader::bundlesLoaded.Clear();
    // The audio layer moves forward when a frame is stepped and by that frame's unscaled time.
    // Timeline positions and voice ends can therefore be worked out from StepFrames counts.
    // Without this hook a voice would stay at position zero.
    runtime().AddFrameHook(engine::FramePhase::BeginFrame,
                           [] { AudioSystem::Update(engine::Time::unscaledDeltaTime()); });
    main_ = engine::SceneObject::Create("Main")->AddComponent<MainSound>();
  }
  void TearDown() override {
    // The map is static and shares ownership of the bundles, so it is emptied while the runtime is
    // still up and before the next test can see it.
    BundleLoader::bundlesLoaded.Clear();
    RuntimeFixture::TearDown();
  }

  // Loads the sample package's bank files straight into the audio layer.
  static void LoadSampleBanks() {
    // A failed ASSERT leaves this helper but not the test that called it, so the test's own checks
    // still run afterwards.
    for (const auto& bank : MainSound::kBanks)
      ASSERT_TRUE(AudioSystem::LoadBank(SampleBankFolder() / bank.file, false)) << bank.file;
  }
  // Puts the sample package's bank files where the launcher copies them.
  static void CopyBanksToPersistent() {
    // Must run before CheckSoundBanks, which looks in this folder. copy_file refuses to replace an
    // existing file, so call it once per test.
    const auto folder = std::filesystem::path(MainSound::PersistentBankFolder());
    std::filesystem::create_directories(folder);
    for (const auto& bank : MainSound::kBanks)
      std::filesystem::copy_file(SampleBankFolder() / bank.file, folder / bank.file);
  }
  static std::filesystem::path SampleBankFolder() {
    return std::filesystem::path(MIRVALE_CONTENT_DIR) / "package" / MainSound::kSoundBankFolder;
  }

  // Packs `files` (name -> text) into a bundle and opens it under `name` as
  // the bundle loader would have.
  void AddBundle(const std::string& name, const std::map<std::string, std::string>& files) {
    // Each call gets a folder of its own (bundle-0, bundle-1 and so on) because PackFolder takes a
    // whole folder. In a shared one, the files of an earlier bundle would be packed into the next.
    const auto folder = persistentFolder().parent_path() / ("bundle-" + std::to_string(bundle_count_++));
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before PackFolder reads it.
    for (const auto& [file, text] : files) std::ofstream(folder / file, std::ios::binary) << text;
    std::string error;
    auto bytes = engine::BundlePacker::PackFolder(folder, name, nullptr, &error);
    ASSERT_TRUE(bytes) << error;
    auto bundle = engine::AssetBundle::LoadFromMemory(*bytes);
    ASSERT_TRUE(bundle);
    // The name is the key under which the loader's users find the bundle, such as "sounds/music".
    // Setting it here skips the loader's own file lookup.
    BundleLoader::bundlesLoaded.Set(name, bundle);
  }

  std::vector<std::string> StartedPaths() const {
    std::vector<std::string> out;
    for (const auto& r : AudioSystem::Recorder().Of(AudioAction::Start)) out.push_back(r.path);
    return out;
  }
  // Every volume set on one instance, in order.
  static std::vector<float> VolumesOf(const engine::EventInstance& instance) {
    // The recorder holds the records of all instances together. Filtering by id keeps the music's
    // ducking out of a voice's fade.
    std::vector<float> out;
    for (const auto& r : AudioSystem::Recorder().Of(AudioAction::Volume))
      if (r.instance == instance.Id()) out.push_back(r.value);
    return out;
  }

  // Belongs to the "Main" scene object and is not deleted here.
  MainSound* main_ = nullptr;
  int bundle_count_ = 0;
};

// --- Banks ---

TEST_F(SoundTest, BanksLoadFromThePersistentFolderOncePerAudioManager) {
  CopyBanksToPersistent();
  main_->CheckSoundBanks();
  // The list is compared in order, so it pins the loading order as well as the set: the two master
  // banks come first and "skill" last.
  const std::vector<std::string> expected = {"Master Bank", "Master Bank.strings", "amb", "CG", "player", "UI",
                                             "weather", "juese", "juqing", "music", "skill"};
  EXPECT_EQ(AudioSystem::LoadedBanks(), expected);
  // In a BankLoaded record the flag tells whether sample data was loaded along with the bank.
  for (const auto& r : AudioSystem::Recorder().Of(AudioAction::BankLoaded)) EXPECT_FALSE(r.flag) << "samples preloaded";

  // Emptied so that the count below covers just the second check.
  AudioSystem::Recorder().Clear();
  main_->CheckSoundBanks();
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioAction::BankLoaded), 0u) << "same manager: nothing loaded again";

  // A new manager has no banks, so the next check has to load all 11 names of the list above
  // again, though the files have not changed.
  AudioSystem::RecreateManager();
  main_->CheckSoundBanks();
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioAction::BankLoaded), 11u);
  EXPECT_TRUE(AudioSystem::GetEvent("event:/music/Login").IsValid());
}

TEST_F(SoundTest, BanksLoadFromBundlesWhenThePersistentFolderHasNone) {
  std::map<std::string, std::string> shared;
  // The first seven entries of kBanks, "Master Bank" to "weather", share one bundle. The other
  // four (juese, juqing, music, skill) each have a bundle of their own below.
  for (size_t i = 0; i < 7; ++i) shared[std::string(MainSound::kBanks[i].file)] = R"({"events": []})";
  // Replaces the empty text that the loop stored for this file. The event in it later proves that
  // the bank's content was read, not just its name.
  shared["UI.bytes"] = R"({"events": [{"path": "event:/UI/old/Clickbig", "length": 200}]})";
  AddBundle("sounds/sound", shared);
  AddBundle("sounds/juese", {{"juese.bytes", R"({"events": []})"}});
  AddBundle("sounds/juqing", {{"juqing.bytes", R"({"events": []})"}});
  AddBundle("sounds/music", {{"music.bytes", R"({"events": [{"path": "event:/music/Login", "length": 9000}]})"}});
  AddBundle("sounds/skill", {{"skill.bytes", R"({"events": []})"}});

  main_->CheckSoundBanks();
  const std::vector<std::string> expected = {"Master Bank", "Master Bank.strings", "amb", "CG", "player", "UI",
                                             "weather", "juese", "juqing", "music", "skill"};
  EXPECT_EQ(AudioSystem::LoadedBanks(), expected);
  EXPECT_TRUE(AudioSystem::GetEvent("event:/UI/old/Clickbig").IsValid());
  EXPECT_TRUE(AudioSystem::GetEvent("event:/music/Login").IsValid());
}

TEST_F(SoundTest, MissingBankBundlesAreReportedAndTheRestStillLoads) {
  // One bundle of five is present, so ten of the eleven banks cannot be found.
  AddBundle("sounds/music", {{"music.bytes", R"({"events": [{"path": "event:/music/Login", "length": 9000}]})"}});
  // Expected errors are announced before the call that logs them. The text says that the named
  // bundle was not found, once for each of the four missing bundles.
  ExpectError("没有找到Bundle:sounds/sound");
  ExpectError("没有找到Bundle:sounds/juese");
  ExpectError("没有找到Bundle:sounds/juqing");
  ExpectError("没有找到Bundle:sounds/skill");
  ExpectError("sound bank not found");
  main_->CheckSoundBanks();
  // The music bank stands near the end of the order, so its presence shows that earlier misses do
  // not end the loop.
  EXPECT_EQ(AudioSystem::LoadedBanks(), std::vector<std::string>{"music"});
}

TEST_F(SoundTest, TheEffectsPreferenceSetsTheMasterBusMuteAtTheBankCheck) {
  CopyBanksToPersistent();
  struct Case {
    std::optional<int> stored;
    bool muted;
  };
  // A missing preference counts as on and 0 mutes. Any other stored value tried here, 1 or 5,
  // leaves the bus open.
  for (const Case& c : {Case{std::nullopt, false}, Case{0, true}, Case{1, false}, Case{5, false}}) {
    if (c.stored) PlayerPrefs::SetInt("SoundEffectSet", *c.stored);
    else PlayerPrefs::DeleteKey("SoundEffectSet");
    // Each case begins with a new manager, so its check loads the banks afresh and does not meet
    // the bus left by the case before.
    AudioSystem::RecreateManager();
    main_->CheckSoundBanks();
    EXPECT_EQ(AudioSystem::GetBus("Bus:/").Mute(), c.muted) << (c.stored ? *c.stored : -1);
  }
}

// --- Music ---

TEST_F(SoundTest, EachMusicReplacesTheLastOneWhichFadesOut) {
  LoadSampleBanks();
  // With two arguments the music is given by a short name that becomes "event:/music/Login". The
  // call with one argument below takes the full event path.
  MainSound::PlayBgSound("Login", "Login");
  // A copy of the handle, because PlayBgSound puts a new instance into bgMusic. The old id is
  // needed to tell which one was stopped.
  const auto first = MainSound::bgMusic;
  ASSERT_TRUE(first.IsValid());
  EXPECT_EQ(first.Path(), "event:/music/Login");
  EXPECT_EQ(first.State(), engine::PlaybackState::Playing);
  EXPECT_FALSE(MainSound::bgMute());

  MainSound::PlayBgSound("event:/music/Login_p");
  EXPECT_EQ(MainSound::bgMusic.Path(), "event:/music/Login_p");
  const auto stops = AudioSystem::Recorder().Of(AudioAction::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].instance, first.Id());
  // The flag of a Stop record stands for an immediate stop.
  EXPECT_FALSE(stops[0].flag) << "the old music may fade out";
  // One release for two musics: the replaced instance is given back and the current one is kept.
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioAction::Release), 1u);

  MainSound::PlayBgSound("");
  EXPECT_EQ(MainSound::bgMusic.Path(), "event:/music/Login_p") << "an empty name changes nothing";

  MainSound::PauseBgSound();
  EXPECT_TRUE(MainSound::bgMute());
  MainSound::ResumeBgSound();
  EXPECT_FALSE(MainSound::bgMute());
}

TEST_F(SoundTest, MusicSwitchedOffIsCreatedButNotStarted) {
  LoadSampleBanks();
  // bgMute is true without a valid instance, false for a valid one that is not paused, and true
  // again while it is paused. It does not read the "MusicSet" preference, as the check after
  // creation shows.
  EXPECT_TRUE(MainSound::bgMute()) << "no music yet";
  PlayerPrefs::SetInt("MusicSet", 0);
  MainSound::PlayBgSound("Login", "Login");
  EXPECT_TRUE(MainSound::bgMusic.IsValid());
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioAction::Start), 0u);
  EXPECT_FALSE(MainSound::bgMute()) << "created, not paused: the runtime does not call it muted";

  // An unknown event does not leave the earlier music in place: bgMusic ends up invalid, which
  // bgMute reports as muted.
  MainSound::PlayBgSound("Login", "NoSuchMusic");
  EXPECT_FALSE(MainSound::bgMusic.IsValid());
  EXPECT_TRUE(MainSound::bgMute());
}

// --- One-shots ---

TEST_F(SoundTest, InterfaceSoundsAndEffectsFollowTheEffectsPreference) {
  LoadSampleBanks();
  main_->PlayUISound("event:/UI/old/Clickbig");
  // The first argument names the sound, giving "event:/music/Login" in the list below. The second
  // has no influence on the path.
  main_->PlaySoundEffect("Login", "unused");
  // The preference takes effect on the next call, without a new bank check. The two sounds asked
  // for after this line are missing from the played list.
  PlayerPrefs::SetInt("SoundEffectSet", 0);
  main_->PlayUISound("event:/UI/old/Clickll");
  main_->PlaySoundEffect("Login_p", "unused");
  const std::vector<std::string> heard = {"event:/UI/old/Clickbig", "event:/music/Login"};
  EXPECT_EQ(AudioSystem::Recorder().Played(), heard);
  // Times are in milliseconds, so this event lasts 95 seconds. An unknown path gives 0 rather than
  // an error.
  EXPECT_EQ(main_->GetSoundTime("event:/music/Login"), 95000);
  EXPECT_EQ(main_->GetSoundTime("event:/music/none"), 0);
}

// --- Voices ---

TEST_F(SoundTest, FemalePlayersHearTheFemaleFormOfAVoice) {
  AudioSystem::LoadBank("voices", kVoiceBank, false);
  // The player record listens on the bus by its events' names.
  GlobalEvent::InitEventStrings();
  struct Case {
    std::optional<int> sex;      // the role's sex (none: no role yet)
    std::optional<int> tempSex;  // "TempSex"
    std::string sound;
    std::string played;
  };
  // Sex 2 turns each (nan) in the path into (nv), both of them in the fifth row. The role's sex
  // wins over "TempSex": in the second row 1 beats 2. Without a role "TempSex" decides, and
  // without either the path stays as given. A path without the mark is never changed.
  const std::vector<Case> cases = {
      {2, std::nullopt, "event:/juese/hello(nan)", "event:/juese/hello(nv)"},
      {1, 2, "event:/juese/hello(nan)", "event:/juese/hello(nan)"},
      {std::nullopt, 2, "event:/juese/hello(nan)", "event:/juese/hello(nv)"},
      {std::nullopt, std::nullopt, "event:/juese/hello(nan)", "event:/juese/hello(nan)"},
      {2, std::nullopt, "event:/juese/a(nan)b(nan)", "event:/juese/a(nv)b(nv)"},
      {2, std::nullopt, "event:/juese/first", "event:/juese/first"},
  };
  for (const Case& c : cases) {
    // Dropped for each case, so that a row without a role does not inherit the player of the row
    // before.
    Model::User::Me.reset();
    if (c.sex) {
      Model::User::Me = std::make_shared<Model::User>(1);
      Model::User::Me->SetSex(*c.sex);
    }
    if (c.tempSex) PlayerPrefs::SetInt("TempSex", *c.tempSex);
    else PlayerPrefs::DeleteKey("TempSex");
    // A voice still playing would make the next one wait for its fade. Stopping it at once lets
    // the following checks read the new voice without stepping a frame.
    main_->soundRoleInstance.Stop(engine::StopMode::Immediate);
    main_->StarPlayoleSound(c.sound, nullptr);
    EXPECT_EQ(main_->soundRoleInstance.Path(), c.played) << c.sound;
    EXPECT_EQ(main_->soundRoleInstance.State(), engine::PlaybackState::Playing) << c.sound;
  }
  // The player is static and would otherwise reach the next test.
  Model::User::Me.reset();
}

TEST_F(SoundTest, ANewVoiceFadesThePlayingOneOutWhileTheMusicStaysAtHalf) {
  LoadSampleBanks();
  AudioSystem::LoadBank("voices", kVoiceBank, false);
  MainSound::PlayBgSound("Login", "Login");
  const auto music = MainSound::bgMusic;

  main_->PlayRoleSound("event:/juese/first", nullptr);
  const auto first = main_->soundRoleInstance;
  ASSERT_EQ(first.State(), engine::PlaybackState::Playing);
  StepFrames(9);  // 0.3 s: the ducking routine has looked after 0.2 s
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
  // The first voice has really advanced, so the next call interrupts a sounding voice and not one
  // that is just starting.
  ASSERT_GT(first.TimelinePosition(), 0);

  main_->PlayRoleSound("event:/juese/second", nullptr);
  EXPECT_EQ(main_->soundRoleInstance, first) << "the new voice waits for the fade";
  // Six waits of 0.1 s: 18 frames of 1/30 s; the new voice starts in the
  // frame that ends the sixth wait.
  StepFrames(17);
  // After 17 of the 18 frames the old voice is still the current one. The single Step below is the
  // frame that makes the switch.
  EXPECT_EQ(main_->soundRoleInstance, first);
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
  Step();
  ASSERT_NE(main_->soundRoleInstance, first);
  EXPECT_EQ(main_->soundRoleInstance.Path(), "event:/juese/second");

  const std::vector<float> fades = VolumesOf(first);
  // Five fade steps, then 1 before its stop and 1 again as the new voice
  // begins (the voice start resets the volume of the voice it replaces).
  ASSERT_EQ(fades.size(), 7u);
  // The values fall by 0.1 a step, as a countdown from 0.5 would. They are compared with a
  // tolerance because the rounding error of repeated subtraction builds up.
  EXPECT_NEAR(fades[0], 0.4f, 1e-6);
  EXPECT_NEAR(fades[1], 0.3f, 1e-6);
  EXPECT_NEAR(fades[2], 0.2f, 1e-6);
  EXPECT_NEAR(fades[3], 0.1f, 1e-6);
  // The fifth value is still above zero, so a loop that runs while the volume is positive needs
  // its sixth wait. That is why the switch comes after 0.6 s and not 0.5 s.
  EXPECT_GT(fades[4], 0.0f) << "single precision leaves a value just above zero";
  EXPECT_LT(fades[4], 1e-6f);
  EXPECT_FLOAT_EQ(fades[5], 1.0f);
  EXPECT_FLOAT_EQ(fades[6], 1.0f);
  const auto stops = AudioSystem::Recorder().Of(AudioAction::Stop);
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back().instance, first.Id());
  EXPECT_FALSE(stops.back().flag) << "stopped letting the runtime fade it";

  // The second voice lasts 1 s; the music comes back to full once it ended.
  StepFrames(20);
  // 20 frames are 0.67 s into a voice of 1 s, so the music is still ducked. After 40 frames, 1.33
  // s, the voice is over and the ducking routine has had a third of a second to notice.
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
  StepFrames(20);
  EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
}

TEST_F(SoundTest, VoicesAreSilentWhileEffectsAreOffAndPausingRestoresTheMusic) {
  LoadSampleBanks();
  AudioSystem::LoadBank("voices", kVoiceBank, false);
  MainSound::PlayBgSound("Login", "Login");
  main_->PlayRoleSound("event:/juese/first", nullptr);
  StepFrames(9);
  ASSERT_FLOAT_EQ(MainSound::bgMusic.Volume(), 0.5f);
  main_->PauseRoleSound();
  EXPECT_TRUE(main_->soundRoleInstance.Paused());
  // No frame is stepped after the pause, so the music's volume is restored inside PauseRoleSound
  // itself and not by the ducking routine.
  EXPECT_FLOAT_EQ(MainSound::bgMusic.Volume(), 1.0f);

  // Stopped at once, so that the next voice takes the direct start and not the fade of an
  // interrupted one.
  main_->soundRoleInstance.Stop(engine::StopMode::Immediate);
  // A volume that neither the ducking nor a fresh voice would leave behind. Reading 1 below then
  // proves that asking for a voice resets the volume even with effects off.
  main_->soundRoleInstance.SetVolume(0.3f);
  PlayerPrefs::SetInt("SoundEffectSet", 0);
  AudioSystem::Recorder().Clear();
  main_->PlayRoleSound("event:/juese/second", nullptr);
  EXPECT_FLOAT_EQ(main_->soundRoleInstance.Volume(), 1.0f);
  EXPECT_TRUE(AudioSystem::Recorder().Played().empty());
}

TEST_F(SoundTest, APositionalVoiceSoundsFromItsObjectOrThePlayer) {
  AudioSystem::LoadBank("voices", kVoiceBank, false);
  auto* npc = engine::SceneObject::Create("npc");
  npc->SetPosition({3, 0, 4});
  // With an object given, the sound takes that object's position and the player's character is not
  // needed.
  main_->StarPlayoleSound(std::string("event:/juese/near"), npc);
  EXPECT_EQ(main_->soundRoleInstance.State(), engine::PlaybackState::Playing);
  EXPECT_EQ(main_->soundRoleInstance.Get3DAttributes().position, (engine::Vector3{3, 0, 4}));

  // Ended first, so that the Stopped state checked below speaks for the second request.
  main_->soundRoleInstance.Stop(engine::StopMode::Immediate);
  main_->StarPlayoleSound(std::string("event:/juese/near"), nullptr);
  EXPECT_EQ(main_->soundRoleInstance.State(), engine::PlaybackState::Stopped) << "no character: not started";

  auto* me = engine::SceneObject::Create("me");
  me->SetPosition({-1, 2, 0});
  // myCharacter is asked when a voice starts, so setting it after the failed attempt is enough.
  // The position then comes from this object because no other was passed.
  MainSound::myCharacter = [me] { return me; };
  main_->StarPlayoleSound(std::string("event:/juese/near"), nullptr);
  EXPECT_EQ(main_->soundRoleInstance.State(), engine::PlaybackState::Playing);
  EXPECT_EQ(main_->soundRoleInstance.Get3DAttributes().position, (engine::Vector3{-1, 2, 0}));
}

// --- Global post-process ---

class PostProcessTest : public SoundTest {
 protected:
  // The base SetUp creates main_, under whose object the volume is placed. The two bundles stand
  // in for what a swap loads: profiles from "shaders" and the layer's resources from "main".
  void SetUp() override {
    SoundTest::SetUp();
    engine::LayerMask::SetLayerName(8, "PostProcessing");
    auto* post = engine::SceneObject::Create("postprocess", main_->gameObject());
    volume_ = post->AddComponent<engine::PostProcessVolume>();
    volume_->SetProfile(std::make_shared<engine::PostProcessProfile>("own"));
    // Read back from the volume, because the restore tests compare pointers and not names.
    own_ = volume_->profile();
    camera_ = engine::SceneObject::Create("MainCamera")->AddComponent<engine::Camera>();
    AddBundle("shaders", {{"battle.txt", R"({"bloom": {"intensity": 2}})"}, {"pet.txt", R"({"vignette": {}})"}});
    AddBundle("main", {{"PostProcessResources.txt", R"({"shaders": ["uber"]})"}});
  }
  void TearDown() override {
    // Layer names are global, so the name given to layer 8 is taken back before the rest is torn
    // down.
    engine::LayerMask::ResetLayerNames();
    SoundTest::TearDown();
  }
  engine::PostProcessVolume* volume_ = nullptr;
  std::shared_ptr<engine::PostProcessProfile> own_;
  engine::Camera* camera_ = nullptr;
};

TEST_F(PostProcessTest, ASwapLoadsTheProfileAndGivesTheCameraAnInitialisedLayer) {
  main_->ChangeGloablPostProcess("battle", camera_);
  // The swap loads over several frames. Five are enough here, and the profile must not be read
  // before them.
  StepFrames(5);
  ASSERT_TRUE(volume_->profile());
  EXPECT_EQ(volume_->profile()->name(), "battle");
  ASSERT_TRUE(volume_->profile()->HasSettings<engine::Bloom>());
  EXPECT_EQ(volume_->profile()->GetSetting<engine::Bloom>()->intensity, 2);
  auto* layer = camera_->gameObject()->GetComponent<engine::PostProcessLayer>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isInitialized());
  EXPECT_EQ(layer->resources()->shaders, std::vector<std::string>{"uber"});
  EXPECT_EQ(layer->volumeLayer(), Qz::Tools::LayerMasks().PostProcessing);
  EXPECT_EQ(layer->volumeTrigger(), camera_->gameObject());
  // The camera now renders with the battle's bloom.
  volume_->gameObject()->SetLayer(8);
  // The volume counts for this camera once its object is on layer 8, the layer named
  // "PostProcessing" that the camera's mask selects. Before that its bloom would not be blended
  // in.
  EXPECT_EQ(layer->Blend().bloom.intensity, 2);
}

TEST_F(PostProcessTest, TwoSwapsAndOneRestoreBringBackTheOwnProfile) {
  main_->ChangeGloablPostProcess("battle", camera_);
  StepFrames(5);
  main_->ChangeGloablPostProcess("pet", camera_);
  StepFrames(5);
  EXPECT_EQ(volume_->profile()->name(), "pet");
  // The second swap uses the layer that the first one added. A second component on the same camera
  // would be a mistake that this count catches.
  EXPECT_EQ(camera_->gameObject()->GetComponents<engine::PostProcessLayer>().size(), 1u);
  main_->RecoverGlobalPostProcess();
  // The remembered profile is the one from before the first swap. Had the second swap saved what
  // it found, "battle" would come back here.
  EXPECT_EQ(volume_->profile(), own_);
}

TEST_F(PostProcessTest, ARestoreWinsOverASwapStillLoading) {
  main_->ChangeGloablPostProcess("battle", camera_);
  // Called with no frame in between, while the load is still pending. The frames that follow give
  // the load time to finish, and it must then change neither the profile nor the camera.
  main_->RecoverGlobalPostProcess();
  StepFrames(5);
  EXPECT_EQ(volume_->profile(), own_);
  EXPECT_EQ(camera_->gameObject()->GetComponent<engine::PostProcessLayer>(), nullptr);
}

TEST_F(PostProcessTest, AMissingProfileKeepsTheCurrentOneButTheCameraStillGetsItsLayer) {
  main_->ChangeGloablPostProcess("nothing", camera_);
  StepFrames(5);
  EXPECT_EQ(volume_->profile(), own_);
  // The layer does not depend on the profile being found, so a camera passed to a failed swap is
  // still set up.
  EXPECT_NE(camera_->gameObject()->GetComponent<engine::PostProcessLayer>(), nullptr);
}

}  // namespace
