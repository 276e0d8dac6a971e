#pragma once
// What the task windows share: a part of a window's template by path (a
// node, a handle kept across frames, or one of its components), showing a
// node and writing its text where the template may lack it, the player's
// task manager and records, and registering a window class once.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Model {
class Task;
class TaskManager;
}  // namespace Model

namespace taskparts {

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

// The player's id (0 before a role entered): the key of the per-role preferences.
int64_t RoleId();
// The player's task manager; none before a role entered.
Model::TaskManager* Tasks();
// The player's current record of task `id`; none when it is not held.
std::shared_ptr<Model::Task> HeldTask(int32_t id);

}  // namespace taskparts
