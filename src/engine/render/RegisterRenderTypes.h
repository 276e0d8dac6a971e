#pragma once
// Registers the render component types by class name ("Camera", "Light",
// "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer",
// "Terrain", "ParticleSystem", "ParticleSystemRenderer", "Projector",
// "PostProcessVolume", "PostProcessLayer") with their serialized fields, so
// templates can create and configure them (engine/assets/SerializedFields.h).
// Field names are the properties' names; enums are their numbers, bones,
// root bone and volume trigger references {"$ref": path}; a volume's
// "sharedProfile" is written inline (PostProcess.h). Meshes, materials,
// terrain data and render targets are not template fields: code sets
// them. Call once at start-up, before templates are instantiated; later
// calls do nothing.

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
