#pragma once
// Small rendering effects.
//
// PostEffectBase: a full-screen image effect whose material is made lazily
// from its shader; without a shader each access starts loading
// "RadialBlurShader2" from "shaders" (on this component) and answers none,
// a later access after the load makes the material.
//
// RadialBlurEffect2: the radial blur of the ultimate-skill display. Its
// image step works on two temporary targets of the source size divided by
// 2 to the power downSampleFactor; headless, the draws are recorded in the
// step list (what is drawn into what, with which pass), not painted.
//
// FootPrintCameraGeneator: on an object with a projector, a top-down
// camera 15 units above its parent renders the footprint layer into a
// 256 x 256 target that the projector's material shows as "_ShadowTex".
//
// FollowMainCamera: keeps its object at `offset` from the main camera,
// placed after the frame's updates; only in a game started through the
// launch sequence (Main.fromLaunch), so an object shown outside it (an
// editor preview, a bare scene) stays where it was put.
//
// SkyWeatherPatch: the cloud, sky-shader and star switches of the sky and
// weather system; parts the system does not have are skipped.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
class SkyWeather;
}  // namespace engine

class PostEffectBase : public engine::Component {
 public:
  static constexpr const char* kShaderBundle = "shaders";
  static constexpr const char* kBlurShader = "RadialBlurShader2";

  std::shared_ptr<engine::Shader> shader;
  std::shared_ptr<engine::Material> _material;

  std::shared_ptr<engine::Material> _Material();
  std::shared_ptr<engine::Material> GenerateMaterial(const std::shared_ptr<engine::Shader>& shader);
};

class RadialBlurEffect2 : public PostEffectBase {
 public:
  float blurFactor = 0.1f;
  float lerpFactor = 2;
  int32_t downSampleFactor = 2;
  engine::Vector2 blurCenter{0.5f, 0.5f};

  // One draw of the image step: from, to, the shader pass (-1: a copy).
  struct Draw {
    const engine::RenderTexture* from = nullptr;
    const engine::RenderTexture* to = nullptr;
    int pass = -1;
    int32_t toWidth = 0, toHeight = 0;
  };
  std::vector<Draw> lastDraws;

  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination);

 private:
  void Blit(const engine::RenderTexture& from, engine::RenderTexture& to, int pass);
};

class FootPrintCameraGeneator : public engine::Component {
 public:
  static constexpr const char* kReplacementShader = "Unlit/ReplaceShadowRender";
  int32_t shadowCasterLayer = 0;
  std::shared_ptr<engine::RenderTexture> _renderTex;

 protected:
  void Awake() override;
  void Start() override;
};

class FollowMainCamera : public engine::Component {
 public:
  engine::Vector3 offset{0, 2, 0};

 protected:
  void LateUpdate() override;
};

struct SkyWeatherPatch {
  static constexpr const char* kAdvancedSkyShader = "SkyWeather/Sky";
  static constexpr const char* kProceduralSkyShader = "Skybox/Procedural";
  static void SwitchCloud(engine::SkyWeather* system, bool on);
  static void SwitchSky(engine::SkyWeather* system, bool advance);
  static void SwitchStar(engine::SkyWeather* system, bool on);
};

void RegisterRenderEffects();
