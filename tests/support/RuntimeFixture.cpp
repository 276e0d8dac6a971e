#include "support/RuntimeFixture.h"

#include <cstdlib>

#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentStandIns.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/statics/EngineStatics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "qz/Logger.h"
#include "support/TempFolder.h"

namespace engine::testing {

// Whatever the test registers by name, from here (its fixture's own
// registrations come before SetUp) to TearDown, is its own. The engine's
// statics are listed first, so that their resets run before those of the
// libraries a test registers. The reset before the test runs here, ahead
// of every derived fixture's own set-up, so that what a fixture installs
// before calling its base's SetUp (the client's registrations, which
// install hooks) stays installed.
RuntimeFixture::RuntimeFixture() {
  engine::BeginTestRegistrations();
  engine::RegisterEngineStatics();
  engine::ResetStatics();
}
RuntimeFixture::~RuntimeFixture() = default;

void RuntimeFixture::ResetRegisteredStatics() { engine::ResetStatics(); }

void RuntimeFixture::SetUp() {
  root_ = engine::testing::MakeTempFolder("test");
  ASSERT_FALSE(root_.empty());
  persistent_ = root_ / "persistent";
  Application::SetPersistentDataPath(persistent_.string());
  Application::SetTemporaryCachePath((root_ / "cache").string());
  PlayerPrefs::Reload();

  capture_ = std::make_unique<ScopedLogCapture>();
  Qz::Logger::Init();
  RegisterUiTypes();
  RegisterUiEventTypes();

  runtime_ = std::make_unique<Runtime>(ManualClock{});
  runtime_->AddFrameHook(FramePhase::BeginFrame, [] { Input::NewFrame(); });
  ui_ = std::make_unique<UiDriver>(*runtime_, kFrameSeconds);
}

void RuntimeFixture::TearDown() {
  ui_.reset();
  runtime_.reset();
  // A test's stand-ins for classes made by name end with it: the next test
  // finds the names as the client's registration leaves them.
  engine::EndComponentStandIns();
  // And the classes it registered by name: the next test, run in the same
  // process, registers what it needs (the client's classes through the
  // client's registration, its own doubles) and meets nothing of this one.
  engine::EndTestRegistrations();
  // Loads still on their way belong to this test: left queued, they would
  // complete (or fail) in the next one.
  AssetBundle::DropPendingOperations();
  // Bundles left open would keep their names taken for the next test.
  AssetBundle::UnloadAllAssetBundles(true);
  CheckErrors();
  capture_.reset();
  ResetRegisteredStatics();
  PlayerPrefs::Reload();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void RuntimeFixture::CheckErrors() {
  if (!capture_) return;
  std::vector<bool> met(expected_errors_.size(), false);
  for (const LogLine& line : (*capture_)->Lines()) {
    if (line.level != LogLevel::Error && line.level != LogLevel::Exception) continue;
    bool expected = false;
    for (size_t i = 0; i < expected_errors_.size(); ++i) {
      if (line.text.find(expected_errors_[i]) != std::string::npos) {
        met[i] = true;
        expected = true;
      }
    }
    for (const std::string& allowed : allowed_errors_)
      if (line.text.find(allowed) != std::string::npos) expected = true;
    if (!expected) ADD_FAILURE() << "unexpected " << LogLevelName(line.level) << " line: " << line.text;
  }
  for (size_t i = 0; i < expected_errors_.size(); ++i)
    if (!met[i]) ADD_FAILURE() << "expected an error line containing \"" << expected_errors_[i] << "\"";
}

EventSystem* RuntimeFixture::AddEventSystem() {
  return SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}

}  // namespace engine::testing
