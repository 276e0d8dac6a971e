// [home][WinApplyChat] The HUD's notification row as the client adds it:
// counters, count-downs, the family battle's close, the flying-mount offer,
// the world-level seal against the skip box's day of the month, the activity hand-over
// and the arena tap that closes the row.
#include <gtest/gtest.h>

#include <limits>

#include "boot/main/Main.h"
#include "home/ApplyChatActivity.h"
#include "home/HomeRowTest.h"
#include "home/WinWorldGrade.h"
#include "protocol/activity/NDCActivity.h"
#include "ui/localization/Localization.h"
#include "model/Arena.h"
#include "model/DynamicActivity.h"
#include "model/Friend.h"
#include "model/Gashapon.h"
#include "model/ReRecharge.h"
#include "model/Team.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/common/player_notices.pb.h"
#include "qz/Tools.h"
#include "social/chat/RegisterChat.h"
#include "social/friends/RegisterFriends.h"

namespace {

using engine::SceneObject;
using homerow::BattleTimesDouble;

// Each test takes the row from Row(), which gives null when the HUD has none, so it is asserted
// before use. The row is then driven in one of two ways, by a Messenger broadcast or by Invoke
// with a view-call name, and the result is read from the active state and text of its scene nodes.
class ApplyChatTest : public homerow::HomeRowTest {};

TEST_F(ApplyChatTest, TheHudAddsTheRowUnderItsMessageAnchor) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->gameObject()->parent(), WinHome::OpenedHome->_messageUIPos.get());
  // Hiding the HUD hides the row's content, showing brings it back.
  WinHome::OpenedHome->ControlHomeActive(false, false);
  EXPECT_FALSE(row->bg->activeSelf());
  WinHome::OpenedHome->ControlHomeActive(true, false);
  EXPECT_TRUE(row->bg->activeSelf());
}

TEST_F(ApplyChatTest, CountersHideBelowOneAndShowTheirCount) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  auto& me = *Model::User::Me;
  // The records are made only when missing, so that the two references below have dictionaries to
  // bind to.
  if (!me.m_TeamInfoData) me.m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  if (!me.m_FriendsData) me.m_FriendsData = std::make_shared<Model::FriendsData>();
  auto& applications = me.m_TeamInfoData->RecordTeamApplyReqInforDic;
  auto& requests = me.m_FriendsData->friendApplyReqs;
  struct Step {
    int team;
    int friends;
  };
  // The two counts differ in the first step, so a button showing the other's count would fail. The
  // zeros come after a shown state to prove the buttons hide again, and 1 is the lowest count that
  // shows.
  for (const Step step : {Step{3, 2}, Step{0, 0}, Step{1, 1}}) {
    SCOPED_TRACE(step.team);
    applications.clear();
    requests.clear();
    // The values stay null because the count alone is under test; distinct keys from 0 make the
    // dictionary's size equal the step's number.
    for (int i = 0; i < step.team; ++i) applications[i] = nullptr;
    for (int i = 0; i < step.friends; ++i) requests[i] = nullptr;
    // The dictionaries were edited in place, so the broadcasts are what tells the row to count
    // again. They must follow both fills.
    Messenger::Broadcast(GlobalEvent_Type::消息通知_队伍申请);
    Messenger::Broadcast(GlobalEvent_Type::消息通知_好友申请);
    SceneObject* team = RowNode(row, "btn_team");
    SceneObject* friends = RowNode(row, "btn_friend_add");
    EXPECT_EQ(Shown(team), step.team > 0);
    EXPECT_EQ(Shown(friends), step.friends > 0);
    // The text is compared only for a shown button; what a hidden one still reads is left open.
    if (step.team > 0) {
      EXPECT_EQ(TextAt(team->Find("text")), std::to_string(step.team));
    }
    if (step.friends > 0) {
      EXPECT_EQ(TextAt(friends->Find("text")), std::to_string(step.friends));
    }
  }
}

// A time-limited open or close notice of one kind.
template <class Record>
Record Notice(int32_t type) {
  Record record;
  // Needs nothing of the record but set_type, which is why one helper serves both the open and the
  // closed notice.
  record.set_type(type);
  return record;
}

TEST_F(ApplyChatTest, CountDownsReadDaysHoursOrMinutesAndEndBelowOneSecond) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  SceneObject* battle = RowNode(row, "familyBattle");
  struct Case {
    double left;
    const char* shown;  // none: hidden and forgotten
  };
  // The half seconds leave room for the 0.3 s wait: 3600.5 falls to about 3600.2 and still reads
  // as one hour, while 3599.5 falls to about 3599.2 and reads 59:59. 90000.5 is just over the
  // 86400 s of a day. 0.5 falls to about 0.2, below one second, and ends the count-down.
  const Case cases[] = {{90000.5, "1天"}, {3600.5, "1小时"}, {3599.5, "59:59"}, {61.5, "01:01"}, {0.5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // The notice carries just the kind, so the open flag and the end time must be in NDCActivity
    // before it is delivered.
    NDCActivity::GuildBattleOpen = true;
    NDCActivity::Instance()->GuildBattleEndTime = Main::ServerTime() + c.left;
    // The activity controller's view call after the family battle's open
    // notice.
    row->Invoke(NDCActivity::kTimelimitActivityOpen.name, std::any(Notice<Pb::Activity_Open_Notify>(29)));
    // Holds for the 0.5 s case too: the notice shows the button, and the running count-down takes
    // it away later.
    EXPECT_TRUE(Shown(battle));
    Wait(0.3);
    if (c.shown) {
      EXPECT_TRUE(Shown(battle));
      EXPECT_EQ(TextAt(battle->Find("time")), c.shown);
    } else {
      EXPECT_FALSE(Shown(battle));
      // An empty dictionary proves that the ended count-down was dropped, not merely hidden.
      EXPECT_TRUE(row->ShowTimeDic.empty());
    }
  }
  // The full list re-checks it; a notice of another kind leaves it; the
  // battle's own close notice hides the button at once.
  NDCActivity::Instance()->GuildBattleEndTime = Main::ServerTime() + 600;
  // The response is empty, so the button can come back only from the state in NDCActivity: the
  // flag left true by the last case and the new end 600 s ahead.
  row->Invoke(NDCActivity::kTimelimitActivityRecvAll.name, std::any(Pb::Activity_GetOpenDatas_Response()));
  ASSERT_TRUE(Shown(battle));
  // The flag goes down before the foreign notice on purpose. If the button still shows after kind
  // 21, the kind was checked first, not the flag alone.
  NDCActivity::GuildBattleOpen = false;
  row->Invoke(NDCActivity::kTimelimitActivityClose.name, std::any(Notice<Pb::Activity_Closed_Notify>(21)));
  EXPECT_TRUE(Shown(battle)) << "a world boss's close is not the family battle's";
  // No wait follows, so the hiding must happen inside the call and not on a later count-down tick.
  row->Invoke(NDCActivity::kTimelimitActivityClose.name, std::any(Notice<Pb::Activity_Closed_Notify>(29)));
  EXPECT_FALSE(Shown(battle));
  EXPECT_TRUE(row->ShowTimeDic.empty());
}

TEST_F(ApplyChatTest, TheCampBattleShowsStrictlyInsideItsTimesAndItsTapGoesByTheCamp) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  SceneObject* camp = RowNode(row, "campBattle");
  const double now = Main::ServerTime();
  struct Case {
    double start, end;
    bool shown;
  };
  // The first case lies inside its times, the second starts one second too late, and the third
  // ends exactly at now, so an inclusive end would wrongly show it.
  for (const Case c : {Case{now - 10, now + 100, true}, Case{now + 1, now + 100, false}, Case{now - 100, now, false}}) {
    BattleTimesDouble::camp = {false, false, c.start, c.end};
    row->Invoke(NDCActivity::kTimelimitActivityOpen.name, std::any(Notice<Pb::Activity_Open_Notify>(35)));
    EXPECT_EQ(Shown(camp), c.shown);
  }
  // The last case left the button hidden. Valid times are put back first, so that staying hidden
  // after kind 29 can only come from the kind.
  BattleTimesDouble::camp = {false, false, now - 10, now + 100};
  row->Invoke(NDCActivity::kTimelimitActivityOpen.name, std::any(Notice<Pb::Activity_Open_Notify>(29)));
  EXPECT_FALSE(Shown(camp)) << "the family battle's open is not the camp battle's";
  row->Invoke(NDCActivity::kTimelimitActivityOpen.name, std::any(Notice<Pb::Activity_Open_Notify>(35)));
  // Without a camp: the tip; in the battle: its information window.
  Model::User::Me->m_CampData.reset();
  ASSERT_TRUE(Tap(camp));
  EXPECT_FALSE(Requested("WinCampFightJoin"));
  // The whole list is compared, so a second tip would fail as well. A missing text turns into "?"
  // and shows up as a mismatch.
  EXPECT_EQ(TipTexts(), std::vector<std::string>{Localization::GetString("-300004").value_or("?")});
  // The camp data is still absent here, so the tap must look at being in the battle before it
  // looks for a camp.
  BattleTimesDouble::camp.inBattle = true;
  ASSERT_TRUE(Tap(camp));
  // The window is requested some frames after the tap at the latest, hence the bounded stepping
  // instead of a direct check.
  EXPECT_TRUE(StepUntil([&] { return Requested("WinCampFightInfo"); }, 30));
}

TEST_F(ApplyChatTest, TheFlyingMountOfferNeedsItsStoredEndAndGoesOnceBought) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  SceneObject* offer = RowNode(row, "flyMount");
  Messenger::Broadcast("ShowFlyMountNotice");
  EXPECT_FALSE(Shown(offer)) << "no stored end time yet";
  // The end time is stored as text in seconds. The row is told by the broadcast that follows.
  engine::PlayerPrefs::SetString("ShowBuyMountEndTime_42", std::to_string(Main::ServerTime() + 1800));
  Messenger::Broadcast("ShowFlyMountNotice");
  EXPECT_TRUE(Shown(offer));
  Wait(0.3);
  // 1800 s less the 0.3 s waited is 1799.7, whose whole seconds read as 29 minutes and 59 seconds.
  EXPECT_EQ(TextAt(offer->Find("time")), "29:59");
  // No broadcast follows the purchase, so the button is still on show and the tap itself has to
  // notice that the gift is bought.
  Model::User::Me->m_ReRechargeData->SetIsHadBoughtGift(true);
  ASSERT_TRUE(Tap(offer));
  EXPECT_FALSE(Shown(offer));
  // The tap hides the offer without asking the server to sell it a second time.
  EXPECT_EQ(Asked("buyFlyMount"), 0u);
  // The stored end still lies ahead, so it is the purchase that keeps the offer hidden now.
  Messenger::Broadcast("ShowFlyMountNotice");
  EXPECT_FALSE(Shown(offer));
}

TEST_F(ApplyChatTest, TheSealShowsAtTheCapUnlessSkippedOnTheSameDayOfTheMonth) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  SceneObject* seal = RowNode(row, "BT_LevelFengyin");
  EXPECT_FALSE(Shown(seal)) << "no world-level record yet";
  ASSERT_TRUE(PushWorldLevel(Cap(21)));
  EXPECT_FALSE(Shown(seal)) << "below the cap";
  // Reaching the cap shows it (the account's level notice).
  Pb::UserExpChanged_Notify levelUp;
  levelUp.set_lv(21);
  server_->Send(ClientType::Game, 10009, fixtures::GameServer::Encode(levelUp));
  // The notice travels through the connection, so the seal may be checked only once the model has
  // taken level 21.
  ASSERT_TRUE(Pump([&] { return Model::User::Me->Lv() == 21; }));
  EXPECT_TRUE(Shown(seal));
  // Level 21 is below a cap of 22, so the seal goes; the next push puts the cap back to 21 and the
  // level meets it again.
  ASSERT_TRUE(PushWorldLevel(Cap(22)));
  EXPECT_FALSE(Shown(seal)) << "a raised cap";
  ASSERT_TRUE(PushWorldLevel(Cap(21)));
  EXPECT_TRUE(Shown(seal));
  const int64_t now = homerow::kNowMs / 1000;
  // Gives the same day number one month earlier. This holds only while kNowMs falls on a day that
  // the month before has too.
  const int64_t monthBefore = engine::DateTime::FromUnixTimeSeconds(now).AddMonths(-1).ToUnixTimeSeconds();
  struct Case {
    const char* what;
    std::string stored;
    bool shown;
  };
  // Day numbers decide: a tick from a month ago still hides the seal, one from yesterday does not.
  // An hour before now must stay on the same day, so kNowMs may not lie in the first hour after
  // midnight. The cleared case stands last because the tap below needs the seal on show.
  const Case cases[] = {
      {"ticked earlier today", std::to_string(now - 3600), false},
      {"ticked on this day of the last month", std::to_string(monthBefore), false},
      {"ticked yesterday", std::to_string(now - 86400), true},
      {"cleared", "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::SetString(WinApplyChat::kSkipWorldLevelKey, c.stored);
    // The state update makes the row judge the seal again, so the stored value has to be written
    // before it.
    WorldLevel()->UpdateWorldLevelState();
    EXPECT_EQ(Shown(seal), c.shown);
  }
  // The tap opens the notice with its cover.
  ASSERT_TRUE(Tap(seal));
  auto notice = Record(WinWorldGradeNotice::kClassName);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Bundle(), "worldlevel_ui");
  EXPECT_EQ(notice->Asset(), "WorldGradeTip");
  EXPECT_TRUE(notice->Show_cover_back());
}

// The mail and private-chat buttons open the social window on their pages.
TEST_F(ApplyChatTest, TheMailAndChatButtonsOpenTheSocialWindowOnTheirPages) {
  // The social window's classes must be registered before a tap asks for WinSocial by name.
  SocialChat::Register();
  SocialFriends::Register();
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  struct Case {
    const char* button;
    const char* page;  // the shown list of the social window's left side
    const char* other;
  };
  const Case cases[] = {{"btn_email_refresh", "bg/mid/left/EmailContent", "bg/mid/left/FriendContent"},
                        {"btn_private_chat", "bg/mid/left/FriendContent", "bg/mid/left/EmailContent"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SceneObject* button = RowNode(row, c.button);
    ASSERT_NE(button, nullptr);
    // The test supplies no mail or private chat that would show the buttons, so they are switched
    // on by hand to be tappable.
    button->SetActive(true);
    ASSERT_TRUE(Tap(button));
    MainWin* social = nullptr;
    // The condition also stores the window it finds, so social is set once the wait succeeds.
    ASSERT_TRUE(StepUntil([&] { return (social = manager().GetWindow("WinSocial")) != nullptr; }, 60));
    // Some frames pass before the lists are read, to let the window settle on its page.
    StepFrames(3);
    EXPECT_TRUE(Shown(social->gameObject()->Find(c.page)));
    EXPECT_FALSE(Shown(social->gameObject()->Find(c.other)));
    social->Close();
    // The old window must be gone before the next button is tapped, or GetWindow would find it in
    // place of the new one.
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinSocial") == nullptr; }, 60));
  }
}

TEST_F(ApplyChatTest, HandedOverActivitiesStandLastFirstAndOnlyOpenRechargeOpens) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  const double now = Main::ServerTime();
  using State = Model::DynamicActivity::State;
  auto running = std::make_shared<Model::DynamicActivity>();
  running->state = State::Start;
  auto ended = std::make_shared<Model::DynamicActivity>();
  ended->state = State::End;
  // Activity 8 has time left but its state is End: the count-down follows the end time, while the
  // tap follows the state. After the 0.3 s wait, 3600.5 still reads as one hour and 600.5 as
  // 10:00.
  ApplyChatActivities two = {{7, ApplyChatActivity::kAccumulateRecharge, "", now + 3600.5, running},
                             {8, ApplyChatActivity::kAccumulateRecharge, "", now + 600.5, ended}};
  ASSERT_TRUE(row->Invoke(WinApplyChat::kCreateLimitActivity, two));
  SceneObject* list = row->btn_list.get();
  // The hand-over order was 7, then 8, and the children come out reversed, ahead of the template.
  ASSERT_EQ(list->GetChild(0)->name(), "Activity_8");
  ASSERT_EQ(list->GetChild(1)->name(), "Activity_7");
  Wait(0.3);
  EXPECT_EQ(TextAt(list->Find("Activity_7/time")), "1小时");
  EXPECT_EQ(TextAt(list->Find("Activity_8/time")), "10:00");
  // An ended one opens nothing, also one that ended after the hand-over;
  // an open one opens its window with its id.
  ASSERT_TRUE(Tap(list->Find("Activity_8")));
  EXPECT_FALSE(Requested("WinAccumulateRecharge"));
  // The row and the test share this object, so the change reaches the item without a new
  // hand-over. The state must therefore be read at the tap.
  running->state = State::End;
  ASSERT_TRUE(Tap(list->Find("Activity_7")));
  EXPECT_FALSE(Requested("WinAccumulateRecharge"));
  running->state = State::Start;
  ASSERT_TRUE(Tap(list->Find("Activity_7")));
  EXPECT_TRUE(StepUntil([&] { return Requested("WinAccumulateRecharge"); }, 30));
  // A new hand-over replaces the items; closing removes them.
  ASSERT_TRUE(row->Invoke(WinApplyChat::kCreateLimitActivity, ApplyChatActivities{two[0]}));
  // two[0] is activity 7, so 8 disappears while 7 is built again.
  EXPECT_EQ(list->Find("Activity_8"), nullptr);
  EXPECT_NE(list->Find("Activity_7"), nullptr);
  ASSERT_TRUE(row->Invoke(WinApplyChat::kCloseLimitActivity));
  EXPECT_EQ(list->Find("Activity_7"), nullptr);
  EXPECT_NE(list->Find("ActivityItem"), nullptr) << "the template stays";
  EXPECT_TRUE(row->ShowTimeDic.empty());
}

TEST_F(ApplyChatTest, ALostArenaReportShowsAndItsTapClosesTheRow) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  auto& me = *Model::User::Me;
  me.m_ArenaData = std::make_shared<Model::ArenaUserData>(Pb::ArenaUserData());
  // isWin is told from the attacker's side: with attacker 7 and isWin true, the user lost as the
  // defender. With me.ID as the attacker, the user won.
  auto record = [&](int64_t attacker, bool isWin, int32_t addRank, bool read) {
    Model::ArenaBattleRecord r{Pb::ArenaBattleRecord()};
    r.attId = attacker;
    r.isWin = isWin;
    r.addRank = addRank;
    r.IsRead = read;
    return r;
  };
  // A read loss, a won attack, then a lost defence that cost rank.
  me.m_ArenaData->battleRecords = {record(7, true, 3, true), record(me.ID, true, 0, false), record(7, true, 2, false)};
  Messenger::Broadcast(GlobalEvent_Type::消息通知_竞技场战斗信息);
  SceneObject* arena = RowNode(row, "btn_DuelInfo");
  ASSERT_TRUE(Shown(arena));
  // Of the three records one counts: the first is already read, and the second is the user's own
  // won attack.
  EXPECT_EQ(TextAt(arena->Find("text")), "1");
  // Must be taken before the tap. The plain pointer dangles once the row is destroyed, while the
  // Ref then tests false.
  const engine::Ref<WinApplyChat> alive(row);
  ASSERT_TRUE(Tap(arena));
  // The battle reports open from the duel centre's bundle.
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinWarNewspaper") != nullptr; }, 30));
  // The row closes with the tap: it leaves the HUD's plugs and goes.
  EXPECT_EQ(Row(), nullptr);
  // The row has already left the plugs here; its destruction is allowed a little more time.
  Wait(0.1);
  EXPECT_FALSE(alive) << "the row is destroyed";
}

TEST_F(ApplyChatTest, TheFirstMysteryGachaRewardShowsWhileClaimableWithItsTimeLeft) {
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  auto& me = *Model::User::Me;
  if (!me.m_GashaponData) me.InitGashaponData(Pb::GashaponData());
  auto mystery = std::make_shared<Model::MysteryGashaponInfo>();
  // The cast drops any fraction of the clock, and 125 s are 2 minutes and 5 seconds.
  mystery->EndTime = static_cast<int64_t>(Main::ServerTime()) + 125;
  me.m_GashaponData->mysteryGashaponInfo = mystery;
  SceneObject* reward = RowNode(row, "btn_gashapon_first");
  // Claimable comes first, so the second pass has a shown button to hide.
  for (const bool claimable : {true, false}) {
    SCOPED_TRACE(claimable);
    mystery->CanGetFirstOpenGashaponReward = claimable;
    Messenger::Broadcast(GlobalEvent_Type::神秘扭蛋领取首次开启能量池奖励);
    EXPECT_EQ(Shown(reward), claimable);
    if (claimable) {
      // No time passes after the broadcast, so the text must be written with the showing, not by a
      // later tick.
      EXPECT_EQ(TextAt(reward->Find("time")), "02:05");
    }
  }
}

TEST_F(ApplyChatTest, TheFirstMysteryGachaTimeLeftIsHeldAtItsBoundForTheEarliestEnd) {
  FixServerClock(1700002263);
  WinApplyChat* row = Row();
  ASSERT_NE(row, nullptr);
  auto& me = *Model::User::Me;
  if (!me.m_GashaponData) me.InitGashaponData(Pb::GashaponData());
  auto mystery = std::make_shared<Model::MysteryGashaponInfo>();
  // Taking the clock's positive seconds from the lowest 64-bit value would leave the range, so the
  // difference has to be held at that lowest value.
  mystery->EndTime = std::numeric_limits<int64_t>::min();
  mystery->CanGetFirstOpenGashaponReward = true;
  me.m_GashaponData->mysteryGashaponInfo = mystery;
  Messenger::Broadcast(GlobalEvent_Type::神秘扭蛋领取首次开启能量池奖励);
  SceneObject* reward = RowNode(row, "btn_gashapon_first");
  // An end long past does not hide the button; being claimable is enough.
  ASSERT_TRUE(Shown(reward));
  // The time left is the earliest end's own: the least count of seconds.
  EXPECT_EQ(TextAt(reward->Find("time")), "-153722867280912930:-8");
}

TEST_F(ApplyChatTest, AFullBarIsTheNextLevelsRowOrTheLastRowItself) {
  struct Case {
    int level, exp;
  };
  // The fixture's rows: 1 to 30, level n needs 100 n.
  for (const Case c : {Case{1, 200}, Case{20, 2100}, Case{29, 3000}, Case{30, 3000}, Case{150, 0}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(WinApplyChat::GetPlayerNowLevelMaxExperience(c.level), c.exp);
  }
}

}  // namespace
