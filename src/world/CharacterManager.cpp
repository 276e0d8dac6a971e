/*
 * Keeps the map's players and NPCs in static maps and writes a text line for the calls it
 * receives. Actors are scene objects with a component; the maps hold references to them, so an
 * object destroyed elsewhere leaves an empty entry that the next lookup drops. Add and create
 * calls fill the maps, clear calls remove single entries and Destroy empties everything. Several
 * operations do nothing but record their call.
 */
#include "world/CharacterManager.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "model/User.h"
#include "tables/NpcTables.h"
#include "world/NpcKey.h"

namespace {

std::string Id(int64_t id) { return std::to_string(id); }

engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }

// Looks up an entry and erases it when its object is gone, so a null answer covers both an unknown
// key and a dead actor. As a lookup can change the map, it must not be called while iterating over
// that map.
template <class Map>
auto* Live(Map& map, int64_t key) {
  auto it = map.find(key);
  if (it == map.end()) return static_cast<decltype(it->second.get())>(nullptr);
  auto* live = it->second.get();
  if (!live) map.erase(it);
  return live;
}

// The entry goes at once, whatever the moment at which the engine removes the object, so a lookup
// right after a clear finds nothing. An unknown key is ignored.
template <class Map>
void DestroyEntry(Map& map, int64_t key) {
  auto it = map.find(key);
  if (it == map.end()) return;
  if (auto* live = it->second.get()) engine::Destroy(live->gameObject());
  map.erase(it);
}

}  // namespace

// --- Actors ---

namespace ActorStandIns {

void Character::OnUnitMove(const Pb::Map_UnitMove& msg) {
  // std::to_string prints a float with six decimals: actor 5 moving to x = 1.5 gives "OnUnitMove 5
  // 1.500000". Code that compares these lines depends on that form.
  CharacterManager::Record("OnUnitMove " + Id(actorId) + " " + std::to_string(msg.nextpos().x()));
}

void Character::OnUnitStop(const Pb::Map_UnitStop& msg) {
  // A stop without a position leaves the actor where it is.
  if (msg.has_pos() && gameObject()) gameObject()->SetPosition(ToVector(msg.pos()));
  CharacterManager::Record("OnUnitStop " + Id(actorId) + (msg.has_pos() ? " pos" : " nopos"));
}

void Character::MotionChange(const Pb::Map_UnitAnimation& anim) {
  CharacterManager::Record("MotionChange " + Id(actorId) + " " + anim.animation() + " " + std::to_string(anim.time()));
}

void Player::OnPlayerUpdate(const Pb::Map_RoleUpdate_Notify& msg) {
  CharacterManager::Record("OnPlayerUpdate " + Id(actorId) + " " + std::to_string(msg.modtype()));
}

void Player::OnUnitTransfer(const Pb::Unit_Transfer& msg) {
  CharacterManager::Record("OnUnitTransfer " + Id(actorId) + " " + std::to_string(msg.roomid()));
}

void Player::SetCaptureState(bool capturing) {
  CharacterManager::Record("SetCaptureState " + Id(actorId) + (capturing ? " true" : " false"));
}

void Player::InterrupeCurAction() { CharacterManager::Record("InterrupeCurAction " + Id(actorId)); }

// Unlike the other actor calls, this line carries no actor id.
void Player::AutoMeetMonster(bool on) { CharacterManager::Record(std::string("AutoMeetMonster ") + (on ? "true" : "false")); }

void NPC::LoadModelAsync() {
  CharacterManager::Record("LoadModelAsync " + Id(actorId));
  // Raised before the routine starts, because Load lowers it; set afterwards, it could overwrite
  // the result of a load that has no wait.
  IsModelLoading = true;
  StartRoutine(Load());
}

engine::Routine NPC::Load() {
  if (loadSeconds < 0) co_return;  // never ends: IsModelLoading stays true
  if (loadSeconds > 0) co_await engine::WaitForSeconds(loadSeconds);
  // The body is a child of the NPC's object, so it moves with the NPC. The flag falls only after
  // mainBody is set, so a finished load has a body to use.
  auto* body = engine::SceneObject::Create("body", gameObject());
  mainBody = engine::Ref<engine::SceneObject>(body);
  IsModelLoading = false;
}

void NPC::DestroyModel() {
  CharacterManager::Record("DestroyModel " + Id(actorId));
  if (auto* body = mainBody.get()) engine::Destroy(body);
  // The reference is emptied here so that mainBody reads as none right after the call.
  mainBody = {};
  IsModelLoading = false;
}

void NPC::CheckActivity() { CharacterManager::Record("CheckActivity " + Id(actorId)); }

}  // namespace ActorStandIns

// --- Registry ---

using ActorStandIns::NPC;
using ActorStandIns::Player;

// Adding a known id returns the existing actor without moving it, though the call is still
// recorded: two adds of player 5 give two lines and one object. The body exists at once, whereas
// an NPC gets its body through LoadModelAsync.
Player* CharacterManager::AddPlayer(const Pb::WorldMap_RoleData& role) {
  Record("AddPlayer " + Id(role.id()));
  if (Player* existing = GetPlayer(role.id())) return existing;
  auto* object = engine::SceneObject::Create("Player_" + Id(role.id()));
  object->SetPosition(ToVector(role.pos()));
  auto* player = object->AddComponent<Player>();
  player->actorId = role.id();
  player->mainBody = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("body", object));
  players[role.id()] = engine::Ref<Player>(player);
  return player;
}

Player* CharacterManager::GetPlayer(int64_t id) { return Live(players, id); }

void CharacterManager::ClearPlayer(int64_t id) {
  Record("ClearPlayer " + Id(id));
  DestroyEntry(players, id);
}

NPC* CharacterManager::GetNpcById(int64_t key) { return Live(allNpcs, key); }

void CharacterManager::ClearNpc(int64_t key) {
  Record("ClearNpc " + Id(key));
  DestroyEntry(allNpcs, key);
}

// The registry key is derived from the map NPC id by MapNpcKey, and the other NPC calls must be
// given that key. A live NPC under the key is returned unchanged, without taking the new position.
NPC* CharacterManager::CreateServerNpc(const Pb::WorldMap_NpcFullData& data) {
  const int64_t key = MapNpcKey(data.basedata().mapnpcid());
  Record("CreateServerNpc " + Id(key));
  if (NPC* existing = GetNpcById(key)) return existing;
  auto* object = engine::SceneObject::Create("Npc_" + Id(key));
  object->SetPosition(ToVector(data.basedata().pos()));
  auto* npc = object->AddComponent<NPC>();
  npc->actorId = key;
  allNpcs[key] = engine::Ref<NPC>(npc);
  return npc;
}

void CharacterManager::UpdateServerNpc(const Pb::WorldMap_NpcData& data) {
  // Converts the id as CreateServerNpc does, so the lines of both calls show the same key for one
  // NPC.
  Record("UpdateServerNpc " + Id(MapNpcKey(data.mapnpcid())));
}

// Local NPCs are stored under the row's tesk_id directly, with no MapNpcKey conversion.
NPC* CharacterManager::CreateLocalNpc(const Config::NPCData& row) {
  Record("CreateLocalNpc " + Id(row.tesk_id));
  auto* object = engine::SceneObject::Create("Npc_" + Id(row.tesk_id));
  // A row with fewer than three coordinates leaves the object at the position it was created with.
  if (row.npc_position.size() >= 3) object->SetPosition({row.npc_position[0], row.npc_position[1], row.npc_position[2]});
  auto* npc = object->AddComponent<NPC>();
  npc->actorId = row.tesk_id;
  npc->npc_type = row.npc_type;
  allNpcs[row.tesk_id] = engine::Ref<NPC>(npc);
  return npc;
}

// Keeps just the id; no scene object is made and duplicates are not filtered.
void CharacterManager::AddMirrorPlayer(const Pb::WorldMap_RoleData& role) {
  Record("AddMirrorPlayer " + Id(role.id()));
  mirrorPlayers.push_back(role.id());
}

void CharacterManager::DestoryMirrorPlayer(int64_t id) { Record("DestoryMirrorPlayer " + Id(id)); }

void CharacterManager::NPCLoaded(NPC* npc) { Record("NPCLoaded " + Id(npc->actorId)); }

void CharacterManager::NPCUnloaded(NPC* npc) { Record("NPCUnloaded " + Id(npc->actorId)); }

void CharacterManager::ClearMapPlayerShow() { Record("ClearMapPlayerShow"); }

void CharacterManager::AddFamilyLeader(const Pb::UserBaseInfo& info, int32_t cityId, bool isStatue) {
  Record("AddFamilyLeader " + Id(info.roleid()) + " " + std::to_string(cityId) + (isStatue ? " statue" : " show"));
}

// None before login data exists, and also while the own actor has not been added or its object is
// gone.
Player* CharacterManager::MyPlayer() {
  if (!Model::User::Me) return nullptr;
  return GetPlayer(Model::User::Me->ID);
}

void CharacterManager::Update() {}

void CharacterManager::Destroy() {
  Record("Destroy");
  // Reads the references directly instead of through Live, whose erase would invalidate this
  // loop's iterator.
  for (auto& [id, player] : players)
    if (auto* live = player.get()) engine::Destroy(live->gameObject());
  for (auto& [key, npc] : allNpcs)
    if (auto* live = npc.get()) engine::Destroy(live->gameObject());
  players.clear();
  allNpcs.clear();
  mirrorPlayers.clear();
}

// Also empties the call record, which Destroy keeps. It destroys no scene objects; it just forgets
// them.
void CharacterManager::ResetForTesting() {
  calls.clear();
  players.clear();
  allNpcs.clear();
  mirrorPlayers.clear();
}
