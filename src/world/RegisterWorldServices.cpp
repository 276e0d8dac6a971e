#include "world/RegisterWorldServices.h"

#include "engine/core/ComponentRegistry.h"
#include "world/GraphicSettings.h"
#include "world/MapGrid.h"
#include "world/Streamer.h"
#include "world/WeatherLimit.h"
#include "world/terrain/TerrainCullingSystem.h"

void RegisterWorldServices() {
  static bool done = false;
  if (done) return;
  done = true;
  Streamer::Register();
  WeatherLimit::Register();
  TerrainCullingSystem::Register();
  engine::ComponentRegistry::Register<Chest>("Chest");
  engine::ComponentRegistry::Register<PostcardTrigger>("PostcardTrigger");
  GraphicSettings::InstallMainHooks();
}
