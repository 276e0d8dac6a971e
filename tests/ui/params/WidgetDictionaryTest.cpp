/*
 * Checks a component that finds the widgets of a window by name. SetUp builds a fresh window from
 * a JSON template for each test, and the tests compare the look-ups with what Find gives for the
 * full path, on the window itself, after a widget was destroyed, and on a copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParamTestTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "support/RuntimeFixture.h"
#include "ui/params/WidgetDictionary.h"

namespace {

using engine::SceneObject;
using params_test::Badge;

class WidgetDictionaryTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    params_test::RegisterParamTestTypes();
    // The references are paths below the window root, but the key is the object's own name.
    // "Title" and "Panel/Title" therefore collide and the null adds nothing, so four entries end
    // up as two keys, Title and Ok.
    const char* json = R"({"name": "Win",
        "components": [{"type": "WidgetDictionary", "fields": {"Widgets": [
            {"$ref": "Title"}, null, {"$ref": "Panel/Title"}, {"$ref": "Ok"}]}}],
        "children": [
          {"name": "Title"},
          {"name": "Panel", "children": [{"name": "Title", "components": [{"type": "Tests.Badge"}]}]},
          {"name": "Ok", "components": [{"type": "Tests.Badge"}, {"type": "Tests.Badge"}]}]})";
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(json, &error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use win_ and
    // widgets_ without checking them again.
    ASSERT_TRUE(tree) << error;
    engine::SceneObjectTemplate asset("Win", std::move(*tree));
    win_ = engine::Instantiate(asset);
    ASSERT_NE(win_, nullptr);
    widgets_ = win_->GetComponent<WidgetDictionary>();
    ASSERT_NE(widgets_, nullptr);
  }
  SceneObject* win_ = nullptr;
  WidgetDictionary* widgets_ = nullptr;
};

TEST_F(WidgetDictionaryTest, NamesLeadToTheirObjectsAndComponents) {
  const WidgetDictionary& widgets = *widgets_;
  EXPECT_EQ(widgets.Widgets_dic.size(), 2u);
  EXPECT_EQ(widgets["Title"], win_->Find("Panel/Title")) << "a later entry of the same name replaces the earlier";
  EXPECT_EQ(widgets["Ok"], win_->Find("Ok"));
  EXPECT_EQ(widgets.GetComponent<Badge>("Title"), win_->Find("Panel/Title")->GetComponent<Badge>());
  EXPECT_EQ(widgets.GetComponents<Badge>("Ok").size(), 2u);
  EXPECT_EQ(widgets.GetComponent<WidgetDictionary>(), widgets_) << "the object's own lookups stay reachable";
}

TEST_F(WidgetDictionaryTest, AbsentOrDestroyedNamesGiveNothing) {
  const WidgetDictionary& widgets = *widgets_;
  EXPECT_EQ(widgets["Cancel"], nullptr);
  EXPECT_EQ(widgets.GetComponent<Badge>("Cancel"), nullptr);
  EXPECT_TRUE(widgets.GetComponents<Badge>("Cancel").empty());

  engine::DestroyImmediate(win_->Find("Ok"));
  EXPECT_EQ(widgets["Ok"], nullptr);
  EXPECT_EQ(widgets.GetComponent<Badge>("Ok"), nullptr);
  EXPECT_TRUE(widgets.GetComponents<Badge>("Ok").empty());
}

TEST_F(WidgetDictionaryTest, CopiesOfTheWindowLookUpTheirOwnWidgets) {
  SceneObject* copy = engine::Instantiate(win_);
  auto* widgets = copy->GetComponent<WidgetDictionary>();
  ASSERT_NE(widgets, nullptr);
  // The expected objects are looked up below the copy. If the copied references still pointed into
  // the first window, both comparisons would fail.
  EXPECT_EQ((*widgets)["Ok"], copy->Find("Ok"));
  EXPECT_EQ((*widgets)["Title"], copy->Find("Panel/Title"));
}

}  // namespace
