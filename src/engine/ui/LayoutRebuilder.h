#pragma once
// engine::LayoutRebuilder: runs a layout pass over a subtree now (the four
// steps of LayoutInterfaces.h over the active objects below `layoutRoot`,
// the root included), then brings every rect transform's position up to
// date and lets scroll rects in the subtree re-check their content (bounds,
// scrollbars, and a return inside the view when the content shrank).

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace engine
