#include "items/WinBag.h"

#include "engine/core/ComponentRegistry.h"
#include "items/WinNewBag.h"
#include "ui/windows/WindowManager.h"

void BagWindow::Register() {
  engine::ComponentRegistry::Register<WinNewBag>("WinNewBag");
  engine::ComponentRegistry::Register<WinBag>("WinBag");
}

void WinBag::Awake() {
  BagWindow::Awake();
  WindowManager::ShowLeftBlack();
}

void WinBag::OnDestroy() {
  WindowManager::HideLeftBlack();
  BagWindow::OnDestroy();
}
