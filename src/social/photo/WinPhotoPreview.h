#pragma once
// WinPhotoPreview ("photograph_ui"/"PhotoPreview"): the picture just taken,
// with a flash that fades and a frame that shrinks to 0.8, and three
// buttons. Save writes the picture once into the gallery's "Photos" folder
// (JPEG 100, never replacing a file) and tips -300432 or -300433 (a failed
// save can be retried); share writes "Share.jpg" (JPEG 90) into the share
// folder and hands its gallery address to the SDK once the media store knows
// it; retake opens photo mode when it is not open and closes the preview.
//
// The preview owns the picture it is opened with (a
// std::shared_ptr<engine::PixelTexture2D> parameter) and lets it go when it
// is destroyed.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class PixelTexture2D;
}

class WinPhotoPreview : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPhotoPreview";
  static constexpr const char* kPhotosFolder = "Photos";
  static constexpr const char* kShareName = "Share.jpg";

  std::shared_ptr<engine::PixelTexture2D> texture;
  bool IsSaved = false;
  std::string PhotoName;
  engine::Ref<engine::SceneObject> photoBg, photo, photoMask, Retake, Share, Save;

  void OnInit(std::any param) override;
  void OnSave();
  void OnShare();
  void OnRetake();
  // The gallery folder the saves go to.
  static std::string PhotosFolder();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Flash();
  void ShowSaved(bool saved);
};
