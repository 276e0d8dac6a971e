/*
 * Builds the playable map scene step by step and then serves it while the map runs. OnCreate hooks
 * up the guild battle event and three battle result packets; Start launches one long routine that
 * loads assets, opens windows, places NPCs, dungeon entries and bus stations, applies the graphics
 * level, waits for the terrain, then adds scene objects and gates and connects to the map server.
 * Input calls go on to the player's character or its pet, and result packets end in reward tips or
 * popups. The bus station look-ups share the busStations list, which is filled during the start
 * and so is empty before that step.
 */
#include "world/MainMapScene.h"
#include "model/Family.h"

#include "engine/core/Routine.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/ids/DungeonIds.h"
#include "world/MapTransferGate.h"
#include "world/MapTravelSite.h"

#include <cmath>
#include <limits>

#include "actors/Character.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "boot/update/UILoading.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/sky/SkyWeather.h"
#include "engine/system/LayerMask.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "net/TaskKeys.h"
#include "protocol/PbID.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/map/NDCMap.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/DungeonTables.h"
#include "tables/ItemTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/GameCopyTrigger.h"
#include "world/GraphicSettings.h"
#include "world/MapDramas.h"
#include "world/TriggerManager.h"
#include "world/terrain/TerrainToMesh.h"

namespace {

constexpr ClientType kGame = ClientType::Game;

// A path without a name gives an empty string instead of an error; FileName below does the same.
std::string BundleName(BundlePath path) { return WindowFileNames::BundlePathName(static_cast<int>(path)).value_or(""); }
std::string FileName(MainWinFile file) { return WindowFileNames::MainWinFileName(static_cast<int>(file)).value_or(""); }

double Seconds() { return engine::Time::realtimeSinceStartup(); }

// Creates the named parent object on the first call and keeps it in the caller's slot, so later
// calls with that slot return the same object. The name counts only while the slot is empty.
engine::SceneObject* Holder(engine::Ref<engine::SceneObject>& slot, const char* name) {
  if (!slot) slot = engine::Ref<engine::SceneObject>(engine::SceneObject::Create(name));
  return slot.get();
}

}  // namespace

void MainMapScene::Register() { engine::ComponentRegistry::Register<MainMapScene>("MainMapScene"); }

// --- Creation, start, destruction ---

void MainMapScene::OnCreate() {
  listener.AddListener<>(Model::kGuildBattleStateEvent, Messenger::Callback<>(this, &MainMapScene::OnGuildBattleUpdate));
  MapScene::OnCreate();
  using Handler = void (MainMapScene::*)(const Packet&);
  // Each row pairs a message id with a member handler of one common signature. The rows are
  // appended to the scene's command list and that list is then registered, so another packet of
  // this kind needs just a row and a handler.
  const std::pair<PbID::MessageId, Handler> rewards[] = {
      {PbID::Message::FieldBattleFinished, &MainMapScene::OnFieldBattleReward},
      {PbID::Message::FbBattleFinished, &MainMapScene::OnFBBattleReward},
      {PbID::Message::FbFinished, &MainMapScene::OnFBReward},
  };
  ClientNetManager::AppendCommands(commands, kGame, this, rewards);
  ClientNetManager::RegisterCommands(commands);
}

// Returns at once; the building goes on over many frames. Code that needs the finished scene has
// to wait for Inited, not for the return of Start.
void MainMapScene::Start() { StartRoutine(StartRoutineSteps()); }

void MainMapScene::OnMapDestroy() {
  // Drops the subscription made near the end of StartRoutineSteps before the base class tears the
  // map down, so that no condition change reaches a half-destroyed scene. The call is made whether
  // or not the start routine got as far as subscribing.
  UnsubscribeConditionChanges();
  MapScene::OnMapDestroy();
}


// Ends when the window's own opening routine ends, so awaiting callers open their windows one
// after another. The strings and the parameter are taken by value because a coroutine can outlive
// the temporaries it is called with; references could dangle after the first suspension. Without a
// window manager it ends at once and the start goes on without the window.
engine::Routine MainMapScene::OpenWindow(std::string bundle, std::string file, std::string type, int layer,
                                         std::any param) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) co_return;
  auto info = manager->CreateWindow(std::move(bundle), std::move(file), std::move(type));
  info->SetLayer(static_cast<WindowManager::WindowLayer>(layer)).SetShowCoverBack(false);
  // An empty std::any means no parameter: SetParam is then not called at all.
  if (param.has_value()) info->SetParam(std::move(param));
  auto opening = info->OpenIterator();
  co_await opening;
}

// One coroutine for the whole start, with the awaits between the steps letting frames pass. The
// order matters: the NPC step reads ndcMap, the scene objects wait for the terrain that the
// quality step starts, and Inited is set before the connection is opened. The loading value only
// rises along the way: 0.6, 0.8, 0.9, 0.95.
engine::Routine MainMapScene::StartRoutineSteps() {
  using Layer = WindowManager::WindowLayer;
  const int normal = static_cast<int>(Layer::NormalUI);
  // 1. The light-pillar template.
  Qz::Logger::LogFormat("=1= {0}", Seconds());
  MapScene::SetLoading(0.6f);
  {
    // The callback holds a reference to the scene instead of a bare this, because the load can
    // finish after the scene is gone. In that case get() gives null and the asset is dropped.
    engine::Ref<MainMapScene> self(this);
    BundleLoader::AssetCallback stored = [self](std::shared_ptr<engine::Asset> asset) {
      if (MainMapScene* scene = self.get()) scene->guangqiangTemplate = std::move(asset);
    };
    auto load = BundleLoader::LoadAssetAsync("battle", "FX_guangqiang", stored);
    co_await load;
  }
  // 2. The trigger manager (the task-finish cutscenes listen from the first
  // map on), then the joystick; 3, 4: the home window and the name plates.
  TriggerManager::Instance();
  {
    auto open = OpenWindow(BundleName(BundlePath::homeui), FileName(MainWinFile::joystick), "WinJoyStick",
                           static_cast<int>(Layer::SceneUI), {});
    co_await open;
  }
  {
    // The home window receives the map's type as its parameter, or 0 when the map has no config
    // row.
    auto open = OpenWindow(BundleName(BundlePath::homeui), FileName(MainWinFile::home), "WinHome", normal,
                           std::any(mapConfig ? mapConfig->map_type : 0));
    co_await open;
  }
  {
    auto open = OpenWindow(BundleName(BundlePath::commonui), FileName(MainWinFile::scenename), "WinSceneName",
                           static_cast<int>(Layer::SceneUI), {});
    co_await open;
  }
  // 5. NPCs.
  ndcMap = engine::Ref<NDCMap>(NetDataControllerManager::Singleton().GetModel<NDCMap>());
  // Has to follow the ndcMap look-up, since the family leaders are read from that model.
  CreateNpcs();
  co_await engine::NextFrame();
  // 6. Dungeon entries.
  Main::DoGC();
  Qz::Logger::LogFormat("=4= {0}", Seconds());
  if (mapConfig)
    for (const auto& copy : Config::MapData::GetMapCopys(mapConfig->map_id))
      if (copy) CreatGameCopyTrigger(*copy);
  co_await engine::NextFrame();
  // 7, 8.
  CreateBusShipStation();
  co_await engine::NextFrame();
  CreatDropOutPropGroup();
  co_await engine::NextFrame();
  // 9. Quality.
  MapScene::SetLoading(0.8f);
  // Applies the level already in force, so that this map's camera and terrain get its preset too.
  // The returned handle is not awaited: the engine values are set at once, and the loop in step 10
  // waits for the terrain conversion.
  GraphicSettings::SetQualityAsync(GraphicSettings::quality_level);
  MapScene::SetLoading(0.9f);
  // 10. A terrain conversion in progress (the one the quality level starts)
  // ends first, then the map's scene objects.
  while (TerrainToMesh::ConvertProcessing || GraphicSettings::ConvertMeshProcessing) co_await engine::NextFrame();
  if (mapConfig) {
    engine::Ref<MainMapScene> self(this);
    BundleLoader::AssetCallback place = [self](std::shared_ptr<engine::Asset> asset) {
      // If the scene went away during the load, nothing is placed, so its objects cannot turn up
      // in the next map. An asset that is not an object template is ignored.
      if (!self || !asset) return;
      if (auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset)) engine::Instantiate(*tmpl);
    };
    // The asset name joins the map's resource name and the copy number: a map_res of "m01" with
    // fbid 3 asks for "m01_3", and the open map for "m01_0".
    auto load = BundleLoader::LoadAssetAsync("sceneobj", Qz::Format("{0}_{1}", mapConfig->map_res, fbid), place,
                                             engine::AssetKind::SceneObjectTemplate);
    co_await load;
  }
  // 11.
  Qz::Logger::LogFormat("=13= {0}", Seconds());
  co_await engine::NextFrame();
  // 12. Gates, rooms, the connection.
  // The open map runs copy 0, which the table may leave out: that id is
  // asked without a missed-look-up report.
  const auto* openCopy = fbid == 0 ? Config::CopyMainData::CopyMainConfigDic.Find(0) : nullptr;
  // Three outcomes: a copy other than 0 is looked up the normal way, copy 0 uses its row if the
  // table has one, and otherwise the result is null and no gates are made.
  const Config::Ptr<Config::CopyMainData> copyMain =
      fbid != 0 ? Config::CopyMainData::GetCopyData(static_cast<int32_t>(fbid)) : openCopy ? *openCopy : nullptr;
  if (copyMain) {
    // Values 0 to 2 of a point are the gate's position, 3 to 5 its destination, and 6 an optional
    // heading. The eighth is never read; its presence alone makes the gate two-way. So 6 values
    // give a one-way gate without a heading, 7 a one-way gate with one, and 8 a two-way gate with
    // one.
    for (const auto& point : copyMain->copy_point) {
      // Guard: a row without its six place values would be read out of range.
      if (point.size() < 6) continue;
      const engine::Vector3 pos{point[0], point[1], point[2]};
      const engine::Vector3 desPos{point[3], point[4], point[5]};
      if (point.size() > 6) {
        // Turns the heading, a rotation about the vertical axis, into a direction by rotating the
        // forward vector; a heading of 0 leaves it at {0, 0, 1}.
        const engine::Vector3 endDir = engine::Quaternion::Euler({0, point[6], 0}) * engine::Vector3{0, 0, 1};
        CreateMapTransferGate(pos, desPos, true, endDir, point.size() < 8);
      } else {
        CreateMapTransferGate(pos, desPos, false, {}, true);
      }
    }
  }
  if (mapConfig) {
    const auto rooms = Config::RoomData::GetRoomsByMap(mapConfig->map_id);
    // Links are reset only after the rooms exist. A map without rooms, or a scene without a travel
    // site, skips both calls.
    if (MapTravelSite* site = MapTravelSite::Of(this); site && !rooms.empty()) {
      site->CreateRooms(mapConfig->map_id);
      site->ResetLinks();
    }
  }
  Qz::Logger::LogFormat("=5= {0}", Seconds());
  // The characters' shaders, once per run: the battle's release pulse
  // switches a unit to the highlight and back to the normal shader.
  if (!Character::NormalShader) {
    // NormalShader stands for all three assets in the test above. If its load yields null, the
    // next map start tries all three again.
    Character::NormalShader = BundleLoader::LoadAssetSync<engine::Shader>("shaders", "character");
    Character::FresnelShader = BundleLoader::LoadAssetSync<engine::Shader>("shaders", "Effect_Fresnel");
    Character::FresnelMat = BundleLoader::LoadAssetSync<engine::Material>("shaders", "Effect_Fresnel_mat");
  }
  GMEvent::SendOncePerDevice("创角_地图加载完成");
  MapScene::SetLoading(0.95f);
  // Set before the connection is opened, so code reached by the server's first packets already
  // sees the scene as built.
  Inited = true;
  Qz::Logger::LogFormat("#网络# 正在连接地图服务器{0}", ip);
  ConnectMapServer();
  // The NPC conditions follow the hours and the tasks from here on.
  SubscribeConditionChanges();
  {
    auto open = OpenWindow(BundleName(BundlePath::commonui), FileName(MainWinFile::FPS), "FPS",
                           static_cast<int>(Layer::FloatUI), {});
    co_await open;
  }
  if (WindowManager* manager = WindowManager::Instance().get()) {
    // Built here instead of through OpenWindow, which has no way to pass SetShowDisplay(false).
    auto info = manager->CreateWindow(BundleName(BundlePath::commonui), FileName(MainWinFile::GraphicSettingQuick),
                                      "GraphicSettingsQuick");
    info->SetLayer(Layer::FloatUI).SetShowCoverBack(false).SetShowDisplay(false);
    auto opening = info->OpenIterator();
    co_await opening;
  }
  Main* main = Main::Existing();
  // Null when there is no Main or it has no camera; the camera and sky steps below are then
  // skipped, while the rest of the start still runs.
  engine::Camera* camera = main ? main->DefaultMainCamera.get() : nullptr;
  if (camera) camera->SetEnabled(true);
  Main::DoGC();
  GraphicSettings::SetNeverSleep(false);
  if (camera && camera->gameObject()) {
    engine::SceneObject* fake = camera->gameObject()->FindChild("fakePlayer", true);
    if (!fake) fake = engine::SceneObject::Create("fakePlayer", camera->gameObject());
    fake->SetLocalPosition({});
    fake->SetLocalRotation(engine::Quaternion::identity());
    fake->SetLocalScale({1, 1, 1});
    fake->SetTag("Player");
    if (engine::SkyWeather* sky = engine::SkyWeather::instance()) sky->SetPlayerAndCamera(fake, camera);
  }
  auto occlusion = AddIOClod();
  co_await occlusion;
  // 13. This engine's path finding writes no path log, so there is none to
  // switch off.
}

// Two separate paths. A global map gets its common and camp NPCs, with conditions, and the family
// leaders, and returns early. A dungeon copy gets the NPCs listed for its map and fbid, then the
// city's music and the normal camera settings. On both, the task event goes out after the NPCs
// exist, because its receiver attaches tasks to them.
void MainMapScene::CreateNpcs() {
  if (!mapConfig) return;
  const int32_t mapId = mapConfig->map_id;
  if (IsGlobalMap()) {
    for (const auto* list : {&Config::NPCData::GetMapAllCommonNpc(mapId), &Config::NPCData::GetMapAllCampNpc(mapId)})
      for (const auto& row : *list) {
        if (!row) continue;
        const bool met = CheckNpcCondition(row);
        NPC* npc = CharacterManager::Singleton().CreateLocalNpc(*row);
        // An NPC whose condition is not met is still created and merely hidden, so a later
        // condition change can show it without building it.
        if (npc && !met) npc->SetIsNeedHide(true);
      }
    // The task controller puts the tasks on the NPCs and adds the task NPCs
    // and gather points the map needs.
    Messenger::Broadcast(taskkeys::kAttachTasksEvent);
    NDCMap* map = ndcMap.get();
    if (map && !map->cityFamilyIds.empty()) {
      // The earlier display is cleared only when some city is held by a family; with an empty map
      // it stays untouched. A family without a leader entry leaves its city without a figure.
      CharacterManager::Singleton().ClearMapPlayerShow();
      for (const auto& [city, family] : map->cityFamilyIds) {
        const auto leader = map->familyLeaders.find(family);
        if (leader == map->familyLeaders.end()) continue;
        CharacterManager::Singleton().AddFamilyLeader(leader->second, city, false);
        CharacterManager::Singleton().AddFamilyLeader(leader->second, city, true);
      }
    }
    return;
  }
  // No condition is checked here, unlike on global maps: each row that exists becomes a visible
  // NPC.
  for (const auto& row : Config::NPCData::GetFbCommonNpc(mapId, static_cast<int32_t>(fbid)))
    if (row) CharacterManager::Singleton().CreateLocalNpc(*row);
  Messenger::Broadcast(taskkeys::kAttachTasksEvent);
  if (auto city = Config::CityData::GetDataByMapId(mapId)) PlayBgMusic(city->bgm);
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->SetNormalCameraParam();
}

// Works on the renderers present at the moment of the call, so objects created later are not
// covered. That is why the start routine runs it last.
engine::Routine MainMapScene::AddIOClod() {
  // References rather than bare pointers, because objects can be destroyed during the waits below;
  // each one is checked again before use.
  std::vector<engine::Ref<engine::Renderer>> renderers;
  for (engine::Renderer* renderer : engine::SceneObject::FindComponentsInScene<engine::Renderer>())
    renderers.emplace_back(renderer);
  co_await engine::WaitForEndOfFrame();
  const int building = engine::LayerMask::NameToLayer("Building");
  const int small = engine::LayerMask::NameToLayer("Smallthings");
  const int transparent = engine::LayerMask::NameToLayer("TransparentFX");
  int count = 0;
  for (const auto& ref : renderers) {
    engine::Renderer* renderer = ref.get();
    if (!renderer || !renderer->gameObject()) continue;
    const int layer = renderer->gameObject()->layer();
    if (layer != building && layer != small && layer != transparent) continue;
    Qz::Tools::AddIOClod(renderer->gameObject(), 0);
    // Spreads the work over frames. Only renderers on the three layers count, and the wait comes
    // after the 1st, 101st, 201st and so on: 250 matches make three waits.
    if (count++ % 100 == 0) co_await engine::WaitForEndOfFrame();
  }
}

// --- Music and the joystick ---

void MainMapScene::PlayBgMusic(const std::string& musicname) {
  // Remembered even while a drama keeps the music from starting, so the wanted track is still
  // known afterwards.
  lastPlayMusic = musicname;
  if (!MapDramas::MyDrama()) Main::PlayBgSound("music", musicname);
}

// In battle the stick steers the pet, otherwise the character itself. Without a character or its
// control the input is dropped.
void MainMapScene::OnUnitMoveControl(engine::Vector3 moveVec) {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me) return;
  auto* control = me->m_ftControl.get();
  if (!control) return;
  if (IsInBattle()) {
    control->MovePet(moveVec);
  } else {
    control->Move(moveVec);
  }
}

// Chooses its target by the battle state at the moment of the call, with the same rule as
// OnUnitMoveControl; the two have to stay in step.
void MainMapScene::OnUintMoveStop() {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me) return;
  auto* control = me->m_ftControl.get();
  if (!control) return;
  if (IsInBattle()) {
    control->StopPetMove();
  } else {
    control->StopMove(true);
  }
}

// --- Battle rewards ---

namespace {

// One flying tip per item the item table knows, then experience (item 100)
// and pet experience (item 101) when not 0.
void ShowRewardTips(int battleType, const google::protobuf::RepeatedPtrField<Pb::Int32Int64Entry>& items, int64_t exp,
                    int64_t petExp) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // Counts are 64-bit, so large experience values are not cut. An item with count 0 still gets a
  // tip; only the two experience values are tested for 0. With one known item, exp 250 and petExp
  // 0, the item's tip comes first, then one for id 100 with 250.
  auto tip = [&](int32_t id, int64_t count) {
    auto row = Config::PropData::GetItem(id);
    if (!row) return;
    manager->ShowTip_GetNewReward_3DMove(battleType, row->prop_name(), id, count, 2, "", true);
  };
  for (const auto& item : items) tip(item.key(), item.value());
  if (exp != 0) tip(100, exp);
  if (petExp != 0) tip(101, petExp);
}

// Unlike OpenWindow it does not wait for the window to open, since packet handlers are plain
// functions and not routines.
void OpenPop(MainWinFile file, const char* type, std::any param = {}) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow(BundleName(BundlePath::gamecopy_ui), FileName(file), type);
  info->SetShowCoverBack(false);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

}  // namespace

void MainMapScene::OnFieldBattleReward(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::FieldBattle_Finished_Notify>(packet, "OnFieldBattleReward");
  if (!msg) return;
  if (!msg->iswin()) {
    OpenPop(MainWinFile::DefeatedPop, "WinDefeatedPop");
    // A defeat in the field also switches off the character's automatic monster encounters. The
    // return that follows means that rewards carried by a lost battle's packet are not shown.
    if (Player* me = CharacterManager::Singleton().myCharacter.get()) me->AutoMeetMonster(false);
    return;
  }
  ShowRewardTips(kFieldBattle, msg->items(), msg->exp(), msg->petexp());
}

// Result of a single battle inside a dungeon. It follows the field version, but a defeat leaves
// the automatic encounters alone.
void MainMapScene::OnFBBattleReward(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Fb_BattleFinished_Notify>(packet, "OnFBBattleReward");
  if (!msg) return;
  if (!msg->iswin()) {
    OpenPop(MainWinFile::DefeatedPop, "WinDefeatedPop");
    return;
  }
  ShowRewardTips(kFBBattle, msg->items(), msg->exp(), msg->petexp());
}

// Result of the whole dungeon run. A packet that reports no win has no effect here.
void MainMapScene::OnFBReward(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Fb_Finished_Notify>(packet, "OnFBReward");
  if (!msg || !msg->iswin()) return;
  if (Main* main = Main::Existing()) main->PlayUISound("event:/UI/old/UImusic/Fbtongguan");
  ShowRewardTips(kFBBattle, msg->items(), msg->exp(), msg->petexp());
  // The window gets its own copy of the message, because msg ends with this handler and the window
  // may read it later.
  OpenPop(MainWinFile::CopyWinPop, "WinCopyVictoryPop", std::any(*msg));
}

// --- Map objects ---

void MainMapScene::CreatGameCopyTrigger(const Config::CopyData& CD) {
  engine::SceneObject* entrance = engine::SceneObject::Create(CD.copy_name, Holder(GameCopyTriggerHolder, "GameCopyTrigger"));
  entrance->AddComponent<GameCopyTrigger>()->Init(CD);
}

void MainMapScene::CreatBusStationTrigger(std::shared_ptr<Config::TeleportData> _teleportData) {
  if (!_teleportData) return;
  auto* object = engine::SceneObject::Create(_teleportData->name, Holder(BusStationTriggerHolder, "BusStationTrigger"));
  auto* station = object->AddComponent<BusStationTrigger>();
  // The entry is added before Init, so it can briefly be without its row. The look-ups therefore
  // test both the reference and data.
  busStations.emplace_back(station);
  station->Init(std::move(_teleportData));
}

void MainMapScene::CreateBusShipStation() {
  if (!mapConfig) return;
  for (int32_t id : Config::CityData::GetMapStations(mapConfig->map_id)) {
    auto row = Config::TeleportData::GetTeleportData(id);
    // Only stations of type 1 get a trigger; ids without a row and other types are passed over.
    if (row && row->type == 1) CreatBusStationTrigger(row);
  }
}

void MainMapScene::CleanAllBus() {
  for (const auto& station : busStations)
    if (BusStationTrigger* live = station.get()) live->CleanBus();
}

// Returns the first live station with this id, or null when there is none, so callers must check
// the result.
BusStationTrigger* MainMapScene::GetBusStationByID(int id) {
  for (const auto& station : busStations)
    if (BusStationTrigger* live = station.get(); live && live->data && live->data->id == id) return live;
  return nullptr;
}

// Sets the flag on every live station with this id, where GetBusStationByID stops at the first. An
// unknown id changes nothing.
void MainMapScene::SetTriggerIsExitByBusStationID(int id, bool flag) {
  for (const auto& station : busStations)
    if (BusStationTrigger* live = station.get(); live && live->data && live->data->id == id) live->SetTriggerIsExit(flag);
}

BusStationTrigger* MainMapScene::GetNearBusStation() {
  // Guard: on a map without stations the first entry would lie out of
  // range; none is answered then. A station without its row, or a position
  // of fewer than three values, is a missing row: skipped, or read as zero;
  // without an own actor the distances are measured from the origin.
  Player* me = CharacterManager::Singleton().myCharacter.get();
  const engine::Vector3 from = me ? me->gameObject()->position() : engine::Vector3{};
  BusStationTrigger* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& station : busStations) {
    BusStationTrigger* live = station.get();
    if (!live || !live->data) continue;
    const auto& p = live->data->Bus_Position;
    const engine::Vector3 at = p.size() >= 3 ? engine::Vector3{p[0], p[1], p[2]} : engine::Vector3{};
    const float distance = engine::Vector3::Distance(from, at);
    // The first usable station is taken whatever its distance, and later ones must be strictly
    // nearer, so a tie keeps the earlier entry: with distances 12, 7 and 7 the second station
    // wins.
    if (!nearest || distance < best) {
      nearest = live;
      best = distance;
    }
  }
  return nearest;
}

// Makes just the empty parent object; nothing is placed under it here.
void MainMapScene::CreatDropOutPropGroup() { Holder(DropOutPropGroup, "DropOutPropGroup"); }

void MainMapScene::CreateMapTransferGate(engine::Vector3 pos, engine::Vector3 desPos, bool hasEndDir,
                                         engine::Vector3 endDir, bool oneWay) {
  // A gate is made only when this scene has a travel site; otherwise the call does nothing and
  // reports nothing.
  if (MapTravelSite::Of(this))
    if (MapTransferGate* gate = MapTransferGate::Create()) gate->Init(pos, desPos, hasEndDir, endDir, oneWay);
}
