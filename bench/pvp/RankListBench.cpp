// Per-frame cost of the ranking window's list: a 2,000-entry power ranking
// in the recycling list, dragged continuously up and down, every row that
// comes into view bound through the named binder "WinRank"/
// "InstantiateMethod" as a RankItem (medals for places 1 to 3, numbers
// after, the head icon, name and value). The goal is under 50 us a frame;
// the counter `allocs_per_frame` reports the allocations once the pool is
// warm: none, the rows writing their value texts into buffers they keep.

#include <benchmark/benchmark.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "protocol/rank/rank_records.pb.h"
#include "pvp/PvpWindows.h"
#include "support/AllocationCounter.h"
#include "support/Bundles.h"
#include "ui/controls/LoopScroll.h"

namespace {

using namespace engine;

constexpr int kEntries = 2000;
constexpr float kRow = 74;
constexpr float kView = 400;
constexpr double kFrame = 1.0 / 60.0;

RectTransform* Rect(const char* name, SceneObject* parent, Vector2 size) {
  auto* rect = SceneObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

void Label(const char* name, SceneObject* parent) { Rect(name, parent, {100, 30})->gameObject()->AddComponent<Text>(); }

// The row as the sample template has it.
SceneObject* RankRow(SceneObject* parent) {
  SceneObject* row = Rect("RankItem", parent, {520, kRow - 4})->gameObject();
  row->AddComponent<Image>();
  row->AddComponent<LayoutElement>()->SetPreferredHeight(kRow);
  Rect("Choosed", row, {520, 70})->gameObject()->AddComponent<Image>();
  SceneObject* places = Rect("rank", row, {60, 60})->gameObject();
  for (const char* medal : {"1", "2", "3"}) Rect(medal, places, {48, 48})->gameObject()->AddComponent<Image>();
  Label("Text", places);
  SceneObject* head = Rect("head_icon", row, {56, 56})->gameObject();
  Rect("image", head, {50, 50})->gameObject()->AddComponent<Image>();
  SceneObject* border = Rect("border", head, {56, 56})->gameObject();
  border->AddComponent<Image>();
  Label("level", border);
  Rect("Family_icon", row, {56, 56})->gameObject()->AddComponent<Image>();
  Label("Name", row);
  Label("Value", row);
  return row;
}

struct RankScene {
  Runtime runtime{ManualClock{}};
  VerticalScrollRect* list = nullptr;
  PointerEventData pointer;
  std::vector<Pb::PowerRankInfo> rows;
  float step = 11;

  RankScene() {
    Screen::SetSize(1920, 1080);
    RegisterUiTypes();
    PvpWindows::Register();
    bench::PackPictures("prop_icon", {"0"});  // the head icon of a role without one
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    RectTransform* view = Rect("list", canvas, {540, kView});
    RectTransform* content = Rect("Content", view->gameObject(), {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    SceneObject* row = RankRow(view->gameObject());
    list = view->gameObject()->AddComponent<VerticalScrollRect>();
    list->content = content;
    list->threshold = 100;
    rows.resize(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      rows[i].set_rank(i + 1);
      rows[i].set_power(900000 - i * 17);
      rows[i].mutable_user()->set_roleid(10000 + i);
      rows[i].mutable_user()->set_nick("P" + std::to_string(i + 1));
      rows[i].mutable_user()->set_lv(20 + i % 40);
    }
    std::vector<std::any> entries;
    entries.reserve(kEntries);
    for (const auto& entry : rows) entries.emplace_back(&entry);
    list->InitfillCells(std::move(entries), row, "WinRank", "InstantiateMethod", 0);
    runtime.Step(kFrame);
    pointer.position = {960, 540};
    list->OnBeginDrag(pointer);
  }

  void Frame() {
    if (list->itemTypeEnd() >= kEntries && step > 0) step = -step;
    if (list->itemTypeStart() <= 0 && step < 0) step = -step;
    pointer.position.y += step;
    list->OnDrag(pointer);
    runtime.Step(kFrame);
  }
};

void BM_RankListDragFrame(benchmark::State& state) {
  RankScene scene;
  // Warm the pool, the rows' parts and their texts: both ways along the list.
  for (int i = 0; i < 30000; ++i) scene.Frame();
  const size_t before = bench::AllocationCount();
  constexpr int kSample = 600;
  for (int i = 0; i < kSample; ++i) scene.Frame();
  const double allocs = static_cast<double>(bench::AllocationCount() - before) / kSample;
  for (auto _ : state) scene.Frame();
  state.counters["rows"] = scene.list->rowCount();
  state.counters["allocs_per_frame"] = allocs;
  state.counters["goal_us"] = 50;
}
BENCHMARK(BM_RankListDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
