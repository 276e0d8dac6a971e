#include "support/RuntimeFixture.h"

#include <cstdlib>

#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentStandIns.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/platform/Ping.h"
#include "qz/Logger.h"
#include "support/TempFolder.h"

namespace engine::testing {

RuntimeFixture::RuntimeFixture() = default;
RuntimeFixture::~RuntimeFixture() = default;

void RuntimeFixture::ResetPlatform() {
  Application::Reset();
  SystemInfo::Reset();
  Ping::Reset();
  Screen::Reset();
  Input::Reset();
  TimeZoneSetting::Reset();
}

void RuntimeFixture::SetUp() {
  root_ = engine::testing::MakeTempFolder("test");
  ASSERT_FALSE(root_.empty());
  persistent_ = root_ / "persistent";
  ResetPlatform();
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
  // Loads still on their way belong to this test: left queued, they would
  // complete (or fail) in the next one.
  AssetBundle::DropPendingOperations();
  // Bundles left open would keep their names taken for the next test.
  AssetBundle::UnloadAllAssetBundles(true);
  CheckErrors();
  capture_.reset();
  ResetPlatform();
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
