#pragma once
// engine::testing::SamplePackageFixture: the runtime fixture for tests that
// run on the sample package (<build>/package) with the game's bundle loader
// and window manager.
//
// Each test gets, on top of RuntimeFixture:
//   - the web request pump on the runtime;
//   - the statics of the loader, the window manager, the messenger and the
//     language texts reset before and after the test (ResetStatics; a
//     fixture adds its own by overriding it and calling this one);
//   - UsePackage(): streaming assets on the built package itself, or on a
//     folder of this test's own made of links to its entries or of a copy;
//   - StartBundleLoader() / StartWindowManager(): the loader object started,
//     then the interface layout of the main scene ("UICamera" with the
//     manager on its child "WindowManager", the cover "mask", the five layer
//     roots and the left strip) with the event system, stepped until the
//     manager has loaded its templates. Both fail the test fatally; call
//     them in ASSERT_NO_FATAL_FAILURE.
//   - StepUntil(): frames until a condition holds, waiting for real I/O of
//     loopback peers between frames.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/RuntimeFixture.h"

class MessageBox;
class WindowManager;

namespace engine {
class SceneObject;
}

namespace engine::testing {

class SamplePackageFixture : public RuntimeFixture {
 protected:
  enum class PackageFolder {
    Build,   // the built package folder itself (tests must not change it)
    Linked,  // this test's folder of links to its entries (tests may add files)
    Copied,  // this test's full copy (tests may change anything)
  };

  void SetUp() override;
  void TearDown() override;
  // Resets the statics the loader and the window framework keep.
  virtual void ResetStatics();

  // Points streaming assets at the sample package, laid out as `folder` says.
  void UsePackage(PackageFolder folder);
  // The streaming assets folder UsePackage chose.
  const std::filesystem::path& package() const { return package_; }

  // The component types of the loader, the language texts and the manager.
  static void RegisterWindowTypes();
  // Creates the loader object and steps until it has read the package.
  void StartBundleLoader();
  // Instantiates the interface layout and steps until the manager is ready.
  void StartWindowManager();
  WindowManager& manager() { return *manager_; }

  // Steps frames of `seconds` until `done` holds: at least `frames` frames,
  // beyond that only while a web request is in flight (10 s of wall time at
  // most). False if it never held.
  bool StepUntil(const std::function<bool()>& done, int frames = 60, double seconds = kFrameSeconds);
  // Steps `frames` frames, waiting up to `waitMilliseconds` for real I/O
  // after each.
  void StepWithIo(int frames, double seconds = kFrameSeconds, int waitMilliseconds = 5);

  // Names of a node's children in sibling order.
  static std::vector<std::string> ChildNames(const engine::SceneObject* node);
  // The open message boxes (under TopUI), oldest first, and the texts of the
  // open tips (under IndependentUI); objects being destroyed are left out.
  std::vector<MessageBox*> Boxes() const;
  std::vector<std::string> TipTexts() const;

 private:
  std::filesystem::path package_;
  WindowManager* manager_ = nullptr;
};

}  // namespace engine::testing
