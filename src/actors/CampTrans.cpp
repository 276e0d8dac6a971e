/*
 * Puts a player on a camp escort carriage and takes them off again. SetData stores the server's
 * state and calls CreateOrDeleteRide, which either seats the body, starts Build, or tears the
 * carriage down. Build is a routine that waits for the player to leave a mount, loads the
 * carriage, then loads the camp's box onto it and announces the box's HUD. The escort can end or
 * the player vanish during any wait, so each step afterwards checks IsInCampTrans, mainObj and the
 * player again.
 */
#include "actors/CampTrans.h"

#include <memory>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "net/Messenger.h"
#include "protocol/map/map.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"

namespace {

bool IsMine(const Player* p) {
  return p && CharacterManager::Exists() && CharacterManager::Singleton().myCharacter.get() == p;
}

// The carriage's painted materials are drawn see-through for the own
// character, so it stays visible behind walls.
void SeeThrough(engine::SceneObject* carriage) {
  if (!carriage || !Player::XRayShader) return;
  for (auto* renderer : carriage->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    // The list is a copy, so new shaders are handed back through SetMaterials, and only for a
    // renderer where one matched.
    auto materials = renderer->materials();
    bool changed = false;
    for (auto& material : materials)
      if (material && material->shader() &&
          material->shader()->shaderName().find("Character/Hand Painted") != std::string::npos) {
        material->SetShader(Player::XRayShader);
        changed = true;
      }
    if (changed) renderer->SetMaterials(std::move(materials));
  }
}

}  // namespace

// The build routine reads members through this, so it must not run on after the object is gone.
CampTrans::~CampTrans() { StopBuild(); }

bool CampTrans::building() const { return build_.IsRunning(); }

void CampTrans::StopBuild() {
  build_.Stop();
  build_ = {};
}

// Null data leaves the state as it was. The fields are stored first because CreateOrDeleteRide
// decides by IsInCampTrans.
void CampTrans::SetData(const Pb::MapRoleCampTransData* data) {
  if (!data) return;
  IsInCampTrans = data->isincamptrans();
  BeRobedCount = data->berobedcount();
  SafeEndTime = data->safeendtime();
  StarLv = data->star();
  CreateOrDeleteRide();
}

// May be called repeatedly: with a carriage present it just seats the body again, and with a build
// under way it starts no second one. An escort whose body is not there yet builds nothing until a
// later call.
void CampTrans::CreateOrDeleteRide() {
  Player* p = owner;
  if (!p) return;
  engine::SceneObject* body = p->mainBody.get();
  if (IsInCampTrans) {
    if (!body) return;
    if (engine::SceneObject* carriage = mainObj.get()) {
      if (engine::SceneObject* seat = carriage->FindDescendant("seat_1", true)) body->SetParent(seat, false);
      body->SetLocalPosition({0, 0, 0});
    } else if (!building()) {
      build_ = p->StartRoutine(Build());
    }
    return;
  }
  // Stopped before the teardown, so the routine does not go on to load a carriage or box for an
  // ended escort.
  StopBuild();
  engine::SceneObject* carriage = mainObj.get();
  if (!carriage || !body) {
    // Guard: a carriage without its rider goes too: kept until a body came
    // back, an ended escort would still show its carriage when none comes.
    if (carriage) engine::DestroyImmediate(carriage);
    mainObj = {};
    animator = {};
    return;
  }
  // The body hangs under the carriage's seat and would be destroyed with it, so it goes back to
  // the player first.
  body->SetParent(p->gameObject(), false);
  p->stopMoveDir = {0, 0, 0};
  const engine::Vector3 turn = p->gameObject()->localEulerAngles();
  // Keeps the heading and drops any tilt: (10, 90, 5) becomes (0, 90, 0).
  p->gameObject()->SetLocalEulerAngles({0, turn.y, 0});
  if (p->motionManager) p->motionManager->Setinterrupt(true);
  engine::DestroyImmediate(carriage);
  mainObj = {};
  animator = {};
}

engine::Routine CampTrans::Build() {
  const engine::Ref<Player> ref(owner);
  if (Player* p = ref.get(); p && p->IsRideMount()) {
    p->RideOff();
    // Looks the player up anew each frame, since they may be destroyed while the dismount is still
    // running.
    for (Player* me = ref.get(); me && !me->RideOffComplate(); me = ref.get()) co_await engine::WaitForEndOfFrame{};
  }
  Player* p = ref.get();
  if (!p || !IsInCampTrans || mainObj) co_return;
  BundleLoader::AssetCallback arrived = [this, ref](std::shared_ptr<engine::Asset> asset) {
    Player* me = ref.get();
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    // Runs when the load ends, perhaps much later. A filled mainObj means a carriage already
    // exists, and a second would replace its only reference.
    if (!tmpl || !me || mainObj || !IsInCampTrans) return;
    if (IsMine(me)) Qz::Logger::Log(Qz::Format("CreateCampTranRide:({0}, {1}, {2})", me->position().x, me->position().y, me->position().z));
    engine::SceneObject* carriage = engine::Instantiate(*tmpl, me->gameObject());
    mainObj = engine::Ref<engine::SceneObject>(carriage);
    animator = engine::Ref<engine::Animator>(carriage->GetComponentInChildren<engine::Animator>(true));
    if (IsMine(me)) SeeThrough(carriage);
    if (engine::SceneObject* body = me->mainBody.get()) {
      if (engine::SceneObject* seat = carriage->FindDescendant("seat_1", true)) body->SetParent(seat, false);
      body->SetLocalPosition({0, 0, 0});
    }
  };
  co_await BundleLoader::LoadAssetAsync("mount_model", std::to_string(rideId), arrived,
                                        engine::AssetKind::SceneObjectTemplate);
  p = ref.get();
  // An empty mainObj here means that the load gave no usable carriage, so there is nothing to put
  // a box on.
  if (!p || !mainObj || !IsInCampTrans) co_return;
  auto camp = Config::CampBaseData::GetCampBaseData(p->CampID);
  if (!camp) co_return;
  const std::string box = std::to_string(camp->Camp_BoxModle);
  BundleLoader::AssetCallback boxArrived = [this, ref](std::shared_ptr<engine::Asset> asset) {
    Player* me = ref.get();
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tmpl || !me || !mainObj || !IsInCampTrans) return;
    engine::SceneObject* carriage = mainObj.get();
    engine::SceneObject* seat = carriage->FindDescendant("seat_0", true);
    // Guard: a carriage model without its box seat carries the box itself.
    engine::SceneObject* made = engine::Instantiate(*tmpl, seat ? seat : carriage);
    // A box without a HUD child gives null, and the broadcast passes that on to its listeners.
    engine::SceneObject* hud = made->FindDescendant("HUD", true);
    // The name plates listen with plain pointers; the bus matches types exactly.
    Messenger::Broadcast(kBoxReadyEvent, me, hud);
  };
  co_await BundleLoader::LoadAssetAsync(Qz::Tools::GetPetNpcBundleNameByName(box), box, boxArrived,
                                        engine::AssetKind::SceneObjectTemplate);
}

// RidemountMoving and RidemountIdle set the same two animator parameters to opposite values, so
// either call fully undoes the other. Both do nothing until the carriage and its animator exist.
void CampTrans::RidemountMoving() {
  engine::Animator* a = animator.get();
  if (!mainObj || !a) return;
  a->SetInteger("actionType", 1);
  a->SetBool("interrupt", false);
}

void CampTrans::RidemountIdle() {
  engine::Animator* a = animator.get();
  if (!mainObj || !a) return;
  a->SetInteger("actionType", 0);
  a->SetBool("interrupt", true);
}
