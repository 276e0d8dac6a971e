// Treasure digging on the flat test map and the stepped clock: the trip to
// the spot, the dismount first, the dig under its bar and the open request
// after 0.5 + 3 + 1 s, the reward or an empty result, the events that stop a
// dig, the waits that last as long as they must, the battle ends that send
// the player back, a trip that outlives a refused path, a dug spot and a
// used-up map, and the synthesis' cost check and tips. The fake servers answer the open, synthesis and attack
// requests.

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "support/WindowProbes.h"
#include "actors/Npc.h"
#include "actors/CampTrans.h"
#include "actors/NpcDialogPlug.h"
#include "actors/RideMount.h"
#include "engine/core/Time.h"
#include "model/User.h"
#include "protocol/common/NDCBag.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/MapFeatureScript.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/common/item.pb.h"
#include "protocol/common/mount.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/PyratsIds.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/map/map_records.pb.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "net/NetDataControllerManager.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "world/OwnPlayerFixture.h"
#include "world/StandingBattle.h"
#include "world/WinChestProcess.h"

namespace maptest {
namespace {

namespace M = PbID::Message;

constexpr int32_t kMapItem = 900;
constexpr int32_t kInstance = 77;

// A view of the controller's "OnPyratsOpen" notice.
class OpenView : public engine::Component {
 public:
  OpenView() { Receive("OnPyratsOpen", &OpenView::OnPyratsOpen); }
  void OnPyratsOpen(Pb::PyratsOpenResult result) { results.push_back(std::move(result)); }
  std::vector<Pb::PyratsOpenResult> results;
};

class TreasureDigTest : public OwnPlayerFixture {
 protected:
  // The bag controller, whose change notices reach the trip as in the app,
  // and the treasure controller, which the client registers after the map.
  void RegisterTypes() override {
    OwnPlayerFixture::RegisterTypes();
    NDCPyrats::Register();
    NDCBag::Register();
  }
  void SetUp() override {
    OwnPlayerFixture::SetUp();
    if (HasFatalFailure()) return;
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    NDCPyrats::Hooks::showHomeUseItem = [this](const Model::ItemPtr& item) {
      shown_.push_back(item ? item->Num : -1);
      return plugged_;
    };
    NDCPyrats::Hooks::closeHomeUseItem = [this] { return plugged_; };
    NDCPyrats::Hooks::showItemReward = [this](const std::map<int32_t, int64_t>& goods, float seconds) {
      rewards_.push_back(goods);
      rewardSeconds_ = seconds;
    };
    map_item_ = MapItem(2);
    features_ = std::make_unique<fixtures::MapFeatureScript>(*server_);
  }
  void TearDown() override {
    Config::PropData::PropConfigDic.Clear();
    Config::PyratsSynthesis::PyratsSynthesisConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    NDCPyrats::Curr_item = nullptr;
    OwnPlayerFixture::TearDown();
  }
  // A treasure map in the bag pointing at (4, 0, 0) of this map.
  Model::ItemPtr MapItem(int32_t count) {
    auto item = std::make_shared<Model::ItemBase>();
    item->ConfigID = kMapItem;
    item->InstanceID = kInstance;
    item->Num = count;
    item->pyratsItem = std::make_shared<Model::PyratsItem>();
    item->pyratsItem->mapId = kWorldMap;
    item->pyratsItem->posX = 4;
    Model::User::Me->PileItemsDic.Set(kInstance, item);
    Model::User::Me->PileItemsDic_ConfigID.Set(kMapItem, item);
    return item;
  }
  // The guard attack of this controller, its battle and that battle's end.
  void EndAGuardBattle() {
    Pb::Map_PyratsAttackMonster attack;
    attack.set_gamenpcid(5100);
    server_->ClearReceived();
    Ndc()->SendMapPyratsAttackMine(attack);
    ASSERT_TRUE(Pump([&] {
      return !server_->ReceivedAs<Pb::Map_PyratsAttackMonster>(ClientType::Map, M::MapPyratsAttackMine).empty();
    }));
    Messenger::Broadcast("CreatBattle");
    Messenger::Broadcast("BattleFinishNotify", int32_t{1}, true);
  }
  // The own actor mounted as the riding code leaves it: the mount's owner
  // set and the mount's model standing. The fake map server does not answer
  // a ride request; Dismount stands in for its answer.
  void Mount() {
    me_->MountTeamOwnerID = kRoleId;
    me_->m_RideMount = std::make_unique<RideMount>(me_);
    me_->m_RideMount->MainObj = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("mount"));
  }
  void Dismount() {
    me_->MountTeamOwnerID = 0;
    DropMountModel();
  }
  void DropMountModel() {
    if (engine::SceneObject* model = me_->m_RideMount ? me_->m_RideMount->MainObj.get() : nullptr) {
      engine::Destroy(model);
      me_->m_RideMount->MainObj = {};
    }
  }
  // A dig with the map here, without a path.
  void Dig() {
    Pb::PyratsOpen request;
    request.set_pyratsid(kInstance);
    Ndc()->SendPyratsOpen(map_item_, request);
  }
  static NDCPyrats* Ndc() { return NDCPyrats::Instance(); }
  std::vector<Pb::PyratsOpen> Opens() const {
    return server_->ReceivedAs<Pb::PyratsOpen>(ClientType::Game, M::PyratsOpen);
  }
  // Steps until the dig's open request went out; the game time it took.
  double DigToRequest() {
    const double start = engine::Time::time();
    EXPECT_TRUE(Pump([&] { return !Opens().empty(); }, 900));
    return engine::Time::time() - start;
  }
  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }

  Model::ItemPtr map_item_;
  std::unique_ptr<fixtures::MapFeatureScript> features_;
  std::vector<int32_t> shown_;
  bool plugged_ = true;  // whether the HUD holds the quick-use plug
  std::vector<std::map<int32_t, int64_t>> rewards_;
  float rewardSeconds_ = 0;
};

TEST_F(TreasureDigTest, ATripWalksDigsUnderTheBarAndOpensTheSpot) {
  features_->SetOpenGoods({{1001, 5}});
  Ndc()->GotoWabao(map_item_);
  EXPECT_EQ(NDCPyrats::Curr_item, map_item_);
  EXPECT_EQ(shown_, (std::vector<int32_t>{2}));
  ASSERT_TRUE(Pump([] { return Ndc()->Digging(); }, 600)) << "never arrived";
  const double took = DigToRequest();
  EXPECT_GE(took, 4.5 - 0.05);  // 0.5 s, then 3 s of digging, then 1 s
  EXPECT_LT(took, 5.5);
  EXPECT_EQ(Opens()[0].pyratsid(), kInstance);
  EXPECT_EQ(Ndc()->winChestProcess.get(), nullptr);  // the bar closed
  ASSERT_TRUE(Pump([&] { return !rewards_.empty(); }));
  EXPECT_EQ(rewards_[0], (std::map<int32_t, int64_t>{{1001, 5}}));
  EXPECT_EQ(rewardSeconds_, NDCPyrats::kRewardCloseSeconds);
  EXPECT_EQ(NDCPyrats::Curr_item, map_item_);  // a dug spot keeps the trip
}

// Without the HUD's quick-use plug a refresh is logged and changes nothing:
// the item keeps its count.
TEST_F(TreasureDigTest, ARefreshWithoutThePlugIsLoggedAndKeepsTheCount) {
  plugged_ = false;
  map_item_->Num = 9;
  Ndc()->ShowHomeUseItme(map_item_);
  EXPECT_EQ(map_item_->Num, 9);
  EXPECT_EQ(log().Count("WinHomeUseItem为null"), 1u);
}

// Goods, none (a valid success) and a refusal: only goods open the reward
// window; both successes refresh the plug and notify the views; a refusal
// tips its error number; the trip is kept in every case.
TEST_F(TreasureDigTest, AnOpenAnswerShowsGoodsOrOnlyRefreshesThePlug) {
  auto* view = engine::SceneObject::Create("PyratsView")->AddComponent<OpenView>();
  Ndc()->AddView("OnPyratsOpen", view->gameObject());
  struct Case {
    std::map<int32_t, int64_t> goods;
    uint32_t error;
  };
  const Case cases[] = {{{{1001, 5}}, 0}, {{}, 0}, {{}, 7001}};
  size_t dug = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error ? "refused" : c.goods.empty() ? "empty" : "goods");
    features_->SetOpenGoods(c.goods);
    features_->SetError(ClientType::Game, PbID::ToUInt(M::PyratsOpen), c.error);
    WindowManager::Instance()->CloseAllTips();
    rewards_.clear();
    shown_.clear();
    server_->ClearReceived();
    NDCPyrats::Curr_item = map_item_;
    Pb::PyratsOpen request;
    request.set_pyratsid(kInstance);
    Ndc()->SendPyratsOpen(map_item_, request);
    DigToRequest();
    if (c.error) {
      ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
      EXPECT_EQ(Tips().back(), std::to_string(c.error));
      Settle();
      Step();
      EXPECT_TRUE(shown_.empty());
      EXPECT_EQ(NDCPyrats::Curr_item, map_item_);
      EXPECT_EQ(view->results.size(), dug);
      continue;
    }
    ASSERT_TRUE(Pump([&] { return !shown_.empty(); }));
    ++dug;
    EXPECT_EQ(view->results.size(), dug);
    EXPECT_EQ(rewards_.size(), c.goods.empty() ? 0u : 1u);
    EXPECT_EQ(NDCPyrats::Curr_item, map_item_);
  }
}

TEST_F(TreasureDigTest, BattlesPathsMountingAndTheStickStopTheDig) {
  struct Case {
    const char* name;
    std::function<void()> stop;
    bool endsTrip;
  };
  const Case cases[] = {
      {"battle", [] { Messenger::Broadcast("CreatBattle"); }, false},
      {"path", [] { Messenger::Broadcast(GlobalEvent_Type::寻路_开始, true); }, false},
      {"mount", [this] { Messenger::Broadcast(GlobalEvent_Type::坐骑_骑乘, static_cast<Player*>(me_)); }, false},
      {"stick", [] { Messenger::Broadcast(GlobalEvent_Type::控制移动_开始); }, true},
  };
  int started = 0;
  NDCPyrats::Hooks::hideAutoFight = [&] { ++started; };
  for (bool mounted : {false, true}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (mounted ? " in the dismount wait" : " under the bar");
      started = 0;
      NDCPyrats::Curr_item = map_item_;
      if (mounted) Mount();
      Dig();
      if (mounted) {
        StepFrames(10);
        ASSERT_TRUE(Ndc()->Digging()) << name;
        ASSERT_EQ(started, 0) << name;
      } else {
        ASSERT_TRUE(Pump([] { return Ndc()->winChestProcess.get() != nullptr; })) << name;
      }
      c.stop();
      EXPECT_EQ(Ndc()->winChestProcess.get(), nullptr) << name;
      EXPECT_EQ(NDCPyrats::Curr_item == nullptr, c.endsTrip) << name;
      if (mounted) {
        // The dismount wait goes on: once off the mount the player digs.
        EXPECT_TRUE(Ndc()->Digging()) << name;
        Dismount();
        ASSERT_TRUE(Pump([] { return Ndc()->winChestProcess.get() != nullptr; })) << name;
        EXPECT_EQ(started, 1) << name;
        Ndc()->StopCollectionAct();
      } else {
        EXPECT_FALSE(Ndc()->Digging()) << name;
        StepFrames(200);
      }
      EXPECT_FALSE(Ndc()->Digging()) << name;
      EXPECT_TRUE(Opens().empty()) << name;
    }
  }
}

// A mounted player is dismounted first: the wait tests every 0.1 s and the
// dig starts 0.2 s after both the mount's owner and its model are gone,
// then faces its spot.
TEST_F(TreasureDigTest, TheDigWaitsForTheDismountAndFacesItsSpot) {
  std::vector<double> started;
  NDCPyrats::Hooks::hideAutoFight = [&] { started.push_back(engine::Time::time()); };
  Mount();
  me_->SetForward({0, 0, -1});
  Dig();
  ASSERT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::MountRide>(ClientType::Map, M::MapRide).empty(); }));
  EXPECT_EQ(server_->ReceivedAs<Pb::MountRide>(ClientType::Map, M::MapRide)[0].id(), 0) << "the dismount asked";
  EXPECT_TRUE(Ndc()->Digging());
  me_->MountTeamOwnerID = 0;  // the model still stands: still waiting
  StepFrames(100, 0.01);
  EXPECT_TRUE(started.empty());
  const double gone = engine::Time::time();
  DropMountModel();
  for (int i = 0; i < 100 && started.empty(); ++i) Step(0.01);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_GE(started[0] - gone, 0.2 - 1e-6);
  EXPECT_LE(started[0] - gone, 0.1 + 0.2 + 0.02);
  ASSERT_TRUE(Pump([] { return Ndc()->winChestProcess.get() != nullptr; }));
  EXPECT_NEAR(me_->forward().x, 1, 1e-3) << "facing the spot at x 4";
  EXPECT_NEAR(me_->forward().z, 0, 1e-3);
  Ndc()->StopCollectionAct();
}

// Both waits last as long as they must: a mount that stays a minute is
// still waited for and dug from once gone; a progress window that cannot
// open (another bar is showing) holds the dig until a path start stops it.
TEST_F(TreasureDigTest, TheDismountAndBarWaitsLastAsLongAsTheyMust) {
  int started = 0;
  NDCPyrats::Hooks::hideAutoFight = [&] { ++started; };
  Mount();
  Dig();
  StepFrames(600, 0.1);
  EXPECT_TRUE(Ndc()->Digging());
  EXPECT_EQ(started, 0);
  Dismount();
  ASSERT_TRUE(Pump([] { return Ndc()->winChestProcess.get() != nullptr; }));
  EXPECT_EQ(started, 1);
  Ndc()->StopCollectionAct();

  WindowManager::Instance()->CreateWindow<WinChestProcess>(BundlePath::explore_ui, MainWinFile::ChestProcess)->Open();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinChestProcess>() != nullptr; }));
  server_->ClearReceived();
  Dig();
  StepFrames(600, 0.1);
  EXPECT_TRUE(Ndc()->Digging());
  Messenger::Broadcast(GlobalEvent_Type::寻路_开始, true);
  EXPECT_FALSE(Ndc()->Digging());
  StepFrames(60, 0.1);
  Settle();
  EXPECT_TRUE(Opens().empty());
}

// The dig runs on the controller, which outlives the map scene: leaving the
// scene mid-dig still ends in the open request.
TEST_F(TreasureDigTest, LeavingTheSceneMidDigStillOpensTheSpot) {
  Pb::PyratsOpen request;
  request.set_pyratsid(kInstance);
  Ndc()->SendPyratsOpen(map_item_, request);
  ASSERT_TRUE(Pump([] { return Ndc()->winChestProcess.get() != nullptr; }));
  ASSERT_TRUE(Ndc()->Digging());
  MapSceneManager::Sington().GoEmptyScene();
  Step();
  EXPECT_EQ(Scene(), nullptr);
  EXPECT_TRUE(Ndc()->Digging());
  StepFrames(200, 0.05);  // past the dig's 4.5 s
  Settle();
  ASSERT_EQ(Opens().size(), 1u);
  EXPECT_EQ(Opens()[0].pyratsid(), kInstance);
  EXPECT_FALSE(Ndc()->Digging());
}

// Escorting a camp transport does not keep a treasure map from walking the
// player to its spot and digging there.
TEST_F(TreasureDigTest, AnEscortingPlayerStillWalksToTheSpotAndDigs) {
  me_->m_CampTransData = std::make_unique<CampTrans>(me_);
  me_->m_CampTransData->IsInCampTrans = true;
  ASSERT_TRUE(me_->IsCampTrans());
  Ndc()->GotoWabao(map_item_);
  EXPECT_EQ(control_->NowMoveType, FirstControl::MoveType::AutoPathMove) << "walks";
  ASSERT_TRUE(Pump([] { return Ndc()->Digging(); }, 600)) << "never arrived";
  DigToRequest();
  EXPECT_EQ(Opens()[0].pyratsid(), kInstance);
  me_->m_CampTransData->IsInCampTrans = false;
}

// Controllers made anew (a new start of the game) take a waiting dismount
// with the old treasure controller: the dismount afterwards digs nothing.
TEST_F(TreasureDigTest, ADismountWaitEndsWithItsController) {
  Mount();
  Dig();
  ASSERT_TRUE(Ndc()->Digging());
  NetDataControllerManager::Singleton().InitModels();
  Dismount();
  StepFrames(100, 0.05);
  Settle();
  EXPECT_FALSE(WindowManager::Instance()->GetWinInfo<WinChestProcess>());
  EXPECT_TRUE(Opens().empty());
}

TEST_F(TreasureDigTest, AnyBattlesEndSendsThePlayerBackWhileATripIsHeld) {
  NDCPyrats::Curr_item = map_item_;
  Messenger::Broadcast("CreatBattle");
  Messenger::Broadcast("BattleFinishNotify", int32_t{1}, true);
  ASSERT_TRUE(Pump([] { return Ndc()->Digging(); }, 600)) << "no dig after a battle";
  Ndc()->StopCollectionAct();

  // The guard NPC's attack: its dialogue plug-in hands it to this
  // controller by name, which sends it on the map connection.
  auto* guard = engine::SceneObject::Create("guard");
  NPC* guardNpc = guard->AddComponent<NPC>();
  guardNpc->gamenpc_id = 5100;
  auto* plug = guard->AddComponent<NpcDialogPlug>();
  plug->npc = engine::Ref<NPC>(guardNpc);
  plug->AttackNpcPyrats();
  ASSERT_TRUE(Pump([&] {
    const auto sent = server_->ReceivedAs<Pb::Map_PyratsAttackMonster>(ClientType::Map, M::MapPyratsAttackMine);
    return !sent.empty() && sent.back().gamenpcid() == 5100;
  }));
  ASSERT_NO_FATAL_FAILURE(EndAGuardBattle());
  ASSERT_TRUE(Pump([] { return Ndc()->Digging(); }, 600)) << "no dig after the guard's battle";
  Ndc()->StopCollectionAct();

  // A refused attack tips its error; the trip is as it was.
  Pb::Map_PyratsAttackMonster attack;
  attack.set_gamenpcid(5100);
  features_->SetError(ClientType::Map, PbID::ToUInt(M::MapPyratsAttackMine), 5101);
  Ndc()->SendMapPyratsAttackMine(attack);
  ASSERT_TRUE(Pump([] { return !Tips().empty() && Tips().back() == "5101"; }));
  EXPECT_EQ(NDCPyrats::Curr_item, map_item_);

  // Without a trip a battle's end starts nothing.
  NDCPyrats::Curr_item = nullptr;
  Messenger::Broadcast("BattleFinishNotify", int32_t{1}, true);
  StepFrames(30);
  EXPECT_FALSE(Ndc()->Digging());
}

// A trip the path refuses keeps its map: the end of a later battle tries it
// again and, the spot now reachable, digs there.
TEST_F(TreasureDigTest, ARefusedTripKeepsItsMapAndALaterBattleEndTriesItAgain) {
  struct Case {
    const char* name;
    int32_t mapId;
    bool inBattle;
  };
  const Case cases[] = {{"a spot on another map that is not a copy", 77, false}, {"during a battle", kWorldMap, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_item_->pyratsItem->mapId = c.mapId;
    if (c.inBattle) Scene()->battle = std::make_shared<StandingBattle>();
    Ndc()->GotoWabao(map_item_);
    EXPECT_EQ(NDCPyrats::Curr_item, map_item_);
    EXPECT_NE(control_->NowMoveType, FirstControl::MoveType::AutoPathMove) << "no walk";
    Scene()->battle.reset();
    map_item_->pyratsItem->mapId = kWorldMap;
    ASSERT_NO_FATAL_FAILURE(EndAGuardBattle());
    ASSERT_TRUE(Pump([] { return Ndc()->Digging(); }, 600)) << "not tried again";
    Ndc()->StopCollectionAct();
  }
}

// The bag gives the map in hand up: a notice that lowers a stack of its item
// ends the trip, one that lowers another item's leaves it, and one that takes
// any stack out of the bag ends it, whatever item that stack holds.
TEST_F(TreasureDigTest, ABagNoticeThatLowersTheMapsStackOrRemovesAnyStackEndsTheTrip) {
  for (int32_t id : {kMapItem, kMapItem + 1}) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type2 = 13;
    Config::PropData::PropConfigDic.Set(id, row);
  }
  auto other = std::make_shared<Model::ItemBase>();
  other->ConfigID = kMapItem + 1;
  other->InstanceID = kInstance + 1;
  struct Case {
    const char* name;
    int32_t configId;
    int64_t instanceId;
    bool removed;
    bool endsTrip;
  };
  const Case cases[] = {
      {"the held map's stack at 0", kMapItem, kInstance, false, true},
      {"the held map's stack removed", kMapItem, kInstance, true, true},
      {"another item's stack at 0", kMapItem + 1, kInstance + 1, false, false},
      {"another item's stack removed", kMapItem + 1, kInstance + 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_item_ = MapItem(2);
    other->Num = 3;
    Model::User::Me->PileItemsDic.Set(other->InstanceID, other);
    Model::User::Me->PileItemsDic_ConfigID.Set(other->ConfigID, other);
    NDCPyrats::Curr_item = map_item_;
    Pb::BagItemChange_Notify notice;
    Pb::Item* entry = c.removed ? notice.add_removelist() : notice.add_updatelist();
    entry->set_configid(c.configId);
    entry->set_instanceid(c.instanceId);
    entry->set_num(0);
    const auto& changed = c.configId == kMapItem ? map_item_ : other;
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::BagItemChangeNotify, notice));
    ASSERT_TRUE(Pump([&] {
      return c.removed ? Model::User::Me->GetPileItem(c.instanceId) == nullptr : changed->Num == 0;
    }));
    EXPECT_EQ(NDCPyrats::Curr_item == nullptr, c.endsTrip);
  }
}

// The sample package's recipe: three plain treasure maps make a fine one.
// The request names the recipe row and is sent only with every cost held.
// A treasure map arriving in the bag carries its dig spot in its extra data.
TEST_F(TreasureDigTest, TheSampleRecipeSendsOnlyWithEveryCostHeld) {
  Config::ConfigManager::Load<Config::PropData>(false);
  Config::ConfigManager::Load<Config::PyratsSynthesis>(false);
  const auto recipes = Config::PyratsSynthesis::GetItemByItemID(13001);
  ASSERT_EQ(recipes.size(), 1u);
  const Config::PyratsSynthesis& recipe = *recipes[0];

  Pb::Item record;
  record.set_configid(13001);
  record.set_instanceid(kInstance + 1);
  record.set_num(2);
  Pb::PyratsItem spot;
  spot.set_id(1);
  spot.set_mapid(kWorldMap);
  spot.mutable_pos()->set_x(4);
  spot.mutable_pos()->set_z(-3);
  record.set_dataex(spot.SerializeAsString());
  auto plain = Model::ItemBase::NewItemFromPb(record);
  ASSERT_TRUE(plain && plain->pyratsItem);
  EXPECT_EQ(plain->pyratsItem->mapId, kWorldMap);
  EXPECT_FLOAT_EQ(plain->pyratsItem->posX, 4);
  Model::User::Me->PileItemsDic_ConfigID.Set(13001, plain);

  EXPECT_FALSE(Ndc()->TrySynthesis(recipe));  // three are asked, two held
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Localization::StrFormat("-100697"));
  plain->Num = 3;
  EXPECT_TRUE(Ndc()->TrySynthesis(recipe));
  ASSERT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::PyratsSynthesisReq>(ClientType::Game, M::PyratsSynthesis).empty();
  }));
  const auto sent = server_->ReceivedAs<Pb::PyratsSynthesisReq>(ClientType::Game, M::PyratsSynthesis);
  EXPECT_EQ(sent[0].qualityid(), recipe.Id);
  EXPECT_EQ(sent[0].num(), 1);
}

// A treasure map's spot, as the world services the client registers read
// it: on the ground under the sent point (the floor's top here), not at the
// height the server sent.
TEST_F(TreasureDigTest, ATreasureMapsSpotLiesOnTheGroundUnderTheSentPoint) {
  Config::ConfigManager::Load<Config::PropData>(false);
  Pb::Item record;
  record.set_configid(13001);
  record.set_instanceid(kInstance + 1);
  record.set_num(1);
  Pb::PyratsItem spot;
  spot.set_mapid(kWorldMap);
  spot.mutable_pos()->set_x(4);
  spot.mutable_pos()->set_y(50);
  spot.mutable_pos()->set_z(-3);
  record.set_dataex(spot.SerializeAsString());
  auto item = Model::ItemBase::NewItemFromPb(record);
  ASSERT_TRUE(item && item->pyratsItem);
  EXPECT_NEAR(item->pyratsItem->posY, 0, 0.01f);
  EXPECT_FLOAT_EQ(item->pyratsItem->posX, 4);
  EXPECT_FLOAT_EQ(item->pyratsItem->posZ, -3);
}

// The answer goes to the synthesis window by name; the controller itself
// tips nothing for the maps made (the window does). A refusal tips its
// error code's name, or its number for a code without a name.
TEST_F(TreasureDigTest, SynthesisAnswersGoToTheWindowAndRefusalsTipTheirError) {
  std::vector<Pb::Item> made(2);
  made[0].set_configid(901);
  made[1].set_configid(902);
  features_->SetSynthesisItems(made);
  const size_t before = server_->Received(ClientType::Game).size();
  Ndc()->SendPyratsSynthesis(Pb::PyratsSynthesisReq());
  ASSERT_TRUE(Pump([&] { return server_->Received(ClientType::Game).size() > before; }));
  StepWithIo(10);
  EXPECT_TRUE(Tips().empty());

  WindowManager::Instance()->CloseAllTips();
  Step();
  const std::pair<uint32_t, std::string> refusals[] = {{6002, "6002"}, {400002, "消耗的东西不够"}};
  for (const auto& [code, tip] : refusals) {
    SCOPED_TRACE(code);
    WindowManager::Instance()->CloseAllTips();
    Step();
    features_->SetError(ClientType::Game, PbID::ToUInt(M::PyratsSynthesis), code);
    Ndc()->SendPyratsSynthesis(Pb::PyratsSynthesisReq());
    ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
    EXPECT_EQ(Tips(), (std::vector<std::string>{tip}));
  }
}

}  // namespace
}  // namespace maptest
