#pragma once
// engine::VertexHelper: the geometry a graphic builds on each rebuild, as
// vertices and triangles, and engine::IMeshModifier, the components that
// change it afterwards (text effects, outlines).
//
// Rebuild order (Graphic::Rebuild): the graphic clears the helper, fills it
// (OnPopulateMesh), then every component of its object that is an
// IMeshModifier gets ModifyMesh, in component order. Each modifier decides
// itself whether it is active.
//
// The vertex stream (GetUIVertexStream) lists each triangle's three vertices
// in index order; a quad added with AddUIVertexQuad(tl, tr, br, bl) appears
// as tl, tr, br, br, bl, tl, while the helper itself holds it as four
// vertices.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  friend bool operator==(const UIVertex& a, const UIVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv0 == b.uv0;
  }
};

class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  // Keeps the capacity, so a warm helper rebuilds without allocating.
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }

  void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = vertices_.at(static_cast<size_t>(index)); }
  void SetUIVertex(const UIVertex& vertex, int index) { vertices_.at(static_cast<size_t>(index)) = vertex; }

  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv0) { vertices_.push_back(UIVertex{position, color, uv0}); }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  // Four vertices (top left, top right, bottom right, bottom left) and the
  // two triangles (0, 1, 2) and (2, 3, 0) over them.
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  // Appends the stream's vertices with one triangle per three of them.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // The triangle stream (replaces `stream`'s contents).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
