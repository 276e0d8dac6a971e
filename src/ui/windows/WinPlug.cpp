/*
 * Makes a plug-in's close run once: the flag is set first, then the host is told, and last the
 * object is destroyed.
 */
#include "ui/windows/WinPlug.h"

#include "engine/core/SceneObject.h"
#include "ui/windows/MainWin.h"

void WinPlug::OnInit(std::any param) { (void)param; }

void WinPlug::SetParent(engine::SceneObject* tran) { gameObject()->SetParent(tran, true); }

void WinPlug::Close() {
  if (close_flag) return;
  close_flag = true;
  if (MainWin* host = parentWin.get()) host->CloseWinPlug(this);
  engine::Destroy(gameObject());
}
