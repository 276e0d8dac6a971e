/*
 * Three independent controls: a joystick, a number stepper and a page snapper. The joystick turns
 * keys, mouse or touch into inputVector once per frame in Update, and LateUpdate then dims its
 * images when it has been left alone. The stepper sends its button presses through Setvalue, which
 * clamps, redraws and notifies. The page snapper computes its resting positions in Start, picks
 * the nearest when a drag ends and glides there in Update.
 */
#include "ui/controls/SmallControls.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "ui/pointer/GraphicRaycaster2.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// Drops the locked axis without rescaling the other: in Horizontal mode (0.6, 0.8) becomes (0.6,
// 0), not (1, 0).
void Joystick::ClampJoystick() {
  if (joystickMode == JoystickMode::Horizontal) inputVector.y = 0;
  if (joystickMode == JoystickMode::Vertical) inputVector.x = 0;
}

// --- FixedJoystick ---

bool FixedJoystick::IsInArea(Vector2 pos) const {
  auto* own = GetComponent<engine::RectTransform>();
  return own && engine::RectTransformUtility::RectangleContainsScreenPoint(own, pos, nullptr);
}

void FixedJoystick::SetImagesColor(engine::Color color) {
  if (JoyStickBg) JoyStickBg->SetColor(color);
  if (HandelBg) HandelBg->SetColor(color);
}

void FixedJoystick::SetAutoFadeout(bool state) {
  autoFadeout = state;
  // LateUpdate does nothing while fading is off, so the timer and the full colour have to be
  // restored here.
  if (!state) {
    CD = 0;
    SetImagesColor(engine::Color::white());
  }
}

// LateUpdate closes only a tenth of the gap per frame and so approaches the goal without a clear
// end; the alpha threshold decides when the fade counts as finished.
bool FixedJoystick::Fading() const {
  if (!autoFadeout || IsUnderControl || CD <= kFadeAfterSeconds || !JoyStickBg) return false;
  // Less than a step of an 8-bit channel is left to go.
  return JoyStickBg->color().a - kFadedAlpha >= 1.0f / 255;
}

void FixedJoystick::Start() {
  if (background) {
    joystickPosition = background->anchoredPosition();
    JoyStickBg = background->GetComponent<engine::Image>();
  }
  if (handle) HandelBg = handle->GetComponent<engine::Image>();
}

void FixedJoystick::OnControl(Vector2 pos) {
  const Vector2 d = pos - joystickPosition;
  const float width = background ? background->rect().width : 0;
  const float r = width / 2;
  // Outside the radius only the direction counts, inside it the distance too. With a width of 200,
  // an offset of (30, 40) gives (0.3, 0.4) and (300, 400) gives (0.6, 0.8). A radius of 0 does not
  // lead to a division by zero.
  if (d.magnitude() > r) inputVector = d / d.magnitude();
  else inputVector = r > 0 ? d / r : Vector2{};
  ClampJoystick();
  if (handle) handle->SetAnchoredPosition(inputVector * (width / 2) * handleLimit);
}

void FixedJoystick::EndControl() {
  IsUnderControl = false;
  fingerId = -1;
  if (handle) handle->SetAnchoredPosition({0, 0});
  inputVector = {};
}

void FixedJoystick::StartControl(Vector2 pos, int finger) {
  // The pressed point becomes the centre, so the OnControl call below starts at zero and later
  // movement is measured from here.
  joystickPosition = pos;
  fingerId = finger;
  IsUnderControl = true;
  OnControl(pos);
}

void FixedJoystick::UpdateMouse(bool* done) {
  // Opposite keys do not cancel out: the later test wins, so D beats A and S beats W.
  Vector2 offset;
  if (Input::GetKey(KeyCode::A)) offset.x = -100;
  if (Input::GetKey(KeyCode::D)) offset.x = 100;
  if (Input::GetKey(KeyCode::W)) offset.y = 100;
  if (Input::GetKey(KeyCode::S)) offset.y = -100;
  if (offset.x != 0 || offset.y != 0) {
    // OnControl subtracts joystickPosition again, so the keys act as a plain offset wherever the
    // centre lies.
    OnControl(joystickPosition + offset);
    KeyCodeDown = true;
    *done = true;
    return;
  }
  // Runs once after the last key is let go, to bring the handle back to the middle.
  if (KeyCodeDown) {
    KeyCodeDown = false;
    EndControl();
    *done = true;
    return;
  }
  const engine::Vector3 mouse = Input::mousePosition();
  const Vector2 at{mouse.x, mouse.y};
  if (Input::GetMouseButtonDown(0) && !GraphicRaycaster2::Over2DObject && IsInArea(at)) {
    // A finger of -1 marks the mouse, so the touch code does not look for a matching finger.
    StartControl(at, -1);
    *done = true;
    return;
  }
  if (!IsUnderControl) {
    *done = true;
    return;
  }
  if (Input::GetMouseButton(0)) OnControl(at);
  else EndControl();
}

void FixedJoystick::Update() {
  if (Input::mousePresent()) {
    bool done = false;
    UpdateMouse(&done);
    if (done) return;
  }
  if (!Input::touchSupported()) return;
  if (Input::touchCount() == 0) {
    EndControl();
    return;
  }
  if (fingerId >= 0) {
    bool found = false;
    for (const engine::Touch& touch : Input::touches()) {
      if (touch.fingerId != fingerId) continue;
      OnControl(touch.position);
      found = true;
      break;
    }
    // EndControl resets fingerId to -1, so when the followed finger is gone the loop below can
    // take up a new touch in the same frame.
    if (!found) EndControl();
    if (fingerId >= 0) return;
  }
  for (const engine::Touch& touch : Input::touches()) {
    // Only a touch that begins inside the area takes control; a finger sliding in from outside
    // does not.
    if (touch.phase == engine::TouchPhase::Began && !GraphicRaycaster2::Over2DObject && IsInArea(touch.position)) {
      StartControl(touch.position, touch.fingerId);
      break;
    }
  }
}

void FixedJoystick::LateUpdate() {
  if (!autoFadeout) return;
  if (IsUnderControl) {
    CD = 0;
    SetImagesColor(engine::Color::white());
    return;
  }
  CD += engine::Time::deltaTime();
  if (CD > kFadeAfterSeconds && JoyStickBg) {
    const engine::Color c = JoyStickBg->color();
    const engine::Color goal{1, 1, 1, kFadedAlpha};
    // Covers a tenth of the remaining distance per frame: a gap of 0.5 shrinks to 0.45, then to
    // 0.405.
    const auto toward = [](float a, float b) { return a + (b - a) * 0.1f; };
    SetImagesColor({toward(c.r, goal.r), toward(c.g, goal.g), toward(c.b, goal.b), toward(c.a, goal.a)});
  }
}

// --- NumModifyComponent ---

void NumModifyComponent::Awake() {
  engine::SceneObject* self = gameObject();
  if (engine::SceneObject* minus = self->Find("selectnum/btn_minus")) btn_minus = minus->GetComponent<engine::Button>();
  if (engine::SceneObject* plus = self->Find("selectnum/btn_plus")) btn_plus = plus->GetComponent<engine::Button>();
  if (engine::SceneObject* text = self->Find("selectnum/value")) txt_value = text->GetComponent<engine::Text>();
  // A missing child leaves its reference empty, and Setvalue tests each one before use.
  if (btn_minus) btn_minus->onClick.AddListener(this, &NumModifyComponent::StepDown);
  if (btn_plus) btn_plus->onClick.AddListener(this, &NumModifyComponent::StepUp);
}

void NumModifyComponent::Setup(int min, int max, int step_, int divRatio_, int value_,
                               std::function<void(int)> onValueChange) {
  numMax = max;
  numMin = min;
  step = step_;
  divRatio = divRatio_;
  // Needs the limits and divRatio set above. The new callback is stored only afterwards, so it is
  // not called for the starting value.
  Setvalue(value_);
  onValueChangeAction = std::move(onValueChange);
}

std::string NumModifyComponent::ValueText(int v) const {
  // A ratio of -1 treats v as a power of two: 3 shows "8" and -2 shows "1/4". For other ratios v
  // is divided, so 150 with a ratio of 100 shows 1.50.
  if (divRatio == -1) {
    if (v >= 0) return std::to_string(static_cast<long long>(std::ldexp(1.0, v)));
    return Qz::Format("1/{0}", static_cast<long long>(std::ldexp(1.0, -v)));
  }
  // Guard: a ratio of 0 shows the value as it is rather than dividing by zero.
  if (divRatio == 1 || divRatio == 0) return std::to_string(v);
  return Qz::ToString(static_cast<double>(v) / divRatio, "F2");
}

// Buttons and text are refreshed on each call, the callback runs only on a change. With limits 1
// and 10, a v of 12 becomes 10 and the plus button is disabled. _value is stored before the
// callback, so a handler that calls back in with the same value does not loop.
void NumModifyComponent::Setvalue(int v) {
  if (v < numMin) v = numMin;
  if (v > numMax) v = numMax;
  if (btn_minus) btn_minus->SetInteractable(numMin < v);
  if (btn_plus) btn_plus->SetInteractable(v < numMax);
  if (txt_value) txt_value->SetText(ValueText(v));
  if (v != _value) {
    _value = v;
    if (onValueChangeAction) onValueChangeAction(v);
  }
}

// A step of -1 doubles and halves instead of adding. Halving is integer division, so 5 goes down
// to 2 and up again to 4.
void NumModifyComponent::StepUp() { Setvalue(step == -1 ? _value * 2 : _value + step); }
void NumModifyComponent::StepDown() { Setvalue(step == -1 ? _value / 2 : _value - step); }

// --- PageView ---

void PageView::Start() {
  rect = GetComponent<engine::ScrollRect>();
  posList.clear();
  // Added before the early return, so OnEndDrag has at least this page to snap to once Start has
  // run.
  posList.push_back(0);
  engine::ScrollRect* scroll = rect.get();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  auto* own = GetComponent<engine::RectTransform>();
  if (!content || !own) return;
  const float c = content->rect().width;
  const float v = own->rect().width;
  const int n = content->gameObject()->childCount();
  // Content no wider than the view puts its inner pages beyond the ends
  // (or divides by zero); such positions are never the nearest, so they
  // are left out.
  if (c > v)
    for (int i = 1; i <= n - 2; ++i) posList.push_back(v * static_cast<float>(i) / (c - v));
  posList.push_back(1);
}

void PageView::OnBeginDrag(engine::PointerEventData&) {
  isDrag = true;
  if (rect) startDragHorizontal = rect->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(engine::PointerEventData&) {
  if (!rect) return;
  const float p = rect->horizontalNormalizedPosition();
  // Carries the drag further before choosing a page: from 0 to 0.2 with a sensitivity of 0.5 gives
  // 0.3, nearest to 0.33. On a tie the earlier page in posList stays.
  float q = p + (p - startDragHorizontal) * sensitivity;
  q = q < 0 ? 0 : (q > 1 ? 1 : q);
  float target = posList.empty() ? 0 : posList[0];
  float best = std::fabs(target - q);
  for (float pos : posList) {
    const float d = std::fabs(pos - q);
    if (d < best) {
      best = d;
      target = pos;
    }
  }
  isDrag = false;
  startTime = 0;
  stopMove = false;
  targethorizontal = target;
}

void PageView::Update() {
  if (isDrag || stopMove || !rect) return;
  startTime += engine::Time::deltaTime();
  float t = startTime * smooting;
  if (t > 1) t = 1;
  const float current = rect->horizontalNormalizedPosition();
  // Blends from the current position rather than from where the drag ended, so the glide tightens
  // as t grows; at t = 1 it lands exactly on the target.
  rect->SetHorizontalNormalizedPosition(current + (targethorizontal - current) * t);
  if (startTime * smooting >= 1) stopMove = true;
}
