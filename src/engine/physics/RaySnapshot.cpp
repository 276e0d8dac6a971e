/*
 * Copies the shapes of the colliders that pass the query filter into a flat array, builds a binary
 * tree of boxes over them and casts rays through that tree. Capture fills entries_ and order_,
 * then Build reorders order_ recursively and appends to nodes_, so that a leaf can name its
 * entries as one contiguous run of order_. Raycast only reads these three, starting from node 0,
 * the root.
 */
#include "engine/physics/RaySnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

constexpr int32_t kLeaf = 4;
constexpr int kMaxDepth = 64;

}  // namespace

void RaySnapshot::Capture(int layerMask, QueryTriggerInteraction triggers) {
  entries_.clear();
  order_.clear();
  nodes_.clear();
  // Widens each box by 0.001 on every side, so the box of a flat shape still has some thickness.
  const Vector3 slack{1e-3f, 1e-3f, 1e-3f};
  for (Collider* c : Physics::colliders()) {
    if (!detail::QuerySees(c, layerMask, triggers)) continue;
    Entry& e = entries_.emplace_back();
    e.collider = c;
    e.shape = c->worldShape();
    const Bounds box = detail::ShapeBounds(e.shape);
    e.lo = box.min() - slack;
    e.hi = box.max() + slack;
  }
  // The order starts as 0, 1, 2 and so on; Build permutes these indices and leaves the entries
  // where they are.
  for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i) order_.push_back(i);
  if (!entries_.empty()) Build(0, static_cast<int32_t>(entries_.size()));
}

// Builds the subtree over the `count` indices of order_ from `first` on and returns its place in
// nodes_. `count` must be at least 1, because the bounds start from the first entry.
int32_t RaySnapshot::Build(int32_t first, int32_t count) {
  // Kept as an index, since the recursive calls append to nodes_ and a reallocation would
  // invalidate a reference.
  const auto index = static_cast<int32_t>(nodes_.size());
  nodes_.emplace_back();
  Vector3 lo = entries_[static_cast<size_t>(order_[static_cast<size_t>(first)])].lo, hi = lo;
  Vector3 clo{1e30f, 1e30f, 1e30f}, chi{-1e30f, -1e30f, -1e30f};
  for (int32_t k = first; k < first + count; ++k) {
    const Entry& e = entries_[static_cast<size_t>(order_[static_cast<size_t>(k)])];
    lo = {std::min(lo.x, e.lo.x), std::min(lo.y, e.lo.y), std::min(lo.z, e.lo.z)};
    hi = {std::max(hi.x, e.hi.x), std::max(hi.y, e.hi.y), std::max(hi.z, e.hi.z)};
    const Vector3 c = (e.lo + e.hi) * 0.5f;
    clo = {std::min(clo.x, c.x), std::min(clo.y, c.y), std::min(clo.z, c.z)};
    chi = {std::max(chi.x, c.x), std::max(chi.y, c.y), std::max(chi.z, c.z)};
  }
  nodes_[static_cast<size_t>(index)].lo = lo;
  nodes_[static_cast<size_t>(index)].hi = hi;
  if (count <= kLeaf) {
    nodes_[static_cast<size_t>(index)].first = first;
    nodes_[static_cast<size_t>(index)].count = count;
    return index;
  }
  // Split at the median along the widest spread of the centres.
  const Vector3 spread = chi - clo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Twice the centre, which sorts the same as the centre itself.
  auto centre = [this, axis](int32_t i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    const Vector3 c = e.lo + e.hi;
    return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
  };
  // Halving by count leaves neither side empty, even when all centres coincide: 9 entries become 4
  // and 5, and the 5 become 2 and 3. The depth so grows only with the logarithm of the entry
  // count.
  const int32_t half = count / 2;
  std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                   [&](int32_t a, int32_t b) { return centre(a) < centre(b); });
  const int32_t left = Build(first, half);
  const int32_t right = Build(first + half, count - half);
  nodes_[static_cast<size_t>(index)].left = left;
  nodes_[static_cast<size_t>(index)].right = right;
  return index;
}

int RaySnapshot::Raycast(const Ray& ray, std::span<RaycastHit> results, float maxDistance) const {
  // The negated comparison also turns away a NaN distance.
  if (results.empty() || nodes_.empty() || !(maxDistance >= 0) || ray.direction.sqrMagnitude() <= 0.5f) return 0;
  const Vector3 d = ray.direction;
  const Vector3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  size_t count = 0;
  // With a full buffer only hits nearer than the farthest kept one matter.
  float limit = maxDistance;
  int32_t stack[kMaxDepth];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[static_cast<size_t>(stack[--top])];
    // Tested when popped, not when pushed, so a node pushed earlier is judged by the limit as it
    // has shrunk since.
    if (!detail::RayMeetsBox(ray.origin, inv, node.lo, node.hi, limit)) continue;
    if (node.left >= 0) {
      if (top + 2 > kMaxDepth) continue;  // deeper than any tree of a scene that fits memory
      stack[top++] = node.left;
      stack[top++] = node.right;
      continue;
    }
    for (int32_t k = node.first; k < node.first + node.count; ++k) {
      const Entry& e = entries_[static_cast<size_t>(order_[static_cast<size_t>(k)])];
      if (!detail::RayMeetsBox(ray.origin, inv, e.lo, e.hi, limit)) continue;
      float distance = 0;
      Vector3 normal;
      if (!detail::RaycastShape(e.shape, ray, limit, distance, normal)) continue;
      RaycastHit hit;
      hit.point = ray.GetPoint(distance);
      hit.normal = normal;
      hit.distance = distance;
      hit.collider = Ref<Collider>(e.collider);
      if (count < results.size()) {
        results[count++] = hit;
      } else {
        // The buffer is full, so a nearer hit replaces the farthest: with 8 and 3 kept, a hit at 5
        // replaces the 8 and the limit drops to 5. A hit at an equal distance replaces nothing.
        auto farthest = std::max_element(results.begin(), results.end(),
                                         [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
        if (hit.distance < farthest->distance) *farthest = hit;
      }
      if (count == results.size()) {
        float far = 0;
        for (const RaycastHit& r : results) far = std::max(far, r.distance);
        limit = far;
      }
    }
  }
  // Slots from `count` on keep whatever the caller had in them.
  std::sort(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(count);
}

}  // namespace engine
