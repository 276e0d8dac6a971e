// The club challenge lists and their boss cells, opened by class name as
// their own cells open them: the cells of the national answer in
// ascending id with their HP, challengers and count-downs (and the one
// request a count-down makes), later answers refreshing only the cells
// they name, the tint and the challenge next to or away from the club NPC,
// the paid entry, the level mask, and the personal cells' faces, sweep,
// count notices and the walk that brings the list back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClubFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/Club.h"
#include "model/User.h"
#include "pvp/WinChallengeClubLists.h"
#include "pvp/WinChallengeInforSingle.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

namespace clubtest {
namespace {

class ClubListTest : public ClubFixture {
 protected:
  void SetUp() override {
    ClubFixture::SetUp();
    if (HasFatalFailure()) return;
    MapPath::StartRecording();
  }
  // Enters at `level` with the server's road-hall record `hall`, the three
  // club NPCs far away.
  void EnterAmongClubs(int32_t level, std::optional<Pb::UserRoadHallData> hall = std::nullopt) {
    Enter(level, std::move(hall));
    for (int64_t id : {kBlazeNpc, kDeepNpc, kGreenNpc}) PlaceNpc(id, 20);
  }
  static NPC* Npc(int64_t id, float distance) {
    NPC* npc = CharacterManager::Singleton().GetNpcById(id);
    npc->gameObject()->SetPosition({distance, 0, 0});
    return npc;
  }
  void TearDown() override {
    MapPath::StopRecording();
    ClubFixture::TearDown();
  }
  WinNationalChallengeClub* OpenNational(size_t cells) {
    auto* win = Open<WinNationalChallengeClub>("NationalChallengeClub", "WinNationalChallengeClub");
    if (win && !Pump([&] { return win->Cells().size() == cells && !TextAt(win->gameObject(), "BG/EmblemNumText").empty(); }))
      return nullptr;
    return win;
  }
  WinPersonalChallengeClub* OpenPersonal(size_t cells) {
    auto* win = Open<WinPersonalChallengeClub>("PersonalChallengeClub", "WinPersonalChallengeClub");
    if (win && !Pump([&] { return win->Cells().size() == cells; })) return nullptr;
    // The panel slides in for a second.
    Advance(1.1);
    return win;
  }
  template <class W>
  static std::vector<int32_t> Ids(W* win) {
    std::vector<int32_t> ids;
    for (WinChallengeInforSingle* cell : win->Cells()) ids.push_back(cell->BossID());
    return ids;
  }
  template <class W>
  static WinChallengeInforSingle* CellOf(W* win, int32_t id) {
    for (WinChallengeInforSingle* cell : win->Cells())
      if (cell->BossID() == id) return cell;
    return nullptr;
  }
  static std::string At(WinChallengeInforSingle* cell, const std::string& path) {
    return TextAt(cell->gameObject(), path);
  }
  static float X(const engine::Ref<engine::SceneObject>& node) {
    return node->GetComponent<engine::RectTransform>()->localPosition().x;
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& node) { return node && node->activeSelf(); }
  // The faces of a cell: which buttons and state panels show.
  static std::string Faces(WinChallengeInforSingle* cell) {
    std::string faces;
    for (int i = 0; i < 3; ++i) faces += Shown(cell->buttons[i]) ? 'B' : '-';
    faces += ' ';
    for (int i = 0; i < 3; ++i) faces += Shown(cell->statePanels[i]) ? 'P' : '-';
    return faces;
  }
  static int NoSweepCopies(WinChallengeInforSingle* cell) {
    engine::SceneObject* group = cell->buttons[0]->parent();
    int n = 0;
    for (int i = 0; i < group->childCount(); ++i) n += group->GetChild(i)->name() == WinChallengeInforSingle::kNoSweepName;
    return n;
  }
  static engine::Color Tint(WinChallengeInforSingle* cell) {
    return cell->gameObject()->GetComponent<engine::Image>()->color();
  }
  void Push(std::initializer_list<Pb::CommonBossInfo> infos) {
    Deliver(ClientType::Game, M::RoadHallGetInfos, *List(infos), clubProbe_, std::string(NDCClubBoss::kOnGetClubBossInfor.name));
  }
  using Boss = fixtures::BossScript::PersonalBoss;
  static Pb::UserRoadHallData Hall(int32_t shared, std::initializer_list<Boss> bosses) {
    return fixtures::BossScript::RoadHall(shared, bosses);
  }
  Model::ClubIndividualChallengeData& hall() { return *me().My_ClubIndividualChallengeData; }
  MessageBox* LatestBox() {
    MessageBox* box = nullptr;
    Pump([&] {
      const auto& boxes = WindowManager::Instance()->_winMsgBoxs;
      return !boxes.empty() && (box = boxes.back().get()) != nullptr;
    });
    return box;
  }
};

TEST_F(ClubListTest, NationalCellsInAscendingIdWithHitPointsAndLaterAnswersRefreshOnlyTheirCells) {
  EnterAmongClubs(30, Hall(3, {}));
  AnswerList({Up(kGreen, 80000, 80000, 0), Up(kBlaze, 1234, 5000, 12), Up(kDeep, 1, 2, 5)});
  WinNationalChallengeClub* win = OpenNational(3);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Asked(), 1u);
  EXPECT_EQ(Ids(win), (std::vector<int32_t>{kBlaze, kDeep, kGreen}));
  WinChallengeInforSingle* blaze = CellOf(win, kBlaze);
  EXPECT_EQ(blaze->gameObject()->name(), "3001");
  EXPECT_EQ(At(blaze, "ChallengeState/Fight/HpText"), Localization::StrFormat(Text("-400729"), "24.68"));
  EXPECT_EQ(At(blaze, "ChallengeState/Fight/ChallengeText"), Localization::StrFormat(Text("-400730"), 12));
  EXPECT_EQ(At(blaze, "NameText"), Localization::StrFormat(Text("-400723"), Text("club_hall_1"), Text("club_npc_2195")));
  EXPECT_EQ(Faces(blaze), "B-- P--");
  EXPECT_EQ(TextAt(win->gameObject(), "BG/ResidualNumberText"), Localization::StrFormat(Text("-400718"), 3));
  EXPECT_EQ(TextAt(win->gameObject(), "BG/EmblemNumText"), Localization::StrFormat(Text("-400720"), 1));
  // The last-blow reward: one cell per item with a count.
  EXPECT_GT(blaze->rewardGroup->childCount(), 0);

  // A later answer without the deep boss and with an unknown one; hit
  // points above the maximum show as the slider holds them, full.
  Push({Up(kBlaze, 2500, 5000, 3), Up(kGreen, 3, 2, 0), Up(9999, 1, 1, 0)});
  EXPECT_EQ(At(blaze, "ChallengeState/Fight/HpText"), Localization::StrFormat(Text("-400729"), "50.00"));
  EXPECT_EQ(At(CellOf(win, kGreen), "ChallengeState/Fight/HpText"), Localization::StrFormat(Text("-400729"), "100.00"));
  EXPECT_EQ(At(CellOf(win, kDeep), "ChallengeState/Fight/ChallengeText"), Localization::StrFormat(Text("-400730"), 5));
  EXPECT_EQ(win->Cells().size(), 3u);

  // The shared attempts notice.
  Pb::RoadHall_GlobalDareCountChanged_Notify notice;
  notice.set_globaldarecount(1);
  Deliver(ClientType::Game, M::RoadHallGlobalDareCountChanged, notice, clubProbe_, std::string(NDCClubBoss::kOnClubBossAttackCountChangeNotify.name));
  EXPECT_EQ(TextAt(win->gameObject(), "BG/ResidualNumberText"), Localization::StrFormat(Text("-400718"), 1));
}

TEST_F(ClubListTest, AReconnectionRebuildsTheNationalCellsAndKeepsTheirHandlers) {
  EnterAmongClubs(30, Hall(1, {}));
  AnswerList({Up(kBlaze, 1, 2, 0), Up(kDeep, 1, 2, 0)});
  WinNationalChallengeClub* win = OpenNational(2);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* first = win->Cells().front()->gameObject();
  const size_t asked = Asked();
  win->gameObject()->SendMessage(WinNationalChallengeClub::kLoginFromDisconnection);
  // Asked again, then once more by the rebuilt list's first frame.
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallGetInfos, asked + 2));
  ASSERT_TRUE(Pump([&] { return win->Cells().size() == 2 && win->Cells().front()->gameObject() != first; }));
  Settle();
  EXPECT_EQ(win->Cells().size(), 2u);
  // The answers still reach the rebuilt cells.
  Push({Up(kBlaze, 1, 4, 7)});
  EXPECT_EQ(At(CellOf(win, kBlaze), "ChallengeState/Fight/ChallengeText"), Localization::StrFormat(Text("-400730"), 7));
}

TEST_F(ClubListTest, BelowTheUnlockLevelTheNationalListAsksNothing) {
  auto row = std::make_shared<Config::UnlockPreviewData>();
  row->type = WinNationalChallengeClub::kUnlockRow;
  row->unlock_limt = 30;
  EnterAmongClubs(12);
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(row->type, row);
  AnswerList({Up(kBlaze, 1, 2, 0)});
  auto* win = Open<WinNationalChallengeClub>("NationalChallengeClub", "WinNationalChallengeClub");
  ASSERT_NE(win, nullptr);
  Advance(1);
  Settle();
  EXPECT_EQ(Asked(), 0u);
  EXPECT_TRUE(win->Cells().empty());
}

TEST_F(ClubListTest, CountdownTextsAskOnceAtZeroAndADueBossAsksEachSecondUntilItIsBack) {
  struct Case {
    int32_t seconds;
    int32_t minutes, rest;
    const char* part;
  };
  const Case cases[] = {{70, 1, 10, "-400706"}, {71, 1, 11, "-400705"}, {130, 2, 10, "-400706"}, {600, 10, 0, "-400706"}};
  EnterAmongClubs(30);
  AnswerList({Up(kBlaze, 1, 2, 0)});
  WinNationalChallengeClub* win = OpenNational(1);
  ASSERT_NE(win, nullptr);
  WinChallengeInforSingle* cell = CellOf(win, kBlaze);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Push({Beaten(kBlaze, c.seconds)});
    EXPECT_EQ(At(cell, "ChallengeState/Wait/TimeText"), Localization::StrFormat(Text(c.part), c.minutes, c.rest));
    EXPECT_EQ(Faces(cell), "--B --P");
  }
  // Down to zero: exactly one request while the list is open (the boss is
  // back in 3 or 4 whole seconds, as the server clock moves on meanwhile).
  Push({Beaten(kBlaze, 4)});
  boss_->ClearAnswer(PbID::ToUInt(M::RoadHallGetInfos));
  const size_t before = Asked();
  Advance(2.5);
  Settle();
  EXPECT_EQ(Asked(), before);
  Advance(2);
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallGetInfos, before + 1));
  Advance(3);
  Settle();
  EXPECT_EQ(Asked(), before + 1);

  // A boss already due: the cell asks again on the count-down's next step,
  // not at once on the answer.
  const size_t due = Asked();
  AnswerList({Beaten(kBlaze, -30)});
  Push({Beaten(kBlaze, -30)});
  Advance(0.5);
  Settle();
  EXPECT_EQ(Asked(), due);
  // While the server keeps answering so, the cell keeps asking, once a
  // second at most: each answer starts a fresh step.
  ASSERT_TRUE(Pump([&] { return Asked() >= due + 4; }, 300));
  const size_t stepping = Asked();
  Settle(90);  // 3 s
  EXPECT_LE(Asked(), stepping + 4);
  EXPECT_EQ(Faces(cell), "--B --P");
  // The server has the boss back a few seconds late: the cell shows it, and
  // asks no more.
  AnswerList({Up(kBlaze, 1, 4, 2)});
  ASSERT_TRUE(Pump([&] { return Faces(cell) == "B-- P--"; }, 120));
  EXPECT_EQ(At(cell, "ChallengeState/Fight/HpText"), Localization::StrFormat(Text("-400729"), "25.00"));
  const size_t back = Asked();
  Settle(90);
  EXPECT_EQ(Asked(), back);
}

TEST_F(ClubListTest, ANationalCellIsTintedNearItsNpcAndChallengesThereOrWalksFirst) {
  EnterAmongClubs(30, Hall(2, {}));
  NPC* npc = Npc(kBlazeNpc, 4.9f);
  AnswerList({Up(kBlaze, 1, 2, 0)});
  WinNationalChallengeClub* win = OpenNational(1);
  ASSERT_NE(win, nullptr);
  WinChallengeInforSingle* cell = CellOf(win, kBlaze);
  const engine::Color tinted = Tint(cell);
  EXPECT_NEAR(tinted.g, 163 / 255.f, 1e-3);
  EXPECT_NEAR(tinted.b, 146 / 255.f, 1e-3);
  // Off a world map only the tip.
  bosstest::TestWorld::mapType = 4;
  ASSERT_TRUE(Tap(cell->buttons[WinChallengeInforSingle::kChallenge].get()));
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-400782"));
  bosstest::TestWorld::mapType = 1;
  // At 4.9 units: straight in.
  ASSERT_TRUE(Tap(cell->buttons[WinChallengeInforSingle::kChallenge].get()));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossEnterMap, 1));
  EXPECT_EQ(Sent<Pb::CommonBoss_EnterMap>(ClientType::Game, M::CommonBossEnterMap)[0].bosstype(), 2);
  EXPECT_TRUE(MapPath::Recorded().empty());

  // At 5 units: white, and a walk that closes the list; the arrival enters.
  npc->gameObject()->SetPosition({5.0f, 0, 0});
  Push({Up(kBlaze, 1, 2, 0)});
  EXPECT_EQ(Tint(cell).g, 1.f);
  ASSERT_TRUE(Tap(cell->buttons[WinChallengeInforSingle::kChallenge].get()));
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  ASSERT_TRUE(Pump([] { return !WindowListed("WinNationalChallengeClub"); }));
  EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossEnterMap), 1u);
  MapPath::Recorded().back().Arrive();
  EXPECT_TRUE(WaitSent(ClientType::Game, M::CommonBossEnterMap, 2));
}

TEST_F(ClubListTest, AWalkToABeatenBossReopensTheNationalList) {
  EnterAmongClubs(30);
  Npc(kBlazeNpc, 8);
  AnswerList({Beaten(kBlaze, 100)});
  WinNationalChallengeClub* win = OpenNational(1);
  ASSERT_NE(win, nullptr);
  // The button shows in state 1 only; the cell kept state 2 for its walk.
  CellOf(win, kBlaze)->ClickChallenge();
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  ASSERT_TRUE(Pump([] { return !WindowListed("WinNationalChallengeClub"); }));
  MapPath::Recorded().back().Arrive();
  EXPECT_TRUE(Pump([] { return WindowListed("WinNationalChallengeClub"); }));
  EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossEnterMap), 0u);
}

TEST_F(ClubListTest, WithoutSharedAttemptsThePaidEntryNeedsTwoHundredDiamonds) {
  EnterAmongClubs(30, Hall(0, {}));
  Npc(kBlazeNpc, 1);
  AnswerList({Up(kBlaze, 1, 2, 0)});
  WinNationalChallengeClub* win = OpenNational(1);
  ASSERT_NE(win, nullptr);
  WinChallengeInforSingle* cell = CellOf(win, kBlaze);
  for (const auto& [diamonds, entries] : {std::pair<int64_t, size_t>{199, 0}, {200, 1}}) {
    SCOPED_TRACE(diamonds);
    me().Diamond = diamonds;
    const size_t before = SentCount(ClientType::Game, M::CommonBossEnterMap);
    cell->ClickChallenge();
    MessageBox* box = LatestBox();
    ASSERT_NE(box, nullptr);
    box->OnClickOK();
    Settle();
    EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossEnterMap), before + entries);
    if (entries == 0) { EXPECT_NE(LatestBox(), box) << "the recharge question is up"; }
    WindowManager::Instance()->CloseAllDialog();
    Settle();
  }
}

TEST_F(ClubListTest, PersonalCellsFromTheServersRecordTheirFacesAndTheLevelMask) {
  // At level 12: the green club needs level 20.
  EnterAmongClubs(12, Hall(0, {{kGreen, false, 2}, {kBlaze, true, 0}, {kDeep, true, 1}}));
  WinPersonalChallengeClub* win = OpenPersonal(3);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Ids(win), (std::vector<int32_t>{kBlaze, kDeep, kGreen}));
  struct Case {
    int32_t id;
    std::string faces;
    const char* path;
    std::string text;
    int noSweep;
    bool masked;
  };
  const Case cases[] = {
      {kBlaze, "--B -P-", "ChallengeState/Sweep/SweepText", Text("-400726"), 1, false},
      {kDeep, "BB- -P-", "ChallengeState/Sweep/SweepText", Localization::StrFormat(Text("-400725"), 1), 0, false},
      {kGreen, "--- P--", "ChallengeState/Fight/ChallengeText", Localization::StrFormat(Text("-400725"), 2), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WinChallengeInforSingle* cell = CellOf(win, c.id);
    ASSERT_NE(cell, nullptr);
    // The cells hold the model's own records.
    EXPECT_EQ(cell->PersonalClubBossChallengeData().get(), hall().ClubBossDataDic.Get(c.id).get());
    EXPECT_EQ(Faces(cell), c.faces);
    EXPECT_EQ(At(cell, c.path), c.text);
    EXPECT_EQ(NoSweepCopies(cell), c.noSweep);
    EXPECT_EQ(Shown(cell->levelMask), c.masked);
  }
  // Challenge and sweep stand side by side.
  EXPECT_EQ(X(CellOf(win, kDeep)->buttons[WinChallengeInforSingle::kChallenge]), -55);
  EXPECT_EQ(X(CellOf(win, kDeep)->buttons[WinChallengeInforSingle::kSweep]), 55);
  EXPECT_EQ(X(CellOf(win, kBlaze)->buttons[WinChallengeInforSingle::kUnavailable]), -55);
  EXPECT_EQ(X(CellOf(win, kBlaze)->noSweep), 55);
}

TEST_F(ClubListTest, APersonalSweepOpensTheResultAndItsCountsReachTheCells) {
  EnterAmongClubs(12, Hall(0, {{kBlaze, true, 2}, {kDeep, false, 1}}));
  WinPersonalChallengeClub* win = OpenPersonal(2);
  ASSERT_NE(win, nullptr);
  WinChallengeInforSingle* blaze = CellOf(win, kBlaze);
  auto answer = std::make_shared<Pb::RoadHall_SweepSingleBoss_Response>();
  answer->set_bossid(kBlaze);
  answer->set_count(0);
  boss_->SetAnswer(PbID::ToUInt(M::RoadHallSweepSingleBoss), answer);
  // Each press before the answer sends.
  ASSERT_TRUE(Tap(blaze->buttons[WinChallengeInforSingle::kSweep].get()));
  blaze->ClickSweep();
  ASSERT_TRUE(Pump([] { return WindowListed("WinSweepOver"); }));
  Settle();
  const auto sent = Sent<Pb::RoadHall_SweepSingleBoss>(ClientType::Game, M::RoadHallSweepSingleBoss);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].bossid(), kBlaze);
  // Count 0 on a beaten boss: the no-sweep layout; each count of 0 that
  // reaches the cell (the two answers, then the notice) makes one more copy
  // of the no-sweep face, the latest shown.
  EXPECT_EQ(At(blaze, "ChallengeState/Sweep/SweepText"), Text("-400726"));
  EXPECT_EQ(Faces(blaze).substr(0, 3), "--B");
  EXPECT_EQ(NoSweepCopies(blaze), 2);
  Pb::RoadHall_SingleBossCountChanged_Notify notice;
  (*notice.mutable_singlebosscount())[kBlaze] = 0;
  (*notice.mutable_singlebosscount())[9999] = 4;
  Deliver(ClientType::Game, M::RoadHallSingleBossCountChanged, notice, clubProbe_,
          std::string(NDCClubBoss::kOnIndividualClubBossAttackCountChange.name));
  EXPECT_EQ(NoSweepCopies(blaze), 3);
  EXPECT_TRUE(Shown(blaze->noSweep));
  // No attempt left: the sweep sends nothing.
  blaze->ClickSweep();
  Settle();
  EXPECT_EQ(SentCount(ClientType::Game, M::RoadHallSweepSingleBoss), 2u);
}

TEST_F(ClubListTest, APersonalChallengeAttacksNearbyTipsWithoutAttemptsAndReopensAfterAWalk) {
  EnterAmongClubs(12, Hall(0, {{kBlaze, false, 0}}));
  NPC* npc = Npc(kBlazeNpc, 2);
  WinPersonalChallengeClub* win = OpenPersonal(1);
  ASSERT_NE(win, nullptr);
  WinChallengeInforSingle* cell = CellOf(win, kBlaze);
  // Not beaten: full HP and the challenge button.
  EXPECT_EQ(Faces(cell), "B-- P--");
  EXPECT_EQ(At(cell, "ChallengeState/Fight/HpText"), Text("-400727"));
  // Not yet beaten: the challenge button stays without an attempt.
  ASSERT_TRUE(Tap(cell->buttons[WinChallengeInforSingle::kChallenge].get()));
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-300369"));
  // From afar: the walk closes the list and its end brings it back.
  npc->gameObject()->SetPosition({9, 0, 0});
  cell->ClickChallenge();
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  ASSERT_TRUE(Pump([] { return !WindowListed("WinPersonalChallengeClub"); }));
  MapPath::Recorded().back().Arrive();
  ASSERT_TRUE(Pump([] { return WindowListed("WinPersonalChallengeClub"); }));
  EXPECT_EQ(SentCount(ClientType::Game, M::RoadHallAttackSingleBoss), 0u);
  // With an attempt, next to the NPC: the attack, and its answer closes the list.
  hall().ClubBossDataDic.Get(kBlaze)->TodayChallengeNumber = 1;
  npc->gameObject()->SetPosition({2, 0, 0});
  win = OpenPersonal(1);
  ASSERT_NE(win, nullptr);
  CellOf(win, kBlaze)->ClickChallenge();
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallAttackSingleBoss, 1));
  EXPECT_EQ(Sent<Pb::RoadHall_AttackSingleBoss>(ClientType::Game, M::RoadHallAttackSingleBoss)[0].bossid(), kBlaze);
  EXPECT_TRUE(Pump([] { return !WindowListed("WinPersonalChallengeClub"); }));
}

}  // namespace
}  // namespace clubtest
