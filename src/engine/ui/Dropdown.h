#pragma once
// engine::Dropdown: a choice among `options`, shown in a caption; a click
// opens a list of the options built from `template`.
//
// Notices. SetValue(i) clamps i to the options and, when the value changed,
// refreshes the caption and runs onValueChanged(i); SetValueWithoutNotify
// only refreshes. With no options the value does not change. ClearOptions
// resets the value to 0 silently.
//
// The list (Show, on the player's click). The template is an object with a
// Toggle somewhere below it: the item. The template is copied as "Dropdown
// List" next to the template (own canvas, sorting order 30000); the item is
// copied once per option as "Item {i}: {text}" below the item's parent, each
// copy stacked one item height lower, its copy of itemText showing the
// option's text and of itemImage its picture, its toggle on for the current
// value. A full-screen "Blocker" under the root canvas (sorting order 29999)
// closes the list when tapped outside it. Choosing an item sets the value
// (notifying) and closes the list. Closing destroys both at the end of the
// frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;
class RectTransform;
class Text;
class Toggle;
void RegisterUiTypes();

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Dropdown() = default;
  Dropdown(const Dropdown& other);

  UIEvent<int> onValueChanged;

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();
  int value() const { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  void RefreshShownValue();

  RectTransform* templateRect() const { return template_.get(); }
  void SetTemplate(RectTransform* rect) { template_ = Ref<RectTransform>(rect); }
  Text* captionText() const { return caption_text_.get(); }
  void SetCaptionText(Text* text);
  Image* captionImage() const { return caption_image_.get(); }
  void SetCaptionImage(Image* image);
  Text* itemText() const { return item_text_.get(); }
  void SetItemText(Text* text) { item_text_ = Ref<Text>(text); }
  Image* itemImage() const { return item_image_.get(); }
  void SetItemImage(Image* image) { item_image_ = Ref<Image>(image); }

  void Show();
  void Hide();
  bool IsExpanded() const { return list_ != nullptr; }
  // The open list, or nullptr.
  SceneObject* list() const { return list_.get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnEnable() override { RefreshShownValue(); }
  void OnDisable() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterUiTypes();
  void Set(int value, bool notify);
  void OnSelectItem(int index);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<RectTransform> template_;
  Ref<Text> caption_text_;
  Ref<Image> caption_image_;
  Ref<Text> item_text_;
  Ref<Image> item_image_;
  // The open list (not copied).
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
  std::vector<Ref<Toggle>> items_;
};

}  // namespace engine
