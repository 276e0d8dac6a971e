// [items][MonsterHeadItem] The monster head component is there for a
// template to carry: the bag's registration makes it attachable by class
// name, and a frame with it changes nothing.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "items/BagWindow.h"
#include "items/MonsterHeadItem.h"
#include "support/RuntimeFixture.h"

namespace {

class MonsterHeadItemTest : public engine::testing::RuntimeFixture {};

TEST_F(MonsterHeadItemTest, AttachesByClassNameAndDoesNothing) {
  BagWindow::Register();
  engine::SceneObject* head = engine::SceneObject::Create("monsterItem");
  engine::SceneObject::Create("choosed", head);
  auto* item = dynamic_cast<MonsterHeadItem*>(head->AddComponent(MonsterHeadItem::kClassName));
  ASSERT_NE(item, nullptr);
  StepFrames(3);
  EXPECT_TRUE(head->activeSelf());
  EXPECT_EQ(head->childCount(), 1);
  EXPECT_EQ(head->GetComponent<MonsterHeadItem>(), item);
}

}  // namespace
