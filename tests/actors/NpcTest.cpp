// The NPC actor: creation from table rows and server records, model
// bundles, extra data by kind, the 64-bit key, flights, marks, clicks,
// activity by distance, hiding, and the walking plug-in's paths.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ActorTestSupport.h"
#include "BossRecordProbe.h"
#include "actors/Npc.h"
#include "actors/NpcKey.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/map/NDCMap.h"
#include "tables/BossTables.h"
#include "qz/Tools.h"

namespace actortest {
namespace {

// Each test adds the table rows it needs and creates its NPCs through the registry. Body 0 is used
// where no model is wanted, so such tests need not wait for a load.
class NpcTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // The boss controllers the boss NPCs hand their records to.
    RegisterBossRecordProbes();
    // Runs after the probes are registered, so that the controllers it builds can include them.
    NetDataControllerManager::Singleton().InitModels();
    // The wander, speech and idle tests check ranges that hold for any draw; the seed keeps their
    // runs repeatable.
    Qz::Tools::CRandom() = engine::Random(7);
    // Body 99999 exists in two bundles. The copies differ in their first child, which tells where
    // a loaded model came from.
    AddBundle("pets", {{"templates/99999.json", Model("99999", "fromPets")},
                       {"templates/101.json", Model("101", "walker")}});
    AddBundle("pet_review", {{"templates/99999.json", Model("99999", "fromReview")}});
    // 100001: a model with a controller that knows "actionType" and "interrupt".
    AddBundle("npcs", {{"templates/100000.json", Model("100000", "fromNpcs")},
                       {"npc_idle.controller.json",
                        R"({"parameters": [{"name": "actionType", "type": "Int"}, {"name": "interrupt", "type": "Bool"}],
                            "layers": [{"name": "Base Layer", "defaultState": "idle",
                                        "states": [{"name": "idle", "clip": "idle"}]}]})"},
                       {"idle.anim.json", R"({"length": 1, "loop": true})"},
                       {"templates/100001.json",
                        R"({"name": "100001", "components": [{"type": "Animator", "fields": {"controller": "npc_idle"}}]})"}});
    // The warning and the attack mark of the distance test, under the asset names the NPC asks
    // for.
    AddBundle("commonui", {{"templates/FX_renwutishi_02.json", R"({"name": "warn"})"},
                           {"templates/FX_renwutishi_09.json", R"({"name": "attack"})"}});
    AddBundle("skilleffect", {{"templates/lumbrox_50807.json", R"({"name": "shield"})"}});
  }
  void TearDown() override {
    // The review switch is global and would change which bundle later tests load from.
    SDKInterface::SetBanShuReview(false);
    Config::NPCData::NPCDataConfigDic.Clear();
    NetDataControllerManager::Singleton().ClearModels(false);
    ActorTest::TearDown();
  }
  static std::string Model(const std::string& name, const std::string& marker) {
    // The marker has to stay the first child, because BodyMarker reads child 0. The point
    // buff01Point under the spine is where the boss's shield hangs.
    return R"({"name": ")" + name + R"(", "children": [{"name": ")" + marker +
           R"("}, {"name": "HUD"}, {"name": "spine", "children": [{"name": "buff01Point"}]}]})";
  }
  static Config::NPCData Row(int32_t id, int32_t kind, int32_t body) {
    Config::NPCData row(id);
    row.npc_type = kind;
    row.npc_body = body;
    row.height = 2;
    row.radius = 0.5f;
    row.npc_position = {0, 0, 0};
    return row;
  }
  static void AddRow(const Config::NPCData& row) {
    // The table gets its own copy of the row, filed under its tesk_id. Changing the caller's row
    // afterwards has no effect on the NPC's data.
    Config::NPCData::NPCDataConfigDic.Set(row.tesk_id, std::make_shared<Config::NPCData>(row));
  }
  static Pb::WorldMap_NpcFullData Record(int64_t mapId, int32_t protoId, const std::string& extra = {}) {
    Pb::WorldMap_NpcFullData full;
    auto* d = full.mutable_basedata();
    // The map id names the single NPC and the proto id its row. The game id is ten times the map
    // id, so mixing the two up shows: map id 6 gives 60.
    d->set_mapnpcid(mapId);
    d->set_gamenpcid(mapId * 10);
    d->set_protoid(protoId);
    d->set_lv(3);
    d->set_extradata(extra);
    return full;
  }
  static std::string Boss(int32_t id, bool shield) {
    // The common boss message in its serialised form, as the extra data field holds plain bytes
    // whose meaning depends on the NPC's kind.
    Pb::NpcCommonBossData d;
    d.set_bossid(id);
    d.set_hasshield(shield);
    return d.SerializeAsString();
  }
  NPC* Server(int64_t mapId, const Config::NPCData& row, const std::string& extra = {}) {
    // Stored first, since the record refers to the row only by its id.
    AddRow(row);
    return CharacterManager::Singleton().CreateServerNpc(Record(mapId, row.tesk_id, extra));
  }
  static std::string BodyMarker(NPC* npc) {
    // An NPC without a body, or with a childless one, yields an empty marker instead of an access
    // to a missing child.
    if (!npc->mainBody || npc->mainBody->childCount() == 0) return "";
    return npc->mainBody->GetChild(0)->name();
  }
};

TEST_F(NpcTest, ModelsComeFromTheirBundlesAndNoBodyLoadsNothing) {
  struct Case {
    int32_t body;
    bool review;
    std::string marker;
  };
  const Case cases[] = {{99999, false, "fromPets"}, {99999, true, "fromReview"}, {100000, false, "fromNpcs"}};
  int32_t id = 1;
  for (const auto& c : cases) {
    // Switched before the NPC is created, because creation starts the load and with it the choice
    // of the bundle.
    SDKInterface::SetBanShuReview(c.review);
    NPC* npc = Server(id, Row(id, 4, c.body));
    EXPECT_TRUE(npc->IsModelLoading);
    StepUntil([&] { return npc->mainBody.get() != nullptr; });
    EXPECT_EQ(BodyMarker(npc), c.marker) << c.body << " review " << c.review;
    // The body is renamed: it carries the NPC's number here, not the template's.
    EXPECT_EQ(npc->mainBody->name(), std::to_string(id));
    EXPECT_FALSE(npc->IsModelLoading);
    ++id;
  }
  SDKInterface::SetBanShuReview(false);
  int created = 0;
  Messenger::Listener listener;
  listener.AddListener<NPC*>(NPC::kModelCreatedEvent, engine::Delegate<void(NPC*)>([&](NPC*) { ++created; }));
  // Body 0 means there is no model to load, so no model-created event may be sent either.
  NPC* none = Server(9, Row(9, 4, 0));
  // Nothing to load: the flag stays set until the model is destroyed.
  EXPECT_TRUE(none->IsModelLoading);
  StepFrames(5);
  EXPECT_FALSE(none->mainBody);
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(none->IsModelLoading);
  none->DestroyModel();
  EXPECT_FALSE(none->IsModelLoading);
  // The delegate refers to the local counter and must not outlive it.
  listener.RemoveAllListener();
}

TEST_F(NpcTest, ExtraDataByKindAndAMalformedRecordLogsOnce) {
  Pb::NpcMirrorBossData mirror;
  mirror.set_bossid(31);
  Pb::NpcFbMineData mine;
  mine.set_mineid(81);
  Pb::PyratsMineExdata treasure;
  treasure.set_userid(5);
  treasure.set_npcname("Pete");
  treasure.set_npcmodleid(100000);

  // Five of the six rows have body 0, so only the last NPC loads a model.
  NPC* m = Server(1, Row(1, 3, 0), mirror.SerializeAsString());
  NPC* w = Server(2, Row(2, 5, 0), Boss(51, true));
  NPC* c = Server(3, Row(3, 7, 0), Boss(71, false));
  // The mine's id ends up in the same field as a boss id.
  NPC* d = Server(4, Row(4, 8, 0), mine.SerializeAsString());
  // The record says it has a shield, yet the NPC must not take it over, because its kind is 10 and
  // not 5.
  NPC* f = Server(5, Row(5, 10, 0), Boss(101, true));
  NPC* t = Server(6, Row(6, 13, 0), treasure.SerializeAsString());
  EXPECT_EQ(m->bossid, 31);
  EXPECT_EQ(w->bossid, 51);
  EXPECT_TRUE(w->hasShield);
  EXPECT_EQ(c->bossid, 71);
  EXPECT_EQ(ClubBossProbe::bossIds, std::vector<int32_t>{71}) << "the club boss controller keeps kind 7's record";
  EXPECT_EQ(d->bossid, 81);
  EXPECT_EQ(f->bossid, 101);
  EXPECT_FALSE(f->hasShield);  // only the illusion boss carries a shield
  EXPECT_EQ(WorldBossProbe::bossIds, (std::vector<int32_t>{51, 101})) << "the world boss controller keeps 5's and 10's";
  ASSERT_TRUE(t->Npc_PyratsMineExdata);
  EXPECT_EQ(t->Npc_PyratsMineExdata->userId, 5);
  // The row said body 0; the record's model id replaced it, which is why a body can arrive below.
  EXPECT_EQ(t->npc_body, 100000);
  StepUntil([&] { return t->mainBody.get() != nullptr; });
  EXPECT_EQ(t->gamenpc_id, 60);
  EXPECT_EQ(t->Lv, 3);

  // Announced before the NPC is created, as the error is logged during creation.
  ExpectError("extraData: malformed");
  // Three 0xff bytes are the start of a number that never ends, so the message cannot be parsed.
  // The NPC is created all the same, with boss id 0.
  NPC* bad = Server(7, Row(7, 8, 0), std::string("\xff\xff\xff", 3));
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->bossid, 0);
  EXPECT_EQ(log().Count("extraData: malformed"), 1u);
}

TEST_F(NpcTest, AShieldLeavesWithTheTypeFiveChange) {
  NPC* boss = Server(2, Row(2, 5, 100000), Boss(51, true));
  // The shield hangs on a point of the body, so both the model and the effect have to arrive
  // first.
  StepUntil([&] { return boss->_effShieldObj.get() != nullptr; }, 60);
  EXPECT_EQ(boss->_effShieldObj->parent()->name(), "buff01Point");
  Pb::WorldMap_NpcData change;
  change.set_mapnpcid(2);
  change.set_type(5);
  change.set_extradata(Boss(51, false));
  CharacterManager::Singleton().UpdateServerNpc(change);
  // The flag changes with the record at once, but the effect object is looked at only after a
  // step, when its destruction has gone through.
  EXPECT_FALSE(boss->hasShield);
  Step();
  EXPECT_FALSE(boss->_effShieldObj);
}

TEST_F(NpcTest, AChangeIsJudgedByTheRecordsKind) {
  struct Case {
    int32_t rowKind;
    int32_t recordKind;
    bool applied;
  };
  // The last two cases pull row and record apart. Row 5 with record 3 is ignored, while row 3 with
  // record 5 is applied, so the record's kind alone decides.
  const Case cases[] = {{5, 5, true}, {5, 3, false}, {3, 5, true}};
  int64_t id = 1;
  for (const Case& c : cases) {
    log().Clear();
    NPC* npc = Server(id, Row(static_cast<int32_t>(id), c.rowKind, 0), c.rowKind == 5 ? Boss(51, true) : "");
    // Kept for the ignored case, in which the boss id must remain what creation made of it.
    const int32_t bossBefore = npc->bossid;
    // Creating a kind 5 NPC already passes its id to the controller, so the list is emptied to
    // hold only what the change adds.
    WorldBossProbe::bossIds.clear();
    Pb::WorldMap_NpcData change;
    change.set_mapnpcid(id);
    change.set_type(c.recordKind);
    change.set_extradata(Boss(52, false));
    CharacterManager::Singleton().UpdateServerNpc(change);
    const std::string trace = "row " + std::to_string(c.rowKind) + " record " + std::to_string(c.recordKind);
    EXPECT_EQ(npc->bossid, c.applied ? 52 : bossBefore) << trace;
    EXPECT_EQ(WorldBossProbe::bossIds, c.applied ? std::vector<int32_t>{52} : std::vector<int32_t>{}) << trace;
    if (c.rowKind == 5) {
      // The NPC starts with a shield and the change has none, so the shield remains exactly when
      // the change is ignored.
      EXPECT_EQ(npc->hasShield, !c.applied) << trace;
    }
    ++id;
  }
}

TEST_F(NpcTest, ASixtyFourBitNpcIsMovedAndRemovedUnderOneKey) {
  auto row = Row(3, 4, 0);
  row.unit_MoveType = 3;
  // 2^32 + 7 does not fit into 32 bits. The key comes out as -7, so creating, finding and removing
  // all have to convert the id in the same way.
  const int64_t mapId = (int64_t{1} << 32) + 7;
  NPC* npc = Server(mapId, row);
  const int64_t key = MapNpcKey(mapId);
  ASSERT_EQ(key, -7);
  EXPECT_EQ(npc->id, key);
  EXPECT_EQ(CharacterManager::Singleton().GetNpcById(key), npc);
  Pb::Map_UnitMove move;
  move.set_id(mapId);
  move.set_movetype(2);
  move.set_speed(8);
  move.mutable_nextpos()->set_x(4);
  // The move carries the full map id, so it is turned into the key before the lookup; the raw id
  // would not find the NPC.
  CharacterManager::Singleton().GetNpcById(MapNpcKey(move.id()))->OnUnitMove(move);
  EXPECT_EQ(npc->nextPos().x, 4);
  CharacterManager::Singleton().ClearNpc(key);
  Step();
  EXPECT_EQ(CharacterManager::Singleton().GetNpcById(key), nullptr);
  // The registry keeps an order list besides its lookup, and a removed NPC has to leave both.
  EXPECT_TRUE(CharacterManager::Singleton().npcOrder.empty());
}

TEST_F(NpcTest, AFlightStaysAtItsLastInterpolatedPoint) {
  auto row = Row(3, 4, 0);
  row.unit_MoveType = 3;
  NPC* npc = Server(3, row);
  Step();
  struct Case {
    float speed;
    float endX;
  };
  // Speed 0 and a leg shorter than a frame never move; a leg of 2.5 s in
  // frames of 0.3 s ends at its point of 2.4 s.
  for (const Case& c : {Case{0, 0}, Case{100, 0}, Case{2, 4.8f}}) {
    // The target below has the same height, so each leg is exactly 5 units long and its duration
    // is simply 5 / speed.
    npc->SetPositionNow({0, npc->position().y, 0});
    Pb::Map_UnitMove move;
    move.set_movetype(2);
    move.set_speed(c.speed);
    move.mutable_nextpos()->set_x(5);
    move.mutable_nextpos()->set_y(npc->position().y);
    npc->OnUnitMove(move);
    // Twenty frames of 0.3 s are 6 s, well past the end of each leg. At speed 2 the eighth frame
    // is the last inside the 2.5 s: 2.4 s x 2 = 4.8, and the NPC is not moved on to 5.
    StepFrames(20, 0.3);
    EXPECT_NEAR(npc->position().x, c.endX, 1e-3) << c.speed;
  }
}

TEST_F(NpcTest, MarksByDistanceAndClicksFromTenUnitsDoNothing) {
  AddMe();
  Player* me = CharacterManager::Singleton().myCharacter.get();
  auto row = Row(8, 8, 100000);
  row.unit_MoveType = 3;  // an agent, so the per-frame marks run
  row.unit_warning = 5;
  NPC* npc = Server(8, row);
  // Both marks must exist before their states can be compared, as they are loaded separately.
  StepUntil([&] { return npc->_warnObj && npc->_attackObj; }, 60);
  struct Case {
    float d;
    bool warn, attack;
  };
  // With a warning range of 5 the warning shows from 5 to 6, both ends included. Nearer than 5 the
  // attack mark takes over, and at 6.01 neither is shown.
  for (const Case& c : {Case{5, true, false}, Case{6, true, false}, Case{4.99f, false, true}, Case{6.01f, false, false}}) {
    me->SetPositionNow({c.d, 0, 0});
    Step();
    EXPECT_EQ(npc->_warnObj->activeSelf(), c.warn) << c.d;
    EXPECT_EQ(npc->_attackObj->activeSelf(), c.attack) << c.d;
  }
  // A click reaches the battle start only from nearer than 10 units: the
  // illusion boss's start asks for the penalty first.
  int battleStarts = 0;
  // Serves as the counter for battle starts: it is asked before anything else in the boss's start,
  // so a click that is turned down earlier leaves it untouched.
  NpcHooks::bossPenaltyActive = [&](int32_t kind) {
    ++battleStarts;
    return kind == 5;
  };
  NPC* boss = Server(9, Row(9, 5, 0), Boss(51, false));
  // Exactly 10 already counts as too far, since the limit itself is excluded.
  me->SetPositionNow({10, 0, 0});
  boss->OnPointerClick(nullptr);
  EXPECT_EQ(battleStarts, 0);
  me->SetPositionNow({9.9f, 0, 0});
  boss->OnPointerClick(nullptr);
  EXPECT_EQ(battleStarts, 1);
}

TEST_F(NpcTest, FarTableNpcsSwitchOffButServerNpcsAndWalkingStayOn) {
  AddMe();
  auto still = Row(11, 1, 0);
  // The player stands at the origin, so 25 lies beyond the limit of 20 for an NPC that does not
  // walk.
  still.npc_position = {25, 0, 0};
  NPC* table = CharacterManager::Singleton().CreateLocalNpc(still);
  // Checked as it is made: off from the start, before any model arrives.
  EXPECT_FALSE(table->enabled());
  EXPECT_FALSE(table->DialogPlugin->enabled());
  // A body is put in by hand to show that distance alone keeps the NPC off, not the missing model.
  table->mainBody = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("body", table->gameObject()));
  EXPECT_FALSE(table->CheckScriptActive());
  EXPECT_FALSE(table->enabled());
  EXPECT_FALSE(table->DialogPlugin->enabled());
  table->SetPositionNow({19, 0, 0});
  EXPECT_TRUE(table->CheckScriptActive());
  // The plug-ins are switched together with the NPC.
  EXPECT_TRUE(table->DialogPlugin->enabled());

  auto walker = Row(12, 1, 0);
  walker.npc_position = {50, 0, 0};  // beyond 20, within the cull distance 60 + 4
  walker.unit_MoveType = 2;
  walker.unit_speed = 2;
  // A path point starts with x, y and z and ends with the travel mode. One point is enough for
  // move type 2, whereas type 1 is refused with a single one.
  walker.unit_MoveType1 = {{50, 0, 0, 0, 1}};
  NPC* walking = CharacterManager::Singleton().CreateLocalNpc(walker);
  walking->mainBody = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("body", walking->gameObject()));
  ASSERT_TRUE(walking->_movePlug);
  EXPECT_TRUE(walking->CheckScriptActive());
  // Beyond 60 + 4 the walker counts as inactive as well. Its walking plug-in still runs, so that
  // it can come back into range, while the task plug-in is off.
  walking->SetPositionNow({80, 0, 0});
  EXPECT_FALSE(walking->CheckScriptActive());
  EXPECT_TRUE(walking->_movePlug->enabled());
  EXPECT_FALSE(walking->TaskPlugin->enabled());

  NPC* server = Server(13, Row(13, 1, 0));
  // Far beyond both limits, yet active: the distance rule does not apply to NPCs the server
  // created.
  server->SetPositionNow({500, 0, 0});
  EXPECT_TRUE(server->CheckScriptActive());
}

TEST_F(NpcTest, UnhidingWhileAllNpcsAreHiddenKeepsTheNpcHidden) {
  NPC* npc = CharacterManager::Singleton().CreateLocalNpc(Row(14, 1, 0));
  npc->SetIsNeedHide(true);
  EXPECT_FALSE(npc->gameObject()->activeSelf());
  // The registry's switch has priority: lifting the NPC's own hiding must not bring it back while
  // all NPCs are hidden.
  CharacterManager::Singleton().showAllNPC = false;
  npc->SetIsNeedHide(false);
  EXPECT_FALSE(npc->gameObject()->activeSelf());
  CharacterManager::Singleton().showAllNPC = true;
  // The NPC's state is worked out inside this call, so it is repeated after the switch was
  // changed.
  npc->SetIsNeedHide(false);
  EXPECT_TRUE(npc->gameObject()->activeSelf());
}

TEST_F(NpcTest, PathsVisitTheirPointsInOrder) {
  struct Case {
    int32_t moveType;
    int points;
    std::vector<int> visits;
  };
  // Type 1 goes to the last point and back the same way, with two points 0, 1, 0. Type 2 jumps
  // from the last point to the first: 0, 1, 2, 3, 0.
  const Case cases[] = {
      {1, 4, {0, 1, 2, 3, 2, 1, 0}},
      {1, 2, {0, 1, 0}},
      {2, 4, {0, 1, 2, 3, 0}},
  };
  int32_t id = 20;
  for (const auto& c : cases) {
    auto row = Row(id, 1, 101);
    row.unit_MoveType = c.moveType;
    row.unit_speed = 10;
    std::vector<Config::Array<float>> path;
    // The x of a point equals its index, so the NPC's target tells which point it is heading for.
    // Only point 1 has mode 1.5.
    for (int i = 0; i < c.points; ++i) path.push_back({float(i), 0, 0, 0.2f, i == 1 ? 1.5f : 1.0f});
    row.unit_MoveType1 = Config::Array<Config::Array<float>>(std::move(path));
    NPC* npc = CharacterManager::Singleton().CreateLocalNpc(row);
    ASSERT_TRUE(npc->_movePlug);
    npc->LoadModel();
    std::vector<int> seen;
    std::vector<Character::MoveType> modes;
    // The limit of 400 frames, 20 s, ends the loop if the walk gets stuck; the comparison below
    // then shows how far it came.
    for (int frame = 0; frame < 400 && seen.size() < c.visits.size(); ++frame) {
      Step(0.05);
      const int at = static_cast<int>(std::lround(npc->nextPos().x));
      // Targets count only once the body is there, as the default target before that would look
      // like point 0. Repeats in a row are one visit.
      if (npc->mainBody && (seen.empty() || seen.back() != at)) {
        seen.push_back(at);
        modes.push_back(npc->moveType);
      }
    }
    EXPECT_EQ(seen, c.visits) << "move type " << c.moveType << ", " << c.points << " points";
    // Mode 1 walks, 1.5 flies.
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(modes[0], Character::MoveType::MoveOnLand);
    EXPECT_EQ(modes[1], Character::MoveType::Fly);
    // Hiding the NPC's object ends its walk for good: shown again, it stays.
    npc->gameObject()->SetActive(false);
    Step(0.05);
    npc->gameObject()->SetActive(true);
    const engine::Vector3 heading = npc->nextPos();
    for (int frame = 0; frame < 100; ++frame) Step(0.05);
    EXPECT_EQ(npc->nextPos(), heading);
    // Each case uses its own NPC, so the old one is removed before the next is made.
    npc->ClearCharacter();
    Step();
    ++id;
  }
}

TEST_F(NpcTest, TheWalkingPlugInFollowsTheOwnPlayerAndStepsToAPoint) {
  Player* me = AddMe();
  auto row = Row(40, 1, 100001);
  row.unit_MoveType = 4;  // a walking plug-in that stands still
  row.unit_speed = 3;
  NPC* npc = CharacterManager::Singleton().CreateLocalNpc(row);
  ASSERT_TRUE(npc->_movePlug);
  npc->LoadModel();
  StepUntil([&] { return npc->mainBody && npc->anima; });
  NpcMovePlug& plug = *npc->_movePlug;
  // Handed over directly, so the plug-in's methods can be called by hand without depending on its
  // own start.
  plug.anima = npc->anima;
  engine::Animator& animator = *npc->anima;
  // The methods are called between frames and move by the last frame's length, so the expected
  // step uses the same value.
  const float dt = static_cast<float>(engine::Time::deltaTime());
  const auto expectStep = [&](engine::Vector3 from, engine::Vector3 target, float speed) {
    // One frame's way along the straight line to the target: unit direction times speed times
    // time, added to the start.
    const engine::Vector3 to = (target - from).normalized() * speed * dt + from;
    EXPECT_NEAR(npc->position().x, to.x, 1e-4f);
    EXPECT_NEAR(npc->position().z, to.z, 1e-4f);
    EXPECT_NEAR(npc->forward().x, (target - from).normalized().x, 1e-4f);
  };
  // The player at the origin faces +z: its back right is (2, 0, -2).
  npc->SetPositionNow({10, 0, 0});
  plug.followPlayer();
  expectStep({10, 0, 0}, {2, 0, -2}, me->Speed());
  EXPECT_EQ(animator.GetInteger("actionType"), 2);
  EXPECT_FALSE(animator.GetBool("interrupt"));
  // Within 2.9 of the player it stands, but only once 0.1 s passed.
  npc->SetPositionNow({1, 0, 1});
  // The 5 is a value the plug-in would overwrite. That it is still there after the first call
  // shows that nothing was written before the 0.1 s had passed.
  animator.SetInteger("actionType", 5);
  plug.followPlayer();
  EXPECT_EQ(animator.GetInteger("actionType"), 5);
  Step(0.2);
  plug.followPlayer();
  EXPECT_EQ(animator.GetInteger("actionType"), 0);
  EXPECT_TRUE(animator.GetBool("interrupt"));
  EXPECT_EQ(npc->position(), engine::Vector3(1, 0, 1));
  // A point: two behind and two to the right of it by the NPC's facing, at
  // the row's speed, however near the player stands.
  npc->SetPositionNow({0, 0, 0});
  // Following the player turned the NPC. The target's offset depends on its facing, so that is set
  // back to +z first.
  npc->gameObject()->SetRotation(engine::Quaternion::identity());
  // Read anew, because the step of 0.2 s above changed the frame length.
  const float dt2 = static_cast<float>(engine::Time::deltaTime());
  plug.moveToPoint({10, 0, 10});
  // Facing +z, two to the right and two behind turn (10, 0, 10) into (12, 0, 8). The 3 is the
  // row's speed, not the player's.
  const engine::Vector3 to = engine::Vector3(12, 0, 8).normalized() * 3 * dt2;
  EXPECT_NEAR(npc->position().x, to.x, 1e-4f);
  EXPECT_NEAR(npc->position().z, to.z, 1e-4f);
  EXPECT_EQ(animator.GetInteger("actionType"), 2);
}

TEST_F(NpcTest, WalkingRowsThatCannotWalkGetNoPlugIn) {
  // Going back and forth needs at least two points; this row has only one, although its speed is
  // valid.
  auto onePoint = Row(30, 1, 0);
  onePoint.unit_MoveType = 1;
  onePoint.unit_speed = 2;
  onePoint.unit_MoveType1 = {{1, 0, 0, 0, 1}};
  auto noSpeed = Row(31, 1, 0);
  // Wandering needs no path but does need a speed, and none is set here.
  noSpeed.unit_MoveType = 3;
  ExpectError("walking row refused");
  for (const auto& row : {onePoint, noSpeed}) {
    NPC* npc = CharacterManager::Singleton().CreateLocalNpc(row);
    EXPECT_FALSE(npc->_movePlug) << row.tesk_id;
  }
  // One error for each refused row, while the NPC itself is still created.
  EXPECT_EQ(log().Count("walking row refused"), 2u);
}

TEST_F(NpcTest, WanderTargetsLieOnThePositiveSideWithinTheRange) {
  auto row = Row(32, 1, 101);
  row.npc_position = {10, 0, 10};
  row.unit_MoveType = 3;
  row.unit_speed = 20;
  row.unit_warning = 5;
  NPC* npc = CharacterManager::Singleton().CreateLocalNpc(row);
  npc->LoadModel();
  // Targets repeat over many frames; the set keeps each one once, so its size tells how often a
  // new target was drawn.
  std::set<std::pair<float, float>> targets;
  for (int frame = 0; frame < 600; ++frame) {
    Step(0.05);
    if (npc->mainBody) targets.insert({npc->nextPos().x, npc->nextPos().z});
  }
  EXPECT_GE(targets.size(), 5u);
  for (auto [x, z] : targets) {
    // The starting point is (10, 10), so a target at (0, 0) can only be the default value.
    if (x == 0 && z == 0) continue;  // before the first target
    EXPECT_GE(x, 10);
    // The warning range of 5 is an excluded bound: the largest target seen may be 10 + 4.
    EXPECT_LE(x, 14);
    EXPECT_GE(z, 10);
    EXPECT_LE(z, 14);
  }
}

TEST_F(NpcTest, GroundingWaitsUpToThreeSecondsAndSpeechComesEvery15To59Seconds) {
  auto row = Row(40, 4, 0);
  row.npc_speak = {"hello"};
  NPC* npc = Server(40, row);
  // The ground lies at 0.5 and the row at height 0, so the NPC's height tells when it was set
  // down.
  world_->ground = [](engine::Vector3) { return 0.5f; };
  std::vector<double> spoke;
  Messenger::Listener listener;
  listener.AddListener<NPC*>(NPC::kSpeakEvent, engine::Delegate<void(NPC*)>([&](NPC*) { spoke.push_back(engine::Time::time()); }));
  const double start = engine::Time::time();
  Messenger::Broadcast(GlobalEvent_Type::地图_建筑加载完成);
  // Negative means not yet grounded; only the first frame at the new height is recorded.
  double grounded = -1;
  // 240 s are enough for three speeches even with the longest pauses: at the latest after 30, 89
  // and 148 s.
  for (int frame = 0; frame < 2400; ++frame) {
    Step(0.1);
    if (grounded < 0 && npc->position().y == 0.5f) grounded = engine::Time::time() - start;
  }
  EXPECT_GE(grounded, 0);
  EXPECT_LE(grounded, 3.1);
  ASSERT_GE(spoke.size(), 3u);
  EXPECT_LE(spoke[0] - start, 30);
  for (size_t i = 1; i < spoke.size(); ++i) {
    // The pause is met only to within a frame of 0.1 s, hence the margin of slightly more than one
    // frame.
    EXPECT_GE(spoke[i] - spoke[i - 1], 15 - 0.11);
    EXPECT_LE(spoke[i] - spoke[i - 1], 59 + 0.11);
  }
  listener.RemoveAllListener();
}

TEST_F(NpcTest, PlugInsAreFoundByExactClassAndAddedOnce) {
  NPC* npc = CharacterManager::Singleton().CreateLocalNpc(Row(33, 1, 0));
  NpcTaskPlug* task = npc->GetNpcPlug<NpcTaskPlug>();
  ASSERT_NE(task, nullptr);
  // Adding a class that is already there returns the existing plug-in, so callers may add without
  // asking first.
  EXPECT_EQ(npc->AddNpcPlug<NpcTaskPlug>(), task);
  // The task plug-in derives from NpcPlug but is not found under it: a lookup has to name the
  // final class.
  EXPECT_EQ(npc->GetNpcPlug<NpcPlug>(), nullptr);
  EXPECT_EQ(npc->_plugList.size(), 2u);
}

TEST_F(NpcTest, IdleActionsComeEvery25To44SecondsAndEndATenthOfASecondLater) {
  NPC* npc = Server(50, Row(50, 4, 100001));
  StepUntil([&] { return npc->anima.get() != nullptr; }, 60);
  ASSERT_TRUE(npc->anima);
  // Reading the parameter once per frame could miss a short change, so each write is recorded
  // instead.
  npc->anima->traceWrites = true;
  std::vector<std::pair<double, int>> actions;  // (time, value)
  // 200 s, enough for at least three actions with pauses of up to 45 s.
  for (int frame = 0; frame < 4000; ++frame) {
    Step(0.05);
    for (const auto& w : npc->anima->writeTrace)
      if (w.parameter == "actionType") actions.emplace_back(engine::Time::time(), static_cast<int>(w.value));
    npc->anima->writeTrace.clear();
  }
  std::vector<double> starts;
  for (size_t i = 0; i < actions.size(); ++i) {
    // A write of 6 starts an idle action and the very next write has to be the 0 that ends it.
    if (actions[i].second != 6) continue;
    starts.push_back(actions[i].first);
    // Stops the test if the run ended between start and end, since the next entry would not exist.
    ASSERT_LT(i + 1, actions.size());
    EXPECT_EQ(actions[i + 1].second, 0);
    // The end is seen on a frame of 0.05 s, so 0.1 s can be off by one frame.
    EXPECT_NEAR(actions[i + 1].first - actions[i].first, 0.1, 0.051);
  }
  ASSERT_GE(starts.size(), 3u);
  for (size_t i = 1; i < starts.size(); ++i) {
    // Drawn from 25 to 44 s, seen by a check once a second.
    EXPECT_GE(starts[i] - starts[i - 1], 25 - 0.06);
    EXPECT_LE(starts[i] - starts[i - 1], 45 + 0.06);
  }
}

// A road-hall boss standing for its city's family leader takes the leader's
// body and wears the leader's outfit on it.
TEST_F(NpcTest, AFamilyLeaderNpcWearsTheLeadersOutfit) {
  engine::ScopedLogCapture log;  // the leader's empty dress slots are logged
  constexpr int32_t kHall = 61, kCity = 62, kBoss = 76;
  constexpr int64_t kFamily = 63;
  // The leader is found through a chain: the boss's row id is the club battle's fbNpcId, that row
  // names the hall, the hall its city, the city its family, and the family its leader. If one link
  // is missing, the NPC stays an ordinary boss.
  auto hall = std::make_shared<Config::RoadHall>();
  hall->Hall_id = kHall;
  hall->city_id = kCity;
  Config::RoadHall::RoadHallConfigDic.Set(kHall, hall);
  auto club = std::make_shared<Config::ClubBattleData>();
  club->id = 64;
  club->RoadHall_id = kHall;
  club->fbNpcId = kBoss;
  Config::ClubBattleData::ClubBattleDataConfigDic_ByBossID.Set(club->id, club);
  AddClothes(15001, "15001", {8}, 1, 1, "NeckPoint");
  // The entry for the bundle is reset before it is added again with the outfit's template among
  // its files.
  BundleLoader::bundlesLoaded.Set("characters", nullptr);
  auto files = RoleFiles();
  files["templates/15001.json"] = R"({"name": "15001"})";
  AddBundle("characters", files);
  // The map controller holds the leaders.
  if (!engine::ComponentRegistry::Find("NDCMap")) NDCMap::Register();
  // Run again because SetUp built the controllers before the map controller was registered.
  NetDataControllerManager::Singleton().InitModels();
  NDCMap* map = NetDataControllerManager::Singleton().GetModel<NDCMap>();
  ASSERT_NE(map, nullptr);
  map->cityFamilyIds[kCity] = kFamily;
  Pb::UserBaseInfo& leader = map->familyLeaders[kFamily];
  leader.set_nick("Chief");
  leader.set_sex(1);
  // The position in the list is the dress slot. Six empty slots come first, so 15001 lands at
  // index 6.
  for (int32_t id : {0, 0, 0, 0, 0, 0, 15001}) leader.add_equipfashiondresses(id);

  // The map id is of no importance here; the row id kBoss is what the club battle points to.
  NPC* npc = Server(760, Row(kBoss, 7, 100000));
  ASSERT_TRUE(npc && npc->IsFamilyLeader());
  StepUntil([&] { return npc->mainBody.get() != nullptr; });
  EXPECT_EQ(npc->npc_name, "Chief");
  engine::SceneObject* neck = npc->mainBody->FindDescendant("NeckPoint");
  ASSERT_TRUE(neck);
  // The outfit loads after the body, so its arrival under the neck is waited for separately.
  StepUntil([&] { return neck->FindChild("15001") != nullptr; });
  // TearDown does not clear these tables, so the rows are taken out here.
  Config::RoadHall::RoadHallConfigDic.Remove(kHall);
  Config::ClubBattleData::ClubBattleDataConfigDic_ByBossID.Remove(club->id);
  Config::ClothesMainData::ClothesMainDataConfigDic.Remove(15001);
}

}  // namespace
}  // namespace actortest
