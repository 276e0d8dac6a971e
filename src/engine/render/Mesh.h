#pragma once
// Mesh data as the game hands it to the renderer: vertex positions, one
// triangle list, up to four texture-coordinate channels, colours, normals,
// tangents, skin weights with the bind poses they refer to, and the width of
// the stored indices.
//
// The setters check what would otherwise be read out of bounds later:
// triangle indices must name existing vertices (and fit 16 bits while the
// index format is UInt16), per-vertex channels must have one entry per
// vertex (or none). A rejected value throws std::invalid_argument and leaves
// the mesh unchanged. Setting vertices recomputes the bounds.
//
// A mesh has a single sub-mesh: the one triangle list. CombineMeshes merges
// other meshes into it as one sub-mesh, the only kind of combination the
// game makes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

// Up to four bones that move a vertex, by index into the mesh's bind poses
// (and so into the skinned renderer's bone list).
struct BoneWeight {
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  int32_t boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

class Mesh;

// One entry of Mesh::CombineMeshes: a mesh and the matrix that places it.
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  int32_t subMeshIndex = 0;  // meshes have one sub-mesh: only 0 is meaningful
  Matrix4x4 transform;
};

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

  // Channel 0..3 (the mesh data's uv, uv2, uv3, uv4).
  const std::vector<Vector2>& GetUVs(int channel) const;
  void SetUVs(int channel, std::vector<Vector2> uvs);
  const std::vector<Vector2>& uv() const { return GetUVs(0); }

  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  // xyz the tangent, w the sign of the bitangent (+1 or -1).
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void SetTangents(std::vector<Vector4> tangents);

  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(std::vector<BoneWeight> weights);
  // One matrix per bone: from mesh space into that bone's space at bind time.
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<Matrix4x4> bindposes) { bindposes_ = std::move(bindposes); }

  IndexFormat indexFormat() const { return indexFormat_; }
  // Switching to UInt16 with an index above 65535 is rejected.
  void SetIndexFormat(IndexFormat format);

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  // Per-vertex normals: the area-weighted sum of the normals of the
  // triangles that use the vertex, normalized (zero for unused vertices).
  void RecalculateNormals();
  // Per-vertex tangents from the normals (computed on the fly when the mesh
  // has none) and uv channel 0, orthogonalised against the normal; where the
  // UVs give no direction (none, or degenerate) any tangent perpendicular to
  // the normal is taken.
  void RecalculateTangents();

  // Replaces this mesh's data with the entries' data, one after the other,
  // as one sub-mesh; the name is kept. With useMatrices every entry's
  // positions, normals and tangents are moved by its transform (a mirroring
  // transform also turns its triangles round) and its bind poses are
  // adjusted so that skinning still binds each vertex to the same bone
  // pose. Bind poses are concatenated and each entry's bone indices offset
  // by the bind poses before it, so the weights index the concatenated bone
  // list. A channel present in some entries only is filled for the others
  // (uv and normals zero, colours white, no bone weight). Entries without a
  // mesh are skipped with a warning. The index format becomes UInt32 when
  // the combined vertices need it. An entry may be this mesh itself.
  void CombineMeshes(std::span<const CombineInstance> combine, bool useMatrices = true);

  // Removes all vertex data, triangles and bind poses; keeps the name and
  // index format.
  void Clear();

  // Counts the changes of the vertices or triangles, so that data derived
  // from them elsewhere (the ray casts' triangle tree) knows when it is
  // stale. derivedData is that data, or none when it was derived from
  // another version; a copy of the mesh shares it.
  uint64_t shapeVersion() const { return shapeVersion_; }
  std::shared_ptr<const void> derivedData() const {
    return derivedVersion_ == shapeVersion_ ? derived_ : nullptr;
  }
  void SetDerivedData(std::shared_ptr<const void> data) const {
    derived_ = std::move(data);
    derivedVersion_ = shapeVersion_;
  }

 private:
  void CheckPerVertex(size_t count, const char* what) const;

  std::vector<Vector3> vertices_;
  std::vector<int32_t> triangles_;
  std::vector<Vector2> uvs_[kUvChannels];
  std::vector<Color> colors_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  Bounds bounds_;
  uint64_t shapeVersion_ = 1;
  mutable std::shared_ptr<const void> derived_;
  mutable uint64_t derivedVersion_ = 0;
};

}  // namespace engine
