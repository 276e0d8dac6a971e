#pragma once
// engine::GraphicRaycaster: the raycaster of a canvas. Sits on the canvas's
// object and hits the graphics that canvas draws (Canvas::
// GetGraphicsInDrawOrder): those that are raycast targets, active and
// enabled, whose rectangle holds the point and that no canvas group, mask
// or other raycast filter above them blocks (Graphic::Raycast). A graphic
// under a canvas group with blocksRaycasts off is not hit, so the pointer
// reaches what lies below it.
//
// Hits are appended topmost first: depth is the graphic's place in the
// canvas's drawing order (later = on top), sorting order the canvas's
// effective sorting order. A nested canvas that sorts on its own draws
// apart and needs its own raycaster; a graphic of a nested canvas with its
// own raycaster is left to that one. Points outside the screen hit nothing
// on a screen-space canvas.
//
// Priority between raycasters: the canvas's effective sorting order for
// screen-space canvases, none for world-space ones.
//
// Threads: main thread only.

#include <vector>

#include "engine/ui/events/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
 public:
  void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  int sortOrderPriority() const override;
  // The canvas on this object (nullptr when there is none).
  Canvas* canvas() const;
};

}  // namespace engine
