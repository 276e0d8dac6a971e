/*
 * Makes the chat components creatable by class name and fills two function slots of the chat
 * store, through which the store reaches window code. Nothing is created here, so the call has to
 * come before a chat window or HUD plug is built by name.
 */
#include "social/chat/RegisterChat.h"

#include "engine/core/ComponentRegistry.h"
#include "model/ChatMessageManager.h"
#include "social/chat/ChatEmoji.h"
#include "social/chat/DialogItem.h"
#include "social/chat/WinChatBanners.h"
#include "social/chat/WinChatMain.h"
#include "social/chat/WinChatPage.h"
#include "social/chat/WinEmojiPanle.h"
#include "social/chat/WinUseHorn.h"

namespace SocialChat {

void Register() {
  WinChatPage::Register();
  WinChatMain::Register();
  WinEmojiPanle::Register();
  DialogItem::Register();
  WinUseHorn::Register();
  engine::ComponentRegistry::Register<WinChatNotice>(WinChatNotice::kClassName);
  engine::ComponentRegistry::Register<WinChatDlbTip>(WinChatDlbTip::kClassName);
  // Both slots are static and the lambdas capture nothing, so they do not depend on a window or a
  // store existing yet.
  Model::ChatMessageManager::openHrefWindow = [](const Pb::ChatFullAttach& full,
                                                 const Model::ChatMessageManager::CloseAttachWin&) {
    WinChatPage::OpenHrefWindow(full);
  };
  Model::ChatMessageManager::hasBigEmoji = [](const std::string& text) { return ChatEmoji::IsHaveBigEmoji(text); };
}

}  // namespace SocialChat
