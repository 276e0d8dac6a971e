#include "net/NetDataController.h"

#include <algorithm>

#include "engine/core/Log.h"

void NetDataController::AddView(const std::string& func, engine::SceneObject* view) {
  if (!view) return;
  auto& list = m_view_objs[func];
  // Registrations of destroyed objects go here too, so a list that only
  // ever gains views does not grow with dead ones.
  std::erase_if(list, [](const engine::Ref<engine::SceneObject>& v) { return !v; });
  const engine::Ref<engine::SceneObject> ref(view);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void NetDataController::RemoveView(engine::SceneObject* view) {
  const engine::Ref<engine::SceneObject> ref(view);
  for (auto& [name, list] : m_view_objs)
    std::erase_if(list, [&](const engine::Ref<engine::SceneObject>& v) { return v.id() == ref.id(); });
}

void NetDataController::RemoveView(const std::string& method, engine::SceneObject* view) {
  auto it = m_view_objs.find(method);
  if (it == m_view_objs.end()) return;
  const engine::Ref<engine::SceneObject> ref(view);
  auto found = std::find_if(it->second.begin(), it->second.end(),
                            [&](const engine::Ref<engine::SceneObject>& v) { return v.id() == ref.id(); });
  if (found != it->second.end()) it->second.erase(found);
}

void NetDataController::UpdateView(std::string_view method, const std::any& param) {
  const std::string key(method);
  if (!m_view_objs.contains(key)) return;
  // A view's receiver may destroy this controller; stop walking then.
  const engine::Ref<NetDataController> self(this);
  for (size_t i = 0;;) {
    if (!self) return;
    // Looked up at every step: receivers may add and remove views.
    auto& list = m_view_objs[key];
    if (i >= list.size()) return;
    engine::SceneObject* view = list[i].get();
    if (!view) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!view->activeInHierarchy()) {
      ++i;
      continue;
    }
    const engine::Ref<engine::SceneObject> current = list[i];
    if (!view->SendMessage(method, param))
      engine::Log::Error("SendMessage " + key + " has no receiver! (" + view->name() + ")");
    if (!self) return;
    // Go on behind the view just called, wherever it is now: a view that
    // removed itself (or views before it) must not make the walk skip the
    // view that moved into its place.
    auto& after = m_view_objs[key];
    if (i < after.size() && after[i].id() == current.id()) {
      ++i;
    } else {
      auto found = std::find_if(after.begin(), after.end(),
                                [&](const engine::Ref<engine::SceneObject>& v) { return v.id() == current.id(); });
      i = found == after.end() ? std::min(i, after.size()) : static_cast<size_t>(found - after.begin()) + 1;
    }
  }
}

void NetDataController::UpdateModel(std::string_view method, const std::any& param) {
  if (auto* object = gameObject()) object->SendMessage(method, param);
}

size_t NetDataController::viewCount(std::string_view method) const {
  auto it = m_view_objs.find(std::string(method));
  return it == m_view_objs.end() ? 0 : it->second.size();
}
