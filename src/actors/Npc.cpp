/*
 * Builds a map actor from a table row, loads its model asynchronously, and drives its movement,
 * marks, idle actions and activity until it is destroyed. CreateNpc fills the data and adds the
 * plug-ins; InitServerData may then lay a server record over them, giving the actor a new key and
 * place. A model load runs as a routine that ends by setting mainBody, and much of the remaining
 * code tests mainBody or anima first, because the model can arrive late or not at all. Server move
 * and stop messages in flight only set a target and a duration, which Move then works through
 * frame by frame. Routines and callbacks that wait hold the NPC by Ref and look it up again
 * afterwards.
 */
#include "actors/Npc.h"

#include "actors/MapPlayerShow.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/map/map.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "protocol/map/NDCMap.h"
#include "net/NetDataControllerManager.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/DungeonTables.h"
#include "qz/Format.h"
#include "tables/BossTables.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"

namespace {
float GameTime() { return static_cast<float>(engine::Time::time()); }
engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }
// The upper bound is excluded: RandomInt(5, 30) yields 5 to 29.
int32_t RandomInt(int32_t from, int32_t toExclusive) { return Qz::Tools::CRandom().Next(from, toExclusive); }

NDCMap* MapController() {
  return NetDataControllerManager::Singleton().GetModel<NDCMap>();
}

// The family leader record of `city`, or none.
const Pb::UserBaseInfo* FamilyLeaderOf(int32_t city) {
  // Two lookups, city to family id and family id to leader; city 0 means no city. The result
  // points into the controller's own map, so use it at once and copy whatever has to outlive the
  // call.
  NDCMap* map = MapController();
  if (!map || city == 0) return nullptr;
  auto family = map->cityFamilyIds.find(city);
  if (family == map->cityFamilyIds.end()) return nullptr;
  auto leader = map->familyLeaders.find(family->second);
  return leader == map->familyLeaders.end() ? nullptr : &leader->second;
}

// The boss controller of `type` keeps the record as its bossData, when it
// is built (not the manager's stand-in); it is found by its controller kind
// and called by name.
void GiveBossRecord(NDCType type, const Pb::NpcCommonBossData& record) {
  NetDataController* controller = NetDataControllerManager::Singleton().GetModel(type);
  if (controller && !dynamic_cast<EmptyNetDataController*>(controller)) controller->Invoke(NPC::kSetBossData, record);
}
}  // namespace

// --- Creation ---

NPC* NPC::CreateNpc(const Config::NPCData& row) {
  // InitNpcData must run before InitPlug, which chooses plug-ins by the npc_type, unit_MoveType
  // and shop_type filled there. For types other than 1, 2 and 14 the model load may already start
  // inside InitNpcData, before a plug-in exists; camp guards (14) do not take that path.
  auto* object = engine::SceneObject::Create(std::to_string(row.npc_body));
  Qz::Tools::ChangeLayers(object, "RoleModel");
  auto* npc = object->AddComponent<NPC>();
  npc->InitNpcData(row);
  npc->InitPlug();
  return npc;
}

void NPC::Awake() {
  Character::Awake();
  // Undone by RemoveAllListener in OnDestroy.
  _listener.AddListener<>(GlobalEvent_Type::地图_建筑加载完成, {this, &NPC::MapBuildingLoadComplate});
}

void NPC::InitNpcData(const Config::NPCData& row) {
  // The NPC keeps its own copy of the row, so config stays valid whatever happens to the caller's
  // reference.
  auto copy = std::make_shared<Config::NPCData>(row);
  config = copy;
  type = CharacterType::Npc;
  // Both start as the row id. InitServerData later replaces id with the registry's key, while
  // tesk_id stays the row id and serves the later table lookups.
  id = tesk_id = row.tesk_id;
  npc_name = Localization::GetString(copy->npcName()).value_or("");
  Title = copy->npcTitle();
  Title_colour = row.Title_colour;
  npc_body = row.npc_body;
  npc_type = row.npc_type;
  npc_condition = row.npc_condition;
  unit_MoveType = row.unit_MoveType;
  unit_MoveType1 = row.unit_MoveType1;
  unit_speed = row.unit_speed;
  unit_warning = row.unit_warning;
  radius = row.radius;
  position_camera = row.position_camera;
  npc_mapid = row.npc_map;
  npc_cityid = row.npc_city;
  npc_talkid = row.npc_talk;
  npc_BossType = BossType::CommonBossRoomType_None;
  shop_type.clear();
  for (int32_t t : row.shop_type) shop_type.push_back(static_cast<NpcShopType>(t));

  auto& world = ActorWorld::Get();
  engine::SceneObject* self = gameObject();
  const engine::Vector3 place = row.Position();
  // The ground is only queried where the world around the place is loaded; elsewhere the table's
  // height stands until MapBuildingLoadComplate corrects it.
  self->SetPosition(world.IsStreamerLoaded(place) ? world.GetRightGroundPos(place, 1) : place);
  self->SetLocalEulerAngles(Qz::Tools::ArrayToVector3(std::span<const float>(row.npc_rotation)));
  self->SetLocalScale(Qz::Tools::ArrayToVector3(std::span<const float>(row.npc_scale)));

  auto* capsule = self->AddComponent<engine::CapsuleCollider>();
  capsule->SetIsTrigger(true);
  // The centre sits at half height so the capsule stands on the NPC's origin: a height of 2 puts
  // it at 1 and spans 0 to 2 in local space.
  capsule->SetCenter({0, row.height * 0.5f, 0});
  capsule->SetRadius(row.radius);
  capsule->SetHeight(row.height);
  TipHight = row.height;

  // Decided before any model load or server data, since LoadModelAsync and InitServerData both
  // branch on IsFamilyLeader. Without a leader record the city stays 0 and the NPC is treated as
  // an ordinary one.
  if (npc_type == 7) {
    const int32_t city = GetRoadHallBossCity();
    if (FamilyLeaderOf(city)) familyLeaderCity = city;
  }
  nextSpeakTime = GameTime() + static_cast<float>(RandomInt(5, 30));
  if (!world.HasMapScene()) return;
  // Types 1, 2 and 14 are handed to the world for placing; the others start loading their model
  // right here.
  if (LocalAndDynamicActive()) {
    world.PlaceTableNpc(*this);
  } else {
    LoadModelAsync();
    if (CharacterManager::Exists()) self->SetParent(CharacterManager::Singleton().CharacterHolder(), true);
  }
}

void NPC::InitPlug() {
  TaskPlugin = engine::Ref<NpcTaskPlug>(AddNpcPlug<NpcTaskPlug>());
  DialogPlugin = engine::Ref<NpcDialogPlug>(AddNpcPlug<NpcDialogPlug>());
  // For every other NPC _movePlug stays empty, which CheckScriptActive also reads to choose its
  // distance limit.
  if ((npc_type == 1 || npc_type == 2 || npc_type == 11) && unit_MoveType != 0) {
    // Guard: a walking row without the path points its mode reads would
    // index past them, and one without a positive speed would divide its
    // arrival times by zero; such a row stands still.
    if (NpcMovePlug::RowCanWalk(*this)) _movePlug = engine::Ref<NpcMovePlug>(AddNpcPlug<NpcMovePlug>());
  }
  if (npc_type == 14) {
    // Added before the hook runs, so the hook can already find the plug-in on the NPC. The hook
    // itself may be unset, and calling an empty std::function would throw.
    AddNpcPlug<NpcCampFightPlug>();
    if (NpcHooks::checkCampNpcBeated) NpcHooks::checkCampNpcBeated(*this);
  }
  if (HasTheShopType(NpcShopType::Gashapon)) AddNpcPlug<NpcGashpon>();
  if (HasTheShopType(NpcShopType::rank)) AddNpcPlug<NpcBigScreen>();
  if (HasTheShopType(NpcShopType::mail)) AddNpcPlug<NpcEmail>();
  if (HasTheShopType(NpcShopType::Challange)) ChallangePlugin = engine::Ref<NpcChallange>(AddNpcPlug<NpcChallange>());
}

void NPC::Start() {
  BeginVect = gameObject()->localEulerAngles();
  // Only standing NPCs run the idle loop.
  if (unit_MoveType == 0) StartRoutine(PlayIdleAnimation());
}

// Applies after InitNpcData. Placement comes first, then the level and the agent, and the extra
// data last, because that may ground the NPC again (type 9) or change its body and reload the
// model (type 13).
void NPC::InitServerData(const Pb::WorldMap_NpcData& r, int64_t key) {
  gamenpc_id = r.gamenpcid();
  // The registry's key: a 64-bit map id is filed, moved, stopped and
  // removed under this one value.
  id = key;
  auto& world = ActorWorld::Get();
  if (IsFamilyLeader()) {
    // Guard: a seat row without its seven values would be read out of range;
    // the leader then stays where the table put it.
    if (auto hall = GetBossRoadHall(); hall && hall->library_seat.size() >= 7) {
      // Seat layout: values 0 to 2 are the position, 3 to 5 the Euler angles and 6 a uniform
      // scale.
      const auto& s = hall->library_seat;
      gameObject()->SetPosition(engine::Vector3(float(s[0]), float(s[1]), float(s[2])));
      gameObject()->SetLocalEulerAngles(engine::Vector3(float(s[3]), float(s[4]), float(s[5])));
      gameObject()->SetLocalScale(engine::Vector3::one() * s[6]);
    }
  } else {
    engine::Vector3 p = ToVector(r.pos());
    // The server's height is replaced by the ground height at that spot.
    p.y = world.GetGroundPos(p, false);
    gameObject()->SetPosition(p);
  }
  // The target starts as the NPC's own place, so Move sees no distance to cover until a move
  // message arrives.
  SetnextPos(position());
  Lv = r.lv();
  if (config) SetNavAgent(*config);
  ParseExtraData(r);
}

// Which message the bytes hold depends on npc_type. Each case parses into a local message first,
// so malformed bytes are logged and leave the NPC's fields as they were.
void NPC::ParseExtraData(const Pb::WorldMap_NpcData& r) {
  const std::string& bytes = r.extradata();
  auto fail = [&](const char* what) {
    Qz::Logger::LogError(Qz::Format("NPC {0} extraData: malformed {1}", tesk_id, what));
  };
  switch (npc_type) {
    case 3: {
      Pb::NpcMirrorBossData d;
      if (!d.ParseFromString(bytes)) return fail("NpcMirrorBossData");
      bossid = d.bossid();
      break;
    }
    case 5:
    case 7:
    case 10: {
      Pb::NpcCommonBossData d;
      if (!d.ParseFromString(bytes)) return fail("NpcCommonBossData");
      // Type 7 reports to the club boss controller, types 5 and 10 to the world boss one. The
      // record is handed over even though the NPC keeps only the boss id and, for type 5, the
      // shield flag.
      GiveBossRecord(npc_type == 7 ? NDCType::NDCClubBoss : NDCType::NDCWorldBoss, d);
      bossid = d.bossid();
      if (npc_type == 5) hasShield = d.hasshield();
      break;
    }
    case 8: {
      Pb::NpcFbMineData d;
      if (!d.ParseFromString(bytes)) return fail("NpcFbMineData");
      bossid = d.mineid();
      break;
    }
    case 9: {
      engine::Vector3 p = position();
      p.y = ActorWorld::Get().GetGroundPos(p, false);
      gameObject()->SetPosition(p);
      SetnextPos(p);
      break;
    }
    case 13: {
      Pb::PyratsMineExdata d;
      if (!d.ParseFromString(bytes)) return fail("PyratsMineExdata");
      auto data = std::make_unique<PyratsMineExdata>();
      data->userId = d.userid();
      data->removeTime = d.removetime();
      data->npcName = d.npcname();
      data->eventId = d.eventid();
      npc_name = Localization::StrFormat("-1005971", d.npcname());
      // Must be set before the load below, which names its asset after npc_body. LoadModelAsync
      // also stops a load begun from the table row, but starts none once a model is attached.
      npc_body = static_cast<int32_t>(d.npcmodleid());
      Npc_PyratsMineExdata = std::move(data);
      LoadModelAsync();
      break;
    }
    default:
      break;
  }
}

// The record's kind decides: only a boss record of kind 5 changes anything.
void NPC::UpdateServerData(const Pb::WorldMap_NpcData& r) {
  if (r.type() != 5) return;
  Pb::NpcCommonBossData d;
  if (!d.ParseFromString(r.extradata())) {
    Qz::Logger::LogError(Qz::Format("NPC {0} extraData: malformed {1}", tesk_id, "NpcCommonBossData"));
    return;
  }
  GiveBossRecord(NDCType::NDCWorldBoss, d);
  bossid = d.bossid();
  hasShield = d.hasshield();
  // Only the removal of the effect happens here; creating it belongs to LoadMarks, when the model
  // arrives.
  if (!hasShield && _effShieldObj) {
    engine::Destroy(_effShieldObj.get());
    _effShieldObj = {};
  }
}

// --- Model ---

bool NPC::CampGuardDead() const {
  // An NPC without the camp plug-in counts as alive.
  auto* camp = GetNpcPlug<NpcCampFightPlug>();
  return camp && camp->isCampFightDead;
}

// Loads run on the kept loader object, so they survive the NPC's own
// routines; without one (tests of the actor alone) on the NPC.
engine::Component* NPC::LoadHost() {
  if (BundleLoader* loader = BundleLoader::Instance.get()) return loader;
  return this;
}

// Replaces any load still running, so at most one is tracked in _modelCoroutine. Returns an empty
// handle when there is nothing to load: a dead camp guard, a body already present, an inactive
// object or body id 0.
engine::RoutineHandle NPC::LoadModelAsync() {
  _modelCoroutine.Stop();
  _modelCoroutine = {};
  // Set also when nothing is loaded: a finished load or DestroyModel clears
  // it, and the map's loader waits its own time-out meanwhile.
  IsModelLoading = true;
  if (CampGuardDead() || mainBody || !gameObject()->activeInHierarchy() || npc_body == 0) return {};
  loadsStarted.push_back(registryKey);
  if (IsFamilyLeader()) {
    const Pb::UserBaseInfo* leader = FamilyLeaderOf(familyLeaderCity);
    auto unit = leader ? Config::UnitItem::GetItem(leader->sex()) : nullptr;
    if (leader && unit) {
      npc_name = leader->nick();
      Title = leader->familyname() + " · " + Localization::GetString("-1000283").value_or("");
      // Copied out of the leader record, because the routine runs on over later frames in which
      // the record may change or vanish.
      std::vector<int32_t> dresses(leader->equipfashiondresses().begin(), leader->equipfashiondresses().end());
      _modelCoroutine = LoadHost()->StartRoutine(LoadFamilyLeader(unit->modelName, unit->scale, std::move(dresses)));
      return _modelCoroutine;
    }
    // The record went away since creation: the standard model stands in.
    Qz::Logger::LogError(Qz::Format("NPC {0}: family leader of city {1} is gone, standard model", tesk_id,
                                    familyLeaderCity));
    familyLeaderCity = 0;
  }
  const std::string asset = std::to_string(npc_body);
  std::string bundle = Qz::Tools::GetPetNpcBundleNameByName(asset);
  // The rfind at position 0 is a prefix test: a bundle "pet_a" is swapped, one named "my_pet" is
  // not.
  if (SDKInterface::IsBanShuReview() && bundle.rfind("pet", 0) == 0) bundle = "pet_review";
  _modelCoroutine = LoadHost()->StartRoutine(LoadStandard(bundle, asset, loadSeconds));
  return _modelCoroutine;
}

// The strings are taken by value on purpose: the routine continues after LoadModelAsync has
// returned, when references to its locals would dangle.
engine::Routine NPC::LoadStandard(std::string bundle, std::string asset, float delay) {
  // The routine runs on the loader object and can outlive the NPC, hence the Ref and the check
  // after the wait.
  engine::Ref<NPC> self(this);
  if (delay < 0) {
    // A negative delay never gets past this loop, so such a load ends only when its handle is
    // stopped.
    for (;;) co_await engine::NextFrame();
  }
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  std::shared_ptr<engine::Asset> arrived;
  auto keep = [&arrived](std::shared_ptr<engine::Asset> a) { arrived = std::move(a); };
  auto load = BundleLoader::LoadAssetAsync(bundle, asset, keep);
  co_await std::move(load);
  if (NPC* npc = self.get()) npc->OnStandardModel(arrived);
}

// Clears the loading state before anything can return, so a missing asset does not leave the NPC
// marked as loading.
void NPC::OnStandardModel(const std::shared_ptr<engine::Asset>& asset) {
  IsModelLoading = false;
  _modelCoroutine = {};
  if (CampGuardDead() || isBeingDestroyed()) return;
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  if (!tpl) {
    Qz::Logger::LogError(Qz::Format("NPC {0} 未找到！！", npc_body));
    return;
  }
  // A body that is already attached wins; a late load must not put a second one on top.
  if (mainBody) return;
  engine::SceneObject* body = engine::Instantiate(*tpl, gameObject());
  body->SetName(std::to_string(tesk_id));
  // The body rests on the parent's origin because position and turn are applied to the NPC's own
  // object.
  body->SetLocalPosition(engine::Vector3::zero());
  body->SetLocalRotation(engine::Quaternion::identity());
  mainBody = engine::Ref<engine::SceneObject>(body);
  mainRender = engine::Ref<engine::Renderer>(body->GetComponentInChildren<engine::Renderer>(true));
  // Repeated from CreateNpc, since the body did not exist when the layer was first set.
  Qz::Tools::ChangeLayers(gameObject(), "RoleModel");
  anima = engine::Ref<engine::Animator>(body->GetComponent<engine::Animator>());
  ActorWorld::Get().AddOcclusionCuller(*gameObject());
  // During a battle the model is built but kept hidden; ChangePosition shows it again.
  if (ActorWorld::Get().IsInBattle()) body->SetActive(false);
  // Needs mainBody, which the mark callbacks attach to. The broadcast follows once body, renderer
  // and animator are set, but the marks may still be loading when listeners hear it.
  LoadMarks();
  Messenger::Broadcast(kModelCreatedEvent, this);
}

// Starts up to three independent loads that may finish in any order. Each callback checks the NPC
// and its body again, as either can be gone by then, and drops its effect if so. For type 8,
// bossid must already hold the mine id from the extra data, because it selects the battle row.
void NPC::LoadMarks() {
  engine::Ref<NPC> self(this);
  engine::Component* host = LoadHost();
  if (npc_type == 8) {
    if (auto battle = Config::CopyBattleData::GetCopyBattleData(bossid);
        battle && (battle->unit_type == 2 || battle->unit_type == 3)) {
      auto ring = [self](std::shared_ptr<engine::Asset> a) {
        NPC* npc = self.get();
        auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(a);
        if (!npc || !tpl || !npc->mainBody) return;
        npc->_effGuangQuanObj = engine::Ref<engine::SceneObject>(engine::Instantiate(*tpl, npc->mainBody.get()));
      };
      host->StartRoutine(BundleLoader::LoadAssetAsync("fx_tip", battle->unit_type == 2 ? "FX_ELITE" : "FX_BOSS", ring));
    }
    auto marks = [self](BundleLoader::AssetDictionary assets) {
      NPC* npc = self.get();
      if (!npc || !npc->mainBody) return;
      engine::SceneObject* body = npc->mainBody.get();
      engine::SceneObject* hud = body->FindDescendant("HUD");
      // Guard: a model without its "HUD" point puts the marks on the model.
      const engine::Vector3 at = (hud ? hud->position() : body->position()) + engine::Vector3{0, 0.5f, 0};
      auto make = [&](const char* name) -> engine::Ref<engine::SceneObject> {
        auto* found = assets.Find(name);
        auto tpl = found ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*found) : nullptr;
        if (!tpl) return {};
        engine::SceneObject* mark = engine::Instantiate(*tpl, body);
        // Set in world space after parenting, so the mark starts half a unit above the HUD point
        // and then follows the body. It stays inactive until UpdateMarks finds the player in
        // range.
        mark->SetPosition(at);
        mark->SetActive(false);
        return engine::Ref<engine::SceneObject>(mark);
      };
      npc->_warnObj = make("FX_renwutishi_02");
      npc->_attackObj = make("FX_renwutishi_09");
    };
    host->StartRoutine(
        BundleLoader::LoadAssetsAsync("commonui", {"FX_renwutishi_02", "FX_renwutishi_09"}, marks));
  }
  // Read once per model; the effect hangs on the "buff01Point" child if the model has one,
  // otherwise on the body itself.
  if (hasShield) {
    auto shield = [self](std::shared_ptr<engine::Asset> a) {
      NPC* npc = self.get();
      auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(a);
      if (!npc || !tpl || !npc->mainBody) return;
      engine::SceneObject* point = npc->mainBody->FindDescendant("buff01Point");
      engine::SceneObject* effect = engine::Instantiate(*tpl, point ? point : npc->mainBody.get());
      effect->SetLocalScale(engine::Vector3::one() * 0.6f);
      npc->_effShieldObj = engine::Ref<engine::SceneObject>(effect);
    };
    host->StartRoutine(BundleLoader::LoadAssetAsync("skilleffect", "lumbrox_50807", shield));
  }
}

// Counterpart of LoadStandard for a leader's player model. It sets neither anima nor mainRender
// and loads no marks, so code that needs those finds them empty for a leader.
engine::Routine NPC::LoadFamilyLeader(std::string modelName, float scale, std::vector<int32_t> dresses) {
  engine::Ref<NPC> self(this);
  std::shared_ptr<engine::Asset> arrived;
  auto keep = [&arrived](std::shared_ptr<engine::Asset> a) { arrived = std::move(a); };
  auto load = BundleLoader::LoadAssetAsync("characters", modelName, keep);
  co_await std::move(load);
  NPC* npc = self.get();
  // Reset before the template is checked, so a failed load also ends the loading state. npc is
  // null when the NPC was destroyed during the wait.
  if (npc) {
    npc->IsModelLoading = false;
    npc->_modelCoroutine = {};
  }
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(arrived);
  if (!tpl || !npc || npc->isBeingDestroyed()) {
    Qz::Logger::LogError(Qz::Format("{0}模型未找到", modelName));
    co_return;
  }
  engine::SceneObject* body = engine::Instantiate(*tpl, npc->gameObject());
  body->SetLocalScale(engine::Vector3::one() * scale);
  Qz::Tools::ChangeLayers(body, "RoleModel");
  npc->mainBody = engine::Ref<engine::SceneObject>(body);
  Messenger::Broadcast(kModelCreatedEvent, npc);
  MapPlayerShow::UpdateAllDisplayFashion(dresses, body);
  if (ActorWorld::Get().IsInBattle()) body->SetActive(false);
}

// The running load is stopped first; otherwise it could attach a fresh body after this one was
// removed. Listeners are told only if there was a body. Emptying mainBody is also what lets
// LoadModelAsync load again.
void NPC::DestroyModel() {
  IsModelLoading = false;
  _modelCoroutine.Stop();
  _modelCoroutine = {};
  if (engine::SceneObject* body = mainBody.get()) {
    engine::Destroy(body);
    mainBody = {};
    Messenger::Broadcast(kModelDestroyedEvent, this);
  }
}

// --- Place ---

void NPC::MapBuildingLoadComplate() {
  auto& world = ActorWorld::Get();
  if (!world.HasMapScene()) return;
  engine::Component* host = world.SceneRoutineHost();
  (host ? host : this)->StartRoutine(ToGround());
}

engine::Routine NPC::ToGround() {
  engine::Ref<NPC> self(this);
  // A random wait of up to 3 seconds spreads the ground queries of NPCs that all hear the same
  // event. The position is read after the wait, so an NPC that moved meanwhile is grounded where
  // it stands now.
  const float wait = static_cast<float>(Qz::Tools::CRandom().NextDouble() * 3.0);
  co_await engine::WaitForSeconds(wait);
  if (NPC* npc = self.get()) npc->SetPositionNow(ActorWorld::Get().GetRightGroundPos(npc->position(), 1));
}

// IsStopMove makes Update return before CharacterUpdate and UpdateMarks, so the target is kept but
// not pursued and the marks stay as they are.
void NPC::StopMove() {
  moveTime = 0;
  IsStopMove = true;
  if (moveAI) moveAI->SetIsStopped(true);
}

void NPC::ChangePosition(engine::Vector3 pos, engine::Vector3 dir) {
  // Brings back a body that was hidden, for example one built during a battle.
  if (mainBody && !mainBody->activeSelf()) mainBody->SetActive(true);
  SetPositionNow(pos);
  SetForward(dir);
}

// Back to the table's place and turn, with the task and challenge marks shown
// again.
void NPC::RecoverPosition() {
  auto row = Config::NPCData::GetNPCData(tesk_id);
  // Guard: an NPC whose row left the table keeps its place.
  if (!row) return;
  SetPositionNow(row->Position());
  gameObject()->SetLocalEulerAngles(Qz::Tools::ArrayToVector3(std::span<const float>(row->npc_rotation)));
  if (auto* tasks = GetNpcPlug<NpcTaskPlug>()) tasks->HideAllTaskTip(false);
  if (auto* challenge = GetNpcPlug<NpcChallange>()) challenge->HideChallangeTip(false);
}

// --- Per frame ---

void NPC::Update() {
  if (!ActorWorld::Get().HasMapScene()) return;
  // Type 1 does nothing while its model is missing or out of view: no speech, no movement, no
  // marks.
  if (npc_type == 1) {
    if (!mainBody || !mainRender || !mainRender->isVisible()) return;
  }
  // The timer runs on while speech is skipped, so an NPC that comes back into view after its time
  // speaks on its first frame. The next line follows 15 to 59 seconds later.
  if (config && !config->npcSpeak().empty() && GameTime() > nextSpeakTime) {
    Messenger::Broadcast(kSpeakEvent, this);
    nextSpeakTime = GameTime() + static_cast<float>(RandomInt(15, 60));
  }
  // Marks are only refreshed on NPCs that have a moveAI and have not been stopped.
  if (!moveAI || IsStopMove) return;
  CharacterUpdate();
  UpdateMarks();
}

// The warning mark shows in a band one unit wide at the edge of unit_warning, the attack mark
// inside it, and never both. With a range of 5, a player at 5.5 gives the warning, at 4 the attack
// mark, and at 6.5 neither. Height is ignored.
void NPC::UpdateMarks() {
  Character* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (!me || !mainBody || !mainBody->activeSelf() || !_warnObj || !_attackObj) return;
  const float d = Qz::Tools::DistanceWithoutY(me->position(), position());
  const float w = unit_warning;
  const bool warn = w <= d && d <= w + 1;
  const bool attack = !warn && d < w;
  // Switched only on a change, as this runs every frame.
  if (_warnObj->activeSelf() != warn) _warnObj->SetActive(warn);
  if (_attackObj->activeSelf() != attack) _attackObj->SetActive(attack);
}

void NPC::Move() {
  if (!moveAI || IsFamilyLeader()) return;
  const engine::Vector3 here = position();
  const engine::Vector3 target = nextPos();
  // A body that exists but is hidden takes the arrival branch below, while an NPC whose model has
  // not come yet still moves.
  if (Qz::Tools::DistanceWithoutY(here, target) > StopDistance && (!mainBody || mainBody->activeSelf())) {
    if (moveType != MoveType::MoveOnLand) {
      DisableAgent();
      navTag = -1;
      // The flight is interpolated from _flyPos by elapsed time. Ten units at speed 5 need 2
      // seconds, so after 0.5 seconds the NPC is a quarter of the way, 2.5 units along.
      FlyTime += engine::Time::deltaTime();
      // Past its time the flight stays at its last interpolated point.
      // Guard: a flight of no time would divide by zero.
      if (FlyTime <= NeedFlyTime && NeedFlyTime > 0)
        SetPositionNow(engine::Vector3::Lerp(_flyPos, target, FlyTime / NeedFlyTime));
    } else if (engine::Vector3::Distance(target, lastNextPos) > StopDistance) {
      // Reached only when the target lies more than StopDistance from lastNextPos, so an unchanged
      // target does not ask for a path every frame.
      SetDestination(target);
    }
    moveTime += engine::Time::deltaTime();
    return;
  }
  DisableAgent();
  moveTime = 0;
  // The final facing is applied once on arrival and then zeroed; kept set, it would override any
  // later turn on each frame. Zero means no turn is pending.
  if (!(stopMoveDir == engine::Vector3::zero())) {
    SetForward(stopMoveDir);
    stopMoveDir = engine::Vector3::zero();
  }
}

// Land moves are left to Character. A flight is prepared here and carried out by Move, and the
// order counts: speed and target must be set before NeedFlyTime is worked out from them. Family
// leaders keep their seat and ignore moves.
void NPC::OnUnitMove(const Pb::Map_UnitMove& m) {
  if (IsFamilyLeader()) return;
  moveType = static_cast<MoveType>(m.movetype());
  if (moveType != MoveType::Fly) {
    Character::OnUnitMove(m);
    return;
  }
  if (mainBody) mainBody->SetLocalPosition(engine::Vector3::zero());
  // Guard: a base speed of 0 would divide by zero; the multiplier stays.
  ChangeSpeed(baseSpeed != 0 ? m.speed() / baseSpeed : speedMul());
  SetnextPos(m.has_nextpos() ? ToVector(m.nextpos()) : engine::Vector3::zero());
  FlyTime = 0;
  _flyPos = position();
  // Guard: a speed of 0 would divide by zero; the flight then takes no time.
  NeedFlyTime = Speed() > 0 ? engine::Vector3::Distance(nextPos(), position()) / Speed() : 0;
  const engine::Vector3 dir = nextPos() - position();
  // Guard: a target on the NPC's own place has no direction to look along.
  if (dir.sqrMagnitude() > 1e-12f)
    // Recycled: walkers turn at every leg, and a fresh record each time
    // would allocate.
    engine::DORotate(gameObject(), engine::Quaternion::LookRotation(dir).eulerAngles(), 0.2f).SetRecyclable();
}

void NPC::OnUnitStop(const Pb::Map_UnitStop& m) {
  moveType = static_cast<MoveType>(m.movetype());
  if (moveType != MoveType::Fly) {
    Character::OnUnitStop(m);
    return;
  }
  // Guard: a base speed of 0 would divide by zero; the multiplier stays.
  ChangeSpeed(baseSpeed != 0 ? m.speed() / baseSpeed : speedMul());
  // A flying NPC does not jump to the stop point; it gets a last flight there from its present
  // place, while its facing changes at once.
  SetnextPos(ToVector(m.pos()));
  FlyTime = 0;
  _flyPos = position();
  // Guard: a speed of 0 would divide by zero; the flight then takes no time.
  NeedFlyTime = Speed() > 0 ? engine::Vector3::Distance(nextPos(), position()) / Speed() : 0;
  SetForward(ToVector(m.dir()));
}

// --- Animation ---

bool NPC::AnimatorReady() const {
  engine::Animator* a = anima.get();
  return !isBeingDestroyed() && gameObject()->activeInHierarchy() && a && a->isInitialized() &&
         a->gameObject()->activeInHierarchy() && a->enabled() && a->runtimeAnimatorController();
}

engine::Routine NPC::PlayIdleAnimation() {
  for (;;) {
    // Polled once a second. The loop carries on without an animator, so idle actions begin by
    // themselves once the model has arrived.
    if (GameTime() > lastPlayAniTime && anima) PlayActionAnimation(6);
    co_await engine::WaitForSeconds(1);
  }
}

void NPC::PlayActionAnimation(int32_t action) {
  // Set before the readiness check, so an attempt that finds the animator not ready also waits 25
  // to 44 seconds for the next one.
  lastPlayAniTime = GameTime() + static_cast<float>(RandomInt(25, 45));
  if (!AnimatorReady()) return;
  anima->SetInteger("actionType", action);
  // Resets the parameter shortly afterwards, which makes the action a short pulse; PlayAnimation
  // by contrast leaves its value standing.
  StartRoutine(ChangeAnimatorValue());
}

engine::Routine NPC::ChangeAnimatorValue() {
  co_await engine::WaitForSeconds(0.1f);
  // Checked again because the object or its animator may have been switched off or destroyed
  // during the wait.
  if (!AnimatorReady()) co_return;
  anima->SetInteger("actionType", 0);
  anima->SetBool("interrupt", false);
}

void NPC::PlayAnimation(int32_t action) {
  if (anima) anima->SetInteger("actionType", action);
}

// --- Activity and visibility ---

bool NPC::CheckScriptActive() {
  // Switches the NPC's per-frame work by distance and returns whether it is on. A disabled NPC
  // gets no Update of its own, so this has to be called from outside to wake it.
  auto& world = ActorWorld::Get();
  if (isBeingDestroyed() || !world.HasMapScene()) return false;
  world.UpdateNPCDistToPlayer(*this);
  if (id >= 0 && LocalAndDynamicActive()) {
    // Walkers stay active a little beyond the quality setting's cull distance: a setting of 30
    // gives 34. Standing NPCs use a fixed 20. An NPC without a body counts as far, however near
    // the player is.
    const float limit = _movePlug ? world.Quality().playerCullDistances + 4 : 20.0f;
    if (DistToPlayer < limit && mainBody) {
      if (!enabled()) SetEnabled(true);
      EnableAllPlugs();
      return true;
    }
    if (enabled()) SetEnabled(false);
    DisableAllPlugs();
    return false;
  }
  // Other types, and NPCs with a negative id, are never culled by distance.
  if (!enabled()) SetEnabled(true);
  EnableAllPlugs();
  return true;
}

void NPC::EnableAllPlugs() {
  for (const auto& plug : _plugList)
    if (NpcPlug* p = plug.get(); p && !p->enabled()) p->SetEnabled(true);
  if (moveAI && !moveAI->enabled()) moveAI->SetEnabled(true);
}

void NPC::DisableAllPlugs() {
  for (const auto& plug : _plugList) {
    NpcPlug* p = plug.get();
    // The move plug-in is left running, so a walker's plug-in stays enabled while the NPC itself
    // is off. The typeid test matches that exact class, as GetNpcPlug does.
    if (p && p->enabled() && typeid(*p) != typeid(NpcMovePlug)) p->SetEnabled(false);
  }
  DisableAgent();
}

void NPC::SetIsNeedHide(bool hide) {
  // Recorded in either case, but showing is conditional: while showAllNPC is off, clearing the
  // flag leaves the object as it is.
  _isNeedHide = hide;
  if (hide) {
    gameObject()->SetActive(false);
  } else if (!CharacterManager::Exists() || CharacterManager::Singleton().showAllNPC) {
    gameObject()->SetActive(true);
  }
}

// --- Queries ---

bool NPC::HasTheShopType(NpcShopType t) const {
  return std::find(shop_type.begin(), shop_type.end(), t) != shop_type.end();
}

bool NPC::IsBuiding() const {
  return HasTheShopType(NpcShopType::Gashapon) || HasTheShopType(NpcShopType::shop) ||
         HasTheShopType(NpcShopType::rank) || HasTheShopType(NpcShopType::mail);
}

bool NPC::HasTask() const { return TaskPlugin && !TaskPlugin->taskList.empty(); }

Config::Ptr<Config::RoadHall> NPC::GetBossRoadHall() const {
  if (!config) return nullptr;
  // Goes from the row id through the club battle table to the road hall row, so it works only
  // after InitNpcData has set tesk_id and config.
  return Config::RoadHall::GetRoadHall(Config::ClubBattleData::GetRoadHallIdByNpcId(tesk_id));
}

int32_t NPC::GetRoadHallBossCity() const {
  auto hall = GetBossRoadHall();
  // 0 stands for no hall, which FamilyLeaderOf in turn treats as no city.
  return hall ? hall->city_id : 0;
}

void NPC::UpdateNpcDialog() {
  if (DialogPlugin) DialogPlugin->UpdateNpcDialog();
}

// --- Clicks ---

void NPC::OnPointerClick(engine::PointerEventData& eventData) {
  (void)eventData;
  // The event's contents are not used, so both click forms end in the same distance check.
  OnPointerClick(static_cast<engine::BaseEventData*>(nullptr));
}

void NPC::OnPointerClick(engine::BaseEventData* data) {
  (void)data;
  Character* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (!me || !DialogPlugin) return;
  // A full 3D distance, unlike the marks: a player 10 or more units above or below is out of reach
  // too.
  if (engine::Vector3::Distance(me->position(), position()) < 10) DialogPlugin->GoToBattle();
}

// --- Destruction ---

void NPC::OnDestroy() {
  // Listening ends first, so the map event cannot reach an NPC that is being taken down.
  _listener.RemoveAllListener();
  Character::OnDestroy();
  Messenger::Broadcast(kDestroyedEvent, this);
  // Sent whether or not a model exists, so after DestroyModel listeners hear it a second time for
  // the same NPC. The registry drops the NPC only after both broadcasts.
  Messenger::Broadcast(kModelDestroyedEvent, this);
  if (CharacterManager::Exists()) {
    CharacterManager::Singleton().NPCUnloaded(this);
    CharacterManager::Singleton().ForgetNpc(registryKey, this);
  }
  Npc_PyratsMineExdata.reset();
}
