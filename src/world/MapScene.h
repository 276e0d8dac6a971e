#pragma once
// MapScene: the component of the map the player stands on, one per loaded
// map, on the scene object "MapScene" that MapSceneManager creates (the
// class instantiated is always MainMapScene).
//
// Life: created (OnCreate: the handler table is listed, not registered) ->
// configured (InitConfig from the map's table row, InitData from the
// map-enter message) -> registered (MainMapScene's creation step registers
// the whole list) -> set up by MainMapScene's start routine, which sets
// Inited and opens the map-server session -> destroyed (OnMapDestroy:
// registrations, subscriptions, actors and the map client's callbacks go).
// Leaving a map is always the destruction of its object.
//
// The three notices that come most often (role updates, unit moves and
// stops of players and NPCs) are decoded into one reused message each; a
// handler must not keep the message beyond its own call.
//
// The zones, pictures and weather clock are the map's world services
// (MapWorld), which reach the scene through MapSceneView. The dramas above
// the map are reached through MapDramas.h, the guides through the events
// of MapGuideEvents.h. The actors are the actor layer's (src/actors).
//
// Threads: main thread only.

#include <cstdint>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/ClientNetManager.h"
#include "net/MessengerListener.h"
#include "net/NetClient.h"
#include "protocol/NetPacket.h"
#include "protocol/map/map.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "world/BattleClearing.h"
#include "world/MapBattle.h"
#include "world/MapSceneView.h"
#include "world/MapWorld.h"

namespace Config {
struct MapData;
struct CopyMapData;
}  // namespace Config
namespace engine {
class Asset;
class Texture2D;
}

namespace engine {
class NavMesh;
}

class MapScene : public engine::Component, public MapSceneView {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  // A unit on the map played an action (the HUD's action panel closes).
  static constexpr EventKey<> kUnitAnimationEvent{"OnUnitAnimation"};
  // A dungeon gear changed: its id and its new state.
  static constexpr EventKey<int32_t, bool> kGearChangedEvent{"MapGreaDataChangeNotify"};
  // The ferries' sailing times arrived.
  static constexpr EventKey<Pb::Map_GetShipInfos_Response> kShipInfosEvent{"OnGetShipInfos"};
  using NPC = ::NPC;
  using Player = ::Player;

  enum class MapType : int32_t { Global = 1, Copy = 2, WorldBoss = 3, RoadHallBoss = 4, SkyClubBoss = 5 };

  // An NPC in one of the loader's sets: its key (DistToPlayer or
  // TimeToDestroy) and id as they were when it was added, so that a set
  // stays ordered even when the NPC has died since.
  struct NpcEntry {
    float key = 0;
    int64_t id = 0;
    engine::Ref<NPC> npc;
  };
  // Ascending key, then ascending actor id.
  struct NPCToLoadComparer {
    bool operator()(const NpcEntry& a, const NpcEntry& b) const;
  };
  using NPCToDestroyComparer = NPCToLoadComparer;

  // Seconds of refusals after the first one before the game connection is
  // reset; NPC loader timings.
  static constexpr float kLoginRefusalSeconds = 30;
  static constexpr float kNpcLoadSpacingSeconds = 0.125f;
  static constexpr float kNpcFarLoadSpacingSeconds = 0.4f;
  static constexpr float kNpcFarDistance = 50;
  static constexpr float kNpcLoadTimeoutSeconds = 3;
  static constexpr float kNpcUnloadGraceSeconds = 8;
  static constexpr int kOpeningDrama = 55;
  static constexpr int kDramaEndEvent = 130;

  MapScene();
  ~MapScene() override;

  // --- Session ---
  std::shared_ptr<Config::MapData> mapConfig;
  std::string ip;
  uint16_t port = 0;
  std::string token;
  int64_t mapInstId = 0;
  int64_t fbid = 0;
  std::vector<CommandInfo> commands;
  std::shared_ptr<Net::NetClient> mapClient;
  std::shared_ptr<Net::NetClient> gameClient;
  bool disconnect = false;
  float firstLoginErrorTime = 0;
  bool Inited = false;
  MessengerListener listener;

  // --- Start position ---
  engine::Ref<engine::SceneObject> initPosObj;

  // --- Battle ---
  // The running battle session, or none.
  std::shared_ptr<MapBattle> battle;
  std::shared_ptr<Pb::Map_NextWave_Notify> monsterWaveInfo;
  std::array<engine::Ref<engine::SceneObject>, 3> fightPlaces;
  engine::Vector3 fightcenter;
  // The fog, trees and grass hidden around the running battle.
  BattleClearing clearing;

  // --- Dramas and talks ---
  int32_t waitDrama = 0;
  engine::RoutineHandle waitDramaRoutine;
  bool windowcreating = false;
  std::shared_ptr<engine::Asset> guangqiangTemplate;
  std::string lastPlayMusic;

  // --- Zones, pictures, weather clock: the map's world services ---
  std::unique_ptr<MapWorld> world;

  // --- Map objects ---
  std::unordered_map<int32_t, int64_t> mapShipTimes;
  bool MeshGened = false;
  int navChanging = 0;
  int32_t nowCityId = 0;

  // --- NPC loading ---
  std::set<NpcEntry, NPCToLoadComparer> npcToLoad;
  std::set<NpcEntry, NPCToDestroyComparer> npcToDestroy;
  engine::RoutineHandle npcLoadRoutine;
  float timeNextLoadNPC = 0;

  // --- Cleanup scratch ---
  std::vector<int64_t> charachtersToRemove;
  // The family battle's forts on this map (FamilyBattleFort components,
  // each adds itself when made and leaves when destroyed).
  std::vector<engine::Ref<engine::Component>> FamilyBattleForts;

  // --- Team captain call ---
  engine::RoutineHandle _waitMe;

  // Writes the loading window's progress, keeping every value written
  // since the last map entry in loadingTrace (what the bar was told, in
  // order).
  static void SetLoading(float value);
  static inline std::vector<float> loadingTrace;

  // --- Statics ---
  static inline bool maploadedEventSended = false;
  // The three reused incoming messages.
  static Pb::Map_RoleUpdate_Notify& _maproleupdatePacket();
  static Pb::Map_UnitMove& _movePacket();
  static Pb::Map_UnitStop& _stopPacket();

  // --- Set-up (called by MapSceneManager) ---
  void InitConfig(std::shared_ptr<Config::MapData> mapData);
  void InitData(const Pb::Map_Enter& pbmsg, bool reconnect);
  // The map server's host and port from an entry's "host:port"; none when
  // the host is empty or the port is missing or not a 16-bit number.
  static std::optional<std::pair<std::string, uint16_t>> SplitAddress(const std::string& address);
  void SetInitPos(const Pb::Vector3& pos);
  void SetStreamerPlayer(engine::SceneObject* tran);

  // --- Queries ---
  bool IsInBattle() const { return battle != nullptr; }
  int64_t NowTime() const;
  bool IsGlobalMap() const;
  std::string SplitBundle();
  std::string MeshBundle();
  std::string NavmeshBundle();
  // Loads the text asset `asset` of `bundle` as the map's navigation mesh
  // and makes it the active one; a map without that bundle keeps the mesh
  // there is. The scene's destruction drops the mesh it made active.
  void LoadNavMesh(const std::string& bundle, const std::string& asset);
  // The open map's three battle-arena props, hidden until a battle shows
  // them; a missing template leaves its slots empty.
  void LoadFightPlaces();
  // Distance to the own actor, to the placeholder while it does not exist,
  // or the float maximum.
  float DistanceToPlayer(engine::Vector3 pos) const;

  // --- Overridable operations ---
  virtual void PlayBgMusic(const std::string& name) { (void)name; }
  virtual void OnUnitMoveControl(engine::Vector3 moveVec) { (void)moveVec; }
  virtual void OnUintMoveStop() {}

  // --- Session (login) ---
  void ConnectMapServer();
  void OnMapConnected(Net::NetClient& client, bool success, const std::string& msg);
  void OnMapConnectionClose(Net::NetClient& client);
  void OnGameClientConnected();
  void MapLoadedResponse(const Packet& packet);
  void DramaEnd(int obj);
  void OnCreateBattle(const Packet& packet);
  void SetFightCenter(engine::Vector3 pos) { fightcenter = pos; }
  // Called by the battle when it starts and when it closes.
  void CutTreesForBattle(engine::Vector3 center);
  void ShowTreesHided();

  // --- Unit and NPC handlers ---
  void OnUnitCreateMuti(const Packet& packet);
  void OnUnitUpdate(const Packet& packet);
  void OnUnitMove(const Packet& packet);
  void OnUnitStop(const Packet& packet);
  void OnUnitTransfer(const Packet& packet);
  void OnUnitDestory(const Packet& packet);
  void OnUnitAnimation(const Packet& packet);
  void OnUnitCaptureStart(const Packet& packet);
  void OnUnitCaptureEnd(const Packet& packet);
  void OnMapNPCCreate(const Packet& packet);
  void OnMapNPCRemove(const Packet& packet);
  void OnMapNPCUpdate(const Packet& packet);
  void OnMapNpcMove(const Packet& packet);
  void OnMapNpcStop(const Packet& packet);
  void OnMapMirrorRoleCreate(const Packet& packet);
  void OnMapMirrorRoleDestroy(const Packet& packet);
  // Dungeon waves and gears, dramas and narration, ships, collect actions
  // and the rescue answer.
  void OnFBNextWave(const Packet& packet);
  void OnFBGearDataChanged(const Packet& packet);
  void OnDramaStart(const Packet& packet);
  void OnTalkStart(const Packet& packet);
  void OnWeatherChange(const Packet& packet);
  void OnSpecWeatherChange(const Packet& packet);
  void OnGetShipInfosResponse(const Packet& packet);
  void OnUserShipStateChangedNotify(const Packet& packet);
  void OnUserCollectAction(const Packet& packet);
  void OnHelpTransferResponse(const Packet& packet);
  static constexpr uint32_t kHelpTransferCoolDown = 10018;

  // --- Requests of the map objects, the ferry window and the home window ---
  void SendUserCollectActionData(int32_t type, const Pb::Map_CollectActionData& actionData);
  void SendUserCollectCampTransDrop(int32_t type, const Pb::Map_CollectCampTransDrop& actionData);
  void SendUserCancelCollectCampDrop();
  // On the global map only, once the own actor exists.
  void SendGetShipInfo();
  // Takes the player back to the map's rescue point (after the cool-down).
  void SendHelpTransfer();

  // --- The world services' view of the scene ---
  engine::Component* SceneComponent() override { return this; }
  const Config::MapData* MapConfig() const override { return mapConfig.get(); }
  engine::SceneObject* InitPosObject() const override { return initPosObj.get(); }

  // --- NPC models (a zone's NPC holder loads and unloads with the zone) ---
  void LoadNpcModel(engine::SceneObject* npcs) override;
  void DestroyNPCModel(engine::SceneObject* npcs) override;
  void LoadNPCModel(NPC* npc);
  void DestroyNPCModel(NPC* npc);
  void UpdateNPCDistToPlayer(NPC* npc);
  void DestroyNPCModelNow(NPC* npc);

 protected:
  // The creation step (from Awake), the frame step and the destruction step
  // (from OnDestroy); MainMapScene extends each.
  virtual void OnCreate();
  virtual void OnFrame();
  virtual void OnMapDestroy();

  void Awake() override { OnCreate(); }
  void OnEnable() override;
  void Update() override { OnFrame(); }
  // OnMapDestroy, then the guides hear that the scene goes.
  void OnDestroy() override;

  void SendMapLoaded();
  engine::Routine NpcLoader();
  engine::Routine WaitBattleStart();
  engine::Routine WaitCaptainCall();
  engine::Routine WaitLoadingForDrama();

 private:
  std::string MapBundleName(std::string& cache, const char* suffix) const;
  std::string _splitBundleName, _meshBundleName, _navmeshBundleName;
  std::weak_ptr<engine::NavMesh> navMesh_;
  int farPasses_ = 0;
};
