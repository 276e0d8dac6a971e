// The battle reports: rows in reverse order with their ages and sides, and
// the one read notice a close sends when a report was unread.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PvpFixture.h"
#include "boot/main/Main.h"
#include "engine/ui/RichText.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "pvp/WinDuelCenter.h"
#include "pvp/WinWarNewspaper.h"
#include "ui/localization/Localization.h"

namespace pvptest {
namespace {

namespace M = PbID::Message;

Model::ArenaBattleRecord Report(int64_t attacker, const std::string& att, const std::string& def, bool won,
                                int32_t addRank, int64_t secondsAgo, bool read) {
  Pb::ArenaBattleRecord record;
  record.set_attid(attacker);
  record.set_attname(att);
  record.set_defname(def);
  record.set_iswin(won);
  record.set_addrank(addRank);
  record.set_time(static_cast<int64_t>(std::floor(Main::ServerTime())) - secondsAgo);
  Model::ArenaBattleRecord model(record);
  model.IsRead = read;
  return model;
}

class WarNewspaperTest : public PvpTest {
 protected:
  WinWarNewspaper* OpenReports(std::vector<Model::ArenaBattleRecord> records) {
    return OpenWindow<WinWarNewspaper>("duelcenter_ui", "WarNewspaper", "WinWarNewspaper", std::any(std::move(records)));
  }
  void CloseReports(WinWarNewspaper* /*reports*/) {
    TapCorner();
    ASSERT_TRUE(Pump([] { return !WindowListed("WinWarNewspaper"); }));
    Settle();
  }
};

TEST_F(WarNewspaperTest, ReportAgesAreDaysHoursMinutesOrJustNow) {
  struct Case {
    int64_t seconds;
    std::string text;
  };
  const Case cases[] = {{2 * 86400 + 5, Localization::StrFormat("-1001430", 2)},
                        {86400, Localization::StrFormat("-1001430", 1)},
                        {86399, Localization::StrFormat("-1001431", 23)},
                        {3600, Localization::StrFormat("-1001431", 1)},
                        {3599, Localization::StrFormat("-1001432", 59)},
                        {60, Localization::StrFormat("-1001432", 1)},
                        {59, Localization::StrFormat("-1001433")},
                        {0, Localization::StrFormat("-1001433")}};
  for (const Case& c : cases) EXPECT_EQ(battleRecordGrid::AgeText(c.seconds), c.text) << c.seconds;
}

TEST_F(WarNewspaperTest, RowsStandReversedWithTheirSideAndClosingSendsOneReadNotice) {
  Enter(true);
  std::vector<Model::ArenaBattleRecord> records = {
      Report(kRole, "Ash", "Old <b>foe</b>", true, -3, 2 * 86400, true),  // the player's win, up 3
      Report(77, "Raider", "Ash", true, 2, 3600, false),                  // the player lost a defence
      Report(kRole, "Ash", "Newest", false, 0, 30, false),                // the player's loss
  };
  WinWarNewspaper* reports = OpenReports(records);
  ASSERT_NE(reports, nullptr);
  Step();
  const auto rows = reports->Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->name(), "2");
  EXPECT_EQ(rows[2]->name(), "0");
  // Newest: the player attacked and lost.
  EXPECT_EQ(TextAt(rows[0], "mid/Text"), Localization::StrFormat("-1001434", "Newest"));
  EXPECT_EQ(TextAt(rows[0], "mid/Text (1)"), Localization::StrFormat("-1001433"));
  EXPECT_FALSE(rows[0]->Find("left/Image")->activeSelf());
  EXPECT_EQ(TextAt(rows[0], "right/Text"), "<color=#be0024>--</color>");
  // The defence: the other's win is the player's loss.
  EXPECT_EQ(TextAt(rows[1], "mid/Text"), Localization::StrFormat("-1001435", "Raider"));
  EXPECT_TRUE(rows[1]->Find("left/Image (1)")->activeSelf());
  // The oldest: a win three places up; the name cannot add markup.
  EXPECT_TRUE(rows[2]->Find("left/Image")->activeSelf());
  EXPECT_TRUE(rows[2]->Find("right/Image")->activeSelf());
  EXPECT_EQ(TextAt(rows[2], "right/Text"), "<color=#4df233>3</color>");
  EXPECT_EQ(engine::RichText::StripTags(TextAt(rows[2], "mid/Text")),
            Localization::StrFormat("-1001434", "Old <\u200Bb>foe<\u200B/b>"));
  CloseReports(reports);
  EXPECT_EQ(SentCount(M::ArenaReadBattleRecord), 1u);
}

// A second close during the slide sends the read notice again and starts
// the close routine afresh: the window closes 0.5 s after the second tap.
TEST_F(WarNewspaperTest, ASecondCloseDuringTheSlideSendsTheReadNoticeAgain) {
  Enter(true);
  WinWarNewspaper* reports = OpenReports({Report(77, "Raider", "Ash", true, 2, 3600, false)});
  ASSERT_NE(reports, nullptr);
  Step();
  TapCorner();
  StepFor(0.3);
  ASSERT_TRUE(WindowListed("WinWarNewspaper"));  // still sliding out
  TapCorner();
  StepFor(0.3);
  EXPECT_TRUE(WindowListed("WinWarNewspaper"));  // 0.6 s after the first tap
  ASSERT_TRUE(Pump([] { return !WindowListed("WinWarNewspaper"); }));
  Settle();
  EXPECT_EQ(SentCount(M::ArenaReadBattleRecord), 2u);
}

// Opened from the duel centre with the player's reports all read: a battle
// that comes in while the reports are open is unread at the close.
TEST_F(WarNewspaperTest, AReportArrivingWhileOpenIsReadAtTheClose) {
  Enter(true);
  data()->battleRecords = {Report(kRole, "Ash", "A", true, 0, 10, true)};
  WinDuelCenter* center = OpenWindow<WinDuelCenter>("duelcenter_ui", "DuelCenter", "WinDuelCenter");
  ASSERT_NE(center, nullptr);
  Step();
  ASSERT_TRUE(Tap(center->WarNewspaperBtn.get()));
  WinWarNewspaper* reports = nullptr;
  ASSERT_TRUE(Pump([&] { return (reports = WindowManager::Instance()->GetWindow<WinWarNewspaper>()) != nullptr; }));
  Step();
  EXPECT_EQ(reports->Rows().size(), 1u);
  Pb::Arena_BattleRecordAdded_Notify added;
  added.mutable_record()->set_attid(77);
  added.mutable_record()->set_iswin(true);
  Deliver(M::ArenaBattleRecordAdded, added, NDCArena::kRecArenaBattleRecordAdded);
  CloseReports(reports);
  EXPECT_EQ(SentCount(M::ArenaReadBattleRecord), 1u);
}

TEST_F(WarNewspaperTest, ClosingSendsNothingWhenEveryReportWasRead) {
  Enter(true);
  for (auto records : {std::vector<Model::ArenaBattleRecord>{},
                       std::vector<Model::ArenaBattleRecord>{Report(kRole, "Ash", "A", true, 0, 10, true)}}) {
    WinWarNewspaper* reports = OpenReports(records);
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->Rows().size(), records.size());
    CloseReports(reports);
  }
  EXPECT_EQ(SentCount(M::ArenaReadBattleRecord), 0u);
}

}  // namespace
}  // namespace pvptest
