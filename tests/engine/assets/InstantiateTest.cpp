/*
 * Checks how Instantiate and InstantiateChild turn a parsed template into live scene objects. The
 * components declared here are registered by name, Parse turns JSON into a SceneObjectTemplate,
 * and the tests inspect the copy, its references and the log. The recurring rule is the order of
 * work: objects and components exist first, then fields and references are filled in, and only
 * then does Awake run. Faults inside a template are logged and skipped, so tests of good templates
 * also require an empty log.
 */
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/OnceRegistration.h"

namespace engine {
namespace {

// The gap between the values shows that a JSON number is taken as the enumerator's value and not
// as its position: 2 gives Slow.
enum class Mode { Off = 0, Slow = 2 };

// Counts its Awake calls, so that tests can tell a component that woke once from one that never
// did or woke again.
class TestButton : public Component {
 public:
  bool interactable = true;
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};

// Has one field for each kind of value the JSON can fill: numbers of several widths, text,
// vectors, colours, an enum, lists and references. The defaults matter, since a refused value has
// to leave them in place.
class TestPanel : public Component {
 public:
  int count = 0;
  uint8_t small = 0;
  float speed = 0;
  double weight = 0;
  bool flag = false;
  std::string title;
  Vector3 offset;
  Color tint = Color::white();
  Color32 tint32;
  Rect area;
  Vector2Int cell;
  Mode mode = Mode::Off;
  std::vector<int> ids;
  Ref<SceneObject> target;
  Ref<TestButton> button;
  std::vector<Ref<SceneObject>> tabs;
  // What Awake saw: fields and references are in place before it runs.
  std::string seen_in_awake;
  int awakes = 0;

 protected:
  void Awake() override {
    ++awakes;
    // Records the text and the referenced object at the moment of waking; checking the fields
    // after Instantiate returns could not show that order.
    seen_in_awake = title + " " + (button ? button->gameObject()->name() : "none");
  }
};

// Declared through the core registry alone, with field types that no
// SerializedFields registration of this binary uses.
class TestPlain : public Component {
 public:
  unsigned level = 0;
  Vector4 spot;
  std::vector<std::string> names;
};

// Stands in for the rect transform: it is registered as "RectTransform", the type that the
// "rectTransform" key of a template creates.
class TestRect : public Component {
 public:
  Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
};

void RegisterTestComponents() {
  // SetUp calls this for each test, but the types are registered once per process. The
  // registrations therefore have to outlast the reset of the engine's statics that the fixture
  // does around each test.
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  SerializedFields::Register<TestButton>("TestButton").Field("interactable", &TestButton::interactable);
  SerializedFields::Register<TestPanel>("TestPanel")
      .Field("count", &TestPanel::count)
      .Field("small", &TestPanel::small)
      .Field("speed", &TestPanel::speed)
      .Field("weight", &TestPanel::weight)
      .Field("flag", &TestPanel::flag)
      .Field("title", &TestPanel::title)
      .Field("offset", &TestPanel::offset)
      .Field("tint", &TestPanel::tint)
      .Field("tint32", &TestPanel::tint32)
      .Field("area", &TestPanel::area)
      .Field("cell", &TestPanel::cell)
      .Field("mode", &TestPanel::mode)
      .Field("ids", &TestPanel::ids)
      .Field("target", &TestPanel::target)
      .Field("button", &TestPanel::button)
      .Field("tabs", &TestPanel::tabs);
  ComponentRegistry::Register<TestPlain>("TestPlain")
      .Field("level", &TestPlain::level)
      .Field("spot", &TestPlain::spot)
      .Field("names", &TestPlain::names);
  SerializedFields::Register<TestRect>("RectTransform")
      .Field("anchorMin", &TestRect::anchorMin)
      .Field("anchorMax", &TestRect::anchorMax)
      .Field("anchoredPosition", &TestRect::anchoredPosition)
      .Field("sizeDelta", &TestRect::sizeDelta)
      .Field("pivot", &TestRect::pivot);
}

// The name given here is the template's own, used in log messages, and may differ from the root
// object's name in the JSON. Returns null after a failed parse; EXPECT is used because ASSERT
// cannot return a value.
std::shared_ptr<SceneObjectTemplate> Parse(const std::string& name, std::string_view json) {
  std::string error;
  auto tree = TemplateTree::ParseTemplate(json, &error);
  EXPECT_TRUE(tree) << error;
  return tree ? std::make_shared<SceneObjectTemplate>(name, std::move(*tree)) : nullptr;
}

// The delimiter J is needed because "Hidden (1)" contains a bracket followed by a quote, which
// would end a plain raw string. Reference paths start below the root: "" is the root itself,
// "Panel/Ok" a grandchild, and null an empty reference.
constexpr const char* kWindow = R"J({
  "name": "WinLogin", "layer": 5,
  "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "TestPanel", "fields": {
      "count": 3, "small": 200, "speed": 1.5, "weight": 0.25, "flag": true, "title": "登录",
      "offset": [1, 2, 3], "tint": [1, 0, 0, 0.5], "tint32": [10, 20, 30, 255], "area": [0, 0, 64, 32],
      "cell": [4, -5], "mode": 2, "ids": [7, 8, 9],
      "target": {"$ref": "Panel/Ok"}, "button": {"$ref": "Panel/Ok", "component": "TestButton"},
      "tabs": [{"$ref": ""}, {"$ref": "Panel"}, null]}}],
  "children": [
    {"name": "Panel", "localPosition": [10, 0, 0], "localScale": [2, 2, 2],
     "children": [{"name": "Ok", "layer": 3,
                   "components": [{"type": "TestButton", "enabled": false, "fields": {"interactable": false}}]}]},
    {"name": "Hidden (1)", "active": false, "components": [{"type": "TestPanel", "fields": {"title": "later"}}]}
  ]})J";

class InstantiateTest : public test::AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    RegisterTestComponents();
  }
  // Constructed before SetUp runs and, being declared before runtime, destroyed after it, so it is
  // in place for the runtime's whole life.
  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
};

TEST_F(InstantiateTest, BuildsTheTreeAppliesFieldsAndResolvesReferencesBeforeAwake) {
  auto window = Parse("WinLogin", kWindow);
  SceneObject* parent = SceneObject::Create("UICamera");
  SceneObject* root = Instantiate(window, parent);
  ASSERT_TRUE(root);
  // Only the root gets the "(Clone)" suffix. Children keep their names, which is why paths such as
  // "Panel/Ok" still find them.
  EXPECT_EQ(root->name(), "WinLogin(Clone)");
  EXPECT_EQ(root->parent(), parent);
  EXPECT_TRUE(root->activeInHierarchy());
  EXPECT_EQ(root->layer(), 5);

  SceneObject* panel_object = root->Find("Panel");
  SceneObject* ok = root->Find("Panel/Ok");
  SceneObject* hidden = root->Find("Hidden (1)");
  ASSERT_TRUE(panel_object && ok && hidden);
  EXPECT_EQ(panel_object->localPosition(), (Vector3{10, 0, 0}));
  EXPECT_EQ(panel_object->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(ok->layer(), 3);
  EXPECT_FALSE(hidden->activeSelf());

  auto* rect = root->GetComponent<TestRect>();
  ASSERT_TRUE(rect);
  EXPECT_EQ(root->GetComponentAt(0), rect) << "the rect transform comes first";
  EXPECT_EQ(rect->anchorMax, (Vector2{1, 1}));
  EXPECT_EQ(rect->sizeDelta, (Vector2{0, 0}));
  // The template gives no pivot, so this is the value a missing one receives.
  EXPECT_EQ(rect->pivot, (Vector2{0.5f, 0.5f}));

  auto* panel = root->GetComponent<TestPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->count, 3);
  EXPECT_EQ(panel->small, 200);
  EXPECT_EQ(panel->speed, 1.5f);
  EXPECT_EQ(panel->weight, 0.25);
  EXPECT_TRUE(panel->flag);
  EXPECT_EQ(panel->title, "登录");
  EXPECT_EQ(panel->offset, (Vector3{1, 2, 3}));
  EXPECT_EQ(panel->tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(panel->tint32, (Color32{10, 20, 30, 255}));
  EXPECT_EQ(panel->area, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(panel->cell, (Vector2Int{4, -5}));
  EXPECT_EQ(panel->mode, Mode::Slow);
  EXPECT_EQ(panel->ids, (std::vector<int>{7, 8, 9}));
  // Without a "component" key a reference means the scene object; with it, as for button below, it
  // means that component on the object.
  EXPECT_EQ(panel->target.get(), ok);
  auto* button = ok->GetComponent<TestButton>();
  ASSERT_TRUE(button);
  EXPECT_EQ(panel->button.get(), button);
  ASSERT_EQ(panel->tabs.size(), 3u);
  EXPECT_EQ(panel->tabs[0].get(), root);
  EXPECT_EQ(panel->tabs[1].get(), panel_object);
  // A null in the list keeps its place as an empty reference, so the list still has 3 items.
  EXPECT_FALSE(panel->tabs[2]);
  EXPECT_EQ(panel->awakes, 1);
  EXPECT_EQ(panel->seen_in_awake, "登录 Ok");

  EXPECT_FALSE(button->enabled());
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->awakes, 1) << "a disabled component on an active object still wakes";
  auto* later = hidden->GetComponent<TestPanel>();
  ASSERT_TRUE(later);
  EXPECT_EQ(later->title, "later");
  EXPECT_EQ(later->awakes, 0) << "an inactive object's components wake when it is activated";
  // Fields were filled in although the object was inactive; activation only brings the Awake that
  // was held back.
  hidden->SetActive(true);
  EXPECT_EQ(later->awakes, 1);
  EXPECT_TRUE(log->Lines().empty()) << log->Lines().front().text;
}

// Uses both overloads, the shared pointer and the plain reference. The references must be resolved
// anew for each copy, or the second copy would point into the first.
TEST_F(InstantiateTest, EachCopyRefersToItsOwnObjects) {
  auto window = Parse("WinLogin", kWindow);
  SceneObject* a = Instantiate(window);
  SceneObject* b = Instantiate(*window);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->GetComponent<TestPanel>()->target.get(), a->Find("Panel/Ok"));
  EXPECT_EQ(b->GetComponent<TestPanel>()->target.get(), b->Find("Panel/Ok"));
}

TEST_F(InstantiateTest, AnInactiveRootStaysAsleep) {
  auto tip = Parse("Tip", R"({"name": "Tip", "active": false, "components": [{"type": "TestButton"}]})");
  SceneObject* root = Instantiate(tip);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(root->GetComponent<TestButton>()->awakes, 0);
  root->SetActive(true);
  EXPECT_EQ(root->GetComponent<TestButton>()->awakes, 1);
}

// Each bad value costs just its own field, which keeps its default, and an unknown component type
// does not stop the next component. For example 300 does not fit the 8-bit small, so it stays 0
// and is not cut down to 44.
TEST_F(InstantiateTest, FaultsAreLoggedAndTheRestIsBuilt) {
  auto broken = Parse("Broken", R"({"name": "Broken", "components": [
      {"type": "NoSuchComponent"},
      {"type": "TestPanel", "fields": {"nope": 1, "count": "three", "small": 300, "tint": [1, 2],
                                        "target": {"$ref": "Nowhere"},
                                        "button": {"$ref": "Child", "component": "TestPanel"},
                                        "tabs": [{"$ref": "Child"}, 5], "title": "kept"}}],
      "children": [{"name": "Child"}]})");
  SceneObject* root = Instantiate(broken);
  ASSERT_TRUE(root);
  auto* panel = root->GetComponent<TestPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->title, "kept");
  EXPECT_EQ(panel->count, 0);
  EXPECT_EQ(panel->small, 0);
  EXPECT_FALSE(panel->target);
  EXPECT_FALSE(panel->button);
  // The first item was a good reference, but one bad item leaves the whole list empty, not half
  // filled.
  EXPECT_TRUE(panel->tabs.empty());
  ASSERT_TRUE(root->Find("Child"));

  EXPECT_TRUE(log->Contains("NoSuchComponent"));
  // The object already carries its "(Clone)" name here, so the copy is renamed before its fields
  // are applied.
  const std::string where = "Template 'Broken': TestPanel on 'Broken(Clone)': field ";
  for (const std::string& expected : std::vector<std::string>{
           where + "'nope' is not a serialized field of TestPanel", where + "'count' is not an integer",
        where + "'small' is out of range", where + "'tint' is not an array of 4 numbers",
        where + "'target' refers to \"Nowhere\", which the tree does not hold",
        where + "'button' refers to \"Child\", which has no TestPanel component",
        where + "'tabs' [1] is not a reference ({\"$ref\": path})"}) {
    EXPECT_TRUE(log->Contains(expected)) << expected;
  }
}

TEST_F(InstantiateTest, CommonFieldTypesNeedNoSerializedFieldsRegistration) {
  auto plain = Parse("Plain", R"({"name": "P", "components": [{"type": "TestPlain",
                                   "fields": {"level": 7, "spot": [1, 2, 3, 4], "names": ["a", "b"]}}]})");
  auto* component = Instantiate(plain)->GetComponent<TestPlain>();
  ASSERT_TRUE(component);
  EXPECT_EQ(component->level, 7);
  EXPECT_EQ(component->spot, (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(component->names, (std::vector<std::string>{"a", "b"}));
  // Values that arrive with no line logged show that the field types were really known. The
  // message reads front() only after a failure, when there is a line.
  EXPECT_TRUE(log->Lines().empty()) << log->Lines().front().text;
}

// The path "" without a "component" key names the root scene object, while the field holds a
// TestButton. The path is valid, so the complaint is about the type, and the field stays empty.
TEST_F(InstantiateTest, AReferenceOfTheWrongTypeIsRefused) {
  auto wrong = Parse("Wrong", R"({"name": "W", "components": [{"type": "TestPanel", "fields": {
      "button": {"$ref": ""}}}]})");
  SceneObject* root = Instantiate(wrong);
  EXPECT_FALSE(root->GetComponent<TestPanel>()->button);
  EXPECT_TRUE(log->Contains("field 'button' names an object of another type than the field's"));
}

// With false the template's values are taken as local to the parent. With true they are world
// values: under a parent at x = 10 with scale 2, world x = 1 needs local x = (1 - 10) / 2 = -4.5,
// and world scale 2 needs local scale 1.
TEST_F(InstantiateTest, WorldPositionStaysPlacesTheCopyInWorldSpace) {
  auto marker = Parse("Marker", R"({"name": "Marker", "localPosition": [1, 2, 3], "localScale": [2, 2, 2]})");
  SceneObject* parent = SceneObject::Create("Holder");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  SceneObject* local = Instantiate(marker, parent, false);
  SceneObject* world = Instantiate(marker, parent, true);
  EXPECT_EQ(local->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(world->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(world->lossyScale(), (Vector3{2, 2, 2}));
}

// Paths are still written from the template's root, so "House" means the copy itself and
// "House/Door" its child "Door". A path that leads outside the copied child cannot be resolved,
// even though the template holds that object.
TEST_F(InstantiateTest, OneChildIsCopiedWithReferencesInsideIt) {
  auto zone = Parse("Zone", R"J({"name": "Zone", "children": [
      {"name": "House", "localPosition": [5, 0, 0],
       "components": [{"type": "TestPanel", "fields": {"title": "house",
           "target": {"$ref": "House/Door"}, "tabs": [{"$ref": "House"}, {"$ref": "House/Door"}],
           "button": {"$ref": "Tower", "component": "TestButton"}}}],
       "children": [{"name": "Door"}]},
      {"name": "Tower", "components": [{"type": "TestButton"}]}]})J");
  SceneObject* holder = SceneObject::Create("Holder");
  SceneObject* house = InstantiateChild(*zone, 0, holder);
  ASSERT_TRUE(house);
  EXPECT_EQ(house->name(), "House(Clone)");
  EXPECT_EQ(house->parent(), holder);
  EXPECT_EQ(house->localPosition(), (Vector3{5, 0, 0}));
  auto* panel = house->GetComponent<TestPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->awakes, 1);
  EXPECT_EQ(panel->target.get(), house->Find("Door"));
  ASSERT_EQ(panel->tabs.size(), 2u);
  EXPECT_EQ(panel->tabs[0].get(), house);
  EXPECT_EQ(panel->tabs[1].get(), house->Find("Door"));
  EXPECT_FALSE(panel->button) << "a sibling is not part of the copy";
  EXPECT_TRUE(log->Contains("refers to \"Tower\""));
  // Indexes follow the order of the template's children. Index 2 is one past the last of the two,
  // so it gives null and a log line, and holder keeps its two children.
  EXPECT_EQ(InstantiateChild(*zone, 1, holder)->name(), "Tower(Clone)");
  EXPECT_EQ(holder->childCount(), 2);
  EXPECT_FALSE(InstantiateChild(*zone, 2, holder));
  EXPECT_TRUE(log->Contains("Template 'Zone' has no child 2"));
}

TEST_F(InstantiateTest, AMissingOrDestroyedTemplateGivesNone) {
  EXPECT_FALSE(Instantiate(std::shared_ptr<SceneObjectTemplate>()));
  EXPECT_TRUE(log->Contains("Instantiate: the template is none"));

  BundleWriter writer("commonui");
  std::string error;
  ASSERT_TRUE(writer.Add(AssetKind::SceneObjectTemplate, "Tip", std::string_view(R"({"name": "Tip"})"), &error));
  auto bundle = AssetBundle::LoadFromMemory(writer.Finish(&error));
  auto tip = bundle->LoadAsset<SceneObjectTemplate>("Tip");
  // Shows that the template works while its bundle is open, so the failure below is due to the
  // unloading alone.
  ASSERT_TRUE(Instantiate(tip));
  // Unloading with true also destroys the assets already loaded. The shared pointer tip keeps the
  // C++ object alive but not usable, so Instantiate has to test for destruction as well as for
  // null.
  bundle->Unload(true);
  EXPECT_FALSE(Instantiate(tip));
  EXPECT_TRUE(log->Contains("Template 'Tip' was destroyed: nothing to instantiate"));
}

}  // namespace
}  // namespace engine
