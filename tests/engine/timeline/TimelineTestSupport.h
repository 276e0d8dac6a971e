/*
 * Lets a timeline test build a small bundle from JSON, play it and compare one flat list of
 * strings with what it expects. TimelineTest::Director packs the JSON, loads the bundle and gives
 * its asset to a new director; each ProbeAsset then creates a ProbeBehaviour whose callbacks
 * append to the list behind Notices(). SignalLog writes to the same list, so signals and clip
 * notices keep their relative order. That list and ProbeAsset::configure are shared by the whole
 * process, so SetUp resets both, and a test has to set configure before the playables are created.
 */
#pragma once
// A clip class that writes down every notice it gets ("ProbeAsset"), small
// timeline bundles from JSON, and a receiver of named calls.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "support/RuntimeFixture.h"

namespace engine::test {

// Everything the probes of a test saw, in order.
inline std::vector<std::string>& Notices() {
  static std::vector<std::string> notices;
  return notices;
}

// Three significant digits keep float noise out of the expected strings: 1.0 / 3 gives "0.333",
// 2.0 gives "2".
inline std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

class ProbeBehaviour : public PlayableBehaviour {
 public:
  std::string label;
  std::string exposedName;
  Ref<Object> target;  // resolved through the graph's resolver at creation
  // Run inside a notice named like the entry ("play", "process", ...).
  std::function<void(const std::string& notice)> onNotice;

  void Note(std::string text) {
    Notices().push_back(label + ":" + text);
    // The handler runs after the notice is stored and gets its first word: "play t=0.5" arrives as
    // "play". "create" has no space, so find returns npos and substr keeps the whole text.
    if (onNotice) onNotice(text.substr(0, text.find(' ')));
  }
  void OnPlayableCreate(Playable playable) override {
    if (!exposedName.empty()) {
      bool valid = false;
      target = Ref<Object>(playable.GetGraph()->GetResolver()->GetReferenceValue(exposedName, valid));
    }
    // Noted after the lookup, so a handler for "create" can already read target.
    Note("create");
  }
  void OnPlayableDestroy(Playable) override { Note("destroy"); }
  void OnGraphStart(Playable) override { Note("start"); }
  void OnGraphStop(Playable) override { Note("stop"); }
  void OnBehaviourPlay(Playable playable, const FrameData&) override { Note("play t=" + Fixed(playable.GetTime())); }
  void OnBehaviourPause(Playable, const FrameData& info) override {
    Note(std::string("pause ") + (info.effectivePlayState == PlayState::Paused ? "paused" : "playing"));
  }
  void PrepareFrame(Playable, const FrameData&) override { Note("prepare"); }
  // The cast is unchecked, so a track with this clip must bind a SceneObject or nothing. A full
  // notice reads "A:process w=0.5 t=1 on Lamp"; with null the " on" part is left out.
  void ProcessFrame(Playable playable, const FrameData& info, Object* bound) override {
    Note("process w=" + Fixed(info.weight) + " t=" + Fixed(playable.GetTime()) +
         (bound ? " on " + static_cast<SceneObject*>(bound)->name() : std::string()));
  }
};

// {"type": "ProbeAsset", "label": "A", "target": "<exposed name>"}
class ProbeAsset : public PlayableAsset {
 public:
  static inline std::function<void(ProbeBehaviour&)> configure;
  bool Read(const nlohmann::json& fields, std::string* error) override {
    // The key alone decides: {"fail": false} refuses to load as well.
    if (fields.contains("fail")) {
      *error = "refuses to load";
      return false;
    }
    label = fields.value("label", "");
    target = fields.value("target", "");
    return true;
  }
  Playable CreatePlayable(PlayableGraph& graph, SceneObject*) override {
    auto behaviour = std::make_shared<ProbeBehaviour>();
    behaviour->label = label;
    behaviour->exposedName = target;
    // Runs before the graph gets the behaviour, so an onNotice installed here also catches the
    // first notice.
    if (configure) configure(*behaviour);
    return graph.CreatePlayable(behaviour);
  }
  std::string label;
  std::string target;
};

inline std::shared_ptr<AssetBundle> TimelineBundle(const std::string& name, const std::string& json) {
  RegisterTimelineTypes();
  PlayableAssetTypes::Register<ProbeAsset>("ProbeAsset");
  BundleWriter writer(name);
  std::string error;
  // ASSERT_TRUE would not compile here, because it needs a function returning void; a failed Add
  // is reported and the function goes on.
  EXPECT_TRUE(writer.Add(AssetKind::TimelineAsset, "t", std::string_view(json), &error)) << error;
  auto bytes = writer.Finish(&error);
  return AssetBundle::LoadFromMemory(bytes);
}

// Records named calls ("OnSignal" with a string) on its object.
class SignalLog : public Component {
 public:
  SignalLog() { Receive("OnSignal", &SignalLog::OnSignal); }
  std::vector<std::string> got;
  std::function<void()> then;

 private:
  void OnSignal(std::string text) {
    got.push_back(text);
    Notices().push_back("signal:" + text);
    if (then) then();
  }
};

class TimelineTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Notices().clear();
    ProbeAsset::configure = nullptr;
  }
  void TearDown() override {
    // A hook left set would outlive the test along with whatever its lambda captured by reference.
    ProbeAsset::configure = nullptr;
    RuntimeFixture::TearDown();
  }
  PlayableDirector* Director(const std::string& json, DirectorWrapMode wrap = DirectorWrapMode::None) {
    // The counter gives each bundle of a test its own name: timeline_0, timeline_1. A second call
    // replaces bundle_, so the fixture then holds only the newer one.
    bundle_ = TimelineBundle("timeline_" + std::to_string(counter_++), json);
    EXPECT_TRUE(bundle_);
    auto* director = SceneObject::Create("Drama")->AddComponent<PlayableDirector>();
    director->extrapolationMode = wrap;
    director->SetPlayableAsset(bundle_->LoadAsset<TimelineAsset>("t"));
    return director;
  }
  std::vector<std::string> Take() {
    auto out = Notices();
    Notices().clear();
    return out;
  }
  std::shared_ptr<AssetBundle> bundle_;
  int counter_ = 0;
};

}  // namespace engine::test
