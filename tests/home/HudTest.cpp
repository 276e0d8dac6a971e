// [home][WinHome] The whole HUD on the sample package's "homeui"/"home",
// logged in on the fake game server (player 42, level 20): its plugs by map
// type, review mode, the show/hide rule, the idle fold and the panels, the
// automatic-battle strip and the tracked task on a manual move, re-entry
// after an enter-game, the player block with its level bar, level-up and
// power effect, the clock, the refresh countdown and the developers' keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "battle/boss/RegisterBossTypes.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "battle/window/WinBattle.h"
#include "boot/devtools/DevTools.h"
#include "support/sample/TemplateBundles.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/RegisterRenderTypes.h"
#include "home/HudTexts.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "home/WinUnlockFunction.h"
#include "model/Hangup.h"
#include "model/Task.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/task/task_records.pb.h"
#include "support/UiDriver.h"
#include "tasks/MissonItem.h"
#include "tasks/WinTaskChoosePet.h"
#include "home/WinNpcDialog.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/localization/Localization.h"
#include "tables/ConstantTables.h"
#include "tables/MapTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MainMapScene.h"
#include "world/MapSceneManager.h"
#include "world/OwnDramas.h"
#include "world/WinMinMap.h"

namespace {

using engine::SceneObject;

class HudTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    // As the client registers them: the unlock plug shows mount models.
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    WinNpcDialog::Register();
    engine::ComponentRegistry::Register<WinCopyBattle>("WinCopyBattle");
    // The developers' camp-battle key asks the camp battle controller.
    NDCCampFight::Register();
    RosterWindowTest::SetUp();
    // The currency bar's and the unlock plug's templates come with their
    // own work; until then the HUD logs their absence.
    AllowError("创建WinPlug失败");
    hudtest::LoadSampleTextsAndLevels();
  }
  void TearDown() override {
    WindowHooks::isBanShuReview = nullptr;
    RosterWindowTest::TearDown();
  }

  WinHome* OpenHome(int32_t mapType) {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(mapType))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return nullptr;
    return WinHome::OpenedHome.get();
  }
  static SceneObject* Node(WinHome* home, const char* path) { return home->gameObject()->Find(path); }
  static bool Shown(WinHome* home, const char* path) {
    SceneObject* node = Node(home, path);
    return node && node->activeInHierarchy();
  }
  static std::string TextAt(SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static std::vector<std::string> PlugClasses(WinHome* home) {
    std::vector<std::string> names;
    for (const auto& plug : home->winPlugs)
      if (plug) names.push_back(plug->typeName());
    return names;
  }
  // A notice from the game server, pumped until `done`.
  bool Push(uint32_t id, const google::protobuf::Message& msg, const std::function<bool()>& done) {
    server_->Send(ClientType::Game, id, fixtures::GameServer::Encode(msg));
    return Pump(done);
  }
  bool PushExp(int32_t lv, int32_t exp) {
    Pb::UserExpChanged_Notify notice;
    notice.set_lv(lv);
    notice.set_exp(exp);
    return Push(10009, notice, [lv] { return Model::User::Me->Lv() == lv; });
  }
  // Seconds of frames without input.
  void Wait(double seconds) { StepFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
  int Count(const std::string& event) {
    auto counter = std::make_shared<int>(0);
    counters_.push_back(counter);
    listener_.AddListener<>(event, Messenger::Callback<>([counter] { ++*counter; }));
    return static_cast<int>(counters_.size()) - 1;
  }
  int Counted(int which) const { return *counters_[which]; }

  Messenger::Listener listener_;
  std::vector<std::shared_ptr<int>> counters_;

 public:
  ~HudTest() override { listener_.RemoveAllListener(); }
};

// Plugs by map type. The sample client has the currency bar, the mini map,
// the task tracker, the dungeon page, the boss pages and the notification
// row; the others are features still to come.
TEST_F(HudTest, EachMapTypeGetsItsPlugsInOrderAndThePlayerBlockLast) {
  // The boss pages and their boards, as the client registers them.
  RegisterBossTypes();
  struct Case {
    int32_t type;
    std::vector<std::string> plugs;
    bool rightColumn;
    bool leftTop;
  };
  const Case cases[] = {
      {1,
       {"WinCurrency", "WinMinMap", "WinTask", "WinApplyChat", "WinUnlockFunction", "WinHomeUseItem",
        "WinDeviceInfo"},
       true,
       true},
      {2,
       {"WinCurrency", "WinMinMap", "WinTask", "WinCopyBattle", "WinApplyChat", "WinUnlockFunction", "WinHomeUseItem",
        "WinDeviceInfo"},
       false,
       true},
      {3,
       {"WinCurrency", "WinMinMap", "WinWorldBoss", "WinTask", "WinApplyChat", "WinUnlockFunction", "WinHomeUseItem",
        "WinDeviceInfo"},
       false,
       false},
      {4,
       {"WinCurrency", "WinMinMap", "WinClubBoss", "WinTask", "WinApplyChat", "WinUnlockFunction", "WinHomeUseItem",
        "WinDeviceInfo"},
       false,
       false},
      // The sky club's map has no page of its own: the world map's layout.
      {5,
       {"WinCurrency", "WinMinMap", "WinTask", "WinApplyChat", "WinUnlockFunction", "WinHomeUseItem",
        "WinDeviceInfo"},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map type " + std::to_string(c.type));
    WinHome* home = OpenHome(c.type);
    ASSERT_NE(home, nullptr);
    // The dungeon page is not waited for: let it land.
    StepUntil([&] { return PlugClasses(home).size() >= c.plugs.size(); }, 120);
    EXPECT_EQ(PlugClasses(home), c.plugs);
    EXPECT_EQ(Shown(home, "MasterControl/RightTop/RightGroup"), c.rightColumn);
    EXPECT_EQ(Shown(home, "MasterControl/LeftTop"), c.leftTop);
    // The player block came after the last plug: level 20 of 21's 2100.
    EXPECT_EQ(TextAt(Node(home, "MasterControl/LevelBar/CurExp/CurExpText")), "0.00%");
    EXPECT_EQ(TextAt(Node(home, "MasterControl/LeftTop/Rolehead/SuperPower/Text")),
              std::to_string(Model::User::Me->SuperPower));
    home->Close();
    StepWithIo(5);
    ASSERT_EQ(WinHome::OpenedHome.get(), nullptr);
  }
}

// The player block hands the unlock plug its buttons and starts it by name,
// as the client's own HUD does: the plug then names the next function.
TEST_F(HudTest, TheUnlockPlugNamesTheNextFunctionOnceThePlayerBlockStartsIt) {
  using Row = Config::UnlockPreviewData;
  Config::Rows<Row> rows;
  for (auto [type, level, name] : {std::tuple{4, 25, "-9064400"}, std::tuple{20, 40, "-9064200"}}) {
    auto row = std::make_shared<Row>();
    row->id = type * 10;
    row->type = type;
    row->unlock_limt = level;
    row->name = name;
    row->Icon_id = "unlock_family";
    rows.push_back(row);
  }
  Row::InitConfigs(rows);
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  auto* plug = home->GetWinPlug<WinUnlockFunction>();
  ASSERT_NE(plug, nullptr);
  // Level 20: the family (level 25) is next.
  EXPECT_TRUE(StepUntil([&] { return TextAt(plug->gameObject()->Find("BT_ToUnlock/NameText")) == "家族"; }, 60));
  EXPECT_EQ(plug->RecordNextType(), 4);
  EXPECT_NE(plug->GetUnlockBtn(4), nullptr);
  Row::UnlockPreviewDataConfigs.Clear();
  Row::UnlockPreviewDataList_BySort.clear();
  Row::UnlockPreviewDataConfigs_RepeatLv.Clear();
  Row::UnlockPreviewDataConfigsList_RepeatLv_BySort.clear();
}

TEST_F(HudTest, AMissingPlugTemplateIsLoggedAndTheBlockStillFills) {
  // The device plug's bundle without its template: the HUD logs it and
  // goes on, and the player block fills.
  std::string error;
  ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), "deviceinfo_ui",
                                                 std::vector<std::string>{"other"}, &error))
      << error;
  ExpectError("创建WinPlug失败,bundle:deviceinfo_ui不存在asset:");
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->PlugsDone());
  EXPECT_NE(TextAt(Node(home, "MasterControl/LevelBar/CurExp/CurExpText")), "");
}

TEST_F(HudTest, ReviewModeShowsTheReducedButtonsAndTheGmButtonFollowsTheLevel) {
  WindowHooks::isBanShuReview = [] { return true; };
  // The sample package has no review pictures.
  AllowError("没有找到Bundle:prop_icon_review");
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  auto* more = Node(home, "MasterControl/RightTop/Down")->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(more->sizeDelta().x, 300);
  EXPECT_FLOAT_EQ(more->sizeDelta().y, 117.6f);
  EXPECT_FALSE(Node(home, "MasterControl/RightTop/Up/ButtonGroup/BT_Activities")->activeSelf());
  EXPECT_FALSE(Node(home, "UnlockFunctionPos")->activeSelf());
  EXPECT_TRUE(Node(home, "MasterControl/RightTop/RightGroup/BT_GMService")->activeSelf());
  EXPECT_FALSE(Node(home, "MasterControl/LeftTop/MiddleTop/BT_Rechange")->activeSelf() &&
               Node(home, "MasterControl/RightTop/Up/ButtonGroup/BT_FirstRechange")->activeSelf());
  home->Close();
  StepWithIo(5);

  WindowHooks::isBanShuReview = nullptr;
  ASSERT_TRUE(PushExp(30, 0));
  home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(Node(home, "MasterControl/RightTop/RightGroup/BT_GMService")->activeSelf());
}

TEST_F(HudTest, ShowIsRefusedDuringADialogueOrACutsceneAndHidingAlwaysWorks) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  int shows = 0;
  listener_.AddListener<bool>(WinHome::kShowOrHideEvent, Messenger::Callback<bool>([&](bool) { ++shows; }));
  struct Case {
    bool dialogue, cutscene, isDramaOpen, shown;
  };
  const Case cases[] = {
      {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
      {false, true, true, true},   {true, true, true, false},
  };
  OwnDramas dramas({102});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dialogue " << c.dialogue << " cutscene " << c.cutscene << " flag "
                                    << c.isDramaOpen);
    home->ControlHomeActive(false, false);
    EXPECT_FALSE(Node(home, "MasterControl")->activeSelf());
    MainWin* dialogue = c.dialogue ? OpenStandIn("WinNpcDialog") : nullptr;
    if (c.cutscene) DramaManager::PlayMyDrama(102);  // the own cutscene
    ASSERT_EQ(DramaManager::MyDrama() != nullptr, c.cutscene);
    shows = 0;
    home->ControlHomeActive(true, c.isDramaOpen);
    EXPECT_EQ(Node(home, "MasterControl")->activeSelf(), c.shown);
    EXPECT_EQ(shows, c.shown ? 1 : 0);
    // The mini map follows the HUD.
    EXPECT_EQ(home->GetWinPlug<WinMinMap>()->gameObject()->activeInHierarchy() || !c.shown, true);
    OwnDramas::EndOwnDrama();
    if (dialogue) {
      dialogue->Close();
      StepWithIo(3);
    }
  }
  // Through the layers' named call.
  HomeWindow::ControlHomeActive(false);
  EXPECT_FALSE(Node(home, "MasterControl")->activeSelf());
  HomeWindow::ControlHomeActive(true);
  EXPECT_TRUE(Node(home, "MasterControl")->activeSelf());
}

TEST_F(HudTest, TheRowFoldsThreeSecondsAfterTheLastTouchAndStaysFolded) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  const int finished = Count(std::string(WinHome::kSwitchMoveFinishEvent.name));
  engine::Input::InjectTouchBegan(0, {5, 5});
  Step();
  engine::Input::InjectTouchEnded(0, {5, 5});
  Step();
  // A touch every 2.9 s keeps the row out.
  for (int i = 0; i < 4; ++i) {
    Wait(2.9 - 2 * kFrameSeconds);
    engine::Input::InjectTouchBegan(0, {5, 5});
    Step();
    engine::Input::InjectTouchEnded(0, {5, 5});
    Step();
    ASSERT_FALSE(home->IsClickSwitchBtn()) << "touch " << i;
  }
  // Left alone it folds 3 s after the last touch and slides for 0.5 s.
  Wait(2.9);
  EXPECT_FALSE(home->IsClickSwitchBtn());
  Wait(0.2);
  EXPECT_TRUE(home->IsClickSwitchBtn());
  EXPECT_TRUE(home->IsSwitchBtnIsMoving());
  EXPECT_EQ(Counted(finished), 0);
  Wait(0.6);
  EXPECT_FALSE(home->IsSwitchBtnIsMoving());
  EXPECT_EQ(Counted(finished), 1);
  EXPECT_NEAR(Node(home, "MasterControl/RightDown/Mask/ButtonGroup")->localPosition().x, WinHome::kSwitchFoldedX, 0.01);
  // Folded, the idle timer stops.
  Wait(5);
  EXPECT_TRUE(home->IsClickSwitchBtn());
  EXPECT_EQ(Counted(finished), 1);
  // The switch button brings it back.
  engine::testing::UiDriver tapper(runtime(), kFrameSeconds);
  ASSERT_TRUE(tapper.Tap(Node(home, "MasterControl/RightDown/BT_Switch")));
  Wait(0.7);
  EXPECT_FALSE(home->IsClickSwitchBtn());
  EXPECT_EQ(Counted(finished), 2);
  EXPECT_NEAR(Node(home, "MasterControl/RightDown/Mask/ButtonGroup")->localPosition().x, 0, 0.01);
}

TEST_F(HudTest, MoreOpensAndClosesAndABattleEndShowsTheHud) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  SceneObject* more = Node(home, "MasterControl/RightTop/Down");
  home->ClickMore();
  EXPECT_TRUE(more->activeSelf());
  EXPECT_TRUE(home->IsClickMoreBtn());
  home->ClickMore();
  EXPECT_FALSE(more->activeSelf());
  EXPECT_FALSE(home->IsClickMoreBtn());
  // A collapse with nothing open changes no flag.
  home->HideGroup();
  EXPECT_FALSE(home->IsClickMoreBtn());

  home->ShowMoveTextType(1);
  home->BattleStart();
  EXPECT_FALSE(Node(home, "MasterControl")->activeSelf());
  home->BattleEnd();
  EXPECT_TRUE(Node(home, "MasterControl")->activeSelf());
  EXPECT_FALSE(Node(home, "MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/Automatic")->activeSelf());
}

// The strip and the button's faces (no own actor on this stage: the reactions
// that ask the actor take it as not meeting monsters).
TEST_F(HudTest, TheStripFollowsTheMovementEventsAndTheMonsterAreas) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  const char* kTexts[] = {"Automatic", "MeetMonster", "battleing", "worldboss", "captureing", "catch"};
  auto shownText = [&]() -> std::string {
    std::string shown;
    for (const char* name : kTexts)
      if (Node(home, (std::string("MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/") + name).c_str())->activeSelf())
        shown += shown.empty() ? name : std::string("+") + name;
    return shown.empty() ? "none" : shown;
  };
  auto face = [&](const char* name) {
    return Node(home, (std::string("MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/") + name).c_str())->activeSelf();
  };
  const int reset = Count(std::string(WinHome::kResetMoveEvent.name));
  for (int type = 0; type <= 7; ++type) {
    home->ShowMoveTextType(type);
    EXPECT_EQ(shownText(), type >= 1 && type <= 6 ? kTexts[type - 1] : "none") << "type " << type;
  }
  Messenger::Broadcast(GlobalEvent_Type::自动寻路_开始);
  EXPECT_EQ(shownText(), "Automatic");
  HomeWindow::HideAutoPathTip();  // an auto-path refused for want of a ground path
  EXPECT_EQ(shownText(), "none");
  Messenger::Broadcast(GlobalEvent_Type::控制移动_开始);
  EXPECT_EQ(shownText(), "none");
  Messenger::Broadcast(GlobalEvent_Type::寻路_开始, true);
  EXPECT_EQ(shownText(), "Automatic");
  Messenger::Broadcast(GlobalEvent_Type::寻路_结束, false);
  EXPECT_EQ(shownText(), "none");
  EXPECT_EQ(Counted(reset), 1);

  Model::User::Me->IsCanTriggerBattle = false;
  Messenger::Broadcast(GlobalEvent_Type::地图_进入刷怪区域);
  EXPECT_TRUE(face("Down"));
  EXPECT_FALSE(face("Up"));
  EXPECT_FALSE(face("Catching"));
  Messenger::Broadcast(GlobalEvent_Type::地图_离开刷怪区域);
  EXPECT_TRUE(face("Up"));
  EXPECT_FALSE(face("Down"));

  // Automatic meeting on: entering an area restarts it at once.
  Model::User::Me->IsCanTriggerBattle = true;
  Messenger::Broadcast(GlobalEvent_Type::地图_进入刷怪区域);
  EXPECT_TRUE(face("Catching"));
  EXPECT_FALSE(face("Down"));
  EXPECT_EQ(shownText(), "MeetMonster");
  EXPECT_TRUE(home->IsClickBeginFight());
  Messenger::Broadcast(GlobalEvent_Type::剧情开始, 7);
  EXPECT_EQ(shownText(), "MeetMonster");
  Messenger::Broadcast(Player::kAutoMeetChangedEvent, false);
  EXPECT_EQ(shownText(), "none");
  EXPECT_FALSE(home->IsClickBeginFight());
}

// Taking the stick drops the tracked task, so that no dialogue close or
// battle end restarts the old automatic task; the guide mask's start keeps it.
TEST_F(HudTest, TakingControlDropsTheTrackedTaskUnlessTheGuideKeepsIt) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  AllowError("MissonItem.SelectTask = null");
  // Any task will do as the tracked one; it needs no table row here.
  AllowError("任务配置不存在");
  const auto tracked = std::make_shared<Model::Task>(Pb::TaskState{});
  struct Case {
    const char* how;
    std::function<void()> start;
    bool dropped;
    size_t logged;
  };
  const Case cases[] = {
      {"stick", [] { Messenger::Broadcast(GlobalEvent_Type::控制移动_开始); }, true, 0},
      {"guide mask", [home] { home->MainRoleStartMove(false); }, false, 0},
      {"asked to clear", [home] { home->MainRoleStartMove(true); }, true, 1},
  };
  for (const Case& c : cases) {
    MissonItem::SelectTask = tracked;
    const size_t before = log().Count("MissonItem.SelectTask = null");
    c.start();
    EXPECT_EQ(MissonItem::SelectTask == nullptr, c.dropped) << c.how;
    EXPECT_EQ(log().Count("MissonItem.SelectTask = null") - before, c.logged) << c.how;
  }
  MissonItem::SelectTask = nullptr;
}

// A new session on the main map: the buses the old one left at the stations
// go, and a map without stations is no trouble.
TEST_F(HudTest, ReEnteringTheGameClearsTheBusesOfTheMainMapsStations) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  constexpr int32_t kBusNpc = 9901;
  // The main map, kept inactive so that its own start routine stays out.
  SceneObject* map = SceneObject::Create("map");
  map->SetActive(false);
  auto* scene = map->AddComponent<MainMapScene>();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  auto row = std::make_shared<Config::TeleportData>();
  row->id = 11;
  row->npc_id = kBusNpc;
  row->name = "stop11";
  scene->CreatBusStationTrigger(row);
  SceneObject* bus = SceneObject::Create("bus");
  CharacterManager::Singleton().FileNpc(kBusNpc, bus->AddComponent<NPC>());
  ASSERT_NE(CharacterManager::Singleton().GetNpcById(kBusNpc), nullptr);

  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_EQ(CharacterManager::Singleton().GetNpcById(kBusNpc), nullptr);
  MapSceneManager::Sington().nowMapScene = {};
  engine::DestroyImmediate(map);
}

// The HUD keeps the summoner of the player's own family boss summons until
// its answer reads it; entering the game again forgets it.
TEST_F(HudTest, TheHudKeepsTheSummonerUntilItsAnswerOrTheNextEntry) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  auto take = [&] {
    int64_t held = 0;
    EXPECT_TRUE(home->Invoke(NDCFamily::kTakeSaveOriginatorId,
                             std::function<void(int64_t)>([&held](int64_t id) { held = id; })));
    return held;
  };
  EXPECT_EQ(take(), -1);
  ASSERT_TRUE(home->Invoke(NDCFamily::kSetSaveOriginatorId, int64_t{7001}));
  EXPECT_EQ(take(), 7001);
  EXPECT_EQ(take(), -1);
  ASSERT_TRUE(home->Invoke(NDCFamily::kSetSaveOriginatorId, int64_t{7001}));
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_EQ(take(), -1);
}

TEST_F(HudTest, TheLevelBarReadsWithTwoDecimalsAndALevelUpIsAnnounced) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  SceneObject* text = Node(home, "MasterControl/LevelBar/CurExp/CurExpText");
  const int lvUps = Count(std::string(WinHome::kLvUpMessageEvent.name));
  struct Case {
    int32_t lv, exp;
    std::string shown;
    int lvUps;
  };
  const Case cases[] = {
      {20, 700, "33.33%", 0},   // same level: row 21 needs 2100
      {21, 11, "0.50%", 1},     // one up
      {23, 0, "0.00%", 2},      // two at once: one announcement
      {30, 5, "100.00%", 3},    // the top level: a full bar
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(PushExp(c.lv, c.exp));
    Pump([&] { return TextAt(text) == c.shown; }, 60);
    EXPECT_EQ(TextAt(text), c.shown) << "level " << c.lv;
    EXPECT_EQ(Counted(lvUps), c.lvUps) << "level " << c.lv;
  }
}

// With the own actor's model on the map: the banner over the windows and the
// particle on the actor come together and are cleared afterwards; a second
// level-up shows them again with its own level.
TEST_F(HudTest, ALevelUpShowsTheBannerAndTheParticleAndClearsThemAgain) {
  SceneObject* body = SceneObject::Create("Player-1");
  SceneObject::Create("model", body);
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(body->AddComponent<Player>());
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  SceneObject* top = manager().LayerRoot(WindowManager::WindowLayer::Top);
  auto banner = [&] { return top->FindChild(WinHome::kLevelUpAsset); };
  auto particle = [&] { return body->FindChild(WinHome::kLevelUpParticle); };
  for (int32_t lv : {21, 22}) {
    SCOPED_TRACE("level " + std::to_string(lv));
    ASSERT_TRUE(PushExp(lv, 0));
    ASSERT_TRUE(StepUntil([&] { return banner() && particle(); }, 60));
    EXPECT_EQ(TextAt(banner()->Find("Border/Text")), std::to_string(lv));
    Wait(1.5);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(particle(), nullptr);
  }
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(body);
}

// A map change closes every window as soon as the banner shows: the
// level-up still takes its banner and particle away.
TEST_F(HudTest, ALevelUpClearsItsBannerAlsoWhenAMapChangeClosesTheHud) {
  SceneObject* body = SceneObject::Create("Player-1");
  SceneObject::Create("model", body);
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(body->AddComponent<Player>());
  ASSERT_NE(OpenHome(1), nullptr);
  SceneObject* top = manager().LayerRoot(WindowManager::WindowLayer::Top);
  auto banner = [&] { return top->FindChild(WinHome::kLevelUpAsset); };
  auto particle = [&] { return body->FindChild(WinHome::kLevelUpParticle); };
  ASSERT_TRUE(PushExp(21, 0));
  ASSERT_TRUE(StepUntil([&] { return banner() && particle(); }, 60));
  manager().CloseAllWindow("loading");
  ASSERT_TRUE(StepUntil([] { return !WinHome::OpenedHome; }));
  Wait(1.5);
  EXPECT_EQ(banner(), nullptr);
  EXPECT_EQ(particle(), nullptr);
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(body);
}

TEST_F(HudTest, APowerChangeShowsItsDifferenceForThreeSeconds) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  SceneObject* top = manager().LayerRoot(WindowManager::WindowLayer::Top);
  auto effect = [&]() -> SceneObject* { return top->FindChild("SuperPowerEffect(Clone)") ? top->FindChild("SuperPowerEffect(Clone)") : top->FindChild("SuperPowerEffect"); };
  const int64_t start = Model::User::Me->SuperPower;
  home->UpdatePower(start);
  EXPECT_EQ(effect(), nullptr);

  Pb::UserPowerChanged_Notify up;
  up.set_power(start + 120);
  ASSERT_TRUE(Push(10305, up, [&] { return effect() != nullptr; }));
  EXPECT_EQ(TextAt(effect()->Find("SuperPower/Add")), "+120");
  EXPECT_EQ(TextAt(Node(home, "MasterControl/LeftTop/Rolehead/SuperPower/Text")), std::to_string(start + 120));

  Pb::UserPowerChanged_Notify down;
  down.set_power(start + 115);
  ASSERT_TRUE(Push(10305, down, [&] { return effect() && TextAt(effect()->Find("SuperPower/Add")) != "+120"; }));
  EXPECT_EQ(TextAt(effect()->Find("SuperPower/Add")), "-5");
  Wait(3.1);
  EXPECT_EQ(effect(), nullptr);
}

// Power and level notices at the ends of their range, in order: power and
// level show as the server sent them, below zero too; a change between two
// far-apart powers shows as the largest change.
TEST_F(HudTest, PowerAndLevelShowAsSentAndTheChangeOfFarApartPowersShowsAsTheLargest) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  SceneObject* top = manager().LayerRoot(WindowManager::WindowLayer::Top);
  auto effect = [&]() -> SceneObject* {
    SceneObject* copy = top->FindChild("SuperPowerEffect(Clone)");
    return copy ? copy : top->FindChild("SuperPowerEffect");
  };
  SceneObject* power = Node(home, "MasterControl/LeftTop/Rolehead/SuperPower/Text");
  SceneObject* level = Node(home, "MasterControl/LeftTop/Rolehead/Border/BT_Infomation/head_icon/border/level");
  ASSERT_NE(level, nullptr);
  const int64_t start = Model::User::Me->SuperPower;
  const int32_t lv = Model::User::Me->Lv();
  EXPECT_EQ(TextAt(level), std::to_string(lv));
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* name;
    int64_t power;
    int32_t lv;
    std::string changeShown;
  };
  const Case cases[] = {
      {"a negative power", -5, lv, "-" + std::to_string(start + 5)},
      {"the largest power", kMax, lv, "+" + std::to_string(kMax)},
      {"the smallest power", kMin, lv, "-" + std::to_string(kMax)},
      {"a negative level", kMax, -3, "+" + std::to_string(kMax)},
  };
  int32_t exp = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wait(3.1);  // the last effect is gone
    ASSERT_EQ(effect(), nullptr);
    Pb::UserPowerChanged_Notify notice;
    notice.set_power(c.power);
    server_->Send(ClientType::Game, 10305, fixtures::GameServer::Encode(notice));
    // The experience notice behind it says when both were handled.
    Pb::UserExpChanged_Notify after;
    after.set_lv(c.lv);
    after.set_exp(++exp);
    ASSERT_TRUE(Push(10009, after, [&] { return Model::User::Me->EXP == exp; }));
    StepFrames(2);
    EXPECT_EQ(TextAt(power), std::to_string(c.power));
    EXPECT_EQ(Model::User::Me->Lv(), c.lv);
    EXPECT_EQ(TextAt(level), std::to_string(c.lv));
    ASSERT_NE(effect(), nullptr);
    EXPECT_EQ(TextAt(effect()->Find("SuperPower/Add")), c.changeShown);
  }
}

TEST_F(HudTest, TheClockShowsAboveLevelFifteenAndRefreshesEverySecond) {
  auto* sky = SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
  sky->SetProgressTime(false);
  sky->SetDate(2026, 4, 9);
  sky->SetTime(8, 5);
  ASSERT_TRUE(PushExp(15, 0));
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(Node(home, "MasterControl/BT_WeatherAndTime")->activeSelf());

  ASSERT_TRUE(PushExp(16, 0));
  EXPECT_TRUE(Node(home, "MasterControl/BT_WeatherAndTime")->activeSelf());
  sky->SetTime(9, 41);
  Wait(1.1);
  EXPECT_EQ(TextAt(Node(home, "MasterControl/BT_WeatherAndTime/Text_2")), "9:41");
  EXPECT_EQ(TextAt(Node(home, "MasterControl/BT_WeatherAndTime/Text_1")), "4/9");
  sky->SetTime(10, 3);
  Wait(1.1);
  EXPECT_EQ(TextAt(Node(home, "MasterControl/BT_WeatherAndTime/Text_2")), "10:03");
  // The weather's own picture on the button.
  sky->ChangeWeatherInstant(sky->AddWeatherType({"drizzle", "slider"}));
  auto* icon = Node(home, "MasterControl/BT_WeatherAndTime/WeatherIcon")->GetComponent<engine::Image>();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(Pump([&] { return icon->sprite() && icon->sprite()->name() == "slider"; }, 90));
}

TEST_F(HudTest, TheRefreshCountdownRaisesItsEventAtOnceOrAfterItsSeconds) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  const int refreshed = Count(GlobalEvent::GetString(GlobalEvent_Type::红点_百事屋_刷新));
  Model::User::Me->IsRefreshTime = false;
  home->TimeLoop(0);
  EXPECT_EQ(Counted(refreshed), 1);
  EXPECT_TRUE(home->RecordRefreshTime());
  Model::User::Me->IsRefreshTime = false;
  home->TimeLoop(3);
  Wait(2.9);
  EXPECT_EQ(Counted(refreshed), 1);
  Wait(0.2);
  EXPECT_EQ(Counted(refreshed), 2);
  EXPECT_TRUE(home->RecordRefreshTime());
}

// The test keys in every build: Shift+C asks the camp battle's test refresh,
// Shift+P adds the test-battle panel.
TEST_F(HudTest, TheTestKeysSendTheCampBattleTestAndOpenTheTestBattlePanel) {
  RegisterDevTools();
  std::atomic<int> sent{0};
  server_->OnPacket(ClientType::Game, 99800037, [&](fixtures::GameServer&, const fixtures::GameServer::Packet&) { ++sent; });
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  auto pressShiftWith = [&](engine::KeyCode key) {
    engine::Input::InjectKeyDown(engine::KeyCode::LeftShift);
    engine::Input::InjectKeyDown(key);
    Step();
    engine::Input::InjectKeyUp(key);
    engine::Input::InjectKeyUp(engine::KeyCode::LeftShift);
    StepWithIo(10);
  };
  pressShiftWith(engine::KeyCode::C);
  EXPECT_TRUE(Pump([&] { return sent.load() == 1; }));
  // Past the key's 3 s since the start.
  Wait(3.5);
  pressShiftWith(engine::KeyCode::P);
  EXPECT_TRUE(StepUntil([&] { return home->gameObject()->GetComponentInChildren<WinTestBattleSet>() != nullptr; }, 60));
}

// A battle window opening while the player hang-up battles at a field the
// offline-income window chose (and the server triggers battles) ends the
// automatic meeting through the HUD's stop-fighting action.
TEST_F(HudTest, ABattleWindowMetWhileHangUpBattlingStopsTheAutomaticMeeting) {
  engine::RegisterAnimTypes();
  WinBattle::Register();
  // The battle window's pages and plugs that come with a battle session.
  AllowError("创建WinPlug失败");
  SceneObject* body = SceneObject::Create("Player-1");
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(body->AddComponent<Player>());
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  const auto stops = [&] {
    size_t n = 0;
    for (const auto& request :
         server_->ReceivedAs<Pb::User_SetCanTrigger>(ClientType::Game, PbID::Message::UserSetCanBattle))
      n += request.canbattle() ? 0 : 1;
    return n;
  };
  struct Case {
    const char* what;
    bool canTrigger, hangUp, stopped;
  };
  const Case cases[] = {
      {"hang-up battling while the server triggers battles", true, true, true},
      {"hang-up battling, no battles triggered", false, true, false},
      {"an automatic meeting of the player's own", true, false, false},
  };
  size_t stopsBefore = stops();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home->ClickAutoMeetMonster();
    ASSERT_TRUE(home->IsClickBeginFight());
    Model::User::Me->IsCanTriggerBattle = c.canTrigger;
    Model::HangupData::IsHangUpBattle = c.hangUp;
    manager().CreateWindow(BundlePath::battle_ui, MainWinFile::battle, "WinBattle")->SetShowCoverBack(false).Open();
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinBattle") != nullptr; }, 100));
    EXPECT_EQ(home->IsClickBeginFight(), !c.stopped);
    EXPECT_EQ(Model::HangupData::IsHangUpBattle, c.hangUp && !c.stopped);
    if (c.stopped) { EXPECT_TRUE(Pump([&] { return stops() > stopsBefore; })); }
    StepWithIo(5);
    EXPECT_EQ(stops() - stopsBefore, c.stopped ? 1u : 0u);
    stopsBefore = stops();
    manager().GetWindow("WinBattle")->Close();
    StepFrames(3);
  }
  Model::HangupData::IsHangUpBattle = false;
  Model::User::Me->IsCanTriggerBattle = false;
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(body);
}

// The reward choice of a select-reward task target, as the task paths ask
// the HUD for it: the choice window with the cover, the task id, reward and
// condition index first, then the target indexes.
TEST_F(HudTest, TheHudOpensTheRewardChoiceOfATaskTargetWhenAsked) {
  RegisterControlTypes();
  WinTaskChoosePet::Register();
  const std::vector<std::vector<int32_t>> choice{{10001, 9511, 2}, {0, 2}};
  EXPECT_FALSE(HomeWindow::ShowRewardUI(choice)) << "no HUD to ask";
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(HomeWindow::ShowRewardUI(choice));
  std::shared_ptr<WindowManager::WindowInfo> info;
  for (const auto& record : manager()._winInfoList)
    if (record && record->Type() == WinTaskChoosePet::kClassName) info = record;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Bundle(), "task_ui");
  EXPECT_EQ(info->Asset(), "task_choose_pet");
  EXPECT_TRUE(info->Show_cover_back());
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinTaskChoosePet>() != nullptr; }, 100));
  WinTaskChoosePet* window = manager().GetWindow<WinTaskChoosePet>();
  EXPECT_EQ(window->taskid, 10001);
  EXPECT_EQ(window->rewardid, 9511);
  EXPECT_EQ(window->targetIndexes, (std::vector<int32_t>{0, 2}));
}

}  // namespace
