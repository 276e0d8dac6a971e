#pragma once
// Registers every UI component type by class name ("RectTransform",
// "Canvas", "Button", ...) with its serialized fields, so templates can
// create and configure them (engine/assets/SerializedFields.h). Field names
// are the properties' names ("anchorMin", "interactable", "fontSize", ...);
// enums are their numbers, references {"$ref": path}; a layout group's
// "padding" is [left, right, top, bottom] and a drop-down's "options" a list
// of texts (or {"text": ...} objects). Sprites and textures are not template
// fields: windows load and set them. Call once at start-up, before
// templates are instantiated; later calls do nothing.

namespace engine {

void RegisterUiTypes();

}  // namespace engine
