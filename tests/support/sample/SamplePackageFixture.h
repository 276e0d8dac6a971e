#pragma once
// engine::testing::SamplePackageFixture: the runtime fixture for tests that
// run on the sample package (<build>/package) with the game's bundle loader
// and window manager.
//
// Each test gets, on top of RuntimeFixture:
//   - the web request pump on the runtime;
//   - the statics of the loader, the window manager, the messenger, the
//     language texts, the player record (Model::User::Me) and what the
//     role left (RoleReset::Leave), then every registered static
//     (engine::ResetStatics), reset before and after the test where the
//     runtime fixture resets (ResetStatics; a fixture adds its own by
//     overriding it and calling this one);
//   - UsePackage(): streaming assets on the built package itself, or on a
//     folder of this test's own made of links to its entries or of a copy;
//   - StartBundleLoader() / StartWindowManager(): the loader object started,
//     then the interface layout of the main scene ("UICamera" with the
//     manager on its child "WindowManager", the cover "mask", the five layer
//     roots and the left strip) with the event system, stepped until the
//     manager has loaded its templates. Both fail the test fatally; call
//     them in ASSERT_NO_FATAL_FAILURE.
//   - StepUntil() / Pump() / StepWithIo() / Settle(): frames of the stepped
//     clock, each one after the network has come to rest
//     (fixtures::WaitForNetRest: the fake servers have handled what the
//     client sent and the client has taken in what they answered), so an
//     answer is handled in the frame after the one that asked, however slow
//     the machine. No frame passes while an answer is on its way.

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
  // Resets the statics the loader and the window framework keep, then
  // every registered one.
  virtual void ResetStatics();
  void ResetRegisteredStatics() override;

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

  // One frame of `seconds` once the network is at rest; a web request in
  // flight then gets up to `webMilliseconds` of real time to make progress.
  void StepAtRest(double seconds = kFrameSeconds, int webMilliseconds = 2);
  // Steps frames of `seconds` until `done` holds: at least `frames` frames,
  // beyond that only while a web request is in flight (10 s of wall time at
  // most). False if it never held.
  bool StepUntil(const std::function<bool()>& done, int frames = 60, double seconds = kFrameSeconds);
  // Steps frames until `done` holds, `frames` at most. False if it never
  // held.
  bool Pump(const std::function<bool()>& done, int frames = 600);
  // Steps `frames` frames, waiting up to `waitMilliseconds` for a web request
  // in flight after each.
  void StepWithIo(int frames, double seconds = kFrameSeconds, int waitMilliseconds = 5);
  // A few frames at rest: the answers to what was sent have been handled,
  // and what must not come has had its chance.
  void Settle(int frames = 10) { StepWithIo(frames); }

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
