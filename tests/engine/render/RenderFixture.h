#pragma once
// Shared fixture of the render tests: a fresh runtime on a manual clock, a
// log capture, an 800 x 600 screen and the render statics reset around
// each test.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/StaticReset.h"
#include "engine/statics/EngineStatics.h"

namespace engine::test {

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    RegisterEngineStatics();
    engine::ResetStatics();
    Camera::SetDrawHook({});
    Screen::SetSize(800, 600);
  }
  ~RenderTest() override {
    engine::ResetStatics();
    Camera::SetDrawHook({});
  }

  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::test
