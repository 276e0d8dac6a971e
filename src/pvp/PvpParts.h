#pragma once
// What the arena and ranking windows share: a part of a template by path,
// showing a node and writing its text where the template may lack it, a
// text by id (the id itself when the language has none), the open window
// manager, and registering a class once.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/pointer/UIPointerEventTrigger.h"

class WindowManager;
class WinBase;
namespace Model {
class ArenaUserData;
}

namespace pvpparts {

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

// The language's text of `id`, or the id when it has none.
std::string TextOf(std::string_view id);
// The window manager, or none before the UI stands.
WindowManager* Windows();
// A player's or family's name made inert for a rich-text label.
std::string PlainName(std::string_view name);

inline constexpr const char* kNoConstants = "没有找到ArenaConstant配表";
// The player's arena data, or none.
Model::ArenaUserData* ArenaData();
// The player's stock of item `itemId` (0 without a stack).
int32_t Held(int32_t itemId);
// A decoration of `kind` (0 when missing).
int32_t Decoration(const std::map<int32_t, int32_t>& decorate, int32_t kind);
// A click on `button` (with the feedback of `kind`) runs
// `action` while `owner` lives.
void Bind(WinBase* owner, engine::SceneObject* button, UIPointerEventTrigger::UIType kind, std::function<void()> action);

}  // namespace pvpparts
