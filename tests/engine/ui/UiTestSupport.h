/*
 * Gives each UI test fresh static state and clears it again afterwards, so objects and settings do
 * not carry over between tests in one process. A test builds rectangles below the canvas, hands
 * pointer events straight to the handlers of its components, and steps runtime_ when frames must
 * pass.
 */
#pragma once
// A runtime on a manual clock, a 1920 x 1080 screen and a root canvas, with
// helpers to build rectangles and pointer events.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/statics/EngineStatics.h"
#include "engine/ui/RegisterUiTypes.h"

namespace engine::uitest {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    RegisterEngineStatics();
    engine::ResetStatics();
    Screen::SetSize(1920, 1080);
    RegisterUiTypes();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    canvas_ = root->AddComponent<Canvas>();
  }
  ~UiTest() override { engine::ResetStatics(); }

  SceneObject* canvasObject() const { return canvas_->gameObject(); }

  // A rectangle below `parent` (the canvas when null).
  static RectTransform* MakeRect(const std::string& name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot = {0.5f, 0.5f}) {
    SceneObject* object = SceneObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
  }
  // A fixed-size rectangle centred at `position` in its parent.
  RectTransform* MakeBox(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
    // A null parent becomes the canvas here, before MakeRect sees it. With both anchors at the
    // centre, sizeDelta is the size itself: {10, 20} on the canvas lands at screen point {970,
    // 560}.
    return MakeRect(name, parent ? parent : canvasObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  }

  static PointerEventData PointerAt(Vector2 screen) {
    PointerEventData data;
    data.position = screen;
    // Press and current position start out equal, as for a pointer that has not moved since it
    // went down.
    data.pressPosition = screen;
    return data;
  }

  // As a member it is built before the constructor body and destroyed after the destructor body,
  // so both ResetStatics calls run while it exists.
  Runtime runtime_{ManualClock{}};
  Canvas* canvas_ = nullptr;
};

// The tolerance is absolute and applies to each axis separately.
inline void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}
inline void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace engine::uitest
