// The app's own HUD with its plug pages: the map scene's start routine
// opens WinHome, which adds the dungeon battle page under its anchor on the
// sample copy map and not on the world map, and the mini map on both; the
// HUD's content and the page's panel hide when a battle on the fake battle
// listener takes the screen and show again when it closes; a walk to
// another map asks through the page to leave the dungeon; the mini map
// shows the copy area the player stands in. On the world map
// the mini map finds the sample world's city under the player, which the map
// scene then knows and the game server is told.

#include "battle/dungeon/DungeonFixture.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/ids/MapIds.h"

#include "actors/HomeWindow.h"
#include "battle/BattleUnits.h"
#include "fixtures/gameserver/BattleScript.h"
#include "home/WinHome.h"
#include "model/Pet.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/map/map.pb.h"
#include "engine/ui/Image.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/BattleFixture.h"
#include "world/MapBattle.h"
#include "world/MapPath.h"
#include "world/WinMinMap.h"

namespace hometest {
namespace {

using dungeontest::DungeonFixture;

constexpr int32_t kDungeon = 9001;

class HudDungeonPageTest : public DungeonFixture {
 protected:
  void RegisterHome() override { WinHome::Register(); }
  void SetUp() override {
    DungeonFixture::SetUp();
    if (HasFatalFailure()) return;
    // Plug templates the sample package does not hold yet.
    AllowError("创建WinPlug失败");
    Battle::Install();
    maptest::SetBattlePointConstants();
    auto point = std::make_shared<Config::BattleUnitPoint>();
    point->field_id = 1;
    point->battle_point = {0, 0, 0};
    Config::BattleUnitPoint::BattlePointConfigDic.Set(1, point);
  }
  void TearDown() override {
    battleScript_.reset();
    DungeonFixture::TearDown();
  }
  void ResetStatics() override {
    DungeonFixture::ResetStatics();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::BattleUnitPoint::BattlePointConfigDic.Clear();
  }

  // The HUD once it has run its first frame.
  WinHome* Home() {
    if (!Pump([] { return WinHome::OpenedHome.get() != nullptr; })) return nullptr;
    StepFrames(3);
    return WinHome::OpenedHome.get();
  }

  // A battle on the fake battle listener, from its start notice to its
  // login answer (the battle's opening has taken the screen by then).
  void StartABattle() {
    battleScript_ = std::make_unique<fixtures::BattleScript>(*server_);
    battleScript_->SetPing(fixtures::BattleScript::PingMode::Never);
    battleScript_->SetConnect(fixtures::BattleScript::State::NotStarted);
    battleScript_->SetLogin(1000000, 1180000, false);
    // The own role attacks: its ball throw sends the login. The sample
    // package has no player models: it throws from a small body.
    battleScript_->SetSides({maptest::kRoleId}, {});
    Player* me = CharacterManager::Singleton().myCharacter.get();
    ASSERT_NE(me, nullptr);
    if (!me->mainBody) {
      engine::SceneObject* body = engine::SceneObject::Create("body", me->gameObject());
      engine::SceneObject::Create("root_Hand_R", body);
      me->mainBody = engine::Ref<engine::SceneObject>(body);
    }
    Pb::Battle_Started_Notify notice;
    notice.set_server("127.0.0.1:" + std::to_string(server_->port(ClientType::Battle)));
    notice.set_battletype(2);
    notice.set_battlegroundid(555);
    notice.set_token("bt-1");
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BattleStarted, notice));
    ASSERT_TRUE(Pump([&] {
      auto* battle = Scene() ? dynamic_cast<Battle*>(Scene()->battle.get()) : nullptr;
      return battle && battle->BattleManager;
    }));
  }
  // The battle's quit notice, until the scene has no battle.
  void QuitTheBattle() {
    Pb::Battle_Quit_Notify quit;
    quit.set_iswin(true);
    ExpectError("退出战斗");
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleQuit, quit));
    ASSERT_TRUE(Pump([&] { return !Scene()->IsInBattle(); }));
  }

  std::unique_ptr<fixtures::BattleScript> battleScript_;
};

TEST_F(HudDungeonPageTest, OnACopyMapTheHudAddsTheDungeonPageAtItsAnchorAndShowsItAgainAfterABattle) {
  ExpectError("创建战斗");
  ASSERT_NO_FATAL_FAILURE(EnterCopy(kDungeon));
  WinHome* home = Home();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(Pump([] { return WinCopyBattle::Current() != nullptr; }));
  WinCopyBattle* page = WinCopyBattle::Current();
  EXPECT_EQ(home->GetWinPlug<WinCopyBattle>(), page);
  ASSERT_TRUE(Pump([&] { return home->GetWinPlug<WinMinMap>() != nullptr; })) << "the mini map is on every map";
  engine::SceneObject* anchor = home->gameObject()->Find("MasterControl/CopyBattlePos");
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(page->gameObject()->parent(), anchor);
  ASSERT_TRUE(page->bg);
  EXPECT_TRUE(page->bg->activeSelf());

  home->SetActiveOrHideCopyBattle(false);
  EXPECT_FALSE(page->bg->activeSelf());
  home->SetActiveOrHideCopyBattle(true);
  EXPECT_TRUE(page->bg->activeSelf());

  // The battle takes the screen: the HUD's content and the page hide, and
  // the HUD refuses to show while the battle runs.
  engine::SceneObject* content = home->gameObject()->Find("MasterControl");
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(content->activeSelf());
  ASSERT_NO_FATAL_FAILURE(StartABattle());
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(page->bg->activeSelf());
  home->ControlHomeActive(true, false);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(page->bg->activeSelf());

  // Its close brings both back.
  ASSERT_NO_FATAL_FAILURE(QuitTheBattle());
  ASSERT_EQ(WinCopyBattle::Current(), page);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_TRUE(page->bg->activeSelf());
}

// A walk to another map from inside the dungeon asks to leave it through
// the HUD's dungeon page; once the page is gone it asks nothing.
TEST_F(HudDungeonPageTest, AWalkToAnotherMapAsksToLeaveThroughTheHudsDungeonPage) {
  ASSERT_NO_FATAL_FAILURE(EnterCopy(kDungeon));
  WinHome* home = Home();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(Pump([] { return WinCopyBattle::Current() != nullptr; }));
  WinCopyBattle* page = WinCopyBattle::Current();
  auto& boxes = WindowManager::Instance()->_winMsgBoxs;
  const size_t before = boxes.size();
  EXPECT_TRUE(MapPath::CreatePath({5, 0, 5}, nullptr)->SetMapId(maptest::kWorldMap).Go());
  ASSERT_EQ(boxes.size(), before + 1);
  boxes.back()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return SentCount(PbID::Message::FbExit) == 1; }));

  page->Close();
  ASSERT_TRUE(Pump([] { return WinCopyBattle::Current() == nullptr; }));
  const size_t after = boxes.size();
  EXPECT_TRUE(MapPath::CreatePath({5, 0, 5}, nullptr)->SetMapId(maptest::kWorldMap).Go());
  EXPECT_EQ(boxes.size(), after);
}

TEST_F(HudDungeonPageTest, OnACopyMapTheMiniMapShowsThePictureOfTheAreaThePlayerStandsIn) {
  Config::ConfigManager::Load<Config::CopyMapData>(false);
  ASSERT_NO_FATAL_FAILURE(EnterCopy(kDungeon));
  WinHome* home = Home();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(Pump([&] { return home->GetWinPlug<WinMinMap>() != nullptr; }));
  engine::SceneObject* map = home->GetWinPlug<WinMinMap>()->gameObject()->Find(
      "MasterControl/BT_MinMap/Border/ScaleArea/Mask/Map");
  ASSERT_NE(map, nullptr);
  auto* picture = map->GetComponent<engine::Image>();
  ASSERT_NE(picture, nullptr);
  // The player stands at the origin, inside the sample copy map's one area.
  ASSERT_TRUE(Pump([&] { return Scene()->world->copyZone != nullptr; }));
  EXPECT_EQ(Scene()->world->copyZone->Copymap_id, 1002);
  ASSERT_TRUE(Pump([&] { return picture->sprite() && picture->sprite()->name() == "sample_copy_zone"; }))
      << (picture->sprite() ? picture->sprite()->name() : "no picture");
}

TEST_F(HudDungeonPageTest, OnTheWorldMapTheHudHasNoDungeonPage) {
  ASSERT_NO_FATAL_FAILURE(EnterMap(maptest::kWorldMap, 0));
  WinHome* home = Home();
  ASSERT_NE(home, nullptr);
  StepFrames(10);
  EXPECT_EQ(home->GetWinPlug<WinCopyBattle>(), nullptr);
  EXPECT_EQ(WinCopyBattle::Current(), nullptr);
}

TEST_F(HudDungeonPageTest, TheHudsMiniMapFindsTheCityUnderThePlayerAndHidesWithTheHud) {
  Config::ConfigManager::Load<Config::CityData>(false);
  ASSERT_NO_FATAL_FAILURE(EnterMap(maptest::kWorldMap, 0));
  WinHome* home = Home();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(Pump([&] { return home->GetWinPlug<WinMinMap>() != nullptr; }));
  WinMinMap* miniMap = home->GetWinPlug<WinMinMap>();
  EXPECT_EQ(miniMap->gameObject()->parent(), home->gameObject()->Find("MinMapPos"));
  // The player stands at the origin, in the sample world's city 11.
  constexpr int32_t kCity = 11;
  ASSERT_TRUE(Pump([&] { return Scene()->nowCityId == kCity; })) << "city " << Scene()->nowCityId;
  EXPECT_EQ(miniMap->NowCityId(), kCity);
  ASSERT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::Trigger_EnterCity>(ClientType::Game, PbID::Message::TriggerEnterCity).empty();
  }));
  EXPECT_EQ(server_->ReceivedAs<Pb::Trigger_EnterCity>(ClientType::Game, PbID::Message::TriggerEnterCity)[0].cityid(),
            kCity);

  // The map's rides and rooms hide the HUD, and its mini map with it.
  engine::SceneObject* content = home->gameObject()->Find("MasterControl");
  engine::SceneObject* mapPart = miniMap->gameObject()->Find("MasterControl");
  ASSERT_NE(mapPart, nullptr);
  ASSERT_TRUE(mapPart->activeSelf());
  HomeWindow::ControlHomeActive(false);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(mapPart->activeSelf());
  HomeWindow::ControlHomeActive(true);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_TRUE(mapPart->activeSelf());
}

}  // namespace
}  // namespace hometest
