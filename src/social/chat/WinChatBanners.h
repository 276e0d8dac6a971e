#pragma once
// The two one-line banners of the HUD ("chat_ui" plugs at its notice place):
//
// WinChatNotice ("chat_notice"): each server notice of the chat store's
//   notice queue crawls once from right to left, 6 units a tick (a tick at
//   most every 0.05 s), and is dropped from the queue once it has passed
//   (6 x ticks > measured width + banner width + 10).
// WinChatDlbTip ("chat_dlb_tip"): each loudspeaker message of the world
//   queue shows 5 s (server clock), centred when it fits, else scrolling
//   4 units a tick and starting over after its overflow + 10.
//
// Both grow to full size over 1 s when entries come, and after the last
// entry shrink over 1 s and hide 1 s after the shrink began. A link tap
// acts on the entry at the head of the queue at that moment.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "model/Chat.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class TextPic;
}

class WinChatBanner : public WinPlug {
 public:
  using ChatList = std::vector<std::shared_ptr<Model::Chat>>;
  static constexpr double kTick = 0.05;
  static constexpr float kGrowSeconds = 1;

  engine::Ref<engine::SceneObject> bg, text_bg;
  engine::Ref<engine::TextPic> notice_text;
  engine::Vector2 notice_text_Vo_pos;
  engine::Vector2 notice_text_Vo_scale;
  double start_time = 0;
  float offset_x = 0;
  bool is_notice_chat = false;
  // Details answers concern the banners not.
  void RevChatGetDetailInfo(std::any) {}

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // The queue the banner shows (none without a player).
  virtual ChatList* Queue() const = 0;
  // One frame while the queue has entries; `tick` on the frames that move.
  virtual void Show(ChatList& queue, bool tick) = 0;
  // Every frame while the queue is empty.
  virtual void Idle() {}
  void BindLinks();
  void DropHead(ChatList& queue);
  float RectWidth() const { return notice_text_Vo_scale.x; }
  void Place(float x);
  static double Now();
};

class WinChatNotice : public WinChatBanner {
 public:
  static constexpr const char* kClassName = "WinChatNotice";
  static constexpr float kStep = 6;
  float preferredWidth = 0;

 protected:
  ChatList* Queue() const override;
  void Show(ChatList& queue, bool tick) override;
};

class WinChatDlbTip : public WinChatBanner {
 public:
  static constexpr const char* kClassName = "WinChatDlbTip";
  static constexpr float kStep = 4;
  static constexpr double kShowSeconds = 5;
  double del_start_time = 0;
  bool IsGetGuildTipChatsNextIE = true;
  // A message into an empty queue gets its full 5 s.
  void RevChatMsgRequest(const std::any&);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ChatList* Queue() const override;
  void Show(ChatList& queue, bool tick) override;
  void Idle() override;
};
