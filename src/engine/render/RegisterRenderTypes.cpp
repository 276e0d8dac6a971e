/*
 * Tells the serialized-field system how to fill the render components from JSON.
 * RegisterRenderTypes binds each component's JSON keys to its private members, which it reaches as
 * a friend of those classes. Values that need more than a plain conversion get their own readers:
 * terrain data and post-processing profiles through FieldJson specialisations, material lists and
 * meshes through AddReader. Names of materials and textures are resolved against the bundles
 * loaded at the moment of reading, so those bundles have to be open before the template or scene
 * is read.
 */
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
#include "engine/core/OnceRegistration.h"

namespace engine {

// A terrain's data written inline in its scene:
//   {"name": "...", "heightmapResolution": 129, "size": [x, y, z],
//    "heights": [[row 0], [row 1], ...]          (0..1 of size.y; absent: flat 0)
//    "layers": [{"name", "diffuseTexture", "normalMapTexture", "tileSize"}, ...],
//    "alphamapResolution": 16,
//    "alphamaps": [[[w0, w1, ...] per column] per row]   (absent: all on layer 0)}
// Layer textures are looked up by name among the open bundles; a name no
// open bundle holds leaves the texture unset.
template <>
struct FieldJson<std::shared_ptr<TerrainData>> {
  static constexpr bool kSupported = true;
  // Builds the terrain in a local object and moves it to out only at the end, so a read that fails
  // halfway leaves the field as it was. A JSON null is valid and clears the field. The order
  // matters: each resolution is checked and set before the samples that depend on it, and the
  // layers are read before the alpha maps, whose depth is the layer count.
  static bool Read(const nlohmann::json& v, std::shared_ptr<TerrainData>& out, const FieldReadContext&,
                   std::string* error) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_object()) return detail::Fail(error, "is not a terrain data object");
    auto data = std::make_shared<TerrainData>();
    data->name = v.value("name", std::string());
    const int32_t resolution = v.value("heightmapResolution", 33);
    // Checked before the grids are sized from it, which bounds the memory a scene can ask for:
    // 4097 x 4097 floats is about 67 MB. Two lines are the least that enclose a cell.
    if (resolution < 2 || resolution > 4097) return detail::Fail(error, "has a height-map resolution out of range");
    data->SetHeightmapResolution(resolution);
    if (v.contains("size")) {
      float size[3];
      if (!detail::ReadFloats(v["size"], size, 3, error)) return false;
      data->SetSize({size[0], size[1], size[2]});
    }
    if (v.contains("heights")) {
      const auto& rows = v["heights"];
      // The grid is square and has to be given whole: with the default resolution of 33, that is
      // 33 rows of 33 numbers. Short data is refused rather than padded.
      if (!rows.is_array() || static_cast<int32_t>(rows.size()) != resolution)
        return detail::Fail(error, "has heights that are not one row per height-map line");
      Grid2D<float> heights(resolution, resolution);
      for (int32_t y = 0; y < resolution; ++y) {
        const auto& row = rows[static_cast<size_t>(y)];
        if (!row.is_array() || static_cast<int32_t>(row.size()) != resolution)
          return detail::Fail(error, "has a height row of the wrong length");
        // Reads a whole row in one go through the address of its first sample, which relies on
        // Grid2D keeping the samples of a row next to each other. The row length was checked just
        // above, so the count matches the grid's width.
        if (!detail::ReadFloats(row, &heights.at(y, 0), static_cast<size_t>(resolution), error)) return false;
      }
      data->SetHeights(0, 0, heights);
    }
    if (v.contains("layers")) {
      if (!v["layers"].is_array()) return detail::Fail(error, "has layers that are not a list");
      for (const auto& entry : v["layers"]) {
        TerrainLayer layer;
        layer.name = entry.value("name", std::string());
        layer.diffuseTexture = entry.value("diffuseTexture", std::string());
        layer.normalMapTexture = entry.value("normalMapTexture", std::string());
        if (entry.contains("tileSize")) {
          float tile[2];
          if (!detail::ReadFloats(entry["tileSize"], tile, 2, error)) return false;
          layer.tileSize = {tile[0], tile[1]};
        }
        // Does not stop at the first bundle with a match, since the diffuse and normal textures
        // may come from different bundles. The checks for an already found texture keep the first
        // match of each, and an empty name is not looked up at all.
        for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
          if (!layer.diffuse && !layer.diffuseTexture.empty())
            layer.diffuse = bundle->LoadAsset<Texture2D>(layer.diffuseTexture);
          if (!layer.normalMap && !layer.normalMapTexture.empty())
            layer.normalMap = bundle->LoadAsset<Texture2D>(layer.normalMapTexture);
        }
        // The position in this list is the layer's index in the alpha maps: the first entry gets
        // w0, the second w1.
        data->terrainLayers.push_back(std::move(layer));
      }
    }
    const int32_t alphaResolution = v.value("alphamapResolution", 16);
    if (alphaResolution < 1 || alphaResolution > 4096) return detail::Fail(error, "has an alpha-map resolution out of range");
    data->SetAlphamapResolution(alphaResolution);
    // Asked for only now that the layers are in. Without layers there is nothing to weigh, so an
    // "alphamaps" key is then ignored and no maps are set.
    const int32_t layers = data->alphamapLayers();
    if (layers > 0) {
      Grid3D maps(alphaResolution, alphaResolution, layers);
      if (v.contains("alphamaps")) {
        const auto& rows = v["alphamaps"];
        if (!rows.is_array() || static_cast<int32_t>(rows.size()) != alphaResolution)
          return detail::Fail(error, "has alpha maps that are not one row per alpha-map line");
        for (int32_t y = 0; y < alphaResolution; ++y) {
          const auto& row = rows[static_cast<size_t>(y)];
          if (!row.is_array() || static_cast<int32_t>(row.size()) != alphaResolution)
            return detail::Fail(error, "has an alpha-map row of the wrong length");
          // Each column holds one weight per layer, read straight into the cell. With 3 layers,
          // column 2 fills at(y, 2, 0) to at(y, 2, 2), so Grid3D has to keep the layers of a cell
          // next to each other. The weights are stored as given; nothing here makes them add up to
          // 1.
          for (int32_t x = 0; x < alphaResolution; ++x)
            if (!detail::ReadFloats(row[static_cast<size_t>(x)], &maps.at(y, x, 0), static_cast<size_t>(layers), error))
              return false;
        }
      } else {
        // Layer 0 gets full weight in every cell, so a terrain with layers but no maps shows its
        // first layer all over.
        for (int32_t y = 0; y < alphaResolution; ++y)
          for (int32_t x = 0; x < alphaResolution; ++x) maps.at(y, x, 0) = 1;
      }
      data->SetAlphamaps(0, 0, maps);
    }
    out = std::move(data);
    return true;
  }
};

// A volume's starting profile, written inline in its template:
// {"name": "main", "bloom": {...}, ...} (see PostProcess.h).
template <>
struct FieldJson<std::shared_ptr<PostProcessProfile>> {
  static constexpr bool kSupported = true;
  // Checks the shape and the name here and leaves the effects to PostProcessProfile::FromJson, so
  // inline profiles and text assets share one format. A missing name becomes an empty one, and
  // null clears the field.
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
      // FromJson takes text, so the parsed object is written out again, its "name" key included.
      // It reports faults by throwing, while field readers return false with a message; the catch
      // turns one into the other, and out keeps its old value because the assignment never
      // happens.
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
  // Set before the work rather than after it, so a call made while registration is still running
  // returns at once as well.
  done = true;
  const engine::OnceRegistration once;

  // Fields every renderer has (the lambda shares this function's access to
  // Renderer's private members).
  const auto RendererFields = [](auto& b) {
    // The builder is a generic parameter because each component registers with its own class,
    // while these members belong to the shared Renderer base. A field added here reaches every
    // renderer registered below.
    b.Field("shadowCastingMode", &Renderer::shadowCastingMode_)
        .Field("receiveShadows", &Renderer::receiveShadows_)
        .Field("sortingOrder", &Renderer::sortingOrder_)
        .Field("materials", &Renderer::materials_);
  };

  // The strings are the keys templates are written with. A member can be renamed freely, but
  // changing a string stops existing templates from setting that field.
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
        // Collected in a local list and moved into the field once every name is resolved, so a bad
        // entry leaves the old materials in place. Order and repeats are kept, and an empty list
        // clears the field.
        std::vector<std::shared_ptr<Material>> materials;
        for (const auto& entry : value) {
          if (!entry.is_string()) return detail::Fail(error, "holds a material name that is not a text");
          std::shared_ptr<Material> found;
          for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
            if ((found = bundle->LoadAsset<Material>(entry.get<std::string>()))) break;
          }
          // One unknown name fails the whole list, unlike a terrain layer's texture, which is just
          // left unset. Dropping the entry would shift the materials after it to other positions.
          if (!found) return detail::Fail(error, "names no material of an open bundle: " + entry.get<std::string>());
          materials.push_back(std::move(found));
        }
        *static_cast<std::vector<std::shared_ptr<Material>>*>(field) = std::move(materials);
        return true;
      });
  // A mesh written out in the template (MeshJson.h).
  SerializedFields::AddReader<std::shared_ptr<Mesh>>(
      [](const nlohmann::json& value, void* field, const FieldReadContext&, std::string* error) {
        // ReadMeshJson fills in the error itself, so a null result only has to be passed on as a
        // failure.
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
    // The mesh goes through the same reader as MeshFilter's, since both members are shared
    // pointers to a Mesh.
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
      .Field("treeDistance", &Terrain::treeDistance_)
      .Field("terrainData", &Terrain::terrainData_);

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
  // The material is not among the fields; a projector gets it through SetMaterial.
  SerializedFields::Register<Projector>("Projector")
      .Field("orthographic", &Projector::orthographic_)
      .Field("orthographicSize", &Projector::orthographicSize_)
      .Field("fieldOfView", &Projector::fieldOfView_)
      .Field("aspectRatio", &Projector::aspectRatio_)
      .Field("nearClipPlane", &Projector::nearClipPlane_)
      .Field("farClipPlane", &Projector::farClipPlane_)
      .Field("ignoreLayers", &Projector::ignoreLayers_);
  // sharedProfile is read by the FieldJson specialisation above. The volume's own profile is not a
  // field, so a volume blends with the shared one until it is given a copy.
  SerializedFields::Register<PostProcessVolume>("PostProcessVolume")
      .Field("isGlobal", &PostProcessVolume::isGlobal_)
      .Field("weight", &PostProcessVolume::weight_)
      .Field("priority", &PostProcessVolume::priority_)
      .Field("blendDistance", &PostProcessVolume::blendDistance_)
      .Field("sharedProfile", &PostProcessVolume::sharedProfile_);
  // The resources are not a field, so a layer read from a template reports isInitialized() as
  // false until Init is called.
  SerializedFields::Register<PostProcessLayer>("PostProcessLayer")
      .Field("volumeLayer", &PostProcessLayer::volumeLayer_)
      .Field("volumeTrigger", &PostProcessLayer::volumeTrigger_);
}

}  // namespace engine
