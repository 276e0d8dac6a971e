#pragma once
// WinSpeakDramaEnter: the choice to enter or leave before a story or guide
// battle inside an NPC task talk. A guiding hand shows for players of level
// 5 to 10; enter clicks within 2 s of the last accepted one are dropped; a
// ring, security, trial or family task selected in the tracker enters by
// itself about 1 s after the window starts; the battle start (event 117)
// closes it. Broadcasts "WinSpeakDramaEnterOpen" when it starts.
//
// Threads: main thread only.

#include <optional>

#include "engine/core/Delegate.h"
#include "engine/core/MessageKey.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

namespace engine {
class PointerEventData;
}

class WinSpeakDramaEnter : public MainWin {
 public:
  using nonParamDelegate = engine::Delegate<void()>;
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<nonParamDelegate> kSetClickCallBack{"SetClickCallBack"};
  static constexpr engine::MessageKey<nonParamDelegate> kSetExitCallBack{"SetExitCallBack"};
  static constexpr EventKey<> kOpenEvent{"WinSpeakDramaEnterOpen"};
  static constexpr float kClickGapSeconds = 2;
  static constexpr float kAutoEnterSeconds = 1;

  nonParamDelegate clickCallBack;
  nonParamDelegate ExitCallBack;

  void HideHand(bool _true);
  void SetClickCallBack(nonParamDelegate callBack) { clickCallBack = std::move(callBack); }
  void SetExitCallBack(nonParamDelegate callBack) { ExitCallBack = std::move(callBack); }
  void OnClick(engine::PointerEventData& eventData);
  void Close(engine::PointerEventData& eventData);
  void Close() override;
  bool HandShown() const;
  bool AutoCheckRunning() const { return CanAutomaticTaskCoroutine.IsRunning(); }

 protected:
  // Declares SetClickCallBack and SetExitCallBack as named calls (the task
  // talk opens the window by class name).
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartBattle();
  engine::Routine CanAutomaticTask();

  engine::Ref<engine::SceneObject> bgBtn;
  engine::Ref<engine::SceneObject> enterBtn;
  engine::Ref<engine::SceneObject> exitBtn;
  engine::Ref<engine::SceneObject> hand;
  MessengerListener listener;
  // The time of the last accepted enter click (seconds since start; 0 at
  // first).
  double lastClickTime = 0;
  engine::RoutineHandle CanAutomaticTaskCoroutine;
};
