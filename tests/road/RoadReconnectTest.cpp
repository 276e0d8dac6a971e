// The main road with the battle connection dropped part-way: the sandbox
// closes it right after answering the first skill release, with the battle
// running on. The client reconnects on its own, is handed the running
// battle (its units and skill bar) without logging in again, releases the
// next skill over the new connection, and the road ends as it does
// without the drop.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "protocol/PbID.h"
#include "protocol/ids/BattleIds.h"
#include "road/SandboxRoad.h"

namespace {

namespace fs = std::filesystem;

// The battle connection (1 for the first) each packet of `id` came over.
std::vector<int> ConnectionsOf(const fixtures::GameServer& server, PbID::MessageId id) {
  std::vector<int> connections;
  for (const auto& packet : server.Received(ClientType::Battle))
    if (packet.id == PbID::ToUInt(id)) connections.push_back(packet.connection);
  return connections;
}

TEST(RoadReconnectTest, ABattleDroppedAfterTheFirstSkillReconnectsAndTheRoadStillEnds) {
  fixtures::GameServer server;
  fixtures::SandboxWorld::Description description =
      fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json");
  ASSERT_GE(description.skills.size(), 2u) << "the road's battle takes two skills";
  description.battleDropAfter = 1;
  fixtures::SandboxWorld world(server, description);
  road::ScratchFolder folder("road-drop");
  ASSERT_FALSE(folder.path.empty());
  road::Sandbox runner(folder.path, server.port(ClientType::Game));
  ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();

  const fs::path script = fs::path(MIRVALE_SANDBOX_DIR) / "road.play";
  const engine::testing::CommandRun run = runner.Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(road::EndedSteps(run.output), road::StepNames(script)) << run.output;

  // A second connect after the drop, the rejoin without a second login, and
  // the second skill released over the new connection; the arena duel later
  // logs in and fights on a third.
  EXPECT_EQ(server.connectionCount(ClientType::Battle), 3);
  EXPECT_EQ(ConnectionsOf(server, PbID::Message::BattleConnect), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ConnectionsOf(server, PbID::Message::BattleLoaded), (std::vector<int>{1, 3}));
  EXPECT_EQ(ConnectionsOf(server, PbID::Message::BattleReleaseSkill), (std::vector<int>{1, 2, 3, 3})) << run.output;
}

}  // namespace
