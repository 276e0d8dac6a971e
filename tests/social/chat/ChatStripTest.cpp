// [social][WinChatMain] The HUD's chat strip in a small host window on the
// sample package, role A logged in on the fake game server's chat script:
// the labels of a message filed under several channels, the per-player
// filter preferences, the channel menu, the shared send rules and the
// details answers it opens windows for.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ChatFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/Texture2D.h"
#include "home/WinRoleAction.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "qz/Tools.h"
#include "social/chat/RegisterChat.h"
#include "social/chat/WinChatMain.h"
#include "social/chat/WinChatPage.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/LocalizationData.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "fixtures/gameserver/NetRest.h"

namespace chattest {
namespace {

using ChatType = Model::Chat::ChatType;
using Purpose = WinChatMain::OpenOtherUserInfoType;

// Hosts the strip as the HUD does, at its root.
class StripHost : public MainWin {
 protected:
  void Start() override {
    MainWin::Start();
    AddWinPlug(BundlePath::chat_ui, PlugWinFile::chat_main, WinChatMain::kClassName, gameObject());
  }
};

// The player information windows, recording what they were opened with.
class InfoStandIn : public MainWin {
 public:
  static inline std::vector<std::pair<std::string, int64_t>> opened;
  void OnInit(std::any param) override {
    const auto* user = std::any_cast<Pb::UserBaseInfo>(&param);
    opened.emplace_back(className, user ? user->roleid() : -1);
  }
  std::string className;
};
class UserInfoStandIn : public InfoStandIn {
 public:
  UserInfoStandIn() { className = "WinUserInfo"; }
};
class OtherInfoStandIn : public InfoStandIn {
 public:
  OtherInfoStandIn() { className = "WinOtherInfo"; }
};

class ChatStripTest : public ChatFixture {
 protected:
  void SetUp() override {
    SocialChat::Register();
    RegisterControlTypes();
    engine::ComponentRegistry::Register<StripHost>("StripHost");
    engine::ComponentRegistry::Register<UserInfoStandIn>("WinUserInfo");
    engine::ComponentRegistry::Register<OtherInfoStandIn>("WinOtherInfo");
    InfoStandIn::opened.clear();
    engine::PlayerPrefs::DeleteAll();
    ChatFixture::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t id : {0, 2, 3, 4, 5, 6, 7, 8}) {
      auto row = std::make_shared<Config::Channel>();
      row->id = id;
      row->name = "ch" + std::to_string(id);
      row->limit = 2;
      Config::Channel::ChannelConfigDic.Set(id, row);
    }
    auto multi = std::make_shared<Config::MessageContent>();
    multi->message_id = kMulti;
    multi->messageContent = "-9100";
    multi->messate_type = {2, 4, 7};
    Config::MessageContent::MessageContentConfigDic.Set(kMulti, multi);
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"-300172", "empty"}, {"-300173", "max {0}"}, {"-300481", "wait {0}"}, {"-1005046", "closed"}})
      LocalizationData::LangData.Set(id, text);
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->TipTemplate != nullptr; }));
    me().m_Lv = 12;
    chat_->AnswerUserInfo();
    Qz::Tools::SetServerTimeSource([this] { return clock_; });
    WindowManager::Instance()
        ->CreateWindow(BundlePath::chat_ui, MainWinFile::other_info, "StripHost")
        ->SetShowCoverBack(false)
        .Open();
    ASSERT_TRUE(Pump([this] { return Strip() && !Strip()->IsOnDestroy; }));
  }
  void TearDown() override {
    Qz::Tools::SetServerTimeSource(nullptr);
    ChatFixture::TearDown();
    Config::Channel::ChannelConfigDic.Clear();
    engine::PlayerPrefs::DeleteAll();
  }
  WinChatMain* Strip() const {
    auto found = engine::SceneObject::FindComponentsInScene<WinChatMain>();
    return found.empty() ? nullptr : found.front();
  }
  engine::SceneObject* At(const char* path) { return Strip()->gameObject()->Find(path); }
  bool Tap(engine::SceneObject* node) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    return ui.Tap(node);
  }
  bool Tap(const char* path) { return Tap(At(path)); }
  // The channel a line's label shows (its one shown background).
  static int LabelChannel(engine::SceneObject* line) {
    for (int n : {0, 2, 3, 4, 5, 6, 7, 8})
      if (engine::SceneObject* bg = line->Find("icon/bg" + std::to_string(n)); bg && bg->activeSelf()) return n;
    return -1;
  }
  std::vector<int> ShownLabels() {
    std::vector<int> labels;
    for (int i = 0; Strip()->Line(i); ++i)
      if (Strip()->Line(i)->activeSelf()) labels.push_back(LabelChannel(Strip()->Line(i)));
    return labels;
  }
  void Push(int64_t snapshot, int64_t channel, int64_t sender, const std::string& text, int64_t templateId = 0) {
    auto line = fixtures::ChatScript::Line(snapshot, channel, sender, text);
    if (sender) line.mutable_chatuserinfo()->set_sendername("Bo");
    if (templateId) line.set_templatemsgcontentid(templateId);
    Deliver(fixtures::ChatScript::kChat, line);
    Step();
  }
  std::string LastTip() const {
    const auto tips = Tips();
    return tips.empty() ? std::string() : tips.back();
  }

  // Lines pushed on the world channel, `n` from snapshot `first`.
  void PushLines(int64_t first, int n, const std::string& text) {
    for (int i = 0; i < n; ++i) Push(first + i, 4, 9, text + " " + std::to_string(i));
  }
  // A few frames on, the shown lines stand one under the other in their
  // order, each whole inside the strip's window or wholly outside it, at
  // least four inside, the newest one among them.
  void ExpectNewestLinesWhole() {
    for (int i = 0; i < 3; ++i) Step();
    const auto* window = At("bg/scroll")->GetComponent<engine::RectTransform>();
    const auto edges = window->GetWorldCorners();
    const float low = edges[0].y, high = edges[1].y;
    constexpr float kPixel = 0.5f;
    int inside = 0;
    bool newest = false;
    float above = std::numeric_limits<float>::max();
    for (int i = 0; Strip()->Line(i); ++i) {
      engine::SceneObject* line = Strip()->Line(i);
      if (!line->activeInHierarchy()) continue;
      const auto corners = line->GetComponent<engine::RectTransform>()->GetWorldCorners();
      const float bottom = corners[0].y, top = corners[1].y;
      EXPECT_LE(top, above + kPixel) << "line " << i << " overlaps the line before it";
      above = bottom;
      const bool whole = bottom >= low - kPixel && top <= high + kPixel;
      const bool out = top <= low + kPixel || bottom >= high - kPixel;
      EXPECT_TRUE(whole || out) << "line " << i << " from " << bottom << " to " << top << ", the window from " << low
                                << " to " << high;
      inside += whole ? 1 : 0;
      newest = whole;
    }
    EXPECT_GE(inside, 4);
    EXPECT_TRUE(newest) << "the newest line is not inside the window";
  }

  static constexpr int64_t kMulti = 1300;
  double clock_ = 1'700'000'000;
};

TEST_F(ChatStripTest, AMessageUnderSeveralChannelsStandsOncePerChannelWithTheLastChannelsOfItsList) {
  // The group copy has no team goal to be filed under.
  AllowError("求组消息找不到对应的分组");
  Push(7001, 7, 0, "", kMulti);
  WinChatMain* strip = Strip();
  ASSERT_EQ(strip->CurrChatType, ChatType::COMPREHENSIVE);
  EXPECT_EQ(ShownLabels(), (std::vector<int>{2, 4, 7}));
  // With the first copy gone, the two left are labelled 4 and 7.
  auto& comprehensive = store().comprehensive_chats;
  const auto first = std::find_if(comprehensive.begin(), comprehensive.end(),
                                  [](const auto& chat) { return chat->SnapshotId == 7001; });
  ASSERT_NE(first, comprehensive.end());
  comprehensive.erase(first);
  strip->InitData();
  EXPECT_EQ(ShownLabels(), (std::vector<int>{4, 7}));
}

// With more lines than its window holds, the strip shows the newest ones,
// each whole: no line is cut through by the window's edge, the top one
// under the strip's buttons included.
TEST_F(ChatStripTest, EveryLineStandsWholeInsideTheStripsWindowOrOutsideIt) {
  PushLines(7101, 8, "line");
  ExpectNewestLinesWhole();
}

// Lines that came while the strip's body was hidden (the HUD hides it
// under an NPC talk and in a battle) are laid out when it shows again: the
// strip shows the newest lines, each whole, not the old scroll position over
// lines stacked unplaced at the list's top.
TEST_F(ChatStripTest, LinesThatCameWhileTheBodyWasHiddenAreLaidOutAndTheNewestShownWhenItShowsAgain) {
  PushLines(7201, 6, "before");
  Step();
  Step();
  ASSERT_TRUE(Strip()->Invoke(WinChatMain::kShowChatMainPage, false));
  PushLines(7301, 3, "hidden");
  ASSERT_TRUE(Strip()->Invoke(WinChatMain::kShowChatMainPage, true));
  ExpectNewestLinesWhole();
}

// The HUD hides the strip's body during a battle or under a full-screen
// window, shows it again and closes the action panel, each by its plug's
// named call.
TEST_F(ChatStripTest, TheHudsNamedCallsHideAndShowTheBodyAndCloseTheActionPanel) {
  ASSERT_TRUE(At("bg")->activeSelf());
  EXPECT_TRUE(Strip()->Invoke(WinChatMain::kShowChatMainPage, false));
  EXPECT_FALSE(At("bg")->activeSelf());
  EXPECT_TRUE(Strip()->Invoke(WinChatMain::kShowChatMainPage, true));
  EXPECT_TRUE(At("bg")->activeSelf());
  At("bg2")->SetActive(true);
  EXPECT_TRUE(Strip()->Invoke(WinChatMain::kCloseActionBtn));
  EXPECT_FALSE(At("bg2")->activeSelf());
}

TEST_F(ChatStripTest, FilterTogglesAreStoredPerPlayerAndTheChosenChannelButtonTogglesTheMenu) {
  Push(7101, 4, kB, "world line");
  Push(7102, 6, kB, "near line");
  EXPECT_EQ(ShownLabels(), (std::vector<int>{4, 6}));
  ASSERT_TRUE(Tap("bg/btn_bg/pd_btn"));
  ASSERT_TRUE(At("bg1")->activeSelf());
  // Toggle 2 is the world channel.
  At("bg1/bg/list/item2")->GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(false);
  ASSERT_TRUE(Tap("bg1"));
  EXPECT_FALSE(At("bg1")->activeSelf());
  EXPECT_EQ(ShownLabels(), (std::vector<int>{6}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("user=42-chatchanneltyp=4", 1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("user=43-chatchanneltyp=4", 1), 1);

  // The chosen button twice: the menu opens and closes, the lines stay.
  engine::SceneObject* firstLine = Strip()->Line(0);
  ASSERT_TRUE(Tap("bg/down/comprehensive_btn"));
  EXPECT_TRUE(At("bg/down/list")->activeSelf());
  ASSERT_TRUE(Tap("bg/down/comprehensive_btn"));
  EXPECT_FALSE(At("bg/down/list")->activeSelf());
  EXPECT_EQ(Strip()->Line(0), firstLine);
  // Choosing the world channel with world lines switched off shows none.
  ASSERT_TRUE(Tap("bg/down/comprehensive_btn"));
  ASSERT_TRUE(Tap("bg/down/list/world_btn"));
  EXPECT_EQ(Strip()->CurrChatType, ChatType::WORLD);
  EXPECT_TRUE(ShownLabels().empty());
  EXPECT_EQ(At("bg/down/world_btn") != nullptr, true);
  EXPECT_NE(At("bg/down/list/comprehensive_btn"), nullptr);
}

// The strip's send is the plain one: trimmed, at most 24 characters, on the
// channel it shows (the comprehensive one at first), with no cool-down or
// speaking level, and the input keeps its text.
TEST_F(ChatStripTest, TheStripSendsOnItsChannelWithoutThePagesRulesAndKeepsItsInput) {
  auto send = [this](const std::string& text) {
    const size_t before = chat_->Requests().size();
    Strip()->chat_input->SetTextWithoutNotify(text);
    EXPECT_TRUE(Tap("bg/down/send_btn"));
    return Pump([&] { return chat_->Requests().size() > before; }, 40);
  };
  EXPECT_TRUE(send("hello"));
  EXPECT_EQ(chat_->Requests().back().chattype(), 0);
  EXPECT_EQ(chat_->Requests().back().chatcontent(), "hello");
  EXPECT_EQ(Strip()->chat_input->text(), "hello");
  ASSERT_TRUE(Tap("bg/down/comprehensive_btn"));
  ASSERT_TRUE(Tap("bg/down/list/world_btn"));
  Config::Channel::GetItem(4)->recove = 9;
  Config::GameConstant::GameConstantConfigDic.Get(1)->Speak_Limit = 50;
  EXPECT_TRUE(send("abcdefghijklmnopqrstuvwx"));
  EXPECT_EQ(chat_->Requests().back().chatcontent(), "abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(chat_->Requests().back().chattype(), 4);
  EXPECT_EQ(chat_->Requests().back().chatattaches_size(), 0);
  EXPECT_TRUE(send(" again ")) << "no cool-down";
  EXPECT_EQ(chat_->Requests().back().chatcontent(), "again");
  EXPECT_FALSE(send("  "));
  EXPECT_EQ(LastTip(), "empty");
}

// Any details answer serves the purpose the strip was last given, once.
TEST_F(ChatStripTest, ADetailsAnswerOpensTheWindowOfThePendingPurposeOnce) {
  // Asks and waits until the answer was handled: a fence pushed behind it
  // came through.
  auto ask = [this](int64_t id) {
    const size_t before = SentCount(10306);
    Pb::GetOtherUserInfo request;
    request.set_id(id);
    NetDataControllerManager::Singleton().GetModel<NDCAccount>()->GetOtherUserInfo(request);
    ASSERT_TRUE(Pump([&] { return SentCount(10306) > before; }));
    ASSERT_TRUE(fixtures::WaitForNetRest());
    Pb::ChatGetDetailInfoResp nothing;
    nothing.set_snapshotid(1);
    Deliver(fixtures::ChatScript::kDetail, nothing);
    Step();
  };
  // An answer with no purpose given opens nothing.
  ask(kB);
  EXPECT_TRUE(InfoStandIn::opened.empty());
  // The answer about whoever it is serves the purpose.
  Strip()->ExpectOtherUserInfo(Purpose::OpenChatOtherIcon);
  ask(kB);
  ASSERT_TRUE(Pump([] { return !InfoStandIn::opened.empty(); }));
  EXPECT_EQ(InfoStandIn::opened.back(), (std::pair<std::string, int64_t>{"WinOtherInfo", kB}));
  // Used once.
  ask(kB);
  EXPECT_EQ(InfoStandIn::opened.size(), 1u);
  // However long the answer takes.
  Strip()->ExpectOtherUserInfo(Purpose::OpenSystemChatUser);
  StepFrames(static_cast<int>(10.5 / kFrameSeconds));
  ask(kC);
  ASSERT_TRUE(Pump([] { return InfoStandIn::opened.size() == 2; }));
  EXPECT_EQ(InfoStandIn::opened.back(), (std::pair<std::string, int64_t>{"WinUserInfo", kC}));
}

TEST_F(ChatStripTest, TappingTheBodyOpensTheChatPageOnce) {
  ASSERT_TRUE(Tap(At("bg")));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow(WinChatPage::kClassName) != nullptr; }));
}

// The action button toggles the action panel; its first opening makes one
// role-action cell per action-table row, with the action's icon, and later
// openings make no more.
TEST_F(ChatStripTest, TheActionPanelTogglesAndIsFilledOnceWithOneCellPerAction) {
  Config::ActionTalkData::ActionTalkDataConfigDic.Clear();
  for (const char* name : {"dance", "win"}) {
    auto row = std::make_shared<Config::ActionTalkData>();
    row->Action_name = name;
    Config::ActionTalkData::ActionTalkDataConfigDic.Set(name, row);
  }
  engine::SceneObject* panel = At("bg2");
  engine::SceneObject* group = At("bg2/Mask/ActionGroup");
  ASSERT_FALSE(panel->activeSelf());
  std::vector<bool> shown;
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(Tap("bg/btn_bg/dz_btn"));
    shown.push_back(panel->activeSelf());
    std::vector<std::string> cells;
    for (int i = 0; i < group->childCount(); ++i) {
      engine::SceneObject* cell = group->GetChild(i);
      auto* action = cell->GetComponent<WinRoleAction>();
      ASSERT_NE(action, nullptr) << cell->name();
      ASSERT_TRUE(action->MyActionTalkData);
      EXPECT_EQ(action->MyActionTalkData->Action_name, cell->name());
      cells.push_back(cell->name());
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"dance", "win"})) << "press " << press;
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(At("bg2/Action")->activeSelf()) << "the template stays hidden";
  auto* icon = group->GetChild(0)->Find("Icon")->GetComponent<engine::Image>();
  EXPECT_TRUE(Pump([&] { return icon->sprite() && icon->sprite()->name() == "dance"; }));
  // The filter button closes the action panel.
  ASSERT_TRUE(Tap("bg/btn_bg/pd_btn"));
  EXPECT_FALSE(panel->activeSelf());
  Config::ActionTalkData::ActionTalkDataConfigDic.Clear();
}

}  // namespace
}  // namespace chattest
