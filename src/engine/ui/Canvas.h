#pragma once
// engine::Canvas: the root of a UI tree (or a nested canvas that draws with
// its own sorting order).
//
// A root canvas (one whose object has no parent rect transform) drives its
// own rect transform: in the screen-space modes its rectangle is the screen
// divided by the scale factor, its pivot the centre, and its object sits at
// the screen's centre in world space, scaled by the scale factor. So for
// screen-space UI, world x/y ARE screen pixels. Cameras are not modelled:
// ScreenSpaceCamera is laid out like ScreenSpaceOverlay, and screen/world
// conversions of world-space canvases use the same identity mapping (see
// RectTransformUtility). The rectangle is recomputed when read, so a screen
// resize or a scaler change shows on the next read.
//
// The scale factor of a root canvas comes from an enabled CanvasScaler on the
// same object when there is one, else from SetScaleFactor; nested canvases
// use their root's.
//
// Drawing order. GetGraphicsInDrawOrder() lists the active, enabled graphics
// of this canvas in hierarchy order (depth first, children in sibling
// order): later entries are drawn on top. Nested canvases that do not
// override sorting draw as part of this one; a nested canvas with
// overrideSorting draws on its own, at its own sortingOrder.
//
// Layout. Layouts are computed when asked: LayoutRebuilder for one subtree,
// ForceUpdateCanvases() for every enabled canvas (layout groups, fitters,
// scroll rects, then every rect transform's position). Raycasters call it
// before hit-testing so that what they test is current.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class Camera;
void RegisterUiTypes();

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
 public:
  RenderMode renderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode mode);
  float scaleFactor() const;
  void SetScaleFactor(float factor);
  float referencePixelsPerUnit() const;
  void SetReferencePixelsPerUnit(float value) { reference_pixels_per_unit_ = value; }
  bool overrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool value) { override_sorting_ = value; }
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  float planeDistance() const { return plane_distance_; }
  void SetPlaneDistance(float value) { plane_distance_ = value; }
  // Always null: cameras are not modelled (see the top of this file).
  const Camera* worldCamera() const { return nullptr; }

  // No canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose sorting this one draws with: itself when it is a root
  // or overrides sorting, else its parent canvas's sorting canvas.
  const Canvas* sortingCanvas() const;
  // sortingOrder of sortingCanvas().
  int effectiveSortingOrder() const;
  // The screen area it covers in pixels (root screen-space canvases: the
  // screen; others: their world rectangle, as screen and world coincide).
  Rect pixelRect() const;

  // Active, enabled graphics drawn by this canvas, back to front.
  std::vector<Graphic*> GetGraphicsInDrawOrder() const;
  // The same into `out` (cleared first), so that a caller's list serves
  // every frame.
  void GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const;
  // The nearest enabled canvas at or above `object`.
  static Canvas* Of(const SceneObject* object);
  // Every active and enabled canvas, in the order they were enabled.
  static std::vector<Canvas*> allCanvases();
  // Lays out every enabled root canvas now (see above).
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;
  friend void RegisterUiTypes();
  // Fixes the rect transform and placement of a root screen-space canvas.
  void DriveRootRect();

  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  float scale_factor_ = 1;
  float reference_pixels_per_unit_ = 100;
  bool override_sorting_ = false;
  int sorting_order_ = 0;
  float plane_distance_ = 100;
  bool driving_ = false;
};

}  // namespace engine
