// The battle session against the fake game server's battle listener on
// loopback: start notices, connect and login, the battle clock and its ping,
// the skill-point pool, the close.
#include <algorithm>

#include <gtest/gtest.h>

#include "model/Pet.h"
#include "net/Messenger.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/common/common.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowManager.h"
#include "support/WindowProbes.h"
#include "world/OwnDramas.h"
#include "world/BattleFixture.h"
#include "protocol/pet/NDCPetCapture.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "net/GlobalEvent.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/PostcardTrigger.h"
#include "world/WinSceneName.h"

namespace maptest {
namespace {

// The reconnect window is on screen.
bool ReconnectWindowShown() {
  MainWin* window = WindowManager::Instance()->GetWindow("NetConnectWindow");
  return window && window->gameObject()->activeSelf();
}

using BattleSessionTest = BattleFixture;

// Every entry prompt of the map hides while a battle runs.
bool PromptsHidden() {
  return WinEnterCollection::ishide && WinEnterPostcard::ishide && WinEnterChest::ishide && NpcEnterMenu::ishide &&
         WinPlayerEnter::ishide;
}
bool PromptsShown() {
  return !WinEnterCollection::ishide && !WinEnterPostcard::ishide && !WinEnterChest::ishide && !NpcEnterMenu::ishide &&
         !WinPlayerEnter::ishide;
}
// The music instances made since the recorder was last cleared, in order.
std::vector<std::string> MusicMade() {
  std::vector<std::string> paths;
  for (const auto& record : engine::AudioSystem::Recorder().Of(engine::AudioAction::Create))
    if (record.path.rfind("event:/music/", 0) == 0) paths.push_back(record.path);
  return paths;
}

TEST_F(BattleSessionTest, RunsFromTheNoticeToTheQuit) {
  ScriptBattle();
  SendNotice(Notice());
  ASSERT_TRUE(Pump([&] { return Session() != nullptr; }));
  EXPECT_TRUE(GraphicSettings::NeverSleep());
  EXPECT_EQ(BattleHandlers(PbID::ToUInt(PbID::Message::BattleUnitMove)), 1u);
  EXPECT_EQ(Session()->Commands.size(), 31u);
  ASSERT_TRUE(Pump([&] { return Session() && Session()->EndTime == 1180000; }));
  const auto connects = server_->ReceivedAs<Pb::Battle_Connect>(ClientType::Battle, PbID::Message::BattleConnect);
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(connects[0].battleid(), kGround);
  EXPECT_EQ(connects[0].userid(), kRoleId);
  EXPECT_EQ(connects[0].token(), "bt-1");
  const auto logins = server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].token(), "bt-1");
  EXPECT_EQ(Scene()->NowTime(), Session()->_servertime);

  // A ping answered 400 ms after it left re-bases the clock.
  Pb::Ping pong;
  pong.set_time(1000000);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::Ping, pong));
  ASSERT_TRUE(PumpStill([&] { return !Session()->_isPinging; }));
  Idle(30.001);
  ASSERT_TRUE(Session()->_isPinging);
  Idle(0.4);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::Ping, pong));
  ASSERT_TRUE(PumpStill([&] { return !Session()->_isPinging; }));
  EXPECT_EQ(Session()->_servertime, 1000200);
  EXPECT_TRUE(PumpStill([&] { return Sent(PbID::Message::Ping) == 2; }));

  // Start: PP from pp_init, two pets refill at 1000 / 2500 per second (the
  // own character's summoned pets count).
  Player* me = CharacterManager::Singleton().myCharacter.get();
  ASSERT_NE(me, nullptr);
  for (const char* name : {"pet-a", "pet-b"}) {
    auto* pet = engine::SceneObject::Create(name)->AddComponent<Character>();
    pet->type = Character::CharacterType::Pet;
    me->SummonCharacterList.emplace_back(pet);
  }
  ASSERT_TRUE(server_->Send(ClientType::Battle, PbID::ToUInt(PbID::Message::BattleStart)));
  ASSERT_TRUE(PumpStill([&] { return Session()->_isBattleStarted; }));
  EXPECT_FLOAT_EQ(Session()->AddPPPerSecond, 0.4f);
  EXPECT_FLOAT_EQ(Session()->AllSkillCostPP(), 3.0f);
  Idle(5);
  EXPECT_NEAR(Session()->AllSkillCostPP(), 5.0f, 1e-4);
  for (int i = 0; i < 20; ++i) Idle(1);
  EXPECT_EQ(Session()->AllSkillCostPP(), 10.0f);

  // Quit: the listener finds the slot empty; the map gets its state back.
  bool finished = false;
  Messenger::Listener listener;
  listener.AddListener("BattleFinishNotify", Messenger::Callback<int32_t, bool>([&](int32_t type, bool win) {
    finished = true;
    EXPECT_EQ(type, 2);
    EXPECT_TRUE(win);
    EXPECT_EQ(Scene()->battle, nullptr);
  }));
  Pb::Battle_Quit_Notify quit;
  quit.set_iswin(true);
  ExpectError("退出战斗");
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleQuit, quit));
  ASSERT_TRUE(Pump([&] { return finished; }));
  EXPECT_FALSE(Scene()->IsInBattle());
  EXPECT_EQ(BattleHandlers(PbID::ToUInt(PbID::Message::BattleUnitMove)), 0u);
  EXPECT_FALSE(GraphicSettings::NeverSleep());
  listener.RemoveAllListener();
}

// The battle takes the map's music, post-processing, entry prompts and
// name plates (a rejoined battle hides the plates at once), and its close
// gives every one of them back; under review the battle music is the
// review variant.
TEST_F(BattleSessionTest, TheCloseGivesTheMapItsPlatesMusicPostProcessAndPromptsBack) {
  ASSERT_TRUE(Pump([] { return WinSceneName::Instance.get() != nullptr; }));
  engine::SceneObject* plates = WinSceneName::Instance->gameObject()->Find("rolenames");
  ASSERT_NE(plates, nullptr);
  ASSERT_TRUE(plates->activeSelf());
  BattleMain* main = BattleMain::Make();
  Scene()->lastPlayMusic = "isle";
  for (const bool review : {false, true}) {
    SCOPED_TRACE(review);
    SDKInterface::SetBanShuReview(review);
    engine::AudioSystem::Recorder().Clear();
    ScriptBattle();
    Script().SetConnect(fixtures::BattleScript::State::Running);
    Script().SetProcess(1000000, 1180000, 4);
    SendNotice(Notice(review ? "bt-review" : "bt-1"));
    ASSERT_TRUE(Pump([&] { return Session() && Session()->_isBattleStarted; }));
    Pump([] { return false; }, 5);
    EXPECT_EQ(MusicMade(), std::vector<std::string>{review ? "event:/music/battle_p" : "event:/music/battle"});
    EXPECT_EQ(main->Profile(), "zhandou");
    EXPECT_TRUE(PromptsHidden());
    EXPECT_FALSE(plates->activeSelf());

    ExpectError("退出战斗");
    ASSERT_TRUE(Script().Quit(false, 2));
    ASSERT_TRUE(Pump([&] { return !Session(); }));
    EXPECT_TRUE(plates->activeSelf()) << "the plates are back";
    EXPECT_EQ(main->Profile(), "own");
    EXPECT_EQ(MusicMade().back(), "event:/music/isle");
    EXPECT_EQ(Scene()->lastPlayMusic, "isle");
    EXPECT_TRUE(PromptsShown());
  }
  SDKInterface::SetBanShuReview(false);
}

// Start notices: repeats, new tokens, type 0, addresses.
// Entering the battle stops the world under it: the own cutscene ends and
// the player's walk under way stops (the map server hears the stop); the
// close collects the battle's garbage.
TEST_F(BattleSessionTest, EntryStopsTheOwnCutsceneAndWalkAndTheCloseCollects) {
  Pb::Map_RoleCreate create;
  *create.add_roles() = fixtures::MapScript::Role(kRoleId, 0, 0);
  ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapRoleCreate, create));
  ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));
  Player* me = CharacterManager::Singleton().myCharacter.get();
  // The own cutscene runs (held on the screen), then the player walks on.
  OwnDramas dramas({102});
  DramaManager::PlayMyDrama(102);
  ASSERT_TRUE(Pump([] { return DramaManager::MyDrama() && DramaManager::MyDrama()->played(); }));
  ASSERT_TRUE(me->m_ftControl);
  me->m_ftControl->MoveToDestination({40, 0, 0}, nullptr, 0.5f);
  ASSERT_TRUE(me->m_ftControl->isMoving());
  server_->ClearReceived();
  ExpectError("关闭剧情");
  ScriptBattle();
  SendNotice(Notice());
  ASSERT_TRUE(Pump([&] { return Session() && Session()->generation == 1; }));
  EXPECT_FALSE(me->m_ftControl->isMoving());
  EXPECT_EQ(me->m_ftControl->NowMoveType, FirstControl::MoveType::Non);
  EXPECT_TRUE(Pump([] { return DramaManager::MyDrama() == nullptr; })) << "the cutscene was stopped";
  EXPECT_TRUE(PumpStill([&] {
    return !server_->ReceivedAs<Pb::Map_UnitStop>(ClientType::Map, PbID::Message::MapRoleStop).empty();
  }));

  const size_t collected = log().Count("DoGC");
  ExpectError("退出战斗");
  ASSERT_TRUE(Script().Quit(true, 2));
  ASSERT_TRUE(Pump([&] { return !Session(); }));
  EXPECT_EQ(log().Count("DoGC"), collected + 1);
}

// Entering the battle cancels a new handbook entry's announcement under way
// (through the handbook's own install); a run whose card is not open yet
// tips once and is logged. The battle's start event alone cancels nothing.
TEST_F(BattleSessionTest, EntryCancelsANewHandbookEntrysAnnouncementUnderWay) {
  struct StageGuard {
    ~StageGuard() {
      NewIllustrationStage::Instance().Reset();
      FirstControl::cancelIllustrationShow = nullptr;
    }
  } guard;
  NewIllustrationStage::Instance().Reset();
  NewIllustrationStage::Install();
  Pb::Map_RoleCreate create;
  *create.add_roles() = fixtures::MapScript::Role(kRoleId, 0, 0);
  ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapRoleCreate, create));
  ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));
  // The staging stands on the own body (the sample's role has no model).
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me->mainBody) {
    engine::SceneObject* body = engine::SceneObject::Create("body");
    body->SetParent(me->gameObject(), false);
    me->mainBody = engine::Ref<engine::SceneObject>(body);
  }
  Pb::PetIllState entry;
  entry.set_id(3);
  ControlGetNewIllustrationData::Instance().IllustrationQueue.push_back(entry);
  NewIllustrationStage::Instance().ShowIllustration();
  ASSERT_TRUE(Pump([] { return NewIllustrationStage::Instance().IsShow(); }));
  Messenger::Broadcast(GlobalEvent_Type::战斗_开始);
  EXPECT_TRUE(NewIllustrationStage::Instance().IsShow());

  const size_t logged = log().Count("#图鉴# 图鉴展示未清除");
  ScriptBattle();
  SendNotice(Notice());
  // No clock time passes: the card stays unopened until the entry.
  ASSERT_TRUE(PumpStill([&] { return Session() && Session()->generation == 1; }));
  EXPECT_FALSE(NewIllustrationStage::Instance().IsShow());
  EXPECT_TRUE(ControlGetNewIllustrationData::Instance().IllustrationQueue.empty());
  EXPECT_EQ(log().Count("#图鉴# 图鉴展示未清除"), logged + 1);
}

TEST_F(BattleSessionTest, StartNoticesReplaceIgnoreOrCloseTheSession) {
  ScriptBattle();
  SendNotice(Notice());
  ASSERT_TRUE(Pump([&] { return Session() && Session()->generation == 1; }));
  SendNotice(Notice());  // the same id and token
  SendNotice(Notice("bt-2"));
  ASSERT_TRUE(Pump([&] { return Session() && Session()->Battletoken == "bt-2" && Session()->generation == 1; }));
  EXPECT_EQ(Session()->Battletoken, "bt-2");
  EXPECT_EQ(server_->ReceivedAs<Pb::Battle_Connect>(ClientType::Battle, PbID::Message::BattleConnect).size(), 2u);
  SendNotice(Notice("bt-2", 0));
  ASSERT_TRUE(Pump([&] { return Session() == nullptr; }));
  SendNotice(Notice("bt-3", 0));  // nothing to close
  for (const char* bad : {"127.0.0.1", "127.0.0.1:abc", "127.0.0.1:70000"}) {
    ExpectError(std::string("战斗服地址无效：") + bad);
    SendNotice(Notice("bt-4", 2, bad));
  }
  // The connection keeps order: once the next good notice made its session,
  // the bad ones were refused.
  SendNotice(Notice("bt-5"));
  ASSERT_TRUE(Pump([&] { return Session() != nullptr; }));
  EXPECT_EQ(Session()->Battletoken, "bt-5");
}

// The address is split at its colons: the first piece is the host, the
// second the port, which must read as an unsigned 16-bit number; an address
// without one is refused.
TEST(BattleAddressTest, TakesTheFirstPieceAsHostAndTheSecondAsA16BitPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    uint16_t port;
  };
  const Case cases[] = {
      {"127.0.0.1:4000", true, "127.0.0.1", 4000}, {"127.0.0.1:4000:9", true, "127.0.0.1", 4000},
      {"127.0.0.1:0", true, "127.0.0.1", 0},       {"127.0.0.1:65535", true, "127.0.0.1", 65535},
      {":4000", true, "", 4000},                   {"[::1]:4001", false, "", 0},
      {"127.0.0.1", false, "", 0},                 {"127.0.0.1:abc", false, "", 0},
      {"127.0.0.1:70000", false, "", 0},           {"127.0.0.1:", false, "", 0},
      {"::1:4000", false, "", 0},                  {"127.0.0.1:40x", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto address = Battle::ParseServer(c.text);
    EXPECT_EQ(address.has_value(), c.ok) << c.text;
    if (address && c.ok) {
      EXPECT_EQ(address->host, c.host) << c.text;
      EXPECT_EQ(address->port, c.port) << c.text;
    }
  }
}

TEST_F(BattleSessionTest, ConnectAndLoginErrorsCloseTheSession) {
  Script().SetConnect(fixtures::BattleScript::State::NotStarted, 9);
  ExpectError("战斗服连接失败！9");
  SendNotice(Notice());
  ASSERT_TRUE(Pump([&] { return Session() != nullptr; }));
  ASSERT_TRUE(Pump([&] { return Session() == nullptr; }));
  EXPECT_FALSE(ClientNetManager::Singleton().GetClient(ClientType::Battle)->needReconnect());

  ScriptBattle(1000000, 5);
  ExpectError("#网络# 登录战场失败:5");
  SendNotice(Notice("bt-2"));
  ASSERT_TRUE(Pump([&] { return Session() != nullptr; }));
  ASSERT_TRUE(Pump([&] { return Session() == nullptr; }));
  EXPECT_EQ(server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded).size(), 1u);
  // A reconnect window asked for meanwhile finishes loading before the end.
  Pump([] { return false; }, 15);
}

// A connect or login answer whose body does not decode ends the battle at
// once, as a refused connect does: its id logged, the connection closed
// without reconnecting, the map given back; no stalled session is left.
TEST_F(BattleSessionTest, AnUnreadableConnectOrLoginAnswerEndsTheBattle) {
  struct Case {
    bool connect;
    const char* id;
    size_t logins;
  };
  int n = 0;
  for (const Case& c : {Case{true, "1020007", 0}, Case{false, "1020001", 1}}) {
    SCOPED_TRACE(c.id);
    server_->ClearReceived();
    ScriptBattle();
    Script().SetUnreadable(c.connect, !c.connect);
    ExpectError(c.connect ? "Battle.OnBattleConnect: body does not decode"
                          : "Battle.OnBattleLoadedResponse: body does not decode");
    ExpectError(std::string("#网络# 战斗服应答无法解读：") + c.id);
    SendNotice(Notice("bt-" + std::to_string(++n)));
    ASSERT_TRUE(Pump([&] { return Session() != nullptr; }));
    ASSERT_TRUE(Pump([&] { return Session() == nullptr; }));
    EXPECT_FALSE(ClientNetManager::Singleton().GetClient(ClientType::Battle)->needReconnect());
    EXPECT_FALSE(GraphicSettings::NeverSleep());
    EXPECT_TRUE(PromptsShown());
    EXPECT_EQ(server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded).size(),
              c.logins);
    Pump([] { return false; }, 15);
  }
}

TEST_F(BattleSessionTest, PingsAfterThirtySecondsAndNoMoreWhileOneIsUnanswered) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  Battle* battle = Session();
  Pb::Ping pong;
  pong.set_time(2000000);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::Ping, pong));
  ASSERT_TRUE(PumpStill([&] { return !battle->_isPinging; }));
  Idle(30.0);
  EXPECT_FALSE(battle->_isPinging) << "at 30000 ms";
  Idle(0.002);
  EXPECT_TRUE(battle->_isPinging) << "after 30000 ms";
  const int64_t sentAt = battle->_pingsendtime;
  ASSERT_TRUE(Pump([&] { return Sent(PbID::Message::Ping) == 2; }));
  // The answer never comes: the ping stays outstanding and none follows.
  Idle(5);
  Idle(5.001);
  Idle(60);
  EXPECT_TRUE(battle->_isPinging);
  EXPECT_EQ(battle->_pingsendtime, sentAt);
  PumpStill([] { return false; }, 20);
  EXPECT_EQ(Sent(PbID::Message::Ping), 2u);
}

TEST_F(BattleSessionTest, SkillPointsWaitForAValueAndFollowReleaseAnswers) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  Battle* battle = Session();
  Step(2);
  EXPECT_FALSE(battle->PPKnown());
  EXPECT_EQ(battle->AllSkillCostPP(), 0.0f);

  int answers = 0;
  Messenger::Listener listener;
  listener.AddListener("Fight_ReleaseSkillResponse", Messenger::Callback<>([&] { ++answers; }));
  Pb::Fight_Skills skills;
  skills.set_nowpp(10);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleFightSkills, skills));
  ASSERT_TRUE(PumpStill([&] { return battle->PPKnown(); }));
  Pb::Fight_ReleaseSkillResponse release;
  release.set_costpp(4.5f);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleReleaseSkillResponse, release));
  ASSERT_TRUE(PumpStill([&] { return answers == 1; }));
  EXPECT_FLOAT_EQ(battle->AllSkillCostPP(), 5.5f);
  for (uint32_t code : {3u, 4u}) {
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleReleaseSkillResponse, release, code));
  }
  ASSERT_TRUE(PumpStill([&] { return answers == 3; }));
  EXPECT_FLOAT_EQ(battle->AllSkillCostPP(), 5.5f);
  release.set_costpp(20);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleReleaseSkillResponse, release));
  ASSERT_TRUE(PumpStill([&] { return answers == 4; }));
  // No lower bound: the pool goes below zero and a pool below zero does not refill.
  EXPECT_LT(battle->AllSkillCostPP(), -14.0f);
  const float below = battle->AllSkillCostPP();
  Step(2);
  EXPECT_EQ(battle->AllSkillCostPP(), below);
  listener.RemoveAllListener();
}

TEST_F(BattleSessionTest, ADropReconnectsAndRebuildsTheRunningBattleWithoutALogin) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  // The second connect finds the battle running.
  Script().SetConnect(fixtures::BattleScript::State::Running);
  Script().SetProcess(5000000, 5060000, 4);
  ExpectError("NetClient.OnClose 1");  // the server dropped it
  Script().Drop();
  ASSERT_TRUE(Pump([&] { return Session() && Session()->generation == 2; }));
  Battle* battle = Session();
  EXPECT_EQ(server_->ReceivedAs<Pb::Battle_Connect>(ClientType::Battle, PbID::Message::BattleConnect).size(), 2u);
  EXPECT_TRUE(battle->_isBattleStarted);
  EXPECT_EQ(battle->EndTime, 5060000);
  EXPECT_GE(battle->_servertime, 5000000);
  EXPECT_NEAR(battle->AllSkillCostPP(), 4.0f, 0.1f);  // nowpp, then a few frames of refill
  Pump([] { return false; }, 10);
  EXPECT_EQ(server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded).size(), 1u);
}

// A rejoin's connect answer refreshes the units still held from before the
// drop: HP, position, a death and a revival all follow the answer.
TEST_F(BattleSessionTest, ARejoinRefreshesTheUnitsItStillHolds) {
  ASSERT_NO_FATAL_FAILURE(EnterBattleWithOwnRole());
  ASSERT_NO_FATAL_FAILURE(CreatePetAndMonster(61, 62));
  ASSERT_NO_FATAL_FAILURE(CreatePetAndMonster(63, 64));
  Pb::Fight_UnitDie die;
  die.set_id(64);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleUnitDie, die));
  ASSERT_TRUE(PumpStill([&] { return U(64)->IsDead; }));

  auto pet = UnitRecord(61, 2, kRoleId, 1);
  pet.set_hp(40);
  pet.mutable_pos()->set_x(7);
  auto dead = UnitRecord(62, 4, 0, 2);
  dead.set_hp(0);
  auto revived = UnitRecord(64, 4, 0, 2);
  revived.set_hp(55);
  Script().SetConnect(fixtures::BattleScript::State::Running);
  Script().SetProcess(5000000, 5060000, 4);
  Script().SetUnits({pet, dead, UnitRecord(63, 2, kRoleId, 1), revived});
  ExpectError("NetClient.OnClose 1");  // the server dropped it
  Script().Drop();
  ASSERT_TRUE(Pump([&] { return Session() && Session()->generation == 2; }));
  struct Case {
    int64_t id;
    int64_t hp;
    bool dead;
    float x;
  };
  for (const Case& c : {Case{61, 40, false, 7}, Case{62, 0, true, 62}, Case{63, 100, false, 63}, Case{64, 55, false, 64}}) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(U(c.id), nullptr);
    EXPECT_EQ(U(c.id)->hp, c.hp);
    EXPECT_EQ(U(c.id)->IsDead, c.dead);
    EXPECT_NEAR(U(c.id)->position().x, c.x, 1e-3);
  }
}

enum class Down { StaysDown, NeverAnswers };
void PrintTo(Down down, std::ostream* os) { *os << (down == Down::StaysDown ? "StaysDown" : "NeverAnswers"); }

// A battle server that cannot be reached from the first connect (down, or
// accepting it and never answering) ends the battle 30 s after the connect
// with its log line and tip; the reconnect window goes and the connection
// stops reconnecting. The next notice starts afresh.
TEST_F(BattleSessionTest, WithoutAFirstConnectAnswerTheBattleEndsAfterThirtySeconds) {
  int n = 0;
  for (const Down down : {Down::StaysDown, Down::NeverAnswers}) {
    SCOPED_TRACE(testing::PrintToString(down));
    WindowManager::Instance()->CloseAllTips();
    if (down == Down::StaysDown) {
      Script().StayDown(true);
      ExpectError("Connection refused");
      ExpectError("NetClient.OnClose 1");  // each refused attempt
      // The connect sent on a refused attempt's report fails on its socket.
      AllowError("#网络# 发包错误");
    } else {
      Script().SetConnectSilent(true);
    }
    SendNotice(Notice("bt-" + std::to_string(++n)));
    ASSERT_TRUE(PumpStill([&] { return Session() != nullptr; }));
    const double connected = engine::Time::realtimeSinceStartup();
    auto client = ClientNetManager::Singleton().GetClient(ClientType::Battle);
    if (down == Down::StaysDown)
      ASSERT_TRUE(Pump([&] { return ReconnectWindowShown(); })) << "the attempts go on behind the window";
    else
      ASSERT_TRUE(Pump([&] { return client->connected(); }));
    ASSERT_NO_FATAL_FAILURE(ExpectLimitEndsTheBattle(Battle::kConnectAnswerLimit, connected, "#网络# 战斗服无应答",
                                                     Battle::kConnectFailed));
    Pump([] { return false; }, 5);
    EXPECT_FALSE(ReconnectWindowShown());
    Script().StayDown(false);
    Script().SetConnectSilent(false);
    ASSERT_TRUE(Pump([&] { return client->session() == nullptr; }));
  }
  // The next notice starts afresh.
  ScriptBattle();
  SendNotice(Notice("bt-next"));
  ASSERT_TRUE(Pump([&] { return Session() && Session()->generation == 1; }));
}

// A drop in mid-battle is bounded by the connect-answer limit, counted from
// the drop: with the server down, or back but never answering the connect,
// the battle ends 30 s later with its log line and tip, and the connection
// stops reconnecting. A server that answers within the limit is rejoined
// once (a connect held from a refused attempt does not follow), and the
// limit is lifted.
TEST_F(BattleSessionTest, ADropWithoutAConnectAnswerEndsTheBattleAfterThirtySeconds) {
  for (const bool back : {true, false})
    for (const Down down : {Down::NeverAnswers, Down::StaysDown}) {
      SCOPED_TRACE(testing::PrintToString(down) + (back ? " back at 20 s" : " never back"));
      server_->ClearReceived();
      WindowManager::Instance()->CloseAllTips();
      ASSERT_NO_FATAL_FAILURE(EnterBattle());
      const int32_t before = Session()->generation;
      auto client = ClientNetManager::Singleton().GetClient(ClientType::Battle);
      if (down == Down::StaysDown) {
        Script().StayDown(true);
        ExpectError("Connection refused");
      } else {
        Script().SetConnectSilent(true);
      }
      ExpectError("NetClient.OnClose 1");  // the server dropped it
      Script().Drop();
      ASSERT_TRUE(PumpStill([&] { return !client->authenticated; }));
      const double dropped = engine::Time::realtimeSinceStartup();
      // A reconnect was tried: refused, or connected and unanswered.
      if (down == Down::StaysDown)
        ASSERT_TRUE(Pump([&] { return log().Contains("Connection refused"); }));
      else
        ASSERT_TRUE(Pump([&] {
          return server_->ReceivedAs<Pb::Battle_Connect>(ClientType::Battle, PbID::Message::BattleConnect).size() == 2;
        }));
      if (!back) {
        ASSERT_NO_FATAL_FAILURE(ExpectLimitEndsTheBattle(Battle::kConnectAnswerLimit, dropped, "#网络# 战斗服无应答",
                                                         Battle::kConnectFailed));
        Script().StayDown(false);
        Script().SetConnectSilent(false);
        ASSERT_TRUE(Pump([&] { return client->session() == nullptr; }));
        continue;
      }
      Idle(20 - (engine::Time::realtimeSinceStartup() - dropped));
      ASSERT_NE(Session(), nullptr);
      Script().StayDown(false);
      Script().SetConnectSilent(false);
      if (down == Down::NeverAnswers) {
        // The silent connection is dropped so the next attempt is answered.
        ExpectError("NetClient.OnClose 1");
        Script().Drop();
      }
      ASSERT_TRUE(Pump([&] { return Session() && Session()->generation == before + 1; }));
      Pump([] { return false; }, 30);
      EXPECT_EQ(Session()->generation, before + 1) << "one rejoin";
      Idle(15);
      ASSERT_NE(Session(), nullptr) << "the answer lifted the limit";
      EXPECT_FALSE(log().Contains("#网络# 战斗服无应答"));
      Session()->CloseBattle();
      ASSERT_TRUE(Pump([&] { return client->session() == nullptr; }));
    }
}

// A map left in mid-battle takes the session with it. The battle link stays
// as the network core keeps it: dropped, it connects again, and nothing
// answers that for the session that is gone (no second connect).
TEST_F(BattleSessionTest, AMapLeftInMidBattleTakesTheSessionOffTheBattleLink) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  std::weak_ptr<MapBattle> session = Scene()->battle;
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kCopyMap, 7002, "tok-copy"));
  ASSERT_TRUE(Pump([&] { return session.expired(); }));
  ExpectError("NetClient.OnClose 1");  // the server dropped it
  Script().Drop();
  ASSERT_TRUE(Pump([&] { return server_->connectionCount(ClientType::Battle) == 2; }));
  Pump([] { return false; }, 30);
  EXPECT_EQ(server_->ReceivedAs<Pb::Battle_Connect>(ClientType::Battle, PbID::Message::BattleConnect).size(), 1u);
  EXPECT_EQ(Session(), nullptr);
}

// Connect answers by battle-ground state: 3 hands the capture course over
// without a battle window; 2 and 4 build nothing; none of them logs in.
class BattleCaptureStateTest : public BattleFixture {
 protected:
  void RegisterTypes() override {
    BattleFixture::RegisterTypes();
    NDCPetCapture::Register();
  }
};

TEST_F(BattleCaptureStateTest, TheCaptureStateHandsTheCourseOverAndOtherStatesWait) {
  using State = fixtures::BattleScript::State;
  Pb::PetCaptureCourse course;
  course.set_endtime(777);
  Script().SetCourse(course);
  BattleMain* main = BattleMain::Make();
  for (const auto& [state, scripted] : {std::pair{3, State::Capture}, {2, State::CountDownFinish}, {4, State::Stop}}) {
    SCOPED_TRACE(state);
    Script().SetConnect(scripted);
    WinHome::calls.clear();
    if (auto* capture = NetDataControllerManager::Singleton().GetModel<NDCPetCapture>()) capture->endTime = 0;
    SendNotice(Notice("bt-" + std::to_string(state)));
    ASSERT_TRUE(Pump([&] { return Session() && Session()->generation == 1; }));
    Pump([] { return false; }, 5);
    auto* capture = NetDataControllerManager::Singleton().GetModel<NDCPetCapture>();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->endTime >= 777, state == 3) << "the capture course is handed over";
    EXPECT_EQ(std::count(WinHome::calls.begin(), WinHome::calls.end(), "BattleStart"), state == 3 ? 1 : 0)
        << "the open HUD gives the screen to the capture phase";
    EXPECT_EQ(main->Profile(), state == 3 ? "zhandou" : "own");
    EXPECT_EQ(WindowManager::Instance()->GetWindow("WinBattle"), nullptr);
    EXPECT_TRUE(ClientNetManager::Singleton().GetClient(ClientType::Battle)->authenticated);
    SendNotice(Notice("bt-" + std::to_string(state), 0));
    auto client = ClientNetManager::Singleton().GetClient(ClientType::Battle);
    ASSERT_TRUE(Pump([&] { return !Session() && client->session() == nullptr; }));
  }
  EXPECT_TRUE(server_->ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded).empty());
}

}  // namespace
}  // namespace maptest
