#include "ui/params/ParamComponent.h"

#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "qz/Logger.h"

namespace {

// The class is looked up in the component registry, which holds the game's
// classes and the engine's under their registered names.
engine::Component* CreateComponent(engine::SceneObject& target, const std::string& className) {
  if (!engine::ComponentRegistry::Find(className)) {
    Qz::Logger::LogErrorFormat("无法找到类型:{0}", className);
    return nullptr;
  }
  return target.AddComponent(className);
}

}  // namespace

void ParamComponent::Awake() {
  engine::SceneObject* object = gameObject();
  const bool wasActive = object->activeSelf();
  object->SetActive(false);
  if (!serializedParam.typeName.empty()) {
    try {
      if (engine::Component* created = CreateComponent(*object, serializedParam.typeName)) {
        serializedParam.ResolveToComponent(*created);
        if (autoDisable) created->SetEnabled(false);
      }
    } catch (const std::exception& e) {
      Qz::Logger::LogException(e);
    }
  }
  object->SetActive(wasActive);
  engine::DestroyImmediate(this);
}
