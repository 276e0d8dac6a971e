// [engine][render][DebugShapes] The frame's debug shapes: nothing is
// collected while off (the default); while on, each frame starts a fresh
// list from the enabled drawers on active objects, in scene order.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DebugShapes.h"

namespace engine::test {
namespace {

// Draws one line of unit height at its own x and counts how often it was asked. The x works as a
// tag, so a test can tell from the collected lines which markers took part and in what order.
class Marker : public Component, public IDebugShapeDrawer {
 public:
  float x = 0;
  int drawn = 0;
  void OnDrawDebugShapes(DebugShapes& shapes) override {
    ++drawn;
    shapes.DrawLine({x, 0, 0}, {x, 1, 0}, Color{1, 0, 0, 1});
  }
};

class DebugShapesTest : public RenderTest {
 protected:
  // The switch is static and outlives the fixture. Left on, it would leak into the next test and
  // break the one that expects it off at the start.
  ~DebugShapesTest() override { DebugShapes::SetEnabled(false); }
  Marker* Add(const char* name, float x, SceneObject* parent = nullptr) {
    auto* marker = SceneObject::Create(name, parent)->AddComponent<Marker>();
    marker->x = x;
    return marker;
  }
  // Reduces each collected line to the x of its start point, so one vector comparison checks both
  // the set of drawers and their order.
  static std::vector<float> Xs() {
    std::vector<float> xs;
    for (const DebugLine& line : DebugShapes::Lines()) xs.push_back(line.from.x);
    return xs;
  }
};

TEST_F(DebugShapesTest, OffByDefaultAndWhileOffNothingIsAsked) {
  EXPECT_FALSE(DebugShapes::Enabled());
  Marker* marker = Add("a", 1);
  runtime.StepFrames(3, 1.0 / 30);
  EXPECT_EQ(marker->drawn, 0);
  EXPECT_TRUE(DebugShapes::Lines().empty());
}

TEST_F(DebugShapesTest, WhileOnEachFrameCollectsTheActiveDrawersAfresh) {
  Marker* first = Add("a", 1);
  SceneObject* parent = SceneObject::Create("b");
  Marker* child = Add("b1", 2, parent);
  Marker* hidden = Add("c", 3);
  hidden->gameObject()->SetActive(false);
  Marker* disabled = Add("d", 4);
  disabled->SetEnabled(false);

  DebugShapes::SetEnabled(true);
  ASSERT_TRUE(DebugShapes::Enabled());
  runtime.Step(1.0 / 30);
  // Markers 3 and 4 are missing because their object is inactive or the component is disabled. The
  // 2 comes from a child of an object that draws nothing itself.
  EXPECT_EQ(Xs(), (std::vector<float>{1, 2}));
  runtime.Step(1.0 / 30);
  EXPECT_EQ(Xs(), (std::vector<float>{1, 2}));  // fresh each frame, not appended
  EXPECT_EQ(first->drawn, 2);
  EXPECT_EQ(child->drawn, 2);
  EXPECT_EQ(hidden->drawn + disabled->drawn, 0);

  DebugShapes::SetEnabled(false);
  // Switching off empties the list at once, with no frame in between.
  EXPECT_TRUE(DebugShapes::Lines().empty());
  runtime.Step(1.0 / 30);
  EXPECT_EQ(first->drawn, 2);
  DebugShapes::SetEnabled(true);
  runtime.Step(1.0 / 30);
  // Two frames while on, none for the frame while off, and one after switching on again make
  // three.
  EXPECT_EQ(first->drawn, 3);
  EXPECT_EQ(Xs(), (std::vector<float>{1, 2}));
}

}  // namespace
}  // namespace engine::test
