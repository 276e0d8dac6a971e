// Fuzzes the loading of navigation mesh data: the input must be refused
// with a reason or load into a mesh that answers path, nearest-point and
// raycast queries without a crash. Detour itself is not instrumented, so
// this leans on the checks made before Detour sees a tile.

#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace {

class QuietSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink(std::make_shared<QuietSink>());
    return true;
  }();
  (void)quiet;
  auto nav = engine::NavMesh::Load(std::span<const uint8_t>(data, size), "fuzz");
  if (!nav) return 0;
  engine::NavPath path;
  engine::NavHit hit;
  const engine::Vector3 points[] = {{-8, 0, 0}, {17, 0, 0}, {0, 0, 8}, {5, 1, -5}};
  for (auto a : points) {
    nav->SamplePosition(a, 3, engine::NavMesh::kAllAreas, &hit);
    for (auto b : points) {
      nav->CalculatePath(a, b, engine::NavMesh::kAllAreas, &path);
      nav->Raycast(a, b, engine::NavMesh::kAllAreas, &hit);
    }
  }
  for (const auto& link : nav->links()) nav->SetLinkOpen(link.id, false);
  nav->SetAreaOpen(0, false);
  nav->CalculatePath(points[0], points[1], engine::NavMesh::kAllAreas, &path);
  return 0;
}
