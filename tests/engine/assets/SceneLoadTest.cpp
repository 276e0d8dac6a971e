/*
 * Checks asset bundles and scene loading through a Runtime whose frames pass only when a test
 * calls Step. The fixture packs two scenes and a text asset into a bundle in memory and keeps it
 * open while the test runs. Loads are requested first and observed after a Step, since a scene
 * switch happens at the end of a frame and an asset request resumes its routine in a later one.
 * Marker components write their Awake and OnDestroy into a shared trace, which shows the order in
 * which old objects go and new ones arrive.
 */
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/SerializedFields.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/OnceRegistration.h"

namespace engine {
namespace {

// One list for the whole process, so lines from an earlier test would stay in it. SetUp clears it,
// and tests clear it again after building objects whose Awake lines they don't want to compare.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class Marker : public Component {
 protected:
  void Awake() override { Trace().push_back("Awake " + gameObject()->name()); }
  void OnDestroy() override { Trace().push_back("OnDestroy " + gameObject()->name()); }
};

class Host : public Component {};

// SetUp calls this for each test, but the static flag lets only the first call through, so the
// type name "Marker" used in the scene JSON is registered once per process.
void RegisterMarker() {
  static bool done = false;
  if (done) return;
  done = true;
  const OnceRegistration once;
  SerializedFields::Register<Marker>("Marker");
}

// Npc carries no Marker, so it never shows up in the trace: loading "sz" yields Awake lines for
// Map and Light alone.
std::vector<uint8_t> SceneBundle() {
  BundleWriter writer("mainscene");
  std::string error;
  auto add = [&](AssetKind kind, const char* name, std::string_view json) {
    EXPECT_TRUE(writer.Add(kind, name, json, &error)) << error;
  };
  add(AssetKind::Scene, "sz", R"({"roots": [
      {"name": "Map", "components": [{"type": "Marker"}], "children": [{"name": "Npc"}]},
      {"name": "Light", "components": [{"type": "Marker"}]}]})");
  add(AssetKind::Scene, "weather", R"({"roots": [{"name": "Rain", "components": [{"type": "Marker"}]}]})");
  add(AssetKind::TextAsset, "pet_main", "[]");
  auto bytes = writer.Finish(&error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

// Lists the current scene's ordinary roots in order. Objects kept by DontDestroyOnLoad are not
// among them; they are read through GetKeptRootObjects.
std::vector<std::string> RootNames() {
  std::vector<std::string> names;
  for (SceneObject* root : Runtime::Current()->scene().GetRootObjects()) names.push_back(root->name());
  return names;
}

class SceneLoadTest : public test::AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    RegisterMarker();
    Trace().clear();
    bundle_ = AssetBundle::LoadFromMemory(SceneBundle());
    ASSERT_TRUE(bundle_);
  }
  void TearDown() override {
    // Members are destroyed only after TearDown returns, so the fixture's hold on the bundle is
    // dropped here, while the runtime still exists and before the base class cleans up.
    bundle_.reset();
    AssetTest::TearDown();
  }
  // Declared before the runtime and therefore destroyed after it, so the capture spans the
  // runtime's whole life.
  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
  std::shared_ptr<AssetBundle> bundle_;
};

TEST_F(SceneLoadTest, AnAsynchronousAssetLoadAwaitedInARoutineGoesOnInALaterFrame) {
  SceneObject* holder = SceneObject::Create("BundleLoader");
  Host* host = holder->AddComponent<Host>();
  runtime.Step(0.1);
  std::shared_ptr<Asset> found;
  // Starts out non-null so that the later check for none proves the routine really assigned the
  // result of the failed load.
  std::shared_ptr<Asset> missing = std::make_shared<TextAsset>("placeholder", "");
  int64_t started = -1, resumed = -1;
  // A local copy lets the closure capture the bundle by value and hold its own share of it.
  auto bundle = bundle_;
  host->StartRoutine([&, bundle]() -> Routine {
    started = Time::frameCount();
    auto request = bundle->LoadAssetAsync("pet_main", AssetKind::TextAsset);
    co_await request;
    found = request->asset();
    auto absent = bundle->LoadAssetAsync("no_such_table");
    co_await absent;
    missing = absent->asset();
    resumed = Time::frameCount();
  });
  // StartRoutine has returned but the first co_await has not resumed, so nothing is assigned yet.
  EXPECT_FALSE(found);
  runtime.Step(0.1);
  ASSERT_TRUE(found);
  EXPECT_EQ(std::static_pointer_cast<TextAsset>(found)->text(), "[]");
  EXPECT_GT(Time::frameCount(), started);
  // The first step completed only the first request; the routine is now waiting on the second.
  EXPECT_EQ(resumed, -1);
  runtime.Step(0.1);
  EXPECT_FALSE(missing) << "a missing asset loads as none";
  // Each await costs one frame: started in frame n, the routine gets the text asset in n + 1 and
  // passes the missing one in n + 2.
  EXPECT_EQ(resumed, started + 2);
  EXPECT_TRUE(log->Lines().empty()) << "a missing asset of an open bundle is not logged";
}

TEST_F(SceneLoadTest, AMissingBundleFileOpensAsNoneAndIsLogged) {
  SceneObject* holder = SceneObject::Create("BundleLoader");
  Host* host = holder->AddComponent<Host>();
  bool done = false;
  // Begins as the open bundle, so finding it null afterwards shows that the failed request
  // delivered none.
  std::shared_ptr<AssetBundle> opened = bundle_;
  const std::string path = Path("nothing").string();
  host->StartRoutine([&, path]() -> Routine {
    auto request = AssetBundle::LoadFromFileAsync(path);
    co_await request;
    opened = request->assetBundle();
    done = true;
  });
  runtime.Step(0.1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(log->Contains("AssetBundle '" + path + "' could not be opened: cannot open the file"));
}

TEST_F(SceneLoadTest, ALoadThatReplacesKeepsTheKeptObjectsAndSwitchesAtTheEndOfTheFrame) {
  SceneObject* main = SceneObject::Create("Main");
  DontDestroyOnLoad(main);
  // Parented to the kept object, so it survives the load along with it. Its Marker would otherwise
  // add an "OnDestroy BundleLoader" line to the trace.
  SceneObject* loader = SceneObject::Create("BundleLoader", main);
  loader->AddComponent<Marker>();
  SceneObject* launcher = SceneObject::Create("launcher");
  launcher->AddComponent<Marker>();
  Trace().clear();

  auto op = SceneManager::LoadSceneAsync("sz");
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(SceneManager::GetSceneByName("sz").IsValid());
  runtime.Step(0.1);  // the load is due at the end of this frame
  ASSERT_TRUE(op->isDone());
  // The old scene's objects are destroyed before the new roots awake, and the new roots awake in
  // the order of the JSON.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"OnDestroy launcher", "Awake Map", "Awake Light"}));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Map", "Light"}));
  EXPECT_EQ(Runtime::Current()->scene().GetKeptRootObjects(), (std::vector<SceneObject*>{main}));
  EXPECT_TRUE(main->Find("BundleLoader"));

  LoadedScene sz = SceneManager::GetSceneByName("sz");
  EXPECT_TRUE(sz.IsValid());
  EXPECT_TRUE(sz.isLoaded());
  EXPECT_EQ(op->scene(), sz);
  EXPECT_EQ(SceneManager::GetActiveScene(), sz);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // Npc is a child of Map, so it is not counted as a root.
  ASSERT_EQ(sz.rootCount(), 2);
  EXPECT_EQ(sz.GetRootObjects()[0]->Find("Npc")->name(), "Npc");

  // The synchronous form switches at the end of the frame it is called in.
  Trace().clear();
  SceneManager::LoadScene("weather");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Map", "Light"}));
  runtime.Step(0.1);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Rain"}));
  EXPECT_FALSE(sz.IsValid()) << "the replaced scene is unloaded";
  EXPECT_EQ(Trace(), (std::vector<std::string>{"OnDestroy Map", "OnDestroy Light", "Awake Rain"}));
  EXPECT_TRUE(main->Find("BundleLoader"));
}

TEST_F(SceneLoadTest, AnAdditiveLoadAddsItsRootsAndKeepsTheActiveScene) {
  SceneManager::LoadScene("sz");
  runtime.Step(0.1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "sz");
  // Created while "sz" is the active scene and so counted among its roots, although no scene file
  // holds it.
  SceneObject* made_by_code = SceneObject::Create("Player-1");

  auto op = SceneManager::LoadSceneAsync("weather", true);
  runtime.Step(0.1);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Map", "Light", "Player-1", "Rain"}));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  LoadedScene sz = SceneManager::GetSceneByName("sz");
  LoadedScene weather = SceneManager::GetSceneByName("weather");
  EXPECT_EQ(SceneManager::GetActiveScene(), sz);
  const auto roots = Runtime::Current()->scene().GetRootObjects();
  EXPECT_EQ(sz.GetRootObjects(), (std::vector<SceneObject*>{roots[0], roots[1], made_by_code}));
  EXPECT_EQ(weather.rootCount(), 1);
  EXPECT_TRUE(SceneManager::SetActiveScene(weather));
  EXPECT_EQ(SceneManager::GetActiveScene(), weather);
  // Player-1 now counts for "weather" beside Rain, so the count goes from 1 to 2 without any
  // object being created.
  EXPECT_EQ(weather.rootCount(), 2) << "roots made by code belong to the active scene";
  EXPECT_FALSE(SceneManager::SetActiveScene(LoadedScene()));
}

TEST_F(SceneLoadTest, ASceneNoBundleHoldsIsLoggedAndNeverBecomesValid) {
  auto op = SceneManager::LoadSceneAsync("nowhere");
  // The failure is logged by the call itself, before any step.
  EXPECT_TRUE(log->Contains("Scene 'nowhere' couldn't be loaded: no open asset bundle and no built-in scene holds it"));
  SceneObject::Create("stays");
  runtime.Step(0.1);
  // A failed load still finishes, so isDone alone doesn't mean success; the scene handle has to be
  // checked too.
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->scene().IsValid());
  EXPECT_FALSE(SceneManager::GetSceneByName("nowhere").isLoaded());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"stays"})) << "a failed load replaces nothing";
}

TEST_F(SceneLoadTest, BuiltInScenesLoadLikeBundledOnes) {
  std::string error;
  // A scene without roots parses successfully, which gives a load that only removes things.
  auto tree = TemplateTree::ParseScene("{}", &error);
  SceneManager::RegisterBuiltInScene("empty", std::make_shared<SceneAsset>("empty", std::move(*tree)));
  SceneObject::Create("launcher");
  SceneManager::LoadScene("empty");
  runtime.Step(0.1);
  // The launcher is gone although nothing took its place, so the empty scene did replace the old
  // content.
  EXPECT_TRUE(RootNames().empty());
  EXPECT_TRUE(SceneManager::GetSceneByName("empty").isLoaded());
}

}  // namespace
}  // namespace engine
