// Qz::Tools and InternalTools: world boxes of renderers and their screen
// rectangles, points on the screen and the corner rays.

#include <algorithm>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "ui/models/InternalTools.h"
#include "ui/models/SceneWalk.h"
#include "ui/windows/WindowHooks.h"

namespace {

// Two opposite corners are enough, since both boxes are aligned to the axes.
void Grow(engine::Bounds& box, const engine::Bounds& other) {
  box.Encapsulate(other.min());
  box.Encapsulate(other.max());
}

// Takes the object itself and its active descendants, so a part switched off does not enlarge a
// box. A null object gives an empty list.
template <class T>
std::vector<engine::Ref<engine::Renderer>> RenderersOf(const engine::SceneObject* object) {
  std::vector<engine::Ref<engine::Renderer>> out;
  for (engine::SceneObject* o : modelwalk::Tree(object, true))
    for (T* r : o->GetComponents<T>()) out.emplace_back(r);
  return out;
}

}  // namespace

// The camera is asked for by message, and a listener answers by calling the function it is handed.
// That function writes to a local variable, so it must be called during the broadcast and never
// kept for later. Without a listener the result is null; if several answer, the last one wins.
engine::Camera* InternalTools::MainCamera() {
  engine::Camera* camera = nullptr;
  Messenger::Broadcast(kMainCameraAsk,
                       std::function<void(engine::Camera*)>([&camera](engine::Camera* c) { camera = c; }));
  return camera;
}

// One array shared by all callers: each GetPoints call overwrites it, so copy the points if they
// must outlive the next call.
std::array<engine::Vector2, 8>& InternalTools::_extentPoints() {
  static std::array<engine::Vector2, 8> points{};
  return points;
}

// The index is read as bits: 1 picks the x side, 2 the z side and 4 the y side, a set bit meaning
// the greater one. With centre (0, 0, 0) and extents (1, 2, 3), index 5 gives (1, 2, -3); 0 is the
// lowest corner and 7 the highest. Index 8 is the centre, which BoundsToRay uses for its ninth
// ray.
engine::Vector3 InternalTools::Corner(const engine::Bounds& b, int index) {
  const engine::Vector3 c = b.center, e = b.extents;
  if (index == 8) return c;
  return engine::Vector3{(index & 1) ? c.x + e.x : c.x - e.x, (index & 4) ? c.y + e.y : c.y - e.y,
                         (index & 2) ? c.z + e.z : c.z - e.z};
}

// The depth is dropped, so the result no longer tells whether the point lay in front of the
// camera. Without a camera the answer is (0, 0).
engine::Vector2 InternalTools::WorldToScreenPoint(engine::Vector3 point, const engine::Camera* camera) {
  if (!camera) return {};
  const engine::Vector3 p = camera->WorldToScreenPoint(point);
  return engine::Vector2{p.x, p.y};
}

std::array<engine::Vector2, 8>& InternalTools::GetPoints(engine::Vector3 center, engine::Vector3 extents,
                                                        const engine::Camera* camera) {
  auto& points = _extentPoints();
  engine::Bounds box;
  box.center = center;
  box.extents = extents;
  for (int i = 0; i < 8; ++i) points[static_cast<size_t>(i)] = WorldToScreenPoint(Corner(box, i), camera);
  return points;
}

engine::Rect InternalTools::ScreentRectWithObject(const engine::Bounds& bounds, const engine::Camera* camera,
                                                  std::span<engine::Vector2> points) {
  (void)points;
  const auto& p = GetPoints(bounds.center, bounds.extents, camera);
  // Once projected, any corner can be the outermost one, so all eight are compared. Points
  // spanning x 100 to 180 and y 40 to 90 give the rectangle (100, 40, 80, 50). Without a camera
  // all points are zero and so is the rectangle.
  engine::Vector2 lo = p[0], hi = p[0];
  for (const auto& q : p) {
    lo = engine::Vector2{std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = engine::Vector2{std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void InternalTools::BoundsToRay(const engine::Bounds& bounds, const engine::Camera* camera,
                                std::span<engine::Ray> rays) {
  // Guard: no camera gives no origin; the rays stay as they are. Rays past
  // the array's end are not written either.
  if (!camera) return;
  const engine::Vector3 origin = camera->gameObject()->position();
  // Each ray points from the camera's position to one corner, in the order of Corner, and the last
  // to the centre. A shorter span receives just the first rays.
  for (int i = 0; i < 9 && static_cast<size_t>(i) < rays.size(); ++i)
    rays[static_cast<size_t>(i)] = engine::Ray(origin, Corner(bounds, i) - origin);
}

// Renderers that are gone are skipped; if none is left, the default box comes back.
engine::Bounds InternalTools::GetBounds(std::span<const engine::Ref<engine::Renderer>> renderers) {
  engine::Bounds box;
  bool first = true;
  for (const auto& ref : renderers) {
    engine::Renderer* r = ref.get();
    if (!r) continue;
    if (first) {
      // Starts the box at the first live renderer's position, so the world origin is not drawn in.
      // That position thereby always belongs to the result: an object at y 0 whose mesh spans 1 to
      // 2 yields a box from 0 to 2.
      box.center = r->gameObject()->position();
      first = false;
    }
    Grow(box, r->bounds());
  }
  return box;
}

namespace Qz {

std::vector<engine::Vector2>& Tools::_extentPoints() {
  static std::vector<engine::Vector2> points(8);
  return points;
}

// Unlike GetBounds, this looks at mesh renderers alone and starts from the first one's box, so an
// object's position outside its mesh does not widen the result.
engine::Bounds Tools::GetChildRendererBounds(const engine::SceneObject* object) {
  engine::Bounds box;
  bool first = true;
  for (const auto& r : RenderersOf<engine::MeshRenderer>(object)) {
    if (first) {
      box = r->bounds();
      first = false;
    } else {
      Grow(box, r->bounds());
    }
  }
  return box;
}

engine::Bounds Tools::GetBounds(const engine::SceneObject* object) {
  if (!object) return {};
  const auto renderers = RenderersOf<engine::Renderer>(object);
  return InternalTools::GetBounds(renderers);
}

engine::Bounds Tools::GetBounds(std::span<const engine::Ref<engine::Renderer>> renderers) {
  return InternalTools::GetBounds(renderers);
}

engine::Rect Tools::ScreentRectWithObject(const engine::SceneObject* object) {
  const auto renderers = RenderersOf<engine::Renderer>(object);
  // Without this, an object with no renderers would have the default box projected as if something
  // stood there.
  if (renderers.empty()) return {};
  return ScreentRectWithObject(InternalTools::GetBounds(renderers));
}

// Projected with the current main camera of Main when the game runs
// through the launcher, else with none: (0, 0, 0, 0).
engine::Rect Tools::ScreentRectWithObject(const engine::Bounds& bounds) {
  const engine::Camera* camera = WindowHooks::FromLaunch() ? InternalTools::MainCamera() : nullptr;
  return InternalTools::ScreentRectWithObject(bounds, camera, _extentPoints());
}

engine::Vector2 Tools::WorldToScreenPoint(engine::Vector3 point, const engine::Camera* camera) {
  return InternalTools::WorldToScreenPoint(point, camera);
}

void Tools::BoundsToRay(const engine::Bounds& bounds, const engine::Camera* camera, std::span<engine::Ray> rays) {
  InternalTools::BoundsToRay(bounds, camera, rays);
}

}  // namespace Qz
