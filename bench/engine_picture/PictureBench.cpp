// One 1280 x 720 picture of the login window, built from the sample
// package's "Login" template with its sprites and Chinese texts, three ways:
//   BM_LoginWindowPicture      PictureRenderer::RenderScreen (layout, draw,
//                              pixels out) - the target is under 15 ms;
//   BM_LoginWindowCairoFloor   Cairo replaying the very same drawing (a
//                              recording of it) onto an image surface: the
//                              library's own cost for this input;
//   BM_LoginWindowSnapshot     one picture written as a PNG file, what
//                              `--snapshots` adds per window (taken one
//                              after the other, so the writer thread's
//                              compression bounds it once its queue is
//                              full).
// The picture benchmark reports `vs_cairo`, its time over the floor's.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "boot/login/VideoPlayerComponent.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/picture/PictureRenderer.h"
#include "engine/render/picture/PictureScreen.h"
#include "engine/render/picture/ScreenSnapshots.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "support/BenchProcess.h"

namespace {

using namespace engine;

// The login window as the client shows it at 1280 x 720.
class LoginScene {
 public:
  LoginScene() {
    Screen::SetSize(1280, 720);
    RegisterUiTypes();
    VideoPlayerComponent::Register();  // the window's background video
    const std::string package = MIRVALE_PACKAGE_DIR;
    commonui_ = AssetBundle::LoadFromFile(package + "/commonui");
    language_ = AssetBundle::LoadFromFile(package + "/localization_chinesesimplified");
    if (!commonui_ || !language_) throw std::runtime_error("build the sample package first");
    auto login = commonui_->LoadAsset<SceneObjectTemplate>("Login");
    if (!login) throw std::runtime_error("no Login template");

    SceneObject* canvas = SceneObject::Create("WindowManager");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    SceneObject* window = Instantiate(*login, canvas);
    // What the window's start fills in.
    SceneObject* logo = window->Find("logo");
    logo->GetComponent<Image>()->SetSprite(language_->LoadAsset<Sprite>("zintu_cn_logo"));
    logo->SetActive(true);
    window->Find("choose_server/Text")->GetComponent<Text>()->SetText("沙盒二服");
    window->Find("choose_server/status/2")->SetActive(true);
    window->Find("username")->SetActive(false);
    Canvas::ForceUpdateCanvases();
  }

 private:
  Runtime runtime_;
  std::shared_ptr<AssetBundle> commonui_;
  std::shared_ptr<AssetBundle> language_;
};

LoginScene& Scene() {
  return bench::Shared<LoginScene>();
}

double g_floorSeconds = 0;

void BM_LoginWindowCairoFloor(benchmark::State& state) {
  Scene();
  PictureRenderer::RenderScreen();  // textures decoded once, as in a run
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rec = cairo_create(recording);
  picture::DrawScreen(rec, 1280, 720);
  cairo_destroy(rec);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    cairo_surface_destroy(target);
  }
  g_floorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
  cairo_surface_destroy(recording);
}
BENCHMARK(BM_LoginWindowCairoFloor)->Unit(benchmark::kMillisecond);

void BM_LoginWindowPicture(benchmark::State& state) {
  Scene();
  PictureRenderer::RenderScreen();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    PixelBuffer pixels = PictureRenderer::RenderScreen();
    benchmark::DoNotOptimize(pixels.data().data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  if (g_floorSeconds > 0) state.counters["vs_cairo"] = seconds / g_floorSeconds;
}
BENCHMARK(BM_LoginWindowPicture)->Unit(benchmark::kMillisecond);

void BM_LoginWindowSnapshot(benchmark::State& state) {
  Scene();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvale-bench-snapshots";
  ScreenSnapshots snapshots(folder);
  for (auto _ : state) benchmark::DoNotOptimize(snapshots.Take("WinLogin"));
  snapshots.Flush();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoginWindowSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace
