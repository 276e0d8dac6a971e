// The world-boss list and its rows, the activity's link argument and the
// NPC challenge's limit check, on real connections (the club boss page is
// tested with the club windows, tests/pvp/clubs).

#include "BossFixture.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"

#include "actors/Npc.h"
#include "battle/boss/NpcChallengeSend.h"
#include "battle/boss/WinLegendBoss.h"
#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "model/Club.h"
#include "model/Team.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace bosstest {
namespace {

namespace M = PbID::Message;

// Only the id and the state vary. The health is fixed at 40 of 100, which a row that shows it
// prints as "40/100".
Pb::CommonBossInfo Boss(int32_t id, int32_t state) {
  Pb::CommonBossInfo info;
  info.set_bossid(id);
  info.set_state(state);
  info.set_bosshp(40);
  info.set_bossmaxhp(100);
  info.set_refreshtime(5000);
  return info;
}

// Scripts the server's side of the boss list. AnswerList and AnswerRank replace the stored answer
// for their message, so they have to run before the window, click or activity that sends the
// request.
class BossListsTest : public BossFixture {
 protected:
  WinLegendBoss* OpenList() {
    // The window is not ready as soon as Open() returns, so the helper pumps until the static
    // Open() finds it. On a timeout it still returns null, which is why callers assert on the
    // pointer before using it.
    WindowManager::Instance()->CreateWindow<WinLegendBoss>(WinLegendBoss::kBundle, WinLegendBoss::kFile)->Open();
    EXPECT_TRUE(Pump([] { return WinLegendBoss::Open() != nullptr; }));
    return WinLegendBoss::Open();
  }
  void AnswerList(std::vector<Pb::CommonBossInfo> bosses) {
    auto answer = std::make_shared<Pb::WorldBoss_GetInfos_Response>();
    for (auto& boss : bosses) *answer->add_infos() = boss;
    boss_->SetAnswer(PbID::ToUInt(M::WorldBossGetInfos), answer);
  }
  // A rank of -1 stands for a player who is not ranked. The damage is derived from the user id, so
  // user 7 gets 73.5 and no two users in a list share a value.
  void AnswerRank(int32_t rank, std::vector<int64_t> users) {
    auto answer = std::make_shared<Pb::WorldBoss_GetBossRankInfo_Response>();
    answer->set_rank(rank);
    for (int64_t id : users) {
      auto* row = answer->add_rankdatas();
      row->set_userid(id);
      row->set_dmg(static_cast<double>(id) * 10.5);
    }
    boss_->SetAnswer(PbID::ToUInt(M::WorldBossGetBossRankInfo), answer);
  }
};

TEST_F(BossListsTest, TheListKeysItsBossesAndAnEmptyAnswerEmptiesTheTableOnly) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerList({Boss(31, 1), Boss(32, 2), Boss(33, 0), Boss(34, 3)});
  WinLegendBoss* list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Pump([&] { return list->rows.size() == 4; }));
  // Each pair is {hpShown, refreshTimeShown} for the boss at the same index: state 1 shows the
  // health, state 2 the refresh time, states 0 and 3 neither.
  const std::pair<bool, bool> shown[] = {{true, false}, {false, true}, {false, false}, {false, false}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->rows[i]->hpShown, shown[i].first);
    EXPECT_EQ(list->rows[i]->refreshTimeShown, shown[i].second);
  }
  EXPECT_EQ(list->rows[0]->hpText, "40/100");

  AnswerList({});
  list->TimelimitActivityOpen(WinLegendBoss::kWorldBossActivity);
  // The dictionary is keyed by boss and follows the answer down to zero entries, while the four
  // row objects stay alive and non-null. Code that walks the rows can therefore not assume that
  // each one still has an entry.
  ASSERT_TRUE(Pump([&] { return list->_worldBossInforDic.Count() == 0; }));
  EXPECT_EQ(list->rows.size(), 4u);
  for (const auto& row : list->rows) EXPECT_TRUE(row);
  // Another activity kind asks nothing.
  list->TimelimitActivityClose(20);
  // Nothing signals a request that is not made, so the test lets time pass before counting. The
  // two requests are the one from opening the list and the one from TimelimitActivityOpen.
  Settle();
  EXPECT_EQ(SentCount(ClientType::Game, M::WorldBossGetInfos), 2u);
}

TEST_F(BossListsTest, OnlyTheRowClickedLastTakesARankingAnswer) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerList({Boss(31, 1), Boss(32, 1)});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(Pump([&] { return list->rows.size() == 2; }));
  WinLegendBossInforSingle* first = list->rows[0].get();
  WinLegendBossInforSingle* second = list->rows[1].get();

  // The answer to the first row comes after the second was clicked.
  AnswerRank(-1, {7, kRole, 9});
  // Both clicks happen with no pumping in between, so the recorded boss is already 32 when the
  // answer for 31 is handled.
  first->ClickRank();
  second->ClickRank();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() != nullptr; }));
  // The board may come up while the other answer is still under way. Settling first gives a
  // wrongly accepted answer the time to open a second board, which the window count would then
  // show.
  Settle();
  EXPECT_EQ(list->recordClickRankWorldBossID, 32);
  EXPECT_EQ(WindowManager::Instance()->_winInfoList.size(), 2u);  // the list and one board
  WinOutputLeaderboard* board = WinOutputLeaderboard::Open();
  // Not ranked: the own line says so; every entry is listed.
  EXPECT_TRUE(board->myRank.notRanked);
  EXPECT_EQ(board->personRows.rows().size(), 3u);
  // Both clicks do send a request. The selection happens when the answers arrive, not when the
  // rows are clicked.
  const auto asked = Sent<Pb::WorldBoss_GetBossRankInfo>(ClientType::Game, M::WorldBossGetBossRankInfo);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].bossid(), 32);

  // A second click on the same row closes the board.
  second->ClickRank();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() == nullptr; }));
  // The count is still two because the closing click sends no request.
  EXPECT_EQ(SentCount(ClientType::Game, M::WorldBossGetBossRankInfo), 2u);

  // An empty ranking tips.
  AnswerRank(2, {});
  first->ClickRank();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(WinLegendBossInforSingle::kNoRankText)});
}

TEST_F(BossListsTest, ARowOfTheBossThePlayerStandsAtAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::NpcCommonBossData record;
  record.set_bossid(31);
  // The record names boss 31 before the HUD opens, and the test waits for WinWorldBoss before it
  // clicks. The row below carries the same id, which makes it the boss the player is at.
  NDCWorldBoss::Instance()->SetBossData(record);
  ASSERT_NE(OpenHud(3), nullptr);
  ASSERT_TRUE(Pump([] { return WinWorldBoss::Open() != nullptr; }));
  AnswerList({Boss(31, 1)});
  WinLegendBoss* list = OpenList();
  ASSERT_TRUE(Pump([&] { return list->rows.size() == 1; }));
  list->rows[0]->ClickRank();
  // The tip shows that the click was handled. Without waiting for it, a count of zero could just
  // mean that nothing had happened yet.
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(SentCount(ClientType::Game, M::WorldBossGetBossRankInfo), 0u);
}

TEST_F(BossListsTest, AnActivityWithoutItsBossLinksToZero) {
  Pb::WorldBoss_OpenData open;
  EXPECT_EQ(WorldBossActivityLinkArgument(open.SerializeAsString()), 0);
  open.mutable_bossdata()->set_bossid(31);
  EXPECT_EQ(WorldBossActivityLinkArgument(open.SerializeAsString()), 31);
  // Two 0xff bytes are a varint that never ends, so the message cannot be parsed, and the result
  // is the same 0 as for a missing boss. The explicit length passes exactly these two bytes.
  EXPECT_EQ(WorldBossActivityLinkArgument(std::string("\xff\xff", 2)), 0);
}

// One row of the limit check. Condition 4 compares a level and 9 a power with the value; the
// captain fields matter only when inTeam is set. If sent is false, the tip is expected instead,
// except where otherPlayersAnswer is set.
struct LimitCase {
  const char* what;
  int32_t condition;
  int32_t value;
  bool inTeam;
  bool captain;        // the player leads the team
  int32_t captainLv;
  bool sent;
  bool otherPlayersAnswer = false;  // the answer is about another player: neither sent nor tipped
};

// The player has level 12 and power 400, the scripted captain power 600. A level limit of 12
// passes and 13 does not, so reaching the value is enough. As captain the player is held to the
// own level: 12 fails against 20 although the answer says 25. The power case passes 500 through
// the answer's 600, not the own 400.
TEST_F(BossListsTest, TheNpcChallengeChecksLevelAndPowerWithTheCaptainsDataAndSendsOtherwise) {
  const LimitCase cases[] = {
      {"level reached", 4, 12, false, false, 0, true},
      {"level too low", 4, 13, false, false, 0, false},
      {"power too low", 9, 1000, false, false, 0, false},
      {"captain's level counts", 4, 20, true, false, 25, true},
      {"captain's level too low", 4, 20, true, false, 15, false},
      {"own level as captain", 4, 20, true, true, 25, false},
      {"captain's power counts", 9, 500, true, true, 0, true},
      {"another condition sends", 5, 99, false, false, 0, true},
      {"another player's info decides nothing", 4, 20, true, false, 25, false, true},
  };
  ASSERT_NO_FATAL_FAILURE(EnterGame(12));
  me().SuperPower = 400;
  auto challenge = std::make_shared<Config::NpcChallenge>();
  challenge->npc_id = 601;
  // The challenge refers to its limit by id, so the loop can swap entry 77 for each case and leave
  // the challenge as it is.
  challenge->limit_id = 77;
  Config::NpcChallenge::NpcChallengeConfigDic.Set(601, challenge);
  engine::SceneObject* dialog = engine::SceneObject::Create("NpcDialog");
  auto* sender = dialog->AddComponent<NpcChallengeSend>();
  size_t sent = 0;
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto limit = std::make_shared<Config::GameLimitItem>();
    limit->limit_id = 77;
    limit->limit_tips = "limit77";
    // The limit is a list of {condition, value} pairs; each case uses a list with a single pair.
    limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{c.condition, c.value}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(77, limit);
    // Dropping the team first keeps one case's team from deciding the next.
    me().m_TeamInfoData = nullptr;
    if (c.inTeam) {
      me().m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
      me().m_TeamInfoData->TeamID = 5;
      me().m_TeamInfoData->CaptainID = c.captain ? kRole : 20001;
      auto captain = std::make_shared<Pb::GetOtherUserInfo_Response>();
      // 30003 is neither the player nor the captain 20001, so this answer does not match the
      // player who was asked about.
      captain->mutable_user()->set_roleid(c.otherPlayersAnswer ? 30003 : me().m_TeamInfoData->CaptainID);
      captain->mutable_user()->set_lv(c.captainLv);
      captain->mutable_user()->set_power(600);
      boss_->SetAnswer(PbID::ToUInt(M::GetOtherUserInfo), captain);
    }
    ClearTips();
    sender->OnClickChallenge(601);
    if (c.otherPlayersAnswer) {
      // The predicate never holds, so Pump runs to its limit and its result is ignored. That
      // leaves time for the answer to arrive and be dropped.
      Pump([] { return false; }, 30);  // the answer comes and goes
      EXPECT_TRUE(Tips().empty());
      EXPECT_EQ(SentCount(ClientType::Game, M::NpcChallengeRequest), sent);
    } else if (c.sent) {
      // The counter holds the total over all cases, since sent messages are not cleared between
      // them. It rises only here and ends at 4; the refused cases check that it has not moved.
      ASSERT_TRUE(WaitSent(ClientType::Game, M::NpcChallengeRequest, ++sent));
      EXPECT_EQ(Sent<Pb::NpcChallenge>(ClientType::Game, M::NpcChallengeRequest).back().npcid(), 601);
    } else {
      ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
      EXPECT_EQ(Tips(), std::vector<std::string>{Text("limit77")});
      EXPECT_EQ(SentCount(ClientType::Game, M::NpcChallengeRequest), sent);
    }
  }
  // These dictionaries are static and would carry the entries over into later tests.
  Config::NpcChallenge::NpcChallengeConfigDic.Clear();
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
}

TEST_F(BossListsTest, AnErrorChallengeAnswerKeepsTheCounts) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  me().m_NPCChallengeinfoData = std::make_shared<Model::NpcChallengeInfo>(nullptr);
  // A count of 2 is stored beforehand so that a reset or an increment by the failed answer would
  // be visible.
  me().m_NPCChallengeinfoData->ChallengeInfoDic[601] = 2;
  boss_->SetError(PbID::ToUInt(M::NpcChallengeRequest), 3003);
  ExpectError("GetTasksStateResponse:3003");
  Pb::NpcChallenge ask;
  ask.set_npcid(601);
  ClientNetManager::SendPB(ClientType::Game, M::NpcChallengeRequest, ask);
  ASSERT_TRUE(WaitSent(ClientType::Game, M::NpcChallengeRequest, 1));
  // The log line marks the moment the error was handled. WaitSent only proves that the request
  // reached the server, which is too early to check the count.
  ASSERT_TRUE(Pump([&] { return log().Contains("GetTasksStateResponse:3003"); }));
  EXPECT_EQ(me().m_NPCChallengeinfoData->ChallengeInfoDic.at(601), 2);
}

}  // namespace
}  // namespace bosstest
