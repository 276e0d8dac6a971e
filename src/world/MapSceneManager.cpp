#include "world/MapSceneManager.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "boot/update/UILoading.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "model/Chat.h"
#include "net/Messenger.h"
#include "protocol/ExtendPB.h"
#include "protocol/map/NDCMap.h"
#include "protocol/map/NDCWorldLevel.h"
#include "protocol/social/NDCSocial.h"
#include "qz/Logger.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowInfo.h"
#include "world/GraphicSettings.h"
#include "world/MainMapScene.h"

namespace {

constexpr const char* kSceneBundle = "mainscene";

void CloseLoadingWindow() {
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto loading = manager->GetWinInfo<UILoading>()) loading->Close();
}

}  // namespace

MapSceneManager& MapSceneManager::Sington() {
  static MapSceneManager* instance = new MapSceneManager();
  return *instance;
}

void MapSceneManager::Register() {
  MainMapScene::Register();
  NDCMap::Register();
  NDCWorldLevel::Register();
  NDCSocial::Register();
  NDCMap::Hooks::gotoMap = [](const Pb::Map_Enter& msg, WindowManager::Winopencallback callback) {
    Sington().GotoMap(msg, std::move(callback));
  };
  NDCMap::Hooks::hasMapScene = [] { return static_cast<bool>(Sington().nowMapScene); };
  NDCMap::Hooks::createBattle = [](const MapScene::Packet& packet) {
    if (MapScene* scene = Sington().nowMapScene.get()) scene->OnCreateBattle(packet);
  };
  // A chat line's field-position attachment names the city of the current
  // map that holds the position; without a map scene the line cannot be
  // named (the chat shows its error text).
  Model::Chat::cityAtPos = [](float x, float y, float z) -> std::optional<std::string> {
    MapScene* scene = Sington().nowMapScene.get();
    if (!scene || !scene->world) throw std::runtime_error("no current map scene");
    auto city = scene->world->GetCityByPos({x, y, z});
    if (!city) return std::nullopt;
    return city->city_name;
  };
}

void MapSceneManager::ResetForTesting() {
  Sington().nowMapScene = {};
  Sington().sceneName.clear();
}

void MapSceneManager::GotoMap(const Pb::Map_Enter& pbmsg, WindowManager::Winopencallback winopencallback) {
  GMEvent::SendOncePerDevice("创角_开始加载地图");
  auto mapData = Config::MapData::GetMapItem(pbmsg.mapid());
  if (!mapData || mapData->map_res.empty()) {
    // The map table has no such map (id 0 finds only the table's unnamed
    // placeholder, which has no scene to load): the player stays where it
    // is, and so does the screen's sleep setting (nothing would set it
    // back).
    Qz::Logger::LogErrorFormat("进入地图：未知地图，mapID：{0}", pbmsg.mapid());
    return;
  }
  MapScene* current = nowMapScene.get();
  const bool sameMap = current && current->mapConfig && current->mapConfig->map_id == pbmsg.mapid();
  const std::string address = ExtendPB::ToText(pbmsg.address());
  if (!sameMap && !MapScene::SplitAddress(address)) {
    // A new map without a map server to log in to would never finish
    // loading: the player stays on the map it stands on, as for a map the
    // table lacks.
    Qz::Logger::LogErrorFormat("地图地址无效: {0}，mapID：{1}", address, pbmsg.mapid());
    return;
  }
  GraphicSettings::SetNeverSleep(true);
  Qz::Logger::LogFormat("进入地图：{0}，mapID：{1}", Main::TextOf(mapData->map_name), pbmsg.mapid());

  if (sameMap) {
    Qz::Logger::Log("当前已在此地图，不切换");
    current->InitData(pbmsg, true);
    if (auto client = current->mapClient) {
      client->SetneedReconnect(true);
      client->ReConnect(0);
    }
    current->OnGameClientConnected();
    if (winopencallback) winopencallback(nullptr);
    return;
  }

  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) {
    Qz::Logger::LogError("GotoMap: no window manager");
    return;
  }
  MapScene::loadingTrace.clear();
  auto message = std::make_shared<Pb::Map_Enter>(pbmsg);
  WindowManager::Winopencallback opened(
      [this, message, mapData, winopencallback](MainWin*) { OnLoadingOpen(message, mapData, winopencallback); });
  // The loading window of an entry that never finished (its map server
  // refuses the connection) may still be up: a second open of it is
  // ignored, so this entry would be lost and the player left behind the
  // loading window for good. The entry goes on behind the window already
  // there, at once or when it has opened.
  if (const auto loading = manager->GetWinInfo<UILoading>()) {
    if (loading->Win())
      opened(loading->Win());
    else
      loading->Set_Callback(std::move(opened));
  } else {
    manager->CreateLoadingWin(std::move(opened));
  }
  Messenger::Broadcast(kUnlockCheckEvent);
}

void MapSceneManager::OnLoadingOpen(std::shared_ptr<Pb::Map_Enter> pbmsg, std::shared_ptr<Config::MapData> mapData,
                                    WindowManager::Winopencallback winopencallback) {
  if (winopencallback) winopencallback(nullptr);
  if (Main* main = Main::Existing())
    if (engine::Camera* camera = main->DefaultMainCamera.get()) camera->SetEnabled(false);
  if (MapScene* old = nowMapScene.get()) engine::Destroy(old->gameObject());
  nowMapScene = {};
  sceneName = mapData->map_res;
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  MapScene::SetLoading(0.3f);
  BundleLoader::VoidLoadSceneAsync(kSceneBundle, sceneName, false,
                                   [this, pbmsg, mapData] { OnSceneLoaded(pbmsg, mapData); });
}

void MapSceneManager::OnSceneLoaded(std::shared_ptr<Pb::Map_Enter> pbmsg, std::shared_ptr<Config::MapData> mapData) {
  const engine::LoadedScene scene = engine::SceneManager::GetSceneByName(sceneName);
  if (!scene.isLoaded() || !scene.IsValid()) {
    // Guard: a scene that never loads is given up by the loader, which then
    // calls back without it; with no map to build, the loading window closes
    // rather than covering the screen for good.
    Qz::Logger::LogErrorFormat("地图场景加载失败：{0}", sceneName);
    CloseLoadingWindow();
    return;
  }
  if (Main* main = Main::Existing()) main->CheckSoundBanks();
  if (engine::SceneObject* camera = engine::SceneObject::FindRootByPath("/Camera")) engine::Destroy(camera);
  auto* object = engine::SceneObject::Create("MapScene");
  auto* component = object->AddComponent<MainMapScene>();
  component->InitConfig(mapData);
  nowMapScene = engine::Ref<MapScene>(component);
  component->InitData(*pbmsg, false);
}

void MapSceneManager::GoEmptyScene() {
  if (MapScene* scene = nowMapScene.get()) engine::Destroy(scene->gameObject());
  nowMapScene = {};
  BundleLoader::LoadEmptyScene();
}
