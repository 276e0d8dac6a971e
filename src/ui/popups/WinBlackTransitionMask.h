#pragma once
// WinBlackTransitionMask: blacks the screen out while the player is moved
// (transfer gates, ferries, teleports). Opened from teleport_ui /
// BlackTransitionMask on IndependentUI without the cover, with the
// parameter none or {autoNavigate (bool)[, startBlack (bool)]} and an open
// callback that sets _ConfirmCallback (it runs inside the opening, before
// the window's first frame).
//
// Timeline from the first frame: fade to black over 0.6 s; at 0.6 s the
// opener's callback runs with the auto-navigate flag (the scene changes
// unseen); from 1 s it lifts to half over 0.5 s; just after 1.5 s it closes.
// Starting black, the callback runs at once, the screen stays black and the
// window closes just over 0.5 s later. On the frame after the first one a
// full memory clean-up runs (the start-up layer's hook).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class CanvasGroup;
}

class WinBlackTransitionMask : public MainWin {
 public:
  using ConfirmCallBack = engine::Delegate<void(bool)>;

  static constexpr float kBlackAt = 0.6f;
  static constexpr float kLiftAt = 1.0f;
  static constexpr float kCloseAfter = 1.5f;

  // The full memory clean-up (Main.DoGC). Stays: Main lies above the
  // windows; the client installs it.
  static inline std::function<void()> doGC;

  WinBlackTransitionMask() = default;
  WinBlackTransitionMask(const WinBlackTransitionMask& other) : MainWin(other) {}

  bool _isAutoNavigate = false;
  float _lastTime = 0;
  bool _isStartBlack = false;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  ConfirmCallBack _ConfirmCallback;
  int64_t startFrame = 0;

  void Close() override;
  void OnInit(std::any param) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Confirm();
};
