// The map scene's events on loopback: battle starts, dramas during loading,
// narration talks, dungeon waves and gears, other players' collect actions,
// the ship timetable and the rescue transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "actors/CharacterMotionManager.h"
#include "boot/main/Main.h"
#include "boot/update/UILoading.h"
#include "engine/system/DateTime.h"
#include "fixtures/gameserver/MapEventScript.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "drama/WinNarrationTalk.h"
#include "ui/params/RegisterParamTypes.h"
#include "world/MapScene.h"
#include "world/OwnDramas.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

// A battle session that records its life.
class RecordingBattle : public MapBattle {
 public:
  // The log and the scene are held by reference, so both must outlive the battle; the session
  // writes into the test's own list.
  RecordingBattle(int64_t ground, std::string token, std::vector<std::string>& log, MapScene& scene)
      : ground_(ground), token_(std::move(token)), log_(log), scene_(scene) {}
  int64_t BattleGroundId() const override { return ground_; }
  const std::string& BattleToken() const override { return token_; }
  int64_t NowTime() const override { return 0; }
  void update() override {}
  int32_t BattleKind() const override { return 0; }
  void CloseBattle() override {
    log_.push_back("close " + token_);
    // A session clears the scene's pointer only while it is still the current one, so closing an
    // old session cannot drop its successor. The assignment may release the last owner and destroy
    // this object, so no member may be touched after it.
    if (scene_.battle.get() == this) scene_.battle = nullptr;
  }

 private:
  int64_t ground_;
  std::string token_;
  std::vector<std::string>& log_;
  MapScene& scene_;
};

// Fixture for map events: the script sends notices or prepares answers on the fake server, the
// tests pump frames until the client reacts, and the helpers below read back what it started,
// opened or tipped.
class MapEventsTest : public MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    // The dramas and the talk windows the map scene opens by name.
    engine::RegisterTimelineTypes();
    RegisterParamTypes();
    RegisterDramaTypes();
  }
  void SetUp() override {
    MapFixture::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the next line could dereference a server that was never made.
    if (HasFatalFailure()) return;
    events_ = std::make_unique<fixtures::MapEventScript>(*server_);
    // The tests compare tips as full texts, so these templates fix the expected wording: wave 1
    // fills {0} and gives "第1波".
    LocalizationData::LangData["-300342"] = "第{0}波";
    LocalizationData::LangData["-300343"] = "{0}秒后才能再次救援";
    LocalizationData::LangData["-300451"] = "此地图没有救援点";
  }
  void TearDown() override {
    // The factory is static and may hold a lambda that captures a finished test's locals by
    // reference, so it is emptied before another test can start a battle. The event script is
    // built on the server and goes before the base tears down.
    MapBattle::create = nullptr;
    dramas_.reset();
    events_.reset();
    MapFixture::TearDown();
  }
  // The own dramas the drama manager started, the opening one left out.
  std::vector<int32_t> Dramas() const {
    std::vector<int32_t> out;
    for (int32_t id : dramas_->started())
      if (id != 55) out.push_back(id);
    return out;
  }
  // Null unless a test creates it; Dramas() dereferences it unchecked, so only tests that set it
  // may call that helper.
  std::unique_ptr<OwnDramas> dramas_;
  static size_t NarrationWindows() {
    size_t n = 0;
    // A window marked for destruction can still be found in the scene, so it is left out of the
    // count.
    for (WinNarrationTalk* win : engine::SceneObject::FindComponentsInScene<WinNarrationTalk>())
      if (!win->gameObject()->isBeingDestroyed()) ++n;
    return n;
  }
  // Matches a whole tip, not a part of one.
  bool Tipped(const std::string& text) const {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  static double ServerSeconds() {
    return (Main::ServerDateTimeUTC() - engine::DateTime::FromUnixTimeSeconds(0)).TotalSeconds();
  }
  // Has the server announce the roles at position 10, 20, then waits until every one of them has
  // both a player and a main body, since motions need more than the player entry. It asserts
  // inside, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when it fails.
  void CreateRoles(std::initializer_list<int64_t> ids) {
    AddRoleBodies();
    Pb::Map_RoleCreate create;
    for (int64_t id : ids) *create.add_roles() = fixtures::MapScript::Role(id, 10, 20);
    ASSERT_TRUE(map_->Send(ClientType::Map, 1010101, create));
    ASSERT_TRUE(Pump([&] {
      return std::all_of(ids.begin(), ids.end(), [](int64_t id) {
        Player* player = CharacterManager::Singleton().GetPlayer(id);
        return player && player->mainBody;
      });
    }));
  }

  std::unique_ptr<fixtures::MapEventScript> events_;
};

TEST_F(MapEventsTest, BattleStartsCreateOnceRecreateOnANewTokenAndCloseOnTypeZero) {
  ExpectError("创建战斗");
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  std::vector<std::string> life;
  // Replaces the real battle with a recording one. Creations and closings go into the same list,
  // which lets the final comparison check their order as well as their number.
  MapBattle::create = [&](MapScene& scene, const Pb::Battle_Started_Notify& notice) -> std::shared_ptr<MapBattle> {
    life.push_back("create " + notice.token());
    return std::make_shared<RecordingBattle>(notice.battlegroundid(), notice.token(), life, scene);
  };
  ASSERT_TRUE(events_->BattleStarted(2, 1, "a"));
  ASSERT_TRUE(Pump([&] { return Scene()->battle != nullptr; }));
  // There is nothing to wait for after a repeat; a second creation would show up as an extra
  // "create a" in the list compared at the end.
  ASSERT_TRUE(events_->BattleStarted(2, 1, "a"));  // a repeat
  ASSERT_TRUE(events_->BattleStarted(2, 1, "b"));
  // The old session is closed before the new one is created, so the pointer can be null in between
  // and is tested first.
  ASSERT_TRUE(Pump([&] { return Scene()->battle && Scene()->battle->BattleToken() == "b"; }));
  ASSERT_TRUE(events_->BattleStarted(0, 1, "b"));
  ASSERT_TRUE(Pump([&] { return Scene()->battle == nullptr; }));
  EXPECT_EQ(life, (std::vector<std::string>{"create a", "close a", "create b", "close b"}));
}

TEST_F(MapEventsTest, DramasDuringLoadingPlayOnlyTheLastOnceTheWindowCloses) {
  dramas_ = std::make_unique<OwnDramas>(std::vector<int32_t>{301, 302, 303});
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  // Only the flag is raised, no window is opened; clearing it further down is what releases the
  // waiting drama.
  UILoading::isShow = true;  // a loading window is up
  ASSERT_TRUE(events_->Drama(ClientType::Game, 301));
  ASSERT_TRUE(events_->Drama(ClientType::Map, 302));
  // The scene keeps a single waiting id, so 302 takes the place of 301 instead of queueing behind
  // it.
  ASSERT_TRUE(Pump([&] { return Scene()->waitDrama == 302; }));
  StepWithIo(10);
  EXPECT_TRUE(Dramas().empty());
  UILoading::isShow = false;
  ASSERT_TRUE(Pump([&] { return !Dramas().empty(); }));
  // Extra frames give a wrongly kept 301 the chance to start before the list is compared.
  StepWithIo(10);
  EXPECT_EQ(Dramas(), std::vector<int32_t>{302});
  EXPECT_EQ(DramaManager::MyDrama()->dramaId(), 302);
  // Without a loading window a drama plays at once, once the last is over.
  OwnDramas::EndOwnDrama();
  ASSERT_TRUE(events_->Drama(ClientType::Game, 303));
  // The list of started dramas accumulates: 302 from before and now 303.
  ASSERT_TRUE(Pump([&] { return Dramas().size() == 2; }));
  EXPECT_EQ(Dramas().back(), 303);
  dramas_.reset();
}

TEST_F(MapEventsTest, NarrationOpensOneWindowAndIsDroppedWhileOneOrARewardIsOpen) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  // A task reward window on the normal layer drops the talk.
  auto* reward = engine::SceneObject::Create("TaskReward", manager().NormalUI.get());
  ASSERT_TRUE(events_->Talk(2001));
  // The line is logged for a dropped talk too, so it marks the moment the notice was handled; only
  // then does a window count of zero mean anything.
  ASSERT_TRUE(Pump([&] { return log().Contains("播放旁白对话：2001"); }));
  StepWithIo(10);
  EXPECT_EQ(NarrationWindows(), 0u);
  engine::Destroy(reward);
  Step();

  ASSERT_TRUE(events_->Talk(2002));
  ASSERT_TRUE(events_->Talk(2003));  // while the first is opening or open
  ASSERT_TRUE(Pump([&] { return log().Contains("播放旁白对话：2003"); }));
  // With no creation under way the count cannot still rise from a pending open, so one window here
  // means the second talk opened none.
  ASSERT_TRUE(Pump([&] { return NarrationWindows() == 1 && !Scene()->windowcreating; }));
  StepWithIo(10);
  EXPECT_EQ(NarrationWindows(), 1u);
  auto info = manager().GetWinInfo<WinNarrationTalk>();
  ASSERT_TRUE(info);
  // The parameter still names the first talk: 2003 was dropped and did not replace 2002. The cast
  // throws unless the window was opened with exactly an int32_t.
  EXPECT_EQ(std::any_cast<int32_t>(info->Param()), 2002);

  // An error code is tipped and opens nothing.
  ASSERT_TRUE(events_->Talk(2004, 7));
  ASSERT_TRUE(Pump([&] { return Tipped("7"); }));
  // Unlike a talk dropped because of an open window, a failed one does not even reach the log
  // line.
  EXPECT_FALSE(log().Contains("播放旁白对话：2004"));
}

TEST_F(MapEventsTest, WavesTipOnlyANewWaveAndGearsAnnounceEachEntry) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  Messenger::Listener listener;
  int waves = 0;
  std::vector<std::pair<int, bool>> gears;
  // The callbacks capture local counters by reference, which is why the listeners are removed at
  // the end of the test.
  listener.AddListener<std::shared_ptr<Pb::Map_NextWave_Notify>>(
      GlobalEvent::GetString(GlobalEvent_Type::副本_波次进度),
      Messenger::Callback<std::shared_ptr<Pb::Map_NextWave_Notify>>([&](std::shared_ptr<Pb::Map_NextWave_Notify>) { ++waves; }));
  listener.AddListener<int32_t, bool>(MapScene::kGearChangedEvent,
                                      Messenger::Callback<int32_t, bool>([&](int32_t id, bool on) { gears.emplace_back(id, on); }));
  const auto waveTips = [&] {
    const auto tips = TipTexts();
    return std::count(tips.begin(), tips.end(), "第1波");
  };
  ASSERT_TRUE(events_->Wave(1));
  ASSERT_TRUE(Pump([&] { return waves == 1; }));
  EXPECT_EQ(waveTips(), 1);
  ASSERT_TRUE(events_->Wave(1));
  // The repeated wave is still broadcast, so the second event proves it was handled before the tip
  // count is checked to be unchanged.
  ASSERT_TRUE(Pump([&] { return waves == 2; }));
  EXPECT_EQ(waveTips(), 1);
  EXPECT_EQ(Scene()->monsterWaveInfo->wave(), 1);

  ASSERT_TRUE(events_->Gears({{4, true}, {9, false}}));
  ASSERT_TRUE(Pump([&] { return gears.size() == 2; }));
  // Sorted because the test checks one event per entry with its state, not the order in which
  // entries are announced.
  std::sort(gears.begin(), gears.end());
  EXPECT_EQ(gears, (std::vector<std::pair<int, bool>>{{4, true}, {9, false}}));
  listener.RemoveAllListener();
}

TEST_F(MapEventsTest, AnotherPlayersCollectActionPlaysOnThatPlayerTheOwnIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_NO_FATAL_FAILURE(CreateRoles({kRoleId, 55}));
  Player* other = CharacterManager::Singleton().GetPlayer(55);
  Player* me = CharacterManager::Singleton().GetPlayer(kRoleId);
  // The own action is sent before the other player's, so by the time 55 is seen playing, the own
  // one has had its chance to be wrongly applied.
  ASSERT_TRUE(events_->CollectAction(kRoleId, "talk1", 3));
  ASSERT_TRUE(events_->CollectAction(55, "collection", 2.7f));
  ASSERT_TRUE(Pump([&] {
    const auto& playing = other->motionManager->currPlayAnimation;
    return playing && playing->animation == "collection";
  }));
  // The duration is a whole number and the fraction is cut off, not rounded: 2.7 becomes 2.
  EXPECT_EQ(other->motionManager->currPlayAnimation->duration, 2);
  const auto& mine = me->motionManager->currPlayAnimation;
  EXPECT_TRUE(!mine || mine->animation != "talk1");
  // A time no integer is made of lasts 0; one past the range, its bound.
  const struct {
    const char* action;
    float seconds;
    // Expected result of the saturating conversion. 3e38 is still a finite float but far above the
    // int64 limit of about 9.2e18, so it ends at the same bound as infinity.
    int64_t duration;
  } cases[] = {
      {"dance", std::numeric_limits<float>::quiet_NaN(), 0},
      {"dance_1", std::numeric_limits<float>::infinity(), std::numeric_limits<int64_t>::max()},
      {"talk2", 3e38f, std::numeric_limits<int64_t>::max()},
      {"win", -std::numeric_limits<float>::infinity(), std::numeric_limits<int64_t>::min()},
  };
  // Each case uses a different action name, otherwise the wait could be satisfied by the animation
  // left over from the case before.
  for (const auto& c : cases) {
    ASSERT_TRUE(events_->CollectAction(55, c.action, c.seconds));
    ASSERT_TRUE(Pump([&] {
      const auto& playing = other->motionManager->currPlayAnimation;
      return playing && playing->animation == c.action;
    })) << c.action;
    EXPECT_EQ(other->motionManager->currPlayAnimation->duration, c.duration) << c.action;
  }
}

TEST_F(MapEventsTest, CollectAndDropRequestsGoOutOnTheMapConnection) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_NO_FATAL_FAILURE(CreateRoles({kRoleId}));
  Pb::Map_CollectActionData action;
  action.set_actionname("caiji");
  action.set_time(1.5f);
  Scene()->SendUserCollectActionData(3, action);
  Pb::Map_CollectCampTransDrop drop;
  drop.set_npcid(808);
  Scene()->SendUserCollectCampTransDrop(4, drop);
  Scene()->SendUserCancelCollectCampDrop();
  // The cancel request is sent last on the same connection, so once it has arrived the two earlier
  // requests can be read without further waiting.
  ASSERT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::CancelCampTransDropCollection>(ClientType::Map, 220019).empty(); }));
  const auto sent = server_->ReceivedAs<Pb::Unit_BroadcastAction>(ClientType::Map, 1010108);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), kRoleId);
  EXPECT_EQ(sent[0].type(), 3);
  Pb::Map_CollectActionData back;
  // The action travels as a serialized message inside the broadcast's data field, so it is parsed
  // a second time to check its content.
  ASSERT_TRUE(back.ParseFromString(sent[0].data()));
  EXPECT_EQ(back.actionname(), "caiji");
  const auto drops = server_->ReceivedAs<Pb::Unit_BroadcastAction>(ClientType::Map, 1010607);
  ASSERT_EQ(drops.size(), 1u);
  // A drop request carries the NPC's id in the field where a collect action carries the role's own
  // id.
  EXPECT_EQ(drops[0].id(), 808);
}

// A quay the answer leaves out keeps its time; every time the answer names
// is stored as it came, a past one or 0 too; a far time passes whole.
TEST_F(MapEventsTest, ShipTimesAreStoredAndBroadcastAndNotAskedOnACopyMap) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_NO_FATAL_FAILURE(CreateRoles({kRoleId}));
  // Server time is in seconds while ship times are in milliseconds.
  const int64_t now = static_cast<int64_t>(Main::ServerTime() * 1000);
  Scene()->mapShipTimes[9] = 99;
  Scene()->mapShipTimes[23] = now + 9000;
  // Quay 9 is absent and must keep 99, while 23 goes from a future time to a past one. 1 << 50
  // does not fit in 32 bits, so it would expose a narrowing on the way.
  events_->AnswerShipTimes({{21, now + 5000}, {22, int64_t{1} << 50}, {23, now - 1000}, {24, 0}});
  Messenger::Listener listener;
  int broadcasts = 0;
  listener.AddListener<Pb::Map_GetShipInfos_Response>(
      MapScene::kShipInfosEvent, Messenger::Callback<Pb::Map_GetShipInfos_Response>([&](Pb::Map_GetShipInfos_Response) { ++broadcasts; }));
  Scene()->SendGetShipInfo();
  ASSERT_TRUE(Pump([&] { return broadcasts == 1; }));
  EXPECT_EQ(Scene()->mapShipTimes,
            (std::unordered_map<int32_t, int64_t>{
                {9, 99}, {21, now + 5000}, {22, int64_t{1} << 50}, {23, now - 1000}, {24, 0}}));
  listener.RemoveAllListener();

  // On a copy map nothing is asked.
  Scene()->mapConfig->map_type = static_cast<int32_t>(MapScene::MapType::Copy);
  // The request from the first half is still recorded and would make the emptiness check below
  // fail.
  server_->ClearReceived();
  Scene()->SendGetShipInfo();
  StepWithIo(10);
  EXPECT_TRUE(server_->ReceivedAs<Pb::Map_GetShipInfos_Response>(ClientType::Map, 1010601).empty());
  Scene()->mapConfig->map_type = static_cast<int32_t>(MapScene::MapType::Global);
}

// The rescue: each case sets the map's rescue point, the time since the
// last rescue (cool-down 60 s) and the server's answer.
enum class RescueTip { None, NoRescuePoint, CoolDown };
struct RescueCase {
  const char* name;
  bool bornPos;
  int64_t lastAgo;     // seconds since the last rescue
  uint32_t answer;     // the server's code
  bool sent;           // a request goes out
  RescueTip tip;
  bool stored;         // the answered next time is kept
  const char* logged;  // a log line (or empty)
  // Found by googletest when it prints a parameter, so a failure shows the case name instead of
  // raw bytes.
  friend void PrintTo(const RescueCase& c, std::ostream* os) { *os << c.name; }
};

class RescueTest : public MapEventsTest, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(RescueTest, TheRescueTransfer) {
  const RescueCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_NO_FATAL_FAILURE(CreateRoles({kRoleId}));
  // The rescue request goes out on the game connection, not the map one, so that client is marked
  // as logged in by hand.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;  // logged in
  auto constants = std::make_shared<Config::GameConstant>();
  constants->help_transfer_cd = 60;
  Config::GameConstant::GameConstantConfigDic.Set(1, constants);
  // An empty array means the map has no rescue point; otherwise the three values are x, y and z,
  // checked again in the request.
  if (c.bornPos) Scene()->mapConfig->BornPos.Assign(std::vector<float>{5, 1, 7});
  else Scene()->mapConfig->BornPos.Assign(std::vector<float>{});
  const double now = ServerSeconds();
  const int64_t last = static_cast<int64_t>(now) - c.lastAgo;
  Model::User::Me->LastHelpTransferTime = last;
  // One second ahead of now, so it differs from the last rescue time in every case and equality
  // later proves the answer was stored.
  const int64_t next = static_cast<int64_t>(now) + 1;
  events_->AnswerHelpTransfer(c.answer, next);
  // The whole seconds left against `since`, as the tip shows them; the
  // answer arrives some frames later, so a second less is fine too.
  const auto coolDownTipped = [&](int64_t since) {
    const auto left = static_cast<int64_t>(60 - (now - static_cast<double>(since)));
    return Tipped(std::to_string(left) + "秒后才能再次救援") || Tipped(std::to_string(left - 1) + "秒后才能再次救援");
  };

  Scene()->SendHelpTransfer();
  if (c.sent) {
    ASSERT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::HelpTransferRequest>(ClientType::Game, 10313).empty(); }));
    const auto request = server_->ReceivedAs<Pb::HelpTransferRequest>(ClientType::Game, 10313).front();
    EXPECT_EQ(request.pos().x(), 5);
    EXPECT_EQ(request.pos().y(), 1);
    EXPECT_EQ(request.pos().z(), 7);
    EXPECT_EQ(request.dir().z(), 1);
    // Cases with a log text wait for that line; the accepted case logs none here, so the stored
    // time is its sign that the answer was handled.
    ASSERT_TRUE(Pump([&] { return *c.logged ? log().Contains(c.logged) : Model::User::Me->LastHelpTransferTime == next; }));
  }
  switch (c.tip) {
    case RescueTip::NoRescuePoint: ASSERT_TRUE(Pump([&] { return Tipped("此地图没有救援点"); })); break;
    case RescueTip::CoolDown:
      ASSERT_TRUE(Pump([&] { return coolDownTipped(c.stored ? next : last); })) << c.name;
      break;
    case RescueTip::None: break;
  }
  // A few more frames let a surplus request or tip appear before the counts are checked.
  StepWithIo(5);
  EXPECT_EQ(server_->ReceivedAs<Pb::HelpTransferRequest>(ClientType::Game, 10313).size(), c.sent ? 1u : 0u);
  EXPECT_EQ(Model::User::Me->LastHelpTransferTime == next, c.stored);
  // The streamed front() is evaluated only when the expectation fails, that is when the list has
  // an entry.
  if (c.tip == RescueTip::None) { EXPECT_TRUE(TipTexts().empty()) << TipTexts().front(); }
  // The table is static, so the row is removed to keep the 60 s cool-down out of later tests.
  Config::GameConstant::GameConstantConfigDic.Clear();
}

// The first two cases are refused on the client and send nothing: no point, or only 20 of 60 s
// passed. The other three pass that check at 100 s and differ by the answer: 0 stores the next
// time silently, 10018 stores it and tips the cool-down, 12 is only logged. The names become test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RescueTest,
    ::testing::Values(RescueCase{"noRescuePoint", false, 100, 0, false, RescueTip::NoRescuePoint, false, ""},
                      RescueCase{"coolingDown", true, 20, 0, false, RescueTip::CoolDown, false, ""},
                      RescueCase{"accepted", true, 100, 0, true, RescueTip::None, true, ""},
                      RescueCase{"serverCoolDown", true, 100, 10018, true, RescueTip::CoolDown, true, "救援错误码：10018"},
                      RescueCase{"otherCode", true, 100, 12, true, RescueTip::None, false, "救援错误码：12"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maptest
