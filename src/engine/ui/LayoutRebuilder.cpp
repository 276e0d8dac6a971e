#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// Active objects of the subtree in pre-order (parents before children).
std::vector<Ref<SceneObject>> PreOrder(SceneObject* root) {
  std::vector<Ref<SceneObject>> out;
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    if (!object->activeInHierarchy()) continue;
    out.push_back(Ref<SceneObject>(object));
    for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(object->GetChild(i));
  }
  return out;
}

template <class I, class F>
void ForEach(SceneObject* object, F call) {
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    if (!component->isActiveAndEnabled()) continue;
    if (auto* target = dynamic_cast<I*>(component)) call(*target);
  }
}

void Calculate(const std::vector<Ref<SceneObject>>& order, bool horizontal) {
  // Children before parents: walk the pre-order backwards.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject* object = it->get();
    if (!object) continue;
    ForEach<ILayoutElement>(object, [&](ILayoutElement& e) {
      horizontal ? e.CalculateLayoutInputHorizontal() : e.CalculateLayoutInputVertical();
    });
  }
}

void Control(const std::vector<Ref<SceneObject>>& order, bool horizontal) {
  for (const auto& ref : order) {
    SceneObject* object = ref.get();
    if (!object) continue;
    const auto apply = [&](ILayoutController& c) { horizontal ? c.SetLayoutHorizontal() : c.SetLayoutVertical(); };
    ForEach<ILayoutSelfController>(object, apply);
    ForEach<ILayoutController>(object, [&](ILayoutController& c) {
      if (!dynamic_cast<ILayoutSelfController*>(&c)) apply(c);
    });
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!layoutRoot) return;
  SceneObject* root = layoutRoot->gameObject();
  const std::vector<Ref<SceneObject>> order = PreOrder(root);
  Calculate(order, true);
  Control(order, true);
  Calculate(order, false);
  Control(order, false);
  RectTransform::SyncSubtree(root);
  // Scroll rects notify listeners: collect them first, call them by reference.
  std::vector<Ref<ScrollRect>> scrolls;
  for (const auto& ref : order) {
    if (SceneObject* object = ref.get())
      ForEach<ScrollRect>(object, [&](ScrollRect& scroll) { scrolls.push_back(Ref<ScrollRect>(&scroll)); });
  }
  for (const auto& ref : scrolls)
    if (ScrollRect* scroll = ref.get()) scroll->OnLayoutRebuilt();
}

}  // namespace engine
