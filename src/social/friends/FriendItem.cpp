/*
 * Fills one friend cell from its Model::Friend record and keeps a single cell marked through the
 * static CurrentFriend. A record may arrive before or after Start: UpdateFriendData stores it and
 * calls InitPanel, which draws only while the cell is active in the hierarchy, and Start calls
 * InitPanel again once the head icon exists. A tap runs OnChoosed, which moves the mark from the
 * former cell to this one and then hands the cell to the OnOpenChatPanel handlers. The unread
 * count has its own path: the red-point listener recounts it from the current user's chat store.
 */
#include "social/friends/FriendItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "qz/Format.h"
#include "social/friends/SocialTexts.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

#include "social/mail/SocialUi.h"
#include "ui/windows/WindowFiles.h"

namespace {

using namespace SocialUi;
using templateparts::SetLabel;


}  // namespace

void FriendItem::FindParts() {
  engine::SceneObject* root = gameObject();
  friendname = engine::Ref<engine::SceneObject>(root->Find("name"));
  choosedIcon = engine::Ref<engine::SceneObject>(root->Find("Choosed"));
  onlineState = engine::Ref<engine::SceneObject>(root->Find("state"));
  intimacy = engine::Ref<engine::SceneObject>(root->Find("Intimacy/Text"));
}

void FriendItem::Awake() {
  MainWin::Awake();
  const engine::Ref<FriendItem> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickThis(); }), UIType::Other);
}

void FriendItem::Start() {
  MainWin::Start();
  FindParts();
  if (engine::SceneObject* head = gameObject()->Find("head_icon")) {
    playerIcon = engine::Ref<PlayerIcon>(head->AddComponent<PlayerIcon>());
    const engine::Ref<FriendItem> self(this);
    AddEventCallBack(head, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnShowinfo(); }),
                     UIType::CommonButton);
  }
  // InitPanel must come after the PlayerIcon is added above, since without playerIcon it skips the
  // whole head, level included.
  if (friend_) InitPanel();
  if (choosedIcon) choosedIcon->SetActive(CurrentFriend.get() == this);
  const engine::Ref<FriendItem> self(this);
  auto* listener = gameObject()->AddComponent<RPP::RPPListener>();
  // The callback goes through the Ref, not a bare this, and reports no red point when the cell is
  // gone.
  listener->RegRPPEvents({GlobalEvent_Type::消息通知_未读私聊消息}, [self] {
    FriendItem* cell = self.get();
    return cell && cell->NotReadMSGRPP();
  });
}

int64_t FriendItem::Id() const { return friend_ ? friend_->id : 0; }

void FriendItem::InitPanel() {
  // An inactive cell keeps its new record but not its new look; the labels change at the next
  // InitPanel that finds it active.
  if (!friend_ || !gameObject()->activeInHierarchy()) return;
  // UpdateFriendData can get here before Start has looked up the parts.
  if (!friendname) FindParts();
  SetLabel(friendname.get(), Qz::Format("{0}", engine::RichText::Escape(friend_->name)));
  if (PlayerIcon* icon = playerIcon.get()) {
    const auto& decorate = friend_->decorate;
    auto slot = [&](int32_t key) -> int32_t {
      if (!decorate) return 0;
      auto it = decorate->find(key);
      return it == decorate->end() ? 0 : it->second;
    };
    // A record without a frame or portrait keeps the template's art.
    const int32_t border = slot(PlayerIcon::kBorderDecorate), portrait = slot(PlayerIcon::kIconDecorate);
    // Both ids must be set: with a border of 5 and a portrait of 0 the art stays as it is and only
    // the level label is written.
    if (border != 0 && portrait != 0) icon->SetPlayer(border, portrait, friend_->lv, 0);
    else if (engine::SceneObject* level = icon->gameObject()->Find("border/level"))
      SetLabel(level, std::to_string(friend_->lv));
  }
  UpdateOnlineState();
  UpdateFavor();
}

// Writes the count as a side effect of answering the listener. Without a logged-in user or chat
// store the count is 0, so the label reads "0" and the answer is false.
bool FriendItem::NotReadMSGRPP() {
  const auto* store = Model::User::Me ? Model::User::Me->m_ChatData.get() : nullptr;
  const int32_t count = store ? store->GetThisFriendMessageCount(Id()) : 0;
  SetLabel(gameObject()->Find("RedPoint/Text"), SocialTexts::CountText(count));
  return count > 0;
}

void FriendItem::OnShowinfo() {
  if (!friend_) return;
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel")
        ->SetParam(std::any(friend_->id))
        .SetShowCoverBack(false)
        .Open();
}

void FriendItem::UpdateOnlineState() {
  if (!friend_) return;
  // A missing translation shows the text id itself instead of an empty label.
  SetLabel(onlineState.get(), Localization::GetString(friend_->isOnline ? kOnlineText : kOfflineText)
                               .value_or(friend_->isOnline ? kOnlineText : kOfflineText));
}

void FriendItem::UpdateFavor() {
  if (friend_) SetLabel(intimacy.get(), std::to_string(friend_->favor));
}

void FriendItem::UpdateFriendData(std::shared_ptr<Model::Friend> frienddata) {
  friend_ = std::move(frienddata);
  InitPanel();
}

void FriendItem::OnClickThis() { OnChoosed(); }

void FriendItem::OnChoosed() {
  // Tapping the selected cell again stops here, so its handlers do not run a second time.
  if (CurrentFriend.get() == this) return;
  if (FriendItem* before = CurrentFriend.get())
    if (before->choosedIcon) before->choosedIcon->SetActive(false);
  CurrentFriend = engine::Ref<FriendItem>(this);
  if (!choosedIcon) FindParts();
  if (choosedIcon) choosedIcon->SetActive(true);
  // The loop runs over a copy, so a handler may add or remove entries in OnOpenChatPanel without
  // breaking the iteration.
  const auto handlers = OnOpenChatPanel;
  for (const auto& handler : handlers)
    if (handler) handler(this);
}
