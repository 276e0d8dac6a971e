#pragma once
// Shared fixture of the tweening tests: a fresh runtime on a manual clock
// (the library's state ends with it), a log capture, a target object and a
// trace that callbacks append to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace engine::test {

class TweenTest : public ::testing::Test {
 protected:
  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
  SceneObject* object = SceneObject::Create("Target");
  std::vector<std::string> trace;

  void Step(double seconds, int frames = 1) { runtime.StepFrames(frames, seconds); }
  std::function<void()> Note(std::string text) {
    return [this, text = std::move(text)] { trace.push_back(text); };
  }
  float Y() const { return object->localPosition().y; }
};

}  // namespace engine::test
