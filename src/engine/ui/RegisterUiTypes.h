#pragma once
// Registers every UI component type by class name ("RectTransform",
// "Canvas", "Button", ...) with its serialized fields, so templates can
// create and configure them (engine/assets/SerializedFields.h). Field names
// are the properties' names ("anchorMin", "interactable", "fontSize", ...);
// enums are their numbers, references {"$ref": path}; a layout group's
// "padding" is [left, right, top, bottom] and a drop-down's "options" a list
// of texts (or {"text": ...} objects). An image's "sprite" and a raw
// image's "texture" are asset names, looked up in the bundles open when the
// template is instantiated (the template's own among them), the latest
// opened first; a name found nowhere is a field warning and leaves the
// graphic without one. Call once at start-up, before templates are
// instantiated; later calls do nothing.

namespace engine {

void RegisterUiTypes();

}  // namespace engine
