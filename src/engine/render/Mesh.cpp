#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void Mesh::CheckPerVertex(size_t count, const char* what) const {
  if (count != 0 && count != vertices_.size())
    throw std::invalid_argument(std::string("Mesh.") + what + " needs one entry per vertex (" +
                                std::to_string(vertices_.size()) + "), got " + std::to_string(count));
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  for (int32_t index : triangles_)
    if (index >= static_cast<int32_t>(vertices.size()))
      throw std::invalid_argument("Mesh.vertices is too small: the triangles reference more vertices");
  const size_t count = vertices.size();
  vertices_ = std::move(vertices);
  // Channels of another length no longer describe these vertices.
  for (auto& uv : uvs_)
    if (uv.size() != count) uv.clear();
  if (colors_.size() != count) colors_.clear();
  if (normals_.size() != count) normals_.clear();
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int32_t> triangles) {
  const int32_t limit = indexFormat_ == IndexFormat::UInt16 ? 65536 : INT32_MAX;
  for (int32_t index : triangles) {
    if (index < 0 || index >= vertexCount())
      throw std::invalid_argument("Mesh.triangles: index " + std::to_string(index) + " references no vertex");
    if (index >= limit)
      throw std::invalid_argument("Mesh.triangles: index " + std::to_string(index) + " does not fit 16-bit indices");
  }
  triangles_ = std::move(triangles);
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
  if (channel < 0 || channel >= kUvChannels) throw std::out_of_range("uv channel must be 0..3");
  return uvs_[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
  if (channel < 0 || channel >= kUvChannels) throw std::out_of_range("uv channel must be 0..3");
  CheckPerVertex(uvs.size(), "uv");
  uvs_[channel] = std::move(uvs);
}

void Mesh::SetColors(std::vector<Color> colors) {
  CheckPerVertex(colors.size(), "colors");
  colors_ = std::move(colors);
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  CheckPerVertex(normals.size(), "normals");
  normals_ = std::move(normals);
}

void Mesh::SetIndexFormat(IndexFormat format) {
  if (format == IndexFormat::UInt16 &&
      std::any_of(triangles_.begin(), triangles_.end(), [](int32_t i) { return i > 65535; }))
    throw std::invalid_argument("Mesh.indexFormat: the triangles need 32-bit indices");
  indexFormat_ = format;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size());
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the triangle's area: larger
    // triangles weigh more.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    float m = n.magnitude();
    n = m > 0 ? n / m : Vector3{};
  }
  normals_ = std::move(normals);
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  for (auto& uv : uvs_) uv.clear();
  colors_.clear();
  normals_.clear();
  bounds_ = Bounds();
}

}  // namespace engine
