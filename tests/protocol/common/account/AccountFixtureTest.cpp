// The account fixture itself: a connect made right after the controllers
// were made, before any frame ran, still logs in however fast the server's
// greeting comes back (the frame in which the controllers register their
// handlers runs first); and a frame stepped at rest hands the client the
// answer to what it sent however late the server writes it, so no test
// counts frames for a round trip on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/AccountFixture.h"
#include "support/PlainLogin.h"
#include "fixtures/gameserver/GameServer.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/ids/CommonIds.h"

namespace {

namespace M = PbID::Message;

class AccountFixtureTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallPlainLogin();
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    fixtures::AccountScript::Account account;
    account.roles = {fixtures::AccountScript::Role(42, "Ash")};
    script_->SetDefaultAccount(account);
    script_->SetUser(fixtures::AccountScript::FullUser(42, "Ash"));
  }
  void Enter() {
    NetDataControllerManager::Singleton().InitModels();
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "role 42 did not enter";
  }
  // The server answers the trigger switch with a gold notice of `gold`,
  // `late` after the request came (a server thread that got no time).
  void AnswerTheSwitch(int64_t gold, std::chrono::milliseconds late = {}) {
    server_->OnPacket(ClientType::Game, PbID::ToUInt(M::UserSetCanBattle),
                      [gold, late](fixtures::GameServer& server, const fixtures::GameServer::Packet&) {
                        std::this_thread::sleep_for(late);
                        Pb::CurrencyChange_Notify notice;
                        notice.set_type(1);
                        notice.set_value(gold);
                        server.SendMessage(ClientType::Game, M::CurrencyChange, notice);
                      });
  }
  int entered_ = 0;
};

TEST_F(AccountFixtureTest, AConnectRightAfterTheModelsAreMadeLogsInWhenTheGreetingIsAlreadyIn) {
  NetDataControllerManager::Singleton().InitModels();
  Connect();
  // The worst timing: the greeting is queued on the client before the
  // first frame.
  auto client = ClientNetManager::Singleton().GetClient(ClientType::Game);
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] {
    auto session = client->session();
    return session && session->connected() && session->pendingEventCount() > 0;
  })) << "the server's greeting did not come";
  EXPECT_TRUE(Pump([&] { return entered_ > 0; })) << "the greeting reached nobody";
}

TEST_F(AccountFixtureTest, ASlowServersAnswerIsHandledInTheFrameAfterTheRequest) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  AnswerTheSwitch(77, std::chrono::milliseconds(150));
  account()->SendTriggerBattle(true);
  Settle(1);
  EXPECT_EQ(Model::User::Me->Gold, 77);
}

TEST_F(AccountFixtureTest, AnAnswerBehindAnUnansweredRequestIsHandledInTheFrameAfter) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  AnswerTheSwitch(78);
  // Nobody answers the position request: the small write right behind it
  // may wait for the server's acknowledgement before it goes out.
  for (int i = 0; i < 5; ++i) {
    Pb::GetOtherUserPos ask;
    ask.set_id(7);
    account()->SendGetOtherUserPos(ask);
    account()->SendTriggerBattle(i % 2 == 0);
    Settle(1);
    EXPECT_EQ(Model::User::Me->Gold, 78) << i;
    Model::User::Me->Gold = 0;
  }
}

}  // namespace
