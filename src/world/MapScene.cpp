/*
 * Carries one map from creation to teardown. OnCreate builds the MapWorld, installs the actor
 * services and registers the packet handlers; InitData takes the server address, token and start
 * position, and InitConfig takes the map row and starts the loads. OnFrame then steps the world,
 * the battle session and the characters. OnCreate must come before InitConfig, which uses `world`
 * unchecked. Loads run as routines on this component, and OnMapDestroy undoes the registrations
 * and global hooks that would otherwise point at a dead scene.
 */
#include "world/MapScene.h"

#include "engine/core/Routine.h"
#include "net/Messenger.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "world/MapActorWorld.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/update/UILoading.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/MapTables.h"
#include "ui/models/ModelServices.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/MapGround.h"
#include "world/MapGuideEvents.h"

namespace {

constexpr ClientType kMap = ClientType::Map;
constexpr ClientType kGame = ClientType::Game;
constexpr ClientType kBattle = ClientType::Battle;

// The open map's battle arenas: "sz" is one prop, "zhandou" holds the hall
// and its side building "da".
constexpr const char* kArenaBundle = "splitscenes";
constexpr const char* kArenaHall = "building_jinjichang_01";

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

engine::Camera* DefaultMainCamera() {
  Main* main = Main::Existing();
  return main ? main->DefaultMainCamera.get() : nullptr;
}

}  // namespace

// --- Reused decode objects ---

Pb::Map_RoleUpdate_Notify& MapScene::_maproleupdatePacket() {
  // One object serves every call, so values read from it last only until the next packet is
  // decoded into it. Copy what must be kept.
  static Pb::Map_RoleUpdate_Notify message;
  return message;
}

Pb::Map_UnitMove& MapScene::_movePacket() {
  static Pb::Map_UnitMove message;
  return message;
}

Pb::Map_UnitStop& MapScene::_stopPacket() {
  static Pb::Map_UnitStop message;
  return message;
}

bool MapScene::NPCToLoadComparer::operator()(const NpcEntry& a, const NpcEntry& b) const {
  // The id breaks ties. Without it an ordered container would take two entries with the same key
  // for one and drop the second.
  if (a.key != b.key) return a.key < b.key;
  return a.id < b.id;
}

void MapScene::SetLoading(float value) {
  UILoading::value = value;
  // Keeps every value in order, while UILoading::value holds just the latest.
  loadingTrace.push_back(value);
}

MapScene::MapScene() = default;
MapScene::~MapScene() = default;

// --- Creation ---

void MapScene::OnCreate() {
  if (engine::Camera* camera = DefaultMainCamera()) camera->SetEnabled(false);
  engine::ShaderGlobals::SetFloat("_SnowStrength", 0);
  engine::ShaderGlobals::SetFloat("_WetnessStrength", 0);
  mapClient = ClientNetManager::Singleton().GetClient(kMap);
  gameClient = ClientNetManager::Singleton().GetClient(kGame);
  // The hook is global and may be called when the scene is gone, so it holds a Ref and answers 0
  // then instead of using a dead pointer.
  MapServices::nowTime = [self = engine::Ref<MapScene>(this)] {
    const MapScene* scene = self.get();
    return scene ? scene->NowTime() : int64_t{0};
  };
  ActorWorld::Install(std::make_unique<MapActorWorld>(this));
  Player::playerNamesCount = 0;

  world = std::make_unique<MapWorld>(*this);
  world->pools.CreateHolders();

  using Handler = void (MapScene::*)(const Packet&);
  namespace Id = PbID::Message;
  const std::pair<PbID::MessageId, Handler> mapTable[] = {
      {Id::MapLoaded, &MapScene::MapLoadedResponse},
      {Id::MapRoleCreate, &MapScene::OnUnitCreateMuti},
      {Id::MapRoleMove, &MapScene::OnUnitMove},
      {Id::MapRoleStop, &MapScene::OnUnitStop},
      {Id::MapRoleTransfer, &MapScene::OnUnitTransfer},
      {Id::MapRoleDestroy, &MapScene::OnUnitDestory},
      {Id::MapRoleAnimation, &MapScene::OnUnitAnimation},
      {Id::MapRoleUpdate, &MapScene::OnUnitUpdate},
      {Id::MapNextWave, &MapScene::OnFBNextWave},
      {Id::UnitPetCaptureStart, &MapScene::OnUnitCaptureStart},
      {Id::UnitPetCaptureLeave, &MapScene::OnUnitCaptureEnd},
      {Id::MapNpcCreate, &MapScene::OnMapNPCCreate},
      {Id::MapNpcRemove, &MapScene::OnMapNPCRemove},
      {Id::MapNpcChanged, &MapScene::OnMapNPCUpdate},
      {Id::MapNpcMove, &MapScene::OnMapNpcMove},
      {Id::MapNpcStop, &MapScene::OnMapNpcStop},
      {Id::MapMirrorRoleCreate, &MapScene::OnMapMirrorRoleCreate},
      {Id::MapMirrorRoleDestroy, &MapScene::OnMapMirrorRoleDestroy},
      {Id::MapFbGearDataChanged, &MapScene::OnFBGearDataChanged},
  };
  // Each AppendCommands call adds to the same `commands` list, which OnMapDestroy unregisters in
  // one go. A handler registered outside that list would keep pointing at this scene after its
  // end.
  ClientNetManager::AppendCommands(commands, kMap, this, mapTable);
  // The drama start comes on all three connections.
  const std::pair<PbID::MessageId, Handler> dramaTable[] = {{Id::DramaStart, &MapScene::OnDramaStart}};
  ClientNetManager::AppendCommands(commands, kGame, this, dramaTable);
  ClientNetManager::AppendCommands(commands, kBattle, this, dramaTable);
  ClientNetManager::AppendCommands(commands, kMap, this, dramaTable);
  const std::pair<PbID::MessageId, Handler> talkTable[] = {{Id::DramaTalkStart, &MapScene::OnTalkStart}};
  ClientNetManager::AppendCommands(commands, kGame, this, talkTable);
  const std::pair<PbID::MessageId, Handler> restTable[] = {
      {Id::MapWeatherChanged, &MapScene::OnWeatherChange},
      {Id::MapSpecWeatherChanged, &MapScene::OnSpecWeatherChange},
      {Id::MapGetShipInfos, &MapScene::OnGetShipInfosResponse},
      {Id::MapUserShipStateChanged, &MapScene::OnUserShipStateChangedNotify},
      {Id::MapRoleBroadcastAction, &MapScene::OnUserCollectAction},
  };
  ClientNetManager::AppendCommands(commands, kMap, this, restTable);
  const std::pair<PbID::MessageId, Handler> helpTable[] = {{Id::UserHelpTransfer, &MapScene::OnHelpTransferResponse}};
  ClientNetManager::AppendCommands(commands, kGame, this, helpTable);

  // The scene's own objects take part in the navigation mesh.
  for (engine::SceneObject* root : engine::SceneObject::SceneRoots()) {
    if (root == gameObject() || root->isBeingDestroyed()) continue;
    Qz::Tools::AddNavMeshTagToChildren(root, false, true);
  }
}

// --- Configuration ---

bool MapScene::IsGlobalMap() const {
  return mapConfig && mapConfig->map_type == static_cast<int32_t>(MapType::Global);
}

void MapScene::InitConfig(std::shared_ptr<Config::MapData> mapData) {
  // Stored first because IsGlobalMap and NavmeshBundle below read it. Without a row nothing is
  // loaded and the loading value does not move.
  mapConfig = std::move(mapData);
  if (!mapConfig) return;
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) {
    if (IsGlobalMap())
      camera->SetUpAsGlobalMap();
    else
      camera->SetUpAsCopyMap();
  }
  const auto& size = mapConfig->size;
  world->LoadPictures(mapConfig->map_res, IsGlobalMap());
  if (IsGlobalMap()) LoadFightPlaces();
  // The bundle name carries a suffix and the asset name does not: a map_res of "City01" gives
  // bundle "map/city01_navmesh" and asset "city01".
  LoadNavMesh(NavmeshBundle(), Lower(mapConfig->map_res));
  // A size row with missing entries counts as 0 on that axis rather than being read out of range.
  world->BuildZones(engine::SceneObject::FindRootByPath("Zones"), size.size() > 0 ? size[0] : 0,
                    size.size() > 1 ? size[1] : 0);
  MapScene::SetLoading(0.7f);
}

// Splits at the first colon and accepts the port only if all the text after it is a number that
// fits 16 bits. "host:7000" gives host and 7000; "host:70000" overflows, "host:70x" leaves a rest
// and "host:" has no digits, so all three give nullopt.
std::optional<std::pair<std::string, uint16_t>> MapScene::SplitAddress(const std::string& address) {
  const size_t colon = address.find(':');
  // No host is no address: a resolver would take the empty name for this
  // machine and the player would wait on a server that is not there.
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const std::string_view digits = std::string_view(address).substr(colon + 1);
  uint16_t port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return std::make_pair(address.substr(0, colon), port);
}

void MapScene::InitData(const Pb::Map_Enter& pbmsg, bool reconnect) {
  const std::string address = ExtendPB::ToText(pbmsg.address());
  // An address without a valid port is not used at all (its port would be
  // 0, its host a guess): the scene keeps the map server it has. A new map
  // never gets here with one (the manager keeps the player on the old map).
  std::string newHost = ip;
  uint16_t newPort = port;
  if (const auto split = SplitAddress(address)) {
    newHost = split->first;
    newPort = split->second;
  } else {
    Qz::Logger::LogErrorFormat("地图地址无效: {0}", address.substr(0, address.find(':')));
  }
  const std::string newToken = ExtendPB::ToText(pbmsg.token());
  // Compared before the members take the new values below, or no change would ever show. A new
  // token, instance or map id closes the connection even when the address is the same. On a first
  // entry the client is left alone here.
  if (reconnect && (newHost != ip || newPort != port || newToken != token || pbmsg.mapinstid() != mapInstId ||
                    pbmsg.maprefprotoid() != fbid)) {
    // The client reconnects to the address it holds: point it at the new one.
    if (mapClient) {
      mapClient->ip = newHost;
      mapClient->port = newPort;
      mapClient->Close();
    }
  }
  ip = newHost;
  port = newPort;
  token = newToken;
  mapInstId = pbmsg.mapinstid();
  fbid = pbmsg.maprefprotoid();
  SetInitPos(pbmsg.pos());
}

void MapScene::SetInitPos(const Pb::Vector3& pos) {
  // Once the own actor exists, the start position no longer matters, so a reconnect does not move
  // the camera or the streaming centre.
  if (CharacterManager::Singleton().myCharacter.get()) return;
  const engine::Vector3 at{pos.x(), pos.y(), pos.z()};
  auto* marker = engine::SceneObject::Create("initPosObj");
  marker->SetPosition(at);
  initPosObj = engine::Ref<engine::SceneObject>(marker);
  // The camera waits 2 units above the start position until there is an actor to follow. Each link
  // is tested because the main object or its camera may be absent.
  if (Main* main = Main::Existing())
    if (engine::Camera* camera = main->m_MainCamera.get())
      if (camera->gameObject()) camera->gameObject()->SetPosition(at + engine::Vector3{0, 2, 0});
  SetStreamerPlayer(marker);
}

void MapScene::SetStreamerPlayer(engine::SceneObject* tran) {
  if (world) world->SetStreamerPlayer(tran);
}

// --- Queries ---

int64_t MapScene::NowTime() const {
  // During a battle the session's clock rules. Otherwise it is the engine time in whole
  // milliseconds, so 12.5 s reads as 12500; the two need not agree, so times taken across a
  // battle's start or end should not be subtracted.
  if (battle) return battle->NowTime();
  return static_cast<int64_t>(engine::Time::time() * 1000);
}

// "map/<lower-cased map_res><suffix>", built on first use; empty without a row.
std::string MapScene::MapBundleName(std::string& cache, const char* suffix) const {
  // Returns before the cache is touched, so a call made too early does not store a wrong name.
  if (!mapConfig) return {};
  if (cache.empty()) cache = "map/" + Lower(mapConfig->map_res) + suffix;
  return cache;
}

void MapScene::LoadNavMesh(const std::string& bundle, const std::string& asset) {
  // A map without a navigation bundle is allowed: no load starts and the active mesh stays as it
  // is.
  if (bundle.empty() || !BundleLoader::GetBundle(bundle)) return;
  auto take = [this, bundle](std::shared_ptr<engine::Asset> loaded) {
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(loaded);
    if (!text) return;
    auto mesh = engine::NavMesh::Load(text->bytes(), bundle);
    if (!mesh) return;
    // A weak reference, by which OnMapDestroy recognises this scene's own mesh. It is set first
    // because the next line moves `mesh` away.
    navMesh_ = mesh;
    engine::NavMesh::SetActive(std::move(mesh));
  };
  // On this component: a scene gone before the load ends takes nothing.
  StartRoutine(BundleLoader::LoadAssetAsync(bundle, asset, take, engine::AssetKind::TextAsset));
}

void MapScene::LoadFightPlaces() {
  // Guard: a package without the arenas leaves the slots empty, as a missing
  // template does.
  if (!BundleLoader::GetBundle(kArenaBundle)) return;
  // Slots are 0 for the hall, 1 for its side building and 2 for the single prop. Each prop is
  // hidden as it is stored, and a missing one leaves its slot empty.
  auto place = [this](size_t slot, engine::SceneObject* prop) {
    if (!prop) return;
    fightPlaces[slot] = engine::Ref<engine::SceneObject>(prop);
    prop->SetActive(false);
  };
  auto arena = [place](std::shared_ptr<engine::Asset> asset) {
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tmpl) return;
    engine::SceneObject* copy = engine::Instantiate(tmpl);
    if (!copy) return;
    Qz::Tools::AddNavMeshTagToChildren(copy, false, true);
    place(2, copy);
  };
  auto hall = [place](std::shared_ptr<engine::Asset> asset) {
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tmpl) return;
    engine::SceneObject* copy = engine::Instantiate(tmpl);
    if (!copy) return;
    engine::SceneObject* main = copy->FindChild(kArenaHall);
    // The bundle holds a second hall under the same name plus " (1)"; it is hidden, as is one wing
    // of the side building. The copy itself stays active, so showing slot 0 or 1 later brings up
    // just that part.
    if (engine::SceneObject* second = copy->FindChild(std::string(kArenaHall) + " (1)")) second->SetActive(false);
    engine::SceneObject* da = copy->FindChild("da");
    if (da)
      if (engine::SceneObject* wing = da->FindChild("building_jinjichang_02 (1)")) wing->SetActive(false);
    Qz::Tools::AddNavMeshTagToChildren(copy, false, true);
    place(0, main);
    place(1, da);
  };
  StartRoutine(BundleLoader::LoadAssetAsync(kArenaBundle, "sz", arena, engine::AssetKind::SceneObjectTemplate));
  StartRoutine(BundleLoader::LoadAssetAsync(kArenaBundle, "zhandou", hall, engine::AssetKind::SceneObjectTemplate));
}

std::string MapScene::SplitBundle() { return MapBundleName(_splitBundleName, "_split"); }
std::string MapScene::MeshBundle() { return MapBundleName(_meshBundleName, "_mesh"); }
std::string MapScene::NavmeshBundle() { return MapBundleName(_navmeshBundleName, "_navmesh"); }

// Measures from the own actor, or from the start marker while there is none yet. With neither, the
// largest float makes every place count as far away, so a "nearer than" test fails.
float MapScene::DistanceToPlayer(engine::Vector3 pos) const {
  if (Player* me = CharacterManager::Singleton().myCharacter.get()) return engine::Vector3::Distance(pos, me->gameObject()->position());
  if (engine::SceneObject* marker = initPosObj.get()) return engine::Vector3::Distance(pos, marker->position());
  return std::numeric_limits<float>::max();
}

// --- Frame ---

void MapScene::OnEnable() {
  // Stopping the old routine first keeps a single loader running, however often the component is
  // disabled and enabled.
  npcLoadRoutine.Stop();
  npcLoadRoutine = StartRoutine(NpcLoader());
}

void MapScene::OnFrame() {
  // Nothing steps until the scene is marked ready; packets may arrive earlier, as their handlers
  // are registered in OnCreate.
  if (!Inited) return;
  if (WindowManager* manager = WindowManager::Instance().get()) {
    if (MainWin* focus = manager->FocusNormalWin()) {
      // Battery saving is considered only while the home or battle window has the focus; under any
      // other normal window its update is not called.
      if (manager->GetWindow("WinHome") == focus || manager->GetWindow("WinBattle") == focus)
        GraphicSettings::UpdateBatterySavingMode();
    }
  }
  world->FrameStep2();
  // The session may close itself (and leave the slot) during its step.
  if (auto session = battle) session->update();
  CharacterManager::Singleton().Update();
  if (Main* main = Main::Existing(); main && main->m_MainCamera) world->StreamStep();
}

// --- Destruction ---

void MapScene::OnDestroy() {
  OnMapDestroy();
  // Sent after the teardown, so a listener that reacts finds the characters, windows and map
  // connection already gone. This scene's own listeners are removed by then and do not hear it.
  Messenger::Broadcast(MapGuideEvents::kMapDestroyed);
}

void MapScene::OnMapDestroy() {
  // Cleared only if the active mesh is still this scene's; when another map has set its own by
  // now, that one stays.
  if (auto mesh = navMesh_.lock(); mesh && mesh == engine::NavMesh::active()) engine::NavMesh::SetActive(nullptr);
  listener.RemoveAllListener();
  // Comes before the characters are destroyed, so no handler of this scene is registered any more
  // when they go.
  ClientNetManager::UnRegisterCommands(commands);
  CharacterManager::Destroy();
  // Message boxes sit above the window layers, so closing the windows leaves
  // them; one left open would act on this scene after the next map is up.
  if (WindowManager* manager = WindowManager::Instance().get()) {
    manager->CloseAllWindow("loading");
    manager->CloseAllDialog();
  }
  GraphicSettings::lastOperationTime = -1;
  if (mapClient) {
    // The order counts: with both events emptied and reconnecting turned off, the Close below
    // neither calls back into this scene nor starts a new connection.
    mapClient->ConnectEvent = {};
    mapClient->CloseEvent = {};
    mapClient->SetneedReconnect(false);
    mapClient->Close();
    if (WindowManager* manager = WindowManager::Instance().get()) manager->HideNetConnectWin(static_cast<int>(kMap));
  }
  // The default camera belongs to Main and not to this scene, so an object hung on it would stay
  // behind unless removed by hand.
  if (engine::Camera* camera = DefaultMainCamera())
    if (camera->gameObject())
      if (engine::SceneObject* fake = camera->gameObject()->FindChild("fakePlayer", true)) engine::Destroy(fake);
  MapGround::ForgetTerrains();
  // A holder may already have been destroyed with the scene's objects, so each reference is tested
  // first.
  for (auto* holder : {world->pools.treePoolContainer.get(), world->pools.chestPoolContainer.get(),
                       world->pools.postcardPoolContainer.get()})
    if (holder) engine::Destroy(holder);
  if (auto* marker = initPosObj.get()) engine::Destroy(marker);
  MapServices::nowTime = nullptr;
  // Comes after CharacterManager::Destroy, so the actor world is still installed while the actors
  // are being taken down.
  ActorWorld::Reset();
}
