/*
 * Checks how the contents of the different asset kinds are parsed: object templates and scenes,
 * materials, texture payloads, the bundle manifest, and kinds whose decoder is registered from
 * outside. Parsers that need no bundle are fed text or bytes directly and report faults through an
 * error string. Materials and registered decoders go through real bundles, because they look up
 * other assets by name. Fault tables pair one damaged input with a fragment of the message it must
 * give, so changing a message's wording means changing them too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AssetTestSupport.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"

namespace engine {
namespace {

using test::AssetTest;
using test::Bytes;

// Nodes are numbered parent first, then children in order: WinLogin 0, Panel 1, Ok 2 and Tip (1)
// 3. Keys are left out on purpose so that defaults can be checked. The field names "a/b" and "~x"
// contain the two characters a JSON pointer has to escape.
constexpr const char* kWindow = R"J({
  "name": "WinLogin", "layer": 5,
  "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "WinLogin", "fields": {"okButton": {"$ref": "Panel/Ok", "component": "Button"},
                                                 "tabs": [{"$ref": "Panel"}, {"$ref": ""}], "title": "Login"}}],
  "children": [
    {"name": "Panel", "active": false, "localPosition": [1, 2, 3], "localScale": [2, 2, 2],
     "localEulerAngles": [0, 90, 0],
     "children": [{"name": "Ok", "components": [{"type": "Button", "enabled": false,
                                                 "fields": {"a/b": {"~x": {"$ref": "Panel"}}}}]}]},
    {"name": "Tip (1)", "localRotation": [0, 0, 0, 1]}
  ]})J";

TEST(SceneObjectTemplateTest, ParsesTheTreeComponentsAndReferences) {
  std::string error;
  auto tree = TemplateTree::ParseTemplate(kWindow, &error);
  ASSERT_TRUE(tree) << error;
  ASSERT_EQ(tree->roots.size(), 1u);
  EXPECT_EQ(tree->nodeCount, 4u);
  const TemplateNode& root = tree->roots[0];
  EXPECT_EQ(root.name, "WinLogin");
  // The root does not set active, so this checks the default; the pivot below is likewise absent
  // from the text and comes out as the centre.
  EXPECT_TRUE(root.active);
  EXPECT_EQ(root.layer, 5);
  ASSERT_TRUE(root.rectTransform);
  EXPECT_EQ(root.rectTransform->anchorMax, (Vector2{1, 1}));
  EXPECT_EQ(root.rectTransform->sizeDelta, (Vector2{0, 0}));
  EXPECT_EQ(root.rectTransform->pivot, (Vector2{0.5f, 0.5f}));
  ASSERT_EQ(root.components.size(), 1u);
  EXPECT_EQ(root.components[0].fields["title"], "Login");

  const TemplateNode& panel = root.children.at(0);
  EXPECT_FALSE(panel.active);
  EXPECT_FALSE(panel.rectTransform);
  EXPECT_EQ(panel.localPosition, (Vector3{1, 2, 3}));
  EXPECT_EQ(panel.localScale, (Vector3{2, 2, 2}));
  // The angles are stored as a quaternion and converted back, which costs a little precision,
  // hence the tolerance.
  EXPECT_NEAR(panel.localRotation.eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(panel.index, 1u);
  const TemplateNode& ok = panel.children.at(0);
  EXPECT_EQ(ok.index, 2u);
  EXPECT_FALSE(ok.components.at(0).enabled);
  EXPECT_EQ(root.children.at(1).name, "Tip (1)");
  EXPECT_EQ(root.children.at(1).index, 3u);

  // One reference found in a component's fields: the node and component that hold it, the JSON
  // pointer to it within the fields, the target's path, and the component type wanted there.
  struct Expected {
    size_t node, component;
    const char *field, *path, *type;
  };
  // References come in node order. A type of "" means the text named no component, and an empty
  // path is kept as a reference, not dropped. In the last row "~1" is the escaped slash of "a/b"
  // and "~0" the escaped tilde of "~x".
  const std::vector<Expected> expected = {{0, 0, "/okButton", "Panel/Ok", "Button"},
                                          {0, 0, "/tabs/0", "Panel", ""},
                                          {0, 0, "/tabs/1", "", ""},
                                          {2, 0, "/a~1b/~0x", "Panel", ""}};
  ASSERT_EQ(tree->references.size(), expected.size());
  // The first three rows belong to the root's component and the last one to Ok's, which is how the
  // fields to search are picked below.
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& r = tree->references[i];
    EXPECT_EQ(r.node, expected[i].node) << i;
    EXPECT_EQ(r.component, expected[i].component) << i;
    EXPECT_EQ(r.field, expected[i].field) << i;
    EXPECT_EQ(r.path, expected[i].path) << i;
    EXPECT_EQ(r.componentType, expected[i].type) << i;
    // The pointer finds the reference object in the fields.
    const auto& fields = (i < 3 ? root : ok).components[0].fields;
    EXPECT_TRUE(fields.at(nlohmann::json::json_pointer(r.field)).contains("$ref")) << i;
  }
}

TEST(SceneObjectTemplateTest, ScenesHoldSeveralRoots) {
  std::string error;
  auto tree = TemplateTree::ParseScene(R"({"roots": [{"name": "Map"}, {"name": "Light", "children": [{}]}]})", &error);
  ASSERT_TRUE(tree) << error;
  ASSERT_EQ(tree->roots.size(), 2u);
  // Numbering runs on across the roots: Map is 0, Light 1 and its child 2. The child is an empty
  // object, so a node needs no name.
  EXPECT_EQ(tree->roots[1].children.at(0).index, 2u);
  EXPECT_TRUE(TemplateTree::ParseScene("{}", &error));  // an empty scene
}

TEST(SceneObjectTemplateTest, FaultsNameTheirPlace) {
  std::string deep = "{}";
  // Wrapping an empty node 130 times gives 131 levels, past the limit of 128.
  for (int i = 0; i < 130; ++i) deep = R"({"children": [)" + deep + "]}";
  std::string deep_fields = "1";
  // Nesting inside fields is limited apart from the node depth: here there is a single node, and
  // its one field holds 200 nested arrays.
  for (int i = 0; i < 200; ++i) deep_fields = "[" + deep_fields + "]";
  deep_fields = R"({"components": [{"type": "X", "fields": {"f": )" + deep_fields + "}}]}";
  // Places are written as a path of child positions with the name in brackets, so "root/0(B)" is
  // the root's first child, named B. Unknown keys are refused, which keeps a misspelling such as
  // "actve" from passing silently as a default.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{not json", "not valid JSON"},
      {"[]", "root is not a JSON object"},
      {R"({"name": "A", "layer": 32})", "root(A).layer = 32 is outside 0..31"},
      {R"({"name": "A", "actve": false})", "unknown key \"actve\""},
      {R"({"active": "yes"})", "root.active is not true or false"},
      {R"({"localPosition": [1, 2]})", "root.localPosition is not an array of 3 numbers"},
      {R"({"localRotation": [0, 0, 0, 1], "localEulerAngles": [0, 0, 0]})", "not both"},
      {R"({"children": [{"name": "B", "components": [{"enabled": true}]}]})", "root/0(B).components[0].type is missing"},
      {R"({"components": [{"type": "X", "fields": []}]})", "fields is not a JSON object"},
      {R"({"components": [{"type": "X", "fields": {"f": {"$ref": "/A"}}}]})", "bad reference path \"/A\""},
      {R"({"components": [{"type": "X", "fields": {"f": {"$ref": "A", "extra": 1}}}]})", "unknown key \"extra\""},
      {R"({"components": [{"type": "X", "fields": {"f": {"$ref": 3}}}]})", "$ref is not a string"},
      {R"({"rectTransform": {"pivot": [0, "a"]}})", "rectTransform.pivot is not an array of 2 numbers"},
      {deep, "deeper than 128 levels"},
      {deep_fields, "fields nest too deep"},
  };
  // The reason need only occur somewhere in the message, so the surrounding wording may vary.
  for (const auto& [json, reason] : cases) {
    std::string error;
    EXPECT_FALSE(TemplateTree::ParseTemplate(json, &error)) << json;
    EXPECT_NE(error.find(reason), std::string::npos) << "wanted \"" << reason << "\", got \"" << error << "\"";
  }
  std::string error;
  EXPECT_FALSE(TemplateTree::ParseScene(R"({"roots": {}})", &error));
  EXPECT_NE(error.find("scene.roots is not an array"), std::string::npos) << error;
}

class MaterialTest : public AssetTest {};

TEST_F(MaterialTest, MaterialsFindTheirShaderAndTexturesByName) {
  // The shader's asset name, characterXRay, differs from the name inside it, Custom/XRay.
  // Materials and Shader::Find use the inner name, LoadAsset the outer one.
  BundleWriter shaders("shaders");
  std::string error;
  ASSERT_TRUE(shaders.Add(AssetKind::Shader, "characterXRay",
                          std::string_view(R"({"name": "Custom/XRay", "properties": {"_Color": "Color"},
                                               "keywords": ["_RIM_ON"]})"),
                          &error));
  // The payload has a size but no PNG bytes and no sprite, and it still loads as a texture.
  TexturePayload texture{8, 8, std::nullopt, {}};
  ASSERT_TRUE(shaders.Add(AssetKind::Texture2D, "rim", texture.Encode(), &error));
  // This bundle has to be open before the material is loaded, because the shader and the texture
  // are looked up among the open bundles at that moment.
  auto shader_bundle = AssetBundle::LoadFromMemory(shaders.Finish(&error));
  ASSERT_TRUE(shader_bundle);

  BundleWriter characters("characters");
  ASSERT_TRUE(characters.Add(AssetKind::Material, "man_b",
                             std::string_view(R"({"shader": "Custom/XRay", "floats": {"_Cutoff": 0.5},
                                                  "colors": {"_Color": [0.2, 0.2, 0.2, 1]},
                                                  "vectors": {"_Tiling": [1, 2, 0, 0]},
                                                  "textures": {"_RimTex": "rim", "_Gone": "nowhere"},
                                                  "keywords": ["_COMBINED_ON"], "renderQueue": 3000})"),
                             &error));
  ASSERT_TRUE(characters.Add(AssetKind::Material, "plain", std::string_view(R"({"shader": "Legacy/Unknown"})"), &error));
  // The writer takes this entry as it is. The colour with two numbers is found when the material
  // is loaded.
  ASSERT_TRUE(characters.Add(AssetKind::Material, "bad", std::string_view(R"({"colors": {"_Color": [1, 1]}})"), &error));
  auto bundle = AssetBundle::LoadFromMemory(characters.Finish(&error));
  ASSERT_TRUE(bundle);

  ScopedLogCapture log;
  auto material = bundle->LoadAsset<Material>("man_b");
  ASSERT_TRUE(material);
  ASSERT_TRUE(material->shader());
  EXPECT_EQ(material->shader()->shaderName(), "Custom/XRay");
  EXPECT_EQ(material->shader(), shader_bundle->LoadAsset<Shader>("characterXRay"));
  EXPECT_EQ(Shader::Find("Custom/XRay"), material->shader());
  EXPECT_EQ(material->shader()->keywords(), (std::vector<std::string>{"_RIM_ON"}));
  EXPECT_EQ(material->GetFloat("_Cutoff"), 0.5f);
  EXPECT_EQ(material->GetColor("_Color"), (Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(material->GetVector("_Tiling"), (Vector4{1, 2, 0, 0}));
  // The material refers to the very object the bundle serves, not to a second copy of it.
  EXPECT_EQ(material->GetTexture("_RimTex"), shader_bundle->LoadAsset<Texture2D>("rim"));
  // A texture that cannot be found leaves its slot empty and logs a line; the material itself
  // still loads.
  EXPECT_FALSE(material->GetTexture("_Gone"));
  EXPECT_TRUE(log->Contains("material 'man_b' names the texture 'nowhere', which no open bundle holds"));
  EXPECT_TRUE(material->IsKeywordEnabled("_COMBINED_ON"));
  EXPECT_EQ(material->renderQueue(), 3000);

  // A copy changes on its own.
  auto copy = std::make_shared<Material>(*material);
  copy->DisableKeyword("_COMBINED_ON");
  copy->SetColor("_Color", Color::white());
  EXPECT_TRUE(material->IsKeywordEnabled("_COMBINED_ON"));
  EXPECT_EQ(material->GetColor("_Color"), (Color{0.2f, 0.2f, 0.2f, 1}));
  // Copying duplicates the settings but shares the shader.
  EXPECT_EQ(copy->shader(), material->shader());

  // A shader found nowhere keeps its name; it is not one the engine has.
  auto plain = bundle->LoadAsset<Material>("plain");
  ASSERT_TRUE(plain && plain->shader());
  EXPECT_EQ(plain->shader()->shaderName(), "Legacy/Unknown");
  EXPECT_FALSE(Shader::Find("Legacy/Unknown"));

  EXPECT_FALSE(bundle->LoadAsset<Material>("bad"));
  EXPECT_TRUE(log->Contains("asset 'bad' (Material) is corrupt: material.colors._Color is not an array of 4 numbers"));
}

TEST(TexturePayloadTest, DescriptionsAreCheckedAgainstThePng) {
  int w = 0, h = 0;
  auto png = test::TinyPng(3, 5);
  ASSERT_TRUE(ReadPngSize(png, &w, &h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 5);
  // In a PNG the width occupies bytes 16 to 19 and the height bytes 20 to 23, so the first 20
  // bytes end just before the height.
  EXPECT_FALSE(ReadPngSize(std::span<const uint8_t>(png.data(), 20), &w, &h));

  // Without sprite data the effective sprite covers the whole picture with its pivot in the
  // middle.
  TexturePayload good{3, 5, std::nullopt, png};
  std::string error;
  auto decoded = TexturePayload::Decode(good.Encode(), &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->EffectiveSprite().rect, (Rect{0, 0, 3, 5}));
  EXPECT_EQ(decoded->EffectiveSprite().pivot, (Vector2{0.5f, 0.5f}));

  struct Case {
    std::function<void(TexturePayload&)> change;
    const char* reason;
  };
  // Each change breaks one rule. In the second, a rect starting at x = 2 with width 2 ends at 4,
  // outside the 3 pixels of the picture. The third spoils the 'P' of the PNG signature.
  for (const Case& c : {Case{[](TexturePayload& p) { p.width = 4; }, "the PNG is 3x5, the description says 4x5"},
                        Case{[](TexturePayload& p) { p.sprite = SpriteData{Rect{2, 0, 2, 5}, {0.5f, 0.5f}, {}, 100}; }, "rect lies outside"},
                        Case{[](TexturePayload& p) { p.png[1] = 'X'; }, "not a PNG file"},
                        Case{[](TexturePayload& p) { p.sprite = SpriteData{Rect{0, 0, 1, 1}, {}, {}, 0}; },
                             "pixelsPerUnit must be above 0"}}) {
    // Every case starts from a fresh copy, so one change does not leak into the next. Encode
    // writes the faulty payload without complaint; the checks are in Decode.
    TexturePayload payload = good;
    c.change(payload);
    EXPECT_FALSE(TexturePayload::Decode(payload.Encode(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The first four bytes announce the length of the description, far more than the two bytes that
  // follow. It must be refused before anything is read beyond the entry.
  const std::vector<uint8_t> short_meta = {200, 0, 0, 0, '{', '}'};
  EXPECT_FALSE(TexturePayload::Decode(short_meta, &error));
  EXPECT_NE(error.find("runs past the entry"), std::string::npos);
}

TEST(AssetBundleManifestTest, ListsBundlesDependenciesAndHashes) {
  std::string error;
  // The entry for atlas names fonts before fonts is listed, so a dependency can be checked only
  // once all names are known. The list also holds a cycle: commonui, atlas, fonts and back to
  // commonui.
  auto bundles = AssetBundleManifest::Parse(R"({"bundles": [
      {"name": "shaders", "hash": "aa"},
      {"name": "commonui", "hash": "bb", "dependencies": ["atlas", "shaders"]},
      {"name": "atlas", "dependencies": ["shaders", "fonts"]},
      {"name": "fonts", "dependencies": ["commonui"]}]})",
                                            &error);
  ASSERT_TRUE(bundles) << error;
  AssetBundleManifest manifest("AssetBundleManifest", *bundles);
  EXPECT_EQ(manifest.GetAllAssetBundles(), (std::vector<std::string>{"shaders", "commonui", "atlas", "fonts"}));
  EXPECT_EQ(manifest.GetDirectDependencies("commonui"), (std::vector<std::string>{"atlas", "shaders"}));
  // Nearest first, each once, and the cycle back to commonui ends there.
  EXPECT_EQ(manifest.GetAllDependencies("commonui"), (std::vector<std::string>{"atlas", "shaders", "fonts"}));
  // Starting from fonts, commonui comes first and then its atlas and shaders. What atlas adds is
  // either listed already or fonts itself, so the walk ends.
  EXPECT_EQ(manifest.GetAllDependencies("fonts"), (std::vector<std::string>{"commonui", "atlas", "shaders"}));
  EXPECT_TRUE(manifest.GetAllDependencies("shaders").empty());
  EXPECT_TRUE(manifest.GetAllDependencies("Shaders").empty()) << "names are exact";
  EXPECT_EQ(manifest.GetAssetBundleHash("commonui"), "bb");
  // An unknown bundle gives an empty hash and not an error.
  EXPECT_EQ(manifest.GetAssetBundleHash("nothing"), "");

  // Writing and parsing again must keep the dependencies; the walk from fonts is a good probe
  // because it passes through three of the four entries' lists.
  auto again = AssetBundleManifest::Parse(AssetBundleManifest::Write(*bundles), &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(AssetBundleManifest("m", *again).GetAllDependencies("fonts"), manifest.GetAllDependencies("fonts"));

  for (const auto& [json, reason] : std::vector<std::pair<const char*, const char*>>{
           {R"({"bundles": [{"name": "a", "dependencies": ["b"]}]})", "\"a\" depends on \"b\", which is not listed"},
           {R"({"bundles": [{"name": "a"}, {"name": "a"}]})", "bundle \"a\" repeats"},
           {R"({"bundles": [{"hash": "x"}]})", "name is missing"},
           {"[1]", "manifest is not a JSON object"}}) {
    EXPECT_FALSE(AssetBundleManifest::Parse(json, &error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}


// Kinds decoded above this area reach the decoder their area registered,
// with the bundle at hand for the assets an entry names; without one the
// entry does not decode.
std::shared_ptr<Asset> DecodeAsText(AssetBundle& bundle, const std::string& name, std::string_view bytes,
                                    std::string* error) {
  // The entry's bytes are the name of a text in the same bundle, so decoding one asset loads
  // another while the first load is still under way.
  auto named = bundle.LoadAsset<TextAsset>(std::string(bytes));
  // The text put in *error ends up after "is corrupt:" in the log line of the load that failed.
  if (!named) {
    *error = "names no text";
    return nullptr;
  }
  // The result carries the entry's own name with the other asset's text.
  return std::make_shared<TextAsset>(name, named->text());
}

TEST_F(AssetTest, RegisteredDecodersServeTheirKinds) {
  BundleWriter writer("timelines");
  std::string error;
  ASSERT_TRUE(writer.Add(AssetKind::TextAsset, "body", std::string_view("the body"), &error));
  ASSERT_TRUE(writer.Add(AssetKind::TimelineAsset, "intro", std::string_view("body"), &error));
  ASSERT_TRUE(writer.Add(AssetKind::TimelineAsset, "lost", std::string_view("nothing"), &error));
  auto bytes = writer.Finish(&error);
  // Validation needs a decoder for each kind it meets, so these bytes fail before the registration
  // below and the message names the kind.
  EXPECT_FALSE(AssetBundle::Validate(bytes, &error));
  EXPECT_NE(error.find("no decoder is registered for the kind TimelineAsset"), std::string::npos) << error;

  AssetDecoders::Register(AssetKind::TimelineAsset, &DecodeAsText);
  auto bundle = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(bundle);
  ScopedLogCapture log;
  auto intro = bundle->LoadAsset("intro", AssetKind::TimelineAsset);
  ASSERT_TRUE(intro);
  // The cast is right because DecodeAsText makes a TextAsset, whatever kind the entry was stored
  // under.
  EXPECT_EQ(std::static_pointer_cast<TextAsset>(intro)->text(), "the body");
  EXPECT_FALSE(bundle->LoadAsset("lost", AssetKind::TimelineAsset));
  EXPECT_TRUE(log->Contains("asset 'lost' (TimelineAsset) is corrupt: names no text"));
  // Registration is static and outlives this test, so the decoder is taken out again for the tests
  // that run after it in the same process.
  AssetDecoders::Register(AssetKind::TimelineAsset, nullptr);
}

}  // namespace
}  // namespace engine
