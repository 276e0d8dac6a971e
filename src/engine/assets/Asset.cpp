/*
 * Gives asset kinds their printable names, decides which raw type bytes a container entry may
 * carry, and ends an asset's life while others still hold it.
 */
#include "engine/assets/Asset.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Any: return "Any";
    case AssetKind::TextAsset: return "TextAsset";
    case AssetKind::Texture2D: return "Texture2D";
    case AssetKind::Sprite: return "Sprite";
    case AssetKind::Material: return "Material";
    case AssetKind::Shader: return "Shader";
    case AssetKind::AudioBank: return "AudioBank";
    case AssetKind::SceneObjectTemplate: return "SceneObjectTemplate";
    case AssetKind::Scene: return "Scene";
    case AssetKind::Manifest: return "AssetBundleManifest";
    case AssetKind::AnimationClip: return "AnimationClip";
    case AssetKind::AnimatorController: return "AnimatorController";
    case AssetKind::AnimatorOverrideController: return "AnimatorOverrideController";
    case AssetKind::TimelineAsset: return "TimelineAsset";
  }
  return "?";
}

// Any byte may be passed in: 0 (Any), 3 (Sprite) and numbers outside the enum, such as 14, fall to
// the default and give false.
bool IsStorableAssetKind(uint8_t type) {
  switch (static_cast<AssetKind>(type)) {
    case AssetKind::TextAsset:
    case AssetKind::Texture2D:
    case AssetKind::Material:
    case AssetKind::Shader:
    case AssetKind::AudioBank:
    case AssetKind::SceneObjectTemplate:
    case AssetKind::Scene:
    case AssetKind::Manifest:
    case AssetKind::AnimationClip:
    case AssetKind::AnimatorController:
    case AssetKind::AnimatorOverrideController:
    case AssetKind::TimelineAsset:
      return true;
    default:
      return false;
  }
}

void Asset::Destroy() {
  if (destroyed_) return;
  // Set before ReleaseData runs, so a Destroy call made from inside the release returns at once
  // instead of releasing twice.
  destroyed_ = true;
  ReleaseData();
}

}  // namespace engine
