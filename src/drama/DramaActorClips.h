#pragma once
// The drama clips and components that act on the player's actor, on sound
// and on the map's weather and streaming: clips DramaMove, DramaPlaySound,
// DramaPlayerAction, DramaPreloadZone, DramaSelectWeater, DramaShowPlayer,
// DramaShowRightSex; components (on objects of drama templates) DramaPause,
// DramaSlowMotion, DramaTransport, DramaResetAnimator.
//
// DramaMove with autoDisabele hides the own actor for the drama and places
// it at `pos` when the drama is torn down; only DramaTransport shows the
// actor again. DramaSlowMotion leaves the game clock at speed 1 when its
// object goes. DramaShowPlayer makes a copy of the player's model at every
// play notice; the exit removes the latest.
//
// Threads: main thread only.

#include <string>

#include "drama/DramaPlayable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
}

class DramaMove : public DramaPlayableBehaviour {
 public:
  bool autoDisabele = false;
  engine::Vector3 pos;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override {}
  void OnBehaviourPause(engine::Playable, const engine::FrameData&) override {}
  void OnPlayableDestroy(engine::Playable playable) override;
};

class DramaPlaySound : public engine::PlayableBehaviour {
 public:
  std::string bundle = "music";
  std::string audioName;
  bool isBgMusic = false;

  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
};

class DramaPlayerAction : public DramaPlayableBehaviour {
 public:
  std::string aniname;
  engine::Ref<engine::SceneObject> parentObj;

  void OnGraphStart(engine::Playable playable) override;
  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  engine::SceneObject* actor() const { return mainBody.get(); }

 private:
  engine::Ref<engine::SceneObject> mainBody;
  int32_t nowAnimation = 0;
};

class DramaPreloadZone : public DramaPlayableBehaviour {
 public:
  engine::Vector3 pos;
  void OnPlayableCreate(engine::Playable playable) override;
};

class DramaSelectWeater : public DramaPlayableBehaviour {
 public:
  int32_t Hour = 0;
  int32_t Minute = 0;
  std::string weatherName;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
};

class DramaShowPlayer : public DramaPlayableBehaviour {
 public:
  std::string aniname;
  engine::Ref<engine::SceneObject> parentObj;

  void OnGraphStart(engine::Playable playable) override;
  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  engine::SceneObject* copy() const { return mainBody.get(); }

 private:
  engine::Ref<engine::SceneObject> mainBody;
};

class DramaShowRightSex : public DramaPlayableBehaviour {
 public:
  static constexpr const char* kSexPref = "TempSex";
  engine::Ref<engine::SceneObject> man;
  engine::Ref<engine::SceneObject> woman;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
};

// Pauses its timeline for a while (called by the template's own markers,
// "Pause" with the seconds as argument); the timeline resumes when the
// component's object goes.
class DramaPause : public engine::Component {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<std::string> kPause{"Pause"};
  engine::Ref<engine::PlayableDirector> timeline;

  void Pause(float resumetime);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PauseMarker(std::string seconds);
  engine::Routine DelayDestroy(float dealy);
};

class DramaSlowMotion : public engine::Component {
 public:
  float scale = 0.5f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class DramaTransport : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> seat;
  std::string animationName;
  int32_t mountId = 0;
  engine::Vector3 playerEndPos;
  engine::SceneObject* copy() const { return characterCopied.get(); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::SceneObject> characterCopied;
};

class DramaResetAnimator : public engine::Component {
 public:
  void Init(float time, engine::Animator* ani);
  engine::Routine WaitMoment(float time, engine::Ref<engine::Animator> animator);
};
