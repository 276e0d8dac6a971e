/*
 * Takes the own character to a point, in several legs when needed. Go checks the request, may wait
 * for a mount, and hands over to StartPathFinding, which chooses a direct move, a room gate or a
 * chain of stations. Each leg passes the next step as its arrival callback, and the last one
 * passes the caller's. The rest finds service NPCs, decides which actions the player's state
 * forbids, and teleports.
 */
#include "world/MapPath.h"

#include <span>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "model/Gashapon.h"
#include "model/MountContainer.h"
#include "model/PetAppraisalMenu.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"
#include "tables/NpcTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapTransferBusShip.h"
#include "world/MapWorld.h"

namespace {

using engine::Vector3;
using PathInfo = MapPath::PathInfo;

constexpr float kCityRouteDistance = 200;  // at this distance or more another city is reached by route
constexpr float kStationStopDistance = 0.5f;
constexpr float kStraightStopDistance = 2;
constexpr double kMountWaitSeconds = 2;
// How far from a station or a destination the graph's nearest node is looked for.
constexpr float kNearestNodeRange = 100;
constexpr int32_t kCopyMapType = 2;
constexpr int32_t kWorldMapType = 1;
constexpr int32_t kFlyingMount = 2;

Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }
MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }
// Accepts null, so callers can test the control alone and skip a separate check of the player.
FirstControl* Control(Player* me) { return me ? me->m_ftControl.get() : nullptr; }

Vector3 Point(const Config::Array<float>& a) { return Qz::Tools::ArrayToVector3(std::span<const float>(a.data(), a.size())); }

// The graph node nearest `pos`; `pos` itself when the graph has none near.
Vector3 NearestNode(Vector3 pos) {
  engine::NavHit hit;
  const auto& mesh = engine::NavMesh::active();
  if (mesh && mesh->SamplePosition(pos, kNearestNodeRange, engine::NavMesh::kAllAreas, &hit)) return hit.position;
  return pos;
}

// An escort, air-drop items or a camp battle: straight walks only.
bool WalksStraight(const Player& me) { return me.IsCampTrans() || !me.MapAirDropItemDic.empty() || me.isInCampBattle; }

// Fills both pointers and fails when either is missing or the scene is in battle. Callers may use
// the pointers only after a true result.
bool Ready(Player*& me, MapScene*& scene) {
  me = Me();
  scene = Scene();
  return me && scene && !scene->IsInBattle();
}

void StartedBroadcast() { Messenger::Broadcast(GlobalEvent_Type::寻路_开始, true); }

}  // namespace

// --- Hooks ---

void MapPath::Hooks::Reset() {
  autoFightOn = nullptr;
  clickAutoMeetMonster = nullptr;
  clearNewIllustration = nullptr;
}

// --- RouteNode ---

void RouteNode::SetRouteNode(const Config::RouteNode& node) {
  nodeId = node.nodeId;
  mapId = node.mapId;
  lastNodeId = node.lastNodeId;
  nextNodeId = node.nextNodeId;
  gameObject()->SetPosition(Point(node.pos));
}

// --- Requests ---

std::shared_ptr<PathInfo> MapPath::CreatePath(Vector3 pos, FirstControl::MoveComplateCallBack callBack) {
  // Requests must be owned by a shared_ptr, because Then and the wait routines call
  // shared_from_this.
  std::shared_ptr<PathInfo> path(new PathInfo());
  path->desPos = pos;
  path->callBack = std::move(callBack);
  return path;
}

FirstControl::MoveComplateCallBack PathInfo::Then(void (PathInfo::*step)()) {
  // The callback owns a share of the request, which keeps it alive between legs even when the
  // caller wrote CreatePath(...)->Go() and kept nothing.
  return [self = shared_from_this(), step] { ((*self).*step)(); };
}

namespace {
bool recordingJourneys = false;
}  // namespace

void MapPath::StartRecording() {
  Recorded().clear();
  recordingJourneys = true;
}

void MapPath::StopRecording() {
  recordingJourneys = false;
  Recorded().clear();
}

std::vector<MapPath::Journey>& MapPath::Recorded() {
  static std::vector<Journey> journeys;
  return journeys;
}

bool PathInfo::Go() {
  // Recorded ahead of every check and before desPos can be replaced by a copy's entrance, so the
  // entry shows what was asked for, including refused requests.
  if (recordingJourneys) MapPath::Recorded().push_back({desPos, _mapId, _roomId, _stopDis, callBack});
  // The zero vector means "no destination", so the exact origin cannot be a target.
  if (desPos == Vector3::zero()) {
    Qz::Logger::LogError("目标点错误");
    return false;
  }
  // While recording, nobody moves: any nonzero destination reports success.
  if (recordingJourneys) return true;
  Player* me = nullptr;
  MapScene* scene = nullptr;
  if (!Ready(me, scene)) return false;
  const int32_t mapType = scene->mapConfig ? scene->mapConfig->map_type : 0;
  const int32_t mapId = scene->mapConfig ? scene->mapConfig->map_id : 0;
  // A _mapId of 0 means the current map and skips this block.
  if (_mapId != 0 && _mapId != mapId && !SDKInterface::IsBanShuReview()) {
    if (mapType == kCopyMapType) {
      // Inside a copy every other map means leaving it first.
      HomeWindow::LeaveCopy();
      // True means the request was taken, not that a walk began; desPos and callBack are not used
      // on this branch.
      return true;
    }
    if (mapType != kWorldMapType) return false;
    auto target = Config::MapData::MapDataConfigDic.Find(_mapId);
    // From the world map only copies can be reached this way; any other map, or an unknown one,
    // gets a tip.
    if (!target || !*target || (*target)->map_type != kCopyMapType) {
      templateparts::Tip("-300320", 5);
      return false;
    }
    auto copy = Config::CopyData::GetCopyDataByMapId(_mapId);
    if (!copy) return false;
    // A copy is entered at its entrance; the caller's arrival is not reached.
    desPos = Point(copy->copy_point);
    callBack = nullptr;
  }
  if (Hooks::clearNewIllustration) Hooks::clearNewIllustration();
  if (_stopAutoMeet && Hooks::autoFightOn && Hooks::autoFightOn() && Hooks::clickAutoMeetMonster)
    Hooks::clickAutoMeetMonster();
  // Decided before mounting and routing, so these states use no mount, station or room gate.
  if (WalksStraight(*me)) {
    StartedBroadcast();
    FirstControl* control = Control(me);
    if (!control) return false;
    control->MoveToDestination(desPos, callBack, kStraightStopDistance);
    return true;
  }
  // A repeated Go on this request replaces its pending mount wait; left running, the old one would
  // start the journey a second time.
  if (_waitRideMount.IsRunning()) _waitRideMount.Stop();
  _waitRideMount = {};
  if (me->Horse > 0 && !me->IsRideMount()) {
    // If mounting is refused, control falls through and the journey starts at once as the
    // character is.
    if (me->RideOn()) {
      _waitOwner = engine::Ref<engine::Component>(scene);
      _waitRideMount = scene->StartRoutine(WaitRideMount(shared_from_this()));
      return true;
    }
  }
  return StartPathFinding();
}

// Checks every 0.1 seconds for a seated rider whose mount has its MainObj, and sets off after 2
// seconds regardless. The self parameter keeps the request alive while it waits.
engine::Routine PathInfo::WaitRideMount(std::shared_ptr<PathInfo> self) {
  static const engine::WaitForSeconds wait01s{0.1f};
  const double deadline = engine::Time::time() + kMountWaitSeconds;
  for (;;) {
    Player* me = Me();
    const bool seated = me && me->IsRideMount() && me->m_RideMount && me->m_RideMount->MainObj;
    if (engine::Time::time() > deadline || seated) {
      // The handle is emptied first, so that it no longer names a routine that is about to end.
      self->_waitRideMount = {};
      self->StartPathFinding();
      co_return;
    }
    co_await wait01s;
  }
}

// Unlike the mount wait this has no deadline: it goes on until the character is on land, and a
// missing character counts as not yet. It then restarts from Go, so every check runs again.
engine::Routine PathInfo::WaitOnLand(std::shared_ptr<PathInfo> self) {
  static const engine::WaitForSeconds wait01s{0.1f};
  for (;;) {
    Player* me = Me();
    if (me && me->moveType == Character::MoveType::MoveOnLand) {
      self->_waitOnLand = {};
      self->Go();
      co_return;
    }
    co_await wait01s;
  }
}

// Chooses the first leg by precedence: temporary mount, another city, another room, then a direct
// move.
bool PathInfo::StartPathFinding() {
  Player* me = nullptr;
  MapScene* scene = nullptr;
  // Checked again although Go did so, because a battle may have begun or the scene changed during
  // the mount wait.
  if (!Ready(me, scene)) return false;
  FirstControl* control = Control(me);
  if (!control) return false;
  StartedBroadcast();
  // A temporary default mount walks or flies straight, ignoring cities (and
  // rooms, unless it flies).
  if (const auto& user = Model::User::Me; user && user->m_MountContainerData) {
    auto& mounts = *user->m_MountContainerData;
    const auto* mount = mounts.MountDataDic.Find(mounts.DefaultMountID);
    if (mount && mount->IsTempMount) {
      auto row = Config::MountsMainData::GetMountData(mounts.DefaultMountID);
      // A mount without a row counts as not flying. A flying one with a room to reach leaves this
      // block and follows the normal city and room rules.
      if (!row || row->Fly_Type != kFlyingMount) {
        control->MoveToDestination(desPos, callBack, kStraightStopDistance);
        return true;
      }
      if (_roomId == 0) {
        control->MoveToDestinationFly(desPos, callBack, kStraightStopDistance);
        return true;
      }
    }
  }
  auto city = scene->world ? scene->world->GetCityByPos(desPos) : nullptr;
  if (city && city->city_id != scene->nowCityId) {
    // With 200 as the limit, another city 250 units away is reached by stations, while one 150
    // away is approached directly, through the gate if a room is set.
    if (Vector3::Distance(me->position(), desPos) >= kCityRouteDistance) {
      auto route = Config::CityTransferRoute::GetrRouteData(scene->nowCityId, city->city_id);
      // Stations of an earlier start are dropped even when no route is found, and the empty list
      // then makes the station step refuse.
      busShiplist.clear();
      if (route) busShiplist.assign(route->route.begin(), route->route.end());
      return MoveToStartCityBusOrShip();
    }
    if (_roomId > 0) {
      GoToRoomGate();
      return true;
    }
  } else if (_roomId > 0 && _roomId != me->RoomID) {
    GoToRoomGate();
    return true;
  }
  ChooseMoveType(desPos, callBack, _stopDis);
  return true;
}

// Flies only when the character is riding a mount whose row says so; on foot, or with no mount
// row, it moves on the ground.
void PathInfo::ChooseMoveType(Vector3 pos, FirstControl::MoveComplateCallBack call, float stopDis) {
  Player* me = Me();
  FirstControl* control = Control(me);
  if (!control) return;
  // The player cannot be null here, since Control returns null for a null player and that case has
  // already left.
  const RideMount* mount = me->IsRideMount() ? me->m_RideMount.get() : nullptr;
  if (mount && mount->MountConfig && mount->MountConfig->Fly_Type == kFlyingMount)
    control->MoveToDestinationFly(pos, std::move(call), stopDis);
  else
    control->MoveToDestination(pos, std::move(call), stopDis);
}

// First of two legs: to the gate with a stop distance of 0, after which MoveToRoomGate takes over.
void PathInfo::GoToRoomGate() { ChooseMoveType(Config::RoomData::GetRoomGatePos(_roomId), Then(&PathInfo::MoveToRoomGate), 0); }

// Runs on arrival at the gate, despite its name: it covers the second leg to desPos and passes on
// the caller's callback and stop distance.
void PathInfo::MoveToRoomGate() {
  if (FirstControl* control = Control(Me())) control->MoveToDestination(desPos, callBack, _stopDis);
}

bool PathInfo::MoveToStartCityBusOrShip() {
  if (!Me()) return false;
  // A route that is missing, empty or names a station without a teleport
  // row cannot be travelled: the journey ends where the player stands.
  if (busShiplist.empty()) {
    Qz::Logger::LogWarning("MapPath: no route to the destination's city, the journey does not start");
    return false;
  }
  // The whole route is checked before departure, so a bad station cannot strand the player
  // halfway; it also makes the first row below non-null.
  for (int32_t id : busShiplist) {
    if (!Config::TeleportData::GetTeleportData(id)) {
      Qz::Logger::LogWarningFormat("MapPath: the route names station {0} without a teleport row, the journey does not start", id);
      return false;
    }
  }
  busShipIndex = 0;
  auto first = Config::TeleportData::GetTeleportData(busShiplist[0]);
  // The station's point is moved to the nearest navigation node within 100 units, or kept if there
  // is none.
  ChooseMoveType(NearestNode(Point(first->bus_point)), Then(&PathInfo::MoveToBusOrShip), kStationStopDistance);
  return true;
}

// Runs once per station reached, and busShipIndex is the station just reached. For stations A and
// B of one type and C of another: at A the index becomes 1 and a transfer leads to B, at B it
// becomes 2 and the character moves to C itself, and at C, the last, the final leg begins.
void PathInfo::MoveToBusOrShip() {
  if (!Me()) return;
  // The size is cast before subtracting; as an unsigned value, an empty list minus 1 would wrap to
  // a huge number.
  if (busShipIndex < static_cast<int32_t>(busShiplist.size()) - 1) {
    auto current = Config::TeleportData::GetTeleportData(busShiplist[static_cast<size_t>(busShipIndex)]);
    auto next = Config::TeleportData::GetTeleportData(busShiplist[static_cast<size_t>(busShipIndex) + 1]);
    // Advanced before the leg starts, so an arrival reported immediately already sees the right
    // station.
    ++busShipIndex;
    if (!current || !next) return;
    if (current->type == next->type) {
      MapTransferBusShip::Singleton().BusOrShipTransfer(current, next, Then(&PathInfo::MoveToBusOrShip));
    } else {
      ChooseMoveType(NearestNode(Point(next->bus_point)), Then(&PathInfo::MoveToBusOrShip), kStationStopDistance);
    }
    return;
  }
  // Final leg: straight to the destination with the caller's callback, or by way of the gate when
  // a room is set.
  if (_roomId < 1)
    ChooseMoveType(NearestNode(desPos), callBack, _stopDis);
  else
    ChooseMoveType(NearestNode(Config::RoomData::GetRoomGatePos(_roomId)), Then(&PathInfo::MoveToRoomGate), 0);
}

// Returns a boarding and an arrival point, or nothing when either city has no stations. It only
// reads the tables and leaves the request's own route alone.
std::vector<Vector3> PathInfo::GetBusOrShipRoute(int32_t startCity, const Config::Ptr<Config::CityData>& endCity) const {
  if (!endCity) return {};
  using Config::TeleportData;
  const auto& starts = TeleportData::GetTeleportData_CityID(startCity, TeleportData::TT_None);
  const auto& ends = TeleportData::GetTeleportData_CityID(endCity->city_id, TeleportData::TT_None);
  if (starts.empty() || ends.empty()) return {};
  struct Split {
    Config::Ptr<TeleportData> firstQuay, firstOther;
  };
  auto split = [](const Config::Rows<TeleportData>& rows) {
    Split s;
    for (const auto& row : rows) {
      if (!row) continue;
      // Keeps the first station of each kind in table order; later ones are ignored.
      auto& slot = row->type == TeleportData::码头 ? s.firstQuay : s.firstOther;
      if (!slot) slot = row;
    }
    return s;
  };
  const Split a = split(starts), b = split(ends);
  auto both = [](const Config::Ptr<TeleportData>& x, const Config::Ptr<TeleportData>& y) {
    return std::vector<Vector3>{Point(x->bus_point), Point(y->bus_point)};
  };
  // A destination whose only station is a quay settles the matter, so this comes before the
  // general preference for other stations. The start then uses its first quay, or its first
  // station if it has none.
  if (ends.size() == 1 && ends[0] && ends[0]->type == TeleportData::码头)
    return both(a.firstQuay ? a.firstQuay : starts[0], ends[0]);
  if (a.firstOther && b.firstOther) return both(a.firstOther, b.firstOther);
  // Reached when the cities share no non-quay kind. If they do not both have a quay either, no
  // pair matches and the first station of each is used.
  if (!a.firstQuay || !b.firstQuay) return both(starts[0], ends[0]);
  return both(a.firstQuay, b.firstQuay);
}

// --- Services ---

void MapPath::GoToDestinationNPC(int32_t npcShopType) {
  Player* me = Me();
  if (!me) return;
  using ShopType = NPC::NpcShopType;
  const auto kind = static_cast<ShopType>(npcShopType);
  // The appraisal window on its page, with its cover.
  auto open = [](PetAppraisalMenu page) {
    return [page] {
      if (auto manager = WindowManager::Instance())
        manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal")
            ->SetParam(std::any(page))
            .SetShowCoverBack(true)
            .Open();
    };
  };
  // These two services are looked up in the tables from the player's position, so their NPC need
  // not exist as an actor. The others are searched among the registered NPCs.
  if (kind == ShopType::Domestication || kind == ShopType::BeReborn) {
    auto found = Config::NPCData::GetNpcAndPosByShopType(me->position(), npcShopType);
    if (!found) return;
    CreatePath(found->position, open(kind == ShopType::Domestication ? PetAppraisalMenu::Train : PetAppraisalMenu::PetReborn))->Go();
    return;
  }
  MapScene* scene = Scene();
  const int32_t city = scene ? scene->nowCityId : 0;
  auto& registry = CharacterManager::Singleton();
  // The first match in registry order within the current city wins, not the nearest one.
  for (int64_t key : registry.npcOrder) {
    NPC* npc = registry.GetNpcById(key);
    if (!npc || !npc->config || !Config::NPCData::IsNpcHasShopType(npc->config, npcShopType)) continue;
    if (npc->config->npc_city != city) continue;
    // Stays empty for services other than the two below, in which case the character just walks
    // there.
    FirstControl::MoveComplateCallBack arrive;
    if (kind == ShopType::Gashapon)
      arrive = [] {
        if (auto manager = WindowManager::Instance()) manager->OpenGashapon();
      };
    else if (kind == ShopType::Appraisal)
      arrive = open(PetAppraisalMenu::Appraisal);
    CreatePath(npc->position(), std::move(arrive))->Go();
    return;
  }
}

// True means the named action is refused, usually with a tip; false lets it go on. The states are
// tested in a fixed order, so "transport" during a camp transport passes before the air-drop and
// battle rules are looked at.
bool MapPath::CheckRoleState(const std::string& name, const NPC* npc) {
  Player* me = Me();
  if (!me) return false;
  if (me->IsCampTrans()) {
    // An empty name asks only about the state, so it is answered without a tip.
    if (name.empty()) return true;
    if (name == "Open") {
      // Opening any other NPC, or passing none, falls through to the rules below.
      if (npc && (npc->npc_type == 12 || npc->npc_type == 9)) {
        templateparts::Tip("-300323", 5);
        return true;
      }
      // An ordinary NPC's menu goes on to the air-drop rule.
    } else if (name == "transport") {
      return false;
    } else {
      templateparts::Tip("-300323", 5);
      return true;
    }
  }
  if (!me->MapAirDropItemDic.empty()) {
    // While carrying air-drop items, only these two actions remain possible, and they skip the
    // camp battle rule too.
    if (name == "Open" || name == "AirDropExchange") return false;
    templateparts::Tip("-300325", 3);
    return true;
  }
  if (me->isInCampBattle) {
    templateparts::Tip("-1005500", 3);
    return true;
  }
  return false;
}

void MapPath::Teleport(Vector3 pos) {
  Player* me = Me();
  // Passes the current facing along with the new position; without a character or control nothing
  // happens.
  if (FirstControl* control = Control(me)) control->UnitTransfer(pos, me->forward(), 0);
}
