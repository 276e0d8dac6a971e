#include "actors/MapBlackMask.h"

#include <memory>

#include "ui/popups/WinBlackTransitionMask.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

void MapBlackMask::Open(std::function<void(bool)> confirm, std::function<void(MainWin*)> opened) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow<WinBlackTransitionMask>(BundlePath::teleport_ui, MainWinFile::BlackTransitionMask);
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(confirm));
  info->SetLayer(WindowManager::WindowLayer::IndependentUI)
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([shared, opened](MainWin* win) {
        if (auto* mask = dynamic_cast<WinBlackTransitionMask*>(win))
          mask->_ConfirmCallback = WinBlackTransitionMask::ConfirmCallBack([shared](bool autoNavigate) {
            if (*shared) (*shared)(autoNavigate);
          });
        if (opened) opened(win);
      }));
  info->Open();
}
