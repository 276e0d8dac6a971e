// The map session: same-map entries, a change of map, refusals, a lost
// connection, what a successful login clears and resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "boot/login/WinChoose.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/WinNotice.h"
#include "boot/update/UILoading.h"
#include "engine/platform/PlayerPrefs.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "protocol/PbID.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/map/map.pb.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapFixture.h"
#include "net/Messenger.h"
#include "world/MapGuideEvents.h"
#include "world/OwnDramas.h"
#include "support/TrackingBackend.h"
#include "actors/NpcKey.h"

namespace maptest {
namespace {

class MapSessionTest : public MapFixture {
 protected:
  std::shared_ptr<Net::NetClient> MapClient() { return ClientNetManager::Singleton().GetClient(ClientType::Map); }
  // The map connection's close lines of a test that closes it.
  void ExpectMapClose() {
    ExpectError("#网络# 地图连接已断开！！");
  }
  size_t MapHandlers(uint32_t id) {
    const auto& handlers = MapClient()->Handlers;
    auto it = handlers.find(id);
    return it == handlers.end() ? 0 : it->second.size();
  }
};

// The same map id keeps the scene: no loading window; the callback runs at
// once; the login goes out again on the connection that fits the entry.
struct SameMapCase {
  const char* name;
  const char* token;
  bool newPort;
  int expectedMapConnections;  // on the server the entry names
  friend void PrintTo(const SameMapCase& c, std::ostream* os) { *os << c.name; }
};

class SameMapTest : public MapSessionTest, public ::testing::WithParamInterface<SameMapCase> {};

TEST_P(SameMapTest, KeepsTheSceneAndLogsInAgain) {
  const SameMapCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  fixtures::MapScript* target = map_.get();
  fixtures::GameServer* targetServer = server_.get();
  if (c.newPort) {
    second_ = std::make_unique<fixtures::GameServer>();
    secondMap_ = std::make_unique<fixtures::MapScript>(*second_);
    target = secondMap_.get();
    targetServer = second_.get();
  }
  const bool changed = c.newPort || std::string(c.token) != "tok-1";
  if (changed) ExpectMapClose();
  target->Expect(7001, kRoleId, c.token);
  const int loginsBefore = target->loginCount();
  const Pb::Map_Enter again = map_->Enter(kWorldMap, 7001, c.token, c.newPort ? second_->port(ClientType::Map) : 0);

  int calls = 0;
  MapSceneManager::Sington().GotoMap(again, WindowManager::Winopencallback([&](MainWin*) {
    ++calls;
    EXPECT_EQ(Scene(), scene);
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(manager().GetWinInfo<UILoading>());
  if (changed) Step(5);  // the closed connection reconnects by itself
  ASSERT_TRUE(Pump([&] { return target->loginCount() > loginsBefore && MapClient()->authenticated; }, 900));
  EXPECT_EQ(Scene(), scene);
  EXPECT_EQ(target->Logins().back().token(), c.token);
  EXPECT_EQ(targetServer->connectionCount(ClientType::Map), c.expectedMapConnections);
  if (c.newPort) {
    EXPECT_FALSE(server_->connectionOpen(ClientType::Map, 1));
  }
  EXPECT_EQ(scene->port, targetServer->port(ClientType::Map));
}

INSTANTIATE_TEST_SUITE_P(Cases, SameMapTest,
                         ::testing::Values(SameMapCase{"unchanged", "tok-1", false, 1},
                                           SameMapCase{"newtoken", "tok-2", false, 2},
                                           SameMapCase{"newport", "tok-1", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry of the map already shown, from the game server, closes the
// notice board and the role-creation window without any loading window.
TEST_F(MapSessionTest, ASameMapEntryClosesTheNoticeAndRoleCreationWindows) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  WinNotice::Register();
  WinChoose::Register();
  manager().CreateWindow<WinNotice>(BundlePath::commonui, MainWinFile::gameBBS)->Open();
  manager().CreateWindow<WinChoose>(BundlePath::choose_ui, MainWinFile::Choose)->Open();
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinNotice>() && manager().GetWindow<WinChoose>(); }));

  map_->Expect(7001, kRoleId, "tok-1");
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kWorldMap, 7001, "tok-1")));
  ASSERT_TRUE(Pump([&] { return !manager().GetWinInfo<WinNotice>() && !manager().GetWinInfo<WinChoose>(); }));
  EXPECT_FALSE(manager().GetWinInfo<UILoading>());
  EXPECT_EQ(Scene(), scene);
}

TEST_F(MapSessionTest, AnotherMapDestroysTheOldSceneAndItsRegistrations) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  engine::Ref<MapScene> old(Scene());
  EXPECT_EQ(MapHandlers(1010101), 1u);
  // A box still asking at the change goes with the old scene, its answer unrun.
  ASSERT_TRUE(Pump([&] { return bool(manager().MessageBoxTemplate); }));
  int answered = 0;
  MessageBox* box = manager().ShowMessageBox("t", "m", MessageBoxButtonType::MB_OKCANCEL);
  ASSERT_NE(box, nullptr);
  engine::Ref<MessageBox> asking(box);
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([&] { ++answered; }));

  map_->Expect(7002, kRoleId, "tok-copy");
  // The old scene closes its connection (its own close handler is gone).
  int calls = 0;
  MapSceneManager::Sington().GotoMap(map_->Enter(kCopyMap, 7002, "tok-copy"), WindowManager::Winopencallback([&](MainWin*) {
    ++calls;
    // Before any tear-down: the old scene still stands.
    EXPECT_TRUE(old);
  }));
  // The loading window's template is cached: it opens at once.
  ASSERT_TRUE(Pump([&] { return calls == 1 && !old; }));
  EXPECT_FALSE(MapSceneManager::Sington().nowMapScene);
  EXPECT_TRUE(manager()._winMsgBoxs.empty());
  EXPECT_TRUE(Pump([&] { return !asking; }));
  EXPECT_EQ(answered, 0);
  ASSERT_TRUE(Pump([&] { return Scene() && MapClient()->authenticated; }, 900));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Scene()->mapConfig->map_id, kCopyMap);
  EXPECT_EQ(MapHandlers(1010101), 1u);
  EXPECT_TRUE(Pump([&] { return !server_->connectionOpen(ClientType::Map, 1); }));
  EXPECT_EQ(server_->connectionCount(ClientType::Map), 2);
  EXPECT_EQ(map_->Logins().back().mapid(), 7002);
}

// The unknown map is not entered: the scene stays, and the screen may
// sleep again as it could before the entry. Id 0 is unknown too (the map
// table holds only its unnamed placeholder there, without a scene), however
// the entry names it: outright, by an empty or all-zero body, or by an
// error code on an empty body.
TEST_F(MapSessionTest, AnUnknownMapKeepsTheCurrentScene) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_TRUE(Pump([&] { return !GraphicSettings::NeverSleep(); }, 30));
  MapScene* scene = Scene();
  Pb::Map_Enter zeros;
  zeros.set_address("");
  zeros.set_token("");
  zeros.mutable_pos();
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    uint32_t errcode = 0;
  };
  const Case cases[] = {
      {"a map without a row", fixtures::GameServer::Encode(map_->Enter(999, 7009, "tok-x"))},
      {"map -1", fixtures::GameServer::Encode(map_->Enter(-1, 7009, "tok-x"))},
      {"map 0", fixtures::GameServer::Encode(map_->Enter(0, 7009, "tok-x"))},
      {"an empty body", {}},
      {"an all-zero body", fixtures::GameServer::Encode(zeros)},
      {"an error code", {}, 1},
  };
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectError("未知地图");
    ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::MapEnter), c.body, c.errcode));
    // The entry arrives over loopback: wait for its refusal, not a frame count.
    ++refused;
    ASSERT_TRUE(Pump([&] { return log().Count("未知地图") == static_cast<size_t>(refused); }));
    StepWithIo(10);
    EXPECT_EQ(Scene(), scene);
    EXPECT_FALSE(GraphicSettings::NeverSleep());
    EXPECT_FALSE(manager().GetWinInfo<UILoading>());
  }
}

// The longest day and night the login answer can name, at the end of time:
// the map clock runs forward, slower than any other; the sky keeps its date
// (its calendar ends with the year 9999), and the login completes: the
// loading window closes.
TEST_F(MapSessionTest, TheLongestDayAndNightAtTheEndOfTimeKeepTheClockRunningForward) {
  constexpr int32_t kLongest = std::numeric_limits<int32_t>::max();
  map_->SetMapInfo(fixtures::MapScript::Info(std::numeric_limits<int64_t>::max(), kLongest, kLongest));
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  const MapWorld& w = *Scene()->world;
  EXPECT_FLOAT_EQ(w._weather_avgSpeedRatio, 1440.0f / (2.0f * static_cast<float>(kLongest)));
  EXPECT_GT(w._weather_nightRatio, 0);
  EXPECT_GT(w._weather_dayRatio, 0);
  EXPECT_TRUE(Pump([&] { return !manager().GetWinInfo<UILoading>(); }, 30));
}

// An address whose port does not parse is not used at all: neither its
// port (0 would be dialled) nor its host.
TEST_F(MapSessionTest, AnAddressWithoutAValidPortIsNotUsed) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  const std::string ip = scene->ip;
  const uint16_t port = scene->port;
  for (const char* address : {"10.9.9.9:70000", "10.9.9.9:", "10.9.9.9", "10.9.9.9:80x"}) {
    ExpectError("地图地址无效");
    Pb::Map_Enter entry = map_->Enter(kWorldMap, 7001, "tok-1");
    entry.set_address(address);
    scene->InitData(entry, true);
    EXPECT_EQ(scene->ip, ip) << address;
    EXPECT_EQ(scene->port, port) << address;
    EXPECT_EQ(MapClient()->ip, ip) << address;
    EXPECT_EQ(MapClient()->port, port) << address;
  }
  StepWithIo(5);
  EXPECT_TRUE(MapClient()->connected());
  EXPECT_EQ(map_->loginCount(), 1);
}

// An entry to another map whose address has no usable port names no map
// server to log in to: the player stays on the map and its session, with no
// loading window, instead of loading a map that never finishes.
TEST_F(MapSessionTest, AnotherMapWithoutAUsableAddressKeepsTheCurrentScene) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  int refused = 0;
  for (const char* address : {"", "10.9.9.9", "10.9.9.9:", ":", ":5000", "10.9.9.9:70000", "10.9.9.9:80x"}) {
    SCOPED_TRACE(address);
    ExpectError("地图地址无效");
    Pb::Map_Enter entry = map_->Enter(kCopyMap, 7002, "tok-copy");
    entry.set_address(address);
    ASSERT_TRUE(
        server_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::MapEnter), fixtures::GameServer::Encode(entry)));
    ++refused;
    ASSERT_TRUE(Pump([&] { return log().Count("地图地址无效") == static_cast<size_t>(refused); }));
    StepWithIo(10);
    EXPECT_EQ(Scene(), scene);
    EXPECT_EQ(Scene()->mapConfig->map_id, kWorldMap);
    EXPECT_FALSE(manager().GetWinInfo<UILoading>());
    EXPECT_TRUE(MapClient()->connected() && MapClient()->authenticated);
  }
  EXPECT_EQ(map_->loginCount(), 1);
}

// An entry to a map whose server refuses leaves its loading window up; the
// server's next entry, to the map the player came from, is not lost behind
// that window: the player gets there and the window closes.
TEST_F(MapSessionTest, AnEntryWhileAnUnfinishedMapsLoadingWindowIsUpStillEntersItsMap) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ExpectMapClose();
  ExpectError("Connection refused");
  ExpectError("NetClient.OnClose");
  Pb::Map_Enter refused = map_->Enter(kCopyMap, 7002, "tok-copy");
  refused.set_address("127.0.0.1:1");
  ASSERT_TRUE(map_->SendEnter(refused));
  ASSERT_TRUE(Pump([&] { return Scene() && Scene()->mapConfig->map_id == kCopyMap; }, 900));
  StepWithIo(60);
  ASSERT_TRUE(manager().GetWinInfo<UILoading>());
  EXPECT_FALSE(MapClient()->authenticated);

  map_->Expect(7003, kRoleId, "tok-back");
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kWorldMap, 7003, "tok-back")));
  ASSERT_TRUE(
      Pump([&] { return Scene() && Scene()->mapConfig->map_id == kWorldMap && MapClient()->authenticated; }, 900));
  EXPECT_TRUE(Pump([&] { return !manager().GetWinInfo<UILoading>(); }));
  EXPECT_EQ(map_->Logins().back().mapid(), 7003);
}

// Refusals at 0 s and 20 s keep the game connection; one more than 30 s
// after the first closes it, once, and starts a new run.
TEST_F(MapSessionTest, RefusalsOverThirtySecondsResetTheGameConnectionOnce) {
  map_->Expect(7001, kRoleId, "tok-1");
  map_->Refuse(3, 42);
  ExpectError("登录地图失败");
  ExpectMapClose();
  ExpectError("大厅断开");
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kWorldMap, 7001, "tok-1")));
  ASSERT_TRUE(Pump([&] { return map_->loginCount() == 1 && Scene() && Scene()->firstLoginErrorTime > 0; }, 900));
  MapScene* scene = Scene();
  const float first = scene->firstLoginErrorTime;
  EXPECT_TRUE(MapScene::maploadedEventSended);

  Step(20);
  ASSERT_TRUE(Pump([&] { return map_->loginCount() == 2 && !MapClient()->connected(); }, 600));
  EXPECT_EQ(scene->firstLoginErrorTime, first);
  EXPECT_TRUE(server_->connectionOpen(ClientType::Game, 1));

  Step(11);
  ASSERT_TRUE(Pump([&] { return map_->loginCount() == 3 && scene->firstLoginErrorTime == 0; }, 600));
  EXPECT_TRUE(Pump([&] { return !server_->connectionOpen(ClientType::Game, 1); }));
  EXPECT_EQ(server_->connectionCount(ClientType::Game), 1);
  // The fourth login is accepted.
  ASSERT_TRUE(Pump([&] { return MapClient()->authenticated; }, 900));
  EXPECT_EQ(scene->firstLoginErrorTime, 0);
}

// A success does not end the run: the refusal's time stays, so a refusal
// more than 30 s after it (with a success between) resets the game
// connection at once.
TEST_F(MapSessionTest, ASuccessAfterARefusalKeepsItsTime) {
  map_->Expect(7001, kRoleId, "tok-1");
  map_->Refuse(1, 42);
  ExpectError("登录地图失败");
  ExpectMapClose();
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kWorldMap, 7001, "tok-1")));
  ASSERT_TRUE(Pump([&] { return map_->loginCount() == 1 && Scene() && Scene()->firstLoginErrorTime > 0; }, 900));
  MapScene* scene = Scene();
  const float first = scene->firstLoginErrorTime;
  ASSERT_TRUE(Pump([&] { return MapClient()->authenticated; }, 900));
  EXPECT_EQ(map_->loginCount(), 2);
  EXPECT_EQ(scene->firstLoginErrorTime, first);
}

TEST_F(MapSessionTest, ALostConnectionReconnectsAndSendsTheTokenAgain) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ExpectMapClose();
  ExpectError("NetClient.OnClose 2");  // the server dropped it: a lost connection
  map_->Drop();
  ASSERT_TRUE(Pump([&] { return Scene()->disconnect; }));
  Step(5);
  ASSERT_TRUE(Pump([&] { return map_->loginCount() == 2 && MapClient()->authenticated; }, 900));
  EXPECT_FALSE(Scene()->disconnect);
  EXPECT_EQ(map_->Logins().back().token(), "tok-1");
  EXPECT_TRUE(log().Contains("#网络# 地图重连成功"));
}

TEST_F(MapSessionTest, LoginClearsOtherPlayersAndServerNpcs) {
  map_->Expect(7001, kRoleId, "tok-1");
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kWorldMap, 7001, "tok-1")));
  ASSERT_TRUE(Pump([&] { return Scene() && Scene()->Inited; }, 900));
  // Actors that exist before the answer: two players (no own actor), local
  // NPCs of types 1, 2, 14 and 5, and a server NPC.
  Pb::WorldMap_RoleData other;
  other.set_id(55);
  CharacterManager::Singleton().AddPlayer(other);
  for (int type : {1, 2, 14, 5}) {
    Config::NPCData row(100 + type);
    row.npc_type = type;
    CharacterManager::Singleton().CreateLocalNpc(row);
  }
  Pb::WorldMap_NpcFullData server;
  server.mutable_basedata()->set_mapnpcid(12);
  CharacterManager::Singleton().CreateServerNpc(server);
  CharacterManager::Singleton().mirrorPlayers.push_back(77);
  ASSERT_TRUE(Pump([&] { return MapClient()->authenticated; }, 900));
  EXPECT_TRUE(CharacterManager::Singleton().mirrorPlayers.empty());
  EXPECT_FALSE(CharacterManager::Singleton().GetPlayer(55));
  for (int type : {1, 2, 14}) EXPECT_TRUE(CharacterManager::Singleton().GetNpcById(100 + type)) << type;
  EXPECT_FALSE(CharacterManager::Singleton().GetNpcById(105));
  EXPECT_FALSE(CharacterManager::Singleton().GetNpcById(MapNpcKey(12)));
}

// A held battle start goes over once the own body exists; a new map entry
// drops it; of two held ones the later stays.
TEST_F(MapSessionTest, HeldBattleStartGoesOverAfterLoginAndOwnBody) {
  ExpectError("创建战斗");
  Pb::Map_Enter entry = map_->Enter(kWorldMap, 7001, "tok-1");
  map_->Expect(7001, kRoleId, "tok-1");
  Pb::Battle_Started_Notify first, second;
  first.set_battletype(2);
  first.set_battlegroundid(1);
  second.set_battletype(2);
  second.set_battlegroundid(2);
  int64_t created = 0;
  MapBattle::create = [&](MapScene&, const Pb::Battle_Started_Notify& notice) -> std::shared_ptr<MapBattle> {
    created = notice.battlegroundid();
    return nullptr;
  };
  ASSERT_TRUE(map_->Send(ClientType::Game, 100003, first));
  ASSERT_TRUE(Pump([&] { return ndcMap()->createBattlePacket != nullptr; }));
  ASSERT_TRUE(map_->SendEnter(entry));
  ASSERT_TRUE(Pump([&] { return !ndcMap()->createBattlePacket; }));
  // During the load (no scene yet) two starts arrive: the later is kept.
  ASSERT_TRUE(Pump([&] { return !Scene() && manager().GetWinInfo<UILoading>(); }));
  ASSERT_TRUE(map_->Send(ClientType::Game, 100003, first));
  ASSERT_TRUE(map_->Send(ClientType::Game, 100003, second));
  ASSERT_TRUE(Pump([&] {
    return ndcMap()->createBattlePacket &&
           ndcMap()->createBattlePacket->DecodePB<Pb::Battle_Started_Notify>().battlegroundid() == 2;
  }));
  ASSERT_TRUE(Pump([&] { return Scene() && MapClient()->authenticated; }, 900));
  StepWithIo(3);
  // No own actor yet: still held.
  EXPECT_TRUE(ndcMap()->createBattlePacket);
  AddRoleBodies();
  Pb::WorldMap_RoleData me;
  me.set_id(kRoleId);
  me.set_sex(1);
  Pb::Map_RoleCreate create;
  *create.add_roles() = me;
  ASSERT_TRUE(map_->Send(ClientType::Map, 1010101, create));
  ASSERT_TRUE(Pump([&] { return !ndcMap()->createBattlePacket; }));
  EXPECT_EQ(created, 2);
  MapBattle::create = nullptr;
}

// Each occupation notice replaces both tables whole: a city or leader the
// last notice left out is gone, and an empty notice empties them.
TEST_F(MapSessionTest, ACityOccupationNoticeReplacesBothTablesWhole) {
  struct Notice {
    std::map<int32_t, int64_t> cities;
    std::vector<int64_t> leaders;
  };
  const Notice notices[] = {
      {{{1, 100}, {2, 200}}, {100, 200}},
      {{{3, 300}, {1, 100}}, {300}},
      {{}, {}},
  };
  int sent = 0;
  for (const Notice& n : notices) {
    SCOPED_TRACE(++sent);
    Pb::CityOccInfos_Notify notice;
    for (auto [city, family] : n.cities) (*notice.mutable_city2familyids())[city] = family;
    for (int64_t family : n.leaders) (*notice.mutable_family2leaders())[family].set_roleid(family + 1);
    // A marker city that only this notice can clear or set tells that it was handled.
    const int32_t marker = 900 + sent;
    (*notice.mutable_city2familyids())[marker] = marker;
    ASSERT_TRUE(map_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::CityOccInfos), notice));
    ASSERT_TRUE(Pump([&] { return ndcMap()->cityFamilyIds.count(marker) == 1; }));
    auto cities = ndcMap()->cityFamilyIds;
    cities.erase(marker);
    const std::map<int32_t, int64_t> kept(cities.begin(), cities.end());
    EXPECT_EQ(kept, n.cities);
    std::vector<int64_t> leaders;
    for (const auto& [family, leader] : ndcMap()->familyLeaders) {
      EXPECT_EQ(leader.roleid(), family + 1);
      leaders.push_back(family);
    }
    std::sort(leaders.begin(), leaders.end());
    EXPECT_EQ(leaders, n.leaders);
  }
  // The marker of the last notice: an empty notice empties both tables.
  Pb::CityOccInfos_Notify empty;
  ASSERT_TRUE(map_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::CityOccInfos), empty));
  EXPECT_TRUE(Pump([&] { return ndcMap()->cityFamilyIds.empty(); }));
  EXPECT_TRUE(ndcMap()->familyLeaders.empty());
}

TEST_F(MapSessionTest, TheOpeningDramaPlaysOncePerPlayerAndDevice) {
  Model::User::Me->SetLv(1);
  int guideChecks = 0;
  Messenger::AddGlobalListener<>(MapGuideEvents::kMapLoaded, Messenger::Callback<>([&] { ++guideChecks; }));
  OwnDramas dramas({MapScene::kOpeningDrama});
  testsupport::TrackingBackend tracking(persistentFolder());
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  EXPECT_EQ(dramas.started(), std::vector<int32_t>{55});
  EXPECT_EQ(guideChecks, 1);
  constexpr const char* kOpeningEvent = "创角_播放Vexlor的剧情动画";
  auto sent = [&](const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), kOpeningEvent) != names.end();
  };
  const std::vector<std::string> names = tracking.EventsWhen(sent, [this] { Step(); });
  EXPECT_TRUE(sent(names)) << ::testing::PrintToString(names);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Kaichang10001"), 1);
  OwnDramas::EndOwnDrama();
  dramas.Clear();
  map_->Drop();
  ExpectMapClose();
  ExpectError("NetClient.OnClose 2");  // the server dropped it: a lost connection
  ASSERT_TRUE(Pump([&] { return Scene()->disconnect; }));
  Step(5);
  ASSERT_TRUE(Pump([&] { return map_->loginCount() == 2 && MapClient()->authenticated; }, 900));
  EXPECT_TRUE(dramas.started().empty());
  EXPECT_EQ(guideChecks, 2) << "each map login asks the guides for a pass";
}

// The opening waits only on the publication review; the store review is
// the start-up's and the server list's alone.
struct OpeningReviewCase {
  const char* name;
  bool publication;
  bool store;
  bool plays;
  friend void PrintTo(const OpeningReviewCase& c, std::ostream* os) { *os << c.name; }
};

class OpeningReviewTest : public MapSessionTest, public ::testing::WithParamInterface<OpeningReviewCase> {};

TEST_P(OpeningReviewTest, ANewRoleSeesTheOpeningUnlessUnderPublicationReview) {
  const OpeningReviewCase& c = GetParam();
  SDKInterface::SetBanShuReview(c.publication);
  SDKInterface::review = c.store;
  Model::User::Me->SetLv(1);
  OwnDramas dramas({MapScene::kOpeningDrama});
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  EXPECT_EQ(dramas.started(), c.plays ? std::vector<int32_t>{55} : std::vector<int32_t>{});
  EXPECT_EQ(engine::PlayerPrefs::HasKey("Kaichang10001"), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpeningReviewTest,
                         ::testing::Values(OpeningReviewCase{"store", false, true, true},
                                           OpeningReviewCase{"publication", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maptest
