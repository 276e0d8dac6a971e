// GraphicSettings::UpdateTerrain: the terrain meshes and materials of an
// open-world map scene, and the Mesh / Builtin switch. See GraphicSettings.h
// and TerrainMeshes.h.

#include "world/terrain/TerrainMeshes.h"

#include <algorithm>
#include <chrono>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/Material.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScopeExit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/TextureTools.h"
#include "engine/system/BinaryReader.h"
#include "engine/system/GC.h"
#include "engine/system/LayerMask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "qz/ToolsInner.h"
#include "world/GraphicSettings.h"
#include "world/MapSceneManager.h"
#include "world/MapWorld.h"
#include "world/terrain/TerrainCullingSystem.h"
#include "world/terrain/TerrainToMesh.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds since `since`, the fraction cut off. The steady clock keeps a change of the
// system time from bending the figure.
std::string Elapsed(Clock::time_point since) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
  return std::to_string(ms) + "ms";
}

// The terrain's splat textures as pixel copies (linear colour).
std::vector<std::shared_ptr<engine::PixelTexture2D>> CopySplats(const engine::TerrainData& data) {
  std::vector<std::shared_ptr<engine::PixelTexture2D>> copies;
  const int32_t n = data.alphamapResolution();
  // One copy per control texture, keeping the index: copy 0 holds the weights of layers 0 to 3 in
  // its four channels, copy 1 those of layers 4 to 7.
  for (int32_t t = 0; t < data.alphamapTextureCount(); ++t) {
    auto copy = std::make_shared<engine::PixelTexture2D>("new:splat" + std::to_string(t), n, n,
                                                         engine::TextureFormat::RGBA32, true);
    for (int32_t y = 0; y < n; ++y)
      for (int32_t x = 0; x < n; ++x) copy->SetPixel(x, y, data.GetAlphamapTexturePixel(t, x, y));
    copy->Apply();
    copies.push_back(std::move(copy));
  }
  return copies;
}

}  // namespace

// Takes a fresh snapshot on each call. Without a map scene the result tests false, because `world`
// and `MeshGened` stay null. Callers ask again after a wait instead of keeping the old raw
// pointers.
TerrainMapScene TerrainMeshes::Current() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (!scene) return {};
  return {engine::Ref<engine::Component>(scene), scene->world.get(), &scene->MeshGened, scene->MeshBundle(),
          scene->mapConfig != nullptr};
}

// Without a loaded template this leaves the material as it is, so the caller must fill
// `weathermatTemplate` first for the snow layer to arrive.
void GraphicSettings::CopyWeatherMat(engine::Material& material) {
  const engine::Material* from = weathermatTemplate.get();
  if (!from) return;
  material.SetColor("_SnowLayerColor", from->GetColor("_SnowLayerColor"));
  for (const char* name : {"_SnowLayerTex", "_SnowLayerBump"}) {
    material.SetTexture(name, from->GetTexture(name));
    // Scale and offset travel with the texture, as (scale.xy, offset.xy).
    const std::string st = std::string(name) + "_ST";
    // A template without the property gets scale 1 and offset 0, which maps the texture unchanged.
    material.SetVector(st, from->HasProperty(st) ? from->GetVector(st) : engine::Vector4{1, 1, 0, 0});
  }
}

// Works in three stages: make meshes and materials per terrain (skipped once `MeshGened` is set),
// attach the meshes to their zones, then show or hide them. Builtin mode goes straight to the last
// stage. The routine gives up control many times, so after a wait it tests the terrain's Ref or
// fetches the scene anew before going on.
engine::Routine GraphicSettings::UpdateTerrain() {
  TerrainMapScene scene = TerrainMeshes::Current();
  if (!scene || !scene.hasMapConfig) co_return;
  // One run at a time: two runs at once would share the dictionaries below,
  // the second clearing what the first is filling, so that a terrain got its
  // meshes twice (both sets drawn, one set lost to the attach pass).
  while (TerrainMeshes::running) co_await engine::NextFrame();
  // The wait above may have lasted across a map change, so the snapshot taken before it cannot be
  // used.
  scene = TerrainMeshes::Current();
  if (!scene || !scene.hasMapConfig) co_return;
  TerrainMeshes::running = true;
  // Cleared on every way out, a run stopped with its owner included, so the
  // map start never waits for a run that will not end.
  engine::ScopeExit done{[] {
    ConvertMeshProcessing = false;
    TerrainMeshes::running = false;
  }};

  engine::GC::Collect();
  ConvertMeshProcessing = true;
  using TerrainType = MyQualitySetting::TerrainType;
  const int32_t ground = engine::LayerMask::NameToLayer("Ground");

  if (qualitySetting().terrainType != TerrainType::Builtin) {
    // For a scene whose meshes exist, the dictionaries keep what an earlier run put there. This
    // branch waits for the shader load and then falls through to the attach pass.
    if (*scene.MeshGened) {
      std::shared_ptr<engine::Asset> shader;
      BundleLoader::AssetCallback keep = [&shader](std::shared_ptr<engine::Asset> asset) { shader = std::move(asset); };
      auto load = BundleLoader::LoadAssetAsync(TerrainMeshes::kShaderBundle, TerrainMeshes::kTerrainShader, keep,
                                               engine::AssetKind::Shader);
      co_await load;
    } else {
      terrainMesheObjs.clear();
      terrainMaterials.clear();
      // The loop below suspends, and terrains may be destroyed meanwhile. The list therefore holds
      // Refs, which turn null, and the raw `terrain` pointer counts as valid only after `ref` has
      // been tested following a wait.
      std::vector<engine::Ref<engine::Terrain>> terrains;
      for (engine::Terrain* t : engine::Terrain::activeTerrains()) terrains.emplace_back(t);
      for (const engine::Ref<engine::Terrain>& ref : terrains) {
        engine::Terrain* terrain = ref.get();
        if (!terrain || !terrain->terrainData()) continue;
        const std::string name = terrain->gameObject()->name();
        // A terrain whose name starts with an underscore is left out of the conversion and keeps
        // its heightmap drawing.
        if (!name.empty() && name[0] == '_') continue;

        // Must come before the swap below: the pixels are read from the terrain's present data,
        // and they stand in later for control maps that the bundle does not have.
        auto splats = CopySplats(*terrain->terrainData());
        // The later changes (base map resolution 32, layer list cleared) go to this copy, not to
        // the data the terrain came with. Terrain and collider are both switched to it so that
        // they keep describing the same ground.
        auto copy = Qz::ToolsInner::CopyTerrainData(*terrain->terrainData());
        copy->SetBaseMapResolution(32);
        engine::GC::Collect();
        terrain->SetTerrainData(copy);
        if (auto* collider = terrain->gameObject()->GetComponent<engine::TerrainCollider>())
          collider->SetTerrainData(copy);
        // The material takes two control maps of four channels, hence at most 8 layers. A terrain
        // with 9 is logged and skipped here, before its heightmap drawing is turned off, so it
        // stays visible as a built-in terrain.
        if (copy->terrainLayers.size() >= 9) {
          Qz::Logger::LogErrorFormat("暂不支持地形贴图>8,{0}", name);
          continue;
        }

        co_await engine::NextFrame();
        if (!ref) continue;
        std::shared_ptr<engine::Asset> file;
        {
          BundleLoader::AssetCallback keep = [&file](std::shared_ptr<engine::Asset> asset) { file = std::move(asset); };
          auto load = BundleLoader::LoadAssetAsync(scene.MeshBundle, name + "_mesh", keep, engine::AssetKind::TextAsset);
          co_await load;
        }
        if (!ref) continue;
        const engine::Vector3 origin = terrain->GetPosition();
        bool fromFile = false;
        // The cast gives null for a missing asset as well as for one of another type. Both leave
        // `fromFile` false and lead to the conversion below.
        if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(file)) {
          const auto started = Clock::now();
          std::vector<engine::Ref<engine::SceneObject>> objects;
          try {
            engine::BinaryReader reader(text->bytes());
            const int32_t count = reader.ReadInt32();
            // Guard: each record takes at least 20 bytes; a count beyond that
            // is no mesh file (and would reserve without bound).
            if (count < 0 || static_cast<size_t>(count) > reader.remaining() / 20)
              throw std::invalid_argument("mesh count " + std::to_string(count));
            objects.assign(static_cast<size_t>(count), {});
            // Two lists are filled in step: the dictionary's, which the attach pass reads, and the
            // local one, which the catch block uses to destroy what was made. Both have their full
            // length from the start, so slot i belongs to record i and unfilled slots are null.
            terrainMesheObjs[name] = objects;
            for (int32_t i = 0; i < count; ++i) {
              std::shared_ptr<engine::Mesh> mesh;
              const engine::Vector3 offset = Qz::Tools::GetMeshFromBinaryReader(reader, mesh);
              auto* object = engine::SceneObject::Create(mesh->name);
              // The file stores each mesh's offset from the terrain's corner, so the terrain's own
              // position is added.
              object->SetPosition(origin + offset);
              object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
              object->AddComponent<engine::MeshRenderer>();
              objects[static_cast<size_t>(i)] = object;
              terrainMesheObjs[name][static_cast<size_t>(i)] = object;
              // Spreads the work over frames. With 200 meshes it waits after index 40, 80, 120 and
              // 160, and collects at 160. The collect interval is a multiple of the yield
              // interval; otherwise the inner test would miss some of its turns.
              if (i != 0 && i % TerrainMeshes::kYieldEveryMeshes == 0) {
                co_await engine::NextFrame();
                if (i % TerrainMeshes::kCollectEveryMeshes == 0) engine::GC::Collect();
              }
            }
            // Set after the last record, so an exception at any point before it leaves the flag
            // false and the conversion replaces the partial result.
            fromFile = true;
            Qz::Logger::LogFormat("从文件读取Mesh，耗时 {0}", Elapsed(started));
          } catch (const std::exception& e) {
            // Guard: a file the reader refuses (cut short, corrupt) is treated
            // like a missing one rather than leaving half a terrain.
            Qz::Logger::LogWarningFormat("Terrain mesh file {0}_mesh refused ({1}); converting at run time", name,
                                         e.what());
            // Objects built before the failure are removed at once, since the conversion is about
            // to put a complete set in the same place.
            for (const auto& object : objects)
              if (object) engine::DestroyImmediate(object.get());
            terrainMesheObjs.erase(name);
          }
        }
        if (!ref) continue;
        if (!fromFile) {
          const auto started = Clock::now();
          // Held here as well as by the converter, which drops its own reference when it ends;
          // `objArray` can therefore still be read after the wait.
          auto info = std::make_shared<TerrainToMesh::TerrainConvertInfo>();
          // Cells are one fewer than samples: a resolution of 513 gives 512 / 64 = 8 chunks a
          // side, 64 meshes in all. A resolution of 33 gives 0, which Convert raises to 1.
          const int32_t chunks = (terrain->terrainData()->heightmapResolution() - 1) / TerrainMeshes::kChunkCells;
          info->chunkCountHorizontal = info->chunkCountVertical = chunks;
          auto convert = TerrainToMesh::Convert(terrain, info, false, false);
          co_await convert;
          Qz::Logger::LogFormat("程序生成Mesh，耗时 {0}", Elapsed(started));
          terrainMesheObjs[name] = info->objArray;
        }
        if (!ref) continue;

        Config::OrderedDict<std::string, std::shared_ptr<engine::Asset>> textures;
        {
          BundleLoader::AssetsCallback keep = [&textures](const BundleLoader::AssetDictionary& got) { textures = got; };
          std::vector<std::string> names{name + "_basemap", name + "_control1", name + "_control2"};
          auto load = BundleLoader::LoadAssetsAsync(scene.MeshBundle, names, keep, engine::AssetKind::Texture2D);
          co_await load;
        }
        std::shared_ptr<engine::Shader> shader;
        {
          BundleLoader::AssetCallback keep = [&shader](std::shared_ptr<engine::Asset> asset) {
            shader = std::dynamic_pointer_cast<engine::Shader>(asset);
          };
          auto load = BundleLoader::LoadAssetAsync(TerrainMeshes::kShaderBundle, TerrainMeshes::kTerrainShader, keep,
                                                   engine::AssetKind::Shader);
          co_await load;
        }
        if (!ref) continue;

        // The material.
        std::shared_ptr<engine::Material> material;
        // Without the shader `material` stays null and is stored as null; the attach pass then
        // leaves the renderers' materials alone.
        if (!shader) {
          Qz::Logger::LogError("没有找到Terrain Shader");
        } else {
          material = std::make_shared<engine::Material>(TerrainMeshes::kTerrainShader, shader);
          std::function<std::shared_ptr<engine::Texture2D>(const std::string&)> texture = [&textures](const std::string& key) {
            return std::dynamic_pointer_cast<engine::Texture2D>(textures.Get(key));
          };
          // A base map from the bundle goes first. GenBaseMap is the fallback and reads the layers
          // of the terrain's data, which is `copy` by now, so this has to happen before
          // `copy->terrainLayers` is cleared.
          if (auto basemap = texture(name + "_basemap"))
            material->SetTexture("_BaseMap", basemap);
          else
            material->SetTexture("_BaseMap", TerrainToMesh::GenBaseMap(terrain));
          // The control map from the bundle wins over the pixel copy, whose slot is then emptied
          // to let the copy go. Otherwise the copy itself becomes the material's control map.
          if (auto control = texture(name + "_control1")) {
            material->SetTexture("_Control1", control);
            if (!splats.empty()) splats[0] = nullptr;
          } else if (!splats.empty()) {
            material->SetTexture("_Control1", splats[0]);
          }
          if (splats.size() > 1) {
            if (auto control = texture(name + "_control2")) {
              material->SetTexture("_Control2", control);
              splats[1] = nullptr;
            } else {
              material->SetTexture("_Control2", splats[1]);
            }
          }
          const auto& layers = copy->terrainLayers;
          if (!layers.empty()) {
            std::vector<std::shared_ptr<engine::Texture2D>> diffuse, normal;
            for (const engine::TerrainLayer& layer : layers) {
              if (layer.diffuse) diffuse.push_back(layer.diffuse);
              if (layer.normalMap) normal.push_back(layer.normalMap);
            }
            const engine::Vector3 size = copy->size();
            // Average number of tile repeats along x and z, taken from the first layer and used
            // for the whole material. A 1000 x 1000 terrain with a 10 x 20 tile gives (100 + 50) *
            // 0.5 = 75.
            material->SetFloat("_UVScale", (size.x / layers[0].tileSize.x + size.z / layers[0].tileSize.y) * 0.5f);
            if (!diffuse.empty()) material->SetTextureArray("_Diffuse", Qz::Tools::CreateTextureArray(diffuse, false));
            if (!normal.empty()) material->SetTextureArray("_Normal", Qz::Tools::CreateTextureArray(normal, true));
          }
          // `layers` refers to this same list, so everything read from it, the texture arrays and
          // the UV scale included, has to be done by now.
          copy->terrainLayers.clear();
          // The template is kept once loaded, so later terrains and later runs take the else
          // branch without a load.
          if (!weathermatTemplate) {
            std::shared_ptr<engine::Asset> asset;
            BundleLoader::AssetCallback keep = [&asset](std::shared_ptr<engine::Asset> got) { asset = std::move(got); };
            auto load = BundleLoader::LoadAssetAsync(TerrainMeshes::kShaderBundle, TerrainMeshes::kWeatherTemplate,
                                                     keep, engine::AssetKind::Material);
            co_await load;
            if (auto weather = std::dynamic_pointer_cast<engine::Material>(asset)) {
              weathermatTemplate = weather;
              CopyWeatherMat(*material);
              material->EnableKeyword("Qz_WEATHER_ON");
            } else {
              Qz::Logger::LogError("没有找到天气材质球模板");
            }
          } else {
            CopyWeatherMat(*material);
          }
        }
        terrainMaterials[name] = material;
        // Tested again because loading the template may have waited. Just the heightmap drawing is
        // switched off; the terrain object itself stays.
        if (engine::Terrain* t = ref.get()) t->SetDrawHeightmap(false);
      }
      // The map may have been left while the meshes were made.
      if (scene.scene) *scene.MeshGened = true;
    }

    // Attach pass: every mesh under the cell that holds it.
    scene = TerrainMeshes::Current();
    if (!scene) co_return;
    for (auto& [name, objects] : terrainMesheObjs) {
      if (objects.empty()) continue;
      auto registered = terrainMaterials.find(name);
      const std::shared_ptr<engine::Material> material =
          registered == terrainMaterials.end() ? nullptr : registered->second;
      for (const auto& ref : objects) {
        engine::SceneObject* object = ref.get();
        if (!object) continue;
        object->SetLayer(ground);
        if (auto* renderer = object->GetComponent<engine::MeshRenderer>()) {
          // A material whose name contains "Terrain" is kept. A renderer with another material, or
          // with none, receives the one registered under the terrain's name.
          const auto current = renderer->sharedMaterial();
          if ((!current || current->name().find("Terrain") == std::string::npos) && material)
            renderer->SetSharedMaterial(material);
        }
        if (!object->GetComponent<engine::MeshCollider>()) {
          auto* collider = object->AddComponent<engine::MeshCollider>();
          if (auto* filter = object->GetComponent<engine::MeshFilter>()) collider->SetSharedMesh(filter->sharedMesh());
        }
        // A mesh outside the zones goes to the first zone in the map, so that the visibility loop,
        // which walks zones, still reaches it. With no zones at all it stays without a parent.
        MapGrid* zone = scene.world->GetZoneAtPos(object->position());
        if (!zone && !scene.world->zones.empty()) zone = scene.world->zones.begin()->second.get();
        if (zone) {
          if (engine::SceneObject* container = zone->container.get()) object->SetParent(container, true);
          auto& list = zone->terrainMeshes;
          if (std::none_of(list.begin(), list.end(), [object](const auto& r) { return r.get() == object; }))
            list.emplace_back(object);
        }
        Qz::Tools::AddIOClod(object, 0);
      }
    }
  }

  // Visibility of the meshes.
  scene = TerrainMeshes::Current();
  if (!scene) co_return;
  // The setting is read anew, since it may have been switched while the run waited. The meshes
  // then follow the latest choice, even if the run began under the other one.
  const bool builtin = qualitySetting().terrainType == TerrainType::Builtin;
  for (auto& [key, zone] : scene.world->zones)
    for (const auto& ref : zone->terrainMeshes)
      if (engine::SceneObject* object = ref.get()) object->SetActive(!builtin);

  engine::ShaderGlobals::SetFloat("_BasemapDistance", qualitySetting().basemapDistance);
  TerrainCullingSystem::UpdateAllQualitySet();
  ConvertMeshProcessing = false;
  Main::DoGC();
}
