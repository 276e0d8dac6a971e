/*
 * Keeps one shared list of enabled raycasters: OnEnable appends to it, OnDisable removes from it,
 * and GetRaycasters copies out the usable ones. Entries are Refs, so a destroyed raycaster reads
 * as null rather than dangling.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Enabled raycasters in enable order. Entries of a runtime that is gone
// read as dead Refs and are dropped on the next change or read.
std::vector<Ref<BaseRaycaster>>& Registry() {
  static std::vector<Ref<BaseRaycaster>> registry;
  return registry;
}

void DropDead() {
  std::erase_if(Registry(), [](const Ref<BaseRaycaster>& r) { return !r; });
}

}  // namespace

BaseRaycaster* BaseRaycaster::rootRaycaster() const {
  BaseRaycaster* root = const_cast<BaseRaycaster*>(this);
  // A raycaster found higher up replaces the one before it, so the topmost wins and levels without
  // one are passed over.
  for (SceneObject* at = gameObject()->parent(); at; at = at->parent())
    if (auto* above = at->GetComponent<BaseRaycaster>()) root = above;
  return root;
}

std::vector<BaseRaycaster*> BaseRaycaster::GetRaycasters() {
  std::vector<BaseRaycaster*> out;
  GetRaycasters(out);
  return out;
}

void BaseRaycaster::GetRaycasters(std::vector<BaseRaycaster*>& out) {
  DropDead();
  out.clear();
  out.reserve(Registry().size());
  for (const auto& ref : Registry())
    if (BaseRaycaster* raycaster = ref.get(); raycaster && raycaster->isActiveAndEnabled()) out.push_back(raycaster);
}

void BaseRaycaster::OnEnable() {
  DropDead();
  auto& registry = Registry();
  Ref<BaseRaycaster> self(this);
  // A repeated enable must not add a duplicate, which would be asked for hits twice.
  if (std::find(registry.begin(), registry.end(), self) == registry.end()) registry.push_back(self);
}

void BaseRaycaster::OnDisable() {
  Ref<BaseRaycaster> self(this);
  std::erase_if(Registry(), [&](const Ref<BaseRaycaster>& r) { return !r || r == self; });
}

}  // namespace engine
