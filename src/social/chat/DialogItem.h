#pragma once
// DialogItem: one message of a private chat drawn as a bubble (on a copy of
// "MyChatItem" or "FriendChatItem" of "social_ui"): the sending time (the
// hour and minute, or the whole days since it was sent with text
// -300158), the sender's name and level, head portrait, head frame and
// bubble frame, and the text, or in place of the bubble the big emoji's
// picture at 140 x 140 (the cell 75 units taller). A text of 20 characters
// or more is laid out 360 wide, one of 40 or more makes the cell 40 taller.
//
// Threads: main thread only.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "protocol/social/chat_records.pb.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DialogItem : public MainWin {
 public:
  static constexpr const char* kClassName = "DialogItem";
  static constexpr int wordNumber = 20;
  static constexpr float kWideText = 360;
  static constexpr float kLongTextExtra = 40;
  static constexpr float kEmojiExtra = 75;
  static constexpr float kEmojiSize = 140;
  static constexpr const char* kDaysText = "-300158";
  static constexpr const char* kLoadFailed = "加载表情{0}失败！";

  static void Register();

  engine::Ref<engine::Text> sendTime, senderName, sendLevel, sendContent;
  engine::Ref<engine::Image> headBox, senderHead, textBox;
  engine::Ref<engine::SceneObject> bigEmoji;
  std::optional<Pb::ChatResponse> chatResponse;
  engine::Ref<MainWin> winSocial;

  void SetSendContent(const Pb::ChatResponse& chat) { chatResponse = chat; }
  void UpdatePanel(const Pb::ChatResponse& chat);
  void InitPanel();
  void SetChatContent(const std::string& content);
  void SetHeadIcon(int32_t headIcon, int32_t headBoxid, int32_t DialogBox);
  // The time text of a message time against the server clock.
  static std::string TimeText(int64_t msgtime);

 protected:
  void Start() override;

 private:
  void Grow(float extra);
};
