// The battle presentation on a logged-in battle against the fake battle
// server: effects by time and by hit, their flights, lifetimes, updates and
// removals, hang placement, buffs, HP changes with their hit effects, and
// the bounded queues. The battle clock is the session's (stepped clock).
#include <gtest/gtest.h>

#include "battle/BattleShowManager.h"
#include "battle/BattleWindowCalls.h"
#include "battle/FightCharacter.h"
#include "battle/SkillEffectMove.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/SceneObject.h"
#include "tables/EffectTables.h"
#include "world/BattleFixture.h"

namespace maptest {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr int64_t kPet = 61;      // own pet at (61, 0, 0)
constexpr int64_t kMonster = 62;  // at (62, 0, 0)

class BattleShowTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(kRoleId, 0, 0);
    ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapRoleCreate, create));
    ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(EnterBattle());
    ASSERT_NE(Show(), nullptr);
  }
  void ResetStatics() override {
    BattleFixture::ResetStatics();
    BattleShowManager::ResetStatics();
    BattleWindowCalls::open = nullptr;
    Config::EffectItem::EffectConfigDic.Clear();
    Config::BuffItem::BuffConfigDic.Clear();
  }

  BattleShowManager* Show() { return Session() ? Session()->BattleManager.get() : nullptr; }
  int64_t Now() { return Session()->NowTime(); }
  // Frames of 100 ms until the battle clock reaches `time`.
  void StepTo(int64_t time) {
    while (Now() < time) Idle(std::min<int64_t>(100, time - Now()) / 1000.0);
  }

  static Config::Ptr<Config::EffectItem> Row(int64_t id, int32_t hangType, int32_t duration, int32_t moveType = 0,
                                             int32_t moveTime = 0) {
    auto row = std::make_shared<Config::EffectItem>();
    row->id = id;
    row->resName = "FX_skill_sample";
    row->hangType = hangType;
    row->scale = 1;
    row->duration = duration;
    row->moveType = moveType;
    row->moveTime = moveTime;
    Config::EffectItem::EffectConfigDic.Set(id, row);
    return row;
  }
  static Pb::Fight_PlayEffect Effect(int64_t id, int64_t effid, int64_t time, int32_t trigger = 1,
                                     int32_t hitEffId = 0) {
    Pb::Fight_PlayEffect e;
    e.set_id(id);
    e.set_effid(effid);
    e.set_time(time);
    e.set_triggertype(trigger);
    e.set_hiteffid(hitEffId);
    return e;
  }
  static Pb::Fight_RemoveEffect Removal(int64_t time, std::initializer_list<int64_t> ids) {
    Pb::Fight_RemoveEffect r;
    r.set_time(time);
    for (int64_t id : ids) r.add_ids(id);
    return r;
  }
  SkillEffect* Eff(int64_t id) { return Show()->GetEffect(id); }

  static Pb::Battle_UnitData Unit(int64_t id, int32_t type, int64_t role, int32_t team) {
    Pb::Battle_UnitData unit;
    unit.set_id(id);
    unit.set_type(type);
    unit.set_protoid(type == 4 ? kMonsterKind : kPetKind);
    unit.set_roleid(role);
    unit.set_team(team);
    unit.set_hp(100);
    unit.set_hpmax(100);
    unit.set_speed(4);
    unit.mutable_pos()->set_x(static_cast<float>(id));
    unit.mutable_dir()->set_z(1);
    return unit;
  }
  // The own pet and a monster, with their bodies.
  void MakeUnits() {
    Pb::Battle_UnitCreate create;
    *create.add_units() = Unit(kPet, 2, kRoleId, 1);
    *create.add_units() = Unit(kMonster, 4, 0, 2);
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleUnitCreate, create));
    ASSERT_TRUE(PumpStill([&] {
      FightCharacter* a = BattleUnits::GetFightCharacter(kPet);
      FightCharacter* b = BattleUnits::GetFightCharacter(kMonster);
      return a && b && a->mainBody && b->mainBody;
    }));
  }
  FightCharacter* U(int64_t id) { return BattleUnits::GetFightCharacter(id); }
};

// The effect pass: due ByTime entries start in list order, a future one
// waits while later due ones start, trigger 0 never starts (by time or by
// hit) and goes with its removal; an unknown row is logged and dropped.
TEST_F(BattleShowTest, EffectsStartWhenDueInListOrder) {
  Row(1, 3, 0);
  const int64_t t = Now();
  Show()->AddEffect(Effect(101, 1, t + 100));
  Show()->AddEffect(Effect(102, 1, t + 300));
  Show()->AddEffect(Effect(103, 1, t + 100));
  Show()->AddEffect(Effect(104, 1, t, 0, 0));
  Show()->AddEffect(Effect(105, 77, t + 100));
  ExpectError("不存在该特效id:77");
  StepTo(t + 100);
  ASSERT_NE(Eff(101), nullptr);
  ASSERT_NE(Eff(103), nullptr);
  EXPECT_EQ(Eff(102), nullptr);
  EXPECT_EQ(Eff(105), nullptr);
  SceneObject* flyers = BattleShowManager::GetFlyerHangParent();
  EXPECT_LT(Eff(101)->gameObject()->GetSiblingIndex(), Eff(103)->gameObject()->GetSiblingIndex());
  EXPECT_EQ(Eff(101)->gameObject()->parent(), flyers);
  EXPECT_EQ(Show()->WaitingEffects(), 2u);
  StepTo(t + 300);
  EXPECT_NE(Eff(102), nullptr);
  // A hit of an effect with id 0 does not start trigger 0 either.
  Show()->SkillEffCompleted(*Eff(102));
  StepTo(t + 2000);
  EXPECT_EQ(Eff(104), nullptr);
  EXPECT_EQ(Show()->WaitingEffects(), 1u);
  Show()->RemoveEffect(Removal(t, {104}));
  Idle(0.1);
  EXPECT_EQ(Show()->WaitingEffects(), 0u);
  EXPECT_EQ(Eff(104), nullptr);
}

// A flight of 400 ms under a 1500 ms duration: both hit waiters start when
// it lands, the end check runs again at 1500 ms, the object hides then and
// is destroyed 5 s later. A waiter for an effect that ended keeps waiting.
TEST_F(BattleShowTest, HitChainsStartOnLandingAndTheEffectEndsWithItsDuration) {
  Row(1, 3, 1500, 1, 400);
  Row(2, 3, 0);
  auto flight = Effect(201, 1, Now());
  flight.mutable_movespeed()->set_x(0.01f);  // 1 unit per 100 ms
  Show()->AddEffect(flight);
  Show()->AddEffect(Effect(202, 2, Now() + 99999, 2, 201));
  Show()->AddEffect(Effect(203, 2, Now(), 2, 201));
  Idle(0.1);
  const int64_t s = Now();
  SkillEffect* effect = Eff(201);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->startTime, s);
  engine::Ref<SceneObject> obj = effect->gameObject();
  StepTo(s + 300);
  EXPECT_EQ(Eff(202), nullptr);
  EXPECT_NEAR(obj->position().x, 3, 1e-3);
  StepTo(s + 400);
  EXPECT_NE(Eff(202), nullptr);
  EXPECT_NE(Eff(203), nullptr);
  EXPECT_NEAR(obj->position().x, 3, 1e-3) << "the line stops when its time is up";
  EXPECT_TRUE(obj->activeSelf());
  Show()->AddEffect(Effect(204, 2, Now(), 2, 201));
  StepTo(s + 1400);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(Eff(204), nullptr);
  StepTo(s + 1500);
  EXPECT_NE(Eff(204), nullptr) << "the end of the duration reports the hit again";
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(Eff(201), nullptr);
  Show()->AddEffect(Effect(205, 2, Now(), 2, 201));
  Idle(4.8);
  EXPECT_TRUE(obj);
  EXPECT_EQ(Show()->WaitingEffects(), 1u) << "a waiter of an ended effect waits until removed";
  Idle(0.2);
  EXPECT_FALSE(obj);
}

}  // namespace
}  // namespace maptest
