// The team, family and ranking event windows on a real game connection
// after the login road's enter-game fill, against the fake game server's
// event script, on the sample package's templates: the million-diamond
// window (heads, groups, payout, tasks, the friend picker's question, link
// 40), the all-together window with its donation dialog, the trainer
// ranking's rows, the named event and the add-frequency dialog.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "PvpFixture.h"
#include "activity/events/EventWindows.h"
#include "activity/events/WinAllTogether.h"
#include "activity/events/WinCarveDiamond.h"
#include "engine/assets/Texture2D.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "tables/ItemTables.h"
#include "items/Rewards.h"
#include "items/WinRewardDetail.h"
#include "support/RewardWindow.h"
#include "fixtures/gameserver/DynamicActivityScript.h"
#include "fixtures/gameserver/EventActivityScript.h"
#include "fixtures/gameserver/TaskScript.h"
#include "model/AllTogetherActivity.h"
#include "model/CarveDiamondActivity.h"
#include "model/Friend.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "protocol/family/family_unity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/RankIds.h"
#include "protocol/rank/rank.pb.h"
#include "pvp/WinTrainerRank.h"
#include "social/friends/WinInviteFriend.h"
#include "support/UiDriver.h"
#include "ui/windows/tips/MessageBox.h"
#include "qz/Tools.h"
#include "ui/controls/LoopScroll.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "tables/MapTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace eventstest {
namespace {

namespace M = PbID::Message;
using fixtures::EventActivityScript;
using Carve = Model::CarveDiamondActivity;
using Together = Model::AllTogetherActivity;
using Items = std::vector<std::pair<int32_t, int64_t>>;

constexpr int32_t kCarve = 8005;
constexpr int32_t kEndedCarve = 8105;
constexpr int32_t kTogether = 8004;

// Appends item entries to an answer's item list, in the order given.
void AddEntries(google::protobuf::RepeatedPtrField<Pb::Int32Int64Entry>* out, const Items& items) {
  for (const auto& [id, count] : items) {
    auto* entry = out->Add();
    entry->set_key(id);
    entry->set_value(count);
  }
}

class EventWindowsTest : public pvptest::PvpTest {
 protected:
  void RegisterTypes() override {
    PvpTest::RegisterTypes();
    NDCActivity::Register();
    EventWindows::Register();
    Rewards::Register();
    engine::ComponentRegistry::Register<WinRewardDetail>(WinRewardDetail::kClassName);
  }
  void SetUp() override {
    PvpTest::SetUp();
    if (HasFatalFailure()) return;
    events_ = std::make_unique<EventActivityScript>(*server_, kRole, "Ash");
    ASSERT_NO_FATAL_FAILURE(Enter(false));
    // The sample pictures of the definitions are not served here.
    AllowError("downloading_res_fail");
    AllowError("picture_address_refused");
  }
  void TearDown() override {
    Together::pendingTakeAward.clear();
    events_.reset();
    NDCActivity::ResetKinds();
    PvpTest::TearDown();
  }

  static NDCActivity* controller() { return NDCActivity::Instance(); }
  static int64_t Now() { return static_cast<int64_t>(std::floor(Qz::Tools::ServerTime())); }

  // The sandbox's events, and an ended team event.
  void Login() {
    Pb::DynamicActivity_LoginActivityDatas_Notify list;
    EventActivityScript::AddSandboxEvents(list, Now());
    *list.add_activities() = EventActivityScript::CarveDiamond(kEndedCarve, Now() - 2000, Now() - 1000);
    *list.add_globalstates() = fixtures::DynamicActivityScript::Global(kEndedCarve, 3);
    *list.add_userstates() = EventActivityScript::CarveUser(kEndedCarve, {}, {}, 2.5f, 1, false);
    Push(M::DynamicActivityLoginActivityDatas, list);
    ASSERT_TRUE(Pump([] { return controller() && controller()->FindDynamicActivity(kEndedCarve); }));
  }
  // Login(), with the reward road's manager and the rows its window reads.
  void LoginWithRewards() {
    ASSERT_NO_FATAL_FAILURE(Login());
    engine::testing::LoadRewardWindowTables();
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  }
  void Push(PbID::MessageId id, const google::protobuf::Message& message) {
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::ToUInt(id), message));
  }
  template <class T>
  T* OpenEvent(const char* bundle, const char* asset, int32_t id) {
    return OpenWindow<T>(bundle, asset, T::kClassName, std::any(id));
  }
  static engine::SceneObject* At(MainWin* win, const std::string& path) {
    return win ? win->gameObject()->Find(path) : nullptr;
  }
  static bool Shown(MainWin* win, const std::string& path) {
    engine::SceneObject* node = At(win, path);
    return node && node->activeInHierarchy();
  }
  static int ShownChildren(engine::SceneObject* parent, const std::string& name) {
    int n = 0;
    for (int i = 0; parent && i < parent->childCount(); ++i)
      if (parent->GetChild(i)->activeSelf() && (name.empty() || parent->GetChild(i)->name() == name)) ++n;
    return n;
  }
  // Taps the window's donate button and gives the donation dialog it
  // opens, once that has shown (null when it never opens).
  WinSendDonateDetial* OpenDonation(WinAllTogether* win) {
    if (!Tap(win->Btn_donate.get())) return nullptr;
    MainWin* dialog = nullptr;
    if (!Pump([&] { return (dialog = WindowManager::Instance()->GetWindow("WinSendDonateDetial")) != nullptr; }))
      return nullptr;
    StepFor(0.2);
    return dynamic_cast<WinSendDonateDetial*>(dialog);
  }
  // The donation dialog's reward cells as shown: each one's icon sprite and
  // count, in order.
  static std::vector<std::pair<std::string, std::string>> DonationCells(WinSendDonateDetial* dialog) {
    std::vector<std::pair<std::string, std::string>> cells;
    engine::SceneObject* content = dialog->Content.get();
    for (int i = 0; content && i < content->childCount(); ++i) {
      engine::SceneObject* cell = content->GetChild(i);
      if (!cell->activeSelf()) continue;
      engine::SceneObject* icon = cell->Find("Bord/Icon");
      auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
      cells.emplace_back(image && image->sprite() ? image->sprite()->name() : std::string(), TextAt(cell, "Bord/Count"));
    }
    return cells;
  }
  static std::string Icon(int32_t item) {
    const auto row = Config::PropData::GetItem(item);
    return row ? row->prop_icon : std::string("<no row>");
  }
  static Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response Team(int members) {
    Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response team;
    for (int i = 0; i < members; ++i) team.add_mems()->mutable_user()->set_roleid(i == 0 ? kRole : 9100 + i);
    return team;
  }

  std::unique_ptr<EventActivityScript> events_;
};

// Heads are re-used for a longer list and hidden for a shorter one; a full
// team hides the add button; while the window is open the friend picker's
// list leaves the team out.
TEST_F(EventWindowsTest, TheTeamsHeadsAndTheFriendPickersList) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto friends = Model::User::Me->m_FriendsData;
  ASSERT_NE(friends, nullptr);
  for (int64_t id : {9101, 9102}) {
    auto mate = std::make_shared<Model::Friend>();
    mate->id = id;
    mate->isOnline = true;
    friends->friends[id] = mate;
  }
  EXPECT_TRUE(friends->GetOnlineFriendExceptTeam().empty());
  // A team kept from an earlier window is not drawn: the heads wait for
  // the team answer.
  auto carve = std::dynamic_pointer_cast<Carve>(controller()->FindDynamicActivity(kCarve));
  ASSERT_NE(carve, nullptr);
  const auto kept = Team(4);
  carve->TeamMem.assign(kept.mems().begin(), kept.mems().end());
  auto* win = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kCarve);
  ASSERT_NE(win, nullptr);
  // The sandbox's team: the role and 9101.
  ASSERT_TRUE(WaitSent(M::DynamicActivityMillionDiamondGetTeamInfo, 1));
  ASSERT_TRUE(Pump([&] { return win->activity->TeamMem.size() == 2; }));
  EXPECT_EQ(win->teamHeads.size(), 2u);
  engine::SceneObject* heads = At(win, "root/Bg/MainPage/BottomPanel/Right/Btns");
  EXPECT_TRUE(Shown(win, "root/Bg/MainPage/BottomPanel/Right/Btns/Add"));
  auto others = friends->GetOnlineFriendExceptTeam();
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others[0]->id, 9102);
  struct Case {
    int members;
    size_t made;
    int shown;
    bool add;
  };
  // Four fill the team; one hides the other heads, which stay for re-use.
  for (const Case& c : {Case{4, 4, 4, false}, Case{1, 4, 1, true}, Case{3, 4, 3, true}}) {
    Push(M::DynamicActivityMillionDiamondGetTeamInfo, Team(c.members));
    ASSERT_TRUE(Pump([&] { return win->activity->TeamMem.size() == static_cast<size_t>(c.members); }));
    EXPECT_EQ(win->teamHeads.size(), c.made) << c.members;
    int shown = 0;
    for (const auto& head : win->teamHeads) shown += head && head->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.shown) << c.members;
    EXPECT_EQ(Shown(win, "root/Bg/MainPage/BottomPanel/Right/Btns/Add"), c.add) << c.members;
    EXPECT_EQ(heads->GetChild(heads->childCount() - 1)->name(), "Add");
  }
  // The window closes: the picker's list is empty again.
  win->Close();
  ASSERT_TRUE(Pump([] { return WinCarveDiamond::Open() == nullptr; }));
  EXPECT_TRUE(friends->GetOnlineFriendExceptTeam().empty());
}

// The add button hands the picker the activity itself: a team count
// reported after the picker opened decides whether a Send warns first.
TEST_F(EventWindowsTest, TheFriendPickerReadsTheTeamCountAsLastReported) {
  WinInviteFriend::Register();
  ASSERT_NO_FATAL_FAILURE(Login());
  auto mate = std::make_shared<Model::Friend>();
  mate->id = 9102;
  mate->name = "Bea";
  mate->isOnline = true;
  Model::User::Me->m_FriendsData->friends[mate->id] = mate;
  auto* win = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kCarve);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(WaitSent(M::DynamicActivityMillionDiamondGetTeamInfo, 1));
  Pb::DynamicActivity_MillionDiamond_TeamMemCountChanged_Notify count;
  count.set_activityid(kCarve);
  count.set_teammemcount(0);
  Push(M::DynamicActivityMillionDiamondTeamMemCountChanged, count);
  ASSERT_TRUE(Pump([&] { return win->activity->teamMemCount == 0; }));
  ASSERT_TRUE(Tap(At(win, "root/Bg/MainPage/BottomPanel/Right/Btns/Add")));
  WinInviteFriend* picker = nullptr;
  ASSERT_TRUE(Pump([&] {
    picker = dynamic_cast<WinInviteFriend*>(WindowManager::Instance()->GetWindow(WinInviteFriend::kClassName));
    return picker && picker->selectedFriends.size() == 1;
  }));
  // A member joins after the picker opened.
  count.set_teammemcount(2);
  Push(M::DynamicActivityMillionDiamondTeamMemCountChanged, count);
  ASSERT_TRUE(Pump([&] { return win->activity->teamMemCount == 2; }));
  StepFrames(2);
  ASSERT_TRUE(Tap(picker->selectedFriends[0]->gameObject()->Find("Send")));
  ASSERT_TRUE(WaitSent(M::DynamicActivityMillionDiamondInviteJoinTeam, 1));
  Settle();
  for (MessageBox* box : engine::SceneObject::FindComponentsInScene<MessageBox>())
    EXPECT_FALSE(box->gameObject()->activeInHierarchy()) << "no empty-team warning";
}

// The goal groups: a complete untaken group shakes and has its dot, a take
// marks only its cell, an index outside the groups changes nothing; an
// incomplete group opens the preview, a taken one tips.
TEST_F(EventWindowsTest, TheGoalGroupsAndTheirTakes) {
  ASSERT_NO_FATAL_FAILURE(Login());
  const int before = engine::DOTween::TotalPlayingTweens();
  auto* win = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kCarve);
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->goalGroupObjs.size(), 3u);
  auto cell = [&](int i) { return win->goalGroupObjs[static_cast<size_t>(i)].get(); };
  // Group 0 (3 of 2) and group 1 (count 0) wait; group 2 is taken.
  for (int i : {0, 1}) {
    EXPECT_TRUE(cell(i)->Find("RedPoint")->activeSelf()) << i;
    EXPECT_TRUE(win->shakes.Has(cell(i)->Find("Icon"))) << i;
  }
  EXPECT_TRUE(cell(2)->Find("Open")->activeSelf());
  EXPECT_EQ(win->shakes.Count(), 2u);
  EXPECT_GT(engine::DOTween::TotalPlayingTweens(), before);
  // A redraw keeps each icon's one shake.
  const int drawn = engine::DOTween::TotalPlayingTweens();
  win->ActivityTaskStateChange(kCarve);
  win->ActivityTaskStateChange(kCarve);
  EXPECT_EQ(engine::DOTween::TotalPlayingTweens(), drawn);
  for (int i : {0, 1}) EXPECT_EQ(engine::DOTween::PlayingTweensUnder(cell(i)->Find("Icon")), 1) << i;
  ClearTips();
  ASSERT_TRUE(Tap(cell(2)));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-300010"));
  // Taking group 1: the sandbox answers; only cell 1 turns, and its icon's
  // shake stops where it stands (it does not go back to where the shake
  // swung around).
  const engine::Vector3 centre = [&] {
    const engine::DOTween::EndlessAtLoopStart pose;
    return cell(1)->Find("Icon")->localPosition();
  }();
  ASSERT_TRUE(Tap(cell(1)));
  ASSERT_TRUE(WaitSent(M::DynamicActivityMillionDiamondTakeGroupBonuse, 1));
  EXPECT_EQ(Sent<Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse>(M::DynamicActivityMillionDiamondTakeGroupBonuse)[0]
                .conindex(),
            1);
  ASSERT_TRUE(Pump([&] { return cell(1)->Find("Open")->activeSelf(); }));
  EXPECT_FALSE(cell(1)->Find("RedPoint")->activeSelf());
  EXPECT_FALSE(win->shakes.Has(cell(1)->Find("Icon")));
  EXPECT_EQ(engine::DOTween::PlayingTweensUnder(cell(1)->Find("Icon")), 0);
  EXPECT_NE(cell(1)->Find("Icon")->localPosition(), centre);
  EXPECT_FALSE(cell(0)->Find("Open")->activeSelf());
  EXPECT_TRUE(win->activity->config.GoalGroups[1].isGet);
  EXPECT_FALSE(win->activity->config.GoalGroups[0].isGet);
  // The server names a group the activity lacks: one line, nothing moves.
  ExpectError("goal group 9");
  Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response stray;
  stray.set_activityid(kCarve);
  stray.set_conindex(9);
  Push(M::DynamicActivityMillionDiamondTakeGroupBonuse, stray);
  // A rate notice behind it on the same connection marks its arrival.
  Pb::DynamicActivity_MillionDiamond_RateChanged_Notify rate;
  rate.set_activityid(kCarve);
  rate.set_realrate(3);
  Push(M::DynamicActivityMillionDiamondRateChanged, rate);
  ASSERT_TRUE(Pump([&] { return win->activity->teamRealRate == 3; }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(win->activity->config.GoalGroups[i].isGet, i != 0) << i;
  // The window's shakes end with it (the tips' own tweens run on).
  const int open = engine::DOTween::TotalPlayingTweens();
  const int shaking = static_cast<int>(win->shakes.Count());
  ASSERT_EQ(shaking, 1);
  win->Close();
  ASSERT_TRUE(Pump([] { return WinCarveDiamond::Open() == nullptr; }));
  Step();
  EXPECT_EQ(engine::DOTween::TotalPlayingTweens(), open - shaking);
}

// The payout: refused with a tip before the end; after it asked once, and
// nothing more once taken.
TEST_F(EventWindowsTest, ThePayoutWaitsForTheEndAndIsTakenOnce) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* running = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kCarve);
  ASSERT_NE(running, nullptr);
  ClearTips();
  ASSERT_TRUE(Tap(running->rewardBtn.get()));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-1001153"));
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivityMillionDiamondTakeDiamond), 0u);
  running->Close();
  ASSERT_TRUE(Pump([] { return WinCarveDiamond::Open() == nullptr; }));
  auto* ended = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kEndedCarve);
  ASSERT_NE(ended, nullptr);
  // Ended with a rate and untaken: the payout shakes.
  EXPECT_TRUE(ended->shakes.Has(ended->rewardBtn->Find("Icon")));
  ASSERT_TRUE(Tap(ended->rewardBtn.get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityMillionDiamondTakeDiamond, 1));
  ASSERT_TRUE(Pump([&] { return ended->rewardBtn->Find("IsGet")->activeSelf(); }));
  EXPECT_TRUE(ended->activity->isTakenDiamond);
  EXPECT_FALSE(ended->shakes.Has(ended->rewardBtn->Find("Icon")));
  ASSERT_TRUE(Tap(ended->rewardBtn.get()));
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivityMillionDiamondTakeDiamond), 1u);
}

// A group page is built on its tab's first selection; a handed-in task's
// cell moves to the end at once and turns done on the state notice.
TEST_F(EventWindowsTest, AGroupsTasksAndAHandIn) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* win = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kCarve);
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->btn_tabs.size(), 4u);
  EXPECT_EQ(win->tabToContentDic.size(), 1u);
  // The done task's tree is one leaf: its line reads that target's row.
  Pb::DynamicActivity_TaskStateChanged_Notify done;
  done.set_activityid(kCarve);
  *done.add_taskstates() = fixtures::TaskScript::State(950001, 5, fixtures::TaskScript::Leaf(6, 3, 5));
  Push(M::DynamicActivityTaskStateChanged, done);
  ASSERT_TRUE(Pump([&] { return !win->activity->taskManager.GetTask(950001)->AllSimpleTargetList.empty(); }));
  // Group 0: the two to hand in, then the done one.
  ASSERT_TRUE(Tap(win->btn_tabs[1].get()));
  Step();
  ASSERT_EQ(win->tabToContentDic.size(), 2u);
  engine::SceneObject* page = At(win, "root/Bg/Tasks/0");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_FALSE(Shown(win, "root/Bg/MainPage"));
  EXPECT_EQ(TextAt(page, "title"), Localization::StrFormat("-1001155", 3, 2, 3, 2));
  engine::SceneObject* list = page->Find("Scroll View/Viewport/Content");
  auto order = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i)->activeSelf()) names.push_back(list->GetChild(i)->name());
    return names;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"950002", "950003", "950001"}));
  engine::SceneObject* cell = win->taskObjDic[950002].get();
  EXPECT_TRUE(cell->Find("Get")->activeSelf());
  EXPECT_TRUE(win->taskObjDic[950001]->Find("State")->activeSelf());
  EXPECT_EQ(TextAt(win->taskObjDic[950001].get(), "Desc"), "完成5次");  // the event's own text "完成{0}次"
  // A second selection keeps the page.
  ASSERT_TRUE(Tap(win->btn_tabs[0].get()));
  ASSERT_TRUE(Tap(win->btn_tabs[1].get()));
  EXPECT_EQ(win->tabToContentDic.size(), 2u);
  ASSERT_TRUE(Tap(cell->Find("Get")));
  ASSERT_TRUE(WaitSent(M::DynamicActivitySubmitTask, 1));
  EXPECT_EQ(Sent<Pb::DynamicActivity_SubmitTask>(M::DynamicActivitySubmitTask)[0].taskid(), 950002);
  EXPECT_EQ(order().back(), "950002");
  ASSERT_TRUE(Pump([&] { return cell->Find("State")->activeSelf(); }));
  EXPECT_FALSE(cell->Find("Get")->activeSelf());
}

// Link 40 opens the window of the held team event, and nothing without one.
TEST_F(EventWindowsTest, LinkFortyOpensTheHeldTeamEvent) {
  HyperLinkManager::Instance().OpenWindow(40, 0, 0, 0, {});
  StepFor(0.3);
  EXPECT_EQ(WinCarveDiamond::Open(), nullptr);
  ASSERT_NO_FATAL_FAILURE(Login());
  HyperLinkManager::Instance().OpenWindow(40, 0, 0, 0, {});
  ASSERT_TRUE(Pump([] { return WinCarveDiamond::Open() != nullptr; }));
  EXPECT_EQ(WinCarveDiamond::Open()->activityId, kCarve);
}

// The family event: the pages fill from the information answer, a repeated
// answer refreshes them in place, the dialog donates to its own activity
// after the window has closed, a box in the donation period opens the
// preview with its time hint.
TEST_F(EventWindowsTest, TheFamilyEventsPagesAndTheDonation) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* win = OpenEvent<WinAllTogether>("alltoghter_ui", "AllTogether", kTogether);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(WaitSent(M::DynamicActivityFamilyUnityGetUserInfo, 1));
  ASSERT_TRUE(Pump([&] { return win->built; }));
  EXPECT_EQ(TextAt(win->myItemNum.get(), ""), Localization::StrFormat("-300674", 12));
  EXPECT_EQ(TextAt(win->familyItemNum.get(), ""), Localization::StrFormat("-300673", 920));
  EXPECT_EQ(win->boxes.size(), 3u);
  EXPECT_EQ(win->taskCells.size(), 4u);
  EXPECT_TRUE(win->Btn_donate->Find("RedPoint")->activeSelf());
  // Again: one set of boxes, labels and rows.
  auto held = Together::Find(kTogether, &controller()->dynamicActivities);
  held->m_userData->set_actitemnum(99);
  held->GetFamilyUnityInfo();
  ASSERT_TRUE(WaitSent(M::DynamicActivityFamilyUnityGetUserInfo, 2));
  ASSERT_TRUE(Pump([&] { return held->m_userData->actitemnum() == 12; }));
  Step();
  EXPECT_EQ(TextAt(win->myItemNum.get(), ""), Localization::StrFormat("-300674", 12));
  EXPECT_EQ(ShownChildren(win->Baoxiang->parent(), ""), 3);
  EXPECT_EQ(ShownChildren(win->ItemNum->parent(), ""), 3);
  EXPECT_EQ(ShownChildren(win->TaskItem->parent(), ""), 4);
  EXPECT_EQ(win->alltaskStart.size(), 4u);
  // A box in the donation period: the preview with its time hint.
  ASSERT_TRUE(Tap(win->Btn_down.get()));
  StepFor(0.2);
  ASSERT_TRUE(Tap(win->boxes[0].get()));
  MainWin* preview = nullptr;
  ASSERT_TRUE(Pump([&] { return (preview = WindowManager::Instance()->GetWindow("WinRewardDetail")) != nullptr; }));
  StepFor(0.2);
  EXPECT_TRUE(Shown(preview, "Bg/Deblocking/TimeTip"));
  EXPECT_EQ(SentCount(M::DramaicActivityFamilyUnityTakeAward), 0u);
  preview->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinRewardDetail") == nullptr; }));
  ASSERT_TRUE(Tap(win->Btn_top.get()));
  StepFor(0.2);
  // The dialog, then the window closes: the donation still goes out.
  auto* donate = OpenDonation(win);
  ASSERT_NE(donate, nullptr);
  EXPECT_EQ(TextAt(donate->D_Describe.get(), ""), "是否将12");
  // The nested reward's entries come first, then the item: each cell shows
  // its item's icon and count.
  ASSERT_TRUE(Pump([&] {
    const auto cells = DonationCells(donate);
    return cells.size() == 2 && !cells[0].first.empty() && !cells[1].first.empty();
  }));
  EXPECT_EQ(DonationCells(donate), (std::vector<std::pair<std::string, std::string>>{
                                       {Icon(10030001), "3"}, {Icon(10030002), "1"}}));
  win->Close();
  ASSERT_TRUE(Pump([] { return WinAllTogether::Open() == nullptr; }));
  ASSERT_TRUE(Tap(donate->Send.get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityFamilyUnitySubmitItem, 1));
  const auto sent = Sent<Pb::FamilyUnitySubmitItem>(M::DynamicActivityFamilyUnitySubmitItem);
  EXPECT_EQ(sent[0].activityid(), kTogether);
  EXPECT_EQ(sent[0].itemnum(), 12);
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinSendDonateDetial") == nullptr; }));
  ASSERT_TRUE(Pump([] {
    auto held = Together::Find(kTogether, &controller()->dynamicActivities);
    return held && held->m_userData && held->m_userData->actitemnum() == 0;
  }));
}

// A role login while the window is open (a link lost and back) rebuilds the
// controller's records: the donation's answer lands in the new record, and
// the window shows what that record now holds.
TEST_F(EventWindowsTest, ADonationAfterALoginShowsTheNewRecord) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* win = OpenEvent<WinAllTogether>("alltoghter_ui", "AllTogether", kTogether);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->built; }));
  EXPECT_EQ(TextAt(win->myItemNum.get(), ""), Localization::StrFormat("-300674", 12));
  const auto before = Together::Find(kTogether, &controller()->dynamicActivities);
  Pb::DynamicActivity_LoginActivityDatas_Notify list;
  EventActivityScript::AddSandboxEvents(list, Now());
  Push(M::DynamicActivityLoginActivityDatas, list);
  ASSERT_TRUE(Pump([&] {
    const auto now = Together::Find(kTogether, &controller()->dynamicActivities);
    return now && now != before;
  }));
  auto* donate = OpenDonation(win);
  ASSERT_NE(donate, nullptr);
  ASSERT_TRUE(Tap(donate->Send.get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityFamilyUnitySubmitItem, 1));
  ASSERT_TRUE(Pump([&] { return TextAt(win->myItemNum.get(), "") == Localization::StrFormat("-300674", 0); }));
  EXPECT_EQ(win->activity, Together::Find(kTogether, &controller()->dynamicActivities));
}

// A take-box answer names no activity: it goes to the request waiting, or
// without one to the activity its userid names.
TEST_F(EventWindowsTest, ABoxAnswerGoesToItsRequest) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto together = Together::Find(kTogether, &controller()->dynamicActivities);
  ASSERT_NE(together, nullptr);
  together->SendFamilyUnityTakeAward(1);
  ASSERT_TRUE(WaitSent(M::DramaicActivityFamilyUnityTakeAward, 1));
  ASSERT_TRUE(Pump([&] { return together->getitems == Items{{10030001, 5}}; }));
  EXPECT_TRUE(Together::pendingTakeAward.empty());
  Pb::FamilyUnityAward_Resp unasked;
  unasked.set_userid(kTogether);
  AddEntries(unasked.mutable_getitems(), {{10030003, 2}});
  Push(M::DramaicActivityFamilyUnityTakeAward, unasked);
  ASSERT_TRUE(Pump([&] { return together->getitems == Items{{10030003, 2}}; }));
}

// The donation's and a box's rewards reach the reward window in the order
// the server sent them, not in the order of their ids.
TEST_F(EventWindowsTest, TheAllTogetherRewardsListInTheServersOrder) {
  ASSERT_NO_FATAL_FAILURE(LoginWithRewards());
  auto* win = OpenEvent<WinAllTogether>("alltoghter_ui", "AllTogether", kTogether);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->built; }));
  // The fake server's donation reward: the great ball, then three balls.
  auto* donate = OpenDonation(win);
  ASSERT_NE(donate, nullptr);
  ASSERT_TRUE(Tap(donate->Send.get()));
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10030002", "1"}, {"10030001", "3"}}));
  engine::testing::CloseRewardWindows();
  Pb::FamilyUnityAward_Resp box;
  box.set_userid(kTogether);
  AddEntries(box.mutable_getitems(), {{10030003, 2}, {10030001, 5}, {10030002, 1}});
  Push(M::DramaicActivityFamilyUnityTakeAward, box);
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10030003", "2"}, {"10030001", "5"}, {"10030002", "1"}}));
}

// A submitted task's reward lists its items in the order the server sent
// them: not by id, nor in the decoded map's order (five items, so that the
// hash order cannot pass for it).
TEST_F(EventWindowsTest, TheCarveTaskRewardListsItsItemsInTheServersOrder) {
  ASSERT_NO_FATAL_FAILURE(LoginWithRewards());
  auto* win = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kCarve);
  ASSERT_NE(win, nullptr);
  const Items items = {{10030002, 1}, {10010001, 2}, {10060002, 3}, {10020001, 4}, {10010003, 5}};
  Pb::DynamicActivity_SubmitTask_Response done;
  done.set_activityid(kCarve);
  AddEntries(done.mutable_items(), items);
  Push(M::DynamicActivitySubmitTask, done);
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  std::vector<engine::testing::RewardCell> expected;
  for (const auto& [id, count] : items) expected.push_back({std::to_string(id), std::to_string(count)});
  EXPECT_EQ(engine::testing::RewardCellsShown(), expected);
}

// The task cells are kept between refreshes and follow what changed: a
// task's count, and the player's level against a task's limit.
TEST_F(EventWindowsTest, TheTaskCellsFollowTheirTasksOnARefresh) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* win = OpenEvent<WinAllTogether>("alltoghter_ui", "AllTogether", kTogether);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->built; }));
  auto held = Together::Find(kTogether, &controller()->dynamicActivities);
  ASSERT_TRUE(held && held->m_userData);
  AllTogetherItem* counted = nullptr;
  AllTogetherItem* limited = nullptr;
  for (auto& cell : win->taskCells) {
    if (!cell || !cell->task) continue;
    if (cell->task->limit > 1) limited = cell.get();
    else if (!counted && cell->task->complete_num > 1) counted = cell.get();
  }
  ASSERT_NE(counted, nullptr);
  ASSERT_NE(limited, nullptr);
  const int32_t done = counted->task->done_num + 1;
  (*held->m_userData->mutable_submittaskinfo())[counted->task->id] = done;
  const AllTogetherItem* keptCell = limited;
  const Config::TaskAllTogether* keptRow = limited->task.get();
  win->UpdateFamilyUnityInfoWin();
  EXPECT_EQ(TextAt(counted->title.get(), ""),
            counted->task->name + "(" + std::to_string(done) + "/" + std::to_string(counted->task->complete_num) + ")");
  EXPECT_FALSE(limited->mLock->activeSelf());
  EXPECT_EQ(keptCell->task.get(), keptRow);
  // Every cell shows its own task as a fresh build of the rows reads it
  // (no field of one row left in the next).
  const int32_t lv = Model::User::Me->Lv();
  for (const auto& row : held->BuildTaskRows())
    for (auto& cell : win->taskCells) {
      if (!cell || !cell->task || cell->task->id != row->id) continue;
      EXPECT_EQ(TextAt(cell->title.get(), ""), row->name + "(" + std::to_string(row->done_num) + "/" +
                                                   std::to_string(row->complete_num) + ")");
      EXPECT_EQ(TextAt(cell->des.get(), ""), row->desc);
      EXPECT_EQ(cell->mLock->activeSelf(), lv < row->limit) << row->id;
      EXPECT_EQ(cell->TimeLimit->activeSelf(), lv >= row->limit && row->main_type == "2") << row->id;
    }
  const int32_t level = Model::User::Me->Lv();
  Model::User::Me->SetLv(limited->task->limit - 1);
  win->UpdateFamilyUnityInfoWin();
  EXPECT_TRUE(limited->mLock->activeSelf());
  Model::User::Me->SetLv(level);
  win->UpdateFamilyUnityInfoWin();
  EXPECT_FALSE(limited->mLock->activeSelf());
}

// Time windows as the cells write them; a locked task shows its lock and
// never starts its watcher.
TEST_F(EventWindowsTest, TheTaskCellsTimesAndLocks) {
  Config::TaskAllTogether row;
  struct Case {
    std::vector<int32_t> window;
    const char* text;
  };
  for (const Case& c : {Case{{20, 0, 21, 30}, "20:00-21:30"}, Case{{9, 5, 10, 0}, "9:5-10:00"}}) {
    row.time = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>(c.window)};
    EXPECT_EQ(AllTogetherItem::TimeWindowsText(row), c.text);
  }
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* win = OpenEvent<WinAllTogether>("alltoghter_ui", "AllTogether", kTogether);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->built; }));
  // Level 20: the level-18 hard challenge is open; make it timed and locked.
  AllTogetherItem* locked = nullptr;
  for (auto& cell : win->taskCells)
    if (cell && cell->task && cell->task->sub_type == 9) locked = cell.get();
  ASSERT_NE(locked, nullptr);
  locked->task->limit = 99;
  locked->task->main_type = "2";
  const bool timeShown = locked->TimeText->activeSelf();
  locked->InitItem();
  EXPECT_TRUE(locked->mLock->activeSelf());
  EXPECT_EQ(TextAt(locked->LockDes.get(), ""), Localization::StrFormat("-300007", 99));
  EXPECT_FALSE(locked->Watching());
  // The go button and the time text stay as they were, under the lock's
  // cover, which takes the taps.
  EXPECT_TRUE(locked->starttask->activeSelf());
  EXPECT_EQ(locked->TimeText->activeSelf(), timeShown);
  ASSERT_TRUE(Tap(win->Btn_down.get()));  // the award-and-task page
  StepFrames(2);
  const auto point = engine::testing::UiDriver::ScreenPointOf(locked->starttask.get());
  ASSERT_TRUE(point);
  engine::SceneObject* hit = engine::testing::UiDriver::ObjectAt(*point);
  EXPECT_EQ(hit, locked->mLock.get()) << (hit ? hit->name() : "nothing");
  // Unlocked, a timed task watches its time windows on the map scene, and
  // off a map not at all.
  locked->task->limit = 1;
  locked->InitItem();
  EXPECT_FALSE(locked->Watching());
  engine::SceneObject* mapObject = engine::SceneObject::Create("map");
  MapScene* scene = mapObject->AddComponent<MapScene>();
  scene->mapConfig = std::make_shared<Config::MapData>();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  locked->InitItem();
  EXPECT_TRUE(locked->Watching());
  const engine::Ref<AllTogetherItem> cell(locked);
  win->Close();
  ASSERT_TRUE(Pump([] { return WinAllTogether::Open() == nullptr; }));
  Step();
  EXPECT_FALSE(cell);
  MapSceneManager::Sington().nowMapScene = {};
  engine::DestroyImmediate(mapObject);
}

// Reselecting the selected row does not load the player again; a hidden
// player's head only tips.
TEST_F(EventWindowsTest, TheRankingsRows) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* win = OpenWindow<WinTrainerRank>("activity_ui", "TrainerRank", "WinTrainerRank", std::any(8010));
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->scroll && win->scroll->RowAt(1); }));
  auto* first = win->scroll->RowAt(0)->GetComponent<ActiRankItem>();
  auto* second = win->scroll->RowAt(1)->GetComponent<ActiRankItem>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ActiRankItem::Currentrank(), 1);
  EXPECT_TRUE(first->choosed->activeSelf());
  const int loads = ActiRankItem::modelLoads;
  ASSERT_TRUE(Tap(second->gameObject()));
  EXPECT_EQ(ActiRankItem::modelLoads, loads + 1);
  EXPECT_EQ(ActiRankItem::Currentrank(), 2);
  EXPECT_FALSE(first->choosed->activeSelf());
  EXPECT_EQ(TextAt(win->gameObject(), "bg/center/name"), "疾风训练家");
  ASSERT_TRUE(Tap(second->gameObject()));
  EXPECT_EQ(ActiRankItem::modelLoads, loads + 1);
  EXPECT_TRUE(second->choosed->activeSelf());
  second->id = -5;
  ClearTips();
  second->Onhead();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-300810"));
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinSocialPanel"), nullptr);
}

TEST_F(EventWindowsTest, TheNamedEventAndTheAddFrequencyDialog) {
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* named = OpenEvent<WinStrongestMirvale>("activity_ui", "StrongestMirvale", EventActivityScript::kNamedEventId);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(TextAt(named->gameObject(), "bg/time"), Localization::StrFormat("-1005058", 2, 3, 4));
  named->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinStrongestMirvale") == nullptr; }));
  // An id no longer held: the window closes with its line.
  ExpectError(WinStrongestMirvale::kMissing);
  WindowManager::Instance()->CreateWindow("activity_ui", "StrongestMirvale", "WinStrongestMirvale")
      ->SetParam(std::any(int32_t{4242}))
      .Open();
  StepFor(0.5);
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinStrongestMirvale"), nullptr);
  // The dialog: enter and an unknown name stay, give-up and the background
  // (a tap beside the panel) close.
  for (bool giveUp : {true, false}) {
    auto* dialog = OpenWindow<WinAddFrequency>("activity_ui", "AddFrequency", "WinAddFrequency");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Tap(At(dialog, "bg/enterBtn")));
    dialog->ShowMenuUI("nothing");
    StepFor(0.2);
    EXPECT_NE(WindowManager::Instance()->GetWindow("WinAddFrequency"), nullptr);
    if (giveUp)
      ASSERT_TRUE(Tap(At(dialog, "bg/giveUpBtn")));
    else
      TapCorner();
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinAddFrequency") == nullptr; })) << giveUp;
  }
}

// The kinds decide the sounds: the windows' tabs sound as tabs and the
// donation dialog's buttons as common buttons; every other control of these
// windows takes its taps with no click kind, so no click sound.
TEST_F(EventWindowsTest, TheControlsCarryTheirClickKinds) {
  using Kind = UIPointerEventTrigger::UIType;
  const std::vector<Kind> none{Kind::Other}, tab{Kind::Tab}, common{Kind::CommonButton};
  ASSERT_NO_FATAL_FAILURE(Login());
  auto* carve = OpenEvent<WinCarveDiamond>("carvediamond_ui", "CarveDiamond", kCarve);
  ASSERT_NE(carve, nullptr);
  ASSERT_EQ(carve->btn_tabs.size(), 4u);
  ASSERT_FALSE(carve->goalGroupObjs.empty());
  carve->ClickRule();
  ASSERT_TRUE(carve->ruleObj);
  carve->SwitchTab(carve->btn_tabs[1].get());
  ASSERT_FALSE(carve->taskObjDic.empty());
  engine::SceneObject* task = carve->taskObjDic.begin()->second.get();
  const std::vector<std::pair<engine::SceneObject*, std::vector<Kind>>> carveCases = {
      {carve->btn_tabs[0].get(), tab},
      {carve->btn_tabs[1].get(), tab},
      {carve->rewardBtn.get(), none},
      {carve->gameObject()->Find("root/Bg/MainPage/MiddlePanel/Rule"), none},
      {carve->goalGroupObjs[0].get(), none},
      {carve->addTeamerObj.get(), none},
      {carve->gameObject()->Find("root/Bg/Btn_Close"), none},
      {task->Find("Get"), none},
      {task->Find("Go"), none},
      {carve->ruleObj.get(), none},
  };
  for (size_t i = 0; i < carveCases.size(); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(carveCases[i].first), carveCases[i].second) << "carve control " << i;
  carve->Close();
  ASSERT_TRUE(Pump([] { return WinCarveDiamond::Open() == nullptr; }));

  auto* together = OpenEvent<WinAllTogether>("alltoghter_ui", "AllTogether", kTogether);
  ASSERT_NE(together, nullptr);
  ASSERT_TRUE(Pump([&] { return together->built; }));
  ASSERT_FALSE(together->boxes.empty());
  ASSERT_FALSE(together->taskCells.empty());
  const std::vector<std::pair<engine::SceneObject*, std::vector<Kind>>> togetherCases = {
      {together->Btn_close.get(), none}, {together->Btn_top.get(), none},
      {together->Btn_down.get(), none},  {together->Btn_donate.get(), none},
      {together->tipBtn_1.get(), none},  {together->tipBtn_2.get(), none},
      {together->boxes[0].get(), none},  {together->taskCells[0]->starttask.get(), none},
  };
  for (size_t i = 0; i < togetherCases.size(); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(togetherCases[i].first), togetherCases[i].second) << "together control " << i;
  WinSendDonateDetial* donation = OpenDonation(together);
  ASSERT_NE(donation, nullptr);
  EXPECT_EQ(engine::testing::ClickKinds(donation->Send.get()), common);
  EXPECT_EQ(engine::testing::ClickKinds(donation->Back.get()), common);

  auto* named = OpenEvent<WinStrongestMirvale>("activity_ui", "StrongestMirvale", EventActivityScript::kNamedEventId);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(engine::testing::ClickKinds(named->close.get()), none);
  EXPECT_EQ(engine::testing::ClickKinds(named->JoinRankBtn.get()), none);
}

}  // namespace
}  // namespace eventstest
