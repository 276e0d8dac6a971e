#pragma once
// engine::testing::RuntimeFixture: the base fixture of UI and window tests.
//
// Each test gets:
//   - a fresh Runtime on a manual clock (step it with Step / StepFrames or
//     through the UiDriver; nothing waits for real time);
//   - fresh process-wide state: every static a registration listed
//     (engine::RegisterEngineStatics, which the fixture runs, and those of
//     the libraries a test registered) is reset as the fixture is made and
//     after the test through ResetRegisteredStatics (application, device, screen
//     1920 x 1080, input, time zone, audio, ...); then the test's own empty
//     persistent folder, removed after the test, and its preferences;
//   - input frames: a first BeginFrame hook advances engine::Input, as the
//     executable's platform loop does, so injected touches, mouse and keys
//     take effect in the next frame;
//   - the UI component types registered (controls and event system) and
//     the game logger initialised on this thread;
//   - a log capture. An error or exception line the test did not announce
//     with ExpectError fails the test, and so does an announced fragment
//     that no error line contained. Checked after the runtime is torn down,
//     so errors of OnDestroy hooks count too.
//   - asset bundles still open at the end are unloaded, the test's
//     stand-ins for classes made by name (engine::StandInComponent) end,
//     and the classes it registered by name from the fixture's construction
//     on are unregistered (engine::EndTestRegistrations), so that a binary
//     run as one process gives each test the registry it had alone;
//   - ui(): a UiDriver on this runtime; AddEventSystem() makes the scene's
//     event system when the test builds its UI by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/UiDriver.h"

namespace engine {
class EventSystem;
}

namespace engine::testing {

class RuntimeFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 30;

  RuntimeFixture();
  ~RuntimeFixture() override;
  void SetUp() override;
  void TearDown() override;

  Runtime& runtime() { return *runtime_; }
  UiDriver& ui() { return *ui_; }
  CaptureSink& log() { return **capture_; }

  // One frame (or `frames` frames) of kFrameSeconds, or of `seconds`.
  void Step(double seconds = kFrameSeconds) { runtime_->Step(seconds); }
  void StepFrames(int frames, double seconds = kFrameSeconds) { runtime_->StepFrames(frames, seconds); }

  // An error line containing `fragment` is part of the test.
  void ExpectError(std::string fragment) { expected_errors_.push_back(std::move(fragment)); }
  // An error line containing `fragment` may come or not (content that other
  // work still adds).
  void AllowError(std::string fragment) { allowed_errors_.push_back(std::move(fragment)); }

  // A root object "EventSystem" with the scene's event system.
  EventSystem* AddEventSystem();

  // This test's persistent folder (empty at the start).
  const std::filesystem::path& persistentFolder() const { return persistent_; }

  // Puts the process-wide state back after the runtime has ended:
  // engine::ResetStatics(). A fixture with more to reset overrides it and
  // calls this one.
  virtual void ResetRegisteredStatics();

 private:
  void CheckErrors();

  std::unique_ptr<ScopedLogCapture> capture_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<UiDriver> ui_;
  std::filesystem::path root_;
  std::filesystem::path persistent_;
  std::vector<std::string> expected_errors_;
  std::vector<std::string> allowed_errors_;
};

}  // namespace engine::testing
