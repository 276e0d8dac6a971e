// The duel results the arena controller opens over the duel centre: the
// victory window with its rank change, rewards and a blink that grows until
// the window closes, and the defeat window.

#include <gtest/gtest.h>

#include "PvpFixture.h"
#include "engine/tween/DOTween.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "pvp/DuelResults.h"
#include "pvp/WinDuelCenter.h"

namespace pvptest {
namespace {

namespace M = PbID::Message;

class DuelResultsTest : public PvpTest {};

TEST_F(DuelResultsTest, AWinOpensTheCentreThenTheVictoryWithItsRankChangeAndOneBlink) {
  Enter(true, 4);
  arena_->SetAnswer(PbID::ToUInt(M::ArenaGetInfo), std::make_shared<Pb::Arena_GetInfo_Response>());
  // The rank change during the fight (4 -> 2), then its end.
  Pb::Arena_RankChanged_Notify changed;
  changed.set_rank(2);
  Deliver(M::ArenaRankChanged, changed, std::string(NDCArena::kRecArenaRankChanged.name));
  Pb::Arena_AttackBattleFinished_Notify won;
  won.set_iswin(true);
  won.set_rank(2);
  won.set_wincount(3);
  auto* item = won.add_items();
  item->set_key(100);
  item->set_value(5);
  Deliver(M::ArenaAttackBattleFinished, won, std::string(NDCArena::kRecArenaAttackBattleFinished.name));
  WinDuelWin* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = WindowManager::Instance()->GetWindow<WinDuelWin>()) != nullptr; }));
  EXPECT_NE(WinDuelCenter::Opened(), nullptr);
  StepFor(0.5);
  EXPECT_EQ(TextAt(win->gameObject(), "bg/rank/myRank/Text/Text"), "5—>3");
  ASSERT_EQ(win->prop_items.size(), 1u);
  EXPECT_NE(win->gameObject()->Find("bg/rewards/100"), nullptr);
  // One more blink every second while it stays open, none after it closed.
  StepFor(3);
  const int blinks = engine::DOTween::PlayingTweensUnder(win->ClickContinue.get());
  EXPECT_GE(blinks, 3);
  StepFor(1);
  EXPECT_EQ(engine::DOTween::PlayingTweensUnder(win->ClickContinue.get()), blinks + 1);
  win->Close();
  Settle();
  const int afterClose = engine::DOTween::TotalPlayingTweens();
  StepFor(2);
  EXPECT_LE(engine::DOTween::TotalPlayingTweens(), afterClose);
}

TEST_F(DuelResultsTest, ALossOpensTheDefeatAndAWrongParameterDrawsAnEmptyVictory) {
  // The wrong parameter is reported as it is dropped.
  ExpectError("WinDuelWin on \"DuelWin\": OnInit takes NDCArena::DuelWinParam but was sent std::string");
  Enter(true, 4);
  arena_->SetAnswer(PbID::ToUInt(M::ArenaGetInfo), std::make_shared<Pb::Arena_GetInfo_Response>());
  Pb::Arena_AttackBattleFinished_Notify lost;
  lost.set_iswin(false);
  lost.set_rank(4);
  Deliver(M::ArenaAttackBattleFinished, lost, std::string(NDCArena::kRecArenaAttackBattleFinished.name));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinDuelFail>() != nullptr; }));
  EXPECT_EQ(WindowManager::Instance()->GetWindow<WinDuelWin>(), nullptr);
  auto* empty = OpenWindow<WinDuelWin>("duelcenter_ui", "DuelWin", "WinDuelWin", std::any(std::string("not a result")));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(TextAt(empty->gameObject(), "bg/rank/myRank/Text/Text"), "");
  EXPECT_TRUE(empty->prop_items.empty());
}

}  // namespace
}  // namespace pvptest
