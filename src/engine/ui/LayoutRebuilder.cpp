#include "engine/ui/LayoutRebuilder.h"

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// The walk's lists are kept from frame to frame, so that the pass every
// frame makes allocates nothing once warm. A layout controller may rebuild
// another root from inside a pass: each nesting depth has its own order
// (a deque, so that a deeper one never moves a shallower one).
struct LayoutScratch {
  std::deque<std::vector<Ref<SceneObject>>> orders;
  std::deque<std::vector<Ref<ScrollRect>>> scrolls;
  std::vector<SceneObject*> stack;
  size_t depth = 0;
};

LayoutScratch& LayoutLists() {
  static LayoutScratch scratch;
  return scratch;
}

// Active objects of the subtree in pre-order (parents before children).
void PreOrder(SceneObject* root, std::vector<Ref<SceneObject>>& out) {
  std::vector<SceneObject*>& stack = LayoutLists().stack;
  out.clear();
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    if (!object->activeInHierarchy()) continue;
    out.push_back(Ref<SceneObject>(object));
    for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(object->GetChild(i));
  }
}

// The component as an I, or nullptr. A layout pass asks every component of
// every object for three interfaces: the answer, and where the interface
// sits in the object, is the same for every component of one class, so the
// cast (a search of the class hierarchy by name) runs once per class.
template <class I>
I* As(Component* component) {
  struct Answer {
    bool is = false;
    std::ptrdiff_t offset = 0;
  };
  static std::unordered_map<const ComponentType*, Answer> known;
  const ComponentType* type = &component->type();
  auto [it, fresh] = known.try_emplace(type);
  if (fresh) {
    if (I* target = dynamic_cast<I*>(component)) {
      it->second.is = true;
      it->second.offset = reinterpret_cast<char*>(target) - reinterpret_cast<char*>(component);
    }
  }
  return it->second.is ? reinterpret_cast<I*>(reinterpret_cast<char*>(component) + it->second.offset) : nullptr;
}

template <class I, class F>
void ForEach(SceneObject* object, F call) {
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    if (!component->isActiveAndEnabled()) continue;
    if (auto* target = As<I>(component)) call(*target);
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
    for (int i = 0; i < object->componentCount(); ++i) {
      Component* component = object->GetComponentAt(i);
      if (!component->isActiveAndEnabled() || As<ILayoutSelfController>(component)) continue;
      if (auto* controller = As<ILayoutController>(component)) apply(*controller);
    }
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!layoutRoot) return;
  SceneObject* root = layoutRoot->gameObject();
  LayoutScratch& lists = LayoutLists();
  if (lists.orders.size() <= lists.depth) {
    lists.orders.emplace_back();
    lists.scrolls.emplace_back();
  }
  std::vector<Ref<SceneObject>>& order = lists.orders[lists.depth];
  std::vector<Ref<ScrollRect>>& scrolls = lists.scrolls[lists.depth];
  struct Depth {
    size_t& depth;
    ~Depth() { --depth; }
  } nesting{++lists.depth};
  PreOrder(root, order);
  Calculate(order, true);
  Control(order, true);
  Calculate(order, false);
  Control(order, false);
  RectTransform::SyncSubtree(root);
  // Scroll rects notify listeners: collect them first, call them by reference.
  scrolls.clear();
  for (const auto& ref : order) {
    if (SceneObject* object = ref.get())
      ForEach<ScrollRect>(object, [&](ScrollRect& scroll) { scrolls.push_back(Ref<ScrollRect>(&scroll)); });
  }
  for (const auto& ref : scrolls)
    if (ScrollRect* scroll = ref.get()) scroll->OnLayoutRebuilt();
}

}  // namespace engine
