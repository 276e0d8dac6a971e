// The personal challenge-club window over the player's own records: the
// rows in ascending boss id, the attempt texts and button faces, the sweep
// (one request until its answer) and its result, the count notice, and the
// challenge next to the club NPC.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClubFixture.h"
#include "model/Club.h"
#include "model/User.h"
#include "pvp/WinNewPersonalChallengeClub.h"
#include "ui/localization/Localization.h"

namespace clubtest {
namespace {

using Record = WinNewPersonalChallengeClub::Record;

class PersonalClubTest : public ClubFixture {
 protected:
  // The player's records, in the order given.
  void Records(std::initializer_list<Record> records) {
    auto& dic = me().My_ClubIndividualChallengeData->ClubBossDataDic;
    dic.Clear();
    for (const Record& r : records) dic.Set(r.BossID, std::make_shared<Record>(r));
  }
  static Record Of(int32_t id, bool passed, int32_t left) {
    Record r;
    r.BossID = id;
    r.IsPassed = passed;
    r.TodayChallengeNumber = left;
    return r;
  }
  WinNewPersonalChallengeClub* OpenPersonal() {
    auto* win = Open<WinNewPersonalChallengeClub>("NewPersonalChallengeClub", "WinNewPersonalChallengeClub");
    if (win) Pump([&] { return win->curClubItem.get() != nullptr; });
    return win;
  }
  static std::vector<std::string> RowNames(WinNewPersonalChallengeClub* win) {
    std::vector<std::string> names;
    engine::SceneObject* content = win->club_content.get();
    for (int i = 0; i < content->childCount(); ++i) names.push_back(content->GetChild(i)->name());
    return names;
  }
  static std::string Attempts(WinNewPersonalChallengeClub* win, int32_t id) {
    return TextAt(win->allClubItemObj[id].get(), "challenge");
  }
  static bool Shown(engine::SceneObject* node) { return node && node->activeSelf(); }
};

TEST_F(PersonalClubTest, RowsInAscendingIdWithTheirAttemptsAndButtonFaces) {
  struct Case {
    bool passed;
    int32_t left;
    std::string text;
    bool sweep, noSweep, complete;
  };
  Enter();
  const Case cases[] = {
      {false, 2, Localization::StrFormat(Text("-400725"), 2), false, false, false},
      {false, 0, Localization::StrFormat(Text("-400725"), 0), false, false, false},
      {true, 1, Localization::StrFormat(Text("-400725"), 1), true, false, false},
      {true, 0, Text("-400726"), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.passed) + " " + std::to_string(c.left));
    Records({Of(kGreen, true, 3), Of(kBlaze, c.passed, c.left), Of(kDeep, false, 0)});
    WinNewPersonalChallengeClub* win = OpenPersonal();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(RowNames(win), (std::vector<std::string>{"3001", "3002", "3003"}));
    EXPECT_EQ(ChosenRows(win), std::vector<std::string>{std::to_string(kBlaze)});
    EXPECT_EQ(Attempts(win, kBlaze), c.text);
    EXPECT_EQ(Shown(win->sweep_btn.get()), c.sweep);
    if (c.sweep) { EXPECT_EQ(Shown(win->sweep_btn->Find("NoSweep")), c.noSweep); }
    EXPECT_EQ(Shown(win->challenge_btn->Find("Complete")), c.complete);
    // The records are the model's own.
    EXPECT_EQ(win->PersonalClubBossChallengeData[kBlaze].get(),
              me().My_ClubIndividualChallengeData->ClubBossDataDic.Get(kBlaze).get());
    win->ClickClose();
    ASSERT_TRUE(Pump([] { return !WindowListed("WinNewPersonalChallengeClub"); }));
  }
}

// The login's road-hall record names the bosses in the server's order, not
// their ids', nor the decoded map's (which follows its hash); bosses the
// club table lacks stay in the model and are left out of the list, logged.
// With every club NPC near, the first selection is the last listed boss in
// that order.
TEST_F(PersonalClubTest, TheFirstSelectionFollowsTheOrderTheServerSentTheBossesIn) {
  const std::vector<int32_t> sent = {9005, kGreen, 9001, kBlaze, 9003, kDeep, 9002, 9004};
  for (int32_t id : sent) {
    Pb::UserRoadHallData one;
    auto& boss = (*one.mutable_singlebossdatas())[id];
    boss.set_bossid(id);
    boss.set_count(1);
    roadHallWire_ += one.SerializeAsString();
  }
  ExpectError("RoadHall_battle.json中无");
  Enter();
  for (int64_t npc : {kBlazeNpc, kDeepNpc, kGreenNpc}) PlaceNpc(npc, 2);
  std::vector<int32_t> model;
  for (const auto& [id, boss] : me().My_ClubIndividualChallengeData->ClubBossDataDic) model.push_back(id);
  EXPECT_EQ(model, sent);
  WinNewPersonalChallengeClub* win = OpenPersonal();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(RowNames(win), (std::vector<std::string>{"3001", "3002", "3003"}));
  EXPECT_EQ(ChosenRows(win), std::vector<std::string>{std::to_string(kDeep)});
}

TEST_F(PersonalClubTest, EverySweepPressLeavesAndItsAnswerOpensTheResultAndUpdatesItsRow) {
  Enter();
  Records({Of(kBlaze, true, 2), Of(kDeep, true, 1)});
  WinNewPersonalChallengeClub* win = OpenPersonal();
  ASSERT_NE(win, nullptr);
  auto answer = std::make_shared<Pb::RoadHall_SweepSingleBoss_Response>();
  answer->set_bossid(kBlaze);
  answer->set_count(0);
  auto* bonus = answer->add_bonuse();
  bonus->set_key(10030001);
  bonus->set_value(2);
  boss_->SetAnswer(PbID::ToUInt(M::RoadHallSweepSingleBoss), answer);
  win->ClickSweep();
  win->ClickSweep();
  ASSERT_TRUE(Pump([] { return WindowListed("WinSweepOver"); }));
  Settle();
  const auto sent = Sent<Pb::RoadHall_SweepSingleBoss>(ClientType::Game, M::RoadHallSweepSingleBoss);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].bossid(), kBlaze);
  EXPECT_EQ(Attempts(win, kBlaze), Text("-400726"));
  EXPECT_TRUE(Shown(win->sweep_btn->Find("NoSweep")));
  // No attempt left: the sweep does nothing.
  win->ClickSweep();
  Settle();
  EXPECT_EQ(SentCount(ClientType::Game, M::RoadHallSweepSingleBoss), 2u);
  // An answer for another boss rewrites its row and sets the buttons by its
  // record, whichever boss is selected.
  // The result covers the list; the row is chosen by its handler.
  win->ClickClubItem(win->allClubItemObj[kDeep].get());
  EXPECT_FALSE(Shown(win->sweep_btn->Find("NoSweep")));
  Pb::RoadHall_SweepSingleBoss_Response other;
  other.set_bossid(kBlaze);
  other.set_count(3);
  Deliver(ClientType::Game, M::RoadHallSweepSingleBoss, other, clubProbe_, std::string(NDCClubBoss::kOnSweepIndividualClubBoss.name));
  EXPECT_EQ(Attempts(win, kBlaze), Localization::StrFormat(Text("-400725"), 3));
  other.set_count(0);
  Deliver(ClientType::Game, M::RoadHallSweepSingleBoss, other, clubProbe_, std::string(NDCClubBoss::kOnSweepIndividualClubBoss.name));
  EXPECT_EQ(Attempts(win, kBlaze), Text("-400726"));
  EXPECT_TRUE(Shown(win->sweep_btn->Find("NoSweep")));
  EXPECT_EQ(ChosenRows(win), std::vector<std::string>{std::to_string(kDeep)});
}

TEST_F(PersonalClubTest, ACountNoticeRefreshesEveryRowAndSkipsUnknownBosses) {
  Enter();
  Records({Of(kBlaze, false, 1), Of(kDeep, true, 1)});
  WinNewPersonalChallengeClub* win = OpenPersonal();
  ASSERT_NE(win, nullptr);
  // The model moves under the window; the notice's unknown id is skipped.
  me().My_ClubIndividualChallengeData->ClubBossDataDic.Get(kBlaze)->TodayChallengeNumber = 4;
  Pb::RoadHall_SingleBossCountChanged_Notify notice;
  (*notice.mutable_singlebosscount())[kDeep] = 0;
  (*notice.mutable_singlebosscount())[9999] = 5;
  Deliver(ClientType::Game, M::RoadHallSingleBossCountChanged, notice, clubProbe_,
          std::string(NDCClubBoss::kOnIndividualClubBossAttackCountChange.name));
  EXPECT_EQ(Attempts(win, kBlaze), Localization::StrFormat(Text("-400725"), 4));
  EXPECT_EQ(Attempts(win, kDeep), Text("-400726"));
  EXPECT_EQ(win->PersonalClubBossChallengeData.count(9999), 0u);
}

TEST_F(PersonalClubTest, NextToTheNpcTheChallengeAttacksOrTipsWithoutAttempts) {
  Enter();
  PlaceNpc(kBlazeNpc, 2);
  Records({Of(kBlaze, true, 0)});
  WinNewPersonalChallengeClub* win = OpenPersonal();
  ASSERT_NE(win, nullptr);
  win->ClickChallenge();
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-300369"));
  me().My_ClubIndividualChallengeData->ClubBossDataDic.Get(kBlaze)->TodayChallengeNumber = 1;
  win->ClickChallenge();
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallAttackSingleBoss, 1));
  EXPECT_EQ(Sent<Pb::RoadHall_AttackSingleBoss>(ClientType::Game, M::RoadHallAttackSingleBoss)[0].bossid(), kBlaze);
  // The attack's answer closes the window.
  EXPECT_TRUE(Pump([] { return !WindowListed("WinNewPersonalChallengeClub"); }));
}

}  // namespace
}  // namespace clubtest
