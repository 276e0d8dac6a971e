// Localization: text lookups and formatting with the key as the fallback,
// the language bundle names, the second key table, and window templates
// from real bundles localized by the bundle loader (texts at once, pictures
// from the language's art bundle on a later frame).

#include "ui/localization/Localization.h"

#include <gtest/gtest.h>

#include "boot/loader/LoaderTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "qz/TextFormatter.h"
#include "qz/Tools.h"

namespace {

using loadertest::Files;

// Adds the language state to the loader fixture. The tables, the language number and the installed
// formatter are static, so TearDown has to put them back or they would leak into the next test.
class LocalizationTest : public loadertest::LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    engine::RegisterUiTypes();
    Localization::Register();
    LocalizationData::language = 40;
    // Covers the odd entries as well: "-3" has an unclosed brace, and "-empty" exists but holds no
    // text. "-404" and "-absent", which the tests also use, are left out on purpose.
    LocalizationData::LangData = {{"-1", "你好"},
                                  {"-2", "{0}和{1}"},
                                  {"-3", "坏{0"},
                                  {"-empty", ""},
                                  {"-300159", "{0}万"},
                                  {"-tab", "Bag"}};
  }
  void TearDown() override {
    LocalizationData::LangData.clear();
    LocalizationData::language = 40;
    LocalizationManager::mLanguageDict.clear();
    // Removes the formatter that the Tools test installs; it is harmless when none is installed.
    Qz::TextFormatter::Install(nullptr);
    LoaderTest::TearDown();
  }

  // A window template in bundle "hello_ui" and the art bundle of simplified
  // Chinese, with the loader ready.
  void WritePackage(const std::string& templateJson) {
    // The manifest and both bundles must be on disk before StartLoader, the last step here. The
    // art bundle has pictures named "flag" and "banner" but none named "nothing".
    WriteManifest(package(), {"hello_ui", "localization_chinesesimplified"});
    WriteBundle(package() / "hello_ui", "hello_ui", {{"templates/WinHello.json", templateJson}});
    WriteBundle(package() / "localization_chinesesimplified", "localization_chinesesimplified",
                {{"flag.texture.json", R"({"width": 8, "height": 4})"},
                 {"banner.texture.json", R"({"width": 16, "height": 2})"}});
    StartLoader();
  }
  // Texts are already localized when this returns, while pictures need further frames. A template
  // that can't be loaded records a failure and gives null.
  engine::SceneObject* Open() {
    auto tmpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("hello_ui", "WinHello");
    EXPECT_NE(tmpl, nullptr);
    return tmpl ? engine::Instantiate(tmpl) : nullptr;
  }
  static engine::Text* TextAt(engine::SceneObject* root, std::string_view path) {
    // Both the child and its Text must exist, since neither result is tested before use.
    return root->Find(path)->GetComponent<engine::Text>();
  }
};

// The fields argument is pasted in as raw JSON, so it must be a complete object; nothing is
// escaped.
std::string Child(const char* name, const char* type, const char* fields) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": ")" + type + R"(", "fields": )" +
         fields + "}]}";
}

// The entries of objects and keys belong together by position, and each "$ref" names one of the
// children.
std::string Window(const std::string& objects, const std::string& keys, const std::string& children) {
  return R"({"name": "WinHello", "components": [{"type": "Localization", "fields": {"objects": [)" + objects +
         R"(], "keys": [)" + keys + R"(]}}], "children": [)" + children + "]}";
}

// Constants at namespace scope in one source file are initialised in the order they are written,
// so this has to stay above kFullWindow, which reads it.
const std::string kChildren = Child("Title", "Text", R"({"text": "placeholder"})") + "," +
                              Child("Keep", "Text", R"({"text": "keep me"})") + "," +
                              Child("Absent", "Text", R"({"text": "x"})") + "," +
                              Child("Flag", "Image", R"({"color": [1, 0, 0, 1]})") + "," +
                              Child("Banner", "RawImage", R"({"color": [0, 1, 0, 1]})") + "," +
                              Child("NoArt", "Image", R"({"color": [0, 0, 1, 1]})");

// Six objects and six keys, paired in order. For a Text the key is looked up in the language
// table; for an Image or RawImage it names a picture in the art bundle. NoArt is paired with
// "nothing", which has no picture.
const std::string kFullWindow =
    Window(R"({"$ref": "Title", "component": "Text"}, {"$ref": "Keep", "component": "Text"},
              {"$ref": "Absent", "component": "Text"}, {"$ref": "Flag", "component": "Image"},
              {"$ref": "Banner", "component": "RawImage"}, {"$ref": "NoArt", "component": "Image"})",
           R"("-1", "-empty", "-absent", "flag", "banner", "nothing")", kChildren);

TEST_F(LocalizationTest, GetStringAndStrFormatFallBackToTheKey) {
  EXPECT_EQ(Localization::GetString("-1"), "你好");
  EXPECT_EQ(Localization::GetString("-404"), "-404");
  // An empty key yields no value at all instead of falling back to itself; StrFormat turns the
  // same key into an empty string in the last row below.
  EXPECT_EQ(Localization::GetString(""), std::nullopt);

  struct Case {
    const char* key;
    std::vector<Qz::FormatArg> args;
    const char* expected;
  };
  // Any formatting failure gives back the whole key, never a half-filled text: "-2" with one
  // argument returns "-2", not the first word with a placeholder behind it.
  const Case cases[] = {
      {"-2", {"猫", "狗"}, "猫和狗"},
      {"-2", {"猫"}, "-2"},          // a placeholder without its argument
      {"-404", {1}, "-404"},         // no text
      {"-3", {1}, "-3"},             // a malformed format
      {"-1", {}, "你好"},
      {"", {1}, ""},
  };
  // The buffer form gives the same texts, over whatever the buffer held.
  std::string buffer = "an earlier, longer text that the next one replaces";
  for (const auto& c : cases) {
    EXPECT_EQ(Localization::StrFormat(c.key, std::span<const Qz::FormatArg>(c.args)), c.expected) << c.key;
    Localization::StrFormatInto(buffer, c.key, std::span<const Qz::FormatArg>(c.args));
    EXPECT_EQ(buffer, c.expected) << c.key;
  }
  // The variadic form takes arguments of different types; 4.5 is printed without padding zeros.
  EXPECT_EQ(Localization::StrFormat("-2", 3, 4.5), "3和4.5");
}

TEST_F(LocalizationTest, ToolsTextsGoThroughTheLanguageTable) {
  // Starts from no formatter, in which case the Tools function can only return the text's key.
  Qz::TextFormatter::Install(nullptr);
  EXPECT_EQ(Qz::Tools::GetSpecialName(1234567), "-300159");
  Localization::InstallTextFormatter();
  // 1234567 is counted in units of ten thousand, 123.4567, and the fraction is dropped before it
  // goes into "{0}万".
  EXPECT_EQ(Qz::Tools::GetSpecialName(1234567), "123万");
}

TEST_F(LocalizationTest, BundleNamesFollowTheLanguage) {
  struct Case {
    int language;
    const char* lang;
    const char* emoji;
  };
  // The two names don't split the languages alike: 6, 40 and 41 each have their own art bundle but
  // share one emoji bundle, and English has its own for both.
  const Case cases[] = {{6, "localization_chinese", "chatemoji_chinese"},
                        {10, "localization_english", "chatemoji_english"},
                        {40, "localization_chinesesimplified", "chatemoji_chinese"},
                        {41, "localization_chinesetraditional", "chatemoji_chinese"}};
  for (const auto& c : cases) {
    LocalizationData::language = c.language;
    EXPECT_EQ(Localization::GetLangBundle(), c.lang);
    EXPECT_EQ(Localization::GetChatEmojiBundle(), c.emoji);
  }
}

TEST_F(LocalizationTest, RepeatedManagerKeysKeepTheFirstItem) {
  // The third row repeats the key "a". The report counts rows from 1, and the row is dropped, so
  // the English text stays "A" and two items remain.
  LocalizationManager::InitConfigs({{"a", "甲", "A"}, {"b", "乙", "B"}, {"a", "丙", "C"}});
  EXPECT_TRUE(log().Contains("错误 Localization key 重复添加  key=a,第 3 条数据"));
  ASSERT_NE(LocalizationManager::GetItem("a"), nullptr);
  EXPECT_EQ(LocalizationManager::GetItem("a")->english, "A");
  EXPECT_EQ(LocalizationManager::mLanguageDict.size(), 2u);
  EXPECT_EQ(LocalizationManager::GetItem("z"), nullptr);
  LocalizationManager::InitConfigs({{"z", "", ""}});
  EXPECT_EQ(LocalizationManager::GetItem("a"), nullptr) << "each call starts afresh";
}

TEST_F(LocalizationTest, WindowTextsChangeAtOncePicturesArriveFromTheLanguageBundle) {
  WritePackage(kFullWindow);
  engine::SceneObject* win = Open();
  ASSERT_NE(win, nullptr);
  auto* flag = win->Find("Flag")->GetComponent<engine::Image>();
  auto* banner = win->Find("Banner")->GetComponent<engine::RawImage>();
  auto* noArt = win->Find("NoArt")->GetComponent<engine::Image>();

  EXPECT_EQ(TextAt(win, "Title")->text(), "你好");
  EXPECT_EQ(TextAt(win, "Keep")->text(), "keep me") << "an empty text keeps the template's";
  EXPECT_EQ(TextAt(win, "Absent")->text(), "-absent") << "a key without a text shows the key";
  // Hiding works through a fully transparent colour, so the template's colour must be remembered
  // and put back with the picture, as the checks after the step confirm.
  EXPECT_EQ(flag->color(), (engine::Color{0, 0, 0, 0})) << "hidden while its picture loads";
  EXPECT_EQ(banner->color(), (engine::Color{0, 0, 0, 0}));

  Step(3);
  EXPECT_EQ(flag->color(), (engine::Color{1, 0, 0, 1}));
  ASSERT_NE(flag->sprite(), nullptr);
  EXPECT_EQ(flag->sprite()->name(), "flag");
  EXPECT_EQ(banner->color(), (engine::Color{0, 1, 0, 1}));
  ASSERT_NE(banner->texture(), nullptr);
  // Only the banner texture is 16 wide, the flag being 8, so this also shows that the pictures
  // weren't swapped.
  EXPECT_EQ(banner->texture()->width(), 16);
  EXPECT_EQ(noArt->color(), (engine::Color{0, 0, 1, 1})) << "a missing picture still shows the image";
  EXPECT_EQ(noArt->sprite(), nullptr);
  EXPECT_TRUE(log().Matching("catch Exception").empty());
}

TEST_F(LocalizationTest, ImageClosedBeforeItsPictureArrivesIsLeftAlone) {
  WritePackage(kFullWindow);
  engine::SceneObject* win = Open();
  ASSERT_NE(win, nullptr);
  // Destroyed while its pictures are still on the way; the loader then has to finish without
  // touching the dead images.
  engine::DestroyImmediate(win);
  Step(3);
  // Zero means that no loading routine is left waiting for a window that is gone.
  EXPECT_EQ(BundleLoader::Instance->routineCount(), 0u);
}

TEST_F(LocalizationTest, MissingLanguageBundleShowsImagesWithoutPictures) {
  // Set before the window opens, because the name of the art bundle is taken from the current
  // language.
  LocalizationData::language = 10;  // no localization_english in the package
  WritePackage(kFullWindow);
  engine::SceneObject* win = Open();
  auto* flag = win->Find("Flag")->GetComponent<engine::Image>();
  Step(3);
  // The image gets its colour back even though the bundle isn't there; otherwise it would stay
  // invisible for good.
  EXPECT_EQ(flag->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(flag->sprite(), nullptr);
  EXPECT_TRUE(log().Contains("没有找到Bundle:localization_english"));
}

TEST_F(LocalizationTest, BrokenListsAreReportedAndSkipped) {
  struct Case {
    std::string objects, keys, error;
    const char* title;  // the title text afterwards
  };
  // The two faults have different reach. Two objects with one key void the whole list, so Title
  // keeps its placeholder although a key stands at its position. A null entry costs only itself,
  // and Title at index 1 still gets its text.
  const Case cases[] = {
      {R"({"$ref": "Title", "component": "Text"}, {"$ref": "Keep", "component": "Text"})", R"("-1")",
       "objects.Count != keys.Count---WinHello(Clone)", "placeholder"},
      {R"(null, {"$ref": "Title", "component": "Text"})", R"("-1", "-1")", "localization[i]==null,WinHello(Clone)",
       "你好"},
  };
  bool first = true;
  for (const auto& c : cases) {
    // From the second row on, the old bundles and the old loader object must go first, since
    // WritePackage writes a new "hello_ui" and starts a loader again.
    if (!first) {
      BundleLoader::UnloadAllBundles();
      engine::DestroyImmediate(BundleLoader::Instance->gameObject());
    }
    first = false;
    // Each error must appear exactly once, so lines from the setup and the previous row must not
    // be counted.
    log().Clear();
    WritePackage(Window(c.objects, c.keys, kChildren));
    engine::SceneObject* win = Open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(log().Count(c.error), 1u) << c.error;
    EXPECT_EQ(TextAt(win, "Title")->text(), c.title);
  }
}

TEST_F(LocalizationTest, TabTextsTurnUprightInEnglish) {
  for (int language : {10, 40}) {
    LocalizationData::language = language;
    auto* object = engine::SceneObject::Create("Tab");
    auto* text = object->AddComponent<engine::Text>();
    // Width and height differ so that a swap is visible: English turns the tab by 270 degrees and
    // makes 100 x 30 into 30 x 100. With language 40 both stay as they were, and the text is set
    // in either case.
    text->rectTransform()->SetSizeDelta({100, 30});
    Localization::AdjustTabByLang("-tab", text);
    EXPECT_EQ(text->text(), "Bag");
    if (language == 10) {
      EXPECT_NEAR(object->localEulerAngles().z, 270, 1e-3);
      EXPECT_EQ(text->rectTransform()->sizeDelta(), (engine::Vector2{30, 100}));
    } else {
      EXPECT_NEAR(object->localEulerAngles().z, 0, 1e-3);
      EXPECT_EQ(text->rectTransform()->sizeDelta(), (engine::Vector2{100, 30}));
    }
  }
}

}  // namespace
