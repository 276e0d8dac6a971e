#pragma once
// The drama clips that take over what the player sees and touches:
// DramaChangeMainCamera (a drama camera replaces the main camera and gives
// it back), DramaHideUI (HUD off, skip button while playing), DramaHidePlayer
// (players out of a camera's culling mask, HUD off), DramaDialog (a line
// that holds the timeline until clicked away), DramaOpenWindow (a window
// from the drama allow-list that freezes the timeline until confirmed) and
// DramaOpenScene (ends the drama by switching scene). Their public fields are
// their parameters (RegisterDramaTypes.cpp).
//
// The HUD switch (DramaHud::ShowUI) is shared by DramaHideUI and
// DramaHidePlayer: the home HUD, the joystick, the world canvas, an open
// new-pet show (confirmed), the map's entry prompts and the window mask. The
// gather prompt's pause flag (Collection::isPause) is left to the gathering
// that owns it: the prompts' hide flags already keep it out of sight.
//
// Threads: main thread only.

#include <functional>
#include <string>

#include "drama/DramaPlayable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "net/EventKey.h"

class MainWin;

namespace engine {
class SceneObjectTemplate;
}

struct DramaHud {
  static constexpr EventKey<> kFinishHidePlayEvent{"finishDramaHidePlay"};
  static void ShowUI(bool show);
  // WinHome.ControlHomeActive(show, isDramaOpen) on the open HUD, which the
  // dramas reach by its class name (actors/HomeWindow.h).
  static void ControlHomeActive(bool show, bool isDramaOpen);
};

class DramaChangeMainCamera : public DramaPlayableBehaviour {
 public:
  static constexpr const char* kProfile = "Camera Profile 1";
  engine::Ref<engine::Camera> dramaCamera;
  bool changeCameraDepth = true;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnPlayableDestroy(engine::Playable playable) override;

 private:
  void TakeOver();
};

class DramaHideUI : public DramaPlayableBehaviour {
 public:
  bool istrue = false;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void OnPlayableDestroy(engine::Playable playable) override;
  void ShowUI(bool _istrue) { DramaHud::ShowUI(_istrue); }
  void OnClick();
  engine::SceneObject* overlay() const { return HideObjRoot.get(); }

 private:
  engine::Ref<engine::SceneObject> HideObjRoot;
};

class DramaHidePlayer : public DramaPlayableBehaviour {
 public:
  engine::Ref<engine::Camera> camera;
  int32_t playerLayer = 0;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable, const engine::FrameData&) override {}
  void OnPlayableDestroy(engine::Playable playable) override;
  void ChooseIsHide(bool _true);

 private:
  static bool HudWindowOpen();
};

class DramaDialog : public DramaPlayableBehaviour {
 public:
  bool rightHand = false;
  std::string talkString;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnGraphStart(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void OnPlayableDestroy(engine::Playable playable) override;
  void OnClickNext();
  engine::SceneObject* overlay() const { return talkObjRoot.get(); }

 private:
  engine::Ref<engine::SceneObject> talkObjRoot;
  bool played = false;
  // The line's button exists: only then may the line's end hold the timeline.
  bool hasButton_ = false;
};

class DramaOpenWindow : public DramaPlayableBehaviour {
 public:
  std::string bundleName;
  std::string assetName;
  std::string windowScript;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void OnPlayableDestroy(engine::Playable playable) override;
  void GetWindow(MainWin* win);
  void OnClickNext();
  MainWin* window() const;

 private:
  engine::Ref<MainWin> wininfo;
  std::shared_ptr<engine::SceneObjectTemplate> windowTemplate;
  std::string scriptType;  // empty: no usable class
};

class DramaOpenScene : public DramaPlayableBehaviour {
 public:
  std::string bundleName;
  std::string sceneName;

  void OnPlayableCreate(engine::Playable playable) override;
  void OnGraphStart(engine::Playable playable) override;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
  void OnPlayableDestroy(engine::Playable) override {}
};
