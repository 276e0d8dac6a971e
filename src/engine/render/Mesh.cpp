/*
 * Keeps a mesh's arrays consistent while they are replaced, rebuilt or merged. The setters for
 * triangles and per-vertex channels check against the vertices stored at that moment, so vertices
 * go in first. Checks run before the first write. Changes to positions or triangles raise
 * shapeVersion_, which makes derivedData() return null until it is set again; changes to other
 * channels do not. The recalculating methods read the arrays and overwrite one result each.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// A count of zero passes whatever the vertex count, because an empty channel means the mesh has
// none.
void Mesh::CheckPerVertex(size_t count, const char* what) const {
  if (count != 0 && count != vertices_.size())
    throw std::invalid_argument(std::string("Mesh.") + what + " needs one entry per vertex (" +
                                std::to_string(vertices_.size()) + "), got " + std::to_string(count));
}

// The new array must still cover the stored triangles: an index of 5 needs at least 6 vertices. To
// go below that, replace the triangles or call Clear() first. Bind poses stay, since they belong
// to bones and not to vertices.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
  for (int32_t index : triangles_)
    if (index >= static_cast<int32_t>(vertices.size()))
      throw std::invalid_argument("Mesh.vertices is too small: the triangles reference more vertices");
  // Read before the move, after which the parameter can no longer be relied on for its size.
  const size_t count = vertices.size();
  vertices_ = std::move(vertices);
  // Channels of another length no longer describe these vertices.
  for (auto& uv : uvs_)
    if (uv.size() != count) uv.clear();
  if (colors_.size() != count) colors_.clear();
  if (normals_.size() != count) normals_.clear();
  if (tangents_.size() != count) tangents_.clear();
  if (boneWeights_.size() != count) boneWeights_.clear();
  ++shapeVersion_;
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int32_t> triangles) {
  // The largest 16-bit index is 65535, so 65536 is the first refused. In the 32-bit case the limit
  // has no effect, because the vertex count check already refuses anything that large.
  const int32_t limit = indexFormat_ == IndexFormat::UInt16 ? 65536 : INT32_MAX;
  for (int32_t index : triangles) {
    if (index < 0 || index >= vertexCount())
      throw std::invalid_argument("Mesh.triangles: index " + std::to_string(index) + " references no vertex");
    if (index >= limit)
      throw std::invalid_argument("Mesh.triangles: index " + std::to_string(index) + " does not fit 16-bit indices");
  }
  triangles_ = std::move(triangles);
  // The bounds are left alone because they depend on the vertices only.
  ++shapeVersion_;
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

void Mesh::SetTangents(std::vector<Vector4> tangents) {
  CheckPerVertex(tangents.size(), "tangents");
  tangents_ = std::move(tangents);
}

// Only the sign of the bone indices is checked, not their upper end, so weights and bind poses can
// be set in either order.
void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  CheckPerVertex(weights.size(), "boneWeights");
  for (const BoneWeight& w : weights)
    if (w.boneIndex0 < 0 || w.boneIndex1 < 0 || w.boneIndex2 < 0 || w.boneIndex3 < 0)
      throw std::invalid_argument("Mesh.boneWeights: a bone index is negative");
  boneWeights_ = std::move(weights);
}

// What counts is the indices in use, not the number of vertices: a larger mesh passes as long as
// its triangles stay at or below 65535.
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
  // Starting from the first vertex instead of zero keeps the origin out: x values 2 and 5 give 2
  // to 5, not 0 to 5.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size());
  // Testing t + 2 skips an incomplete last triangle and also copes with an empty list, where
  // size() - 2 would wrap around. With 8 indices the loop runs for t = 0 and 3.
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
    // The sum is zero for a vertex no triangle uses, or where opposite faces cancel out; dividing
    // by it would give NaN.
    n = m > 0 ? n / m : Vector3{};
  }
  normals_ = std::move(normals);
}

namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return Vector3::Cross(a, b); }

// Any unit vector perpendicular to n (n is a unit vector or zero).
Vector3 AnyPerpendicular(Vector3 n) {
  // The cross product shrinks towards zero when both vectors are nearly parallel, so the y axis is
  // used once n leans close to x. For n = (1, 0, 0) the result is (0, 0, -1).
  Vector3 axis = std::fabs(n.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  Vector3 t = Cross(axis, n).normalized();
  // A zero n has no perpendicular to compute, so the x axis stands in for a zero result.
  return t == Vector3{} ? Vector3{1, 0, 0} : t;
}

// Only the sign matters to CombineMeshes: negative means the transform mirrors. A scale of (-1, 1,
// 1) gives -1. The translation column plays no part.
float Determinant3x3(const Matrix4x4& t) {
  const auto& m = t.m;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Normals move by the inverse transpose of the transform's linear part.
Matrix4x4 NormalMatrix(const Matrix4x4& t) {
  // Under uneven scaling, moving normals like positions would tilt them off the surface. For a
  // scale of (2, 1, 1) the normal's x is multiplied by 0.5 instead of 2. The result is not of unit
  // length, so the caller normalizes.
  Matrix4x4 linear = t;
  linear.m[0][3] = linear.m[1][3] = linear.m[2][3] = 0;
  Matrix4x4 inv = linear.inverse();
  Matrix4x4 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = inv.m[j][i];
  return r;
}

}  // namespace

// Sums per-triangle texture directions at each vertex, then turns each sum into a unit tangent and
// a sign. Only tangents_ is written.
void Mesh::RecalculateTangents() {
  const size_t n = vertices_.size();
  std::vector<Vector3> normals = normals_;
  // The missing normals are computed on a copy, so this mesh does not gain a normal channel as a
  // side effect.
  if (normals.size() != n) {
    Mesh copy = *this;
    copy.RecalculateNormals();
    normals = copy.normals_;
  }
  const std::vector<Vector2>& uv = uvs_[0];
  std::vector<Vector3> tan(n), bitan(n);
  if (uv.size() == n) {
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
      const int32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
      const Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
      const Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
      // This is twice the signed area of the triangle in texture space. Near zero the texture has
      // no usable direction there, and dividing by it would swamp the other triangles' sums.
      const float det = d1.x * d2.y - d2.x * d1.y;
      if (std::fabs(det) < 1e-12f) continue;
      const float r = 1.0f / det;
      // Solves the two edge equations for the directions in which u and v grow. With edges (2, 0,
      // 0) and (0, 2, 0) and UV steps (1, 0) and (0, 1), det is 1, sdir is (2, 0, 0) and tdir is
      // (0, 2, 0).
      const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
      const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
      for (int32_t v : {a, b, c}) {
        tan[v] += sdir;
        bitan[v] += tdir;
      }
    }
  }
  std::vector<Vector4> tangents(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 nrm = normals[i];
    // Removing the part along the normal leaves a tangent that lies in the surface.
    Vector3 t = (tan[i] - nrm * Vector3::Dot(nrm, tan[i])).normalized();
    if (t == Vector3{}) t = AnyPerpendicular(nrm);
    // The sign is -1 where the texture is mirrored. With normal (0, 0, 1) and tangent (1, 0, 0)
    // the cross product is (0, 1, 0), so a summed v direction of (0, -2, 0) gives -1. A dot
    // product of zero counts as +1.
    const float w = Vector3::Dot(Cross(nrm, t), bitan[i]) < 0 ? -1.0f : 1.0f;
    tangents[i] = {t.x, t.y, t.z, w};
  }
  tangents_ = std::move(tangents);
}

// Works in two passes: the first adds up sizes and finds which channels occur, the second appends
// the entries in order. subMeshIndex is not read. An empty span leaves the mesh without data.
void Mesh::CombineMeshes(std::span<const CombineInstance> combine, bool useMatrices) {
  // Gathered into locals first: an entry may be this mesh.
  size_t total = 0, total_indices = 0, total_poses = 0;
  bool any_uv[kUvChannels] = {}, any_colors = false, any_normals = false, any_tangents = false, any_weights = false;
  for (size_t i = 0; i < combine.size(); ++i) {
    const Mesh* m = combine[i].mesh.get();
    if (!m) {
      Log::Warning("Mesh.CombineMeshes: combine instance " + std::to_string(i) + " has no mesh");
      continue;
    }
    total += m->vertices_.size();
    // Rounds down to whole triangles, so 8 indices count as 6. Leftover indices would shift the
    // grouping of every entry that follows.
    total_indices += m->triangles_.size() / 3 * 3;
    total_poses += m->bindposes_.size();
    for (int c = 0; c < kUvChannels; ++c) any_uv[c] |= !m->uvs_[c].empty();
    any_colors |= !m->colors_.empty();
    any_normals |= !m->normals_.empty();
    any_tangents |= !m->tangents_.empty();
    any_weights |= !m->boneWeights_.empty();
  }

  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  std::vector<Vector2> uvs[kUvChannels];
  std::vector<Color> colors;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<BoneWeight> weights;
  std::vector<Matrix4x4> bindposes;
  // When this mesh is no entry, its own lists are emptied and refilled, so
  // a mesh combined again reuses its memory.
  const bool selfEntry = std::any_of(combine.begin(), combine.end(),
                                     [this](const CombineInstance& e) { return e.mesh.get() == this; });
  // If this mesh is an entry, its lists must stay readable for the second pass, so they are not
  // taken.
  if (!selfEntry) {
    auto take = [](auto& local, auto& member) {
      // swap hands the old buffer to the local, and clear keeps its capacity.
      local.swap(member);
      local.clear();
    };
    take(vertices, vertices_);
    take(triangles, triangles_);
    for (int c = 0; c < kUvChannels; ++c) take(uvs[c], uvs_[c]);
    take(colors, colors_);
    take(normals, normals_);
    take(tangents, tangents_);
    take(weights, boneWeights_);
    take(bindposes, bindposes_);
  }
  // Sized once: the combination of a role's parts runs whenever its look
  // changes, and growing each list step by step costs more than the copy.
  vertices.reserve(total);
  triangles.reserve(total_indices);
  for (int c = 0; c < kUvChannels; ++c)
    if (any_uv[c]) uvs[c].reserve(total);
  if (any_colors) colors.reserve(total);
  if (any_normals) normals.reserve(total);
  if (any_tangents) tangents.reserve(total);
  if (any_weights) weights.reserve(total);
  bindposes.reserve(total_poses);

  for (const CombineInstance& entry : combine) {
    const Mesh* m = entry.mesh.get();
    if (!m) continue;
    const size_t count = m->vertices_.size();
    // Both offsets are taken before this entry appends anything. If the first entry has 4
    // vertices, index 2 of the second becomes 6.
    const int32_t base = static_cast<int32_t>(vertices.size());
    const int32_t bone_base = static_cast<int32_t>(bindposes.size());
    const Matrix4x4& t = entry.transform;
    const Matrix4x4 nm = useMatrices ? NormalMatrix(t) : Matrix4x4{};
    const bool mirrored = useMatrices && Determinant3x3(t) < 0;

    for (const Vector3& v : m->vertices_) vertices.push_back(useMatrices ? t.MultiplyPoint3x4(v) : v);
    const size_t whole = m->triangles_.size() / 3 * 3;
    for (size_t k = 0; k < whole; k += 3) {
      const int32_t a = m->triangles_[k] + base, b = m->triangles_[k + 1] + base, c = m->triangles_[k + 2] + base;
      // Mirroring reverses the winding seen from the front; swapping two corners restores it.
      if (mirrored) {
        triangles.insert(triangles.end(), {a, c, b});
      } else {
        triangles.insert(triangles.end(), {a, b, c});
      }
    }
    for (int c = 0; c < kUvChannels; ++c) {
      // Once a channel exists in the result, each entry must add exactly count values to it, or
      // later entries would no longer line up with their vertices.
      if (!any_uv[c]) continue;
      if (m->uvs_[c].empty())
        uvs[c].insert(uvs[c].end(), count, Vector2{});
      else
        uvs[c].insert(uvs[c].end(), m->uvs_[c].begin(), m->uvs_[c].end());
    }
    if (any_colors) {
      if (m->colors_.empty())
        colors.insert(colors.end(), count, Color::white());
      else
        colors.insert(colors.end(), m->colors_.begin(), m->colors_.end());
    }
    if (any_normals) {
      if (m->normals_.empty())
        normals.insert(normals.end(), count, Vector3{});
      else
        for (const Vector3& n : m->normals_) normals.push_back(useMatrices ? nm.MultiplyVector(n).normalized() : n);
    }
    if (any_tangents) {
      if (m->tangents_.empty()) {
        tangents.insert(tangents.end(), count, Vector4{});
      } else {
        for (const Vector4& tg : m->tangents_) {
          if (!useMatrices) {
            tangents.push_back(tg);
            continue;
          }
          // A tangent runs along the surface, so it moves by the transform itself and not by the
          // normal matrix.
          Vector3 d = t.MultiplyVector({tg.x, tg.y, tg.z}).normalized();
          // Mirroring flips the cross product of normal and tangent against the bitangent, so w
          // changes sign.
          tangents.push_back({d.x, d.y, d.z, mirrored ? -tg.w : tg.w});
        }
      }
    }
    if (any_weights) {
      if (m->boneWeights_.empty()) {
        weights.insert(weights.end(), count, BoneWeight{});
      } else {
        for (BoneWeight w : m->boneWeights_) {
          w.boneIndex0 += bone_base;
          w.boneIndex1 += bone_base;
          w.boneIndex2 += bone_base;
          w.boneIndex3 += bone_base;
          weights.push_back(w);
        }
      }
    }
    // A vertex moved by T is bound through bindpose * T^-1 to the same pose.
    const Matrix4x4 undo = useMatrices ? t.inverse() : Matrix4x4{};
    for (const Matrix4x4& pose : m->bindposes_) bindposes.push_back(useMatrices ? pose * undo : pose);
  }

  // 65536 vertices still fit, as their highest index is 65535. The format is only ever widened
  // here; a UInt32 mesh stays UInt32.
  if (vertices.size() > 65536) indexFormat_ = IndexFormat::UInt32;
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  for (int c = 0; c < kUvChannels; ++c) uvs_[c] = std::move(uvs[c]);
  colors_ = std::move(colors);
  normals_ = std::move(normals);
  tangents_ = std::move(tangents);
  boneWeights_ = std::move(weights);
  bindposes_ = std::move(bindposes);
  // One step covers the whole replacement, since derived data only compares versions for equality.
  ++shapeVersion_;
  RecalculateBounds();
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  for (auto& uv : uvs_) uv.clear();
  colors_.clear();
  normals_.clear();
  tangents_.clear();
  boneWeights_.clear();
  bindposes_.clear();
  // Raised even if the mesh was already empty, so derived data set before the call is dropped.
  ++shapeVersion_;
  bounds_ = Bounds();
}

}  // namespace engine
