#pragma once
// The start-up tests' fixture: the runtime fixture with the bundle loader on
// the sample package, the interface layout of the main scene (the window
// manager with its layer roots and its common templates), the fake update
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
#include "support/RuntimeFixture.h"

class MessageBox;
class WindowManager;

namespace updatetest {

// Main's start-up parts on a component of their own.
class FakeMain : public engine::Component, public MainServerList, public MainNotices {};

class UpdateTest : public engine::testing::RuntimeFixture {
 protected:
  static constexpr const char* kGroup = "test";

  void SetUp() override;
  void TearDown() override;

  fixtures::UpdateServer& server() { return *server_; }
  WindowManager& manager() { return *manager_; }
  FakeMain& main() { return *main_; }

  // Writes a file of the update tree, below "<server>/Tumlo/update/Android/".
  void WriteUpdateFile(const std::string& relative, const std::string& text);
  static std::string UpdatePath(const std::string& relative) { return "/Tumlo/update/Android/" + relative; }

  // Steps frames of `seconds` until `done` holds, letting real I/O arrive
  // between frames; false after 10 s of wall time.
  bool StepUntil(const std::function<bool()>& done, double seconds = kFrameSeconds);
  // Steps `frames` frames, waiting for real I/O between them.
  void StepWithIo(int frames, double seconds = kFrameSeconds);

  // The open message boxes (under TopUI), oldest first.
  std::vector<MessageBox*> Boxes() const;
  // Texts of the open tips.
  std::vector<std::string> TipTexts() const;
  // Log lines (any level) containing `fragment`.
  int LogCount(const std::string& fragment);

 private:
  std::unique_ptr<fixtures::UpdateServer> server_;
  std::filesystem::path www_;
  WindowManager* manager_ = nullptr;
  FakeMain* main_ = nullptr;
};

}  // namespace updatetest
