/*
 * Draws one chat message into a cell whose parts are looked up by path. The message may be set
 * before the cell starts: SetSendContent only stores it, Start finds the parts and then draws, and
 * UpdatePanel stores and draws again later. InitPanel is the one drawing path; it fills the
 * labels, then hands the text to SetChatContent and the decoration ids to SetHeadIcon. Both of
 * these load pictures asynchronously, so the pictures can appear after the labels.
 */
#include "social/chat/DialogItem.h"

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "social/chat/ChatEmoji.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

}  // namespace

void DialogItem::Register() { engine::ComponentRegistry::Register<DialogItem>(kClassName); }

std::string DialogItem::TimeText(int64_t msgtime) {
  const engine::DateTime sent = Qz::Tools::TimeFromUnixstamp(msgtime);
  const engine::DateTime now = Qz::Tools::TimeFromUnixstamp(static_cast<int64_t>(Qz::Tools::ServerTime()));
  // The difference counts elapsed days, not calendar dates: a message sent at 21:05 and read at
  // 08:00 the next morning is 0 days old and shows "21:05".
  const int32_t days = (now - sent).Days();
  if (days != 0) return std::to_string(days) + Localization::GetString(kDaysText).value_or(kDaysText);
  return Qz::Format("{0:D2}:{1:D2}", sent.Hour(), sent.Minute());
}

void DialogItem::Start() {
  MainWin::Start();
  if (auto* manager = WindowManager::Instance().get()) winSocial = engine::Ref<MainWin>(manager->GetWindow("WinSocial"));
  engine::SceneObject* root = gameObject();
  sendTime = templateparts::PartRef<engine::Text>(root, "Tip/time");
  senderName = templateparts::PartRef<engine::Text>(root, "Tip/name");
  headBox = templateparts::PartRef<engine::Image>(root, "grid/Image");
  senderHead = templateparts::PartRef<engine::Image>(root, "grid/icon");
  sendLevel = templateparts::PartRef<engine::Text>(root, "grid/Level");
  sendContent = templateparts::PartRef<engine::Text>(root, "Image/Text");
  textBox = templateparts::PartRef<engine::Image>(root, "Image");
  bigEmoji = engine::Ref<engine::SceneObject>(root->Find("bigEmoji"));
  // Drawn last, because InitPanel writes only to parts that have been found. With no message
  // stored yet it does nothing, and a later UpdatePanel draws the cell.
  InitPanel();
}

void DialogItem::UpdatePanel(const Pb::ChatResponse& chat) {
  chatResponse = chat;
  InitPanel();
}

void DialogItem::InitPanel() {
  if (!chatResponse) return;
  const Pb::ChatResponse& chat = *chatResponse;
  if (sendTime) sendTime->SetText(TimeText(chat.msgtime()));
  // The name is escaped like the message text, so tags in it are shown as characters and do not
  // format the label.
  if (senderName) senderName->SetText(engine::RichText::Escape(chat.chatuserinfo().sendername()));
  if (sendLevel) sendLevel->SetText(std::to_string(chat.chatuserinfo().lv()));
  SetChatContent(chat.chatcontent());
  const auto& slots = chat.chatuserinfo().equipdecorates();
  auto slot = [&slots](int32_t key) {
    auto it = slots.find(key);
    return it == slots.end() ? 0 : it->second;
  };
  // Decoration slot 5 holds the portrait, 1 the head frame and 3 the bubble frame. A slot the
  // sender has not filled gives id 0, which SetHeadIcon skips.
  SetHeadIcon(slot(5), slot(1), slot(3));
}

// Adds to the height the cell has now, so extras sum up: a message of 40 or more units that
// contains a big emoji grows by 40 and then by 75.
void DialogItem::Grow(float extra) {
  if (auto* r = gameObject()->GetComponent<engine::RectTransform>()) r->SetSizeDelta({r->sizeDelta().x, r->sizeDelta().y + extra});
}

void DialogItem::SetChatContent(const std::string& content) {
  engine::Text* text = sendContent.get();
  // The length in UTF-16 units, as the bubble was laid out for.
  const size_t q = Qz::Utf16Length(content) / wordNumber;
  // The division rounds down: 19 units give 0, 20 to 39 give 1, and 40 or more give 2, which takes
  // both steps. A character outside the basic plane counts as two units.
  if (q >= 1 && text)
    if (auto* layout = text->gameObject()->GetComponent<engine::LayoutElement>()) layout->SetPreferredWidth(kWideText);
  if (q >= 2) Grow(kLongTextExtra);
  if (text) {
    if (auto* r = text->gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    if (engine::SceneObject* bubble = text->gameObject()->parent())
      if (auto* r = bubble->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
  }
  const auto emoji = ChatEmoji::GetBigEmojiImage(content);
  // The plain text branch also hides the emoji holder, which matters when a cell that showed an
  // emoji is given another message.
  if (!emoji) {
    if (text) {
      text->gameObject()->SetActive(true);
      // A chat line is shown as typed, tags and all.
      text->SetText(engine::RichText::Escape(content));
    }
    if (bigEmoji) bigEmoji->SetActive(false);
    return;
  }
  if (text) text->gameObject()->SetActive(false);
  if (textBox) textBox->gameObject()->SetActive(false);
  Grow(kEmojiExtra);
  const std::string name = *emoji;
  // The load can finish after the cell is destroyed, so the callback keeps a Ref and looks the
  // cell up again before touching it.
  const engine::Ref<DialogItem> self(this);
  StartRoutine(BundleLoader::LoadAssetAsync(
      Localization::GetChatEmojiBundle(), name,
      [self, name](std::shared_ptr<engine::Asset> loaded) {
        DialogItem* cell = self.get();
        if (!cell) return;
        auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
        engine::SceneObject* holder = cell->bigEmoji.get();
        // The cast also gives null when the asset is of another kind, so that case is logged like
        // a failed load. The holder is only switched on below, once there is a picture to put in
        // it.
        if (!prefab || !holder) {
          Qz::Logger::LogError(Qz::Format(kLoadFailed, name));
          return;
        }
        holder->SetActive(true);
        engine::SceneObject* copy = engine::Instantiate(prefab, holder);
        if (!copy) return;
        // The copy's own scale, rotation and position are reset so that the picture sits at the
        // holder's origin and the size set below is not scaled by the prefab.
        copy->SetLocalScale({1, 1, 1});
        copy->SetLocalRotation(engine::Quaternion::identity());
        copy->SetLocalPosition({0, 0, 0});
        if (auto* r = copy->GetComponent<engine::RectTransform>()) r->SetSizeDelta({kEmojiSize, kEmojiSize});
        copy->SetActive(true);
      },
      engine::AssetKind::SceneObjectTemplate));
}

void DialogItem::SetHeadIcon(int32_t headIcon, int32_t headBoxid, int32_t DialogBox) {
  // Pairs each id with the image it dresses, so that one loop applies the same checks and the same
  // load to all three.
  const std::pair<int32_t, engine::Image*> parts[] = {
      {headIcon, senderHead.get()}, {headBoxid, headBox.get()}, {DialogBox, textBox.get()}};
  for (const auto& [id, image] : parts) {
    // A missing slot or decoration leaves the template's picture.
    auto row = id != 0 ? Config::DecorateItem::GetItem(id) : nullptr;
    if (!image || !row || row->prop_icon1.empty()) continue;
    // A load that brings no picture clears the image.
    const engine::Ref<engine::Image> target(image);
    StartRoutine(BundleLoader::LoadAssetAsync(
        "prop_icon", row->prop_icon1,
        [target](std::shared_ptr<engine::Asset> loaded) {
          // The Ref gives null if the image was destroyed while the sprite was loading, and the
          // result is then dropped.
          if (engine::Image* shown = target.get()) shown->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(loaded));
        },
        engine::AssetKind::Sprite));
  }
}
