// The shutter of photo mode on its hot path.
//
// Shutter: WinPhotograph::CaptureCamera at 1280 x 720 (the main camera and
// the overlay camera rendered into one target, the read-back into an RGB
// picture) and the gallery's JPEG at quality 100 of that picture (target:
// under 100 ms on one core). CaptureOnly and EncodeOnly split the two.

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RegisterRenderTypes.h"
#include "social/photo/WinPhotograph.h"
#include "support/BenchProcess.h"

namespace {

constexpr float kWidth = 1280, kHeight = 720;

struct Cameras {
  engine::Runtime runtime{engine::ManualClock{}};
  Cameras() {
    engine::RegisterRenderTypes();
    auto* main = engine::SceneObject::Create("MainCamera");
    main->SetTag("MainCamera");
    scene = main->AddComponent<engine::Camera>();
    overlay = engine::SceneObject::Create("LogoCamera")->AddComponent<engine::Camera>();
    overlay->SetClearFlags(engine::CameraClearFlags::Depth);
  }
  engine::Camera* scene = nullptr;
  engine::Camera* overlay = nullptr;
};

Cameras& Rig() {
  return bench::Shared<Cameras>();
}

void BM_Shutter(benchmark::State& state) {
  Cameras& rig = Rig();
  for (auto _ : state) {
    auto picture = WinPhotograph::CaptureCamera(rig.scene, rig.overlay, {0, 0, kWidth, kHeight});
    auto jpeg = picture->EncodeToJPG(100);
    benchmark::DoNotOptimize(jpeg.data());
  }
}
BENCHMARK(BM_Shutter)->Unit(benchmark::kMillisecond);

void BM_CaptureOnly(benchmark::State& state) {
  Cameras& rig = Rig();
  for (auto _ : state) {
    auto picture = WinPhotograph::CaptureCamera(rig.scene, rig.overlay, {0, 0, kWidth, kHeight});
    benchmark::DoNotOptimize(picture.get());
  }
}
BENCHMARK(BM_CaptureOnly)->Unit(benchmark::kMillisecond);

void BM_EncodeOnly(benchmark::State& state) {
  Cameras& rig = Rig();
  auto picture = WinPhotograph::CaptureCamera(rig.scene, rig.overlay, {0, 0, kWidth, kHeight});
  for (auto _ : state) {
    auto jpeg = picture->EncodeToJPG(100);
    benchmark::DoNotOptimize(jpeg.data());
  }
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
