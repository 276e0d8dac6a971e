// The clubs' kill record: the request on opening, the rows in the answer's
// order with the boss and the first killer, the drops one by one 0.2 s
// apart, the no-records text, and the records it cannot show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClubFixture.h"
#include "pvp/WinChallengeClubKillRecord.h"
#include "qz/Tools.h"
#include "support/InertMarkup.h"
#include "ui/localization/Localization.h"

namespace clubtest {
namespace {

// Feeds the kill-record window prepared answers and reads back the rows it builds from them. Kill
// makes one record, and OpenRecord installs a list of records as the server's answer, opens the
// window and returns once the club probe has counted the notification. The tests call Enter first,
// then inspect the rows as children of the window's record group.
class KillRecordTest : public ClubFixture {
 protected:
  // A null killer leaves the killer list empty, which is how a test makes a record that cannot be
  // shown. Drops alternate between two item keys and their values count up from 1: with drops = 3
  // they are 10030001 x1, 100 x2, 10030001 x3.
  static Pb::RoadHallGlobalKillRecord Kill(int32_t bossId, const char* killer, int drops) {
    Pb::RoadHallGlobalKillRecord record;
    record.set_bossid(bossId);
    if (killer) record.add_killernames(killer);
    record.set_time(0);
    for (int i = 0; i < drops; ++i) {
      auto* drop = record.add_drops();
      drop->set_key(i % 2 == 0 ? 10030001 : 100);
      drop->set_value(i + 1);
    }
    return record;
  }
  WinChallengeClubKillRecord* OpenRecord(std::vector<Pb::RoadHallGlobalKillRecord> records) {
    auto answer = std::make_shared<Pb::RoadHall_GetGlobalBossKillRecord_Response>();
    for (auto& r : records) *answer->add_records() = r;
    // Set before the window opens, because opening is what sends the request.
    boss_->SetAnswer(PbID::ToUInt(M::RoadHallGetGlobalBossKillRecord), answer);
    // The probe's count carries over between openings in one test, so the wait compares with the
    // count taken here; waiting for a nonzero count would end at once on a second opening.
    const int before = clubProbe_->Count(std::string(NDCClubBoss::kOnGetClubBossKillRecord.name));
    auto* win = Open<WinChallengeClubKillRecord>("ChallengeClubRecord", "WinChallengeClubKillRecord");
    if (!win || !Pump([&] { return clubProbe_->Count(std::string(NDCClubBoss::kOnGetClubBossKillRecord.name)) > before; })) return nullptr;
    return win;
  }
  static int Drops(engine::SceneObject* row) { return row->Find("Mask/RewardGroup")->childCount(); }
};

TEST_F(KillRecordTest, RowsInTheAnswersOrderWithDropsAppearingOneByOne) {
  Enter();
  WinChallengeClubKillRecord* win = OpenRecord({Kill(kDeep, "阿远", 4), Kill(kBlaze, "Lin<b>", 0), Kill(kGreen, "Ko", 1)});
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(SentCount(ClientType::Game, M::RoadHallGetGlobalBossKillRecord), 1u);
  engine::SceneObject* group = win->_recordGroup.get();
  ASSERT_EQ(group->childCount(), 3);
  engine::SceneObject* first = group->GetChild(0);
  EXPECT_EQ(first->name(), "阿远");
  EXPECT_EQ(group->GetChild(1)->name(), "Lin<b>");
  EXPECT_EQ(TextAt(first, "WinnerNameText"), "阿远");
  EXPECT_EQ(TextAt(first, "ChallengeObjNameText"),
            Config::ClubBattleData::GetClubBattleData(kDeep)->monster_name);
  EXPECT_EQ(TextAt(first, "TimeText"), Localization::StrFormat(Text("-400721"), 1, 1,
                                                              Qz::Tools::TimeFromUnixstamp(0).ToString("t")));
  EXPECT_FALSE(win->_noKillRecordObj->activeSelf());
  // The fourth drop 0.8 s after the row: three by 0.7 s.
  EXPECT_EQ(Drops(first), 0);
  Advance(0.7);
  EXPECT_EQ(Drops(first), 3);
  // 0.7 + 0.2 = 0.9 s, past the fourth drop's 0.8 s.
  Advance(0.2);
  EXPECT_EQ(Drops(first), 4);
  EXPECT_EQ(Drops(group->GetChild(1)), 0);
  // Child 1 is the drop made with i = 1: odd, so key 100, with value 2.
  EXPECT_EQ(TextAt(first->Find("Mask/RewardGroup")->GetChild(1), "Text"),
            Localization::StrFormat(Text("-400722"), Config::PropData::GetItem(100)->prop_name(), 2));
}

// The killer is another player: the row draws their name's tags as text.
TEST_F(KillRecordTest, AKillersNameHoldingMarkupIsDrawnAsText) {
  Enter();
  WinChallengeClubKillRecord* win = OpenRecord({Kill(kDeep, engine::testing::kMarkupName, 0)});
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->_recordGroup->childCount(), 1);
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(TextAt(win->_recordGroup->GetChild(0), "WinnerNameText")));
}

TEST_F(KillRecordTest, NoRecordsShowTheTextAndUnshownRecordsAreSkippedWithALog) {
  Enter();
  WinChallengeClubKillRecord* win = OpenRecord({});
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->_noKillRecordObj->activeSelf());
  win->Close();
  ASSERT_TRUE(Pump([] { return !WindowListed("WinChallengeClubKillRecord"); }));
  // Both errors are announced before the opening that logs them.
  ExpectError("击杀记录没有击杀者");
  ExpectError("RoadHall_battle.json中无999配置");
  // The first record has no killer and the second names a boss without configuration, so of the
  // three only the last becomes a row.
  win = OpenRecord({Kill(kBlaze, nullptr, 1), Kill(999, "Ko", 1), Kill(kGreen, "Ko", 0)});
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->_recordGroup->childCount(), 1);
}

}  // namespace
}  // namespace clubtest
