/*
 * Answers ray casts, sphere sweeps, closest points, bounds and overlap tests for one shape or a
 * pair. A shape is a core (point, segment, box or mesh) plus a radius around it, so spheres and
 * capsules share their code and most distance work comes down to CoreClosest. The factory
 * functions fill a PhysicsShape in world space, and the query functions then switch on its core.
 * Mesh ray casts run in the mesh's own space and, for larger meshes, go through a triangle tree
 * kept on the mesh itself; the other mesh queries walk the triangles placed in the world.
 */
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <limits>

#include "engine/render/Mesh.h"

namespace engine::detail {
namespace {

// Stands for "nothing found yet" in the nearest-hit searches, so that the first candidate replaces
// it.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Mostly compared with squared lengths, so 1e-6 there means a length of about 0.001.
constexpr float kEpsilon = 1e-6f;
// Iterations of the distance searches between two cores and of the sphere
// sweep; both converge far sooner on the shapes a scene holds.
constexpr int kMaxIterations = 64;

// Determinant of the rotation and scale part, leaving out the translation. Callers need its sign:
// a scale of (-1, 1, 1) gives -1, which means the placement mirrors the mesh and reverses the
// winding of its triangles.
float Determinant3(const Matrix4x4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
         m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
         m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

// Projects p on the line through a and b, then clamps to the ends. With a = (0,0,0), b = (4,0,0)
// and p = (6,1,0) the fraction is 24 / 16 = 1.5, clamped to 1, which gives b.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // A segment of almost no length would divide by nearly zero below; it counts as the point a.
  if (len2 <= kEpsilon * kEpsilon) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// Closest points of segments p1q1 and p2q2.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  // The degenerate cases come first because a and e are divisors below: two points, then a point
  // against a segment, either way round.
  if (a <= kEpsilon && e <= kEpsilon) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kEpsilon) {
    t = Mathf::Clamp01(f / e);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kEpsilon) {
      s = Mathf::Clamp01(-c / a);
    } else {
      // denom is zero for parallel segments. Any s serves as a start then, so 0 is taken and t
      // follows from it.
      const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
      s = denom > kEpsilon ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped to an end of the second segment, the s found before no longer fits it,
      // so s is computed again as the point of the first segment nearest to that end.
      if (t < 0) {
        t = 0;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Finds which region of the triangle p lies over: a corner, an edge or the face. The tests run in
// that order, each relying on the earlier ones having failed. For a = (0,0,0), b = (4,0,0), c =
// (0,4,0) and p = (1,1,5), no corner or edge claims p; va, vb and vc are 128, 64 and 64, so the
// result is a + ab * 0.25 + ac * 0.25 = (1,1,0).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, vb and va are the unscaled weights of the corners c, b and a. One that is not positive
  // puts p's projection on or beyond the opposite edge.
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Reached when p projects onto the face; dividing by the sum turns the weights into fractions.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Calls fn(a, b, c) with each triangle of the mesh in world space and its
// outward world normal (not normalized).
template <class F>
void ForEachWorldTriangle(const PhysicsShape& s, F&& fn) {
  const auto& v = s.mesh->vertices();
  const auto& tri = s.mesh->triangles();
  const bool mirrored = Determinant3(s.toWorld) < 0;
  // The i + 2 bound leaves out an incomplete triangle at the end of the index list.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    const Vector3 a = s.toWorld.MultiplyPoint3x4(v[tri[i]]);
    const Vector3 b = s.toWorld.MultiplyPoint3x4(v[tri[i + 1]]);
    const Vector3 c = s.toWorld.MultiplyPoint3x4(v[tri[i + 2]]);
    Vector3 n = Vector3::Cross(b - a, c - a);
    // A mirrored placement reverses the winding, so the cross product points inward and has to be
    // turned round.
    if (mirrored) n = -n;
    fn(a, b, c, n);
  }
}

// A point is inside when it lies in front of no face, which holds for convex meshes alone. The
// sign of the dot product is enough, so the normals need no normalizing. Points on a face count as
// inside.
bool InsideConvexMesh(const PhysicsShape& s, Vector3 p) {
  // With no triangle there is no face to be in front of, so an empty mesh must start out as "not
  // inside".
  bool inside = s.mesh->triangles().size() >= 3;
  ForEachWorldTriangle(s, [&](Vector3 a, Vector3, Vector3, Vector3 n) {
    if (Vector3::Dot(p - a, n) > 0) inside = false;
  });
  return inside;
}

// The point of the shape's core nearest to p (p itself inside a box or a
// convex mesh).
Vector3 CoreClosest(const PhysicsShape& s, Vector3 p) {
  switch (s.core) {
    case PhysicsShape::Core::Point:
      return s.a;
    case PhysicsShape::Core::Segment:
      return ClosestOnSegment(s.a, s.b, p);
    case PhysicsShape::Core::Box: {
      const Vector3 d = p - s.a;
      Vector3 out = s.a;
      const float h[3] = {s.half.x, s.half.y, s.half.z};
      // Measures p along each box axis and clamps it to the half size. With a half size of 2, an
      // offset of 5 becomes 2 and an offset of 1 stays 1, so a point within the box comes back as
      // itself, apart from rounding.
      for (int i = 0; i < 3; ++i) out += s.axis[i] * Mathf::Clamp(Vector3::Dot(d, s.axis[i]), -h[i], h[i]);
      return out;
    }
    case PhysicsShape::Core::Mesh: {
      if (!s.mesh) return p;
      // Without this a point deep in a convex mesh would get the nearest surface point and a
      // positive distance. A mesh that is not convex is treated as a bare surface, so points
      // enclosed by it do get that distance.
      if (s.convex && InsideConvexMesh(s, p)) return p;
      Vector3 best = p;
      float bestD = kInf;
      ForEachWorldTriangle(s, [&](Vector3 a, Vector3 b, Vector3 c, Vector3) {
        const Vector3 q = ClosestOnTriangle(p, a, b, c);
        const float d = (q - p).sqrMagnitude();
        if (d < bestD) {
          bestD = d;
          best = q;
        }
      });
      return best;
    }
  }
  return p;
}

// First guess for the alternating search in ShapesOverlap. MeshShape sets no centre point, so a
// mesh uses the middle of its bounds.
Vector3 CoreStart(const PhysicsShape& s) {
  if (s.core == PhysicsShape::Core::Mesh) return ShapeBounds(s).center;
  if (s.core == PhysicsShape::Core::Segment) return (s.a + s.b) * 0.5f;
  return s.a;
}

// Solves for the nearer crossing of the ray and the sphere. The quadratic has no leading factor
// because d must have unit length. A sphere whose nearer crossing lies behind the origin is a
// miss, even if the farther one is ahead.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  const Vector3 m = o - c;
  const float b = Vector3::Dot(m, d), k = m.sqrMagnitude() - r * r;
  const float disc = b * b - k;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

bool RaycastRounded(const PhysicsShape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
  const Vector3 o = ray.origin, d = ray.direction;
  // A sphere becomes a segment of no length; the same code then serves both, and the tube part
  // below is skipped.
  const Vector3 a = s.a, b = s.core == PhysicsShape::Core::Segment ? s.b : s.a;
  const float r = s.radius;
  // Rejecting inside starts first is what lets the rest look at entry points alone. An origin
  // exactly on the surface is not inside.
  if ((o - ClosestOnSegment(a, b, o)).sqrMagnitude() < r * r) return false;  // starts inside
  float best = kInf, t = 0;
  // A capsule is two end balls and the tube between them, and the earliest entry into one of these
  // parts is the entry into the whole.
  if (RaySphere(o, d, a, r, t)) best = std::min(best, t);
  if (RaySphere(o, d, b, r, t)) best = std::min(best, t);
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 > kEpsilon) {
    const Vector3 m = o - a;
    // Taking away the part along the axis leaves a circle test in the plane across the tube. For
    // radius 1, a segment from (0,0,0) to (0,4,0) and a ray from (-5,2,0) along +x, A = 1, B = -5
    // and C = 24, so t = 4 and along = 0.5: a hit on the tube.
    const Vector3 dp = d - ab * (Vector3::Dot(d, ab) / len2);
    const Vector3 mp = m - ab * (Vector3::Dot(m, ab) / len2);
    const float A = dp.sqrMagnitude(), B = Vector3::Dot(mp, dp), C = mp.sqrMagnitude() - r * r;
    const float disc = B * B - A * C;
    // A is close to zero when the ray runs along the axis; it can then enter through an end ball
    // alone, which is tested above.
    if (A > kEpsilon && disc >= 0) {
      t = (-B - std::sqrt(disc)) / A;
      const float along = Vector3::Dot(m + d * t, ab) / len2;
      // The quadratic describes an endless tube, so entries beyond the segment's ends are dropped
      // and left to the end balls.
      if (t >= 0 && along >= 0 && along <= 1) best = std::min(best, t);
    }
  }
  if (!(best <= maxDistance)) return false;
  distance = best;
  const Vector3 point = ray.GetPoint(best);
  // The surface normal points from the nearest core point to the hit point, on the balls and on
  // the tube alike.
  normal = (point - ClosestOnSegment(a, b, point)).normalized();
  return true;
}

// Slab test in the box's own axes: the ray is in the box while it is between both faces on each
// axis, so the latest entry and the earliest exit bound the hit. With half size 1, origin -3 and
// direction +1 on an axis, the entry is 2, the exit 4 and the normal points to the negative side.
bool RaycastBox(const PhysicsShape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
  const float h[3] = {s.half.x, s.half.y, s.half.z};
  const Vector3 rel = ray.origin - s.a;
  float o[3], d[3];
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    o[i] = Vector3::Dot(rel, s.axis[i]);
    d[i] = Vector3::Dot(ray.direction, s.axis[i]);
    // The comparison takes in equality, so an origin on a face is outside and a ray going inward
    // from there hits at distance 0.
    if (std::fabs(o[i]) >= h[i]) inside = false;
  }
  if (inside) return false;
  float tmin = -kInf, tmax = kInf;
  int enterAxis = -1;
  float enterSign = 1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it misses if it runs outside them,
    // and otherwise the axis sets no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      enterAxis = i;
      enterSign = d[i] > 0 ? -1.0f : 1.0f;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // tmin below zero means the box was entered behind the origin, so it is not ahead of the ray.
  if (enterAxis < 0 || tmin < 0 || tmin > maxDistance) return false;
  distance = tmin;
  normal = s.axis[enterAxis] * enterSign;
  return true;
}

// A bounding-volume tree over a mesh's triangles in its own space, so a ray
// visits the few triangles near it instead of all: ground meshes of
// thousands of triangles are cast against for every placement on a map.
struct TriangleTree {
  // Either a leaf with a range in `order` or an inner node with two children; left < 0 marks a
  // leaf. The box encloses the triangles below the node.
  struct Node {
    Vector3 lo, hi;
    int32_t first = 0, count = 0;  // a leaf: triangles order[first .. first + count)
    int32_t left = -1, right = -1;
  };
  std::vector<Node> nodes;
  // Build reorders this list so that each node's triangles are contiguous; the mesh's own index
  // list stays as it is.
  std::vector<int32_t> order;  // triangle numbers (index / 3)

  static constexpr int32_t kLeaf = 4;

  explicit TriangleTree(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& tri = mesh.triangles();
    const int32_t count = static_cast<int32_t>(tri.size() / 3);
    std::vector<Vector3> centre(static_cast<size_t>(count));
    order.resize(static_cast<size_t>(count));
    for (int32_t t = 0; t < count; ++t) {
      order[static_cast<size_t>(t)] = t;
      centre[static_cast<size_t>(t)] = (v[tri[t * 3]] + v[tri[t * 3 + 1]] + v[tri[t * 3 + 2]]) * (1.0f / 3);
    }
    nodes.reserve(static_cast<size_t>(count / kLeaf * 2 + 1));
    Build(v, tri, centre, 0, count);
  }

  // Adds the node for order[first .. first + count) and, below it, its subtrees; returns its
  // index. The root is therefore node 0, where RaycastMesh starts.
  int32_t Build(const std::vector<Vector3>& v, const std::vector<int32_t>& tri, const std::vector<Vector3>& centre,
                int32_t first, int32_t count) {
    // Nodes are reached by index throughout, because the recursive calls push to the vector and
    // can move its storage, which would leave a reference dangling.
    const int32_t index = static_cast<int32_t>(nodes.size());
    nodes.push_back({});
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int32_t i = first; i < first + count; ++i) {
      const int32_t t = order[static_cast<size_t>(i)];
      for (int k = 0; k < 3; ++k) {
        const Vector3 p = v[tri[t * 3 + k]];
        lo = Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
    }
    nodes[static_cast<size_t>(index)].lo = lo;
    nodes[static_cast<size_t>(index)].hi = hi;
    if (count <= kLeaf) {
      nodes[static_cast<size_t>(index)].first = first;
      nodes[static_cast<size_t>(index)].count = count;
      return index;
    }
    const Vector3 size = hi - lo;
    // Splits across the longest side of the box, which tends to keep the children compact.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    auto key = [&](int32_t t) {
      const Vector3 c = centre[static_cast<size_t>(t)];
      return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
    };
    const int32_t half = count / 2;
    // Puts the half with the smaller centres first without a full sort. Splitting by count and not
    // by position means that a range of 5 gives 2 and 3 even when the centres coincide, so the
    // recursion always ends and the depth grows with the logarithm of the triangle count.
    std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                     [&](int32_t a, int32_t b) { return key(a) < key(b); });
    const int32_t left = Build(v, tri, centre, first, half);
    const int32_t right = Build(v, tri, centre, first + half, count - half);
    nodes[static_cast<size_t>(index)].left = left;
    nodes[static_cast<size_t>(index)].right = right;
    return index;
  }
};

}  // namespace

// Slab test for a box aligned with the axes; `inv` is one over the ray direction, per component.
// Starting t0 at 0 rejects boxes behind the origin and accepts those around it. A box entered
// exactly at `far` still counts, which RaycastMesh needs to find triangles at equal distance.
bool RayMeetsBox(Vector3 o, Vector3 inv, Vector3 lo, Vector3 hi, float far) {
  float t0 = 0, t1 = far;
  const float os[3] = {o.x, o.y, o.z}, is[3] = {inv.x, inv.y, inv.z};
  const float ls[3] = {lo.x, lo.y, lo.z}, hs[3] = {hi.x, hi.y, hi.z};
  for (int a = 0; a < 3; ++a) {
    float n = (ls[a] - os[a]) * is[a], f = (hs[a] - os[a]) * is[a];
    if (n > f) std::swap(n, f);
    // A zero direction gives NaN for an origin on the slab's face: keep the
    // box then (the triangle test decides).
    if (!(n <= t1) && !std::isnan(n)) return false;
    if (n > t0) t0 = n;
    if (f < t1) t1 = f;
    if (t0 > t1) return false;
  }
  return true;
}

namespace {

// Where the ray's line enters the box (its nearest slab entry, 0 when it
// starts inside): for ordering children, not for rejecting them.
float BoxEntry(Vector3 o, Vector3 inv, Vector3 lo, Vector3 hi) {
  float t0 = 0;
  const float os[3] = {o.x, o.y, o.z}, is[3] = {inv.x, inv.y, inv.z};
  const float ls[3] = {lo.x, lo.y, lo.z}, hs[3] = {hi.x, hi.y, hi.z};
  for (int a = 0; a < 3; ++a) {
    const float n = std::fmin((ls[a] - os[a]) * is[a], (hs[a] - os[a]) * is[a]);
    if (n > t0) t0 = n;  // NaN (a zero direction on a face) is ignored
  }
  return t0;
}

// Builds the tree on the first cast against a mesh and stores it there for later casts. The cast
// assumes that nothing but a TriangleTree is kept in the mesh's derived data.
const TriangleTree& TreeOf(const Mesh& mesh) {
  if (auto data = mesh.derivedData()) return *static_cast<const TriangleTree*>(data.get());
  auto tree = std::make_shared<const TriangleTree>(mesh);
  // Taken before the pointer is moved away; the reference stays valid because the mesh now holds
  // the tree.
  const TriangleTree& ref = *tree;
  mesh.SetDerivedData(std::move(tree));
  return ref;
}

bool RaycastMesh(const PhysicsShape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
  if (!s.mesh) return false;
  const Vector3 lo = s.toLocal.MultiplyPoint3x4(ray.origin);
  // Not normalized on purpose: t then means the same in both spaces. At scale 2 a unit direction
  // becomes 0.5 long, and a face 10 away in the world is 5 away here, so t is 10 either way.
  const Vector3 ld = s.toLocal.MultiplyVector(ray.direction);
  const float side = Determinant3(s.toWorld) < 0 ? -1.0f : 1.0f;
  const auto& v = s.mesh->vertices();
  const auto& tri = s.mesh->triangles();
  float best = maxDistance;
  size_t bestIndex = SIZE_MAX;  // equal distances: the triangle first in the mesh wins
  bool hit = false;
  Vector3 bestLocalNormal;
  // Tests the triangle whose indices start at i and keeps it if it is nearer. u and w are the hit
  // point's weights along the two edges; the point is in the triangle when neither is negative and
  // their sum is at most 1.
  auto test = [&](size_t i) {
    const Vector3 v0 = v[tri[i]], e1 = v[tri[i + 1]] - v0, e2 = v[tri[i + 2]] - v0;
    const Vector3 n = Vector3::Cross(e1, e2);
    if (Vector3::Dot(ld, n) * side >= 0) return;  // the back of the triangle
    const Vector3 p = Vector3::Cross(ld, e2);
    const float det = Vector3::Dot(e1, p);
    // The ray is almost parallel to the triangle's plane, or the triangle has almost no area;
    // dividing by det would give meaningless weights.
    if (std::fabs(det) < 1e-12f) return;
    const float inv = 1.0f / det;
    const Vector3 sv = lo - v0;
    const float u = Vector3::Dot(sv, p) * inv;
    if (u < 0 || u > 1) return;
    const Vector3 q = Vector3::Cross(sv, e1);
    const float w = Vector3::Dot(ld, q) * inv;
    if (w < 0 || u + w > 1) return;
    const float t = Vector3::Dot(e2, q) * inv;
    // bestIndex starts at the largest value, so the tie rule also accepts a hit at exactly
    // maxDistance.
    if (t >= 0 && (t < best || (t == best && i < bestIndex))) {
      best = t;
      bestIndex = i;
      hit = true;
      bestLocalNormal = n;
    }
  };
  const size_t triangles = tri.size() / 3;
  // For up to 8 triangles a plain walk is used and no tree is built.
  if (triangles <= 2 * TriangleTree::kLeaf) {
    for (size_t i = 0; i + 2 < tri.size(); i += 3) test(i);
  } else {
    // The tree skips triangles whose boxes the ray does not meet before the
    // nearest hit so far; the nearer child is visited first so that the
    // hit distance shrinks early. Ties go to the triangle first in the mesh,
    // so the hit is the one a walk over every triangle finds.
    const TriangleTree& tree = TreeOf(*s.mesh);
    const Vector3 inv{1.0f / ld.x, 1.0f / ld.y, 1.0f / ld.z};
    int32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const TriangleTree::Node& node = tree.nodes[static_cast<size_t>(stack[--top])];
      // Checked when a node is taken off the stack, not when it is put on, because `best` may have
      // shrunk in between.
      if (!RayMeetsBox(lo, inv, node.lo, node.hi, best)) continue;
      if (node.left < 0) {
        for (int32_t k = node.first; k < node.first + node.count; ++k)
          test(static_cast<size_t>(tree.order[static_cast<size_t>(k)]) * 3);
        continue;
      }
      if (top + 2 > 64) {
        // Deeper than any tree of a mesh that fits memory: test the rest whole.
        for (size_t i = 0; i + 2 < tri.size(); i += 3) test(i);
        break;
      }
      const TriangleTree::Node& l = tree.nodes[static_cast<size_t>(node.left)];
      const TriangleTree::Node& r = tree.nodes[static_cast<size_t>(node.right)];
      const float dl = BoxEntry(lo, inv, l.lo, l.hi), dr = BoxEntry(lo, inv, r.lo, r.hi);
      // The stack gives back the last node pushed, so the nearer child goes on second.
      if (dl <= dr) {
        stack[top++] = node.right;
        stack[top++] = node.left;
      } else {
        stack[top++] = node.left;
        stack[top++] = node.right;
      }
    }
  }
  if (!hit) return false;
  distance = best;
  // Normals move with the inverse transpose of the placement.
  const auto& m = s.toLocal.m;
  const Vector3 n = bestLocalNormal;
  // Multiplying by the transpose of toLocal keeps the normal at right angles to the surface under
  // uneven scale. The factor `side` matches the facing test above, so the normal points against
  // the ray.
  normal = Vector3{m[0][0] * n.x + m[1][0] * n.y + m[2][0] * n.z, m[0][1] * n.x + m[1][1] * n.y + m[2][1] * n.z,
                   m[0][2] * n.x + m[1][2] * n.y + m[2][2] * n.z}
               .normalized() *
           side;
  return true;
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of 15
// axes, namely the three of each box and the nine cross products between them. Everything is
// expressed in the axes of s.
bool BoxesOverlap(const PhysicsShape& s, const PhysicsShape& t) {
  const float ha[3] = {s.half.x, s.half.y, s.half.z}, hb[3] = {t.half.x, t.half.y, t.half.z};
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(s.axis[i], t.axis[j]);
      // When two edges are parallel their cross product is close to zero and both sides of that
      // test are mostly rounding noise; the small addition keeps it from reporting a false gap.
      absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  const Vector3 d = t.a - s.a;
  const float tv[3] = {Vector3::Dot(d, s.axis[0]), Vector3::Dot(d, s.axis[1]), Vector3::Dot(d, s.axis[2])};
  for (int i = 0; i < 3; ++i)
    if (std::fabs(tv[i]) > ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    const float proj = tv[0] * R[0][j] + tv[1] * R[1][j] + tv[2] * R[2][j];
    if (std::fabs(proj) > hb[j] + ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      // The axis is s.axis[i] crossed with t.axis[j]. It is not normalized, which does no harm
      // because the distance and both radii scale alike.
      if (std::fabs(tv[i2] * R[i1][j] - tv[i1] * R[i2][j]) > ra + rb) return false;
    }
  return true;
}

}  // namespace

PhysicsShape PhysicsShape::Sphere(Vector3 center, float radius) {
  PhysicsShape s;
  s.core = Core::Point;
  // b is set as well because ShapeBounds takes the minimum and maximum of a and b for points and
  // segments alike.
  s.a = s.b = center;
  s.radius = radius;
  return s;
}

PhysicsShape PhysicsShape::Capsule(Vector3 a, Vector3 b, float radius) {
  PhysicsShape s;
  s.core = Core::Segment;
  s.a = a;
  s.b = b;
  s.radius = radius;
  return s;
}

// The axes must have unit length and be at right angles, since the queries read offsets along them
// straight from dot products. Any scale belongs in halfSize.
PhysicsShape PhysicsShape::Box(Vector3 center, const Vector3 (&axes)[3], Vector3 halfSize) {
  PhysicsShape s;
  s.core = Core::Box;
  s.a = center;
  for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
  s.half = halfSize;
  return s;
}

PhysicsShape PhysicsShape::MeshShape(const Mesh* mesh, bool convex, const Matrix4x4& toWorld) {
  PhysicsShape s;
  s.core = Core::Mesh;
  s.mesh = mesh;
  s.convex = convex;
  s.toWorld = toWorld;
  // Worked out once here, so ray casts can move the ray into mesh space instead of placing the
  // triangles in the world.
  s.toLocal = toWorld.inverse();
  return s;
}

bool RaycastShape(const PhysicsShape& shape, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
  switch (shape.core) {
    case PhysicsShape::Core::Point:
    case PhysicsShape::Core::Segment:
      return RaycastRounded(shape, ray, maxDistance, distance, normal);
    case PhysicsShape::Core::Box:
      return RaycastBox(shape, ray, maxDistance, distance, normal);
    case PhysicsShape::Core::Mesh:
      return RaycastMesh(shape, ray, maxDistance, distance, normal);
  }
  return false;
}

// A point within the shape's radius of the core comes back unchanged. Otherwise the result lies on
// the rounded surface: for a ball of radius 2 at the origin and p = (5,0,0), it is (5,0,0) * (2 /
// 5) = (2,0,0).
Vector3 ClosestPointOnShape(const PhysicsShape& shape, Vector3 p) {
  const Vector3 q = CoreClosest(shape, p);
  if (shape.radius <= 0) return q;
  const Vector3 d = p - q;
  const float len = d.magnitude();
  if (len <= shape.radius) return p;
  return q + d * (shape.radius / len);
}

Bounds ShapeBounds(const PhysicsShape& s) {
  Bounds out;
  switch (s.core) {
    case PhysicsShape::Core::Point:
    case PhysicsShape::Core::Segment: {
      const Vector3 r{s.radius, s.radius, s.radius};
      const Vector3 lo{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z)};
      const Vector3 hi{std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z)};
      out.SetMinMax(lo - r, hi + r);
      return out;
    }
    case PhysicsShape::Core::Box: {
      Vector3 e;
      const float h[3] = {s.half.x, s.half.y, s.half.z};
      for (int i = 0; i < 3; ++i) {
        // Each box axis adds its reach along x, y and z whatever its sign. A box of half size 1
        // turned by 45 degrees reaches about 0.707 + 0.707 = 1.414 along each of the two turned
        // directions.
        e.x += std::fabs(s.axis[i].x) * h[i];
        e.y += std::fabs(s.axis[i].y) * h[i];
        e.z += std::fabs(s.axis[i].z) * h[i];
      }
      out.center = s.a;
      out.extents = e;
      return out;
    }
    case PhysicsShape::Core::Mesh:
      if (!s.mesh) return Bounds(s.toWorld.GetPosition(), Vector3::zero());
      return TransformBounds(s.mesh->bounds(), s.toWorld);
  }
  return out;
}

// A cheap check to make before RaycastShape: true means that the ray may hit, not that it does.
bool RayMeetsShapeBounds(const PhysicsShape& shape, const Ray& ray, float maxDistance) {
  const Bounds box = ShapeBounds(shape);
  // A little slack keeps hits on the box's faces (flat shapes have no depth).
  const Vector3 slack{1e-3f, 1e-3f, 1e-3f};
  const Vector3 d = ray.direction;
  const Vector3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  return RayMeetsBox(ray.origin, inv, box.min() - slack, box.max() + slack, maxDistance);
}

bool ShapesOverlap(const PhysicsShape& s, const PhysicsShape& t) {
  using Core = PhysicsShape::Core;
  const Bounds bs = ShapeBounds(s), bt = ShapeBounds(t);
  const Vector3 lo = bs.min(), hi = bs.max(), lo2 = bt.min(), hi2 = bt.max();
  // The comparisons are strict, so bounds that just touch go on to the exact test.
  if (lo.x > hi2.x || lo2.x > hi.x || lo.y > hi2.y || lo2.y > hi.y || lo.z > hi2.z || lo2.z > hi.z) return false;
  // Two rounded shapes touch when their cores are no farther apart than the sum of the radii, so
  // the tests below compare core distances with this.
  const float reach = s.radius + t.radius;
  if (s.core == Core::Point) return (CoreClosest(t, s.a) - s.a).magnitude() <= reach;
  if (t.core == Core::Point) return (CoreClosest(s, t.a) - t.a).magnitude() <= reach;
  if (s.core == Core::Segment && t.core == Core::Segment) {
    Vector3 c1, c2;
    ClosestSegmentSegment(s.a, s.b, t.a, t.b, c1, c2);
    return (c1 - c2).magnitude() <= reach;
  }
  if (s.core == Core::Box && t.core == Core::Box) return BoxesOverlap(s, t);
  // Otherwise: alternate between the nearest points of the two cores (both
  // convex sets, or a mesh surface), which closes in on their distance.
  Vector3 p = CoreStart(s);
  float last = kInf;
  for (int i = 0; i < kMaxIterations; ++i) {
    const Vector3 q = CoreClosest(t, p);
    const float gap = (q - p).magnitude();
    // The small allowance is there because the search approaches touching shapes step by step and
    // may never reach the exact distance.
    if (gap <= reach + 1e-5f) return true;
    // The gap has stopped shrinking, so the cores are taken to be apart. `last` starts at
    // infinity, which keeps this from ending the first pass.
    if (last - gap <= 1e-6f * std::max(1.0f, gap)) return false;
    last = gap;
    p = CoreClosest(s, q);
  }
  return false;
}

bool SphereCastShape(const PhysicsShape& shape, const Ray& ray, float radius, float maxDistance, float& distance,
                     Vector3& point, Vector3& normal) {
  const auto gapAt = [&](Vector3 c, Vector3& nearest) {
    nearest = CoreClosest(shape, c);
    return (c - nearest).magnitude() - shape.radius - radius;
  };
  Vector3 nearest;
  if (gapAt(ray.origin, nearest) <= 0) return false;  // touching where it starts
  float t = 0;
  for (int i = 0; i < kMaxIterations * 2; ++i) {
    const Vector3 c = ray.GetPoint(t);
    const float gap = gapAt(c, nearest);
    // The steps get ever smaller on a slanting approach, so a gap this small counts as contact.
    if (gap <= 1e-4f) {
      if (t > maxDistance) return false;
      distance = t;
      normal = (c - nearest).normalized();
      // `nearest` lies on the core; adding the shape's radius along the normal puts the contact
      // point on its surface.
      point = nearest + normal * shape.radius;
      return true;
    }
    t += gap;
    if (t > maxDistance) return false;
  }
  // The steps ran out without contact, which counts as a miss. Without a distance limit, this is
  // also how a sweep that leads away from the shape ends.
  return false;
}

}  // namespace engine::detail
