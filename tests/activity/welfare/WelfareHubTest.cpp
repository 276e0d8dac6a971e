// The welfare hub: the page it opens on, its menu, the entries' red points
// and the input mask the lucky wheel raises.

#include <gtest/gtest.h>

#include "ui/windows/WinPlug.h"

#include "WelfareFixture.h"
#include "activity/welfare/WinOnLineAward.h"
#include "model/Gashapon.h"
#include "model/ReRecharge.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/activity_records.pb.h"
#include "shop/recharge/WinReCharge.h"
#include "ui/windows/WindowInfo.h"

namespace welfaretest {
namespace {

using Type = WinWelfare::WelfareType;
using fixtures::WelfareScript;

class WelfareHubTest : public WelfareFixture {
 protected:
  void SetUp() override {
    WelfareFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Enter());
  }
  void CloseHub(WinWelfare* hub) {
    if (hub) { EXPECT_TRUE(Tap(hub->Exit.get())); }
    Pump([] { return WindowManager::Instance()->GetWindow("WinWelfare") == nullptr; });
  }
  // The entries whose selected look shows, and the pages whose "bg" shows.
  static std::vector<std::string> Selected(WinWelfare* hub) {
    std::vector<std::string> names;
    for (const auto& entry : hub->LeftButton)
      if (Active(entry.get(), "Btn_top_Off")) names.push_back(entry->name());
    return names;
  }
  static std::vector<std::string> PagesShown(WinWelfare* hub) {
    std::vector<std::string> names;
    for (const auto& page : WinWelfare::Pages())
      if (Active(hub->PageObject(page.type), "bg")) names.push_back(page.object);
    return names;
  }
  static bool Dot(WinWelfare* hub, Type type) { return Active(hub->Entry(static_cast<int>(type)), "RedPoint"); }
};

TEST_F(WelfareHubTest, OpensOnThePageItIsAskedFor) {
  struct Case {
    const char* name;
    std::any param;
    std::vector<std::string> entries, pages;
  };
  const Case cases[] = {
      {"no parameter", {}, {"4"}, {"Gashaponaward"}},
      {"an empty list", std::vector<std::any>{}, {"4"}, {"Gashaponaward"}},
      {"the wheel", std::vector<std::any>{Type::Online}, {"0"}, {"OnLineAward"}},
      {"the Monday gift by number", std::vector<std::any>{10}, {"10"}, {"MondayWelfare"}},
      {"an unknown page", std::vector<std::any>{99}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinWelfare* hub = OpenHub(c.param);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Selected(hub), c.entries);
    EXPECT_EQ(PagesShown(hub), c.pages);
    EXPECT_EQ(TextAt(hub->Entry(5), "Text"), Text("-1004324"));
    CloseHub(hub);
  }
}

TEST_F(WelfareHubTest, ClosingTheHubReopensTheRechargeCentreThatHandedOver) {
  WinReCharge::ReopenCharge = true;
  WinReCharge::rechargeType = 3;
  WinWelfare* hub = OpenHub({});
  ASSERT_NE(hub, nullptr);
  CloseHub(hub);
  EXPECT_FALSE(WinReCharge::ReopenCharge);
  EXPECT_EQ(WinReCharge::rechargeType, 1);
  bool asked = false;
  for (const auto& info : WindowManager::Instance()->_winInfoList) asked = asked || (info && info->Type() == "WinReCharge");
  EXPECT_TRUE(asked);
  // A plain close opens nothing.
  hub = OpenHub({});
  ASSERT_NE(hub, nullptr);
  const size_t records = WindowManager::Instance()->_winInfoList.size();
  CloseHub(hub);
  EXPECT_LE(WindowManager::Instance()->_winInfoList.size(), records);
}

TEST_F(WelfareHubTest, TheMenuShowsOnePageAtATime) {
  WinWelfare* hub = OpenHub(std::vector<std::any>{99});
  ASSERT_NE(hub, nullptr);
  // With nothing selected, an entry selects normally.
  ASSERT_TRUE(Show(hub, Type::Registration));
  EXPECT_EQ(PagesShown(hub), std::vector<std::string>{"DailyRegistration"});
  ASSERT_TRUE(Show(hub, Type::Registration));
  EXPECT_EQ(Selected(hub), std::vector<std::string>{"5"});
  ASSERT_TRUE(Show(hub, Type::Zhaocaimiao));
  EXPECT_EQ(Selected(hub), std::vector<std::string>{"6"});
  EXPECT_EQ(PagesShown(hub), std::vector<std::string>{"ZhaocaiMiaomiao"});
  // Every page runs from the start, shown or not.
  EXPECT_NE(PageOf<WinOnLineAward>(hub, Type::Online), nullptr);
  EXPECT_NE(hub->PageObject(Type::Upgrade)->GetComponent<MainWin>(), nullptr);
  // The fund and card pages are the hub's plugs.
  for (Type type : {Type::DiomanTouzi, Type::Yueka, Type::Zhouka}) {
    auto* plug = hub->PageObject(type)->GetComponent<WinPlug>();
    ASSERT_NE(plug, nullptr) << static_cast<int>(type);
    EXPECT_EQ(plug->parentWin.get(), hub) << static_cast<int>(type);
  }
}

TEST_F(WelfareHubTest, EachEntrysRedPointFollowsItsEvents) {
  WinWelfare* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  CheckRedPoints();
  // The sandbox record: gacha count 12 past the first row, whose reward is
  // taken, today unsigned, two free cat stages passed with two free draws
  // left, level 20 past the open level rows; no wheel draw open, no power, a
  // Tuesday night.
  EXPECT_FALSE(Dot(hub, Type::Gashapon));
  EXPECT_TRUE(Dot(hub, Type::Registration));
  EXPECT_TRUE(Dot(hub, Type::Zhaocaimiao));
  EXPECT_TRUE(Dot(hub, Type::Upgrade));
  EXPECT_FALSE(Dot(hub, Type::Online));
  EXPECT_FALSE(Dot(hub, Type::Power));
  EXPECT_FALSE(Dot(hub, Type::Monday));
  EXPECT_FALSE(Dot(hub, Type::Night));
  EXPECT_FALSE(Dot(hub, Type::Yueka));

  auto& rp = Model::WelfaleRPP::Instance();
  using State = Model::RPP::State;
  struct Case {
    Type entry;
    int event;
    std::function<void(State)> set;
  };
  const Case cases[] = {
      {Type::Gashapon, 83, [&](State s) { for (auto& [id, state] : rp.GashaponRewaRP) state = s; }},
      {Type::Registration, 84, [&](State s) { rp.SignRP = s; }},
      {Type::Registration, 85, [&](State s) { for (auto& [id, state] : rp.SignRewaRPDic) state = s; }},
      {Type::Upgrade, 86, [&](State s) { for (auto& [id, state] : rp.UpgradeRewaRP) state = s; }},
      {Type::Power, 87, [&](State s) { rp.PowerRewaRP[5002] = s; }},
      {Type::Online, 88, [&](State s) { rp.OnlineRewaRP = s; }},
      {Type::Zhaocaimiao, 89, [&](State s) { rp.ZhaocaiRewaRP = s; }},
  };
  // Everything off first, each kind's event then lights its own entry.
  Welfare().forTuneCatRP.Stop();
  Welfare().onlineRewardRP.Stop();
  for (const Case& c : cases) c.set(State::PS_Hide);
  for (const Case& c : cases) Messenger::Broadcast(static_cast<GlobalEvent_Type>(c.event));
  CheckRedPoints();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_FALSE(Dot(hub, c.entry));
    c.set(State::PS_Display);
    CheckRedPoints();
    EXPECT_FALSE(Dot(hub, c.entry)) << "a change without its event";
    Messenger::Broadcast(static_cast<GlobalEvent_Type>(c.event));
    CheckRedPoints();
    EXPECT_TRUE(Dot(hub, c.entry));
    c.set(State::PS_Hide);
    Messenger::Broadcast(static_cast<GlobalEvent_Type>(c.event));
    CheckRedPoints();
  }
  // The Monday and evening entries ask the clock; the cards ask the
  // recharge record.
  now_ = At(2023, 11, 13, 10);  // a Monday
  Messenger::Broadcast(GlobalEvent_Type::福利_周一_可领);
  CheckRedPoints();
  EXPECT_TRUE(Dot(hub, Type::Monday));
  Pb::RechargeData cards;
  cards.set_endtimem(static_cast<int64_t>(now_) + 10 * 86400);
  cards.set_endtimew(static_cast<int64_t>(now_) + 3 * 86400);
  Model::User::Me->m_ReRechargeData->FromPB(&cards, nullptr);
  Messenger::Broadcast(GlobalEvent_Type::充值_月卡_领取奖励);
  Messenger::Broadcast(GlobalEvent_Type::充值_周卡_领取奖励);
  CheckRedPoints();
  EXPECT_TRUE(Dot(hub, Type::Yueka));
  EXPECT_TRUE(Dot(hub, Type::Zhouka));
}

TEST_F(WelfareHubTest, TheWheelsMaskLiftsAfterTheSpinAfterARefusalAndAtSixSecondsAtTheLatest) {
  Pb::WelFareData record = WelfareScript::SandboxRecord();
  record.set_onlinetime(11 * 60);  // one stage passed, none drawn
  record.mutable_onlinedrawdata()->set_count(0);
  welfare_->SetRecord(record);
  WinWelfare* hub = OpenHub(std::vector<std::any>{Type::Online});
  ASSERT_NE(hub, nullptr);
  Welfare().OnlineTime = record.onlinetime();
  Welfare().onlineDrawReward.Count = 0;
  auto* wheel = PageOf<WinOnLineAward>(hub, Type::Online);
  ASSERT_NE(wheel, nullptr);
  StepFor(0.3);
  engine::SceneObject* mask = hub->WelfareMask.get();
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->activeSelf());

  // A spin: masked while the wheel turns, free once it stops.
  ASSERT_TRUE(Tap(wheel->Choujiang.get()));
  EXPECT_TRUE(mask->activeSelf());
  ASSERT_TRUE(Pump([&] { return Welfare().onlineDrawReward.Count == 1; }));
  StepFor(4.5);
  EXPECT_TRUE(mask->activeSelf());
  StepFor(1.0);
  EXPECT_FALSE(mask->activeSelf());

  // A refusal lifts it at once; the draw stays under way on the page.
  welfare_->answers().SetRefuse(WelfareScript::kOnlineDraw, 300209);
  wheel->OnChoujiang();
  EXPECT_TRUE(mask->activeSelf());
  ASSERT_TRUE(Pump([&] { return !mask->activeSelf(); }));
  EXPECT_TRUE(wheel->IsInCD);

  // An answer that never comes (on the hub opened again): lifted within six
  // seconds (the wait of an earlier raise may lift it sooner).
  hub->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinWelfare") == nullptr; }));
  hub = OpenHub(std::vector<std::any>{Type::Online});
  ASSERT_NE(hub, nullptr);
  wheel = PageOf<WinOnLineAward>(hub, Type::Online);
  ASSERT_NE(wheel, nullptr);
  mask = hub->WelfareMask.get();
  ASSERT_NE(mask, nullptr);
  StepFor(0.3);
  welfare_->answers().SetMode(WelfareScript::kOnlineDraw, fixtures::ScriptedReplies::Mode::Hold);
  wheel->OnChoujiang();
  EXPECT_TRUE(mask->activeSelf());
  StepFor(6.1);
  EXPECT_FALSE(mask->activeSelf());
}

}  // namespace
}  // namespace welfaretest
