/*
 * Drives an advert chain from end to end: a loopback HTTP server hands out the group list, the
 * server list and the banner pictures, static tables supply the local rows, and the tests read
 * back which window has the focus. The set-up wires the hooks, the player, the hyperlinks and an
 * open home window before it creates the manager component; a test then writes its rows and lists
 * and starts the chain or the download. Server time comes from a fixture field, so cooldowns and
 * advert periods are crossed by assigning a number. Closing the focused window moves the chain on
 * to its next step.
 */
#include "support/WindowProbes.h"
#include "boot/ads/AdManager.h"
#include "engine/core/Routine.h"
#include "protocol/ids/BattleIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/ads/WinAdvert.h"
#include "boot/sdk/SDKHooks.h"
#include "app/AppRegistration.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fixtures/http/UpdateServer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/map/NDCMap.h"
#include "qz/Tools.h"
#include "support/sample/SamplePackageFixture.h"
#include "support/sample/TemplateBundles.h"
#include "tables/ActivityTables.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "tables/TableHooks.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using nlohmann::json;

// Server time in seconds at which the tests begin. Stored chain starts and advert periods are
// written relative to it, so the margins read directly: kNow - 1799 lies one second inside the
// 1800-second cooldown.
constexpr int64_t kNow = 1'700'000'000;
// Both file names depend on values from SetUp: "test" is PUBLISH_ServerGroup, and the 3 in
// kServerFile is the id in SDKServerInfo. If one side changes alone, the request misses the file
// the test wrote.
constexpr const char* kGroupFile = "Tumlo/update/Android/channels/ads/group_test.json";
constexpr const char* kServerFile = "Tumlo/update/Android/channels/ads/server_3.json";

// The four classes add nothing to MainWin; their distinct types are what lets Focused() tell the
// opened windows apart by dynamic_cast.
class WinHome : public MainWin {};
class WinBag : public MainWin {};
class WinSocial : public MainWin {};
class WinTaskPanel : public MainWin {};

// Fills in every key of a list entry so that a test changes just those it is about. A win_type1 of
// -1 makes a tap jump nowhere, and "localization" is a string that itself holds JSON, not a nested
// array. The picture name follows from the id: 4 gives "banner4", which SetUp serves as
// "banner4_chinese".
json AdvertJson(int id, int priority, int64_t start, int64_t end) {
  return {{"id", id},           {"pic_name", "banner" + std::to_string(id)},
          {"win_type1", -1},    {"win_type2", 0},
          {"win_type3", 0},     {"start_time", start},
          {"end_time", end},    {"name", "ad"},
          {"priority", priority}, {"ad_button_infos", json::array()},
          {"localization", "[]"}};
}

// Lets a test describe a chain by data (rows, links, list files, the clock) and read the outcome
// as window names. The player starts at level 6 because at level 5 the chain opens nothing.
class AdManagerTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    // The served files lie in "www" beside the persistent folder, apart from what the client
    // itself stores there.
    server_ = std::make_unique<fixtures::UpdateServer>((persistentFolder().parent_path() / "www").string());
    ASSERT_TRUE(ServerAddresses::SetUpdateServer(server_->baseUrl()));
    SDKInterface::_channelReaded = true;
    SDKInterface::PUBLISH_ServerGroup = "test";
    SDKHooks::serverInfo = []() -> std::optional<SDKServerInfo> { return SDKServerInfo{3, "s3", "127.0.0.1", 1}; };
    // The lambda reads now_ at each call, so assigning now_ moves server time at once. It captures
    // the fixture, which is why TearDown sets the source back to null.
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    WindowHooks::resourceUrlBase = [this] { return server_->baseUrl(); };

    RegisterWindowTypes();
    SDKInterface::RegisterTypes();
    AdManager::Register();
    // Windows are asked for by class name, as in the CreateWindow call below, so the names have to
    // be in the registry before a window is created.
    engine::ComponentRegistry::Register<WinHome>("WinHome");
    engine::ComponentRegistry::Register<WinBag>("WinBag");
    engine::ComponentRegistry::Register<WinSocial>("WinSocial");
    engine::ComponentRegistry::Register<WinTaskPanel>("WinTaskPanel");
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    std::string error;
    const auto folder = persistentFolder().parent_path();
    ASSERT_TRUE(engine::testing::AddTemplateBundle(folder, "homeui", std::vector<std::string>{"home"}, &error));
    ASSERT_TRUE(engine::testing::AddTemplateBundle(folder, "bag_ui", std::vector<std::string>{"bag"}, &error));
    ASSERT_TRUE(engine::testing::AddTemplateBundle(folder, "social_ui", std::vector<std::string>{"WinSocial"}, &error));
    ASSERT_TRUE(engine::testing::AddTemplateBundle(folder, "task_ui", std::vector<std::string>{"TaskPanel"}, &error));

    // The player model listens to events by their names.
    GlobalEvent::InitEventStrings();
    // The id becomes part of the key of the stored chain start: player 77 gives "AdCd77", which
    // the tests read and write directly.
    Model::User::Me = std::make_shared<Model::User>(77);
    Model::User::Me->ID = 77;
    Model::User::Me->SetLv(6);
    // Link 1 opens the bag, 2 the social window, 3 the task panel.
    AddLink(1, 2);
    AddLink(2, 4);
    AddLink(3, 5);
    // Home has to be open before a chain starts. Start() takes a focus other than home as the sign
    // that the first window is up, and the end of a chain shows as the focus back on home.
    manager().CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")->Open();
    StepUntil([this] { return manager().GetWindow("WinHome") != nullptr; });

    ad_ = engine::SceneObject::Create("AdManager")->AddComponent<AdManager>();
    // The pictures of the adverts the tests list.
    engine::PixelTexture2D picture("banner", 2, 2);
    const auto png = picture.EncodeToPNG();
    // Ids 1 to 9 are covered; an advert with another id needs its picture written by the test.
    for (int id = 1; id <= 9; ++id)
      server_->WriteFile("banner" + std::to_string(id) + "_chinese", std::string(png.begin(), png.end()));
  }

  // Rows and links sit in static tables, so a row left behind would take part in the next test's
  // chain.
  void TearDown() override {
    SamplePackageFixture::TearDown();
    HyperLinkManager::ResetInstance();
    Config::AdbouncedData::adbouncedData.Clear();
    Config::HyperlinkItem::HyperlinkConfigDic.Clear();
    Qz::Tools::SetServerTimeSource(nullptr);
  }

  // The id is what a row's win_id and a button's win_type2 refer to; the type decides which window
  // opens.
  static void AddLink(int id, int type) {
    auto row = std::make_shared<Config::HyperlinkItem>();
    row->id = id;
    row->type = type;
    Config::HyperlinkItem::HyperlinkConfigDic.Set(id, row);
  }
  // Rows are keyed by ad id, so setting a second row with the same id replaces the first. An ad id
  // of 0 marks a row that the cooldown does not hold back.
  static void AddRow(int adId, int priority, int winId) {
    auto row = std::make_shared<Config::AdbouncedData>();
    row->ad_id = adId;
    row->priority = priority;
    row->win_id = winId;
    Config::AdbouncedData::adbouncedData.Set(adId, row);
  }

  // Starts the chain and steps until the downloads are done.
  void Start() {
    ad_->ShowAd();
    // Suits tests in which some window opens: if the focus stays on home, the wait runs to its
    // limit. A test that expects no window waits on the request count instead.
    StepUntil([this] { return !server_->Requests().empty() && manager().FocusNormalWin() != home(); }, 30);
    StepFrames(3);
  }
  MainWin* home() { return manager().GetWindow("WinHome"); }
  // The focused window as "class" or "WinAdvert <id>".
  std::string Focused() {
    MainWin* win = manager().FocusNormalWin();
    if (!win) return "none";
    // An advert window without its data reads as "WinAdvert -1", so it shows up as a failed
    // comparison and not as a null access.
    if (auto* advert = dynamic_cast<WinAdvert*>(win)) return "WinAdvert " + std::to_string(advert->ad ? advert->ad->id : -1);
    if (win == home()) return "WinHome";
    if (dynamic_cast<WinBag*>(win)) return "WinBag";
    if (dynamic_cast<WinSocial*>(win)) return "WinSocial";
    if (dynamic_cast<WinTaskPanel*>(win)) return "WinTaskPanel";
    return "other";
  }
  // Closes the focused window and returns what the chain shows next.
  std::string CloseAndNext() {
    // Needs a focused window, since the pointer is used unchecked. The four frames let the close
    // and the opening of the next window finish before the focus is read.
    manager().FocusNormalWin()->Close();
    StepFrames(4);
    return Focused();
  }

  std::unique_ptr<fixtures::UpdateServer> server_;
  AdManager* ad_ = nullptr;
  // A double holds whole seconds of this size exactly, so the stored chain start still equals
  // std::to_string(kNow).
  double now_ = kNow;
};

// The chain goes on past its first step once the cooldown its own start
// began is over.
TEST_F(AdManagerTest, ChainShowsRowsByPriorityThenAdvertsOnePerReturnHome) {
  // The first second at which the cooldown is over; at 1799 it still holds. It is also the start
  // of advert 2 and the end of advert 3, so both limits of a period are tried at the exact second.
  constexpr int64_t kLater = kNow + 1800;
  AddRow(11, 5, 1);   // the bag
  AddRow(12, 9, 2);   // the social window, first
  AddRow(13, 10, 3);  // closed by the list
  server_->WriteFile(kGroupFile, json{{"ads",
                                       {AdvertJson(1, 1, kNow - 10, kLater + 10),
                                        AdvertJson(2, 3, kLater, kLater + 10),  // starts then: skipped
                                        AdvertJson(3, 2, kNow - 10, kLater),    // ends then: skipped
                                        AdvertJson(4, 7, kNow - 10, kLater + 10)}},
                                      {"close_ad", {13}}}
                                     .dump());
  // The server's advert joins the group's list and is sorted with it: priority 5 puts it between
  // the group's adverts 4 (priority 7) and 1 (priority 1).
  server_->WriteFile(kServerFile, json{{"ads", {AdvertJson(5, 5, kNow - 10, kLater + 10)}}}.dump());

  Start();
  std::vector<std::string> shown = {Focused()};
  // The chain start is stored for the role.
  EXPECT_EQ(engine::PlayerPrefs::GetString("AdCd77"), std::to_string(kNow));
  // Moved after the first window is up, so the first step runs at kNow and the later ones at
  // kLater. Advert 3 is still running at kNow; that it is missing below shows the period is
  // checked when an advert's turn comes.
  now_ = kLater;
  // Five closes and the first window make six entries. Row 13 has the highest priority, 10, but
  // "close_ad" names it, so rows 12 (9) and 11 (5) lead, adverts 4, 5 and 1 follow, and the last
  // close leaves home.
  for (int k = 0; k < 5; ++k) shown.push_back(CloseAndNext());
  EXPECT_EQ(shown, (std::vector<std::string>{"WinSocial", "WinBag", "WinAdvert 4", "WinAdvert 5", "WinAdvert 1",
                                             "WinHome"}));
}

// Within the cooldown its own start began, the chain's later steps open
// only rows without an ad id.
TEST_F(AdManagerTest, LaterStepsOfAChainKeepItsOwnCooldown) {
  // The row that gets blocked sits between the other two by priority (9, 5, 1), so the chain has
  // to step over it and go on, not stop there.
  AddRow(12, 9, 2);  // the social window
  AddRow(11, 5, 1);  // the bag: within the cooldown
  AddRow(0, 1, 3);   // the task panel: no ad id
  server_->WriteFile(kGroupFile, json{{"ads", {AdvertJson(1, 1, kNow - 10, kNow + 5000)}}}.dump());
  Start();
  EXPECT_EQ(Focused(), "WinSocial");
  // One second short of the end of the cooldown that Start() began, so both row 11 and advert 1
  // are held back.
  now_ = kNow + 1799;
  EXPECT_EQ(CloseAndNext(), "WinTaskPanel");
  EXPECT_EQ(CloseAndNext(), "WinHome");
}

// Row 11 and advert 1 would both be due now, which leaves the level as the reason that nothing
// opens.
TEST_F(AdManagerTest, LevelFiveGetsNothing) {
  Model::User::Me->SetLv(5);
  AddRow(11, 5, 1);
  server_->WriteFile(kGroupFile, json{{"ads", {AdvertJson(1, 1, kNow - 10, kNow + 10)}}}.dump());
  ad_->ShowAd();
  // With no window to wait for, the wait counts requests. The extra frames after it give a wrongly
  // opened window time to appear.
  StepUntil([this] { return server_->Requests().size() >= 2; }, 30);
  StepFrames(5);
  EXPECT_EQ(Focused(), "WinHome");
  // A run that shows nothing must not store a start either, or the player would be held back by a
  // cooldown after reaching level 6.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("AdCd77"));
}

// A battle start that the map controller holds for the map scene keeps the
// chain unstarted, unless its battle type is 0; read as the client wires it.
TEST_F(AdManagerTest, AHeldBattleStartKeepsTheChainUnstarted) {
  // The map controller is registered before InitModels, so that GetModel finds an instance of it.
  NDCMap::Register();
  NetDataControllerManager::Singleton().InitModels();
  App::InstallBootHooks();
  NDCMap* map = NetDataControllerManager::Singleton().GetModel<NDCMap>();
  ASSERT_NE(map, nullptr);
  AddRow(11, 5, 1);
  server_->WriteFile(kGroupFile, json{{"ads", {AdvertJson(1, 1, kNow - 10, kNow + 10)}}}.dump());
  // Type 2 has to come first, as it leaves no trace. The pass with type 0 stores "AdCd77" and
  // opens the bag, which would break the checks of a pass after it.
  for (int type : {2, 0}) {
    SCOPED_TRACE(type);
    Pb::Battle_Started_Notify notice;
    notice.set_battletype(type);
    map->OnCreateBattle(Net::NetPacket::NewPBPacket(PbID::Message::BattleStarted, notice));
    ASSERT_TRUE(map->createBattlePacket);
    // Requests add up over both passes, so each pass waits for two more than it found.
    const size_t before = server_->Requests().size();
    ad_->ShowAd();
    StepUntil([&] { return server_->Requests().size() >= before + 2; }, 30);
    // The answers come over loopback: a busy machine may take more frames
    // than a quiet one before the chain's first window opens.
    if (type == 0)
      StepUntil([&] { return Focused() == "WinBag"; }, 120);
    else
      StepFrames(5);
    EXPECT_EQ(Focused(), type == 0 ? "WinBag" : "WinHome");
    EXPECT_EQ(engine::PlayerPrefs::HasKey("AdCd77"), type == 0);
  }
  NetDataControllerManager::Singleton().ClearModels(false);
}

// A row of the opening-days kind shows only on its days after the server's
// opening (day 1 is the opening day), as the tables read the opening time.
TEST_F(AdManagerTest, AnOpeningDaysRowShowsOnlyOnItsDays) {
  // The 172860 seconds since the opening hold two full days; with the opening day counted as day
  // 1, that makes day 3.
  Config::TableHooks::openServerTime = [] { return kNow - 2 * 86400 - 60; };  // today is day 3
  struct Row {
    int adId, priority, winId, firstDay, lastDay;
  };
  // Day 3 lies within 2 to 5 but not within 4 to 6. Row 12 has the higher priority, so without the
  // day check the social window would open before the bag.
  for (const Row& r : {Row{11, 5, 1, 2, 5}, Row{12, 9, 2, 4, 6}}) {
    AddRow(r.adId, r.priority, r.winId);
    // AddRow sets no opening days, so the row is copied, given its kind and day range, and stored
    // again under the same id.
    auto row = std::make_shared<Config::AdbouncedData>(*Config::AdbouncedData::adbouncedData.Get(r.adId));
    row->ad_win_type = 2;
    row->open_time = {r.firstDay, r.lastDay};
    Config::AdbouncedData::adbouncedData.Set(r.adId, row);
  }
  // Both lists are served empty, so the windows can come from the rows alone.
  server_->WriteFile(kGroupFile, json{{"ads", json::array()}}.dump());
  server_->WriteFile(kServerFile, json{{"ads", json::array()}}.dump());
  Start();
  EXPECT_EQ(Focused(), "WinBag");
  EXPECT_EQ(CloseAndNext(), "WinHome");
  // The hook is static; left set, it would give this opening time to later tests.
  Config::TableHooks::openServerTime = nullptr;
}

TEST_F(AdManagerTest, RunWithinTheCooldownOpensOnlyRowsWithoutAdId) {
  // An earlier run's start, 1799 seconds old, is one second short of the 1800 that free the player
  // again.
  engine::PlayerPrefs::SetString("AdCd77", std::to_string(kNow - 1799));
  // By priority row 11 would open first, 9 against 1, so the social window at the front shows that
  // row 11 was skipped.
  AddRow(11, 9, 1);
  AddRow(0, 1, 2);
  server_->WriteFile(kGroupFile, json{{"ads", {AdvertJson(1, 1, kNow - 10, kNow + 10)}}}.dump());
  Start();
  EXPECT_EQ(Focused(), "WinSocial");
  EXPECT_EQ(CloseAndNext(), "WinHome");
}

TEST_F(AdManagerTest, ServerListBecomesTheListWhenTheGroupHasNoAds) {
  server_->WriteFile(kGroupFile, json{{"close_ad", {11}}}.dump());
  // The period runs to kNow + 5000 so that the advert is still valid after the clock moves 1800
  // seconds on.
  server_->WriteFile(kServerFile, json{{"ads", {AdvertJson(6, 1, kNow - 10, kNow + 5000)}}}.dump());
  AddRow(11, 9, 1);
  Start();
  // The group's "close_ad" went with it: row 11 opens, then, past the
  // chain's cooldown, advert 6.
  EXPECT_EQ(Focused(), "WinBag");
  now_ = kNow + 1800;
  EXPECT_EQ(CloseAndNext(), "WinAdvert 6");
}

TEST_F(AdManagerTest, AdvertWindowPlacesLocalizedButtonsAndJumpsOnlyWhereAsked) {
  LocalizationData::language = 41;  // traditional Chinese
  json advert = AdvertJson(9, 1, kNow - 10, kNow + 10);
  // With this name and the traditional language the file asked for is "banner_traditional",
  // written below, and not one of the "_chinese" pictures from SetUp.
  advert["pic_name"] = "banner";
  advert["win_type1"] = -1;
  // The rect holds x, y, width and height. A win_type1 of 2 with win_type2 1 follows link 1 to the
  // bag, while -1 makes the second button jump nowhere.
  advert["ad_button_infos"] = {{{"rect", {100, -200, 180, 60}}, {"win_type1", 2}, {"win_type2", 1}, {"name", "go"}},
                               {{"rect", {-100, -200, 150, 50}}, {"win_type1", -1}, {"name", "later"}}};
  // Covers three lookups: "go" has a traditional text, "later" has none and falls back to
  // "chinese", and the repeated "go" must lose to the first entry.
  advert["localization"] = json::array({{{"key", "go"}, {"chinese", "前往"}, {"chineseTraditional", "前往繁"}},
                                        {{"key", "later"}, {"chinese", "稍后"}},
                                        {{"key", "go"}, {"chinese", "重复"}, {"chineseTraditional", "重复"}}})
                               .dump();
  server_->WriteFile(kGroupFile, json{{"ads", {advert}}}.dump());
  engine::PixelTexture2D picture("banner", 4, 2);
  const auto png = picture.EncodeToPNG();
  server_->WriteFile("banner_traditional", std::string(png.begin(), png.end()));
  engine::ComponentRegistry::Register<WinBag>("WinBag");

  // Fetches the lists without ShowAd, so the test can open advert 9 by its id instead of waiting
  // for its turn in a chain.
  engine::Routine download = ad_->GetAdvert();
  ad_->StartRoutine(std::move(download));
  // The optional stays empty until the lists are in, and ShowGivenAd looks the id up in them.
  StepUntil([this] { return ad_->ads.has_value(); }, 30);
  ad_->ShowGivenAd(9);
  ASSERT_TRUE(StepUntil([this] { return Focused() == "WinAdvert 9"; }));
  auto* window = dynamic_cast<WinAdvert*>(manager().FocusNormalWin());
  // The picture arrives after the window has opened, so the texture may still be null in the first
  // frames.
  StepUntil([window] { return window->AdImage && window->AdImage->texture(); });
  EXPECT_NE(window->AdImage->texture(), nullptr);

  std::vector<engine::SceneObject*> buttons;
  engine::SceneObject* bg = window->gameObject()->Find("BG");
  // The close button is a child of the background too, and children may be inactive, so both are
  // left out before the count of 2 is checked.
  for (int k = 0; k < bg->childCount(); ++k)
    if (engine::SceneObject* child = bg->GetChild(k); child->activeSelf() && child->name() != "Close")
      buttons.push_back(child);
  ASSERT_EQ(buttons.size(), 2u);
  auto* first = buttons[0]->GetComponent<engine::RectTransform>();
  EXPECT_EQ(first->anchoredPosition(), (engine::Vector2{100, -200}));
  EXPECT_EQ(first->sizeDelta(), (engine::Vector2{180, 60}));
  EXPECT_EQ(buttons[0]->FindChild("Text")->GetComponent<engine::Text>()->text(), "前往繁");
  EXPECT_EQ(buttons[1]->FindChild("Text")->GetComponent<engine::Text>()->text(), "稍后");

  // The picture and the second button jump nowhere; the first opens the bag
  // and leaves the advert open.
  ui().Tap(window->gameObject()->Find("BG"));
  // The taps that must not jump come before the one that does; a null WinBag afterwards therefore
  // speaks for both of them.
  ui().Tap(buttons[1]);
  StepFrames(3);
  EXPECT_EQ(manager().GetWindow("WinBag"), nullptr);
  ui().Tap(buttons[0]);
  StepUntil([this] { return manager().GetWindow("WinBag") != nullptr; });
  EXPECT_NE(manager().GetWindow("WinBag"), nullptr);
  EXPECT_NE(manager().GetWindow("WinAdvert"), nullptr);

  // The bag is closed first so that the advert is in front again for the tap on its own close
  // button.
  manager().GetWindow("WinBag")->Close();
  StepFrames(2);
  // None of the advert's taps carries a click kind.
  using Kind = UIPointerEventTrigger::UIType;
  for (engine::SceneObject* control : {window->gameObject()->Find("BG/Close"), bg, buttons[0]})
    EXPECT_EQ(engine::testing::ClickKinds(control), std::vector<Kind>{Kind::Other}) << control->name();
  ui().Tap(window->gameObject()->Find("BG/Close"));
  StepFrames(3);
  EXPECT_EQ(manager().GetWindow("WinAdvert"), nullptr);
}

}  // namespace
