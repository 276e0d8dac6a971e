/*
 * Checks the developer tools: a test-battle panel, a frame-rate overlay, a region border painter
 * and a weather panel. Building the battle request and the region colour are called directly as
 * static functions, while the rest runs as components on scene objects with frames stepped by
 * hand. Each tool is followed to its effect: the battle panel to the bytes a loopback game server
 * receives, the overlay to its text, the border to the pixels of a mask, the weather panel to the
 * state of a sky object. The fixture registers the client's wiring before it starts the bundle
 * loader and the window manager.
 */
#include "boot/devtools/DevTools.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/TaskIds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "app/AppRegistration.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fixtures/gameserver/GameServer.h"
#include "net/ClientNetManager.h"
#include "protocol/battle/battle_requests.pb.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/MapTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/MapWorld.h"

namespace {

using Pairs = std::map<int64_t, int32_t>;

// A protobuf map has no fixed order; the copy into a sorted map allows a plain comparison and
// gives readable failure output.
Pairs ToMap(const google::protobuf::Map<int64_t, int32_t>& map) { return Pairs(map.begin(), map.end()); }

class DevToolsTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    RegisterWindowTypes();
    // The overlays read what the client wires at start-up.
    App::Register();
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  }
  // The network manager, the weather names and the weather flag are static and would otherwise
  // carry over into the next test.
  void TearDown() override {
    SamplePackageFixture::TearDown();
    ClientNetManager::Shutdown();
    Config::TaskLimit::Weather_type_dic.Clear();
    MapWorld::DisableSystemWeather = false;
  }
  // A copy of a panel template of "commonui" with `T` attached.
  template <class T>
  T* Panel(const char* name) {
    // A missing template gives null, so callers assert on the result before they use it. The copy
    // hangs under the window manager's NormalUI, and one frame passes before the panel is
    // returned.
    auto tree = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("commonui", name);
    if (!tree) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*tree, manager().NormalUI.get());
    T* panel = copy->AddComponent<T>();
    StepFrames(1);
    return panel;
  }
  // The path must lead to an object with an input field, as neither lookup is checked.
  static void SetField(engine::SceneObject* root, const char* path, const std::string& text) {
    root->Find(path)->GetComponent<engine::InputField>()->SetText(text);
  }
};

// Ids and levels are lists split at ";" and paired by position. A bad or missing level becomes 0,
// but a bad id or an empty monsters field stops the whole request.
TEST(TestBattleRequest, FieldsBecomeIdsAndLevels) {
  struct Case {
    const char* name;
    bool toggleOn;
    const char *pets, *petLevels, *monsters, *monsterLevels;
    bool sent;
    Pairs pets_out, monsters_out;
  };
  // In the first case "1001;1002" with the single level "5" gives 1001 level 5 and 1002 level 0,
  // and the unreadable pets field "x" does no harm because the toggle leaves pets out. In the
  // second, "3;x" gives pet 7 level 3 and pet 8 level 0.
  const Case cases[] = {
      {"toggle on: monsters only", true, "x", "", "1001;1002", "5", true, {}, {{1001, 5}, {1002, 0}}},
      {"toggle off: pets too", false, "7;8", "3;x", "9", "", true, {{7, 3}, {8, 0}}, {{9, 0}}},
      {"a pet that is not a number", false, "7;abc", "1", "9", "1", false, {}, {}},
      {"an empty monsters field", true, "", "", "", "", false, {}, {}},
      {"a monster with trailing junk", true, "", "", "12x", "", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = TestBattleRequest::Build(c.toggleOn, c.pets, c.petLevels, c.monsters, c.monsterLevels);
    ASSERT_EQ(request.has_value(), c.sent);
    if (!request) continue;
    // The flag is the inverse of the toggle: it is true when the pets are sent along.
    EXPECT_EQ(request->monsterfrom(), !c.toggleOn);
    EXPECT_EQ(ToMap(request->petsids()), c.pets_out);
    EXPECT_EQ(ToMap(request->monsterids()), c.monsters_out);
  }
}

TEST_F(DevToolsTest, TestBattlePanelSendsItsRequestOnTheGameConnection) {
  fixtures::GameServer server;
  auto client = ClientNetManager::Singleton().GetClient(ClientType::Game);
  client->Connect("127.0.0.1", server.port(ClientType::Game));
  // The client makes progress only when its Update is called, so the wait pumps it while checking
  // that both ends see the connection.
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] {
    client->Update();
    return client->connected() && server.connected(ClientType::Game);
  }));
  // No login takes place here, so the flag that one would set is set by hand before the panel
  // sends.
  client->authenticated = true;

  auto* panel = Panel<WinTestBattleSet>("TestBattleSet");
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* root = panel->gameObject();
  // A failed build comes first: "abc" is no id, so a tip appears and the panel stays open with its
  // fields, ready to be corrected.
  SetField(root, "enemy/monsters", "abc");
  panel->SetSubmit();
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-300447"});
  EXPECT_TRUE(root->activeSelf());

  SetField(root, "owner/pets", "55");
  SetField(root, "owner/levels", "12");
  SetField(root, "enemy/monsters", "1001;1002");
  SetField(root, "enemy/levels", "5");
  ui().Tap(root->Find("Submit"));
  // The tap hands over the request; one more Update of the client moves it to the socket before
  // the wait for the server begins.
  client->Update();
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return !server.Received(ClientType::Game).empty(); }));
  const auto packet = server.Received(ClientType::Game).front();
  EXPECT_EQ(packet.id, 100001u);
  Pb::CreateTestBattle sent;
  ASSERT_TRUE(sent.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size())));
  // The toggle was left as the template has it, and the pets in the message show that it counts as
  // off.
  EXPECT_TRUE(sent.monsterfrom());
  EXPECT_EQ(ToMap(sent.petsids()), (Pairs{{55, 12}}));
  EXPECT_EQ(ToMap(sent.monsterids()), (Pairs{{1001, 5}, {1002, 0}}));
  // After a successful send the panel hides itself, in contrast to the refused input above.
  EXPECT_FALSE(root->activeSelf());
}

// The switch is the graphics settings' frame-rate toggle; the delays show on
// a launcher start; the memory is the process's resident set in MiB.
TEST_F(DevToolsTest, FpsTextShowsThePreviousSecondsRateWhileTheSwitchIsOn) {
  GraphicSettings::showfps = true;
  Main::fromLaunch = true;
  engine::SceneObject* overlay = engine::SceneObject::Create("FPS");
  engine::SceneObject* label = engine::SceneObject::Create("Text");
  // The label is in place under the overlay, with its Text, before the FPS component is added and
  // looks for it.
  label->SetParent(overlay, false);
  auto* text = label->AddComponent<engine::Text>();
  overlay->AddComponent<FPS>();

  // 30 frames of 1/40 s make 0.75 s, too short for a first measurement.
  StepFrames(30, 1.0 / 40);
  // No second has passed: the text shows the starting rate.
  EXPECT_THAT(text->text(), ::testing::MatchesRegex("FPS:30   0/0/0ms   0/0/0ms  [1-9][0-9]*M"));
  // 14 more frames bring the time to 1.1 s, so one full second at 40 frames has been counted.
  StepFrames(14, 1.0 / 40);
  EXPECT_NEAR(FPS::fps, 40, 1.5);
  // These 1.25 s complete another second. It still contains about 4 of the fast frames, then 18
  // slow ones, so the count is nearer 22 than 20; hence the wider tolerance and the check of just
  // the first digit.
  StepFrames(25, 1.0 / 20);
  EXPECT_NEAR(FPS::fps, 20, 2.5);
  EXPECT_EQ(text->text().substr(0, 5), "FPS:2");

  // Refreshed every 0.25 s of stepped time, and only while the switch is on.
  Step(0.3);
  // The marker text shows whether a refresh has overwritten it: 0.1 s is below the 0.25 s
  // interval, while the further 0.2 s bring the sum to 0.3 s and past it.
  text->SetText("stale");
  Step(0.1);
  EXPECT_EQ(text->text(), "stale");
  Step(0.2);
  EXPECT_EQ(text->text().substr(0, 4), "FPS:");
  // Without a launcher start the two groups of delays drop out of the text and only rate and
  // memory remain.
  Main::fromLaunch = false;
  Step(0.3);
  EXPECT_THAT(text->text(), ::testing::MatchesRegex("FPS:[0-9]+  [1-9][0-9]*M"));
  GraphicSettings::showfps = false;
  text->SetText("stale");
  // A full second, several refresh intervals long, in which the disabled text must keep its
  // marker.
  StepFrames(10, 0.1);
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->text(), "stale");
}

// The lower three bytes are red, green and blue, and the top byte is taken from 255 to give alpha:
// 0x01020304 becomes 2, 3, 4 and 255 - 1 = 254. An id with a zero top byte is thus fully opaque.
TEST_F(DevToolsTest, RegionColourComesFromTheIdsBytes) {
  EXPECT_EQ(EditorShowBorder::RegionColor(0x01020304), (engine::Color32{2, 3, 4, 254}));
  EXPECT_EQ(EditorShowBorder::RegionColor(0), (engine::Color32{0, 0, 0, 255}));
}

TEST_F(DevToolsTest, BorderPushesCloseCornersAwayAndPaintsExactlyTheInsideCells) {
  // The ground: the top of a box at height 0.
  engine::SceneObject* ground = engine::SceneObject::Create("ground");
  // The box is 1 high and centred at -0.5, which puts its top at 0; 100 wide, it lies under all
  // the corners.
  ground->SetLocalPosition({5, -0.5f, 5});
  ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  engine::SceneObject* border = engine::SceneObject::Create("border");
  // The second corner is just 0.3 and 0.2 away from the first, so it has to be pushed; the fourth
  // starts at height 7 and has to come down to 1.5.
  const engine::Vector3 corners[] = {{2, 1.5f, 2}, {2.3f, 1.5f, 2.2f}, {6, 1.5f, 6}, {2, 7, 6}};
  for (const auto& at : corners) {
    engine::SceneObject* corner = engine::SceneObject::Create("corner");
    corner->SetParent(border, false);
    corner->SetLocalPosition(at);
  }
  auto* editor = border->AddComponent<EditorShowBorder>();
  // The id decides the colour SaveTo paints with, here 2, 3, 4, 254 as in the colour test.
  editor->regionId = 0x01020304;
  StepFrames(1);

  // The push is checked as a range, from 1 up to but not including 2 on each axis, and not as an
  // exact position.
  const engine::Vector3 pushed = border->GetChild(1)->localPosition();
  EXPECT_GE(pushed.x - 2, 1);
  EXPECT_LT(pushed.x - 2, 2);
  EXPECT_GE(pushed.z - 2, 1);
  EXPECT_LT(pushed.z - 2, 2);
  // Every corner stands 1.5 above the ground.
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(border->GetChild(k)->localPosition().y, 1.5f) << k;

  Config::MapData map;
  map.offset_1 = {0, 0};
  map.maskSize = {10, 10};
  // 20 pixels cover 10 map units, so a pixel is 0.5 wide and is judged at its centre: column 4
  // stands for x = 0.5 * 4.5 = 2.25.
  engine::PixelTexture2D mask("mask", 20, 20, engine::TextureFormat::RGBA32, false);
  editor->SaveTo(mask, map);
  int painted = 0;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      const bool inside = editor->pointInPolygon(0.5f * (i + 0.5f), 0.5f * (j + 0.5f));
      const bool red = engine::Color32::FromColor(mask.GetPixel(i, j)) == (engine::Color32{2, 3, 4, 254});
      EXPECT_EQ(red, inside) << i << "," << j;
      painted += red;
    }
  // Without this check an empty mask and a polygon test that is false everywhere would agree on
  // each pixel and pass.
  EXPECT_GT(painted, 0);
  // Two fixed points tie the polygon test itself to the shape: the corners enclose the side
  // towards (2, 6) and leave out the side towards (6, 2).
  EXPECT_TRUE(editor->pointInPolygon(2.5f, 5.5f));
  EXPECT_FALSE(editor->pointInPolygon(5.9f, 2.1f));
}

TEST_F(DevToolsTest, BorderAtTheMaskEdgeDoesNotWrapOntoTheOtherSide) {
  engine::SceneObject* border = engine::SceneObject::Create("border");
  // The square spans x from 8 to 12 on a mask 10 wide, so half of it lies outside. Written without
  // a bound, column 10 of one row would land in column 0 of the next.
  for (const auto& at : {engine::Vector3{8, 0, 2}, engine::Vector3{12, 0, 2}, engine::Vector3{12, 0, 6},
                         engine::Vector3{8, 0, 6}}) {
    engine::SceneObject* corner = engine::SceneObject::Create("corner");
    corner->SetParent(border, false);
    corner->SetLocalPosition(at);
  }
  auto* editor = border->AddComponent<EditorShowBorder>();
  StepFrames(1);
  editor->Refresh();
  Config::MapData map;
  map.offset_1 = {0, 0};
  map.maskSize = {10, 10};
  engine::PixelTexture2D mask("mask", 10, 10, engine::TextureFormat::RGBA32, false);
  editor->SaveTo(mask, map);
  for (int j = 0; j < 10; ++j) EXPECT_EQ(mask.GetPixel(0, j).a, 0) << j;
  // The centre of this pixel is (9.5, 3.5), inside the square, so the part that does fit is still
  // painted. Its alpha of 1 is the 255 that an id with a zero top byte gives.
  EXPECT_EQ(mask.GetPixel(9, 3).a, 1);
}

// The panel drives the map's sky: its own weather control off, the chosen
// hour and weather at once; "exit" gives the weather back to the map.
TEST_F(DevToolsTest, WeatherPanelChoosesByKeyAndLogsAnUnknownWeather) {
  // The table lists three weathers but the sky gets just the first two, which leaves the third as
  // a choice the sky cannot carry out.
  Config::TaskLimit::Weather_type_dic.Set(1, "晴天");
  Config::TaskLimit::Weather_type_dic.Set(2, "小雨");
  Config::TaskLimit::Weather_type_dic.Set(3, "小雾");
  auto* sky = engine::SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
  // The sky's own clock is stopped, so an hour other than 15 later on can come only from the
  // panel.
  sky->SetProgressTime(false);
  for (const char* name : {"晴天", "小雨"}) sky->AddWeatherType({name, ""});
  sky->ChangeWeatherInstant(sky->GetWeatherType("晴天"));
  sky->SetTime(15, 0);

  auto* panel = Panel<WinWeatherTest>("WeatherTest");
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* root = panel->gameObject();
  EXPECT_FALSE(root->Find("bg")->activeSelf());
  auto* type = root->Find("bg/type")->GetComponent<engine::Dropdown>();
  auto* hours = root->Find("bg/hours")->GetComponent<engine::Dropdown>();
  ASSERT_EQ(type->options().size(), 3u);
  EXPECT_EQ(type->captionText()->text(), "晴天");
  ASSERT_EQ(hours->options().size(), 24u);
  // The labels count from 1 and the hours from 0: option 23 reads "24点", and option 6, chosen
  // below, reads "7点" and sets hour 6.
  EXPECT_EQ(hours->options()[23].text, "24点");
  // The first hour's caption is the bare number, also once the panel shows.
  ASSERT_NE(hours->captionText(), nullptr);
  EXPECT_EQ(hours->captionText()->text(), "1");

  // Before a choice the name is empty: only the error.
  ExpectError("没有此类型的天气");
  // The expected error has to be announced before the call that logs it, here and in the next
  // case.
  panel->OnButton();
  EXPECT_EQ(panel->hour, 0);
  // The sky has no fog.
  panel->OnTypeChosen(2);
  ExpectError("没有此类型的天气小雾");
  panel->OnButton();
  // The current weather: nothing changes.
  panel->OnTypeChosen(0);
  // Choosing the weather that already prevails skips the hour as well: the panel's hour is 0, yet
  // the sky stays at 15 and the map keeps its control.
  EXPECT_EQ(panel->weatherName, "晴天");
  panel->OnButton();
  EXPECT_FALSE(MapWorld::DisableSystemWeather);
  EXPECT_EQ(sky->hour(), 15);

  panel->OnTypeChosen(1);
  panel->Show();
  EXPECT_TRUE(root->Find("bg")->activeSelf());
  EXPECT_EQ(hours->captionText()->text(), "1");
  // Set through the dropdown and not on the panel, so the check of the hour also covers the
  // listener between them.
  hours->SetValue(6);
  EXPECT_EQ(panel->hour, 6);
  EXPECT_EQ(hours->captionText()->text(), "7点");
  panel->OnButton();
  EXPECT_TRUE(MapWorld::DisableSystemWeather);
  EXPECT_EQ(sky->hour(), 6);
  EXPECT_EQ(sky->currentWeatherName(), "小雨");
  // The new weather must apply at once; a gradual change would still be under way at this point.
  EXPECT_FALSE(sky->isTransitioning());
  panel->OnExit();
  EXPECT_FALSE(MapWorld::DisableSystemWeather);
  EXPECT_FALSE(MapWorld::DramaReplySystemWeather);
  EXPECT_FALSE(root->Find("bg")->activeSelf());
}

// Every build has both test panels: the HUD adds the weather panel as one
// of its plugs.
TEST_F(DevToolsTest, RegistersTheTestPanels) {
  // Components are created by name, so an entry in the registry is what makes each tool available
  // to the code that adds it.
  RegisterDevTools();
  EXPECT_NE(engine::ComponentRegistry::Find("WinTestBattleSet"), nullptr);
  EXPECT_NE(engine::ComponentRegistry::Find("WinWeatherTest"), nullptr);
  EXPECT_NE(engine::ComponentRegistry::Find("FPS"), nullptr);
  EXPECT_NE(engine::ComponentRegistry::Find("EditorShowBorder"), nullptr);
}

}  // namespace
