#pragma once
// WinChatMain: the HUD's chat strip ("chat_ui"/"chat_main" plug). The
// latest lines of one channel in a short list, a send bar with a channel
// chooser and a one-line input, the shortcut buttons (role actions, photo,
// friends, mail, channel filter). A tap on the body opens the chat page.
// The action button toggles the action panel; the panel's first opening
// fills it with one role-action cell (WinRoleAction) per action-table row,
// whose tap asks the map server for that emote.
//
// Lines: in the comprehensive list a message filed under several channels
// stands once per channel; its copies are labelled with the last channels
// of its list, in order. A line shows only while its channel's filter
// preference ("user={id}-chatchanneltyp={n}", missing means shown) is on.
// Sending: the plain send on the channel the strip shows (the comprehensive
// one included): the trimmed text of 1 to 24 characters, without the page's
// channel switches, speaking level, cool-downs or costs; the input keeps its
// text.
// Details of another player: the chat page and the rank window set the
// purpose of the next answer; the next details answer, about whoever and
// however late, serves it once (WinUserInfo, WinOtherInfo or the rank
// window's record). During a battle the purpose waits for a later answer.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Chat.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class InputField;
class Toggle;
}  // namespace engine

class WinChatMain : public WinPlug {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<bool> kShowChatMainPage{"ShowChatMainPage"};
  static constexpr engine::MessageKey<> kCloseActionBtn{"CloseActionBtn"};
  static constexpr const char* kClassName = "WinChatMain";
  using ChatType = Model::Chat::ChatType;
  using ChatList = std::vector<std::shared_ptr<Model::Chat>>;
  enum class OpenOtherUserInfoType : int32_t { none = 0, OpenChatOtherIcon = 1, OpenSystemChatUser = 2, OpenWinRankRoleModel = 3 };

  static constexpr int msg_max = 24;
  static constexpr const char* ChannelRecordStr = "user={0}-chatchanneltyp={1}";
  static constexpr int kFilterCount = 7;

  static void Register();

  // The channel label of `chat` whose line follows the line of `up_chat`.
  static ChatType GetChatType(const Model::Chat* up_chat, Model::Chat* chat, ChatType curr_type,
                              const ChatList* comprehensive = nullptr);
  // Shows only the background "bg<type>" of `trans` and writes the
  // channel's name into `info`.
  static void ShowChatBtn(const std::vector<engine::SceneObject*>& trans, engine::SceneObject* info, ChatType type);
  static bool GetShowChannelRecord(ChatType type);
  // The strip of the open HUD, if any.
  static WinChatMain* OfHome();

  void ShowChatMainPage(bool isshow);
  void CloseActionBtn();
  void InitData();
  void SetShowChannelRecord();
  void SetChooseChatData(ChatType new_chat_type, engine::SceneObject* obj);
  // The purpose of the next details answer (openOtherUserInfoType).
  void ExpectOtherUserInfo(OpenOtherUserInfoType type);
  void OnGetOtherUserInfo(std::any answer);
  void RevChatMsgRequest(const std::any&) { Redraw(); }
  void RecChatHistoryData(std::any) { Redraw(); }
  void OpenMenu(bool) {}

  ChatType CurrChatType = ChatType::COMPREHENSIVE;
  OpenOtherUserInfoType openOtherUserInfoType = OpenOtherUserInfoType::none;
  bool IsOnDestroy = true;
  engine::Ref<engine::SceneObject> bg, list, item, down, menu_list, bg1, bg2, chosen_btn;
  engine::Ref<engine::InputField> chat_input;
  std::array<engine::Ref<engine::Toggle>, kFilterCount> toggles;
  // Shown lines (after the template).
  int ShownLines() const;
  // The line of position i (0-based) in the list.
  engine::SceneObject* Line(int i) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Redraw() {
    if (!IsOnDestroy) InitData();
  }
  void Bind(engine::SceneObject* button, void (WinChatMain::*click)());
  void OnBody();
  void OnSend();
  void OnFilterPanel();
  void OnActions();
  // One role-action cell per row of the action table, made the first time
  // the action panel opens.
  void InitRoleActions();
  void OnPhoto();
  void OnFriends();
  void OnMail();
  void OnFilterButton();
  engine::Routine ScrollToNewest();
  // Lays the shown list out and scrolls it to its newest lines; nothing
  // while the list is hidden.
  void ShowNewest();

  MessengerListener listener;
  float restingX_ = 0, restingY_ = 0;
};
