#pragma once
// Mesh data as the game hands it to the renderer: vertex positions, one
// triangle list, up to four texture-coordinate channels, colours and
// normals, and the width of the stored indices.
//
// The setters check what would otherwise be read out of bounds later:
// triangle indices must name existing vertices (and fit 16 bits while the
// index format is UInt16), per-vertex channels must have one entry per
// vertex (or none). A rejected value throws std::invalid_argument and leaves
// the mesh unchanged. Setting vertices recomputes the bounds.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

class Mesh {
 public:
  static constexpr int kUvChannels = 4;

  std::string name;

  int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  // Three indices per triangle; indices after the last whole triangle are
  // kept but form no triangle.
  const std::vector<int32_t>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<int32_t> triangles);

  // Channel 0..3 (the original's uv, uv2, uv3, uv4).
  const std::vector<Vector2>& GetUVs(int channel) const;
  void SetUVs(int channel, std::vector<Vector2> uvs);
  const std::vector<Vector2>& uv() const { return GetUVs(0); }

  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);

  IndexFormat indexFormat() const { return indexFormat_; }
  // Switching to UInt16 with an index above 65535 is rejected.
  void SetIndexFormat(IndexFormat format);

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  // Per-vertex normals: the area-weighted sum of the normals of the
  // triangles that use the vertex, normalized (zero for unused vertices).
  void RecalculateNormals();

  // Removes all vertex data and triangles; keeps the name and index format.
  void Clear();

 private:
  void CheckPerVertex(size_t count, const char* what) const;

  std::vector<Vector3> vertices_;
  std::vector<int32_t> triangles_;
  std::vector<Vector2> uvs_[kUvChannels];
  std::vector<Color> colors_;
  std::vector<Vector3> normals_;
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  Bounds bounds_;
};

}  // namespace engine
