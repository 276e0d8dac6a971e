#pragma once
// WinPlug: a page-like sub-window attached to a host window (MainWin). It
// knows its host (parentWin) and leaves the host's list when it closes. A
// plug-in's own Close replaces WinBase::Close: it does not release a screen
// capture, it runs once, tells the host and destroys the plug-in's object at
// the end of the frame. A plug-in under its host's node disappears with the
// host without its own close.
//
// Threads: main thread only.

#include <any>

#include "engine/core/Ref.h"
#include "ui/windows/WinBase.h"

class MainWin;

class WinPlug : public WinBase {
 public:
  WinPlug() = default;
  WinPlug(const WinPlug& other) : WinBase(other) {}

  engine::Ref<MainWin> parentWin;
  bool close_flag = false;

  // Base: nothing.
  virtual void OnInit(std::any param);
  // Moves the plug-in's node under `tran`, keeping its world placement.
  virtual void SetParent(engine::SceneObject* tran);
  // The plug-in's close (once).
  void Close() override;
};
