// The map pictures (city, monster-area and weather-zone colours), the copy
// areas and the monster-area test.

#include <cmath>
#include <cstdio>

#include "actors/CharacterManager.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowManager.h"
#include "world/MapWorld.h"
#include "world/WinMinMap.h"

namespace {

// Packs red, green and blue into one number, the key for the city lookup and the monster tip:
// (255, 128, 0) becomes 16711680 + 32768 + 0 = 16744448. Alpha is left out.
int32_t Packed(engine::Color c) {
  const engine::Color32 c32 = engine::Color32::FromColor(c);
  return c32.r * 65536 + c32.g * 256 + c32.b;
}

bool IsCopyMap(const Config::MapData* map) { return map && map->map_type != 1; }

}  // namespace

void MapWorld::LoadPictures(const std::string& mapRes, bool globalMap) {
  engine::Component* owner = view.SceneComponent();
  if (!owner) return;
  auto picture = [](const std::shared_ptr<engine::Asset>& asset) -> std::shared_ptr<engine::PixelTexture2D> {
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
    return texture ? engine::PixelTexture2D::FromAsset(*texture) : nullptr;
  };
  // The callbacks keep a bare pointer to this world, so it has to live until the routines on the
  // scene's component have ended. An asset that is missing or of another kind gives null, and the
  // picture held so far stays.
  auto weather = [this, picture](std::shared_ptr<engine::Asset> asset) {
    if (auto texture = picture(asset)) weatherZoneTexture = texture;
  };
  owner->StartRoutine(BundleLoader::LoadAssetAsync("json", mapRes + "_weather", weather, engine::AssetKind::Texture2D));
  auto city = [this](std::shared_ptr<engine::Asset> asset) {
    auto bytes = std::dynamic_pointer_cast<engine::TextAsset>(asset);
    if (!bytes) return;
    auto texture = std::make_shared<engine::PixelTexture2D>("minmap_city", 512, 512, engine::TextureFormat::R8, false);
    texture->LoadImage(bytes->bytes());
    _mapColorTexture2D = texture;
  };
  owner->StartRoutine(BundleLoader::LoadAssetAsync("minmap", mapRes + "_minmap", city, engine::AssetKind::TextAsset));
  if (!globalMap) return;
  // The old picture goes before the load starts, so MonsterAreaStep stays idle until the new one
  // arrives instead of testing against outdated colours.
  monsterColorTexture2D = nullptr;
  auto monster = [this, picture](std::shared_ptr<engine::Asset> asset) {
    if (auto texture = picture(asset)) monsterColorTexture2D = texture;
  };
  owner->StartRoutine(
      BundleLoader::LoadAssetAsync("json", mapRes + "_MonsterSpawn", monster, engine::AssetKind::Texture2D));
}

engine::Vector2Int MapWorld::GetPosInImage(int32_t imageWidth, int32_t imageHeight, engine::Vector3 worldpos) const {
  const Config::MapData* map = view.MapConfig();
  if (!map) return {};
  const Config::Array<float>* c1 = &map->offset_1;
  const Config::Array<float>* c2 = &map->offset_2;
  // Inside a copy area the picture covers that area alone, so its corners replace those of the
  // whole map.
  if (IsCopyMap(map) && copyZone) {
    c1 = &copyZone->offset_1;
    c2 = &copyZone->offset_2;
  }
  if (c1->size() < 2 || c2->size() < 2) return {};
  const float spanX = std::fabs((*c1)[0] - (*c2)[0]);
  const float spanZ = std::fabs((*c1)[1] - (*c2)[1]);
  // Coincident corners give no picture scale: the corner pixel instead of
  // a division by zero.
  if (spanX == 0 || spanZ == 0) return {};
  // offset_1 is the picture's origin and has to be the lower corner, since the spans carry no
  // sign. With x corners -128 and 128 and a width of 512 the scale is 2: x = 0 gives 256 and x =
  // -128 gives 0. The result is not clamped, so x = 200 gives 656, beyond the picture.
  return {static_cast<int32_t>(std::trunc(static_cast<float>(imageWidth) / spanX * (worldpos.x - (*c1)[0]))),
          static_cast<int32_t>(std::trunc(static_cast<float>(imageHeight) / spanZ * (worldpos.z - (*c1)[1])))};
}

engine::Vector2Int MapWorld::GetTexturePos(const engine::PixelTexture2D* texture, engine::Vector3 pos) const {
  if (!texture) return {};
  return GetPosInImage(texture->width(), texture->height(), pos);
}

engine::Vector2Int MapWorld::GetTexturePos(const engine::RectTransform* rect, engine::Vector3 pos) const {
  if (!rect) return {};
  const engine::Rect r = rect->rect();
  return GetPosInImage(static_cast<int32_t>(r.width), static_cast<int32_t>(r.height), pos);
}

engine::Vector2Int MapWorld::GetTexturePos(const engine::Graphic* image, engine::Vector3 pos) const {
  if (!image) return {};
  return GetTexturePos(image->GetComponent<engine::RectTransform>(), pos);
}

engine::Color MapWorld::GetTextureColor(const engine::PixelTexture2D* texture, engine::Vector3 pos) const {
  // Blue stands for no picture; the callers here test for the picture first, so it does not reach
  // their colour lookups.
  if (!texture) return engine::Color{0, 0, 1, 1};
  const engine::Vector2Int p = GetTexturePos(texture, pos);
  return texture->GetPixel(p.x, p.y);
}

Config::Ptr<Config::CityData> MapWorld::GetCityByPos(engine::Vector3 pos) const {
  if (!_mapColorTexture2D) return nullptr;
  return Config::CityData::GetCityDataByMapAndColor(MapId(), Packed(GetTextureColor(_mapColorTexture2D.get(), pos)));
}

int32_t MapWorld::GetWeatherZoneId(engine::Vector3 pos) const {
  if (!weatherZoneTexture) return 0;
  const engine::Color32 c = engine::Color32::FromColor(GetTextureColor(weatherZoneTexture.get(), pos));
  auto zone = Config::WeatherZone::GetZoneByColor(MapId(), c.r, c.g, c.b);
  return zone ? zone->id : 0;
}

void MapWorld::UpdateCopyZone() {
  const Config::MapData* map = view.MapConfig();
  if (!IsCopyMap(map)) return;
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->ChangeViewToTarget();
  engine::SceneObject* own = CharacterManager::MyCharacterObject();
  if (!own) return;
  // The rows are gathered once and kept, so later calls test only this map's areas. An empty
  // result counts as gathered too, which is why this tests the optional and not the list.
  if (!copyMapDatas) {
    copyMapDatas.emplace();
    for (const auto& [id, row] : Config::CopyMapData::CopyMapDataConfigDic)
      if (row && row->group_id == map->map_id) copyMapDatas->push_back(row);
  }
  const engine::Vector3 p = own->position();
  // Cleared first, so that a position outside all areas falls back to the map's own corners in
  // GetPosInImage.
  copyZone = nullptr;
  for (const auto& row : *copyMapDatas) {
    // Guard: corners of fewer than two values would be read out of range.
    if (row->offset_1.size() < 2 || row->offset_2.size() < 2) continue;
    // Both borders are exclusive: with x corners 0 and 100, a player at 0 or 100 is outside and
    // one at 50 is inside. Where areas overlap, the first row in the list wins.
    if (row->offset_1[0] < p.x && p.x < row->offset_2[0] && row->offset_1[1] < p.z && p.z < row->offset_2[1]) {
      copyZone = row;
      break;
    }
  }
  // The mini map shows the area's picture.
  if (WinMinMap* miniMap = WinMinMap::Instance.get()) miniMap->LoadMap();
}

void MapWorld::MonsterAreaStep() {
  if (engine::Time::frameCount() % 2 == 0 || !monsterColorTexture2D) return;
  engine::SceneObject* own = CharacterManager::MyCharacterObject();
  if (!own) return;
  const int32_t packed = Packed(GetTextureColor(monsterColorTexture2D.get(), own->position()));
  // White is the ground outside the monster areas. The mark is tested so that leaving is announced
  // once and not on each odd frame.
  if (packed == 0xFFFFFF) {
    if (IsInMonsterArea) {
      IsInMonsterArea = false;
      Messenger::Broadcast(GlobalEvent_Type::地图_离开刷怪区域);
    }
    return;
  }
  // With the mark set, walking straight from one coloured area into another raises no new tip;
  // white ground has to come between.
  if (IsInMonsterArea) return;
  // The tip shown marks the area entered; an area the tables do not know
  // shows none and leaves the mark clear, so the next step asks again.
  if (auto manager = WindowManager::Instance())
    IsInMonsterArea = manager->ShowTip_EnterMeetEnemy(packed, 6) != nullptr;
  engine::PlayerPrefs::SetInt("FirstEnterMonsterArea", 1);
  Messenger::Broadcast(GlobalEvent_Type::地图_进入刷怪区域);
}
