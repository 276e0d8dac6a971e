#pragma once
// engine::RectTransform: the rectangle of a UI object, placed in its
// parent's rectangle.
//
// Data (what templates store): anchorMin / anchorMax (fractions of the
// parent's rectangle), pivot (fraction of this rectangle), anchoredPosition
// (the pivot's offset from the anchor reference point) and sizeDelta (the
// size minus the span of the anchors). Everything else is derived on each
// read, so idle UI costs nothing per frame:
//   rect.size   = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect.min    = -pivot * rect.size             (in this object's local space)
//   offsetMin   = anchoredPosition - sizeDelta * pivot            (lower left)
//   offsetMax   = anchoredPosition + sizeDelta * (1 - pivot)      (upper right)
// An object without a parent rect transform has a parent size of zero; a
// root canvas drives its own rect (Canvas.h).
//
// The transform link. The object's local position follows the anchored
// position: local.xy = parentRect.min + parentRect.size * lerp(anchorMin,
// anchorMax, pivot) + anchoredPosition (z is left alone). The rect transform
// writes the local position whenever its own data changes, pushes the new
// positions down to children whose rectangles depend on it, and re-checks on
// every read. A local or world position set directly on the SceneObject
// (tweens, SetParent keeping the world position) is taken over on the next
// read: the anchored position becomes whatever puts the pivot there. A
// freshly added or copied rect transform keeps its anchored position: the
// first sync moves the object, so set anchoredPosition, not localPosition,
// when building UI by code. Reads of SceneObject::position() right after a
// parent's rectangle changed by itself (a screen resize) see the old value
// until something reads through a rect transform or Canvas::
// ForceUpdateCanvases() runs; the event system calls that before it
// raycasts.
//
// Reading the rectangle is a walk up to the root canvas, which fixes its own
// rectangle from the screen and the scaler. UI code reads rectangles many
// times a frame, so each one remembers its last answer while nothing that
// could change it has changed: the hierarchy's structure (parents,
// components), the rectangle data of any rect transform, a canvas's or
// scaler's settings or enabling, and the screen's size and dpi.
//
// Corners come in the order lower left, upper left, upper right, lower right.
//
// Threads: main thread only.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

void RegisterUiTypes();

class RectTransform final : public Component {
 public:
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchor_min_; }
  void SetAnchorMin(Vector2 value);
  Vector2 anchorMax() const { return anchor_max_; }
  void SetAnchorMax(Vector2 value);
  Vector2 pivot() const { return pivot_; }
  // Keeps the anchored position: the rectangle moves around the pivot.
  void SetPivot(Vector2 value);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);
  Vector2 sizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vector2 value);
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);

  // The rectangle in this object's local space (origin at the pivot).
  Rect rect() const;
  // Sets the size along one axis, keeping the anchors (sizeDelta changes).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors this rectangle to one edge of the parent, `inset` from it, with
  // the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;

  // The object's transform, brought up to date first.
  Vector3 localPosition() const;
  Vector3 position() const;

  // Every remembered rectangle is read afresh next time: called by whatever
  // changes what a rectangle is computed from (the canvas and its scaler).
  static void LayoutChanged() noexcept { ++layout_epoch_; }

  // The parent's rect transform, or nullptr.
  RectTransform* parentRect() const;
  // Brings this object's local position (and its ancestors') up to date.
  void SyncTransform() const;
  // The same for this object and every descendant (top down).
  static void SyncSubtree(SceneObject* root);

 protected:
  void OnEnable() override;

 private:
  friend class Canvas;
  friend void RegisterUiTypes();

  // The point the anchored position is measured from, in the parent's local
  // space.
  Vector2 AnchorReference() const;
  // Takes over a transform moved directly, then writes the local position
  // the anchored position asks for.
  void Sync() const;
  // After this rectangle changed: syncs the children, and their children
  // when their own rectangles stretch with it.
  void PushToChildren() const;
  // A root canvas fixing its rectangle; true when something changed.
  bool SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta);

  // The rectangle with what it was read under; a copy (an instantiated
  // template's) starts without one.
  struct RememberedRect {
    Rect rect;
    uint64_t layout = 0;
    uint64_t structure = 0;
    int32_t screen_width = 0;
    int32_t screen_height = 0;
    float screen_dpi = 0;
    RememberedRect() = default;
    RememberedRect(const RememberedRect&) {}
    RememberedRect& operator=(const RememberedRect&) {
      layout = 0;
      return *this;
    }
  };
  static inline uint64_t layout_epoch_ = 1;

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchored_position_;
  Vector2 size_delta_{100, 100};
  // The local x/y this component last wrote or accepted.
  mutable Vector2 synced_local_;
  mutable bool synced_ = false;
  mutable RememberedRect remembered_;
};

}  // namespace engine
