#pragma once
// The start-up tests' fixture: the sample-package fixture with the bundle
// loader and the window manager started on the built package, the fake update
// server on loopback as the channel's update server (group "test"), and a
// stand-in for the root object Main carrying the server list and notice
// parts. Every static these parts touch is reset after each test.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/update/Notices.h"
#include "boot/update/ServerList.h"
#include "engine/core/Component.h"
#include "fixtures/http/UpdateServer.h"
#include "support/sample/SamplePackageFixture.h"

namespace updatetest {

// Main's start-up parts on a component of their own.
class FakeMain : public engine::Component, public MainServerList, public MainNotices {};

class UpdateTest : public engine::testing::SamplePackageFixture {
 protected:
  static constexpr const char* kGroup = "test";

  void SetUp() override;
  void TearDown() override;

  fixtures::UpdateServer& server() { return *server_; }
  FakeMain& main() { return *main_; }

  // Writes a file of the update tree, below "<server>/Tumlo/update/Android/".
  void WriteUpdateFile(const std::string& relative, const std::string& text);
  static std::string UpdatePath(const std::string& relative) { return "/Tumlo/update/Android/" + relative; }

  // Steps frames of `seconds` until `done` holds, letting real I/O arrive
  // between frames. The updater's retries wait seconds of game time with no
  // request in flight, hence a budget of kStartUpFrames frames.
  static constexpr int kStartUpFrames = 600;
  bool StepUntil(const std::function<bool()>& done, double seconds = kFrameSeconds) {
    return SamplePackageFixture::StepUntil(done, kStartUpFrames, seconds);
  }
  // Steps `frames` frames, waiting up to 50 ms for real I/O after each.
  void StepWithIo(int frames, double seconds = kFrameSeconds) { SamplePackageFixture::StepWithIo(frames, seconds, 50); }
  // Log lines (any level) containing `fragment`.
  int LogCount(const std::string& fragment);

 private:
  std::unique_ptr<fixtures::UpdateServer> server_;
  std::filesystem::path www_;
  FakeMain* main_ = nullptr;
};

}  // namespace updatetest
