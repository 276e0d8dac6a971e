// [protocol][NDCCampFight] The camp battle's controller on the fake game
// server: joining and its refusal, the scene dressing and its clean-up, the
// stronghold owners with the camp shields, the fight-result chat lines, the
// finish, a refused leave, and the test command a release build keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RoleFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/system/LayerMask.h"
#include "boot/loader/BundleLoader.h"
#include "camp/RegisterCampFight.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampBattleScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/camp/camp_battle.pb.h"
#include "protocol/ids/CampIds.h"
#include "qz/Tools.h"
#include "social/chat/WinChatPage.h"
#include "support/InertMarkup.h"
#include "support/RecordGlobalEvents.h"
#include "support/RecordingView.h"
#include "tables/BundleTableSource.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"
#include "world/MapGear.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

namespace M = PbID::Message;
using engine::testing::RecordingView;
using fixtures::CampBattleScript;

// The order matters: SetUp adds one recorder for each name in this order, and the tests reach some
// by index, so recorders_[3] hears the preparation countdown and recorders_[5] the ranking. A name
// inserted before these would shift them.
constexpr const char* kFightViews[] = {NDCCampFight::kJoinCampBattleSucess.name.data(),
                                       NDCCampFight::kCampFightUserDataChange.name.data(),
                                       NDCCampFight::kCampBattleFinished.name.data(),
                                       NDCCampFight::kCampFightPrepareCountDown.name.data(), "CampFightStart",
                                       NDCCampFight::kRecCampBattleRankInfo.name.data(),
                                       NDCCampFight::kRecCampBattleMonsterlData.name.data()};

// Counts the object itself and, by recursion, everything below it: an object without children
// gives 1, one with two childless children gives 3.
int CountFightTree(const engine::SceneObject* object) {
  int n = 1;
  for (int i = 0; i < object->childCount(); ++i) n += CountFightTree(object->GetChild(i));
  return n;
}

class CampFightTest : public socialroles::RoleFixture {
 protected:
  void RegisterControllers() override {
    CampFightWindows::Register();
    engine::ComponentRegistry::Register<RecordingView>("RecordingView");
  }
  void MakeScripts() override { script_ = std::make_unique<CampBattleScript>(*server_); }
  void DropScripts() override { script_.reset(); }

  // The order carries the set-up: controllers and component types first, then the tables, then the
  // recorders, and the login last. What happens during the login is recorded too, which is why the
  // trace is emptied at the end.
  void SetUp() override {
    RoleFixture::SetUp();
    // A fatal failure inside the base SetUp returns only from that function, so it has to be asked
    // for here before its results are used.
    if (HasFatalFailure()) return;
    NetDataControllerManager::Singleton().InitModels();
    Step();
    ASSERT_NE(fight(), nullptr);
    engine::RegisterRenderTypes();
    RegisterMapGear();
    // The sample's strongholds, constants, camps and chat rows.
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle("json")));
    Config::ConfigManager::Load<Config::CampBattleStrongHold>(false);
    Config::ConfigManager::Load<Config::CampBattleConstant>(false);
    Config::ConfigManager::Load<Config::CampBaseData>(false);
    Config::ConfigManager::Load<Config::MessageContent>(false);
    views_ = engine::SceneObject::Create("CampFightViews");
    // All the recorders sit on the one views_ object, but each listens to a single name. They
    // write to the same trace_, so it keeps the order of notifications across views.
    for (const char* name : kFightViews) {
      auto* view = views_->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      // Kept in step with kFightViews, so a name's position there is its recorder's index here.
      recorders_.push_back(view);
      fight()->AddView(name, views_);
    }
    // The global event goes into the same trace as the views, in the form "event:148", and can be
    // compared in order with them.
    engine::testing::RecordGlobalEvents(trace_, {148});
    // Each chat row shows its arguments between bars, so a line reads as
    // what the controller handed over.
    const std::pair<int, const char*> rows[] = {{1035, "|{0}|{1}|{2}"}, {1036, "|{0}|{1}|{2}"}, {1039, "|{0}|{1}|{2}"},
                                                {1040, "|{0}|{1}"},      {1041, "|{0}|{1}|{2}"}, {1042, "|{0}|{1}|{2}|{3}"}};
    // Row 1040, for example, is stored under the key "-9401040" with the text "1040|{0}|{1}". With
    // the arguments A and B it reads "1040|A|B", so a line shows both the row chosen and the order
    // of its arguments.
    for (const auto& [row, args] : rows)
      LocalizationData::LangData.Set("-940" + std::to_string(row), std::to_string(row) + args);
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    *user.mutable_campdata() = fixtures::CampScript::Member(2, 40, 300);
    // EnterAs makes its own fatal assertions, and the wrapper stops SetUp if one of them fails.
    // The user belongs to camp 2, which the tests rely on as the player's own camp.
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
    // Drops whatever the login recorded, so that a test comparing the whole trace sees only what
    // it caused itself.
    trace_->clear();
  }
  // The map scene reference lives in a singleton that outlasts the test, so it is let go before
  // the base takes the rest down. The tables are likewise global and are cleared last, leaving the
  // next test to load its own.
  void TearDown() override {
    MapSceneManager::Sington().nowMapScene = {};
    RoleFixture::TearDown();
    Config::ConfigManager::Clear();
  }

  static NDCCampFight* fight() { return NDCCampFight::Instance(); }
  // The scene's objects outside the UI (tips and windows come and go).
  int SceneObjects() {
    // Walks whole trees from the roots, so a child left under a surviving parent is noticed as
    // well. Compare only counts taken with the same map present, because the object from
    // MakeMapScene is counted too.
    int n = 0;
    for (engine::SceneObject* root : runtime().scene().GetRootObjects())
      if (root->name() != "UICamera") n += CountFightTree(root);
    return n;
  }
  void MakeMapScene() {
    engine::SceneObject* map = engine::SceneObject::Create("map");
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(map->AddComponent<MapScene>());
  }
  // Announces a battle whose preparation ends `prepareLeft` seconds from now.
  void Announce(double prepareLeft) {
    // Uses the open notice the controller is given for an activity, with an end one hour after its
    // start. The assertion below leaves only this helper when it fails, not the calling test.
    Pb::Activity_Open_Notify open;
    open.set_type(35);
    const auto now = static_cast<int64_t>(Qz::Tools::ServerTime());
    open.set_starttime(now);
    open.set_endtime(now + 3600);
    ASSERT_TRUE(fight()->Invoke("CampFightStart", std::any(open)));
    // The sample's constant row gives the preparation; the test moves the
    // start so that `prepareLeft` seconds remain.
    fight()->startTime = static_cast<int64_t>(Qz::Tools::ServerTime() + prepareLeft) - fight()->prepareTime;
  }
  // Sends the message with its error code, then a ranking answer on the same connection, and waits
  // for the ranking view to hear it. That makes it possible to test that something did not happen:
  // on a true return the message has already been read. The marker itself adds a ranking entry to
  // trace_, so tests using this look for particular entries instead of comparing the whole trace.
  bool Deliver(PbID::MessageId id, const google::protobuf::Message& message, uint32_t errcode = 0) {
    // A ranking answer behind it reaches its view once the client has read
    // up to here.
    if (!server_->SendMessageTo(ClientType::Game, connection_, PbID::ToUInt(id), message, errcode)) return false;
    Pb::CampBattle_GetRankInfo_Response marker;
    marker.set_campid(-1);
    server_->SendMessageTo(ClientType::Game, connection_, PbID::ToUInt(M::CampBattleGetRankInfo), marker);
    auto* ranks = recorders_[5];
    // The recorder keeps the arguments of earlier rankings, so the wait is for growth beyond this
    // number. Otherwise the marker of an earlier call would end it at once.
    const size_t seen = ranks->args.size();
    return Pump([&] { return ranks->args.size() > seen; });
  }
  // Counts over everything the game server has received so far, so callers that want a new packet
  // compare with an earlier count.
  size_t Sent(PbID::MessageId id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
    return n;
  }
  // Waits for two things: a new request at the server and a record at the client. On a repeated
  // join the record from the first is still there, so only the request is waited for; a test that
  // needs the effect of the second answer must wait for that separately.
  bool Join() {
    const size_t asked = Sent(M::CampBattleJoin);
    fight()->SendJoinCampBattle();
    return Pump([&] { return Sent(M::CampBattleJoin) > asked && fight()->ownerCampData != nullptr; });
  }
  // Reads chat group 7, where the fight results arrive. A missing chat model or group gives an
  // empty list, so a count taken before the first line is simply 0.
  std::vector<std::string> SystemLines() {
    std::vector<std::string> lines;
    auto* chats = Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData->GetChatGroup(7) : nullptr;
    if (!chats) return lines;
    for (const auto& chat : *chats) lines.push_back(chat->GetChatMessage());
    return lines;
  }
  bool Count(const std::string& view) const { return std::count(trace_->begin(), trace_->end(), view); }

  // Shared with the recorders and the global event listener, which hold it by shared pointer.
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  // Plain pointers to components on views_; they are not owned here.
  std::vector<RecordingView*> recorders_;
  engine::SceneObject* views_ = nullptr;
  std::unique_ptr<CampBattleScript> script_;
};

TEST_F(CampFightTest, TheAnnouncementStoresTheTimesAndRaisesTheHallsFlag) {
  Announce(30);
  EXPECT_GT(fight()->prepareTime, 0);
  EXPECT_TRUE(fight()->campFightStarted);
  // The exact comparison also shows that invoking "CampFightStart" by name does not notify the
  // view that listens under the same name.
  EXPECT_EQ(*trace_, (std::vector<std::string>{"event:148"}));
}

// The HUD's notification row asks by name, as it does in the client.
TEST_F(CampFightTest, TheHudsRowHearsTheBattlesTimesAndWhetherThePlayerTakesPart) {
  // The request carries a pointer inside the std::any, and the controller fills in the struct
  // behind it. The any must therefore hold exactly an ApplyChatBattleTimes pointer, and the struct
  // must outlive the call.
  ApplyChatBattleTimes before;
  ASSERT_TRUE(fight()->Invoke(ApplyChatBattleTimes::kCampBattleTimes, std::any(&before)));
  EXPECT_EQ(before.endTime, 0);
  EXPECT_FALSE(before.inBattle);
  Announce(30);
  ApplyChatBattleTimes times;
  fight()->Invoke(ApplyChatBattleTimes::kCampBattleTimes, std::any(&times));
  EXPECT_EQ(times.startTime, static_cast<double>(fight()->startTime));
  EXPECT_EQ(times.endTime, static_cast<double>(fight()->endTime));
  EXPECT_GT(times.endTime, times.startTime);
  EXPECT_FALSE(times.inBattle) << "announced, not joined";
}

TEST_F(CampFightTest, AJoinGoesHeaderOnlyAndDressesTheSceneWhichTheLeaveTakesAway) {
  MakeMapScene();
  Step();
  // Taken once the map exists, so the map is part of both counts and the last check of this test
  // compares only what the battle added.
  const int before = SceneObjects();
  Announce(30);
  script_->SetJoinRecord(CampBattleScript::Record(12, 0));
  ASSERT_TRUE(Join());
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::CampBattleJoin)) { EXPECT_EQ(packet.bodyLength, 0); }
  EXPECT_EQ(fight()->ownerCampData->score, 12);
  EXPECT_EQ(Count(NDCCampFight::kJoinCampBattleSucess.name.data()), 1);
  // The pieces do not all stand when the join is answered, so the test waits for the full set
  // before looking at any one of them. On a timeout the message tells how far it got.
  ASSERT_TRUE(Pump([&] {
    return fight()->lightWall.size() == 2 && fight()->campGuards.size() == 2 && fight()->reborncircles.size() == 3 &&
           fight()->resumecircles.size() == 2 && fight()->roadsign.get();
  })) << "walls " << fight()->lightWall.size() << " guards " << fight()->campGuards.size();
  // The walls stand at their rows with their yaw; the shields at their
  // camp's row; camp 3, without strongholds of priority 1 and 2, has none.
  EXPECT_EQ(fight()->lightWall[1].get()->position().x, 20.f);
  // The yaw is compared with a tolerance, since an angle read back from a rotation need not be
  // exactly 90.
  EXPECT_NEAR(fight()->lightWall[1].get()->localEulerAngles().y, 90.f, 0.01);
  EXPECT_EQ(fight()->campGuards.at(1).get()->position().x, -40.f);
  EXPECT_EQ(fight()->campGuards.count(3), 0u);
  EXPECT_EQ(fight()->resumecircles[0].get()->localScale().x, 2.f);
  // The own camp's rebirth circle (camp 2) shows on the effect layer.
  EXPECT_EQ(fight()->reborncircles[1].get()->layer(), engine::LayerMask::NameToLayer("Effect"));
  // The first circle is not the own camp's and stays on the building layer, so the effect layer is
  // shown to be a choice made for each circle.
  EXPECT_EQ(fight()->reborncircles[0].get()->layer(), engine::LayerMask::NameToLayer("Building"));
  EXPECT_GE(Count(NDCCampFight::kCampFightPrepareCountDown.name.data()), 1);

  // Camp 1 loses both of its strongholds: its shield goes. Camp 2 still has
  // one without an owner: its shield stays.
  Pb::CampBattle_GlobalStateChanged_Notify state;
  // The map below goes from stronghold to holding camp. Camp 1's 101 and 102 pass to camps 2 and
  // 3, while 201 passes to camp 1.
  state.set_isopen(true);
  state.set_starttime(fight()->startTime);
  state.set_endtime(fight()->endTime);
  (*state.mutable_stronghold2campid())[101] = 2;
  (*state.mutable_stronghold2campid())[102] = 3;
  (*state.mutable_stronghold2campid())[201] = 1;
  auto* camp = state.add_campdatas();
  camp->set_campid(1);
  camp->set_score(5);
  // The same camp is listed twice in one notice, with 5 and then 9. The later entry wins and no
  // second one appears: one state, with score 9.
  auto* again = state.add_campdatas();
  again->set_campid(1);
  again->set_score(9);
  ASSERT_TRUE(Deliver(M::CampBattleGlobalStateChanged, state));
  EXPECT_EQ(fight()->campGuards.count(1), 0u);
  EXPECT_EQ(fight()->campGuards.count(2), 1u);
  ASSERT_EQ(fight()->campStateDic.size(), 1u);
  EXPECT_EQ(fight()->campStateDic.at(1).score, 9);

  // A second record (a reconnect) rebuilds instead of doubling.
  Pb::CampBattle_UserStateInfo_Notify record;
  *record.mutable_userdata() = CampBattleScript::Record(13, 0);
  ASSERT_TRUE(Deliver(M::CampBattleUserStateInfo, record));
  ASSERT_TRUE(Pump([&] { return fight()->lightWall.size() == 2 && fight()->reborncircles.size() == 3; }));
  // The sizes awaited above can be right before the rebuild has finished, so further frames give a
  // late duplicate time to show up before they are checked again.
  StepFrames(10);
  EXPECT_EQ(fight()->lightWall.size(), 2u);
  EXPECT_EQ(fight()->reborncircles.size(), 3u);

  // A leave answer, refused or not, takes the battle's scene away; the
  // camps' states, the strongholds' holders and the ranks stay.
  const auto holders = fight()->holdBelongDic;
  // With no holders the comparison after the leave would hold even if the leave had cleared them.
  ASSERT_FALSE(holders.empty());
  // The refusal is the harder case: the leave is answered with an error, and the client must still
  // drop its record and its scene.
  script_->SetError(PbID::ToUInt(M::CampBattleAbandon), 7001);
  fight()->SendGiveUpCampBattle();
  ASSERT_TRUE(Pump([&] { return fight()->ownerCampData == nullptr; }));
  EXPECT_EQ(Count(NDCCampFight::kCampBattleFinished.name.data()), 1);
  EXPECT_TRUE(fight()->lightWall.empty());
  EXPECT_EQ(fight()->holdBelongDic, holders);
  EXPECT_EQ(fight()->campStateDic.size(), 1u);
  // Leaves a few frames for removed objects to go before they are counted.
  StepFrames(5);
  EXPECT_EQ(SceneObjects(), before);
}

// The join starts routines that wait for a map scene. The battle finishes before there is one, so
// a routine that outlived the clean-up would place its objects as soon as the map appears.
TEST_F(CampFightTest, ACleanUpWhileTheLoadsArePendingPlacesNothingLater) {
  Announce(30);
  script_->SetJoinRecord(CampBattleScript::Record(1, 0));
  ASSERT_TRUE(Join());
  // No map scene yet: the routines wait. The battle ends first.
  Pb::CampBattle_Finished_Notify finish;
  (*finish.mutable_campid2index())[2] = 1;
  (*finish.mutable_campid2index())[1] = 2;
  ASSERT_TRUE(Deliver(M::CampBattleFinished, finish));
  // The result window is awaited first, so the finish has been handled before the map is made.
  ASSERT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow("WinCampResult") != nullptr; }));
  MakeMapScene();
  StepFrames(5);
  // The baseline comes after the map and a few frames; the thirty frames that follow are the time
  // in which a leftover routine would show itself.
  const int before = SceneObjects();
  StepFrames(30);
  EXPECT_TRUE(fight()->lightWall.empty());
  EXPECT_TRUE(fight()->reborncircles.empty());
  EXPECT_EQ(fight()->roadsign.get(), nullptr);
  EXPECT_EQ(SceneObjects(), before);
  // The finish keeps the ranks for its result window, lowers the flag.
  EXPECT_EQ(fight()->campRank.at(2), 1);
  EXPECT_FALSE(fight()->campFightStarted);
  // One entry comes from the announcement and one from the finish: the event is raised when the
  // flag goes up and again when it goes down.
  EXPECT_EQ(std::count(trace_->begin(), trace_->end(), "event:148"), 2);
}

TEST_F(CampFightTest, ARefusedJoinShowsItsCodeAndChangesNothing) {
  script_->SetError(PbID::ToUInt(M::CampBattleJoin), 7002);
  // The expected text ends in 7002, the code the script was just told to answer with, so the
  // server's code has to reach the message.
  ExpectError("阵营战报名失败：7002");
  fight()->SendJoinCampBattle();
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  EXPECT_EQ(fight()->ownerCampData, nullptr);
  EXPECT_EQ(Count(NDCCampFight::kJoinCampBattleSucess.name.data()), 0);
}

// The paid revive's answer has no listener: a refusal shows nothing.
TEST_F(CampFightTest, NothingHearsThePaidRevivesAnswer) {
  // The empty tip list means something only because Deliver returns after the refusal has been
  // read.
  ASSERT_TRUE(Deliver(M::CampBattleClearReviveCd, Pb::CampBattle_ClearReviveCd_Response(), 7003));
  EXPECT_TRUE(TipTexts().empty());
}

// In a fight between players the runs of both sides choose the row, and a run counts from 2
// upward: 1 against 0 gives 1040, 3 against 1 gives 1039, 1 against 4 gives 1041, and 2 against 5
// gives 1042 with the loser's run first. In other fights the stronghold's id decides, and some
// give no line at all.
TEST_F(CampFightTest, EachFightResultBecomesOneSystemLine) {
  using F = CampBattleScript;
  struct Case {
    const char* name;
    bool pvp;
    std::vector<Pb::BattleResultUserShowData> winners, losers;
    // Matters only when pvp is false; the fights between players pass 0.
    int32_t holdId;
    const char* line;  // none: no line
  };
  const std::string red = "<color=#faa8a8>";
  const std::string blue = "<color=#97ecfe>";
  const Case cases[] = {
      {"one and one", true, {F::Fighter(1, "A", 1, 1)}, {F::Fighter(2, "B", 2, 0)}, 0, "1040|A|B"},
      {"a winning run", true, {F::Fighter(1, "A", 1, 3)}, {F::Fighter(2, "B", 2, 1)}, 0, "1039|A|B|3"},
      {"a run ended", true, {F::Fighter(1, "A", 1, 1)}, {F::Fighter(2, "B", 2, 4)}, 0, "1041|A|B|4"},
      {"both runs", true, {F::Fighter(1, "A", 1, 2)}, {F::Fighter(2, "B", 2, 5)}, 0, "1042|A|B|5|2"},
      {"two winners", true, {F::Fighter(1, "A", 1, 0), F::Fighter(3, "C", 1, 0)}, {F::Fighter(2, "B", 2, 0)}, 0,
       "1040|A、C|B"},
      {"an elite", false, {F::Fighter(1, "A", 1, 0)}, {}, 202, "1035|A|"},
      {"a stronghold", false, {F::Fighter(1, "A", 1, 0)}, {}, 201, "1036|A|"},
      {"a boss", false, {F::Fighter(1, "A", 1, 0)}, {}, 203, nullptr},
      {"no winners", false, {}, {}, 202, nullptr},
      {"an unknown stronghold", false, {F::Fighter(1, "A", 1, 0)}, {}, 999, nullptr},
      {"a fight without losers", true, {F::Fighter(1, "A", 1, 0)}, {}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::CampBattle_BattleResultNew_Notify result;
    result.set_ispvp(c.pvp);
    result.set_holdid(c.holdId);
    for (const auto& w : c.winners) *result.add_winusers() = w;
    for (const auto& l : c.losers) *result.add_loseusers() = l;
    // The channel keeps the lines of the earlier cases, so each case is judged by growth: one more
    // line, or none.
    const size_t before = SystemLines().size();
    ASSERT_TRUE(Deliver(M::CampBattleBattleResultNew, result));
    const auto lines = SystemLines();
    if (!c.line) {
      EXPECT_EQ(lines.size(), before);
      continue;
    }
    ASSERT_EQ(lines.size(), before + 1);
    // Names and camps are coloured by their camp; the counts are plain.
    std::string plain = lines.back();
    for (const std::string& tag : {red, blue, std::string("</color>")}) {
      // Each pass removes one tag and searches again from the front, so the text shrinks until
      // none is left: "<color=#faa8a8>A</color>" becomes "A".
      for (size_t at; (at = plain.find(tag)) != std::string::npos;) plain.erase(at, tag.size());
    }
    // Only the beginning is compared. For "1035|A|" the rest of the line, filled from further
    // arguments, is left open.
    EXPECT_EQ(plain.substr(0, std::string(c.line).size()), c.line);
    // The colour must open directly before the name. The first winner in each case with a line is
    // of camp 1, so one colour serves them all.
    EXPECT_NE(lines.back().find(red + c.winners[0].user().nick()), std::string::npos);
  }
}

// The finished line mixes the controller's own colour tags with names chosen by players. The cases
// put the markup name in each place a name can take, including behind the separator of a joined
// list, and ask that it be drawn literally while the camp colours keep working.
TEST_F(CampFightTest, ANicknameHoldingMarkupIsDrawnAsTextInTheFightResultLines) {
  using F = CampBattleScript;
  const char* hostile = engine::testing::kMarkupName;
  struct Case {
    const char* name;
    bool pvp;
    std::vector<Pb::BattleResultUserShowData> winners, losers;
    int32_t holdId;
  };
  const Case cases[] = {
      {"the winner", true, {F::Fighter(1, hostile, 1, 1)}, {F::Fighter(2, "B", 2, 0)}, 0},
      {"the loser", true, {F::Fighter(1, "A", 1, 3)}, {F::Fighter(2, hostile, 2, 4)}, 0},
      {"the second of two winners", true, {F::Fighter(1, "A", 1, 0), F::Fighter(3, hostile, 1, 0)},
       {F::Fighter(2, "B", 2, 0)}, 0},
      {"the taker of a stronghold", false, {F::Fighter(1, hostile, 1, 0)}, {}, 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::CampBattle_BattleResultNew_Notify result;
    result.set_ispvp(c.pvp);
    result.set_holdid(c.holdId);
    for (const auto& w : c.winners) *result.add_winusers() = w;
    for (const auto& l : c.losers) *result.add_loseusers() = l;
    ASSERT_TRUE(Deliver(M::CampBattleBattleResultNew, result));
    auto* chats = Model::User::Me->m_ChatData->GetChatGroup(7);
    ASSERT_TRUE(chats && !chats->empty());
    // As the chat page, its strip and the banners draw a line of no sender.
    const std::string drawn = WinChatPage::DisplayText(*chats->back());
    EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn));
    // The camps' colours of the line stay.
    const auto colours = engine::RichText::Parse(drawn).colors;
    // Treating the whole line as plain text would pass the check above but lose this colour, which
    // the camp 1 winner in each case brings in.
    EXPECT_NE(std::find(colours.begin(), colours.end(), "#faa8a8"), colours.end()) << drawn;
  }
}

// A hundred results go out without waiting, and the last goes through Deliver, so all 101 have
// been read when the channel is measured. The check is an upper bound, not an exact length.
TEST_F(CampFightTest, ABurstOfResultsKeepsTheSystemChannelAtItsCap) {
  Pb::CampBattle_BattleResultNew_Notify result;
  result.set_ispvp(true);
  *result.add_winusers() = CampBattleScript::Fighter(1, "A", 1, 0);
  *result.add_loseusers() = CampBattleScript::Fighter(2, "B", 2, 0);
  for (int i = 0; i < 100; ++i)
    server_->SendMessageTo(ClientType::Game, connection_, PbID::ToUInt(M::CampBattleBattleResultNew), result);
  ASSERT_TRUE(Deliver(M::CampBattleBattleResultNew, result));
  EXPECT_LE(SystemLines().size(), static_cast<size_t>(Model::ChatMessageManager::kQueueMax));
}

TEST_F(CampFightTest, TheTestRefreshReachesTheServer) {
  fight()->SendOpenTestCampFight();
  script_->SetJoinRecord(CampBattleScript::Record(1, 0));
  ASSERT_TRUE(Join());
  // What is tested is arrival at the server, so the wait is on the script's own counter and not on
  // anything at the client.
  ASSERT_TRUE(Pump([&] { return script_->testCommands() == 1; }));
}

TEST_F(CampFightTest, TheRecordTakesChangesAndDeathsOnlyOnceThereIsOne) {
  Pb::CampBattle_UserStateBaseInfoChanged_Notify changed;
  changed.set_score(50);
  Pb::CampBattle_UserDeadRecordAdd_Notify dead;
  dead.mutable_record()->set_holdid(201);
  // Both notices come before any join. They must neither create a record nor be kept for later.
  ASSERT_TRUE(Deliver(M::CampBattleUserStateBaseInfoChanged, changed));
  ASSERT_TRUE(Deliver(M::CampBattleUserDeadRecordAdd, dead));
  EXPECT_EQ(fight()->ownerCampData, nullptr);
  script_->SetJoinRecord(CampBattleScript::Record(1, 0));
  ASSERT_TRUE(Join());
  // The early death was dropped, not stored and applied on joining. The same two messages are then
  // sent again and do take effect: the score goes from 1 to 50.
  EXPECT_EQ(fight()->ownerCampData->GetLatestDeadRecond(), nullptr);
  ASSERT_TRUE(Deliver(M::CampBattleUserStateBaseInfoChanged, changed));
  ASSERT_TRUE(Deliver(M::CampBattleUserDeadRecordAdd, dead));
  EXPECT_EQ(fight()->ownerCampData->score, 50);
  ASSERT_NE(fight()->ownerCampData->GetLatestDeadRecond(), nullptr);
  EXPECT_EQ(fight()->ownerCampData->GetLatestDeadRecond()->holdId, 201);
  // A death notice without its record adds no death.
  ASSERT_TRUE(Deliver(M::CampBattleUserDeadRecordAdd, Pb::CampBattle_UserDeadRecordAdd_Notify()));
  EXPECT_EQ(fight()->ownerCampData->GetLatestDeadRecond()->holdId, 201);
  // A state notice without a record: not joined any more.
  ASSERT_TRUE(Deliver(M::CampBattleUserStateInfo, Pb::CampBattle_UserStateInfo_Notify()));
  EXPECT_EQ(fight()->ownerCampData, nullptr);
}

// The tracker and the result window show the scores as the server sent
// them, negative ones and the extremes too.
TEST_F(CampFightTest, ScoresAreKeptAsTheServerSentThem) {
  script_->SetJoinRecord(CampBattleScript::Record(-7, 0));
  ASSERT_TRUE(Join());
  EXPECT_EQ(fight()->ownerCampData->score, -7);
  // Besides a change of sign these are the two ends of the 32-bit range, so clamping at zero or
  // arithmetic on the value would show.
  for (int32_t score : {40, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(score);
    Pb::CampBattle_UserStateBaseInfoChanged_Notify changed;
    changed.set_score(score);
    ASSERT_TRUE(Deliver(M::CampBattleUserStateBaseInfoChanged, changed));
    EXPECT_EQ(fight()->ownerCampData->score, score);
  }
  Pb::CampBattle_GlobalStateChanged_Notify state;
  state.set_isopen(true);
  auto* camp = state.add_campdatas();
  camp->set_campid(2);
  camp->set_score(-300);
  ASSERT_TRUE(Deliver(M::CampBattleGlobalStateChanged, state));
  ASSERT_EQ(fight()->campStateDic.count(2), 1u);
  EXPECT_EQ(fight()->campStateDic.at(2).score, -300);
}

}  // namespace

namespace {

TEST_F(CampFightTest, APreparationBeyondTheCountdownsRangeCountsDownFromItsBound) {
  MakeMapScene();
  // Called for the preparation time it stores; the start it sets is replaced in each case below.
  Announce(0);
  struct Case {
    int64_t start;
    int32_t shown;
  };
  const auto now = static_cast<int64_t>(Qz::Tools::ServerTime());
  // 2^40 seconds is over a million million, far beyond the 2,147,483,647 a 32-bit countdown can
  // hold. The second start is the largest 64-bit value, where even adding the preparation time
  // would overflow; both must show the bound.
  const Case cases[] = {{now + (int64_t{1} << 40), std::numeric_limits<int32_t>::max()},
                        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max()}};
  script_->SetJoinRecord(CampBattleScript::Record(1, 0));
  auto* countdown = recorders_[3];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    fight()->startTime = c.start;
    // The recorder still holds the first case's value, which equals the second's, so the second
    // case has to wait for a fresh entry.
    const size_t seen = countdown->args.size();
    ASSERT_TRUE(Join());
    ASSERT_TRUE(Pump([&] { return countdown->args.size() > seen; }));
    // The cast needs the exact type: the view must be handed an int32_t, and anything else throws.
    EXPECT_EQ(std::any_cast<int32_t>(countdown->args.back()), c.shown);
  }
}

TEST_F(CampFightTest, AJoinAfterThePreparationStartsNoCountdownAndPutsUpNoWalls) {
  MakeMapScene();
  // The preparation ended five seconds ago, so the join falls into the running battle.
  Announce(-5);
  script_->SetJoinRecord(CampBattleScript::Record(1, 0));
  ASSERT_TRUE(Join());
  // The shields and the road sign go up in this phase too. Waiting for them shows that the
  // dressing has run, so the missing walls are not just late.
  ASSERT_TRUE(Pump([&] { return fight()->campGuards.size() == 2 && fight()->roadsign.get(); }));
  StepFrames(10);
  EXPECT_TRUE(fight()->lightWall.empty());
  EXPECT_EQ(Count(NDCCampFight::kCampFightPrepareCountDown.name.data()), 0);
  EXPECT_EQ(Count("CampFightStart"), 0);
}

}  // namespace
