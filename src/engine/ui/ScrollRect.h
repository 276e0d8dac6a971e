#pragma once
// engine::ScrollRect: a viewport that shows part of a larger content
// rectangle, moved by the player's drags and scroll wheel.
//
// Parts. `content` moves inside `viewport` (the scroll rect's own rectangle
// when no viewport is set). When neither is set, the usual children
// "Viewport" and "Viewport/Content" are used.
//
// Bounds. Both are measured in the viewport's local space; content smaller
// than the view counts as the view's size (grown around its pivot).
// Normalized positions: 0 when the content's lower (left) edge meets the
// view's lower (left) edge, 1 when the upper (right) edges meet; with
// content no larger than the view they read 1 or 0 by which side sticks out.
//
// Movement. Unrestricted lets the content go anywhere; Clamped keeps the
// view inside the content at all times; Elastic lets a drag pull past the
// ends (resisting, rubber-band) and springs back over `elasticity` seconds
// after release. With inertia the content keeps gliding after a drag,
// slowing by decelerationRate per second. Motion is stepped once a frame by
// a frame hook that exists only while something moves, so a resting scroll
// rect costs nothing per frame. Times are unscaled.
//
// Notices. onValueChanged(normalizedPosition) runs whenever the content
// moved (drag, scroll, glide, spring, a normalized position set by code).
// Linked scrollbars follow the content (their size is view / content) and
// drive it when the player drags them.
//
// After a layout pass (LayoutRebuilder) the scroll rect re-reads its bounds
// and, when the content now ends inside the view, starts moving back.

#include "engine/core/Ref.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;
void RegisterUiTypes();

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);
  ~ScrollRect() override;

  UIEvent<Vector2> onValueChanged;

  RectTransform* content() const;
  void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }
  // The viewport, or the scroll rect's own rectangle.
  RectTransform* viewRect() const;
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movement_type_; }
  void SetMovementType(MovementType type) { movement_type_ = type; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float value) { elasticity_ = value; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float decelerationRate() const { return deceleration_rate_; }
  void SetDecelerationRate(float value) { deceleration_rate_ = value; }
  float scrollSensitivity() const { return scroll_sensitivity_; }
  void SetScrollSensitivity(float value) { scroll_sensitivity_ = value; }
  Scrollbar* horizontalScrollbar() const { return horizontal_scrollbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const { return vertical_scrollbar_.get(); }
  void SetVerticalScrollbar(Scrollbar* bar);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity);
  void StopMovement();
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  // Called by LayoutRebuilder after a pass over this scroll rect.
  void OnLayoutRebuilt();
  // One motion step of `deltaTime` seconds (the frame hook calls it).
  void StepMotion(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterUiTypes();
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  void UpdateBounds() const;
  Bounds ContentBoundsRaw() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;
  void UpdateScrollbars();
  void ContentMoved();
  void EnsureMotion();
  void StopMotion();
  void OnHorizontalBar(float value) { SetNormalized(0, value); }
  void OnVerticalBar(float value) { SetNormalized(1, value); }
  void ListenToBars(bool listen);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_type_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;
  float scroll_sensitivity_ = 1;
  Ref<Scrollbar> horizontal_scrollbar_;
  Ref<Scrollbar> vertical_scrollbar_;

  // State (not copied).
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointer_start_local_;
  Vector2 content_start_position_;
  Vector2 prev_position_;
  bool has_prev_ = false;
  mutable Bounds view_bounds_;
  mutable Bounds content_bounds_;
  uint64_t motion_hook_ = 0;
  bool updating_bars_ = false;
};

}  // namespace engine
