/*
 * Holds the registry of actors on the map and turns server records into actors, updates and
 * removals. A record for a known id updates the existing actor; otherwise one is made, filed and
 * announced. NPCs live in allNpcs for lookup and in npcOrder for a stable walking order, and
 * FileNpc and ForgetNpc keep the two in step. Players leave at once or, for teammates and fellow
 * riders, through a delayed routine that a returning record cancels. The frame update staggers
 * visibility checks and the scan that fills nearby battle fields with pets. Entries are Refs that
 * can go empty, so lookups may answer null.
 */
#include "actors/CharacterManager.h"
#include "model/Family.h"

#include <algorithm>

#include "actors/ActorWorld.h"
#include "actors/MapPet.h"
#include "actors/MapPlayerShow.h"
#include "actors/Npc.h"
#include "actors/NpcKey.h"
#include "engine/core/Routine.h"
#include "qz/Logger.h"
#include "tables/NpcTables.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sound/MainSound.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/DungeonTables.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "tables/TableHooks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/map/map.pb.h"
#include "ui/windows/WindowManager.h"

namespace {
engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }
bool Contains(const std::vector<int64_t>& list, int64_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
// Answers 0 while no user is present, so callers that must not mistake 0 for a real id test
// Model::User::Me as well.
int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }
}  // namespace

// The first call creates the registry. Code that may run after Destroy, such as the hooks and load
// callbacks here, asks Exists() first so that it does not bring back an empty one.
CharacterManager& CharacterManager::Singleton() {
  if (!singleton_) {
    singleton_ = new CharacterManager();
    singleton_->showAllNPC = true;
  }
  return *singleton_;
}

void CharacterManager::Destroy() {
  if (!singleton_) return;
  // The delayed-delete routine works on this object's members after each wait, so it has to stop
  // before the delete. The holder goes while singleton_ is still set, so a listener that calls
  // Singleton() during the teardown gets this registry and not a new one.
  singleton_->delatePlayerCoroutine_.Stop();
  if (engine::SceneObject* holder = singleton_->s_CharacterHolder_.get()) engine::DestroyImmediate(holder);
  delete singleton_;
  singleton_ = nullptr;
  NPC::loadsStarted.clear();
}

namespace {
// A live NPC as the world tables' nearest-NPC finders see it.
class NpcView : public Config::NpcActor {
 public:
  // The view keeps a Ref, so a finder may hold it longer than the NPC lives. After that it reports
  // the zero position and no shop types.
  explicit NpcView(NPC* npc) : npc_(npc) {}
  engine::Vector3 position() const override { return npc_ ? npc_->position() : engine::Vector3::zero(); }
  std::vector<int32_t> shop_type() const override {
    if (!npc_ || !npc_->config) return {};
    return std::vector<int32_t>(npc_->config->shop_type.begin(), npc_->config->shop_type.end());
  }

 private:
  engine::Ref<NPC> npc_;
};
}  // namespace

engine::SceneObject* CharacterManager::MyCharacterObject() {
  if (!Exists()) return nullptr;
  Player* me = Singleton().myCharacter.get();
  return me ? me->gameObject() : nullptr;
}

void CharacterManager::InstallHooks() {
  MainSound::myCharacter = [] { return MyCharacterObject(); };
  // Each call builds a fresh list in filing order and skips entries whose actor has died. With no
  // registry the list is empty.
  Config::TableHooks::allNpcs = [] {
    std::vector<std::shared_ptr<Config::NpcActor>> out;
    if (!Exists()) return out;
    auto& registry = Singleton();
    for (int64_t key : registry.npcOrder)
      if (NPC* npc = registry.GetNpcById(key)) out.push_back(std::make_shared<NpcView>(npc));
    return out;
  };
}

int64_t CharacterManager::NpcKey(int64_t mapNpcId) { return MapNpcKey(mapNpcId); }

namespace {
// A new NPC actor from its row, kept under the registry's holder unless it
// found its own place (a map zone, or the holder itself).
NPC* NewNpc(engine::SceneObject* holder, const Config::NPCData& row) {
  NPC* npc = NPC::CreateNpc(row);
  if (!npc->gameObject()->parent()) npc->gameObject()->SetParent(holder, true);
  return npc;
}
}  // namespace

NPC* CharacterManager::CreateServerNpc(const Pb::WorldMap_NpcFullData& d) {
  const int64_t key = NpcKey(d.basedata().mapnpcid());
  // A repeated record moves the existing actor to the given place and hands it any movement, so
  // one key never gets two actors this way.
  if (NPC* known = GetNpcById(key)) {
    known->TransferToPos(ToVector(d.basedata().pos()), true);
    if (d.has_movedata()) known->OnUnitMove(d.movedata());
    return known;
  }
  auto row = Config::NPCData::GetNPCData(d.basedata().protoid());
  if (!row) return nullptr;
  // A record of this type normally makes no actor of its own: it is handed to the camp plug of the
  // local NPC filed under the row's tesk_id. If that NPC is not registered, the error is logged
  // and an ordinary actor is made under the server key.
  if (row->npc_type == 14) {
    if (NPC* camp = GetNpcById(row->tesk_id)) {
      if (auto* guard = camp->GetNpcPlug<NpcCampFightPlug>()) guard->ServerCreate(d.basedata());
      return camp;
    }
    Qz::Logger::LogError("本地阵营Npc不存在：" + std::to_string(d.basedata().protoid()));
  }
  NPC* npc = NewNpc(CharacterHolder(), *row);
  // The server data goes in and the NPC is filed before the broadcast, so listeners get a filled
  // actor and can already find it by key. Movement is applied last.
  npc->InitServerData(d.basedata(), key);
  FileNpc(key, npc);
  Messenger::Broadcast(kNpcCreatedEvent, static_cast<Character*>(npc));
  if (d.has_movedata()) npc->OnUnitMove(d.movedata());
  return npc;
}

void CharacterManager::UpdateServerNpc(const Pb::WorldMap_NpcData& d) {
  if (NPC* npc = GetNpcById(NpcKey(d.mapnpcid()))) npc->UpdateServerData(d);
}

NPC* CharacterManager::CreateLocalNpc(const Config::NPCData& row) {
  // Local NPCs are keyed by tesk_id and not by a server key, and asking twice for the same one
  // returns the first actor.
  if (NPC* known = GetNpcById(row.tesk_id)) return known;
  NPC* npc = NewNpc(CharacterHolder(), row);
  FileNpc(row.tesk_id, npc);
  npc->CheckScriptActive();
  Messenger::Broadcast(kNpcCreatedEvent, static_cast<Character*>(npc));
  return npc;
}

void CharacterManager::NPCLoaded(NPC* npc) {
  if (!npc) return;
  for (const auto& loaded : loadedNpcList)
    if (loaded.get() == npc) return;
  loadedNpcList.emplace_back(npc);
}

void CharacterManager::NPCUnloaded(NPC* npc) {
  // Entries whose NPC has already died are swept out along with the one named.
  std::erase_if(loadedNpcList, [npc](const engine::Ref<NPC>& loaded) { return !loaded || loaded.get() == npc; });
}

MapPlayerShow* CharacterManager::AddFamilyLeader(const Pb::UserBaseInfo& userInfo, int32_t cityId, bool isStatue) {
  MapPlayerShow* show = MapPlayerShow::CreatePlayerShow(userInfo, cityId, isStatue);
  mapPlayerModels.emplace_back(show);
  return show;
}

void CharacterManager::ClearMapPlayerShow() {
  // A figure may have destroyed itself between two checks, so each Ref is tested before its object
  // is destroyed.
  for (const auto& show : mapPlayerModels)
    if (MapPlayerShow* s = show.get()) engine::Destroy(s->gameObject());
  mapPlayerModels.clear();
}

void CharacterManager::Update() {
  const int64_t frame = engine::Time::frameCount();
  // The three jobs never share a frame. The first two run on frames such as 1 and 16, or 7 and 22,
  // which all leave 1 when divided by 3, while the battle-field scan runs on multiples of 21,
  // which leave 0. Changing one of these numbers can make them coincide.
  if (frame % 15 == 1) {
    // An NPC near the player whose model is still on its way is switched
    // off here and back on at the first check after the model arrives.
    // By index, without a copy: a check may add to or take from the list.
    for (size_t i = 0; i < loadedNpcList.size(); ++i) {
      // The Ref is copied because a check that adds to the list may move its storage, which would
      // leave a reference into it dangling.
      const engine::Ref<NPC> npc = loadedNpcList[i];
      if (NPC* n = npc.get(); n && !n->isBeingDestroyed()) n->CheckScriptActive();
    }
  }
  if (frame % 15 == 7) {
    // A show may destroy itself (no map scene): walk a copy.
    const auto shows = mapPlayerModels;
    for (const auto& show : shows)
      if (MapPlayerShow* s = show.get()) s->CheckScriptActive();
    std::erase_if(mapPlayerModels, [](const engine::Ref<MapPlayerShow>& s) { return !s || s->isBeingDestroyed(); });
  }
  if (frame % 21 == 0 && myCharacter) ScanBattleFields();
}

void CharacterManager::ScanBattleFields() {
  const engine::Vector3 me = myCharacter->position();
  auto near = [&me](const Config::BattleField& field) {
    return Qz::Tools::DistanceWithoutY(me, field.Center()) < kShowPetFieldRange;
  };
  // The waiting list is rebuilt on each scan and then reduced by the fields that already have
  // pets. If A and B are near and A is filled, only B is requested. A field whose load failed is
  // still missing from the filled list, so it comes up again.
  waitCreateFields.clear();
  for (const auto& field : Config::BattleField::GetMapBattleFields(ActorWorld::Get().MapId()))
    if (field && near(*field)) waitCreateFields.push_back(field);
  for (auto it = createComplateFields.begin(); it != createComplateFields.end();) {
    const auto& field = *it;
    if (field && near(*field)) {
      std::erase(waitCreateFields, field);
      ++it;
    } else {
      // The name field refers into the vector, so its battle id has to be used before the erase
      // below.
      if (field) ClearShowPets(field->battle_id);
      it = createComplateFields.erase(it);
    }
  }
  const auto wanted = waitCreateFields;
  // Loads start from a copy, so the loop does not depend on waitCreateFields staying unchanged
  // while they are started.
  for (const auto& field : wanted) CreateMapShowPets(field);
}

void CharacterManager::CreateMapShowPets(const Config::Ptr<Config::BattleField>& field) {
  // Each lookup depends on the one before, and a gap in the tables ends here with no pets and no
  // load.
  auto pet = field ? Config::PetData::GetPetData(field->core_pet) : nullptr;
  auto unit = pet ? Config::UnitItem::GetItem(pet->pet_model) : nullptr;
  if (!unit) return;
  const int32_t count = Qz::Tools::CRandom().Next(2, 4);
  const std::string bundle =
      SDKInterface::IsBanShuReview() ? "pet_review" : Qz::Tools::GetPetNpcBundleNameByName(unit->modelName);
  auto arrived = [field, pet, unit, count](std::shared_ptr<engine::Asset> asset) {
    if (!Exists()) return;
    auto& registry = Singleton();
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    // A model that arrives after its field left the neighbourhood is
    // dropped; a failed load is asked again at the next scan.
    const auto& waiting = registry.waitCreateFields;
    if (!tpl || std::find(waiting.begin(), waiting.end(), field) == waiting.end()) return;
    // Guard: a field asked again before its first load arrived gets its
    // pets once.
    if (std::find(registry.createComplateFields.begin(), registry.createComplateFields.end(), field) !=
        registry.createComplateFields.end())
      return;
    for (int32_t i = 0; i < count; ++i) {
      engine::SceneObject* object = engine::SceneObject::Create(std::to_string(pet->pet_id));
      object->SetParent(registry.CharacterHolder(), false);
      auto* mapPet = object->AddComponent<MapPet>();
      engine::SceneObject* body = engine::Instantiate(*tpl, object);
      // The body is attached before Init runs, so Init can already rely on mainBody.
      mapPet->mainBody = engine::Ref<engine::SceneObject>(body);
      mapPet->Init(field, pet, *unit);
      registry.allShowPets.emplace_back(mapPet);
    }
    // The field counts as filled only after its pets exist. From then on scans stop requesting it,
    // until it falls out of range and its pets are cleared.
    registry.createComplateFields.push_back(field);
  };
  // The load runs on the scene's routine host when there is one, and otherwise on the window
  // manager's.
  engine::Component* host = ActorWorld::Get().SceneRoutineHost();
  auto load = BundleLoader::LoadAssetAsync(bundle, unit->modelName, arrived);
  if (host)
    host->StartRoutine(std::move(load));
  else
    WindowManager::StartOnMain(std::move(load));
}

void CharacterManager::ClearShowPets(int64_t battleid) {
  // The predicate also destroys: a matching pet's object is released as its entry is dropped.
  // Entries that are already dead go too, while a pet without a battle field stays.
  std::erase_if(allShowPets, [battleid](const engine::Ref<MapPet>& pet) {
    if (!pet) return true;
    if (!pet->battleField || pet->battleField->battle_id != battleid) return false;
    engine::Destroy(pet->gameObject());
    return true;
  });
}

void CharacterManager::ShowOrHideShowPets(bool isShow) {
  for (const auto& pet : allShowPets)
    if (MapPet* p = pet.get(); p && p->mainBody && p->mainBody->activeSelf() != isShow) p->mainBody->SetActive(isShow);
}

engine::SceneObject* CharacterManager::mapShowPlayerHolder() {
  if (!s_MapPlayerHolder_) {
    engine::SceneObject* holder = engine::SceneObject::Create("mapplayerHolder");
    // The parent is the character holder, so Destroy takes this holder down with it. It is made on
    // first use and again if its object has gone.
    holder->SetParent(CharacterHolder(), false);
    s_MapPlayerHolder_ = engine::Ref<engine::SceneObject>(holder);
  }
  return s_MapPlayerHolder_.get();
}

engine::SceneObject* CharacterManager::CharacterHolder() {
  if (!s_CharacterHolder_) s_CharacterHolder_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("characterHolder"));
  return s_CharacterHolder_.get();
}

Player* CharacterManager::GetPlayer(int64_t id) const {
  auto it = players.find(id);
  // Null means either an unknown id or an entry whose actor has died; AddPlayer treats both as a
  // player to be made.
  return it == players.end() ? nullptr : it->second.get();
}

NPC* CharacterManager::GetNpcById(int64_t id) const {
  auto it = allNpcs.find(id);
  return it == allNpcs.end() ? nullptr : it->second.get();
}

NPC* CharacterManager::GetNpcByProtoId(int32_t id) const {
  // Walking npcOrder makes the answer repeatable: if several NPCs share the id, the one filed
  // first wins.
  for (int64_t key : npcOrder)
    if (NPC* npc = GetNpcById(key); npc && npc->tesk_id == id) return npc;
  return nullptr;
}

NPC* CharacterManager::GetNpcByBossId(int32_t id) const {
  for (int64_t key : npcOrder)
    if (NPC* npc = GetNpcById(key); npc && npc->bossid == id) return npc;
  return nullptr;
}

std::vector<engine::Ref<NPC>> CharacterManager::GetAllWorldBoss() const {
  std::vector<engine::Ref<NPC>> bosses;
  for (int64_t key : npcOrder)
    if (NPC* npc = GetNpcById(key); npc && npc->npc_type == 3) bosses.emplace_back(npc);
  return bosses;
}

void CharacterManager::FileNpc(int64_t key, NPC* npc) {
  if (!npc) return;
  npc->registryKey = key;
  // Filing under a key already in use replaces the actor but keeps its place in the order, so
  // npcOrder holds each key once.
  if (allNpcs.find(key) == allNpcs.end()) npcOrder.push_back(key);
  allNpcs[key] = engine::Ref<NPC>(npc);
}

void CharacterManager::ForgetNpc(int64_t key, const NPC* npc) {
  auto it = allNpcs.find(key);
  // Only the entry that still names this NPC (or a dead one) goes.
  if (it == allNpcs.end() || (it->second && it->second.get() != npc)) return;
  allNpcs.erase(it);
  npcOrder.erase(std::remove(npcOrder.begin(), npcOrder.end(), key), npcOrder.end());
}

// The order of the tests decides: a teammate who is also a friend is reported as Teamer. Fellow
// riders are found through the owner of the mount that the own player sits on, so that owner must
// be registered too.
CharacterManager::ShowPlayerPriority CharacterManager::AnalysePlayerPriority(int64_t playerid) const {
  const auto& me = Model::User::Me;
  if (me && me->m_TeamInfoData && me->m_TeamInfoData->RecordTeammateSimpleInforDic.count(playerid))
    return ShowPlayerPriority::Teamer;
  if (Player* mine = myCharacter.get(); mine && mine->IsRideMount()) {
    if (Player* owner = GetPlayer(mine->MountTeamOwnerID); owner && owner->m_RideMount)
      for (const auto& seat : owner->m_RideMount->Passengers)
        if (seat && seat->id == playerid) return ShowPlayerPriority::RideMounter;
  }
  if (me && me->m_FriendsData && me->m_FriendsData->friends.count(playerid)) return ShowPlayerPriority::Friends;
  return ShowPlayerPriority::Strangers;
}

Player* CharacterManager::AddPlayer(const Pb::WorldMap_RoleData& msg) {
  // A player who comes back within the delay must not be removed later, so the pending deletion is
  // cancelled before anything else.
  delayDeletePlayers.erase(msg.id());
  if (Player* known = GetPlayer(msg.id())) {
    engine::Vector3 target = msg.has_pos() ? ToVector(msg.pos()) : engine::Vector3::zero();
    // For this move type the height comes from the local ground and not from the record, so the
    // distance test below compares like with like.
    if (msg.movetype() == 1) target.y = ActorWorld::Get().GetGroundPos(target, false);
    FirstControl* control = known->m_ftControl.get();
    // While the own player is walking an automatic path, it is not pulled to the record's
    // position; listeners are told of the reconnect instead. Otherwise a gap of more than 1 unit
    // is corrected and a smaller one is left, so slight differences cause no jump. The other data
    // is updated in both cases.
    if (msg.id() == MyId() && Model::User::Me && control &&
        control->NowMoveType == FirstControl::MoveType::AutoPathMove) {
      Messenger::Broadcast(kAutoMoveReconnectEvent);
    } else if (engine::Vector3::Distance(known->position(), target) > 1.0f) {
      known->ChangePos(target, known->forward());
    }
    known->OnDataUpdate(msg, Player::UserModType::BaseUserModMark_All);
    return known;
  }
  players.erase(msg.id());  // an entry whose actor died outside the registry
  // A role the own player owns follows it, whatever its record says.
  const Pb::WorldMap_RoleData* record = &msg;
  Pb::WorldMap_RoleData owned;
  if (Model::User::Me && msg.ownerid() == MyId()) {
    // The message is read-only here, so the follow fields are changed on a copy, and CreatePlayer
    // sees the role as a follower from the start.
    owned = msg;
    owned.set_followstate(2);
    owned.set_followid(msg.ownerid());
    record = &owned;
  }
  Player* player = Player::CreatePlayer(*record);
  if (!player) return nullptr;  // guard: no actor could be made
  players[player->id] = engine::Ref<Player>(player);
  if (Model::User::Me) {
    // The own player must be filed first: followers are linked here only when myCharacter is
    // already set.
    if (player->userid == MyId()) {
      myCharacter = engine::Ref<Player>(player);
      Messenger::Broadcast(Model::kGuildBattleStateEvent);
    } else if ((msg.ownerid() == MyId() || player->FollowCaptainID == MyId()) && myCharacter) {
      Player* mine = myCharacter.get();
      auto& list = mine->FollowPlayerList;
      if (std::none_of(list.begin(), list.end(), [&](const TeamMemberEntry& p) { return p.get() == player; })) {
        // The follower is added before the count is read, so places start at 1: the third follower
        // is told 3. The search above keeps one player from being listed twice.
        list.emplace_back(player);
        player->FollowTeamCaptain(mine, static_cast<int32_t>(list.size()));
      }
    }
  }
  return player;
}

Player* CharacterManager::AddMirrorPlayer(const Pb::WorldMap_RoleData& msg) {
  if (Contains(mirrorPlayers, msg.id())) {
    // A listed mirror whose actor went outside the registry is made again:
    // answering none would leave that mirror player off the map for good.
    if (Player* known = GetPlayer(msg.id())) return known;
  } else {
    // The id is listed before the actor is made, because ClearPlayer leaves listed mirror players
    // alone.
    mirrorPlayers.push_back(msg.id());
  }
  return AddPlayer(msg);
}

void CharacterManager::AddShowPlayer(int64_t id) {
  if (!Contains(curShowPlayers, id)) curShowPlayers.push_back(id);
}

void CharacterManager::RemoveShowPlayer(int64_t id) {
  curShowPlayers.erase(std::remove(curShowPlayers.begin(), curShowPlayers.end(), id), curShowPlayers.end());
}

void CharacterManager::RemovePlayerNow(int64_t id) {
  auto it = players.find(id);
  if (it == players.end()) return;
  // The Ref is copied and the entry erased before the actor is destroyed, so code that runs during
  // the destruction no longer finds the player in the registry.
  engine::Ref<Player> player = it->second;
  players.erase(it);
  if (player) player->ClearCharacter();
}

void CharacterManager::ClearPlayer(int64_t id) {
  if (Contains(mirrorPlayers, id)) return;
  const auto priority = AnalysePlayerPriority(id);
  // Teammates and fellow riders stay for 30 more seconds, except on map type 2 or with a negative
  // id. One cleared at time 100 gets the deadline 130, and an AddPlayer before then keeps the same
  // actor.
  if (id >= 0 && ActorWorld::Get().MapType() != 2 &&
      (priority == ShowPlayerPriority::Teamer || priority == ShowPlayerPriority::RideMounter)) {
    waitCreatPlayer.erase(id);
    delayDeletePlayers[id] = static_cast<float>(engine::Time::time()) + 30.0f;
    // One routine serves all pending players, so another is started only when none is running.
    if (delatePlayerCoroutine_.empty() || !delatePlayerCoroutine_.IsRunning())
      delatePlayerCoroutine_ = WindowManager::StartOnMain(DelayDeleteRoutine());
    return;
  }
  RemovePlayerNow(id);
}

engine::Routine CharacterManager::DelayDeleteRoutine() {
  static const engine::WaitForSeconds kSecond{1};
  std::vector<int64_t> due;
  while (!delayDeletePlayers.empty()) {
    due.clear();
    const double now = engine::Time::time();
    // Due ids are collected first, because erasing from the map inside this loop would break the
    // iteration. The check runs once a second, so a player may stay about a second past the
    // deadline.
    for (const auto& [id, deadline] : delayDeletePlayers)
      if (deadline <= now) due.push_back(id);
    for (int64_t id : due) {
      RemovePlayerNow(id);
      delayDeletePlayers.erase(id);
    }
    co_await kSecond;
  }
  delatePlayerCoroutine_ = {};
}

void CharacterManager::DestoryMirrorPlayer(int64_t id) {
  // The id must leave the mirror list first, or ClearPlayer would return without doing anything.
  // The player may still get the usual delay for teammates and riders.
  mirrorPlayers.erase(std::remove(mirrorPlayers.begin(), mirrorPlayers.end(), id), mirrorPlayers.end());
  ClearPlayer(id);
}

void CharacterManager::ClearNpc(int64_t id) {
  NPC* npc = GetNpcById(id);
  if (!npc) return;
  // Out of the registry at once, so that nothing finds it again; the actor
  // itself goes at the end of the frame, so the listeners of the kill (and
  // of its destruction) never hold a freed actor, even when this removal
  // runs inside one of their broadcasts.
  ForgetNpc(id, npc);
  // The NPC can still be read here although it has left the registry, since its object is
  // destroyed only after these broadcasts. The second one goes out only when the monster has a row
  // in the dungeon table.
  if (npc->npc_type == 8) {
    Messenger::Broadcast(kMonsterKilledEvent, npc->bossid);
    // The group's monster, for the dungeon's kill counts.
    if (auto row = Config::CopyBattleData::GetCopyBattleData(npc->bossid))
      Messenger::Broadcast(kMapMonsterKilledEvent, row->unit_show);
  }
  if (engine::SceneObject* object = npc->gameObject(); object && !object->isBeingDestroyed()) engine::Destroy(object);
}

void CharacterManager::BattleEnd() {
  // The callback runs before the summon lists are emptied, so it can still read them.
  if (onBattleEnd) onBattleEnd();
  for (const auto& [id, ref] : players)
    if (Player* player = ref.get()) player->SummonCharacterList.clear();
}

void CharacterManager::ShowOrHidePlayerAndNpc(bool isShow, bool IsExceptSelf) {
  ShowOrHideAllPlayer(isShow, IsExceptSelf);
  ShowOrHideAllNPC(isShow, 0);
  ShowOrHideShowPets(isShow);
}

void CharacterManager::ShowOrHideAllPlayer(bool isShow, bool IsExceptSelf) {
  showPlayer = isShow;
  const int64_t me = MyId();
  // The calls below reach into actors and may change the player map, so the loop walks a copy of
  // its Refs and skips those that have died.
  std::vector<engine::Ref<Player>> snapshot;
  snapshot.reserve(players.size());
  for (const auto& [id, ref] : players) snapshot.push_back(ref);
  for (const auto& ref : snapshot) {
    Player* player = ref.get();
    if (!player) continue;
    if (IsExceptSelf && player->id == me) continue;
    // When showing, another player who is not in curShowPlayers is not switched on but is still
    // moved to its target, so it stands in the right place if it is shown later.
    if (isShow && player->id != me && !Contains(curShowPlayers, player->id)) {
      player->TransferToPos(player->nextPos(), true);
      continue;
    }
    if (player->mainBody && player->mainBody->activeSelf() != isShow) player->mainBody->SetActive(isShow);
    if (player->IsCampTrans() && player->m_CampTransData->mainObj &&
        player->m_CampTransData->mainObj->activeSelf() != isShow)
      player->m_CampTransData->mainObj->SetActive(isShow);
    if (player->IsRideMount() && player->m_RideMount && player->m_RideMount->MainObj &&
        player->m_RideMount->MainObj->activeSelf() != isShow)
      player->m_RideMount->MainObj->SetActive(isShow);
    player->ShowOrHideFollows(isShow);
    if (isShow && player->id != me) {
      // The base Move does not walk an actor whose body is switched off, so a player shown again
      // is put on its latest target and does not walk there from where it was hidden.
      player->TransferToPos(player->nextPos(), true);
      player->MapBuildingLoadComplate();
    }
  }
}

void CharacterManager::ShowOrHideAllNPC(bool isShow, int64_t _id) {
  showAllNPC = isShow;
  for (int64_t key : npcOrder) {
    NPC* npc = GetNpcById(key);
    if (!npc || !npc->mainBody) continue;
    // The NPC with the given id is shown whatever isShow says, so a call with false and id 12
    // leaves only that one visible. The others need isShow and must not be marked _isNeedHide.
    const bool show = npc->id == _id || (isShow && !npc->_isNeedHide);
    if (npc->mainBody->activeSelf() != show) npc->mainBody->SetActive(show);
  }
}

void CharacterManager::ShowOrHideNPCExceptBuiding(bool isShow) {
  for (int64_t key : npcOrder) {
    NPC* npc = GetNpcById(key);
    // Buildings keep the state they have, and unlike ShowOrHideAllNPC this sweep leaves showAllNPC
    // as it was.
    if (!npc || !npc->mainBody || npc->IsBuiding()) continue;
    if (npc->mainBody->activeSelf() != isShow) npc->mainBody->SetActive(isShow);
  }
}

namespace {
template <class F>
void ForEachCampNpc(const CharacterManager& manager, F&& f) {
  // In filing order, so the sweeps are the same on every run.
  for (int64_t key : manager.npcOrder) {
    NPC* npc = manager.GetNpcById(key);
    // Only camp NPCs that carry the camp plug reach the callback; dead entries and other types are
    // skipped.
    if (!npc || npc->npc_type != 14) continue;
    if (auto* plug = npc->GetNpcPlug<NpcCampFightPlug>()) f(*plug);
  }
}
}  // namespace

void CharacterManager::SetCampNpcModelAndHalo() {
  ForEachCampNpc(*this, [](NpcCampFightPlug& plug) { plug.SetModelAndHalo(); });
}

void CharacterManager::RecoverCampNpc() {
  ForEachCampNpc(*this, [](NpcCampFightPlug& plug) { plug.CampFightFinished(); });
}
