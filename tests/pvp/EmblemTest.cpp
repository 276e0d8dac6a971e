// The club emblem window on the sample package's template and tables, with
// the player's emblems and club coin in the road-hall model: cells in id
// order with the first chosen, the bonus lines, the level-up cost and its
// three outcomes (190012, the get-way box, the top-level tip), the answer,
// the coin's underlined link and the cells' tap cycle.

#include "ClubFixture.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "model/Club.h"
#include "pvp/WinClubEmblem.h"
#include "support/WindowProbes.h"
#include "tables/BossTables.h"
#include "tables/PetTables.h"
#include "ui/windows/tips/MessageBox.h"

namespace clubtest {
namespace {

// Where to get an item, counting its openings and keeping their items.
class EmblemGetWay : public MainWin {
 public:
  static inline std::vector<std::vector<int32_t>> openings;
  void OnInit(std::any param) override {
    const auto* items = std::any_cast<std::vector<int32_t>>(&param);
    openings.push_back(items ? *items : std::vector<int32_t>{});
  }
};

class EmblemTest : public ClubFixture {
 protected:
  void RegisterTypes() override {
    ClubFixture::RegisterTypes();
    engine::ComponentRegistry::Register<EmblemGetWay>("WinGetWay");
    EmblemGetWay::openings.clear();
  }
  void Enter() {
    ClubFixture::Enter();
    using Config::ConfigManager;
    ConfigManager::Load<Config::ClubEmblemData>(false);
    ConfigManager::Load<Config::ClubEmblemLevelUpData>(false);
    ConfigManager::Load<Config::ClubEmblemPropertyData>(false);
  }
  // Opens the window over emblems 5, 2 and 9 at `levels` and waits for the
  // first choice.
  WinClubEmblem* OpenEmblems(std::map<int32_t, int32_t> levels, int64_t coin) {
    me().My_ClubIndividualChallengeData->EmblemLevleDataDic = std::move(levels);
    me().CulbCoin = coin;
    auto* win = Open<WinClubEmblem>("ClubEmblem", WinClubEmblem::kClassName);
    if (!win || !Pump([&] { return ClubEmblemSingle::CurrentEmblem.get() != nullptr; })) return nullptr;
    Advance(1.2);  // the panel's slide-in
    return win;
  }
  static std::vector<std::string> CellNames(WinClubEmblem* win) {
    std::vector<std::string> names;
    for (ClubEmblemSingle* cell : win->Cells()) names.push_back(cell->gameObject()->name());
    return names;
  }
  static std::string Line(WinClubEmblem* win, size_t k) {
    engine::SceneObject* line = win->_emblemDamageTextArray[k].get();
    return line->GetComponent<engine::Text>()->text();
  }
  static MessageBox* LastBox() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
};

TEST_F(EmblemTest, CellsStandInIdOrderWithTheirBonusLinesAndTheFirstIsChosen) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubEmblem* win = OpenEmblems({{5, 2}, {2, 0}, {9, 5}}, 350);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CellNames(win), (std::vector<std::string>{"2", "5", "9"}));
  EXPECT_TRUE(win->Cells()[0]->ChooseBorder->activeSelf());
  EXPECT_FALSE(win->Cells()[1]->ChooseBorder->activeSelf());
  // Level 0: the no-bonus line; level 2 of emblem 5 adds 250 hundredths.
  EXPECT_EQ(Line(win, 0), Localization::StrFormat(WinClubEmblem::kNoLevelText, Config::PetDepa::GetPetDepaName(2)));
  EXPECT_EQ(Line(win, 1), Localization::StrFormat(WinClubEmblem::kBonusText, Config::PetDepa::GetPetDepaName(5),
                                                  *Config::ClubEmblemPropertyData::GetPropretyName(3), "2.50"));
  EXPECT_EQ(TextAt(win->gameObject(), "BG/ChallengePanelGroup/ClubEmblemPanel/Right/Border/CompositeText"),
            Localization::StrFormat(ClubEmblemSingle::kCostText, Text("club_emblem_2"), 100));
  EXPECT_EQ(TextAt(win->gameObject(), "BG/ChallengePanelGroup/ClubEmblemPanel/Right/Border/EmblemNumText"),
            Localization::StrFormat(WinClubEmblem::kStockText, 350));
  // The top-level emblem's prompt.
  EXPECT_EQ(TextAt(win->Cells()[2]->gameObject(), "Prompt/Text"), Text(ClubEmblemSingle::kTopText));
}

TEST_F(EmblemTest, TheLevelUpSendsWhenAffordableAsksWhenShortAndTipsAtTheTop) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubEmblem* win = OpenEmblems({{5, 2}, {2, 0}, {9, 5}}, 150);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* levelUp = win->gameObject()->Find("BG/ChallengePanelGroup/ClubEmblemPanel/Right/Border/BT_Composite");
  // Emblem 2 at level 0 costs 100 for level 1: sent on every press, a
  // refused one as well.
  boss_->SetError(PbID::ToUInt(M::RoadHallAddMedalLv), 170001);
  ASSERT_TRUE(Tap(levelUp));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallAddMedalLv, 1));
  EXPECT_EQ(Sent<Pb::RoadHall_AddMedalLv>(ClientType::Game, M::RoadHallAddMedalLv)[0].medalid(), 2);
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  // The next press goes at once; its answer moves the cell, its line and
  // the cost to level 1.
  auto answer = std::make_shared<Pb::RoadHall_AddMedalLv_Response>();
  answer->set_medalid(2);
  answer->set_lv(1);
  boss_->SetAnswer(PbID::ToUInt(M::RoadHallAddMedalLv), answer);
  ASSERT_TRUE(Tap(levelUp));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallAddMedalLv, 2));
  ASSERT_TRUE(Pump([&] { return win->Cells()[0]->EmblemLevel == 1; }));
  EXPECT_EQ(TextAt(win->gameObject(), "BG/ChallengePanelGroup/ClubEmblemPanel/Right/Border/CompositeText"),
            Localization::StrFormat(ClubEmblemSingle::kCostText, Text("club_emblem_2"), 200));
  EXPECT_EQ(TextAt(win->Cells()[0]->gameObject(), "LevelText"), Localization::StrFormat(ClubEmblemSingle::kLevelText, 1));
  EXPECT_EQ(Line(win, 0), Localization::StrFormat(WinClubEmblem::kBonusText, Config::PetDepa::GetPetDepaName(2),
                                                  *Config::ClubEmblemPropertyData::GetPropretyName(2), "1.50"));
  // An answer for an emblem without a cell rewrites the first line.
  const std::string before = Line(win, 0);
  Pb::RoadHall_AddMedalLv_Response stray;
  stray.set_medalid(7);
  stray.set_lv(3);
  ExpectError("无徽章7等级3");
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::RoadHallAddMedalLv, stray, clubProbe_, std::string(NDCClubBoss::kOnEmblemLevelUp.name)));
  Settle();
  EXPECT_NE(Line(win, 0), before);
  EXPECT_EQ(Line(win, 0), "");
  // An answer's line is the bonus text of its level, also at level 0 (the
  // level-0 text belongs to the first drawing only).
  Pb::RoadHall_AddMedalLv_Response zero;
  zero.set_medalid(2);
  zero.set_lv(0);
  ExpectError("无徽章2等级0");
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::RoadHallAddMedalLv, zero, clubProbe_,
                                  std::string(NDCClubBoss::kOnEmblemLevelUp.name)));
  Settle();
  EXPECT_EQ(Line(win, 0), "");
  answer->set_lv(1);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::RoadHallAddMedalLv, *answer, clubProbe_,
                                  std::string(NDCClubBoss::kOnEmblemLevelUp.name)));
  Settle();

  // Level 2 costs 200 of the 150 held: the box, whose OK goes to get-way.
  ASSERT_TRUE(Tap(levelUp));
  ASSERT_NE(LastBox(), nullptr);
  Settle();
  EXPECT_EQ(SentCount(ClientType::Game, M::RoadHallAddMedalLv), 2u);
  LastBox()->OnClickCancel();
  Settle();

  // Emblem 9 is at the top: the tip and nothing sent.
  ClearTips();
  ASSERT_TRUE(Tap(win->Cells()[2]->gameObject()));
  ASSERT_TRUE(Tap(levelUp));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Localization::StrFormat(Text(WinClubEmblem::kTopTipText), Text("club_emblem_9")));
  EXPECT_EQ(SentCount(ClientType::Game, M::RoadHallAddMedalLv), 2u);
}

TEST_F(EmblemTest, ATapSelectsThenClosesThenReopensThePromptAndAnotherCellTakesTheChoice) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubEmblem* win = OpenEmblems({{2, 1}, {5, 2}}, 0);
  ASSERT_NE(win, nullptr);
  ClubEmblemSingle* a = win->Cells()[0];
  ClubEmblemSingle* b = win->Cells()[1];
  auto prompt = [](ClubEmblemSingle* cell) { return cell->_prompt->activeSelf(); };
  auto frame = [](ClubEmblemSingle* cell) { return cell->ChooseBorder->activeSelf(); };
  ASSERT_TRUE(Tap(a->gameObject()));
  EXPECT_TRUE(prompt(a));
  ASSERT_TRUE(Tap(b->gameObject()));
  EXPECT_FALSE(prompt(a));
  EXPECT_FALSE(frame(a));
  EXPECT_TRUE(prompt(b));
  EXPECT_TRUE(frame(b));
  EXPECT_EQ(TextAt(win->gameObject(), "BG/ChallengePanelGroup/ClubEmblemPanel/Right/Border/CompositeText"),
            Localization::StrFormat(ClubEmblemSingle::kCostText, Text("club_emblem_5"), 300));
  ASSERT_TRUE(Tap(b->gameObject()));
  EXPECT_FALSE(prompt(b));
  EXPECT_TRUE(frame(b));
  ASSERT_TRUE(Tap(b->gameObject()));
  EXPECT_TRUE(prompt(b));
}

// The stock is a link: the number's own button, with no click kind, opens
// where to get the club coin, once a tap however often the stock is drawn.
TEST_F(EmblemTest, TheStockLinkOpensWhereToGetTheCoinOnceATap) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubEmblem* win = OpenEmblems({{2, 1}}, 80);
  ASSERT_NE(win, nullptr);
  win->Invoke(WinClubEmblem::kRefreshEmblemNumber, 1);
  win->Invoke(WinClubEmblem::kRefreshEmblemNumber, 1);
  engine::SceneObject* number =
      win->gameObject()->Find("BG/ChallengePanelGroup/ClubEmblemPanel/Right/Border/EmblemNumText");
  ASSERT_NE(number, nullptr);
  EXPECT_TRUE(engine::testing::ClickKinds(number).empty());
  EXPECT_EQ(number->Find("Underline")->GetComponent<engine::Button>(), nullptr);
  ASSERT_TRUE(Tap(number));
  ASSERT_TRUE(Pump([] { return !EmblemGetWay::openings.empty(); }));
  Settle();
  EXPECT_EQ(EmblemGetWay::openings, (std::vector<std::vector<int32_t>>{{4}}));
  // A cell's tap takes no click kind either.
  EXPECT_EQ(engine::testing::ClickKinds(win->Cells()[0]->gameObject()),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
}

// The underline's count of underscores after the first: the text's width
// over one underscore's, to the nearest (halves to even), 0 without a
// width, at most 200.
TEST(EmblemLinkTest, TheUnderlineRunsUnderTheWholeNumber) {
  struct Case {
    float text, underscore;
    int count;
  };
  const Case cases[] = {{50, 10, 5}, {55, 10, 6}, {45, 10, 4}, {50, 0, 0}, {0, 10, 0}, {1e6f, 1, 200}};
  for (const Case& c : cases) EXPECT_EQ(WinClubEmblem::UnderscoreCount(c.text, c.underscore), c.count) << c.text;
}

}  // namespace
}  // namespace clubtest
