#pragma once
// Photo mode's test stack: the map stack of the world tests (the fake game
// server, the sample package, a logged-in player on the sample world) on the
// client's own registration (App::Register, so the real HUD), the own actor
// on the map, a main camera, a draw hook that stamps each render into the
// target's pixels, and the photo tool's folders in the test's sandbox.

#include <filesystem>
#include <string>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "app/AppRegistration.h"
#include "boot/tools/PhotoTool.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "fixtures/gameserver/MapScript.h"
#include "home/WinHome.h"
#include "protocol/ids/MapIds.h"
#include "social/photo/WinPhotoPreview.h"
#include "social/photo/WinPhotograph.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/MapFixture.h"
#include "support/UiDriver.h"

namespace phototest {

namespace fs = std::filesystem;

class PhotoFixture : public maptest::MapFixture {
 protected:
  static constexpr const char* kResolver = "android.content.ContentResolver";
  static constexpr const char* kMedia = "android.provider.MediaStore$Images$Media";

  void RegisterTypes() override { App::Register(); }

  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(maptest::kWorldMap));
    AddRoleBodies();
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(maptest::kRoleId, 0, 0);
    ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapRoleCreate, create));
    ASSERT_TRUE(Pump([] { return Me() != nullptr; }));
    Model::User::Me->Nick = "Ash";
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(int32_t(1)))
        .SetShowCoverBack(false)
        .Open();
    ASSERT_TRUE(Pump([] { return WinHome::OpenedHome.get() != nullptr; }));
    Step();
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->TipTemplate != nullptr; }));
    album_ = persistentFolder().parent_path() / "DCIM";
    PhotoTool::ALBUM_PATH = album_.string();
    PhotoTool::SHARE_PATH = (persistentFolder().parent_path() / "share").string();
    // The native size the shutter reads back: the screen's, as at start-up.
    kWidth = engine::Screen::width();
    kHeight = engine::Screen::height();
    GraphicSettings::screenOriginWidth = kWidth;
    GraphicSettings::screenOriginHeight = kHeight;
    bridge_->Return("android.media.MediaScannerConnection", "scanFile", {});
    bridge_->Return(bridge_->Activity().ClassName(), "getContentResolver",
                    engine::JavaObject(std::make_shared<engine::JavaInstance>(kResolver, 901)));
    bridge_->Return(kMedia, "EXTERNAL_CONTENT_URI",
                    engine::JavaObject(std::make_shared<engine::JavaInstance>("android.net.Uri", 902)));
    // The media store knows no file and takes none: a share finds no address.
    bridge_->Return(kResolver, "query", engine::JavaObject());
    bridge_->Return(kResolver, "insert", engine::JavaObject());
    if (!engine::Camera::main()) {
      auto* camera = engine::SceneObject::Create("MainCamera");
      camera->SetTag("MainCamera");
      camera->AddComponent<engine::Camera>();
    }
    // Each render stamps its order into the pixel at x = order: red for the
    // main camera, green for any other.
    engine::Camera::SetDrawHook([this](engine::Camera& camera, engine::RenderTexture& into) {
      const bool main = &camera == engine::Camera::main();
      const int x = renders_++;
      if (x < into.pixels().width()) into.pixels().at(x, 0) = main ? engine::Color32{255, 0, 0, 255}
                                                                   : engine::Color32{0, 255, 0, 255};
    });
  }
  void TearDown() override {
    engine::Camera::SetDrawHook(nullptr);
    PhotoTool::ALBUM_PATH = PhotoTool::kDefaultAlbum;
    PhotoTool::SHARE_PATH = PhotoTool::kDefaultSharePath;
    MapFixture::TearDown();
  }

  static Player* Me() { return CharacterManager::Singleton().myCharacter.get(); }
  static WinPhotograph* Photo() {
    return dynamic_cast<WinPhotograph*>(WindowManager::Instance()->GetWindow(WinPhotograph::kClassName));
  }
  static WinPhotoPreview* Preview() {
    return dynamic_cast<WinPhotoPreview*>(WindowManager::Instance()->GetWindow(WinPhotoPreview::kClassName));
  }
  // Photo mode as the HUD's photo button opens it, with its overlay arrived.
  WinPhotograph* OpenPhoto(bool waitForOverlay = true) {
    WinHome::OpenedHome->ClickPhoto();
    if (!Pump([] { return Photo() != nullptr; })) return nullptr;
    StepFrames(2);
    if (waitForOverlay && !Pump([] { return Photo() && Photo()->OverlayReady(); })) return nullptr;
    return Photo();
  }
  bool Tap(MainWin* window, const std::string& path) {
    engine::SceneObject* node = window ? window->gameObject()->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node && ui().Tap(node);
  }
  // The preview over photo mode after a shutter tap.
  WinPhotoPreview* Shoot() {
    if (!Tap(Photo(), "Root/TabGroup/TakePhoto")) {
      engine::SceneObject* shutter = Photo() ? Photo()->gameObject()->Find("Root/TabGroup/TakePhoto") : nullptr;
      auto at = shutter ? engine::testing::UiDriver::ScreenPointOf(shutter) : std::nullopt;
      engine::SceneObject* top = at ? engine::testing::UiDriver::ObjectAt(*at) : nullptr;
      std::string path;
      for (engine::SceneObject* n = top; n; n = n->parent()) path = n->name() + "/" + path;
      ADD_FAILURE() << "the shutter is covered by " << path << " at " << (at ? at->x : -1) << "," << (at ? at->y : -1)
                    << " active " << (shutter && shutter->activeInHierarchy());
      return nullptr;
    }
    Pump([] { return Preview() != nullptr; });
    StepFrames(2);
    return Preview();
  }
  std::vector<fs::path> FilesIn(const fs::path& folder) const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path album_;
  int renders_ = 0;
  int kWidth = 0, kHeight = 0;
};

}  // namespace phototest
