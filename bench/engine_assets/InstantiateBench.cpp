// Cost of window templates: decoding a 500-object template from a bundle,
// and instantiating it into live objects (components made by class name,
// serialized fields applied, references resolved, Awake run). The goal for
// instantiation is under 2 ms.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace engine;

// These three component classes are plain data carriers that give the template decoder and
// Instantiate something to fill. Register ties serialized names to their members, WindowJson
// writes a window using those names, and Bundle packs it once for both benchmarks. One benchmark
// times LoadAsset alone, the other times Instantiate alone on a template loaded beforehand.
// Registration has to come before the first Instantiate, since the components are made by class
// name.
class BenchRect : public Component {
 public:
  Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
};

class BenchLabel : public Component {
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 20;
};

class BenchButton : public Component {
 public:
  // No cell sets this field in the JSON, so only label is given for each button.
  bool interactable = true;
  Ref<BenchLabel> label;

 protected:
  // Reads the reference during Awake, so the look-up through label is part of the timed
  // instantiation.
  void Awake() override { benchmark::DoNotOptimize(label.get()); }
};

void Register() {
  SerializedFields::Register<BenchRect>("RectTransform")
      .Field("anchorMin", &BenchRect::anchorMin)
      .Field("anchorMax", &BenchRect::anchorMax)
      .Field("anchoredPosition", &BenchRect::anchoredPosition)
      .Field("sizeDelta", &BenchRect::sizeDelta)
      .Field("pivot", &BenchRect::pivot);
  SerializedFields::Register<BenchLabel>("BenchLabel")
      .Field("text", &BenchLabel::text)
      .Field("color", &BenchLabel::color)
      .Field("fontSize", &BenchLabel::fontSize);
  SerializedFields::Register<BenchButton>("BenchButton")
      .Field("interactable", &BenchButton::interactable)
      .Field("label", &BenchButton::label);
}

// A window of 1 + 50 cells x (1 cell + 9 children) = 501 objects, every one
// with a rect transform, every cell a button referring to its first label.
std::string WindowJson() {
  using nlohmann::json;
  json cells = json::array();
  for (int c = 0; c < 50; ++c) {
    json children = json::array();
    for (int i = 0; i < 9; ++i) {
      // Row i sits 20 units below the one before, so Label3 is at y = -60. In components the extra
      // brace level makes a JSON array holding one object; without it the list would become the
      // object itself.
      children.push_back({{"name", "Label" + std::to_string(i)},
                          {"rectTransform", {{"sizeDelta", {100, 20}}, {"anchoredPosition", {0, -20 * i}}}},
                          {"components",
                           {{{"type", "BenchLabel"},
                             {"fields", {{"text", "label " + std::to_string(i)}, {"color", {1, 1, 1, 1}}}}}}}});
    }
    const std::string cell = "Cell" + std::to_string(c);
    cells.push_back({{"name", cell},
                     {"rectTransform", {{"sizeDelta", {120, 200}}}},
                     {"components",
                      {{{"type", "BenchButton"}, {"fields", {{"label", {{"$ref", cell + "/Label0"}, {"component", "BenchLabel"}}}}}}}},
                     {"children", children}});
  }
  json root = {{"name", "WinBag"},
               {"layer", 5},
               {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
               {"children", cells}};
  return root.dump();
}

std::shared_ptr<AssetBundle> Bundle() {
  static std::shared_ptr<AssetBundle> bundle = [] {
    BundleWriter writer("bag_ui");
    std::string error;
    writer.Add(AssetKind::SceneObjectTemplate, "WinBag", WindowJson(), &error);
    return AssetBundle::LoadFromMemory(writer.Finish(&error));
  }();
  return bundle;
}

void BM_LoadTemplate500(benchmark::State& state) {
  auto bundle = Bundle();
  for (auto _ : state) {
    auto asset = bundle->LoadAsset<SceneObjectTemplate>("WinBag");  // decoded anew: nothing else holds it
    benchmark::DoNotOptimize(asset.get());
    // 501 is the root plus 50 x (1 + 9).
    if (!asset || asset->nodeCount() != 501) state.SkipWithError("the template did not decode");
  }
}
BENCHMARK(BM_LoadTemplate500)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate500(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; the
  // static initializer keeps registration to the first call.
  static bool registered = (Register(), true);
  (void)registered;
  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
  // Held for the whole run, which keeps decoding out of the measured time.
  auto window = Bundle()->LoadAsset<SceneObjectTemplate>("WinBag");
  SceneObject* canvas = SceneObject::Create("UICamera");
  for (auto _ : state) {
    SceneObject* root = Instantiate(window, canvas);
    benchmark::DoNotOptimize(root);
    // The checks, the destruction and the frame below stay out of the measurement.
    state.PauseTiming();
    // Cell49/Label8 is the last label of the last cell. Label names repeat in every cell, so the
    // second test shows that Cell7's button got its own Label0 and not another cell's.
    if (!root || !root->Find("Cell49/Label8") ||
        root->Find("Cell7")->GetComponent<BenchButton>()->label.get() !=
            root->Find("Cell7/Label0")->GetComponent<BenchLabel>())
      state.SkipWithError("the window was not built as expected");
    // Removing the window each time keeps the canvas from gathering 501 more objects per
    // iteration.
    DestroyImmediate(root);
    runtime.Step(1.0 / 60);
    state.ResumeTiming();
  }
  // A single captured log line fails the benchmark, with the first line's text as its error.
  if (!log->Lines().empty()) state.SkipWithError(log->Lines().front().text.c_str());
  state.counters["objects"] = 501;
}
BENCHMARK(BM_InstantiateTemplate500)->Unit(benchmark::kMillisecond);

}  // namespace
