#pragma once
// Launcher: the component of the client's first scene (a canvas with the
// background "bg", the progress text and a hidden message box). On every
// start it reads the package's built-in "checkversion.json"; on the first
// start of a package version it copies the files that must live in the
// persistent folder out of the package folder, deletes downloaded bundles
// the new package replaces, and stores the preference "VersionInApk". Then
// it starts the SDK bridge and the texts and hands over to Main::LaunchGame.
// It stays on screen (Main writes its progress texts into it) until the login
// window opens, which destroys it.
//
// Copying. Each file is copied from the package folder over any copy in the
// persistent folder; a failed copy is logged and leaves its error in
// ExtractEror, but only the last file of the list (the bank "skill.bytes")
// decides whether the start goes on, so optional files ("login.mp4",
// "override_Logo.bytes") may be missing. "checkversion.json" is copied last:
// its presence marks a completed copy. On a later start a cached
// "checkversion.json" that cannot be read (or names no dotted resource
// version) is replaced by the package's copy alone (logged). On a failure the message box
// "chongshihuoguanbiyouxi" offers OK (copy everything again) or Cancel (quit).
//
// Stale downloads. Every bundle the package's manifest lists is deleted from
// the persistent folder together with its ".manifest" file, and so is the
// file a mapped bundle is downloaded under (the package's
// "BundleNameMapping.json"), so that no download older than the package
// shadows the package's own bundle.
//
// The formal background ("loadbg_formal" of the bundle "override_res") is
// shown on the launcher, the updater and the loading window once an earlier
// start found the build not under ban-shu review (the marker "reviewPassed").
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boot/update/ServerVersion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

class Launcher : public engine::Component {
 public:
  static constexpr const char* kVersionFile = "checkversion.json";
  static constexpr const char* kVersionInApkKey = "VersionInApk";
  static constexpr const char* kLauncherCountFile = "launcherCount";
  static constexpr const char* kReviewPassedFile = "reviewPassed";
  static constexpr const char* kOverrideResBundle = "override_res";
  static constexpr const char* kFormalBgSprite = "loadbg_formal";
  static constexpr const char* kRetryBoxKey = "chongshihuoguanbiyouxi";
  static constexpr const char* kMappingFile = "BundleNameMapping.json";

  // --- Statics ---
  // The package's built-in version record.
  static inline BundleVersion VersionInApk;
  static inline engine::Ref<Launcher> Instance;
  // The error of the last file copy; empty when it succeeded.
  static inline std::string ExtractEror;
  // The formal background art, once loaded.
  static inline std::shared_ptr<engine::Sprite> formalbg;

  // --- Fields (bound from the scene's objects: "msgbox", "tip", "msgbox/txt_msg") ---
  engine::Ref<engine::SceneObject> msgbox;
  engine::Ref<engine::Text> tip;
  engine::Ref<engine::Text> txt_msg;
  bool extracted = false;
  std::string platform = "Other";

  // --- Interfaces ---
  static void SetText(std::string_view tip);
  static void ChangeReviewBg(engine::Image* image);
  static bool IsReviewPassed();
  static void SetBanshuState(bool isReview);
  static bool IsBanShuReview();
  static engine::Component* CreateComponent(engine::SceneObject* target, std::string_view componentname);
  void ShowMsgBox(std::string_view msg);
  void MsgBoxOK();
  void MsgBoxCancel();
  void InitSDKInterface();

  // The files copied on a first start, in order ("Android.manifest" and the
  // manifest bundle "Android" included; the banks under the sound-bank folder).
  static std::vector<std::string> ExtractList();

  // The launcher scene is package content: the template "launcher.json" of
  // the package folder (a root "launcher" with the canvas, "bg", the
  // progress text "tip", the hidden "msgbox" with "txt_msg", "btn_ok" and
  // "btn_cancel", and the scene's event system until Main brings its own;
  // the root carries this component). CreateScene instantiates it;
  // null (logged) when the package has no readable scene.
  static constexpr const char* kSceneFile = "launcher.json";
  static Launcher* CreateScene();
  // Registers "Launcher". Idempotent.
  static void Register();
  // Puts the statics back (tests).
  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine_();
  // Reads the built-in version (once it was read, not again), then copies.
  engine::Routine Prepare();
  engine::Routine ExtractFiles();
  // Copies one package file into the persistent folder.
  void ExtractFile(const std::string& name, bool replace);
  void DeleteStaleDownloads();
  void InitTexts();

  bool versionRead_ = false;
};
