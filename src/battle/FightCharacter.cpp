/*
 * Builds battle units from server records and carries them through updates, damage, death and
 * revival. CreateFightCharacter makes the scene object and calls Init; later records go through
 * OnDataUpdate, which may itself kill or revive the unit. Death is shown by a delayed routine that
 * loads its effects, so IsDead and deathCount_ tell late steps whether they still belong to the
 * current death. Reasons for not moving are added and removed separately, so death and an
 * attribute can hold the unit at the same time. Other code learns of these changes through
 * Messenger events.
 */
#include "battle/FightCharacter.h"

#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "battle/BattleUnitKinds.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/system/LayerMask.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "net/Messenger.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/battle/fight.pb.h"
#include "qz/Tools.h"

namespace {

engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }

// The unit events carry the unit as a Character*, as their listeners take it.
void Broadcast(const EventKey<Character*>& event, FightCharacter* unit) {
  Messenger::Broadcast(event, static_cast<Character*>(unit));
}

}  // namespace

// A value that matches none of the cases is given as its digits.
std::string CharacterTypeName(int32_t type) {
  switch (static_cast<Character::CharacterType>(type)) {
    case Character::CharacterType::Player: return "Player";
    case Character::CharacterType::Pet: return "Pet";
    case Character::CharacterType::Npc: return "Npc";
    case Character::CharacterType::Monster: return "Monster";
    case Character::CharacterType::Trap: return "Trap";
  }
  return std::to_string(type);
}

FightCharacter* FightCharacter::CreateFightCharacter(const Pb::Battle_UnitData& R) {
  const auto type = static_cast<CharacterType>(R.type());
  // Refused before anything is created, so a null result leaves no empty object in the scene.
  if (type != CharacterType::Pet && type != CharacterType::Monster && type != CharacterType::Trap) return nullptr;
  // A pet with roleid 12 and id 345 is named "Pet-12-345".
  const std::string name = CharacterTypeName(R.type()) + "-" + std::to_string(R.roleid()) + "-" + std::to_string(R.id());
  engine::SceneObject* object = engine::SceneObject::Create(name);
  object->SetParent(CharacterManager::Singleton().CharacterHolder(), false);
  object->SetLayer(engine::LayerMask::NameToLayer("RoleModel"));
  FightCharacter* unit = nullptr;
  switch (type) {
    case CharacterType::Pet: unit = object->AddComponent<Pet>(); break;
    case CharacterType::Monster: unit = object->AddComponent<Monster>(); break;
    // The check above lets only three types through, so the default can only be a trap.
    default: unit = object->AddComponent<Trap>(); break;
  }
  engine::Vector3 pos = R.has_pos() ? ToVector(R.pos()) : engine::Vector3::zero();
  // The record's height is replaced by the ground's height at that point.
  pos.y = ActorWorld::Get().GetGroundPos(pos, false);
  object->SetPosition(pos);
  if (R.has_dir()) unit->SetForward(ToVector(R.dir()));
  // Init comes after the placing, because InitChUnit takes the current position as the next
  // position.
  unit->Init(R);
  return unit;
}

void FightCharacter::PlaceOnGround(engine::Vector3 pos) {
  pos.y = ActorWorld::Get().GetGroundPos(pos, false);
  gameObject()->SetLocalPosition(pos);
}

void FightCharacter::InitChUnit(const Pb::Battle_UnitData& R) {
  type = static_cast<CharacterType>(R.type());
  id = R.id();
  userid = R.roleid();
  protoid = R.protoid();
  nickName = R.name();
  // The managers are made only if absent, so a repeated call keeps the existing ones and whatever
  // they hold.
  if (!motionManager) motionManager = std::make_unique<CharacterMotionManager>(this);
  if (!chMoveManager) chMoveManager = std::make_unique<SpecialMoveManager>(this);
  baseSpeed = R.speed();
  ChangeSpeed(1);
  // The target is the unit's own position, so a new unit has nowhere to walk to.
  SetnextPos(position());
  lastNextPos = position();
  StartShadowLoad();
}

void FightCharacter::Init(const Pb::Battle_UnitData& R) {
  InitChUnit(R);
  hpMax = R.hpmax();
  hp = R.hp();
  team = R.team();
  uni_id = R.protoid();
  uni_name = R.name();
  lv = R.lv();
  isLight = R.islight();
  isHeterochrome = R.isheterochrome();
}

// The record's HP decides between life and death. A dead unit with hp 0 is only moved and stays
// dead, and with hp 50 it is revived; a living unit with hp 0 dies here.
void FightCharacter::OnDataUpdate(const Pb::Battle_UnitData& R) {
  hpMax = R.hpmax();
  hp = R.hp();
  PlaceOnGround(R.has_pos() ? ToVector(R.pos()) : engine::Vector3::zero());
  if (R.has_dir()) SetForward(ToVector(R.dir()));
  if (IsDead) {
    if (hp < 1) return;
    IsDead = false;
    // Only the death reason is removed; a unit also held by kAttrCanNotMove keeps that hold.
    RemoveCanNotMove(kDead);
    if (mainBody) {
      // The tween that shrinks the body on death may still be running and would work against the
      // growing one.
      engine::DOTween::Kill(mainBody.get());
      engine::DOScale(mainBody.get(), 1.0f, 0.5f);
    }
    if (motionManager) motionManager->Setinterrupt(true);
    Broadcast(kFightCharacterRelive, this);
    CheckFormationPlace();
    ShowFxChildren(true);
  } else if (hp <= 0) {
    Die(true);
  }
}

void FightCharacter::OnUnitDie() { Die(false); }

// The flag sets the order of two steps: with true, listeners of kCharacterDead run before
// CheckFormationPlace, with false after it. OnDataUpdate passes true and OnUnitDie false.
void FightCharacter::Die(bool broadcastFirst) {
  IsDead = true;
  hp = 0;
  // Raised before the routine starts, which gets the number as its own. If a unit dies, is revived
  // and dies again within a second, the first routine holds 1, finds 2 here and ends.
  ++deathCount_;
  if (motionManager) motionManager->CharacterDie();
  // Ends any walk under way by making the present position the target.
  SetnextPos(position());
  StartRoutine(ShowDeadEffect(deathCount_));
  AddCanNotMove(kDead);
  if (broadcastFirst) Broadcast(kCharacterDead, this);
  CheckFormationPlace();
  if (!broadcastFirst) Broadcast(kCharacterDead, this);
}

engine::Routine FightCharacter::ShowDeadEffect(int32_t death) {
  static const engine::WaitForSeconds wait1s{1};
  co_await wait1s;
  // A revival within the second ends this presentation; so does a later
  // death, whose own presentation follows (two would leave a second ball
  // that no revival takes away).
  if (!IsDead || death != deathCount_) co_return;
  // This branch loads nothing: the body shrinks and rises by 2, without the ball or the effect.
  if (SDKInterface::IsBanShuReview()) {
    if (mainBody) {
      engine::DOTween::Kill(mainBody.get());
      engine::DOScale(mainBody.get(), 0.0f, 1.2f);
      engine::DOMoveY(mainBody.get(), mainBody->position().y + 2, 1.2f);
    }
    co_return;
  }
  engine::Ref<FightCharacter> self(this);
  BundleLoader::AssetsCallback arrived = [self, death](const BundleLoader::AssetDictionary& assets) {
    FightCharacter* unit = self.get();
    // Checked once more, because the unit may have been revived, have died again or been destroyed
    // during the load.
    if (!unit || !unit->IsDead || death != unit->deathCount_) return;
    // A missing asset or one of another kind gives an empty Ref, so one failure does not stop the
    // rest. The copies hang on the unit's object and not on mainBody, which is about to shrink to
    // nothing.
    auto make = [&](const char* name) -> engine::Ref<engine::SceneObject> {
      auto* found = assets.Find(name);
      auto tpl = found ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*found) : nullptr;
      if (!tpl) return {};
      return engine::Ref<engine::SceneObject>(engine::Instantiate(*tpl, unit->gameObject()));
    };
    unit->deadEffect = make("FX_siwang");
    unit->deadBallObj = make("dieqiu");
    if (unit->deadBallObj) unit->deadBallObj->SetActive(true);
    unit->ShowFxChildren(false);
    if (unit->mainBody) {
      engine::DOTween::Kill(unit->mainBody.get());
      engine::DOScale(unit->mainBody.get(), 0.0f, 1.2f);
      engine::DOMoveY(unit->mainBody.get(), unit->mainBody->position().y + 2, 1.2f);
    }
  };
  auto load = BundleLoader::LoadAssetsAsync("battle", {"dieqiu", "FX_siwang"}, arrived);
  co_await std::move(load);
}

// Clearing IsDead first makes a death presentation that is still waiting or loading give up. The
// ball and the effect of one already shown are destroyed below.
void FightCharacter::OnUnitRelive(const Pb::Fight_UnitRevive& V) {
  IsDead = false;
  hp = V.hp();
  RemoveCanNotMove(kDead);
  // Without a position in the message the unit revives where it stands.
  TransferToPos(V.has_pos() ? ToVector(V.pos()) : position(), true);
  if (mainBody) {
    engine::DOTween::Kill(mainBody.get());
    engine::DOScale(mainBody.get(), baseScale.x, 0.5f);
  }
  if (deadBallObj) engine::Destroy(deadBallObj.get());
  if (deadEffect) engine::Destroy(deadEffect.get());
  deadBallObj = {};
  deadEffect = {};
  if (motionManager) motionManager->Setinterrupt(true);
  Broadcast(kFightCharacterRelive, this);
  ShowFxChildren(true);
}

// The search finds names that contain "FX_" anywhere, and the test keeps those that begin with it:
// "FX_fire" is switched, "my_FX_fire" is not.
void FightCharacter::ShowFxChildren(bool show) {
  if (!mainBody) return;
  for (engine::SceneObject* child : Qz::Tools::GetChildContainStr(mainBody.get(), "FX_"))
    if (child->name().rfind("FX_", 0) == 0) child->SetActive(show);
}

// Books the change on the unit that receives it. With value 30 and hp 70, 30 is added to the
// received total and hp becomes 70 as sent, with no subtraction here. An hp of 0 does not start
// the death; that is left to OnUnitDie or OnDataUpdate.
void FightCharacter::OnHpChange(const Pb::Fight_HPChange& H) {
  const bool heal = H.damagetype() == 4;
  DataRecods[static_cast<size_t>(heal ? DataType::BeTreat : DataType::BeDamage)] += H.value();
  hp = H.hp();
  Broadcast(kUnitHPUpdate, this);
}

// The counterpart for the unit that caused the change: it adds to the dealt totals and touches
// neither hp nor listeners.
void FightCharacter::RecodDamageData(const Pb::Fight_HPChange& H) {
  const bool heal = H.damagetype() == 4;
  DataRecods[static_cast<size_t>(heal ? DataType::Treat : DataType::Damage)] += H.value();
}

void FightCharacter::OnAttrsChange(const Pb::UnitAttrsChangeInfo& A) {
  for (const auto& entry : A.attrs()) {
    const int32_t key = entry.key();
    const double value = entry.value();
    // For the switch-like attributes a value above 0 means on, and 0 or less means off.
    const bool set = value > 0;
    switch (static_cast<Attr>(key)) {
      case Attr::HpMax:
        // A maximum of 0 or less is ignored, and the current hp is not adjusted to a new maximum.
        if (set) hpMax = static_cast<int64_t>(value);
        break;
      case Attr::CanNotMove:
        if (set)
          AddCanNotMove(kAttrCanNotMove);
        else
          RemoveCanNotMove(kAttrCanNotMove);
        break;
      case Attr::CanNotUseSkill:
      case Attr::CanNotUseActSkill:
      case Attr::OnlyAttack:
        Broadcast(set ? kBeSilent : kRemoveSilent, this);
        break;
      case Attr::Invisible: {
        Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
        // Without an own character nobody counts as an ally. With the own player on team 1, an
        // invisible unit of team 1 stays visible and one of team 2 is hidden.
        const bool ally = me && me->team == team;
        if (!set)
          ShowBody(true);
        else if (!ally)
          ShowBody(false);
        break;
      }
      case Attr::RealInvisible:
        // Unlike Invisible, this hides the unit from its allies too.
        ShowBody(!set);
        break;
      default:
        break;
    }
  }
}

void FightCharacter::ShowBody(bool show) {
  if (mainBody && mainBody->activeSelf() != show) mainBody->SetActive(show);
}

void FightCharacter::ChangeCharacterShield(bool on) {
  if (on) {
    // A handle that is not empty means a load is under way, so repeated calls with true start only
    // one routine and make one shield.
    if (!effShieldObj && creatShieldRoutine.empty()) creatShieldRoutine = StartRoutine(ShowEffShield());
    return;
  }
  if (!creatShieldRoutine.empty()) {
    StopRoutine(creatShieldRoutine);
    creatShieldRoutine = {};
  }
  if (effShieldObj) engine::Destroy(effShieldObj.get());
  effShieldObj = {};
}

// The shield hangs on the body, so the routine waits frame by frame until there is one.
engine::Routine FightCharacter::ShowEffShield() {
  while (!mainBody) co_await engine::Yield;
  engine::Ref<FightCharacter> self(this);
  BundleLoader::AssetCallback arrived = [self](std::shared_ptr<engine::Asset> asset) {
    FightCharacter* unit = self.get();
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!unit || !tpl || !unit->mainBody) return;
    engine::SceneObject* point = Qz::Tools::GetChildByName(unit->mainBody.get(), "buff01Point", false);
    // A body without the named point carries the effect itself.
    engine::SceneObject* effect = engine::Instantiate(*tpl, point ? point : unit->mainBody.get());
    effect->SetLocalScale(engine::Vector3::one() * 0.6f);
    unit->effShieldObj = engine::Ref<engine::SceneObject>(effect);
  };
  auto load = BundleLoader::LoadAssetAsync("skilleffect", "lumbrox_50807", arrived);
  co_await std::move(load);
  // An empty handle allows a new start, so after a failed load the next call with true tries
  // again.
  creatShieldRoutine = {};
}
