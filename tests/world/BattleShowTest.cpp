// The battle presentation on a logged-in battle against the fake battle
// server: effects by time and by hit, their flights, lifetimes, updates and
// removals, hang placement, buffs, HP changes with their hit effects, and
// the unbounded queues. The battle clock is the session's (stepped clock).
#include <gtest/gtest.h>

#include "battle/BattleShowManager.h"
#include "battle/FightCharacter.h"
#include "battle/SkillEffectMove.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/SceneObject.h"
#include "net/Messenger.h"
#include "protocol/ids/BattleIds.h"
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
    ASSERT_NO_FATAL_FAILURE(EnterBattleWithOwnRole());
    ASSERT_NE(Show(), nullptr);
  }
  void ResetStatics() override {
    BattleFixture::ResetStatics();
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
    return UnitRecord(id, type, role, team);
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
  // Frames of 100 ms until `done`.
  bool StepUntilTrue(const std::function<bool()>& done, int frames = 100) {
    for (int i = 0; i < frames && !done(); ++i) Idle(0.1);
    return done();
  }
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

// A flight of 400 ms under a 1500 ms duration: both hit waiters start at
// the step after it lands, the end check runs again at 1500 ms, the object hides then and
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
  EXPECT_EQ(Eff(202), nullptr) << "the landing step only moves";
  Idle(0.02);  // the next step reports the landing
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

// Updates renew a started effect's duration and flight, not its place; a
// waiting one takes the new record but keeps its time; a removal drops a
// waiting effect, waits for its own time, and ends a started one; a new
// effect under a shown id replaces it.
TEST_F(BattleShowTest, UpdatesAndRemovalsOfEffects) {
  Row(1, 3, 1000);
  Row(2, 3, 0);
  auto placed = Effect(301, 1, Now());
  placed.mutable_hangpos()->set_x(5);
  Show()->AddEffect(placed);
  Show()->AddEffect(Effect(302, 1, Now() + 800));
  Show()->AddEffect(Effect(303, 1, Now() + 800));
  Idle(0.1);
  const int64_t s = Now();
  engine::Ref<SceneObject> obj = Eff(301)->gameObject();
  StepTo(s + 500);
  auto moved = Effect(301, 1, 0);
  moved.mutable_hangpos()->set_x(9);
  Show()->UpdateEffect(moved);
  EXPECT_EQ(Eff(301)->startTime, s + 500);
  EXPECT_FLOAT_EQ(obj->position().x, 5);
  Show()->UpdateEffect(Effect(302, 2, s));
  Show()->UpdateEffect(Effect(999, 2, s));
  Show()->RemoveEffect(Removal(s + 600, {303, 12345}));
  StepTo(s + 1100);
  EXPECT_TRUE(obj->activeSelf()) << "the renewed duration runs from 500 ms";
  EXPECT_EQ(Show()->WaitingEffects(), 0u);
  ASSERT_NE(Eff(302), nullptr) << "the update kept its time (due at 800 ms)";
  EXPECT_EQ(Eff(302)->protoID, 2);
  EXPECT_EQ(Eff(303), nullptr);
  Show()->RemoveEffect(Removal(s + 1300, {302}));
  StepTo(s + 1200);
  EXPECT_NE(Eff(302), nullptr) << "a future removal waits";
  StepTo(s + 1300);
  EXPECT_EQ(Eff(302), nullptr);
  StepTo(s + 1500);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_TRUE(log().Contains("updateEffect error:999"));
  // A new effect under an id in use replaces the shown one: the old object
  // goes, and its end leaves the new one under the id.
  Show()->AddEffect(Effect(304, 2, Now()));
  Idle(0.1);
  ASSERT_NE(Eff(304), nullptr);
  engine::Ref<SceneObject> first = Eff(304)->gameObject();
  Show()->AddEffect(Effect(304, 2, Now()));
  Idle(0.1);
  Idle(0.1);
  EXPECT_FALSE(first);
  ASSERT_NE(Eff(304), nullptr);
  EXPECT_TRUE(Eff(304)->gameObject()->activeSelf());
}

// A replaced effect that ends by itself (a duration, a flight) runs on to
// its own end, which leaves the new one under the id; the teardown ends a
// replaced one still running.
TEST_F(BattleShowTest, AReplacedEffectWithADurationOrAFlightRunsToItsOwnEnd) {
  Row(1, 3, 1000);
  Row(2, 3, 0);
  Row(3, 3, 0, 1, 600);
  for (const int64_t effid : {1, 3}) {
    SCOPED_TRACE(effid);
    const int64_t id = 500 + effid;
    Show()->AddEffect(Effect(id, effid, Now()));
    Idle(0.1);
    ASSERT_NE(Eff(id), nullptr);
    engine::Ref<SceneObject> first = Eff(id)->gameObject();
    const int64_t s = Now();
    Show()->AddEffect(Effect(id, 2, Now()));
    Idle(0.1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->activeSelf()) << "the old one runs on";
    ASSERT_NE(Eff(id), nullptr);
    EXPECT_EQ(Eff(id)->protoID, 2);
    StepTo(s + 1100);
    EXPECT_FALSE(first->activeSelf()) << "it ended by itself";
    ASSERT_NE(Eff(id), nullptr) << "its end leaves the new one under the id";
    EXPECT_TRUE(Eff(id)->gameObject()->activeSelf());
  }
  Show()->AddEffect(Effect(510, 1, Now()));
  Idle(0.1);
  engine::Ref<SceneObject> running = Eff(510)->gameObject();
  Show()->AddEffect(Effect(510, 2, Now()));
  Idle(0.1);
  ASSERT_TRUE(running && running->activeSelf());
  Show()->Destory();
  Idle(0.1);
  EXPECT_FALSE(running) << "the teardown reaches it";
}

// Duration 0: an effect with a flight ends with it; without a flight, or
// with a move type that has no path (4, 6, 7), it stays where it was placed
// until removed.
TEST_F(BattleShowTest, ZeroDurationEffectsLiveAsLongAsTheirFlight) {
  Row(1, 3, 0, 1, 300);
  Row(2, 3, 0);
  Show()->AddEffect(Effect(401, 1, Now()));
  Show()->AddEffect(Effect(402, 2, Now()));
  for (int64_t type : {4, 6, 7}) {
    auto still = Effect(410 + type, 2, Now());
    still.set_movetype(type);
    still.mutable_hangpos()->set_z(static_cast<float>(type));
    still.mutable_movespeed()->set_x(1);
    Show()->AddEffect(still);
  }
  Idle(0.1);
  const int64_t s = Now();
  engine::Ref<SceneObject> flying = Eff(401)->gameObject();
  StepTo(s + 200);
  EXPECT_TRUE(flying->activeSelf());
  StepTo(s + 300);
  Idle(0.02);  // the step after the landing ends the effect
  EXPECT_FALSE(flying->activeSelf());
  StepTo(s + 3000);
  EXPECT_NE(Eff(402), nullptr);
  for (int64_t type : {4, 6, 7}) {
    ASSERT_NE(Eff(410 + type), nullptr) << type;
    EXPECT_EQ(Eff(410 + type)->gameObject()->position(), (Vector3{0, 0, static_cast<float>(type)})) << type;
  }
}

// Hang placement by the row's hang type, with its fallbacks: a missing unit,
// body or effect puts the object under "Flyers" at the hang position plus
// the row's offset.
TEST_F(BattleShowTest, HangTypesPlaceEffectsOnUnitsEffectsOrFlyers) {
  ASSERT_NO_FATAL_FAILURE(MakeUnits());
  SceneObject* petBody = U(kPet)->mainBody.get();
  SceneObject* skillPoint = SceneObject::Create("skillPoint", petBody);
  skillPoint->SetLocalPosition({0, 1, 0});
  Row(9, 3, 0);
  Show()->AddEffect(Effect(900, 9, Now()));
  Idle(0.1);
  SceneObject* host = Eff(900)->gameObject();
  SceneObject* flyers = BattleShowManager::GetFlyerHangParent();
  SceneObject* monster = U(kMonster)->gameObject();
  // A monster whose kind has no model row: a unit without a body.
  auto bodiless = Unit(63, 4, 0, 2);
  bodiless.set_protoid(999);
  ExpectError("unitItem 为空999;0");
  Pb::Battle_UnitCreate create;
  *create.add_units() = bodiless;
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleUnitCreate, create));
  ASSERT_TRUE(PumpStill([&] { return BattleUnits::GetFightCharacter(63) != nullptr; }));
  const Vector3 offset{1, 2, 3};
  SceneObject* bodilessObject = BattleUnits::GetFightCharacter(63)->gameObject();
  struct Case {
    int32_t hangType;
    int64_t hangId;
    bool hangPos;  // (10, 0, 0)
    SceneObject* parent;
    Vector3 local;   // checked when the parent is not "Flyers"
    Vector3 world;   // checked under "Flyers"
  };
  const Case cases[] = {
      {1, kPet, false, skillPoint, offset, {}},
      {1, kMonster, false, monster, offset, {}},  // no "skillPoint": the unit itself
      {4, kPet, false, petBody->Find("buff01Point"), offset, {}},
      {5, kMonster, false, monster, offset, {}},
      {2, 900, false, host, offset, {}},
      {1, 555, true, flyers, {}, {11, 2, 3}},
      {2, 555, false, flyers, {}, offset},
      {3, 0, false, flyers, {}, offset},
      {3, 0, true, flyers, {}, {11, 2, 3}},
      {3, 555, true, flyers, {}, {11, 2, 3}},
      // A flyer on a unit without its body: the unit itself plus the
      // offset along its axes.
      {3, 63, true, flyers, {}, bodilessObject->position() + bodilessObject->rotation() * offset},
      {1, 63, true, flyers, {}, {11, 2, 3}},
      {3, 900, false, flyers, {}, host->position() + offset},
  };
  int64_t id = 1000;
  for (const Case& c : cases) {
    auto row = Row(10 + c.hangType, c.hangType, 0);
    row->offset = {1, 2, 3};
    auto e = Effect(++id, row->id, Now());
    e.set_hangid(c.hangId);
    if (c.hangPos) e.mutable_hangpos()->set_x(10);
    Show()->AddEffect(e);
    Idle(0.1);
    SCOPED_TRACE("hangType " + std::to_string(c.hangType) + " hangId " + std::to_string(c.hangId));
    SkillEffect* made = Eff(id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->parent(), c.parent);
    if (c.parent == flyers) {
      EXPECT_NEAR(Vector3::Distance(made->gameObject()->position(), c.world), 0, 1e-4);
    } else {
      EXPECT_NEAR(Vector3::Distance(made->gameObject()->localPosition(), c.local), 0, 1e-4);
    }
  }
  // A flyer on a unit: its "skillPoint" plus the offset along the unit's axes.
  U(kPet)->gameObject()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto row = Row(30, 3, 0);
  row->offset = {0, 0, 2};
  auto e = Effect(2000, 30, Now());
  e.set_hangid(kPet);
  e.mutable_rotation()->set_x(-1);
  Show()->AddEffect(e);
  Idle(0.1);
  SceneObject* flyer = Eff(2000)->gameObject();
  EXPECT_EQ(flyer->parent(), flyers);
  EXPECT_NEAR(Vector3::Distance(flyer->position(), skillPoint->position() + Vector3{2, 0, 0}), 0, 1e-4);
  EXPECT_NEAR(Vector3::Distance(flyer->rotation() * Vector3::forward(), Vector3{-1, 0, 0}), 0, 1e-4);
}

// Flights: the message's values over the row's, the parabola's start speed
// and exact landing, a fixed-speed homing without speed, the aim point of a
// unit without "hitPoint", and a zero-time parabola landing at once.
TEST_F(BattleShowTest, FlightPathsFollowTheirFormulas) {
  ASSERT_NO_FATAL_FAILURE(MakeUnits());
  Config::EffectItem row;
  row.moveType = 2;
  row.moveTime = 700;
  row.moveSpeed = {3};
  row.accSpeed = {1, 2};
  Pb::Fight_PlayEffect msg;
  MoveInfo kept(msg, row);
  EXPECT_EQ(kept.moveType, 2);
  EXPECT_EQ(kept.moveTime, 700);
  EXPECT_EQ(kept.moveSpeed, Vector3::zero()) << "one value gives zero";
  EXPECT_EQ(kept.accSpeed, (Vector3{1, 0, 2})) << "two values are x and z";
  msg.set_movetype(5);
  msg.set_movetime(1000);
  msg.mutable_accspeed()->set_y(-10);
  msg.mutable_movetarget()->set_type(2);
  auto* pos = msg.mutable_movetarget()->add_poses();
  pos->set_x(4);
  MoveInfo info(msg, row);
  EXPECT_EQ(info.moveType, 5);
  EXPECT_EQ(info.accSpeed, (Vector3{0, -10, 0}));

  SceneObject* obj = SceneObject::Create("flight");
  ParabolaMove parabola(info, obj);
  EXPECT_NEAR(Vector3::Distance(parabola.speed, Vector3{4, 5, 0}), 0, 1e-5);
  const int64_t s = Now();
  StepTo(s + 500);
  parabola.update();
  EXPECT_NEAR(Vector3::Distance(obj->position(), Vector3{2, 1.25f, 0}), 0, 1e-4);
  StepTo(s + 1000);
  parabola.update();
  EXPECT_TRUE(parabola.moveCompleted);
  EXPECT_EQ(obj->position(), (Vector3{4, 0, 0}));

  MoveInfo atOnce = info;
  atOnce.moveTime = 0;
  obj->SetPosition({});
  ParabolaMove instant(atOnce, obj);
  EXPECT_TRUE(instant.moveCompleted);
  EXPECT_EQ(obj->position(), (Vector3{4, 0, 0}));

  MoveInfo homing = info;
  homing.moveType = 3;
  homing.moveSpeed = {5, 5, 0};
  homing.moveTarget.Clear();
  homing.moveTarget.set_type(1);
  homing.moveTarget.add_unitids(kMonster);
  obj->SetPosition({});
  FllowTargetFixSpeed still(homing, obj);
  EXPECT_EQ(still.desPos, (U(kMonster)->position() + Vector3{0, 0.8f, 0}));
  for (int i = 0; i < 20; ++i) {
    Idle(0.1);
    still.update();
  }
  EXPECT_FALSE(still.moveCompleted);
  EXPECT_EQ(obj->position(), Vector3::zero());

  // The step that ends a path only moves it; the effect hears of the end at
  // its next step.
  MoveInfo line = info;
  line.moveType = 1;
  line.moveTime = 100;
  SkillEffectMove flight(line, nullptr);
  ASSERT_TRUE(flight.movePath);
  StepTo(Now() + 100);
  EXPECT_FALSE(flight.update());
  EXPECT_TRUE(flight.movePath->moveCompleted);
  EXPECT_TRUE(flight.update());
  EXPECT_FALSE(flight.movePath);
}

// Buffs: an update before the add is due patches the add, an add and a
// removal due in one frame show and remove, a removal of a never-shown id is
// dropped, a repeated id replaces the shown buff, a removal due before its
// addition leaves the addition to show at its time, and a death takes the
// unit's buffs.
TEST_F(BattleShowTest, BuffsComeAndGoByTheirTimes) {
  ASSERT_NO_FATAL_FAILURE(MakeUnits());
  auto effect = Row(5, 4, 0);
  auto buffRow = std::make_shared<Config::BuffItem>();
  buffRow->id = 700;
  buffRow->effid = 5;
  Config::BuffItem::BuffConfigDic.Set(700, buffRow);
  auto add = [&](int64_t id, int64_t time, int64_t unit = kPet, uint32_t kind = 700) {
    Pb::Fight_BuffAdd m;
    m.set_id(id);
    m.set_time(time);
    m.set_unitid(unit);
    m.set_buffid(kind);
    m.set_stack(1);
    Show()->AddBuff(m);
  };
  auto remove = [&](int64_t id, int64_t time) {
    Pb::Fight_BuffRemove m;
    m.set_id(id);
    m.set_time(time);
    Show()->RemoveBuff(m);
  };
  const int64_t t = Now();
  add(1, t + 500);
  Pb::Fight_BuffUpdate update;
  update.set_id(1);
  update.set_time(t + 200);
  update.set_stack(3);
  update.set_endtime(t + 9000);
  Show()->UpdateBuff(update);
  add(2, t + 100);
  remove(2, t + 100);
  remove(77, t);
  add(4, t + 800);
  remove(4, t + 300);
  add(5, t + 50, 4242);
  add(6, t + 50, kPet, 999);
  ExpectError("不存在buffid:999");
  StepTo(t + 100);
  EXPECT_EQ(Show()->GetBuff(2), nullptr);
  ASSERT_NE(Show()->GetBuff(5), nullptr) << "kept without a carrier";
  EXPECT_FALSE(Show()->GetBuff(5)->ch);
  StepTo(t + 200);
  Buff* patched = Show()->GetBuff(1);
  ASSERT_NE(patched, nullptr) << "due at the update's time";
  EXPECT_EQ(patched->stack, 3);
  EXPECT_EQ(patched->endTime, t + 9000);
  EXPECT_EQ(patched->gameObject()->parent(), U(kPet)->mainBody->Find("buff01Point"));
  EXPECT_EQ(patched->gameObject()->name(), "700");
  StepTo(t + 300);
  EXPECT_EQ(Show()->buffAddlist.size(), 1u) << "a removal does not look at waiting additions";
  EXPECT_TRUE(Show()->buffRemovelist.empty());
  StepTo(t + 800);
  EXPECT_NE(Show()->GetBuff(4), nullptr) << "the addition shows at its own time";

  engine::Ref<SceneObject> first = patched->gameObject();
  add(1, Now());
  Idle(0.1);
  EXPECT_FALSE(first) << "a repeated id replaces the shown buff";
  ASSERT_NE(Show()->GetBuff(1), nullptr);
  engine::Ref<SceneObject> second = Show()->GetBuff(1)->gameObject();
  Show()->RemoveBuff(kMonster);
  Idle(0.1);
  EXPECT_EQ(Show()->GetBuff(5), nullptr) << "a buff without a carrier goes with any death";
  EXPECT_TRUE(second);
  Show()->RemoveBuff(kPet);
  Idle(0.1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(Show()->buffDic.empty());
}

// HP changes: a later time waits, an earlier one shows on the next frame,
// same-frame ones keep their order; totals by damage and healing; the skill's
// hit effect plays at "hitPoint" for a second, not for a buff's change.
TEST_F(BattleShowTest, HpChangesShowWhenDueWithTheirHitEffect) {
  ASSERT_NO_FATAL_FAILURE(MakeUnits());
  Config::SkillInfoItem::SkillConfigDic.Get("s1")->target_effect = "FX_hit_sample";
  SceneObject* hitPoint = SceneObject::Create("hitPoint", U(kMonster)->mainBody.get());
  std::vector<int64_t> shown;
  Messenger::Listener listener;
  listener.AddListener("UnitHPUpdate", Messenger::Callback<Character*>([&](Character* unit) {
    shown.push_back(static_cast<FightCharacter*>(unit)->hp);
  }));
  auto change = [&](int64_t time, int64_t hp, int64_t value, int32_t type = 0, int64_t buff = 0) {
    Pb::Fight_HPChange m;
    m.set_time(time);
    m.set_id(kMonster);
    m.set_sourceid(kPet);
    m.set_sourceskillid("s1");
    m.set_sourcebuffid(buff);
    m.set_damagetype(type);
    m.set_hp(hp);
    m.set_value(value);
    m.set_against(1);
    Show()->AddHpChange(m);
  };
  const int64_t t = Now();
  change(t + 300, 50, 10);
  change(t - 1000, 90, 10);
  change(t - 1000, 80, 10, 0, 7);
  EXPECT_TRUE(shown.empty());
  Idle(0.1);
  EXPECT_EQ(shown, (std::vector<int64_t>{90, 80}));
  StepTo(t + 200);
  EXPECT_EQ(shown.size(), 2u);
  StepTo(t + 300);
  EXPECT_EQ(shown.back(), 50);
  change(Now(), 70, 20, 4);
  Idle(0.1);
  using D = FightCharacter::DataType;
  EXPECT_EQ(U(kMonster)->DataRecods[static_cast<size_t>(D::BeDamage)], 30);
  EXPECT_EQ(U(kMonster)->DataRecods[static_cast<size_t>(D::BeTreat)], 20);
  EXPECT_EQ(U(kPet)->DataRecods[static_cast<size_t>(D::Damage)], 30);
  EXPECT_EQ(U(kPet)->DataRecods[static_cast<size_t>(D::Treat)], 20);
  // Three skill hits (the buff's change plays none), each gone after 1 s.
  ASSERT_TRUE(StepUntilTrue([&] { return hitPoint->childCount() == 3; }));
  Idle(1.1);
  EXPECT_EQ(hitPoint->childCount(), 0);
}

// The queues keep every entry until it falls due, however many wait: none
// is shown early to make room. The tear-down ends what is shown and leaves
// the waiting queues.
TEST_F(BattleShowTest, QueuesKeepEveryEntryAndTheTearDownLeavesThem) {
  constexpr size_t kMany = 2100;
  ASSERT_NO_FATAL_FAILURE(MakeUnits());
  const int64_t hpBefore = U(kMonster)->hp;
  const int64_t far = Now() + 1000000;
  for (size_t i = 0; i < kMany; ++i) {
    Pb::Fight_HPChange m;
    m.set_time(far + 2 + static_cast<int64_t>(i));
    m.set_id(kMonster);
    m.set_hp(100);
    m.set_sourcebuffid(1);
    Show()->AddHpChange(m);
    Show()->AddEffect(Effect(static_cast<int64_t>(i) + 1, 1, far + 2 + static_cast<int64_t>(i), 2, 5));
  }
  Row(1, 3, 0);
  Pb::Fight_HPChange early;
  early.set_time(far);
  early.set_id(kMonster);
  early.set_hp(33);
  early.set_sourcebuffid(1);
  Show()->AddHpChange(early);
  Show()->AddEffect(Effect(50000, 1, far));
  Pb::Fight_HPChange earliest;
  earliest.set_time(far - 5);
  earliest.set_id(kMonster);
  earliest.set_hp(11);
  Show()->AddHpChange(earliest);
  Idle(0.1);
  EXPECT_EQ(Show()->hpChangelist.size(), kMany + 2);
  EXPECT_EQ(Show()->WaitingEffects(), kMany + 1);
  EXPECT_EQ(U(kMonster)->hp, hpBefore) << "no change is shown before its time";
  EXPECT_EQ(Eff(1), nullptr) << "nor any effect";
  Show()->Destory();
  EXPECT_EQ(Show()->WaitingEffects(), kMany + 1);
  EXPECT_EQ(Show()->hpChangelist.size(), kMany + 2);
  EXPECT_TRUE(Show()->skillEffs.empty());
}

// A cached template that died (a scene change) is dropped and loaded again,
// never copied dead.
TEST_F(BattleShowTest, DeadCachedTemplatesAreLoadedAgain) {
  Row(1, 3, 0);
  Show()->AddEffect(Effect(1, 1, Now()));
  ASSERT_TRUE(StepUntilTrue([&] { return BattleShowManager::CachedTemplate("FX_skill_sample") != nullptr; }));
  ASSERT_TRUE(StepUntilTrue([&] { return Eff(1)->gameObject()->childCount() == 1; }));
  SceneObject* visual = Eff(1)->gameObject()->GetChild(0);
  EXPECT_TRUE(visual->activeSelf());
  EXPECT_NE(visual->Find("spark"), nullptr);
  engine::DestroyImmediate(BattleShowManager::CachedTemplate("FX_skill_sample"));
  Show()->AddEffect(Effect(2, 1, Now()));
  Idle(0.1);
  ASSERT_NE(Eff(2), nullptr);
  ASSERT_TRUE(StepUntilTrue([&] { return Eff(2)->gameObject()->childCount() == 1; }));
  EXPECT_NE(Eff(2)->gameObject()->GetChild(0)->Find("spark"), nullptr);
}

}  // namespace
}  // namespace maptest
