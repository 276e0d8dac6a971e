#pragma once
// The social family's common ground: the logged-in role's stack of
// AccountFixture with role A logged in as "ash" and entered on its own game
// connection; other players' clients (B, C) connect to the same listener.
// The team and the mail and friend fixtures build on it: they register
// their controllers in RegisterControllers, make their scripts in
// MakeScripts, and drop them in DropScripts before the server goes. A
// fixture's own script may take the name script_; the account script is
// then AccountFixture::script_.
//
// Threads: the test's thread; the server runs its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fixtures/gameserver/PeerClient.h"
#include "protocol/common/user.pb.h"
#include "support/AccountFixture.h"

namespace socialroles {

class RoleFixture : public accounttest::AccountFixture {
 public:
  static constexpr int64_t kA = 42;
  static constexpr int64_t kB = 43;
  static constexpr int64_t kC = 44;

 protected:
  void SetUp() override;
  void RegisterTypes() override { RegisterControllers(); }
  virtual void RegisterControllers() = 0;

  // Logs in and enters as A ("Ash", level 12) with `user` as the login
  // record; connection_ is A's game connection afterwards.
  void EnterAs(const Pb::User& user);
  // Another player's client on the game listener; `seat` is told its
  // connection index.
  std::unique_ptr<fixtures::PeerClient> ConnectPeer(const std::function<void(int connection)>& seat);

  int connection_ = 0;  // A's game connection
};

}  // namespace socialroles
