#include "UiTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::uitest {
namespace {

constexpr const char* kWindow = R"({
  "name": "Win",
  "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}],
  "children": [
    {"name": "Ok", "rectTransform": {"anchoredPosition": [10, 20], "sizeDelta": [120, 40]},
     "components": [
       {"type": "Image", "fields": {"color": [1, 0, 0, 1], "fillAmount": 11}},
       {"type": "Button", "fields": {"interactable": false,
                                      "targetGraphic": {"$ref": "Ok", "component": "Image"}}}],
     "children": [
       {"name": "Text", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Text", "fields": {"text": "<color=#fff>OK</color>", "fontSize": 30,
                                                    "alignment": 4, "resizeTextForBestFit": true}}]}]},
    {"name": "Tabs", "rectTransform": {},
     "components": [{"type": "ToggleGroup"}],
     "children": [
       {"name": "T0", "rectTransform": {},
        "components": [{"type": "Toggle", "fields": {"isOn": true, "group": {"$ref": "Tabs", "component": "ToggleGroup"}}}]},
       {"name": "T1", "rectTransform": {},
        "components": [{"type": "Toggle", "fields": {"isOn": false, "group": {"$ref": "Tabs", "component": "ToggleGroup"}}}]}]},
    {"name": "List", "rectTransform": {},
     "components": [
       {"type": "VerticalLayoutGroup", "fields": {"padding": [1, 2, 3, 4], "spacing": 5, "childAlignment": 4}},
       {"type": "Dropdown", "fields": {"options": ["A", {"text": "B"}], "value": 1}}]}
  ]
})";

TEST(UiTypesTest, EveryControlIsRegisteredByClassName) {
  RegisterUiTypes();
  RegisterUiTypes();  // a second call changes nothing
  for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image", "RawImage", "Text",
                           "Button", "Toggle", "ToggleGroup", "InputField", "Slider", "Scrollbar", "Dropdown",
                           "ScrollRect", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
                           "ContentSizeFitter", "LayoutElement", "Mask", "RectMask2D"}) {
    SCOPED_TRACE(name);
    const ComponentType* type = ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->create, nullptr);
  }
  EXPECT_EQ(ComponentRegistry::Find("RectTransform")->fields.size(), 5u);
}

class TemplateTest : public UiTest {};

TEST_F(TemplateTest, TemplateFieldsReachTheControls) {
  std::string error;
  auto tree = TemplateTree::ParseTemplate(kWindow, &error);
  ASSERT_TRUE(tree) << error;
  SceneObjectTemplate asset("Win", std::move(*tree));
  ScopedLogCapture log;
  SceneObject* win = Instantiate(asset, canvasObject());
  ASSERT_NE(win, nullptr);
  for (const auto& line : log->Lines()) ADD_FAILURE() << line.text;

  auto* group = win->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FALSE(group->blocksRaycasts());

  SceneObject* ok = win->Find("Ok");
  auto* image = ok->GetComponent<Image>();
  auto* button = ok->GetComponent<Button>();
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);  // kept within 0..1
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(button->targetGraphic(), image);
  // The rectangle placed the object: 10, 20 from the centre of the screen.
  ExpectNear(ok->position(), {970, 560, 0});

  auto* label = win->Find("Ok/Text")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "<color=#fff>OK</color>");
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(label->resizeTextForBestFit());
  EXPECT_FLOAT_EQ(label->preferredWidth(), 30);

  auto* tabs = win->Find("Tabs")->GetComponent<ToggleGroup>();
  EXPECT_EQ(tabs->toggles().size(), 2u);
  EXPECT_TRUE(win->Find("Tabs/T0")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(win->Find("Tabs/T1")->GetComponent<Toggle>()->isOn());

  auto* layout = win->Find("List")->GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(layout->padding(), (RectOffset{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(layout->spacing(), 5);
  auto* dropdown = win->Find("List")->GetComponent<Dropdown>();
  ASSERT_EQ(dropdown->options().size(), 2u);
  EXPECT_EQ(dropdown->options()[1].text, "B");
  EXPECT_EQ(dropdown->value(), 1);
}

}  // namespace
}  // namespace engine::uitest
