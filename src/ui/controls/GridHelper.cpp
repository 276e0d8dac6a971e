/*
 * Draws two sets of 16 parallel lines that cross into a square grid; the last of each set lies at
 * 15 * 64 = 960.
 */
#include "ui/controls/GridHelper.h"

void GridHelper::OnDrawDebugShapes(engine::DebugShapes& shapes) {
  const engine::Color yellow{1, 0.92f, 0.016f, 1};
  for (int k = 0; k < kLinesPerAxis; ++k) {
    const float at = kStep * static_cast<float>(k);
    shapes.DrawLine({at, kHeight, 0}, {at, kHeight, kExtent}, yellow);
  }
  for (int k = 0; k < kLinesPerAxis; ++k) {
    const float at = kStep * static_cast<float>(k);
    shapes.DrawLine({0, kHeight, at}, {kExtent, kHeight, at}, yellow);
  }
}
