#include "world/MapActorWorld.h"

#include "engine/sky/SkyWeather.h"
#include "tables/MapTables.h"
#include "world/MapScene.h"

MapActorWorld::MapActorWorld(MapScene* scene) : scene_(scene) {}

int64_t MapActorWorld::NowTime() const { return scene_ ? scene_->NowTime() : ActorWorld::NowTime(); }

bool MapActorWorld::IsInBattle() const { return scene_ && scene_->IsInBattle(); }

int32_t MapActorWorld::MapType() const {
  return scene_ && scene_->mapConfig ? scene_->mapConfig->map_type : ActorWorld::MapType();
}

int32_t MapActorWorld::NowCityId() const { return scene_ ? scene_->nowCityId : 0; }

bool MapActorWorld::IsInMonsterArea() const { return scene_ && scene_->IsInMonsterArea; }

std::optional<std::string> MapActorWorld::CurrentWeatherName() const {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return std::nullopt;
  return sky->currentWeatherName();
}

void MapActorWorld::ChangeWeatherNow(const std::string& name) {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return;
  if (auto type = sky->GetWeatherType(name)) sky->ChangeWeatherInstant(type);
}

std::optional<float> MapActorWorld::RainSoundParameter() const {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return std::nullopt;
  return sky->rainSoundParameter();
}
