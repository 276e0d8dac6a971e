#pragma once
// Fixture of the pointer component tests: the runtime fixture with the
// pointer types registered, an event system and a canvas, and a stand-in
// window manager that records the click notices it hears.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"
#include "ui/pointer/PointerBaseComponents.h"
#include "ui/pointer/UiPointerTypes.h"

namespace ui_test {

// Hears the click notices as the window manager does.
class ClickNoticeRecorder : public ComponentAndUIPointerClickHandler {
 public:
  void OnUIPointerClick(int uiType) override { heard.push_back(uiType); }
  std::vector<int> heard;
};

class PointerTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    RegisterUiPointerTypes();
    AddEventSystem();
    canvas = engine::testing::MakeCanvas();
  }
  // A control `name` under the canvas, centred `position` from the screen's
  // centre, carrying a T.
  template <class T>
  T* Control(const char* name, engine::Vector2 position = {}, engine::Vector2 size = {100, 100}) {
    return engine::testing::MakeImage(canvas, name, position, size)->gameObject()->AddComponent<T>();
  }
  static engine::Vector2 At(engine::Vector2 offset) { return engine::Vector2{960, 540} + offset; }

  engine::SceneObject* canvas = nullptr;
};

}  // namespace ui_test
