#pragma once
// Floating UI over the 3D world: a world point seen by a world camera, as a
// local point of a canvas rectangle, the way a button that follows a map
// object places itself each frame.
//
// The world camera projects the point to viewport coordinates; the canvas's
// camera (the UI camera, or none for a screen-space canvas) turns those into
// a screen point; the screen point becomes a point of the rectangle's local
// space (origin at its pivot). A point behind the world camera projects
// mirrored, as the camera reports it; BehindCamera tells such points apart
// by the angle between the camera's forward direction and the direction to
// the point (90 degrees or more is behind).
//
// Threads: main thread only.

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;
class SceneObject;

// False when the rectangle's plane is not met (seen edge-on) or an argument
// is missing; `local` is then left as it was.
bool WorldToCanvasPoint(const Camera* worldCamera, Vector3 world, const Camera* canvasCamera,
                        const RectTransform* canvasRect, Vector2* local);

// True when `target` lies 90 degrees or more away from the forward direction
// of `camera` (seen from its position); false for a point at the camera.
bool BehindCamera(const SceneObject& camera, Vector3 target);

}  // namespace engine
