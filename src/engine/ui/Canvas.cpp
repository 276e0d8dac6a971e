/*
 * Finds which canvas governs an object, and sizes, orders and lays out the UI below it. Questions
 * about root, scale and sorting climb the parents through Canvas::Of, which sees only active,
 * enabled canvases, so switching one off can turn a canvas below it into a root. OnEnable and
 * OnDisable keep a static registry in enabling order, which allCanvases and ForceUpdateCanvases
 * read. The static lists have no lock, so calls must stay on one thread.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <deque>

#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

// The search starts at the parent object, so a canvas never finds itself.
Canvas* ParentCanvas(const Canvas* canvas) {
  SceneObject* parent = canvas->gameObject()->parent();
  return parent ? Canvas::Of(parent) : nullptr;
}
}  // namespace

Canvas* Canvas::Of(const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i) {
      auto* canvas = SceneObject::As<Canvas>(o->GetComponentAt(i));
      if (canvas && canvas->isActiveAndEnabled()) return canvas;
    }
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* canvas = this;
  while (Canvas* parent = ParentCanvas(canvas)) canvas = parent;
  return const_cast<Canvas*>(canvas);
}

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* canvas = this;
  // Climbs until a canvas overrides sorting or has no parent; the orders set on canvases passed on
  // the way are ignored.
  while (!canvas->override_sorting_) {
    Canvas* parent = ParentCanvas(canvas);
    if (!parent) break;
    canvas = parent;
  }
  return canvas;
}

int Canvas::effectiveSortingOrder() const { return sortingCanvas()->sorting_order_; }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (auto* scaler = root->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ComputeScaleFactor();
  return root->scale_factor_;
}

float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  if (auto* scaler = root->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->referencePixelsPerUnit();
  return root->reference_pixels_per_unit_;
}

void Canvas::DriveRootRect() {
  // driving_ stops a call that comes back here while the setters below are running.
  if (driving_ || render_mode_ == RenderMode::WorldSpace || !enabled()) return;
  SceneObject* object = gameObject();
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect || rect->parentRect()) return;
  driving_ = true;
  const float scale = scaleFactor();
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // A 1920x1080 screen at scale 2 gives a 960x540 rectangle, which the object's scale of 2 brings
  // back to full screen size around the centre (960, 540).
  const bool changed =
      rect->SetDriven(Vector2{0, 0}, Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{width / scale, height / scale});
  const Vector3 centre{width / 2, height / 2, 0};
  if (object->position() != centre) object->SetPosition(centre);
  if (object->rotation() != Quaternion::identity()) object->SetRotation(Quaternion::identity());
  Vector3 parent_scale = object->parent() ? object->parent()->lossyScale() : Vector3::one();
  // The local scale cancels the parent's: scale 2 under a parent scaled by 4 becomes 0.5. An axis
  // with parent scale 0 keeps the undivided scale, avoiding a division by zero.
  const auto divide = [](float s, float p) { return p != 0 ? s / p : s; };
  const Vector3 local{divide(scale, parent_scale.x), divide(scale, parent_scale.y), divide(scale, parent_scale.z)};
  if (object->localScale() != local) object->SetLocalScale(local);
  if (changed) rect->PushToChildren();
  driving_ = false;
}

Rect Canvas::pixelRect() const {
  if (isRootCanvas() && render_mode_ != RenderMode::WorldSpace)
    return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  auto* rect = gameObject()->GetComponent<RectTransform>();
  if (!rect) return {};
  // Takes the smallest upright box around the four corners, so a rotated canvas reports its bounds
  // and not its own width and height.
  auto corners = rect->GetWorldCorners();
  float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[0].x, y1 = corners[0].y;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::vector<Graphic*> Canvas::GetGraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  GetGraphicsInDrawOrder(out);
  return out;
}

void Canvas::GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const {
  out.clear();
  // The walk's own list is kept between calls (main thread only).
  static std::vector<const SceneObject*> stack;
  stack.clear();
  stack.push_back(gameObject());
  while (!stack.empty()) {
    const SceneObject* object = stack.back();
    stack.pop_back();
    // Skipping an inactive object here also drops its whole subtree, as its children are never
    // pushed.
    if (!object->activeInHierarchy()) continue;
    if (object != gameObject()) {
      // A nested canvas that sorts on its own is not part of this one.
      if (auto* nested = object->GetComponent<Canvas>(); nested && nested->enabled() && nested->override_sorting_)
        continue;
    }
    for (int i = 0; i < object->componentCount(); ++i) {
      auto* graphic = SceneObject::As<Graphic>(object->GetComponentAt(i));
      if (graphic && graphic->isActiveAndEnabled()) out.push_back(graphic);
    }
    // Pushed last to first, so the first sibling is popped next and its subtree is finished before
    // the second one starts. For children A and B the order is A, A's descendants, B.
    for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(object->GetChild(i));
  }
}

void Canvas::SetRenderMode(RenderMode mode) {
  render_mode_ = mode;
  RectTransform::LayoutChanged();
}

void Canvas::SetScaleFactor(float factor) {
  // Zero, negative and NaN factors keep the previous one, so the stored factor can serve as a
  // divisor in DriveRootRect.
  scale_factor_ = factor > 0 ? factor : scale_factor_;
  RectTransform::LayoutChanged();
}

void Canvas::OnEnable() {
  RectTransform::LayoutChanged();
  // A canvas is always a rectangle (children measure themselves in it).
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  auto& registry = Registry();
  // Entries whose canvas is gone are pruned whenever a canvas is enabled or disabled, so the list
  // does not grow with dead references. Enabling again after OnDisable puts the canvas at the end.
  std::erase_if(registry, [](const Ref<Canvas>& c) { return !c; });
  registry.push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
  RectTransform::LayoutChanged();
  auto& registry = Registry();
  std::erase_if(registry, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::allCanvases() {
  std::vector<Canvas*> out;
  for (const auto& ref : Registry())
    if (Canvas* canvas = ref.get(); canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
  return out;
}

void Canvas::ForceUpdateCanvases() {
  // By reference: listeners reached from a layout pass may destroy canvases
  // (or update the canvases again: each nesting depth has its own list,
  // kept from frame to frame so that the pass allocates nothing once warm).
  static std::deque<std::vector<Ref<Canvas>>> lists;
  static size_t depth = 0;
  // A deque keeps references to its elements valid when it grows at the end, so the outer pass can
  // go on using its list while a nested one adds another. The outer call works on lists[0], a call
  // made from within it on lists[1].
  if (lists.size() <= depth) lists.emplace_back();
  std::vector<Ref<Canvas>>& canvases = lists[depth];
  // The destructor gives the depth back on every way out, including an exception from a listener.
  struct Nesting {
    size_t& depth;
    ~Nesting() { --depth; }
  } nesting{++depth};
  canvases.clear();
  for (const auto& ref : Registry())
    if (Canvas* canvas = ref.get(); canvas && canvas->isActiveAndEnabled()) canvases.push_back(ref);
  for (const auto& ref : canvases) {
    Canvas* canvas = ref.get();
    // Checked again for each entry, because an earlier rebuild may have destroyed, disabled or
    // reparented this canvas. Nested canvases are left to the rebuild of their root.
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    if (auto* rect = canvas->gameObject()->GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}

}  // namespace engine
