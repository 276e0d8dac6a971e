// The canvas raycaster that tells world controls which fingers are on the UI.

#include "PointerTestSupport.h"
#include "engine/ui/Canvas.h"
#include "ui/pointer/GraphicRaycaster2.h"

namespace ui_test {
namespace {

using engine::Input;

class GraphicRaycaster2Test : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    engine::DestroyImmediate(canvas);
    canvas = nullptr;
    // The UI canvas with the game's raycaster instead of the toolkit's.
    ui_canvas = engine::SceneObject::Create("UICanvas");
    ui_canvas->AddComponent<engine::RectTransform>();
    ui_canvas->AddComponent<engine::Canvas>();
    raycaster = ui_canvas->AddComponent<GraphicRaycaster2>();
    engine::testing::MakeImage(ui_canvas, "Window", {-400, 0}, {400, 400});
  }
  engine::SceneObject* ui_canvas = nullptr;
  GraphicRaycaster2* raycaster = nullptr;
};

TEST_F(GraphicRaycaster2Test, EachFingerIsKnownToBeOnTheUiOrNotAndTheRecordOutlivesFramesWithoutPointers) {
  EXPECT_EQ(GraphicRaycaster2::instance.get(), raycaster);
  EXPECT_EQ(raycaster->lastRaycastFrame, -1);
  Input::InjectTouchBegan(0, At({-400, 0}));  // on the window
  Input::InjectTouchBegan(1, At({400, 0}));   // on the open world
  Step();
  EXPECT_TRUE(GraphicRaycaster2::IsPointerOverUIObject(0));
  EXPECT_FALSE(GraphicRaycaster2::IsPointerOverUIObject(1));
  EXPECT_TRUE(GraphicRaycaster2::Over2DObject);

  Input::InjectTouchEnded(0, At({-400, 0}));
  Input::InjectTouchEnded(1, At({400, 0}));
  Step();
  const int lastFrame = raycaster->lastRaycastFrame;
  StepFrames(3);  // no pointer, no raycast
  EXPECT_EQ(raycaster->lastRaycastFrame, lastFrame);
  EXPECT_TRUE(GraphicRaycaster2::IsPointerOverUIObject(0));

  // A frame whose only finger is on the world starts a new record.
  Input::InjectTouchBegan(2, At({400, 0}));
  Step();
  EXPECT_FALSE(GraphicRaycaster2::IsPointerOverUIObject(0));
  EXPECT_FALSE(GraphicRaycaster2::Over2DObject);
}

TEST_F(GraphicRaycaster2Test, DisablingClearsTheFlagAndDestroyingForgetsEveryFinger) {
  Input::InjectTouchBegan(0, At({-400, 0}));
  Step();
  ASSERT_TRUE(GraphicRaycaster2::Over2DObject);
  raycaster->SetEnabled(false);
  EXPECT_FALSE(GraphicRaycaster2::Over2DObject);
  EXPECT_TRUE(GraphicRaycaster2::IsPointerOverUIObject(0));  // the record stays with the instance

  engine::DestroyImmediate(raycaster);
  EXPECT_FALSE(GraphicRaycaster2::instance);
  EXPECT_FALSE(GraphicRaycaster2::IsPointerOverUIObject(0));
}

}  // namespace
}  // namespace ui_test
