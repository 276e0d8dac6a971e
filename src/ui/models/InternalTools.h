#pragma once
// The projection half of the bounds tools: a box's eight corners on the
// screen, world points on the screen, and rays from a camera to a box's
// corners and centre. Corner order (c centre, e extents): 0 (-,-,-),
// 1 (+,-,-), 2 (-,-,+), 3 (+,-,+), 4 (-,+,-), 5 (+,+,-), 6 (-,+,+),
// 7 (+,+,+); the rays add 8, the centre.
//
// GetPoints writes into one static array of eight points and returns it:
// every call overwrites the previous result, so the projection is not
// reentrant. Threads: main thread only.

#include <array>
#include <functional>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "net/EventKey.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

class InternalTools {
 public:
  // The screen rectangle of a box asks on the bus for the current main
  // camera of the root object Main (Main.MainCamera, which a cutscene may
  // have switched): Main answers through the callback while it lives; no
  // answer means no camera.
  static constexpr EventKey<std::function<void(engine::Camera*)>> kMainCameraAsk{"Tools_AskMainCamera"};
  // The answer to kMainCameraAsk, or null.
  static engine::Camera* MainCamera();

  static std::array<engine::Vector2, 8>& _extentPoints();
  // The rectangle spanned by the box's projected corners; `points` is not used.
  static engine::Rect ScreentRectWithObject(const engine::Bounds& bounds, const engine::Camera* camera,
                                            std::span<engine::Vector2> points);
  static std::array<engine::Vector2, 8>& GetPoints(engine::Vector3 center, engine::Vector3 extents,
                                                  const engine::Camera* camera);
  // (0, 0) without a camera.
  static engine::Vector2 WorldToScreenPoint(engine::Vector3 point, const engine::Camera* camera);
  static void BoundsToRay(const engine::Bounds& bounds, const engine::Camera* camera, std::span<engine::Ray> rays);
  static engine::Bounds GetBounds(std::span<const engine::Ref<engine::Renderer>> renderers);
  // Corner `index` (0..8) of the box in the corner order.
  static engine::Vector3 Corner(const engine::Bounds& bounds, int index);
};
