/*
 * Collects independent render helpers: a radial blur over a lazily loaded shader, a camera that
 * feeds a projector's texture, switches for parts of the sky, and an object that trails the main
 * camera. A blurred frame passes from the source through two reduced temporaries to the
 * destination, with each step noted in lastDraws. RegisterRenderEffects ties field names to
 * members so that serialized data can set them.
 */
#include "world/effects/RenderEffects.h"

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/Material.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/sky/SkyWeather.h"

// ---------------------------------------------------------------- post effects

std::shared_ptr<engine::Material> PostEffectBase::_Material() {
  // A material is made once and kept, so a later change of `shader` does not rebuild it. While
  // there is none, each call tries again, which is how a shader that finished loading gets picked
  // up.
  if (!_material) _material = GenerateMaterial(shader);
  return _material;
}

std::shared_ptr<engine::Material> PostEffectBase::GenerateMaterial(const std::shared_ptr<engine::Shader>& from) {
  if (!from) {
    // Each access without a shader starts its own load; the first that
    // lands gives the next access its material.
    if (gameObject() && gameObject()->activeInHierarchy()) {
      // The load can finish after the effect is gone, so the callback holds a Ref and tests it
      // before storing the shader.
      engine::Ref<PostEffectBase> self = this;
      auto store = [self](std::shared_ptr<engine::Asset> asset) {
        PostEffectBase* effect = self.get();
        if (!effect) return;
        if (auto loaded = std::dynamic_pointer_cast<engine::Shader>(asset)) effect->shader = loaded;
      };
      StartRoutine(BundleLoader::LoadAssetAsync(kShaderBundle, kBlurShader, store, engine::AssetKind::Shader));
    }
    // The caller gets no material on this access even if a load has just been started, and must
    // cope with null.
    return nullptr;
  }
  // Every shader a bundle holds runs headless; materials here are never
  // saved nor unloaded with unused assets.
  return std::make_shared<engine::Material>(from->shaderName(), from);
}

// Records the draw with the target's size copied in, so that size stays readable after a temporary
// target is released. Pass -1 stands for a draw without a material pass.
void RadialBlurEffect2::Blit(const engine::RenderTexture& from, engine::RenderTexture& to, int pass) {
  to.Create();
  lastDraws.push_back({&from, &to, pass, to.width(), to.height()});
}

void RadialBlurEffect2::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  // Keeps the record to the latest frame: one entry when there is no material, three when the blur
  // runs.
  lastDraws.clear();
  const std::shared_ptr<engine::Material> material = _Material();
  if (!material) {
    Blit(source, destination, -1);
    return;
  }
  // The factor is a shift, not a divisor: at 1920x1080, a factor of 1 gives 960x540 and 2 gives
  // 480x270.
  const int w = source.width() >> downSampleFactor, h = source.height() >> downSampleFactor;
  auto first = engine::RenderTexture::GetTemporary(w, h, 0, source.format());
  auto second = engine::RenderTexture::GetTemporary(w, h, 0, source.format());
  Blit(source, *first, -1);
  material->SetFloat("_BlurFactor", blurFactor);
  material->SetVector("_BlurCenter", {blurCenter.x, blurCenter.y, 0, 0});
  Blit(*first, *second, 0);
  // The last pass reads the full-size source together with the blurred copy, so the texture and
  // the lerp factor must be set before that draw.
  material->SetTexture("_BlurTex", second);
  material->SetFloat("_LerpFactor", lerpFactor);
  Blit(source, destination, 1);
  // Released only after the final draw, because `second` is still its _BlurTex input.
  engine::RenderTexture::ReleaseTemporary(first);
  engine::RenderTexture::ReleaseTemporary(second);
}

// ---------------------------------------------------------------- footprints

void FootPrintCameraGeneator::Awake() {
  auto* projector = GetComponent<engine::Projector>();
  auto* camera = gameObject()->AddComponent<engine::Camera>();
  camera->SetCullingMask(shadowCasterLayer);
  camera->SetOrthographic(true);
  // Matching the projector's size makes the area the camera renders equal the area the projector
  // covers. Without a projector the camera keeps its default size.
  if (projector) camera->SetOrthographicSize(projector->orthographicSize());
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // Zero alpha leaves the texture fully transparent wherever no object on the chosen layers is
  // drawn.
  camera->SetBackgroundColor({0, 0, 0, 0});
  // No depth buffer and 4 bits per channel: 256 x 256 x 2 bytes, or 128 KiB.
  _renderTex = std::make_shared<engine::RenderTexture>(256, 256, 0, engine::RenderTextureFormat::ARGB4444);
  camera->SetTargetTexture(_renderTex);
  camera->SetReplacementShader(kReplacementShader);
  // The projector reads the same texture the camera writes, so new camera output reaches it
  // without a copy.
  if (projector && projector->material()) projector->material()->SetTexture("_ShadowTex", _renderTex);
}

void FootPrintCameraGeneator::Start() {
  // Placed 15 units above the parent and pitched 90 degrees to look straight down; this replaces
  // any local placement set earlier.
  gameObject()->SetLocalPosition({0, 15, 0});
  gameObject()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
}

// ---------------------------------------------------------------- sky switches

void SkyWeatherPatch::SwitchCloud(engine::SkyWeather* system, bool on) {
  if (!system) return;
  if (engine::Renderer* cloud = system->cloudRenderer()) cloud->gameObject()->SetActive(on);
}

void SkyWeatherPatch::SwitchSky(engine::SkyWeather* system, bool advance) {
  if (!system || !system->skyMaterial()) return;
  const auto shader = engine::Shader::Find(advance ? kAdvancedSkyShader : kProceduralSkyShader);
  // If the shader cannot be found, the sky keeps the one it has.
  if (shader) system->skyMaterial()->SetShader(shader);
}

void SkyWeatherPatch::SwitchStar(engine::SkyWeather* system, bool on) {
  if (!system) return;
  if (engine::Renderer* star = system->starRenderer()) star->gameObject()->SetActive(on);
}

// ---------------------------------------------------------------- camera follower

void FollowMainCamera::LateUpdate() {
  // Late update lets the camera finish any movement made in ordinary updates first, so the object
  // does not lag a frame behind it. Only the world position is copied, and rotation stays as it
  // was.
  engine::SceneObject* self = gameObject();
  if (!self || !Main::fromLaunch) return;
  Main* main = Main::Existing();
  engine::Camera* camera = main ? main->MainCamera() : nullptr;
  if (!camera || !camera->gameObject()) return;
  self->SetPosition(camera->gameObject()->position() + offset);
}

void RegisterRenderEffects() {
  engine::SerializedFields::Register<RadialBlurEffect2>("RadialBlurEffect2")
      .Field("blurFactor", &RadialBlurEffect2::blurFactor)
      .Field("lerpFactor", &RadialBlurEffect2::lerpFactor)
      .Field("downSampleFactor", &RadialBlurEffect2::downSampleFactor)
      .Field("blurCenter", &RadialBlurEffect2::blurCenter);
  engine::SerializedFields::Register<FootPrintCameraGeneator>("FootPrintCameraGeneator")
      .Field("shadowCasterLayer", &FootPrintCameraGeneator::shadowCasterLayer);
  engine::SerializedFields::Register<FollowMainCamera>("FollowMainCamera").Field("offset", &FollowMainCamera::offset);
}
