/*
 * Logs in and enters the game as role A for the social tests, and connects other players' clients
 * to the same game listener.
 */
#include "RoleFixture.h"

namespace socialroles {

void RoleFixture::SetUp() {
  AccountFixture::SetUp();
  if (HasFatalFailure()) return;
  LogInAs("ash", "code");
}

void RoleFixture::EnterAs(const Pb::User& user) {
  ASSERT_NO_FATAL_FAILURE(EnterRole(fixtures::AccountScript::Role(kA, "Ash", 12), user));
  connection_ = LastGameConnection();
  ASSERT_GT(connection_, 0);
}

std::unique_ptr<fixtures::PeerClient> RoleFixture::ConnectPeer(const std::function<void(int connection)>& seat) {
  const int before = server_->connectionCount(ClientType::Game);
  auto peer = std::make_unique<fixtures::PeerClient>(server_->port(ClientType::Game));
  EXPECT_TRUE(peer->connected());
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return server_->connectionCount(ClientType::Game) > before; }));
  // The count after connecting serves as the new client's index, so peers have to be connected one
  // at a time.
  seat(server_->connectionCount(ClientType::Game));
  return peer;
}

}  // namespace socialroles
