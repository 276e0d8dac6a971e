// The main road as scripts/run plays it (content/sandbox/road.play), once,
// with the client on the stepped clock: every step ends, in the script's
// order, and the game server saw the road's packets (the login, the role
// entered, the map login with the sandbox's token, the joystick walk's
// moves, the auto-path's trip to the boss NPC, its challenge, the battle's
// connect, login and skill releases, the capture's throw and leave); at the
// end the pet window showed the two pets and the client went back to the
// login window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/SandboxMounts.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/item.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/PetIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/map/map.pb.h"
#include "protocol/pet/capture.pb.h"
#include "protocol/task/task.pb.h"
#include "road/SandboxRoad.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One trip of the own role: its moves and the stop that ended it.
struct Trip {
  std::vector<Pb::Map_UnitMove> moves;
  Pb::Map_UnitStop stop;
};

// The own role's ended trips, in the order the map server saw them.
std::vector<Trip> Trips(const fixtures::GameServer& server, int64_t role) {
  std::vector<Trip> trips(1);
  for (const auto& packet : server.Received(ClientType::Map)) {
    const int size = static_cast<int>(packet.body.size());
    if (packet.id == fixtures::MapScript::kMapRoleMove) {
      Pb::Map_UnitMove move;
      if (move.ParseFromArray(packet.body.data(), size) && move.id() == role) trips.back().moves.push_back(move);
    } else if (packet.id == fixtures::MapScript::kMapRoleStop) {
      Pb::Map_UnitStop stop;
      if (!stop.ParseFromArray(packet.body.data(), size) || stop.id() != role) continue;
      trips.back().stop = stop;
      trips.emplace_back();
    }
  }
  trips.pop_back();  // moves without a stop yet
  return trips;
}

// The battle server saw two messages of `id` (a connect or a login), naming
// the sandbox's battle ground and role: the boss battle's with the
// sandbox's token, then the arena duel's.
template <class T>
void ExpectBattleEntry(const fixtures::GameServer& server, PbID::MessageId id,
                       const fixtures::SandboxWorld::Description& sandbox) {
  const auto sent = server.ReceivedAs<T>(ClientType::Battle, id);
  ASSERT_EQ(sent.size(), 2u) << PbID::ToUInt(id);
  for (const T& entry : sent) {
    EXPECT_EQ(entry.battleid(), sandbox.battleGround);
    EXPECT_EQ(entry.userid(), sandbox.role.id);
  }
  EXPECT_EQ(sent[0].token(), sandbox.battleToken);
  EXPECT_EQ(sent[1].token(), "sandbox-duel");
}

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("road");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fixtures::GameServer server_;
  fs::path folder_;
};

TEST_F(RoadTest, TheRoadPlaysThroughInOrderAndTheSandboxSeesItsPackets) {
  fixtures::SandboxWorld world(server_, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
  road::Sandbox runner(folder_, server_.port(ClientType::Game));
  ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();

  const fs::path script = fs::path(MIRVALE_SANDBOX_DIR) / "road.play";
  const engine::testing::CommandRun run =
      runner.Play(script, "--snapshots '" + (folder_ / "pictures").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Every step's line, in the script's order, and the total.
  const std::vector<std::string> names = road::StepNames(script);
  EXPECT_EQ(road::EndedSteps(run.output), names) << run.output;
  EXPECT_NE(run.output.find("play: " + std::to_string(names.size()) + " of " + std::to_string(names.size()) +
                            " steps in "),
            std::string::npos)
      << run.output;

  // The login and the entered role.
  const fixtures::SandboxWorld::Description& sandbox = world.description();
  EXPECT_EQ(world.account().Logins().size(), 1u);
  const auto enters = world.account().EnterGames();
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].id(), sandbox.role.id);
  // The map logins with the sandbox's token: the world's map, then each
  // boss map (the world boss's, the Blaze club's) and the world's map again
  // after its leave.
  const auto logins = world.map()->Logins();
  ASSERT_EQ(logins.size(), 5u);
  for (const auto& login : logins) {
    EXPECT_EQ(login.mapid(), sandbox.mapInstance);
    EXPECT_EQ(login.userid(), sandbox.role.id);
    EXPECT_EQ(login.token(), sandbox.mapToken);
  }
  // The own role's trips on the map, each its moves and the stop that
  // ended it: the joystick walk (held up, away from the camera: each move
  // further along), then the auto-path to the boss NPC, which stops beside
  // it, within the trip's stop distance.
  const auto trips = Trips(server_, sandbox.role.id);
  ASSERT_GE(trips.size(), 2u) << run.output;
  const Trip& walk = trips[0];
  ASSERT_GE(walk.moves.size(), 2u) << run.output;
  for (size_t i = 1; i < walk.moves.size(); ++i)
    EXPECT_GT(walk.moves[i].nextpos().z(), walk.moves[i - 1].nextpos().z()) << "move " << i;
  const fixtures::SandboxWorld::Npc& boss = sandbox.npcs.at(0);
  const auto toBoss = [&](const Pb::Vector3& p) { return std::hypot(p.x() - boss.x, p.z() - boss.z); };
  const Trip& guide = trips[1];
  EXPECT_FALSE(guide.moves.empty());
  EXPECT_GT(toBoss(walk.stop.pos()), 4.0f);
  EXPECT_LE(toBoss(guide.stop.pos()), 2.5f) << guide.stop.ShortDebugString();

  // The boss NPC's challenge, confirmed once, and the battle it started:
  // one connect and one login with the sandbox's ground and token, then a
  // release for each skill card tapped, by the first fighting pet; the
  // arena duel later does the same on a battle of its own.
  const auto attacks = server_.ReceivedAs<Pb::CommonBoss_AttackBoss>(ClientType::Game, PbID::Message::CommonBossAttackBoss);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_EQ(attacks[0].bossid(), boss.boss);
  ExpectBattleEntry<Pb::Battle_Connect>(server_, PbID::Message::BattleConnect, sandbox);
  ExpectBattleEntry<Pb::Battle_Login>(server_, PbID::Message::BattleLoaded, sandbox);
  const auto releases = server_.ReceivedAs<Pb::Fight_ReleaseSkill>(ClientType::Battle, PbID::Message::BattleReleaseSkill);
  ASSERT_EQ(releases.size(), 4u) << run.output;
  for (size_t i = 0; i < releases.size(); ++i) {
    EXPECT_EQ(releases[i].slot(), static_cast<int32_t>(i % 2));
    EXPECT_EQ(releases[i].unitid(), sandbox.lineUp.at(0));
  }
  // The first task's guide on the tracker row completed once, as the
  // task's hand-in came back removed, and the pet guide on the HUD's pet
  // button once, on the way back from the pet window.
  const auto guides = server_.ReceivedAs<Pb::NoviceGuideComplete_ReqOrRes>(ClientType::Game,
                                                                           PbID::Message::TaskUserGuideRequest);
  for (const int32_t id : {1, 24})
    EXPECT_EQ(std::count_if(guides.begin(), guides.end(), [id](const auto& g) { return g.guideid() == id; }), 1)
        << "guide " << id << "\n"
        << run.output;
  // The first task handed in from its guide's row, the herbs handed in,
  // then the bluebell errand, walked through in order: accepted at the
  // herbalist, the warden's talk reported, two bluebells gathered, the
  // shore's zone entered (each arming of the row's zone watch reports it)
  // and the errand handed in.
  std::vector<std::string> errand;
  for (const auto& packet : server_.Received(ClientType::Game)) {
    const auto as = [&](auto message) {
      message.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
      return message;
    };
    std::string step;
    if (packet.id == PbID::ToUInt(PbID::Message::TaskAccept))
      step = "accept " + std::to_string(as(Pb::Task_Accept()).taskid());
    else if (packet.id == PbID::ToUInt(PbID::Message::TaskNpcTalk))
      step = "talk " + std::to_string(as(Pb::Task_NpcTalk()).talkid());
    else if (packet.id == PbID::ToUInt(PbID::Message::TaskGatherItem))
      step = "gather " + std::to_string(as(Pb::Task_GatherItem()).itemid());
    else if (packet.id == PbID::ToUInt(PbID::Message::TriggerEnterZone))
      step = "zone " + std::to_string(as(Pb::Trigger_EnterZone()).zoneid());
    else if (packet.id == PbID::ToUInt(PbID::Message::TaskSubmit))
      step = "submit " + std::to_string(as(Pb::Task_Submit()).taskid());
    if (!step.empty() && (errand.empty() || step != errand.back() || step.rfind("zone", 0) != 0))
      errand.push_back(step);
  }
  EXPECT_EQ(errand, (std::vector<std::string>{"submit 10000", "submit 9101", "accept 9501", "talk 9511", "gather 6103",
                                              "gather 6103", "zone 2", "submit 9501"}))
      << run.output;
  // The boss maps: the envoy's entry names world boss 7 (room kind 1), the
  // Blaze club's challenge its shared boss 3001 (room kind 2); the one
  // inspire is bought on the world boss's map, and each map is left once.
  const auto entries = server_.ReceivedAs<Pb::CommonBoss_EnterMap>(ClientType::Game, PbID::Message::CommonBossEnterMap);
  ASSERT_EQ(entries.size(), 2u) << run.output;
  EXPECT_EQ(entries[0].bosstype(), 1);
  EXPECT_EQ(entries[0].bossid(), 7);
  EXPECT_EQ(entries[1].bosstype(), 2);
  EXPECT_EQ(entries[1].bossid(), 3001);
  const auto inspires = server_.ReceivedAs<Pb::CommonBoss_Inspire>(ClientType::Game, PbID::Message::CommonBossInspire);
  ASSERT_EQ(inspires.size(), 1u) << run.output;
  EXPECT_EQ(inspires[0].bosstype(), 1);
  EXPECT_EQ(inspires[0].bossid(), 7);
  EXPECT_EQ(server_.ReceivedAs<Pb::CommonBoss_ExitMap>(ClientType::Game, PbID::Message::CommonBossExitMap).size(), 2u)
      << run.output;
  // The ring's first reward box: one card taken, the first, after the
  // shuffle.
  const auto takes =
      server_.ReceivedAs<Pb::Task_TakeRingGoalBonus>(ClientType::Game, PbID::Message::TaskTakeRingGoalBonus);
  ASSERT_EQ(takes.size(), 1u) << run.output;
  EXPECT_EQ(takes[0].goalid(), 1);
  EXPECT_EQ(takes[0].index(), 0);
  // The family task window handed the round's task in once.
  EXPECT_EQ(server_.ReceivedAs<Pb::TaskFamily_Submit_Req>(ClientType::Game, PbID::Message::TaskFamilySubmit).size(), 1u)
      << run.output;
  // The capture of the wild pet: one throw of the first ball (graded 1 to
  // 5) on the game connection, then the stage left on the battle one.
  const auto throws = server_.ReceivedAs<Pb::PetCapture_Capture>(ClientType::Game, PbID::Message::PetCapture);
  ASSERT_EQ(throws.size(), 1u) << run.output;
  EXPECT_EQ(throws[0].captype(), 1);
  EXPECT_GE(throws[0].actiontype(), 1);
  EXPECT_LE(throws[0].actiontype(), 5);
  const auto battlePackets = server_.Received(ClientType::Battle);
  EXPECT_EQ(std::count_if(battlePackets.begin(), battlePackets.end(),
                          [](const auto& p) { return p.id == PbID::ToUInt(PbID::Message::BattlePetCaptureLeave); }),
            1);
  // Every text, row and constant a window on the road read was there.
  EXPECT_EQ(run.output.find("missed look-up: "), std::string::npos) << run.output;
  // The reward's system line in the chat found its template.
  EXPECT_EQ(run.output.find("传入未处理的 ChatType"), std::string::npos) << run.output;
  // Nothing went wrong on a green road: no error line, no exception. The
  // world boss page writes which kind of boss it bound to in the error log
  // as it binds, and does so once, on the boss's map. The tracker's own
  // teammate cell writes its follow state there whenever it is drawn, the
  // map each battle it is told to create, the session each battle's end,
  // the payment each order, and the network client every close of a link,
  // the closes it asks for (a map change, a battle's end) too.
  std::vector<std::string> errors;
  for (size_t at = run.output.find("[error]"); at != std::string::npos; at = run.output.find("[error]", at + 1)) {
    std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    const bool expected = line.find("CheckFollowState Me.followState:") != std::string::npos ||
                          line.find("创建战斗") != std::string::npos || line.find("退出战斗") != std::string::npos ||
                          line.find("点击充值 recharge_id = ") != std::string::npos ||
                          line.find("#网络# NetClient.OnClose ") != std::string::npos;
    if (!expected) errors.push_back(std::move(line));
  }
  EXPECT_EQ(errors.size(), 1u) << run.output;
  for (const std::string& error : errors)
    EXPECT_NE(error.find("世界Boss (at WinWorldBoss.GetWorldBossData()"), std::string::npos) << error;
  EXPECT_EQ(run.output.find("[exception]"), std::string::npos) << run.output;

  // The road's end: the pet window showed the sandbox's two pets in its
  // line-up; the account switch took the client back through the update
  // check (the version file asked for once more) to the login window
  // (the single login above: it did not log in again).
  ASSERT_EQ(sandbox.pets.size(), 2u);
  const std::string shown = "step lineup: ";
  const size_t lineup = run.output.find(shown);
  ASSERT_NE(lineup, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(", pets " + std::to_string(sandbox.pets[0].id) + ", " + std::to_string(sandbox.pets[1].id) +
                                "\n",
                            lineup),
            std::string::npos)
      << run.output;
  // Then the bag showed the role's goods, its mount's foster fruits and what the won battle brought,
  // one cell each, in item id order; its use button opened the chest once,
  // as a whole stack, and sent no other use.
  ASSERT_EQ(sandbox.items.size(), 7u);
  std::vector<int64_t> goods;
  for (const auto& item : sandbox.items) goods.push_back(item.first);
  for (const auto& item : sandbox.rewardItems) goods.push_back(item.first);
  goods.push_back(fixtures::kSandboxFosterItem);
  std::sort(goods.begin(), goods.end());
  goods.erase(std::unique(goods.begin(), goods.end()), goods.end());
  ASSERT_EQ(goods.size(), 9u);
  std::string cells;
  for (int64_t id : goods) cells += (cells.empty() ? ", items " : ", ") + std::to_string(id);
  const size_t items = run.output.find("step items: ");
  ASSERT_NE(items, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(cells + "\n", items), std::string::npos) << run.output;
  EXPECT_TRUE(server_.ReceivedAs<Pb::UseItem>(ClientType::Game, PbID::Message::UseItem).empty());
  ASSERT_EQ(sandbox.chests.size(), 1u);
  const auto opened = server_.ReceivedAs<Pb::ItemOpenChest>(ClientType::Game, PbID::Message::ItemOpenChest);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].itemprotoid(), sandbox.chests[0].id);
  EXPECT_EQ(opened[0].num(), 1);
  // The sandbox prints what it served a moment later.
  const auto versionChecks = [&] {
    const std::string served = runner.httpLog();
    size_t n = 0;
    for (size_t at = served.find("checkversion.json"); at != std::string::npos;
         at = served.find("checkversion.json", at + 1))
      ++n;
    return n;
  };
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return versionChecks() >= 2; })) << runner.httpLog();
  EXPECT_EQ(versionChecks(), 2u);
  EXPECT_NE(run.output.find("ChangeUserCallback_Do:"), std::string::npos) << run.output;
  // Pictures ("NNN-<window>.png", numbered as taken) of the HUD, the
  // challenge box, the battle and capture windows, the pet window, the bag
  // and the login window the road ends on, taken before the run
  // stopped, then the last screen.
  std::vector<std::string> pictures;
  for (const auto& entry : fs::directory_iterator(folder_ / "pictures"))
    pictures.push_back(entry.path().filename().string());
  std::sort(pictures.begin(), pictures.end());
  const auto taken = [&](const std::string& window) {
    return std::count_if(pictures.begin(), pictures.end(),
                         [&](const std::string& file) { return file.substr(4) == window + ".png"; });
  };
  ASSERT_GE(pictures.size(), 3u);
  EXPECT_EQ(pictures.back().substr(4), "last.png");
  EXPECT_EQ(pictures[pictures.size() - 2].substr(4), "WinLogin.png") << "the road's last window";
  EXPECT_EQ(taken("WinLogin"), 2) << "the login window before the road and at its end";
  EXPECT_EQ(taken("WinPet"), 1);
  EXPECT_EQ(taken("WinNewBag"), 1);
  EXPECT_GE(taken("WinHome"), 1);
  // The middle's: the NPC's challenge box, the boss envoy's, inspire and
  // leave boxes, the club boss map's leave box, the camp battle's leave box,
  // the welfare make-up's and the trading-house purchase's boxes, the battle
  // window as it opened for the arena duel (its versus screen; the boss
  // battle's window shows nothing while the own ball is thrown, and is
  // pictured as the fight), the fight after the first skill, the capture
  // window.
  EXPECT_EQ(taken("MessageBox"), 8);
  EXPECT_EQ(taken("WinBattle"), 1);
  EXPECT_EQ(taken("fight"), 1);
  EXPECT_EQ(taken("WinCapturePet"), 1);
  // The pictured steps: the mini map after the walk, the plates after the
  // battle.
  EXPECT_EQ(taken("minimap"), 1);
  EXPECT_EQ(taken("after"), 1);
}

// The road's waits on the map's state time out naming what they saw: a city
// the own actor is not in names the current one; name plates during the
// battle name the plate group, which the landed ball hid.
TEST_F(RoadTest, TheCityAndPlateWaitsTimeOutNamingWhatTheySaw) {
  struct Case {
    const char* before;  // the road's step the script stops after
    const char* step;
    std::string expected;
  };
  const Case cases[] = {
      {"walk", "elsewhere city 99999 timeout 1",
       "step elsewhere: timed out after [0-9]+ frames \\(1.0 s\\) waiting for the current city 99999 "
       "\\(the current city is [0-9]+\\); "},
      {"skill0", "names plates timeout 1",
       "step names: timed out after [0-9]+ frames \\(1.0 s\\) waiting for the name plates shown on the map "
       "\\(the plate group rolenames is hidden\\); "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    fixtures::GameServer server;
    fixtures::SandboxWorld world(server, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
    const fs::path folder = folder_ / c.before;
    fs::create_directories(folder);
    road::Sandbox runner(folder, server.port(ClientType::Game));
    ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
    const fs::path script = folder / "wait.play";
    {
      std::ifstream road(fs::path(MIRVALE_SANDBOX_DIR) / "road.play");
      std::ofstream out(script);
      for (std::string line; std::getline(road, line);) {
        out << line << "\n";
        if (line.starts_with(std::string(c.before) + " ")) break;
      }
      out << c.step << "\n";
    }
    const engine::testing::CommandRun run = runner.Play(script);
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(c.expected))) << run.output;
  }
}

// A new role's first map entry plays its opening drama, and a long idle on
// the map reaches the battery saver, which dims the screen through the
// device's settings and window: neither logs an error or an exception.
TEST_F(RoadTest, ANewRolesOpeningDramaAndALongIdleOnTheMapLogNothingWrong) {
  auto description = fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json");
  description.roleLevel = 1;
  fixtures::SandboxWorld world(server_, description);
  road::Sandbox runner(folder_, server_.port(ClientType::Game));
  ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
  // The road up to the map, then 45 s without a touch (the saver steps in
  // after 25 s and again after 40 s).
  const fs::path script = folder_ / "idle.play";
  {
    std::ifstream road(fs::path(MIRVALE_SANDBOX_DIR) / "road.play");
    std::ofstream out(script);
    for (std::string line; std::getline(road, line);) {
      out << line << "\n";
      if (line.starts_with("map ")) break;
    }
    out << "rest idle 45 timeout 60\n";
  }
  const engine::testing::CommandRun run = runner.Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("step rest: "), std::string::npos) << run.output;
  // The opening drama played to its end, which the game server was told.
  const auto ends = server_.ReceivedAs<Pb::DramaInfo>(ClientType::Game, PbID::Message::DramaEnd);
  ASSERT_EQ(ends.size(), 1u) << run.output;
  EXPECT_EQ(ends[0].id(), 55);
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[exception]"), std::string::npos) << run.output;
}

// A challenge the game server never answers: the wait for the battle window
// ends at its time-out, naming the challenge that went unanswered (sent by
// the step before) and the windows open.
TEST_F(RoadTest, AnUnansweredChallengeTimesOutNamingTheRequest) {
  fixtures::SandboxWorld world(server_, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
  server_.OnPacket(ClientType::Game, PbID::ToUInt(PbID::Message::CommonBossAttackBoss),
                   [](fixtures::GameServer&, const fixtures::GameServer::Packet&) {});
  road::Sandbox runner(folder_, server_.port(ClientType::Game));
  ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
  // The road up to the battle window, which waits 2 s.
  const fs::path script = folder_ / "challenge.play";
  {
    std::ifstream road(fs::path(MIRVALE_SANDBOX_DIR) / "road.play");
    std::ofstream out(script);
    for (std::string line; std::getline(road, line);) {
      if (line.starts_with("battle ")) {
        out << "battle window WinBattle timeout 2\n";
        break;
      }
      out << line << "\n";
    }
  }
  const engine::testing::CommandRun run = runner.Play(script);
  EXPECT_EQ(run.exitCode, 4) << run.output;
  const std::string attack = std::to_string(PbID::ToUInt(PbID::Message::CommonBossAttackBoss));
  EXPECT_NE(run.output.find("step battle: timed out after "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" waiting for window WinBattle; unanswered: CommonBossAttackBoss (" + attack +
                            ") to the game server; open windows: "),
            std::string::npos)
      << run.output;
  EXPECT_EQ(server_.Received(ClientType::Battle).size(), 0u);
}

// A window is pictured once the answers to what was asked for it came: one
// the map server never answers (the mini map's world bosses, asked at the
// map entry) keeps the map's HUD from settling, and the run ends at the
// wait's bound with a line naming the window and the request, leaving no
// picture of it.
TEST_F(RoadTest, AWindowWhoseAnswerNeverComesIsNotPicturedAndEndsTheRunNamingTheRequest) {
  fixtures::SandboxWorld world(server_, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
  server_.OnPacket(ClientType::Map, PbID::ToUInt(PbID::Message::MapGetMirrorBossInfo),
                   [](fixtures::GameServer&, const fixtures::GameServer::Packet&) {});
  road::Sandbox runner(folder_, server_.port(ClientType::Game));
  ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
  const fs::path script = folder_ / "map.play";
  {
    std::ifstream road(fs::path(MIRVALE_SANDBOX_DIR) / "road.play");
    std::ofstream out(script);
    for (std::string line; std::getline(road, line);) {
      out << line << "\n";
      if (line.starts_with("still ")) break;
    }
  }
  const fs::path pictures = folder_ / "pictures";
  const engine::testing::CommandRun run = runner.Play(script, "--snapshots '" + pictures.string() + "'");
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_TRUE(std::regex_search(run.output, std::regex("(^|\n)picture of Win[A-Za-z]+: the window did not settle "
                                                       "within 10\\.0 s \\(unanswered: MapGetMirrorBossInfo "
                                                       "\\(1010605\\) to the map server\\); open windows: ")))
      << run.output;
  for (const auto& entry : fs::directory_iterator(pictures))
    EXPECT_EQ(entry.path().filename().string().find("WinHome"), std::string::npos) << entry.path();
}

// A step that times out while the client shows a box, or after a failed
// connect, names them. With the game server refusing, the wait for the
// role's entry names the refused game connection (the login tells the
// player in a tip, not a box). With
// no server at all, the road's first step waits long enough for the box in
// which the client, having retried its start-up check, asks whether to go
// on.
TEST_F(RoadTest, ATimedOutStepNamesTheBoxOnTheScreenAndTheLastConnectionError) {
  {
    SCOPED_TRACE("the game server refuses");
    fixtures::SandboxWorld world(server_,
                                 fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
    server_.SetRefuseConnections(ClientType::Game, true);
    road::Sandbox runner(folder_, server_.port(ClientType::Game));
    ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
    const fs::path script = folder_ / "refused.play";
    {
      std::ifstream road(fs::path(MIRVALE_SANDBOX_DIR) / "road.play");
      std::ofstream out(script);
      for (std::string line; std::getline(road, line);) {
        out << line << "\n";
        if (line.starts_with("press ")) break;
      }
      out << "enter event UserOnEnterGame timeout 3\n";
    }
    const engine::testing::CommandRun run = runner.Play(script);
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex("\nstep enter: timed out after [0-9]+ frames \\(3.0 s\\) waiting for event "
                               "UserOnEnterGame; [^\n]*; open windows: [^\n]*; "
                               "last connection error: the game server 127.0.0.1:" +
                               std::to_string(server_.port(ClientType::Game)) + ": Connection refused\n")))
        << run.output;
  }
  {
    SCOPED_TRACE("no server at all");
    // Nothing answers on the port (a refusing listener holds it).
    server_.SetRefuseConnections(ClientType::Map, true);
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(server_.port(ClientType::Map));
    const fs::path script = folder_ / "first.play";
    {
      std::ifstream road(fs::path(MIRVALE_SANDBOX_DIR) / "road.play");
      std::ofstream out(script);
      for (std::string line; std::getline(road, line);) {
        if (line.empty() || line.starts_with("#")) continue;
        out << line << "\n";
        break;
      }
    }
    const engine::testing::CommandRun run = road::RunClient(
        MIRVALE_EXE, "--package '" MIRVALE_BUILD_DIR "/package' --persistent '" + (folder_ / "nowhere").string() +
                         "' --update-url " + nowhere + " --gm-url " + nowhere +
                         " --stepped --frames 6000 --play '" + script.string() + "'");
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_TRUE(std::regex_search(run.output,
                                  std::regex("(^|\n)step start: timed out after [0-9]+ frames \\(30.0 s\\) waiting "
                                             "for window Updater; [^\n]*; box \"网络连接失败，是否继续尝试？\"\n")))
        << run.output;
  }
}

}  // namespace
