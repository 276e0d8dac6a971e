#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Bounds::Encapsulate(Vector3 p) {
  Vector3 lo = min(), hi = max();
  SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
            {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Bounds out;
  out.center = m.MultiplyPoint3x4(local.center);
  const Vector3 e = local.extents;
  out.extents = {std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[0][1]) * e.y + std::fabs(m.m[0][2]) * e.z,
                 std::fabs(m.m[1][0]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[1][2]) * e.z,
                 std::fabs(m.m[2][0]) * e.x + std::fabs(m.m[2][1]) * e.y + std::fabs(m.m[2][2]) * e.z};
  return out;
}

}  // namespace engine
