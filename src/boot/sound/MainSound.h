#pragma once
// MainSound: the sound services and the global post-process swap of the root
// object Main. `Main` derives from it, so the game reaches these members by
// their own names (Main::PlayBgSound, Main::Instance->PlayRoleSound, ...);
// on its own it is an ordinary component (tests put one on an object
// "Main").
//
// Sound goes through the engine's audio middleware layer (silent):
//   - banks: the eleven banks of kBanks, loaded once per audio manager
//     (CheckSoundBanks), from the persistent sound-bank folder when it holds
//     "Master Bank.bytes", else from the bundles "sounds/*";
//   - music: one static instance (bgMusic) for the whole process; each play
//     replaces it, letting the old one fade out; the stored preference
//     "MusicSet" 0 leaves a new music created but not started;
//   - interface sounds and effects: one-shots, skipped while the stored
//     preference "SoundEffectSet" is 0 (which also mutes the master bus at
//     the next bank check);
//   - voices: one instance (soundRoleInstance). A new voice while one is
//     playing fades the old one out over six waits of 0.1 s first
//     (LatePlayRoleSound); while a voice plays the music runs at half volume
//     (DownBgSound checks every frame).
// Preferences are integers, 1 on, 0 off, 1 when absent.
//
// The post-process swap (ChangeGloablPostProcess) puts a profile of the
// bundle "shaders" on the volume of Main's child "postprocess" and gives the
// camera a post-process layer; RecoverGlobalPostProcess puts the volume's own
// profile back and wins over any swap still loading.
//
// Routines (the fade-out, the ducking, the post-process loads) run on this
// component, so they stop with it.
//
// Two things belong to other layers and are reached through hooks that
// start-up installs (tests set them): the player's sex (Model::User::Me once
// a role is entered) and the player's own character (the voice's position
// for three-dimensional voices).
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/EventInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class Camera;
class PostProcessProfile;
class SceneObject;
}  // namespace engine

class MainSound : public engine::Component {
 public:
  struct BankFile {
    const char* bank;  // the bank's name
    const char* file;  // its file in the sound-bank folder
  };
  // The banks in load order.
  static const std::array<BankFile, 11> kBanks;
  // The sound-bank folder below the package folder and the persistent folder
  // (the update server's file list names the banks under it too).
  static constexpr const char* kSoundBankFolder = "soundbanks";
  // Where CheckSoundBanks finds the banks when the persistent folder has none:
  // the first seven in the bundle "sounds/sound", each later one in its own
  // bundle "sounds/<bank>".
  static constexpr const char* kSoundBundle = "sounds/sound";
  static constexpr const char* kMusicEventFormat = "event:/music/{0}";
  static constexpr const char* kMasterBus = "Bus:/";
  static constexpr const char* kMusicSetKey = "MusicSet";
  static constexpr const char* kSoundEffectSetKey = "SoundEffectSet";
  static constexpr const char* kTempSexKey = "TempSex";
  static constexpr const char* kPostProcessObjectName = "postprocess";
  static constexpr const char* kProfileBundle = "shaders";
  static constexpr const char* kResourcesBundle = "main";
  static constexpr const char* kResourcesAsset = "PostProcessResources";

  // --- Hooks to the layers above (unset: not there) ---
  // The player's own character object, or none (the actors, above).
  static inline std::function<engine::SceneObject*()> myCharacter;

  // --- Fields ---
  // The current background music; invalid when none.
  static inline engine::EventInstance bgMusic;
  // The current character voice; invalid when none.
  engine::EventInstance soundRoleInstance;
  // Main's child "postprocess" (found on first use).
  engine::Ref<engine::SceneObject> postProcessObj;
  // The volume's own profile, saved before the first swap.
  std::shared_ptr<engine::PostProcessProfile> mainProfile;
  // A restore was asked for: loads still in flight apply nothing.
  bool isRecoverPostProcess = false;

  // --- Banks ---
  // Loads the banks when the audio manager differs from the one they were
  // last loaded for, then applies "SoundEffectSet" to the master bus.
  void CheckSoundBanks();
  // The persistent sound-bank folder.
  static std::string PersistentBankFolder();

  // --- Music ---
  static void MuteSoundEffect(bool mute);
  // Nothing for an empty name; else the event at the full path `name`.
  static void PlayBgSound(std::string_view name);
  // "event:/music/<name>"; `bundle` is not used.
  static void PlayBgSound(std::string_view bundle, std::string_view name);
  static void PauseBgSound();
  static void ResumeBgSound();
  // True when there is no valid music or it is paused.
  static bool bgMute();

  // --- One-shots ---
  void PlayUISound(std::string_view path);
  // "event:/music/<sound>"; `bundle` is not used.
  void PlaySoundEffect(std::string_view sound, std::string_view bundle);

  // --- Voices ---
  // `obj` places a three-dimensional voice (none: the player's character).
  void PlayRoleSound(std::string sound, engine::SceneObject* obj);
  // The voice start (named as the game names it). `sound` none: nothing
  // played (the voice volume is still reset to 1).
  void StarPlayoleSound(std::optional<std::string> sound, engine::SceneObject* obj);
  // The event's length in milliseconds (0 for a path that is not an event).
  int GetSoundTime(std::string_view path) const;
  void PauseRoleSound();
  engine::Routine LatePlayRoleSound(std::string sound, engine::Ref<engine::SceneObject> obj);
  engine::Routine DownBgSound();

  // --- Global post-process ---
  void ChangeGloablPostProcess(std::string profileName, engine::Camera* camera);
  void RecoverGlobalPostProcess();

  // Registers the component types it reaches by class name (the engine's
  // post-process volume and layer among the render types). Idempotent.
  static void Register();
  // Forgets the static music instance and unsets the hooks (tests).
  static void ResetStatics();

 private:
  engine::SceneObject* FindPostProcessObj();
  engine::Routine LoadProfile(std::string profileName, engine::Ref<engine::Camera> camera);
  engine::Routine LoadLayerResources(engine::Ref<engine::Camera> camera);
  void LoadBanksFromBundles();
  static bool SettingOn(const char* key);

  engine::RoutineHandle downBgSound_;
  engine::RoutineHandle latePlayRoleSound_;
  // The audio manager the banks were last loaded for.
  std::optional<uint64_t> bankManager_;
};
