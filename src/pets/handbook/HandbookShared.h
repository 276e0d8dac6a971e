#pragma once
// Small helpers the handbook's windows share.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Handbook.h"
#include "model/User.h"
#include "ui/windows/WindowManager.h"

namespace HandbookShared {

inline void SetText(engine::SceneObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

inline void SetActive(engine::SceneObject* object, bool on) {
  if (object) object->SetActive(on);
}

// A tip of a text id for `seconds`.
inline void Tip(const std::string& id, float seconds) {
  if (auto manager = WindowManager::Instance()) manager->ShowTip(id, seconds);
}

// The current player's handbook, or none.
inline Model::UserPetIllData* Handbook() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_PetIllustrationData.get() : nullptr;
}

// The second value of the first row of an evolution array (the evolution
// kind), 0 for an empty array.
template <class Rows>
int32_t EvolveKind(const Rows& evo) {
  return !evo.empty() && evo[0].size() > 1 ? evo[0][1] : 0;
}

}  // namespace HandbookShared
