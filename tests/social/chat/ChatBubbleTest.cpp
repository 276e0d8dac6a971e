// [social][DialogItem][WinEmojiPanle] The private-chat bubble on the sample
// package's bubble templates, and the emoji picker attached to the chat
// page: bubble widths and heights by text length, the time text, the big
// emoji in place of the bubble and a failed load; the picker's 40 cells.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "engine/render/RegisterRenderTypes.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qz/Tools.h"
#include "social/chat/DialogItem.h"
#include "social/chat/RegisterChat.h"
#include "social/chat/WinChatPage.h"
#include "social/chat/WinEmojiPanle.h"
#include "engine/core/Log.h"
#include "support/UiDriver.h"
#include "tables/AppearanceTables.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace chattest {
namespace {

// Checks how a private-chat cell sizes itself for text and big emoji, words its time and swaps its
// head picture, and how a picker click reaches the chat page's input. The layout tests build cells
// through Bubble, which fills a template copy from a chat message, and compare each Height with
// that of a one-letter cell, so the template's own height drops out. Cells and the time text read
// a server clock that the fixture pins to clock_. Tests that need configuration write rows into
// static tables, which outlive a test, so they take their decoration and channel rows out again at
// the end.
class ChatBubbleTest : public ChatFixture {
 protected:
  void SetUp() override {
    SocialChat::Register();
    engine::RegisterRenderTypes();
    RegisterControlTypes();  // the chat page's scroll views carry a paging control
    ChatFixture::SetUp();
    // A fatal failure inside the base SetUp only returns from that function, so without this check
    // the lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // The day unit that TimeText appends, which is why the time test expects "1d" and "3d".
    LocalizationData::LangData.Set("-300158", "d");
    Qz::Tools::SetServerTimeSource([this] { return clock_; });
  }
  // The time source captures this fixture, so it is taken away before the fixture is destroyed; a
  // later read would otherwise go through a dangling pointer.
  void TearDown() override {
    Qz::Tools::SetServerTimeSource(nullptr);
    ChatFixture::TearDown();
  }
  // Makes a cell under the window manager's object and attaches DialogItem by its registered name.
  // A msgtime of 0 stands for the pinned present. Returns null when the template does not load,
  // which callers check before measuring.
  DialogItem* Bubble(const std::string& content, int64_t msgtime = 0) {
    auto prefab = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("social_ui", "MyChatItem");
    if (!prefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(prefab, WindowManager::Instance()->gameObject());
    auto* cell = dynamic_cast<DialogItem*>(copy->AddComponent(DialogItem::kClassName));
    Pb::ChatResponse chat;
    chat.set_chatcontent(content);
    chat.set_msgtime(msgtime ? msgtime : static_cast<int64_t>(clock_));
    chat.mutable_chatuserinfo()->set_sendername("Bo");
    chat.mutable_chatuserinfo()->set_lv(7);
    cell->SetSendContent(chat);
    StepFrames(2);
    return cell;
  }
  static float Height(DialogItem* cell) {
    return cell->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y;
  }
  // 2023-11-14 22:13:20 UTC. Nothing here advances it, so ages computed from it are exact.
  double clock_ = 1'700'000'000;
};

TEST_F(ChatBubbleTest, TextLengthSetsTheBubbleWidthAndTheCellHeight) {
  struct Case {
    size_t length;
    float width;  // the text's preferred width; -1: its own
    float extra;
  };
  DialogItem* plain = Bubble("x");
  ASSERT_NE(plain, nullptr);
  const float base = Height(plain);
  // The lengths sit on both sides of each step: 19 keeps the text's own width, 20 fixes it at 360,
  // 39 still adds no height, and 40 adds 40 to the cell.
  for (const Case& c : std::vector<Case>{{19, -1, 0}, {20, 360, 0}, {39, 360, 0}, {40, 360, 40}}) {
    SCOPED_TRACE(c.length);
    DialogItem* cell = Bubble(std::string(c.length, 'a'));
    ASSERT_NE(cell, nullptr);
    const float width = cell->sendContent->gameObject()->GetComponent<engine::LayoutElement>()->preferredWidth();
    // A negative preferred width means the layout element sets none, so the test looks at the sign
    // and not at an exact value.
    if (c.width < 0) {
      EXPECT_LT(width, 0);
    } else {
      EXPECT_FLOAT_EQ(width, c.width);
    }
    EXPECT_FLOAT_EQ(Height(cell) - base, c.extra);
    EXPECT_EQ(cell->sendContent->text(), std::string(c.length, 'a'));
    EXPECT_EQ(cell->senderName->text(), "Bo");
    EXPECT_EQ(cell->sendLevel->text(), "7");
  }
}

TEST_F(ChatBubbleTest, TheTimeShowsHourAndMinuteWithinADayElseTheDays) {
  const int64_t now = static_cast<int64_t>(clock_);
  const engine::DateTime local = Qz::Tools::TimeFromUnixstamp(now);
  // 09:05 of today's local date (at least a minute before now when now is
  // later; else the cell is within a day either way).
  const int64_t nineFive = now - (local.Hour() * 3600 + local.Minute() * 60) + 9 * 3600 + 5 * 60;
  if (nineFive <= now) {
    EXPECT_EQ(DialogItem::TimeText(nineFive), "09:05");
  }
  // Only whole days count: 86460 seconds give 1, and exactly three days give 3.
  EXPECT_EQ(DialogItem::TimeText(now - 86400 - 60), "1d");
  EXPECT_EQ(DialogItem::TimeText(now - 3 * 86400), "3d");
}

TEST_F(ChatBubbleTest, ABigEmojiTakesTheBubblesPlaceAndAFailedLoadIsLogged) {
  DialogItem* plain = Bubble("x");
  ASSERT_NE(plain, nullptr);
  const float base = Height(plain);
  // The picture's template stands turned; its copy in the bubble does not.
  auto emoji = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>(Localization::GetChatEmojiBundle(), "7");
  ASSERT_NE(emoji, nullptr);
  // A reference into the loaded template itself, not a copy, so the turn must be undone or later
  // users of the template would see it.
  auto& turn = const_cast<engine::TemplateTree&>(emoji->tree()).roots.at(0).localRotation;
  const engine::Quaternion before = turn;
  turn = engine::Quaternion::Euler(0, 0, 30);
  DialogItem* cell = Bubble("look {pic=7} here");
  // The picture may arrive some frames after the text is set, so the wait covers both the holder
  // being shown and its single child.
  const bool arrived = Pump([&] { return cell->bigEmoji->activeSelf() && cell->bigEmoji->childCount() == 1; });
  // Restored before the assertion, because a failed ASSERT leaves the test at once and would skip
  // the restore.
  turn = before;
  ASSERT_TRUE(arrived);
  engine::SceneObject* picture = cell->bigEmoji->GetChild(0);
  const engine::Quaternion shown = picture->localRotation();
  // No rotation is w 1 and z 0; the template's 30 degrees would have given about 0.966 and 0.259.
  EXPECT_FLOAT_EQ(shown.w, 1);
  EXPECT_FLOAT_EQ(shown.z, 0);
  const auto size = picture->GetComponent<engine::RectTransform>()->sizeDelta();
  EXPECT_FLOAT_EQ(size.x, 140);
  EXPECT_FLOAT_EQ(size.y, 140);
  EXPECT_FALSE(cell->sendContent->gameObject()->activeSelf());
  EXPECT_FALSE(cell->textBox->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Height(cell) - base, 75);

  // Capture starts before the cell is built so that the load error cannot be missed.
  engine::ScopedLogCapture logs;
  DialogItem* missing = Bubble("{pic=99}");
  // Waiting for the error first means the holder is checked after the load has failed, not while
  // it is still pending. The cell keeps the emoji height all the same.
  ASSERT_TRUE(Pump([&] { return logs->Contains("加载表情99失败！"); }));
  EXPECT_FALSE(missing->bigEmoji->activeSelf());
  EXPECT_FLOAT_EQ(Height(missing) - base, 75);
  // An empty number asks for a picture of no name: no picture either.
  DialogItem* empty = Bubble("{pic=}");
  StepFrames(5);
  EXPECT_FALSE(empty->sendContent->gameObject()->activeSelf());
  EXPECT_FALSE(empty->bigEmoji->activeSelf());
  EXPECT_FLOAT_EQ(Height(empty) - base, 75);
}

// The head portrait takes the decoration's picture; a decoration whose
// picture does not load clears it.
TEST_F(ChatBubbleTest, AHeadPictureThatDoesNotLoadClearsTheImage) {
  // Adds a decoration row whose prop_icon1 names the picture to load.
  auto row = [](int32_t id, const char* icon) {
    auto item = std::make_shared<Config::DecorateItem>();
    item->Decorate_id = id;
    item->prop_icon1 = icon;
    Config::DecorateItem::DecorateItemDic.Set(id, item);
  };
  row(9001, "1");
  row(9002, "no_such_picture");
  DialogItem* cell = Bubble("x");
  ASSERT_NE(cell, nullptr);
  engine::Image* head = cell->senderHead.get();
  ASSERT_NE(head, nullptr);
  cell->SetHeadIcon(9001, 0, 0);
  // A picture must be in place first; otherwise the null check after the second call could pass
  // without anything having been cleared.
  EXPECT_TRUE(Pump([&] { return head->sprite() && head->sprite()->name() == "1"; }));
  cell->SetHeadIcon(9002, 0, 0);
  EXPECT_TRUE(Pump([&] { return head->sprite() == nullptr; }));
  Config::DecorateItem::DecorateItemDic.Remove(9001);
  Config::DecorateItem::DecorateItemDic.Remove(9002);
}

TEST_F(ChatBubbleTest, ThePickerOnTheChatPageHasFortyCellsAndAClickFillsTheInput) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  auto constants = Config::GameConstant::GameConstantConfigDic.Get(1);
  std::vector<Config::Text> names;
  // Name i belongs to cell i, so cell 12 must later put "[e12]" into the input.
  for (int i = 1; i <= 40; ++i) names.emplace_back("[e" + std::to_string(i) + "]");
  constants->Code_name = Config::Array<Config::Text>(names);
  auto channel = std::make_shared<Config::Channel>();
  channel->id = 4;
  channel->limit = 2;
  Config::Channel::ChannelConfigDic.Set(4, channel);
  WindowManager::Instance()
      ->CreateWindow(BundlePath::chat_ui, MainWinFile::chat_page, WinChatPage::kClassName)
      ->SetShowCoverBack(true)
      .Open();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow(WinChatPage::kClassName) != nullptr; }));
  // Lets the slide-in finish, with two frames to spare, so the tap lands on a panel at rest.
  StepFrames(static_cast<int>(WinChatPage::kSlideSeconds / kFrameSeconds) + 2);
  // The picker stands in the hidden emoji area until the emoji button shows it.
  engine::SceneObject* root = WindowManager::Instance()->GetWindow(WinChatPage::kClassName)->gameObject();
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(root->Find("bg/down/bg0/expression_btn")));
  EXPECT_TRUE(root->Find("bg/center/bg1")->activeSelf());
  WinEmojiPanle* panel = nullptr;
  // The panel is looked up again on each try, since both it and its cells may appear late. On
  // failure the message tells a missing panel from a wrong cell count, with -1 for a panel without
  // its content object.
  ASSERT_TRUE(Pump([&] {
    auto found = engine::SceneObject::FindComponentsInScene<WinEmojiPanle>();
    panel = found.empty() ? nullptr : found.front();
    return panel && panel->BigEmojiContent && panel->BigEmojiContent->childCount() == 40;
  })) << (panel ? std::to_string(panel->BigEmojiContent ? panel->BigEmojiContent->childCount() : -1) : "no panel");
  // Children count from 0, so index 11 is the cell named "12".
  engine::SceneObject* twelve = panel->BigEmojiContent->GetChild(11);
  EXPECT_EQ(twelve->name(), "12");
  // The copy's particle effect starts at three quarters of the template's size.
  EXPECT_FLOAT_EQ(twelve->GetChild(0)->GetComponent<engine::ParticleSystem>()->startSize(), 0.75f);
  // Calls the click handler directly. The page then keeps the markup in BigImageData while the
  // input shows only the readable name.
  panel->OnSendBigEmoji(twelve);
  auto* page = dynamic_cast<WinChatPage*>(WindowManager::Instance()->GetWindow(WinChatPage::kClassName));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->BigImageData, "{pic=12}");
  EXPECT_EQ(page->chat_input->text(), "[e12]");
  // Typing drops the emoji.
  page->chat_input->SetText("[e12]x");
  EXPECT_EQ(page->chat_input->text(), "");
  EXPECT_TRUE(page->BigImageData.empty());
  Config::Channel::ChannelConfigDic.Clear();
}

}  // namespace
}  // namespace chattest
