/*
 * Builds small object trees from JSON templates and checks two components that hold a stored
 * parameter bag. One turns its bag into a new component on the same object and then leaves that
 * object; the other stays and keeps the bag for reading. Every test passes its component list
 * through Build, which parses the template and instantiates it, and then looks at what is left on
 * "Pet". Where stored data is meant to be refused, the test also counts the log lines and clears
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParamTestTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "support/RuntimeFixture.h"
#include "ui/params/ParamComponent.h"
#include "ui/params/ParamStore.h"

namespace {

using engine::SceneObject;
using params_test::ParamProbe;

class ParamComponentTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // This call is made for every test, but the registrations guarded inside it happen only once
    // per process.
    params_test::RegisterParamTestTypes();
  }
  // Instantiates a template: a root "Win" with the child "Pet" carrying
  // `components`, and a child "Icon".
  SceneObject* Build(const std::string& components) {
    // `components` goes into the text as it is, so it must be a complete JSON array, brackets
    // included. "Icon" comes after "Pet", so a reference from Pet's components points at an object
    // listed later in the template.
    const std::string json = R"({"name": "Win", "children": [
        {"name": "Pet", "components": )" + components + R"(},
        {"name": "Icon"}]})";
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(json, &error);
    EXPECT_TRUE(tree) << error;
    // EXPECT_TRUE records the failure without stopping, so null goes back to the caller. The tests
    // therefore assert that the result is not null before they use it.
    if (!tree) return nullptr;
    engine::SceneObjectTemplate asset("Win", std::move(*tree));
    return engine::Instantiate(asset);
  }
};

TEST_F(ParamComponentTest, CarrierCreatesItsComponentFilledBeforeAwakeAndRemovesItself) {
  SceneObject* win = Build(R"([{"type": "ParamComponent", "fields": {"serializedParam": {
      "typeName": "Tests.ParamProbe",
      "stringParams": {"labels": ["speed", "names"], "values": ["2.5", "x"]},
      "stringArrayParams": {"labels": ["names"], "lens": [2], "values": ["a", "b"]},
      "objectParams": {"labels": ["target"], "values": [{"$ref": "Icon"}]}}}}])");
  ASSERT_NE(win, nullptr);
  SceneObject* pet = win->Find("Pet");
  auto* probe = pet->GetComponent<ParamProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  // `speed` starts at 0 and `speedAtAwake` at -1, so 2.5 here means the stored text was converted
  // and assigned before Awake copied it.
  EXPECT_FLOAT_EQ(probe->speedAtAwake, 2.5f) << "fields are filled before the component's Awake";
  EXPECT_TRUE(probe->enabledAtAwake);
  // "names" is stored twice, as the plain text "x" and as a two-element array. The vector field
  // ends up with the array's elements.
  EXPECT_EQ(probe->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(probe->target.get(), win->Find("Icon"));
  // The carrier is gone as soon as instantiation returns, without a frame having run. The count
  // after Step shows that the probe is then the only component left.
  EXPECT_EQ(pet->GetComponent<ParamComponent>(), nullptr);
  EXPECT_TRUE(pet->activeSelf());
  EXPECT_TRUE(probe->isActiveAndEnabled());
  Step();
  EXPECT_EQ(pet->componentCount(), 1);
}

TEST_F(ParamComponentTest, AutoDisableLeavesTheCreatedComponentDisabled) {
  SceneObject* win = Build(R"([{"type": "ParamComponent", "fields": {"autoDisable": true,
      "serializedParam": {"typeName": "Tests.ParamProbe"}}}])");
  ASSERT_NE(win, nullptr);
  auto* probe = win->Find("Pet")->GetComponent<ParamProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->enabled());
  // `enabledAtAwake` also starts as false, so this value alone does not tell whether Awake has
  // run.
  EXPECT_FALSE(probe->enabledAtAwake);
}

// Neither an unknown class nor a text that does not convert leaves the
// object inactive or the carrier on it.
TEST_F(ParamComponentTest, FailuresStillRestoreTheObjectAndRemoveTheCarrier) {
  struct Case {
    const char* typeName;
    const char* speed;
    // A null `error` means that the log is not checked for that row.
    const char* error;
    bool created;
  };
  // The second row separates the two kinds of failure: "fast" is no number, so the field stays
  // unfilled and an error is logged, yet the component itself is still created.
  const Case cases[] = {
      {"Nope", "1", "无法找到类型:Nope", false},
      {"Tests.ParamProbe", "fast", "Input string was not in a correct format.", true},
      {"", "1", nullptr, false},
  };
  for (const auto& c : cases) {
    SceneObject* win = Build(std::string(R"([{"type": "ParamComponent", "fields": {"serializedParam": {"typeName": ")") +
                             c.typeName + R"(", "stringParams": {"labels": ["speed"], "values": [")" + c.speed +
                             R"("]}}}}])");
    ASSERT_NE(win, nullptr);
    SceneObject* pet = win->Find("Pet");
    EXPECT_TRUE(pet->activeSelf()) << c.typeName;
    EXPECT_EQ(pet->GetComponent<ParamComponent>(), nullptr) << c.typeName;
    EXPECT_EQ(pet->GetComponent<ParamProbe>() != nullptr, c.created) << c.typeName;
    if (c.error) {
      EXPECT_EQ(log().Count(c.error), 1u) << c.error;
    }
    // The counts above expect exactly one line, so lines from one case must not carry over into
    // the next.
    log().Clear();
  }
}

TEST_F(ParamComponentTest, StoreReadFromATemplateRebuildsItsMaps) {
  // Two labels against one value make the string container unfit. The other containers in the same
  // bag fit and must still be rebuilt, which is why only one error is expected below.
  SceneObject* win = Build(R"([{"type": "ParamStore", "fields": {"serializedParam": {
      "typeName": "Pet",
      "stringParams": {"labels": ["a", "b"], "values": ["1"]},
      "objectArrayParams": {"labels": ["team"], "lens": [2], "values": [{"$ref": "Icon"}, null]},
      "exposedObjectParams": {"labels": ["actor"],
                              "values": [{"exposedName": "hero", "defaultValue": {"$ref": ""}}]}}}}])");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(log().Count("解析SerializedParam出错"), 1u);
  log().Clear();
  auto* store = win->Find("Pet")->GetComponent<ParamStore>();
  ASSERT_NE(store, nullptr);
  const SerializedParam& bag = store->serializedParam;
  EXPECT_EQ(bag.typeName, "Pet");
  EXPECT_TRUE(bag.stringParams.fields.empty());
  const auto* team = bag.objectArrayParams.GetField("team");
  ASSERT_NE(team, nullptr);
  ASSERT_EQ(team->size(), 2u);
  EXPECT_EQ((*team)[0].object(), win->Find("Icon"));
  // A stored null is kept as an empty element. The array still has the size its length 2 asks for,
  // and later elements would not move up.
  EXPECT_EQ((*team)[1], nullptr);
  const auto* actor = bag.exposedObjectParams.GetField("actor");
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->eobject.exposedName, "hero");
  EXPECT_EQ(actor->eobject.defaultValue.object(), win);

  // A copy of the live tree refers to the copy's objects.
  SceneObject* copy = engine::Instantiate(win);
  const auto* copied = copy->Find("Pet")->GetComponent<ParamStore>()->serializedParam.objectArrayParams.GetField("team");
  ASSERT_NE(copied, nullptr);
  // Comparing with the copy's own Icon shows that references inside the bag are remapped, not left
  // pointing into the tree that was copied.
  EXPECT_EQ((*copied)[0].object(), copy->Find("Icon"));
}

TEST_F(ParamComponentTest, MalformedStoredFormIsReportedAndLeavesTheBagEmpty) {
  // Each text breaks the expected shape in one place: a number as the type name, a number among
  // the strings, a text as a length, a plain text where a reference object belongs, and two
  // unknown keys, one inside a container and one at the top.
  const char* cases[] = {
      R"({"typeName": 5})",
      R"({"stringParams": {"labels": ["a"], "values": [1]}})",
      R"({"stringArrayParams": {"labels": ["a"], "lens": ["2"]}})",
      R"({"objectParams": {"labels": ["a"], "values": ["Icon"]}})",
      R"({"stringParams": {"label": ["a"]}})",
      R"({"extra": {}})",
  };
  for (const char* stored : cases) {
    SceneObject* win = Build(std::string(R"([{"type": "ParamStore", "fields": {"serializedParam": )") + stored + "}}]");
    ASSERT_NE(win, nullptr);
    // The error names the field as a whole and comes once per text. The store component is still
    // created, with nothing in its type name or string map.
    EXPECT_EQ(log().Count("field 'serializedParam'"), 1u) << stored;
    auto* store = win->Find("Pet")->GetComponent<ParamStore>();
    EXPECT_TRUE(store->serializedParam.typeName.empty()) << stored;
    EXPECT_TRUE(store->serializedParam.stringParams.fields.empty()) << stored;
    log().Clear();
  }
}

}  // namespace
