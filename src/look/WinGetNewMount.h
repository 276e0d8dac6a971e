#pragma once
// WinGetNewMount: the short show that greets a newly gained permanent mount
// ("getreward_ui"/"GetNewMount", opened by the HUD). It shows the last mount
// of the container's list: its name, its ride-speed bonus and its model,
// while the panels move in over 1.95 s; confirm closes it, share only tips.
//
// The first-mount guide waits for "WinGetNewMountClose": the window's own
// Close (confirm) broadcasts it; a close by the window framework does not.
// An empty mount list leaves nothing to show: the window closes at once
// (logged).
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Ref.h"
#include "net/EventKey.h"
#include "ui/windows/MainWin.h"

class NDCMounts;

class WinGetNewMount : public MainWin {
 public:
  static constexpr const char* kClassName = "WinGetNewMount";
  static constexpr EventKey<> kClosedEvent{"WinGetNewMountClose"};

  static void Register();

  void Init();
  void MoveEffect();
  void DisplayMountModel(int32_t id);
  void ClickConfirm();
  void ClickShare();
  void Close() override;
  void ModelCameraActive(bool active);
  void ShopCameraActive(bool) {}

  int32_t ShownMount() const { return _shown; }
  // The preview camera (the model loader lifts it out of the window); none once gone.
  engine::SceneObject* ModelCamera() const { return _mountModelCamera.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void DestroyCamera();

  engine::Ref<NDCMounts> _NDCMounts;
  engine::Ref<engine::SceneObject> _confirm_Btn, _share_Btn, _mountNameText, _rideEffectText, _bg, _left, _right, _down,
      _border, _model, _mountModelCamera;
  int32_t _shown = 0;
};
