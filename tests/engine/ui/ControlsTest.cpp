/*
 * Drives a slider and a dropdown through their setters and pointer handlers, and checks the value,
 * the visible parts and the notifications together. Each fixture builds the control's object tree
 * by hand, connects the parts and adds a recording listener last, so values_ holds only what a
 * test itself causes. Pointer handlers are called directly with chosen screen positions, which the
 * slider turns into values.
 */
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::uitest {
namespace {

class SliderTest : public UiTest {
 protected:
  SliderTest() {
    // The track is 200 wide and centred on the screen at x = 960, so it runs from 860 to 1060; the
    // pointer positions in the tests are worked out from that.
    SceneObject* object = MakeBox("Slider", nullptr, {0, 0}, {200, 20})->gameObject();
    RectTransform* fill_area = MakeRect("Fill Area", object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill_ = MakeRect("Fill", fill_area->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* handle_area = MakeRect("Handle Slide Area", object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    handle_ = MakeRect("Handle", handle_area->gameObject(), {0, 0}, {0, 1}, {0, 0}, {20, 0});
    slider_ = object->AddComponent<Slider>();
    slider_->SetFillRect(fill_);
    slider_->SetHandleRect(handle_);
    slider_->SetMaxValue(10);
    slider_->onValueChanged.AddListener([this](float v) { values_.push_back(v); });
  }
  Slider* slider_ = nullptr;
  RectTransform* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
  std::vector<float> values_;
};

// With whole numbers on, 3.6 rounds to 4 and notifies; setting 4 again changes nothing and is
// silent. The 20 is clamped to the maximum of 10, also silently, which leaves a single entry.
TEST_F(SliderTest, ValuesClampRoundAndNotifyOnlyWhenChanged) {
  slider_->SetWholeNumbers(true);
  slider_->SetValue(3.6f);
  slider_->SetValue(4);
  slider_->SetValueWithoutNotify(20);
  EXPECT_FLOAT_EQ(slider_->value(), 10);
  EXPECT_EQ(values_, (std::vector<float>{4}));
  // A smaller range re-clamps, notifying.
  slider_->SetMaxValue(5);
  EXPECT_EQ(values_, (std::vector<float>{4, 5}));
  EXPECT_FLOAT_EQ(slider_->normalizedValue(), 1);
  // 2 of 5 is 0.4 of the track. The fill stretches up to that anchor, while the handle has both
  // its x anchors there and so keeps its own width.
  slider_->SetValue(2);
  EXPECT_FLOAT_EQ(fill_->anchorMax().x, 0.4f);
  EXPECT_FLOAT_EQ(handle_->anchorMin().x, 0.4f);
  EXPECT_FLOAT_EQ(handle_->anchorMax().x, 0.4f);
}

TEST_F(SliderTest, PressAndDragFollowThePointerAlongTheTrack) {
  PointerEventData press = PointerAt({960 - 100 + 50, 540});  // a quarter along
  slider_->OnPointerDown(press);
  EXPECT_FLOAT_EQ(slider_->value(), 2.5f);
  press.position = {960 + 100 + 30, 540};  // past the end
  slider_->OnDrag(press);
  EXPECT_FLOAT_EQ(slider_->value(), 10);
  EXPECT_EQ(values_, (std::vector<float>{2.5f, 10}));

  // The same point now counts from the right end: 150 of 200 units, or 0.75, gives 7.5 where it
  // gave 2.5 before.
  slider_->SetDirection(Slider::Direction::RightToLeft);
  press.position = {960 - 100 + 50, 540};
  slider_->OnDrag(press);
  EXPECT_FLOAT_EQ(slider_->value(), 7.5f);

  slider_->SetInteractable(false);
  // The middle of the track would give 5, so an unchanged 7.5 shows that the press was ignored.
  press.position = {960, 540};
  slider_->OnPointerDown(press);
  EXPECT_FLOAT_EQ(slider_->value(), 7.5f);
}

class DropdownTest : public UiTest {
 protected:
  DropdownTest() {
    SceneObject* object = MakeBox("Dropdown", nullptr, {0, 0}, {160, 30})->gameObject();
    caption_ = MakeBox("Label", object, {0, 0}, {160, 30})->gameObject()->AddComponent<Text>();
    RectTransform* tpl = MakeRect("Template", object, {0, 0}, {1, 0}, {0, 2}, {0, 150}, {0.5f, 1});
    RectTransform* viewport = MakeRect("Viewport", tpl->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* content = MakeRect("Content", viewport->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 28}, {0.5f, 1});
    // The item's offset of -14 and height of 20 fix where the list's entries land: entry 2 sits at
    // -14 - 2 * 20 = -54.
    RectTransform* item = MakeRect("Item", content->gameObject(), {0, 1}, {1, 1}, {0, -14}, {0, 20});
    item->gameObject()->AddComponent<Toggle>();
    auto* item_label = MakeBox("Item Label", item->gameObject(), {0, 0}, {100, 20})->gameObject()->AddComponent<Text>();
    // The template is only a pattern for the list and stays hidden itself.
    tpl->gameObject()->SetActive(false);
    dropdown_ = object->AddComponent<Dropdown>();
    dropdown_->SetTemplate(tpl);
    dropdown_->SetCaptionText(caption_);
    dropdown_->SetItemText(item_label);
    dropdown_->AddOptions(std::vector<std::string>{"A", "B", "C"});
    dropdown_->onValueChanged.AddListener([this](int v) { values_.push_back(v); });
  }
  void Click(Selectable* control) {
    PointerEventData click = PointerAt({960, 540});
    // A control that takes no clicks, or a null one, is passed over silently, so callers must
    // check the effect of the click.
    if (auto* handler = dynamic_cast<IPointerClickHandler*>(control)) handler->OnPointerClick(click);
  }
  Dropdown* dropdown_ = nullptr;
  Text* caption_ = nullptr;
  std::vector<int> values_;
};

TEST_F(DropdownTest, ChoosingAnItemOfTheListSetsTheValue) {
  EXPECT_EQ(caption_->text(), "A");
  Click(dropdown_);
  ASSERT_TRUE(dropdown_->IsExpanded());
  SceneObject* list = dropdown_->list();
  EXPECT_EQ(list->name(), "Dropdown List");
  EXPECT_TRUE(list->GetComponent<Canvas>()->overrideSorting());
  // Entries are named by index and option text, and the toggle of the current value starts
  // switched on.
  SceneObject* second = list->Find("Viewport/Content/Item 1: B");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Find("Item Label")->GetComponent<Text>()->text(), "B");
  EXPECT_FALSE(second->GetComponent<Toggle>()->isOn());
  EXPECT_TRUE(list->Find("Viewport/Content/Item 0: A")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(list->Find("Viewport/Content/Item")->activeSelf());  // the item template stays hidden
  // Items stack one item height apart.
  EXPECT_FLOAT_EQ(list->Find("Viewport/Content/Item 2: C")->GetComponent<RectTransform>()->anchoredPosition().y, -54);
  ASSERT_NE(canvasObject()->FindChild("Blocker"), nullptr);

  Click(second->GetComponent<Toggle>());
  EXPECT_EQ(dropdown_->value(), 1);
  EXPECT_EQ(values_, (std::vector<int>{1}));
  EXPECT_EQ(caption_->text(), "B");
  EXPECT_FALSE(dropdown_->IsExpanded());
  // The dropdown counts as closed at once, but the list object is checked only after a step. The
  // Ref must be made before that step, since it reads as null once the object is destroyed, while
  // the raw pointer would dangle.
  Ref<SceneObject> gone(list);
  runtime_.Step(0.1);
  EXPECT_EQ(gone, nullptr);
  EXPECT_EQ(canvasObject()->FindChild("Blocker"), nullptr);
}

TEST_F(DropdownTest, BlockerClosesTheListAndCodeSetsAreSilentWithoutNotify) {
  Click(dropdown_);
  SceneObject* blocker = canvasObject()->FindChild("Blocker");
  ASSERT_NE(blocker, nullptr);
  // Clicking outside the list lands on the blocker, which closes it without choosing, so nothing
  // is notified.
  Click(blocker->GetComponent<Button>());
  EXPECT_FALSE(dropdown_->IsExpanded());
  EXPECT_TRUE(values_.empty());

  dropdown_->SetValueWithoutNotify(7);  // clamped to the last option
  EXPECT_EQ(dropdown_->value(), 2);
  EXPECT_EQ(caption_->text(), "C");
  dropdown_->SetValue(0);
  EXPECT_EQ(values_, (std::vector<int>{0}));
  dropdown_->ClearOptions();
  EXPECT_EQ(caption_->text(), "");
  dropdown_->SetValue(1);  // no options: nothing to choose
  EXPECT_EQ(dropdown_->value(), 0);
  EXPECT_EQ(values_.size(), 1u);
}

}  // namespace
}  // namespace engine::uitest
