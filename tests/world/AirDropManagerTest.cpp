// [world][AirDropManager][AirDropItem] The scene-wide air-drop manager: made
// once on first use on its own object (again after that object is gone, or
// the one a scene carries by class name), and the end of the event takes
// the listed items' objects away at once.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "support/RuntimeFixture.h"
#include "world/AirDropManager.h"
#include "world/MapObjects.h"

namespace {

using engine::SceneObject;

class AirDropManagerTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    RegisterMapObjects();
  }
};

TEST_F(AirDropManagerTest, IsMadeOnceOnFirstUseAndAgainAfterItsObjectIsGone) {
  AirDropManager* manager = AirDropManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "AirDropManager");
  EXPECT_EQ(AirDropManager::Instance(), manager);
  engine::Ref<SceneObject> first(manager->gameObject());
  engine::DestroyImmediate(manager->gameObject());
  AirDropManager* again = AirDropManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(again->gameObject()->name(), "AirDropManager");
  EXPECT_EQ(AirDropManager::Instance(), again);
  engine::DestroyImmediate(again->gameObject());

  // A manager a scene carries by class name serves while there is none.
  SceneObject* carried = SceneObject::Create("SceneAirDrop");
  auto* fromScene = dynamic_cast<AirDropManager*>(carried->AddComponent(AirDropManager::kClassName));
  ASSERT_NE(fromScene, nullptr);
  EXPECT_EQ(AirDropManager::Instance(), fromScene);
}

TEST_F(AirDropManagerTest, TheEventsEndDestroysTheListedItemsObjectsAtOnce) {
  AirDropManager* manager = AirDropManager::Instance();
  SceneObject* map = SceneObject::Create("Map");
  std::vector<engine::Ref<SceneObject>> boxes;
  for (const char* name : {"box1", "box2", "box3"}) {
    SceneObject* box = SceneObject::Create(name, map);
    auto* item = dynamic_cast<AirDropItem*>(box->AddComponent(AirDropItem::kClassName));
    ASSERT_NE(item, nullptr);
    manager->airDropItems.emplace_back(item);
    boxes.emplace_back(box);
  }
  engine::Ref<SceneObject> unlisted(SceneObject::Create("box4", map));
  unlisted->AddComponent(AirDropItem::kClassName);
  engine::DestroyImmediate(boxes[1].get());  // one box already gone

  manager->OnAirDropOver();
  for (const auto& box : boxes) EXPECT_EQ(box.get(), nullptr);
  EXPECT_TRUE(manager->airDropItems.empty());
  EXPECT_NE(unlisted.get(), nullptr);
  EXPECT_EQ(map->childCount(), 1);
  // The drop operations do nothing.
  manager->OnDrop();
  manager->CreateBigDrop();
  manager->CreateSmallDrop();
  StepFrames(2);
  EXPECT_EQ(map->childCount(), 1);
  EXPECT_EQ(AirDropManager::Instance(), manager);
}

}  // namespace
