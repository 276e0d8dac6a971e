#pragma once
// Hand-built UI for tests that do not load a template: a screen-space canvas
// with its graphic raycaster, and images placed in it. With the fixture's
// 1920 x 1080 screen and scale factor 1, a canvas's centre is the screen
// point (960, 540) and an image's anchored position is its offset from the
// centre of its parent, in screen pixels.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace engine::testing {

// A root object (or a child of `parent`) with RectTransform, Canvas and
// GraphicRaycaster; a nested canvas overrides sorting when `sortingOrder`
// is given.
SceneObject* MakeCanvas(std::string name = "Canvas", int sortingOrder = 0, SceneObject* parent = nullptr);
// A child of `parent` with an Image (a raycast target) centred at
// `position` from the parent's centre.
Image* MakeImage(SceneObject* parent, std::string name, Vector2 position = {}, Vector2 size = {100, 100});
// The object at the slash-separated `path` below `root`, each missing piece
// made on the way (a template's tree built by hand).
SceneObject* MakePath(SceneObject* root, const std::string& path);

}  // namespace engine::testing
