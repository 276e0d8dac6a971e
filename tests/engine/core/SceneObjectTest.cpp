// The object tree: sibling order, finding, placement, copies and scene roots.

#include "TestSupport.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using SceneObjectTest = EngineTest;

std::vector<std::string> ChildNames(const SceneObject* object) {
  std::vector<std::string> names;
  for (int i = 0; i < object->childCount(); ++i) names.push_back(object->GetChild(i)->name());
  return names;
}

// Compares part by part with room for float rounding. Angles must therefore come in the same form:
// 30 and 390 degrees are the same turn but fail here.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneObjectTest, SiblingIndexOperationsReorderChildren) {
  auto* parent = SceneObject::Create("Layer");
  // A new child goes to the end of its parent's list, so a to d start at indices 0 to 3.
  for (const char* name : {"a", "b", "c", "d"}) SceneObject::Create(name, parent);
  SceneObject* c = parent->Find("c");
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_THAT(ChildNames(parent), ElementsAre("c", "a", "b", "d"));
  c->SetAsLastSibling();
  EXPECT_THAT(ChildNames(parent), ElementsAre("a", "b", "d", "c"));
  // The index is the place the child has after the move: with c taken out, a b d remain, and c
  // goes in at 1 to give a c b d.
  c->SetSiblingIndex(1);
  EXPECT_THAT(ChildNames(parent), ElementsAre("a", "c", "b", "d"));
  c->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(c->GetSiblingIndex(), 3);
  c->SetSiblingIndex(-5);
  EXPECT_EQ(c->GetSiblingIndex(), 0);
  // GetChild does not clamp as SetSiblingIndex does. With four children, index 4 is out of range
  // and answers null.
  EXPECT_EQ(parent->GetChild(4), nullptr);
  // Roots are ordered too.
  auto* second = SceneObject::Create("Second");
  EXPECT_EQ(second->GetSiblingIndex(), 1);
  second->SetAsFirstSibling();
  EXPECT_EQ(runtime.scene().GetRootObjects().front(), second);
}

TEST_F(SceneObjectTest, FindByPathSeesInactiveChildrenFindInSceneDoesNot) {
  auto* camera = SceneObject::Create("UICamera");
  auto* manager = SceneObject::Create("WindowManager", camera);
  auto* layer = SceneObject::Create("Normal", manager);
  auto* hidden = SceneObject::Create("Hidden", layer);
  hidden->SetActive(false);
  // Deep is active itself and is hidden only by its parent. The look-ups that leave out inactive
  // objects must therefore judge by the whole chain of parents, not by the object's own flag.
  auto* deep = SceneObject::Create("Deep", hidden);

  EXPECT_EQ(camera->Find("WindowManager"), manager);
  EXPECT_EQ(camera->Find("WindowManager/Normal/Hidden/Deep"), deep);
  EXPECT_EQ(camera->Find(""), camera);
  EXPECT_EQ(camera->Find("WindowManager/Missing"), nullptr);
  EXPECT_EQ(layer->FindChild("Hidden"), hidden);
  EXPECT_EQ(layer->FindChild("Hidden", false), nullptr);
  EXPECT_EQ(camera->FindDescendant("Deep"), deep);
  EXPECT_EQ(camera->FindDescendant("Deep", false), nullptr);
  EXPECT_EQ(deep->GetPath(), "UICamera/WindowManager/Normal/Hidden/Deep");

  EXPECT_EQ(SceneObject::FindInScene("UICamera/WindowManager"), manager);
  EXPECT_EQ(SceneObject::FindInScene("/UICamera/WindowManager/Normal"), layer);
  // A bare name is not limited to roots: Normal lies two levels below one.
  EXPECT_EQ(SceneObject::FindInScene("Normal"), layer);
  EXPECT_EQ(SceneObject::FindInScene("Deep"), nullptr);
  EXPECT_EQ(SceneObject::FindInScene("UICamera/WindowManager/Normal/Hidden/Deep"), nullptr);
  // Empty pieces of a path are skipped; a path of none finds nothing.
  EXPECT_EQ(SceneObject::FindInScene("//UICamera//WindowManager/"), manager);
  EXPECT_EQ(SceneObject::FindInScene("/"), nullptr);
  // Takes the same loose slashes as FindInScene but also goes through inactive objects, so it
  // reaches Deep where FindInScene answers null.
  EXPECT_EQ(SceneObject::FindRootByPath("/UICamera//WindowManager/Normal/Hidden/Deep/"), deep);
  EXPECT_EQ(SceneObject::FindRootByPath("//"), nullptr);
  EXPECT_EQ(SceneObject::FindRootByPath("UICamera/Missing"), nullptr);
}

// Look-ups by a base class, by an interface that is no component, and by an
// unrelated type, each asked twice (the second answer comes from what the
// first taught the component's type) and on a copy.
struct Clickable {
  virtual ~Clickable() = default;
  virtual int Clicks() const = 0;
};
class Widget : public Component {};
// Clickable is a second base that has no tie to Component, so a look-up cannot get from one to the
// other by walking up the component classes.
class Knob : public Widget, public Clickable {
 public:
  int Clicks() const override { return 3; }
};
class Gauge : public Widget {};
class Unrelated : public Component {};

TEST_F(SceneObjectTest, ComponentLookUpsByBaseInterfaceAndUnrelatedTypeKeepTheirAnswers) {
  auto* object = SceneObject::Create("Panel");
  // Added first so that every look-up below has to pass over a component that does not match.
  // Gauge comes before Knob because GetComponent answers the first match in the order of adding.
  object->AddComponent<Unrelated>();
  auto* gauge = object->AddComponent<Gauge>();
  auto* knob = object->AddComponent<Knob>();
  SceneObject* copy = Instantiate(object);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(object->GetComponent<Widget>(), gauge);
    EXPECT_EQ(object->GetComponent<Knob>(), knob);
    ASSERT_NE(object->GetComponent<Clickable>(), nullptr);
    // The Clickable part of a Knob can sit at another address than the Knob itself. The cast gives
    // the adjusted pointer, and an answer that merely reinterpreted the component's address would
    // not match it.
    EXPECT_EQ(object->GetComponent<Clickable>(), static_cast<Clickable*>(knob));
    EXPECT_EQ(object->GetComponent<Clickable>()->Clicks(), 3);
    EXPECT_EQ(object->GetComponents<Widget>().size(), 2u);
    EXPECT_EQ(object->GetComponent<const Knob>(), knob);
    EXPECT_EQ(gauge->GetComponent<Knob>(), knob);
    // The copy keeps the order of its components, so its first Widget is its own Gauge, as on the
    // original.
    EXPECT_EQ(copy->GetComponent<Widget>(), copy->GetComponent<Gauge>());
    EXPECT_NE(copy->GetComponent<Knob>(), nullptr);
    EXPECT_NE(copy->GetComponent<Knob>(), knob);
    // Unrelated is neither a Widget nor a Clickable, so this asks for the "not found" answer, and
    // the second pass asks for it again once it may have been remembered.
    auto* lone = SceneObject::Create("Lone");
    lone->AddComponent<Unrelated>();
    EXPECT_EQ(lone->GetComponent<Widget>(), nullptr);
    EXPECT_EQ(lone->GetComponent<Clickable>(), nullptr);
  }
}

TEST_F(SceneObjectTest, WorldTransformDerivesThroughParents) {
  auto* parent = SceneObject::Create("P");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  auto* child = SceneObject::Create("C", parent);
  child->SetLocalPosition({1, 0, 0});
  // Scale first, then rotation, then offset: (1, 0, 0) doubles to (2, 0, 0), the quarter turn
  // about y takes it to (0, 0, -2), and the parent's position gives (10, 0, -2).
  ExpectNear(child->position(), {10, 0, -2});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(child->eulerAngles(), {0, 90, 0});
  child->SetPosition({10, 4, 0});
  // The same steps backwards: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about y
  // leaves it alone, and halving gives (0, 2, 0).
  ExpectNear(child->localPosition(), {0, 2, 0});
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
  const Matrix4x4 m = child->localToWorldMatrix();
  const Matrix4x4 round = m * m.inverse();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(round.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
}

// Euler angles turn about z, then x, then y: the rotation is exactly the
// product of the three axis rotations, for ground turns (x and z zero) and
// for any mix of angles, negative and beyond a full turn included.
TEST_F(SceneObjectTest, EulerIsTheProductOfItsThreeAxisTurns) {
  const float angles[] = {0, 90, -90, 180, 37.5f, -123.25f, 359.9f, 725, 1e-3f};
  for (float x : angles)
    for (float y : angles)
      for (float z : {0.0f, 45.0f, -200.0f}) {
        // In a quaternion product the rightmost factor turns first, so z stands last here and y
        // first. Swapping factors would still pass when only one angle is nonzero, which is why
        // the loops mix all three.
        const Quaternion expected = Quaternion::AngleAxis(y, Vector3::up()) * Quaternion::AngleAxis(x, Vector3::right()) *
                                    Quaternion::AngleAxis(z, Vector3::forward());
        const Quaternion got = Quaternion::Euler(x, y, z);
        EXPECT_TRUE(got == expected) << x << " " << y << " " << z;
      }
}

TEST_F(SceneObjectTest, ReparentKeepsWorldPlacementOrLocalValues) {
  auto* from = SceneObject::Create("From");
  from->SetLocalPosition({5, 0, 0});
  auto* to = SceneObject::Create("To");
  to->SetLocalPosition({0, 3, 0});
  to->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  to->SetLocalScale({2, 2, 2});

  auto* kept = SceneObject::Create("Kept", from);
  kept->SetLocalPosition({1, 0, 0});
  kept->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  // Read before the move, since position and angles are worked out through whatever parent the
  // object has at the time of the call.
  const Vector3 world = kept->position();
  const Vector3 euler = kept->eulerAngles();
  kept->SetParent(to, true);
  ExpectNear(kept->position(), world);
  ExpectNear(kept->eulerAngles(), euler);
  ExpectNear(kept->lossyScale(), {1, 1, 1});
  // To stay at world scale 1 under a parent scaled by 2, the local scale has to become 0.5.
  ExpectNear(kept->localScale(), {0.5f, 0.5f, 0.5f});

  auto* local = SceneObject::Create("Local", from);
  local->SetLocalPosition({1, 0, 0});
  local->SetParent(to, false);
  ExpectNear(local->localPosition(), {1, 0, 0});
  // The untouched local (1, 0, 0) now goes through the new parent: doubled to (2, 0, 0), turned 90
  // degrees about z to (0, 2, 0), then raised by 3 to (0, 5, 0).
  ExpectNear(local->position(), {0, 5, 0});

  // Refused: under its own descendant.
  auto* grandchild = SceneObject::Create("G", kept);
  // Accepting this would close a loop of parents, and a walk up to the root would never end. The
  // call leaves the old parent in place and logs the refusal.
  kept->SetParent(grandchild);
  EXPECT_EQ(kept->parent(), to);
  EXPECT_TRUE(log->Contains("cannot become a child of its own descendant"));
}

// A window-like component whose Refs point inside and outside its own tree.
class Panel : public Component {
 public:
  Ref<SceneObject> button;   // inside the template
  Ref<SceneObject> outside;  // elsewhere
  Ref<Panel> self;
  int clicks = 0;
  // Copied as false from the template, so a copy can only see true in Awake if its own
  // RemapReferences has already run.
  bool remapped = false;

 protected:
  // A copy starts with Refs that still point at the template's objects. Apply redirects those
  // whose target was copied along and leaves the others as they are, so outside can be passed too
  // without a check. A Ref left out here would keep pointing into the template.
  void RemapReferences(const RefRemap& remap) override {
    remap.Apply(button);
    remap.Apply(self);
    remap.Apply(outside);
    remapped = true;
  }
  void Awake() override { Note(std::string("awake remapped=") + (remapped ? "yes" : "no")); }
};

TEST_F(SceneObjectTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
  auto* shared = SceneObject::Create("Shared");
  auto* templ = SceneObject::Create("WinBag");
  templ->SetLayer(5);
  templ->SetTag("UI");
  auto* body = SceneObject::Create("Body", templ);
  auto* button = SceneObject::Create("Button", body);
  auto* off = SceneObject::Create("Off", templ);
  off->SetActive(false);
  AddTracer(off, "off");
  auto* panel = templ->AddComponent<Panel>();
  panel->button = button;
  panel->outside = shared;
  panel->self = panel;
  panel->clicks = 3;
  // Disabled before copying to show that the flag is carried over, and that Awake still runs on a
  // disabled component of an active object.
  panel->SetEnabled(false);
  // Drops the note the template's own Panel made when it was added, so that the trace holds only
  // what the copying causes.
  Trace().clear();

  auto* holder = SceneObject::Create("Holder");
  SceneObject* copy = Instantiate(templ, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "WinBag(Clone)");
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->tag(), "UI");
  EXPECT_THAT(ChildNames(copy), ElementsAre("Body", "Off"));
  EXPECT_FALSE(copy->Find("Off")->activeSelf());
  auto* copied = copy->GetComponent<Panel>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, panel);
  EXPECT_EQ(copied->clicks, 3);
  EXPECT_FALSE(copied->enabled());
  // Looked up by path inside the copy, because the copied Ref must lead to the copy's Button and
  // not to the template's object of the same name.
  EXPECT_EQ(copied->button.get(), copy->Find("Body/Button"));
  EXPECT_EQ(copied->self.get(), copied);
  EXPECT_EQ(copied->outside.get(), shared);
  EXPECT_EQ(panel->button.get(), button) << "the original is untouched";
  // Awake ran after the remap; the inactive copy of "Off" did not wake.
  EXPECT_THAT(Trace(), ElementsAre("awake remapped=yes"));

  // Instantiating from a component answers the copy's component.
  Panel* again = Instantiate(panel);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name(), "WinBag(Clone)");
  EXPECT_EQ(again->gameObject()->parent(), nullptr);
  EXPECT_EQ(again->button.get(), again->gameObject()->Find("Body/Button"));
}

TEST_F(SceneObjectTest, InstantiateLeavesOutComponentsThatCannotBeCopied) {
  struct Unique : Component {
    // A unique_ptr member deletes the implicit copy constructor, which makes the whole component
    // impossible to copy. AddComponent still has to accept such a type.
    std::unique_ptr<int> data;
  };
  auto* templ = SceneObject::Create("T");
  templ->AddComponent<Unique>();
  templ->AddComponent<Tracer>();
  SceneObject* copy = Instantiate(templ);
  // One component that cannot be copied does not make the whole copy fail: it is left out with a
  // log line and the Tracer beside it is still copied.
  EXPECT_EQ(copy->componentCount(), 1);
  EXPECT_NE(copy->GetComponent<Tracer>(), nullptr);
  EXPECT_TRUE(log->Contains("cannot be copied"));
}

TEST_F(SceneObjectTest, SceneRootsAreDestroyedExceptKeptOnes) {
  auto* main = SceneObject::Create("Main");
  AddTracer(main, "main");
  DontDestroyOnLoad(main);
  auto* map = SceneObject::Create("Map");
  AddTracer(map, "map");
  auto* child = SceneObject::Create("Child", main);
  DontDestroyOnLoad(child);  // not a root: refused
  EXPECT_TRUE(log->Contains("\"Child\" is not a root object"));
  auto* ui = SceneObject::Create("UI");

  // The two counts do not overlap: Map and UI are ordinary roots, and Main is counted only among
  // the kept ones.
  EXPECT_EQ(runtime.scene().rootCount(), 2);
  EXPECT_EQ(runtime.scene().keptRootCount(), 1);
  // Being kept comes from the root above: Child's own request was refused, but it lives under
  // Main.
  EXPECT_TRUE(child->keptAcrossLoads());
  // A child of a kept root that becomes a root stays in the kept scene.
  child->SetParent(nullptr);
  EXPECT_EQ(runtime.scene().keptRootCount(), 2);
  // A kept root moved under a scene object is no longer kept on its own.
  ui->SetParent(main);
  Trace().clear();

  runtime.scene().DestroyNonKeptRoots();
  // Map is gone by the time the call returns; no frame has to run first.
  EXPECT_THAT(Trace(), ElementsAre("map.OnDisable", "map.OnDestroy"));
  EXPECT_EQ(runtime.scene().rootCount(), 0);
  EXPECT_THAT(runtime.scene().GetKeptRootObjects(), ElementsAre(main, child));
  EXPECT_EQ(main->Find("UI"), ui);
}

}  // namespace
}  // namespace engine::test
