#include "net/NetDataController.h"

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <string>

#include "engine/core/Log.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"

bool NetDataController::Refused(const Net::NetPacket* packet, float seconds) {
  if (!packet) return true;
  if (packet->errcode() == 0) return false;
  Messenger::Broadcast(kRefusalTipEvent, std::to_string(packet->errcode()), seconds);
  return true;
}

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
  const auto entry = m_view_objs.find(method);
  if (entry == m_view_objs.end()) return;
  // Entries are never erased and a node stays put when the table grows, so
  // the list is found once; receivers adding and removing views change it
  // in place, which the walk below reads at every step.
  auto& list = entry->second;
  // A view's receiver may destroy this controller; stop walking then.
  const engine::Ref<NetDataController> self(this);
  // The views this walk has reached (called or passed as inactive). Each is
  // reached once, however removals in front of it move it; on the stack for
  // the usual handful.
  alignas(engine::ObjectId) std::byte storage[16 * sizeof(engine::ObjectId)];
  std::pmr::monotonic_buffer_resource arena(storage, sizeof storage, std::pmr::new_delete_resource());
  std::pmr::vector<engine::ObjectId> reached(&arena);
  const auto wasReached = [&](engine::ObjectId id) {
    return std::find(reached.begin(), reached.end(), id) != reached.end();
  };
  for (size_t i = 0;;) {
    if (!self) return;
    if (i >= list.size()) return;
    engine::SceneObject* view = list[i].get();
    if (!view) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const engine::ObjectId current = list[i].id();
    if (wasReached(current)) {
      ++i;
      continue;
    }
    reached.push_back(current);
    if (!view->activeInHierarchy()) {
      ++i;
      continue;
    }
    if (!view->SendMessage(method, param))
      engine::Log::Error("SendMessage " + std::string(method) + " has no receiver! (" + view->name() + ")");
    if (!self) return;
    // Guard: go on behind the view just called, wherever it is now. A plain
    // walk by index would pass over the live, active view behind one that
    // took itself off: that view would miss the notice and go on showing
    // what it had before. Gone from the list, the called view may have taken
    // views before it along: walk again from the front, past the views
    // already reached, so that none that moved up is passed over.
    if (i < list.size() && list[i].id() == current) {
      ++i;
    } else {
      auto found = std::find_if(list.begin(), list.end(),
                                [&](const engine::Ref<engine::SceneObject>& v) { return v.id() == current; });
      i = found == list.end() ? 0 : static_cast<size_t>(found - list.begin()) + 1;
    }
  }
}

void NetDataController::UpdateModel(std::string_view method, const std::any& param) {
  if (auto* object = gameObject()) object->SendMessage(method, param);
}

size_t NetDataController::viewCount(std::string_view method) const {
  auto it = m_view_objs.find(method);
  return it == m_view_objs.end() ? 0 : it->second.size();
}
