// The dungeon battle page on the sample copy map: the wave rows grouped by
// monster kind with their beaten counts and colours, the map's closing
// count-down and its single exit (asked again after a battle that refused
// it), and guide 101 pointing at the last row and ending with its map scene.

#include <limits>

#include "DungeonFixture.h"
#include "net/Messenger.h"
#include "protocol/battle/Battle.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/ids/MapIds.h"

#include "protocol/map/map.pb.h"
#include "qz/Tools.h"
#include "tables/NpcTables.h"
#include "tables/ItemTables.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/StandingBattle.h"

namespace dungeontest {
namespace {

namespace M = PbID::Message;
constexpr int32_t kDungeon = 9001;

class DungeonBattlePageTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    if (HasFatalFailure()) return;
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    LocalizationData::LangData["-300014"] = "{0}|{1}/{2}";
    LocalizationData::LangData["-300015"] = "{0}|{1}|{2}/{3}";
    LocalizationData::LangData["-300018"] = "{0}:{1}";
    LocalizationData::LangData["-300342"] = "wave {0}";
    Npc(501, 1, "Slime");
    Npc(502, 1, "Slime");
    Npc(503, 2, "Boss");
    // Wave 1: kind 1 has two spots (one more of numbering type 2), kind 2
    // one, and a spot whose NPC has no row is its own kind. Waves 2, 3.
    Config::Rows<Config::CopyBattleData> rows;
    auto spot = [&](int32_t id, int32_t npc, int32_t wave, int32_t numType = 0) {
      auto row = std::make_shared<Config::CopyBattleData>();
      row->id = id;
      row->copy_id = kDungeon;
      row->unit_show = npc;
      row->unit_num = wave;
      row->unit_numType = numType;
      rows.push_back(row);
    };
    spot(11, 501, 1);
    spot(12, 502, 1);
    spot(13, 503, 1);
    spot(14, 501, 1, 2);
    spot(15, 999, 1);
    spot(21, 503, 2);
    spot(31, 501, 3);
    Config::CopyBattleData::InitConfigs(rows);
    ASSERT_NO_FATAL_FAILURE(EnterCopy(kDungeon));
  }
  void TearDown() override {
    if (Scene()) Scene()->battle.reset();
    Qz::Tools::SetServerTimeSource(nullptr);
    Config::CopyBattleData::CopyBattleConfigDic.Clear();
    Config::CopyBattleData::CopyBattleConfigDic_ByCopyIdList.Clear();
    Config::NPCData::NPCDataConfigDic.Clear();
    DungeonFixture::TearDown();
  }
  static void Npc(int32_t id, int32_t body, const char* name) {
    auto row = std::make_shared<Config::NPCData>();
    row->tesk_id = id;
    row->npc_body = body;
    row->npc_name = name;
    Config::NPCData::NPCDataConfigDic.Set(id, row);
  }
  void Wave(int32_t wave, std::vector<int32_t> mines) {
    Pb::Map_NextWave_Notify notice;
    notice.set_wave(wave);
    for (int32_t id : mines) notice.add_remainmines(id);
    const auto before = Scene()->monsterWaveInfo;
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapNextWave), notice));
    ASSERT_TRUE(Pump([&] { return Scene()->monsterWaveInfo != before; }));
  }
  std::vector<std::string> Rows(WinCopyBattle* page) const {
    std::vector<std::string> out;
    engine::SceneObject* list = page->condition_item_list.get();
    for (int i = 1; i < list->childCount(); ++i) {
      engine::SceneObject* row = list->GetChild(i);
      out.push_back(TextOf(row) + (ClickEntries(row) ? " +click" : ""));
    }
    return out;
  }
  int WaveTips() const {
    int n = 0;
    for (const auto& tip : Tips()) n += tip.rfind("wave", 0) == 0;
    return n;
  }
  void Close(int64_t endTime) {
    Pb::Map_Closed_Notify notice;
    notice.set_endtime(endTime);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapClosed), notice));
    ASSERT_TRUE(Pump([&] { return Probe()->Count(std::string(NDCGameCopy::kMapClosedNotify.name)) > closings_; }));
    closings_ = Probe()->Count(std::string(NDCGameCopy::kMapClosedNotify.name));
  }
  // Whole seconds of the stepped clock, the server clock with them.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      now_ += 1;
      for (int f = 0; f < 10; ++f) Step(0.1);
    }
  }
  size_t Exits() { return SentCount(M::FbExit); }

  double now_ = 50'000;
  int closings_ = 0;
};

TEST_F(DungeonBattlePageTest, WaveRowsLeadWithStandingKindsAndRepeatedNoticesOnlyRegroup) {
  // The first notice comes before the page: the page applies it when it starts.
  ASSERT_NO_FATAL_FAILURE(Wave(1, {13, 11, 14, 77}));
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->_waveMax, 3);
  EXPECT_EQ(TextOf(page->condition_item_tip->gameObject()), "ff7f7f|1/3");
  // Standing kinds of equal size keep the notice's order.
  EXPECT_EQ(Rows(page), (std::vector<std::string>{"Boss|ff7f7f|0/1 +click", "Slime|ff7f7f|1/2 +click", "|86ff86|1/1"}));
  EXPECT_EQ(WaveTips(), 1);

  // The same wave again: no tip; the kind still standing leads, the beaten
  // ones follow in their order, without a click.
  ASSERT_NO_FATAL_FAILURE(Wave(1, {13}));
  EXPECT_EQ(Rows(page), (std::vector<std::string>{"Boss|ff7f7f|0/1 +click", "Slime|86ff86|2/2", "|86ff86|1/1"}));
  EXPECT_EQ(WaveTips(), 1);

  // An empty list: every group beaten, in table order.
  ASSERT_NO_FATAL_FAILURE(Wave(2, {}));
  EXPECT_EQ(Rows(page), (std::vector<std::string>{"Boss|86ff86|1/1"}));
  EXPECT_EQ(WaveTips(), 2);
  ASSERT_NO_FATAL_FAILURE(Wave(3, {31}));
  EXPECT_EQ(TextOf(page->condition_item_tip->gameObject()), "86ff86|3/3");
}

// The arrow folds the information panel away and back: the panel slides
// over half a second, the arrow turns over a fifth.
TEST_F(DungeonBattlePageTest, TheArrowSlidesThePanelInHalfASecondAndTurnsItselfInAFifth) {
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  engine::RectTransform* panel = page->bg1.get();
  engine::SceneObject* arrow = page->gameObject()->Find("bg/right/arrow_btn");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(arrow, nullptr);
  const engine::Vector2 shown = panel->anchoredPosition();
  ASSERT_NE(shown.x, 260.0f);
  Click(arrow);
  Step(0.1);
  EXPECT_GT(std::abs(panel->anchoredPosition().x - shown.x), 0.0f);
  EXPECT_GT(std::abs(panel->anchoredPosition().x - 260.0f), 1.0f) << "still on its way after 0.1 s";
  EXPECT_GT(std::abs(arrow->localEulerAngles().z), 1.0f);
  EXPECT_LT(std::abs(arrow->localEulerAngles().z), 179.0f) << "still turning after 0.1 s";
  for (int f = 0; f < 5; ++f) Step(0.1);
  EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{260, shown.y}));
  EXPECT_NEAR(arrow->localEulerAngles().z, 180.0f, 0.01f);
  Click(arrow);
  for (int f = 0; f < 6; ++f) Step(0.1);
  EXPECT_EQ(panel->anchoredPosition(), shown);
  EXPECT_NEAR(std::abs(std::remainder(arrow->localEulerAngles().z, 360.0f)), 0.0f, 0.01f);
}

// The rewards the dungeon can give are the pet helper's cost rows of the
// display kind 7: each item's icon, no count, and the tag picture of a row
// whose third value is above 0.
TEST_F(DungeonBattlePageTest, TheRewardCellsShowEachItemsIconAndTheTagOfATaggedRow) {
  for (int32_t id : {3001, 3002}) {
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = id;
    item->prop_icon = "1";
    Config::PropData::PropConfigDic.Set(id, item);
  }
  auto copy = std::make_shared<Config::CopyMainData>();
  copy->copy_id = kDungeon;
  copy->Copy_rewardShow.Assign(std::vector<Config::Array<int32_t>>{
      Config::Array<int32_t>(std::vector<int32_t>{2, 3001, 0}), Config::Array<int32_t>(std::vector<int32_t>{2, 3002, 3})});
  Config::Rows<Config::CopyMainData> copies{copy};
  Config::CopyMainData::InitConfigs(copies);
  ASSERT_NO_FATAL_FAILURE(Wave(1, {11}));
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  engine::SceneObject* list = page->reward_item_list.get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 3) << "the template and one cell per reward";
  ASSERT_TRUE(Pump([&] {
    for (int i = 1; i < 3; ++i) {
      engine::SceneObject* icon = list->GetChild(i)->FindChild("icon");
      if (!icon || !icon->GetComponent<engine::Image>()->sprite()) return false;
    }
    return true;
  }));
  for (int i = 1; i < 3; ++i) {
    engine::SceneObject* cell = list->GetChild(i);
    EXPECT_TRUE(cell->activeSelf());
    EXPECT_EQ(cell->FindChild("icon")->GetComponent<engine::Image>()->sprite()->name(), "1");
    EXPECT_FALSE(cell->FindChild("text")->activeSelf()) << "kind 7 shows no count";
  }
  EXPECT_FALSE(list->GetChild(1)->FindChild("tip")->activeSelf());
  EXPECT_TRUE(list->GetChild(2)->FindChild("tip")->activeSelf());
  Config::CopyMainData::CopyMainConfigDic.Clear();
  Config::CopyMainData::CopyMainGroupSelfConfigDic.Clear();
  Config::CopyMainData::CopyMainGroupTeamConfigDic.Clear();
  Config::PropData::PropConfigDic.Clear();
}

TEST_F(DungeonBattlePageTest, TheClosingCountDownShowsMinutesAndSecondsAndEachNoticeLeaves) {
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Probe();
  ASSERT_NO_FATAL_FAILURE(Close(static_cast<int64_t>(now_) + 75));
  Step();
  EXPECT_TRUE(page->remain_time_text->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(page->right_bg0->sizeDelta().y, WinCopyBattle::kCountdownAreaHeight);
  EXPECT_EQ(page->remain_time_text->text(), "01:16");
  // A second notice starts a second count-down: each ends with its own exit.
  ASSERT_NO_FATAL_FAILURE(Close(static_cast<int64_t>(now_) + 5));
  Seconds(8);
  ASSERT_TRUE(Pump([&] { return Exits() == 1; }));
  Seconds(80);
  ASSERT_TRUE(Pump([&] { return Exits() == 2; }));
  Settle();
  EXPECT_EQ(Exits(), 2u);
}

TEST_F(DungeonBattlePageTest, APastClosingRefusedInABattleIsNotAskedAgain) {
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Probe();
  Scene()->battle = std::make_shared<maptest::StandingBattle>();
  ASSERT_NO_FATAL_FAILURE(Close(static_cast<int64_t>(now_) - 10));
  Step();
  EXPECT_EQ(LastTip(), "220060");
  Settle();
  EXPECT_EQ(Exits(), 0u);
  // The battle ends: the count-down has ended and asks nothing more.
  Scene()->battle.reset();
  Messenger::Broadcast(Battle::kBattleFinishNotify, int32_t{4}, true);
  Seconds(3);
  Settle();
  EXPECT_EQ(Exits(), 0u);

  // The exit button asks first; OK leaves.
  page->OnExit();
  auto& boxes = WindowManager::Instance()->_winMsgBoxs;
  ASSERT_FALSE(boxes.empty());
  boxes.back()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return Exits() == 1; }));
}

TEST_F(DungeonBattlePageTest, APastClosingWithNoBattleLeavesWithTheNoticeWithoutAWait) {
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Probe();
  ASSERT_NO_FATAL_FAILURE(Close(static_cast<int64_t>(now_) - 10));
  EXPECT_TRUE(page->remain_time_text->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(page->right_bg0->sizeDelta().y, WinCopyBattle::kCountdownAreaHeight);
  // No frame and no second more: the request is already on its way.
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return Exits() == 1; }, std::chrono::seconds(2)));
  Seconds(3);
  Settle();
  EXPECT_EQ(Exits(), 1u);
  // The earliest closing the field can hold is as past as any: it leaves too.
  ASSERT_NO_FATAL_FAILURE(Close(std::numeric_limits<int64_t>::min()));
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return Exits() == 2; }, std::chrono::seconds(2)));
  Seconds(3);
  Settle();
  EXPECT_EQ(Exits(), 2u);
}

// Guide 101 waits for a late page, then points at its last row. Every wave
// notice makes a new one for the rows of its wave: a wave with more rows
// gets a guide on its new last row while the earlier guide keeps its own;
// a wave without rows gets one that waits until rows come. A tap completes
// and closes its guide, and the completed guide comes no more.
TEST_F(DungeonBattlePageTest, GuideOnePointsAtTheLastRowAndComesAgainWithEachWave) {
  const uint64_t early = CopyMidGuide::Create()->serial();
  StepFrames(40);
  ASSERT_NE(CopyMidGuide::Find(early), nullptr);
  EXPECT_FALSE(CopyMidGuide::Find(early)->winCopyBattle);  // no page yet: it waits
  ASSERT_NO_FATAL_FAILURE(Wave(2, {21}));
  WinCopyBattle* page = OpenPage();
  ASSERT_NE(page, nullptr);
  engine::SceneObject* list = page->condition_item_list.get();
  const auto last = [&] { return list->GetChild(list->childCount() - 1); };
  const auto rowOf = [](uint64_t serial) {
    CopyMidGuide* guide = CopyMidGuide::Find(serial);
    return guide ? guide->currShowTran.get() : nullptr;
  };
  ASSERT_TRUE(Pump([&] { return rowOf(early) != nullptr; }));
  engine::SceneObject* oneRow = last();
  EXPECT_EQ(rowOf(early), oneRow);

  ASSERT_NO_FATAL_FAILURE(Wave(1, {11, 13}));
  const uint64_t more = CopyMidGuide::Running()->serial();
  EXPECT_NE(more, early);
  ASSERT_TRUE(Pump([&] { return rowOf(more) != nullptr; }));
  EXPECT_EQ(rowOf(more), last());
  EXPECT_NE(last(), oneRow);
  EXPECT_EQ(rowOf(early), oneRow) << "the earlier guide keeps its row";

  ASSERT_NO_FATAL_FAILURE(Wave(4, {}));
  const uint64_t none = CopyMidGuide::Running()->serial();
  StepFrames(40);
  EXPECT_EQ(rowOf(none), nullptr) << "no row to point at yet";
  ASSERT_NO_FATAL_FAILURE(Wave(3, {31}));
  ASSERT_TRUE(Pump([&] { return rowOf(none) != nullptr; }));
  EXPECT_EQ(rowOf(none), last());

  CopyMidGuide* newest = CopyMidGuide::Running();
  const size_t running = CopyMidGuide::AllRunning().size();
  newest->ClickGoChallenge();  // the overlay's tap
  EXPECT_EQ(CopyMidGuide::AllRunning().size(), running - 1);
  EXPECT_EQ(DungeonHooks::calls, std::vector<std::string>{"CompleteGuide 101"});
  ASSERT_NO_FATAL_FAILURE(Wave(2, {21}));
  EXPECT_EQ(CopyMidGuide::AllRunning().size(), running - 1) << "completed: no new guide";
}

TEST_F(DungeonBattlePageTest, GuideOneEndsWithItsMapSceneUntappedSoTheNextDungeonStartsItAgain) {
  ASSERT_NO_FATAL_FAILURE(Wave(1, {11, 13}));
  ASSERT_NE(OpenPage(), nullptr);
  CopyMidGuide* guide = CopyMidGuide::Running();
  ASSERT_NE(guide, nullptr);  // the page's first wave started it
  ASSERT_TRUE(Pump([&] { return guide->currShowTran.get() != nullptr; }));
  const engine::Ref<MapScene> dungeonScene(Scene());

  // The player leaves before tapping: the guide goes with the map scene, and
  // the next dungeon may start it again.
  ASSERT_NO_FATAL_FAILURE(EnterMap(maptest::kWorldMap, 0, 7102));
  ASSERT_FALSE(dungeonScene);
  EXPECT_EQ(CopyMidGuide::Running(), nullptr);
  EXPECT_EQ(std::count(DungeonHooks::calls.begin(), DungeonHooks::calls.end(), "CompleteGuide 101"), 0);
  ASSERT_NE(CopyMidGuide::Create(), nullptr);
  ASSERT_NE(CopyMidGuide::Running(), nullptr);
  EXPECT_TRUE(CopyMidGuide::Running()->running());
}

}  // namespace
}  // namespace dungeontest
