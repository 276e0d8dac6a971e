// The registry and the player actor's creation: the object tree, the own
// player's parts, repeats, the display limit, delayed deletion, mirrors.
#include "actors/ActorTestSupport.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "boot/sdk/SDKInterface.h"
#include "model/Team.h"
#include "boot/sound/MainSound.h"
#include "net/Messenger.h"
#include "tables/TableHooks.h"

namespace actortest {
namespace {

using engine::SceneObject;
using engine::Vector3;

TEST_F(ActorTest, RoleCreatesMakeActorsUnderTheHolderWithTheOwnPlayersParts) {
  // The map's loading raised the background loading; the own player puts it
  // back to normal.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  Player* me = AddMe({1, 0, 2});
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Normal);
  Player* other = Add(Role(7, {5, 0, 5}));
  SceneObject* holder = SceneObject::FindInScene("characterHolder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->FindChild("Player-100"), me->gameObject());
  EXPECT_EQ(holder->FindChild("Player-7"), other->gameObject());
  EXPECT_EQ(CharacterManager::Singleton().myCharacter.get(), me);

  // Every player has the trigger capsule; only the own one the controller,
  // the follow object, the kinematic body and the agent.
  for (Player* p : {me, other}) {
    auto* capsule = p->gameObject()->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_FLOAT_EQ(capsule->radius(), 0.4f);
  }
  EXPECT_NE(me->gameObject()->GetComponent<FirstControl>(), nullptr);
  EXPECT_EQ(other->gameObject()->GetComponent<FirstControl>(), nullptr);
  EXPECT_EQ(me->gameObject()->tag(), "Player");
  SceneObject* follow = holder->FindChild("Player-100_followobj");
  ASSERT_NE(follow, nullptr);
  auto* controller = follow->GetComponent<engine::CharacterController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FLOAT_EQ(controller->slopeLimit(), 50);
  EXPECT_FLOAT_EQ(controller->stepOffset(), 0.5f);
  EXPECT_EQ(me->followController.get(), controller);
  auto* body = me->gameObject()->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(other->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  ASSERT_TRUE(me->moveAI);
  EXPECT_FALSE(me->moveAI->enabled());
  EXPECT_FLOAT_EQ(me->moveAI->endReachedDistance(), 0.15f);
  EXPECT_TRUE(std::isnan(me->moveAI->gravity().x));
  EXPECT_FALSE(other->moveAI);

  // The own body comes at once; another player's once the display limit
  // first shows it.
  EXPECT_EQ(me->mainBody->name(), "body(Clone)");
  EXPECT_FALSE(other->mainBody);
  StepUntil([&] { return other->mainBody.get() != nullptr; });
  EXPECT_EQ(other->mainBody->parent(), other->gameObject());
  EXPECT_EQ(CharacterManager::Singleton().curShowPlayers, std::vector<int64_t>{7});
}

TEST_F(ActorTest, TheBodyComesFromTheReviewBundleOnlyInReviewWithoutBodyDress) {
  SDKInterface::SetBanShuReview(true);
  AddBundle("reviewcharacters", RoleFiles());
  Player* me = Add(Role(kMe));
  EXPECT_EQ(me->BodyBundle(), "reviewcharacters");
  me->_dress[3] = 5;
  EXPECT_EQ(me->BodyBundle(), "characters");
  SDKInterface::SetBanShuReview(false);
  EXPECT_EQ(me->BodyBundle(), "characters");
}

TEST_F(ActorTest, ARepeatedCreateKeepsTheActorAndMovesItOnlyBeyondOne) {
  AddMe();
  Player* other = Add(Role(7, {0, 0, 0}));
  const float facing = other->forward().x;
  struct Case {
    Vector3 to;
    Vector3 expected;
  };
  for (const Case& c : {Case{{1, 0, 0}, {0, 0, 0}}, Case{{1.5f, 0, 0}, {1.5f, 0, 0}}}) {
    EXPECT_EQ(Add(Role(7, c.to)), other);
    EXPECT_EQ(other->position(), c.expected);
  }
  EXPECT_EQ(other->forward().x, facing);
  EXPECT_EQ(CharacterManager::Singleton().players.size(), 2u);

  // The auto-pathing own player is left to its controller.
  Player* me = CharacterManager::Singleton().myCharacter.get();
  me->m_ftControl->NowMoveType = FirstControl::MoveType::AutoPathMove;
  int reconnects = 0;
  Messenger::Listener listener;
  listener.AddListener<>(CharacterManager::kAutoMoveReconnectEvent, engine::Delegate<void()>([&] { ++reconnects; }));
  auto again = Role(kMe, {9, 0, 9});
  again.set_level(33);
  Add(again);
  EXPECT_EQ(reconnects, 1);
  EXPECT_EQ(me->position(), Vector3(0, 0, 0));
  EXPECT_EQ(me->Level, 33);
  listener.RemoveAllListener();
}

// A facing whose three parts sum to 0 is not taken at creation, even
// (1, -1, 0); any other is.
TEST_F(ActorTest, AFacingWhosePartsSumToZeroIsDropped) {
  auto role = Role(7);
  role.mutable_dir()->set_x(1);
  role.mutable_dir()->set_y(-1);
  EXPECT_NEAR(Add(role)->forward().z, 1, 1e-6f);
  auto none = Role(8);
  none.mutable_dir();
  EXPECT_NEAR(Add(none)->forward().z, 1, 1e-6f);
  auto east = Role(9);
  east.mutable_dir()->set_x(2);
  EXPECT_NEAR(Add(east)->forward().x, 1, 1e-6f);
}

TEST_F(ActorTest, TheDisplayLimitShowsHidesAndKeepsTeammates) {
  Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  Model::User::Me->m_TeamInfoData->RecordTeammateSimpleInforDic[9] = nullptr;
  AddMe();
  Player* near = Add(Role(7, {3, 0, 0}));
  Player* far = Add(Role(8, {60, 0, 0}));
  Player* mate = Add(Role(9, {3, 0, 0}));
  auto& registry = CharacterManager::Singleton();
  struct Case {
    int32_t playerNum;
    int32_t shownBefore;
    Player* player;
    bool shown;
    bool hideFlag;
  };
  const Case cases[] = {
      {30, 0, near, true, false},  // fewer shown than allowed
      {30, 0, far, false, false},  // beyond playerDistance
      {2, 3, near, false, true},   // over the limit: a stranger is hidden
      {2, 3, mate, true, false},   // a teammate stays
      {3, 3, near, false, true},   // at the limit, within 20: left as it is
  };
  for (const Case& c : cases) {
    registry.curShowPlayers.clear();
    for (int i = 0; i < c.shownBefore; ++i) registry.curShowPlayers.push_back(1000 + i);
    world_->quality.playerNum = c.playerNum;
    c.player->UpdatePlayerModel();
    const bool listed = std::count(registry.curShowPlayers.begin(), registry.curShowPlayers.end(), c.player->id) == 1;
    EXPECT_EQ(listed, c.shown) << c.player->id << " at " << c.playerNum;
    EXPECT_EQ(c.player->IsHideFlag(), c.hideFlag) << c.player->id;
  }
}

TEST_F(ActorTest, HideFlagCountsOncePerChange) {
  Player* other = Add(Role(7));
  other->SetIsHideFlag(true);
  other->SetIsHideFlag(true);
  EXPECT_EQ(Player::playerNamesCount, 1);
  other->ClearCharacter();
  EXPECT_EQ(Player::playerNamesCount, 0);
}

TEST_F(ActorTest, ATeammateGoesThirtySecondsLateUnlessItReturnsOrTheMapIsADungeon) {
  Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  Model::User::Me->m_TeamInfoData->RecordTeammateSimpleInforDic[9] = nullptr;
  AddMe();
  auto& registry = CharacterManager::Singleton();
  Player* mate = Add(Role(9));
  Add(Role(7));
  registry.ClearPlayer(7);
  EXPECT_EQ(registry.GetPlayer(7), nullptr);  // a stranger goes at once
  registry.ClearPlayer(9);
  StepFrames(29 * 30);
  EXPECT_EQ(registry.GetPlayer(9), mate);
  StepFrames(3 * 30);
  EXPECT_EQ(registry.GetPlayer(9), nullptr);
  EXPECT_FALSE(registry.deletionRunning());

  // Back within the time: the same actor stays.
  mate = Add(Role(9));
  registry.ClearPlayer(9);
  StepFrames(10 * 30);
  EXPECT_EQ(Add(Role(9)), mate);
  StepFrames(40 * 30);
  EXPECT_EQ(registry.GetPlayer(9), mate);

  world_->mapType = 2;
  registry.ClearPlayer(9);
  EXPECT_EQ(registry.GetPlayer(9), nullptr);
}

TEST_F(ActorTest, DestroyingTheRegistryStopsTheDelayedDeletion) {
  Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  Model::User::Me->m_TeamInfoData->RecordTeammateSimpleInforDic[9] = nullptr;
  AddMe();
  Add(Role(9));
  CharacterManager::Singleton().ClearPlayer(9);
  EXPECT_TRUE(CharacterManager::Singleton().deletionRunning());
  CharacterManager::Destroy();
  EXPECT_EQ(SceneObject::FindInScene("characterHolder"), nullptr);
  StepFrames(40 * 30);  // the routine would touch the dropped registry
  EXPECT_FALSE(CharacterManager::Exists());
}

TEST_F(ActorTest, MirrorRolesSurviveOrdinaryRemoval) {
  auto& registry = CharacterManager::Singleton();
  auto mirror = Role(50);
  Player* actor = registry.AddMirrorPlayer(mirror);
  auto again = Role(50, {9, 0, 9});
  again.set_level(77);
  EXPECT_EQ(registry.AddMirrorPlayer(again), actor);
  EXPECT_EQ(actor->Level, 0);  // a known mirror is not applied again
  registry.ClearPlayer(50);
  EXPECT_EQ(registry.GetPlayer(50), actor);
  registry.DestoryMirrorPlayer(50);
  EXPECT_EQ(registry.GetPlayer(50), nullptr);
}

TEST_F(ActorTest, ARoleOwnedByTheOwnPlayerFollowsIt) {
  Player* me = AddMe();
  auto owned = Role(60);
  owned.set_ownerid(kMe);
  Player* pet = Add(owned);
  EXPECT_EQ(pet->m_FollowState, 2);
  EXPECT_EQ(pet->FollowCaptainID, kMe);
  ASSERT_EQ(me->FollowPlayerList.size(), 1u);
  EXPECT_EQ(me->FollowPlayerList[0].get(), pet);
  ASSERT_TRUE(pet->_teamFollow);
  EXPECT_EQ(pet->_teamFollow->teamPlace, 1);
}

TEST_F(ActorTest, NpcKeysTakeTheLowBitsAndEntriesLeaveUnderTheirKey) {
  EXPECT_EQ(CharacterManager::NpcKey(12), -12);
  EXPECT_EQ(CharacterManager::NpcKey(-5), 5);
  const int64_t wide = (int64_t{3} << 32) | 77;
  EXPECT_EQ(CharacterManager::NpcKey(wide), -77);
  auto& registry = CharacterManager::Singleton();
  auto* object = SceneObject::Create("npc", registry.CharacterHolder());
  NPC* npc = object->AddComponent<NPC>();
  npc->id = -wide;  // the NPC's own id is the full negated map id
  registry.FileNpc(CharacterManager::NpcKey(wide), npc);
  EXPECT_EQ(registry.GetNpcById(-77), npc);
  npc->ClearCharacter();
  EXPECT_EQ(registry.allNpcs.count(-77), 0u);
  EXPECT_TRUE(registry.npcOrder.empty());
}

// An NPC filed under `key` with the fields the lookups read.
NPC* FiledNpc(int64_t key, int32_t row, int32_t boss, int32_t kind) {
  auto& registry = CharacterManager::Singleton();
  auto* object = SceneObject::Create("npc", registry.CharacterHolder());
  NPC* npc = object->AddComponent<NPC>();
  npc->id = key;
  npc->tesk_id = row;
  npc->bossid = boss;
  npc->npc_type = kind;
  registry.FileNpc(key, npc);
  return npc;
}

TEST_F(ActorTest, NpcLookupsByRowAndBossTakeTheFirstFiledAndWorldBossesAreTypeThree) {
  auto& registry = CharacterManager::Singleton();
  EXPECT_EQ(registry.GetNpcByProtoId(40), nullptr);
  EXPECT_EQ(registry.GetNpcByBossId(7), nullptr);
  EXPECT_TRUE(registry.GetAllWorldBoss().empty());
  // Filed in this order; the keys run the other way, so a lookup that took
  // the smallest key or a hash order would answer differently.
  NPC* first = FiledNpc(-1, 40, 7, 3);
  NPC* second = FiledNpc(-9, 40, 7, 3);
  NPC* other = FiledNpc(41, 41, 0, 8);
  NPC* third = FiledNpc(-5, 42, 8, 3);
  EXPECT_EQ(registry.GetNpcByProtoId(40), first);
  EXPECT_EQ(registry.GetNpcByProtoId(41), other);
  EXPECT_EQ(registry.GetNpcByBossId(7), first);
  EXPECT_EQ(registry.GetNpcByBossId(8), third);
  EXPECT_EQ(registry.GetNpcByBossId(9), nullptr);
  auto bosses = registry.GetAllWorldBoss();
  ASSERT_EQ(bosses.size(), 3u);
  EXPECT_EQ(bosses[0].get(), first);
  EXPECT_EQ(bosses[1].get(), second);
  EXPECT_EQ(bosses[2].get(), third);
  // A gone NPC is no longer found; the next of its row is.
  first->ClearCharacter();
  EXPECT_EQ(registry.GetNpcByProtoId(40), second);
  EXPECT_EQ(registry.GetAllWorldBoss().size(), 2u);
}

TEST_F(ActorTest, HidingNpcsExceptBuildingsLeavesBuildingsAndTheSceneSwitchAlone) {
  auto& registry = CharacterManager::Singleton();
  auto withBody = [](NPC* npc, std::vector<NPC::NpcShopType> shops) {
    npc->shop_type = std::move(shops);
    npc->mainBody = engine::Ref<SceneObject>(SceneObject::Create("body", npc->gameObject()));
    return npc;
  };
  using T = NPC::NpcShopType;
  // Each building kind, and NPCs with other functions (one also hidden on
  // its own: it is shown by this switch all the same).
  std::vector<NPC*> buildings, others;
  int64_t key = -20;
  for (T kind : {T::Gashapon, T::shop, T::rank, T::mail}) buildings.push_back(withBody(FiledNpc(--key, 1, 0, 4), {T::talk, kind}));
  for (T kind : {T::talk, T::arena, T::NULL_}) others.push_back(withBody(FiledNpc(--key, 1, 0, 4), {kind}));
  others.back()->_isNeedHide = true;
  FiledNpc(--key, 1, 0, 4);  // no body: skipped
  registry.ShowOrHideNPCExceptBuiding(false);
  for (NPC* npc : buildings) EXPECT_TRUE(npc->mainBody->activeSelf());
  for (NPC* npc : others) EXPECT_FALSE(npc->mainBody->activeSelf());
  EXPECT_TRUE(registry.showAllNPC);
  // A building hidden by another switch stays hidden when the others come back.
  buildings[0]->mainBody->SetActive(false);
  registry.ShowOrHideNPCExceptBuiding(true);
  EXPECT_FALSE(buildings[0]->mainBody->activeSelf());
  for (NPC* npc : others) EXPECT_TRUE(npc->mainBody->activeSelf());
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

TEST_F(ActorTest, TheSoundServicesAndTheTablesReachTheRegistry) {
  CharacterManager::InstallHooks();
  EXPECT_EQ(MainSound::myCharacter(), nullptr);
  Player* me = Add(Role(kMe));
  EXPECT_EQ(MainSound::myCharacter(), me->gameObject());
  auto& registry = CharacterManager::Singleton();
  auto* object = engine::SceneObject::Create("npc", registry.CharacterHolder());
  object->SetPosition({3, 0, 4});
  NPC* npc = object->AddComponent<NPC>();
  registry.FileNpc(-12, npc);
  auto npcs = Config::TableHooks::allNpcs();
  ASSERT_EQ(npcs.size(), 1u);
  EXPECT_EQ(npcs[0]->position(), engine::Vector3(3, 0, 4));
  CharacterManager::Destroy();
  EXPECT_EQ(MainSound::myCharacter(), nullptr);
  EXPECT_TRUE(Config::TableHooks::allNpcs().empty());
  MainSound::myCharacter = nullptr;
  Config::TableHooks::allNpcs = nullptr;
}

}  // namespace
}  // namespace actortest
