/*
 * Turns happenings in a dungeon into gear requests to the map server and shows the server's gear
 * state on doors and light walls. A trigger changes no gear locally: Fire sends the request, and
 * doors and walls react when the gear notice comes through the messenger. Both compare the notice
 * with their stored openState and ignore repeats. As they open or shut they also switch the
 * FakeLink on their object, which throws the own player back while it is enabled.
 */
#include "world/MapGear.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/anim/Animator.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshTag.h"
#include "engine/nav/NavRuntimeLinks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "qz/Tools.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapTravelSite.h"

namespace {

using engine::Vector3;

// Can be null, as can Me; the code below tests both before use.
MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }
Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

}  // namespace

void RegisterMapGear() {
  // The gear comes with a dungeon's scene objects: the ids and the trigger's
  // set-up are their templates' fields.
  engine::SerializedFields::Register<MapTrigger>("MapTrigger")
      .Field("triggerType", &MapTrigger::triggerType)
      .Field("targetType", &MapTrigger::targetType)
      .Field("targetId", &MapTrigger::targetId)
      .Field("centerPos", &MapTrigger::centerPos)
      .Field("size", &MapTrigger::size)
      .Field("monsterIds", &MapTrigger::monsterIds)
      .Field("monsterCount", &MapTrigger::monsterCount)
      .Field("monsterWave", &MapTrigger::monsterWave);
  engine::SerializedFields::Register<MapAutoDoor>("MapAutoDoor").Field("doorId", &MapAutoDoor::doorId);
  engine::SerializedFields::Register<MapLightWall>("MapLightWall").Field("wallId", &MapLightWall::wallId);
  // FakeLink takes no template fields, so the name alone is registered.
  engine::ComponentRegistry::Register<FakeLink>("FakeLink");
}

// --- MapTrigger ---------------------------------------------------------------------

void MapTrigger::Awake() { Receive(engine::Physics::kOnTriggerEnter, &MapTrigger::OnTriggerEnter); }

// Each trigger type hooks up its own source only: kill and wave triggers listen to the messenger,
// an area trigger needs just its box.
void MapTrigger::Start() {
  myTran = engine::Ref<engine::SceneObject>(gameObject());
  switch (triggerType) {
    case TriggerType::KillMonsters:
      listener.AddListener<int32_t>(CharacterManager::kMapMonsterKilledEvent, {this, &MapTrigger::OnMonsterKilled});
      break;
    case TriggerType::MonstersWave:
      listener.AddListener<std::shared_ptr<Pb::Map_NextWave_Notify>>(GlobalEvent_Type::副本_波次进度,
                                                                     {this, &MapTrigger::OnFBNextWave});
      break;
    case TriggerType::GoGivenArea: {
      auto* box = gameObject()->GetComponent<engine::BoxCollider>();
      if (!box) box = gameObject()->AddComponent<engine::BoxCollider>();
      // The object itself moves to the area's centre, so the box stays centred on it; giving the
      // box centerPos as well would apply the offset twice.
      gameObject()->SetLocalPosition(centerPos);
      box->SetCenter(Vector3::zero());
      box->SetSize(size);
      box->SetIsTrigger(false);
      break;
    }
  }
}

void MapTrigger::OnDestroy() { listener.RemoveAllListener(); }

void MapTrigger::OnMonsterKilled(int32_t monsterid) {
  ++nowKillMonsters[monsterid];
  if (CheckMonstersKillTrigger()) Fire();
}

// The two lists are parallel, and lists of different length never match. With ids {7, 9} and
// counts {3, 1}, three kills of 7 alone give false; one kill of 9 then gives true. An id listed
// twice is compared with the same total both times, so the larger count decides.
bool MapTrigger::CheckMonstersKillTrigger() const {
  if (monsterIds.size() != monsterCount.size()) return false;
  for (size_t i = 0; i < monsterIds.size(); ++i) {
    auto it = nowKillMonsters.find(monsterIds[i]);
    if (it == nowKillMonsters.end() || it->second < monsterCount[i]) return false;
  }
  return true;
}

void MapTrigger::OnFBNextWave(std::shared_ptr<Pb::Map_NextWave_Notify> pbmsg) {
  // The wave must match exactly; a later wave does not make up for a missed one.
  if (pbmsg && pbmsg->wave() == monsterWave) Fire();
}

// Any player walking into the area fires it: the map server owns the gear
// and takes the same setting from every client that sees the entry.
void MapTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject()->GetComponent<Player>()) Fire();
}

void MapTrigger::Fire() {
  Pb::Map_SetFbGearData msg;
  msg.mutable_geardata()->clear();
  // The gear state is true for passable, so opening a door and clearing a wall send true, while
  // closing a door and creating a wall send false.
  const bool open = targetType == TriggerTargetType::OpenDoor || targetType == TriggerTargetType::CleanLightWall;
  (*msg.mutable_geardata())[targetId] = open;
  MapScene* scene = Scene();
  // Without a scene or a connection the request is dropped, not queued.
  if (scene && scene->mapClient)
    scene->mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapSetFbGearData, msg));
}

// --- MapAutoDoor --------------------------------------------------------------------

void MapAutoDoor::Awake() {
  scene = engine::Ref<MapScene>(Scene());
  if (gameObject()->childCount() > 0)
    animator = engine::Ref<engine::Animator>(gameObject()->GetChild(0)->GetComponent<engine::Animator>());
  listener.AddListener<int32_t, bool>(MapScene::kGearChangedEvent, {this, &MapAutoDoor::OprateDoorNotify});
}

void MapAutoDoor::OnDestroy() { listener.RemoveAllListener(); }

void MapAutoDoor::OprateDoorNotify(int32_t id, bool state) {
  if (id != doorId || state == openState) return;
  // Stored before the animation starts, so a repeated notice during the animation starts no second
  // routine.
  openState = state;
  MapScene* host = scene.get();
  if (!host) return;
  host->StartRoutine(state ? OpenDoor() : CloseDoor());
}

bool MapAutoDoor::InState(const char* state) const {
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// Opens in a fixed order: count the navigation change, pulse the animator, wait for the open
// state, hide the door, release the count and disable the link. A door without an animator skips
// the state wait but still takes the 0.1 second pulse.
engine::Routine MapAutoDoor::OpenDoor() {
  ++openRuns;
  // The routine runs on the map scene and can outlive the door, so this reference is tested after
  // each wait before any member is touched.
  engine::Ref<MapAutoDoor> self(this);
  static const engine::WaitForSeconds kPulse{0.1f};
  if (!scene) co_return;
  ++scene->navChanging;
  if (animator) animator->SetInteger("action", 1);
  co_await kPulse;
  if (!self) co_return;
  if (animator) animator->SetInteger("action", 0);
  while (self && animator && !InState("open_1")) co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  // Hidden only once the animation has arrived, since hiding it earlier would cut the movement
  // off.
  gameObject()->SetActive(false);
  if (MapScene* host = scene.get()) --host->navChanging;
  if (auto* link = gameObject()->GetComponent<FakeLink>()) link->DisableLink();
}

// Mirrors OpenDoor, but shows the door first, because an opened door was deactivated and its
// animation has to be seen. The link is enabled last, so players are pushed back only once the
// door is shut.
engine::Routine MapAutoDoor::CloseDoor() {
  ++closeRuns;
  engine::Ref<MapAutoDoor> self(this);
  static const engine::WaitForSeconds kPulse{0.1f};
  if (!scene) co_return;
  ++scene->navChanging;
  gameObject()->SetActive(true);
  co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  if (animator) animator->SetInteger("action", 2);
  co_await kPulse;
  if (!self) co_return;
  if (animator) animator->SetInteger("action", 0);
  while (self && animator && !InState("close")) co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  if (MapScene* host = scene.get()) --host->navChanging;
  if (auto* link = gameObject()->GetComponent<FakeLink>()) link->EnableLink();
}

// --- MapLightWall -------------------------------------------------------------------

void MapLightWall::Awake() {
  Qz::Tools::AddNavMeshTagToChildren(gameObject(), false, false);
  listener.AddListener<int32_t, bool>(MapScene::kGearChangedEvent, {this, &MapLightWall::OprateLightWallNotify});
  // The tags make the wall an obstacle to path finding from the start; its
  // colliders and its link wait for the first notice.
  if (gameObject()->activeInHierarchy()) BlockPaths();
}

void MapLightWall::OnDestroy() {
  listener.RemoveAllListener();
  // Zero stands for no mark. The mark lives in NavBlockers, not in this object, so it has to be
  // lifted here.
  if (blocker_) engine::NavBlockers::Unblock(blocker_);
  blocker_ = 0;
}

void MapLightWall::OprateLightWallNotify(int32_t id, bool state) {
  if (id != wallId || state == openState) return;
  openState = state;
  // The notice says open, the wall needs shown, hence the negation: state true hides the wall.
  ShowLightWall(!state);
}

void MapLightWall::ShowLightWall(bool isShow) {
  engine::SceneObject* wall = gameObject();
  wall->SetActive(isShow);
  for (auto* collider : wall->GetComponents<engine::Collider>()) engine::Destroy(collider);
  if (auto* link = wall->GetComponent<FakeLink>()) isShow ? link->EnableLink() : link->DisableLink();
  // Hiding needs the mark gone too, so it is lifted here and not left to BlockPaths, which runs
  // only when the wall is shown.
  if (blocker_) engine::NavBlockers::Unblock(blocker_);
  blocker_ = 0;
  if (isShow) BlockPaths();
}

void MapLightWall::BlockPaths() {
  engine::SceneObject* wall = gameObject();
  if (blocker_) engine::NavBlockers::Unblock(blocker_);
  // The walkable flag under the wall's meshes (its own box without any).
  auto renderers = wall->GetComponentsInChildren<engine::Renderer>(true);
  // Starts as a box at the wall's position with its scale as size. The first renderer replaces
  // this box and later ones widen it: meshes spanning x 0 to 2 and 1 to 5 give 0 to 5.
  engine::Bounds box(wall->position(), wall->lossyScale());
  for (size_t i = 0; i < renderers.size(); ++i) {
    const engine::Bounds b = renderers[i]->bounds();
    if (i == 0)
      box = b;
    else
      box.SetMinMax({std::min(box.min().x, b.min().x), std::min(box.min().y, b.min().y), std::min(box.min().z, b.min().z)},
                    {std::max(box.max().x, b.max().x), std::max(box.max().y, b.max().y), std::max(box.max().z, b.max().z)});
  }
  blocker_ = engine::NavBlockers::Block(box.center, box.extents);
}

// --- FakeLink -----------------------------------------------------------------------

void FakeLink::Awake() {
  // Without a current site the link is not listed, and OnDestroy then has nothing to remove.
  if (MapTravelSite* site = MapTravelSite::Current()) {
    scene = engine::Ref<MapTravelSite>(site);
    site->fakeLinks.emplace_back(this);
  }
  // The capsules block the way; a navigation link here would lead through.
  for (auto* navLink : gameObject()->GetComponents<engine::NavMeshLink>()) engine::DestroyImmediate(navLink);
  auto capsules = gameObject()->GetComponents<engine::CapsuleCollider>();
  // The link needs exactly two capsules, one for each side; any other number is cleared and
  // rebuilt, which makes the two indexed reads below valid.
  if (capsules.size() != 2) {
    for (auto* c : capsules) engine::DestroyImmediate(c);
    capsules.clear();
    for (float z : {-1.5f, 1.5f}) {
      auto* c = gameObject()->AddComponent<engine::CapsuleCollider>();
      c->SetCenter({0, 3, z});
      c->SetRadius(0.5f);
      c->SetHeight(8);
      c->SetIsTrigger(false);
      capsules.push_back(c);
    }
  }
  collider1 = engine::Ref<engine::CapsuleCollider>(capsules[0]);
  collider2 = engine::Ref<engine::CapsuleCollider>(capsules[1]);
  Receive(engine::Physics::kOnTriggerEnter, &FakeLink::OnTriggerEnter);
  UpdatePos();
}

void FakeLink::UpdatePos() {
  engine::SceneObject* self = gameObject();
  const float y = self->position().y;
  auto at = [&](engine::CapsuleCollider* c) {
    Vector3 p = self->TransformPoint(c ? c->center() : Vector3::zero());
    p.y = y;
    return p;
  };
  collider1pos = at(collider1.get());
  collider2pos = at(collider2.get());
}

void FakeLink::OnTriggerEnter(engine::Collider* other) {
  Player* me = Me();
  // Other players and a disabled link, as on an opened door, are left alone.
  if (!enabled() || !me || !other || other->gameObject() != me->gameObject()) return;
  MapScene* map = Scene();
  if (!map || !map->IsInBattle()) {
    const double now = engine::Time::time();
    // A tip at time 10 silences entries up to and including 13. The push below happens regardless
    // of the tip.
    if (now - lastTriggerTipTime > kTipSpacing) {
      lastTriggerTipTime = now;
      const bool global = map && map->mapConfig && map->mapConfig->map_type == 1;
      if (!global)
        if (auto manager = WindowManager::Instance()) manager->ShowTip("-300360", 5);
    }
  }
  const Vector3 p = me->position();
  const float d1 = Vector3::Distance(p, collider1pos), d2 = Vector3::Distance(p, collider2pos);
  const Vector3 nearEnd = d1 <= d2 ? collider1pos : collider2pos;
  const Vector3 farEnd = d1 <= d2 ? collider2pos : collider1pos;
  engine::CapsuleCollider* nearCapsule = d1 <= d2 ? collider1.get() : collider2.get();
  const float radius = nearCapsule ? nearCapsule->radius() : 0.5f;
  // Continues the line from the far end through the near end, so the player lands outside on the
  // nearer side. With ends at z -1.5 and 1.5 and radius 0.5, a player near the first goes to z
  // -2.2, which is 0.2 clear of the capsule.
  me->SetPositionNow(nearEnd + (nearEnd - farEnd).normalized() * (radius + 0.2f));
}

void FakeLink::OnDestroy() {
  // Drops dead references along with this link.
  if (MapTravelSite* site = scene.get())
    std::erase_if(site->fakeLinks, [this](const engine::Ref<FakeLink>& l) { return !l || l.get() == this; });
}
