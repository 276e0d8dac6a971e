/*
 * Shows the captured picture and turns its three buttons into a gallery save, a share or another
 * photo. OnInit takes the picture, Start finds the nodes and builds the sprite over it, and the
 * button handlers work on that same texture until OnDestroy lets it go. IsSaved follows the result
 * of the last save, so the save button keeps acting until one succeeds and does nothing
 * afterwards.
 */
#include "social/photo/WinPhotoPreview.h"

#include "boot/tools/PhotoTool.h"
#include "boot/tools/ShareTool.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/system/DateTime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "social/photo/PhotoParts.h"
#include "social/photo/WinPhotograph.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::Show;

}  // namespace

std::string WinPhotoPreview::PhotosFolder() { return PhotoTool::ALBUM_PATH + "/" + kPhotosFolder; }

void WinPhotoPreview::OnInit(std::any param) {
  // The parameter must hold this very shared_ptr type, as OnTakePhoto passes it. Another type or a
  // null picture leaves texture empty, and save and share then return at once.
  if (auto* picture = engine::ParamCast<std::shared_ptr<engine::PixelTexture2D>>(&param); picture && *picture)
    texture = *picture;
}

void WinPhotoPreview::Start() {
  MainWin::Start();
  IsSaved = false;
  engine::SceneObject* root = gameObject();
  photoBg = engine::Ref<engine::SceneObject>(Child(root, "PhotoBg"));
  photo = engine::Ref<engine::SceneObject>(Child(root, "PhotoBg/Photo"));
  photoMask = engine::Ref<engine::SceneObject>(Child(root, "PhotoBg/Photo/Mask"));
  Retake = engine::Ref<engine::SceneObject>(Child(root, "Menue/ReTake"));
  Share = engine::Ref<engine::SceneObject>(Child(root, "Menue/Share"));
  Save = engine::Ref<engine::SceneObject>(Child(root, "Menue/Save"));
  ShowSaved(false);
  if (engine::SceneObject* frame = photoBg.get()) engine::DOScale(frame, engine::Vector3{0.8f, 0.8f, 1}, 0.5f);
  StartRoutine(Flash());
  if (engine::SceneObject* node = photo.get(); node && texture) {
    if (auto* image = node->GetComponent<engine::Image>()) {
      engine::SpriteData whole;
      // The sprite covers the picture pixel for pixel: a 1920 by 1080 texture gives the rect (0,
      // 0, 1920, 1080).
      whole.rect = engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
      whole.pivot = {0, 0};
      image->SetSprite(std::make_shared<engine::Sprite>(texture->name(), texture, whole));
    }
  }
  const auto click = engine::EventTriggerType::PointerClick;
  engine::Ref<WinPhotoPreview> self(this);
  AddEventCallBack(Retake.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) { OnRetake(); }),
                   UIType::CommonButton);
  AddEventCallBack(Share.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) { OnShare(); }),
                   UIType::CommonButton);
  AddEventCallBack(Save.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) { OnSave(); }),
                   UIType::CommonButton);
  // The name is taken once, when the preview opens, so a retry after a failed save uses the same
  // name rather than the time of the later click.
  const engine::DateTime now = engine::DateTime::Now();
  PhotoName = PhotoTool::PhotoName(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
}

engine::Routine WinPhotoPreview::Flash() {
  // The mask holds for 0.3 s and then fades over 0.5 s, so the flash is gone about 0.8 s after
  // Start.
  const engine::WaitForSeconds wait(0.3f);
  co_await wait;
  engine::SceneObject* mask = photoMask.get();
  if (auto* image = mask ? mask->GetComponent<engine::Image>() : nullptr) engine::DOFade(image, 0, 0.5f);
}

void WinPhotoPreview::ShowSaved(bool saved) {
  Show(Child(Save.get(), "NotSave"), !saved);
  Show(Child(Save.get(), "Saved"), saved);
}

void WinPhotoPreview::OnSave() {
  if (IsSaved || !texture) return;
  const bool saved = PhotoTool::SavePhoto(*texture, PhotoName, PhotosFolder());
  templateparts::Tip(saved ? PhotoTool::kTipSaved : PhotoTool::kTipSaveFailed, 5);
  IsSaved = saved;
  ShowSaved(saved);
}

void WinPhotoPreview::OnShare() {
  if (!texture) return;
  const std::string path = PhotoTool::SaveImage(*texture, kShareName, PhotoTool::SHARE_PATH);
  if (path.empty()) return;
  StartRoutine(ShareTool::ShareImage(path));
}

void WinPhotoPreview::OnRetake() {
  WindowManager* manager = WindowManager::Instance().get();
  // Photo mode that is still open under the preview is kept, not opened twice; closing the preview
  // is then enough to return to it.
  if (manager && !manager->GetWindow(WinPhotograph::kClassName)) {
    auto info = manager->CreateWindow(BundlePath::photograph_ui, MainWinFile::Photograph, WinPhotograph::kClassName);
    info->SetShowCoverBack(false);
    info->Open();
  }
  Close();
}

void WinPhotoPreview::OnDestroy() {
  // The image's sprite also holds the texture, so resetting the member alone would leave the
  // picture in memory for as long as that sprite lives.
  if (engine::SceneObject* node = photo.get())
    if (auto* image = node->GetComponent<engine::Image>()) image->SetSprite(nullptr);
  texture.reset();
  MainWin::OnDestroy();
}
