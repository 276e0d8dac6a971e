/*
 * Turns a pointer position into hits on the graphics of the canvas that sits on the same object.
 * Raycast gives up early on a missing or disabled canvas and, outside world space, on a point off
 * the screen. Otherwise it walks the draw order backwards and appends to the caller's list without
 * clearing it. Hits from one cast share the canvas's sorting order and differ by depth.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const { return gameObject()->GetComponent<Canvas>(); }

int GraphicRaycaster::sortOrderPriority() const {
  const Canvas* own = canvas();
  if (!own || own->renderMode() == RenderMode::WorldSpace) return BaseRaycaster::sortOrderPriority();
  return own->effectiveSortingOrder();
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  Canvas* own = canvas();
  if (!own || !own->isActiveAndEnabled()) return;
  const Vector2 point = eventData.position;
  if (own->renderMode() != RenderMode::WorldSpace &&
      (point.x < 0 || point.y < 0 || point.x > static_cast<float>(Screen::width()) ||
       point.y > static_cast<float>(Screen::height())))
    return;

  // Front to back, so the results come out nearest first; the list is kept
  // between casts (main thread only).
  static std::vector<Graphic*> graphics;
  own->GetGraphicsInDrawOrder(graphics);
  const int sortingOrder = own->effectiveSortingOrder();
  // The index drops before the body runs, so three graphics are visited as 2, 1, 0 and an empty
  // list ends at once without the unsigned index wrapping into use.
  for (size_t i = graphics.size(); i-- > 0;) {
    Graphic* graphic = graphics[i];
    if (!graphic->raycastTarget()) continue;
    // A nested canvas with its own raycaster answers for its graphics.
    Canvas* nearest = Canvas::Of(graphic->gameObject());
    if (nearest && nearest != own) {
      auto* theirs = nearest->gameObject()->GetComponent<GraphicRaycaster>();
      if (theirs && theirs->isActiveAndEnabled()) continue;
    }
    if (!graphic->Raycast(point, nullptr)) continue;
    RaycastResult result;
    result.gameObject = Ref<SceneObject>(graphic->gameObject());
    result.depth = static_cast<int>(i);
    result.sortingOrder = sortingOrder;
    result.screenPosition = point;
    resultAppendList.push_back(result);
  }
}

}  // namespace engine
