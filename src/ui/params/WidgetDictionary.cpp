/*
 * Indexes a window's widgets by object name on Awake and answers look-ups from that index; list
 * and index hold separate references, so remapping covers both.
 */
#include "ui/params/WidgetDictionary.h"

engine::SceneObject* WidgetDictionary::operator[](std::string_view name) const {
  auto it = Widgets_dic.find(name);
  return it == Widgets_dic.end() ? nullptr : it->second.get();
}

void WidgetDictionary::Awake() {
  // Names are read once here; an object renamed later stays under its old name.
  for (const auto& widget : Widgets)
    if (engine::SceneObject* object = widget.get()) Widgets_dic.insert_or_assign(object->name(), widget);
}

void WidgetDictionary::RemapReferences(const engine::RefRemap& remap) {
  for (auto& widget : Widgets) remap.Apply(widget);
  for (auto& [name, widget] : Widgets_dic) remap.Apply(widget);
}
