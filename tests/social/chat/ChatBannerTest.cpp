// [social][WinChatNotice][WinChatDlbTip] The two banners in a small host
// window on the sample package, role A logged in on the fake game server's
// chat script: the notice crawl and its end, the loudspeaker's 5 s per
// message in order, the shrink and hide after the last entry; and the
// loudspeaker chooser.
#include <gtest/gtest.h>

#include <cmath>

#include "ChatFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextPic.h"
#include "qz/Tools.h"
#include "social/chat/RegisterChat.h"
#include "social/chat/WinChatBanners.h"
#include "social/chat/WinUseHorn.h"
#include "support/UiDriver.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace chattest {
namespace {

class BannerHost : public MainWin {
 protected:
  void Start() override {
    MainWin::Start();
    AddWinPlug(BundlePath::chat_ui, PlugWinFile::chat_notice, WinChatNotice::kClassName, gameObject());
    AddWinPlug(BundlePath::chat_ui, PlugWinFile::chat_dlb_tip, WinChatDlbTip::kClassName, gameObject());
  }
};

template <class T>
T* Banner() {
  auto found = engine::SceneObject::FindComponentsInScene<T>();
  return found.empty() ? nullptr : found.front();
}

class ChatBannerTest : public ChatFixture {
 protected:
  void SetUp() override {
    SocialChat::Register();
    engine::ComponentRegistry::Register<BannerHost>("BannerHost");
    ChatFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    Qz::Tools::SetServerTimeSource([this] { return clock_; });
    WindowManager::Instance()
        ->CreateWindow(BundlePath::chat_ui, MainWinFile::other_info, "BannerHost")
        ->SetShowCoverBack(false)
        .Open();
    ASSERT_TRUE(Pump([] { return Banner<WinChatNotice>() && Banner<WinChatDlbTip>(); }));
    StepFrames(2);
  }
  void TearDown() override {
    Qz::Tools::SetServerTimeSource(nullptr);
    ChatFixture::TearDown();
  }
  // Frames of `seconds`, the server clock moving along.
  void Run(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds));
    for (int i = 0; i < frames; ++i) {
      clock_ += kFrameSeconds;
      Step();
    }
  }
  double clock_ = 1'700'000'000;
};

TEST_F(ChatBannerTest, ANoticeCrawlsUntilItHasPassedAndTheBannerThenShrinksAndHides) {
  auto line = fixtures::ChatScript::Line(8001, 20000, 0, "server notice");
  Deliver(fixtures::ChatScript::kChat, line);
  ASSERT_EQ(store().notice_chats.size(), 1u);
  WinChatNotice* notice = Banner<WinChatNotice>();
  engine::SceneObject* banner = notice->text_bg.get();
  auto* rect = notice->notice_text->gameObject()->GetComponent<engine::RectTransform>();
  // Ticks so far (the delivery ran frames), then each tick of the crawl.
  int ticks = static_cast<int>(notice->offset_x / WinChatNotice::kStep);
  float x = rect->anchoredPosition().x;
  float width = notice->preferredWidth;
  for (int frame = 0; frame < 2000 && !store().notice_chats.empty(); ++frame) {
    Run(kFrameSeconds);
    if (notice->preferredWidth > 0) width = notice->preferredWidth;
    if (rect->anchoredPosition().x != x || store().notice_chats.empty()) {
      ++ticks;
      x = rect->anchoredPosition().x;
    }
    EXPECT_TRUE(banner->activeSelf());
  }
  ASSERT_TRUE(store().notice_chats.empty());
  const float r = notice->notice_text_Vo_scale.x;
  ASSERT_GT(width, 0);
  EXPECT_EQ(ticks, static_cast<int>(std::floor((width + r + 10) / 6)) + 1);
  // Shrinks over 1 s, hidden 1 s after the shrink began.
  Run(0.5);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_LT(banner->localScale().x, 1);
  Run(0.6);
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(ChatBannerTest, LoudspeakerMessagesShowFiveSecondsEachInArrivalOrder) {
  WinChatDlbTip* tip = Banner<WinChatDlbTip>();
  for (int i = 0; i < 3; ++i) {
    auto line = fixtures::ChatScript::Line(8100 + i, 4, kB, "horn " + std::to_string(i));
    line.mutable_chatuserinfo()->set_sendername("Bo");
    line.set_loudspeaker(1);
    Deliver(fixtures::ChatScript::kChat, line);
  }
  // A big emoji never reaches the banner.
  auto emoji = fixtures::ChatScript::Line(8199, 4, kB, "{pic=3}");
  emoji.set_loudspeaker(1);
  Deliver(fixtures::ChatScript::kChat, emoji);
  ASSERT_EQ(store().world_dlb_chats.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Run(0.1);
    EXPECT_NE(tip->notice_text->text().find("horn " + std::to_string(i)), std::string::npos) << tip->notice_text->text();
    Run(4.7);
    EXPECT_EQ(store().world_dlb_chats.size(), static_cast<size_t>(3 - i));
    // Gone within the next few frames: 5 s after it began.
    int frames = 0;
    while (store().world_dlb_chats.size() == static_cast<size_t>(3 - i) && frames < 30) {
      Run(kFrameSeconds);
      ++frames;
    }
    EXPECT_LE(frames * kFrameSeconds, 0.3);
    EXPECT_EQ(store().world_dlb_chats.size(), static_cast<size_t>(2 - i));
  }
}

// The scroll offset belongs to the banner, not to a message: a wide message
// that follows a wide one starts where the first one's scroll had got to.
TEST_F(ChatBannerTest, AWideLoudspeakerMessageScrollsAndTheNextStartsAtTheOffsetReached) {
  WinChatDlbTip* tip = Banner<WinChatDlbTip>();
  auto* rect = tip->notice_text->gameObject()->GetComponent<engine::RectTransform>();
  const std::string wide(400, 'w');
  for (int i = 0; i < 2; ++i) {
    auto line = fixtures::ChatScript::Line(8300 + i, 4, kB, wide + std::to_string(i));
    line.mutable_chatuserinfo()->set_sendername("Bo");
    line.set_loudspeaker(1);
    Deliver(fixtures::ChatScript::kChat, line);
  }
  ASSERT_EQ(store().world_dlb_chats.size(), 2u);
  Run(1);
  ASSERT_GT(tip->notice_text->preferredWidth(), tip->notice_text_Vo_scale.x) << "the message is wider than the banner";
  EXPECT_EQ(tip->notice_text->alignment(), engine::TextAnchor::MiddleLeft);
  EXPECT_LT(rect->anchoredPosition().x, tip->notice_text_Vo_pos.x) << "it scrolls left";
  for (int frame = 0; frame < 300 && store().world_dlb_chats.size() == 2; ++frame) Run(kFrameSeconds);
  ASSERT_EQ(store().world_dlb_chats.size(), 1u);
  const float reached = tip->offset_x;
  EXPECT_GT(reached, 0) << "dropping the head keeps the offset";
  // The next tick places the second message at the offset reached.
  for (int frame = 0; frame < 5 && tip->offset_x == reached; ++frame) Run(kFrameSeconds);
  EXPECT_NE(tip->notice_text->text().find(wide + "1"), std::string::npos);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, tip->notice_text_Vo_pos.x - reached);
}

bool Holds(const Model::ChatMessageManager::ChatList& list, int64_t snapshot) {
  for (const auto& line : list)
    if (line->SnapshotId == snapshot) return true;
  return false;
}

// A notice the banner is done with leaves the store's removers with it: over
// many notices the removers stay those of the lines in the lists, and a
// message leaving the store still takes its lines out of every list.
TEST_F(ChatBannerTest, NoticesTheBannerDropsLeaveNoRemoverBehind) {
  // Each notice crawls for a few seconds.
  const auto drained = [&](int frames) {
    for (int frame = 0; frame < frames && !store().notice_chats.empty(); ++frame) Run(kFrameSeconds);
    return store().notice_chats.empty();
  };
  int64_t snapshot = 8500;
  for (int i = 0; i < 40; ++i) {
    Deliver(fixtures::ChatScript::kChat, fixtures::ChatScript::Line(snapshot++, 20000, 0, "n"));
    ASSERT_TRUE(drained(600)) << "notice " << i;
  }
  ASSERT_EQ(store().system_chats.size(), 30u);
  EXPECT_EQ(store().RemoverCount(), LinesInLists()) << "one remover per line standing in a list";

  // 61 more at once: the banner's queue keeps them all, and the channel's
  // 101st message pushes the oldest notice out of the store.
  for (int i = 0; i < 61; ++i)
    Deliver(fixtures::ChatScript::kChat, fixtures::ChatScript::Line(snapshot++, 20000, 0, "n"));
  EXPECT_FALSE(store().IsHaveChatMess(8500));
  EXPECT_EQ(store().RemoverCount(), LinesInLists());

  // A notice still shown leaves the banner's queue, the system list and the
  // comprehensive list when its message goes.
  const int64_t shown = snapshot - 1;
  ASSERT_TRUE(Holds(store().notice_chats, shown));
  ASSERT_TRUE(Holds(store().system_chats, shown));
  store().delChatByAllChannel(shown);
  EXPECT_FALSE(Holds(store().notice_chats, shown));
  EXPECT_FALSE(Holds(store().system_chats, shown));
  EXPECT_FALSE(Holds(store().comprehensive_chats, shown));
  EXPECT_EQ(store().RemoverCount(), LinesInLists());
  ASSERT_TRUE(drained(61 * 600));
  EXPECT_EQ(store().RemoverCount(), LinesInLists());
}

// Without a banner (a battle) nothing drains the queues, and nothing cuts
// them: every notice and every loudspeaker line waits.
TEST_F(ChatFixture, WithoutABannerTheNoticeAndLoudspeakerQueuesKeepEveryLine) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  for (int i = 0; i < 23; ++i) {
    Deliver(fixtures::ChatScript::kChat, fixtures::ChatScript::Line(8300 + i, 20000, 0, "n" + std::to_string(i)));
    auto horn = fixtures::ChatScript::Line(8400 + i, 4, kB, "h" + std::to_string(i));
    horn.set_loudspeaker(1);
    Deliver(fixtures::ChatScript::kChat, horn);
  }
  ASSERT_EQ(store().notice_chats.size(), 23u);
  ASSERT_EQ(store().world_dlb_chats.size(), 23u);
  EXPECT_EQ(store().world_dlb_chats.front()->SnapshotId, 8400);
  EXPECT_EQ(store().world_dlb_chats.back()->SnapshotId, 8422);
}

// The loudspeaker chooser: it slides up, marks the chosen loudspeaker, and
// its backdrop closes it before the slide back down ends.
TEST_F(ChatBannerTest, TheLoudspeakerChooserMarksTheChosenHornAndClosesOnItsBackdrop) {
  WindowManager::Instance()->CreateWindow("chat_ui", "use_horn", WinUseHorn::kClassName)->SetShowCoverBack(false).Open();
  WinUseHorn* horn = nullptr;
  ASSERT_TRUE(Pump([&] {
    horn = dynamic_cast<WinUseHorn*>(WindowManager::Instance()->GetWindow(WinUseHorn::kClassName));
    return horn != nullptr;
  }));
  Run(1.2);  // the slide up
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  auto marked = [&](const char* button) { return horn->gameObject()->Find(std::string(button) + "/yes")->activeSelf(); };
  ASSERT_TRUE(ui.Tap(horn->gameObject()->Find("bg/smallHornBtn")));
  EXPECT_TRUE(marked("bg/smallHornBtn"));
  EXPECT_FALSE(marked("bg/bigHornBtn"));
  ASSERT_TRUE(ui.Tap(horn->gameObject()->Find("bg/bigHornBtn")));
  EXPECT_TRUE(marked("bg/bigHornBtn"));
  EXPECT_FALSE(marked("bg/smallHornBtn"));
  ASSERT_TRUE(ui.Tap(horn->gameObject()->Find("bg/sendBtn")));
  EXPECT_NE(WindowManager::Instance()->GetWindow(WinUseHorn::kClassName), nullptr) << "send does nothing";
  ASSERT_TRUE(ui.Tap(horn->gameObject()->Find("bgBtn")));
  Run(0.3);
  EXPECT_NE(WindowManager::Instance()->GetWindow(WinUseHorn::kClassName), nullptr);
  Run(0.4);
  EXPECT_EQ(WindowManager::Instance()->GetWindow(WinUseHorn::kClassName), nullptr);
}

}  // namespace
}  // namespace chattest
