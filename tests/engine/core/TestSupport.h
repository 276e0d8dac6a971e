#pragma once
// Shared fixture of the engine core tests: a fresh runtime on a manual clock,
// a log capture and a trace that components append to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
inline void Note(std::string text) { Trace().push_back(std::move(text)); }

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { Trace().clear(); }
  ~EngineTest() override { Trace().clear(); }
  ScopedLogCapture log;
  Runtime runtime{ManualClock{}};
};

// Records every hook as "<tag>.<Hook>".
class Tracer : public Component {
 public:
  static inline std::string next_tag = "t";  // the tag of the next Tracer made
  Tracer() : tag(next_tag) {}
  std::string tag;

 protected:
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void Update() override { Note(tag + ".Update"); }
  void LateUpdate() override { Note(tag + ".LateUpdate"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
  void OnReleasedUnawoken() override { Note(tag + ".OnReleasedUnawoken"); }
};

inline Tracer* AddTracer(SceneObject* object, std::string tag) {
  Tracer::next_tag = std::move(tag);
  return object->AddComponent<Tracer>();
}

}  // namespace engine::test
