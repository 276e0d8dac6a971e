/*
 * Moves a content rectangle within a view rectangle in answer to dragging, the wheel and its own
 * velocity, and keeps optional scrollbars in step. Input handlers work out a new anchored
 * position, CalculateOffset tells how far it would leave the view uncovered, and
 * SetContentAnchoredPosition applies it and reports the change. While there is a drag, a velocity
 * or an overshoot, a frame hook runs StepMotion, which removes the hook once everything is at
 * rest. The view and content bounds are cached, so UpdateBounds has to run before CalculateOffset.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// Lets one piece of code serve both axes: 0 is x, anything else y.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Damps a pull past the edge: the result grows more slowly than the pull and stays below viewSize.
// With a view of 100 and a pull of 100, 1 - 1 / 1.55 = 0.355, so about 35.5 units remain. The sign
// follows the pull.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// A critically damped spring towards `target` (the game engine's SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps the division below away from zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // An inexpensive approximation of e^-x, the spring's decay over this step.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float original_to = target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = (current - change) + (change + temp) * exp;
  // True when the step reached or passed the target: it then stops exactly there with velocity 0,
  // so the spring does not swing back and forth.
  if ((original_to - current > 0.0f) == (output > original_to)) {
    output = original_to;
    velocity = deltaTime > 0 ? (output - original_to) / deltaTime : 0;
  }
  return output;
}

}  // namespace

// Copies settings and references only. What is not listed, such as the velocity, the drag state
// and the frame hook's id, starts at its default, so the copy cannot remove the original's hook.
// The references still name the original's objects until RemapReferences redirects them.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movement_type_(other.movement_type_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      deceleration_rate_(other.deceleration_rate_),
      scroll_sensitivity_(other.scroll_sensitivity_),
      horizontal_scrollbar_(other.horizontal_scrollbar_),
      vertical_scrollbar_(other.vertical_scrollbar_) {}

ScrollRect::~ScrollRect() = default;

// An explicit reference wins; without one the child path is looked up again on each call. Callers
// must expect null.
RectTransform* ScrollRect::content() const {
  if (RectTransform* c = content_.get()) return c;
  if (SceneObject* found = gameObject()->Find("Viewport/Content")) return found->GetComponent<RectTransform>();
  return nullptr;
}

// The lookup by name applies only while no content is set either. With content set but no viewport
// this gives null, and viewRect falls back to the component's own rectangle.
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  if (!content_)
    if (SceneObject* found = gameObject()->FindChild("Viewport")) return found->GetComponent<RectTransform>();
  return nullptr;
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport()) return v;
  return rectTransform();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  // Must come before the reference changes, since the old bar is out of reach afterwards.
  ListenToBars(false);
  horizontal_scrollbar_ = Ref<Scrollbar>(bar);
  if (IsActive()) ListenToBars(true);
  UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  ListenToBars(false);
  vertical_scrollbar_ = Ref<Scrollbar>(bar);
  if (IsActive()) ListenToBars(true);
  UpdateScrollbars();
}

void ScrollRect::ListenToBars(bool listen) {
  if (Scrollbar* bar = horizontal_scrollbar_.get()) {
    // Removing first keeps repeated calls from piling up registrations.
    bar->onValueChanged.RemoveListener(this, &ScrollRect::OnHorizontalBar);
    if (listen) bar->onValueChanged.AddListener(this, &ScrollRect::OnHorizontalBar);
  }
  if (Scrollbar* bar = vertical_scrollbar_.get()) {
    bar->onValueChanged.RemoveListener(this, &ScrollRect::OnVerticalBar);
    if (listen) bar->onValueChanged.AddListener(this, &ScrollRect::OnVerticalBar);
  }
}

// --- Bounds -----------------------------------------------------------------

ScrollRect::Bounds ScrollRect::ContentBoundsRaw() const {
  RectTransform* c = content();
  RectTransform* view = viewRect();
  if (!c || !view) return {};
  const auto corners = c->GetWorldCorners();
  view->SyncTransform();
  const Matrix4x4 to_view = view->gameObject()->worldToLocalMatrix();
  // The box starts at a real corner; starting from zero would always include the view's origin.
  // Taking the minimum and maximum over all corners also covers content that is rotated relative
  // to the view.
  Vector3 first = to_view.MultiplyPoint3x4(corners[0]);
  Bounds b{{first.x, first.y}, {first.x, first.y}};
  for (const Vector3& corner : corners) {
    const Vector3 p = to_view.MultiplyPoint3x4(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

// Refreshes both cached boxes, in the view's local space. Call it again after moving the content,
// or later offsets are measured from the old place.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  const Rect vr = view ? view->rect() : Rect{};
  view_bounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  RectTransform* c = content();
  if (!c) {
    content_bounds_ = {};
    return;
  }
  Bounds b = ContentBoundsRaw();
  Vector2 size = b.size();
  Vector2 centre = (b.min + b.max) * 0.5f;
  const Vector2 pivot = c->pivot();
  const Vector2 excess = view_bounds_.size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    // Content smaller than the view is treated as filling it, with the spare room shared out by
    // the pivot. For a view 100 high, content 60 high and pivot 1, the centre drops by 40 * 0.5 =
    // 20, so the top edge stays put and the room is added below.
    if (At(excess, axis) > 0) {
      At(centre, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(view_bounds_.size(), axis);
    }
  }
  content_bounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction that would make the content cover the view again after moving by delta;
// zero if it still does. An axis with scrolling off gets no correction. With a view of 0..100,
// content of -50..150 and a delta of 70, the left edge lands at 20 and offset.x is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_type_ == MovementType::Unrestricted) return offset;
  Vector2 min = content_bounds_.min, max = content_bounds_.max;
  if (horizontal_) {
    min.x += delta.x;
    max.x += delta.x;
    // Positive when the content ends short of the view's right edge; min_offset is negative when
    // it starts past the left one. The 0.001 tolerance keeps rounding noise from counting as a
    // gap.
    const float max_offset = view_bounds_.max.x - max.x;
    const float min_offset = view_bounds_.min.x - min.x;
    if (min_offset < -0.001f)
      offset.x = min_offset;
    else if (max_offset > 0.001f)
      offset.x = max_offset;
  }
  if (vertical_) {
    min.y += delta.y;
    max.y += delta.y;
    const float max_offset = view_bounds_.max.y - max.y;
    const float min_offset = view_bounds_.min.y - min.y;
    if (max_offset > 0.001f)
      offset.y = max_offset;
    else if (min_offset < -0.001f)
      offset.y = min_offset;
  }
  return offset;
}

// --- Positions --------------------------------------------------------------

float ScrollRect::Normalized(int axis) const {
  UpdateBounds();
  const float content_size = At(content_bounds_.size(), axis);
  const float view_size = At(view_bounds_.size(), axis);
  const float view_min = At(view_bounds_.min, axis);
  const float content_min = At(content_bounds_.min, axis);
  // Nothing to scroll: the division below would have a zero or negative divisor, so the answer is
  // one end or the other.
  if (content_size <= view_size) return view_min > content_min ? 1.0f : 0.0f;
  // 0 shows the left or bottom end, 1 the right or top. With content 300, view 100 and the content
  // starting 50 before the view, 50 / 200 = 0.25. An overshoot gives values outside 0..1.
  return (view_min - content_min) / (content_size - view_size);
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalized(0, value.x);
  SetNormalized(1, value.y);
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  // Reverses Normalized: with 200 units hidden, a value of 0.25 puts the content's start 50 before
  // the view's.
  const float hidden = At(content_bounds_.size(), axis) - At(view_bounds_.size(), axis);
  const float content_min = At(view_bounds_.min, axis) - value * hidden;
  const float shift = content_min - At(content_bounds_.min, axis);
  // Tiny shifts end here, before the velocity is cleared or any listener is told.
  if (std::fabs(shift) <= 0.01f) return;
  Vector2 anchored = c->anchoredPosition();
  At(anchored, axis) += shift;
  c->SetAnchoredPosition(anchored);
  // Otherwise leftover motion would carry the content away from the position just set.
  At(velocity_, axis) = 0;
  UpdateBounds();
  ContentMoved();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content();
  if (!c) return;
  const Vector2 current = c->anchoredPosition();
  // An axis with scrolling off keeps its place whatever the caller computed. If nothing changes
  // after that, no event is sent.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position == current) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
  ContentMoved();
}

void ScrollRect::ContentMoved() {
  // Bars first, so that listeners find them already in step with the content.
  UpdateScrollbars();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
  // The flag keeps a call that arrives while the bars are being set from starting the work over.
  if (updating_bars_ || !content()) return;
  updating_bars_ = true;
  UpdateBounds();
  const Vector2 offset = CalculateOffset(Vector2{});
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = (axis == 0 ? horizontal_scrollbar_ : vertical_scrollbar_).get();
    if (!bar) continue;
    const float content_size = At(content_bounds_.size(), axis);
    const float view_size = At(view_bounds_.size(), axis);
    // The handle is the visible share of the content: 100 / 400 = 0.25. An overshoot of 20 shrinks
    // it to 80 / 400 = 0.2.
    bar->SetSize(content_size > 0 ? Mathf::Clamp01((view_size - std::fabs(At(offset, axis))) / content_size) : 1);
    bar->SetValue(Normalized(axis));
  }
  updating_bars_ = false;
}

void ScrollRect::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  // A zero velocity needs no hook; one already running removes itself in StepMotion.
  if (velocity_.sqrMagnitude() > 0) EnsureMotion();
}

void ScrollRect::StopMovement() { velocity_ = Vector2{}; }

// --- Player input -----------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  velocity_ = Vector2{};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive()) return;
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, nullptr, &local))
    return;
  // Both starting points are kept so that OnDrag can place the content from the pointer's whole
  // travel, without adding up small steps and their errors.
  pointer_start_local_ = local;
  content_start_position_ = c->anchoredPosition();
  dragging_ = true;
  // Keeps StepMotion from measuring speed against a position recorded before this drag.
  has_prev_ = false;
  EnsureMotion();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !IsActive()) return;
  RectTransform* c = content();
  if (!c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, nullptr, &local))
    return;
  UpdateBounds();
  Vector2 position = content_start_position_ + (local - pointer_start_local_);
  // The cached bounds describe the content where it is now, so the offset is asked for the move
  // from there, not from the drag's start.
  const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  // The position is at the edge by now; elastic movement gives back part of the pull. With a view
  // 100 wide and an offset of -20, RubberDelta gives about -9.9, so the content shows some 9.9
  // units past the edge instead of 20.
  if (movement_type_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view_bounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view_bounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  dragging_ = false;
  EnsureMotion();
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive()) return;
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1;  // the wheel turned up (positive) shows what lies above: content down
  if (vertical_ && !horizontal_) {
    // With one axis enabled, the stronger wheel direction drives it: for a vertical list a delta
    // of (3, -1) becomes (0, 3).
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = c->anchoredPosition() + delta * scroll_sensitivity_;
  // Only clamped movement is corrected at once. Elastic movement may overshoot here, and the hook
  // started below springs it back.
  if (movement_type_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
  EnsureMotion();
}

// --- Motion -----------------------------------------------------------------

void ScrollRect::StepMotion(float deltaTime) {
  RectTransform* c = content();
  if (!c || !IsActive()) {
    StopMotion();
    return;
  }
  UpdateBounds();
  Vector2 offset = CalculateOffset(Vector2{});
  // During a drag the pointer alone places the content; this step then only measures its speed,
  // further down.
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && deltaTime > 0) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // On an axis with an overshoot the spring takes over from inertia, aiming at the nearest
      // position without a gap.
      if (movement_type_ == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity_, axis);
        At(position, axis) =
            SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity_, deltaTime);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia_) {
        // Raising the rate to the elapsed time makes the slowdown independent of the frame rate:
        // with 0.25, one step of 1 s or two of 0.5 s both leave a quarter of the speed.
        At(velocity_, axis) *= std::pow(deceleration_rate_, deltaTime);
        // The decay alone only approaches zero; the cut-off lets the motion end and the hook be
        // removed.
        if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(position, axis) += At(velocity_, axis) * deltaTime;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movement_type_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  const Vector2 now = c->anchoredPosition();
  if (dragging_ && inertia_ && deltaTime > 0 && has_prev_) {
    const Vector2 fresh = (now - prev_position_) / deltaTime;
    // Blends the measured speed in gradually, so one uneven frame does not decide the throw: at
    // 0.02 s a fifth of the difference is taken, from 0.1 s on all of it.
    const float t = Mathf::Clamp01(deltaTime * 10);
    velocity_ = velocity_ + (fresh - velocity_) * t;
  }
  prev_position_ = now;
  has_prev_ = true;
  if (!dragging_) {
    UpdateBounds();
    if (CalculateOffset(Vector2{}) == Vector2{} && velocity_ == Vector2{}) StopMotion();
  }
}

void ScrollRect::EnsureMotion() {
  // An id of 0 means no hook, so at most one is registered at a time.
  if (motion_hook_ != 0) return;
  Runtime* runtime = Runtime::Current();
  if (!runtime || !IsActive()) return;
  Ref<ScrollRect> self(this);
  motion_hook_ = runtime->AddFrameHook(
      FramePhase::AfterLateUpdate,
      [self] {
        // The reference is checked on each run in case the component is gone. Unscaled time keeps
        // scrolling at its normal pace while game time is slowed or paused.
        if (ScrollRect* scroll = self.get()) scroll->StepMotion(Time::unscaledDeltaTime());
      },
      Ref<Object>(this));
}

void ScrollRect::StopMotion() {
  if (motion_hook_ == 0) return;
  if (Runtime* runtime = Runtime::Current()) runtime->RemoveFrameHook(motion_hook_);
  motion_hook_ = 0;
}

void ScrollRect::OnLayoutRebuilt() {
  if (!IsActive() || !content()) return;
  UpdateBounds();
  UpdateScrollbars();
  // A new layout can leave a gap at an edge; the hook then closes it according to the movement
  // type.
  if (!dragging_ && CalculateOffset(Vector2{}) != Vector2{}) EnsureMotion();
}

void ScrollRect::OnEnable() {
  ListenToBars(true);
  UpdateScrollbars();
}

void ScrollRect::OnDisable() {
  ListenToBars(false);
  StopMotion();
  // Cleared so that enabling the component again does not resume an old drag or throw.
  dragging_ = false;
  velocity_ = Vector2{};
}

// A newly added reference field has to be listed here as well as in the copy constructor, or
// copies lose it or keep pointing at the original's object.
void ScrollRect::RemapReferences(const RefRemap& remap) {
  remap.Apply(content_);
  remap.Apply(viewport_);
  remap.Apply(horizontal_scrollbar_);
  remap.Apply(vertical_scrollbar_);
}

}  // namespace engine
