// The bundle loader against real bundle files: the name mapping with
// padded files, the folder lookup order, the skipped language bundle, the
// missing-bundle paths of every load form, routines awaited on a stepped
// clock, scene switches, and closing and re-opening around an update.

#include <gtest/gtest.h>

#include <optional>

#include "LoaderTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/system/GC.h"

namespace {

namespace fs = std::filesystem;
using loadertest::Files;
using loadertest::LoaderTest;

// A component for callers' routines (a window that loads its parts).
class Window : public engine::Component {};

// Assets go by the bare file stem: templates/Win.json is asked for as "Win" and note.txt as
// "note". Folder and extension play no part in the name.
const Files kUiFiles = {{"templates/Win.json", R"({"name": "Win"})"},
                        {"templates/Other.json", R"({"name": "Other"})"},
                        {"note.txt", "hello"}};

std::string TextOf(const std::shared_ptr<engine::Asset>& asset) {
  auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
  return text ? text->text() : std::string("<none>");
}

TEST_F(LoaderTest, MappedBundleIsFoundUnderItsFileNameAndLoadedByItsManifestName) {
  // The extLength of 16 matches the 16 zero bytes that WriteBundle appends to the file below.
  WriteMapping({{"ui", "a1b2c3d4", 16}});
  WriteManifest(package(), {"ui"});
  WriteBundle(package() / "a1b2c3d4", "ui", kUiFiles, 16);
  StartLoader();

  EXPECT_NE(BundleLoader::GetBundle("a1b2c3d4"), nullptr);
  EXPECT_EQ(BundleLoader::GetBundle("ui"), nullptr) << "GetBundle does not map";
  ASSERT_EQ(BundleLoader::bundleMappingInfos.count("ui"), 1u);
  EXPECT_EQ(BundleLoader::bundleMappingInfos["ui"].newName, "a1b2c3d4");
  EXPECT_EQ(BundleLoader::bundleMappingInfos["ui"].extLength, 16);
  EXPECT_EQ(BundleLoader::bundleNameMapping["ui"], "a1b2c3d4");

  // The padded file serves what the same bundle without padding holds.
  auto bundle = BundleLoader::GetBundle("a1b2c3d4");
  // The expected order is not plain byte order, which would put the lower-case "note" last.
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"note", "Other", "Win"}));
  // The load calls take the manifest name and map it themselves, so "ui" works here although
  // GetBundle("ui") gave null above.
  EXPECT_NE(BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("ui", "Win"), nullptr);
  EXPECT_EQ(TextOf(BundleLoader::LoadAssetSync("ui", "note")), "hello");
  EXPECT_FALSE(log().Contains("没有找到Bundle"));
}

TEST_F(LoaderTest, BundlesAreOpenedPersistentFilePackageFilePersistentNamePackageName) {
  // For bundle N stored as file F: which copies exist, and which one opens.
  struct Case {
    const char* name;
    bool persistentFile, packageFile, persistentName, packageName;
    const char* opened;  // "persistent/F", ..., or "" for none
  };
  // Each row takes away the winner of the row before, so the next place in the order has to show.
  // For b2 there is no persistent/b2_file, and package/b2_file must open even though persistent/b2
  // and package/b2 both exist.
  const Case cases[] = {
      {"b1", true, true, true, true, "persistent/F"},
      {"b2", false, true, true, true, "package/F"},
      {"b3", false, false, true, true, "persistent/N"},
      {"b4", false, false, false, true, "package/N"},
      {"b5", false, false, false, false, ""},
  };
  std::vector<std::string> names;
  std::vector<Mapping> mapping;
  for (const auto& c : cases) {
    const std::string n = c.name, f = n + "_file";
    names.push_back(n);
    mapping.push_back({n, f, 0});
    // Every copy holds the same asset with a different text, so the text that is loaded later
    // tells which of the files was opened.
    if (c.persistentFile) WriteBundle(persistent() / f, n, {{"where.txt", "persistent/F"}});
    if (c.packageFile) WriteBundle(package() / f, n, {{"where.txt", "package/F"}});
    if (c.persistentName) WriteBundle(persistent() / n, n, {{"where.txt", "persistent/N"}});
    if (c.packageName) WriteBundle(package() / n, n, {{"where.txt", "package/N"}});
  }
  WriteMapping(mapping);
  WriteManifest(package(), names);
  StartLoader();

  for (const auto& c : cases) {
    const std::string file = std::string(c.name) + "_file";
    // A bundle that was not found still gets a key with a null value. ContainsKey alone therefore
    // does not mean that a bundle is open.
    ASSERT_TRUE(BundleLoader::bundlesLoaded.ContainsKey(file)) << "stored under its file name, even when empty";
    if (*c.opened) {
      EXPECT_EQ(TextOf(BundleLoader::LoadAssetSync(c.name, "where")), c.opened) << c.name;
    } else {
      EXPECT_EQ(BundleLoader::GetBundle(file), nullptr);
      EXPECT_EQ(BundleLoader::LoadAssetSync(c.name, "where"), nullptr);
      // The message carries the mapped file name, not the manifest name. It is spelled out because
      // b5 is the only row without a file.
      EXPECT_TRUE(log().Contains("没有找到Bundle:b5_file"));
    }
  }
}

TEST_F(LoaderTest, UnreadablePackageFileFallsBackToTheManifestName) {
  WriteMapping({{"ui", "ui_file", 0}});
  WriteManifest(package(), {"ui"});
  // The mapped file exists but cannot be opened, and there is no persistent copy of it. The lookup
  // has to go on to the manifest name, where persistent/ui is the first candidate.
  loadertest::WriteFile(package() / "ui_file", "not a bundle");
  WriteBundle(persistent() / "ui", "ui", {{"where.txt", "persistent/N"}});
  StartLoader();
  EXPECT_EQ(TextOf(BundleLoader::LoadAssetSync("ui", "where")), "persistent/N");
}

// Which bundles the start-up is told are damaged: a file that is there but
// does not open, unless a later try in the lookup order opens; a bundle
// without any file is only missing. The manifest bundle counts, and so does
// the language bundle when the language tables hold none.
TEST_F(LoaderTest, FilesThatAreThereButDoNotOpenAreListedAsDamaged) {
  // Gives the packed bytes as a string so that the cases below can spoil or cut them before
  // writing. WriteBundle would put them on disk unchanged.
  const auto packed = [this](const std::string& name) {
    auto bytes = Pack(name, {{"x.txt", "x"}});
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  const std::string good = packed("good");
  std::string overwritten = packed("overwritten");
  // Six bytes in the middle are swapped for six others, so the length stays right and only the
  // content is broken.
  overwritten.replace(overwritten.size() / 2, 6, "XXXXXX");
  const std::string truncated = packed("truncated").substr(0, 40);
  loadertest::WriteFile(package() / "good", good);
  loadertest::WriteFile(package() / "overwritten", overwritten);
  loadertest::WriteFile(persistent() / "truncated", truncated);  // a download cut short
  // The package copy is intact, yet "truncated" is expected in the list with its persistent path.
  // A persistent file that fails to open is not replaced by the package file of the same name.
  loadertest::WriteFile(package() / "truncated", packed("truncated"));
  loadertest::WriteFile(package() / "fallback_file", "not a bundle");
  // Here the mapped file is broken but the file under the manifest name opens. The bundle is
  // therefore not listed as damaged, and it is stored under "fallback_file", the mapped name.
  WriteBundle(package() / "fallback", "fallback", {{"x.txt", "x"}});
  loadertest::WriteFile(package() / "localization", "not a bundle either");
  WriteMapping({{"fallback", "fallback_file", 0}});
  // The damaged list follows this order. Of the six names, "good" and "fallback" open and
  // "missing" has no file, which leaves localization, overwritten and truncated.
  WriteManifest(package(), {"localization", "good", "overwritten", "missing", "truncated", "fallback"});
  StartLoader();

  std::vector<std::string> damaged;
  // Name and path are joined into one string so that a single comparison checks both, along with
  // the order and the absence of further entries.
  for (const auto& entry : BundleLoader::damagedBundles) damaged.push_back(entry.name + " " + entry.path);
  EXPECT_EQ(damaged, (std::vector<std::string>{"localization " + (package() / "localization").string(),
                                               "overwritten " + (package() / "overwritten").string(),
                                               "truncated " + (persistent() / "truncated").string()}));
  EXPECT_NE(BundleLoader::GetBundle("good"), nullptr);
  EXPECT_NE(BundleLoader::GetBundle("fallback_file"), nullptr);
  EXPECT_FALSE(BundleLoader::bundlesLoaded.ContainsKey("localization"));

  // A damaged manifest is listed under its own name; reopening starts the
  // list afresh.
  loadertest::WriteFile(package() / BundleLoader::kManifestBundleName, "broken manifest");
  BundleLoader::LoadAllBundles();
  // Without a readable manifest there are no bundle names to go through, so the three earlier
  // entries are gone and the manifest is the only one left.
  ASSERT_EQ(BundleLoader::damagedBundles.size(), 1u);
  EXPECT_EQ(BundleLoader::damagedBundles[0].name, BundleLoader::kManifestBundleName);
  BundleLoader::UnloadAllBundles();
  EXPECT_TRUE(BundleLoader::damagedBundles.empty());
}

TEST_F(LoaderTest, DownloadedCompanionFileMovesBesideItsMappedFile) {
  WriteMapping({{"ui", "ui_file", 0}});
  WriteManifest(package(), {"ui"});
  WriteBundle(persistent() / "ui_file", "ui", kUiFiles);
  // The companion arrives under the manifest name "ui", while the bundle beside it is already
  // stored under its mapped name "ui_file".
  loadertest::WriteFile(persistent() / "ui.manifest", "companion");
  StartLoader();
  // Both checks are needed: the old path must be gone and the content must have arrived, which
  // tells a move from a copy.
  EXPECT_FALSE(fs::exists(persistent() / "ui.manifest"));
  EXPECT_EQ(loadertest::ReadFile(persistent() / "ui_file.manifest"), "companion");
}

TEST_F(LoaderTest, PersistentManifestWinsAndLanguageBundleIsLeftToTheTables) {
  WriteManifest(package(), {"ui"});
  WriteManifest(persistent(), {"localization", "ui", "extra"});
  WriteBundle(package() / "localization", "localization", {{"local_en.json", R"({"items": []})"}});
  // This bundle exists only in the package folder although the persistent manifest is the one in
  // use. Which manifest wins does not decide where each bundle's file is looked up.
  WriteBundle(package() / "ui", "ui", kUiFiles);
  WriteBundle(persistent() / "extra", "extra", {{"x.txt", "x"}});
  StartLoader();

  EXPECT_FALSE(BundleLoader::bundlesLoaded.ContainsKey("localization"));
  // The engine's own list is searched too, because a bundle that was opened but not stored would
  // not show in bundlesLoaded.
  for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) EXPECT_NE(bundle->name(), "localization");
  EXPECT_NE(BundleLoader::GetBundle("extra"), nullptr) << "the downloaded manifest lists it";
  // The manifest still lists all three names. Skipping the language bundle affects only what is
  // opened.
  EXPECT_EQ(BundleLoader::MainManifest->GetAllAssetBundles().size(), 3u);
}

TEST_F(LoaderTest, MissingOrBrokenMappingFileLeavesEveryBundleUnderItsOwnName) {
  for (const char* mapping : {"", "{\"items\": [ broken"}) {
    SCOPED_TRACE(*mapping ? "broken" : "missing");
    // Both passes share one package folder. On the first pass there is nothing to remove, which
    // fs::remove reports by its return value and not as an error.
    fs::remove(package() / BundleLoader::kMappingFileName);
    if (*mapping) loadertest::WriteFile(package() / BundleLoader::kMappingFileName, mapping);
    WriteManifest(package(), {"ui"});
    WriteBundle(package() / "ui", "ui", kUiFiles);
    // Without this the message logged in the first pass would also satisfy the check in the
    // second.
    log().Clear();
    BundleLoader* loader = StartLoader();
    EXPECT_TRUE(log().Contains("读取BundleNameMapping错误"));
    EXPECT_TRUE(BundleLoader::bundleNameMapping.empty());
    EXPECT_NE(BundleLoader::LoadAssetSync("ui", "Win"), nullptr);
    // The second pass needs this. StartLoader steps frames only while initFinished is false, so a
    // flag left true would end its loop before the new loader had run a single frame.
    engine::DestroyImmediate(loader->gameObject());
    EXPECT_FALSE(BundleLoader::initFinished);
    EXPECT_EQ(BundleLoader::Instance, nullptr);
  }
}

TEST_F(LoaderTest, MissingManifestStillEndsTheStartUp) {
  // StartLoader itself checks that initFinished turns true within ten frames, so a start-up that
  // hangs without a manifest fails inside this call.
  StartLoader();
  EXPECT_TRUE(log().Contains("没有找到Bundle:Android"));
  EXPECT_EQ(BundleLoader::bundlesLoaded.Count(), 0u);
  EXPECT_EQ(BundleLoader::LoadAssetSync("ui", "Win"), nullptr);
}

TEST_F(LoaderTest, NamesThatLeaveTheBundleFolderAreNotOpened) {
  WriteMapping({{"ui", "../outside", 0}});
  WriteManifest(package(), {"ui"});
  // A real bundle lies where "../outside" leads from the persistent folder, so the load below
  // would succeed if the name were followed.
  WriteBundle(persistent().parent_path() / "outside", "ui", kUiFiles);
  // A good file under the manifest name is present as well. The load still gives null, so a
  // refused mapped name ends the lookup and does not fall back the way an unreadable file does.
  WriteBundle(package() / "ui", "ui", kUiFiles);
  StartLoader();
  EXPECT_TRUE(log().Contains("Bundle name refused"));
  EXPECT_EQ(BundleLoader::LoadAssetSync("ui", "Win"), nullptr);
}

TEST_F(LoaderTest, EveryLoadFormReportsAMissingBundle) {
  // Before the loader is ready no bundle is open.
  auto* object = engine::SceneObject::Create("Win");
  auto* window = object->AddComponent<Window>();

  EXPECT_EQ(BundleLoader::LoadAssetSync("commonui", "Tip"), nullptr);
  EXPECT_EQ(BundleLoader::LoadAssetsSync("commonui", {"Tip", "MessageBox"}).Count(), 0u);

  int single = 0;
  // Starts as a real asset so that the null seen after the step must have come from the callback.
  // Starting from null would prove nothing.
  std::shared_ptr<engine::Asset> got = std::make_shared<engine::TextAsset>("sentinel", "");
  window->StartRoutine(BundleLoader::LoadAssetAsync("commonui", "Tip", [&](std::shared_ptr<engine::Asset> a) {
    ++single;
    got = a;
  }));
  int many = 0;
  size_t count = 99;
  window->StartRoutine(BundleLoader::LoadAssetsAsync("commonui", {"Tip", "MessageBox"},
                                                     [&](const BundleLoader::AssetDictionary& d) {
                                                       ++many;
                                                       count = d.Count();
                                                     }));
  Step();
  EXPECT_EQ(single, 1);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(many, 0) << "the multi-asset load ends without calling back";
  EXPECT_EQ(count, 99u);
  // One message for each of the four calls: two sync and two async. The multi-asset forms ask for
  // two names each but report the bundle once.
  EXPECT_EQ(log().Count("没有找到Bundle:commonui"), 4u);
}

TEST_F(LoaderTest, AsyncLoadsCallBackOnALaterFrame) {
  WriteManifest(package(), {"ui"});
  WriteBundle(package() / "ui", "ui", kUiFiles);
  StartLoader();
  auto* window = engine::SceneObject::Create("Win")->AddComponent<Window>();

  // The optional keeps two outcomes apart: empty means the callback has not run, while a held null
  // means it ran and the asset was not found.
  std::optional<std::shared_ptr<engine::Asset>> one;
  window->StartRoutine(BundleLoader::LoadAssetAsync(
      "ui", "Win", [&](std::shared_ptr<engine::Asset> a) { one = a; }, engine::AssetKind::SceneObjectTemplate));
  std::optional<std::shared_ptr<engine::Asset>> absent;
  window->StartRoutine(BundleLoader::LoadAssetAsync("ui", "Nope", [&](std::shared_ptr<engine::Asset> a) { absent = a; }));
  int emptyNames = 0;
  // An empty bundle name or asset name ends the routine without any callback, so a caller must not
  // wait for one. A name that is merely unknown, like "Nope" above, does call back with null.
  window->StartRoutine(BundleLoader::LoadAssetAsync("", "Win", [&](auto) { ++emptyNames; }));
  window->StartRoutine(BundleLoader::LoadAssetAsync("ui", "", [&](auto) { ++emptyNames; }));
  std::vector<std::pair<std::string, bool>> entries;
  // Five names go in and three entries come out, in the order of the request: the empty name is
  // skipped, the second "Other" is merged with the first, and "Nope" stays with a null asset.
  window->StartRoutine(BundleLoader::LoadAssetsAsync("ui", {"Other", "", "Win", "Other", "Nope"},
                                                     [&](const BundleLoader::AssetDictionary& d) {
                                                       for (const auto& [name, asset] : d)
                                                         entries.emplace_back(name, asset != nullptr);
                                                     }));
  EXPECT_FALSE(one.has_value()) << "never inside the call";
  for (int i = 0; i < 10; ++i) Step();

  ASSERT_TRUE(one.has_value());
  EXPECT_NE(std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*one), nullptr);
  ASSERT_TRUE(absent.has_value());
  EXPECT_EQ(*absent, nullptr);
  EXPECT_EQ(emptyNames, 0);
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, bool>>{{"Other", true}, {"Win", true}, {"Nope", false}}));
  EXPECT_FALSE(log().Contains("没有找到Bundle")) << "a missing asset in an open bundle is not logged";
}

TEST_F(LoaderTest, WindowDestroyedWhileLoadingGetsNoCallbackButTheLoaderOwnsVoidLoads) {
  WriteManifest(package(), {"ui"});
  WriteBundle(package() / "ui", "ui", kUiFiles);

  int beforeLoader = 0;
  // Without a loader there is nothing to run the routine on. The request is dropped rather than
  // queued, so its callback does not fire during the start-up that follows.
  BundleLoader::VoidLoadAssetAsync("ui", "Win", [&](auto) { ++beforeLoader; });
  BundleLoader* loader = StartLoader();
  EXPECT_EQ(beforeLoader, 0) << "no loader, nothing runs";

  auto* window = engine::SceneObject::Create("Win")->AddComponent<Window>();
  int windowCalls = 0;
  window->StartRoutine(BundleLoader::LoadAssetAsync("ui", "Win", [&](auto) { ++windowCalls; }));
  int voidOne = 0, voidMany = 0;
  BundleLoader::VoidLoadAssetAsync("ui", "Win", [&](auto a) { voidOne += a != nullptr; });
  BundleLoader::VoidLoadAssetsAsync("ui", {"Win", "note"},
                                    [&](const BundleLoader::AssetDictionary& d) { voidMany = int(d.Count()); });
  // Only the two Void loads run on the loader. The third routine belongs to the window and ends
  // when the window is destroyed below.
  EXPECT_EQ(loader->routineCount(), 2u);
  engine::DestroyImmediate(window->gameObject());
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(windowCalls, 0);
  EXPECT_EQ(voidOne, 1);
  EXPECT_EQ(voidMany, 2);
}

TEST_F(LoaderTest, SceneLoadsReplaceThroughTheEmptySceneOrAdd) {
  WriteManifest(package(), {"maps"});
  WriteBundle(package() / "maps", "maps",
              {{"town.scene.json", R"({"roots": [{"name": "TownRoot"}]})"},
               {"cave.scene.json", R"({"roots": [{"name": "CaveRoot"}]})"}});
  StartLoader();
  // A Ref turns false once its object is destroyed, so the check after the scene switch does not
  // touch a dangling pointer.
  engine::Ref<engine::SceneObject> old(engine::SceneObject::Create("OldRoot"));

  const int64_t collected = engine::GC::collections();
  int town = 0;
  BundleLoader::VoidLoadSceneAsync("maps", "town", false, [&] {
    ++town;
    // Checked inside the callback because the new scene must already be active when the caller is
    // told.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "town");
  });
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(town, 1);
  EXPECT_FALSE(old) << "a replacing load clears the current scene";
  EXPECT_NE(engine::SceneObject::FindInScene("TownRoot"), nullptr);
  EXPECT_NE(engine::SceneObject::FindInScene(BundleLoader::kObjectName), nullptr) << "kept across loads";
  EXPECT_EQ(engine::GC::collections(), collected + 1) << "a full collection after the empty scene";

  int cave = 0;
  BundleLoader::VoidLoadSceneAsync("maps", "cave", true, [&] { ++cave; });
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(cave, 1);
  EXPECT_NE(engine::SceneObject::FindInScene("TownRoot"), nullptr) << "an additive load keeps what is there";
  EXPECT_NE(engine::SceneObject::FindInScene("CaveRoot"), nullptr);
  // The empty scene is only a step on the way of a replacing load and must not stay loaded beside
  // the others.
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(BundleLoader::kEmptySceneName).isLoaded());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "cave");
  EXPECT_EQ(engine::GC::collections(), collected + 1) << "an additive load collects nothing";
}

TEST_F(LoaderTest, ClosingKeepsTakenAssetsAndReopeningSeesNewDownloads) {
  WriteManifest(package(), {"ui"});
  WriteBundle(package() / "ui", "ui", {{"where.txt", "package"}});
  StartLoader();
  auto taken = BundleLoader::LoadAssetSync("ui", "where");

  BundleLoader::UnloadAllBundles();
  EXPECT_EQ(BundleLoader::MainManifest, nullptr);
  EXPECT_EQ(BundleLoader::MainBundle, nullptr);
  EXPECT_EQ(BundleLoader::bundlesLoaded.Count(), 0u);
  EXPECT_EQ(TextOf(taken), "package") << "assets outlive their bundle";
  EXPECT_EQ(BundleLoader::LoadAssetSync("ui", "where"), nullptr);
  EXPECT_TRUE(BundleLoader::initFinished) << "the updater's close does not change readiness";

  // The download is written while everything is closed. On reopening, the persistent folder comes
  // before the package folder, so the text changes from "package" to "download".
  WriteBundle(persistent() / "ui", "ui", {{"where.txt", "download"}});
  // Reopening finishes within the call: the load below works without a frame step in between.
  BundleLoader::LoadAllBundles();
  EXPECT_EQ(TextOf(BundleLoader::LoadAssetSync("ui", "where")), "download");
}

TEST_F(LoaderTest, ShadersAreReboundByName) {
  auto engineShader = std::make_shared<engine::Shader>("xray", "Custom/XRay");
  engine::Shader::Register(engineShader);
  // This shader is a separate object that shares only its name with the registered one. The check
  // compares pointers, so it passes only if the material was given the registered object.
  auto material = std::make_shared<engine::Material>("m", std::make_shared<engine::Shader>("copy", "Custom/XRay"));
  auto unknown = std::make_shared<engine::Material>("u", std::make_shared<engine::Shader>("u", "Custom/Unknown"));
  // No shader is registered under this name, so the material must keep the one it has and not end
  // up with null.
  auto before = unknown->shader();
  BundleLoader::FixShaderInEditor(material);
  BundleLoader::FixShaderInEditor(unknown);
  BundleLoader::FixShaderInEditor(std::shared_ptr<engine::Material>());
  EXPECT_EQ(material->shader(), engineShader);
  EXPECT_EQ(unknown->shader(), before);

  // A scene object: its renderers' materials and those of its children,
  // inactive ones included.
  auto* root = engine::SceneObject::Create("Model");
  auto* child = engine::SceneObject::Create("Body", root);
  child->SetActive(false);
  auto childMaterial = std::make_shared<engine::Material>("c", std::make_shared<engine::Shader>("c", "Custom/XRay"));
  // The null entry stands for an empty material slot, which the walk over the renderers has to
  // step over.
  child->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({childMaterial, nullptr});
  BundleLoader::FixShaderInEditor(root);
  // The cast gives the null a type, so that the scene object overload is the one called.
  BundleLoader::FixShaderInEditor(static_cast<engine::SceneObject*>(nullptr));
  EXPECT_EQ(childMaterial->shader(), engineShader);
}

}  // namespace
