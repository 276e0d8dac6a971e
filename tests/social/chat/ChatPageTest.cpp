// [social][WinChatPage] The chat page on the sample package with the app's
// registration of the chat windows, role A logged in on the fake game
// server's chat script: tabs and locks, the send rules in their order, the
// cooldown the open page counts down, the item cost and its purchase road,
// shared items and pets, pooled rows, links and the emoji markup.
#include <gtest/gtest.h>

#include "engine/platform/LocalTime.h"

#include "ChatFixture.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"
#include "fixtures/gameserver/CaptureScript.h"
#include "model/Pet.h"
#include "model/Team.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/social/NDCTeam.h"
#include "qz/Tools.h"
#include "social/chat/ChatEmoji.h"
#include "social/chat/ChatSendRules.h"
#include "social/chat/RegisterChat.h"
#include "social/chat/WinChatPage.h"
#include "support/UiDriver.h"
#include "tables/FamilyTables.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/redpoint/RedPointManager.h"
#include "tables/AppearanceTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/team_requests.pb.h"

namespace chattest {
namespace {

using ChatType = Model::Chat::ChatType;
constexpr int32_t kWorld = 4;
constexpr int32_t kOrdinary = 6;
constexpr int32_t kHorn = 7001;  // the cost item
constexpr const char* kSend = "bg/down/bg0/send_btn";
constexpr const char* kInput = "bg/down/bg0/chat_input";

std::string PageLabel(engine::SceneObject* node) {
  engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

// The graphics settings, counting its openings.
class SettingsStandIn : public MainWin {
 public:
  static inline int opened = 0;

 protected:
  void Start() override {
    MainWin::Start();
    ++opened;
  }
};

// The adornment window the bubble button opens.
class AdornStandIn : public MainWin {};

// The pet comparison window, counting the openings that carry a pet.
class ContrastStandIn : public MainWin {
 public:
  static inline int opened = 0;
  void OnInit(std::any param) override {
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
      if (const auto* pets = std::any_cast<std::vector<Model::Pet*>>(&list->front()); pets && !pets->empty() && pets->front())
        ++opened;
  }
};

class ChatPageTest : public ChatFixture {
 public:
  using ChatFixture::store;
  double clock_ = 1'700'000'000;

 protected:
  void SetUp() override {
    SocialChat::Register();
    RPP::RedPointManager::Register();  // the tabs' red points, as the app registers it
    engine::RegisterRenderTypes();
    NDCShop::Register();
    NDCTeam::Register();
    RegisterControlTypes();  // the scroll views' paging control, as the app registers it
    ChatFixture::SetUp();
    if (HasFatalFailure()) return;
    capture_ = std::make_unique<fixtures::CaptureScript>(*server_);
    capture_->SetBagDelay(std::chrono::milliseconds(0));
    for (int32_t id : {0, 2, 3, 4, 5, 6, 7, 8}) Channel(id);
    constants().Speak_Limit = 1;
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"-1005046", "closed"}, {"-1005047", "level {0}"}, {"-300481", "wait {0}"}, {"-300172", "empty"},
             {"-300173", "max {0}"}, {"-400490", "use {0} {1}"}, {"-1005048", "need {0} {1} have {2} buy {3}"},
             {"-200155", "Send"}, {"-300484", "no team"}, {"-300485", "no camp"}, {"-1005045", "<{0}|{1}>"},
             {"-1005052", "no family"}, {"-1005051", "Help"}, {"-100138", "Join"}, {"-1005050", "{0} new"}})
      LocalizationData::LangData.Set(id, text);
    auto horn = std::make_shared<Config::PropData>();
    horn->prop_id = kHorn;
    horn->name = "Horn";
    horn->Localization_name = true;
    Config::PropData::PropConfigDic.Set(kHorn, horn);
    auto shop = std::make_shared<Config::ShopContentItem>();
    shop->prop_id = kHorn;
    shop->sale = {1, 10};
    Config::ShopContentItem::ShopConfigDic.Set(kHorn, shop);
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    // Tips and message boxes stand once the common templates are in.
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->TipTemplate && WindowManager::Instance()->MessageBoxTemplate; }));
    me().m_Lv = 12;
    me().Gold = 1000;
    Qz::Tools::SetServerTimeSource([this] { return clock_; });
  }
  void TearDown() override {
    Qz::Tools::SetServerTimeSource(nullptr);
    capture_.reset();
    ChatFixture::TearDown();
    Config::Channel::ChannelConfigDic.Clear();
    Config::GameLimitItem::GameLimitItemConfigDic.Clear();
    Config::ShopContentItem::ShopConfigDic.Clear();
    Config::TeamData::TeamDatasList.clear();
    Config::TeamData::TeamDataConfigDic.Clear();
  }

  static Config::GameConstant& constants() { return *Config::GameConstant::GameConstantConfigDic.Get(1); }
  // An open channel row without cost or cooldown.
  static Config::Channel& Channel(int32_t id) {
    auto row = std::make_shared<Config::Channel>();
    row->id = id;
    row->name = "ch" + std::to_string(id);
    row->limit = 2;
    Config::Channel::ChannelConfigDic.Set(id, row);
    return *row;
  }
  // A condition set that needs `level`.
  static void LevelLimit(int32_t id, int32_t level) {
    auto row = std::make_shared<Config::GameLimitItem>();
    row->limit_id = id;
    row->limit_tips = "needs level";
    row->limit_condit = {{4, level}};
    row->conditionList = {{Config::GameLimitItem::LimitConditType::玩家等级, {level}}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(id, row);
  }

  WinChatPage* Open(std::any param = {}) {
    auto info =
        WindowManager::Instance()->CreateWindow(BundlePath::chat_ui, MainWinFile::chat_page, WinChatPage::kClassName);
    if (param.has_value()) info->SetParam(std::move(param));
    info->SetShowCoverBack(true).Open();
    if (!Pump([] { return Page() && !Page()->IsOnDestroy; })) return nullptr;
    // The panel slides in over 0.8 s; taps land once it stands.
    StepFrames(static_cast<int>(WinChatPage::kSlideSeconds / kFrameSeconds) + 2);
    return Page();
  }
  static WinChatPage* Page() {
    return dynamic_cast<WinChatPage*>(WindowManager::Instance()->GetWindow(WinChatPage::kClassName));
  }
  engine::SceneObject* At(const char* path) { return Page()->gameObject()->Find(path); }
  bool Tap(const char* path) { return Tap(At(path)); }
  bool Tap(engine::SceneObject* object) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    return ui.Tap(object);
  }
  void Type(const std::string& text) { Page()->chat_input->SetTextWithoutNotify(text); }
  // Sends the typed text and waits: the request reached the server, or not.
  bool SendAndWait(const std::string& text) {
    const size_t before = chat_->Requests().size();
    Type(text);
    EXPECT_TRUE(Tap(kSend));
    return Pump([&] { return chat_->Requests().size() > before; }, 40);
  }
  std::string LastTip() const {
    const auto tips = Tips();
    return tips.empty() ? std::string() : tips.back();
  }
  void CloseTips() {
    for (auto& tip : WindowManager::Instance()->_winTips)
      if (tip) tip->gameObject()->SetActive(false);
    WindowManager::Instance()->_winTips.clear();
  }
  static MessageBox* Box() {
    auto boxes = engine::SceneObject::FindComponentsInScene<MessageBox>();
    for (MessageBox* box : boxes)
      if (box->gameObject()->activeInHierarchy()) return box;
    return nullptr;
  }
  std::string SendLabel() { return PageLabel(At("bg/down/bg0/send_btn/Text")); }
  // A line from `sender` delivered to A.
  void Push(int64_t snapshot, int64_t channel, int64_t sender, const std::string& text, int64_t time = 0) {
    auto line = fixtures::ChatScript::Line(snapshot, channel, sender, text, time);
    if (sender) line.mutable_chatuserinfo()->set_sendername(sender == kA ? "Ash" : "Bo");
    Deliver(fixtures::ChatScript::kChat, line);
    Step();
  }

  std::unique_ptr<fixtures::CaptureScript> capture_;
};

TEST_F(ChatPageTest, OpeningChoosesTheWorldTabOrTheFirstUnlockedChannelAndMarksTheLockedTabs) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curr_type, ChatType::WORLD);
  EXPECT_TRUE(At("bg/left/bg/wordBtn/yes")->activeSelf());
  EXPECT_FALSE(At("bg/left/bg/wordBtn/lock")->activeSelf());
  page->Close();
  Pump([] { return Page() == nullptr; });

  // World and ordinary need level 50: the family tab is the first unlocked.
  LevelLimit(900, 50);
  Config::Channel::GetItem(kWorld)->game_limit = 900;
  Config::Channel::GetItem(kOrdinary)->game_limit = 900;
  page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curr_type, ChatType::FAMILY);
  EXPECT_TRUE(At("bg/left/bg/wordBtn/lock")->activeSelf());
  EXPECT_TRUE(At("bg/left/bg/ordinaryBtn/lock")->activeSelf());
  EXPECT_FALSE(At("bg/left/bg/LabourUnionBtn/lock")->activeSelf());
  EXPECT_TRUE(At("bg/left/bg/LabourUnionBtn/yes")->activeSelf());
  EXPECT_FALSE(At("bg/left/bg/wordBtn/yes")->activeSelf());
  // A locked tab shows its conditions and keeps the channel.
  ASSERT_TRUE(Tap("bg/left/bg/wordBtn"));
  EXPECT_EQ(page->curr_type, ChatType::FAMILY);
  EXPECT_NE(LastTip().find("50"), std::string::npos) << LastTip();
}

TEST_F(ChatPageTest, TeamWithoutATeamAndCampWithoutCampDataAreRefusedAndKeepTheChannel) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  me().m_TeamInfoData.reset();
  me().m_CampData.reset();
  ASSERT_TRUE(Tap("bg/left/bg/RanksBtn"));
  EXPECT_EQ(LastTip(), "no team");
  ASSERT_TRUE(Tap("bg/left/bg/campBtn"));
  EXPECT_EQ(LastTip(), "no camp");
  EXPECT_EQ(page->curr_type, ChatType::WORLD);
  // An open tab switches, and a second tap on it does nothing.
  ASSERT_TRUE(Tap("bg/left/bg/ordinaryBtn"));
  EXPECT_EQ(page->curr_type, ChatType::ORDINARY);
  EXPECT_TRUE(At("bg/left/bg/ordinaryBtn/yes")->activeSelf());
  EXPECT_FALSE(At("bg/down/bg0/dlb_bg")->activeSelf());
}

// The send rules, in their order: each case sets up one condition on the
// open page and expects its tip and no send, or the send.
TEST_F(ChatPageTest, SendRulesRefuseInTheirOrder) {
  engine::ComponentRegistry::Register<SettingsStandIn>("GraphicSettings");
  struct Case {
    const char* name;
    std::function<void(ChatPageTest&)> setup;
    std::string text;
    std::string tip;  // empty: no tip
    std::string sent;  // empty: nothing sent
  };
  const std::vector<Case> cases = {
      {"switch closed", [](ChatPageTest&) { Channel(kWorld).limit = 0; }, "hi", "closed", ""},
      {"conditions unmet",
       [](ChatPageTest&) {
         LevelLimit(901, 99);
         auto& row = *Config::Channel::GetItem(kWorld);
         row.limit = 1;
         row.game_limit = 901;
       },
       "hi", "needs level", ""},
      // The world level comes before "/set".
      {"world level", [](ChatPageTest&) { constants().Speak_Limit = 30; }, "/set", "level 30", ""},
      {"settings command", [](ChatPageTest&) {}, "/set", "", ""},
      {"cooldown", [](ChatPageTest& t) { t.store().SaveSendChatCDTimes[kWorld] = 7; },
       "hi", "wait 7", ""},
      {"empty after trimming", [](ChatPageTest&) {}, "   ", "empty", ""},
      {"trimmed", [](ChatPageTest&) {}, "  hi there  ", "", "hi there"},
      {"24 characters", [](ChatPageTest&) {}, "abcdefghijklmnopqrstuvwx", "", "abcdefghijklmnopqrstuvwx"},
      {"24 wide characters", [](ChatPageTest&) {}, "一二三四五六七八九十一二三四五六七八九十一二三四", "",
       "一二三四五六七八九十一二三四五六七八九十一二三四"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t id : {0, 2, 3, 4, 5, 6, 7, 8}) Channel(id);
    constants().Speak_Limit = 1;
    store().SaveSendChatCDTimes.clear();
    CloseTips();
    SettingsStandIn::opened = 0;
    WinChatPage* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->curr_type, ChatType::WORLD);
    c.setup(*this);
    const size_t before = chat_->Requests().size();
    const bool sent = SendAndWait(c.text);
    if (!c.sent.empty()) {
      ASSERT_TRUE(sent);
      const auto request = chat_->Requests().back();
      EXPECT_EQ(request.chatcontent(), c.sent);
      EXPECT_EQ(request.chattype(), kWorld);
      EXPECT_EQ(request.senderid(), kA);
      EXPECT_EQ(page->chat_input->text(), "");
    } else {
      EXPECT_FALSE(sent);
      EXPECT_EQ(chat_->Requests().size(), before);
      if (!c.tip.empty()) {
        EXPECT_EQ(LastTip(), c.tip);
      } else {
        EXPECT_TRUE(Tips().empty());
      }
    }
    EXPECT_EQ(SettingsStandIn::opened, std::string(c.name) == "settings command" ? 1 : 0);
    page->Close();
    ASSERT_TRUE(Pump([] { return Page() == nullptr; }));
  }
}

// The text rule itself: the input field already stops at 24 characters, the
// rule holds for any text that reaches a send.
TEST(ChatSendRulesTest, TheTrimmedTextMustHoldOneTo24Characters) {
  struct Case {
    std::string text;
    bool refused;
  };
  for (const Case& c : std::vector<Case>{{"", true},
                                          {std::string(24, 'a'), false},
                                          {std::string(25, 'a'), true},
                                          {"一二三四五六七八九十一二三四五六七八九十一二三四", false},
                                          {"一二三四五六七八九十一二三四五六七八九十一二三四五", true}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChatSendRules::CheckText(c.text).has_value(), c.refused);
  }
  EXPECT_EQ(ChatSendRules::Trim("  a b \t"), "a b");
  // A Chinese input method's full-width space is white space too.
  EXPECT_EQ(ChatSendRules::Trim("\u3000你 好\u3000\u00A0"), "你 好");
  EXPECT_TRUE(ChatSendRules::CheckText(ChatSendRules::Trim("\u3000\u3000")).has_value());
}

// The cost list: entry 0 for a plain message, entry 1 with the loudspeaker
// on in the world channel, entry 0 again when the list has one entry.
TEST_F(ChatPageTest, TheCostBoxNamesTheEntryTheMessageUsesAndOkWithStockSends) {
  struct Case {
    const char* name;
    Config::Array<Config::Array<int32_t>> cost;
    bool loud;
    std::string box;
    bool loudSent;
  };
  const std::vector<Case> cases = {
      {"plain, entry 0", {{kHorn, 1}, {kHorn, 2}}, false, "use 1 Horn", false},
      {"loudspeaker, entry 1", {{kHorn, 1}, {kHorn, 2}}, true, "use 2 Horn", true},
      {"loudspeaker, one entry", {{kHorn, 1}}, true, "use 1 Horn", true},
  };
  capture_->SetHeld(kHorn, 3);
  Pb::Item stack;
  stack.set_configid(kHorn);
  stack.set_instanceid(kHorn);
  stack.set_num(3);
  Pb::Bag bag;
  *bag.add_pileitemslist() = stack;
  me().InitPileItems(bag);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Channel(kWorld).game_prop = c.cost;
    WinChatPage* page = Open();
    ASSERT_NE(page, nullptr);
    page->dlb_bg_toggle->GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(c.loud);
    EXPECT_FALSE(SendAndWait("horn"));
    MessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), c.box);
    const size_t before = chat_->Requests().size();
    box->OnClickOK();
    ASSERT_TRUE(Pump([&] { return chat_->Requests().size() > before; }));
    EXPECT_EQ(chat_->Requests().back().chatcontent(), "horn");
    EXPECT_EQ(chat_->Requests().back().loudspeaker(), c.loudSent);
    const size_t sent = chat_->Requests().size();
    page->Close();
    ASSERT_TRUE(Pump([] { return Page() == nullptr; }));
    Settle();
    EXPECT_EQ(chat_->Requests().size(), sent);
  }
}

TEST_F(ChatPageTest, WithoutStockOkBuysAndOnlyThePagesOwnPurchaseSendsOnceWithoutAskingTheRulesAgain) {
  constexpr int32_t kOther = 7002;
  auto other = std::make_shared<Config::ShopContentItem>();
  other->prop_id = kOther;
  other->sale = {1, 10};
  Config::ShopContentItem::ShopConfigDic.Set(kOther, other);
  Channel(kWorld).game_prop = {{kHorn, 1}};
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  // A purchase made elsewhere while the page is open sends nothing.
  ASSERT_TRUE(me().BuyItem(kOther, 1));
  ASSERT_TRUE(Pump([&] { return SentCount(50003) == 1; }));
  Settle();
  EXPECT_TRUE(chat_->Requests().empty());

  EXPECT_FALSE(SendAndWait("buy me"));
  MessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "need 1 Horn have 0 buy 1");
  box->OnClickOK();
  // The channel closes before the shop reports: the rules were passed before
  // the purchase and are not asked again.
  Config::Channel::GetItem(kWorld)->limit = 0;
  ASSERT_TRUE(Pump([&] { return SentCount(50003) == 2; }));
  ASSERT_TRUE(Pump([&] { return chat_->Requests().size() == 1; }));
  EXPECT_EQ(chat_->Requests()[0].chatcontent(), "buy me");
  // A later purchase sends it no second time.
  ASSERT_TRUE(me().BuyItem(kOther, 1));
  ASSERT_TRUE(Pump([&] { return SentCount(50003) == 3; }));
  Settle();
  EXPECT_EQ(chat_->Requests().size(), 1u);
}

TEST_F(ChatPageTest, TheCooldownCountsDownOnceASecondOnlyWhileAPageIsOpen) {
  Channel(kWorld).recove = 5;
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(SendLabel(), "Send");
  ASSERT_TRUE(SendAndWait("first"));
  // The echo's redraw shows the cooldown.
  ASSERT_TRUE(Pump([&] { return SendLabel() == "5s"; }));
  // The server clock plays no part: the page's routine takes a second off.
  const auto frames = [](double seconds) { return static_cast<int>(seconds / kFrameSeconds); };
  ASSERT_TRUE(Pump([&] { return SendLabel() == "4s"; }, frames(1.1)));
  ASSERT_TRUE(Pump([&] { return SendLabel() == "3s"; }, frames(1.1)));
  EXPECT_FALSE(SendAndWait("second"));
  EXPECT_EQ(LastTip(), "wait 3");
  page->Close();
  ASSERT_TRUE(Pump([] { return Page() == nullptr; }));
  const int32_t left = store().SaveSendChatCDTimes.at(kWorld);
  ASSERT_GE(left, 1);
  // With no page open the cooldown stands still.
  StepFrames(frames(5));
  EXPECT_EQ(store().SaveSendChatCDTimes.at(kWorld), left);
  page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(SendLabel(), std::to_string(left) + "s");
  ASSERT_TRUE(Pump([&] { return SendLabel() == "Send"; }, frames(left + 1.1)));
  EXPECT_TRUE(SendAndWait("third"));
}

TEST_F(ChatPageTest, ASharedItemOrPetSendsAsTheFirstPlaceholderWithItsAttachment) {
  Pb::ChatAttachItem item;
  item.set_id(555);
  item.set_protoid(kEquipment);
  WinChatPage* page = Open(std::vector<std::any>{kWorld, static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_ITEM), item});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->chat_input->text(), "[Claw]");
  ASSERT_TRUE(SendAndWait("[Claw]"));
  auto request = chat_->Requests().back();
  EXPECT_EQ(request.chatcontent(), "{0}");
  ASSERT_EQ(request.chatattaches_size(), 1);
  EXPECT_EQ(request.chatattaches(0).type(), static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_ITEM));
  Pb::ChatAttachItem back;
  ASSERT_TRUE(back.ParseFromString(request.chatattaches(0).extradata()));
  EXPECT_EQ(back.id(), 555);
  EXPECT_EQ(back.protoid(), kEquipment);
  // The echo shows the item's link in a row of the world list.
  ASSERT_TRUE(Pump([&] { return page->ShownRows() == 1; }));
  page->Close();
  ASSERT_TRUE(Pump([] { return Page() == nullptr; }));

  Pb::ChatAttachPet pet;
  pet.set_id(77);
  pet.set_protoid(kPetKind);
  pet.set_quality(1);
  page = Open(std::vector<std::any>{kWorld, static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_PET), pet});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->chat_input->text(), "<G1|Pup>");
  ASSERT_TRUE(SendAndWait(page->chat_input->text()));
  request = chat_->Requests().back();
  EXPECT_EQ(request.chatcontent(), "{0}");
  EXPECT_EQ(request.sharetag(), 1);
  ASSERT_EQ(request.chatattaches_size(), 1);
  EXPECT_EQ(request.chatattaches(0).type(), static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_PET));

  // Editing a shared name drops the attachment.
  page->Close();
  ASSERT_TRUE(Pump([] { return Page() == nullptr; }));
  page = Open(std::vector<std::any>{kWorld, static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_PET), pet});
  ASSERT_NE(page, nullptr);
  page->chat_input->SetText("<G1|Pup>x");
  EXPECT_EQ(page->chat_input->text(), "");
  EXPECT_EQ(page->chatAttachType, Model::Chat::ChatAttachType::NONE);
}

TEST_F(ChatPageTest, RowsArePooledAndTheListFollowsOnlyWhereItShould) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  // Another channel's message leaves the list and lights its count.
  Push(2001, kOrdinary, kB, "near");
  EXPECT_EQ(page->ShownRows(), 0);
  EXPECT_GT(page->GetMsgNumByType(ChatType::ORDINARY), 0);
  EXPECT_TRUE(page->IsShowChatRedPoint(ChatType::ORDINARY));
  EXPECT_TRUE(page->IsShowChatRedPoint(ChatType::COMPREHENSIVE));

  for (int i = 0; i < 30; ++i) Push(3000 + i, kWorld, kB, "w" + std::to_string(i));
  ASSERT_EQ(page->ShownRows(), 30);
  engine::SceneObject* oldest = page->RowOf(page->tem_save_curr_chats.front().get());
  ASSERT_NE(oldest, nullptr);
  Push(3030, kWorld, kB, "w30");
  EXPECT_EQ(page->ShownRows(), 30);
  EXPECT_EQ(page->RowOf(page->tem_save_curr_chats.back().get()), oldest);
  EXPECT_EQ(PageLabel(oldest->Find("other/info_bg/info")), "w30");

  // Scrolled up, another player's message stays unread and the tip counts it.
  auto* scroll = At("bg/center/bg/scroll0")->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  scroll->SetVerticalNormalizedPosition(0.8f);
  Push(3031, kWorld, kB, "unread");
  EXPECT_TRUE(At("bg/center/bg/Msgtip")->activeSelf());
  EXPECT_EQ(PageLabel(At("bg/center/bg/Msgtip/bg/Text")), "1 new");
  // The player's own world message brings the list to the newest.
  scroll->SetVerticalNormalizedPosition(0.8f);
  Push(3032, kWorld, kA, "mine");
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_FALSE(At("bg/center/bg/Msgtip")->activeSelf());
}

// A drag that ends at the newest message reads the channel: its count
// clears and the tip goes; one that ends at the oldest changes nothing.
TEST_F(ChatPageTest, ADragEndingAtTheNewestMessageReadsTheChannel) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 30; ++i) Push(4000 + i, kWorld, kB, "w" + std::to_string(i));
  engine::SceneObject* view = At("bg/center/bg/scroll0");
  auto* scroll = view->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  scroll->SetVerticalNormalizedPosition(0.8f);
  Push(4030, kWorld, kB, "unread");
  ASSERT_TRUE(At("bg/center/bg/Msgtip")->activeSelf());
  std::string path;
  for (engine::SceneObject* at = view; at; at = at->parent()) path = at->name() + (path.empty() ? "" : "/") + path;
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  struct Case {
    const char* name;
    float from;      // the bar before the drag
    float finger;    // how far the finger moves up
    bool read;
  };
  for (const Case& c : std::vector<Case>{{"to the oldest", 0.95f, -300, false}, {"to the newest", 0.05f, 300, true}}) {
    SCOPED_TRACE(c.name);
    scroll->SetVerticalNormalizedPosition(c.from);
    ui.Drag(path, {0, -c.finger / 2}, {0, c.finger / 2}, 10);
    EXPECT_EQ(page->GetMsgNumByType(ChatType::WORLD) == 0, c.read);
    EXPECT_EQ(At("bg/center/bg/Msgtip")->activeSelf(), !c.read);
  }
}

TEST_F(ChatPageTest, TheBubbleButtonOpensTheAdornmentsWithoutCover) {
  engine::ComponentRegistry::Register<AdornStandIn>("WinChangeAdorn");
  engine::RegisterPhysicsTypes();  // the adornment template's model stage has colliders
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap("bg/down/bg0/qp_btn"));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinChangeAdorn") != nullptr; }));
  const auto info = WindowManager::Instance()->GetWinInfo<AdornStandIn>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Bundle(), "userinfo_ui");
  EXPECT_EQ(info->Asset(), "AdornCenter");
  EXPECT_FALSE(info->Show_cover_back());
}

// Rows: the time label (60 s apart), its formats, the bubble width and the
// player's text shown as text.
TEST_F(ChatPageTest, RowsShowTimeLabelsBubbleWidthsAndPlayersMarkupAsText) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  const int64_t now = static_cast<int64_t>(clock_);
  Push(4001, kWorld, kB, "a", now - 3600);
  Push(4002, kWorld, kB, "b", now - 3541);  // 59 s later
  Push(4003, kWorld, kB, std::string(60, 'x'), now - 3481);  // 60 s later
  engine::SceneObject* first = page->RowOf(page->tem_save_curr_chats[0].get());
  engine::SceneObject* second = page->RowOf(page->tem_save_curr_chats[1].get());
  engine::SceneObject* third = page->RowOf(page->tem_save_curr_chats[2].get());
  EXPECT_TRUE(first->Find("other/time")->activeSelf());
  EXPECT_FALSE(second->Find("other/time")->activeSelf());
  EXPECT_TRUE(third->Find("other/time")->activeSelf());
  auto height = [](engine::SceneObject* row) { return row->GetComponent<engine::RectTransform>()->sizeDelta().y; };
  EXPECT_FLOAT_EQ(height(first) - height(second), 30);
  EXPECT_EQ(PageLabel(first->Find("other/time")), WinChatPage::GetFormatTime(now - 3600));
  EXPECT_EQ(WinChatPage::GetFormatTime(now - 3600).size(), 8u);   // HH:mm:ss
  EXPECT_EQ(WinChatPage::GetFormatTime(now - 90000).size(), 16u);  // yyyy-MM-dd HH:mm
  auto width = [](engine::SceneObject* row) {
    return row->Find("other/info_bg")->GetComponent<engine::RectTransform>()->sizeDelta().x;
  };
  auto* label = first->Find("other/info_bg/info")->GetComponent<engine::Text>();
  EXPECT_FLOAT_EQ(width(first), label->preferredWidth() + 55);
  EXPECT_FLOAT_EQ(width(third), 304);
  // A line without a sender keeps the full width, however short.
  Push(4005, kWorld, 0, "short", now - 3400);
  engine::SceneObject* plain = page->RowOf(page->tem_save_curr_chats.back().get());
  ASSERT_TRUE(plain->Find("sys")->activeSelf());
  EXPECT_FLOAT_EQ(plain->Find("sys/info_bg")->GetComponent<engine::RectTransform>()->sizeDelta().x, 304);

  // An embedded link or colour tag is text: no link to tap.
  Push(4004, kWorld, kB, "<a href=shenqingrudui>go</a><color=red>x</color>", now);
  engine::SceneObject* injected = page->RowOf(page->tem_save_curr_chats.back().get());
  const std::string shown = PageLabel(injected->Find("other/info_bg/info"));
  EXPECT_TRUE(engine::RichText::FindLinks(shown).empty()) << shown;
  EXPECT_NE(engine::RichText::StripTags(shown).find("href=shenqingrudui"), std::string::npos) << shown;
}

// A row reused for a longer text measures it at the full bubble's width,
// not at the narrow bubble of the short text it showed before.
TEST_F(ChatPageTest, AReusedRowMeasuresItsTextAtTheFullBubbleWidth) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  const std::string wide = "many words that wrap over more than one line of the bubble when they are shown";
  Push(4401, kWorld, kB, "a");
  Push(4402, kWorld, kB, wide);
  for (int i = 0; i < 28; ++i) Push(4403 + i, kWorld, kB, "a");
  ASSERT_EQ(page->ShownRows(), 30);
  engine::SceneObject* narrow = page->RowOf(page->tem_save_curr_chats.front().get());
  Push(4500, kWorld, kB, wide);  // the oldest line's row shows it now
  ASSERT_EQ(page->RowOf(page->tem_save_curr_chats.back().get()), narrow);
  auto bubble = [](engine::SceneObject* row) {
    return row->Find("other/info_bg")->GetComponent<engine::RectTransform>()->sizeDelta();
  };
  const auto fresh = bubble(page->RowOf(page->tem_save_curr_chats.front().get()));
  ASSERT_EQ(PageLabel(page->RowOf(page->tem_save_curr_chats.front().get())->Find("other/info_bg/info")), wide);
  EXPECT_FLOAT_EQ(bubble(narrow).x, fresh.x);
  EXPECT_FLOAT_EQ(bubble(narrow).y, fresh.y);
}

// A tapped link acts on every attachment whose key it is, and on nothing else.
TEST_F(ChatPageTest, LinkKeysActOnTheAttachmentsTheyName) {
  using Kind = Model::Chat::ChatAttachType;
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  auto line = fixtures::ChatScript::Line(5001, kWorld, kB, "{0} {1} {2}");
  line.mutable_chatuserinfo()->set_sendername("Bo");
  Pb::ChatAttachPlayer player;
  player.set_userid(kC);
  player.set_name("Cy");
  auto* a = line.add_chatattaches();
  a->set_type(static_cast<int32_t>(Kind::ATTACH_USER));
  a->set_extradata(player.SerializeAsString());
  Pb::ChatAttachItem item;
  item.set_id(555);
  item.set_protoid(kEquipment);
  for (int i = 0; i < 2; ++i) {
    auto* b = line.add_chatattaches();
    b->set_type(static_cast<int32_t>(Kind::ATTACH_ITEM));
    b->set_extradata(item.SerializeAsString());
  }
  Deliver(fixtures::ChatScript::kChat, line);
  Step();
  engine::SceneObject* row = page->RowOf(page->tem_save_curr_chats.back().get());
  ASSERT_NE(row, nullptr);
  auto* links = row->Find("other/info_bg/info")->GetComponent<engine::TextPic>();
  ASSERT_NE(links, nullptr);
  const std::string shown = links->text();
  for (const char* key : {"0@44@", "1@555@3001"}) EXPECT_NE(shown.find(key), std::string::npos) << shown;

  struct Case {
    const char* key;
    size_t infos;    // 10306 sent in all
    size_t details;  // 20409 sent in all
  };
  // The two identical equipment items both act: one fetch of the details.
  for (const Case& c : std::vector<Case>{{"1@555", 0, 0}, {"0@44@", 1, 0}, {"1@555@3001", 1, 1}, {"1@555@3001", 1, 1}}) {
    SCOPED_TRACE(c.key);
    links->onHrefClick.Invoke(c.key);
    Pump([&] { return SentCount(10306) >= c.infos && chat_->DetailRequests().size() >= c.details; }, 60);
    Settle();
    EXPECT_EQ(SentCount(10306), c.infos);
    EXPECT_EQ(chat_->DetailRequests().size(), c.details);
  }
}

// A pet link opens the comparison window from the stored details, or after
// exactly one detail request; a tap while waiting asks nothing more, and a
// refused request is not asked again either.
TEST_F(ChatPageTest, APetLinkOpensTheComparisonOnceItsDetailsAreIn) {
  using Kind = Model::Chat::ChatAttachType;
  engine::ComponentRegistry::Register<ContrastStandIn>("WinPetContrast");
  ContrastStandIn::opened = 0;
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  Pb::ChatAttachPet pet;
  pet.set_id(77);
  pet.set_protoid(kPetKind);
  const auto deliverPet = [&](int64_t snapshot) {
    auto line = fixtures::ChatScript::Line(snapshot, kWorld, kB, "{0}");
    line.mutable_chatuserinfo()->set_sendername("Bo");
    auto* a = line.add_chatattaches();
    a->set_type(static_cast<int32_t>(Kind::ATTACH_PET));
    a->set_extradata(pet.SerializeAsString());
    Deliver(fixtures::ChatScript::kChat, line);
    Step();
    return page->RowOf(page->tem_save_curr_chats.back().get())->Find("other/info_bg/info")->GetComponent<engine::TextPic>();
  };
  Pb::ChatPetDetailInfo detail;
  detail.mutable_pet()->set_id(77);
  Pb::ChatFullAttach full;
  full.set_type(static_cast<int32_t>(Kind::ATTACH_PET));
  full.set_extradata(detail.SerializeAsString());
  const std::string key = "2@77@" + std::to_string(kPetKind);

  // Answered: one request, a second tap while waiting asks nothing.
  auto* links = deliverPet(5101);
  chat_->SetFullAttaches(5101, {full});
  chat_->SetDetailAnswer(fixtures::ChatScript::DetailAnswer::Stored);
  links->onHrefClick.Invoke(key);
  links->onHrefClick.Invoke(key);
  ASSERT_TRUE(Pump([] { return ContrastStandIn::opened == 1; }));
  EXPECT_EQ(chat_->DetailRequests().size(), 1u);
  // Stored now: the next tap opens at once.
  WindowManager::Instance()->GetWindow("WinPetContrast")->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinPetContrast") == nullptr; }));
  links->onHrefClick.Invoke(key);
  ASSERT_TRUE(Pump([] { return ContrastStandIn::opened == 2; }));
  Settle();
  EXPECT_EQ(chat_->DetailRequests().size(), 1u);

  // Refused: nothing opens, and the next tap asks nothing again.
  links = deliverPet(5102);
  chat_->SetDetailAnswer(fixtures::ChatScript::DetailAnswer::Error, 500);
  links->onHrefClick.Invoke(key);
  ASSERT_TRUE(Pump([&] { return chat_->DetailRequests().size() == 2; }));
  ASSERT_TRUE(Pump([&] { return !Tips().empty(); }));
  links->onHrefClick.Invoke(key);
  Settle();
  EXPECT_EQ(chat_->DetailRequests().size(), 2u);
  EXPECT_EQ(ContrastStandIn::opened, 2);
}

TEST_F(ChatPageTest, AFamilyHelpRequestShowsTheHelpLinkWhichNeedsAFamily) {
  using Kind = Model::Chat::ChatAttachType;
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Tap("bg/left/bg/LabourUnionBtn"));
  ASSERT_EQ(page->curr_type, ChatType::FAMILY);
  // Without a family the join bar stands in for the input bar.
  EXPECT_TRUE(At("bg/down/bg1")->activeSelf());
  EXPECT_FALSE(At("bg/down/bg0")->activeSelf());
  auto line = fixtures::ChatScript::Line(6001, 3, kB, "help me");
  line.mutable_chatuserinfo()->set_sendername("Bo");
  line.add_chatattaches()->set_type(static_cast<int32_t>(Kind::Attach_HelpFamilyIdentify));
  Deliver(fixtures::ChatScript::kChat, line);
  Step();
  engine::SceneObject* row = page->RowOf(page->tem_save_curr_chats.back().get());
  ASSERT_NE(row, nullptr);
  auto* links = row->Find("other/info_bg/info")->GetComponent<engine::TextPic>();
  EXPECT_EQ(links->text(), "help me<a href=yaoqingbangzhu><color=#00ccff>[Help]</color></a>");
  links->onHrefClick.Invoke(std::string(WinChatPage::kHelpKey));
  EXPECT_EQ(LastTip(), "no family");
}

// The join link of a family call applies to the caller's team; a player
// already in a team confirms first, and a line without a sender applies to
// nobody.
TEST_F(ChatPageTest, AFamilyCallsJoinLinkAppliesToTheCallersTeam) {
  using Kind = Model::Chat::ChatAttachType;
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Tap("bg/left/bg/LabourUnionBtn"));
  ASSERT_EQ(page->curr_type, ChatType::FAMILY);
  const uint32_t apply = PbID::ToUInt(PbID::Message::TeamApplyJoin);
  struct Case {
    const char* name;
    int64_t sender;
    bool inTeam;
    size_t sent;     // applications the server has in all
    int64_t latest;  // whom the latest one applies to
  };
  int64_t snapshot = 6100;
  const std::vector<Case> cases = {
      {"in no team", kB, false, 1, kB}, {"in a team", kC, true, 2, kC}, {"no sender", 0, false, 2, kC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    me().m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
    me().m_TeamInfoData->TeamID = c.inTeam ? 7 : 0;
    auto line = fixtures::ChatScript::Line(++snapshot, 3, c.sender, "come");
    if (c.sender) line.mutable_chatuserinfo()->set_sendername("Bo");
    line.add_chatattaches()->set_type(static_cast<int32_t>(Kind::ATTACH_FAMILY_CALL));
    Deliver(fixtures::ChatScript::kChat, line);
    Step();
    engine::SceneObject* row = page->RowOf(page->tem_save_curr_chats.back().get());
    ASSERT_NE(row, nullptr);
    auto* links = row->Find(c.sender ? "other/info_bg/info" : "sys/info_bg/info")->GetComponent<engine::TextPic>();
    ASSERT_NE(links, nullptr);
    links->onHrefClick.Invoke(std::string(WinChatPage::kJoinKey));
    if (c.inTeam) {
      MessageBox* box = Box();
      ASSERT_NE(box, nullptr);
      Settle();
      EXPECT_EQ(SentCount(apply), c.sent - 1) << "nothing before the confirmation";
      box->OnClickOK();
    }
    Pump([&] { return SentCount(apply) >= c.sent; }, 60);
    Settle();
    const auto sent = server_->ReceivedAs<Pb::Team_ApplyJoin>(ClientType::Game, apply);
    ASSERT_EQ(sent.size(), c.sent);
    EXPECT_EQ(sent.back().userid(), c.latest);
  }
}

TEST(ChatEmojiTest, TheFirstBigEmojiCountsAndAnEmptyNumberIsPlainText) {
  struct Case {
    const char* text;
    std::optional<std::string> number;
    std::optional<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"{pic=12}", "12", "12"},
      {"look {pic=3} and {pic=5}", "3", "3"},
      {"{pic=}", "", std::nullopt},
      {"{pic=x}{pic=4}", "4", "4"},
      {"", std::nullopt, std::nullopt},
      {"plain {%7}", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChatEmoji::GetBigEmojiImage(c.text), c.number);
    EXPECT_EQ(ChatEmoji::ShownBigEmoji(c.text), c.shown);
  }
  EXPECT_EQ(ChatEmoji::BigEmojiMarkup("12"), "{pic=12}");
  EXPECT_EQ(ChatEmoji::SmallEmojiMarkup("7"), "{%7}");
}

// Each tab's red point follows its channel's unseen messages: a line in
// another channel lights that tab and the comprehensive one; choosing the
// tab reads it.
TEST_F(ChatPageTest, TabRedPointsLightForUnseenMessagesAndGoOutWhenTheTabIsRead) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  auto lit = [&](const char* tab) {
    engine::SceneObject* point = At((std::string("bg/left/bg/") + tab + "/RedPoint").c_str());
    return point && point->activeSelf();
  };
  EXPECT_FALSE(lit("ordinaryBtn"));
  Push(4001, kOrdinary, kB, "hello");
  ASSERT_TRUE(Pump([&] { return lit("ordinaryBtn"); }));
  EXPECT_TRUE(lit("comprehensiveBtn"));
  EXPECT_FALSE(lit("wordBtn"));
  ASSERT_TRUE(Tap("bg/left/bg/ordinaryBtn"));
  EXPECT_TRUE(Pump([&] { return !lit("ordinaryBtn"); }));
  // A tab change hides the rows while the list settles at its newest line.
  engine::SceneObject* rows = At("bg/center/bg/scroll0/list");
  ASSERT_NE(rows, nullptr);
  page->InitData(true);
  EXPECT_FALSE(rows->activeSelf());
  StepFrames(2);
  EXPECT_TRUE(rows->activeSelf());
}

// The group channel's filters over three goal groups: [1000, 999] (a kind
// without difficulties), [1001] and [1002] (a copy, with its difficulty).
TEST_F(ChatPageTest, GroupFiltersPickAGoalAndForCopiesItsDifficulty) {
  LocalizationData::LangData.Set("-100342", "All");
  LocalizationData::LangData.Set("-300480", "pick a goal");
  // The goal table, read before the chat store lists its goals, as at a login.
  Config::Rows<Config::TeamData> goals_rows;
  for (auto [id, type, group] : {std::tuple{1000, 3, 0}, {1001, 4, 1}, {1002, 1, 2}, {999, 0, 0}}) {
    auto row = std::make_shared<Config::TeamData>();
    row->CloneID = id;
    row->type_id = type;
    row->group_id = group;
    goals_rows.push_back(row);
  }
  Config::TeamData::InitConfigs(goals_rows);
  ASSERT_EQ(Config::TeamData::TeamDatasList.size(), 3u);
  store().InitGroupCFChats();
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Tap("bg/left/bg/groupBtn"));
  ASSERT_EQ(page->curr_type, ChatType::GROUP);
  EXPECT_TRUE(At("bg/down/bg2")->activeSelf());
  engine::SceneObject* goals = page->group_target_item_clone_list.get();
  ASSERT_EQ(goals->childCount(), 1u + 4u) << "the template, all, and one entry per goal group";
  EXPECT_EQ(PageLabel(goals->GetChild(1)->Find("Text")), "All");
  EXPECT_EQ(PageLabel(page->group_target_info.get()), "All");

  // No goal yet: the difficulty arrow only tips.
  ASSERT_TRUE(Tap("bg/down/bg2/require/arrow"));
  EXPECT_EQ(LastTip(), "pick a goal");
  EXPECT_FALSE(page->group_require_item_clone_scroll->activeSelf());

  ASSERT_TRUE(Tap("bg/down/bg2/target/arrow"));
  ASSERT_TRUE(page->group_target_item_clone_scroll->activeSelf());
  ASSERT_TRUE(Tap(goals->GetChild(4)));  // the copy goal
  EXPECT_EQ(page->curr_group_require_index, 3);
  EXPECT_EQ(page->curr_group_require_nd_index, 0);
  EXPECT_FALSE(page->group_target_item_clone_scroll->activeSelf());
  EXPECT_TRUE(page->group_require_tran->activeSelf());
  engine::SceneObject* difficulties = page->group_require_item_clone_list.get();
  ASSERT_EQ(difficulties->childCount(), 1u + 2u);
  EXPECT_EQ(PageLabel(page->group_require_info.get()), "All");
  ASSERT_TRUE(Tap("bg/down/bg2/require/arrow"));
  ASSERT_TRUE(Tap(difficulties->GetChild(2)));
  EXPECT_EQ(page->curr_group_require_nd_index, 1);
  EXPECT_EQ(page->ShownRows(), static_cast<int>(store().GetChats(2, 3, 1).size()));

  // A goal of a kind without difficulties hides the difficulty row.
  ASSERT_TRUE(Tap("bg/down/bg2/target/arrow"));
  ASSERT_TRUE(Tap(goals->GetChild(2)));
  EXPECT_EQ(page->curr_group_require_index, 1);
  EXPECT_EQ(page->curr_group_require_nd_index, 0);
  EXPECT_FALSE(page->group_require_tran->activeSelf());
}


// A system line's template removes it: kind 3 after its seconds from its
// first drawing (a later drawing's timer finds it gone), kind 2 as soon as
// the redraw that showed it ends; other kinds keep it.
TEST_F(ChatPageTest, TemplateRemovalsTakeASystemLineAfterItsSecondsOrOnceItWasShown) {
  struct Rule {
    int32_t id;
    std::vector<int32_t> model;
  } rules[] = {{601, {3, 2}}, {602, {2}}, {603, {1}}};
  for (const Rule& rule : rules) {
    auto row = std::make_shared<Config::MessageContent>();
    row->message_id = rule.id;
    row->model = Config::Array<int32_t>(rule.model);
    Config::MessageContent::MessageContentConfigDic.Set(rule.id, row);
  }
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Tap("bg/left/bg/systemBtn"));
  ASSERT_EQ(page->curr_type, ChatType::SYSTEM);
  auto held = [&](int64_t snapshot) {
    for (const auto& chat : store().GetChats(7, 0, 0))
      if (chat->SnapshotId == snapshot) return true;
    return false;
  };
  int64_t snapshot = 6100;
  for (const Rule& rule : rules) {
    auto line = fixtures::ChatScript::Line(++snapshot, 7, 0, "notice " + std::to_string(rule.id));
    line.set_attachconfigid(rule.id);
    Deliver(fixtures::ChatScript::kChat, line);
    Step();
  }
  EXPECT_TRUE(held(6101)) << "kind 3 waits for its seconds";
  EXPECT_FALSE(held(6102)) << "kind 2 goes once it was shown";
  EXPECT_TRUE(held(6103));
  // A redraw within the two seconds does not put the removal off, and the
  // removal looks in the list the line was drawn from even when another tab
  // is shown by then.
  page->InitData(false);
  ASSERT_TRUE(Tap("bg/left/bg/wordBtn"));
  ASSERT_EQ(page->curr_type, ChatType::WORLD);
  StepFrames(static_cast<int>(1.2 / kFrameSeconds));
  EXPECT_TRUE(held(6101));
  StepFrames(static_cast<int>(1.0 / kFrameSeconds));
  EXPECT_FALSE(held(6101));
  EXPECT_TRUE(held(6103));
  // The removed lines took their removers along.
  EXPECT_EQ(store().RemoverCount(), LinesInLists());
  for (const Rule& rule : rules) Config::MessageContent::MessageContentConfigDic.Remove(rule.id);
}

// The page's spare checks: a recent teammate is one the team record lists;
// another player is no rival camp without both actors on the map.
TEST_F(ChatPageTest, RecentTeammatesAndRivalCampsAreReadFromTheRecordAndTheMap) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->IsRecordTeammateSimple(kB));
  me().m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  me().m_TeamInfoData->RecordTeammateSimpleInforDic[kB] = nullptr;
  EXPECT_TRUE(page->IsRecordTeammateSimple(kB));
  EXPECT_FALSE(page->IsRecordTeammateSimple(kB + 1));
  EXPECT_FALSE(page->IsOtherRoleCamp(kB));
  me().m_TeamInfoData.reset();
}

// The rows' times read in the pinned time zone: the same line shows other
// hours under another zone, and a line older than a day shows its date.
TEST_F(ChatPageTest, TimeLabelsReadInThePinnedTimeZone) {
  const int64_t now = static_cast<int64_t>(clock_);  // 2023-11-14 22:13:20 UTC
  struct Case {
    const char* zone;
    int64_t time;
    const char* shown;
  };
  for (const Case& c : {Case{"UTC", now - 3600, "21:13:20"}, Case{"+08:00", now - 3600, "05:13:20"},
                        Case{"UTC", now - 90000, "2023-11-13 21:13"}, Case{"+08:00", now - 90000, "2023-11-14 05:13"}}) {
    ASSERT_TRUE(engine::TimeZoneSetting::Set(c.zone));
    EXPECT_EQ(WinChatPage::GetFormatTime(c.time), c.shown) << c.zone;
  }
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
}

// A tap on the player's own head does nothing; another player's asks for
// their details.
TEST_F(ChatPageTest, TheOwnHeadDoesNothingAndAnotherPlayersHeadAsksForTheirDetails) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  const int64_t now = static_cast<int64_t>(clock_);
  Push(4101, kWorld, kA, "mine", now);
  engine::SceneObject* own = page->RowOf(page->tem_save_curr_chats.back().get());
  ASSERT_TRUE(own->Find("myself")->activeSelf());
  const size_t before = SentCount(10306);
  ASSERT_TRUE(Tap(own->Find("myself/head_icon")));
  Settle();
  EXPECT_EQ(SentCount(10306), before) << "the own head asks nothing";
  Push(4102, kWorld, kB, "theirs", now);
  engine::SceneObject* other = page->RowOf(page->tem_save_curr_chats.back().get());
  ASSERT_TRUE(Tap(other->Find("other/head_icon")));
  EXPECT_TRUE(Pump([&] { return SentCount(10306) == before + 1; }));
}

// A player row shows the sender's worn head border and portrait with their
// level, the bubble of their worn bubble decoration and the row's channel,
// also on the rows drawn while the panel is still hidden for its slide-in.
TEST_F(ChatPageTest, PlayerRowsShowTheSendersHeadBubbleAndTheChannelLabel) {
  auto bubble = std::make_shared<Config::DecorateItem>();
  bubble->Decorate_id = 8202;
  bubble->Type = Config::DecorateItem::对话框;
  bubble->prop_icon1 = "adorn_8202";
  Config::DecorateItem::DecorateItemDic.Set(8202, bubble);
  const int64_t now = static_cast<int64_t>(clock_);
  auto line = fixtures::ChatScript::Line(4301, kWorld, kB, "hello", now);
  auto* card = line.mutable_chatuserinfo();
  card->set_sendername("Bo");
  card->set_lv(7);
  (*card->mutable_equipdecorates())[1] = 8001;
  (*card->mutable_equipdecorates())[3] = 8202;
  (*card->mutable_equipdecorates())[5] = 8005;
  Deliver(fixtures::ChatScript::kChat, line);
  Step();
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  engine::SceneObject* row = page->RowOf(page->tem_save_curr_chats.back().get());
  ASSERT_NE(row, nullptr);
  auto sprite = [&](const char* path) {
    auto* image = row->Find(path)->GetComponent<engine::Image>();
    return image->sprite() ? image->sprite()->name() : std::string();
  };
  EXPECT_TRUE(Pump([&] {
    return sprite("other/head_icon/border") == "8001" && sprite("other/head_icon/image") == "8005" &&
           sprite("other/info_bg") == "adorn_8202";
  })) << sprite("other/head_icon/border") << " " << sprite("other/head_icon/image") << " " << sprite("other/info_bg");
  EXPECT_EQ(PageLabel(row->Find("other/head_icon/border/level")), "7");
  for (const char* background : {"bg0", "bg2", "bg3", "bg4", "bg5", "bg6", "bg7", "bg8"})
    EXPECT_EQ(row->Find(std::string("other/icon/") + background)->activeSelf(), std::string(background) == "bg4")
        << background;
  EXPECT_EQ(PageLabel(row->Find("other/icon/text")), "ch4");
  // The own line without decorations: a plain bubble.
  Push(4302, kWorld, kA, "mine", now);
  engine::SceneObject* own = page->RowOf(page->tem_save_curr_chats.back().get());
  EXPECT_EQ(own->Find("myself/info_bg")->GetComponent<engine::Image>()->sprite(), nullptr);
  EXPECT_EQ(WinChatPage::BubbleSprite(9999), "") << "a decoration without a row";
  Config::DecorateItem::DecorateItemDic.Remove(8202);
}

// "{pic=}" names a big emoji without a number: the row is a big-emoji row
// (no bubble, no text, the holder shown at the emoji row's height) whose
// picture never comes, as no picture has an empty name.
TEST_F(ChatPageTest, ABigEmojiWithAnEmptyNumberDrawsAnEmptyEmojiRow) {
  WinChatPage* page = Open();
  ASSERT_NE(page, nullptr);
  Push(4211, kWorld, kB, "{pic=}", static_cast<int64_t>(clock_));
  engine::SceneObject* row = page->RowOf(page->tem_save_curr_chats.back().get());
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->Find("other/info_bg")->activeSelf());
  EXPECT_EQ(PageLabel(row->Find("other/info_bg/info")), "");
  engine::SceneObject* holder = row->Find("other/img_bg");
  EXPECT_TRUE(holder->activeSelf());
  const float b = row->Find("other/time")->activeSelf() ? 0 : 30;
  EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->sizeDelta().y, 215 - b);
  StepFrames(4);
  EXPECT_EQ(holder->childCount(), 0u);
}

// Big-emoji pictures are made one a frame, the newest line's first.
TEST_F(ChatPageTest, BigEmojiPicturesComeOneAFrameNewestFirst) {
  const int64_t now = static_cast<int64_t>(clock_);
  Push(4201, kWorld, kB, "{pic=7}", now - 30);
  Push(4202, kWorld, kB, "{pic=8}", now - 20);
  Push(4203, kWorld, kB, "{pic=9}", now - 10);
  auto info =
      WindowManager::Instance()->CreateWindow(BundlePath::chat_ui, MainWinFile::chat_page, WinChatPage::kClassName);
  info->SetShowCoverBack(true).Open();
  ASSERT_TRUE(Pump([] { return Page() && Page()->tem_save_curr_chats.size() >= 3; }));
  WinChatPage* page = Page();
  auto holder = [&](size_t i) {
    engine::SceneObject* row = page->RowOf(page->tem_save_curr_chats[page->tem_save_curr_chats.size() - 3 + i].get());
    return row ? row->Find("other/img_bg") : nullptr;
  };
  auto filled = [&](size_t i) { return holder(i) && holder(i)->childCount() > 0; };
  std::vector<std::vector<bool>> frames;
  for (int f = 0; f < 12 && !(filled(0) && filled(1) && filled(2)); ++f) {
    frames.push_back({filled(0), filled(1), filled(2)});
    StepFrames(1);
  }
  ASSERT_TRUE(filled(0) && filled(1) && filled(2));
  ASSERT_GE(frames.size(), 3u) << "the pictures came over several frames";
  size_t shown = 0;
  for (const auto& frame : frames) {
    const size_t now_shown = static_cast<size_t>(frame[0]) + frame[1] + frame[2];
    EXPECT_LE(now_shown, shown + 1) << "at most one new picture a frame";
    if (now_shown == 1) { EXPECT_TRUE(frame[2]) << "the newest line's picture first"; }
    shown = now_shown;
  }
}

}  // namespace
}  // namespace chattest
