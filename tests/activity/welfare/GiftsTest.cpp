// The Monday and evening gift pages on the server clock, and the gift-code
// dialog against the fake web back-end.

#include <gtest/gtest.h>

#include "WelfareFixture.h"
#include "activity/welfare/WinDuihuan.h"
#include "activity/welfare/WinGiftPages.h"
#include "engine/ui/InputField.h"
#include "items/RewardCells.h"
#include "net/GlobalEvent.h"
#include "ui/windows/WindowFiles.h"
#include "world/panel/GraphicSettingsPanel.h"

namespace welfaretest {
namespace {

using Type = WinWelfare::WelfareType;
using fixtures::WelfareScript;

// Each test logs in with chosen taken flags, opens the hub on one page and moves now_. A broadcast
// of the page's event and CheckRedPoints then bring the button and its dot in line with that time.
class GiftsTest : public WelfareFixture {
 protected:
  // Changes only the two taken flags of the sandbox record. Must run before OpenPage. A fatal
  // failure inside Enter merely returns from this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void EnterWith(bool mondayTaken, bool nightTaken) {
    Pb::WelFareData record = WelfareScript::SandboxRecord();
    record.set_mondaywelfaredata(mondayTaken);
    record.set_nightwelfaredata(nightTaken);
    Enter(record);
  }
  // T has to be the page class that belongs to `type`. The hub stays in hub_, so a test can fetch
  // a second page from it without opening another.
  template <class T>
  T* OpenPage(Type type) {
    hub_ = OpenHub(std::vector<std::any>{type});
    CheckRedPoints();
    return PageOf<T>(hub_, type);
  }
  // The items the page lists, in order.
  static std::vector<int32_t> Listed(WelfareGiftPage* page) {
    std::vector<int32_t> ids;
    engine::SceneObject* content = page->RewardContent.get();
    // Null content gives an empty list. Inactive cells and children without a ChestRewardItem are
    // passed over, and the size check guards rewards[1], the item id: a row {2, 10010002, 1} lists
    // 10010002.
    for (int i = 0; content && i < content->childCount(); ++i)
      if (auto* cell = content->GetChild(i)->GetComponent<ChestRewardItem>();
          cell && content->GetChild(i)->activeSelf() && cell->rewards.size() > 1)
        ids.push_back(cell->rewards[1]);
    return ids;
  }
  WinWelfare* hub_ = nullptr;
};

TEST_F(GiftsTest, TheEveningButtonWorksFromSevenToTenBothIncludedWhileItsRedPointLeavesTheEndsOut) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(false, false));
  now_ = At(2023, 11, 14, 18, 59, 59);
  auto* night = OpenPage<WinNightWelfare>(Type::Night);
  ASSERT_NE(night, nullptr);
  struct Case {
    int hour, minute, second;
    bool button, dot;
  };
  // The ends differ by design: 19:00:00 and 22:00:00 enable the button without a dot, 20:30:00
  // gives both, and one second outside either end gives neither.
  const Case cases[] = {{18, 59, 59, false, false}, {19, 0, 0, true, false}, {20, 30, 0, true, true},
                        {22, 0, 0, true, false},   {22, 0, 1, false, false}};
  for (const Case& c : cases) {
    // Prints the time as digits, so a failure at 18:59:59 is traced as 185959.
    SCOPED_TRACE(c.hour * 10000 + c.minute * 100 + c.second);
    now_ = At(2023, 11, 14, c.hour, c.minute, c.second);
    Messenger::Broadcast(GlobalEvent_Type::福利_夜间_可领);
    CheckRedPoints();
    EXPECT_EQ(Interactable(night->Get.get()), c.button);
    EXPECT_EQ(Active(night->Get.get(), "RedPoint"), c.dot);
  }
  // Outside the window a click tips and sends nothing.
  ClearTips();
  // now_ still stands at 22:00:01 from the last case, where the button is disabled. Calling the
  // handler directly reaches its own time check.
  night->OnGet();
  EXPECT_TRUE(HasTip("-300213"));
  // Inside it the claim goes; the server's answer shows the gift taken.
  now_ = At(2023, 11, 14, 20, 0, 0);
  // The last case left the button disabled, so the page has to be refreshed at 20:00 before the
  // tap can count.
  Messenger::Broadcast(GlobalEvent_Type::福利_夜间_可领);
  CheckRedPoints();
  ASSERT_TRUE(Tap(night->Get.get()));
  ASSERT_TRUE(WaitSent(WelfareScript::kReward, 1));
  const auto claim = Sent<Pb::RequestReward>(WelfareScript::kReward)[0];
  EXPECT_EQ(claim.ntype(), 8);
  EXPECT_EQ(claim.id(), 8001);
  ASSERT_TRUE(Pump([&] { return night->Got->activeSelf(); }));
  EXPECT_FALSE(night->Get->activeSelf());
}

TEST_F(GiftsTest, TheMondayGiftListsNestedItemsInPlaceAndKeepsItsOwnAnswers) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(false, false));
  now_ = At(2023, 11, 13, 10);  // a Monday
  auto* monday = OpenPage<WinMondayWelfare>(Type::Monday);
  ASSERT_NE(monday, nullptr);
  // 99120: an item, a nested reward of two items, an item.
  EXPECT_EQ(Listed(monday), (std::vector<int32_t>{10030002, 10010002, 10060001, 10070001}));
  EXPECT_TRUE(Interactable(monday->Get.get()));
  EXPECT_TRUE(Active(monday->Get.get(), "RedPoint"));
  // An evening answer leaves the Monday page as it is.
  auto evening = std::make_shared<Pb::RequestReward>();
  evening->set_ntype(8);
  evening->set_id(8001);
  evening->set_bstate(true);
  // The answer is scripted before the request goes out, so the reply carries the evening kind and
  // id while the Monday page is the one open.
  welfare_->SetAnswer(WelfareScript::kReward, evening);
  // With this flag already true, a redraw of the Monday page would swap Get for Got. Without it
  // the two last checks would pass even if the page had been redrawn.
  Welfare().MondayWelFareData = true;  // as a whole record would say
  Pb::RequestReward ask;
  ask.set_ntype(8);
  ask.set_id(8001);
  Controller()->SendReward(ask);
  // The evening flag turning true proves the answer was handled; the two frames after it give an
  // unwanted redraw time to show.
  ASSERT_TRUE(Pump([&] { return Welfare().NightWelFareData; }));
  StepFrames(2);
  EXPECT_TRUE(monday->Get->activeSelf()) << "a kind-8 answer redrew the Monday page";
  EXPECT_FALSE(monday->Got->activeSelf());
}

TEST_F(GiftsTest, ANestedRewardStopsAtItsDepthAndSkipsMissingRows) {
  // 99121 names itself, 99122 a row that does not exist.
  auto looped = std::make_shared<Config::Game_Reward>();
  looped->reward_id = 99121;
  looped->props_id = Config::Array<Config::Array<int32_t>>(
      {Config::Array<int32_t>({2, 10010002, 1}), Config::Array<int32_t>({3, 99121, 0})});
  // Replaces the nested row inside the Monday gift. Both rows must be in the table before the
  // pages list their rewards.
  Config::Game_Reward::GameRewardConfigDic.Set(99121, looped);
  auto missing = std::make_shared<Config::Game_Reward>();
  missing->reward_id = 99122;
  missing->props_id = Config::Array<Config::Array<int32_t>>(
      {Config::Array<int32_t>({3, 99999, 0}), Config::Array<int32_t>({2, 10010003, 2})});
  Config::Game_Reward::GameRewardConfigDic.Set(99122, missing);
  ExpectError("welfare: reward 99121 nests too deep");
  // The error names the absent row 99999, not 99122, which refers to it.
  ExpectError("welfare: reward 99999 missing");
  ASSERT_NO_FATAL_FAILURE(EnterWith(false, false));
  auto* monday = OpenPage<WinMondayWelfare>(Type::Monday);
  auto* night = PageOf<WinNightWelfare>(hub_, Type::Night);
  ASSERT_TRUE(monday && night);
  const std::vector<int32_t> listed = Listed(monday);
  ASSERT_EQ(listed.size(), 2u + 8u);  // its own two, and the loop's item at each of eight depths
  // Nested items stay in place, so the eight copies of 10010002 lie between the gift's own first
  // and last items.
  EXPECT_EQ(listed.front(), 10030002);
  EXPECT_EQ(listed.back(), 10070001);
  // A missing nested row adds nothing and does not stop the listing: the item after it still
  // appears.
  EXPECT_EQ(Listed(night), (std::vector<int32_t>{10010003}));
}

TEST_F(GiftsTest, ATakenMondayGiftShowsGotEvenOnMonday) {
  ASSERT_NO_FATAL_FAILURE(EnterWith(true, false));
  now_ = At(2023, 11, 13, 10);
  auto* monday = OpenPage<WinMondayWelfare>(Type::Monday);
  ASSERT_NE(monday, nullptr);
  EXPECT_TRUE(monday->Got->activeSelf());
  EXPECT_FALSE(monday->Get->activeSelf());
  // A taken gift must also clear the dot on the hub's entry, not just the page's button.
  EXPECT_FALSE(Active(hub_->Entry(10), "RedPoint"));
  // On a Tuesday the button stays closed and tips.
  now_ = kSandboxNow;
  // Clearing the taken flag leaves the weekday as the only reason to refuse: Get comes back in
  // place of Got but cannot be pressed.
  Welfare().MondayWelFareData = false;
  Messenger::Broadcast(GlobalEvent_Type::福利_周一_可领);
  CheckRedPoints();
  EXPECT_TRUE(monday->Get->activeSelf());
  EXPECT_FALSE(Interactable(monday->Get.get()));
}

// Drives the dialog through its real field and buttons, while web_ scripts the replies and records
// the posts.
class GiftCodeTest : public WelfareFixture {
 protected:
  void SetUp() override {
    WelfareFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before logging in.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Enter());
  }
  WinDuihuan* OpenDialog() {
    WindowManager::Instance()
        ->CreateWindow(BundlePath::userinfo_ui, MainWinFile::DuihuamaMSG, "WinDuihuan")
        ->SetShowCoverBack(true)
        .Open();
    WinDuihuan* dialog = nullptr;
    // The lambda stores the window as it polls. If the window never appears or has another class,
    // dialog stays null and the caller's ASSERT_NE reports it.
    Pump([&] { return (dialog = dynamic_cast<WinDuihuan*>(WindowManager::Instance()->GetWindow("WinDuihuan"))); });
    StepFrames(2);
    return dialog;
  }
  // Inside this class the name hides the namespace's Type alias. Sets the whole text at once,
  // replacing what was there.
  static void Type(WinDuihuan* dialog, const std::string& code) {
    dialog->InputName->GetComponent<engine::InputField>()->SetText(code);
  }
  static bool DialogOpen() { return WindowManager::Instance()->GetWindow("WinDuihuan") != nullptr; }
  // Taken from the dialog itself, so scripted answers and recorded posts use the same path it
  // posts to.
  static constexpr const char* kPath = WinDuihuan::kPath;
};

TEST_F(GiftCodeTest, EachReplyGivesItsTipOrClosesSilently) {
  struct Case {
    const char* name;
    fixtures::ScriptedAnswer answer;
    std::string tip;  // "" closes without a tip, "open" stays open
  };
  // The code alone does not decide: 20000 in the text grants even beside code 0, but a negative
  // code wins over a message that holds 20000. The HTTP status matters only when the body gives no
  // code to read.
  const Case cases[] = {
      {"success", {200, R"({"code": 20000, "message": "ok"})"}, "-300603"},
      {"-10", {200, R"({"code": -10})"}, "-300605"},
      {"-9", {200, R"({"code": -9})"}, "-300608"},
      {"-8", {200, R"({"code": -8})"}, "-300607"},
      {"-7", {200, R"({"code": -7})"}, "-300605"},
      {"-6", {200, R"({"code": -6})"}, "-300606"},
      {"-5", {200, R"({"code": -5})"}, "-300605"},
      {"-4", {200, R"({"code": -4})"}, "-300604"},
      {"-1", {200, R"({"code": -1})"}, "-300604"},
      {"0", {200, R"({"code": 0})"}, ""},
      {"a failure whose message holds 20000", {200, R"({"code": -4, "message": "limit 20000 reached"})"}, "-300604"},
      // 20000 anywhere else in the text is a grant.
      {"20000 without a code", {200, R"({"message": "ok 20000"})"}, "-300603"},
      {"the code 20000 as text", {200, R"({"code": "20000"})"}, "-300603"},
      {"code 0 with 20000 in its message", {200, R"({"code": 0, "message": "20000"})"}, "-300603"},
      // The words go with their quotes: a prefix drops out, a message of
      // those words leaves a reply that does not read.
      {"a token error prefix", {200, R"("token error"{"code": -6, "message": "expired"})"}, "-300606"},
      {"a token error message", {200, R"({"code": -6, "message": "token error"})"}, "open"},
      {"unparsable", {200, R"({"code": -6, )"}, "open"},
      {"empty", {200, ""}, "-300608"},
      {"server error", {500, "oops"}, "-300608"},
      // An error status keeps its body: the refusal's code is read.
      {"a refusal sent as 403", {403, R"({"code": -4})"}, "-300604"},
      {"a grant sent as 500", {500, R"({"code": 20000})"}, "-300603"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    web_->SetAnswer(kPath, c.answer);
    WinDuihuan* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Several cases share a tip, such as -300605 for -10, -7 and -5, so one left from an earlier
    // case could satisfy HasTip.
    ClearTips();
    Type(dialog, "GIFT-1");
    ASSERT_TRUE(Tap(dialog->Confirm.get()));
    ASSERT_TRUE(Pump([&] { return dialog->postsUnderway == 0; }, 3000));
    StepFrames(3);
    if (c.tip == "open") {
      EXPECT_TRUE(DialogOpen());
      EXPECT_TRUE(Tips().empty());
      // The dialog must be gone before the next case, or OpenDialog could find this old one by
      // name.
      dialog->Close();
      StepFrames(3);
      continue;
    }
    EXPECT_FALSE(DialogOpen());
    if (c.tip.empty())
      EXPECT_TRUE(Tips().empty());
    else
      EXPECT_TRUE(HasTip(c.tip));
  }
}

// Nothing holds a second confirmation while a post is under way: each
// posts the code as typed.
TEST_F(GiftCodeTest, EachConfirmationPostsTheCodeAsTyped) {
  web_->SetAnswer(kPath, {200, R"({"code": 20000})"});
  WinDuihuan* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // Leading, inner and trailing spaces are all deliberate: the body below must hold them
  // untrimmed.
  Type(dialog, " ab C-12 ");
  ASSERT_TRUE(Tap(dialog->Confirm.get()));
  // Comes before any wait for the first reply, so both posts are expected from the one dialog.
  ASSERT_TRUE(Tap(dialog->Confirm.get()));
  ASSERT_TRUE(Pump([&] { return web_->PostsTo(kPath).size() == 2; }, 3000));
  ASSERT_TRUE(Pump([&] { return !DialogOpen(); }, 3000));
  const auto posts = web_->PostsTo(kPath);
  // Compared as exact text, so key order counts, and both ids go out as strings rather than
  // numbers.
  EXPECT_EQ(posts[0].body, R"({"gift_key":" ab C-12 ","server_id":"0","player_id":"42"})");
  EXPECT_EQ(posts[1].body, posts[0].body);
}

TEST_F(GiftCodeTest, PasteReplacesTheFieldAndTheSixthEmptyConfirmOpensTheGraphicsSettings) {
  WinDuihuan* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "old text");
  // The three scripts form a chain: each returned object's class name is the one the next call is
  // scripted under, ending in the text.
  bridge_->Script("android.content.ClipboardManager", "getPrimaryClip",
                  [](const engine::JavaCall&) -> engine::JavaValue {
                    return engine::AndroidBridge::MakeObject("android.content.ClipData");
                  });
  bridge_->Script("android.content.ClipData", "getItemAt", [](const engine::JavaCall&) -> engine::JavaValue {
    return engine::AndroidBridge::MakeObject("android.content.ClipData$Item");
  });
  bridge_->Return("android.content.ClipData$Item", "getText", engine::JavaValue(std::string("PASTE-77")));
  ASSERT_TRUE(Tap(dialog->Zhantie.get()));
  EXPECT_EQ(dialog->Code(), "PASTE-77");

  Type(dialog, "");
  for (int i = 1; i <= 5; ++i) {
    // Cleared every round, so each of the five empty confirmations has to raise its own tip.
    ClearTips();
    ASSERT_TRUE(Tap(dialog->Confirm.get()));
    EXPECT_TRUE(HasTip("-300195"));
    EXPECT_TRUE(DialogOpen());
  }
  // The sixth empty confirmation in the same dialog takes another path: the settings panel opens,
  // the dialog closes, and no empty code was ever posted.
  ASSERT_TRUE(Tap(dialog->Confirm.get()));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow(GraphicSettingsPanel::kClassName) != nullptr; }));
  EXPECT_FALSE(DialogOpen());
  EXPECT_TRUE(web_->PostsTo(kPath).empty());
}

}  // namespace
}  // namespace welfaretest
