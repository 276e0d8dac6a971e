// The world-boss list and its rows, the activity's link argument and the
// NPC challenge's limit check, on real connections (the club boss page is
// tested with the club windows, tests/pvp/clubs).

#include "BossFixture.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"

#include "actors/Npc.h"
#include "engine/sky/SkyWeather.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/activity_records.pb.h"
#include "qz/Tools.h"
#include "support/InertMarkup.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "tables/BossTables.h"
#include "ui/localization/Localization.h"
#include "world/MapPath.h"
#include "battle/boss/NpcChallengeSend.h"
#include "battle/boss/WinLegendBoss.h"
#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "model/Club.h"
#include "model/Team.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace bosstest {
namespace {

namespace M = PbID::Message;

// A boss with 40 of 100 HP left. The tests use state 1 for a boss that is up and 2 for one that is
// down; the return time is the same for all unless a test sets it.
Pb::CommonBossInfo Boss(int32_t id, int32_t state) {
  Pb::CommonBossInfo info;
  info.set_bossid(id);
  info.set_state(state);
  info.set_bosshp(40);
  info.set_bossmaxhp(100);
  info.set_refreshtime(5000);
  return info;
}

class BossListsTest : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t id : {31, 32, 33, 34}) {
      auto row = std::make_shared<Config::BossBattleData>();
      row->id = id;
      row->copy_name = "Boss" + std::to_string(id);
      // The boss id is also the x of its place, so a recorded walk tells which boss it leads to:
      // 32 gives (32, 0, 5).
      row->boss_pathfinding = Config::Array<float>{static_cast<float>(id), 0, 5};
      Config::BossBattleData::BossbattleDataConfigDic.Set(id, row);
    }
    // Lets the tests read the walks a row asks for, and end one themselves with Arrive().
    MapPath::StartRecording();
  }
  void TearDown() override {
    MapPath::StopRecording();
    Config::BossBattleData::BossbattleDataConfigDic.Clear();
    BossFixture::TearDown();
  }
  // The activity controller as the HUD registers it: the list hears its
  // world-boss notices.
  void RegisterTypes() override {
    BossFixture::RegisterTypes();
    NDCActivity::Register();
  }
  WinLegendBoss* OpenList() {
    WindowManager::Instance()->CreateWindow<WinLegendBoss>(WinLegendBoss::kBundle, WinLegendBoss::kFile)->Open();
    // A window that never opens is reported here but doesn't stop the test, and the result is then
    // null.
    EXPECT_TRUE(Pump([] { return WinLegendBoss::Open() != nullptr; }));
    return WinLegendBoss::Open();
  }
  // Waits until the list shows `n` rows, sorted.
  bool RowsShown(WinLegendBoss* list, size_t n) {
    // Both the list's own rows and the children of the group node must number n, so a row still
    // missing from the scene, or one left over there, keeps the wait going. The half second that
    // follows runs only when the wait succeeded and gives the sorting time to finish.
    return Pump([&] { return list->Rows().size() == n && list->gameObject()->Find(kGroup)->childCount() == int(n); }) &&
           (Advance(0.5), true);
  }
  std::vector<int32_t> Order(WinLegendBoss* list) {
    std::vector<int32_t> ids;
    for (auto* row : list->Rows()) ids.push_back(row->BossId());
    return ids;
  }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    return engine::testing::TextAt(root, path);
  }
  // Reads the node's own switch, not its parents'. A path that leads nowhere also gives false, so
  // a renamed node looks the same as a hidden one.
  static bool Shown(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root->Find(path);
    return node && node->activeSelf();
  }
  // Replaces what the server will answer from the next request on. A list already open keeps what
  // it has until it asks again.
  void AnswerList(std::vector<Pb::CommonBossInfo> bosses) {
    auto answer = std::make_shared<Pb::WorldBoss_GetInfos_Response>();
    for (auto& boss : bosses) *answer->add_infos() = boss;
    boss_->SetAnswer(PbID::ToUInt(M::WorldBossGetInfos), answer);
  }
  void AnswerRank(int32_t rank, std::vector<int64_t> users) {
    auto answer = std::make_shared<Pb::WorldBoss_GetBossRankInfo_Response>();
    // A rank of -1 stands for a player who is not ranked. The damage comes from the user id, so
    // user 7 gets 73.5.
    answer->set_rank(rank);
    for (int64_t id : users) {
      auto* row = answer->add_rankdatas();
      row->set_userid(id);
      row->set_dmg(static_cast<double>(id) * 10.5);
    }
    boss_->SetAnswer(PbID::ToUInt(M::WorldBossGetBossRankInfo), answer);
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  static constexpr const char* kGroup = "BG/Content/Mask/BossGroup";
};

// A boss that is down and comes back at `back`, the value by which the down bosses are ordered.
// Both name lists may be left empty.
Pb::CommonBossInfo Down(int32_t id, int64_t back, std::vector<std::string> first = {},
                        std::vector<std::string> last = {}) {
  Pb::CommonBossInfo info = Boss(id, 2);
  info.set_refreshtime(back);
  for (auto& name : first) info.add_firstattnames(name);
  for (auto& name : last) info.add_killernames(name);
  return info;
}

TEST_F(BossListsTest, RowsShowTheStateAndSortUpBossesByIdThenDownBossesByReturn) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::CommonBossInfo up = Boss(34, 1);
  up.set_bosshp(1234);
  up.set_bossmaxhp(5000);
  up.add_firstattnames("Ann");
  up.add_killernames("Bob");
  // The answer's order, 34, 33, 31, 32, matches neither rule. The expected one puts the bosses up
  // first by id, 31 and 34, then the others by return time, 32 at 7000 before 33 at 9000.
  AnswerList({up, Down(33, 9000, {"Cy"}, {"Di"}), Boss(31, 1), Down(32, 7000, {"Ed"}, {})});
  WinLegendBoss* list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(RowsShown(list, 4));
  // The bosses up by id, then those down by return time.
  EXPECT_EQ(Order(list), (std::vector<int32_t>{31, 34, 32, 33}));
  engine::SceneObject* alive = list->Rows()[1]->gameObject();
  EXPECT_EQ(alive->name(), "34");
  EXPECT_EQ(TextAt(alive, "BG/BossNameText"), Text("Boss34"));
  EXPECT_TRUE(Shown(alive, "BG/BossState/BossHPBar"));
  EXPECT_FALSE(Shown(alive, "BG/BossState/BossReseatTimeText"));
  // The share of HP left is shown with two decimals: 1234 of 5000 is 24.68 percent.
  EXPECT_EQ(TextAt(alive, "BG/BossState/BossHPBar/HPText"), Localization::StrFormat("-400691", "24.68"));
  // Alive with HP left: the first attacker, nobody for the last hit yet.
  EXPECT_EQ(TextAt(alive, "BG/FirstKillName/FirstKillNameText"), "Ann");
  // Bob is in the record as last hitter, so this shows that the row holds the name back while the
  // boss is up.
  EXPECT_EQ(TextAt(alive, "BG/LastHitTextName/LastHitTextNameText"), Text("-400692"));
  engine::SceneObject* down = list->Rows()[3]->gameObject();
  EXPECT_FALSE(Shown(down, "BG/BossState/BossHPBar"));
  // Converted by the same helper for the expected text, so the machine's time zone can't split the
  // two. The language key depends on the minute: one form below ten, another from ten on.
  const engine::DateTime back = Qz::Tools::TimeFromUnixstamp(9000);
  EXPECT_EQ(TextAt(down, "BG/BossState/BossReseatTimeText"),
            Localization::StrFormat(back.Minute() < 10 ? "-400693" : "-400694", back.Month(), back.Day(), back.Hour(),
                                    back.Minute()));
  EXPECT_EQ(TextAt(down, "BG/FirstKillName/FirstKillNameText"), "Cy");
  EXPECT_EQ(TextAt(down, "BG/LastHitTextName/LastHitTextNameText"), "Di");
  // Down with a name list empty: nobody on both.
  EXPECT_EQ(TextAt(list->Rows()[2]->gameObject(), "BG/FirstKillName/FirstKillNameText"), Text("-400692"));

  // With every boss down, all by return time; the jump table's boss goes
  // first, tinted.
  list->Close();
  // The old window must be gone first; otherwise the wait for the next one would be met by the one
  // that is closing.
  ASSERT_TRUE(Pump([] { return WinLegendBoss::Open() == nullptr; }));
  AnswerList({Down(31, 8000), Down(32, 6000), Down(33, 7000)});
  // The fourth argument names the boss to lead with. By return time alone the order would be 32,
  // 33, 31; with 33 brought to the front it is 33, 32, 31.
  HyperLinkManager::Instance().OpenWindow(27, 0, 0, 33, {});
  ASSERT_TRUE(Pump([] { return WinLegendBoss::Open() != nullptr; }));
  list = WinLegendBoss::Open();
  ASSERT_TRUE(RowsShown(list, 3));
  // The rows can be complete before the chosen one has moved up, so its arrival at the front has
  // its own wait.
  ASSERT_TRUE(Pump([&] { return Order(list).front() == 33; }));
  EXPECT_EQ(Order(list), (std::vector<int32_t>{33, 32, 31}));
  auto* tint = list->Rows()[0]->gameObject()->Find("BG")->GetComponent<engine::Image>();
  // Compared as bytes per channel, which avoids an exact comparison of floating-point colours.
  EXPECT_EQ(engine::Color32::FromColor(tint->color()), (engine::Color32{255, 163, 146, 255}));

  // Each list moves its rows only within its own places: a boss down
  // listed before the one boss up keeps its place.
  list->Close();
  ASSERT_TRUE(Pump([] { return WinLegendBoss::Open() == nullptr; }));
  AnswerList({Down(31, 5000), Boss(32, 1)});
  list = OpenList();
  ASSERT_TRUE(RowsShown(list, 2));
  EXPECT_EQ(Order(list), (std::vector<int32_t>{31, 32}));
}

TEST_F(BossListsTest, AWorldBossNoticeAsksAgainAndAnEmptyAnswerKeepsTheRows) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerList({Boss(31, 1), Boss(32, 2)});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(RowsShown(list, 2));
  AnswerList({});
  // A world boss opening, as the game server announces it, asks again.
  Pb::Activity_Open_Notify open;
  open.set_type(WinLegendBoss::kWorldBossActivity);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::ActivityOpen, open));
  // The emptied dictionary shows that the second answer has been taken. The two rows stay on
  // screen even so, so rows and dictionary need not agree after an empty answer.
  ASSERT_TRUE(Pump([&] { return list->_worldBossInforDic.Count() == 0; }));
  EXPECT_EQ(list->Rows().size(), 2u);
  // Another kind asks nothing; a world boss closing asks again.
  Pb::Activity_Closed_Notify closed;
  closed.set_type(20);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::ActivityClosed, closed));
  Settle();
  // Two so far: one from opening the list and one from the opening notice. Closing an activity of
  // type 20 has added none.
  EXPECT_EQ(SentCount(ClientType::Game, M::WorldBossGetInfos), 2u);
  closed.set_type(WinLegendBoss::kWorldBossActivity);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::ActivityClosed, closed));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::WorldBossGetInfos, 3));
}

TEST_F(BossListsTest, TheRankButtonTogglesOneBoardAndOnlyTheRowClickedLastTakesTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerList({Boss(31, 1), Boss(32, 1)});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(RowsShown(list, 2));
  WinLegendBossInforSingle* first = list->Rows()[0];
  WinLegendBossInforSingle* second = list->Rows()[1];

  // The answer to the first row comes after the second was clicked.
  AnswerRank(-1, {7, kRole, 9});
  ASSERT_TRUE(Tap(first->gameObject()->Find("BG/Manipulate/BT_Ranklist")));
  // Called on the row itself straight after the tap, with no wait between, so that both requests
  // are under way together.
  second->ClickRank();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() != nullptr; }));
  Settle();
  EXPECT_EQ(list->_recordClickRankWorldBossID, 32);
  // Both requests went out, as the count of asked shows, but the click on the second row takes the
  // mark from the first. The list remembers 32 as the row that may use an answer.
  EXPECT_FALSE(first->_isClickRank);
  EXPECT_TRUE(second->_isClickRank);
  EXPECT_EQ(WindowManager::Instance()->_winInfoList.size(), 2u);  // the list and one board
  WinOutputLeaderboard* board = WinOutputLeaderboard::Open();
  // The rank alone decides this: role 42 is among the three users in the answer and still counts
  // as not ranked.
  EXPECT_TRUE(board->myRank.notRanked);
  EXPECT_EQ(board->personRows.rows().size(), 3u);
  const auto asked = Sent<Pb::WorldBoss_GetBossRankInfo>(ClientType::Game, M::WorldBossGetBossRankInfo);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].bossid(), 32);

  // A second click on the same row closes the board and asks nothing.
  second->ClickRank();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() == nullptr; }));
  EXPECT_FALSE(second->_isClickRank);
  // Still the two requests from before: the click that closes the board sends none.
  EXPECT_EQ(SentCount(ClientType::Game, M::WorldBossGetBossRankInfo), 2u);

  // An empty ranking tips.
  AnswerRank(2, {});
  // The answer does carry a rank, 2, but no rows, and it is the missing rows that bring the tip.
  first->ClickRank();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(WinLegendBossInforSingle::kNoRankText)});
}

TEST_F(BossListsTest, NamePanelsOpenForTwoNamesAndGoWalksToAnUpBossOnly) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The boss up is listed first, so it is row 0 and the one down row 1. It has one last hitter but
  // three first attackers, which covers both a panel that opens and one that doesn't.
  AnswerList({Boss(32, 1), Down(31, 5000, {"Ann", "Bob", "Cy"}, {"Di"})});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(RowsShown(list, 2));
  engine::SceneObject* down = list->Rows()[1]->gameObject();  // below the boss up
  ASSERT_TRUE(Tap(down->Find("BG/FirstKillName")));
  ASSERT_TRUE(Pump([&] { return Shown(down, "BG/FirstKillNamePanel"); }));
  // The name nodes count from 0, so 2 is the third attacker.
  EXPECT_EQ(TextAt(down, "BG/FirstKillNamePanel/Group/2"), "Cy");
  // The open panel closes when pressed.
  ASSERT_TRUE(Tap(down->Find("BG/FirstKillNamePanel")));
  ASSERT_TRUE(Pump([&] { return !Shown(down, "BG/FirstKillNamePanel"); }));
  // The row's own flag has to go back together with the panel, not just the panel's visibility.
  EXPECT_FALSE(list->Rows()[1]->_isClickFirstKill);
  // One last hitter: its panel stays shut.
  ASSERT_TRUE(Tap(down->Find("BG/LastHitTextName")));
  // A panel that must stay shut gives nothing to wait for, so some frames pass before the look.
  Settle();
  EXPECT_FALSE(Shown(down, "BG/LastHitNamePanel"));

  // A boss down: tip, no walk.
  list->Rows()[1]->ClickGoTo();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Localization::StrFormat(WinLegendBossInforSingle::kDeadBossText, Text("Boss31")));
  EXPECT_TRUE(MapPath::Recorded().empty());
  // A boss up: a walk to its point; the list closes; arriving tips.
  ASSERT_TRUE(Tap(list->Rows()[0]->gameObject()->Find("BG/Manipulate/BT_GoTo")));
  // Walk and closing are awaited together. The rows belong to the list, so their pointers must not
  // be used from here on.
  ASSERT_TRUE(Pump([] { return MapPath::Recorded().size() == 1 && WinLegendBoss::Open() == nullptr; }));
  EXPECT_EQ(MapPath::Recorded()[0].point, (engine::Vector3{32, 0, 5}));
  ClearTips();
  // Stands for the end of the walk. The list is closed by now, so the arrival tip has to work
  // without the window or the row that started it.
  MapPath::Recorded()[0].Arrive();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(WinLegendBossInforSingle::kArrivedText)});
}

// The click kinds decide the tap's sound: the window's close and store
// buttons and a row's ranking button carry theirs, a row's name buttons,
// name panels and go button none.
TEST_F(BossListsTest, ClickKindsFollowTheirBindings) {
  using Kind = UIPointerEventTrigger::UIType;
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerList({Boss(32, 1)});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(RowsShown(list, 1));
  engine::SceneObject* window = list->gameObject();
  engine::SceneObject* row = list->Rows()[0]->gameObject();
  const std::vector<std::pair<engine::SceneObject*, Kind>> cases = {
      {window->Find("BG/Title/BT_Close"), Kind::UICloseButton},
      {window->Find("BG/BT_PointStore"), Kind::UIOpenButton},
      {row->Find("BG/Manipulate/BT_Ranklist"), Kind::UIOpenButton},
      {row->Find("BG/FirstKillName"), Kind::Other},
      {row->Find("BG/LastHitTextName"), Kind::Other},
      {row->Find("BG/FirstKillNamePanel"), Kind::Other},
      {row->Find("BG/LastHitNamePanel"), Kind::Other},
      {row->Find("BG/Manipulate/BT_GoTo"), Kind::Other},
  };
  for (const auto& [node, kind] : cases) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(node->name());
    // The whole list is compared, so a node with a second click binding fails as well as one with
    // the wrong kind.
    EXPECT_EQ(engine::testing::ClickKinds(node), std::vector<Kind>{kind});
  }
}

// The first and last hitters are other players: the rows and their name
// panels draw their tags as text.
TEST_F(BossListsTest, HittersNamesHoldingMarkupAreDrawnAsText) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  const std::string hostile = engine::testing::kMarkupName;
  Pb::CommonBossInfo up = Boss(32, 1);
  up.add_firstattnames(hostile);
  // A name panel opens only for two names or more, so the boss that is down gets a second, plain
  // name in both lists. The marked-up name comes first and is found at position 0 in each panel.
  AnswerList({up, Down(31, 5000, {hostile, "Bob"}, {hostile, "Di"})});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(RowsShown(list, 2));
  engine::SceneObject* upRow = list->Rows()[0]->gameObject();
  engine::SceneObject* down = list->Rows()[1]->gameObject();
  ASSERT_TRUE(Tap(down->Find("BG/FirstKillName")));
  ASSERT_TRUE(Pump([&] { return Shown(down, "BG/FirstKillNamePanel"); }));
  // Read while the panel is open, because it is closed again before the other one is tapped.
  const std::string firstPanel = TextAt(down, "BG/FirstKillNamePanel/Group/0");
  ASSERT_TRUE(Tap(down->Find("BG/FirstKillNamePanel")));
  ASSERT_TRUE(Pump([&] { return !Shown(down, "BG/FirstKillNamePanel"); }));
  ASSERT_TRUE(Tap(down->Find("BG/LastHitTextName")));
  ASSERT_TRUE(Pump([&] { return Shown(down, "BG/LastHitNamePanel"); }));
  const std::pair<const char*, std::string> cases[] = {
      {"an up boss's first hitter", TextAt(upRow, "BG/FirstKillName/FirstKillNameText")},
      {"a down boss's first hitter", TextAt(down, "BG/FirstKillName/FirstKillNameText")},
      {"a down boss's last hitter", TextAt(down, "BG/LastHitTextName/LastHitTextNameText")},
      {"the first hitters' panel", firstPanel},
      {"the last hitters' panel", TextAt(down, "BG/LastHitNamePanel/Group/0")},
  };
  for (const auto& [name, drawn] : cases) EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn)) << name;
}

TEST_F(BossListsTest, TheStripShowsTheWorldsClockEveryHalfSecondAndHidesWithoutOne) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerList({Boss(31, 1)});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(RowsShown(list, 1));
  // There is no sky in the scene yet, so the list has no clock to read and hides the strip.
  EXPECT_FALSE(Shown(list->gameObject(), "BG/Time"));
  auto* sky = engine::SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
  sky->SetDate(2027, 3, 4);
  sky->SetTime(12, 5);
  // A little over the half second between two updates, so at least one falls within it.
  Advance(0.6);
  ASSERT_TRUE(Shown(list->gameObject(), "BG/Time"));
  EXPECT_EQ(TextAt(list->gameObject(), "BG/Time/Text_1"), Localization::StrFormat("-400623", 3, 4));
  // Below ten minutes the padded form, from ten the plain one.
  EXPECT_EQ(TextAt(list->gameObject(), "BG/Time/Text_2"), Localization::StrFormat("-400689", 12, sky->minute()));
  // Confirms that the time just stepped has not moved the clock's minute, which the expected text
  // above was built from.
  EXPECT_EQ(sky->minute(), 5);
  // Ten is the first minute that takes the plain form, so this tests the border itself.
  sky->SetTime(12, 10);
  Advance(0.6);
  EXPECT_EQ(TextAt(list->gameObject(), "BG/Time/Text_2"), Localization::StrFormat("-400690", 12, 10));
  // Seasons count from 1 and the nodes from 0: season 1 shows node 0. The other three must be
  // hidden.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(list->gameObject(), "BG/Time/SeasonGroup/" + std::to_string(i)), i == sky->season() - 1);
}

TEST_F(BossListsTest, ARowOfTheBossThePlayerStandsAtAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::NpcCommonBossData record;
  // The same id as the row opened below. The NPC and the HUD for map type 3 bring up the world
  // boss page for boss 31, which is what makes the player count as standing there.
  record.set_bossid(31);
  ExpectError("世界Boss");
  ASSERT_NE(PlaceBossNpc(WinWorldBoss::kWorldBossNpcType, record), nullptr);
  ASSERT_NE(OpenHud(3), nullptr);
  ASSERT_TRUE(Pump([] { return WinWorldBoss::Open() != nullptr; }));
  AnswerList({Boss(31, 1)});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(RowsShown(list, 1));
  list->Rows()[0]->ClickRank();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Localization::StrFormat(WinLegendBossInforSingle::kAtBossText, Text("Boss31")));
  // The tip takes the place of the request; no ranking is asked for.
  EXPECT_EQ(SentCount(ClientType::Game, M::WorldBossGetBossRankInfo), 0u);
}

TEST_F(BossListsTest, AnActivityWithoutItsBossLinksToZero) {
  Pb::WorldBoss_OpenData open;
  // A message without boss data serializes to an empty string, which must give 0 and not an error.
  EXPECT_EQ(WorldBossActivityLinkArgument(open.SerializeAsString()), 0);
  open.mutable_bossdata()->set_bossid(31);
  EXPECT_EQ(WorldBossActivityLinkArgument(open.SerializeAsString()), 31);
  // Both bytes announce that another one follows, so the data breaks off inside its first number
  // and can't be parsed. That also gives 0.
  EXPECT_EQ(WorldBossActivityLinkArgument(std::string("\xff\xff", 2)), 0);
}

// One limit and the player's place in a team. In these cases condition 4 checks the level and 9
// the power, with value as the least that passes. captainLv appears only in the answer about the
// captain, so it has no effect where no such answer is given.
struct LimitCase {
  const char* what;
  int32_t condition;
  int32_t value;
  bool inTeam;
  bool captain;        // the player leads the team
  int32_t captainLv;
  bool sent;
  bool silent = false;  // neither sent nor tipped
  bool otherPlayersAnswer = false;  // the captain's answer is about another player
};

TEST_F(BossListsTest, TheNpcChallengeChecksLevelAndPowerWithTheCaptainsData) {
  const LimitCase cases[] = {
      {"level reached", 4, 12, false, false, 0, true},
      {"level too low", 4, 13, false, false, 0, false},
      {"power too low", 9, 1000, false, false, 0, false},
      {"captain's level counts", 4, 20, true, false, 25, true},
      {"captain's level too low", 4, 20, true, false, 15, false},
      {"own level as captain", 4, 20, true, true, 25, false},
      {"captain's power counts", 9, 500, true, true, 0, true},
      {"another condition sends nothing", 5, 99, false, false, 0, false, true},
      {"another player's info decides like the captain's", 4, 20, true, false, 25, true, false, true},
  };
  ASSERT_NO_FATAL_FAILURE(EnterGame(12));
  // The limit of 500 lies between this and the 600 in the captain's answer. Alone the player would
  // fail; with the answer's power the request goes out, even when the player is the captain.
  me().SuperPower = 400;
  auto challenge = std::make_shared<Config::NpcChallenge>();
  challenge->npc_id = 601;
  challenge->limit_id = 77;
  Config::NpcChallenge::NpcChallengeConfigDic.Set(601, challenge);
  engine::SceneObject* dialog = engine::SceneObject::Create("NpcDialog");
  auto* sender = dialog->AddComponent<NpcChallengeSend>();
  size_t sent = 0;
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case replaces the row under id 77, which the challenge of NPC 601 refers to.
    auto limit = std::make_shared<Config::GameLimitItem>();
    limit->limit_id = 77;
    limit->limit_tips = "limit77";
    limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{c.condition, c.value}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(77, limit);
    // No team at all is a null pointer; without this the team of the case before would remain.
    me().m_TeamInfoData = nullptr;
    if (c.inTeam) {
      me().m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
      me().m_TeamInfoData->TeamID = 5;
      me().m_TeamInfoData->CaptainID = c.captain ? kRole : 20001;
    }
    ClearTips();
    // Taken before the click, so the wait below looks for one more request than the earlier cases
    // made.
    const size_t asked = SentCount(ClientType::Game, M::GetOtherUserInfo);
    sender->OnClickChallenge(601);
    // The dialogue hands the sender the information answer it hears.
    if (c.inTeam && !c.silent && !(c.captain && c.condition == 4)) {
      // A captain checked for level never gets here: the player's own level counts and nothing is
      // asked. That is why the case with captainLv 25 still fails, as the player's level is 12 and
      // the limit 20. For power the captain is asked about too.
      ASSERT_TRUE(WaitSent(ClientType::Game, M::GetOtherUserInfo, asked + 1));
      Pb::GetOtherUserInfo_Response captain;
      // 30003 is neither the player nor the captain. The sender doesn't compare the id, so level
      // 25 from that answer still passes the limit of 20.
      captain.mutable_user()->set_roleid(c.otherPlayersAnswer ? 30003 : me().m_TeamInfoData->CaptainID);
      captain.mutable_user()->set_lv(c.captainLv);
      captain.mutable_user()->set_power(600);
      sender->OnGetOtherUserInfo(601, captain);
    }
    if (c.silent) {
      // The condition is never true, so this just runs for its full limit, and its result is
      // ignored.
      Pump([] { return false; }, 30);  // an answer may come and go
      EXPECT_TRUE(Tips().empty());
      EXPECT_EQ(SentCount(ClientType::Game, M::NpcChallengeRequest), sent);
    } else if (c.sent) {
      // sent grows only in the cases that expect a request, so the other branches can check that
      // the total has not moved.
      ASSERT_TRUE(WaitSent(ClientType::Game, M::NpcChallengeRequest, ++sent));
      EXPECT_EQ(Sent<Pb::NpcChallenge>(ClientType::Game, M::NpcChallengeRequest).back().npcid(), 601);
    } else {
      ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
      EXPECT_EQ(Tips(), std::vector<std::string>{Text("limit77")});
      EXPECT_EQ(SentCount(ClientType::Game, M::NpcChallengeRequest), sent);
    }
  }
  // The fixture's TearDown doesn't clear these two tables, so the test does it for the tests after
  // it.
  Config::NpcChallenge::NpcChallengeConfigDic.Clear();
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
}

// An answer with an error code is logged and then taken like any other:
// its (empty) body replaces the counts.
TEST_F(BossListsTest, AnErrorChallengeAnswerIsLoggedAndStillTaken) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  me().m_NPCChallengeinfoData = std::make_shared<Model::NpcChallengeInfo>(nullptr);
  // An entry that must be gone at the end; with an empty dictionary the last check would prove
  // nothing.
  me().m_NPCChallengeinfoData->ChallengeInfoDic[601] = 2;
  boss_->SetError(PbID::ToUInt(M::NpcChallengeRequest), 3003);
  // Announced before the request is sent, so the error is already expected when it is logged.
  ExpectError("GetTasksStateResponse:3003");
  Pb::NpcChallenge ask;
  ask.set_npcid(601);
  ClientNetManager::SendPB(ClientType::Game, M::NpcChallengeRequest, ask);
  ASSERT_TRUE(WaitSent(ClientType::Game, M::NpcChallengeRequest, 1));
  ASSERT_TRUE(Pump([&] { return log().Contains("GetTasksStateResponse:3003"); }));
  // The log line may come before the body is taken, so a few more frames pass before the counts
  // are read.
  Settle();
  EXPECT_TRUE(me().m_NPCChallengeinfoData->ChallengeInfoDic.empty());
}

}  // namespace
}  // namespace bosstest
