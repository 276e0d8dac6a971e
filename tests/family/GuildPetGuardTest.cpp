// [family][boss] The family boss window on its sample template: the
// training buttons and countdowns over the stepped clock, the health share,
// the feeds' refusals and request, the ranking rows, the call together and
// entering the boss battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/pet/NDCPet.h"
#include "support/WindowProbes.h"
#include "FamilyFixture.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "family/WinGuildPetGuard.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_records.pb.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "tables/FamilyTables.h"
#include "tables/RewardTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace familytest {
namespace {

namespace M = PbID::Message;
// The boss period of these tests, one hour long and in server seconds. Boss writes both ends into
// the records it delivers, and the cases place the clock relative to them.
constexpr int64_t kOpen = 1767312000;
constexpr int64_t kClose = kOpen + 3600;
// Kept outside the fixture so that the clock lambda in SetUp can read it without capturing
// anything. A test moves time by assigning to it.
double gNow = kOpen - 10;

class GuildPetGuardTest : public FamilyFixture {
 protected:
  // Sets up the clock and small versions of the tables the window reads: boss levels, feeds,
  // rewards and items. The tests then set gNow, deliver a record with Boss and open the window on
  // a tab.
  void SetUp() override {
    FamilyFixture::SetUp();
    if (HasFatalFailure()) return;
    Join(1);
    Qz::Tools::SetServerTimeSource([] { return gNow; });
    // Set anew for each test, because the variable keeps the value the previous test gave it.
    gNow = kOpen - 10;
    auto constants = std::make_shared<Config::FamilyActiyBossConstant>();
    constants->unlock_lv = 1;
    constants->BOSS_Lv_Name = {"L1", "L2", "L3"};
    // Names and costs are lists by level, with level 1 at index 0: at level 1 the boss is "L1" and
    // needs 100 experience. Level 3 is the last entry and so the top level.
    constants->cost_Exp = {100, 200, 300};
    Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.push_back(constants);
    for (int32_t id : {1, 2}) {
      auto feed = std::make_shared<Config::FamilyActiyBossFeed>();
      feed->Feed_Type = id;
      // Three feeds are allowed, so a record with one feed done leaves two, and one with three
      // done leaves none.
      feed->Feed_Time = 3;
      // The three numbers are the cost's kind, the item and the amount.
      feed->Consume = {1, 1, 0};  // free: the player owns enough of nothing
      Config::FamilyActiyBossFeed::FamilyActiyBossFeedConfigDic.Set(id, feed);
    }
    auto main = std::make_shared<Config::FamilyActiyBossMain>();
    // The same 5 that Boss sends as the species, so the window finds this row and through it
    // reward 900.
    main->BOSS_lv = 5;
    main->reward_ID_Show = {900};
    Config::FamilyActiyBossMain::FamilyActiyBossMainConfigDic.Set(5, main);
    // The gold the feeds cost, a bag item and two reward items.
    for (auto [id, quality] : {std::pair{1, 1}, std::pair{501, 2}, std::pair{601, 3}, std::pair{602, 4}}) {
      auto prop = std::make_shared<Config::PropData>();
      prop->prop_id = id;
      prop->prop_quality = quality;
      prop->prop_icon = std::to_string(id);
      Config::PropData::PropConfigDic.Set(id, prop);
    }
    auto reward = std::make_shared<Config::Game_Reward>();
    reward->reward_id = 900;
    // Two entries of kind, item and count, which become two reward cells.
    reward->props_id = {{2, 601, 5}, {2, 602, 1}};
    Config::Game_Reward::GameRewardConfigDic.Set(900, reward);
  }
  void RegisterControllers() override {
    FamilyFixture::RegisterControllers();
    NDCWorldBoss::Register();  // as the boss windows' registration does
    // Registered under the name by which the window is opened. The class is declared further down,
    // which works because member function bodies are compiled as if after the whole class.
    engine::ComponentRegistry::Register<GetWayStub>("WinGetWay");
  }
  // The get-way window, present only to be seen opening.
  class GetWayStub : public MainWin {};
  void TearDown() override {
    // All these tables are static, so each one filled in SetUp is emptied here to keep its rows
    // from the next test.
    Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.clear();
    Config::FamilyActiyBossFeed::FamilyActiyBossFeedConfigDic.Clear();
    Config::FamilyActiyBossMain::FamilyActiyBossMainConfigDic.Clear();
    Config::PropData::PropConfigDic.Clear();
    Config::Game_Reward::GameRewardConfigDic.Clear();
    // Takes the test clock away again, so later tests do not run on gNow.
    Qz::Tools::SetServerTimeSource(nullptr);
    FamilyFixture::TearDown();
  }
  // The boss record as the hall's request brings it.
  void Boss(int32_t status, int64_t cdTime, int32_t strong = 1, int64_t hp = 50, int64_t maxHp = 100,
            int32_t feeds = 0) {
    // With the defaults the boss is at level 1 with 40 experience, half its health and no feeds
    // done. The first two arguments are the challenge state and the end of the challenge cooldown.
    Pb::Family_Boss_Response page;
    page.set_bossspecies(5);
    page.set_feedcount(feeds);
    page.mutable_feedinfo()->set_bossexp(40);
    page.mutable_feedinfo()->set_strongstatus(strong);
    auto* train = page.mutable_traininfo();
    train->set_challestatus(status);
    train->mutable_infos()->set_bossid(77);
    train->mutable_infos()->set_bosshp(hp);
    train->mutable_infos()->set_bossmaxhp(maxHp);
    train->mutable_timestatus()->set_openiime(kOpen);
    train->mutable_timestatus()->set_closetime(kClose);
    train->mutable_timestatus()->set_cdtime(cdTime);
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossActivity, page));
  }
  // Tab 0 is the guard page with the feeds and tab 1 the practice page with the battle. The
  // parameter holds the chain first, then the tab. Returns null if the window does not come.
  WinGuildPetGuard* Open(int tab) {
    manager()
        .CreateWindow(BundlePath::guild_ui, MainWinFile::guild_pet_guard, WinGuildPetGuard::kClassName)
        ->SetShowCoverBack(false)
        .SetParam(std::vector<std::any>{chain, tab})
        .Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = manager().GetWindow(WinGuildPetGuard::kClassName)) != nullptr; });
    Step();
    return dynamic_cast<WinGuildPetGuard*>(win);
  }
  static engine::SceneObject* At(MainWin* win, const std::string& path) { return win->gameObject()->Find(path); }
  static std::string TextAt(MainWin* win, const std::string& path) {
    engine::SceneObject* node = At(win, path);
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Joins the numbers of the visible buttons in order, so "13" means that btn1 and btn3 show and
  // btn0 and btn2 do not.
  static std::string Buttons(MainWin* win) {
    std::string shown;
    for (int i = 0; i < 4; ++i)
      if (At(win, "bg/practice/btn" + std::to_string(i))->activeSelf()) shown += std::to_string(i);
    return shown;
  }
  bool Tap(MainWin* win, const std::string& path) {
    return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(At(win, path));
  }
  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
  static bool TipShown(const std::string& text) {
    for (const auto& t : Tips())
      if (t == text) return true;
    return false;
  }
  // Searches the packets from newest to oldest. The result points into last_, so it holds only
  // until the next call replaces that list.
  const fixtures::GameServer::Packet* LastSent(PbID::MessageId id) {
    last_ = server_->Received(ClientType::Game);
    for (auto it = last_.rbegin(); it != last_.rend(); ++it)
      if (it->id == PbID::ToUInt(id)) return &*it;
    return nullptr;
  }

  // Copies the bytes out for parsing. If nothing was sent the result is empty, which is why the
  // tests first wait until Sent reports the message.
  std::string Body(PbID::MessageId id) {
    const auto* packet = LastSent(id);
    return packet ? std::string(packet->body.begin(), packet->body.end()) : std::string();
  }

  CloseChain chain = std::make_shared<FamilyCloseChain>();
  std::vector<fixtures::GameServer::Packet> last_;
};

TEST_F(GuildPetGuardTest, CountdownsKeepTwoDigitsAndDoNotWrapHours) {
  const struct {
    int64_t seconds;
    // 3661 is one hour, one minute and one second. 360000 is 100 hours, which take a third digit,
    // and a negative rest is shown as zero.
    const char* text;
  } cases[] = {{0, "00:00:00"}, {-5, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(WinGuildPetGuard::Countdown(c.seconds), c.text) << c.seconds;
}

TEST_F(GuildPetGuardTest, TheTrainingButtonsFollowTheClockAndTheChallengeState) {
  ASSERT_NO_FATAL_FAILURE(Boss(3, 0));
  WinGuildPetGuard* guard = Open(1);
  ASSERT_NE(guard, nullptr);
  // Both ends of the period lie outside it: exactly at the open still reads as not begun, exactly
  // at the close as ended. Inside it the state decides: 2 offers the summon, 3 shows the cooldown
  // or, once that has passed, buttons 1 and 3, and 4 reads as ended before the close has come.
  const struct {
    const char* what;
    double now;
    int32_t status;
    int64_t cdTime;
    const char* buttons;
    const char* label;  // button 2's text, when it shows
    bool cooldownShown;
  } cases[] = {
      {"before open", kOpen - 1, 3, 0, "2", "-1004895", false},
      {"exactly at open", kOpen, 3, 0, "2", "-1004895", false},
      {"summonable", kOpen + 1, 2, 0, "0", nullptr, false},
      {"cooling down", kOpen + 10, 3, kOpen + 20, "2", "-1004900", true},
      {"ready", kOpen + 30, 3, kOpen + 20, "13", nullptr, false},
      {"ended", kOpen + 30, 4, 0, "2", "-1004896", false},
      {"exactly at close", kClose, 3, 0, "2", "-1004896", false},
  };
  for (const auto& c : cases) {
    // The clock is moved before the record is delivered and the event sent, so that both are
    // handled at the row's time.
    gNow = c.now;
    ASSERT_NO_FATAL_FAILURE(Boss(c.status, c.cdTime));
    // Has the window work out its buttons and countdowns now; the checks follow without a Step
    // between.
    Messenger::Broadcast(NDCPet::kOpenCountDownTime);
    EXPECT_EQ(Buttons(guard), c.buttons) << c.what;
    // Rows that hide button 2 carry a null label, for which there is no text to compare.
    if (c.label) { EXPECT_EQ(TextAt(guard, "bg/practice/btn2/Text"), familyparts::TextOfId(c.label)) << c.what; }
    EXPECT_EQ(At(guard, "bg/practice/cd")->activeSelf(), c.cooldownShown) << c.what;
  }
  // The summonable countdown ends one second before the close; the challenge
  // cooldown one after its end.
  gNow = kClose - 3601.0;
  // The clock now stands at kClose - 3601, one second before the open, so the summon countdown is
  // followed from outside the period into it.
  ASSERT_NO_FATAL_FAILURE(Boss(2, 0));
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  gNow = kOpen + 0.5;
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  // Half a second after the open 3599.5 s remain, and the window counts 3599, which reads
  // "00:59:59".
  EXPECT_EQ(guard->summonableCountdown, 3599);
  EXPECT_EQ(TextAt(guard, "bg/practice/btn0/time"), "00:59:59");
  gNow = kOpen + 10.7;
  ASSERT_NO_FATAL_FAILURE(Boss(3, kOpen + 20));
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  // From 10.7 to 20 are 9.3 s; with the added second that is 10.3, rounded up to 11.
  EXPECT_EQ(guard->challengeCooldown, 11);
  EXPECT_EQ(TextAt(guard, "bg/practice/cd"), "00:00:11");
  // Outside the period every button refuses.
  gNow = kClose;
  // At the close the event brings button 2 back, so that it can be tapped.
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  ASSERT_TRUE(Tap(guard, "bg/practice/btn2"));
  ASSERT_TRUE(Pump([] { return TipShown(familyparts::TextOfId("-300475")); }));
}

// The level's rewards are item cells: one per reward entry, no count shown,
// each leading to where its item is found.
TEST_F(GuildPetGuardTest, TheLevelsRewardsAreItemCellsThatLeadToTheirSources) {
  gNow = kOpen - 1;
  ASSERT_NO_FATAL_FAILURE(Boss(1, 0));
  WinGuildPetGuard* guard = Open(1);
  ASSERT_NE(guard, nullptr);
  engine::SceneObject* rewards = At(guard, "bg/practice/rewards");
  ASSERT_NE(rewards, nullptr);
  // Child 0 is the hidden pattern for the cells, followed by one cell for each of reward 900's two
  // entries.
  ASSERT_EQ(rewards->childCount(), 3);
  EXPECT_FALSE(rewards->GetChild(0)->activeSelf());
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(rewards->GetChild(i)->activeSelf());
    EXPECT_FALSE(rewards->GetChild(i)->FindChild("text")->activeSelf());
  }
  // Taps the second cell, that of item 602. The stub registered in SetUp's controllers is the
  // window that must then appear.
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(rewards->GetChild(2)));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
}

// Before the open the bar is full even with 10 of 100. Inside the period a maximum of 0 gives an
// empty bar instead of a division by zero, 150 of 100 is capped at full, and 25 of 100 fills a
// quarter.
TEST_F(GuildPetGuardTest, TheHealthShareIsFullOutsideThePeriodAndCappedInside) {
  const struct {
    double now;
    int64_t hp, maxHp;
    float fill;
    double percent;
  } cases[] = {{kOpen - 1, 10, 100, 1.0f, 100}, {kOpen + 1, 10, 0, 0.0f, 0},
               {kOpen + 1, 150, 100, 1.0f, 100}, {kOpen + 1, 25, 100, 0.25f, 25}};
  for (const auto& c : cases) {
    gNow = c.now;
    ASSERT_NO_FATAL_FAILURE(Boss(3, 0, 1, c.hp, c.maxHp));
    WinGuildPetGuard* guard = Open(1);
    ASSERT_NE(guard, nullptr);
    EXPECT_FLOAT_EQ(At(guard, "bg/practice/hp/bar")->GetComponent<engine::Image>()->fillAmount(), c.fill) << c.hp;
    EXPECT_EQ(TextAt(guard, "bg/practice/hp/Text"), Localization::StrFormat("-1004893", c.percent)) << c.hp;
    guard->Close();
    // Waits until the window is really gone; otherwise the next row's Open could find the old one
    // and check stale values.
    ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildPetGuard::kClassName) == nullptr; }));
  }
}

TEST_F(GuildPetGuardTest, FeedsAreRefusedInOrderAndANormalFeedSendsItsKind) {
  // Each row gives just one reason to refuse, so the tip shows which check answered. The top
  // level's tip carries the level's name, "L3" for strong status 3.
  const struct {
    const char* what;
    double now;
    int32_t strong;
    int32_t feedsDone;
    std::string tip;
  } refusals[] = {
      {"in the challenge period", kOpen + 1, 1, 0, familyparts::TextOfId("-300472")},
      {"at the top level", kOpen - 1, 3, 0, Localization::StrFormat("-300473", familyparts::TextOfId("L3"))},
      {"no feeds left", kOpen - 1, 1, 3, familyparts::TextOfId("220101")},
  };
  for (const auto& r : refusals) {
    gNow = r.now;
    ASSERT_NO_FATAL_FAILURE(Boss(1, 0, r.strong, 50, 100, r.feedsDone));
    WinGuildPetGuard* guard = Open(0);
    ASSERT_NE(guard, nullptr);
    // Clears the tips of the row before, so that only this tap can satisfy the wait.
    WindowManager::Instance()->_winTips.clear();
    ASSERT_TRUE(Tap(guard, "bg/guard/feed1"));
    EXPECT_TRUE(Pump([&] { return TipShown(r.tip); })) << r.what;
    // The top level has no next one to gain experience for, so the bar's text is a word and not a
    // share.
    if (r.strong == 3) { EXPECT_EQ(TextAt(guard, "bg/guard/exp/Text"), "MAX"); }
    guard->Close();
    ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildPetGuard::kClassName) == nullptr; }));
  }
  // Lets any request still on its way arrive, then makes sure that none of the three refused taps
  // sent one.
  Settle();
  EXPECT_EQ(Sent(M::FamilyBossFeed), 0u);
  gNow = kOpen - 1;
  // One feed of three is done, so two are left, and the experience reads 40 of level 1's 100.
  ASSERT_NO_FATAL_FAILURE(Boss(1, 0, 1, 50, 100, 1));
  WinGuildPetGuard* guard = Open(0);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(TextAt(guard, "bg/guard/exp/Text"), "40/100");
  EXPECT_EQ(TextAt(guard, "bg/guard/left"), Localization::StrFormat("-1004886", 2));
  ASSERT_TRUE(Tap(guard, "bg/guard/feed1"));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossFeed) == 1; }));
  Pb::FamilyBoss_Feed_Request feed;
  ASSERT_TRUE(feed.ParseFromString(Body(M::FamilyBossFeed)));
  // The type is the number of the feed button tapped, and the boss id is the 77 from the delivered
  // record.
  EXPECT_EQ(feed.type(), 1);
  EXPECT_EQ(feed.bossid(), 77);
  EXPECT_EQ(feed.advfeedtype(), 0);
}

// A feed cost of a kind other than a currency counts the bag's stack of
// its item, whatever the kind's number: a held stack feeds, none opens the
// get-way window.
TEST_F(GuildPetGuardTest, AFeedCostThatIsNoCurrencyCountsTheBagsStack) {
  // Changes the shared row in place to kind 4, item 501, two pieces. SetUp builds the row anew, so
  // the change ends with this test.
  Config::FamilyActiyBossFeed::GetItem(1)->Consume = {4, 501, 2};
  auto stack = std::make_shared<Model::ItemBase>();
  stack->ConfigID = 501;
  stack->InstanceID = 9501;
  stack->Num = 2;
  Model::User::Me->PileItemsDic.Set(stack->InstanceID, stack);
  // The same stack is entered under its instance id and under its item id. Both entries share one
  // object, so the later change of Num is seen through either.
  Model::User::Me->PileItemsDic_ConfigID.Set(501, stack);
  gNow = kOpen - 1;
  ASSERT_NO_FATAL_FAILURE(Boss(1, 0));
  WinGuildPetGuard* guard = Open(0);
  ASSERT_NE(guard, nullptr);
  ASSERT_TRUE(Tap(guard, "bg/guard/feed1"));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossFeed) == 1; }));
  // One piece is less than the two needed. The test lowers the stack itself, since sending the
  // feed does not do it here; the second tap must then open the get-way window and leave the count
  // of requests at 1.
  stack->Num = 1;
  ASSERT_TRUE(Tap(guard, "bg/guard/feed1"));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
  EXPECT_EQ(Sent(M::FamilyBossFeed), 1u);
}

// A level needing no experience shows a full bar; the buttons still act as
// the clock and the record say.
TEST_F(GuildPetGuardTest, ALevelWithoutExperienceShowsAFullBarAndTheButtonsStillAct) {
  // Sets the first level's cost to 0, so the 40 experience would be divided by zero if the window
  // did not treat this case apart.
  Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.front()->cost_Exp = {0, 200, 300};
  gNow = kOpen + 1;
  ASSERT_NO_FATAL_FAILURE(Boss(3, 0));
  WinGuildPetGuard* guard = Open(0);
  ASSERT_NE(guard, nullptr);
  EXPECT_FLOAT_EQ(At(guard, "bg/guard/exp/bar")->GetComponent<engine::Image>()->fillAmount(), 1.0f);
  // Moves the clock out of the period, where feeding is allowed, without a new record or a new
  // window; the taps must go by the current time.
  gNow = kOpen - 1;
  WindowManager::Instance()->_winTips.clear();
  ASSERT_TRUE(Tap(guard, "bg/guard/feed1"));
  ASSERT_TRUE(Tap(guard, "bg/guard/feed2"));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossFeed) == 2; }));
  // Switches to the practice page of the same window, where button 2 refuses before the open.
  guard->SetMenu(WinGuildPetGuard::MenuType::PRACTICE);
  ASSERT_TRUE(Tap(guard, "bg/practice/btn2"));
  EXPECT_TRUE(Pump([&] { return TipShown(familyparts::TextOfId("-300475")); }));
}

// A loaded preview moves its camera out from under the window; closing the
// window still takes the camera (and the boss model in it) away at once.
TEST_F(GuildPetGuardTest, ClosingTakesThePreviewCameraEvenOnceItHasLeftTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Boss(1, 0));
  WinGuildPetGuard* guard = Open(0);
  ASSERT_NE(guard, nullptr);
  // The reference turns false once its object is destroyed, which is what the last check asks; a
  // plain pointer could not tell.
  engine::Ref<engine::SceneObject> camera(At(guard, "bg/boss/camera"));
  ASSERT_TRUE(camera);
  camera->SetParent(nullptr, false);  // where a loaded preview leaves it
  guard->Close();
  ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildPetGuard::kClassName) == nullptr; }));
  // Outside the window's tree the camera is not destroyed along with it, so the window must have
  // destroyed it on closing.
  EXPECT_FALSE(camera);
}

TEST_F(GuildPetGuardTest, RankRowsSortByValueWithMedalsAndDamageInTenThousands) {
  gNow = kOpen + 1;
  ASSERT_NO_FATAL_FAILURE(Boss(3, 0));
  WinGuildPetGuard* guard = Open(1);
  ASSERT_NE(guard, nullptr);
  // Opening the practice tab inside the period asks for the ranking, so the answer is delivered
  // only after that request has gone out.
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossHarmRank) >= 1; }));
  Pb::Family_Boss_HarmRank_Response ranks;
  // Sorted by damage this is 123456, 700, 40, 9, 5, so P1 comes first and P0 last.
  const int32_t damages[] = {5, 123456, 40, 700, 9};
  for (int i = 0; i < 5; ++i) {
    auto* r = ranks.add_harmrank();
    r->set_rank(1);  // the record's own rank is not used
    r->set_username("P" + std::to_string(i));
    r->set_hurtvalue(damages[i]);
  }
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossHarmRank, ranks));
  engine::SceneObject* list = At(guard, "bg/practice/list");
  // Five rows after the pattern at child 0.
  ASSERT_EQ(list->childCount(), 6);
  engine::SceneObject* first = list->GetChild(1);
  // The first place has its own medal node, while rank3 is the text node that carries the number
  // for places beyond the medals.
  EXPECT_TRUE(first->FindChild("rank0")->activeSelf());
  EXPECT_FALSE(first->FindChild("rank3")->activeSelf());
  auto text = [](engine::SceneObject* n) { return n->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(text(first->FindChild("name")), "P1");
  // 123456 / 10000 = 12.3456, shown with two decimals as 12.35 and followed by the unit's text.
  EXPECT_EQ(text(first->FindChild("gx")), "12.35" + familyparts::TextOfId("-1004901"));
  engine::SceneObject* fifth = list->GetChild(5);
  EXPECT_TRUE(fifth->FindChild("rank3")->activeSelf());
  EXPECT_EQ(text(fifth->FindChild("rank3")), "5");
  EXPECT_EQ(text(fifth->FindChild("name")), "P0");
}

TEST_F(GuildPetGuardTest, TheCallTogetherWaitsForItsCooldownAndEnteringSendsTheGuildHallRoom) {
  gNow = kOpen + 1;
  // Ends 4 s after the current time of kOpen + 1, so the first call is refused with a tip.
  family().familyBossCallTogetherCDTime = kOpen + 5;
  WinGuildPetGuard::SendFamilyBossSummon(&controller());
  EXPECT_TRUE(Pump([] { return TipShown(familyparts::TextOfId("-1005551")); }));
  Settle();
  EXPECT_EQ(Sent(M::FamilyBossOpenSummon), 0u);
  // One second past the end of the cooldown.
  gNow = kOpen + 6;
  // As the world-boss page's call button asks, by event.
  Messenger::Broadcast(WinWorldBoss::kFamilyCallEvent);
  // This test opens no window, so the event has to be answered without one.
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossOpenSummon) == 1; }));
  Pb::Family_Boss_Summon_Req summon;
  ASSERT_TRUE(summon.ParseFromString(Body(M::FamilyBossOpenSummon)));
  EXPECT_EQ(summon.originator(), familyparts::MyRoleId());
  EXPECT_TRUE(Pump([] { return TipShown(familyparts::TextOfId("-1005552")); }));

  // Needs no open window either; the boss id given here is passed on unchanged in the request to
  // enter the map.
  WinGuildPetGuard::GotoFamilyBossBattle(77);
  ASSERT_TRUE(Pump([&] { return Sent(M::CommonBossEnterMap) == 1; }));
  Pb::CommonBoss_EnterMap enter;
  ASSERT_TRUE(enter.ParseFromString(Body(M::CommonBossEnterMap)));
  EXPECT_EQ(enter.bosstype(), 3);
  EXPECT_EQ(enter.bossid(), 77);
}

}  // namespace
}  // namespace familytest
