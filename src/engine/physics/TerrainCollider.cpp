/*
 * Turns a terrain's height samples into a triangle mesh and offers it as a non-convex shape.
 * worldShape asks Surface for the mesh, which is cached and rebuilt only when the data record or
 * its version differs from the one it was made from.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/SceneObject.h"

namespace engine {

const Mesh* TerrainCollider::Surface() const {
  const TerrainData* data = terrainData_.get();
  if (!data) return nullptr;
  if (surface_ && surfaceOf_ == data && surfaceVersion_ == data->heightsVersion()) return surface_.get();

  const int32_t n = data->heightmapResolution();
  const Vector3 size = data->size();
  const Grid2D<float> heights = data->GetHeights(0, 0, n, n);
  std::vector<Vector3> vertices;
  vertices.reserve(static_cast<size_t>(n) * n);
  for (int32_t z = 0; z < n; ++z)
    for (int32_t x = 0; x < n; ++x)
      vertices.push_back({size.x * static_cast<float>(x) / static_cast<float>(n - 1), heights.at(z, x) * size.y,
                          size.z * static_cast<float>(z) / static_cast<float>(n - 1)});
  std::vector<int32_t> triangles;
  triangles.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
  for (int32_t z = 0; z + 1 < n; ++z)
    for (int32_t x = 0; x + 1 < n; ++x) {
      // Vertices are stored row by row along x: with n = 3, the cell at x = 1, z = 1 has corners
      // 4, 5, 7 and 8.
      const int32_t v00 = z * n + x, v10 = v00 + 1, v01 = v00 + n, v11 = v01 + 1;
      // Wound so that cross(b - a, c - a) points up.
      triangles.insert(triangles.end(), {v00, v01, v10, v10, v01, v11});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = data->name;
  // A 16-bit index reaches 65536 vertices, which a grid of 257 by 257 (66049) already exceeds.
  mesh->SetIndexFormat(IndexFormat::UInt32);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  surface_ = std::move(mesh);
  surfaceOf_ = data;
  surfaceVersion_ = data->heightsVersion();
  return surface_.get();
}

// Without terrain data the shape carries a null mesh.
detail::PhysicsShape TerrainCollider::worldShape() const {
  const Matrix4x4 place = Matrix4x4::TRS(gameObject()->position(), Quaternion::identity(), Vector3::one());
  return detail::PhysicsShape::MeshShape(Surface(), false, place);
}

}  // namespace engine
