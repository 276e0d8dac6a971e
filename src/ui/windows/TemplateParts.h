#pragma once
// The small steps every window takes on its template: a part by path (a
// node, a handle kept across frames, or one of its components), showing a
// node and writing its text where the template may lack the part, and
// registering a window class by name once.
//
// Threads: main thread only.

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace templateparts {

inline engine::SceneObject* Child(engine::SceneObject* parent, const std::string& path) {
  return parent ? parent->Find(path) : nullptr;
}

inline engine::Ref<engine::SceneObject> NodeRef(engine::SceneObject* parent, const std::string& path) {
  return engine::Ref<engine::SceneObject>(Child(parent, path));
}

template <class T>
engine::Ref<T> PartRef(engine::SceneObject* parent, const std::string& path) {
  engine::SceneObject* node = Child(parent, path);
  return engine::Ref<T>(node ? node->GetComponent<T>() : nullptr);
}

inline void Show(engine::SceneObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

inline void SetLabel(engine::SceneObject* node, const std::string& text) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

template <class T>
void RegisterOnce(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}

}  // namespace templateparts
