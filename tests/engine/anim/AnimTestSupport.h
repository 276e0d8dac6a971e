#pragma once
// Small bundles of clips and controllers made from JSON texts, and a
// component that records the animation events it receives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "support/RuntimeFixture.h"

namespace engine::test {

struct Entry {
  AssetKind kind;
  std::string name;
  std::string json;
};

inline std::shared_ptr<AssetBundle> MakeBundle(const std::string& bundleName, const std::vector<Entry>& entries) {
  RegisterAnimTypes();
  BundleWriter writer(bundleName);
  std::string error;
  for (const auto& e : entries) {
    EXPECT_TRUE(writer.Add(e.kind, e.name, std::string_view(e.json), &error)) << error;
  }
  auto bytes = writer.Finish(&error);
  EXPECT_FALSE(bytes.empty()) << error;
  return AssetBundle::LoadFromMemory(bytes);
}

inline Entry Clip(std::string name, float length, bool loop, std::string events = "[]") {
  return {AssetKind::AnimationClip, std::move(name),
          "{\"length\": " + std::to_string(length) + ", \"loop\": " + (loop ? "true" : "false") +
              ", \"events\": " + events + "}"};
}

// Records every animation event call as "<function>" or "<function>:<arg>".
class EventLog : public Component {
 public:
  EventLog() {
    for (const char* name : {"OnA", "OnB", "OnC", "OnStep", "OnHit"}) Receive(name, &EventLog::Got);
  }
  std::vector<std::string> calls;
  // When set, the event of this name destroys the object at once.
  std::string destroyOn;

 private:
  void Got(std::any arg);
};

inline void EventLog::Got(std::any arg) {
  // The receiver does not learn its own name from the call: the event
  // functions in these tests carry their name as their string argument.
  std::string text;
  if (auto* s = std::any_cast<std::string>(&arg)) text = *s;
  if (auto* i = std::any_cast<int>(&arg)) text = std::to_string(*i);
  calls.push_back(text);
  if (!destroyOn.empty() && text == destroyOn) DestroyImmediate(gameObject());
}

}  // namespace engine::test
