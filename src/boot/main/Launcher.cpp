/*
 * Runs the client's first screen as a chain of routines: Start runs StartRoutine_, which awaits
 * Prepare, which reads the package's version and awaits ExtractFiles. The chain meets again at the
 * flag `extracted`: StartRoutine_ waits for it before it launches Main, while a failed Prepare
 * leaves it false and shows the message box, whose OK button runs Prepare anew. The statics
 * (version, last copy error, background sprite, current launcher) outlive the component, so code
 * elsewhere can reach the screen through the static functions.
 */
#include "boot/main/Launcher.h"

#include <nlohmann/json.hpp>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sound/MainSound.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"

namespace {

// `name` may hold a subfolder, as the sound banks do; the folder must then exist before a write,
// which CreateParentDirectory sees to.
std::string PersistentFile(std::string_view name) {
  return engine::Application::persistentDataPath() + "/" + std::string(name);
}

std::string PackageFile(std::string_view name) {
  return engine::Application::streamingAssetsPath() + "/" + std::string(name);
}

void DeleteIfExists(const std::string& path) {
  if (engine::File::Exists(path)) engine::File::Delete(path);
}

// Cuts the path at its last slash: "data/bank/a.bytes" creates "data/bank". A path without a
// slash, or with its only slash in front, has no parent to create.
void CreateParentDirectory(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) engine::Directory::CreateDirectory(path.substr(0, slash));
}

// The files a mapped bundle is stored under in the persistent folder, by
// manifest name (the package's mapping file; none when it has none).
std::map<std::string, std::string> PackageBundleMapping() {
  // An entry {"orignName": "a", "newName": "b"} becomes mapping["a"] = "b"; one with an absent or
  // empty name is skipped, and a repeated "orignName" keeps its last "newName". When the parse or
  // an entry throws, the error is logged and the entries read so far are returned.
  std::map<std::string, std::string> mapping;
  const std::string path = PackageFile(Launcher::kMappingFile);
  if (!engine::File::Exists(path)) return mapping;
  try {
    nlohmann::json json = nlohmann::json::parse(engine::File::ReadAllText(path));
    for (const auto& item : json.at("items")) {
      std::string from = item.value("orignName", std::string());
      std::string to = item.value("newName", std::string());
      if (!from.empty() && !to.empty()) mapping[from] = to;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(Qz::Format("Launcher: {0} cannot be read: {1}", Launcher::kMappingFile, e.what()));
  }
  return mapping;
}

}  // namespace

// ---------------------------------------------------------------- statics

void Launcher::SetText(std::string_view text) {
  // Callers may write progress at any time: without a live launcher, or without a label in its
  // scene, the text is dropped.
  Launcher* launcher = Instance.get();
  if (!launcher) return;
  if (engine::Text* label = launcher->tip.get()) label->SetText(std::string(text));
}

bool Launcher::IsReviewPassed() { return engine::File::Exists(PersistentFile(kReviewPassedFile)); }

// The marker's existence is the whole state, its content is empty. It lasts across starts, so
// IsReviewPassed can answer before the SDK bridge is running.
void Launcher::SetBanshuState(bool isReview) {
  const std::string marker = PersistentFile(kReviewPassedFile);
  if (!isReview) {
    if (!engine::File::Exists(marker)) engine::File::WriteAllText(marker, "");
  } else {
    DeleteIfExists(marker);
  }
}

bool Launcher::IsBanShuReview() { return SDKInterface::IsBanShuReview(); }

engine::Component* Launcher::CreateComponent(engine::SceneObject* target, std::string_view componentname) {
  return Main::CreateComponent(target, componentname);
}

// Leaves the image's own art in place unless the review marker exists and the sprite can be
// loaded. The sprite is kept in `formalbg`, so later calls skip the loading. A null `image` still
// fills that cache.
void Launcher::ChangeReviewBg(engine::Image* image) {
  if (!IsReviewPassed()) return;
  if (!formalbg) {
    if (BundleLoader::Instance) {
      // Once a loader exists, the bundle must come through it, and it can serve loads only after
      // its initialisation; an earlier call is logged and changes nothing.
      if (!BundleLoader::initFinished) {
        engine::Log::Error("Call ChangeReviewBg when BundleLoader not finished init");
        return;
      }
      formalbg = BundleLoader::LoadAssetSync<engine::Sprite>(kOverrideResBundle, kFormalBgSprite);
    } else {
      // Before the loader exists the bundle file is opened directly, the persistent copy before
      // the package's.
      std::string path = PersistentFile(kOverrideResBundle);
      if (!engine::File::Exists(path)) path = PackageFile(kOverrideResBundle);
      if (engine::File::Exists(path)) {
        if (auto bundle = engine::AssetBundle::LoadFromFile(path)) {
          formalbg = bundle->LoadAsset<engine::Sprite>(kFormalBgSprite);
          // Unload(false) closes the bundle but keeps the sprite loaded from it alive; with true
          // the cached sprite would be destroyed.
          bundle->Unload(false);
        }
      }
    }
    if (!formalbg) return;
  }
  if (image) image->SetSprite(formalbg);
}

// Order matters: ExtractFile clears the error at each call, so after the loop ExtractEror speaks
// for the last entry alone. A file appended after the banks would take over that role.
std::vector<std::string> Launcher::ExtractList() {
  std::vector<std::string> files = {"Dovrachannel.txt", "login.mp4", "override_Logo.bytes", "Android.manifest",
                                    "Android"};
  for (const auto& bank : MainSound::kBanks)
    files.push_back(std::string(MainSound::kSoundBankFolder) + "/" + bank.file);
  return files;
}

// ---------------------------------------------------------------- scene

Launcher* Launcher::CreateScene() {
  // The component types are registered before the scene is built, because a template names its
  // components by class name.
  Register();
  const std::string path = PackageFile(kSceneFile);
  if (!engine::File::Exists(path)) {
    engine::Log::Error("Launcher: the package has no " + std::string(kSceneFile));
    return nullptr;
  }
  std::string error;
  auto tree = engine::TemplateTree::ParseTemplate(engine::File::ReadAllText(path), &error);
  if (!tree) {
    engine::Log::Error(Qz::Format("Launcher: {0} cannot be read: {1}", kSceneFile, error));
    return nullptr;
  }
  engine::SceneObjectTemplate scene("launcher", std::move(*tree));
  engine::SceneObject* root = engine::Instantiate(scene);
  root->SetName(scene.root().name);
  Launcher* launcher = root->GetComponent<Launcher>();
  // A scene whose root does not carry the component still gets a working launcher.
  if (!launcher) launcher = root->AddComponent<Launcher>();
  return launcher;
}

void Launcher::Register() {
  engine::ComponentRegistry::Register<Launcher>("Launcher");
  Localization::Register();
  // The built-in version, the launcher screen and its extraction error are
  // one start's.
  engine::RegisterStaticReset("Launcher", &ResetStatics, [] {
    return VersionInApk.appVersion.empty() && VersionInApk.resVersion.empty() && !Instance && ExtractEror.empty() &&
           !formalbg;
  });
}

// Resets the same statics that the check in Register tests; a new static belongs in both places.
void Launcher::ResetStatics() {
  VersionInApk = {};
  Instance = {};
  ExtractEror.clear();
  formalbg = nullptr;
}

// ---------------------------------------------------------------- life

void Launcher::Awake() {
  // The folder has to exist before the launcher count is written into it on the next line.
  engine::Directory::CreateDirectory(engine::Application::persistentDataPath());
  engine::File::WriteAllText(PersistentFile(kLauncherCountFile), "0");
  Instance = this;
  // The game's own log is silent in this build; the engine's log stays on.
  Qz::Logger::Init();
  Qz::Logger::SetEnabled(false);
  platform = "Android";
  engine::Log::Info("platform:" + platform + " persistentDataPath:" + engine::Application::persistentDataPath());

  engine::SceneObject* self = gameObject();
  // Objects absent from the scene leave their references empty; SetText and ShowMsgBox check for
  // that.
  msgbox = self->FindChild("msgbox");
  if (engine::SceneObject* label = self->FindChild("tip")) tip = label->GetComponent<engine::Text>();
  if (engine::SceneObject* label = self->Find("msgbox/txt_msg")) txt_msg = label->GetComponent<engine::Text>();
  if (engine::SceneObject* ok = self->Find("msgbox/btn_ok")) {
    if (auto* button = ok->GetComponent<engine::Button>()) button->onClick.AddListener(this, &Launcher::MsgBoxOK);
  }
  if (engine::SceneObject* cancel = self->Find("msgbox/btn_cancel")) {
    if (auto* button = cancel->GetComponent<engine::Button>())
      button->onClick.AddListener(this, &Launcher::MsgBoxCancel);
  }
  if (engine::SceneObject* bg = self->FindChild("bg")) ChangeReviewBg(bg->GetComponent<engine::Image>());
}

void Launcher::Start() { StartRoutine(StartRoutine_()); }

// Keeps the background a square as wide as the canvas, every frame, so it follows a change of
// screen size. The pixel width is divided by the canvas scale to get layout units: 1920 pixels at
// scale 1.5 give a side of 1280.
void Launcher::Update() {
  engine::SceneObject* bg = gameObject()->FindChild("bg");
  if (!bg) return;
  if (auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>())
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  auto* canvas = gameObject()->GetComponent<engine::Canvas>();
  auto* rect = bg->GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return;
  float scale = canvas->scaleFactor();
  // Guard: a canvas not laid out yet has no scale to divide by.
  if (scale == 0) return;
  float side = canvas->pixelRect().width / scale;
  rect->SetSizeDelta({side, side});
}

void Launcher::OnDestroy() {
  engine::Log::Info("Launcher:OnDestroy");
  // Clears the reference only when it still names this object, so a launcher created in the
  // meantime stays registered.
  if (Instance.get() == this) Instance = {};
}

// ---------------------------------------------------------------- start

engine::Routine Launcher::StartRoutine_() {
  engine::Routine prepare = Prepare();
  co_await prepare;
  // Prepare also returns after a failure, with the message box open. This wait then holds the
  // start until a retry started by MsgBoxOK sets the flag.
  std::function<bool()> done = [this] { return extracted; };
  co_await engine::WaitUntil(done);
  engine::DOTween::Init(true, true, engine::LogBehaviour::ErrorsOnly);
  Main::LaunchGame();
  engine::Log::Info("启动完成！！");
}

engine::Routine Launcher::Prepare() {
  // A retry after a failed copy skips this block, since the version is already known.
  if (!versionRead_) {
    engine::Log::Info("Launcher:Start");
    const std::string url = PackageFile(kVersionFile);
    auto request = engine::WebRequest::Get(url);
    engine::Log::Info("wrq:" + url);
    co_await request->SendWebRequest();
    // The package always carries its version; one that cannot be read stops
    // the start in the message box (OK reads it again).
    try {
      if (request->isNetworkError() || request->isHttpError()) throw std::runtime_error(request->error());
      VersionInApk = BundleVersion::Parse(request->text());
      // Set only after the parse succeeded; a failed request or a bad record throws before it, and
      // the next Prepare reads the file again.
      versionRead_ = true;
    } catch (const std::exception& e) {
      ExtractEror = Qz::Format("{0}: {1}", kVersionFile, e.what());
      engine::Log::Error("释放文件错误：" + ExtractEror);
      // The SDK bridge and the texts are started before the box's message is looked up, on this
      // path as on the two in ExtractFiles.
      InitSDKInterface();
      InitTexts();
      ShowMsgBox(Qz::Format(Main::TextOf(kRetryBoxKey), ExtractEror));
      co_return;
    }
  }
  engine::Routine extract = ExtractFiles();
  co_await extract;
}

engine::Routine Launcher::ExtractFiles() {
  const std::string stored = engine::PlayerPrefs::GetString(kVersionInApkKey, "");
  // Both signs must agree. With "1.1" stored and "1.2" in the package the copy runs again, even
  // though the version file exists; a deleted version file forces it even when the versions match.
  if (engine::File::Exists(PersistentFile(kVersionFile)) && stored == VersionInApk.resVersion) {
    engine::Log::Info("资源已经释放过了");
    extracted = true;
    InitSDKInterface();
    InitTexts();
    co_return;
  }

  engine::Log::Info(Qz::Format("{0}->{1}", stored, VersionInApk.resVersion));
  SetText("");
  // Unlike the files of the list, an existing channel file is kept across package versions. A
  // failed write is only logged.
  if (!engine::File::Exists(PersistentFile(SDKInterface::kChannelFile))) {
    try {
      engine::File::WriteAllText(PersistentFile(SDKInterface::kChannelFile), SDKInterface::ReadPackagedChannelText());
    } catch (const std::exception& e) {
      engine::Log::Error(Qz::Format("Launcher: {0} not written: {1}", SDKInterface::kChannelFile, e.what()));
    }
  }

  for (const std::string& file : ExtractList()) ExtractFile(file, true);

  InitSDKInterface();
  InitTexts();

  if (!ExtractEror.empty()) {
    ShowMsgBox(Qz::Format(Main::TextOf(kRetryBoxKey), ExtractEror));
    engine::Log::Error("释放文件错误：" + ExtractEror);
    // `extracted` stays false and neither the version file nor the preference is written, so a
    // restart of the client copies again as well.
    co_return;
  }

  DeleteStaleDownloads();

  CreateParentDirectory(PersistentFile(kVersionFile));
  ExtractFile(kVersionFile, true);

  // Stored after the copies and deletions: a start interrupted earlier finds the old value and
  // repeats them.
  engine::PlayerPrefs::SetString(kVersionInApkKey, VersionInApk.resVersion);
  engine::PlayerPrefs::Save();
  extracted = true;
}

void Launcher::ExtractFile(const std::string& name, bool replace) {
  const std::string target = PersistentFile(name);
  if (!replace && engine::File::Exists(target)) return;
  ExtractEror.clear();
  const std::string source = PackageFile(name);
  engine::Log::Info("正在释放：" + source);
  try {
    // The source is read in full before the target is deleted, so a file the package lacks leaves
    // the existing persistent copy untouched.
    std::vector<uint8_t> bytes = engine::File::ReadAllBytes(source);
    DeleteIfExists(target);
    CreateParentDirectory(target);
    engine::File::WriteAllBytes(target, bytes);
  } catch (const std::exception& e) {
    engine::Log::Warning(Qz::Format("Launcher: {0} not copied: {1}", name, e.what()));
    ExtractEror = e.what();
  }
}

void Launcher::DeleteStaleDownloads() {
  const std::string path = PackageFile(BundleLoader::kManifestBundleName);
  std::shared_ptr<engine::AssetBundle> platformBundle =
      engine::File::Exists(path) ? engine::AssetBundle::LoadFromFile(path) : nullptr;
  std::shared_ptr<engine::AssetBundleManifest> manifest =
      platformBundle ? platformBundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::kAssetName)
                     : nullptr;
  // Without a manifest the list of bundles is unknown: nothing is deleted, and the start goes on.
  if (!manifest) {
    engine::Log::Error(Qz::Format("Launcher: the package's bundle manifest \"{0}\" cannot be read",
                                  BundleLoader::kManifestBundleName));
    if (platformBundle) platformBundle->Unload(true);
    return;
  }
  // Guard: a mapped bundle is downloaded under its new name, which the
  // loader prefers over the package's copy: it goes too, or an older
  // download would shadow the newer package's bundle.
  const std::map<std::string, std::string> mapping = PackageBundleMapping();
  for (const std::string& bundle : manifest->GetAllAssetBundles()) {
    DeleteIfExists(PersistentFile(bundle));
    DeleteIfExists(PersistentFile(bundle + ".manifest"));
    auto mapped = mapping.find(bundle);
    // For a bundle "ui" mapped to "ui_x", four files go: both names, each with its ".manifest". An
    // entry mapped to its own name was handled above.
    if (mapped != mapping.end() && mapped->second != bundle) {
      DeleteIfExists(PersistentFile(mapped->second));
      DeleteIfExists(PersistentFile(mapped->second + ".manifest"));
    }
  }
  // The manifest is an object of this bundle, so its reference is dropped before Unload(true)
  // destroys what was loaded from it.
  manifest.reset();
  platformBundle->Unload(true);
}

void Launcher::InitTexts() { LocalizationData::Init(); }

void Launcher::InitSDKInterface() { SDKInterface::Init(); }

// ---------------------------------------------------------------- message box

void Launcher::ShowMsgBox(std::string_view msg) {
  if (engine::SceneObject* box = msgbox.get()) box->SetActive(true);
  if (engine::Text* text = txt_msg.get()) text->SetText(std::string(msg));
}

// Deleting the version file makes ExtractFiles copy everything again. Only Prepare is started, not
// StartRoutine_: the first StartRoutine_ is still waiting for `extracted`, and a second one would
// launch the game twice.
void Launcher::MsgBoxOK() {
  if (engine::SceneObject* box = msgbox.get()) box->SetActive(false);
  DeleteIfExists(PersistentFile(kVersionFile));
  StartRoutine(Prepare());
}

void Launcher::MsgBoxCancel() {
  if (engine::SceneObject* box = msgbox.get()) box->SetActive(false);
  engine::Application::Quit();
}
