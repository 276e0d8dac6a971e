#pragma once
// Small helpers the pet roster's windows share.

#include <string>

#include "engine/core/SceneObject.h"
#include "model/User.h"
#include "ui/windows/WindowManager.h"

namespace RosterShared {

// The current player's pet of a slot entry; none for 0, -1 or a pet gone.
inline Model::Pet* MyPet(int64_t id) {
  if (!Model::User::Me || id == 0 || id == -1) return nullptr;
  return Model::User::Me->GetPet(id);
}

inline void SetActive(engine::SceneObject* object, bool on) {
  if (object) object->SetActive(on);
}

// A text tip for 2 seconds.
inline void Tip(const std::string& text) {
  if (auto manager = WindowManager::Instance()) manager->ShowTip(text, 2.0f);
}

}  // namespace RosterShared
