// The arena controller on a real game connection: registrations, the error
// rule, the attack and revenge roads, the enemy and record lists, the
// claims and the pushes that come before any arena data.

#include <gtest/gtest.h>

#include <algorithm>

#include "ArenaFixture.h"
#include "ArenaWindowProbes.h"
#include "engine/core/Ref.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "protocol/PbMessage.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "protocol/ids/RankIds.h"
#include "protocol/rank/rank.pb.h"
#include "social/chat/WinChatPage.h"
#include "support/InertMarkup.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace arenatest {
namespace {

namespace M = PbID::Message;
using fixtures::ArenaScript;

// As the fixture's journal names the events.
#define kGoalEvent ("event " + std::string(GlobalEvent::GetString(GlobalEvent_Type::红点_竞技场_目标奖励_可领取)))
// These macros expand to a new std::string at each use, so they can stand in a vector of expected
// journal entries or be handed to std::find and std::count.
#define kDailyEvent ("event " + std::string(GlobalEvent::GetString(GlobalEvent_Type::红点_竞技场_每日奖励_可领取)))
#define kRevengeEvent ("event " + std::string(GlobalEvent::GetString(GlobalEvent_Type::红点_竞技场_复仇_有仇敌)))
#define kBattleEvent ("event " + std::string(GlobalEvent::GetString(GlobalEvent_Type::消息通知_竞技场战斗信息)))

// Appends without merging or sorting, so the order of the calls is the order in which the rewards
// are later expected to show.
void AddItem(google::protobuf::RepeatedPtrField<Pb::Int32Int64Entry>* items, int32_t id, int64_t count) {
  auto* entry = items->Add();
  entry->set_key(id);
  entry->set_value(count);
}

// An empty name becomes one made from the id, so Enemy(600) is called "Enemy 600". Tests that look
// for the name itself pass one.
Pb::ArenaEnemyRecord Enemy(int64_t id, const std::string& name = "") {
  Pb::ArenaEnemyRecord enemy;
  enemy.set_id(id);
  enemy.set_name(name.empty() ? "Enemy " + std::to_string(id) : name);
  return enemy;
}

// Passes an empty name on to Enemy, which then fills it in. Returned by value, so a test can
// deliver it at once or copy it into a shared_ptr for use as a follow-up.
Pb::Arena_EnemyAdded_Notify EnemyAdded(int64_t id, const std::string& name = "") {
  Pb::Arena_EnemyAdded_Notify notice;
  *notice.mutable_enemy() = Enemy(id, name);
  return notice;
}

// Keeps the order of the list, so comparing the result checks places as well as membership.
std::vector<int64_t> EnemyIds(const Model::ArenaUserData& data) {
  std::vector<int64_t> ids;
  for (const auto& enemy : data.enemys) ids.push_back(enemy.id);
  return ids;
}

// Helpers shared by the tests below. Those that assert return void, as gtest's fatal assertions
// require, and their callers wrap them in ASSERT_NO_FATAL_FAILURE because a fatal failure leaves
// only the helper and not the test.
class ArenaControllerTest : public ArenaFixture {
 protected:
  // Three positions (indexes 0 to 2) through the refresh-all answer.
  void ThreePositions() {
    // The first argument of Position is the index, the third the enemy's id and the fourth the
    // enemy's rank. Index 1 therefore holds enemy 602, the one Attack names, and index 2 holds no
    // enemy id.
    Pb::Arena_RefreshEnemys_Response refreshed;
    *refreshed.add_posdatas() = ArenaScript::Position(0, 1, 601, 5);
    *refreshed.add_posdatas() = ArenaScript::Position(1, 1, 602, 6);
    *refreshed.add_posdatas() = ArenaScript::Position(2, 2, 0, 0);
    Deliver(M::ArenaRefreshEnemys, refreshed, std::string(NDCArena::kRecArenaRefreshEnemys.name));
  }

  // An attack on position 1 that the server answers with `pushes`.
  void Attack(std::vector<ArenaScript::FollowUp> pushes) {
    // The follow-ups must be set before the request goes out, since the server sends them in reply
    // to it. They have to include ArenaAttackBattleFinished, or the wait at the end of this helper
    // fails.
    arena_->SetFollowUps(PbID::ToUInt(M::ArenaAttackPosEnemy), std::move(pushes));
    Pb::Arena_AttackPosEnemy attack;
    attack.set_index(1);
    attack.set_enemyid(602);
    // Taken before sending, so a second or third attack in one test waits for its own notice and
    // is not satisfied by the count an earlier fight left behind.
    const int before = probe_->Count(std::string(NDCArena::kRecArenaAttackBattleFinished.name));
    arena()->SendArenaAttackPosEnemy(attack);
    ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCArena::kRecArenaAttackBattleFinished.name)) > before; }));
  }

  // The end of a fight at position posIndex, which by default is the position Attack fights at.
  // The notice puts enemy 777 there, so a test can tell a replaced position from the 602 that
  // stood there before.
  static std::shared_ptr<Pb::Arena_AttackBattleFinished_Notify> Finished(bool win, int32_t rank,
                                                                         int32_t posIndex = 1) {
    auto notice = std::make_shared<Pb::Arena_AttackBattleFinished_Notify>();
    notice->set_iswin(win);
    // The same items in the same order as ShownRewards, so the two must be changed together.
    AddItem(notice->mutable_items(), kOtherItem, 2);
    AddItem(notice->mutable_items(), kItem, 5);
    notice->set_rank(rank);
    notice->set_wincount(6);
    notice->set_duelcount(3);
    *notice->mutable_posdata() = ArenaScript::Position(posIndex, 1, 777, 40);
    return notice;
  }

  // A shared_ptr because follow-ups are held that way; tests that push the notice directly
  // dereference it.
  static std::shared_ptr<Pb::Arena_RankChanged_Notify> RankChanged(int32_t rank) {
    auto notice = std::make_shared<Pb::Arena_RankChanged_Notify>();
    notice->set_rank(rank);
    return notice;
  }

  // Waits for the victory window and gives what it was opened with; closes
  // it and the duel centre under it, as the player does before the next
  // fight.
  std::optional<NDCArena::DuelWinParam> Victory() {
    // Assigned inside the lambda on each try, so after a successful wait it points at the window
    // that was found.
    DuelWinStandIn* win = nullptr;
    // An empty result means that no victory window came up within the wait. In that case nothing
    // is closed either, and an open duel centre stays open.
    if (!Pump([&] { return (win = WindowManager::Instance()->GetWindow<DuelWinStandIn>()) != nullptr; })) return {};
    // Copied before Close, because the window may not be read once it has been closed.
    auto shown = win->shown;
    win->Close();
    // The result windows come from the opening of the duel centre, so one left open here would
    // keep the next fight's result from showing.
    if (MainWin* centre = WindowManager::Instance()->GetWindow("WinDuelCenter")) centre->Close();
    Settle();
    return shown;
  }

  static std::vector<std::pair<int32_t, int64_t>> ShownRewards() { return {{kOtherItem, 2}, {kItem, 5}}; }
};

// Checks the command tables of both controllers, then removes the controllers and checks that the
// new ones handle a message a single time.
TEST_F(ArenaControllerTest, RegistersTwentyGameCommandsAndHandlesOnceAfterTheControllersAreRemade) {
  ASSERT_EQ(arena()->commands.size(), 20u);
  // Compared place by place, so the order of registration counts as well as the set of ids: 90021
  // comes first, before 90001.
  const uint32_t order[] = {90021, 90001, 90004, 90006, 90007, 90008, 90009, 90010, 90011, 90012,
                            90013, 90014, 90015, 90016, 90018, 90019, 90020, 90022, 90024, 90025};
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(arena()->commands[i].type, ClientType::Game) << i;
    EXPECT_EQ(arena()->commands[i].messageid, order[i]) << i;
  }
  ASSERT_EQ(rank()->commands.size(), 7u);
  const uint32_t rankOrder[] = {30600, 30601, 30602, 30603, 30604, 30606, 30608};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(rank()->commands[i].type, ClientType::Game) << i;
    EXPECT_EQ(rank()->commands[i].messageid, rankOrder[i]) << i;
  }

  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // A handle, not the address: the new controller may sit where the old one did.
  const engine::Ref<NDCArena> old(arena());
  // The controllers are dropped here and a step is run. The handle taken above must then be empty,
  // and arena() must give a new controller.
  NetDataControllerManager::Singleton().ClearModels(true);
  Step();
  ASSERT_FALSE(old) << "the old controller is gone";
  ASSERT_NE(arena(), nullptr);
  // A new view registered with the new controllers. It writes to the same journal, so anything
  // still reported through an earlier registration would show up there too.
  engine::SceneObject* view = engine::SceneObject::Create("NewViews");
  auto* fresh = view->AddComponent<ViewProbe>();
  fresh->journal = &journal_;
  arena()->AddView(NDCArena::kRecArenaRankChanged, view);
  rank()->AddView(NDCRank::kSuperpowerView, view);
  // Sent straight from the server and not through Deliver. A handler left over from the old
  // controller would handle the message a second time and raise the counts below to 2.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::ArenaRankChanged, *RankChanged(3)));
  Pb::Rank_GetSuperpowerRank_Response power;
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::RankSuperpower, power));
  ASSERT_TRUE(Pump([&] { return fresh->Count(NDCRank::kSuperpowerView) == 1; }));
  // Gives a second, late handling time to arrive before the exact counts are checked.
  Settle();
  EXPECT_EQ(fresh->Count(std::string(NDCArena::kRecArenaRankChanged.name)), 1);
  EXPECT_EQ(fresh->Count(NDCRank::kSuperpowerView), 1);
  // One entry for the rank change and one for the superpower answer.
  EXPECT_EQ(journal_.size(), 2u);
  EXPECT_EQ(data()->rank, 3);
  // The rank before the push was 7, so the new controller still found the rank that was loaded on
  // entering the game.
  EXPECT_EQ(arena()->lastRank(), 7);
}

// Neither name is ever notified, so a notification cannot be what clears out dead views.
// Registrations of destroyed cells must go away by some other road, or the list would grow with
// each cell made.
TEST_F(ArenaControllerTest, RegistrationsUnderNamesNeverNotifiedEndWithTheirCell) {
  for (const std::string& name :
       {std::string(NDCArena::kRecArenaForceRefreshPosEnemy.name), std::string(NDCArena::kRecArenaRefreshExistPosEnemy.name)}) {
    SCOPED_TRACE(name);
    const size_t before = arena()->viewCount(name);
    for (int cell = 0; cell < 3; ++cell) {
      engine::SceneObject* grid = engine::SceneObject::Create("PlayerInfoGrid");
      arena()->AddView(name, grid);
      // Destroyed at once and not at the end of a frame, so each cell is already dead when the
      // next one registers.
      engine::DestroyImmediate(grid);
    }
    engine::SceneObject* live = engine::SceneObject::Create("PlayerInfoGrid");
    arena()->AddView(name, live);
    // Three dead cells and one live one were added, and only the live one may count. If the dead
    // ones were kept, this would be before + 4.
    EXPECT_EQ(arena()->viewCount(name), before + 1);
  }
}

TEST_F(ArenaControllerTest, AnErrorOnAnyIdTipsForThreeSecondsAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  ASSERT_NO_FATAL_FAILURE(ThreePositions());
  journal_.clear();
  // Walks a copy of the command list, so nothing the deliveries do to the controller can disturb
  // the loop.
  for (const auto& command : std::vector<CommandInfo>(arena()->commands)) {
    const uint32_t id = command.messageid;
    SCOPED_TRACE(id);
    // Without this a tip from the previous id could be taken for one raised by this id.
    ClearTips();
    ASSERT_NO_FATAL_FAILURE(DeliverError(id, 777, 1));
    EXPECT_EQ(Tips(), std::vector<std::string>{Text("777")});
    // 28 steps of 0.1 s make 2.8 s, when the tip must still show. Four more make 3.2 s, when it
    // must be gone. The 0.2 s on either side keeps rounding of the step time from deciding the
    // result.
    for (int i = 0; i < 28; ++i) Step(0.1);
    EXPECT_EQ(Tips().size(), 1u) << "gone before 3 s";
    for (int i = 0; i < 4; ++i) Step(0.1);
    EXPECT_TRUE(Tips().empty()) << "kept after 3 s";
  }
  // The journal takes both view calls and events, so an empty one means that no error reached a
  // view or raised a red point.
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(data()->rank, 7);
  // The three enemies that entering the game loads. The two battle records and the win count of 2
  // below come from the same place.
  EXPECT_EQ(EnemyIds(*data()), (std::vector<int64_t>{501, 502, 503}));
  EXPECT_EQ(data()->battleRecords.size(), 2u);
  EXPECT_EQ(data()->baseData->winCount, 2);
  EXPECT_EQ(positions().size(), 3u);
  EXPECT_FALSE(WindowListed("WinDuelCenter"));
}

TEST_F(ArenaControllerTest, TheAttackAnswerHasTwoRefusalsOfItsOwnForFiveSeconds) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // These two codes have texts of their own, unlike the general rule, where the code itself is the
  // key of the text.
  const std::pair<uint32_t, std::string> cases[] = {{10011, Text("-300462")}, {110012, Text("-300461")}};
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    ClearTips();
    ASSERT_NO_FATAL_FAILURE(DeliverError(90004, code, 1));
    EXPECT_EQ(Tips(), std::vector<std::string>{text});
    // 48 steps are 4.8 s and 52 steps are 5.2 s, on either side of the five seconds.
    for (int i = 0; i < 48; ++i) Step(0.1);
    EXPECT_EQ(Tips().size(), 1u);
    for (int i = 0; i < 4; ++i) Step(0.1);
    EXPECT_TRUE(Tips().empty());
  }
  // Were the key missing from the tables and given back as its own text, the comparisons above
  // would hold without proving that a real message is shown.
  EXPECT_NE(Text("-300462"), "-300462") << "the sample language tables hold the text";
  EXPECT_TRUE(journal_.empty());
}

TEST_F(ArenaControllerTest, AnAttackOpensTheDuelCentreThenTheVictoryWithRewardsAndRanks) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  ASSERT_NO_FATAL_FAILURE(ThreePositions());
  // The refresh in ThreePositions has already called its view, and the exact comparison below is
  // about the attack alone.
  journal_.clear();
  ASSERT_NO_FATAL_FAILURE(Attack({{PbID::ToUInt(M::ArenaAttackBattleFinished), Finished(true, 4)}}));
  // The answer to the request comes before the end of the fight. There is no rank change entry,
  // although the rank moves from 7 to 4: the notice of the fight's end carries the new rank
  // itself.
  EXPECT_EQ(journal_, (std::vector<std::string>{std::string(NDCArena::kRecArenaAttackPosEnemy.name), std::string(NDCArena::kRecArenaAttackBattleFinished.name)}));
  // Must be checked before Victory, which closes the duel centre.
  EXPECT_TRUE(WindowListed("WinDuelCenter"));
  const auto shown = Victory();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->rewards, ShownRewards());
  // No rank change came before the end of this fight, so the previous rank is the 7 that the
  // player held when it ended.
  EXPECT_EQ(shown->previousRank, 7);
  EXPECT_EQ(shown->rank, 4);
  EXPECT_EQ(data()->rank, 4);
  EXPECT_EQ(data()->baseData->winCount, 6);
  EXPECT_EQ(data()->baseData->duelCount, 3);
  // Position 1 replaced in place; the others kept.
  ASSERT_EQ(positions().size(), 3u);
  EXPECT_EQ(positions()[0]->enemyId, 601);
  EXPECT_EQ(positions()[1]->enemyId, 777);
  EXPECT_EQ(positions()[2]->index, 2);
  EXPECT_FALSE(WindowListed("WinDuelFail"));
}

TEST_F(ArenaControllerTest, ALostAttackOpensTheDefeatAndAnUnknownIndexKeepsThePositions) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  ASSERT_NO_FATAL_FAILURE(ThreePositions());
  // Index 9 matches none of the held positions 0 to 2, so the notice must neither replace one nor
  // add a fourth.
  ASSERT_NO_FATAL_FAILURE(Attack({{PbID::ToUInt(M::ArenaAttackBattleFinished), Finished(false, 7, 9)}}));
  ASSERT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow("WinDuelFail") != nullptr; }));
  EXPECT_EQ(WindowManager::Instance()->GetWindow<DuelWinStandIn>(), nullptr);
  ASSERT_EQ(positions().size(), 3u);
  // Still the enemy from ThreePositions, and not the 777 that the notice carried.
  EXPECT_EQ(positions()[1]->enemyId, 602);
}

// The result windows come from the duel centre's opening: with the duel
// centre already open no result window shows, and the ranks still move.
TEST_F(ArenaControllerTest, NoResultShowsWhenTheDuelCentreIsAlreadyOpen) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  WindowManager::Instance()->CreateWindow(BundlePath::duelcenter_ui, MainWinFile::DuelCenter, "WinDuelCenter")->Open();
  // The window has to be there before the attack, otherwise the fight would be the one to open it
  // and the result would show.
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinDuelCenter") != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(Attack({{PbID::ToUInt(M::ArenaAttackBattleFinished), Finished(true, 5)}}));
  Settle();
  EXPECT_FALSE(Victory());
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinDuelWin"), nullptr);
  EXPECT_EQ(data()->rank, 5);
  // The end of the fight found rank 7 and stored it before taking over the new rank 5, even with
  // no window to show it.
  EXPECT_EQ(arena()->lastRank(), 7);
}

// The previous rank is the one before the latest rank change, kept from
// fight to fight and across role changes; only a stored 0 (first place
// too) lets a fight's end store the rank it found.
TEST_F(ArenaControllerTest, ThePreviousRankIsTheOneBeforeTheLatestRankChange) {
  // Ranks count from 0, so 2 is third place and the 0 below is first place.
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 2));
  // A rank change of this fight comes before its end: it names the rank before.
  ASSERT_NO_FATAL_FAILURE(Attack({{PbID::ToUInt(M::ArenaRankChanged), RankChanged(0)},
                                  {PbID::ToUInt(M::ArenaAttackBattleFinished), Finished(true, 0)}}));
  // The rank change stored 2 and set the rank to 0. The end of the fight then finds a stored 2,
  // which is not 0, and leaves it alone.
  auto shown = Victory();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->previousRank, 2);
  EXPECT_EQ(shown->rank, 0);
  // The next fight, with no rank change, shows the same previous rank.
  ASSERT_NO_FATAL_FAILURE(Attack({{PbID::ToUInt(M::ArenaAttackBattleFinished), Finished(true, 0)}}));
  shown = Victory();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->previousRank, 2);
  // Someone takes first place from the player: the stored rank is 0, so the
  // next fight's end stores the rank it finds, 3.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaRankChanged, *RankChanged(3), std::string(NDCArena::kRecArenaRankChanged.name)));
  // The change from 0 to 3 stores the rank before it, which is 0. That value also reads as nothing
  // stored, which is why the next fight may overwrite it.
  EXPECT_EQ(arena()->lastRank(), 0);
  // With 0 stored, the end of this fight first stores the 3 it finds and then takes rank 1, so the
  // window shows 3 to 1.
  ASSERT_NO_FATAL_FAILURE(Attack({{PbID::ToUInt(M::ArenaAttackBattleFinished), Finished(true, 1)}}));
  shown = Victory();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->previousRank, 3);
  EXPECT_EQ(shown->rank, 1);

  // A role change keeps it.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaRankChanged, *RankChanged(8), std::string(NDCArena::kRecArenaRankChanged.name)));
  // The change from 1 to 8 stores 1, a value that logging out must not reset.
  EXPECT_EQ(arena()->lastRank(), 1);
  NetDataControllerManager::Singleton().OnRoleLogout();
  EXPECT_EQ(arena()->lastRank(), 1);
}

// The opponent positions are the role's: the enter-game answer of a
// reconnect of the same role keeps them, another role's empties them.
TEST_F(ArenaControllerTest, ThePositionsOutliveTheSameRolesReentryAndNotAnotherRoles) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // Placed in the list by hand, so the test depends on no answer of the server to fill it.
  positions().push_back(std::make_shared<Model::ArenaUserPosData>(ArenaScript::Position(0, 1, 700, 90)));
  // Connects the game client again with an account that holds the given role, and waits until the
  // game has been entered once more. The name is "Ash" for both roles, so only the id can tell
  // them apart.
  const auto reenter = [&](int64_t role) {
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(role, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    script_->SetUser(fixtures::AccountScript::FullUser(role, "Ash"));
    // The first entry has already been counted, so the wait needs a count above this one to prove
    // a new entry.
    const int before = entered_;
    ClientNetManager::Singleton().GetClient(ClientType::Game)->Connect("127.0.0.1", server_->port(ClientType::Game));
    return Pump([&] { return entered_ > before; });
  };
  ASSERT_TRUE(reenter(kRole));
  ASSERT_EQ(positions().size(), 1u);
  EXPECT_EQ(positions()[0]->enemyId, 700);
  // Runs after the same-role case, while the position is still held, so the list going empty is
  // the work of the new role id.
  ASSERT_TRUE(reenter(kRole + 1));
  EXPECT_TRUE(positions().empty());
}

TEST_F(ArenaControllerTest, JoinAndPageAnswersReachTheDuelCentreAsTheyCame) {
  // Entered without arena data, so whatever data() or positions() holds at the end could only have
  // come from these two answers.
  ASSERT_NO_FATAL_FAILURE(EnterGame(false));
  auto joined = std::make_shared<Pb::Arena_FirstJoin_Response>();
  *joined->mutable_arenadata() = ArenaScript::Ladder(kRole, 40);
  auto page = std::make_shared<Pb::Arena_GetInfo_Response>();
  // One position for each state 0, 1 and 2. Both answers carry the same three, with enemies 700 to
  // 702 at ranks 90 to 92.
  for (int32_t state = 0; state <= 2; ++state) {
    *joined->add_posdatas() = ArenaScript::Position(state, state, 700 + state, 90 + state);
    *page->add_posdatas() = ArenaScript::Position(state, state, 700 + state, 90 + state);
  }
  joined->set_arenahassetusergoal(true);
  arena_->SetAnswer(PbID::ToUInt(M::ArenaFirstJoin), joined);
  arena_->SetAnswer(PbID::ToUInt(M::ArenaGetInfo), page);
  arena()->SendArenaFirstJoin(Pb::Arena_FirstJoin());
  arena()->SendArenaGetInfo(Pb::Arena_GetInfo());
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCArena::kRecArenaFirstJoin.name)) == 1 && probe_->Count(std::string(NDCArena::kRecArenaGetInfo.name)) == 1; }));
  const auto gotJoin = probe_->LastAs(NDCArena::kRecArenaFirstJoin);
  const auto gotPage = probe_->LastAs(NDCArena::kRecArenaGetInfo);
  // Checked before the comparisons below dereference them.
  ASSERT_TRUE(gotJoin && gotPage);
  EXPECT_TRUE(PbMessage::Equals(*gotJoin, *joined));
  EXPECT_TRUE(PbMessage::Equals(*gotPage, *page));
  // Index 1 was built with rank 90 + 1.
  EXPECT_EQ(gotPage->posdatas(1).enemyinfo().rank(), 91);
  // The duel centre builds the arena data and the positions from them.
  EXPECT_EQ(data(), nullptr);
  EXPECT_TRUE(positions().empty());
}

// A won revenge removes the enemy at the notice's place in the list, even
// when a push has shifted the list since the request.
TEST_F(ArenaControllerTest, AWonRevengeRemovesTheEnemyAtTheNoticesPlace) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // 18 pushes on top of the 3 enemies loaded at entry give 21, the size at which the next newcomer
  // pushes out the oldest.
  for (int64_t id = 504; id <= 521; ++id) ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaEnemyAdded, EnemyAdded(id), std::string(NDCArena::kRecArenaEnemyAdded.name)));
  ASSERT_EQ(data()->enemys.size(), 21u);
  auto won = std::make_shared<Pb::Arena_RevengeBattleFinished_Notify>();
  won->set_iswin(true);
  AddItem(won->mutable_items(), kItem, 1);
  // The place is all that tells which enemy goes; the test sets no enemy id on the notice.
  won->set_index(1);
  // The order matters. The new enemy 600 arrives first and pushes out 501, so the list starts 502,
  // 503 when the end of the fight names place 1.
  arena_->SetFollowUps(PbID::ToUInt(M::ArenaRevengeEnemy),
                       {{PbID::ToUInt(M::ArenaEnemyAdded), std::make_shared<Pb::Arena_EnemyAdded_Notify>(EnemyAdded(600))},
                        {PbID::ToUInt(M::ArenaRevengeBattleFinished), won}});
  journal_.clear();
  Pb::Arena_RevengeEnemy revenge;
  revenge.set_index(1);
  // At the time of the request place 1 holds 502. After the push it holds 503, so the enemy named
  // here stays and 503 is the one removed.
  revenge.set_enemyid(502);
  arena()->SendArenaRevengeEnemy(revenge);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCArena::kRecArenaRevengeBattleFinished.name)) == 1; }));
  const auto ids = EnemyIds(*data());
  // 21 enemies, one in and one out by the push, then one removed by the won fight.
  EXPECT_EQ(ids.size(), 20u);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 503), 0) << "the push dropped 501; place 1 held 503 then";
  EXPECT_EQ(ids.front(), 502);
  EXPECT_EQ(ids.back(), 600);
  // The red point event comes before the view of the fight's end, so a view that reads the red
  // point finds it already up to date.
  EXPECT_EQ(journal_, (std::vector<std::string>{std::string(NDCArena::kRecArenaRevengeEnemy.name), std::string(NDCArena::kRecArenaEnemyAdded.name), kRevengeEvent,
                                                std::string(NDCArena::kRecArenaRevengeBattleFinished.name)}));
  EXPECT_EQ(data()->arenareddot.Revenge_RPDic, Model::RPP::State::PS_Display);
  const auto shown = Victory();
  ASSERT_TRUE(shown);
  // The revenge notice sets no rank, so the window shows the same rank on both sides.
  EXPECT_EQ(shown->previousRank, 7);
  EXPECT_EQ(shown->rank, 7);
  EXPECT_EQ(shown->rewards, (std::vector<std::pair<int32_t, int64_t>>{{kItem, 1}}));
}

TEST_F(ArenaControllerTest, ALostRevengeKeepsTheListAndTheLastWonEnemyHidesTheRedPoint) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // Sets neither an index nor items, so the index reads as 0 and a won fight removes the front of
  // the list.
  auto finished = [](bool win) {
    auto notice = std::make_shared<Pb::Arena_RevengeBattleFinished_Notify>();
    notice->set_iswin(win);
    return notice;
  };
  arena_->SetFollowUps(PbID::ToUInt(M::ArenaRevengeEnemy), {{PbID::ToUInt(M::ArenaRevengeBattleFinished), finished(false)}});
  Pb::Arena_RevengeEnemy revenge;
  revenge.set_enemyid(501);
  arena()->SendArenaRevengeEnemy(revenge);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCArena::kRecArenaRevengeBattleFinished.name)) == 1; }));
  EXPECT_EQ(EnemyIds(*data()), (std::vector<int64_t>{501, 502, 503}));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinDuelFail") != nullptr; }));
  // The red point is refreshed even after a lost revenge, and right before the view is called. It
  // stays on display because the three enemies remain.
  const auto at = std::find(journal_.begin(), journal_.end(), kRevengeEvent);
  ASSERT_NE(at, journal_.end());
  EXPECT_EQ(*(at + 1), std::string(NDCArena::kRecArenaRevengeBattleFinished.name));
  EXPECT_EQ(data()->arenareddot.Revenge_RPDic, Model::RPP::State::PS_Display);

  // Won on each enemy in turn: the last leaves the red point hidden.
  arena_->SetFollowUps(PbID::ToUInt(M::ArenaRevengeEnemy), {{PbID::ToUInt(M::ArenaRevengeBattleFinished), finished(true)}});
  // Each notice names place 0, so the enemies leave in list order, 501, 502 and 503, whatever id
  // the request carries. The ids here are deliberately in another order.
  for (int64_t id : {503, 501, 502}) {
    revenge.set_enemyid(id);
    const int before = probe_->Count(std::string(NDCArena::kRecArenaRevengeBattleFinished.name));
    arena()->SendArenaRevengeEnemy(revenge);
    ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCArena::kRecArenaRevengeBattleFinished.name)) > before; }));
  }
  EXPECT_TRUE(data()->enemys.empty());
  // Hidden only now that the list is empty.
  EXPECT_EQ(data()->arenareddot.Revenge_RPDic, Model::RPP::State::PS_Hide);
}

TEST_F(ArenaControllerTest, EnemiesAndRecordsDropTheOldestFromTwentyOneOn) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // One starting list and the state expected after one push. The lists hold ids from 1000 up to
  // 1000 + start - 1, so 5000 is new to each of them, while 1005 is already held at place 5.
  struct Case {
    const char* name;
    size_t start;
    int64_t added;  // an id already held when below 1000
    size_t size;
    int64_t first;
  };
  // A newcomer is appended, and the front is dropped if the list already held 21 or more. From 20
  // entries it grows to 21 and keeps 1000 in front. From 25 it drops 1000 alone and stays at 25;
  // it is not cut down to 21.
  const Case cases[] = {
      {"twenty grow to twenty-one", 20, 5000, 21, 1000},
      {"twenty-one drop the oldest", 21, 5000, 21, 1001},
      {"a longer list drops the oldest alone", 25, 5000, 25, 1001},
      {"a held id is replaced in place", 21, 1005, 21, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are filled directly, since pushes could never build the one of 25.
    data()->enemys.clear();
    data()->battleRecords.clear();
    for (size_t i = 0; i < c.start; ++i) {
      data()->enemys.emplace_back(Enemy(1000 + static_cast<int64_t>(i)));
      Pb::ArenaBattleRecord record;
      record.set_attid(1000 + static_cast<int64_t>(i));
      data()->battleRecords.emplace_back(record);
    }
    ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaEnemyAdded, EnemyAdded(c.added, "Newcomer"), std::string(NDCArena::kRecArenaEnemyAdded.name)));
    EXPECT_EQ(data()->enemys.size(), c.size);
    EXPECT_EQ(data()->enemys.front().id, c.first);
    const auto held = std::find_if(data()->enemys.begin(), data()->enemys.end(),
                                   [&](const auto& e) { return e.id == c.added; });
    ASSERT_NE(held, data()->enemys.end());
    EXPECT_EQ(held->name, "Newcomer");
    if (c.added < 5000) {
      // Enemy 1005 must still be at 1005 - 1000 = 5, now with the new name. The records half below
      // is about newcomers only, so this case ends here.
      EXPECT_EQ(held - data()->enemys.begin(), c.added - 1000) << "kept its place";
      continue;
    }
    Pb::Arena_BattleRecordAdded_Notify added;
    added.mutable_record()->set_attid(c.added);
    added.mutable_record()->set_attname("Newcomer");
    ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaBattleRecordAdded, added, std::string(NDCArena::kRecArenaBattleRecordAdded.name)));
    // Records follow the same sizes as the enemies: the first is dropped from 21 on and the new
    // one goes to the back.
    EXPECT_EQ(data()->battleRecords.size(), c.size);
    EXPECT_EQ(data()->battleRecords.front().attId, c.first);
    EXPECT_EQ(data()->battleRecords.back().attId, c.added);
  }
}

TEST_F(ArenaControllerTest, EachNewRecordWritesTheWonOrLostLineNamingTheOtherPlayer) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  struct Case {
    bool attacked;
    bool isWin;
    int32_t line;
    const char* named;
  };
  const Case cases[] = {
      {true, true, 1010, "Defender"},
      {true, false, 1011, "Defender"},
      {false, false, 1010, "Attacker"},
      {false, true, 1011, "Attacker"},
  };
  auto& lines = Model::User::Me->m_ChatData->system_chats;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.named) + (c.isWin ? " won" : " lost"));
    journal_.clear();
    Pb::Arena_BattleRecordAdded_Notify added;
    auto* record = added.mutable_record();
    // The player is told from the opponent by id: kRole is the player and 77 the other, on the
    // side that the case asks for.
    record->set_attid(c.attacked ? kRole : 77);
    record->set_defid(c.attacked ? 77 : kRole);
    record->set_attname(c.attacked ? "Ash" : "Attacker");
    record->set_defname(c.attacked ? "Defender" : "Ash");
    record->set_iswin(c.isWin);
    const size_t before = lines.size();
    ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaBattleRecordAdded, added, std::string(NDCArena::kRecArenaBattleRecordAdded.name)));
    // Makes sure that a line was written, so that back() below is this record's line and not an
    // older one.
    ASSERT_GT(lines.size(), before);
    const auto& line = lines.back();
    EXPECT_EQ(line->AttachConfigId, c.line);
    EXPECT_EQ(line->chatType, 7);
    // The names are held by pointer, so it is checked before it is read.
    ASSERT_TRUE(line->chatAttachNamesByColor);
    EXPECT_EQ(*line->chatAttachNamesByColor, std::vector<std::string>{c.named});
    EXPECT_NE(line->get_chat_message.find(c.named), std::string::npos) << line->get_chat_message;
    // The view is called first and the battle event follows.
    EXPECT_EQ(journal_, (std::vector<std::string>{std::string(NDCArena::kRecArenaBattleRecordAdded.name), kBattleEvent}));
  }
}

TEST_F(ArenaControllerTest, AnOpponentsNameHoldingMarkupIsDrawnAsTextInTheRecordsLine) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // A line of its own markup around the name.
  LocalizationData::LangData.Set("-9101010", "<color=#00ff00>{0}</color> beaten");
  // Both lines are replaced, since the two cases use one each: a won attack writes 1010 and a lost
  // defence 1011.
  LocalizationData::LangData.Set("-9101011", "<color=#00ff00>{0}</color> won");
  const std::string hostile = engine::testing::kMarkupName;
  struct Case {
    const char* name;
    bool attacked;
    bool isWin;
  };
  // Between them the cases put the name in both fields of the record, as defender and as attacker.
  const Case cases[] = {
      {"the defender of a won attack", true, true},
      {"the attacker of a lost defence", false, true},
  };
  auto& lines = Model::User::Me->m_ChatData->system_chats;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::Arena_BattleRecordAdded_Notify added;
    auto* record = added.mutable_record();
    record->set_attid(c.attacked ? kRole : 77);
    record->set_defid(c.attacked ? 77 : kRole);
    record->set_attname(c.attacked ? "Ash" : hostile);
    record->set_defname(c.attacked ? hostile : "Ash");
    record->set_iswin(c.isWin);
    const size_t before = lines.size();
    ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaBattleRecordAdded, added, std::string(NDCArena::kRecArenaBattleRecordAdded.name)));
    ASSERT_GT(lines.size(), before);
    // As the chat page, its strip and the banners draw a line of no sender.
    const std::string drawn = WinChatPage::DisplayText(*lines.back());
    EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn));
    // The colour of the line itself must survive and be the only one. A colour tag taken from the
    // name would add a second entry, and escaping the whole line would leave none.
    EXPECT_EQ(engine::RichText::Parse(drawn).colors, std::vector<std::string>{"#00ff00"}) << drawn;
  }
}

TEST_F(ArenaControllerTest, ReadRecordsAnnounceEachUnreadLossWithRankLostAndCallNoView) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // Builds one record from the player's side. As in the pushes, isWin is the attacker's result, so
  // a defence with isWin true is a loss for the player.
  auto record = [](bool attacked, bool isWin, bool read, int32_t addRank) {
    Pb::ArenaBattleRecord r;
    r.set_attid(attacked ? kRole : 77);
    r.set_defid(attacked ? 77 : kRole);
    r.set_iswin(isWin);
    r.set_isread(read);
    r.set_addrank(addRank);
    return r;
  };
  struct Case {
    const char* name;
    std::vector<Pb::ArenaBattleRecord> records;
    size_t events;
  };
  // An event needs an unread record, a loss for the player and an addRank above 0. In the second
  // case the lost attack (1) and the lost defence (4) count, and the won attack (2) does not,
  // which makes 2.
  const Case cases[] = {
      {"all read", {record(true, false, true, 3), record(false, true, true, 2)}, 0},
      {"two unread losses", {record(true, false, false, 1), record(false, true, false, 4), record(true, true, false, 2)}, 2},
      {"a loss without rank lost", {record(true, false, false, 0)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    Pb::Arena_ReadBattleRecord_Response answer;
    for (const auto& r : c.records) *answer.add_battlerecords() = r;
    arena_->SetAnswer(PbID::ToUInt(M::ArenaReadBattleRecord), std::make_shared<Pb::Arena_ReadBattleRecord_Response>(answer));
    arena()->SendArenaReadBattleRecord(Pb::Arena_ReadBattleRecord());
    ASSERT_TRUE(Pump([&] { return data()->battleRecords.size() == c.records.size(); }));
    Settle();
    EXPECT_EQ(static_cast<size_t>(std::count(journal_.begin(), journal_.end(), kBattleEvent)), c.events);
    // View calls are written to the same journal, so a total equal to the number of events leaves
    // no room for one.
    EXPECT_EQ(journal_.size(), c.events) << "no view";
  }
}

TEST_F(ArenaControllerTest, ClaimsTipTheirRewardsInArrivalOrderAndSkipUnknownItems) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  // A generic lambda, because the three claims have different message types that share the same
  // kind of item list. The item without a table row sits in the middle, so skipping it must not
  // stop the one after it.
  auto rewards = [](auto* items) {
    AddItem(items, kOtherItem, 3);
    AddItem(items, kNoRowItem, 1);
    AddItem(items, kItem, 4);
  };
  // Empties the list as it reads it, so each claim is compared with its own tips alone.
  auto tipped = [&] {
    std::vector<std::pair<int64_t, int64_t>> got;
    for (const auto& tip : rewardTips_) got.emplace_back(tip.id, tip.num);
    rewardTips_.clear();
    return got;
  };
  const std::vector<std::pair<int64_t, int64_t>> expected = {{kOtherItem, 3}, {kItem, 4}};

  auto spike = std::make_shared<Pb::Arena_SpikeEnemy_Response>();
  rewards(spike->mutable_items());
  spike->set_rank(2);
  spike->set_wincount(-9);  // stored as sent
  spike->set_duelcount(4);
  arena_->SetAnswer(PbID::ToUInt(M::ArenaSpikeEnemy), spike);
  arena()->SendArenaSpikeEnemy(Pb::Arena_SpikeEnemy());
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCArena::kRecArenaSpikeEnemy.name)) == 1; }));
  EXPECT_EQ(tipped(), expected);
  EXPECT_EQ(data()->rank, 2);
  EXPECT_EQ(data()->baseData->winCount, -9);
  EXPECT_EQ(data()->baseData->duelCount, 4);
  EXPECT_TRUE(log().Contains("item 999999 has no PropData row"));

  // Goal 1000 is one the player has, and 4242 is not. Claiming the unknown one still tips its
  // rewards and raises the event, but must not add an entry to the goal map.
  for (int32_t goal : {1000, 4242}) {
    SCOPED_TRACE(goal);
    journal_.clear();
    auto claimed = std::make_shared<Pb::Arena_TakeAchieveBonus_Response>();
    claimed->set_achieveid(goal);
    rewards(claimed->mutable_items());
    arena_->SetAnswer(PbID::ToUInt(M::ArenaTakeAchieveBonus), claimed);
    Pb::Arena_TakeAchieveBonus take;
    take.set_achieveid(goal);
    arena()->SendArenaTakeAchieveBonus(take);
    // Waits for the event and not for the view, because the event comes last.
    ASSERT_TRUE(Pump([&] { return !journal_.empty() && journal_.back() == kGoalEvent; }));
    EXPECT_EQ(journal_, (std::vector<std::string>{std::string(NDCArena::kRecArenaTakeAchieveBonus.name), kGoalEvent}));
    EXPECT_EQ(tipped(), expected);
    // The claimed goal 1000 stands at 2 and 1001 is untouched. The same map is expected after
    // 4242.
    EXPECT_EQ(data()->achiveData, (std::map<int32_t, int32_t>{{1000, 2}, {1001, 0}}));
  }

  journal_.clear();
  auto daily = std::make_shared<Pb::Arena_TakeLastDayBonus_Response>();
  rewards(daily->mutable_items());
  arena_->SetAnswer(PbID::ToUInt(M::ArenaTakeLastDayBonus), daily);
  // Set to display first, so that finding it hidden afterwards proves that the claim changed it.
  data()->arenareddot.daily_RPDic = Model::RPP::State::PS_Display;
  arena()->SendArenaTakeLastDayBonus(Pb::Arena_TakeLastDayBonus());
  ASSERT_TRUE(Pump([&] { return !journal_.empty() && journal_.back() == kDailyEvent; }));
  EXPECT_EQ(journal_, (std::vector<std::string>{std::string(NDCArena::kRecArenaTakeLastDayBonus.name), kDailyEvent}));
  EXPECT_EQ(tipped(), expected);
  EXPECT_TRUE(data()->lastRankTaken);
  EXPECT_EQ(data()->arenareddot.daily_RPDic, Model::RPP::State::PS_Hide);
  ASSERT_FALSE(rewardTips_.size());
}

TEST_F(ArenaControllerTest, PushesBeforeAnyArenaDataCreateItAndMissingRecordsSkipTheirStep) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(false));
  ASSERT_EQ(data(), nullptr);
  // A push may arrive before the player has any arena data. It must create the data and keep its
  // own content, not be dropped.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaEnemyAdded, EnemyAdded(900), std::string(NDCArena::kRecArenaEnemyAdded.name)));
  ASSERT_NE(data(), nullptr);
  EXPECT_EQ(EnemyIds(*data()), std::vector<int64_t>{900});
  Pb::Arena_RefreshCountChanged_Notify counted;
  counted.set_remainrefreshcount(4);
  counted.set_refreshnexttime(12345);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaRefreshCountChanged, counted, std::string(NDCArena::kRecArenaRefreshCountChanged.name)));
  // The server has sent no base data so far, yet the counts of the push need a place to be stored.
  ASSERT_TRUE(data()->baseData);
  EXPECT_EQ(data()->baseData->remainRefreshCount, 4);
  EXPECT_EQ(data()->baseData->refreshNextTime, 12345);

  // The records are the server's to send; without them the step is skipped.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaBaseDataChanged, Pb::Arena_BaseDataChanged_Notify(), std::string(NDCArena::kRecArenaBaseDataChanged.name)));
  // Still the 4 from the count push: a notice without its record must not overwrite what is held
  // with defaults.
  EXPECT_EQ(data()->baseData->remainRefreshCount, 4);
  EXPECT_TRUE(log().Contains("RecArenaBaseDataChanged: no baseData"));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaEnemyAdded, Pb::Arena_EnemyAdded_Notify(), std::string(NDCArena::kRecArenaEnemyAdded.name)));
  // The notice without an enemy adds no blank entry beside enemy 900.
  EXPECT_EQ(data()->enemys.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(M::ArenaBattleRecordAdded, Pb::Arena_BattleRecordAdded_Notify(), std::string(NDCArena::kRecArenaBattleRecordAdded.name)));
  EXPECT_TRUE(data()->battleRecords.empty());
  // Carries a rank but no position and no items. Those steps are skipped, and the rank is still
  // taken over.
  Pb::Arena_AttackBattleFinished_Notify bare;
  bare.set_rank(30);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaAttackBattleFinished, bare, std::string(NDCArena::kRecArenaAttackBattleFinished.name)));
  EXPECT_EQ(data()->rank, 30);

  Pb::Arena_BaseDataChanged_Notify whole;
  // Only the win count is set, so the other fields of the message read as 0.
  whole.mutable_basedata()->set_wincount(11);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ArenaBaseDataChanged, whole, std::string(NDCArena::kRecArenaBaseDataChanged.name)));
  EXPECT_EQ(data()->baseData->winCount, 11);
  // The 4 stored before is gone: a base data notice replaces the record and does not merge into
  // it.
  EXPECT_EQ(data()->baseData->remainRefreshCount, 0) << "replaced whole";
}

TEST_F(ArenaControllerTest, TheSevenEmptyRequestsTravelEmptyAndTheRefreshesSendNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame(true, 7));
  arena()->SendArenaFirstJoin(Pb::Arena_FirstJoin());
  arena()->SendArenaGetInfo(Pb::Arena_GetInfo());
  arena()->SendArenaBuyRevengeCount(Pb::Arena_BuyRevengeCount());
  arena()->SendArenaTakeLastDayBonus(Pb::Arena_TakeLastDayBonus());
  arena()->SendArenaGetRankData(Pb::Arena_GetRankData());
  arena()->SendArenaReadBattleRecord(Pb::Arena_ReadBattleRecord());
  arena()->SendArenaRefreshEnemys(Pb::Arena_RefreshEnemys());
  const PbID::MessageId empty[] = {M::ArenaFirstJoin,      M::ArenaGetInfo,        M::ArenaBuyRevengeCount,
                                   M::ArenaTakeLastDayBonus, M::ArenaGetRankData, M::ArenaReadBattleRecord,
                                   M::ArenaRefreshEnemys};
  for (PbID::MessageId id : empty) {
    // Waits for each request by its id, so the order in which they arrive does not matter.
    ASSERT_TRUE(WaitSent(id, 1)) << PbID::ToUInt(id);
    EXPECT_TRUE(SentBodies(id).front().empty()) << PbID::ToUInt(id);
  }

  // This and the next request must put nothing on the wire. That shows only in the packet total at
  // the end of the test.
  Pb::Arena_ForceRefreshPosEnemy force;
  force.set_index(2);
  arena()->SendArenaForceRefreshPosEnemy(force);
  Pb::Arena_RefreshExistPosEnemy exist;
  exist.set_index(2);
  arena()->SendArenaRefreshExistPosEnemy(exist);
  Pb::Arena_SpikeEnemy spike;
  spike.set_index(1);
  arena()->SendArenaSpikeEnemy(spike);
  Pb::Arena_AttackPosEnemy attack;
  // The index is left at 0 on purpose, to show how a default value travels.
  attack.set_enemyid(5);
  arena()->SendArenaAttackPosEnemy(attack);
  ASSERT_TRUE(WaitSent(M::ArenaAttackPosEnemy, 1));
  // In the protobuf encoding 0x10 is the tag of field 2 as a varint (2 << 3 | 0) and 0x05 is the
  // enemy id. Field values equal to the default are left out, so nothing stands for the index.
  EXPECT_EQ(SentBodies(M::ArenaAttackPosEnemy).front(), (std::vector<uint8_t>{0x10, 0x05})) << "index 0 is not written";
  ASSERT_TRUE(WaitSent(M::ArenaSpikeEnemy, 1));
  // Lets any late packet arrive before the count, since a refresh request that was sent after all
  // could still be on its way.
  Settle();
  size_t arenaPackets = 0;
  // The comparison gives a bool that adds 1 for each packet in the arena range. Packets of the
  // login and of other systems fall outside it.
  for (const auto& packet : server_->Received(ClientType::Game)) arenaPackets += packet.id >= 90001 && packet.id <= 90025;
  // 7 + 1 + 1 = 9. Had the two refresh requests been sent, the total would be 11.
  EXPECT_EQ(arenaPackets, 9u) << "the seven empty requests, the instant win and the attack";
}

}  // namespace
}  // namespace arenatest
