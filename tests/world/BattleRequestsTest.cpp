// The novice-guide battle request on the game connection (loopback).
#include <gtest/gtest.h>

#include "net/Messenger.h"
#include "protocol/battle/BattleRequests.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/ids/BattleIds.h"
#include "world/BattleFixture.h"

namespace maptest {
namespace {

TEST(NoviceGuideConditionTest, OnlyConditionType100NamesAGuideBattle) {
  EXPECT_EQ(BattleRequests::NoviceGuideId({100, 7}), 7);
  EXPECT_EQ(BattleRequests::NoviceGuideId({100, 7, 3}), 7);
  EXPECT_EQ(BattleRequests::NoviceGuideId({101, 7}), std::nullopt);
  EXPECT_EQ(BattleRequests::NoviceGuideId({100}), std::nullopt);
  EXPECT_EQ(BattleRequests::NoviceGuideId({}), std::nullopt);
}

using NoviceGuideBattleTest = BattleFixture;

// Each request carries the condition's guide id and is announced on the bus.
TEST_F(NoviceGuideBattleTest, TheRequestCarriesTheGuideIdAndIsBroadcast) {
  // The fixture's game connection skips the game login.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  int broadcasts = 0;
  Messenger::Listener listener;
  listener.AddListener("CreateNoviceGuideBattle", Messenger::Callback<>([&] { ++broadcasts; }));
  const auto requests = [&] {
    return server_->ReceivedAs<Pb::NoviceGuideBattleReqOrRsp>(ClientType::Game,
                                                              PbID::Message::CreateNoviceGuideBattle);
  };
  BattleRequests::SendNoviceGuideBattle(*BattleRequests::NoviceGuideId({100, 7}));
  BattleRequests::SendNoviceGuideBattle(*BattleRequests::NoviceGuideId({100, 9}));
  EXPECT_EQ(broadcasts, 2);
  ASSERT_TRUE(Pump([&] { return requests().size() == 2; }));
  EXPECT_EQ(requests()[0].noviceguideid(), 7);
  EXPECT_EQ(requests()[1].noviceguideid(), 9);
  listener.RemoveAllListener();
}

}  // namespace
}  // namespace maptest
