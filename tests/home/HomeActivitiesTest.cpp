// [home][activities] The HUD's activity entries on the sample package's
// "homeui"/"home", logged in on the fake game server (player level 20): the
// carnival and sale buttons with their drop-downs, the single buttons and
// their reuse, the hand-over of other groups to the notification row, the
// clicks by activity kind, and the time-limited button with its queue.
// Activities reach the HUD through the activity controller the client
// registers (HudPlugs::Register), as its peers hand them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/CharacterManager.h"
#include "model/Family.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "fixtures/http/UpdateServer.h"
#include "home/HomeActivities.h"
#include "home/HudPlugs.h"
#include "home/WinApplyChat.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "model/FeatureRecords.h"
#include "model/Task.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/NDCGashapon.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/common/NDCAccount.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "tables/ActivityTables.h"
#include "tables/CampTables.h"
#include "tables/BossTables.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using State = Model::DynamicActivity::State;
using Activity = std::shared_ptr<Model::DynamicActivity>;

// What the fake activities can claim: (activity id, part) pairs; every
// fake has the parts 11, 12 and 13 (a continuous recharge's tiers).
std::set<std::pair<int32_t, int32_t>> claims;

class FakeActivity : public Model::DynamicActivity {
 public:
  Config::Ptr<Config::Task> GetTaskById(int32_t) const override { return nullptr; }
  Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t) const override { return nullptr; }
  bool HasClaimable(int32_t part) const override { return claims.count({id, part}) > 0; }
  std::vector<int32_t> ClaimableParts() const override { return {11, 12, 13}; }
};

Activity Make(int32_t id, int32_t group, int32_t type = 3, State state = State::Start, std::string icon = {}) {
  auto activity = std::make_shared<FakeActivity>();
  activity->id = id;
  activity->activityType = group;
  activity->type = type;
  activity->state = state;
  activity->name = "act" + std::to_string(id);
  activity->icon = std::move(icon);
  activity->endTime = 4102444800;  // far ahead
  return activity;
}

Pb::Activity_Open_Notify Open(int32_t type, int64_t start = 0, int64_t end = 0, std::string data = {}) {
  Pb::Activity_Open_Notify notice;
  notice.set_type(type);
  notice.set_starttime(start);
  notice.set_endtime(end);
  notice.set_data(std::move(data));
  return notice;
}

Pb::Activity_Closed_Notify Closed(int32_t type, std::string data = {}) {
  Pb::Activity_Closed_Notify notice;
  notice.set_type(type);
  notice.set_data(std::move(data));
  return notice;
}

std::string BossData(int32_t bossId) {
  Pb::WorldBoss_OpenData boss;
  boss.mutable_bossdata()->set_bossid(bossId);
  return boss.SerializeAsString();
}

std::string DropData(int32_t npc, int32_t city) {
  Pb::AirDrop_OpenData drop;
  drop.set_npcid(npc);
  drop.set_cityid(city);
  return drop.SerializeAsString();
}

class HomeActivitiesTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    RosterWindowTest::SetUp();
    AllowError("创建WinPlug失败");
    // The activities' own windows come with their features: the record is
    // asked for and the missing class logged.
    AllowError("无法找到类型");
    // The camp transport's close writes its error-log line.
    AllowError(NDCActivity::kCampTransOverLog);
    LocalizationData::LoadData("local_zhs");
    // Time-limited kinds: (type, priority, level limit).
    for (auto [type, priority, limit] : {std::tuple{21, 5, 1}, std::tuple{25, 3, 1}, std::tuple{27, 3, 1},
                                         std::tuple{29, 1, 1}, std::tuple{35, 9, 1}, std::tuple{40, 9, 30}}) {
      auto row = std::make_shared<Config::ActivityOverview>();
      row->id = type;
      row->priority = priority;
      row->limit = limit;
      row->name = "kind" + std::to_string(type);
      row->fb_type = {0, 7};
      Config::ActivityOverview::ActivityConfigDic.Set(type, row);
    }
    auto city = std::make_shared<Config::CityData>();
    city->city_id = 8;
    city->city_name = "港口城";
    Config::CityData::CityDataConfigDic.Set(8, city);
    auto boss = std::make_shared<Config::BossBattleData>();
    boss->id = 3;
    boss->copy_name = "深海巨兽";
    Config::BossBattleData::BossbattleDataConfigDic.Set(3, boss);
  }
  void TearDown() override {
    WindowHooks::isBanShuReview = nullptr;
    Config::ActivityOverview::ActivityConfigDic.Clear();
    Config::CityData::CityDataConfigDic.Clear();
    Config::BossBattleData::BossbattleDataConfigDic.Clear();
    RosterWindowTest::TearDown();
  }

  WinHome* OpenHome() {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(int32_t{1}))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return nullptr;
    return WinHome::OpenedHome.get();
  }
  static NDCActivity& Controller() { return *NDCActivity::Instance(); }
  static SceneObject* Node(WinHome* home, const std::string& path) { return home->gameObject()->Find(path); }
  static bool Shown(SceneObject* node) { return node && node->activeInHierarchy(); }
  static std::string TextAt(SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static engine::Vector2 SizeOf(SceneObject* node) { return node->GetComponent<engine::RectTransform>()->sizeDelta(); }
  bool Tap(SceneObject* node) {
    engine::testing::UiDriver tapper(runtime(), kFrameSeconds);
    return tapper.Tap(node);
  }
  size_t Asked(const std::string& type) { return log().Count("无法找到类型:" + type + ","); }
  // The registry as the controller's notices leave it, and their view call.
  void Give(std::vector<Activity> list) {
    Controller().dynamicActivities = std::move(list);
    Controller().UpdateView(NDCActivity::kInitDynamicActivity);
  }
  void Remove(int32_t id) {
    std::erase_if(Controller().dynamicActivities, [id](const Activity& activity) { return activity->id == id; });
    Controller().UpdateView(NDCActivity::kInitDynamicActivity);
  }
  static const char* kGroup;
};

const char* HomeActivitiesTest::kGroup = "MasterControl/RightTop/Up/ButtonGroup/";

// Drop-down sizes by group and count: 120 a column plus 22 below the column
// count, else the full width; 110 a row.
TEST_F(HomeActivitiesTest, DropDownsTakeTheirSizeFromTheCountAndTheButtonNamesTheGroup) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  struct Case {
    int32_t group;
    int count;
    float w, h;
  };
  const Case cases[] = {{1, 2, 262, 110}, {1, 5, 502, 220}, {2, 3, 382, 110}, {2, 6, 742, 110}, {2, 7, 742, 220}};
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group) + " x" + std::to_string(c.count));
    std::vector<Activity> list;
    for (int i = 0; i < c.count; ++i) list.push_back(Make(100 + i, c.group));
    Give(list);
    const std::string button = std::string(kGroup) + (c.group == 1 ? "BT_ServerCarnival" : "BT_TimeLimitSale");
    const std::string panel = button + (c.group == 1 ? "/CarnivalDown" : "/TimeLimitDown");
    EXPECT_EQ(TextAt(Node(home, button + "/Text")),
              Localization::GetString(c.group == 1 ? "-1000008" : "-1000007").value_or("?"));
    EXPECT_EQ(SizeOf(Node(home, panel)), (engine::Vector2{c.w, c.h}));
    EXPECT_EQ(SizeOf(Node(home, panel + "/bg0")), (engine::Vector2{c.w / 2 - 11, c.h}));
    EXPECT_EQ(SizeOf(Node(home, panel + "/bg1")).y, c.h + 8);
    // One copy per activity, named by its id, besides the kept template.
    SceneObject* bg = Node(home, panel + "/bg");
    ASSERT_EQ(bg->childCount(), c.count + 1);
    EXPECT_NE(bg->Find("101"), nullptr);
    // The button toggles its drop-down; a copy opens its activity.
    EXPECT_FALSE(Shown(Node(home, panel)));
    ASSERT_TRUE(Tap(Node(home, button)));
    ASSERT_TRUE(Shown(Node(home, panel)));
    const size_t before = Asked("WinTrainRoad");
    ASSERT_TRUE(Tap(bg->Find("100")));
    EXPECT_EQ(Asked("WinTrainRoad"), before + 1);
    EXPECT_FALSE(Shown(Node(home, panel)));
  }
}

TEST_F(HomeActivitiesTest, AGroupOfOneIsTheButtonItselfAndOtherGroupsGoToTheRowOnceItIsThere) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // Kind 5 (carve diamond) alone in the carnival group; groups 4 and 9 go
  // to the notification row, in arrival order.
  Give({Make(7, 4), Make(1, 1, 5), Make(8, 9)});
  const std::string button = std::string(kGroup) + "BT_ServerCarnival";
  EXPECT_EQ(TextAt(Node(home, button + "/Text")), "act1");
  ASSERT_TRUE(Tap(Node(home, button)));
  EXPECT_EQ(Asked("WinCarveDiamond"), 1u);
  EXPECT_FALSE(Shown(Node(home, button + "/CarnivalDown")));
  EXPECT_FALSE(Shown(Node(home, std::string(kGroup) + "BT_TimeLimitSale")));

  // The notification row shows the rest as its activity items, the last
  // handed over first.
  auto* row = home->GetWinPlug<WinApplyChat>();
  ASSERT_NE(row, nullptr);
  auto items = [&] {
    std::vector<std::string> names;
    SceneObject* list = row->gameObject()->Find("bg/btn_list");
    for (int i = 0; list && i < list->childCount(); ++i)
      if (SceneObject* child = list->GetChild(i); child->name().starts_with("Activity_") && child->activeSelf())
        names.push_back(child->name());
    return names;
  };
  ASSERT_TRUE(StepUntil([&] { return items().size() == 2; }, 30));
  EXPECT_EQ(items(), (std::vector<std::string>{"Activity_8", "Activity_7"}));
  // Every rebuild hands the rest over again; without a rest the row drops
  // its activity items.
  Remove(7);
  ASSERT_TRUE(StepUntil([&] { return items() == std::vector<std::string>{"Activity_8"}; }, 30));
  Remove(8);
  ASSERT_TRUE(StepUntil([&] { return items().empty(); }, 30));
}

TEST_F(HomeActivitiesTest, SingleButtonsAreReusedInOrderAndEndedKindsFollowTheirRule) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Give({Make(1, 3), Make(2, 3), Make(3, 3)});
  const HomeActivities* state = home->Activities();
  ASSERT_EQ(state->entries.size(), 3u);
  std::vector<SceneObject*> first;
  for (const auto& [entry, activity] : state->entries) first.push_back(entry.get());
  EXPECT_EQ(TextAt(first[0]->Find("name")), "act1");
  // After a second the state texts show: an ended activity reads red.
  Give({Make(4, 3, 6, State::End), Make(5, 3, 3, State::End)});
  ASSERT_EQ(state->entries.size(), 2u);
  EXPECT_EQ(state->entries[0].first.get(), first[0]);
  EXPECT_EQ(state->entries[1].first.get(), first[1]);
  EXPECT_FALSE(first[2]->activeSelf());
  EXPECT_EQ(TextAt(first[0]->Find("name")), "act4");
  ASSERT_TRUE(StepUntil([&] { return TextAt(first[0]->Find("Desc")).find("#FD313B") != std::string::npos; }, 90));

  // The first copy made lies on top: the ended recharge activity. Its tap
  // opens nothing and leaves an open drop-down as it is.
  Give({Make(4, 3, 6, State::End)});
  SceneObject* sale = Node(home, std::string(kGroup) + "BT_TimeLimitSale/TimeLimitDown");
  sale->SetActive(true);
  ASSERT_TRUE(Tap(first[0]));
  EXPECT_EQ(Asked("WinAccumulateRecharge"), 0u);
  EXPECT_TRUE(sale->activeSelf());
  // An ended training road still opens.
  Give({Make(5, 3, 3, State::End)});
  ASSERT_TRUE(Tap(first[0]));
  EXPECT_EQ(Asked("WinTrainRoad"), 1u);
  EXPECT_FALSE(sale->activeSelf());
  // A running recharge activity opens; one gone from the controller since
  // the build opens nothing.
  Give({Make(6, 3, 6)});
  ASSERT_TRUE(Tap(first[0]));
  EXPECT_EQ(Asked("WinAccumulateRecharge"), 1u);
  Controller().dynamicActivities.clear();
  home->CreateDynamicActivity(state->entries[0].second);
  EXPECT_EQ(Asked("WinAccumulateRecharge"), 1u);
}

// The time-limited button: priorities, switch, close, the full list, a
// repeated notice, review mode and the level limit.
TEST_F(HomeActivitiesTest, TheTimeLimitedButtonShowsTheHighestPriorityAndQueuesTheRest) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // The list is asked for once the mini map is there.
  EXPECT_TRUE(StepUntil([] { return Controller().listRequests >= 1; }, 30));
  // And again after every entry into the game.
  const int asked = Controller().listRequests;
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_EQ(Controller().listRequests, asked + 1);
  const HomeActivities* state = home->Activities();
  SceneObject* button = Node(home, "UnlockFunctionPos/timeLimit");
  SceneObject* sw = button->Find("switch");
  auto shownType = [&] { return state->nowShow ? state->nowShow->type() : 0; };
  auto queued = [&] {
    std::vector<int32_t> types;
    for (const auto& r : state->waiting) types.push_back(r.type());
    return types;
  };

  Controller().RecTimelimitActivityOpen(Open(25, 0, 0, DropData(70, 8)));
  EXPECT_EQ(shownType(), 25);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(sw->activeSelf());
  // The air drop's city replaces the time span.
  EXPECT_EQ(TextAt(button->Find("desc")), "港口城");
  EXPECT_FALSE(button->Find("time")->activeSelf());
  EXPECT_TRUE(home->isLimitTimeActiOpen);

  Controller().RecTimelimitActivityOpen(Open(27));  // equal priority: only "switch"
  EXPECT_EQ(shownType(), 25);
  EXPECT_TRUE(sw->activeSelf());
  EXPECT_EQ(queued(), (std::vector<int32_t>{27}));
  Controller().RecTimelimitActivityOpen(Open(21, 0, 0, BossData(3)));  // higher: takes the button
  EXPECT_EQ(shownType(), 21);
  EXPECT_EQ(queued(), (std::vector<int32_t>{27, 25}));
  EXPECT_EQ(TextAt(button->Find("desc")), "深海巨兽");
  Controller().RecTimelimitActivityOpen(Open(40));  // above the player's level: dropped
  EXPECT_EQ(queued(), (std::vector<int32_t>{27, 25}));

  // A repeated notice is queued like any other: the queue grows; a close
  // takes the first of the two.
  Controller().RecTimelimitActivityOpen(Open(27, 3600, 7200));
  ASSERT_EQ(queued(), (std::vector<int32_t>{27, 25, 27}));
  EXPECT_EQ(state->waiting[2].endtime(), 7200);
  Controller().RecTimelimitActivityClose(Closed(27));
  ASSERT_EQ(queued(), (std::vector<int32_t>{25, 27}));
  EXPECT_EQ(state->waiting[1].endtime(), 7200);

  // Switch rotates through them all.
  ASSERT_TRUE(Tap(sw));
  EXPECT_EQ(shownType(), 25);
  EXPECT_EQ(queued(), (std::vector<int32_t>{27, 21}));
  // Closing a queued one leaves the button; closing the shown one brings
  // the first queued.
  Controller().RecTimelimitActivityClose(Closed(25, DropData(71, 8)));  // another air drop: no match
  EXPECT_EQ(shownType(), 25);
  EXPECT_EQ(queued(), (std::vector<int32_t>{27, 21}));
  Controller().RecTimelimitActivityClose(Closed(27));
  EXPECT_EQ(shownType(), 25);
  EXPECT_EQ(queued(), (std::vector<int32_t>{21}));
  EXPECT_TRUE(sw->activeSelf());
  // The first queued record is shown while still queued, then leaves the
  // queue: "switch" stays on it, and a tap on it shows the same record again.
  Controller().RecTimelimitActivityClose(Closed(25, DropData(70, 0)));
  EXPECT_EQ(shownType(), 21);
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(sw->activeSelf());
  ASSERT_TRUE(Tap(sw));
  EXPECT_EQ(shownType(), 21);
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(sw->activeSelf());
  Pb::WorldBoss_CloseData gone;
  gone.set_bossid(3);
  Controller().RecTimelimitActivityClose(Closed(21, gone.SerializeAsString()));
  EXPECT_EQ(shownType(), 0);
  EXPECT_FALSE(button->activeSelf());

  // The full list replaces both, in order and by priority.
  Controller().RecTimelimitActivityOpen(Open(29));
  Pb::Activity_GetOpenDatas_Response all;
  *all.add_data() = Open(27, 1700000000, 1700003600);
  *all.add_data() = Open(35);
  Controller().RecActivityDatas(all);
  EXPECT_EQ(shownType(), 35);
  EXPECT_EQ(queued(), (std::vector<int32_t>{27}));

  // Review mode shows none.
  WindowHooks::isBanShuReview = [] { return true; };
  Controller().RecActivityDatas(all);
  EXPECT_EQ(shownType(), 0);
  EXPECT_TRUE(queued().empty());
}

// Two air drops of one NPC and one time span but different cities: the one
// that takes the button leaves the queue, and the switch then brings the
// other.
TEST_F(HomeActivitiesTest, ARecordTakingTheButtonLeavesTheQueueAndNotItsLookAlike) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  SceneObject* button = Node(home, "UnlockFunctionPos/timeLimit");
  SceneObject* desc = button->Find("desc");
  Controller().RecTimelimitActivityOpen(Open(35));
  Controller().RecTimelimitActivityOpen(Open(29));
  Controller().RecTimelimitActivityOpen(Open(25, 0, 0, DropData(70, 8)));  // queued behind 35
  Controller().RecTimelimitActivityClose(Closed(35));                      // 29 shows
  ASSERT_FALSE(desc->activeSelf());
  // The drop of another city outranks 29 and takes the button.
  Controller().RecTimelimitActivityOpen(Open(25, 0, 0, DropData(70, 0)));
  EXPECT_FALSE(desc->activeSelf());
  EXPECT_TRUE(button->Find("time")->activeSelf());
  ASSERT_TRUE(Tap(button->Find("switch")));
  EXPECT_TRUE(desc->activeSelf());
  EXPECT_EQ(TextAt(desc), "港口城");
}

// The family battle's prompt shows at most once a run, for a player with
// the battle's level who is not in the battle: on the battle's notice or on
// the HUD's family-battle refresh while the battle is open.
TEST_F(HomeActivitiesTest, TheFamilyBattlePromptOpensOnceOnItsNoticeOrItsRefreshAtItsLevel) {
  SceneObject* body = SceneObject::Create("Player-1");
  Player* me = body->AddComponent<Player>();
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(me);
  // Inside the battle the HUD adds the battle panel, whose class the family
  // windows bring.
  AllowError("WinGuildBattle");
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Config::ActivityOverview::ActivityConfigDic.Get(29)->limit = 25;
  const auto refresh = [] { Messenger::Broadcast(Model::kGuildBattleStateEvent); };
  const auto notice = [] { Controller().RecTimelimitActivityOpen(Open(29)); };
  struct Case {
    const char* what;
    std::function<void()> trigger;
    bool open, inBattle;
    int32_t level;
    size_t asked;  // prompts asked for so far
  };
  const Case cases[] = {
      {"a refresh while the battle is closed", refresh, false, false, 30, 0},
      {"a refresh below the battle's level", refresh, true, false, 24, 0},
      {"a refresh inside the battle", refresh, true, true, 30, 0},
      {"a refresh at the battle's level", refresh, true, false, 25, 1},
      {"a second refresh", refresh, true, false, 30, 1},
      {"the notice after the prompt", notice, true, false, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NDCActivity::GuildBattleOpen = c.open;
    me->SetIsInFamilyBattle(c.inBattle);
    Model::User::Me->m_Lv = c.level;
    c.trigger();
    StepFrames(2);
    EXPECT_EQ(Asked("WinGuildStart"), c.asked);
    EXPECT_EQ(HomeActivities::guildStartIsShow, c.asked == 0);
  }
  // A new run's flag: the notice alone opens it too, below the level not.
  HomeActivities::guildStartIsShow = true;
  NDCActivity::GuildBattleOpen = false;
  me->SetIsInFamilyBattle(false);
  Model::User::Me->m_Lv = 24;
  notice();
  StepFrames(2);
  EXPECT_EQ(Asked("WinGuildStart"), 1u);
  Controller().RecTimelimitActivityClose(Closed(29));
  Model::User::Me->m_Lv = 25;
  notice();
  StepFrames(2);
  EXPECT_EQ(Asked("WinGuildStart"), 2u);
  EXPECT_FALSE(HomeActivities::guildStartIsShow);

  HomeActivities::guildStartIsShow = true;
  NDCActivity::GuildBattleOpen = false;
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(body);
}

TEST_F(HomeActivitiesTest, TheTimeSpanIsLocalHoursAndMinutesAndAMissingBossIsLogged) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  SceneObject* button = Node(home, "UnlockFunctionPos/timeLimit");
  const engine::DateTime start = Qz::Tools::TimeFromUnixstamp(1700000000);
  const engine::DateTime end = Qz::Tools::TimeFromUnixstamp(1700000000 + 65 * 60);
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  Controller().RecTimelimitActivityOpen(Open(27, 1700000000, 1700000000 + 65 * 60));
  EXPECT_EQ(TextAt(button->Find("time")),
            two(start.Hour()) + ":" + two(start.Minute()) + "-" + two(end.Hour()) + ":" + two(end.Minute()));
  EXPECT_TRUE(button->Find("time")->activeSelf());
  EXPECT_FALSE(button->Find("desc")->activeSelf());
  // An air drop in an unknown city shows the time span.
  Controller().RecTimelimitActivityClose(Closed(27));
  Controller().RecTimelimitActivityOpen(Open(25, 0, 0, DropData(70, 99)));
  EXPECT_TRUE(button->Find("time")->activeSelf());
  EXPECT_FALSE(button->Find("desc")->activeSelf());
  ExpectError("世界BOSS 77 未找到");
  Controller().RecTimelimitActivityOpen(Open(21, 0, 0, BossData(77)));
  EXPECT_EQ(home->Activities()->nowShow->type(), 21);
}

// A tap on the time-limited button: the camp fight asks for a camp, the
// camp escort for camp data and an escort task to take.
TEST_F(HomeActivitiesTest, TappingTheTimeLimitedButtonAnswersByTheActivitysKind) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  SceneObject* button = Node(home, "UnlockFunctionPos/timeLimit");
  auto tipped = [&](const char* id) {
    const std::string text = Localization::GetString(id).value_or("?");
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  };
  Controller().RecTimelimitActivityOpen(Open(35));
  ASSERT_TRUE(Tap(button));
  EXPECT_TRUE(tipped("-300004"));

  Controller().RecTimelimitActivityClose(Closed(35));
  Config::ActivityOverview::GetItem(27)->fb_type = {0, 23};
  Model::User::Me->m_CampData.reset();
  Controller().RecTimelimitActivityOpen(Open(27));
  ASSERT_TRUE(Tap(button));
  EXPECT_TRUE(tipped("-300002"));
  Pb::UserCampData record;
  record.set_campid(1);
  record.mutable_transportdata();
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(record);
  EXPECT_FALSE(tipped("-300003"));
  ASSERT_TRUE(Tap(button));
  EXPECT_TRUE(tipped("-300003"));
}

// The escort's three refusals stay up for five seconds, not the ordinary
// three.
TEST_F(HomeActivitiesTest, TheEscortsRefusalsStayUpForFiveSeconds) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  SceneObject* button = Node(home, "UnlockFunctionPos/timeLimit");
  auto& constants = Config::CampEscortConstantData::CampEscortConstantDataConfigDic;
  const auto savedConstants = constants;
  auto limit = std::make_shared<Config::CampEscortConstantData>();
  limit->escort_max = 3;
  constants.Clear();
  constants.Set(3, limit);
  Config::ActivityOverview::GetItem(27)->fb_type = {0, 23};
  Controller().RecTimelimitActivityOpen(Open(27));
  auto escort = [](int32_t count) {
    Pb::UserCampData record;
    record.set_campid(1);
    record.mutable_transportdata();
    Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(record);
    Model::User::Me->m_CampData->CampTransportData->Count = count;
  };
  struct Case {
    const char* name;
    std::function<void()> state;
    std::string tip;
  };
  const Case cases[] = {
      {"no camp data", [] { Model::User::Me->m_CampData.reset(); }, Localization::GetString("-300002").value_or("?")},
      {"escorts used up", [&] { escort(4); }, Qz::Format(Localization::GetString("-300022").value_or("?"), 3)},
      {"no escort task for the line", [&] { escort(3); }, Localization::GetString("-300003").value_or("?")},
  };
  auto shown = [this](const std::string& text) {
    const auto tips = TipTexts();
    return std::count(tips.begin(), tips.end(), text);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.state();
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(shown(c.tip), 1) << testing::PrintToString(TipTexts());
    StepFrames(static_cast<int>(4.5 / kFrameSeconds));
    EXPECT_EQ(shown(c.tip), 1) << "still up after 4.5 s";
    StepFrames(static_cast<int>(1 / kFrameSeconds));
    EXPECT_EQ(shown(c.tip), 0) << "gone after 5 s";
  }
  constants = savedConstants;
}

// The first mystery gacha comes after a draw only while its reward waits
// and before its end; the first-recharge button gives way to the recharge
// centre once claimed or in review mode.
TEST_F(HomeActivitiesTest, TheFirstGachaAndTheRechargeEntriesOpenTheirWindowsByTheirRules) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  NetDataController* gashapon = NetDataControllerManager::Singleton().GetModel(NDCType::NDCGashapon);
  const double now = Qz::Tools::ServerTime();
  struct Case {
    bool waiting;
    int64_t end;
    size_t opened;
  };
  size_t expected = 0;
  for (const Case& c : {Case{true, static_cast<int64_t>(now) + 600, 1}, Case{false, static_cast<int64_t>(now) + 600, 0},
                        Case{true, static_cast<int64_t>(now) - 1, 0}}) {
    Pb::GashaponData data;
    data.mutable_mysteryinfo()->set_cangetfirstopengashaponreward(c.waiting);
    data.mutable_mysteryinfo()->set_endtime(c.end);
    Model::User::Me->InitGashaponData(data);
    gashapon->UpdateView(NDCGashapon::kOpenWinFirstGashapon, std::shared_ptr<const Pb::GashaponLot_Response>());
    expected += c.opened;
    EXPECT_EQ(Asked("WinFirstGashaponLlimitActivity"), expected) << c.waiting << " " << c.end;
  }

  home->InitFirstRecharge();
  EXPECT_EQ(Asked("WinFirstRecharge"), 1u);
  WindowHooks::isBanShuReview = [] { return true; };
  home->InitFirstRecharge();
  EXPECT_EQ(Asked("WinFirstRecharge"), 1u);
  EXPECT_EQ(Asked("WinReCharge"), 1u);
}

// Icons come from the resource server; a bad one leaves its entry without
// an icon and logs once.
TEST_F(HomeActivitiesTest, IconsLoadOnlyAsWebPictures) {
  fixtures::UpdateServer server((persistentFolder() / "server").string());
  WindowHooks::resourceUrlBase = [&server] { return server.baseUrl(); };
  engine::PixelTexture2D red("red", 4, 4);
  std::vector<engine::Color> pixels(16, engine::Color{1, 0, 0, 1});
  red.SetPixels(pixels);
  const std::vector<uint8_t> png = red.EncodeToPNG();
  server.WriteFile("icons/good.png", std::string(png.begin(), png.end()));
  server.WriteFile("icons/cut.png", std::string(png.begin(), png.begin() + png.size() / 2));
  std::string huge(std::string(png.begin(), png.end()));
  huge.resize(huge.size() + (5u << 20), '\0');
  server.WriteFile("icons/huge.png", huge);
  ExpectError(WinBase::kNotWebPicture);
  ExpectError("downloading_res_fail");

  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Give({Make(1, 3, 3, State::Start, "icons/good.png"), Make(2, 3, 3, State::Start, "file:///etc/passwd"),
        Make(3, 3, 3, State::Start, "icons/cut.png"), Make(4, 3, 3, State::Start, "icons/huge.png")});
  const HomeActivities* state = home->Activities();
  auto icon = [&](size_t i) { return state->entries[i].first->Find("Icon")->GetComponent<engine::RawImage>(); };
  for (int i = 0; i < 400 && (log().Count("downloading_res_fail") < 1 || !icon(3)->texture()); ++i) {
    engine::WebRequest::WaitForActivity(20);
    StepFrames(1);
  }
  StepFrames(5);
  EXPECT_NE(icon(0)->texture(), nullptr);
  EXPECT_NE(icon(3)->texture(), nullptr);  // big, and still a picture
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(icon(i)->texture(), nullptr) << i;
    EXPECT_EQ(icon(i)->color().a, 0) << i;
  }
  EXPECT_EQ(log().Count(WinBase::kNotWebPicture), 1u);
  EXPECT_EQ(log().Count("downloading_res_fail"), 1u);
  EXPECT_EQ(log().Count(server.baseUrl() + "/icons/cut.png"), 1u);
  WindowHooks::resourceUrlBase = nullptr;
}

// An activity's dot by its kind: each kind listens to its own events and
// asks the activity controller for its kind's claim; a group of several
// lights its button by any member and only the claimable copies.
TEST_F(HomeActivitiesTest, ActivityDotsFollowTheirKindsEventsAndTheGroupDotAnyMember) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  auto wait = [&] { StepFrames(static_cast<int>(1.2 / kFrameSeconds)); };
  auto fire = [](int event) { Messenger::Broadcast(static_cast<GlobalEvent_Type>(event)); };
  auto lit = [&](const std::string& path) {
    SceneObject* dot = Node(home, path + "/RedPoint");
    return dot && dot->activeSelf();
  };
  const std::string carnival = std::string(kGroup) + "BT_ServerCarnival";
  struct Case {
    int32_t type;
    int event;         // one of the kind's events
    int otherEvent;    // an event of another kind, which leaves the dot alone
    int32_t recharge;  // the claimed award of a continuous recharge
  };
  // The family and team kinds (4, 5) answer from their own models
  // (tests/activity/events) and the seven-day road (kind 3) from its own
  // record (tests/activity/trainroad); the recharge kinds from their records.
  const Case cases[] = {{6, 158, 151, 0}, {8, 159, 158, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.type));
    claims.clear();
    Give({Make(40, 1, c.type)});
    wait();
    EXPECT_FALSE(lit(carnival));
    claims.insert({40, c.recharge});
    fire(c.otherEvent);
    wait();
    EXPECT_FALSE(lit(carnival));
    fire(c.event);
    wait();
    EXPECT_TRUE(lit(carnival));
    claims.clear();
    fire(c.event);
    wait();
    EXPECT_FALSE(lit(carnival));
  }
  // Only the first two awards of a continuous recharge count.
  claims = {{40, 13}};
  fire(159);
  wait();
  EXPECT_FALSE(lit(carnival));
  // A kind without a dot never lights.
  claims = {{41, 0}};
  Give({Make(41, 1, 7)});
  fire(151);
  wait();
  EXPECT_FALSE(lit(carnival));

  // Two carnival activities, only the second (a recharge kind) claimable: the button by the group and only that activity's copy.
  claims = {{51, 0}};
  Give({Make(50, 1, 3), Make(51, 1, 6)});
  wait();
  const std::string copies = carnival + "/CarnivalDown/bg/";
  EXPECT_TRUE(lit(carnival));
  EXPECT_FALSE(lit(copies + "50"));
  EXPECT_TRUE(lit(copies + "51"));
  // Claimed: the group's and the kind's events darken both.
  claims.clear();
  fire(151);
  fire(158);
  wait();
  EXPECT_FALSE(lit(carnival));
  EXPECT_FALSE(lit(copies + "51"));
  // A removed activity counts as nothing to claim.
  claims = {{51, 0}};
  fire(151);
  fire(158);
  wait();
  ASSERT_TRUE(lit(carnival));
  Controller().dynamicActivities.pop_back();
  fire(151);
  fire(158);
  wait();
  EXPECT_FALSE(lit(carnival));
  claims.clear();
}

}  // namespace
