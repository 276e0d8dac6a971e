/*
 * Loads the sound banks, plays music, one-shots and voices through AudioSystem, and swaps the
 * global post-process profile. CheckSoundBanks brings in the banks that the events come from. A
 * voice runs from PlayRoleSound to StarPlayoleSound, after a fade if another is sounding, and
 * DownBgSound lowers the music meanwhile. The post-process half loads assets in routines, and
 * isRecoverPostProcess tells a load still under way that its result is no longer wanted.
 */
#include "boot/sound/MainSound.h"

#include <exception>
#include <filesystem>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AudioBankAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RegisterRenderTypes.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"

using engine::AudioSystem;
using engine::EventInstance;
using engine::StopMode;

// The order matters: the first entry is the file CheckSoundBanks looks for, and the first
// kBanksInSoundBundle entries are taken from the shared bundle. A bank with a bundle of its own
// belongs after them.
const std::array<MainSound::BankFile, 11> MainSound::kBanks = {{
    {"Master Bank", "Master Bank.bytes"},
    {"Master Bank.strings", "Master Bank.strings.bytes"},
    {"amb", "amb.bytes"},
    {"CG", "CG.bytes"},
    {"player", "player.bytes"},
    {"UI", "UI.bytes"},
    {"weather", "weather.bytes"},
    {"juese", "juese.bytes"},
    {"juqing", "juqing.bytes"},
    {"music", "music.bytes"},
    {"skill", "skill.bytes"},
}};

namespace {

// The first seven banks share the bundle "sounds/sound"; the rest have one
// bundle each.
constexpr size_t kBanksInSoundBundle = 7;

std::string MusicPath(std::string_view name) { return Qz::Format(MainSound::kMusicEventFormat, std::string(name)); }

}  // namespace

// A setting that was never stored counts as on.
bool MainSound::SettingOn(const char* key) { return engine::PlayerPrefs::GetInt(key, 1) != 0; }

std::string MainSound::PersistentBankFolder() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / kSoundBankFolder).string();
}

// --- Banks ---

void MainSound::CheckSoundBanks() {
  const uint64_t manager = AudioSystem::ManagerId();
  // Repeated calls cost nothing while the audio manager is the same; a new manager has a new id
  // and gets the banks loaded again.
  if (bankManager_ == manager) return;
  bankManager_ = manager;

  const std::filesystem::path folder = PersistentBankFolder();
  // Only the first bank's file is looked for. If it exists, all the banks are read from this
  // folder and none from the bundles, so the folder has to hold the full set.
  if (engine::File::Exists((folder / kBanks[0].file).string())) {
    for (const auto& bank : kBanks) AudioSystem::LoadBank(folder / bank.file, false);
  } else {
    LoadBanksFromBundles();
  }
  MuteSoundEffect(!SettingOn(kSoundEffectSetKey));
}

void MainSound::LoadBanksFromBundles() {
  // Each asset's bytes become a bank; the asset itself is dropped right
  // after (nothing keeps it, so it is unloaded).
  auto load = [](const std::string& name, const std::shared_ptr<engine::Asset>& asset) {
    // A missing asset is logged and skipped, and the remaining banks still load.
    if (!engine::IsAlive(asset)) {
      Qz::Logger::LogErrorFormat("sound bank not found: {0}", name);
      return;
    }
    if (asset->kind() == engine::AssetKind::TextAsset) {
      const auto& text = static_cast<const engine::TextAsset&>(*asset).text();
      AudioSystem::LoadBank(name, text, false);
    } else if (asset->kind() == engine::AssetKind::AudioBank) {
      const auto& bytes = static_cast<const engine::AudioBankAsset&>(*asset).bytes();
      // The length is passed along because bank data is binary and may contain zero bytes.
      AudioSystem::LoadBank(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), false);
    } else {
      Qz::Logger::LogErrorFormat("sound bank asset of another kind: {0}", name);
    }
  };

  std::vector<std::string> shared;
  for (size_t i = 0; i < kBanksInSoundBundle; ++i) shared.emplace_back(kBanks[i].bank);
  auto assets = BundleLoader::LoadAssetsSync(kSoundBundle, shared);
  for (const auto& name : shared) {
    const auto* found = assets.Find(name);
    // A name the bundle does not have becomes a null asset, which load reports by name.
    load(name, found ? *found : nullptr);
  }
  for (size_t i = kBanksInSoundBundle; i < kBanks.size(); ++i) {
    const std::string name = kBanks[i].bank;
    // Bundle and asset share the bank's name: "juese" comes from the bundle "sounds/juese".
    load(name, BundleLoader::LoadAssetSync(std::string("sounds/") + name, name));
  }
}

// --- Music ---

void MainSound::MuteSoundEffect(bool mute) {
  // A failure to reach the bus is only logged, so CheckSoundBanks can finish without it.
  try {
    AudioSystem::GetBus(kMasterBus).SetMute(mute);
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
}

void MainSound::PlayBgSound(std::string_view name) {
  // An empty name keeps the current music playing.
  if (name.empty()) return;
  if (bgMusic.IsValid()) {
    bgMusic.Stop(StopMode::AllowFadeout);
    // Release follows Stop so that the old music can fade out and is let go once it has stopped;
    // the assignment below then replaces only the handle.
    bgMusic.Release();
  }
  bgMusic = AudioSystem::CreateInstance(name);
  // With music switched off the instance is still created, just not started.
  if (SettingOn(kMusicSetKey)) bgMusic.Start();
}

// Differs from the overload above in that the name is put into kMusicEventFormat instead of being
// a full event path. The bundle plays no part.
void MainSound::PlayBgSound(std::string_view bundle, std::string_view name) {
  (void)bundle;
  if (bgMusic.IsValid()) {
    bgMusic.Stop(StopMode::AllowFadeout);
    bgMusic.Release();
  }
  bgMusic = AudioSystem::CreateInstance(MusicPath(name));
  if (SettingOn(kMusicSetKey)) bgMusic.Start();
}

void MainSound::PauseBgSound() {
  if (bgMusic.IsValid()) bgMusic.SetPaused(true);
}

void MainSound::ResumeBgSound() {
  if (bgMusic.IsValid()) bgMusic.SetPaused(false);
}

// Having no music at all counts as muted.
bool MainSound::bgMute() { return !bgMusic.IsValid() || bgMusic.Paused(); }

// --- One-shots ---

void MainSound::PlayUISound(std::string_view path) {
  if (SettingOn(kSoundEffectSetKey)) AudioSystem::PlayOneShot(path);
}

void MainSound::PlaySoundEffect(std::string_view sound, std::string_view bundle) {
  (void)bundle;
  // The event path is built with the music format, but the sound effect setting decides whether it
  // plays.
  if (SettingOn(kSoundEffectSetKey)) AudioSystem::PlayOneShot(MusicPath(sound));
}

// --- Voices ---

void MainSound::PlayRoleSound(std::string sound, engine::SceneObject* obj) {
  // A position above 0 means a voice is under way, so it is faded out before the new one. Stopping
  // the pending fade first means that of several quick requests only the last one is played.
  if (soundRoleInstance.IsValid() && soundRoleInstance.TimelinePosition() > 0) {
    latePlayRoleSound_.Stop();
    latePlayRoleSound_ = StartRoutine(LatePlayRoleSound(std::move(sound), engine::Ref<engine::SceneObject>(obj)));
  } else {
    StarPlayoleSound(std::move(sound), obj);
  }
}

void MainSound::StarPlayoleSound(std::optional<std::string> sound, engine::SceneObject* obj) {
  // A fade that was cut short may have left the volume low.
  soundRoleInstance.SetVolume(1);
  if (!sound || !SettingOn(kSoundEffectSetKey)) return;

  std::string path = std::move(*sound);
  if (path.find("(nan)") != std::string::npos) {
    // The entered role's sex; "TempSex" before a role is entered.
    const int sex = Model::User::Me ? Model::User::Me->Sex() : engine::PlayerPrefs::GetInt(kTempSexKey, 0);
    // With sex 2, "hit(nan)" becomes "hit(nv)"; any other value leaves the path as it is.
    if (sex == 2) {
      // The search goes on 4 characters further, which is just behind the inserted "(nv)".
      for (size_t at = path.find("(nan)"); at != std::string::npos; at = path.find("(nan)", at + 4))
        path.replace(at, 5, "(nv)");
    }
  }

  // The voice that ends here is let go once it has stopped (a replaced
  // handle would otherwise keep its slot for the whole run).
  if (soundRoleInstance.IsValid()) soundRoleInstance.Release();
  soundRoleInstance = AudioSystem::CreateInstance(path);

  // A 3D voice gets its place before it starts. The place is that of the given object, else of the
  // own actor; with neither, the method returns without starting the voice or lowering the music.
  // It is taken once, so the voice does not follow a moving object.
  if (soundRoleInstance.Description().Is3D()) {
    engine::SceneObject* from = obj ? obj : (myCharacter ? myCharacter() : nullptr);
    if (!from) return;
    engine::Attributes3D place;
    place.position = from->position();
    const engine::Quaternion rotation = from->rotation();
    place.forward = rotation * engine::Vector3::forward();
    place.up = rotation * engine::Vector3::up();
    soundRoleInstance.Set3DAttributes(place);
  }

  if (soundRoleInstance.IsValid()) soundRoleInstance.Start();
  // The routine of the previous voice is ended first, so that two of them never set the music
  // volume side by side.
  downBgSound_.Stop();
  downBgSound_ = StartRoutine(DownBgSound());
}

int MainSound::GetSoundTime(std::string_view path) const { return AudioSystem::GetEvent(path).Length(); }

void MainSound::PauseRoleSound() {
  if (soundRoleInstance.IsValid()) soundRoleInstance.SetPaused(true);
  bgMusic.SetVolume(1);
}

// The parameters are held by value because the routine outlives the call that starts it; a
// string_view could dangle after the first wait. The six waits of 0.1 s delay the new voice by
// about 0.6 s.
engine::Routine MainSound::LatePlayRoleSound(std::string sound, engine::Ref<engine::SceneObject> obj) {
  static const engine::WaitForSeconds step{0.1f};
  // Single precision on purpose: the fifth step leaves a value just above
  // zero, so the fade applies five volumes over six waits.
  float volume = 0.5f;
  while (volume > 0) {
    volume -= 0.1f;
    if (volume > 0) soundRoleInstance.SetVolume(volume);
    co_await step;
  }
  soundRoleInstance.SetVolume(1);
  soundRoleInstance.Stop(StopMode::AllowFadeout);
  if (soundRoleInstance.IsValid()) soundRoleInstance.Release();
  // The object is asked for only now, after the waits. If the reference gives null, a 3D voice
  // falls back to the own actor.
  StarPlayoleSound(std::move(sound), obj.get());
}

engine::Routine MainSound::DownBgSound() {
  static const engine::WaitForSeconds settle{0.2f};
  // Gives the new voice time to move off position 0; checked at once, it would look finished and
  // the music would not be lowered.
  co_await settle;
  while (true) {
    // A position below 1 is taken as the end of the voice. The music then returns to full volume
    // and the routine ends; until then 0.5 is set again every frame.
    if (soundRoleInstance.TimelinePosition() < 1) {
      bgMusic.SetVolume(1);
      co_return;
    }
    bgMusic.SetVolume(0.5f);
    co_await engine::WaitForEndOfFrame{};
  }
}

// --- Global post-process ---

engine::SceneObject* MainSound::FindPostProcessObj() {
  // The object is remembered once found; while it is missing, each call searches again. The search
  // starts from the object named "Main", which is either this component's own or one found in the
  // scene.
  if (!postProcessObj) {
    engine::SceneObject* main = gameObject();
    if (main && main->name() != "Main") main = engine::SceneObject::FindInScene("Main");
    if (main) postProcessObj = main->FindChild(kPostProcessObjectName);
  }
  return postProcessObj.get();
}

void MainSound::ChangeGloablPostProcess(std::string profileName, engine::Camera* camera) {
  engine::SceneObject* obj = FindPostProcessObj();
  // Cleared before the load starts, since LoadProfile drops its result while the flag is set.
  isRecoverPostProcess = false;
  // The profile is remembered only the first time. On a second change the volume already carries a
  // replacement, and storing that would lose the one to return to.
  if (auto* volume = obj ? obj->GetComponent<engine::PostProcessVolume>() : nullptr; volume && !mainProfile)
    mainProfile = volume->profile();
  StartRoutine(LoadProfile(std::move(profileName), engine::Ref<engine::Camera>(camera)));
}

engine::Routine MainSound::LoadProfile(std::string profileName, engine::Ref<engine::Camera> camera) {
  std::shared_ptr<engine::Asset> arrived;
  // Capturing a local by reference works here because the routine's frame, and arrived with it,
  // stays alive during the co_await.
  BundleLoader::AssetCallback keep = [&arrived](std::shared_ptr<engine::Asset> asset) { arrived = std::move(asset); };
  engine::Routine load = BundleLoader::LoadAssetAsync(kProfileBundle, profileName, keep);
  co_await std::move(load);

  // RecoverGlobalPostProcess may have run during the load; applying the profile now would undo it.
  if (arrived && !isRecoverPostProcess) {
    if (auto profile = engine::PostProcessProfile::FromAsset(arrived)) {
      engine::SceneObject* obj = FindPostProcessObj();
      if (auto* volume = obj ? obj->GetComponent<engine::PostProcessVolume>() : nullptr)
        volume->SetProfile(std::move(profile));
    }
  }
  // The camera may be gone after the wait, or none was given; the profile has been applied by then
  // in either case.
  engine::Camera* cam = camera.get();
  if (!cam) co_return;
  // A camera that already has a layer needs no resources, so the second load is skipped.
  if (!cam->gameObject()->GetComponent<engine::PostProcessLayer>() && !isRecoverPostProcess)
    StartRoutine(LoadLayerResources(camera));
}

engine::Routine MainSound::LoadLayerResources(engine::Ref<engine::Camera> camera) {
  std::shared_ptr<engine::Asset> arrived;
  BundleLoader::AssetCallback keep = [&arrived](std::shared_ptr<engine::Asset> asset) { arrived = std::move(asset); };
  engine::Routine load = BundleLoader::LoadAssetAsync(kResourcesBundle, kResourcesAsset, keep);
  co_await std::move(load);

  // Checked again because this second load is another stretch in which a recovery can happen.
  if (!arrived || isRecoverPostProcess) co_return;
  auto resources = engine::PostProcessResources::FromAsset(arrived);
  engine::Camera* cam = camera.get();
  if (!resources || !cam) co_return;
  engine::SceneObject* object = cam->gameObject();
  // Looked up once more, since another routine may have added a layer to the same camera during
  // the load.
  auto* layer = object->GetComponent<engine::PostProcessLayer>();
  if (!layer) layer = object->AddComponent<engine::PostProcessLayer>();
  if (!layer) co_return;
  layer->Init(std::move(resources));
  layer->SetVolumeLayer(Qz::Tools::LayerMasks().PostProcessing);
  // The camera's own object is the trigger, so its position decides which volumes apply.
  layer->SetVolumeTrigger(object);
}

void MainSound::RecoverGlobalPostProcess() {
  // Set first, and even if there is no profile to restore, so that loads still under way have no
  // effect. Layers already added to cameras stay.
  isRecoverPostProcess = true;
  engine::SceneObject* obj = FindPostProcessObj();
  auto* volume = obj ? obj->GetComponent<engine::PostProcessVolume>() : nullptr;
  // The profile is passed on without being moved away, so a later recovery can use it again.
  if (mainProfile && volume) volume->SetProfile(mainProfile);
}

// --- Set-up ---

void MainSound::Register() {
  engine::RegisterRenderTypes();
  // The music instance and the own actor's reader outlive a login: a new
  // start begins without them.
  engine::RegisterStaticReset("MainSound", &ResetStatics, [] { return !bgMusic.IsValid() && !myCharacter; });
}

void MainSound::ResetStatics() {
  bgMusic = EventInstance();
  myCharacter = nullptr;
}
