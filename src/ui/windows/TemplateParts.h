#pragma once
// The window kit: the small steps every window takes on its template. A part
// by path (a node, a handle kept across frames, or one of its components);
// showing a node and writing its text where the template may lack the part;
// a tip; a tap bound to its owner; registering a window class by name once.
// Features use these rather than file-scope copies of their own.
//
//   templateparts::SetLabel(Child(root, "title/Text"), name);
//   templateparts::OnTap(this, Child(root, "btn_ok"), [this] { Confirm(); });
//   templateparts::Tip("-400465");              // a text id or a text, 3 s
//
// Threads: main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace templateparts {

inline engine::SceneObject* Child(engine::SceneObject* parent, std::string_view path) {
  return parent ? parent->Find(path) : nullptr;
}
inline engine::SceneObject* Child(const engine::Ref<engine::SceneObject>& parent, std::string_view path) {
  return Child(parent.get(), path);
}

inline engine::Ref<engine::SceneObject> NodeRef(engine::SceneObject* parent, std::string_view path) {
  return engine::Ref<engine::SceneObject>(Child(parent, path));
}

template <class T>
engine::Ref<T> PartRef(engine::SceneObject* parent, std::string_view path) {
  engine::SceneObject* node = Child(parent, path);
  return engine::Ref<T>(node ? node->GetComponent<T>() : nullptr);
}

// Shows or hides `node` (nothing when it is missing).
inline void Show(engine::SceneObject* node, bool shown) {
  if (node) node->SetActive(shown);
}
inline void Show(const engine::Ref<engine::SceneObject>& node, bool shown) { Show(node.get(), shown); }

// Writes the text of `node`'s label (nothing when it has none).
inline void SetLabel(engine::SceneObject* node, const std::string& text) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}
inline void SetLabel(const engine::Ref<engine::SceneObject>& node, const std::string& text) {
  SetLabel(node.get(), text);
}
// Writes the text of a label kept as a handle (nothing when it is gone).
inline void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* live = label.get()) live->SetText(text);
}
inline void SetLabel(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// How long a tip stays up unless its caller says.
inline constexpr float kTipSeconds = 3;
// A floating tip: `text` is a language-table id (or a text shown as it
// stands when `loadLang` is false, or when the table lacks the id). Nothing
// when no window manager is up.
void Tip(const std::string& text, float seconds = kTipSeconds, bool loadLang = true);

// Whether a new tap binding keeps the node's earlier tap listeners or
// replaces them (a list cell bound again on every refill replaces).
enum class EarlierTaps { Keep, Replace };
// Calls `action` when `node` is tapped, for as long as `owner` lives; the
// kind selects the tap's sound. Nothing when the node is missing; with no
// owner or no action only the replacing takes place.
void OnTap(engine::Component* owner, engine::SceneObject* node, std::function<void()> action,
           UIPointerEventTrigger::UIType kind = UIPointerEventTrigger::UIType::CommonButton,
           EarlierTaps earlier = EarlierTaps::Keep);

template <class T>
void RegisterOnce(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}

}  // namespace templateparts
