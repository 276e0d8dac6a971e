/*
 * Keeps a list of options with one chosen index, and builds a temporary popup from a template to
 * pick another. Show clones the template, makes one toggle per option and puts a screen-wide
 * blocker beneath the list; a toggle leads to OnSelectItem, which stores the choice and hides the
 * popup, while the blocker only hides it. list_ doubles as the open flag, and items_ is indexed by
 * option number. Changes to options, value or caption targets end in RefreshShownValue, which
 * keeps the caption current.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

constexpr int kListSortingOrder = 30000;
// One below the list, so taps on the list reach its items and taps elsewhere reach the blocker.
constexpr int kBlockerSortingOrder = 29999;

// The path of `object` below `root` ("" for root itself); false when it is
// not below it.
bool RelativePath(const SceneObject* root, const SceneObject* object, std::string* path) {
  std::vector<std::string> names;
  // Names are gathered from the object upwards and joined in reverse: Label inside Panel inside
  // root gives "Panel/Label".
  for (const SceneObject* o = object; o; o = o->parent()) {
    if (o == root) {
      path->clear();
      for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path->empty()) *path += '/';
        *path += *it;
      }
      return true;
    }
    names.push_back(o->name());
  }
  return false;
}

// Gives `object` its own sorting canvas (and a raycaster when one is
// registered) so that it draws and is hit above the rest.
void MakeSortingCanvas(SceneObject* object, int order) {
  auto* canvas = object->GetComponent<Canvas>();
  if (!canvas) canvas = object->AddComponent<Canvas>();
  if (canvas) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
  }
  // The raycaster is looked up by its registered name, so this code works without it when the type
  // is not registered.
  if (ComponentRegistry::Find("GraphicRaycaster") && !object->GetComponent("GraphicRaycaster"))
    object->AddComponent("GraphicRaycaster");
}

}  // namespace

// The open list, its blocker and its items are left out, so a copy starts closed and does not
// control the original's popup.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      options_(other.options_),
      value_(other.value_),
      template_(other.template_),
      caption_text_(other.caption_text_),
      caption_image_(other.caption_image_),
      item_text_(other.item_text_),
      item_image_(other.item_image_) {}

void Dropdown::SetCaptionText(Text* text) {
  caption_text_ = Ref<Text>(text);
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
  caption_image_ = Ref<Image>(image);
  RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& text : texts) options_.push_back(OptionData{text, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // The index goes back to 0 without notifying listeners.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // The empty check also protects the clamp below, whose upper bound would be -1.
  if (value == value_ || options_.empty()) return;
  // With 3 options, 7 becomes 2 and -1 becomes 0.
  value_ = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  OptionData shown;
  // Clamped for the lookup only; value_ itself stays as it is. Without options the caption becomes
  // empty and the image is switched off.
  if (!options_.empty()) shown = options_[static_cast<size_t>(std::clamp(value_, 0, static_cast<int>(options_.size()) - 1))];
  if (Text* caption = caption_text_.get()) caption->SetText(shown.text);
  if (Image* image = caption_image_.get()) {
    image->SetSprite(shown.image);
    image->SetEnabled(shown.image != nullptr);
  }
}

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || list_) return;
  RectTransform* tpl = template_.get();
  SceneObject* tpl_object = tpl ? tpl->gameObject() : nullptr;
  Toggle* item = tpl_object ? tpl_object->GetComponentInChildren<Toggle>(true) : nullptr;
  // The toggle must sit below the template and not on it, because it is cloned once per option
  // inside the copied list.
  if (!item || item->gameObject() == tpl_object) {
    Log::Error("Dropdown '" + gameObject()->GetPath() + "': the template needs an item with a Toggle below it");
    return;
  }
  std::string text_path, image_path;
  // The text and image references point into the template, so their paths relative to the item are
  // taken here and used to find the matching parts in each copy.
  const bool has_text = item_text_ && RelativePath(item->gameObject(), item_text_->gameObject(), &text_path);
  const bool has_image = item_image_ && RelativePath(item->gameObject(), item_image_->gameObject(), &image_path);

  // The list: a copy of the template beside it, with its own sorting.
  ObjectId item_copy_id;
  SceneObject* list = detail::InstantiateFinding(tpl_object, tpl_object->parent(), false, item, &item_copy_id);
  if (!list) return;
  list->SetName("Dropdown List");
  list->SetActive(true);
  MakeSortingCanvas(list, kListSortingOrder);
  list_ = Ref<SceneObject>(list);
  auto* item_copy = dynamic_cast<Toggle*>(ObjectDB::Get(item_copy_id));
  if (!item_copy) return;
  SceneObject* item_object = item_copy->gameObject();
  item_object->SetActive(true);
  RectTransform* item_rect = item_copy->rectTransform();
  // Height and position are read from the pattern item before any copy is placed; every row is
  // offset from them. With height 30 and first y -15, the third row lies at -75.
  const float item_height = item_rect->rect().height;
  const Vector2 first_position = item_rect->anchoredPosition();

  Ref<Dropdown> self(this);
  for (size_t i = 0; i < options_.size(); ++i) {
    SceneObject* copy = Instantiate(item_object, item_object->parent(), false);
    if (!copy) continue;
    copy->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
    copy->SetActive(true);
    if (has_text)
      if (SceneObject* label = copy->Find(text_path))
        if (auto* t = label->GetComponent<Text>()) t->SetText(options_[i].text);
    if (has_image)
      if (SceneObject* picture = copy->Find(image_path))
        if (auto* image = picture->GetComponent<Image>()) {
          image->SetSprite(options_[i].image);
          image->SetEnabled(options_[i].image != nullptr);
        }
    if (auto* rect = copy->GetComponent<RectTransform>())
      rect->SetAnchoredPosition(Vector2{first_position.x, first_position.y - item_height * static_cast<float>(i)});
    auto* toggle = copy->GetComponent<Toggle>();
    if (!toggle) continue;
    // Set silently and before the listener is attached, so opening the list does not count as a
    // choice.
    toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
    const int index = static_cast<int>(i);
    // The new state is ignored because switching off the current option's toggle is a pick too.
    // The reference is checked on each call, so a toggle that outlives the dropdown does nothing.
    toggle->onValueChanged.AddListener(Delegate<void(bool)>(self, [self, index](bool) {
      if (Dropdown* d = self.get()) d->OnSelectItem(index);
    }));
    items_.push_back(Ref<Toggle>(toggle));
  }
  if (RectTransform* content = item_rect->parentRect()) {
    Vector2 size = content->sizeDelta();
    // Makes room for all rows: 5 options of height 30 give 150.
    size.y = item_height * static_cast<float>(options_.size());
    content->SetSizeDelta(size);
  }
  // The pattern item is hidden once the copies exist, otherwise it would show as an extra row over
  // the first.
  item_object->SetActive(false);

  // The blocker: a transparent full-screen button under everything the list
  // shows, closing the list when the player taps beside it.
  Canvas* canvas = Canvas::Of(gameObject());
  // Placed under the root canvas so that it spans the whole UI and not just a nested canvas around
  // the dropdown.
  SceneObject* root = canvas ? canvas->rootCanvas()->gameObject() : gameObject()->root();
  SceneObject* blocker = SceneObject::Create("Blocker", root);
  auto* rect = blocker->AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta stretch the blocker over its parent's
  // rectangle, following later size changes.
  rect->SetAnchorMin(Vector2{0, 0});
  rect->SetAnchorMax(Vector2{1, 1});
  rect->SetSizeDelta(Vector2{0, 0});
  rect->SetAnchoredPosition(Vector2{0, 0});
  MakeSortingCanvas(blocker, kBlockerSortingOrder);
  if (auto* image = blocker->AddComponent<Image>()) image->SetColor(Color::clear());
  if (auto* button = blocker->AddComponent<Button>())
    button->onClick.AddListener(Delegate<void()>(self, [self] {
      if (Dropdown* d = self.get()) d->Hide();
    }));
  blocker_ = Ref<SceneObject>(blocker);
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.get()) Destroy(list);
  if (SceneObject* blocker = blocker_.get()) Destroy(blocker);
  // Cleared at once, so Show can open a new list right after this call. Calling Hide while closed
  // does nothing.
  list_.reset();
  blocker_.reset();
  items_.clear();
}

void Dropdown::OnSelectItem(int index) {
  // Ignores a toggle event that arrives after the list was closed, when items_ is already empty.
  if (!list_ || index < 0 || static_cast<size_t>(index) >= items_.size()) return;
  // A tap on the chosen option has just switched it off; it is set back silently, since a
  // notification would lead straight back here.
  if (Toggle* toggle = items_[static_cast<size_t>(index)].get(); toggle && !toggle->isOn())
    toggle->SetIsOnWithoutNotify(true);
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list sits beside the template and the blocker under the root canvas, so neither is sure to
  // vanish with this object; both are removed here.
  Hide();
}

// Covers the same five references the copy constructor copies; a new one that clones should carry
// over belongs in both places.
void Dropdown::RemapReferences(const RefRemap& remap) {
  Selectable::RemapReferences(remap);
  remap.Apply(template_);
  remap.Apply(caption_text_);
  remap.Apply(caption_image_);
  remap.Apply(item_text_);
  remap.Apply(item_image_);
}

}  // namespace engine
