/*
 * Looks up the RectTransform afresh on each call; without an owning object the result is null.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const {
  SceneObject* object = gameObject();
  if (!object) return nullptr;
  if (auto* rect = object->GetComponent<RectTransform>()) return rect;
  return object->AddComponent<RectTransform>();
}

}  // namespace engine
