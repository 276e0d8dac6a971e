#pragma once
// The recycling scroll list. ScrollBase keeps rows only for the entries in
// view plus `threshold` on either side: the rows are cells of an SG::Pool
// made from the row template, placed one under the other in the content
// (anchored at the view's top), taken from the pool as entries come into
// view and returned as they leave. Each row it shows is handed to the fill
// callback as [entry, row object, list index] through its SG::PoolObject,
// whose `index` then names the entry the row shows.
//
// A row that leaves is parked in the content, out of sight and with index
// -1, and is the first taken when a row is needed again; more than a couple
// of parked rows go back to the pool. So a steady drag moves rows between
// the ends without hiding, showing or re-parenting them.
//
// The player drags the content; it stops at the first and the last entry
// (an endless list wraps round instead). The direction-specific subclass
// (VerticalScrollRect) supplies the sizes and decides what to add or remove
// (UpdateItems).
//
// One row per entry: a grid layout on the content gives the row height and
// spacing, its columns are not laid out.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/controls/ScrollPool.h"

class ScrollBase : public engine::UIBehaviour,
                   public engine::IInitializePotentialDragHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  struct Bounds {
    engine::Vector2 min, max;
  };

  ScrollBase() = default;
  ScrollBase(const ScrollBase& other);

  float threshold = 100;
  int directionSign = 0;
  engine::Ref<engine::RectTransform> content;

  // The spacing of the content's layout group (0 without one).
  float contentSpacing() const;

  // Each adds or recycles one row at that end and returns the size by
  // which the content grew or shrank (0 when nothing could change).
  float NewItemAtStart();
  float NewItemAtEnd();
  float DeleteItemAtStart();
  float DeleteItemAtEnd();

  // Forgets the entries and the count, sets the first and last index to 0
  // and destroys the content's rows.
  void ClearContent();

  int totalCount() const { return static_cast<int>(entries_.size()); }
  int itemTypeStart() const { return item_type_start_; }
  int itemTypeEnd() const { return item_type_end_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // The row showing the n-th row in view order (0 is the first).
  engine::SceneObject* RowAt(int n) const;
  // The content's offset from its top position (grows as the list scrolls on).
  float contentOffset() const { return position_; }
  SG::Pool* pool() const { return pool_.get(); }

  virtual float GetSize(engine::RectTransform* item) const = 0;
  virtual float GetDimension(engine::Vector2 vector) const = 0;
  virtual engine::Vector2 GetVector(float value) const = 0;
  virtual bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) = 0;

  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // Moves the content by `delta` (in its scroll direction), stopping at the
  // ends, then recycles rows.
  void ScrollBy(float delta);

 protected:
  void Start() override;
  // The rows in view are filled from entry `startIndex` on (0: the first).
  void SetEntries(std::vector<std::any> entries, engine::SceneObject* rowTemplate,
                  SG::ScrollCellIndexDelegate fillCallback, bool loop, int startIndex = 0);
  void Refill(int startIndex = 0);
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;

 private:
  struct Row {
    engine::Ref<engine::SceneObject> object;
    float size = 0;
  };
  // The rows, a ring buffer (no allocation once it is big enough).
  class Rows {
   public:
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Row& at(int n) { return buffer_[(head_ + n) % buffer_.size()]; }
    const Row& at(int n) const { return buffer_[(head_ + n) % buffer_.size()]; }
    void push_front(Row row);
    void push_back(Row row);
    Row pop_front();
    Row pop_back();
    void clear() {
      head_ = 0;
      count_ = 0;
    }

   private:
    void Grow();
    std::vector<Row> buffer_;
    size_t head_ = 0;
    int count_ = 0;
  };

  int EntryIndex(int index) const;
  engine::SceneObject* TakeRow(int index);
  void ReturnRow(const Row& row);
  void Park(const Row& row);
  void ReturnSpares(size_t keep);
  void LayOutRows();
  void UpdateUntilStable();
  float ContentSize() const { return content_size_; }
  float Clamp(float position) const;

  std::vector<std::any> entries_;
  engine::Ref<engine::SceneObject> row_template_;
  SG::ScrollCellIndexDelegate fill_;
  std::unique_ptr<SG::Pool> pool_;
  bool loop_ = false;
  Rows rows_;
  std::vector<Row> spare_;
  int item_type_start_ = 0;
  int item_type_end_ = 0;
  float content_size_ = 0;
  float position_ = 0;  // how far the content moved along the scroll direction
  // Drag state.
  bool dragging_ = false;
  float drag_start_pointer_ = 0;
  float drag_start_position_ = 0;
  SG::ScrollCellObjects cell_args_;
};

// The named binders of the recycling list: a window names its row binder by
// (class, method) and the list finds it here. A binder is a static function
// of the window taking the row object, its entry and the entry's zero-based
// index. The features register theirs at start-up; a name registered twice
// keeps the later binder.
namespace LoopScrollBinders {
using Binder = void (*)(engine::SceneObject* row, const std::any& entry, int index);
void Register(std::string_view className, std::string_view method, Binder binder);
// The binder registered under the names, or none.
Binder Find(std::string_view className, std::string_view method);
}  // namespace LoopScrollBinders

class LoopScrollRect : public ScrollBase {
 public:
  // Takes the entries (their number is the list's length; `loop` makes the
  // list endless), hides the row template and fills the rows in view from
  // the first entry at once.
  void InitfillCells(std::vector<std::any> entries, engine::SceneObject* rowTemplate,
                     SG::ScrollCellIndexDelegate fillCallback, bool loop);
  // The named form: rows are bound by the binder registered under
  // (className, method), and the view is filled from entry `offset` on (the
  // entries before it come into view as the list is dragged back). An
  // unknown binder is logged and the list stays empty.
  void InitfillCells(std::vector<std::any> entries, engine::SceneObject* rowTemplate, std::string_view className,
                     std::string_view method, int offset = 0);
};

// The vertical recycling list: rows top to bottom.
class VerticalScrollRect : public LoopScrollRect {
 public:
  float GetSize(engine::RectTransform* item) const override;
  float GetDimension(engine::Vector2 vector) const override { return vector.y; }
  engine::Vector2 GetVector(float value) const override { return {0, value}; }
  bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) override;

 protected:
  void Start() override;
};

struct SharedGridItem {};
