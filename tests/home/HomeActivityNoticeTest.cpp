// [home][WinHomeActivityNotice] The activity notice plug is there for a
// template to carry: the HUD's registration makes it attachable by class
// name as a plug, and a frame with it changes nothing.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "home/HudPlugs.h"
#include "home/WinHomeActivityNotice.h"
#include "support/RuntimeFixture.h"

namespace {

class HomeActivityNoticeTest : public engine::testing::RuntimeFixture {};

TEST_F(HomeActivityNoticeTest, AttachesByClassNameAsAPlugAndDoesNothing) {
  HudPlugs::Register();
  engine::SceneObject* node = engine::SceneObject::Create("ActivityNotice");
  engine::SceneObject::Create("bg", node);
  auto* plug = dynamic_cast<WinPlug*>(node->AddComponent(WinHomeActivityNotice::kClassName));
  ASSERT_NE(plug, nullptr);
  EXPECT_NE(dynamic_cast<WinHomeActivityNotice*>(plug), nullptr);
  StepFrames(3);
  EXPECT_TRUE(node->activeSelf());
  EXPECT_EQ(node->childCount(), 1);
  EXPECT_FALSE(plug->close_flag);
}

}  // namespace
