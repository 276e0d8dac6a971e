// [guides][CopyMidGuide] Guide 101 in a dungeon, as the client registers the
// guides, under the client's HUD: the dungeon battle page the HUD adds on
// the copy map shows the first wave, which starts it; the real mask
// window opens its hole over the page's last monster row, and a tap in the
// hole once it has opened reports the guide once to the game server and
// closes it with its window; a player who leaves the dungeon first leaves
// it unreported.
#include <gtest/gtest.h>

#include "battle/dungeon/DungeonFixture.h"
#include "battle/window/WinBattle.h"
#include "guides/GuideBase.h"
#include "guides/GuideManager.h"
#include "guides/GuideRegistration.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "support/UiDriver.h"
#include "tables/DungeonTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

namespace dungeontest {
namespace {

constexpr int32_t kDungeon = 9001;

class DungeonGuideTest : public DungeonFixture {
 protected:
  // The client's HUD, which adds the dungeon page on a copy map.
  void RegisterHome() override { WinHome::Register(); }
  void RegisterTypes() override {
    // The real battle window, as in this binary's battle tests.
    WinBattle::Register();
    DungeonFixture::RegisterTypes();
    // The task controller reports the dungeon's finished guides.
    NDCTask::Register();
  }
  void SetUp() override {
    DungeonFixture::SetUp();
    if (HasFatalFailure()) return;
    Guides::Register();
    Config::GuideData::GuideDataConfigDic.Clear();
    Model::User::Me->CompleteGuidesList.clear();
    auto npc = std::make_shared<Config::NPCData>();
    npc->tesk_id = 501;
    npc->npc_body = 1;
    npc->npc_name = "Slime";
    Config::NPCData::NPCDataConfigDic.Set(501, npc);
    Config::Rows<Config::CopyBattleData> rows;
    // Wave 1: one row (two spots of one kind); wave 2: two rows.
    for (auto [id, wave, npc] : {std::tuple{11, 1, 501}, {12, 1, 501}, {21, 2, 501}, {22, 2, 502}}) {
      auto row = std::make_shared<Config::CopyBattleData>();
      row->id = id;
      row->copy_id = kDungeon;
      row->unit_show = npc;
      row->unit_num = wave;
      rows.push_back(row);
    }
    Config::CopyBattleData::InitConfigs(rows);
    ASSERT_NO_FATAL_FAILURE(EnterCopy(kDungeon));
  }
  void TearDown() override {
    Config::GuideData::GuideDataConfigDic.Clear();
    Config::CopyBattleData::CopyBattleConfigDic.Clear();
    Config::CopyBattleData::CopyBattleConfigDic_ByCopyIdList.Clear();
    Config::NPCData::NPCDataConfigDic.Clear();
    DungeonFixture::TearDown();
  }
  void FirstWave() {
    Pb::Map_NextWave_Notify notice;
    notice.set_wave(1);
    notice.add_remainmines(11);
    notice.add_remainmines(12);
    const auto before = Scene()->monsterWaveInfo;
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapNextWave), notice));
    ASSERT_TRUE(Pump([&] { return Scene()->monsterWaveInfo != before; }));
  }
  static GuideBase* Running() {
    auto& running = GuideManager::Sington().GuideCollection;
    auto it = running.find(101);
    return it == running.end() ? nullptr : it->second.get();
  }
  // The mask window the dungeon's guide shows.
  static WinGuide* Window() {
    CopyMidGuide* mid = CopyMidGuide::Running();
    return mid ? dynamic_cast<WinGuide*>(mid->winGuide.get()) : nullptr;
  }
  // The reports of guide 101 the server holds, once it holds `expected`
  // (it waits for a report in flight) and a few frames more.
  int Completions(int expected) {
    const auto count = [this] {
      int n = 0;
      for (const auto& msg :
           server_->ReceivedAs<Pb::NoviceGuideComplete_ReqOrRes>(ClientType::Game, PbID::Message::TaskUserGuideRequest))
        n += msg.guideid() == 101;
      return n;
    };
    if (expected > 0) Pump([&] { return count() >= expected; });
    StepFrames(10);
    return count();
  }
  // The dungeon page the HUD adds on the copy map.
  WinCopyBattle* Page() {
    if (!Pump([] { return WinHome::OpenedHome.get() != nullptr && WinCopyBattle::Current() != nullptr; }))
      return nullptr;
    return WinCopyBattle::Current();
  }
  // The first wave on the page, once the guide's hand listens on its last
  // row.
  void FirstWaveWithHand(WinCopyBattle*& page, engine::SceneObject*& row) {
    ASSERT_NO_FATAL_FAILURE(FirstWave());
    page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Pump([] { return Running() && Window() && Window()->currEventTrigger; }));
    row = LastRow(page);
    ASSERT_NE(row, nullptr);
  }
  static engine::SceneObject* LastRow(WinCopyBattle* page) {
    engine::SceneObject* list = page->condition_item_list.get();
    return list && list->childCount() > 0 ? list->GetChild(list->childCount() - 1) : nullptr;
  }
};

TEST_F(DungeonGuideTest, TheFirstWaveShowsTheHandOnTheLastRowAndItsTapReportsTheGuideOnce) {
  WinCopyBattle* page = nullptr;
  engine::SceneObject* row = nullptr;
  ASSERT_NO_FATAL_FAILURE(FirstWaveWithHand(page, row));
  WinGuide* win = Window();
  // A soft hand on the last row, no cover, and the talk at (220, 30).
  ASSERT_NE(win->currShowHand.get(), nullptr);
  EXPECT_EQ(win->currShowHand->parent(), row);
  EXPECT_FALSE(win->forceGuide->activeSelf());
  EXPECT_FALSE(win->mask->activeSelf());
  ASSERT_TRUE(win->talk->activeSelf());
  EXPECT_EQ(win->talk->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{220, 30}));
  EXPECT_EQ(win->talk->Find("Textbox/Text")->GetComponent<engine::Text>()->text(),
            Localization::GetString(CopyMidGuide::kTalk).value_or(CopyMidGuide::kTalk));

  // The row's own tap runs as well: its monster stands on no map here.
  AllowError("npc is null");
  engine::testing::UiDriver driver(runtime(), kFrameSeconds);
  ASSERT_TRUE(driver.Tap(row));
  ASSERT_TRUE(Pump([] { return Running() == nullptr; }));
  EXPECT_EQ(CopyMidGuide::Running(), nullptr);
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<WinGuide>().size(), 0u) << "the window went with it";
  EXPECT_EQ(Completions(1), 1);
  // Later waves start nothing again.
  Pb::Map_NextWave_Notify second;
  second.set_wave(2);
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapNextWave), second));
  StepFrames(20);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Completions(1), 1);
}

// A later wave with more rows brings a new guide with its own mask window,
// its hand on the page's new last row, while the first window keeps its
// hand on its own row. A tap on the new row reports the guide and closes
// its window. The wave's redraw bound the first row anew, which dropped the
// first hand's listener with the row's own: a tap on that row no longer
// ends the first guide, and leaving the dungeon closes it unreported.
TEST_F(DungeonGuideTest, ALaterWaveWithMoreRowsPointsANewWindowAtTheNewLastRow) {
  WinCopyBattle* page = nullptr;
  engine::SceneObject* firstRow = nullptr;
  ASSERT_NO_FATAL_FAILURE(FirstWaveWithHand(page, firstRow));
  WinGuide* first = Window();
  Pb::Map_NextWave_Notify second;
  second.set_wave(2);
  second.add_remainmines(21);
  second.add_remainmines(22);
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapNextWave), second));
  ASSERT_TRUE(Pump([&] { return Window() && Window() != first && Window()->currEventTrigger; }));
  WinGuide* later = Window();
  engine::SceneObject* lastRow = LastRow(page);
  ASSERT_NE(lastRow, firstRow) << "the wave added a row";
  ASSERT_NE(later->currShowHand.get(), nullptr);
  EXPECT_EQ(later->currShowHand->parent(), lastRow);
  ASSERT_NE(first->currShowHand.get(), nullptr);
  EXPECT_EQ(first->currShowHand->parent(), firstRow);
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<WinGuide>().size(), 2u);

  AllowError("npc is null");
  engine::testing::UiDriver driver(runtime(), kFrameSeconds);
  ASSERT_TRUE(driver.Tap(lastRow));
  ASSERT_TRUE(Pump([] { return engine::SceneObject::FindComponentsInScene<WinGuide>().size() == 1; }));
  EXPECT_EQ(Completions(1), 1);
  EXPECT_NE(Running(), nullptr) << "the first guide still runs";
  // The rows of the sample page lie on one another: the earlier one is
  // tapped through its own control.
  ASSERT_NO_FATAL_FAILURE(Click(firstRow));
  Settle();
  EXPECT_NE(Running(), nullptr);
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<WinGuide>().size(), 1u);
  ASSERT_NO_FATAL_FAILURE(EnterMap(maptest::kWorldMap, 0, 7102));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(Pump([] { return engine::SceneObject::FindComponentsInScene<WinGuide>().empty(); }));
  EXPECT_EQ(Completions(0), 1);
}

TEST_F(DungeonGuideTest, LeavingTheDungeonBeforeTheTapClosesTheGuideAndItsWindowUnreported) {
  ASSERT_NO_FATAL_FAILURE(FirstWave());
  ASSERT_NE(Page(), nullptr);
  ASSERT_TRUE(Pump([] { return Running() && Window(); }));
  ASSERT_NO_FATAL_FAILURE(EnterMap(maptest::kWorldMap, 0, 7102));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(CopyMidGuide::Running(), nullptr);
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<WinGuide>().size(), 0u);
  EXPECT_EQ(Completions(0), 0);
}

}  // namespace
}  // namespace dungeontest
