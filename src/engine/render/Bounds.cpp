#include "engine/render/Bounds.h"

#include <algorithm>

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

}  // namespace engine
