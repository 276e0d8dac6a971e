/*
 * Computes rectangles by recursing to the topmost rect transform and keeps each object's local
 * position in step with its anchored position. Sync is the meeting point: it either adopts a
 * position set from outside or writes the one the anchors ask for. Most setters follow one order:
 * SyncTransform to absorb outside moves, change the data, LayoutChanged to invalidate remembered
 * rectangles, Sync, then PushToChildren. The global epoch makes a change to one rectangle
 * invalidate the remembered answers of them all.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  SceneObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  const uint64_t structure = SceneObject::structureVersion();
  const int32_t width = Screen::width();
  const int32_t height = Screen::height();
  const float dpi = Screen::dpi();
  RememberedRect& r = remembered_;
  // A new or copied record has layout 0 while the epoch starts at 1, so it can't match before its
  // first computation.
  if (r.layout == layout_epoch_ && r.structure == structure && r.screen_width == width &&
      r.screen_height == height && r.screen_dpi == dpi)
    return r.rect;
  Vector2 parent_size;
  if (RectTransform* parent = parentRect()) {
    Rect p = parent->rect();
    parent_size = {p.width, p.height};
  } else if (auto* canvas = gameObject()->GetComponent<Canvas>()) {
    canvas->DriveRootRect();
  }
  // A parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of 20 give 800 * 0.5 + 20 = 420; with
  // pivot 0.5 the rectangle then starts at x = -210.
  Vector2 size = Mul(parent_size, anchor_max_ - anchor_min_) + size_delta_;
  const Rect computed{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // Stamped after the parent's read: a root canvas fixing its rectangle
  // on the way changed the epoch this answer already reflects.
  r.rect = computed;
  r.layout = layout_epoch_;
  r.structure = SceneObject::structureVersion();
  r.screen_width = width;
  r.screen_height = height;
  r.screen_dpi = dpi;
  return computed;
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return {};
  Rect p = parent->rect();
  // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25,
  // which in a parent from -400 to 400 is x = -200.
  Vector2 anchor = anchor_min_ + Mul(anchor_max_ - anchor_min_, pivot_);
  return Vector2{p.x, p.y} + Mul(Vector2{p.width, p.height}, anchor);
}

void RectTransform::Sync() const {
  SceneObject* object = gameObject();
  if (!object) return;
  if (!parentRect()) {
    // A root: a canvas may place it; otherwise local position = anchored.
    if (auto* canvas = object->GetComponent<Canvas>()) canvas->DriveRootRect();
  }
  const Vector3 local = object->localPosition();
  const Vector2 reference = AnchorReference();
  // A local x/y that differs from the last one recorded here was set by someone else, so the
  // anchored position is recomputed to match it. Before the first sync there is nothing to compare
  // with, and the anchored position wins.
  if (synced_ && (local.x != synced_local_.x || local.y != synced_local_.y)) {
    anchored_position_ = Vector2{local.x, local.y} - reference;
    synced_local_ = {local.x, local.y};
    return;
  }
  const Vector2 wanted = reference + anchored_position_;
  // Writes only on a difference, and keeps z.
  if (local.x != wanted.x || local.y != wanted.y) object->SetLocalPosition({wanted.x, wanted.y, local.z});
  synced_local_ = wanted;
  synced_ = true;
}

void RectTransform::SyncTransform() const {
  // Ancestors go first, because a world position is composed from their transforms. The climb ends
  // at the first parent without a rect transform.
  if (RectTransform* parent = parentRect()) parent->SyncTransform();
  Sync();
}

void RectTransform::SyncSubtree(SceneObject* root) {
  if (!root) return;
  // The ancestors are synced once here; the walk below visits parents before children, so a plain
  // Sync is enough for each descendant.
  if (auto* rect = root->GetComponent<RectTransform>()) rect->SyncTransform();
  // Kept between calls (Sync reaches no other subtree walk): the layout
  // pass runs this every frame.
  static std::vector<SceneObject*> stack;
  stack.clear();
  // Pushed in reverse so that the stack hands siblings back in index order.
  for (int i = root->childCount() - 1; i >= 0; --i) stack.push_back(root->GetChild(i));
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    if (auto* rect = object->GetComponent<RectTransform>()) rect->Sync();
    for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(object->GetChild(i));
  }
}

void RectTransform::PushToChildren() const {
  SceneObject* object = gameObject();
  for (int i = 0; i < object->childCount(); ++i) {
    auto* child = object->GetChild(i)->GetComponent<RectTransform>();
    if (!child) continue;
    child->Sync();
    // With equal anchors on both axes the child's size is its sizeDelta alone, so the parent's
    // change leaves its own children's reference points as they were and the descent can stop.
    if (child->anchor_min_.x != child->anchor_max_.x || child->anchor_min_.y != child->anchor_max_.y)
      child->PushToChildren();
  }
}

void RectTransform::OnEnable() { SyncTransform(); }

Vector2 RectTransform::anchoredPosition() const {
  SyncTransform();
  return anchored_position_;
}

Vector3 RectTransform::anchoredPosition3D() const {
  SyncTransform();
  return {anchored_position_.x, anchored_position_.y, gameObject()->localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  // A pending outside move must be absorbed before the assignment; otherwise the Sync below would
  // detect it and overwrite the new value.
  SyncTransform();
  anchored_position_ = value;
  Sync();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  SyncTransform();
  Vector3 local = gameObject()->localPosition();
  gameObject()->SetLocalPosition({local.x, local.y, value.z});
  // Recorded as already seen, so the final Sync applies the new anchored position instead of
  // adopting the old x/y.
  synced_local_ = {local.x, local.y};
  anchored_position_ = {value.x, value.y};
  Sync();
}

void RectTransform::SetAnchorMin(Vector2 value) {
  SyncTransform();
  // Returning before LayoutChanged also keeps the remembered rectangles valid.
  if (anchor_min_ == value) return;  // layout groups set the same values each pass
  anchor_min_ = value;
  // Must come before Sync and PushToChildren, which read rectangles through the remembered
  // answers.
  LayoutChanged();
  Sync();
  PushToChildren();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  SyncTransform();
  if (anchor_max_ == value) return;  // layout groups set the same values each pass
  anchor_max_ = value;
  LayoutChanged();
  Sync();
  PushToChildren();
}

void RectTransform::SetPivot(Vector2 value) {
  SyncTransform();
  if (pivot_ == value) return;  // layout groups set the same values each pass
  pivot_ = value;
  LayoutChanged();
  Sync();
  PushToChildren();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  SyncTransform();
  if (size_delta_ == value) return;  // layout groups set the same values each pass
  size_delta_ = value;
  LayoutChanged();
  Sync();
  PushToChildren();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(size_delta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(size_delta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
  SyncTransform();
  // Moves the lower left corner and holds the upper right one. With width 100, pivot 0.5 and
  // position 0, the minimum is -50; setting -70 gives offset -20, size 120 and position -10, so
  // the maximum stays at -10 + 60 = 50.
  Vector2 offset = value - (anchored_position_ - Mul(size_delta_, pivot_));
  size_delta_ -= offset;
  anchored_position_ += Mul(offset, Vector2::one() - pivot_);
  LayoutChanged();
  Sync();
  PushToChildren();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  SyncTransform();
  // The mirror case holds the lower left corner: from the same start, a maximum of 80 gives offset
  // 30, size 130 and position 15, and the minimum stays at 15 - 65 = -50.
  Vector2 offset = value - (anchored_position_ + Mul(size_delta_, Vector2::one() - pivot_));
  size_delta_ += offset;
  anchored_position_ += Mul(offset, pivot_);
  LayoutChanged();
  Sync();
  PushToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = static_cast<int>(axis);
  Vector2 parent_size;
  if (RectTransform* parent = parentRect()) {
    Rect p = parent->rect();
    parent_size = {p.width, p.height};
  }
  Vector2 delta = size_delta_;
  // Solves the size formula for sizeDelta: a size of 300 in a parent 800 wide with anchors 0 and
  // 0.5 needs 300 - 400 = -100.
  At(delta, a) = size - At(parent_size, a) * (a == 0 ? anchor_max_.x - anchor_min_.x : anchor_max_.y - anchor_min_.y);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  SyncTransform();
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool from_end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = from_end ? 1.0f : 0.0f;
  At(anchor_min_, axis) = anchor;
  At(anchor_max_, axis) = anchor;
  At(size_delta_, axis) = size;
  const float pivot = axis == 0 ? pivot_.x : pivot_.y;
  // Offsets from the top or right edge are negative. For the right edge, inset 10, size 100 and
  // pivot 0.5 give -10 - 50 = -60, which puts the rectangle's right side at -10.
  At(anchored_position_, axis) = from_end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
  LayoutChanged();
  Sync();
  PushToChildren();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  // The matrix is built from the object's transform, so that has to be current before it is read.
  SyncTransform();
  const Matrix4x4 m = gameObject()->localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  std::array<Vector3, 4> out;
  GetLocalCorners(out.data());
  return out;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> out;
  GetWorldCorners(out.data());
  return out;
}

Vector3 RectTransform::localPosition() const {
  SyncTransform();
  return gameObject()->localPosition();
}

Vector3 RectTransform::position() const {
  SyncTransform();
  return gameObject()->position();
}

bool RectTransform::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
  // Repeating the same values leaves the epoch alone; a bump here would discard the remembered
  // rectangles although nothing moved.
  if (anchor_min_ == anchorMin && anchor_max_ == anchorMax && pivot_ == pivot && size_delta_ == sizeDelta)
    return false;
  anchor_min_ = anchorMin;
  anchor_max_ = anchorMax;
  pivot_ = pivot;
  size_delta_ = sizeDelta;
  LayoutChanged();
  return true;
}

}  // namespace engine
