// The statistics page inside the battle window: owner tabs by the number
// of owners, shares of absolute sums (past 100 % when signs differ), zero totals,
// a destroyed pet's row, and a redraw on every HP update.
#include "WinBattleFixture.h"
#include "battle/FightCharacter.h"
#include "battle/window/WinDPS.h"
#include "model/Team.h"
#include "net/Messenger.h"
#include "protocol/ids/BattleIds.h"
#include "engine/ui/Slider.h"
#include "qz/Format.h"

namespace maptest {
namespace {

class DpsTest : public WinBattleTest {
 protected:
  void TearDown() override {
    if (Model::User::Me) Model::User::Me->m_TeamInfoData = nullptr;
    WinBattleTest::TearDown();
  }
  void Mates(const std::vector<int64_t>& ids) {
    Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
    for (int64_t id : ids) {
      auto mate = std::make_shared<Model::TeamInfo::TeamMember>();
      mate->TeammateID = id;
      Model::User::Me->m_TeamInfoData->RecordTeammateSimpleInforDic[id] = mate;
    }
  }
  WinDPS* Page() {
    WinDPS* page = Win() ? Win()->GetWinPlug<WinDPS>() : nullptr;
    return page && page->winBattle ? page : nullptr;
  }
  static SceneObject* Tab(const char* name) { return Node(std::string("offset/left/DPSPanel/DPS/bottomgroup/") + name); }
  static std::string PageLabel(const std::string& path) { return Label("offset/left/DPSPanel/DPS/" + path); }
  std::vector<SceneObject*> Rows() {
    std::vector<SceneObject*> rows;
    for (const auto& [id, row] : Page()->petsInfo) rows.push_back(row.get());
    return rows;
  }
  void Start(const std::vector<Pb::Battle_UnitData>& units) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Units(units));
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_TRUE(PumpStill([&] { return Page() != nullptr; }));
    // The page builds when the player first opens it.
    EXPECT_TRUE(Page()->MyTeamPetFormation.empty());
    ASSERT_TRUE(ui().Tap(Node("offset/left/DPS")));
    ASSERT_TRUE(PumpStill([&] { return !Page()->petsInfo.empty(); }, 10));
  }
};

// Owner tabs: none without team mates; "teammate2" only with three owners.
TEST_F(DpsTest, OwnerTabsFollowTheNumberOfOwners) {
  const std::vector<std::pair<std::vector<int64_t>, std::vector<bool>>> cases = {
      {{}, {false, false, false, false}}, {{kOther}, {true, true, false, true}}, {{kOther, 20003}, {true, true, true, true}}};
  for (const auto& [mates, shown] : cases) {
    SCOPED_TRACE(mates.size());
    Mates(mates);
    std::vector<Pb::Battle_UnitData> units{Unit(1, 2, kRoleId), Unit(9, 2, 30000)};
    for (size_t i = 0; i < mates.size(); ++i) units.push_back(Unit(2 + static_cast<int64_t>(i), 2, mates[i]));
    ASSERT_NO_FATAL_FAILURE(Start(units));
    EXPECT_EQ(Page()->group.size(), mates.size() + 1);
    EXPECT_EQ(Page()->MyTeamPetFormation.size(), mates.size() + 1);  // the enemy's pet is not listed
    const char* tabs[] = {"me", "teammate1", "teammate2", "all"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(Tab(tabs[i])), shown[i]) << tabs[i];
    Quit();
  }
}

// Zero totals read "0.0%"; negative records show absolute values; a record
// and a sum of opposite signs read past 100 %; every HP update redraws; a
// destroyed pet keeps its row.
TEST_F(DpsTest, SharesReadAbsoluteSumsAndEveryUpdateRedraws) {
  Mates({kOther});
  ASSERT_NO_FATAL_FAILURE(Start({Unit(1, 2, kRoleId), Unit(2, 2, kOther)}));
  Page()->OnShowType();
  for (SceneObject* row : Rows()) EXPECT_EQ(row->Find("percent")->GetComponent<engine::Text>()->text(), "0.0%");
  FightCharacter* mine = BattleUnits::GetFightCharacter(1);
  FightCharacter* theirs = BattleUnits::GetFightCharacter(2);
  mine->DataRecods[0] = -300;
  theirs->DataRecods[0] = 100;
  Messenger::Broadcast(FightCharacter::kUnitHPUpdate, static_cast<Character*>(mine));
  // |-300| of |-200|.
  EXPECT_EQ(Rows()[0]->Find("percent")->GetComponent<engine::Text>()->text(), "150.0%");
  EXPECT_EQ(Rows()[1]->Find("percent")->GetComponent<engine::Text>()->text(), "50.0%");
  EXPECT_NE(PageLabel("desc/Text").find("150.0%"), std::string::npos);
  // The bar itself stops at full.
  EXPECT_FLOAT_EQ(Rows()[0]->Find("progress")->GetComponent<engine::Slider>()->value(), 1.0f);
  Page()->OnShowType();
  EXPECT_EQ(Rows()[0]->Find("percent")->GetComponent<engine::Text>()->text(), "300");
  EXPECT_NE(PageLabel("desc/Text").find("300"), std::string::npos);
  Page()->OnAll();
  EXPECT_NE(PageLabel("desc/Text").find("200"), std::string::npos);

  Pb::Fight_UnitDestroy destroy;
  destroy.add_ids(2);
  Push(M::BattleUnitDestroy, destroy);
  ASSERT_TRUE(PumpStill([&] { return BattleUnits::GetFightCharacter(2) == nullptr; }));
  StepFrames(2);
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_NE(Rows()[1], nullptr);
  Messenger::Broadcast(FightCharacter::kUnitHPUpdate, static_cast<Character*>(mine));
  EXPECT_NE(PageLabel("desc/Text").find("300"), std::string::npos);
}

// Shares of absolute sums: 0 for a zero total, past 1 when the pet's value
// passes the sum's, and their text grouped in thousands.
TEST(DpsPercentTest, SharesPassAHundredPercentWhenSignsDiffer) {
  struct Case {
    int64_t own, total;
    const char* text;
  };
  const Case cases[] = {{0, 0, "0.0%"},        {300, 0, "0.0%"},          {100, 200, "50.0%"},
                        {300, 200, "150.0%"},  {300, 100, "300.0%"},      {15, 1, "1,500.0%"},
                        {123456, 1, "12,345,600.0%"}, {1, 3, "33.3%"},    {200, 200, "100.0%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    const float share = WinDPS::Share(c.own, c.total);
    EXPECT_FLOAT_EQ(share, c.total == 0 ? 0.0f : static_cast<float>(c.own) / static_cast<float>(c.total));
    std::string text;
    WinDPS::AppendPercent(text, share);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text, Qz::Format("{0:N1}%", share * 100.0f));
  }
}

// The share's text is the general formatter's "{0:N1}%" of the percentage,
// ties (exact binary values such as 12.25) rounded away from zero.
TEST(DpsPercentTest, WritesTheGeneralFormattersOneDecimalPercentage) {
  std::vector<float> shares = {0, 1, 0.5f, 0.1225f, 0.1275f, 0.99949f, 0.9995f, 1e-7f, 0.00049f, 0.0005f, 1.0f / 3};
  for (int k = 0; k <= 4000; ++k) shares.push_back(static_cast<float>(k) / 4000);  // every quarter tenth
  for (int k = 0; k <= 997; ++k) shares.push_back(static_cast<float>(k) / 997);
  for (int k = 1; k <= 2000; ++k) shares.push_back(static_cast<float>(k) * 7.77f);  // past 100 %, grouped
  for (float share : shares) {
    std::string text = "x";
    WinDPS::AppendPercent(text, share);
    EXPECT_EQ(text, "x" + Qz::Format("{0:N1}%", share * 100.0f)) << share;
  }
  // Exact ties: n.25 % reads n.3 %.
  int ties = 0;
  for (int n = 0; n < 100; ++n) {
    const float share = (static_cast<float>(n) + 0.25f) / 100;
    if (share * 100.0f != static_cast<float>(n) + 0.25f) continue;
    ++ties;
    std::string text;
    WinDPS::AppendPercent(text, share);
    EXPECT_EQ(text, std::to_string(n) + ".3%");
    EXPECT_EQ(text, Qz::Format("{0:N1}%", share * 100.0f));
  }
  EXPECT_GT(ties, 10);
}

}  // namespace
}  // namespace maptest
