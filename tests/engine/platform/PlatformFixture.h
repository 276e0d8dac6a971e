#pragma once
// Each platform test gets its own empty persistent folder and fresh
// platform state, and leaves nothing behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "support/TempFolder.h"
#include "engine/core/StaticReset.h"
#include "engine/statics/EngineStatics.h"

namespace engine::test {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = engine::testing::MakeTempFolder("platform");
    ASSERT_FALSE(root_.empty());
    ResetAll();
    Application::SetPersistentDataPath((root_ / "persistent").string());
  }
  void TearDown() override {
    ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Every engine static back at its default, then the preferences read
  // again (from no folder).
  static void ResetAll() {
    RegisterEngineStatics();
    engine::ResetStatics();
    PlayerPrefs::Reload();
  }
  // A path below this test's own folder.
  std::string At(const std::string& relative) const { return (root_ / relative).generic_string(); }
  std::string Persistent() const { return Application::persistentDataPath(); }

  std::filesystem::path root_;
};

}  // namespace engine::test
