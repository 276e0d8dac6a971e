#pragma once
// The on-screen movement joystick, the number stepper and the paging of
// horizontal scroll views.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/pointer/PointerBaseComponents.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

enum class JoystickMode { AllAxis = 0, Horizontal = 1, Vertical = 2 };

// The joystick base: the output vector (length at most 1) and the parts.
class Joystick : public engine::Component {
 public:
  float handleLimit = 1.0f;
  JoystickMode joystickMode = JoystickMode::AllAxis;
  engine::Vector2 inputVector;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::RectTransform> handle;

  float Horizontal() const { return inputVector.x; }
  float Vertical() const { return inputVector.y; }
  engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

 protected:
  // Drops the component the mode does not steer.
  void ClampJoystick();
};

// A joystick fixed on the screen, steered by a finger, the mouse or the
// W, A, S and D keys. A press over a window control (the pointer raycaster
// saw an object) does not start steering.
class FixedJoystick : public Joystick {
 public:
  engine::Vector2 joystickPosition;
  bool IsUnderControl = false;
  int fingerId = 0;
  bool KeyCodeDown = false;
  bool autoFadeout = false;
  engine::Ref<engine::Image> JoyStickBg;
  engine::Ref<engine::Image> HandelBg;
  float CD = 0;

  // With autoFadeout, the images fade toward kFadedAlpha once the stick
  // has not been steered for kFadeAfterSeconds, a tenth of the way a frame.
  static constexpr float kFadeAfterSeconds = 3;
  static constexpr float kFadedAlpha = 0.005f;

  bool IsInArea(engine::Vector2 pos) const;
  void SetAutoFadeout(bool state);
  // The fade is under way and a frame still changes what the images show.
  bool Fading() const;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnControl(engine::Vector2 pos);
  void EndControl();
  void StartControl(engine::Vector2 pos, int finger);
  void UpdateMouse(bool* done);
  void SetImagesColor(engine::Color color);
};

// A value stepper: minus and plus buttons and the value's text.
class NumModifyComponent : public engine::Component {
 public:
  engine::Ref<engine::Button> btn_minus;
  engine::Ref<engine::Button> btn_plus;
  engine::Ref<engine::Text> txt_value;
  int numMax = 0;
  int numMin = 0;
  int step = 0;
  int divRatio = 1;
  std::function<void(int)> onValueChangeAction;

  int value() const { return _value; }
  void Setvalue(int v);
  void Setup(int min, int max, int step_, int divRatio_, int value_, std::function<void(int)> onValueChange);

  void Awake() override;
  void StepUp();
  void StepDown();
  // The text shown for a value.
  std::string ValueText(int v) const;

 private:
  int _value = 0;
};

// Snaps a horizontal scroll view to its pages after a drag.
class PageView : public UIDragReceiver {
 public:
  engine::Ref<engine::ScrollRect> rect;
  float targethorizontal = 0;
  bool isDrag = false;
  std::vector<float> posList;
  bool stopMove = true;
  float smooting = 4;
  float sensitivity = 0.3f;
  float startTime = 0;
  float startDragHorizontal = 0;

  void Start() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};
