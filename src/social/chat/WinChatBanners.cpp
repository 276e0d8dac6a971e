/*
 * Runs the HUD's two one-line banners as a per-frame poll of queues that the chat store owns. The
 * base Update asks the subclass for its queue, drives the grow and shrink animation, and passes
 * the frame to Show, or to Idle while the queue is empty. Show moves the text by offset_x and
 * calls DropHead when an entry's time is over, which takes it out through the store.
 */
#include "social/chat/WinChatBanners.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "model/ChatMessageManager.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/social/NDCChat.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "social/chat/WinChatPage.h"

namespace {

// Null until both the player and the chat data exist. The Queue methods pass that null on, and
// Update treats it like an empty queue.
Model::ChatMessageManager* BannerStore() {
  return Model::User::Me && Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData.get() : nullptr;
}

engine::RectTransform* BannerRect(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void WinChatBanner::Awake() {
  WinPlug::Awake();
  Receive(NDCChat::kRevChatGetDetailInfo, &WinChatBanner::RevChatGetDetailInfo);
}

double WinChatBanner::Now() { return engine::Time::realtimeSinceStartup(); }

void WinChatBanner::Start() {
  WinPlug::Start();
  engine::SceneObject* root = gameObject();
  bg = engine::Ref<engine::SceneObject>(root->Find("bg"));
  text_bg = engine::Ref<engine::SceneObject>(root->Find("bg/bg"));
  if (engine::SceneObject* text = root->Find("bg/bg/text"))
    notice_text = engine::Ref<engine::TextPic>(text->GetComponent<engine::TextPic>());
  // Zero scale lets the first entry grow from nothing. If the queue stays empty, Update
  // deactivates the node, as start_time is still 0 and is_notice_chat is false.
  if (text_bg) text_bg->SetLocalScale({0, 0, 0});
  // The position and size from the layout are the reference for all movement: Place keeps this y,
  // and RectWidth returns this width. They have to be read before the first Place call shifts the
  // text.
  if (auto* r = notice_text ? BannerRect(notice_text->gameObject()) : nullptr) {
    notice_text_Vo_pos = r->anchoredPosition();
    notice_text_Vo_scale = r->sizeDelta();
  }
  if (auto* chat = NetDataControllerManager::Singleton().GetModel(NDCType::NDCChat))
    chat->AddView(NDCChat::kRevChatGetDetailInfo, root);
}

void WinChatBanner::BindLinks() {
  if (!notice_text) return;
  // Cleared first because this runs again for each new head, and listeners would otherwise pile up
  // and handle one tap several times.
  notice_text->onHrefClick.RemoveAllListeners();
  notice_text->onHrefClick.AddListener(engine::Delegate<void(std::string)>(engine::Ref<WinChatBanner>(this), [this](std::string key) {
    ChatList* queue = Queue();
    if (queue && !queue->empty()) WinChatPage::OnClickText(queue->front(), key);
  }));
}

void WinChatBanner::DropHead(ChatList& queue) {
  // The queue is the store's: the store takes the line out, and forgets
  // its remover with it.
  auto* store = BannerStore();
  if (!store || queue.empty()) return;
  // The caller's reference to the head entry may dangle after this, so both Show methods make
  // DropHead their last step.
  store->RemoveChat(queue, queue.begin());
  if (!queue.empty()) BindLinks();
}

void WinChatBanner::Place(float x) {
  if (auto* r = notice_text ? BannerRect(notice_text->gameObject()) : nullptr) r->SetAnchoredPosition({x, notice_text_Vo_pos.y});
}

void WinChatBanner::Update() {
  WinPlug::Update();
  engine::SceneObject* banner = text_bg.get();
  if (!banner) return;
  ChatList* queue = Queue();
  const double now = Now();
  if (!queue || queue->empty()) Idle();
  if (queue && !queue->empty()) {
    if (!is_notice_chat) {
      BindLinks();
      is_notice_chat = true;
      banner->SetActive(true);
      // Stops a shrink that is still running, which would otherwise fight the new grow over the
      // same scale.
      engine::DOKill(banner);
      engine::DOScale(banner, 1.0f, kGrowSeconds);
    }
    // A slow frame gives one step, not several: after a 0.2 s frame the text still moves by a
    // single kStep, because start_time jumps straight to now.
    const bool tick = now - start_time >= kTick;
    if (tick) start_time = now;
    Show(*queue, tick);
  } else if (is_notice_chat) {
    is_notice_chat = false;
    // Set to full size first, so that the shrink runs from 1 to 0 even when it cuts off an
    // unfinished grow.
    banner->SetLocalScale({1, 1, 1});
    engine::DOKill(banner);
    engine::DOScale(banner, 0.0f, kGrowSeconds);
    // While entries show, start_time is the moment of the last tick; from here it is the start of
    // the shrink, from which the branch below counts the hide delay.
    start_time = now;
  } else if (banner->activeSelf() && now - start_time >= kGrowSeconds) {
    banner->SetActive(false);
  }
}

// --- Notices ---

WinChatBanner::ChatList* WinChatNotice::Queue() const {
  auto* store = BannerStore();
  return store ? &store->notice_chats : nullptr;
}

void WinChatNotice::Show(ChatList& queue, bool tick) {
  if (!tick || queue.empty() || !notice_text) return;
  Model::Chat& head = *queue.front();
  const std::string& shown = WinChatPage::DisplayText(head);
  // A width of 0 marks a head not measured yet, as after a drop. The text is set without its link
  // markup for the measurement, then again in full for display.
  if (preferredWidth == 0 || notice_text->text() != shown) {
    notice_text->SetText(notice_text->GetNotLabelText(shown));
    preferredWidth = notice_text->preferredWidth();
    notice_text->SetText(shown);
  }
  // The text starts one banner width to the right and crawls left. With a banner of 400 and a text
  // of 300, the limit is 710: offset_x reaches 708 after 118 ticks and 714 after 119, when the
  // entry is dropped, about 6 s after it began.
  Place(notice_text_Vo_pos.x + RectWidth() - offset_x);
  offset_x += kStep;
  if (offset_x > preferredWidth + RectWidth() + 10) {
    offset_x = 0;
    preferredWidth = 0;
    DropHead(queue);
  }
}

// --- Loudspeaker ---

void WinChatDlbTip::Awake() {
  WinChatBanner::Awake();
  Receive(NDCChat::kRevChatMsgRequest, &WinChatDlbTip::RevChatMsgRequest);
}

void WinChatDlbTip::Start() {
  WinChatBanner::Start();
  del_start_time = Qz::Tools::ServerTime();
  if (auto* chat = NetDataControllerManager::Singleton().GetModel(NDCType::NDCChat))
    chat->AddView(NDCChat::kRevChatMsgRequest, gameObject());
}

void WinChatDlbTip::OnDestroy() {
  IsGetGuildTipChatsNextIE = false;
  StopAllRoutines();
  WinPlug::OnDestroy();
}

void WinChatDlbTip::RevChatMsgRequest(const std::any&) {
  if (ChatList* queue = Queue(); queue && queue->size() == 1) del_start_time = Qz::Tools::ServerTime();
}

WinChatBanner::ChatList* WinChatDlbTip::Queue() const {
  auto* store = BannerStore();
  return store ? &store->world_dlb_chats : nullptr;
}

// Keeps pulling the timer up to the present while nothing waits, so an idle stretch is not counted
// against the next message.
void WinChatDlbTip::Idle() { del_start_time = Qz::Tools::ServerTime(); }

void WinChatDlbTip::Show(ChatList& queue, bool tick) {
  const double server = Qz::Tools::ServerTime();
  if (tick && notice_text) {
    Model::Chat& head = *queue.front();
    const std::string name = head.chatUserInfo ? engine::RichText::Escape(head.chatUserInfo->senderName) : std::string();
    // The name is escaped so that angle brackets in it show as characters and are not read as
    // markup. A message without sender details gets an empty name.
    notice_text->SetText(Qz::Format("<color=#ffc548>{0}：</color>{1}", name, WinChatPage::DisplayText(head)));
    if (auto* r = BannerRect(text_bg.get())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    Place(notice_text_Vo_pos.x - offset_x);
    const float width = notice_text->preferredWidth();
    if (width < RectWidth()) {
      offset_x = 0;
      notice_text->SetAlignment(engine::TextAnchor::MiddleCenter);
    } else {
      notice_text->SetAlignment(engine::TextAnchor::MiddleLeft);
      offset_x += kStep;
      // With a text of 500 in a banner of 400 the limit is 110: offsets 0, 4 and so on up to 108
      // are shown, and 112 wraps to 0. The new offset takes effect at the next tick, since Place
      // has already run.
      if (offset_x > width - RectWidth() + 10) offset_x = 0;
    }
  }
  // Checked on every frame, not just on ticks. Resetting the timer at the drop gives the next
  // entry in the queue its own full time.
  if (server - del_start_time > kShowSeconds) {
    del_start_time = server;
    DropHead(queue);
  }
}
