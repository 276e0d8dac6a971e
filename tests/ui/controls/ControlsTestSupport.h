#pragma once
// Fixture of the common-control tests: the runtime fixture with an event
// system and a screen-space canvas (1920 x 1080, centre (960, 540)); the
// window framework's statics (the hooks the controls read) are registered,
// so the base's reset puts them back.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"
#include "ui/windows/WindowManager.h"

namespace controls_test {

class ControlsTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    WindowManager::Register();
    RuntimeFixture::SetUp();
    AddEventSystem();
    canvas = engine::testing::MakeCanvas();
  }
  // A rectangle centred `position` from its parent's centre.
  static engine::RectTransform* Box(engine::SceneObject* parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size) {
    auto* rect = engine::SceneObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  engine::SceneObject* canvas = nullptr;
};

}  // namespace controls_test
