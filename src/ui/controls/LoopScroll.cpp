/*
 * Shows a long list with few row objects by adding and removing rows at both ends as the content
 * moves. Fills go through SetEntries and Refill, drags through ScrollBy, and both end in
 * UpdateUntilStable, which clamps the position, lets UpdateItems compare view and content, and
 * places the rows. They share the half-open index range from item_type_start_ to item_type_end_,
 * the ring of rows for it, the rows' summed size and the content's offset, which must change
 * together. Named binders take the same path wrapped as a fill callback, so they must be
 * registered before a list asks for them.
 */
#include "ui/controls/LoopScroll.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "qz/Logger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

// --- the ring of rows ---

void ScrollBase::Rows::Grow() {
  // Copies in view order while at() still uses the old head_, so the first row lands in slot 0 and
  // head_ can then be reset.
  std::vector<Row> bigger(buffer_.empty() ? 16 : buffer_.size() * 2);
  for (int n = 0; n < count_; ++n) bigger[static_cast<size_t>(n)] = at(n);
  buffer_ = std::move(bigger);
  head_ = 0;
}

void ScrollBase::Rows::push_front(Row row) {
  if (static_cast<size_t>(count_) == buffer_.size()) Grow();
  // Adding the buffer size before subtracting 1 keeps the unsigned value from wrapping: in a
  // buffer of 16, head 0 becomes (0 + 15) % 16 = 15.
  head_ = (head_ + buffer_.size() - 1) % buffer_.size();
  buffer_[head_] = std::move(row);
  ++count_;
}

void ScrollBase::Rows::push_back(Row row) {
  if (static_cast<size_t>(count_) == buffer_.size()) Grow();
  buffer_[(head_ + static_cast<size_t>(count_)) % buffer_.size()] = std::move(row);
  ++count_;
}

// The ring must not be empty: without a buffer, at() would take a remainder by zero. Callers test
// empty() first.
ScrollBase::Row ScrollBase::Rows::pop_front() {
  Row row = at(0);
  head_ = (head_ + 1) % buffer_.size();
  --count_;
  return row;
}

ScrollBase::Row ScrollBase::Rows::pop_back() {
  Row row = at(count_ - 1);
  --count_;
  return row;
}

// --- ScrollBase ---

ScrollBase::ScrollBase(const ScrollBase& other)
    : engine::UIBehaviour(other), threshold(other.threshold), directionSign(other.directionSign),
      content(other.content) {}

float ScrollBase::contentSpacing() const {
  engine::RectTransform* c = content.get();
  if (!c) return 0;
  if (auto* grid = c->GetComponent<engine::GridLayoutGroup>()) return GetDimension(grid->spacing());
  if (auto* group = c->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) return group->spacing();
  return 0;
}

engine::SceneObject* ScrollBase::RowAt(int n) const {
  if (n < 0 || n >= rows_.size()) return nullptr;
  return rows_.at(n).object.get();
}

// In a looping list the indexes may run below 0 or past the end. With 5 entries, -1 becomes (-1 +
// 5) % 5 = 4 and 7 becomes 2.
int ScrollBase::EntryIndex(int index) const {
  const int n = totalCount();
  if (!loop_ || n == 0) return index;
  return ((index % n) + n) % n;
}

engine::SceneObject* ScrollBase::TakeRow(int index) {
  if (!pool_ || !content) return nullptr;
  engine::SceneObject* row = nullptr;
  // The row parked last is reused first; a spare whose reference yields null is dropped and the
  // next one tried.
  while (!row && !spare_.empty()) {
    row = spare_.back().object.get();
    spare_.pop_back();
  }
  if (!row) {
    row = pool_->NextAvailableObject(true);
    if (!row) return nullptr;
    row->SetParent(content->gameObject(), false);
  }
  auto* rect = row->GetComponent<engine::RectTransform>();
  // Stretches the row across the content's width and hangs it by its top edge, so LayOutRows can
  // place it by its distance from the top alone.
  if (rect) {
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, rect->sizeDelta().y});
  }
  const int entry = EntryIndex(index);
  cell_args_[0] = entries_[static_cast<size_t>(entry)];
  cell_args_[1] = row;
  cell_args_[2] = entry;
  // The row is filled here, before the caller measures it, because its preferred height can depend
  // on what the callback writes into it.
  if (auto* po = row->GetComponent<SG::PoolObject>()) po->ScrollCellIndex(cell_args_);
  return row;
}

void ScrollBase::ReturnRow(const Row& row) {
  engine::SceneObject* object = row.object.get();
  if (!object || !pool_) return;
  if (auto* po = object->GetComponent<SG::PoolObject>()) {
    po->index = -1;
    pool_->ReturnObjectToPool(po);
  }
}

namespace {
// Where parked rows wait, far outside any view.
constexpr float kParked = 1e6f;
constexpr size_t kSpareRows = 2;
}  // namespace

void ScrollBase::Park(const Row& row) {
  engine::SceneObject* object = row.object.get();
  if (!object) return;
  if (auto* po = object->GetComponent<SG::PoolObject>()) po->index = -1;
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(GetVector(kParked));
  spare_.push_back(row);
}

void ScrollBase::ReturnSpares(size_t keep) {
  while (spare_.size() > keep) {
    ReturnRow(spare_.back());
    spare_.pop_back();
  }
}

float ScrollBase::NewItemAtStart() {
  if ((!loop_ && item_type_start_ <= 0) || totalCount() == 0) return 0;
  engine::SceneObject* row = TakeRow(item_type_start_ - 1);
  if (!row) return 0;
  const float size = GetSize(row->GetComponent<engine::RectTransform>());
  rows_.push_front(Row{row, size});
  --item_type_start_;
  content_size_ += size;
  position_ += size;  // the rows already shown stay where they are
  // Keeps a running drag in step with the shifted position. Say the drag began at 20 and the
  // pointer moved by -30, giving -10; a new row of 80 makes the position 70 and the start 100, so
  // the same pointer still yields 100 - 30 = 70.
  if (dragging_) drag_start_position_ += size;
  return size;
}

float ScrollBase::NewItemAtEnd() {
  if ((!loop_ && item_type_end_ >= totalCount()) || totalCount() == 0) return 0;
  engine::SceneObject* row = TakeRow(item_type_end_);
  if (!row) return 0;
  const float size = GetSize(row->GetComponent<engine::RectTransform>());
  rows_.push_back(Row{row, size});
  ++item_type_end_;
  content_size_ += size;
  return size;
}

float ScrollBase::DeleteItemAtStart() {
  if (rows_.empty()) return 0;
  const Row row = rows_.pop_front();
  Park(row);
  ++item_type_start_;
  // Subtracts the size stored when the row was added, so the sum stays exact even if the row's
  // height has changed since.
  content_size_ -= row.size;
  position_ -= row.size;
  if (dragging_) drag_start_position_ -= row.size;
  return row.size;
}

float ScrollBase::DeleteItemAtEnd() {
  if (rows_.empty()) return 0;
  const Row row = rows_.pop_back();
  Park(row);
  // The content hangs from its top edge, so dropping its last row leaves position_ alone.
  --item_type_end_;
  content_size_ -= row.size;
  return row.size;
}

void ScrollBase::ClearContent() {
  entries_.clear();
  item_type_start_ = 0;
  item_type_end_ = 0;
  // These rows are destroyed below instead of being returned, so the pool's count is lowered here.
  if (pool_) pool_->objectsInUse -= rows_.size() + static_cast<int>(spare_.size());
  rows_.clear();
  spare_.clear();
  content_size_ = 0;
  position_ = 0;
  if (engine::RectTransform* c = content.get()) {
    engine::SceneObject* object = c->gameObject();
    for (int i = object->childCount() - 1; i >= 0; --i) engine::Destroy(object->GetChild(i));
    c->SetAnchoredPosition({0, 0});
    c->SetSizeDelta({c->sizeDelta().x, 0});
  }
}

// Both bounds put y = 0 at the view's top with y growing upwards: a view 500 high spans -500 to 0,
// and content of size 560 scrolled on by 60 spans -500 to 60.
ScrollBase::Bounds ScrollBase::ViewBounds() const {
  const float height = rectTransform()->rect().height;
  return Bounds{{0, -height}, {0, 0}};
}

ScrollBase::Bounds ScrollBase::ContentBounds() const {
  return Bounds{{0, position_ - content_size_}, {0, position_}};
}

float ScrollBase::Clamp(float position) const {
  if (loop_) return position;
  const float height = rectTransform()->rect().height;
  // An end limits the position only once its outermost entry has a row; before that, more rows can
  // still follow.
  if (item_type_end_ >= totalCount() && position - content_size_ > -height) position = content_size_ - height;
  // Comes last so that a list shorter than the view sticks to the top: for size 200 in height 500
  // the line above gives -300, and this one restores 0.
  if (item_type_start_ <= 0 && position < 0) position = 0;
  return position;
}

void ScrollBase::UpdateUntilStable() {
  bool changed = false;
  // Each pass adds or removes rows at the ends; a long jump takes several.
  for (int pass = 0; pass < 4 * (totalCount() + 2); ++pass) {
    // Clamped anew in each pass, since rows added or removed in the previous one move the limits.
    position_ = Clamp(position_);
    if (!UpdateItems(ViewBounds(), ContentBounds())) break;
    changed = true;
  }
  position_ = Clamp(position_);
  // Waits until the passes are over, so a row parked in one pass can be taken again in a later one
  // without a trip through the pool.
  ReturnSpares(kSpareRows);
  if (changed) LayOutRows();
  if (engine::RectTransform* c = content.get()) c->SetAnchoredPosition(GetVector(position_));
}

void ScrollBase::LayOutRows() {
  float offset = 0;
  // Every row is placed again, because a change at the start shifts the offset of all rows after
  // it.
  for (int n = 0; n < rows_.size(); ++n) {
    const Row& row = rows_.at(n);
    if (engine::SceneObject* object = row.object.get())
      if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(GetVector(-offset));
    offset += row.size;
  }
  if (engine::RectTransform* c = content.get()) c->SetSizeDelta({c->sizeDelta().x, content_size_});
}

void ScrollBase::ScrollBy(float delta) {
  position_ += delta;
  UpdateUntilStable();
}

void ScrollBase::SetEntries(std::vector<std::any> entries, engine::SceneObject* rowTemplate,
                            SG::ScrollCellIndexDelegate fillCallback, bool loop, int startIndex) {
  // Rows of an earlier fill go back to the pool first.
  while (!rows_.empty()) ReturnRow(rows_.pop_back());
  // Rows and spares must leave before pool_ can be replaced below, because ReturnRow hands them to
  // whichever pool is current.
  ReturnSpares(0);
  entries_ = std::move(entries);
  loop_ = loop;
  fill_ = std::move(fillCallback);
  if (rowTemplate) {
    rowTemplate->SetActive(false);
    // The pool survives as long as the template is the same, so its rows are reused; a null
    // template keeps the present pool too.
    if (!pool_ || row_template_.get() != rowTemplate) {
      pool_ = std::make_unique<SG::Pool>(rowTemplate, gameObject(), fill_, 0, SG::PoolInflationType::INCREMENT);
      row_template_ = rowTemplate;
    }
  }
  if (pool_) {
    // The pool and its idle rows each hold a callback of their own, so both are updated; otherwise
    // reused rows would go on calling the earlier one.
    pool_->scrollCellIndexEvent = fill_;
    for (auto& idle : pool_->availableObjStack)
      if (idle) idle->ScrollCellIndexEvent = fill_;
  }
  Refill(startIndex);
}

// Expects the ring to be empty, as SetEntries leaves it: the range restarts with no rows in it.
void ScrollBase::Refill(int startIndex) {
  // The inner max keeps the upper bound from being -1 for an empty list, which std::clamp does not
  // allow.
  const int first = std::clamp(startIndex, 0, std::max(0, totalCount() - 1));
  item_type_start_ = first;
  item_type_end_ = first;
  content_size_ = 0;
  position_ = 0;
  // Starting near the end also fills backwards. With 10 rows of 80, height 500 and start 9, entry
  // 9 is added, Clamp moves the position to 80 - 500 = -420, and six rows added in front bring it
  // to 60, with entry 9 at the view's bottom.
  UpdateUntilStable();
  // Needed for an empty list, where no pass changes anything but the content's height must still
  // drop to 0.
  LayOutRows();
}

void ScrollBase::Start() {}

void ScrollBase::OnInitializePotentialDrag(engine::PointerEventData&) {}

void ScrollBase::OnBeginDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerButton::Left) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position, nullptr,
                                                                        &local))
    return;
  dragging_ = true;
  drag_start_pointer_ = GetDimension(local);
  drag_start_position_ = position_;
}

void ScrollBase::OnDrag(engine::PointerEventData& eventData) {
  if (!dragging_) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position, nullptr,
                                                                        &local))
    return;
  // Measured from the start of the drag, not from the last event, so clamping loses nothing: after
  // overshooting an end by 50, the pointer must come back 50 before the content moves.
  const float target = drag_start_position_ + (GetDimension(local) - drag_start_pointer_);
  ScrollBy(target - position_);
}

void ScrollBase::OnEndDrag(engine::PointerEventData&) { dragging_ = false; }

// --- LoopScrollRect ---

namespace {
struct NamedBinder {
  std::string className, method;
  LoopScrollBinders::Binder binder = nullptr;
};
std::vector<NamedBinder>& NamedBinders() {
  // Built on first use, so registering works even from another file's static initialiser.
  static std::vector<NamedBinder> binders;
  return binders;
}
}  // namespace

void LoopScrollBinders::Register(std::string_view className, std::string_view method, Binder binder) {
  for (auto& each : NamedBinders())
    if (each.className == className && each.method == method) {
      each.binder = binder;
      return;
    }
  NamedBinders().push_back({std::string(className), std::string(method), binder});
}

LoopScrollBinders::Binder LoopScrollBinders::Find(std::string_view className, std::string_view method) {
  for (const auto& each : NamedBinders())
    if (each.className == className && each.method == method) return each.binder;
  return nullptr;
}

void LoopScrollRect::InitfillCells(std::vector<std::any> entries, engine::SceneObject* rowTemplate,
                                   SG::ScrollCellIndexDelegate fillCallback, bool loop) {
  SetEntries(std::move(entries), rowTemplate, std::move(fillCallback), loop);
}

void LoopScrollRect::InitfillCells(std::vector<std::any> entries, engine::SceneObject* rowTemplate,
                                   std::string_view className, std::string_view method, int offset) {
  const LoopScrollBinders::Binder binder = LoopScrollBinders::Find(className, method);
  if (!binder) {
    Qz::Logger::LogError("LoopScrollRect: no binder " + std::string(className) + "." + std::string(method));
    ClearContent();
    return;
  }
  // A row hears [entry, row object, list index]; the binder takes them apart.
  SG::ScrollCellIndexDelegate fill([binder](const SG::ScrollCellObjects& o) {
    // The types must match what TakeRow stores, a scene object pointer and an int; if either cast
    // yields null the row is left unbound.
    auto* const* row = engine::ParamCast<engine::SceneObject*>(&o[1]);
    const int* index = engine::ParamCast<int>(&o[2]);
    if (row && index) binder(*row, o[0], *index);
  });
  SetEntries(std::move(entries), rowTemplate, std::move(fill), false, offset);
}

// --- VerticalScrollRect ---

float VerticalScrollRect::GetSize(engine::RectTransform* item) const {
  // The spacing is counted into each row, so rows can be stacked by size alone: a preferred height
  // of 70 with spacing 10 takes up 80.
  float size = contentSpacing();
  engine::RectTransform* c = content.get();
  if (auto* grid = c ? c->GetComponent<engine::GridLayoutGroup>() : nullptr) return size + grid->cellSize().y;
  if (item) size += engine::LayoutUtility::GetPreferredHeight(item);
  return size;
}

void VerticalScrollRect::Start() {
  LoopScrollRect::Start();
  directionSign = -1;
  engine::RectTransform* c = content.get();
  auto* grid = c ? c->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (grid && grid->constraint() != engine::GridLayoutGroup::Constraint::FixedColumnCount)
    engine::Log::Error("[LoopVerticalScrollRect] unsupported GridLayoutGroup constraint");
}

// Rows are added as soon as the content falls short of a view edge, but removed only when it
// reaches more than threshold beyond it.
bool VerticalScrollRect::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
  const float t = threshold;
  bool changed = false;
  if (viewBounds.min.y < contentBounds.min.y) {
    float size = 0, total = 0;
    // The bounds were taken before the pass, so total tracks how far the edge has moved since. An
    // empty list in a view 500 high gets seven rows of 80, stopping at 560; a size of 0 means no
    // further entry.
    do {
      size = NewItemAtEnd();
      total += size;
      changed = changed || size > 0;
    } while (size > 0 && viewBounds.min.y < contentBounds.min.y - total);
  } else if (viewBounds.min.y > contentBounds.min.y + t) {
    float size = 0, total = 0;
    do {
      size = DeleteItemAtEnd();
      total += size;
      changed = changed || size > 0;
    } while (size > 0 && viewBounds.min.y > contentBounds.min.y + t + total);
  }
  // The bounds still hold for the top edge here, since changes at the end do not touch position_.
  if (viewBounds.max.y > contentBounds.max.y) {
    float size = 0, total = 0;
    do {
      size = NewItemAtStart();
      total += size;
      changed = changed || size > 0;
    } while (size > 0 && viewBounds.max.y > contentBounds.max.y + total);
  } else if (viewBounds.max.y < contentBounds.max.y - t) {
    float size = 0, total = 0;
    // With threshold 100, rows of 80 and the top edge at 190, two rows go: 90 and then 10 are
    // above 0, and after 160 the edge is at 30.
    do {
      size = DeleteItemAtStart();
      total += size;
      changed = changed || size > 0;
    } while (size > 0 && viewBounds.max.y < contentBounds.max.y - t - total);
  }
  return changed;
}
