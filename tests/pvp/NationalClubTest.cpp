// The shared challenge-club window on a real game connection: the rows of
// the first answer, the HP and count-down texts, the request a count-down
// makes (and the one it does not make), the first selection and scroll,
// the challenge's walk, entry and paid entry, and the reconnection
// rebuild.

#include <gtest/gtest.h>

#include <string>
#include <cmath>
#include <vector>

#include "ClubFixture.h"
#include "engine/ui/RectTransform.h"
#include "model/Club.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "ui/models/UICharacterModel.h"
#include "pvp/WinNewNationalChallengeClub.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

namespace clubtest {
namespace {

class NationalClubTest : public ClubFixture {
 protected:
  void SetUp() override {
    ClubFixture::SetUp();
    if (HasFatalFailure()) return;
    MapPath::StartRecording();
  }
  void TearDown() override {
    MapPath::StopRecording();
    ClubFixture::TearDown();
  }
  WinNewNationalChallengeClub* OpenClubs() {
    return Open<WinNewNationalChallengeClub>("NewNationalChallengeClub", "WinNewNationalChallengeClub");
  }
  // Waits until the window shows `n` rows and has chosen a club.
  bool RowsShown(WinNewNationalChallengeClub* win, size_t n) {
    return Pump([&] { return win->allClubItemObj_list.size() == n && win->curClubItem; });
  }
  std::vector<std::string> RowNames(WinNewNationalChallengeClub* win) {
    std::vector<std::string> names;
    engine::SceneObject* content = win->club_content.get();
    for (int i = 0; i < content->childCount(); ++i) names.push_back(content->GetChild(i)->name());
    return names;
  }
  std::string RowText(WinNewNationalChallengeClub* win, int32_t id, const std::string& path) {
    return TextAt(win->allClubItemObj[id].get(), path);
  }
  static std::string Countdown(int32_t minutes, int32_t seconds, const char* part) {
    return Localization::StrFormat(Text("-100544") + Text(part), minutes, seconds);
  }
  // Pushes a list answer the window did not ask for.
  void Push(std::initializer_list<Pb::CommonBossInfo> infos) {
    Deliver(ClientType::Game, M::RoadHallGetInfos, *List(infos), clubProbe_, std::string(NDCClubBoss::kOnGetClubBossInfor.name));
  }
  // The newest message box once more than `shown` boxes are up.
  MessageBox* LatestBox(size_t shown) {
    MessageBox* box = nullptr;
    Pump([&] {
      const auto& boxes = WindowManager::Instance()->_winMsgBoxs;
      return boxes.size() > shown && (box = boxes.back().get()) != nullptr;
    });
    return box;
  }
  Model::ClubIndividualChallengeData& hall() { return *me().My_ClubIndividualChallengeData; }
};

TEST_F(NationalClubTest, RowsFollowTheFirstAnswerInAscendingIdWithHitPointsAndPlayers) {
  Enter();
  AnswerList({Up(kGreen, 90000, 80000, 0), Up(kBlaze, 1234, 5000, 12), Up(kDeep, 1, 2, 5)});
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallGetInfos, 1));
  ASSERT_TRUE(RowsShown(win, 3));
  EXPECT_EQ(RowNames(win), (std::vector<std::string>{"3001", "3002", "3003"}));
  EXPECT_EQ(RowText(win, kBlaze, "Slider/Text"), Localization::StrFormat("-400729", "24.68"));
  // The bar holds at most its maximum, and so does its percentage.
  EXPECT_EQ(RowText(win, kGreen, "Slider/Text"), Localization::StrFormat("-400729", "100.00"));
  EXPECT_EQ(RowText(win, kBlaze, "challenge"), Localization::StrFormat("-400730", 12));
  EXPECT_EQ(RowText(win, kBlaze, "Lv/LvNum"), "2");
  EXPECT_FALSE(win->allClubItemObj[kBlaze]->Find("LastTime")->activeSelf());
  // Nothing near: the first row is chosen, with the club NPC's name and no
  // holder.
  EXPECT_EQ(ChosenRows(win), std::vector<std::string>{std::to_string(kBlaze)});
  EXPECT_EQ(TextAt(win->captrueState.get(), "CapturedGuild/FamilyName"), Text("-300111"));
  EXPECT_EQ(TextAt(win->captrueState.get(), "NpcName"), Text("club_npc_2195"));
  // The last-blow reward: one cell per item with a count.
  EXPECT_EQ(win->reward_item->parent()->childCount(), 3);
  // A tap on a row chooses its club.
  ASSERT_TRUE(Tap(win->allClubItemObj[kDeep].get()));
  EXPECT_EQ(ChosenRows(win), std::vector<std::string>{std::to_string(kDeep)});
  EXPECT_EQ(TextAt(win->captrueState.get(), "NpcName"), Text("club_npc_2196"));
}

TEST_F(NationalClubTest, CountdownTextsAndTheOneRequestAtZero) {
  struct Case {
    int32_t seconds;
    int32_t minutes, rest;
    const char* part;
  };
  const Case cases[] = {{130, 2, 10, "-400706"}, {71, 1, 11, "-400705"}, {600, 10, 0, "-400706"}};
  Enter();
  AnswerList({Up(kBlaze, 1, 2, 0)});
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Push({Beaten(kBlaze, c.seconds)});
    EXPECT_EQ(RowText(win, kBlaze, "LastTime"), Countdown(c.minutes, c.rest, c.part));
    EXPECT_FALSE(win->allClubItemObj[kBlaze]->Find("challenge")->activeSelf());
  }
  // Down to zero: exactly one request.
  Push({Beaten(kBlaze, 3)});
  boss_->ClearAnswer(PbID::ToUInt(M::RoadHallGetInfos));
  const size_t before = Asked();
  Advance(2.5);
  Settle();
  EXPECT_EQ(Asked(), before);
  Advance(1);
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallGetInfos, before + 1));
  Advance(3);
  Settle();
  EXPECT_EQ(Asked(), before + 1);
}

TEST_F(NationalClubTest, ABossAlreadyDueIsAskedAboutAtOnceAndKeepsItsText) {
  Enter();
  AnswerList({Up(kBlaze, 1, 2, 0)});
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 1));
  Push({Beaten(kBlaze, 71)});
  const std::string shown = RowText(win, kBlaze, "LastTime");
  ASSERT_EQ(shown, Countdown(1, 11, "-400705"));
  // The boss's return time has passed: a new request at once, before any
  // count-down step, and the count-down text as it was.
  boss_->ClearAnswer(PbID::ToUInt(M::RoadHallGetInfos));
  const size_t before = Asked();
  Push({Beaten(kBlaze, -30)});
  ASSERT_TRUE(Pump([&] { return Asked() >= before + 1; }, 24));  // within 0.8 s
  EXPECT_EQ(RowText(win, kBlaze, "LastTime"), shown);
}

TEST_F(NationalClubTest, BelowTheUnlockLevelNothingIsAsked) {
  auto row = std::make_shared<Config::UnlockPreviewData>();
  row->type = WinNewNationalChallengeClub::kUnlockRow;
  row->unlock_limt = 30;
  Enter(12);
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(row->type, row);
  AnswerList({Up(kBlaze, 1, 2, 0)});
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_NE(win, nullptr);
  Advance(1);
  Settle();
  EXPECT_EQ(Asked(), 0u);
  EXPECT_TRUE(win->allClubItemObj_list.empty());
}

TEST_F(NationalClubTest, TheLastClubNpcWithinFiveUnitsIsChosen) {
  Enter();
  PlaceNpc(kBlazeNpc, 4.9f);
  PlaceNpc(kDeepNpc, 4.0f);
  PlaceNpc(kGreenNpc, 5.0f);
  AnswerList({Up(kBlaze, 1, 2, 0), Up(kDeep, 1, 2, 0), Up(kGreen, 1, 2, 0)});
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 3));
  EXPECT_EQ(ChosenRows(win), std::vector<std::string>{std::to_string(kDeep)});
  // Three rows: the selection offsets the content by the two rows short of
  // five, past the view's end, and the scroll view springs it back: the
  // first row stands at the top of the view.
  const float h = win->club_item->GetComponent<engine::RectTransform>()->sizeDelta().y;
  ASSERT_GT(h, 0);
  EXPECT_LT(win->club_content->localPosition().y, -h);
  const auto top = [win] {
    engine::SceneObject* view = win->club_content->parent();
    return view->GetComponent<engine::RectTransform>()->GetWorldCorners()[1].y -
           win->allClubItemObj_list.front()->GetComponent<engine::RectTransform>()->GetWorldCorners()[1].y;
  };
  EXPECT_TRUE(Pump([&] { return std::fabs(top()) < 8; })) << "the first row " << top() << " below the view's top";
}

TEST_F(NationalClubTest, ChallengeTipsOffTheWorldMapWalksFromAfarAndEntersNearby) {
  Enter();
  AnswerList({Up(kBlaze, 1, 2, 0)});
  hall().ChallengeNumber = 2;
  // Off a world map.
  bosstest::TestWorld::mapType = 4;
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 1));
  win->ClickChallenge();
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-400782"));
  bosstest::TestWorld::mapType = 1;
  // The NPC is not on the map: logged, the window stays.
  ExpectError("NPC，ID：2195");
  win->ClickChallenge();
  EXPECT_TRUE(WindowListed("WinNewNationalChallengeClub"));
  // From 5 units: a walk, and the window closes; the arrival enters with the
  // road-hall kind after the window is gone.
  NPC* npc = PlaceNpc(kBlazeNpc, 5.0f);
  win->ClickChallenge();
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  ASSERT_TRUE(Pump([] { return !WindowListed("WinNewNationalChallengeClub"); }));
  EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossEnterMap), 0u);
  MapPath::Recorded().back().Arrive();
  ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossEnterMap, 1));
  const auto entered = Sent<Pb::CommonBoss_EnterMap>(ClientType::Game, M::CommonBossEnterMap);
  EXPECT_EQ(entered.back().bosstype(), 2);
  EXPECT_EQ(npc->bossid, kBlaze);
  // At 4.9 units: straight in.
  npc->gameObject()->SetPosition({4.9f, 0, 0});
  win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 1));
  win->ClickChallenge();
  EXPECT_TRUE(WaitSent(ClientType::Game, M::CommonBossEnterMap, 2));
  EXPECT_EQ(MapPath::Recorded().size(), 1u);
}

TEST_F(NationalClubTest, WithoutAttemptsThePaidEntryNeedsTwoHundredDiamonds) {
  Enter();
  AnswerList({Up(kBlaze, 1, 2, 0)});
  PlaceNpc(kBlazeNpc, 1);
  hall().ChallengeNumber = 0;
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 1));
  struct Case {
    int64_t diamonds;
    size_t entries;
  };
  for (const Case c : {Case{150, 0}, Case{199, 0}, Case{200, 1}}) {
    SCOPED_TRACE(c.diamonds);
    me().Diamond = c.diamonds;
    const size_t before = SentCount(ClientType::Game, M::CommonBossEnterMap);
    win->ClickChallenge();
    MessageBox* box = LatestBox(0);
    ASSERT_NE(box, nullptr);
    box->OnClickOK();
    Settle();
    EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossEnterMap), before + c.entries);
    // Short of diamonds: the recharge question is up instead.
    if (c.entries == 0) {
      MessageBox* recharge = LatestBox(0);
      EXPECT_NE(recharge, nullptr);
      EXPECT_NE(recharge, box);
    }
    WindowManager::Instance()->CloseAllDialog();
    Settle();
  }
}

TEST_F(NationalClubTest, TheReconnectionRebuildsOnceWithTheSameFiguresAndKeepsItsViews) {
  Enter();
  // The HUD passes the new session on to the open window.
  ASSERT_NE(OpenHud(1), nullptr);
  AnswerList({Up(kBlaze, 1, 2, 0), Up(kDeep, 1, 2, 0)});
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 2));
  ASSERT_TRUE(Pump([&] { return win->preview.PreviewBoyModel && win->preview.PreviewGirlModel; }));
  UICharacterModel* boy = win->preview.PreviewBoyModel.get();
  engine::SceneObject* firstRow = win->allClubItemObj_list.front().get();
  const size_t asked = Asked();
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  ASSERT_TRUE(Pump([&] { return win->allClubItemObj_list.size() == 2 && win->curClubItem &&
                                win->allClubItemObj_list.front().get() != firstRow; }));
  EXPECT_EQ(win->club_content->childCount(), 2);
  EXPECT_EQ(win->preview.PreviewBoyModel.get(), boy);
  EXPECT_EQ(win->preview.figuresCreated, 2);
  EXPECT_GE(Asked(), asked + 1);
  // Both answers still reach the window.
  Push({Up(kBlaze, 3, 4, 7), Up(kDeep, 1, 2, 0)});
  EXPECT_EQ(RowText(win, kBlaze, "challenge"), Localization::StrFormat("-400730", 7));
  Pb::RoadHall_GlobalDareCountChanged_Notify count;
  count.set_globaldarecount(4);
  Deliver(ClientType::Game, M::RoadHallGlobalDareCountChanged, count, clubProbe_, std::string(NDCClubBoss::kOnClubBossAttackCountChangeNotify.name));
  EXPECT_EQ(win->residualNumberText->GetComponent<engine::Text>()->text(), Localization::StrFormat("-400718", 4));
}

TEST_F(NationalClubTest, ClosingReleasesThePreview) {
  Enter();
  AnswerList({Up(kBlaze, 1, 2, 0)});
  WinNewNationalChallengeClub* win = OpenClubs();
  ASSERT_TRUE(RowsShown(win, 1));
  ASSERT_TRUE(Pump([&] { return win->preview.PreviewBoyModel && win->preview.PreviewGirlModel; }));
  engine::Ref<engine::SceneObject> camera = win->preview.uiCamera;
  engine::Ref<UICharacterModel> boy = win->preview.PreviewBoyModel;
  ASSERT_TRUE(Tap(win->close_btn.get()));
  ASSERT_TRUE(Pump([] { return !WindowListed("WinNewNationalChallengeClub"); }));
  EXPECT_FALSE(camera);
  EXPECT_FALSE(boy);
}

}  // namespace
}  // namespace clubtest
