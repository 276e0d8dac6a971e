// The rank controller on a real game connection: each request with its
// body, each answer to its views, the error rule and the ids it leaves.

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "protocol/ids/RankIds.h"
#include "protocol/rank/rank.pb.h"

namespace arenatest {
namespace {

namespace M = PbID::Message;

class RankControllerTest : public ArenaFixture {};

// The client makes each request once and the server's script answers it, so one test covers both
// directions: the bytes sent first, then the view calls.
TEST_F(RankControllerTest, EachRequestGoesWithItsBodyAndEachAnswerReachesItsView) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true));
  Pb::Rank_Search search;
  search.set_page(1);
  rank()->PowerRankSearch(search);
  rank()->MountRankSearch(search);
  rank()->RankFirstRequest();
  Pb::Rank_FashionDress_Request fashion;
  fashion.set_page(1);
  rank()->RankFashionDressRequest(fashion);
  Pb::Rank_Pet_Request pet;
  pet.set_page(1);
  rank()->RankPetRequest(pet);
  Pb::Rank_Family_Request family;
  family.set_page(1);
  rank()->RankFamilyRequest(family);
  Pb::Rank_GetPetRank kind;
  kind.set_protoid(1001);
  rank()->SendRankGetPetRank(kind);

  // Field 1 as a varint: tag 0x08, then the value 1.
  const std::vector<uint8_t> page1 = {0x08, 0x01};
  // The pet kind 1001 takes two varint bytes: 1001 = 7 * 128 + 105, so the low part 105 (0x69)
  // goes first with the continuation bit as 0xE9, then 0x07. The request for the firsts has no
  // body.
  const std::pair<PbID::MessageId, std::vector<uint8_t>> bodies[] = {
      {M::RankSuperpower, page1}, {M::RankMount, page1},  {M::RankFirstReq, {}},
      {M::RankFashionDressReq, page1}, {M::RankPetReq, page1}, {M::RankFamilyReq, page1},
      {M::RankGetPetRank, {0x08, 0xE9, 0x07}},
  };
  for (const auto& [id, body] : bodies) {
    // Has to come before front(), which needs at least one received body.
    ASSERT_TRUE(WaitSent(id, 1)) << PbID::ToUInt(id);
    EXPECT_EQ(SentBodies(id).front(), body) << PbID::ToUInt(id);
  }
  const std::string_view views[] = {NDCRank::kSuperpowerView.name, NDCRank::kMountView.name,
                                    NDCRank::kRankFirstView.name,   NDCRank::kFashionDressView.name,
                                    NDCRank::kPetView.name,         NDCRank::kFamilyView.name,
                                    NDCRank::kPetKindView.name};
  // The answers may come in any order, so this waits until all views stand at exactly one call.
  ASSERT_TRUE(Pump([&] {
    for (const std::string_view view : views)
      if (rankProbe_->Count(std::string(view)) != 1) return false;
    return true;
  }));
  EXPECT_TRUE(rankProbe_->LastAs(NDCRank::kRankFirstView));
  EXPECT_EQ(rankProbe_->LastAs(NDCRank::kPetKindView).errcode, 0);
}

TEST_F(RankControllerTest, AnswersCarryTheirRowsAndTheChampionsOnlyTheFirstsSent) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true));
  Pb::Rank_GetSuperpowerRank_Response power;
  power.set_count(2000);
  power.mutable_userrank()->set_rank(2000);
  // A negative value has to come through the connection unchanged, as -1 stands for no place.
  power.mutable_userrank()->set_data(-1);
  auto* row = power.add_ranks();
  row->mutable_user()->set_nick("Top");
  row->set_power(99999);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::RankSuperpower, power, NDCRank::kSuperpowerView));
  auto got = rankProbe_->LastAs(NDCRank::kSuperpowerView);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->userrank().data(), -1);
  EXPECT_EQ(got->ranks(0).user().nick(), "Top");

  Pb::Rank_Family_Response families;
  families.mutable_userrank()->set_rank(0);
  families.add_ranks()->set_title("Wolves");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::RankFamilyReq, families, NDCRank::kFamilyView));
  EXPECT_EQ(rankProbe_->LastAs(NDCRank::kFamilyView)->ranks(0).title(),
            "Wolves");

  Pb::Rank_First_Response firsts;
  // Only two of the champions are set, so the has_ checks below can tell one that was not sent
  // from one with default values.
  firsts.mutable_powerfirst()->set_power(5);
  firsts.mutable_arenafirst()->set_username("Champion");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::RankFirstReq, firsts, NDCRank::kRankFirstView));
  auto champions = rankProbe_->LastAs(NDCRank::kRankFirstView);
  ASSERT_TRUE(champions);
  EXPECT_TRUE(champions->has_powerfirst());
  EXPECT_TRUE(champions->has_arenafirst());
  EXPECT_FALSE(champions->has_mountfirst());
  EXPECT_FALSE(champions->has_fashiondressfirst());
  EXPECT_FALSE(champions->has_petfirst());
}

TEST_F(RankControllerTest, ErrorsTipForTwoSecondsAfterALogLineForTheFirstFourRankings) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true));
  // The logged line ends in the error code, which is the id less 30000: 30600 gives 600.
  for (uint32_t id : {30600u, 30601u, 30602u, 30603u}) ExpectError("====================>>>" + std::to_string(id - 30000));
  struct Case {
    uint32_t id;
    bool logged;
  };
  const Case cases[] = {{30600, true}, {30601, true}, {30602, true}, {30603, true},
                        {30604, false}, {30606, false}, {30608, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ClearTips();
    // The log is searched as a whole, lines of earlier cases included. With a shared code, the
    // line of 30600 would also be found for 30604, which must log nothing.
    const uint32_t code = c.id - 30000;  // a code of each id's own
    ASSERT_NO_FATAL_FAILURE(DeliverError(c.id, code, 1));
    EXPECT_EQ(Tips(), std::vector<std::string>{Text(std::to_string(code))});
    EXPECT_EQ(log().Contains("====================>>>" + std::to_string(code)), c.logged);
    // 18 steps of 0.1 make 1.8 s, with the tip still up; four more make 2.2 s, past its two
    // seconds.
    for (int i = 0; i < 18; ++i) Step(0.1);
    EXPECT_EQ(Tips().size(), 1u);
    for (int i = 0; i < 4; ++i) Step(0.1);
    EXPECT_TRUE(Tips().empty());
  }
  // No view hears of a refusal.
  EXPECT_TRUE(journal_.empty());
}

TEST_F(RankControllerTest, TwoPetKindViewsBothHearOneAnswerAndNoViewOrNoHandlerDropsIt) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true));
  engine::SceneObject* other = engine::SceneObject::Create("PetChooser");
  // This probe gets no journal, so its calls show in its own counts only.
  auto* chooser = other->AddComponent<ViewProbe>();
  rank()->AddView(NDCRank::kPetKindView, other);
  Pb::Rank_GetPetRank_Response answer;
  answer.set_protoid(1001);
  answer.mutable_userrank()->set_data(-1);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::RankGetPetRank, answer, NDCRank::kPetKindView));
  // Deliver waits for the fixture's ranking probe alone, so the second view needs its own wait.
  // The Settle after it gives a repeated call time to show before the count is checked.
  ASSERT_TRUE(Pump([&] { return chooser->Count(NDCRank::kPetKindView) == 1; }));
  Settle();
  EXPECT_EQ(rankProbe_->Count(NDCRank::kPetKindView), 1);
  EXPECT_EQ(chooser->LastAs(NDCRank::kPetKindView).response.protoid(), 1001);

  journal_.clear();
  // Removing the scene object takes it off every name it was added under; the pet view's count of
  // 0 shows this for a name other than the one just used.
  rank()->RemoveView(rankProbe_->gameObject());
  EXPECT_EQ(rank()->viewCount(NDCRank::kPetView), 0u);
  // The first packet has a handler but no view left, the second has no handler. Neither leaves
  // anything to wait for, hence the Settle.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::RankPetReq, Pb::Rank_Pet_Response()));
  ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(M::RankUserNameChangeReq), {}, 0));
  Settle();
  EXPECT_TRUE(journal_.empty());
  EXPECT_TRUE(Tips().empty());
}

}  // namespace
}  // namespace arenatest
