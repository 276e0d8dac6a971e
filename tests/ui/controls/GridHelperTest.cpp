// [ui][controls][GridHelper] The development grid, attached by class name
// through the controls' registration: nothing while the host draws no debug
// shapes; 16 + 16 yellow lines at height 100 over 0..1024 when it does.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/render/DebugShapes.h"
#include "support/RuntimeFixture.h"
#include "ui/controls/GridHelper.h"
#include "ui/controls/RegisterControlTypes.h"

namespace {

class GridHelperTest : public engine::testing::RuntimeFixture {
 protected:
  // The switch for debug shapes is static, so it outlives the test's objects. Turning it off here,
  // and not at the end of the test body, also covers a run that an ASSERT cut short.
  void TearDown() override {
    engine::DebugShapes::SetEnabled(false);
    RuntimeFixture::TearDown();
  }
};

TEST_F(GridHelperTest, DrawsThirtyTwoYellowGridLinesOnlyWhenTheHostDrawsDebugShapes) {
  RegisterControlTypes();
  engine::SceneObject* object = engine::SceneObject::Create("Grid");
  // A cast of null gives null, so this one check fails both for a class name that was not
  // registered and for one that creates another type.
  ASSERT_NE(dynamic_cast<GridHelper*>(object->AddComponent(GridHelper::kClassName)), nullptr);
  StepFrames(2);
  EXPECT_TRUE(engine::DebugShapes::Lines().empty());

  engine::DebugShapes::SetEnabled(true);
  Step();
  const auto& lines = engine::DebugShapes::Lines();
  ASSERT_EQ(lines.size(), 32u);
  // Sets make the drawing order irrelevant. A line drawn twice would shrink its set, so the
  // comparison below fails even though the count of 32 holds.
  std::set<std::tuple<float, float, float, float>> along_z, along_x;
  for (const engine::DebugLine& line : lines) {
    EXPECT_FLOAT_EQ(line.from.y, 100);
    EXPECT_FLOAT_EQ(line.to.y, 100);
    EXPECT_FLOAT_EQ(line.color.r, 1);
    EXPECT_NEAR(line.color.g, 0.92, 1e-3);
    EXPECT_NEAR(line.color.b, 0.016, 1e-3);
    if (line.from.x == line.to.x) along_z.insert({line.from.x, line.from.z, line.to.x, line.to.z});
    else along_x.insert({line.from.x, line.from.z, line.to.x, line.to.z});
  }
  std::set<std::tuple<float, float, float, float>> expected_z, expected_x;
  for (int k = 0; k < 16; ++k) {
    // The last line lies at 64 * 15 = 960; the far edge at 1024 gets none.
    const float at = 64.0f * static_cast<float>(k);
    expected_z.insert({at, 0, at, 1024});
    expected_x.insert({0, at, 1024, at});
  }
  EXPECT_EQ(along_z, expected_z);
  EXPECT_EQ(along_x, expected_x);
}

}  // namespace
