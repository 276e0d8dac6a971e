// Pursuing a task: the target kinds as one table (the journey asked for,
// the window opened, the request sent or the refusal, and whether the go
// button leads anywhere), the task states, the arrivals, the throttle of a
// double tap, and one walk for real on the sample map.
#include <gtest/gtest.h>

#include "actors/ActorWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Camp.h"
#include "model/Explore.h"
#include "net/Messenger.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/task/TaskTalk.h"
#include "tables/BattleTables.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/HandbookTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "tasks/TaskPathFixture.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/WindowFiles.h"
#include "world/Chest.h"
#include "world/Collection.h"

namespace taskpath {
namespace {

using engine::Vector3;
using Kind = Model::TaskTargetState::TaskTargetType;

constexpr int32_t kTalkNpc = 2001;     // a talk's NPC, not on the map
constexpr int32_t kArenaNpc = 2002;    // an arena NPC on the map
constexpr int32_t kSecurityNpc = 2003; // a security NPC row, none on the map
constexpr int32_t kShowNpc = 2004;     // the NPC a visible-monster battle shows
constexpr int32_t kCampNpc = 2005;     // the camp's task NPC

// What a window wait runs on (the tracker row in the game).
class RowOwner : public engine::Component {};
// The chest's detail window lives above the map; the chest opens it by name.
class ChestDetailStandIn : public MainWin {};

class TaskGotoPathTest : public TaskPathTest {
 protected:
  void SetUp() override {
    TaskPathTest::SetUp();
    if (HasFatalFailure()) return;
    NpcRow(kTalkNpc, {}, {3, 0, 4}, 1, 7);
    NpcRow(kArenaNpc, {1}, {4, 0, 0}, 1);
    NpcRow(kSecurityNpc, {3}, {30, 0, 30}, 5);
    NpcRow(kShowNpc, {}, {14, 0, 3}, 1);
    NpcRow(kCampNpc, {}, {-6, 0, 2}, 1);
    arena_ = Push(9001, *Config::NPCData::GetNPCData(kArenaNpc), 4, 0);
    TalkAt(501, kTalkNpc);

    auto field = std::make_shared<Config::BattleField>();
    field->battle_id = 301;
    field->monster_center = {6, 5, 7};
    field->map_id = 1;
    Config::BattleField::BattleFields.Set(301, field);
    auto copy = std::make_shared<Config::CopyMainData>();
    copy->group_id = 2;
    Config::CopyMainData::CopyMainConfigDic.Set(401, copy);
    auto city = std::make_shared<Config::CityData>();
    city->city_id = 77;
    city->map_id = 2;
    city->City_point = {9, 0, 9};
    Config::CityData::CityDataConfigDic.Set(77, city);
    auto collection = std::make_shared<Config::CollectionData>();
    collection->collection_id = 601;
    collection->Scenes = 3;
    collection->region = Config::Array<Config::Array<float>>{Config::Array<float>{10, 4, 10, 1.5f}};
    Config::CollectionData::CollectionDataConfigDic.Set(601, collection);
    auto zone = std::make_shared<Config::MapEvent>();
    zone->zone_id = 701;
    zone->map_id = 1;
    zone->zone_center = {12, 0, 2};
    Config::MapEvent::MapEventConfigDic.Set(701, zone);
    auto shown = std::make_shared<Config::CopyBattleData>();
    shown->unit_show = kShowNpc;
    Config::CopyBattleData::CopyBattleConfigDic.Set(801, shown);
    auto chest = std::make_shared<Config::ChestItem>();
    chest->chest_id = 901;
    chest->Scenes = 1;
    chest->region = {16, 17};
    Config::ChestItem::ChestItemConfigDic.Set(901, chest);
    auto constants = std::make_shared<Config::GameConstant>();
    constants->rob_coordinates = {18, 3, -2};
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    auto reward = std::make_shared<Config::Game_Reward>();
    Config::Game_Reward::GameRewardConfigDic.Set(5001, reward);
    for (auto [id, type1] : {std::pair{2700, 1}, {2608, 2}, {2604, 3}, {2609, 4}, {2200, 5}}) {
      auto link = std::make_shared<Config::HyperlinkItem>();
      link->id = id;
      link->type = 35;  // the shop centre, on page type1
      link->type1 = type1;
      Config::HyperlinkItem::HyperlinkConfigDic.Set(id, link);
    }
  }
  void TearDown() override {
    Config::BattleField::BattleFields.Clear();
    Config::CopyMainData::CopyMainConfigDic.Clear();
    Config::CityData::CityDataConfigDic.Clear();
    Config::CollectionData::CollectionDataConfigDic.Clear();
    Config::MapEvent::MapEventConfigDic.Clear();
    Config::CopyBattleData::CopyBattleConfigDic.Clear();
    Config::ChestItem::ChestItemConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::Game_Reward::GameRewardConfigDic.Clear();
    Config::HyperlinkItem::HyperlinkConfigDic.Clear();
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
    Config::CampBaseData::CampBaseDataConfigDic.Clear();
    Collection::mapCollections.clear();
    Chest::ChestDiction.clear();
    TaskPathTest::TearDown();
  }

  static void NpcRow(int32_t id, std::vector<int32_t> shops, Vector3 at, int32_t map, int32_t room = 0) {
    auto row = Row(id, std::move(shops));
    row->SetPosition(at);
    row->npc_position = {at.x, at.y, at.z};
    row->npc_map = map;
    row->npc_room = room;
  }
  // The player in camp 1, whose task NPC is kCampNpc.
  static void JoinCamp() {
    Pb::UserCampData record;
    record.set_campid(1);
    Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(record);
    auto camp = std::make_shared<Config::CampBaseData>();
    camp->Task_npcid = {kCampNpc};
    Config::CampBaseData::CampBaseDataConfigDic.Set(1, camp);
  }
  // Pursues `task` on a fresh request and gives the loopback peer time for
  // `want`; the outcome.
  std::string Pursue(const std::shared_ptr<Model::Task>& task, const std::string& want, bool* needGo = nullptr) {
    MapPath::StartRecording();
    server_->ClearReceived();
    PathHome::petParam.clear();
    const auto windows = Windows()._winInfoList;
    const size_t tips = Tips().size();
    if (needGo) *needGo = TaskGotoPath::BeginTask(task)->TaskIsNeedGoToPash(task);
    TaskGotoPath::BeginTask(task)->GoToTask();
    Pump([&] { return Outcome(windows, tips) == want; }, 30);
    return Outcome(windows, tips);
  }
  void CloseAll() {
    const auto listed = Windows()._winInfoList;
    for (const auto& info : listed)
      if (std::find(hud_.begin(), hud_.end(), info) == hud_.end()) info->Close();
    Windows().CloseAllTips();
    for (int i = 0; i < 5; ++i) Step();
  }

  NPC* arena_ = nullptr;
};

// One row per target kind: the condition, what pursuing it does, and
// whether the go button shows.
TEST_F(TaskGotoPathTest, EachTargetKindTakesItsOneAction) {
  AllowError("目标点错误");       // a shop NPC not on the map: the zero point is refused
  AllowError("npc配表没有此npc商店");
  AllowError("剧情 777 未在配置中找到");
  struct Row {
    std::vector<int32_t> condition;
    std::string want;
    bool needGo;
  };
  const std::string walk = "walk ";
  const std::vector<Row> rows = {
      {{1, 0}, "pet 0; ", false},
      {{41, 0}, "pet 0; ", false},
      {{72, 0}, "pet 0; ", false},
      {{122, 0}, "pet 0; ", true},
      {{13, 0}, "pet 2; ", true},
      {{67, 0}, "pet 4; ", true},
      {{71, 0}, "pet 3; ", true},
      {{120, 0}, "pet 1; ", true},
      // The talk's NPC is not on the map: its table row, without the talk.
      {{5, 501}, "walk 3 0 4 map 1 room 7 stop 2 arrive; ", true},
      {{7, 301}, "walk 6 0 7 map 1 room 0 stop 2 arrive; ", true},
      {{8, 401}, "walk 9 0 9 map 2 room 0 stop 2; ", true},
      // A collection on another map: only walked to, at the ground.
      {{9, 601}, "walk 10 0 10 map 3 room 0 stop 2; ", true},
      {{11, 0}, "sent 100002; ", true},
      {{17, 0}, "open WinShopCenter shop_ui/ShopCenter cover 1 full 0; ", true},
      {{46, 0}, "open WinShopCenter shop_ui/ShopCenter cover 1 full 0; ", false},
      {{20, 0}, "open WinExplore explore_ui/Explore cover 1 full 1; ", true},
      {{22, 5001}, "open WinTaskChoosePet task_ui/task_choose_pet cover 1 full 0 [(10299 5001 0 )(0 0 )]; ", true},
      {{26, 701}, "walk 12 0 2 map 1 room 0 stop 2 arrive; ", true},
      // A security shop NPC only in the table: the zero point on its map.
      {{27, 0}, "walk 0 0 0 map 5 room 0 stop 2 arrive; ", true},
      {{29, 0}, "walk 4 0 0 map 1 room 0 stop 2 arrive; ", true},
      {{30, 777}, "sent 71002; ", true},
      {{34, 0}, "open WinSocial social_ui/WinSocial cover 1 full 0; ", true},
      {{47, 0}, "open WinMounts mounts_ui/Mounts cover 0 full 0; ", false},
      {{48, 0}, "open WinMounts mounts_ui/Mounts cover 0 full 0; ", true},
      {{50, 0}, "open WinWorldMap map_ui/WorldMap cover 0 full 0; ", false},
      {{52, 0}, "open WinIllustration illustration_ui/Illustration cover 0 full 1; ", false},
      {{60, 0}, "open WinShopCenter shop_ui/ShopCenter cover 1 full 0 [1 0 0 ]; ", false},
      {{75, 0}, "open WinNewPersonalChallengeClub challengeclub_ui/NewPersonalChallengeClub cover 0 full 0 [1]; ", true},
      {{76, 0}, "open WinNewNationalChallengeClub challengeclub_ui/NewNationalChallengeClub cover 0 full 0 [1]; ", true},
      {{78, 0}, "open WinShopCenter shop_ui/ShopCenter cover 1 full 0 [2 0 0 ]; ", true},
      {{79, 0}, "open WinShopCenter shop_ui/ShopCenter cover 1 full 0 [3 0 0 ]; ", false},
      {{90, 801}, "walk 14 0 3 map 1 room 0 stop 2; ", true},
      {{91, 0}, "tip " + maptest::Text("-300002") + "; ", true},
      {{92, 0}, "tip " + maptest::Text("-300002") + "; ", true},
      // The chest keeps only the horizontal part of its region.
      {{93, 901}, "walk 16 0 17 map 1 room 0 stop 2 arrive; ", true},
      {{100, 12}, "sent 100004; ", true},
      {{104, 0}, "open WinShopCenter shop_ui/ShopCenter cover 1 full 0 [4 0 0 ]; ", true},
      {{107, 0}, "open WinMysteryshop mysteryshop_ui/Mysteryshop cover 1 full 1 [1 1 ]; ", false},
      {{112, 0}, "open WinShopCenter shop_ui/ShopCenter cover 1 full 0 [5 0 0 ]; ", true},
      {{117, 0}, "open WinChatPage chat_ui/chat_page cover 1 full 0; ", true},
      {{119, 0}, "open WinActivity activity_ui/Activity cover 1 full 1; ", true},
      {{121, 0}, "open WinExchange exchange_ui/Exchange cover 0 full 1; ", true},
      {{203, 0}, "walk 18 0 -2 map 1 room 0 stop 2; ", false},
      {{204, 0}, "walk 18 0 -2 map 1 room 0 stop 2; ", false},
      {{999, 0}, "", false},
  };
  int32_t id = 10200;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.condition[0]);
    CloseAll();
    // Task 10299 is the reward choice's: its parameter names it.
    ++id;
    auto task = TaskWith(row.condition[0] == 22 ? 10299 : id, row.condition);
    bool needGo = false;
    EXPECT_EQ(Pursue(task, row.want, &needGo), row.want);
    EXPECT_EQ(needGo, row.needGo);
  }
}

TEST_F(TaskGotoPathTest, TheKindsThatMeetMonstersAimTheAutomaticBattlesAtTheirField) {
  // Field 301 holds monster 55 and core pet 66; another field nearer the
  // player holds neither.
  auto field = Config::BattleField::BattleFields.Get(301);
  field->monsters = {{55}};
  field->core_pet = 66;
  field->capture_pet = {{66}};
  auto near = std::make_shared<Config::BattleField>();
  near->battle_id = 302;
  near->monster_center = {1, 0, 1};
  near->map_id = 1;
  Config::BattleField::BattleFields.Set(302, near);
  Vector3 centre{6, 5, 7};
  centre.y = ActorWorld::Get().GetGroundPos(centre, false);
  const auto triggers = [&] {
    return server_->ReceivedAs<Pb::User_SetCanTrigger>(ClientType::Game, PbID::Message::UserSetCanBattle);
  };
  struct Case {
    int32_t kind, p1;
    float standZ;  // the player stands at (6, 0, standZ)
    bool walks;
  };
  const Case cases[] = {
      {6, 55, 0, true}, {10, 66, 0, true},
      // Within 3 of the centre (horizontally) the battles start where the
      // player stands; at 3 it still walks.
      {6, 55, 4.1f, false}, {10, 66, 4.1f, false}, {6, 55, 4, true},
  };
  // A task pursued again within a second is not pursued: one task per case.
  int32_t id = 10320;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.standZ);
    Me()->AutoMeetMonster(false);
    Stand(6, c.standZ);
    MapPath::Recorded().clear();
    server_->ClearReceived();
    TaskGotoPath::BeginTask(TaskWith(++id, {c.kind, c.p1}))->GoToTask();
    EXPECT_TRUE(Me()->IsAutoMeetMonster());
    const auto& journeys = MapPath::Recorded();
    if (!c.walks) {
      EXPECT_TRUE(journeys.empty());
      ASSERT_TRUE(Pump([&] { return !triggers().empty(); }));
      EXPECT_TRUE(triggers().back().canbattle());
      continue;
    }
    // The walk goes by the map path to the very centre, on map 1, and
    // searches for monsters on arrival.
    ASSERT_EQ(journeys.size(), 1u);
    EXPECT_EQ(journeys[0].point, centre);
    EXPECT_EQ(journeys[0].mapId, 1);
    EXPECT_EQ(journeys[0].stopDis, 0);
    EXPECT_TRUE(journeys[0].callBack);
    Pump([] { return false; }, 2);
    EXPECT_TRUE(triggers().empty());
  }
}

TEST_F(TaskGotoPathTest, ClubsBelowTheirLevelAndCampKindsWithoutTheirRowsRefuse) {
  auto gate = std::make_shared<Config::UnlockPreviewData>();
  gate->type = 13;
  gate->unlock_limt = 20;
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(13, gate);
  const std::string clubTip = Localization::StrFormat(maptest::Text("-300401"), 20);
  EXPECT_EQ(Pursue(TaskWith(10301, {75, 0}), "tip " + clubTip + "; "), "tip " + clubTip + "; ");

  // In a camp whose escort line is missing.
  JoinCamp();
  const std::string lineTip = "tip " + maptest::Text("-300003") + "; ";
  EXPECT_EQ(Pursue(TaskWith(10302, {92, 0}), lineTip), lineTip);
  // The camp's experience task walks to the camp's task NPC.
  EXPECT_EQ(Pursue(TaskWith(10303, {91, 0}), "walk -6 0 2 map 1 room 0 stop 2 arrive; "),
            "walk -6 0 2 map 1 room 0 stop 2 arrive; ");
}

// Acceptable with and without NPC; submittable for family, trial, security
// and other tasks.
TEST_F(TaskGotoPathTest, EachStateWalksToItsNpcOrSendsTheRequest) {
  AllowError("目标点错误");
  AllowError("npc配表没有此npc商店");
  TalkAt(510, kTalkNpc);
  JoinCamp();

  using S = Model::Task::TaskStateType;
  using T = Config::Task::TaskType;
  struct Row {
    const char* what;
    S state;
    T type;
    int32_t npc;
    int32_t talk;
    std::string want;
    bool needGo;
  };
  const std::vector<Row> rows = {
      {"acceptable at its NPC", S::任务可接受, T::主线, kTalkNpc, 510, "walk 3 0 4 map 1 room 7 stop 2 arrive; ", true},
      {"acceptable without NPC", S::任务可接受, T::主线, 0, 510, "sent 70004; ", false},
      {"acceptable without talk", S::任务可接受, T::主线, kTalkNpc, 0, "sent 70004; ", false},
      // No family-task NPC in the table or on the map: the zero point on map 1.
      {"family", S::任务可提交, static_cast<T>(13), 0, 0, "walk 0 0 0 map 1 room 0 stop 2 arrive; ", true},
      {"trial", S::任务可提交, static_cast<T>(12), 0, 0, "walk -6 0 2 map 1 room 0 stop 2 arrive; ", true},
      {"security", S::任务可提交, static_cast<T>(7), 0, 0, "walk 0 0 0 map 5 room 0 stop 2 arrive; ", true},
      {"other at its NPC", S::任务可提交, T::主线, kTalkNpc, 510, "walk 3 0 4 map 1 room 7 stop 2 arrive; ", true},
      {"other, its NPC missing", S::任务可提交, T::主线, 4444, 510, "sent 70005; ", false},
      {"other without NPC or talk", S::任务可提交, T::主线, 0, 0, "sent 70005; ", false},
  };
  int32_t id = 10400;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto task = MakeTask(++id, row.state, row.type);
    if (row.state == S::任务可接受) {
      task->AcceptNpcId = row.npc;
      task->AcceptTalkid = row.talk;
    } else {
      task->SubmitNpcId = row.npc;
      task->ComplateTalkid = row.talk;
    }
    bool needGo = false;
    EXPECT_EQ(Pursue(task, row.want, &needGo), row.want);
    EXPECT_EQ(needGo, row.needGo);
  }
  // A hand-in without NPC but with its talk shows the talk at once.
  auto task = MakeTask(10499, S::任务可提交);
  task->ComplateTalkid = 510;
  TaskGotoPath::BeginTask(task)->GoToTask();
  ASSERT_NE(Talk()._currSpeak, nullptr);
  EXPECT_EQ(Talk()._currSpeak->talk_id, 510);
}

TEST_F(TaskGotoPathTest, OnePursuitWithinASecondOfItsLastIsHeldBackAndEachTapIsItsOwn) {
  auto task = TaskWith(10501, {7, 301});
  auto info = TaskGotoPath::BeginTask(task);
  info->GoToTask();
  info->GoToTask();
  EXPECT_EQ(MapPath::Recorded().size(), 1u);
  // A tap makes a pursuit of its own: not held back by the first.
  TaskGotoPath::BeginTask(task)->GoToTask();
  EXPECT_EQ(MapPath::Recorded().size(), 2u);
  StepFrames(31);
  info->GoToTask();
  EXPECT_EQ(MapPath::Recorded().size(), 3u);
}

TEST_F(TaskGotoPathTest, TheTalkShowsOnArrivalOnlyWithTheHudFocused) {
  // The talk's NPC on the map: the walk carries the talk.
  Push(9002, *Config::NPCData::GetNPCData(kTalkNpc), 3, 4);
  auto task = TaskWith(10601, {5, 501});
  TaskGotoPath::BeginTask(task)->GoToTask();
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  const auto journey = MapPath::Recorded()[0];

  // Another window over the HUD: no talk.
  Windows().CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter")->Open();
  ASSERT_TRUE(Pump([] { return Windows().GetWindow("WinShopCenter") != nullptr; }));
  journey.Arrive();
  EXPECT_EQ(Talk()._currSpeak, nullptr);

  CloseAll();
  ASSERT_EQ(Windows().FocusNormalWin(), Windows().GetWindow("WinHome"));
  journey.Arrive();
  ASSERT_NE(Talk()._currSpeak, nullptr);
  EXPECT_EQ(Talk()._currSpeak->talk_id, 501);
  EXPECT_EQ(Talk()._currTask, task);
}

TEST_F(TaskGotoPathTest, ACollectionOnTheFieldMapIsReachedWithItsStopDistanceAndStartsCollecting) {
  AllowError("collection");  // the test point loads no model
  auto row = std::make_shared<Config::CollectionData>(*Config::CollectionData::GetCollection(601));
  row->Scenes = 1;
  row->collection_time = 5;
  row->region = Config::Array<Config::Array<float>>{Config::Array<float>{2, 6, 1, 1.5f}};
  Config::CollectionData::CollectionDataConfigDic.Set(601, row);
  Collection::CreateCollectionsUpTo(row, 1);
  ASSERT_EQ(Collection::mapCollections[601].size(), 1u);
  Collection* point = Collection::mapCollections[601][0].get();
  Step();

  auto task = TaskWith(10701, {9, 601});
  TaskGotoPath::BeginTask(task)->GoToTask();
  // The walk starts after half a second.
  EXPECT_TRUE(MapPath::Recorded().empty());
  StepFrames(16);
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  const auto journey = MapPath::Recorded()[0];
  EXPECT_EQ(Outcome(Windows()._winInfoList, Tips().size()), "walk 2 0 1 map 0 room 0 stop 1.5 arrive; ");
  journey.Arrive();
  EXPECT_FALSE(point->OnCollectionRoutine.empty());
}

TEST_F(TaskGotoPathTest, ATalkThatLeadsIntoGatheringWalksToTheGatherPoint) {
  AllowError("collection");  // the test point loads no model
  auto row = std::make_shared<Config::CollectionData>(*Config::CollectionData::GetCollection(601));
  row->Scenes = 1;
  row->region = Config::Array<Config::Array<float>>{Config::Array<float>{2, 6, 1, 1.5f}};
  Config::CollectionData::CollectionDataConfigDic.Set(601, row);
  Collection::CreateCollectionsUpTo(row, 1);
  Step();
  TaskWith(10702, {9, 601});
  // As the task talk's gather step says it; an unknown task or point walks nowhere.
  AllowError("没有此采集物");
  Messenger::Broadcast(TaskTalk::kTrackCollectionEvent, int32_t{10799}, int32_t{601});
  Messenger::Broadcast(TaskTalk::kTrackCollectionEvent, int32_t{10702}, int32_t{699});
  Messenger::Broadcast(TaskTalk::kTrackCollectionEvent, int32_t{10702}, int32_t{601});
  StepFrames(16);
  EXPECT_EQ(Outcome(Windows()._winInfoList, Tips().size()), "walk 2 0 1 map 0 room 0 stop 1.5 arrive; ");
}

TEST_F(TaskGotoPathTest, AChestIsOpenedOnArrival) {
  if (!engine::ComponentRegistry::Find("WinChestDetail"))
    engine::ComponentRegistry::Register<ChestDetailStandIn>("WinChestDetail");
  auto explore = std::make_shared<Model::Explore>(Pb::Probe());
  if (!explore->chestInfo) explore->chestInfo = std::make_unique<Model::ChestInfo>(Pb::ChestInfo());
  Model::User::Me->m_ExploreData = explore;
  auto row = Config::ChestItem::GetChestItemById(901);
  row->region = {2, 1};
  auto* object = engine::SceneObject::Create("chest");
  object->SetPosition({2, 0, 1});
  object->AddComponent<Chest>()->Init(row);
  Step();

  TaskGotoPath::BeginTask(TaskWith(10801, {93, 901}))->GoToTask();
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  MapPath::Recorded()[0].Arrive();
  EXPECT_TRUE(Pump([&] { return Listed("WinChestDetail") != nullptr; }, 5));
}

TEST_F(TaskGotoPathTest, TheMysteryShopPurchaseWorksOnACopyOfTheStoreRow) {
  auto store = std::make_shared<Config::StoreShopData>();
  store->item_id = 61;
  store->cost = {1, 2, 0};  // free: affordable
  store->buy_num = 9;
  Config::StoreShopData::StoreShopDataConfigsDicByItemID.Set(61, store);
  auto info = TaskGotoPath::BeginTask(TaskWith(10901, {200, 61, 3}));
  WindowManager::StartOnMain(
      TaskGotoPath::TaskInfo::LateOpenMysteryshop(info, info->currTaskData()->TaskProcessTargetList[0]));
  ASSERT_TRUE(Pump([] { return Listed("WinMysteryShopItemInforSingle") != nullptr; }, 20));
  const auto* row = std::any_cast<std::shared_ptr<Config::StoreShopData>>(&Listed("WinMysteryShopItemInforSingle")->Param());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ((*row)->buy_num, 3);
  EXPECT_EQ(store->buy_num, 9);

  // A currency the player lacks: the question's OK opens the get-way window
  // with that currency's item, as the window takes it.
  store->cost = {1, 7, 500};
  WindowManager::StartOnMain(
      TaskGotoPath::TaskInfo::LateOpenMysteryshop(info, info->currTaskData()->TaskProcessTargetList[0]));
  ASSERT_TRUE(Pump([] { return !Windows()._winMsgBoxs.empty(); }, 20));
  Windows()._winMsgBoxs.back()->OnClickOK();
  ASSERT_TRUE(Pump([] { return Listed("WinGetWay") != nullptr; }, 20));
  const auto* way = std::any_cast<std::vector<int32_t>>(&Listed("WinGetWay")->Param());
  ASSERT_NE(way, nullptr);
  EXPECT_EQ(*way, std::vector<int32_t>{7});
  Config::StoreShopData::StoreShopDataConfigsDicByItemID.Clear();
}

TEST_F(TaskGotoPathTest, AWindowWaitRunsOnItsOwnerAndKeepsPollingForTheFamilyWindow) {
  auto info = TaskGotoPath::BeginTask(TaskWith(11001, {75, 0}));
  auto* owner = engine::SceneObject::Create("row")->AddComponent<RowOwner>();
  auto wait = info->StartWaitWinOpen(26, 3, 2, owner);
  EXPECT_TRUE(wait.IsRunning());
  // A second start of the same TaskInfo within a second does nothing; a new
  // TaskInfo's start runs.
  auto again = info->StartWaitWinOpen(26, 3, 2, owner);
  auto fresh = TaskGotoPath::BeginTask(info->currTaskData())->StartWaitWinOpen(26, 3, 2, owner);
  Step();
  EXPECT_FALSE(again.IsRunning());
  EXPECT_TRUE(fresh.IsRunning());
  // No family window: the wait goes on polling, two minutes on.
  StepFrames(120 * 30);
  EXPECT_TRUE(wait.IsRunning());
  EXPECT_TRUE(fresh.IsRunning());
  // Ended with its owner.
  auto other = TaskGotoPath::BeginTask(info->currTaskData())->StartWaitWinOpen(26, 2, 2, owner);
  EXPECT_TRUE(other.IsRunning());
  engine::DestroyImmediate(owner->gameObject());
  EXPECT_FALSE(other.IsRunning());
}

// The real path service on the sample map: the sample's hand-in talk task
// walks to its NPC and the talk opens there.
TEST_F(TaskGotoPathTest, TheSampleTalkTaskWalksToItsNpcAndTheTalkOpens) {
  MapPath::StopRecording();
  Config::ConfigManager::Load<Config::NPCData>(false);
  Config::ConfigManager::Load<Config::TaskSpeak>(false);
  auto npc = Config::NPCData::GetNPCData(2150);
  ASSERT_NE(npc, nullptr);
  ASSERT_EQ(npc->npc_map, 1);
  auto task = MakeTask(9101, Model::Task::任务可提交, Config::Task::主线);
  task->SubmitNpcId = 2150;
  task->ComplateTalkid = 9101;
  TaskGotoPath::BeginTask(task)->GoToTask();
  ASSERT_TRUE(Pump([] { return Talk()._currSpeak != nullptr; }, 900))
      << "at " << Me()->position().x << " " << Me()->position().z;
  EXPECT_EQ(Talk()._currSpeak->talk_id, 9101);
  EXPECT_LT(Vector3::Distance(Me()->position(), npc->Position()), 2.5f);
}

}  // namespace
}  // namespace taskpath
