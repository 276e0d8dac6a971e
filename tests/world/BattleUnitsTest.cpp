// The battle units against the fake battle server on loopback: unit records,
// attributes, deaths and revivals, halos and taps, the unit frames, path
// answers, the show manager's frames, the release pulse and the own pets'
// formation.
#include <algorithm>

#include <gtest/gtest.h>

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "battle/BattleUnitKinds.h"
#include "battle/PetFormation.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "model/Pet.h"
#include "net/Messenger.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/map/map.pb.h"
#include "protocol/map/map_records.pb.h"
#include "world/BattleFixture.h"
#include "world/WinJoyStick.h"

namespace maptest {
namespace {

constexpr int64_t kOther = 20002;  // another player, not on the map

class BattleUnitsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterBattleWithOwnRole());
  }
  void TearDown() override {
    listener_.RemoveAllListener();
    SDKInterface::SetBanShuReview(false);
    engine::NavMesh::SetActive(nullptr);
    BattleFixture::TearDown();
  }
  static CharacterManager& Registry() { return CharacterManager::Singleton(); }

  static Pb::Battle_UnitData Unit(int64_t id, int32_t type, int64_t role, int32_t team, int32_t place = 0) {
    Pb::Battle_UnitData unit = UnitRecord(id, type, role, team);
    unit.set_standplace(place);
    return unit;
  }
  template <class M>
  void Push(PbID::MessageId id, const M& message) {
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, id, message));
  }
  // Sends the units and waits until each is made with its body.
  void Create(const std::vector<Pb::Battle_UnitData>& units, bool waitForBodies = true) {
    Pb::Battle_UnitCreate create;
    for (const auto& unit : units) *create.add_units() = unit;
    Push(PbID::Message::BattleUnitCreate, create);
    ASSERT_TRUE(PumpStill([&] {
      return std::all_of(units.begin(), units.end(), [&](const auto& u) {
        if (u.type() != 2 && u.type() != 4 && u.type() != 8) return true;
        FightCharacter* made = BattleUnits::GetFightCharacter(u.id());
        return made && (!waitForBodies || made->mainBody);
      });
    }));
  }
  Pet* P(int64_t id) { return dynamic_cast<Pet*>(U(id)); }
  // Counts of the unit events by name.
  void Listen(const char* event) {
    listener_.AddListener(event, Messenger::Callback<Character*>([this, event](Character*) { ++events_[event]; }));
  }
  // Frames until `done`, each one advancing the clock by `dt`.
  bool StepUntil(const std::function<bool()>& done, double dt, int frames = 200) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Idle(dt);
    }
    return done();
  }

  Messenger::Listener listener_;
  std::map<std::string, int> events_;
};

// Records by type: 2, 4 and 8 make units named "{type}-{role}-{id}"; the own
// team comes from the first own pet; a known id is refreshed, not made again;
// the trap, whose kind has no unit row here, stays without a body silently.
TEST_F(BattleUnitsTest, UnitRecordsMakePetsMonstersAndTrapsOnly) {
  Registry().myCharacter->team = 0;
  ASSERT_NO_FATAL_FAILURE(Create({Unit(1, 1, kOther, 2), Unit(2, 3, kOther, 2), Unit(3, 2, kRoleId, 7),
                                  Unit(4, 4, 0, 2), Unit(5, 8, 0, 2), Unit(6, 2, kOther, 2)},
                                 false));
  EXPECT_EQ(U(1), nullptr);
  EXPECT_EQ(U(2), nullptr);
  ASSERT_NE(P(3), nullptr);
  EXPECT_EQ(P(3)->gameObject()->name(), "Pet-10001-3");
  EXPECT_NE(dynamic_cast<Monster*>(U(4)), nullptr);
  ASSERT_NE(dynamic_cast<Trap*>(U(5)), nullptr);
  EXPECT_FALSE(U(5)->mainBody);
  EXPECT_EQ(BattleUnits::Count(), 4u);
  EXPECT_EQ(Registry().myCharacter->team, 7);
  EXPECT_EQ(BattleUnits::GetFightPetCount(), 1);
  EXPECT_TRUE(P(3)->petMoveControl);
  EXPECT_FALSE(P(6)->petMoveControl);
  auto again = Unit(3, 2, kRoleId, 7);
  again.set_hp(55);
  ASSERT_NO_FATAL_FAILURE(Create({again}, false));
  ASSERT_TRUE(PumpStill([&] { return P(3)->hp == 55; }));
  EXPECT_EQ(BattleUnits::Count(), 4u);

  Pb::Fight_UnitDestroy destroy;
  destroy.add_ids(3);
  Push(PbID::Message::BattleUnitDestroy, destroy);
  ASSERT_TRUE(PumpStill([&] { return U(3) == nullptr; }));
  EXPECT_EQ(BattleUnits::GetFightPetCount(), 0);
}

// HP in records and frames: death once, revival at scale 1 by a record and
// at baseScale.x by the revive frame, no death presentation for a revival
// within the second.
TEST_F(BattleUnitsTest, DeathsAndRevivalsFollowRecordsAndFrames) {
  Listen("CharacterDead");
  Listen("FightCharacterRelive");
  ASSERT_NO_FATAL_FAILURE(Create({Unit(11, 4, 0, 2), Unit(12, 4, 0, 2)}));
  FightCharacter* unit = U(11);
  auto dead = Unit(11, 4, 0, 2);
  dead.set_hp(0);
  ASSERT_NO_FATAL_FAILURE(Create({dead}, false));
  ASSERT_TRUE(PumpStill([&] { return unit->IsDead; }));
  ASSERT_NO_FATAL_FAILURE(Create({dead}, false));
  PumpStill([] { return false; }, 5);
  EXPECT_EQ(events_["CharacterDead"], 1);
  // A dead unit's animation passes are skipped: it keeps showing "die".
  ASSERT_TRUE(unit->animator());
  EXPECT_EQ(unit->animator()->GetInteger("actionType"), 4);
  EXPECT_FALSE(unit->CanMove());
  // The death presentation after 1 s: the ball and the effect.
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(unit->deadBallObj); }, 0.1));
  EXPECT_TRUE(unit->deadEffect);

  auto alive = Unit(11, 4, 0, 2);
  alive.set_hp(1);
  ASSERT_NO_FATAL_FAILURE(Create({alive}, false));
  ASSERT_TRUE(PumpStill([&] { return !unit->IsDead; }));
  EXPECT_TRUE(unit->CanMove());
  EXPECT_EQ(events_["FightCharacterRelive"], 1);
  Idle(0.6);
  EXPECT_NEAR(unit->mainBody->localScale().x, 1.0f, 1e-4);

  // The frames: death, revival within the second (scale baseScale.x), and
  // no death presentation afterwards.
  FightCharacter* other = U(12);
  Pb::Fight_UnitDie die;
  die.set_id(12);
  Push(PbID::Message::BattleUnitDie, die);
  ASSERT_TRUE(PumpStill([&] { return other->IsDead; }));
  Pb::Fight_UnitRevive revive;
  revive.set_id(12);
  revive.set_hp(40);
  revive.mutable_pos()->set_x(3);
  Push(PbID::Message::BattleUnitRevive, revive);
  ASSERT_TRUE(PumpStill([&] { return !other->IsDead; }));
  EXPECT_EQ(other->hp, 40);
  Idle(0.6);
  EXPECT_NEAR(other->mainBody->localScale().x, other->baseScale.x, 1e-4);
  Idle(2);
  EXPECT_FALSE(other->deadBallObj);
  EXPECT_FALSE(other->deadEffect);
  EXPECT_EQ(events_["CharacterDead"], 2);
}

// Attributes: HpMax, move blocks, invisibility by team, the silence keys
// each broadcast by their own value, and the damage records.
TEST_F(BattleUnitsTest, AttributesSetFlagsAndEachSilenceKeyBroadcasts) {
  Listen("BeSilent");
  Listen("RemoveSilent");
  Registry().myCharacter->team = 1;
  ASSERT_NO_FATAL_FAILURE(Create({Unit(21, 4, 0, 2), Unit(22, 2, kOther, 1)}));
  FightCharacter* enemy = U(21);
  FightCharacter* ally = U(22);
  auto change = [&](int64_t id, std::vector<std::pair<int32_t, double>> attrs) {
    Pb::Fight_UnitAttrsChange message;
    auto* entry = message.add_unitattr();
    entry->set_key(id);
    for (auto [key, value] : attrs) {
      auto* attr = entry->mutable_value()->add_attrs();
      attr->set_key(key);
      attr->set_value(value);
    }
    Push(PbID::Message::BattleUnitAttrChange, message);
    PumpStill([] { return false; }, 3);
  };
  change(21, {{2, 0}});
  ASSERT_TRUE(PumpStill([&] { return enemy->hpMax == 100; }));
  change(21, {{2, 1234.9}, {39, 0.5}});
  ASSERT_TRUE(PumpStill([&] { return enemy->hpMax == 1234; }));
  EXPECT_FALSE(enemy->CanMove()) << "0.5 counts as set";
  change(21, {{39, 0}, {42, 1}});
  ASSERT_TRUE(PumpStill([&] { return enemy->CanMove(); }));
  EXPECT_FALSE(enemy->mainBody->activeSelf()) << "an enemy turns invisible";
  change(22, {{42, 1}});
  EXPECT_TRUE(ally->mainBody->activeSelf()) << "an ally stays visible";
  change(22, {{45, 1}});
  EXPECT_FALSE(ally->mainBody->activeSelf());
  change(22, {{42, 1}});
  EXPECT_FALSE(ally->mainBody->activeSelf()) << "an ally's Invisible leaves the body as it is";
  change(22, {{42, 0}});
  EXPECT_TRUE(ally->mainBody->activeSelf()) << "a cleared Invisible shows the body";
  change(22, {{45, 1}});
  change(22, {{45, 0}});
  EXPECT_TRUE(ally->mainBody->activeSelf());

  // Every silence key broadcasts by its own value, set or not.
  change(21, {{40, 1}, {46, 1}});
  EXPECT_EQ(events_["BeSilent"], 2);
  change(21, {{40, 0}});
  EXPECT_EQ(events_["RemoveSilent"], 1);
  change(21, {{46, 0}, {50, 0}});
  EXPECT_EQ(events_["RemoveSilent"], 3);
  change(21, {{50, 1}});
  EXPECT_EQ(events_["BeSilent"], 3);

  // A heal of 300 from 22 on 21, then damage 50.
  Pb::Fight_HPChange heal;
  heal.set_id(21);
  heal.set_sourceid(22);
  heal.set_damagetype(4);
  heal.set_value(300);
  heal.set_hp(90);
  enemy->OnHpChange(heal);
  ally->RecodDamageData(heal);
  heal.set_damagetype(1);
  heal.set_value(50);
  enemy->OnHpChange(heal);
  using D = FightCharacter::DataType;
  EXPECT_EQ(enemy->DataRecods[static_cast<size_t>(D::BeTreat)], 300);
  EXPECT_EQ(enemy->DataRecods[static_cast<size_t>(D::BeDamage)], 50);
  EXPECT_EQ(ally->DataRecods[static_cast<size_t>(D::Treat)], 300);
  EXPECT_EQ(ally->DataRecods[static_cast<size_t>(D::Damage)], 0);
  EXPECT_EQ(enemy->hp, 90);
}

TEST_F(BattleUnitsTest, ShieldOnTwiceMakesOneRoutineAndOffDuringTheWaitShowsNone) {
  ASSERT_NO_FATAL_FAILURE(Create({Unit(31, 4, 0, 2)}, false));
  FightCharacter* unit = U(31);
  ASSERT_FALSE(unit->mainBody);  // the model is still on its way
  unit->ChangeCharacterShield(true);
  const auto first = unit->creatShieldRoutine;
  unit->ChangeCharacterShield(true);
  EXPECT_EQ(unit->creatShieldRoutine, first);
  unit->ChangeCharacterShield(false);
  EXPECT_TRUE(unit->creatShieldRoutine.empty());
  ASSERT_TRUE(PumpStill([&] { return static_cast<bool>(unit->mainBody); }));
  PumpStill([] { return false; }, 10);
  EXPECT_FALSE(unit->effShieldObj);

  Pb::Battle_CommonBossShieldChanged_Notify on;
  on.set_unitid(31);
  on.set_hasshield(true);
  Push(PbID::Message::BattleCommonBossShieldChanged, on);
  ASSERT_TRUE(PumpStill([&] { return static_cast<bool>(unit->effShieldObj); }));
  EXPECT_TRUE(unit->creatShieldRoutine.empty());
}

// Halos by owner, team and control; body and halo scale; the capsule; taps.
TEST_F(BattleUnitsTest, HalosTellOwnControlledAlliedAndHostileUnitsApart) {
  Registry().myCharacter->team = 0;
  // A unit is announced as soon as its body stands, before its tap capsule
  // and its halo.
  int announced = 0, early = 0;
  Messenger::Listener listener;
  listener.AddListener<Character*>(Character::kCreatedEvent, Messenger::Callback<Character*>([&](Character* c) {
    ++announced;
    auto* unit = dynamic_cast<FightCharacter*>(c);
    if (unit && unit->mainBody && !unit->GetComponent<engine::CapsuleCollider>() && !unit->guangquanTip) ++early;
  }));
  ASSERT_NO_FATAL_FAILURE(Create({Unit(41, 2, kRoleId, 1, 1), Unit(42, 2, kRoleId, 1, 3), Unit(43, 2, kOther, 1),
                                  Unit(44, 2, kOther, 2), Unit(45, 4, 0, 2)}));
  ASSERT_TRUE(PumpStill([&] {
    for (int64_t id : {41, 42, 43, 44}) if (!P(id)->guangquanTip) return false;
    return static_cast<bool>(U(45)->guangquanTip);
  }));
  EXPECT_EQ(P(41)->haloName(), "FX_guangquan_green");
  EXPECT_EQ(P(42)->haloName(), "FX_guangquan_green_2");
  EXPECT_EQ(P(43)->haloName(), "FX_guangquan_bule_2");
  EXPECT_EQ(P(44)->haloName(), "FX_guangquan_red");
  EXPECT_EQ(dynamic_cast<Monster*>(U(45))->haloName(), "FX_guangquan_red");
  EXPECT_EQ(announced, 5);
  EXPECT_EQ(early, 5);
  // Template scale 2 x unit scale 1.5.
  EXPECT_NEAR(P(41)->mainBody->localScale().x, 3.0f, 1e-5);
  EXPECT_NEAR(P(41)->guangquanTip->localScale().x, 0.75f, 1e-5);
  auto* capsule = P(41)->gameObject()->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_NEAR(capsule->center().y, 0.95f, 1e-5);

  // A tap on the other own living pet takes control; the halos swap.
  P(42)->OnPointerClick();
  EXPECT_EQ(BattleUnits::ControlledPet(), P(42));
  ASSERT_TRUE(PumpStill([&] { return P(42)->haloName() == "FX_guangquan_green"; }));
  EXPECT_EQ(P(41)->haloName(), "FX_guangquan_green_2");
  // A foreign pet, then a dead own pet: nothing.
  P(43)->OnPointerClick();
  P(41)->OnUnitDie();
  P(41)->OnPointerClick();
  EXPECT_EQ(BattleUnits::ControlledPet(), P(42));
}

TEST_F(BattleUnitsTest, AUnitWithoutItsTableRowStaysWithoutABody) {
  auto unknown = Unit(51, 2, kOther, 2);
  unknown.set_protoid(999);
  ExpectError("unitItem 为空999;0");
  ASSERT_NO_FATAL_FAILURE(Create({unknown}, false));
  PumpStill([] { return false; }, 10);
  EXPECT_FALSE(P(51)->mainBody);
}

// Moves, stops and animations reach the units; a pet holds "ServerAIMove"
// from the move to the stop; an animation always becomes interruptable.
TEST_F(BattleUnitsTest, UnitFramesMoveStopAndAnimateTheUnits) {
  ASSERT_NO_FATAL_FAILURE(Create({Unit(61, 2, kOther, 2), Unit(62, 4, 0, 2)}));
  Pb::Map_UnitMove move;
  move.set_id(61);
  move.set_speed(8);
  move.mutable_nextpos()->set_x(9);
  Push(PbID::Message::BattleUnitMove, move);
  move.set_id(62);
  Push(PbID::Message::BattleUnitMove, move);
  move.set_id(99);  // no such unit
  Push(PbID::Message::BattleUnitMove, move);
  ASSERT_TRUE(PumpStill([&] { return U(62)->nextPos().x == 9; }));
  EXPECT_EQ(U(61)->nextPos().x, 9);
  EXPECT_FLOAT_EQ(U(61)->speedMul(), 2.0f);
  EXPECT_FALSE(U(61)->CanMove());
  EXPECT_TRUE(U(62)->CanMove());
  Pb::Map_UnitStop stop;
  stop.set_id(61);
  stop.set_speed(4);
  stop.mutable_pos()->set_x(5);
  Push(PbID::Message::BattleUnitStop, stop);
  ASSERT_TRUE(PumpStill([&] { return U(61)->CanMove(); }));
  EXPECT_EQ(U(61)->nextPos().x, 5);

  Pb::Map_UnitAnimation animation;
  animation.set_id(62);
  animation.set_animation("Attack");
  animation.set_time(Session()->NowTime() + 100000);  // stays queued
  animation.set_interruptable(false);
  Push(PbID::Message::BattleUnitAnimation, animation);
  ASSERT_TRUE(PumpStill([&] { return !U(62)->motionManager->unitAnimations.empty(); }));
  EXPECT_TRUE(U(62)->motionManager->unitAnimations.back().interruptable);
}

// Path answers from the scene's mesh within the masked areas, in the frame
// of the request; a path that ends short of an unreachable end is still the
// query's success; a repeated serial gets two answers.
TEST_F(BattleUnitsTest, PathRequestsAreAnsweredFromTheMaskedAreas) {
  engine::NavBuildInput input;
  // Area 0 west of x = 0, area 1 east of it, and an island of area 0 at
  // x = 30 to 40 that nothing joins.
  input.vertices = {{-20, 0, -5}, {0, 0, -5},  {0, 0, 5},   {-20, 0, 5}, {20, 0, -5},
                    {20, 0, 5},   {30, 0, -5}, {40, 0, -5}, {40, 0, 5},  {30, 0, 5}};
  input.triangles = {0, 2, 1, 0, 3, 2, 1, 2, 5, 1, 5, 4, 6, 9, 8, 6, 8, 7};
  input.triangleTags = {0, 0, 1, 1, 0, 0};
  std::string error;
  auto bytes = engine::NavMeshBuilder::Build(input, &error);
  ASSERT_TRUE(bytes) << error;
  engine::NavMesh::SetActive(engine::NavMesh::Load(*bytes, "two areas"));

  auto request = [&](int64_t serial, int32_t layer, float toX) {
    Pb::Fight_NavRequest message;
    message.set_serial(serial);
    message.set_uid(77);
    message.mutable_from()->set_x(-10);
    message.mutable_to()->set_x(toX);
    message.set_layer(layer);
    Push(PbID::Message::BattleNavRequest, message);
  };
  request(1, 3, 10);
  request(2, 1, 10);
  request(2, 1, 10);
  request(3, 1, 35);
  auto answers = [&] {
    return server_->ReceivedAs<Pb::Fight_NavResponse>(ClientType::Battle, PbID::Message::BattleNavResponse);
  };
  ASSERT_TRUE(PumpStill([&] { return answers().size() == 4; }));
  const auto got = answers();
  EXPECT_EQ(got[0].serial(), 1);
  EXPECT_EQ(got[0].uid(), 77);
  EXPECT_TRUE(got[0].success());
  ASSERT_GE(got[0].path_size(), 2);
  EXPECT_NEAR(got[0].path(got[0].path_size() - 1).x(), 10, 0.1);
  // The end lies in a masked-out area: the query finds no path.
  for (int i : {1, 2}) {
    EXPECT_EQ(got[i].serial(), 2);
    EXPECT_FALSE(got[i].success());
    EXPECT_EQ(got[i].path_size(), 0);
  }
  // The end lies on the island: the path stops at the nearest reachable point.
  EXPECT_EQ(got[3].serial(), 3);
  EXPECT_TRUE(got[3].success());
  ASSERT_GE(got[3].path_size(), 2);
  EXPECT_NEAR(got[3].path(got[3].path_size() - 1).x(), 0, 0.1);
}

// Effect, buff and HP frames before the login answer find no show manager
// and are dropped; "BossHPChange" goes out all the same.
TEST_F(BattleUnitsTest, ShowFramesBeforeTheLoginAreDropped) {
  // A second battle, whose login answer waits.
  server_->OnPacket(ClientType::Battle, PbID::ToUInt(PbID::Message::BattleLoaded),
                    [](fixtures::GameServer&, const fixtures::GameServer::Packet&) {});
  SendNotice(Notice("bt-2"));
  ASSERT_TRUE(Pump([&] {
    return Session() && Session()->Battletoken == "bt-2" &&
           !server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded).empty() &&
           server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded).back().token() == "bt-2";
  }));
  ASSERT_EQ(Session()->BattleManager, nullptr);
  int bossHp = 0;
  listener_.AddListener("BossHPChange", Messenger::Callback<Pb::Fight_HPChange*>([&](Pb::Fight_HPChange* hp) {
    EXPECT_EQ(hp->id(), 5);
    ++bossHp;
  }));
  Pb::Fight_PlayEffect effect;
  Push(PbID::Message::BattlePlayEffect, effect);
  // Due long after this test, so that they stay queued.
  Pb::Fight_HPChange hp;
  hp.set_id(5);
  hp.set_time(int64_t{1} << 50);
  Push(PbID::Message::BattleHpchange, hp);
  Pb::Fight_BuffAdd buff;
  buff.set_time(int64_t{1} << 50);
  Push(PbID::Message::BattleBuffAdd, buff);
  ASSERT_TRUE(PumpStill([&] { return bossHp == 1; }));

  Pb::Battle_Info info;
  info.set_time(2000);
  Push(PbID::Message::BattleLoaded, info);
  ASSERT_TRUE(PumpStill([&] { return Session()->BattleManager != nullptr; }));
  const BattleShowManager& shows = *Session()->BattleManager;
  EXPECT_EQ(shows.WaitingEffects(), 0u);
  EXPECT_TRUE(shows.hpChangelist.empty());
  EXPECT_TRUE(shows.buffAddlist.empty());
}

// The release answer's pulse: 1.3 s with ReduceTimeing 1.0, 1.4 s without a
// row, none under review; 5 PP on the own living pet switches control.
TEST_F(BattleUnitsTest, ReleaseAnswersPulseTheUnitAndCostlySkillsTakeControl) {
  ASSERT_NO_FATAL_FAILURE(Create({Unit(71, 2, kRoleId, 1, 0), Unit(72, 2, kRoleId, 1, 1), Unit(73, 4, 0, 2)}));
  Pet* first = P(71);
  Pet* second = P(72);
  ASSERT_EQ(BattleUnits::ControlledPet(), first);
  Session()->SetAllSkillCostPP(10);

  // The map's start loaded the characters' shaders: the pulse switches the
  // body to the highlight, with the template's values, and back.
  ASSERT_TRUE(Character::NormalShader && Character::FresnelShader && Character::FresnelMat);
  auto renderers = second->mainBody->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
  ASSERT_FALSE(renderers.empty());
  std::shared_ptr<engine::Material> material = renderers.front()->material();
  ASSERT_TRUE(material);
  const float base = second->baseScale.x;
  Session()->ReleasePulse(*second, Config::SkillInfoItem::GetItem("s1").get());
  EXPECT_EQ(material->shader(), Character::FresnelShader);
  EXPECT_FLOAT_EQ(material->GetFloat("_FresnelScale"), Character::FresnelMat->GetFloat("_FresnelScale"));
  EXPECT_EQ(material->GetColor("_OutlineColor"), Character::FresnelMat->GetColor("_OutlineColor"));
  Idle(0.15);
  EXPECT_GT(second->mainBody->localScale().x, base * 1.5f);
  Idle(1.1);
  EXPECT_GT(second->mainBody->localScale().x, base * 1.001f) << "still shrinking at 1.25 s";
  Idle(0.1);
  EXPECT_FLOAT_EQ(second->mainBody->localScale().x, base) << "done at 1.35 s";
  EXPECT_EQ(material->shader(), Character::NormalShader);

  Session()->ReleasePulse(*second, nullptr);
  Idle(1.3);
  EXPECT_GT(second->mainBody->localScale().x, base * 1.001f) << "1.4 s without a row";
  Idle(0.15);
  EXPECT_FLOAT_EQ(second->mainBody->localScale().x, base);

  auto release = [&](int64_t unit, float cost) {
    Pb::Fight_ReleaseSkillResponse answer;
    answer.set_unitid(unit);
    answer.set_costpp(cost);
    Push(PbID::Message::BattleReleaseSkillResponse, answer);
  };
  int answers = 0;
  listener_.AddListener("Fight_ReleaseSkillResponse", Messenger::Callback<>([&] { ++answers; }));
  release(72, 4.9f);
  ASSERT_TRUE(PumpStill([&] { return answers == 1; }));
  EXPECT_EQ(BattleUnits::ControlledPet(), first);
  release(73, 5);
  ASSERT_TRUE(PumpStill([&] { return answers == 2; }));
  EXPECT_EQ(BattleUnits::ControlledPet(), first);
  Idle(2);
  SDKInterface::SetBanShuReview(true);
  release(72, 5);
  ASSERT_TRUE(PumpStill([&] { return answers == 3; }));
  EXPECT_EQ(BattleUnits::ControlledPet(), second);
  Idle(0.15);
  EXPECT_FLOAT_EQ(second->mainBody->localScale().x, base) << "no pulse under review";
}

// An own pet's record naming a place outside the formation's six is refused
// with its place logged: no unit, no move control, no formation. The first
// good pet then founds the formation at its own place.
TEST_F(BattleUnitsTest, AnOwnPetOutsideTheSixPlacesIsRefused) {
  const std::vector<std::pair<int64_t, int32_t>> bad{{84, -1}, {85, 6}, {86, 1000}};
  Pb::Battle_UnitCreate create;
  for (auto [id, place] : bad) {
    ExpectError("宠物 " + std::to_string(id) + " 的站位无效：" + std::to_string(place));
    *create.add_units() = Unit(id, 2, kRoleId, 1, place);
  }
  *create.add_units() = Unit(87, 2, kOther, 2, 9);  // another's pet keeps its record
  Push(PbID::Message::BattleUnitCreate, create);
  ASSERT_TRUE(PumpStill([&] { return U(87) != nullptr; }));
  for (auto [id, place] : bad) {
    SCOPED_TRACE(place);
    EXPECT_EQ(U(id), nullptr);
  }
  EXPECT_EQ(BattleUnits::Formation(), nullptr);
  EXPECT_EQ(BattleUnits::GetFightPetCount(), 0);
  ASSERT_NO_FATAL_FAILURE(Create({Unit(88, 2, kRoleId, 1, 5)}, false));
  ASSERT_NE(BattleUnits::Formation(), nullptr);
  EXPECT_EQ(BattleUnits::Formation()->nowControlStand, 5);
  EXPECT_EQ(BattleUnits::ControlledPet(), P(88));
}

// The formation: control by the lowest place, follower offsets, the send
// rate and the stop, and control passing on at the controlled pet's death.
TEST_F(BattleUnitsTest, TheFormationControlsTheLowestPlaceAndFollowersKeepTheirOffsets) {
  ASSERT_NO_FATAL_FAILURE(Create({Unit(81, 2, kRoleId, 1, 2)}, false));
  PetFormationInfo* formation = BattleUnits::Formation();
  ASSERT_NE(formation, nullptr);
  EXPECT_EQ(formation->nowControlStand, 2);
  ASSERT_NO_FATAL_FAILURE(Create({Unit(82, 2, kRoleId, 1, 0)}, false));
  EXPECT_EQ(formation->nowControlStand, 0);
  ASSERT_NO_FATAL_FAILURE(Create({Unit(83, 2, kRoleId, 1, 1)}, false));
  EXPECT_EQ(formation->nowControlStand, 0);
  EXPECT_EQ(formation->GetPetBattlePlace(83), 1);
  EXPECT_EQ(formation->GetPetBattlePlace(99), -1);

  // Offsets from the joining places: the controlled pet 82 at x 82 faces +z.
  // Pet 81 (x 81) lies 1 to its west: angle from (0, 1) to (-1, 0).
  EXPECT_NEAR(formation->distanceToControl[2], 1.0f, 1e-4);
  EXPECT_NEAR(std::abs(formation->angleToControl[2]), 90.0f, 1e-3);

  // Followers: with theta 0, d 3 at 180 targets +(3, 0, 0), at 90 +(0, 0, 3).
  formation->isOthersFollow = true;
  formation->distanceToControl[1] = 3;
  formation->angleToControl[1] = 180;
  formation->distanceToControl[2] = 3;
  formation->angleToControl[2] = 90;
  Player* me = Registry().myCharacter.get();
  ASSERT_TRUE(me->m_ftControl);
  ASSERT_TRUE(WinJoyStick::Instance);
  me->m_ftControl->NowMoveType = FirstControl::MoveType::JoyStickMove;
  Pet* lead = P(82);
  auto* steering = PetSteering::controlled ? PetSteering::controlled() : nullptr;
  ASSERT_NE(steering, nullptr);
  EXPECT_EQ(steering->SteeredCharacter(), lead);
  server_->ClearReceived();
  const engine::Vector3 target{82, 0, 10};
  ASSERT_TRUE(steering->Move(target));
  Step();
  EXPECT_NEAR(P(83)->nextPos().x, 85, 1e-3);
  EXPECT_NEAR(P(83)->nextPos().z, 10, 1e-3);
  EXPECT_NEAR(P(81)->nextPos().x, 82, 1e-3);
  EXPECT_NEAR(P(81)->nextPos().z, 13, 1e-3);

  // One move per 0.2 s per pet while targets keep coming, a stop on release.
  for (int i = 0; i < 12; ++i) {
    steering->Move(target);
    Step(0.05);
  }
  steering->StopMove();
  me->m_ftControl->NowMoveType = FirstControl::MoveType::Non;
  auto moves = [&] { return server_->ReceivedAs<Pb::Map_UnitMove>(ClientType::Battle, PbID::Message::BattleUnitMove); };
  auto stops = [&] { return server_->ReceivedAs<Pb::Map_UnitStop>(ClientType::Battle, PbID::Message::BattleUnitStop); };
  ASSERT_TRUE(PumpStill([&] {
    auto s = stops();
    return std::any_of(s.begin(), s.end(), [](const auto& m) { return m.id() == 82; });
  }));
  const auto sent = moves();
  for (int64_t id : {81, 82, 83}) {
    const auto n = std::count_if(sent.begin(), sent.end(), [id](const auto& m) { return m.id() == id; });
    EXPECT_GE(n, 3) << id;
    EXPECT_LE(n, 4) << id;
  }
  EXPECT_GE(log().Count(" SendMove (at "), sent.size()) << "each move is logged";

  // The controlled pet dies: control goes to the lowest living place.
  lead->OnUnitDie();
  EXPECT_EQ(formation->nowControlStand, 1);

  // A pet joining later is measured from where the controlled pet stands
  // now, not from where it joined.
  P(83)->gameObject()->SetPosition({80, 0, 0});
  ASSERT_NO_FATAL_FAILURE(Create({Unit(84, 2, kRoleId, 1, 3)}, false));
  EXPECT_NEAR(formation->distanceToControl[3], 84 - 80, 1e-3);
}

}  // namespace
}  // namespace maptest
