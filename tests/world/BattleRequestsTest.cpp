// The novice-guide battle request on the game connection (loopback) and the
// camp battle's result lines.
#include <algorithm>

#include <gtest/gtest.h>

#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/battle/BattleRequests.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/ids/BattleIds.h"
#include "world/BattleFixture.h"
#include "world/MapGuideEvents.h"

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

// The enter window's road needs a battle pet; the auto-path road sends at
// once. Each sent request carries the condition's guide id.
TEST_F(NoviceGuideBattleTest, TheEnterWindowNeedsABattlePetAndTheRequestCarriesTheGuideId) {
  // The fixture's game connection skips the game login.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  auto& me = *Model::User::Me;
  int broadcasts = 0;
  Messenger::Listener listener;
  listener.AddListener("CreateNoviceGuideBattle", Messenger::Callback<>([&] { ++broadcasts; }));
  std::vector<int32_t> guideStarts;
  listener.AddListener<int32_t>(MapGuideEvents::kStartGuide,
                                Messenger::Callback<int32_t>([&](int32_t id) { guideStarts.push_back(id); }));
  const auto requests = [&] {
    return server_->ReceivedAs<Pb::NoviceGuideBattleReqOrRsp>(ClientType::Game,
                                                              PbID::Message::CreateNoviceGuideBattle);
  };
  const auto recorded = [](const std::string& line) {
    return std::count(MapStandIns::calls.begin(), MapStandIns::calls.end(), line);
  };
  me.m_PetBattleContainerData->BattlePetsList = {0, 0, -1};

  // No pet at all: the tip, nothing sent.
  MapStandIns::calls.clear();
  EXPECT_FALSE(BattleRequests::EnterNoviceGuideBattle(7));
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-300358"});
  // Pets in the bag, none fighting: the home screen's pet page, no tip.
  me.AddPet(std::make_shared<Model::Pet>(fixtures::PetRecord(13, 1, 5), false, false, false), false);
  EXPECT_FALSE(BattleRequests::EnterNoviceGuideBattle(7));
  EXPECT_EQ(std::count(WinHome::calls.begin(), WinHome::calls.end(), "OpenWinPetPage"), 1)
      << "the open HUD's pet page";
  EXPECT_EQ(TipTexts().size(), 1u);
  EXPECT_EQ(broadcasts, 0);

  // A battle pet: the request, the broadcast, the guide and the dialogue.
  me.m_PetBattleContainerData->BattlePetsList = {13, 0, -1};
  EXPECT_TRUE(BattleRequests::EnterNoviceGuideBattle(7));
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(guideStarts, std::vector<int32_t>{35}) << "the skill guide of the guide battle";
  EXPECT_EQ(recorded("HideNpcDialogue"), 1);
  // The auto-path road.
  BattleRequests::SendNoviceGuideBattle(*BattleRequests::NoviceGuideId({100, 9}));
  EXPECT_EQ(broadcasts, 2);
  ASSERT_TRUE(Pump([&] { return requests().size() == 2; }));
  EXPECT_EQ(requests()[0].noviceguideid(), 7);
  EXPECT_EQ(requests()[1].noviceguideid(), 9);
  listener.RemoveAllListener();
}

Pb::BattleResultUserShowData Shown(const char* nick, int32_t wins) {
  Pb::BattleResultUserShowData data;
  data.mutable_user()->set_nick(nick);
  data.set_wincount(wins);
  return data;
}

TEST(CampBattleResultLineTest, TheFirstPlayersWinCountsChooseTheLine) {
  struct Case {
    int32_t winnerWins, loserWins, chatId;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
      {1, 0, 1040, {}}, {3, 1, 1039, {"3"}}, {0, 4, 1041, {"4"}}, {3, 4, 1042, {"4", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chatId);
    const auto line = BattleRequests::CampBattleResultLine({Shown("A", c.winnerWins), Shown("B", 9)},
                                                           {Shown("C", c.loserWins), Shown("D", 9)});
    EXPECT_EQ(line.chatId, c.chatId);
    std::vector<std::string> expected{"A、B", "C、D"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(line.args, expected);
  }
}

}  // namespace
}  // namespace maptest
