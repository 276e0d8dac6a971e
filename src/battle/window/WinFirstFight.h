#pragma once
// The two instruction pages of a new player's first fight. Each waits for
// one action (a drag of the movement stick, a tap on the first skill), then
// calls the confirm callback its opener set and records a tracking moment.
// Neither closes itself: the cutscene that opens them closes them.
//
// Tracking moments go to the web back-end's new-player events
// (GMEvent::SendOncePerDevice): sent at each action until the device has
// finished the new-player road (its first map login), none after.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

class WinFirstFightMove : public MainWin {
 public:
  static constexpr const char* kDoneEvent = "创角_首战滑动方向盘完成";
  engine::Ref<engine::SceneObject> hand;

  void Start() override;
  void OnDragStick();

 private:
  engine::Routine HandMoveAni(engine::Vector2 startPos, engine::Vector2 endPos, float time);
};

class WinFirstFightSkill : public MainWin {
 public:
  static constexpr const char* kDoneEvent = "创角_首战释放技能完成";

  void Start() override;
  void ClickStick();
};
