// [look][DyeingAdpter] The dye adapter is there for a template to carry: the
// look registration makes it attachable by class name, and a frame with it
// on an object changes nothing.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "look/DyeingAdpter.h"
#include "look/RegisterLook.h"
#include "support/RuntimeFixture.h"

namespace {

class DyeingAdpterTest : public engine::testing::RuntimeFixture {};

TEST_F(DyeingAdpterTest, AttachesByClassNameAndDoesNothing) {
  RegisterLookTypes();
  engine::SceneObject* panel = engine::SceneObject::Create("DyeingPanle");
  engine::SceneObject::Create("Bg", panel);
  auto* adapter = dynamic_cast<DyeingAdpter*>(panel->AddComponent(DyeingAdpter::kClassName));
  ASSERT_NE(adapter, nullptr);
  StepFrames(3);
  EXPECT_EQ(panel->childCount(), 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->GetComponent<DyeingAdpter>(), adapter);
}

}  // namespace
