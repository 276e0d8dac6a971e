#pragma once
// WindowTipGetNewReward: one panel of the reward-tip queue: an item with
// its count ("Border": "BG/NameText", "BG/NumText", "BG/Image") or a text
// ("Border_1/Text"). The queue (the home screen's) makes it from
// "Tip_GetNewReward", fills it and starts it with MoveEffect_Text (items
// fly as icons of their own; SetTip_Prop / MoveEffect_Prop serve a caller
// that shows the item in the panel).
//
// MoveEffect_*(t) fades the panel in over 1.5 s, moves it under the queue's
// anchor (keeping its place on screen) and starts its delay routine: after
// t seconds (1 s for t = 0) the oldest panel under the anchor leaves: with
// fewer than three panels there it rises slowly to its kind's height (130
// items, 200 texts) under the anchor's parent while fading out over 2t
// seconds (1 s for t = 0); with three or more it jumps to the Top layer at
// (6.5, 100, 0) and is gone within half a second (up to 200 in 0.2 s,
// grown to 1.4, faded out); its leaving fade replaces a fade-in still
// running. Then the queue is told that the tip is done.
// A panel destroyed while its delay routine waits tells the queue as well,
// so the queue never waits for a tip that is gone.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class WindowTipGetNewReward : public engine::Component {
 public:
  static constexpr float kFadeInSeconds = 1.5f;
  static constexpr float kPropRise = 130;
  static constexpr float kTextRise = 200;

  WindowTipGetNewReward() = default;
  WindowTipGetNewReward(const WindowTipGetNewReward& other) : engine::Component(other) {}

  engine::Ref<engine::Text> _rewardNameText;
  engine::Ref<engine::Text> _rewardNumText;
  engine::Ref<engine::Text> _tipText;
  engine::Ref<engine::Image> _rewardImage;
  int64_t _rewardID = 0;
  engine::Ref<engine::SceneObject> _border_Prop;
  engine::Ref<engine::SceneObject> _border_Text;
  engine::RoutineHandle _delayProp;
  engine::RoutineHandle _delayText;

  int64_t RewardID() const { return _rewardID; }

  WindowTipGetNewReward* SetTip_Prop(std::string _name, int64_t _id, int64_t _num);
  WindowTipGetNewReward* SetTip_Text(std::string _text);
  void MoveEffect_Prop(float _time);
  void MoveEffect_Text(float _time);
  engine::Routine Delay_Prop(float t);
  engine::Routine Delay_Text(float t);
  void CloseWindow();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MoveEffect(float t, bool prop);
  engine::Routine Delay(float t, bool prop);

  // Delay routines started and not yet through (a stopped routine does not
  // get to clear its flag, so OnDestroy can tell).
  bool _propPending = false;
  bool _textPending = false;
};
