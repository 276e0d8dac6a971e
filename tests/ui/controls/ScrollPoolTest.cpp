/*
 * Checks the pooled lists from the bottom up: a pool of copied cells, the component that owns such
 * a pool, a control that asks for more entries when a drag ends, and a vertical list that recycles
 * its rows. Cells move between the idle stack and use, and a PoolObject marker on them ties them
 * to their pool and holds their index. A fill hands its notice an array with the entry first and
 * the row second; the list tests record what arrives and compare it with the markers. Drags
 * address objects by canvas path, so the names given in the fixtures must match those paths.
 */
#include <any>
#include <map>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "ui/controls/LoopScroll.h"
#include "ui/controls/ScrollPool.h"

namespace controls_test {
namespace {

class PoolTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The template's name matters: the pool takes its own name "Cell" from it, and the name
    // "CellPool" of the root that keeps the idle copies.
    cell = Box(canvas, "Cell", {0, 0}, {100, 20})->gameObject();
    holder = engine::SceneObject::Create("Holder");
  }
  engine::SceneObject* cell = nullptr;
  engine::SceneObject* holder = nullptr;
};

TEST_F(PoolTest, IncrementKeepsOneIdleCellToCopyFrom) {
  SG::Pool pool(cell, holder, {}, 0, SG::PoolInflationType::INCREMENT);
  EXPECT_EQ(pool.idleCount(), 2);  // the first copy plus one more
  ASSERT_TRUE(pool.rootObj);
  EXPECT_EQ(pool.rootObj->name(), "CellPool");
  EXPECT_EQ(pool.rootObj->parent(), holder);

  engine::SceneObject* a = pool.NextAvailableObject(true);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool.idleCount(), 1);
  engine::SceneObject* b = pool.NextAvailableObject(false);  // fills one first
  // With one idle cell left the pool copies it before handing one out: 1 + 1 - 1 leaves one again.
  // A pool run down to zero would have nothing to copy.
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pool.idleCount(), 1);
  EXPECT_EQ(pool.objectsInUse, 2);
  EXPECT_EQ(b->GetComponent<SG::PoolObject>()->poolName, "Cell");
}

TEST_F(PoolTest, DoubleFillsIdlePlusInUseCopies) {
  SG::Pool pool(cell, holder, {}, 0, SG::PoolInflationType::DOUBLE);
  pool.NextAvailableObject(true);  // 2 idle: pops
  pool.NextAvailableObject(true);  // 1 idle, 1 in use: fills 2, pops
  pool.NextAvailableObject(true);  // 2 idle: pops
  ASSERT_EQ(pool.idleCount(), 1);
  ASSERT_EQ(pool.objectsInUse, 3);
  pool.NextAvailableObject(true);  // fills 1 + 3 = 4, then pops one
  EXPECT_EQ(pool.idleCount(), 4);
  EXPECT_EQ(pool.objectsInUse, 4);
}

TEST_F(PoolTest, ReturnsCountEachTimeButPoolOnceAndAWrongPoolIsRefused) {
  // The idle count after a first take depends on the initial count and the growth rule, so the
  // test notes it and compares against it.
  SG::Pool pool(cell, holder, {}, 1, SG::PoolInflationType::INCREMENT);
  engine::SceneObject* taken = pool.NextAvailableObject(true);
  auto* po = taken->GetComponent<SG::PoolObject>();
  const int idle = pool.idleCount();
  pool.ReturnObjectToPool(po);
  pool.ReturnObjectToPool(po);
  // One cell was taken, so the count runs 1, 0, -1 over the two returns. The idle stack grows by
  // one only, so the same cell cannot be handed to two takers.
  EXPECT_EQ(pool.objectsInUse, -1);
  EXPECT_EQ(pool.idleCount(), idle + 1);
  EXPECT_FALSE(taken->activeSelf());
  EXPECT_EQ(taken->parent(), pool.rootObj.get());

  auto* other_cell = Box(canvas, "Other", {0, 0}, {10, 10})->gameObject();
  SG::Pool other(other_cell, holder, {}, 0, SG::PoolInflationType::INCREMENT);
  auto* stranger = other.NextAvailableObject(true)->GetComponent<SG::PoolObject>();
  // The error has to be announced before the call that logs it. The refused return leaves both
  // counts as they were.
  ExpectError("Trying to add object to incorrect pool Other Cell");
  pool.ReturnObjectToPool(stranger);
  EXPECT_EQ(pool.objectsInUse, -1);
  EXPECT_EQ(pool.idleCount(), idle + 1);
}

TEST_F(PoolTest, AHolderMakesItsPoolOnDemandAndTakesBackOnlyItsCells) {
  auto* manager = holder->AddComponent<SG::ResourceManager>();
  // The last argument is the number of cells to make a pool with; at 0 the call returns null
  // instead of creating one.
  EXPECT_EQ(manager->GetObjectFromPool(cell, {}, true, 0), nullptr);  // no pool, none made
  engine::SceneObject* got = manager->GetObjectFromPool(cell, {}, true, 3);
  ASSERT_NE(got, nullptr);
  ASSERT_TRUE(manager->pool);
  EXPECT_EQ(manager->pool->objectsInUse, 1);
  // This object has the template's name but no PoolObject, which shows that the marker decides
  // what is taken back, not the name.
  manager->ReturnObjectToPool(Box(canvas, "Cell", {0, 0}, {1, 1})->gameObject());  // no marker: ignored
  manager->ReturnTransformToPool(nullptr);
  EXPECT_EQ(manager->pool->objectsInUse, 1);
  manager->ReturnTransformToPool(got);
  EXPECT_EQ(manager->pool->objectsInUse, 0);
  // Without a template the pool stays empty.
  SG::Pool empty(nullptr, holder, {}, 4, SG::PoolInflationType::DOUBLE);
  EXPECT_EQ(empty.NextAvailableObject(true), nullptr);
}

TEST_F(PoolTest, ACellTakesItsIndexAndPassesTheArrayOn) {
  std::vector<int> heard;
  SG::ScrollCellIndexDelegate notice([&](const SG::ScrollCellObjects& objs) {
    heard.push_back(std::any_cast<int>(objs[0]));
  });
  SG::Pool pool(cell, holder, notice, 0, SG::PoolInflationType::INCREMENT);
  auto* po = pool.NextAvailableObject(true)->GetComponent<SG::PoolObject>();
  // The array is entry, cell, index. The cell slot is empty here, and the index 3 is still stored
  // while the notice reads the 7 in front.
  po->ScrollCellIndex({std::any(7), std::any(), std::any(3)});
  EXPECT_EQ(po->index, 3);
  EXPECT_EQ(heard, (std::vector<int>{7}));
}

class PagingTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto* list = Box(canvas, "List", {0, 0}, {200, 300});
    list->gameObject()->AddComponent<engine::Image>();
    list->gameObject()->AddComponent<engine::ScrollRect>();
    control = list->gameObject()->AddComponent<ScrollRectControl>();
    control->bar = Box(canvas, "Bar", {300, 0}, {20, 300})->gameObject()->AddComponent<engine::Scrollbar>();
  }
  ScrollRectControl* control = nullptr;
};

TEST_F(PagingTest, ADragEndingAtAnEndAsksForMoreAndMidListAsksNothing) {
  std::vector<int> asked;
  control->OnInit(ScrollRectControl::AddNewItem([&](int n) { asked.push_back(n); }));
  for (float value : {0.0f, 0.5f, 1.0f}) {
    // The end of the drag is judged by the bar's value, so it is set before each drag: 0 asks for
    // 3, 1 asks for -3, and 0.5 asks for nothing.
    control->bar->SetValue(value);
    ui().Drag("Canvas/List", {0, 0}, {0, 80}, 4);
  }
  EXPECT_EQ(asked, (std::vector<int>{3, -3}));
}

TEST_F(PagingTest, WithoutANoticeTheEndOfADragLogs) {
  ExpectError("ScrollRectControl addNewItem is null");
  ui().Drag("Canvas/List", {0, 0}, {0, 80}, 4);
}

// --- the recycling list ---

class RecyclingListTest : public ControlsTest {
 protected:
  static constexpr float kRow = 30;
  void SetUp() override {
    ControlsTest::SetUp();
    auto* view = Box(canvas, "List", {0, 0}, {200, 300});
    view->gameObject()->AddComponent<engine::Image>();
    auto* content = engine::SceneObject::Create("Content", view->gameObject())->AddComponent<engine::RectTransform>();
    // The content hangs from the view's top edge and takes its full width, so an offset of 0 means
    // the list is at its start and scrolling down makes the offset grow.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    list = view->gameObject()->AddComponent<VerticalScrollRect>();
    list->content = content;
    // The threshold is two rows of 30; the row bounds in the tests below follow from it.
    list->threshold = 60;
    row = Box(canvas, "Row", {0, 0}, {200, kRow})->gameObject();
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kRow);
  }
  void Fill(int count, bool loop = false) {
    std::vector<std::any> entries;
    // Entries are ten times their index, so a test that mixed up the entry and the index would
    // show it, except at 0.
    for (int i = 0; i < count; ++i) entries.emplace_back(i * 10);
    list->InitfillCells(std::move(entries), row, SG::ScrollCellIndexDelegate([this](const SG::ScrollCellObjects& o) {
                          filled[std::any_cast<engine::SceneObject*>(o[1])] = std::any_cast<int>(o[0]);
                        }),
                        loop);
  }
  // Every row's marker names the entry it was last filled with.
  void ExpectRowsNameTheirEntries() {
    // RowAt counts from the first row held, not from the first entry: with a start of 13, row 2
    // must carry index 15 and entry 150. A failed ASSERT leaves only this helper, not the calling
    // test.
    for (int n = 0; n < list->rowCount(); ++n) {
      engine::SceneObject* r = list->RowAt(n);
      ASSERT_NE(r, nullptr);
      const int index = r->GetComponent<SG::PoolObject>()->index;
      EXPECT_EQ(index, list->itemTypeStart() + n);
      EXPECT_EQ(filled[r], index * 10);
      EXPECT_TRUE(r->activeSelf());
    }
  }
  VerticalScrollRect* list = nullptr;
  engine::SceneObject* row = nullptr;
  std::map<engine::SceneObject*, int> filled;
};

TEST_F(RecyclingListTest, KeepsOnlyTheRowsInViewPlusTheThreshold) {
  Fill(1000);
  Step();
  EXPECT_FALSE(row->activeSelf());  // the template is hidden
  EXPECT_EQ(list->itemTypeStart(), 0);
  EXPECT_EQ(list->rowCount(), 10);  // 300 / 30
  ExpectRowsNameTheirEntries();

  // Drag up by 20 rows in steps, then down by 7: the rows follow.
  struct Move {
    float dy;
    int first_at_most;
  };
  // The moves add up: 600 / 30 is 20 rows, 390 / 30 is 13, and 790 / 30 is a little over 26, so
  // the first row is 27 at most.
  for (const Move& m : {Move{600, 20}, Move{-210, 13}, Move{400, 27}}) {
    ui().Drag("Canvas/List", {0, -100}, {0, -100 + m.dy}, 12);
    SCOPED_TRACE(m.dy);
    // Ten rows fill the view, two more fit in the threshold on either side, and one may be cut by
    // an edge: 15 at most.
    EXPECT_LE(list->rowCount(), 10 + 2 * 60 / kRow + 1);
    // Rows that left wait in the content, at most a couple, showing nothing.
    EXPECT_LE(list->content->gameObject()->childCount(), list->rowCount() + 2);
    // (the drag threshold keeps the content a few points behind the finger)
    EXPECT_GE(list->itemTypeStart(), m.first_at_most - 4);
    EXPECT_LE(list->itemTypeStart(), m.first_at_most);
    ExpectRowsNameTheirEntries();
  }
  // Pooled rows show nothing: their index is negative.
  for (const auto& idle : list->pool()->availableObjStack) EXPECT_LT(idle->index, 0);
}

TEST_F(RecyclingListTest, StopsAtBothEndsAndAnEndlessListWraps) {
  Fill(12);
  ui().Drag("Canvas/List", {0, 100}, {0, 60}, 4);  // pulling down at the top
  EXPECT_FLOAT_EQ(list->contentOffset(), 0);
  // Twelve rows are 360 high in a view of 300, which leaves 60 to scroll. Either drag asks for
  // 280, so the list has to stop by itself.
  ui().Drag("Canvas/List", {0, -140}, {0, 140}, 4);
  ui().Drag("Canvas/List", {0, -140}, {0, 140}, 4);
  // The last row's bottom meets the view's bottom.
  EXPECT_FLOAT_EQ(list->contentOffset() - list->rowCount() * kRow, -300);
  // The end is exclusive: 12 means that entry 11 is the last one shown.
  EXPECT_EQ(list->itemTypeEnd(), 12);
  ExpectRowsNameTheirEntries();

  Fill(5, true);
  ui().Drag("Canvas/List", {0, 100}, {0, 60}, 4);  // back past the first entry
  engine::SceneObject* first = list->RowAt(0);
  ASSERT_NE(first, nullptr);
  // One step before entry 0 wraps to the last of the five, index 4, so markers keep real entry
  // indices and do not turn negative while a row is shown.
  EXPECT_EQ(first->GetComponent<SG::PoolObject>()->index, 4);
}

TEST_F(RecyclingListTest, ClearContentForgetsTheEntriesAndDestroysTheRows) {
  Fill(50);
  engine::SceneObject* shown = list->RowAt(0);
  // The raw pointer would dangle once the row is destroyed; the Ref can still be asked and then
  // reads as false. The step after ClearContent gives a deferred destruction its frame.
  engine::Ref<engine::SceneObject> ref(shown);
  list->ClearContent();
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(list->totalCount(), 0);
  EXPECT_EQ(list->itemTypeStart(), 0);
  EXPECT_EQ(list->itemTypeEnd(), 0);
  Fill(3);
  // Three rows do not fill the view, and the list neither repeats entries nor adds empty rows to
  // make up the ten that would fit.
  EXPECT_EQ(list->rowCount(), 3);
  ExpectRowsNameTheirEntries();
}

// What the named binder below saw: row -> [entry, index].
std::map<engine::SceneObject*, std::pair<int, int>> bound;
// Binders are registered as plain functions, which cannot capture the fixture, so this one writes
// to a namespace-level map. That map outlives a test and is cleared at the start of the one that
// uses it.
void BindForTest(engine::SceneObject* row, const std::any& entry, int index) {
  bound[row] = {std::any_cast<int>(entry), index};
}

TEST_F(RecyclingListTest, TheNamedFormBindsThroughTheRegisteredBinderFromItsStartEntry) {
  bound.clear();
  LoopScrollBinders::Register("ListTestWindow", "Bind", &BindForTest);
  std::vector<std::any> entries;
  for (int i = 0; i < 100; ++i) entries.emplace_back(i * 10);
  // The entries are passed without a move because the last call of the test needs them again.
  list->InitfillCells(entries, row, "ListTestWindow", "Bind", 37);
  // The view starts at entry 37; the threshold above holds rows of earlier ones.
  engine::SceneObject* top = nullptr;
  // RowAt(0) may be a row held above the view, such as 35 or 36, so the row is looked up by its
  // index.
  for (int n = 0; n < list->rowCount(); ++n)
    if (list->RowAt(n)->GetComponent<SG::PoolObject>()->index == 37) top = list->RowAt(n);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(bound[top], std::make_pair(370, 37));
  EXPECT_LE(list->itemTypeStart(), 37);
  // Dragging back reaches the first entry.
  for (int i = 0; i < 8; ++i) ui().Drag("Canvas/List", {0, 140}, {0, -140}, 4);
  // Entry 37 starts 37 * 30 = 1110 points down; eight drags of 280 cover 2240, enough even with
  // the drag threshold taken off each.
  EXPECT_EQ(list->itemTypeStart(), 0);
  EXPECT_EQ(bound[list->RowAt(0)], std::make_pair(0, 0));
  // An unknown binder is logged and leaves the list empty.
  ExpectError("LoopScrollRect: no binder ListTestWindow.Missing");
  list->InitfillCells(entries, row, "ListTestWindow", "Missing", 0);
  // The list held 100 entries before this call, so a failed lookup also drops the old ones.
  EXPECT_EQ(list->totalCount(), 0);
}

}  // namespace
}  // namespace controls_test
