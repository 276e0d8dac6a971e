/*
 * Keeps the seats, model, effects and animation of one player's mount. RideOn notes the seat and
 * table row and starts loading the model; when it arrives, InitTemplate collects the seat anchors
 * and runs PassengerRideOn again for riders noted meanwhile, so seating works whichever comes
 * first. RideOff releases the riders before ClearObj destroys the model. A rider released high in
 * the air goes through CheckChangeState to a parachute, which UnlinkParachute removes after
 * landing. Passengers, MountConfig and MainObj are the state these steps share, and each may be
 * empty while a load is under way.
 */
#include "actors/RideMount.h"

#include <random>

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/FirstControl.h"
#include "actors/ActorWorld.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavAreaCost.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "qz/Tools.h"

namespace {

using MountType = Config::MountsMainData::MountType;

bool IsCurrentPlayer(const Player* p) { return p && Model::User::Me && Model::User::Me->ID == p->id; }

// A missing row matches no type, so a negated test has to check the row itself first.
bool IsType(const Config::Ptr<Config::MountsMainData>& row, MountType type) {
  return row && row->Fly_Type == static_cast<int32_t>(type);
}

// One generator serves the mounts of all players and starts from seed 1, so the sequence of
// intervals is the same in each run unless SeedFlyRandom is called.
std::mt19937& FlyRandom() {
  static std::mt19937 random(1);
  return random;
}

int FlyInterval() { return std::uniform_int_distribution<int>(3, 9)(FlyRandom()); }

int WaterArea() { return engine::NavAreaCost::GetAreaFromName("Water"); }

}  // namespace

RideMount::RideMount(Player* owner) : Owner(owner) {}

void RideMount::SeedFlyRandom(uint32_t seed) { FlyRandom().seed(seed); }

int RideMount::PassengersCount() const {
  int n = 0;
  for (const auto& p : Passengers)
    if (p) ++n;
  return n;
}

// Seats count from 1 and index Passengers as seat - 1, so this test has to come before the array
// access.
bool RideMount::IsSeat(int32_t seat, int64_t riderId) {
  if (seat >= 1 && seat <= kSeats) return true;
  Qz::Logger::LogWarning(Qz::Format("坐骑座位{0}不在1到5之间，玩家{1}不入座", seat, riderId));
  return false;
}

void RideMount::RideOn() {
  Player* owner = Owner;
  const int32_t seat = owner->MountTeamPos;
  if (!IsSeat(seat, owner->id)) return;
  const size_t slot = static_cast<size_t>(seat - 1);
  if (MountConfig) {
    const bool seated = Passengers[slot].get() == owner;
    // On a change of seat the old entry is cleared, or the owner would be listed in two seats.
    if (!seated) {
      for (auto& p : Passengers)
        if (p.get() == owner) {
          p = {};
          TempKickModel(owner);
          break;
        }
    }
    if (MountConfig->Mounts_id == owner->Horse) {
      Passengers[slot] = engine::Ref<Player>(owner);
      if (!seated) PassengerRideOn(owner, true);
      return;
    }
  }
  auto row = Config::MountsMainData::GetMountData(owner->Horse);
  if (!row) {
    // A mount id without a row: the rider stays on foot.
    Qz::Logger::LogWarning(Qz::Format("坐骑{0}不在表中，玩家{1}不骑乘", owner->Horse, owner->id));
    return;
  }
  // Bodies must leave the model before ClearObj destroys it with its children. ClearObj in turn
  // comes before the new MountConfig, as it needs the old one to give back the water cost.
  // Passengers is kept, so guests get seats on the new model.
  TempKickModel();
  ClearObj();
  MountConfig = row;
  Passengers[slot] = engine::Ref<Player>(owner);
  // Without a body the load is left to Player::InitRideAfterBody.
  if (owner->mainBody) CreateRideModel(owner->Horse);
  Messenger::Broadcast(GlobalEvent_Type::坐骑_骑乘, owner);
}

void RideMount::CreateRideModel(int32_t rideID) {
  engine::Ref<Player> ref(Owner);
  auto arrived = [ref, rideID](std::shared_ptr<engine::Asset> asset) {
    Player* owner = ref.get();
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    // Things may have changed during the load: if the model of mount 12 arrives after the owner
    // has got off or Horse has become 15, it is dropped.
    if (!tmpl || !owner || !owner->mainBody || owner->MountTeamPos <= 0 || owner->Horse != rideID) return;
    // Guard: a model that is there already (an earlier load) gets no second.
    if (!owner->m_RideMount || owner->m_RideMount->MainObj) return;
    owner->m_RideMount->InitTemplate(*tmpl);
  };
  Owner->StartRoutine(BundleLoader::LoadAssetAsync("mount_model", std::to_string(rideID), arrived,
                                                   engine::AssetKind::SceneObjectTemplate));
}

void RideMount::InitTemplate(const engine::SceneObjectTemplate& tmpl) {
  Player* owner = Owner;
  engine::SceneObject* model = engine::Instantiate(tmpl, owner->gameObject());
  MainObj = engine::Ref<engine::SceneObject>(model);
  myAnimator = engine::Ref<engine::Animator>(model->GetComponentInChildren<engine::Animator>(true));
  Qz::Tools::ChangeLayers(model, "RoleModel");
  // Stays 0 when the mount has no fly_1 clip, and RidemountMoving then keeps to the plain flying
  // animation.
  Fly_1time = 0;
  if (IsType(MountConfig, MountType::Fly) && myAnimator && myAnimator->runtimeAnimatorController())
    for (const auto& clip : myAnimator->runtimeAnimatorController()->animationClips())
      if (clip && clip->name() == "fly_1") {
        Fly_1time = clip->length();
        break;
      }
  if (MountConfig && !IsType(MountConfig, MountType::Common) && IsCurrentPlayer(owner)) {
    // The area cost is global and not tied to one agent, so it is changed for the own player
    // alone, and the old value is kept for ClearObj to restore.
    waterCost = engine::NavAreaCost::GetAreaCost(WaterArea());
    engine::NavAreaCost::SetAreaCost(WaterArea(), kRiderWaterCost);
  }
  if (CharacterManager::Singleton().myCharacter.get() == owner)
    if (auto* skin = model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
      owner->CheckXRay(skin->gameObject(), false);
  _seatsList.clear();
  const int seats = MountConfig ? MountConfig->clothes : 0;
  // An anchor that is not found still takes its place in the list, which keeps seat i at index i -
  // 1.
  for (int i = 1; i <= seats; ++i)
    _seatsList.emplace_back(model->FindDescendant(Qz::Format("seat_{0}", i), true));
  // Riders noted while the model was loading get their place now; editlist is false because they
  // are in Passengers already.
  for (const auto& p : Passengers)
    if (Player* rider = p.get()) PassengerRideOn(rider, false);
  // Set before the grounding call, which does nothing for airborne types.
  if (IsType(MountConfig, MountType::Common)) owner->moveType = Character::MoveType::MoveOnLand;
  owner->DoPlayerAndFollowsLandGround();
  engine::Ref<Player> ref(owner);
  BundleLoader::VoidLoadAssetAsync(
      "particleeffect", "FX_jiasu",
      [ref](std::shared_ptr<engine::Asset> asset) {
        auto effect = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        if (Player* p = ref.get(); p && effect && p->m_RideMount) p->m_RideMount->InitRideMoveEffect(*effect);
      },
      engine::AssetKind::SceneObjectTemplate);
}

void RideMount::InitRideMoveEffect(const engine::SceneObjectTemplate& tmpl) {
  // Guard (_movingEffect): an effect of an earlier model's load arriving
  // late adds no second one.
  if (Owner->MountTeamPos <= 0 || !MainObj || _movingEffect) return;
  engine::SceneObject* effect = engine::Instantiate(tmpl, MainObj.get());
  _movingEffect = engine::Ref<engine::SceneObject>(effect);
  effect->SetLocalPosition({0, 0.1f, 0});
  effect->SetLocalRotation(engine::Quaternion::Euler({0, 180, 0}));
}

void RideMount::TempKickModel(Player* passenger) {
  if (passenger && passenger->mainBody) passenger->mainBody->SetParent(passenger->gameObject(), false);
}

void RideMount::TempKickModel() {
  for (const auto& p : Passengers)
    if (Player* rider = p.get()) TempKickModel(rider);
}

// Each seat is emptied before its rider is released, so editlist can be false. ClearObj comes
// last, when the riders' bodies no longer hang on the model.
void RideMount::RideOff() {
  for (auto& p : Passengers) {
    Player* rider = p.get();
    p = {};
    if (rider) PassengerRideOff(rider, false);
  }
  ClearObj();
}

void RideMount::ClearObj() {
  if (IsCurrentPlayer(Owner) && MountConfig && !IsType(MountConfig, MountType::Common))
    engine::NavAreaCost::SetAreaCost(WaterArea(), waterCost);
  if (MainObj) engine::Destroy(MainObj.get());
  MainObj = {};
  _movingEffect = {};
  myAnimator = {};
  _seatsList.clear();
  MountConfig = nullptr;
  Fly_1time = 0;
}

void RideMount::PassengerRideOn(Player* passenger, bool editlist) {
  if (!passenger) return;
  const int32_t s = passenger->MountTeamPos;
  if (!IsSeat(s, passenger->id)) return;
  const size_t slot = static_cast<size_t>(s - 1);
  if (Passengers[slot].get() != passenger) {
    if (Player* other = Passengers[slot].get()) TempKickModel(other);
    if (editlist) Passengers[slot] = engine::Ref<Player>(passenger);
  }
  // Without an anchor for this seat, speed, move lock and broadcast are put off. The noted seat is
  // enough for InitTemplate to call again once the model is there.
  if (_seatsList.size() < static_cast<size_t>(s)) return;
  if (passenger->m_ftControl && passenger->moveType == Character::MoveType::LandFromSky)
    passenger->m_ftControl->CancelLand();
  // The table holds ten-thousandths: 15000 gives a multiplier of 1.5.
  if (MountConfig) passenger->ChangeSpeed(static_cast<float>(MountConfig->Speed) / 10000.0f);
  // Guests may not move by themselves; the mount's owner carries them through
  // Player::RideMountMoveTogether.
  if (passenger->id != passenger->MountTeamOwnerID) passenger->AddCanNotMove("RideOnOthersMount");
  Messenger::Broadcast(GlobalEvent_Type::坐骑_骑乘, passenger);
  passenger->ShowFootDecorate(false);
  engine::SceneObject* anchor = _seatsList[slot].get();
  if (MainObj && passenger->mainBody && anchor) {
    passenger->mainBody->SetParent(anchor, false);
    passenger->mainBody->SetLocalPosition(engine::Vector3::zero());
  }
}

void RideMount::PassengerRideOff(Player* passenger, bool editlist) {
  if (!passenger) return;
  if (editlist)
    for (auto& p : Passengers)
      if (p && p->id == passenger->id) {
        p = {};
        break;
      }
  passenger->ChangeSpeed(1);
  passenger->stopMoveDir = engine::Vector3::zero();
  engine::SceneObject* object = passenger->gameObject();
  // Keeps the heading and drops pitch and roll.
  object->SetLocalRotation(engine::Quaternion::Euler({0, object->localEulerAngles().y, 0}));
  passenger->ShowFootDecorate(false);
  if (passenger->mainBody) passenger->mainBody->SetParent(object, false);
  CheckChangeState(passenger);
  if (passenger->id != passenger->MountTeamOwnerID) passenger->RemoveCanNotMove("RideOnOthersMount");
  Messenger::Broadcast(GlobalEvent_Type::坐骑_下骑, passenger);
}

void RideMount::CheckChangeState(Player* player) {
  if (!player) return;
  using MT = Character::MoveType;
  if (player->moveType != MT::Fly && player->moveType != MT::LandFromSky) {
    if (player->motionManager) player->motionManager->InterrupeCurAction();
    player->CheckPlayerPosition(true);
    return;
  }
  // At y 12.4 over ground at 10 the height is 2.4, so the player changes to LandFromSky and gets a
  // parachute. Below 1 the own player lands directly, and for another player nothing is done here.
  const float height = player->position().y - ActorWorld::Get().GetGroundPos(player->position(), false);
  if (height >= 1) {
    player->moveType = MT::LandFromSky;
    CreateParachute(player);
  } else if (IsCurrentPlayer(player)) {
    if (player->m_ftControl) player->m_ftControl->LandGround();
    if (player->motionManager) player->motionManager->InterrupeCurAction();
  }
}

void RideMount::CreateParachute(Player* player) {
  engine::Ref<Player> self(Owner), target(player);
  auto arrived = [self, target](std::shared_ptr<engine::Asset> asset) {
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    Player* owner = self.get();
    Player* p = target.get();
    // Checked on arrival because the load takes time: the owner may be riding again, the falling
    // player may be gone, or a parachute may be there already.
    if (!tmpl || !owner || owner->IsRideMount() || !p || !p->m_RideMount || p->m_RideMount->ParachuteObj) return;
    engine::SceneObject* chute = engine::Instantiate(*tmpl, p->gameObject());
    // The parachute is kept by the falling player's own mount object, not by that of the owner it
    // rode with, so its own UnlinkParachute finds it.
    p->m_RideMount->ParachuteObj = engine::Ref<engine::SceneObject>(chute);
    if (p->mainBody) {
      if (engine::SceneObject* seat = chute->FindDescendant("seat_1", true)) p->mainBody->SetParent(seat, false);
      p->PlayAnimation(kQiqiu);
    }
    if (IsCurrentPlayer(p) && p->m_ftControl) p->m_ftControl->UnitLandFromRideMount();
  };
  BundleLoader::VoidLoadAssetAsync("mount_model", "1", arrived, engine::AssetKind::SceneObjectTemplate);
}

void RideMount::UnlinkParachute() {
  if (!ParachuteObj) return;
  // The body hangs on the parachute's seat and would be destroyed with it, so it goes back to the
  // root first.
  if (Owner->mainBody) Owner->mainBody->SetParent(Owner->gameObject(), true);
  if (Owner->motionManager) Owner->motionManager->Setinterrupt(true);
  engine::DestroyImmediate(ParachuteObj.get());
  ParachuteObj = {};
}

void RideMount::OnMoving() {
  if (_movingEffect && !_movingEffect->activeSelf()) _movingEffect->SetActive(true);
}

void RideMount::OnStop() {
  if (_movingEffect && _movingEffect->activeSelf()) _movingEffect->SetActive(false);
}

void RideMount::Play(int actionType, bool interrupt) {
  if (!myAnimator) return;
  myAnimator->SetInteger("actionType", actionType);
  myAnimator->SetBool("interrupt", interrupt);
}

// In flight, switches between the plain animation for 3 to 9 s and one run of fly_1, timed on the
// owner's moveTime. Starting at moveTime 2 with an interval of 5, fly_1 begins once 7 is passed;
// with a clip of 2.5 s the plain one returns about 2.5 s later.
void RideMount::RidemountMoving() {
  if (!myAnimator) return;
  const Player* owner = Owner;
  if (owner->moveType != Character::MoveType::Fly) return Play(kWalk, false);
  if (Fly_1time <= 0) return Play(kFly, false);
  if (NextflyChangetime == 0) {
    Play(kFly, false);
    NextflyChangetime = owner->moveTime + static_cast<float>(FlyInterval());
    CurflyType = 0;
    return;
  }
  if (owner->moveTime > NextflyChangetime) {
    if (CurflyType == 1) {
      Play(kFly, false);
      NextflyChangetime = owner->moveTime + static_cast<float>(FlyInterval());
      CurflyType = 0;
    } else {
      Play(kFly1, false);
      NextflyChangetime = owner->moveTime + Fly_1time;
      CurflyType = 1;
    }
  }
}

void RideMount::RidemountIdle() {
  if (myAnimator) {
    if (Owner->moveType != Character::MoveType::Fly && IsType(MountConfig, MountType::Fly))
      Play(kWalkIdle, false);
    else
      Play(kIdle, true);
  }
  // 0 marks that no cycle is running. Player::Move sets moveTime back to 0 on arrival, so a switch
  // time left over from the last flight would lie too far ahead.
  NextflyChangetime = 0;
  CurflyType = 0;
}
