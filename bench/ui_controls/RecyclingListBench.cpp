// Per-frame cost of the vertical recycling list: 10,000 entries, 20 rows in
// view, dragged continuously up and down the list (rows leave at one end
// and come back from the pool at the other, each filled through the
// callback). The benchmark fails with an error when a frame allocates once
// the pool is warm (the counting operator new of bench_support).

#include <benchmark/benchmark.h>

#include <any>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "support/AllocationCounter.h"
#include "ui/controls/LoopScroll.h"

namespace {

using namespace engine;

constexpr int kEntries = 10000;
constexpr float kRow = 30;
constexpr float kView = 20 * kRow;
constexpr double kFrame = 1.0 / 60.0;

RectTransform* Rect(const char* name, SceneObject* parent, Vector2 size) {
  auto* rect = SceneObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

struct ListScene {
  Runtime runtime{ManualClock{}};
  VerticalScrollRect* list = nullptr;
  PointerEventData pointer;
  float step = 9;  // points of drag per frame
  long filled = 0;

  ListScene() {
    Screen::SetSize(1920, 1080);
    RegisterUiTypes();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    RectTransform* view = Rect("List", canvas, {300, kView});
    RectTransform* content = Rect("Content", view->gameObject(), {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    SceneObject* row = Rect("Row", canvas, {300, kRow})->gameObject();
    row->AddComponent<LayoutElement>()->SetPreferredHeight(kRow);
    list = view->gameObject()->AddComponent<VerticalScrollRect>();
    list->content = content;
    list->threshold = 2 * kRow;
    std::vector<std::any> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) entries.emplace_back(i);
    list->InitfillCells(std::move(entries), row,
                        SG::ScrollCellIndexDelegate([this](const SG::ScrollCellObjects& o) {
                          filled += std::any_cast<int>(o[0]);
                        }),
                        false);
    runtime.Step(kFrame);
    pointer.position = {960, 540};
    list->OnBeginDrag(pointer);
  }

  // One frame of the drag: the finger moves on, turning at the list's ends.
  void Frame() {
    if (list->itemTypeEnd() >= kEntries && step > 0) step = -step;
    if (list->itemTypeStart() <= 0 && step < 0) step = -step;
    pointer.position.y += step;
    list->OnDrag(pointer);
    runtime.Step(kFrame);
  }
};

void BM_RecyclingListDragFrame(benchmark::State& state) {
  ListScene scene;
  // Warm the pool and the row ring: a long stretch of dragging both ways.
  for (int i = 0; i < 4000; ++i) scene.Frame();
  const size_t before = bench::AllocationCount();
  for (int i = 0; i < 600; ++i) scene.Frame();
  if (bench::AllocationCount() != before) {
    state.SkipWithError("a frame allocated once the pool was warm");
    return;
  }
  for (auto _ : state) scene.Frame();
  benchmark::DoNotOptimize(scene.filled);
  state.counters["rows"] = scene.list->rowCount();
  state.counters["goal_us"] = 20;
}
BENCHMARK(BM_RecyclingListDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
