#include "engine/render/RegisterRenderTypes.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/SerializedFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshJson.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Terrain.h"

namespace engine {

// A volume's starting profile, written inline in its template:
// {"name": "main", "bloom": {...}, ...} (see PostProcess.h).
template <>
struct FieldJson<std::shared_ptr<PostProcessProfile>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, std::shared_ptr<PostProcessProfile>& out, const FieldReadContext&,
                   std::string* error) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_object()) return detail::Fail(error, "is not a profile object");
    const auto name = v.find("name");
    if (name != v.end() && !name->is_string()) return detail::Fail(error, "has a name that is not a text");
    try {
      out = PostProcessProfile::FromJson(name != v.end() ? name->get<std::string>() : std::string(), v.dump());
    } catch (const std::exception& e) {
      return detail::Fail(error, e.what());
    }
    return true;
  }
};

void RegisterRenderTypes() {
  static bool done = false;
  if (done) return;
  done = true;

  // Fields every renderer has (the lambda shares this function's access to
  // Renderer's private members).
  const auto RendererFields = [](auto& b) {
    b.Field("shadowCastingMode", &Renderer::shadowCastingMode_)
        .Field("receiveShadows", &Renderer::receiveShadows_)
        .Field("sortingOrder", &Renderer::sortingOrder_)
        .Field("materials", &Renderer::materials_);
  };

  SerializedFields::Register<Camera>("Camera")
      .Field("clearFlags", &Camera::clearFlags_)
      .Field("backgroundColor", &Camera::backgroundColor_)
      .Field("rect", &Camera::rect_)
      .Field("nearClipPlane", &Camera::nearClipPlane_)
      .Field("farClipPlane", &Camera::farClipPlane_)
      .Field("fieldOfView", &Camera::fieldOfView_)
      .Field("orthographic", &Camera::orthographic_)
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Field("depth", &Camera::depth_)
      .Field("cullingMask", &Camera::cullingMask_);

  SerializedFields::Register<Light>("Light")
      .Field("type", &Light::type_)
      .Field("color", &Light::color_)
      .Field("intensity", &Light::intensity_)
      .Field("range", &Light::range_)
      .Field("spotAngle", &Light::spotAngle_)
      .Field("shadows", &Light::shadows_)
      .Field("shadowResolution", &Light::shadowResolution_)
      .Field("renderMode", &Light::renderMode_)
      .Field("cullingMask", &Light::cullingMask_);

  // Materials by asset name, found among the open bundles (the first bundle
  // that has one of that name).
  SerializedFields::AddReader<std::vector<std::shared_ptr<Material>>>(
      [](const nlohmann::json& value, void* field, const FieldReadContext&, std::string* error) {
        if (!value.is_array()) return detail::Fail(error, "is not a list of material names");
        std::vector<std::shared_ptr<Material>> materials;
        for (const auto& entry : value) {
          if (!entry.is_string()) return detail::Fail(error, "holds a material name that is not a text");
          std::shared_ptr<Material> found;
          for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
            if ((found = bundle->LoadAsset<Material>(entry.get<std::string>()))) break;
          }
          if (!found) return detail::Fail(error, "names no material of an open bundle: " + entry.get<std::string>());
          materials.push_back(std::move(found));
        }
        *static_cast<std::vector<std::shared_ptr<Material>>*>(field) = std::move(materials);
        return true;
      });
  // A mesh written out in the template (MeshJson.h).
  SerializedFields::AddReader<std::shared_ptr<Mesh>>(
      [](const nlohmann::json& value, void* field, const FieldReadContext&, std::string* error) {
        auto mesh = ReadMeshJson(value, error);
        if (!mesh) return false;
        *static_cast<std::shared_ptr<Mesh>*>(field) = std::move(mesh);
        return true;
      });
  SerializedFields::Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh_);

  {
    auto b = SerializedFields::Register<MeshRenderer>("MeshRenderer");
    RendererFields(b);
  }
  {
    auto b = SerializedFields::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RendererFields(b);
    b.Field("bones", &SkinnedMeshRenderer::bones_)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone_)
        .Field("mesh", &SkinnedMeshRenderer::mesh_);
  }
  {
    auto b = SerializedFields::Register<LineRenderer>("LineRenderer");
    RendererFields(b);
    b.Field("positions", &LineRenderer::positions_)
        .Field("startWidth", &LineRenderer::startWidth_)
        .Field("endWidth", &LineRenderer::endWidth_)
        .Field("startColor", &LineRenderer::startColor_)
        .Field("endColor", &LineRenderer::endColor_)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .Field("loop", &LineRenderer::loop_);
  }

  SerializedFields::Register<Terrain>("Terrain")
      .Field("drawHeightmap", &Terrain::drawHeightmap_)
      .Field("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage_)
      .Field("heightmapPixelError", &Terrain::heightmapPixelError_)
      .Field("basemapDistance", &Terrain::basemapDistance_)
      .Field("detailObjectDistance", &Terrain::detailObjectDistance_)
      .Field("detailObjectDensity", &Terrain::detailObjectDensity_)
      .Field("treeDistance", &Terrain::treeDistance_);

  SerializedFields::Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration_)
      .Field("loop", &ParticleSystem::loop_)
      .Field("startDelay", &ParticleSystem::startDelay_)
      .Field("startLifetime", &ParticleSystem::startLifetime_)
      .Field("startSize", &ParticleSystem::startSize_)
      .Field("startSpeed", &ParticleSystem::startSpeed_)
      .Field("rateOverTime", &ParticleSystem::rateOverTime_)
      .Field("maxParticles", &ParticleSystem::maxParticles_)
      .Field("simulationSpeed", &ParticleSystem::simulationSpeed_)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime_)
      .Field("playOnAwake", &ParticleSystem::playOnAwake_);
  {
    auto b = SerializedFields::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    RendererFields(b);
  }
  SerializedFields::Register<Projector>("Projector")
      .Field("orthographic", &Projector::orthographic_)
      .Field("orthographicSize", &Projector::orthographicSize_)
      .Field("fieldOfView", &Projector::fieldOfView_)
      .Field("aspectRatio", &Projector::aspectRatio_)
      .Field("nearClipPlane", &Projector::nearClipPlane_)
      .Field("farClipPlane", &Projector::farClipPlane_)
      .Field("ignoreLayers", &Projector::ignoreLayers_);
  SerializedFields::Register<PostProcessVolume>("PostProcessVolume")
      .Field("isGlobal", &PostProcessVolume::isGlobal_)
      .Field("weight", &PostProcessVolume::weight_)
      .Field("priority", &PostProcessVolume::priority_)
      .Field("blendDistance", &PostProcessVolume::blendDistance_)
      .Field("sharedProfile", &PostProcessVolume::sharedProfile_);
  SerializedFields::Register<PostProcessLayer>("PostProcessLayer")
      .Field("volumeLayer", &PostProcessLayer::volumeLayer_)
      .Field("volumeTrigger", &PostProcessLayer::volumeTrigger_);
}

}  // namespace engine
