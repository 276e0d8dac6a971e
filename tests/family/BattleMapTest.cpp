// [family][windows] The family battle's map on the sample template: the
// city map asked on the first frame and polled only while the battle runs,
// the cities drawn from the controller's table (held days, scores, free
// cities), the detail panel's toggle, and the join and leave requests.
#include <gtest/gtest.h>

#include <string>

#include "FamilyFixture.h"
#include "model/Family.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "family/WinBattleMap.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace familytest {
namespace {

namespace M = PbID::Message;
// The server time the tests pin, in whole seconds, so that held days come out the same on each
// run. It is a double like the time source's result; the tests cast it to an integer before
// subtracting from it.
constexpr double kNow = 1767312000;

// Adds to the family fixture a pinned server time, the texts the map formats and a table row for
// city 1 alone. Tests rely on city 2 having no row when they try its detail panel.
class BattleMapTest : public FamilyFixture {
 protected:
  void SetUp() override {
    FamilyFixture::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so the failure has to be
    // looked up here before building on a half-made fixture.
    if (HasFatalFailure()) return;
    Qz::Tools::SetServerTimeSource([] { return kNow; });
    LocalizationData::LangData.Set("-1004904", "score {0}");
    LocalizationData::LangData.Set("-1004905", "free (battle)");
    LocalizationData::LangData.Set("-1004906", "{0} days");
    LocalizationData::LangData.Set("-1004907", "free");
    LocalizationData::LangData.Set("-1004908", "held {0}");
    auto row = std::make_shared<Config::CityData>();
    row->city_id = 1;
    row->city_name = "-9401901";
    LocalizationData::LangData.Set("-9401901", "Harbour");
    Config::CityData::CityDataConfigDic.Set(1, row);
  }
  // The battle flag, the review flag and the time source are static and outlive the fixture. They
  // go back to their defaults here, so a test that ends early on an assertion cannot pass them on
  // to the next one.
  void TearDown() override {
    NDCActivity::GuildBattleOpen = false;
    SDKInterface::SetBanShuReview(false);
    Qz::Tools::SetServerTimeSource(nullptr);
    FamilyFixture::TearDown();
  }
  // Opens the map and pumps until the manager knows the window, then steps once more so that its
  // first frame has run. The result is null when the window never came up or is of another class,
  // which is why callers assert on it first.
  WinBattleMap* OpenMap() {
    manager()
        .CreateWindow(BundlePath::minmap, MainWinFile::FamilyBattleMap, WinBattleMap::kClassName)
        ->SetShowCoverBack(false)
        .Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = manager().GetWindow(WinBattleMap::kClassName)) != nullptr; });
    Step();
    return dynamic_cast<WinBattleMap*>(win);
  }
  static engine::SceneObject* At(MainWin* win, const std::string& path) { return win->gameObject()->Find(path); }
  static std::string TextAt(MainWin* win, const std::string& path) {
    engine::SceneObject* node = At(win, path);
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Looks at the whole chain of parents: a node that is active itself counts as hidden while a
  // parent is off. A missing node counts as hidden too.
  static bool Shown(MainWin* win, const std::string& path) {
    engine::SceneObject* node = At(win, path);
    return node && node->activeInHierarchy();
  }
  bool Tap(MainWin* win, const std::string& path) {
    return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(At(win, path));
  }
  // Steps `seconds` of the stepped clock.
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) Step();
  }
  static std::string City(int id) { return "Map/GuildBattleCity/BT_City_" + std::to_string(id); }
};

// Held time is rounded up to whole days: 1 s and 86400 s both give 1, and 86401 s gives 2. A city
// name must end in a plain number from 1 to 11, so 12, 0, "1a" and an empty ending all give 0.
TEST_F(BattleMapTest, DaysHeldRoundUpAndCityNamesParse) {
  EXPECT_EQ(WinBattleMap::DaysHeld(kNow, static_cast<int64_t>(kNow) - 1), 1);
  EXPECT_EQ(WinBattleMap::DaysHeld(kNow, static_cast<int64_t>(kNow) - 86400), 1);
  EXPECT_EQ(WinBattleMap::DaysHeld(kNow, static_cast<int64_t>(kNow) - 86401), 2);
  const struct {
    const char* name;
    int32_t id;
  } names[] = {{"BT_City_1", 1}, {"BT_City_11", 11}, {"BT_City_12", 0}, {"BT_City_0", 0},
               {"BT_City_x", 0}, {"BT_City_1a", 0}, {"Other", 0},     {"BT_City_", 0}};
  for (const auto& n : names) EXPECT_EQ(WinBattleMap::CityOfName(n.name), n.id) << n.name;
}

TEST_F(BattleMapTest, AsksOnTheFirstFrameAndPollsOnlyWhileTheBattleRuns) {
  WinBattleMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBattleMap) == 1; }));
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::FamilyBattleMap)) { EXPECT_TRUE(packet.body.empty()); }
  // With the battle closed, 3.2 s would have room for two polls at 1.5 s. The count staying at 1
  // shows that the first frame's request was the only one.
  Wait(3.2);
  Settle();
  EXPECT_EQ(Sent(M::FamilyBattleMap), 1u);

  NDCActivity::GuildBattleOpen = true;
  Wait(3.2);
  // 3.2 s of frames: two more requests, 1.5 s apart (waited for without
  // stepping the clock further).
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return Sent(M::FamilyBattleMap) >= 3; }, std::chrono::seconds(5)));
  Settle();
  // The count is kept because the later checks are relative to it: no growth after the battle's
  // end, and two more requests after the reopening.
  const size_t polled = Sent(M::FamilyBattleMap);
  EXPECT_EQ(polled, 3u);

  // The battle's end stops the polling; the join button shows (no own
  // character takes part).
  NDCActivity::GuildBattleOpen = false;
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  Wait(3.2);
  Settle();
  EXPECT_EQ(Sent(M::FamilyBattleMap), polled);
  EXPECT_TRUE(Shown(map, "RightDown/Join/Button_Join"));
  EXPECT_FALSE(Shown(map, "RightDown/Join/Button_Exit"));

  // Opened while the battle runs: the first frame asks, and the first
  // update, past the request time that starts at zero, asks again.
  map->Close();
  Settle();
  NDCActivity::GuildBattleOpen = true;
  map = OpenMap();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return Sent(M::FamilyBattleMap) >= polled + 2; },
                                            std::chrono::seconds(5)));
  EXPECT_EQ(Sent(M::FamilyBattleMap), polled + 2);
}

TEST_F(BattleMapTest, CitiesShowHoldersScoresAndDaysAndTheDetailToggles) {
  WinBattleMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  Pb::Family_Battle_Map cities;
  auto* held = cities.add_cities();
  held->set_cityid(1);
  held->set_familyid(8001);
  held->set_familyname("Lanterns");
  held->set_familyicon(2);
  held->set_score(37);
  // One second over a full day, so the held time rounds up to the "2 days" and "held 2" expected
  // below.
  held->set_occupystart(static_cast<int32_t>(kNow) - 86401);
  cities.add_cities()->set_cityid(2);  // an entry without a family: free
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleMap, cities));
  Step();

  EXPECT_TRUE(Shown(map, City(1) + "/GuildIcon"));
  EXPECT_EQ(TextAt(map, City(1) + "/GuildBattleCitySimpleTip/GuildName"), "Lanterns");
  EXPECT_EQ(TextAt(map, City(1) + "/GuildBattleCitySimpleTip/score"), "2 days");
  EXPECT_FALSE(Shown(map, City(2) + "/GuildIcon"));
  EXPECT_EQ(TextAt(map, City(2) + "/GuildBattleCitySimpleTip/GuildName"), "free");
  EXPECT_FALSE(Shown(map, City(2) + "/GuildBattleCitySimpleTip/score"));
  EXPECT_EQ(TextAt(map, City(5) + "/GuildBattleCitySimpleTip/GuildName"), "free");  // no entry at all

  // While the battle runs: the score, and the battle's free text.
  NDCActivity::GuildBattleOpen = true;
  // The same cities are delivered again so that they are drawn with the battle flag now set. City
  // 1 then changes from its held days to its score of 37, and city 2 to the other free text.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleMap, cities));
  EXPECT_EQ(TextAt(map, City(1) + "/GuildBattleCitySimpleTip/score"), "score 37");
  EXPECT_EQ(TextAt(map, City(2) + "/GuildBattleCitySimpleTip/GuildName"), "free (battle)");

  // The badge toggles the detail panel; a city without a table row does nothing.
  ASSERT_TRUE(Tap(map, City(1) + "/GuildIcon"));
  EXPECT_TRUE(Shown(map, "Map/GuildBattleCity/fullInfo"));
  EXPECT_EQ(TextAt(map, "Map/GuildBattleCity/fullInfo/GuildBattleCityTip/cityName"), "Harbour");
  EXPECT_EQ(TextAt(map, "Map/GuildBattleCity/fullInfo/GuildBattleCityTip/timetip/time"), "held 2");
  // The tap above opened the panel for city 1, so the same city again closes it. City 2 comes
  // after that, with the panel closed, to show that it does not open one.
  map->ToggleDetail(1);
  EXPECT_FALSE(Shown(map, "Map/GuildBattleCity/fullInfo"));
  map->ToggleDetail(2);
  EXPECT_FALSE(Shown(map, "Map/GuildBattleCity/fullInfo"));
}

TEST_F(BattleMapTest, AReviewBuildDrawsOnlyItsSingleCityAsAFreeCity) {
  // Set before the map opens, so the window is built and filled as a review build. The delivered
  // record still names a holder for city 1, which the checks below expect to see nowhere.
  SDKInterface::SetBanShuReview(true);
  WinBattleMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  Pb::Family_Battle_Map cities;
  auto* held = cities.add_cities();
  held->set_cityid(1);
  held->set_familyid(8001);
  held->set_familyname("Lanterns");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleMap, cities));
  Step();
  const std::string single = "Map/City/BT_City_22";
  EXPECT_TRUE(Shown(map, single + "/GuildBattleCitySimpleTip"));
  EXPECT_EQ(TextAt(map, single + "/GuildBattleCitySimpleTip/GuildName"), "free");
  EXPECT_FALSE(Shown(map, single + "/GuildIcon"));
  // The eleven are not the review map's: left as the template has them.
  EXPECT_EQ(TextAt(map, City(1) + "/GuildBattleCitySimpleTip/GuildName"), "");
  EXPECT_FALSE(Shown(map, City(1) + "/GuildIcon"));
}

TEST_F(BattleMapTest, JoinAndConfirmedLeaveSendEmptyBodies) {
  WinBattleMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Tap(map, "RightDown/Join/Button_Join"));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBattleJoin) == 1; }));

  // AskLeave puts up a message box first. The exit request is awaited after the box's OK button is
  // tapped, and its body must be as empty as that of the join request.
  map->AskLeave();
  Step();
  ASSERT_EQ(Boxes().size(), 1u);
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(Boxes()[0]->gameObject()->Find("group/btn_ok")));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBattleExit) == 1; }));
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::FamilyBattleJoin) || packet.id == PbID::ToUInt(M::FamilyBattleExit)) {
      EXPECT_TRUE(packet.body.empty());
    }
}

}  // namespace
}  // namespace familytest
