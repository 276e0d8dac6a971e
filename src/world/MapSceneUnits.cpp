// The map scene's unit and NPC handlers and the NPC model loader.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <google/protobuf/io/coded_stream.h>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "engine/core/Time.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/map/MapNestedDecode.h"
#include "qz/Logger.h"
#include "world/GraphicSettings.h"
#include "world/MapScene.h"
#include "actors/CharacterMotionManager.h"
#include "actors/NpcKey.h"
#include "model/User.h"

namespace {

using Packet = MapScene::Packet;
using NPC = MapScene::NPC;
using Player = MapScene::Player;

// Decodes into one of the reused messages: cleared first, so that a field
// absent from this packet (a role update without `userData`) reads as absent.
bool DecodeReused(const Packet& packet, google::protobuf::MessageLite& message, const char* handler) {
  try {
    // DecodePB reports a malformed body by throwing; catching it here turns that into a false
    // return, so a bad packet costs one log line and the handler simply returns.
    packet->DecodePB(message);
    return true;
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("{0}: body does not decode: {1}", handler, e.what());
    // A failed decode may have filled some fields already, and the message is shared between
    // packets, so nothing half-read may stay in it.
    message.Clear();
    return false;
  }
}

// Merges the packet's bytes into a reused record whose fields the caller has
// reset; a body that does not decode clears the record.
bool MergeReused(const Packet& packet, google::protobuf::MessageLite& message, const char* handler, const char* type) {
  const auto body = packet->Body();
  // CodedInputStream takes its size as an int, so a body above INT32_MAX is refused before the
  // cast could turn the size negative.
  if (body.size() <= static_cast<size_t>(INT32_MAX)) {
    google::protobuf::io::CodedInputStream input(body.data(), static_cast<int>(body.size()));
    // The merge can also succeed by stopping early at an end-group or zero tag;
    // ConsumedEntireMessage() accepts only a parse that stopped at the real end of the body.
    if (message.MergeFromCodedStream(&input) && input.ConsumedEntireMessage()) return true;
  }
  Qz::Logger::LogErrorFormat("{0}: body does not decode: {1}", handler, type);
  message.Clear();
  return false;
}

void SetZero(Pb::Vector3* vector) {
  vector->set_x(0);
  vector->set_y(0);
  vector->set_z(0);
}

// Decodes a move into the reused move record without letting go of its
// target record: the fields are reset in place (an absent target is the
// zero vector, which is what a move without one means), then the bytes are
// merged. A walking crowd's moves then allocate nothing.
bool DecodeMoveReused(const Packet& packet, Pb::Map_UnitMove& move, const char* handler) {
  // Merging writes only the fields present in the bytes. Without these resets, a move that leaves
  // out its speed after one with speed 5 would still read 5.
  move.set_id(0);
  move.set_speed(0);
  move.set_movetype(0);
  // mutable_nextpos() creates the record once and returns the same one afterwards. It also marks
  // the field as present, so receivers cannot use has_nextpos() to detect a move without a target.
  SetZero(move.mutable_nextpos());
  return MergeReused(packet, move, handler, "Map_UnitMove");
}

// Decodes a stop into the reused stop record the same way: the position
// and facing records are kept and reset to the zero vector, so a stop
// without a position or facing reads as one at the zero point.
bool DecodeStopReused(const Packet& packet, Pb::Map_UnitStop& stop, const char* handler) {
  stop.set_id(0);
  stop.set_speed(0);
  stop.set_movetype(0);
  SetZero(stop.mutable_pos());
  SetZero(stop.mutable_dir());
  return MergeReused(packet, stop, handler, "Map_UnitStop");
}

// The int32 keys of the map field `field` of a packet's message in the
// order the packet lists them (a decoded map has lost it); a key listed
// twice keeps its first place.
std::vector<int32_t> KeysInWireOrder(const Packet& packet, int field) {
  std::vector<int32_t> keys;
  const auto body = packet->Body();
  ExtendPB::ForEachMapEntryOnWire({reinterpret_cast<const char*>(body.data()), body.size()}, {}, field,
                                  [&keys](uint64_t wireKey, uint64_t) {
                                    // A negative int32 key travels as a sign-extended 64-bit
                                    // varint; keeping the low 32 bits restores it, so
                                    // 0xFFFFFFFFFFFFFFFF becomes -1.
                                    const auto key = static_cast<int32_t>(wireKey);
                                    // Keys 3, 1, 3 give 3, 1. The search is linear for each entry,
                                    // which suits short lists; the cost grows with the square of
                                    // the number of keys.
                                    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
                                  });
  return keys;
}

// The NPC queues, the load spacing and the load deadline all use this clock, so their times
// compare directly. Do not mix it with NowTime(), which stamps the animations.
float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }


}  // namespace

// --- Players ---

void MapScene::OnUnitCreateMuti(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_RoleCreate>(packet, "OnUnitCreateMuti");
  if (!msg) return;
  for (const auto& role : msg->roles()) {
    Player* player = CharacterManager::Singleton().AddPlayer(role);
    // The null test matters: before the own character exists myCharacter is empty too, and a
    // failed AddPlayer would otherwise compare equal to it.
    if (player && player == CharacterManager::Singleton().myCharacter.get()) {
      SetStreamerPlayer(player->gameObject());
      if (auto* marker = initPosObj.get()) engine::Destroy(marker);
      // Clearing the reference together with the object lets a later role list that contains the
      // own character again find no marker to destroy.
      initPosObj = {};
    }
  }
}

// Hands the reused message on by reference. The next update overwrites it, so OnPlayerUpdate must
// copy whatever it wants to keep. An update without userdata reads as id 0 and is looked up as
// such.
void MapScene::OnUnitUpdate(const Packet& packet) {
  auto& msg = _maproleupdatePacket();
  if (!DecodeReused(packet, msg, "OnUnitUpdate")) return;
  if (Player* player = CharacterManager::Singleton().GetPlayer(msg.userdata().id()))
    player->OnPlayerUpdate(msg);
  else
    Qz::Logger::LogWarningFormat("没有找到玩家,{0}", msg.userdata().id());
}

// Shares one move record with OnMapNpcMove, so the reference is good only until the next move of
// either kind is decoded. A move for an unknown player is dropped without a log line, unlike an
// update.
void MapScene::OnUnitMove(const Packet& packet) {
  auto& msg = _movePacket();
  if (!DecodeMoveReused(packet, msg, "OnUnitMove")) return;
  if (Player* player = CharacterManager::Singleton().GetPlayer(msg.id())) player->OnUnitMove(msg);
}

// Works like OnUnitMove, on the stop record that OnMapNpcStop also uses.
void MapScene::OnUnitStop(const Packet& packet) {
  auto& msg = _stopPacket();
  if (!DecodeStopReused(packet, msg, "OnUnitStop")) return;
  if (Player* player = CharacterManager::Singleton().GetPlayer(msg.id())) player->OnUnitStop(msg);
}

void MapScene::OnUnitTransfer(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Unit_Transfer>(packet, "OnUnitTransfer");
  if (!msg) return;
  if (Player* player = CharacterManager::Singleton().GetPlayer(msg->id())) player->OnUnitTransfer(*msg);
}

void MapScene::OnUnitDestory(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Fight_UnitDestroy>(packet, "OnUnitDestory");
  if (!msg) return;
  for (int64_t id : msg->ids()) CharacterManager::Singleton().ClearPlayer(id);
}

void MapScene::OnUnitAnimation(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Unit_PlayAction>(packet, "OnUnitAnimation");
  if (!msg) return;
  Player* player = CharacterManager::Singleton().GetPlayer(msg->id());
  if (!player) return;
  // Action 0 starts nothing: it interrupts the running action, and returns before the event at the
  // end is broadcast.
  if (msg->action() == 0) {
    if (player->motionManager) player->motionManager->InterrupeCurAction();
    return;
  }
  Pb::Map_UnitAnimation anim;
  anim.set_time(NowTime());
  anim.set_id(msg->id());
  const int action = msg->action();
  const std::string_view name = CharacterMotionManager::ActionName(action);
  // An action number without a known name is passed on as its decimal text, so an unnamed action
  // 12 asks for the animation "12".
  anim.set_animation(name.empty() ? std::to_string(action) : std::string(name));
  anim.set_duration(0);
  anim.set_interruptable(true);
  player->MotionChange(anim);
  Messenger::Broadcast(kUnitAnimationEvent);
}

// The capture state lives on the player object, so a start that arrives before the player exists
// is dropped and not remembered; OnUnitCaptureEnd clears the state in the same way.
void MapScene::OnUnitCaptureStart(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Unit_PetCapture_Start>(packet, "OnUnitCaptureStart");
  if (!msg) return;
  if (Player* player = CharacterManager::Singleton().GetPlayer(msg->id())) player->SetCaptureState(true);
}

void MapScene::OnUnitCaptureEnd(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Unit_PetCapture_Leave>(packet, "OnUnitCaptureEnd");
  if (!msg) return;
  if (Player* player = CharacterManager::Singleton().GetPlayer(msg->id())) player->SetCaptureState(false);
}

void MapScene::OnUserCollectAction(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Unit_BroadcastAction>(packet, "OnUserCollectAction");
  if (!msg) return;
  // The own character is left out of this broadcast, so the server's echo starts no second
  // animation on it. The test on Me covers the time before user data exists.
  if (Model::User::Me && msg->id() == Model::User::Me->ID) return;
  Player* player = CharacterManager::Singleton().GetPlayer(msg->id());
  if (!player) return;
  const auto data = Net::DecodeCollectAction(*msg);
  if (!data) return;
  Pb::Map_UnitAnimation anim;
  anim.set_time(NowTime());
  anim.set_id(msg->id());
  anim.set_animation(data->actionname());
  // The server's seconds cut to a whole number: NaN lasts 0, a time past the
  // range is held at its bound.
  anim.set_duration(engine::SaturateCast<int64_t>(data->time()));
  anim.set_interruptable(true);
  player->MotionChange(anim);
}

// --- Server NPCs and mirror roles ---

void MapScene::OnMapNPCCreate(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_NpcCreate>(packet, "OnMapNPCCreate");
  if (!msg) return;
  for (const auto& data : msg->npcs()) CharacterManager::Singleton().CreateServerNpc(data);
}

void MapScene::OnMapNPCUpdate(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_NpcChanged>(packet, "OnMapNPCUpdate");
  if (!msg) return;
  for (const auto& data : msg->npcs()) CharacterManager::Singleton().UpdateServerNpc(data);
}

void MapScene::OnMapNPCRemove(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_NpcRemove>(packet, "OnMapNPCRemove");
  if (!msg) return;
  // The registry is searched by the key that MapNpcKey makes from the server's id. Remove, move
  // and stop must all convert the id the same way, or they would miss the NPC.
  for (int64_t id : msg->npcids()) CharacterManager::Singleton().ClearNpc(MapNpcKey(id));
}

void MapScene::OnMapNpcMove(const Packet& packet) {
  auto& msg = _movePacket();
  if (!DecodeMoveReused(packet, msg, "OnMapNpcMove")) return;
  if (NPC* npc = CharacterManager::Singleton().GetNpcById(MapNpcKey(msg.id()))) npc->OnUnitMove(msg);
}

void MapScene::OnMapNpcStop(const Packet& packet) {
  auto& msg = _stopPacket();
  if (!DecodeStopReused(packet, msg, "OnMapNpcStop")) return;
  if (NPC* npc = CharacterManager::Singleton().GetNpcById(MapNpcKey(msg.id()))) npc->OnUnitStop(msg);
}

void MapScene::OnMapMirrorRoleCreate(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_MirrorRoleCreate>(packet, "OnMapMirrorRoleCreate");
  if (!msg) return;
  for (const auto& role : msg->mirrorroles()) CharacterManager::Singleton().AddMirrorPlayer(role);
}

void MapScene::OnMapMirrorRoleDestroy(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_MirrorRoleDestroy>(packet, "OnMapMirrorRoleDestroy");
  if (!msg) return;
  for (int64_t id : msg->mirrorids()) CharacterManager::Singleton().DestoryMirrorPlayer(id);
}

// --- Weather ---

void MapScene::OnWeatherChange(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_WeatherChanged_Notify>(packet, "OnWeatherChange");
  if (!msg) return;
  std::map<int32_t, std::string> weathers;
  // Copying into an ordered map gives the world its zones in ascending order, whatever order the
  // protobuf map iterates in.
  for (const auto& [zone, name] : msg->weathers()) weathers[zone] = ExtendPB::ToText(name);
  world->OnWeatherChange(weathers);
}

void MapScene::OnSpecWeatherChange(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_SpecWeatherChanged_Notify>(packet, "OnSpecWeatherChange");
  if (!msg) return;
  std::vector<std::pair<int32_t, MapWorld::SpecWeather>> weathers;
  // Iterating the decoded map directly would hand over the weathers in an unspecified order, so
  // the keys are read from the bytes again. A repeated key keeps its first place but takes its
  // last value: 5:A, 2:B, 5:C gives 5:C, 2:B.
  for (int32_t key : KeysInWireOrder(packet, Pb::Map_SpecWeatherChanged_Notify::kWeathersFieldNumber)) {
    const auto it = msg->weathers().find(key);
    if (it == msg->weathers().end()) continue;
    const Pb::SpecWeatherData& data = it->second;
    weathers.emplace_back(key, MapWorld::SpecWeather{data.specid(),
                                                     {data.center().x(), data.center().y(), data.center().z()},
                                                     data.range(),
                                                     ExtendPB::ToText(data.weather())});
  }
  world->OnSpecWeatherChange(weathers);
}

// --- NPC models ---

namespace {
template <class Set>
bool EraseNpc(Set& set, float key, NPC* npc) {
  // The probe carries an empty reference, so an entry is found by its sort value and registryKey
  // alone. Callers must therefore pass the value the entry was inserted with, before changing the
  // NPC's field. The result tells whether the NPC was queued.
  return set.erase(MapScene::NpcEntry{key, npc->registryKey, {}}) > 0;
}
}  // namespace

void MapScene::LoadNpcModel(engine::SceneObject* holder) {
  if (!holder) return;
  // Passing true includes inactive objects, which is needed because DestroyNPCModel switches these
  // same NPCs off.
  for (NPC* npc : holder->GetComponentsInChildren<NPC>(true)) {
    LoadNPCModel(npc);
    npc->InSight = true;
    npc->gameObject()->SetActive(true);
  }
}

// Hides the NPCs at once but only queues their models for unloading. If the cell returns within
// the grace time, the model is still there and the loader has nothing to load.
void MapScene::DestroyNPCModel(engine::SceneObject* holder) {
  if (!holder) return;
  for (NPC* npc : holder->GetComponentsInChildren<NPC>(true)) {
    DestroyNPCModel(npc);
    npc->InSight = false;
    npc->gameObject()->SetActive(false);
  }
}

void MapScene::LoadNPCModel(NPC* npc) {
  if (!npc || npc->isBeingDestroyed()) return;
  // Both old entries go before the fields they are sorted by change; otherwise they could no
  // longer be found and would stay in the sets.
  EraseNpc(npcToDestroy, npc->TimeToDestroy, npc);
  EraseNpc(npcToLoad, npc->DistToPlayer, npc);
  // The largest float means that no unload is pending.
  npc->TimeToDestroy = std::numeric_limits<float>::max();
  npc->DistToPlayer = DistanceToPlayer(npc->gameObject()->position());
  npcToLoad.insert(NpcEntry{npc->DistToPlayer, npc->registryKey, engine::Ref<NPC>(npc)});
  CharacterManager::Singleton().NPCLoaded(npc);
}

void MapScene::DestroyNPCModel(NPC* npc) {
  if (!npc || npc->isBeingDestroyed()) return;
  EraseNpc(npcToDestroy, npc->TimeToDestroy, npc);
  // A repeated call replaces the entry and so restarts the grace time.
  npc->TimeToDestroy = Now() + kNpcUnloadGraceSeconds;
  npcToDestroy.insert(NpcEntry{npc->TimeToDestroy, npc->registryKey, engine::Ref<NPC>(npc)});
  EraseNpc(npcToLoad, npc->DistToPlayer, npc);
  CharacterManager::Singleton().NPCUnloaded(npc);
}

void MapScene::UpdateNPCDistToPlayer(NPC* npc) {
  if (!npc) return;
  const float distance = DistanceToPlayer(npc->gameObject()->position());
  if (distance == npc->DistToPlayer) return;
  // Only an NPC that was already waiting is inserted again, so refreshing a distance never starts
  // a load. A waiting NPC that goes from 30 to 12 moves forward in the queue.
  const bool inLoad = EraseNpc(npcToLoad, npc->DistToPlayer, npc);
  npc->DistToPlayer = distance;
  if (inLoad) npcToLoad.insert(NpcEntry{distance, npc->registryKey, engine::Ref<NPC>(npc)});
}

void MapScene::DestroyNPCModelNow(NPC* npc) {
  if (npc) npc->DestroyModel();
}

engine::Routine MapScene::NpcLoader() {
  for (;;) {
    // At most one unload per pass, of the NPC whose grace ends first.
    if (!npcToDestroy.empty()) {
      // A copy, because erasing the front entry would leave a reference to it dangling. The set is
      // sorted by time, so if the first entry is not due, none is.
      const NpcEntry first = *npcToDestroy.begin();
      NPC* npc = first.npc.get();
      if (!npc || npc->TimeToDestroy <= Now()) {
        npcToDestroy.erase(npcToDestroy.begin());
        if (npc) DestroyNPCModelNow(npc);
      }
    }
    if (Now() < timeNextLoadNPC || npcToLoad.empty()) {
      co_await engine::NextFrame();
      continue;
    }
    const NpcEntry head = *npcToLoad.begin();
    NPC* npc = head.npc.get();
    // A destroyed NPC, or one that still has its body from before, leaves the queue without using
    // up the load spacing.
    if (!npc || npc->mainBody) {
      npcToLoad.erase(npcToLoad.begin());
      co_await engine::NextFrame();
      continue;
    }
    // Must be set before the distance test below, whose continue does not wait for a frame. The
    // next pass then yields at the time test; with a spacing of zero a far NPC would spin the
    // loop.
    timeNextLoadNPC = Now() + kNpcLoadSpacingSeconds;
    // With a cull distance of 40, an NPC at 45 loads and one at 46 waits. The head is the nearest
    // in the queue, so those behind it can wait as well.
    if (npc->DistToPlayer > GraphicSettings::qualitySetting().playerCullDistances + 5) {
      // Too far: it stays queued; after a few passes its distance is
      // refreshed on every pass.
      if (++farPasses_ > 5) npc->CheckActivity();
      continue;
    }
    farPasses_ = 0;
    // The NPC leaves the queue before its load starts, so a load that fails or times out is not
    // repeated until LoadNPCModel queues it again.
    npcToLoad.erase(npcToLoad.begin());
    engine::Ref<NPC> loading(npc);
    npc->LoadModelAsync();
    const float deadline = Now() + kNpcLoadTimeoutSeconds;
    // Loads run one at a time. The wait ends when the model is done, when the NPC is destroyed,
    // disabled or hidden, or at the deadline, so one stuck load cannot block the queue for good.
    auto waiting = [&loading, deadline] {
      NPC* live = loading.get();
      return Now() < deadline && live && live->enabled() && live->gameObject() &&
             live->gameObject()->activeInHierarchy() && live->IsModelLoading;
    };
    while (waiting()) co_await engine::NextFrame();
    // The NPC may have gone during the wait, so the reference is read again. For a far NPC this
    // replaces the spacing set before the load and counts from its end.
    if (NPC* live = loading.get())
      if (live->DistToPlayer > kNpcFarDistance) timeNextLoadNPC = Now() + kNpcFarLoadSpacingSeconds;
    co_await engine::NextFrame();
  }
}
