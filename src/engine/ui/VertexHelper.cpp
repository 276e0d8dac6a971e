/*
 * Builds an indexed triangle mesh from quads or triangle lists and flattens it back into a plain
 * list.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  const int start = currentVertCount();
  for (const UIVertex& v : quad) vertices_.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  const int start = currentVertCount();
  vertices_.insert(vertices_.end(), stream.begin(), stream.end());
  // Rounds down to whole triangles: of 7 vertices all are stored, but only 6 are used.
  const int whole = static_cast<int>(stream.size()) / 3 * 3;
  for (int i = 0; i < whole; i += 3) AddTriangle(start + i, start + i + 1, start + i + 2);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  // Corners shared by two triangles are written out for each, so a quad's 4 vertices become 6.
  for (int index : indices_) stream.push_back(vertices_.at(static_cast<size_t>(index)));
}

}  // namespace engine
