#pragma once
// The start-up chain's fixture: the sample-package fixture with its own copy
// of the sample package (tests may change it), the fake update server and web
// back-end on loopback as the channel's addresses, and an update tree that
// says the client is current (the review file names a version above the
// package's, so the launch goes through the updater). Nothing of the chain
// runs until a test starts the launcher (StartLauncher) or Main. Every static
// the chain touches is reset after each test.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/http/UpdateServer.h"
#include "fixtures/http/WebBackend.h"
#include "support/sample/SamplePackageFixture.h"

class Launcher;

namespace boottest {

class BootTest : public engine::testing::SamplePackageFixture {
 protected:
  // The channel of the sample package.
  static constexpr const char* kReviewFile = "channels/zintu_cn_Dvr_review.json";
  static constexpr const char* kVersionFile = "channels/test_checkversion.json";

  void SetUp() override;
  void TearDown() override;
  void ResetStatics() override;

  fixtures::UpdateServer& update() { return *update_; }
  fixtures::WebBackend& backend() { return *backend_; }
  // package(): this test's copy of the sample package.
  std::filesystem::path Persistent(const std::string& relative) const { return persistentFolder() / relative; }

  // A file of the update tree, below "Tumlo/update/Android/".
  void WriteUpdateFile(const std::string& relative, const std::string& text);
  static std::string UpdatePath(const std::string& relative) { return "/Tumlo/update/Android/" + relative; }
  // Requests the update server received for that file of the tree.
  size_t RequestsFor(const std::string& relative) const;

  // The launcher scene of the package, as the executable opens it.
  Launcher* StartLauncher();

  // Steps frames of `seconds`, letting real I/O arrive between them, until
  // `done` holds. The chain's retries wait seconds of game time with no
  // request in flight, hence a budget of kStartUpFrames frames.
  static constexpr int kStartUpFrames = 600;
  bool StepUntil(const std::function<bool()>& done, double seconds = kFrameSeconds) {
    return SamplePackageFixture::StepUntil(done, kStartUpFrames, seconds);
  }
  // Whether a window of that class is open.
  static bool WindowOpen(const std::string& type);

  static std::string ReadFile(const std::filesystem::path& path);
  static void WriteFile(const std::filesystem::path& path, const std::string& text);

 private:
  std::unique_ptr<fixtures::UpdateServer> update_;
  std::unique_ptr<fixtures::WebBackend> backend_;
};

}  // namespace boottest
