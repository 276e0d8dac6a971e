#pragma once
// The clips that put a scene's words on screen: DramaSpeak (a screen-wide
// line in the normal UI layer, revealed character by character, with an
// optional voice; when the voice outlasts the clip the timeline freezes
// 0.2 s before the clip's end until 0.2 s before the voice ends; two clicks
// advance: the first completes the line, the second jumps to the clip's
// end) and DramaTalk (a bubble on the world canvas that follows an object
// and faces the camera while the playhead is inside the clip).
//
// DramaSpeak's two waits run on Main (a clip is no component); they stop
// with the clip.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "drama/DramaPlayable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"


class DramaSpeak : public DramaPlayableBehaviour {
 public:
  std::string talkString;
  float time_cd = 0;
  bool showBlackBg = false;
  bool letterMode = false;
  engine::Vector2 letterPos{-500, 200};
  float letterWidth = 1000;
  int32_t letterFontSize = 30;
  engine::Color letterColor{1, 1, 1, 1};

  void OnPlayableCreate(engine::Playable playable) override;
  void OnGraphStart(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void OnPlayableDestroy(engine::Playable playable) override;
  void onClick();
  void PlaySound(engine::Playable playable);

  engine::SceneObject* overlay() const { return talkObjRoot.get(); }
  engine::Text* text() const { return talkText.get(); }
  const std::string& line() const { return speak; }
  float soundTime() const { return sound_time; }

 private:
  void MainReady();
  void TemplateArrived(std::shared_ptr<engine::Asset> asset);
  static engine::Routine CountDown(std::weak_ptr<DramaSpeak*> self, float _time_cd);
  static engine::Routine StarDrama(std::weak_ptr<DramaSpeak*> self, float _time_cd);
  static void StopWait(engine::RoutineHandle& handle);

  std::string speak;
  engine::RoutineHandle text_CountDownCoroutine;
  engine::RoutineHandle sound_CountDownCoroutine;
  float sound_time = 0;
  std::string Sound_asst;
  engine::Ref<engine::SceneObject> talkObjRoot;
  engine::Ref<engine::Button> bgBtn;
  engine::Ref<engine::Text> talkText;
  double NextTime = 0;
  double GraphStartTime = 0;
  bool isfirst = false;
  engine::Playable playable_;
  // The waits reach the clip through this; it dies with the clip.
  std::shared_ptr<DramaSpeak*> self_ = std::make_shared<DramaSpeak*>(this);
};

class DramaTalk : public DramaPlayableBehaviour {
 public:
  engine::Ref<engine::SceneObject> follow;
  engine::Vector3 offset;
  engine::Vector3 scale;
  int32_t textSize = 0;
  std::string talkString;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnGraphStart(engine::Playable) override {}
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::Object* playerData) override;
  void OnPlayableDestroy(engine::Playable playable) override;

  engine::SceneObject* bubble() const { return talkObjRoot.get(); }

 private:
  engine::Ref<engine::SceneObject> talkObjRoot;
  engine::Ref<engine::SceneObject> talk;
};
