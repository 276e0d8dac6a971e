/*
 * Carries out what a drama does to the player's actor, the sound, the weather and the clock. Clips
 * act on the timeline's create, play, pause and destroy notices, while components act when their
 * template object is enabled or destroyed. The own actor is reached through DramaActors and may be
 * missing at any step, so each use checks for it. Several pieces work in pairs across two notices:
 * a value saved or a copy made in the first is restored or removed in the second.
 */
#include "drama/DramaActorClips.h"

#include <charconv>

#include "boot/main/Main.h"
#include "drama/DramaActors.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sky/SkyWeather.h"
#include "engine/timeline/PlayableDirector.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "world/MapGround.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapWorld.h"

namespace {

MapScene* NowMapScene() { return MapSceneManager::Sington().nowMapScene.get(); }

// Looks at the object itself and not at its children; a null object gives null, so callers can
// pass an empty Ref's pointer straight in.
engine::Animator* AnimatorOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

// A copy of the own actor's visible model under `parent`, placed at its
// origin, drawn on the default layer; none without an actor body.
engine::SceneObject* CopyOwnBody(engine::SceneObject* parent) {
  engine::SceneObject* body = DramaActors::OwnBody();
  if (!body || !parent) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(body, parent, false);
  if (!copy) return nullptr;
  // The copy brings along the local transform of the body it was made from, so it is reset to sit
  // exactly on the new parent.
  copy->SetLocalPosition({0, 0, 0});
  copy->SetLocalEulerAngles({0, 0, 0});
  copy->SetLocalScale({1, 1, 1});
  Qz::Tools::ChangeLayers(copy, "Default");
  return copy;
}

}  // namespace

// --- DramaMove ---

void DramaMove::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  // The actor is hidden as soon as the clip is created, not when the timeline reaches it; the play
  // and pause notices of this clip do nothing.
  if (engine::SceneObject* actor = DramaActors::OwnActorObject(); actor && autoDisabele) actor->SetActive(false);
  LoadFinish();
}

// Moves the actor to pos whether or not autoDisabele had hidden it.
void DramaMove::OnPlayableDestroy(engine::Playable) {
  engine::SceneObject* actor = DramaActors::OwnActorObject();
  if (!actor) return;
  // Showing the actor again is the drama's business (a transport does it).
  DramaActors::TransferOwnTo(pos);
}

// --- DramaPlaySound ---

void DramaPlaySound::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // The two calls take their arguments in opposite order: bundle first for music, sound name first
  // for an effect.
  if (isBgMusic) {
    Main::PlayBgSound(bundle, audioName);
  } else if (Main* main = Main::Existing()) {  // Guard: no main object, no sound
    main->PlaySoundEffect(audioName, bundle);
  }
}

// --- DramaPlayerAction ---

void DramaPlayerAction::OnGraphStart(engine::Playable) { Qz::Logger::Log("DramaPlayerAction OnGraphStart"); }

void DramaPlayerAction::OnPlayableCreate(engine::Playable playable) {
  Qz::Logger::Log("DramaPlayerAction OnPlayableCreate");
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  LoadFinish();
}

// Plays the action as a short pulse. If actionType was 2 and aniname stands for 5, nowAnimation
// keeps 2, the animator gets 5 with interrupt set, and 0.1 s later DramaResetAnimator puts back 0
// and clears interrupt. A pause with isExit set then writes the 2 again.
void DramaPlayerAction::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPlay(playable, info);
  Qz::Logger::Log(Qz::Format("DramaPlayerAction OnBehaviourPlay {0}", aniname));
  engine::SceneObject* parent = parentObj.get();
  if (!parent || parent->childCount() == 0) return;
  // The first direct child with an Animator is taken; deeper descendants are not searched.
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::SceneObject* child = parent->GetChild(i);
    if (AnimatorOf(child)) {
      mainBody = engine::Ref<engine::SceneObject>(child);
      break;
    }
  }
  engine::Animator* animator = AnimatorOf(mainBody.get());
  if (!animator) return;
  // Read before the name is parsed, so the pause has a true earlier value to restore even when the
  // name turns out to be no action.
  nowAnimation = animator->GetInteger("actionType");
  const std::optional<int32_t> action = DramaActors::ParseAction(aniname);
  if (!action) {
    Qz::Logger::LogErrorFormat("DramaPlayerAction: {0} is not an action", aniname);
    return;
  }
  animator->SetInteger("actionType", *action);
  animator->SetBool("interrupt", true);
  // One reset component per body is reused over repeated plays, but each Init starts a wait of its
  // own and does not cancel an earlier one.
  auto* reset = mainBody->GetComponent<DramaResetAnimator>();
  if (!reset) reset = mainBody->AddComponent<DramaResetAnimator>();
  reset->Init(0.1f, animator);
}

void DramaPlayerAction::OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPause(playable, info);
  Qz::Logger::Log("DramaPlayerAction OnBehaviourPause");
  if (!isExit) return;
  if (engine::Animator* animator = AnimatorOf(mainBody.get())) animator->SetInteger("actionType", nowAnimation);
}

// --- DramaResetAnimator ---

void DramaResetAnimator::Init(float time, engine::Animator* ani) {
  StartRoutine(WaitMoment(time, engine::Ref<engine::Animator>(ani)));
}

// The animator travels as a Ref because it may be destroyed during the wait; a raw pointer would
// then dangle.
engine::Routine DramaResetAnimator::WaitMoment(float time, engine::Ref<engine::Animator> animator) {
  co_await engine::WaitForSeconds(time);
  if (!animator) co_return;
  animator->SetInteger("actionType", 0);
  animator->SetBool("interrupt", false);
}

// --- DramaPreloadZone ---

void DramaPreloadZone::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  // Reported before the preload is requested, so it depends neither on a scene being there nor on
  // how the preload goes.
  LoadFinish();
  MapScene* scene = NowMapScene();
  if (Main::fromLaunch && scene && scene->world) scene->world->PreLoadBigObj(pos, 2);
}

// --- DramaSelectWeater ---

void DramaSelectWeater::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  LoadFinish();
}

void DramaSelectWeater::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Set before the weather name is checked, so the system weather stays off until the pause even
  // if the name is unknown. The time of day is applied in that case too.
  MapWorld::DisableSystemWeather = true;
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (sky) sky->SetTimeOfDay(Hour, Minute);
  MapWorld::WeatherProfile type = MapWorld::GetWeatherType(weatherName);
  if (!type) {
    Qz::Logger::LogError("没有此类型的天气" + weatherName);
    return;
  }
  if (sky) sky->ChangeWeatherInstant(type);
}

// Hands the weather back. The system weather is allowed again first, then the current map is told
// to update while the drama flag is up; without a map only the flags change.
void DramaSelectWeater::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
  MapWorld::DisableSystemWeather = false;
  MapWorld::DramaReplySystemWeather = true;
  MapScene* scene = NowMapScene();
  if (scene && scene->world) scene->world->UpdateWeather(true);
  MapWorld::DramaReplySystemWeather = false;
}

// --- DramaShowPlayer ---

void DramaShowPlayer::OnGraphStart(engine::Playable) { Qz::Logger::Log("DramaShowPlayer OnGraphStart"); }

void DramaShowPlayer::OnPlayableCreate(engine::Playable playable) {
  Qz::Logger::Log("DramaShowPlayer OnPlayableCreate");
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  LoadFinish();
}

void DramaShowPlayer::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPlay(playable, info);
  Qz::Logger::Log("DramaShowPlayer OnBehaviourPlay");
  if (!DramaActors::OwnActorObject() || !parentObj) return;
  // Every play makes a new copy; the exit removes the latest.
  mainBody = engine::Ref<engine::SceneObject>(CopyOwnBody(parentObj.get()));
  // Null also when no copy could be made, for instance because the actor has no body yet.
  engine::Animator* animator = AnimatorOf(mainBody.get());
  if (!animator) return;
  // Unlike DramaPlayerAction this neither sets interrupt nor starts a reset, so the copy keeps the
  // action.
  if (std::optional<int32_t> action = DramaActors::ParseAction(aniname))
    animator->SetInteger("actionType", *action);
  else
    Qz::Logger::LogErrorFormat("DramaShowPlayer: {0} is not an action", aniname);
}

void DramaShowPlayer::OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) {
  DramaPlayableBehaviour::OnBehaviourPause(playable, info);
  Qz::Logger::Log("DramaShowPlayer OnBehaviourPause");
  // Clearing the Ref makes a second exit without a play in between do nothing.
  if (isExit && mainBody) {
    engine::Destroy(mainBody.get());
    mainBody = {};
  }
}

// --- DramaShowRightSex ---

void DramaShowRightSex::OnPlayableCreate(engine::Playable playable) {
  DramaPlayableBehaviour::OnPlayableCreate(playable);
  LoadFinish();
}

void DramaShowRightSex::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // The stored value 2 shows the woman; any other value, or no stored value, shows the man.
  const bool girl = engine::PlayerPrefs::HasKey(kSexPref) && engine::PlayerPrefs::GetInt(kSexPref) == 2;
  if (woman) woman->SetActive(girl);
  if (man) man->SetActive(!girl);
}

// The figure chosen at play stays as it is.
void DramaShowRightSex::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
  Qz::Logger::Log("DramaShowRightSex OnBehaviourPause");
}

// --- DramaPause ---

void DramaPause::Awake() { Receive(kPause, &DramaPause::PauseMarker); }

void DramaPause::PauseMarker(std::string seconds) {
  float value = 0;
  const char* begin = seconds.data();
  // The whole text must be a number: "1.5" gives 1.5, while "1.5s" stops at the s and is refused,
  // as is an empty text. The parse does not depend on the locale.
  const auto [end, error] = std::from_chars(begin, begin + seconds.size(), value);
  if (error != std::errc() || end != begin + seconds.size()) {
    Qz::Logger::LogErrorFormat("DramaPause: {0} is not a number of seconds", seconds);
    return;
  }
  Pause(value);
}

void DramaPause::Pause(float resumetime) {
  if (!timeline) return;
  timeline->Pause();
  StartRoutine(DelayDestroy(resumetime));
}

// Does not resume the timeline itself. Destroying the object leads to OnDestroy, which does, so an
// object removed early by something else also lets the timeline go on.
engine::Routine DramaPause::DelayDestroy(float dealy) {
  co_await engine::WaitForSeconds(dealy);
  engine::Destroy(gameObject());
}

void DramaPause::OnDestroy() {
  if (timeline) timeline->Resume();
}

// --- DramaSlowMotion ---

void DramaSlowMotion::OnEnable() { engine::Time::SetTimeScale(scale); }

// Writes 1 and not the speed found at enable. With the default scale of 0.5, a game second takes
// two real ones until then.
void DramaSlowMotion::OnDisable() { engine::Time::SetTimeScale(1); }

// --- DramaTransport ---

void DramaTransport::OnEnable() {
  engine::SceneObject* actor = DramaActors::OwnActorObject();
  if (!actor) return;
  actor->SetActive(false);
  // Without a seat or a body there is no copy, yet the actor stays hidden until OnDestroy.
  characterCopied = engine::Ref<engine::SceneObject>(CopyOwnBody(seat.get()));
  engine::Animator* animator = AnimatorOf(characterCopied.get());
  if (!animator || animationName.empty()) return;
  const std::optional<int32_t> action = DramaActors::ParseAction(animationName);
  if (!action) {
    // An action name that is not an action ends the set-up here: no riding
    // clips either.
    Qz::Logger::LogErrorFormat("DramaTransport: {0} is not an action", animationName);
    return;
  }
  animator->SetInteger("actionType", *action);
  animator->SetBool("interrupt", false);
  // The copy gets an override controller of its own, so that swapped clips do not reach other
  // users of the base controller. It must be set before LoadRideClip, which fetches it back from
  // the animator.
  auto over = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  animator->SetRuntimeAnimatorController(over);
  DramaActors::LoadRideClip(animator, mountId);
}

void DramaTransport::OnDestroy() {
  if (characterCopied) engine::Destroy(characterCopied.get());
  engine::SceneObject* actor = DramaActors::OwnActorObject();
  if (!actor) return;
  DramaActors::MoveFollowCameraTo(playerEndPos);
  engine::Vector3 end = playerEndPos;
  // Only the height is replaced: an end of (10, 50, 20) over ground at 3.5 becomes (10, 3.5, 20).
  // The camera was given the unadjusted point.
  end.y = MapGround::GetGroundPos(playerEndPos, false);
  DramaActors::TransferOwnTo(end);
  // Shown last, so the actor does not appear at its old place first.
  actor->SetActive(true);
}
