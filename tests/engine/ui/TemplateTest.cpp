/*
 * Follows UI templates from JSON text to live controls. The first test checks that the component
 * registry knows each control by the name a template uses. The others parse or load a template,
 * instantiate it under the fixture's canvas and read the controls back by path. Log capture starts
 * just before instantiation, so what it collects comes from building the tree and not from parsing
 * or packing. Asset names resolve only against open bundles, so the picture test loads its bundle
 * before it instantiates.
 */
#include "UiTestSupport.h"
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/TempFolder.h"

namespace engine::uitest {
namespace {

// Each value differs from what a control would plausibly start with or exercises a conversion:
// fillAmount 11 lies outside the range, alignment is a number, and the dropdown options mix a bare
// string with an object. A "$ref" gives an object and the component to take from it; T0 and T1
// point to their own parent this way.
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
    // ASSERT leaves the test on a missing name, so type is not dereferenced when null, and the
    // RectTransform lookup after the loop runs only once that name has been found.
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->create, nullptr);
  }
  // An exact count: registering another RectTransform field, or dropping one, means changing this
  // number too.
  EXPECT_EQ(ComponentRegistry::Find("RectTransform")->fields.size(), 5u);
}

class TemplateTest : public UiTest {};

TEST_F(TemplateTest, TemplateFieldsReachTheControls) {
  std::string error;
  auto tree = TemplateTree::ParseTemplate(kWindow, &error);
  ASSERT_TRUE(tree) << error;
  // The parsed tree is moved into the asset, so tree holds nothing usable after this line.
  SceneObjectTemplate asset("Win", std::move(*tree));
  ScopedLogCapture log;
  SceneObject* win = Instantiate(asset, canvasObject());
  ASSERT_NE(win, nullptr);
  // Any line logged while instantiating fails the test. ADD_FAILURE does not stop it, so every
  // message is reported along with the checks below.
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
  // Compares pointers: the reference must lead to the Image on this very instance, not merely to
  // an equal one.
  EXPECT_EQ(button->targetGraphic(), image);
  // The rectangle placed the object: 10, 20 from the centre of the screen.
  ExpectNear(ok->position(), {970, 560, 0});

  auto* label = win->Find("Ok/Text")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "<color=#fff>OK</color>");
  // The template's number 4 arrives as the enum value MiddleCenter.
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(label->resizeTextForBestFit());
  // The tags take no width and an ASCII character is half the font size wide: two characters at
  // size 30 give 2 x 15 = 30. Best fit does not alter the preferred width.
  EXPECT_FLOAT_EQ(label->preferredWidth(), 30);

  auto* tabs = win->Find("Tabs")->GetComponent<ToggleGroup>();
  // Neither toggle is added by hand; both join through their "group" reference.
  EXPECT_EQ(tabs->toggles().size(), 2u);
  EXPECT_TRUE(win->Find("Tabs/T0")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(win->Find("Tabs/T1")->GetComponent<Toggle>()->isOn());

  auto* layout = win->Find("List")->GetComponent<VerticalLayoutGroup>();
  // The array fills RectOffset in the order of its own members, so four different numbers would
  // expose a swap.
  EXPECT_EQ(layout->padding(), (RectOffset{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(layout->spacing(), 5);
  auto* dropdown = win->Find("List")->GetComponent<Dropdown>();
  // Must be an ASSERT, because the next check indexes the second option.
  ASSERT_EQ(dropdown->options().size(), 2u);
  EXPECT_EQ(dropdown->options()[1].text, "B");
  // The value counts from zero, so 1 selects "B".
  EXPECT_EQ(dropdown->value(), 1);
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// Images name their sprites, raw images their textures, by asset name in
// the bundles that are open.
class TemplatePictureTest : public UiTest {
 protected:
  // Runs after a failed ASSERT as well, so the next test finds neither the bundles nor the folder.
  // This body finishes before the UiTest destructor resets the statics.
  ~TemplatePictureTest() override {
    AssetBundle::UnloadAllAssetBundles(false);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_ = testing::MakeTempFolder("template-sprites");
};

TEST_F(TemplatePictureTest, SpritesAndTexturesComeFromTheOpenBundles) {
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before PackFolder reads it.
  std::ofstream(folder_ / "frame.texture.json")
      << R"({"width": 30, "height": 30, "sprite": {"border": [10, 10, 10, 10]}})";
  // An ofstream does not create missing folders; without this the write to Win.json would fail
  // silently.
  std::filesystem::create_directories(folder_ / "templates");
  std::ofstream(folder_ / "templates" / "Win.json") << R"({"name": "Win", "rectTransform": {}, "children": [
    {"name": "sliced", "rectTransform": {}, "components": [{"type": "Image", "fields": {"sprite": "frame", "type": 1}}]},
    {"name": "raw", "rectTransform": {}, "components": [{"type": "RawImage", "fields": {"texture": "frame"}}]},
    {"name": "lost", "rectTransform": {}, "components": [{"type": "Image", "fields": {"sprite": "nowhere"}}]}]})";
  std::string error;
  auto bytes = BundlePacker::PackFolder(folder_, "art", nullptr, &error);
  ASSERT_TRUE(bytes) << error;
  // The bundle has to stay open through Instantiate, since that is when "frame" is looked up.
  auto bundle = AssetBundle::LoadFromMemory(*bytes);
  ASSERT_NE(bundle, nullptr);

  ScopedLogCapture log;
  SceneObject* win = Instantiate(*bundle->LoadAsset<SceneObjectTemplate>("Win"), canvasObject());
  const auto* sliced = win->Find("sliced")->GetComponent<Image>();
  ASSERT_NE(sliced->sprite(), nullptr);
  // The asset name is the file name without ".texture.json".
  EXPECT_EQ(sliced->sprite()->name(), "frame");
  EXPECT_EQ(sliced->sprite()->border(), (Vector4{10, 10, 10, 10}));
  // Type 1 in the template is Sliced, the type that makes use of the border.
  EXPECT_EQ(sliced->type(), Image::Type::Sliced);
  const auto* raw = win->Find("raw")->GetComponent<RawImage>();
  // The same name "frame" gives an Image its sprite and a RawImage its texture, so one file serves
  // both.
  ASSERT_NE(raw->texture(), nullptr);
  EXPECT_EQ(raw->texture()->width(), 30);
  // A name no open bundle holds leaves the image without a sprite, said once.
  EXPECT_EQ(win->Find("lost")->GetComponent<Image>()->sprite(), nullptr);
  EXPECT_EQ(log->Count("no asset \"nowhere\" in the open bundles"), 1u);
}

}  // namespace
}  // namespace engine::uitest
