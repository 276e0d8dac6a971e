/*
 * Runs an emoji picker with two tabs and fills its big page from a bundle. Start looks up the
 * nodes, hooks up the tabs and calls Initialize, which shows the page for CurrentType and requests
 * the numbered emoji in one batch. When the batch arrives, each usable asset becomes a cell named
 * after it. A click turns that name into markup and passes it to the handlers that hosts have put
 * in the callback vectors. The tab handlers change CurrentType first and then let ContrlPanel
 * bring the nodes in line with it.
 */
#include "social/chat/WinEmojiPanle.h"

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "social/chat/ChatEmoji.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

}  // namespace

void WinEmojiPanle::Register() {
  engine::ComponentRegistry::Register<WinEmojiPanle>(kClassName);
  engine::ComponentRegistry::Register<WinEmoji>(WinEmoji::kClassName);
}

std::optional<std::string> WinEmojiPanle::GetBigEmojiImage(const std::string& content) {
  return ChatEmoji::GetBigEmojiImage(content);
}

bool WinEmojiPanle::IsHaveBigEmoji(const std::string& content) { return ChatEmoji::IsHaveBigEmoji(content); }

void WinEmojiPanle::Start() {
  WinPlug::Start();
  engine::SceneObject* root = gameObject();
  SmallEmoji = templateparts::NodeRef(root, "Menue/SmallEmoji");
  BigEmoji = templateparts::NodeRef(root, "Menue/BigEmoji");
  SmallEmojiPanel = templateparts::NodeRef(root, "SmallEmojiPanel");
  BigEmojiPanel = templateparts::NodeRef(root, "BigEmojiPanel");
  SmallEmojiContent = templateparts::NodeRef(root, "SmallEmojiPanel/ViewPort/Content");
  BigEmojiContent = templateparts::NodeRef(root, "BigEmojiPanel/ViewPort/Content");
  SmallEmojiItem = templateparts::NodeRef(root, "SmallEmojiPanel/ViewPort/Content/EmojiItem");
  // Both pages share the one template found under the small page, so hiding it once covers both.
  BigEmojiItem = SmallEmojiItem;
  templateparts::Show(SmallEmojiItem.get(), false);
  const engine::Ref<WinEmojiPanle> self(this);
  if (SmallEmoji)
    AddEventCallBack(SmallEmoji.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnSmallEmoji(); }), UIType::CommonButton);
  if (BigEmoji)
    AddEventCallBack(BigEmoji.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnBigEmoji(); }), UIType::CommonButton);
  // Comes last because the steps it starts read the references stored above: ContrlPanel at once,
  // and BigEmojiContent when the batch arrives.
  Initialize();
}

void WinEmojiPanle::Initialize() {
  // CurrentType starts as Big, so unless a host changes it before Start the picker opens on the
  // big page. ContrlPanel is called directly because OnBigEmoji would return early when the type
  // is already Big.
  ContrlPanel(CurrentType);
  std::vector<std::string> names;
  // The assets are named by number, "1" to "40". The same string later becomes the cell's name and
  // so the number in the sent markup; renaming one side breaks the other.
  for (int i = 1; i <= kBigEmojiCount; ++i) names.push_back(std::to_string(i));
  LoadAllAnimations(std::move(names));
}

void WinEmojiPanle::LoadAllAnimations(std::vector<std::string> names) {
  // Loading can outlast the panel, so the callback holds a Ref and checks it before touching a
  // member.
  const engine::Ref<WinEmojiPanle> self(this);
  StartRoutine(BundleLoader::LoadAssetsAsync(Localization::GetChatEmojiBundle(), std::move(names),
                                             [self](const BundleLoader::AssetDictionary& loaded) {
                                               WinEmojiPanle* panel = self.get();
                                               if (!panel) return;
                                               // Cells are made in the order the dictionary yields
                                               // its entries; nothing here sorts them by number.
                                               for (const auto& [name, asset] : loaded)
                                                 panel->CreateEmoji(name, asset, panel->BigEmojiContent.get(),
                                                                    &WinEmojiPanle::OnSendBigEmoji);
                                             }));
}

void WinEmojiPanle::CreateEmoji(const std::string& name, const std::shared_ptr<engine::Asset>& asset,
                                engine::SceneObject* parent, void (WinEmojiPanle::*click)(engine::SceneObject*)) {
  // An asset that failed to load, or that is not an object template, casts to null and simply
  // yields no cell. The other emoji are still made.
  auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  if (!prefab || !parent) return;
  engine::SceneObject* cell = engine::Instantiate(prefab, parent);
  if (!cell) return;
  // The name is data, not decoration: the send handlers read it back to build the markup.
  cell->SetName(name);
  // The effect sits on the cell's first child. Its start size is multiplied by 0.75, so a size of
  // 2 becomes 1.5; cells without such a child or effect are left as they are.
  if (engine::SceneObject* first = cell->GetChild(0))
    if (auto* particles = first->GetComponent<engine::ParticleSystem>())
      particles->SetStartSize(particles->startSize() * kParticleScale);
  // Shown only after the name and the particle size are in place.
  cell->SetActive(true);
  const engine::Ref<WinEmojiPanle> self(this);
  // The bare cell pointer is captured by a handler that hangs on that same cell. `click` selects
  // which send method receives the cell.
  AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, cell, click](engine::PointerEventData&) { (this->*click)(cell); }),
                   UIType::CommonButton);
}

void WinEmojiPanle::OnSendBigEmoji(engine::SceneObject* clicked) {
  if (!clicked || SendBigEmojiCallBack.empty()) return;
  const std::string markup = ChatEmoji::BigEmojiMarkup(clicked->name());
  // Handlers run in the order they were added. Empty entries are skipped, since calling an empty
  // std::function throws. A handler must not add to or remove from this vector while it runs,
  // because that would invalidate the loop.
  for (const auto& handler : SendBigEmojiCallBack)
    if (handler) handler(markup);
}

// Works like OnSendBigEmoji but with the small markup and its own handler list, so a host can
// register for one kind without getting the other.
void WinEmojiPanle::OnSendSmallEmoji(engine::SceneObject* clicked) {
  if (!clicked || SendSmallEmojiCallBack.empty()) return;
  const std::string markup = ChatEmoji::SmallEmojiMarkup(clicked->name());
  for (const auto& handler : SendSmallEmojiCallBack)
    if (handler) handler(markup);
}

void WinEmojiPanle::OnBigEmoji() {
  // A click on the tab that is already open changes nothing.
  if (CurrentType == EmojiType::Big) return;
  CurrentType = EmojiType::Big;
  ContrlPanel(CurrentType);
}

void WinEmojiPanle::OnSmallEmoji() {
  if (CurrentType == EmojiType::Small) return;
  CurrentType = EmojiType::Small;
  ContrlPanel(CurrentType);
}

void WinEmojiPanle::ContrlPanel(EmojiType emojiType) {
  // A value outside the two known types leaves the tabs and pages as they were.
  if (emojiType != EmojiType::Big && emojiType != EmojiType::Small) return;
  const bool big = emojiType == EmojiType::Big;
  engine::SceneObject* small = SmallEmoji.get();
  engine::SceneObject* large = BigEmoji.get();
  // Each tab holds two looks, and exactly one is meant to show: Focus on the chosen tab, Normal on
  // the other. For Big, the small tab shows Normal, the big tab shows Focus, and only the big page
  // is visible.
  templateparts::Show(small ? small->Find("Normal") : nullptr, big);
  templateparts::Show(small ? small->Find("Focus") : nullptr, !big);
  templateparts::Show(large ? large->Find("Normal") : nullptr, !big);
  templateparts::Show(large ? large->Find("Focus") : nullptr, big);
  templateparts::Show(SmallEmojiPanel.get(), !big);
  templateparts::Show(BigEmojiPanel.get(), big);
}

void WinEmojiPanle::SetRectTransform(engine::Rect rect) {
  if (auto* r = gameObject()->GetComponent<engine::RectTransform>()) {
    r->SetAnchoredPosition({rect.x, rect.y});
    r->SetSizeDelta({rect.width, rect.height});
  }
}

// Centres the panel on its parent and gives it the parent's size.
void WinEmojiPanle::SetRectFill() {
  auto* r = gameObject()->GetComponent<engine::RectTransform>();
  if (!r) return;
  // Both anchors meet at the centre, so the size delta set below is the panel's whole size and not
  // a difference from the parent's.
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetAnchoredPosition({0, 0});
  engine::SceneObject* parent = gameObject()->parent();
  // Without a parent rectangle the panel is still centred but keeps its old size.
  if (auto* p = parent ? parent->GetComponent<engine::RectTransform>() : nullptr) r->SetSizeDelta({p->rect().width, p->rect().height});
}

void WinEmojiPanle::SetBigEmojiContentCenter(float spacing_x) {
  auto* grid = BigEmojiContent ? BigEmojiContent->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (!grid) return;
  grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  // Only the horizontal gap changes; the vertical one is read back and kept.
  grid->SetSpacing({spacing_x, grid->spacing().y});
}

void WinEmoji::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  EmojiList = templateparts::NodeRef(root, "EmojiList");
  SmallEmoji = templateparts::NodeRef(root, "EmojiList/Top/SmallEmoji");
  BigEmoji = templateparts::NodeRef(root, "EmojiList/Top/BigEmoji");
  Bottom = templateparts::NodeRef(root, "EmojiList/Bottom");
  ViewPort = templateparts::NodeRef(root, "ViewPort");
  Content = templateparts::NodeRef(root, "Content");
  EmojiItem = templateparts::NodeRef(root, "EmojiItem");
}
