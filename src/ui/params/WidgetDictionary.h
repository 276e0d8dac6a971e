#pragma once
// WidgetDictionary: a window template's named child objects, looked up by
// name. `Widgets` is assigned on the template; Awake stores every entry that
// is set under its object's name (a later entry of the same name replaces an
// earlier one) in `Widgets_dic`.
//
// The three lookups give nothing for a name that no entry had, and for an
// entry whose object was destroyed since.
//
// Threads: main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class WidgetDictionary : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Widgets;
  std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> Widgets_dic;

  // The object stored under `name`, or nullptr.
  engine::SceneObject* operator[](std::string_view name) const;

  using engine::Component::GetComponent;
  // That object's first component of type T, or nullptr.
  template <class T>
  T* GetComponent(std::string_view name) const {
    engine::SceneObject* widget = (*this)[name];
    return widget ? widget->GetComponent<T>() : nullptr;
  }
  // All of that object's components of type T; empty when no object has
  // the name.
  template <class T>
  std::vector<T*> GetComponents(std::string_view name) const {
    engine::SceneObject* widget = (*this)[name];
    return widget ? widget->GetComponents<T>() : std::vector<T*>{};
  }

 protected:
  void Awake() override;
  void RemapReferences(const engine::RefRemap& remap) override;
};
