/*
 * Registers the component by name and, on each enable, asks the window manager for the window;
 * with no window manager yet, the enable does nothing.
 */
#include "boot/update/OpenChooseWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

void OpenChooseWindow::Register() { engine::ComponentRegistry::Register<OpenChooseWindow>("OpenChooseWindow"); }

void OpenChooseWindow::OnEnable() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::choose_ui, MainWinFile::Choose, "WinChoose")->SetShowCoverBack(false).Open();
}
