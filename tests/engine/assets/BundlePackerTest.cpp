/*
 * Packs folders with BundlePacker and opens the results through AssetBundle, so both the packer's
 * choices and the loaded assets are checked. Tests write their sources below src/ in the fixture's
 * temporary folder, then pack them either in process or through the command line tool. Failing
 * packs are judged by their message, which has to name the file at fault. The tests of the tool
 * and of the sample package are compiled only when the build defines their paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include "AssetTestSupport.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundlePacker.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"

namespace engine {
namespace {

using test::AssetTest;

// Sources go below src/ so that bundles, mappings and other files written beside it are not packed
// along with them.
class BundlePackerTest : public AssetTest {
 protected:
  void Write(const std::string& relative, std::string_view text) { test::WriteFile(Path("src/" + relative), text); }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    test::WriteFile(Path("src/" + relative), bytes);
  }
  // The bundle name is fixed to "commonui" whatever the folder is called. No value means the pack
  // failed and error holds the reason.
  std::optional<std::vector<uint8_t>> Pack(std::vector<PackedAsset>* packed, std::string* error) {
    return BundlePacker::PackFolder(Path("src"), "commonui", packed, error);
  }
};

// The suffix decides the kind, and a templates or Prefabs folder turns plain .json files into
// templates. The asset name is the file name without its folders and without the suffix that was
// recognised, so "Master Bank.strings.bytes" keeps its ".strings".
TEST_F(BundlePackerTest, FileNamesDecideKindsAndNames) {
  Write("templates/MessageBox.json", R"({"name": "MessageBox"})");
  Write("ui/Prefabs/deep/Tip.json", R"({"name": "Tip"})");
  Write("json/pet_main.json", R"([{"id": 1}])");
  Write("Notice.TXT", "hello");
  Write("sounds/Master Bank.strings.bytes", "\x01\x02");
  Write("UI.bank", "bank");
  Write("icons/icon_1001.png", test::TinyPng(6, 4));
  Write("loadbg_formal.texture.json", R"({"width": 1280, "height": 720})");
  Write("shaders/xray.shader.json", R"({"name": "Custom/XRay"})");
  Write("man_b.mat.json", R"({"shader": "Custom/XRay", "keywords": ["_COMBINED_ON"]})");
  Write("empty.scene.json", R"({"roots": []})");
  Write(".hidden", "skipped");
  Write(".git/config", "skipped too");

  std::vector<PackedAsset> packed;
  std::string error;
  auto bytes = Pack(&packed, &error);
  ASSERT_TRUE(bytes) << error;
  std::vector<std::string> seen;
  for (const auto& p : packed) seen.push_back(p.source + " -> " + AssetKindName(p.type) + " " + p.name);
  // Entries come sorted by source path in byte order, capitals before small letters, and the dot
  // files are missing. A fixed order is also what lets the second pack below give equal bytes.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Notice.TXT -> TextAsset Notice",
                      "UI.bank -> AudioBank UI",
                      "empty.scene.json -> Scene empty",
                      "icons/icon_1001.png -> Texture2D icon_1001",
                      "json/pet_main.json -> TextAsset pet_main",
                      "loadbg_formal.texture.json -> Texture2D loadbg_formal",
                      "man_b.mat.json -> Material man_b",
                      "shaders/xray.shader.json -> Shader xray",
                      "sounds/Master Bank.strings.bytes -> TextAsset Master Bank.strings",
                      "templates/MessageBox.json -> SceneObjectTemplate MessageBox",
                      "ui/Prefabs/deep/Tip.json -> SceneObjectTemplate Tip",
                  }));
  // The same folder always packs to the same bytes.
  EXPECT_EQ(Pack(nullptr, &error), bytes);

  auto bundle = AssetBundle::LoadFromMemory(*bytes);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "commonui");
  // The PNG is stored once, as a Texture2D, yet it can also be loaded as a Sprite whose rect
  // covers the whole 6 by 4 image.
  EXPECT_EQ(bundle->LoadAsset<Sprite>("icon_1001")->rect(), (Rect{0, 0, 6, 4}));
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("icon_1001")->pngBytes(), test::TinyPng(6, 4));
  // A .texture.json describes only a size, so there are no PNG bytes to hand out.
  EXPECT_TRUE(bundle->LoadAsset<Texture2D>("loadbg_formal")->pngBytes().empty());
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("Master Bank.strings")->text(), "\x01\x02");
  // The material names its shader "Custom/XRay", the name inside the shader's JSON, while the
  // entry is called "xray". Both routes must end at the same Shader object.
  EXPECT_EQ(bundle->LoadAsset<Material>("man_b")->shader(), bundle->LoadAsset<Shader>("xray"));
  EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"empty"}));
}

// A sidecar is the file's full name plus ".meta.json". It can replace the name, as "btn" becomes
// "btn_ok", set the type, or add sprite data; what it leaves out still comes from the file.
TEST_F(BundlePackerTest, ASidecarSetsKindNameAndSprite) {
  Write("btn.png", test::TinyPng(10, 10));
  Write("btn.png.meta.json", R"({"name": "btn_ok", "sprite": {"rect": [0, 0, 10, 10], "pivot": [0, 0],
                                                        "border": [3, 3, 3, 3]}})");
  Write("rule.dat", R"({"name": "Rule"})");
  Write("rule.dat.meta.json", R"({"type": "SceneObjectTemplate"})");
  std::string error;
  auto bytes = Pack(nullptr, &error);
  ASSERT_TRUE(bytes) << error;
  auto bundle = AssetBundle::LoadFromMemory(*bytes);
  auto sprite = bundle->LoadAsset<Sprite>("btn_ok");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->border(), (Vector4{3, 3, 3, 3}));
  EXPECT_EQ(sprite->pivot(), (Vector2{0, 0}));
  ASSERT_TRUE(bundle->LoadAsset<SceneObjectTemplate>("rule"));
  // The asset is found as "rule", from the file name, while its root object keeps the name "Rule"
  // from the JSON.
  EXPECT_EQ(bundle->LoadAsset<SceneObjectTemplate>("rule")->root().name, "Rule");
}

TEST_F(BundlePackerTest, FaultsNameTheFile) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    const char* reason;
  };
  // Folders are not part of an asset's name, so "a.txt" and "sub/A.json" collide, and the later
  // one in path order is blamed. Reasons are searched for as parts of the message, so some leave
  // out the file.
  const std::vector<Case> cases = {
      {{{"readme.md", "x"}}, "readme.md: no asset kind for this file name"},
      {{{"templates/Bad.json", R"({"layer": 99})"}}, "templates/Bad.json: root.layer = 99 is outside 0..31"},
      {{{"a.txt", "1"}, {"sub/A.json", "2"}}, "sub/A.json: 'A' repeats the name of the TextAsset 'a'"},
      {{{"gone.png.meta.json", "{}"}}, "gone.png.meta.json: sidecar without the file 'gone.png'"},
      {{{"fake.png", "not a png"}}, "fake.png: not a PNG file"},
      {{{"t.txt", "x"}, {"t.txt.meta.json", R"({"type": "Sound"})"}}, "unknown type \"Sound\""},
      {{{"t.txt", "x"}, {"t.txt.meta.json", R"({"sprite": {}})"}}, "\"sprite\" is only for textures"},
      {{{"big.texture.json", R"({"width": 4, "height": 4, "sprite": {"rect": [0, 0, 8, 8]}})"}},
       "big.texture.json: texture.sprite.rect lies outside the texture"},
      {{{"m.mat.json", R"({"floats": {"_A": "x"}})"}}, "asset 'm' (Material): material.floats._A is not a number"},
  };
  for (const auto& c : cases) {
    // Files of the previous case would otherwise fail this one with the wrong message. Write
    // creates the folder again.
    std::filesystem::remove_all(Path("src"));
    for (const auto& [name, text] : c.files) Write(name, text);
    std::string error;
    EXPECT_FALSE(Pack(nullptr, &error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "wanted \"" << c.reason << "\", got \"" << error << "\"";
  }
  std::string error;
  EXPECT_FALSE(BundlePacker::PackFolder(Path("nothing"), "x", nullptr, &error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos);
}

// A converter is chosen by its suffix without regard to case, and goes before the built-in rule
// for .txt. The whole suffix is dropped, so "hello.SHOUT.txt" becomes the asset "hello", while
// "plain.txt" is packed as usual.
TEST_F(BundlePackerTest, ConvertersTurnTheirFilesIntoEntriesAndNameTheFileOnFailure) {
  const std::vector<SourceConverter> shout = {
      {".shout.txt", AssetKind::TextAsset,
       [](const std::filesystem::path& file, std::vector<uint8_t>* bytes, std::string* error) {
         *bytes = test::ReadFile(file);
         if (bytes->empty()) {
           *error = "nothing to shout";
           return false;
         }
         // The bytes are unsigned, which keeps the argument within the range std::toupper accepts;
         // a negative char would be undefined behaviour.
         for (uint8_t& b : *bytes) b = static_cast<uint8_t>(std::toupper(b));
         return true;
       }}};
  Write("maps/hello.SHOUT.txt", "hello");
  Write("plain.txt", "hello");
  std::string error;
  auto bytes = BundlePacker::PackFolder(Path("src"), "commonui", nullptr, &error, shout);
  ASSERT_TRUE(bytes) << error;
  auto bundle = AssetBundle::LoadFromMemory(*bytes);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("hello")->text(), "HELLO");
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("plain")->text(), "hello");

  // The two good files are still in the folder, so this also shows that one failing converter
  // fails the whole pack. The packer puts the relative path in front of the converter's own
  // message.
  Write("maps/empty.shout.txt", "");
  EXPECT_FALSE(BundlePacker::PackFolder(Path("src"), "commonui", nullptr, &error, shout));
  EXPECT_EQ(error, "maps/empty.shout.txt: nothing to shout");
}

#ifdef MIRVALE_BUNDLETOOL
// Runs a shell command and returns its exit code, or -1 if it could not be started or did not exit
// normally. Error output is merged into the same pipe because the tests look for failure messages
// in output.
int RunTool(const std::string& command, std::string* output = nullptr) {
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  std::string text;
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  // The pipe has been read to its end by now, so the child can finish writing before it is waited
  // for.
  int status = ::pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep the shell from splitting or expanding the path; the path must not contain a
// single quote itself.
std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST_F(BundlePackerTest, TheToolPacksPadsListsAndWritesTheManifest) {
  const std::string tool = MIRVALE_BUNDLETOOL;
  Write("templates/Login.json", R"({"name": "Login"})");
  test::WriteFile(Path("shaders_src/x.shader.json"), "{}");
  // The mapping says that bundle "commonui" is stored as file "c0ffee" with 16 extra bytes, which
  // has to match the output name and --pad of the pack command below.
  test::WriteFile(Path("mapping.json"), R"({"items": [{"orignName": "commonui", "newName": "c0ffee", "extLength": 16}]})");
  std::string out;
  ASSERT_EQ(RunTool(tool + " pack " + Quote(Path("src")) + " " + Quote(Path("pkg/c0ffee")) + " --name commonui --pad 16", &out), 0) << out;
  ASSERT_EQ(RunTool(tool + " pack " + Quote(Path("shaders_src")) + " " + Quote(Path("pkg/shaders")), &out), 0) << out;
  // An argument "shaders" lists a bundle without dependencies, and "commonui=shaders" lists one
  // that depends on "shaders". The bundles are packed first, as the manifest carries a hash for
  // them.
  ASSERT_EQ(RunTool(tool + " manifest " + Quote(Path("pkg/Android")) + " --mapping " + Quote(Path("mapping.json")) +
                    " shaders commonui=shaders",
                &out),
            0)
      << out;

  // The padded file opens as the bundle without the padding.
  auto padded = test::ReadFile(Path("pkg/c0ffee"));
  auto commonui = AssetBundle::LoadFromFile(Path("pkg/c0ffee").string());
  ASSERT_TRUE(commonui);
  // The error pointer may be null when the reason is not wanted.
  auto image = BundleImage::Parse(std::span<const uint8_t>(padded), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(padded.size(), image->containerBytes().size() + 16);
  EXPECT_TRUE(std::all_of(padded.end() - 16, padded.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(commonui->LoadAsset<SceneObjectTemplate>("Login"));

  // The manifest is an ordinary bundle that holds one asset named "AssetBundleManifest", so it is
  // opened like the others.
  auto platform = AssetBundle::LoadFromFile(Path("pkg/Android").string());
  ASSERT_TRUE(platform);
  auto manifest = platform->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"shaders", "commonui"}));
  EXPECT_EQ(manifest->GetDirectDependencies("commonui"), (std::vector<std::string>{"shaders"}));
  // The companion file is named after the mapped file, but the name inside it is the bundle's own.
  auto companion = nlohmann::json::parse(test::ReadFile(Path("pkg/c0ffee.manifest")));
  EXPECT_EQ(companion["name"], "commonui");
  EXPECT_EQ(manifest->GetAssetBundleHash("commonui"), companion["hash"]);
  EXPECT_EQ(manifest->GetAssetBundleHash("commonui").size(), 32u);

  ASSERT_EQ(RunTool(tool + " list " + Quote(Path("pkg/c0ffee")), &out), 0) << out;
  EXPECT_NE(out.find("bundle commonui"), std::string::npos) << out;
  EXPECT_NE(out.find("(+16 after the end)"), std::string::npos) << out;
  EXPECT_NE(out.find("SceneObjectTemplate\t"), std::string::npos) << out;

  // Failures: a bad folder, a dependency on an unlisted bundle, bad usage.
  Write("bad.xyz", "?");
  // The tool exits with 1 when the work fails and with 2 when the command line is wrong. A failed
  // pack must not leave an output file behind.
  EXPECT_EQ(RunTool(tool + " pack " + Quote(Path("src")) + " " + Quote(Path("pkg/bad")), &out), 1);
  EXPECT_NE(out.find("bad.xyz: no asset kind"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(Path("pkg/bad")));
  EXPECT_EQ(RunTool(tool + " manifest " + Quote(Path("pkg/M")) + " shaders=fonts", &out), 1);
  EXPECT_NE(out.find("\"shaders\" depends on \"fonts\", which is not listed"), std::string::npos) << out;
  EXPECT_EQ(RunTool(tool + " pack onlyone", &out), 2);
  // A navigation recipe whose scene is missing fails the pack.
  std::filesystem::remove(Path("src/bad.xyz"));
  // The unknown file was removed first, because it would fail the pack too and hide the message
  // looked for here.
  Write("map.navmesh.json", R"({"scene": "missing.scene.json"})");
  EXPECT_EQ(RunTool(tool + " pack " + Quote(Path("src")) + " " + Quote(Path("pkg/nav")), &out), 1);
  EXPECT_NE(out.find("map.navmesh.json: cannot read the scene"), std::string::npos) << out;
}
#endif

#ifdef MIRVALE_PACKAGE_DIR
// The sample package the build made from content/: the manifest bundle and
// every bundle it lists open, under their mapped file names (with the
// decoders of the areas that own asset kinds registered, as programs do).
TEST_F(BundlePackerTest, TheSamplePackageOpens) {
  RegisterAnimTypes();
  RegisterTimelineTypes();
  const std::filesystem::path package = MIRVALE_PACKAGE_DIR;
  // Maps a bundle's name to its file name. The mapping file is optional, and a bundle without an
  // entry is looked up under its own name.
  std::map<std::string, std::string> file_names;
  if (std::filesystem::exists(package / "BundleNameMapping.json")) {
    auto mapping = nlohmann::json::parse(test::ReadFile(package / "BundleNameMapping.json"));
    for (const auto& item : mapping["items"]) file_names[item["orignName"]] = item["newName"];
  }
  auto platform = AssetBundle::LoadFromFile((package / "Android").string());
  ASSERT_TRUE(platform);
  auto manifest = platform->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  for (const auto& name : manifest->GetAllAssetBundles()) {
    const std::string file = file_names.count(name) ? file_names[name] : name;
    auto bundle = AssetBundle::LoadFromFile((package / file).string());
    ASSERT_TRUE(bundle) << name;
    EXPECT_EQ(bundle->name(), name);
    // A new capture for each bundle, started after it is opened, holds just what loading its
    // assets logs. The message that calls front() is built only when the check fails, so there is
    // a line to show.
    ScopedLogCapture log;
    bundle->LoadAllAssets();
    EXPECT_TRUE(log->Lines().empty()) << name << ": " << log->Lines().front().text;
  }
}
#endif

}  // namespace
}  // namespace engine
