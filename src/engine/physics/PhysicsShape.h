#pragma once
// engine::detail::PhysicsShape: a collider's shape placed in the world, and
// the geometry the scene queries run on it.
//
// Every shape is a core (a point, a segment, an oriented box or a mesh)
// grown by a radius: a sphere is a point with a radius, a capsule a segment
// with one; boxes and meshes have radius 0. Distances between two shapes are
// the distances between their cores less both radii.
//
// Ray casts follow the engine's rules: a ray that starts inside a shape does
// not hit it, and a mesh is hit only from the side its triangles face
// (normal = cross(b - a, c - a)).

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

class Mesh;

namespace detail {

struct PhysicsShape {
  enum class Core { Point, Segment, Box, Mesh };
  Core core = Core::Point;
  float radius = 0;
  // Point: a. Segment: a to b.
  Vector3 a, b;
  // Box: centre a, unit axes, half sizes along them.
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 half;
  // Mesh: its triangles in local space and the placement.
  const Mesh* mesh = nullptr;
  bool convex = false;
  Matrix4x4 toWorld;
  Matrix4x4 toLocal;

  static PhysicsShape Sphere(Vector3 center, float radius);
  static PhysicsShape Capsule(Vector3 a, Vector3 b, float radius);
  static PhysicsShape Box(Vector3 center, const Vector3 (&axes)[3], Vector3 halfSize);
  static PhysicsShape MeshShape(const Mesh* mesh, bool convex, const Matrix4x4& toWorld);
};

// The first point where the ray enters the shape within maxDistance.
bool RaycastShape(const PhysicsShape& shape, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
// The point of the shape nearest to p; p itself when p is inside (for a
// non-convex mesh: the nearest point of its surface).
Vector3 ClosestPointOnShape(const PhysicsShape& shape, Vector3 p);
// The world box holding the shape.
Bounds ShapeBounds(const PhysicsShape& shape);
// Whether the ray meets the shape's world box within maxDistance: the cheap
// test that lets queries skip far colliders before their exact test.
bool RayMeetsShapeBounds(const PhysicsShape& shape, const Ray& ray, float maxDistance);
// Whether the ray (origin o, inverse direction inv) meets the box lo..hi
// before `far`.
bool RayMeetsBox(Vector3 o, Vector3 inv, Vector3 lo, Vector3 hi, float far);
// Whether the two shapes touch or overlap.
bool ShapesOverlap(const PhysicsShape& s, const PhysicsShape& t);
// Sweeps a sphere of `radius` along the ray: the distance at which it first
// touches the shape, with the contact point and normal. A sphere that
// touches the shape where it starts does not hit it.
bool SphereCastShape(const PhysicsShape& shape, const Ray& ray, float radius, float maxDistance, float& distance,
                     Vector3& point, Vector3& normal);

}  // namespace detail
}  // namespace engine
