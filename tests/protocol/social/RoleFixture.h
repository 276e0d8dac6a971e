#pragma once
// The social family's common ground: the sample package, the client's
// network on a stepped clock with the account controller and the fake game
// server on loopback, and role A logged in and entered on its own game
// connection; other players' clients (B, C) connect to the same listener.
// The team and the mail and friend fixtures build on it: they register
// their controllers in RegisterControllers, make their scripts in
// MakeScripts, and drop them in DropScripts before the server goes.
//
// Threads: the test's thread; the server runs its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/PeerClient.h"
#include "protocol/common/user.pb.h"
#include "support/sample/SamplePackageFixture.h"

namespace socialroles {

class RoleFixture : public engine::testing::SamplePackageFixture {
 public:
  static constexpr int64_t kA = 42;
  static constexpr int64_t kB = 43;
  static constexpr int64_t kC = 44;

 protected:
  void SetUp() override;
  void TearDown() override;
  void ResetStatics() override;
  virtual void RegisterControllers() = 0;
  virtual void MakeScripts() = 0;
  virtual void DropScripts() = 0;

  // Logs in and enters as A ("Ash", level 12) with `user` as the login
  // record; connection_ is A's game connection afterwards.
  void EnterAs(const Pb::User& user);
  // Another player's client on the game listener; `seat` is told its
  // connection index.
  std::unique_ptr<fixtures::PeerClient> ConnectPeer(const std::function<void(int connection)>& seat);

  std::unique_ptr<fixtures::GameServer> server_;
  std::unique_ptr<fixtures::AccountScript> account_;
  int connection_ = 0;  // A's game connection
  int entered_ = 0;
};

}  // namespace socialroles
