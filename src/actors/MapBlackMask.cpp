/*
 * Both overloads of Open end in OpenMask, which configures the mask window and opens it; they
 * differ only in whether a parameter goes along.
 */
#include "actors/MapBlackMask.h"

#include <any>
#include <memory>
#include <vector>

#include "ui/popups/WinBlackTransitionMask.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {
void OpenMask(std::function<void(bool)> confirm, std::function<void(MainWin*)> opened, const std::any* param) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow<WinBlackTransitionMask>(BundlePath::teleport_ui, MainWinFile::BlackTransitionMask);
  if (param) info->SetParam(*param);
  // The callbacks run after OpenMask may have returned; the shared pointer keeps one confirm
  // object alive for both nested lambdas.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(confirm));
  info->SetLayer(WindowManager::WindowLayer::IndependentUI)
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([shared, opened](MainWin* win) {
        if (auto* mask = dynamic_cast<WinBlackTransitionMask*>(win))
          mask->_ConfirmCallback = WinBlackTransitionMask::ConfirmCallBack([shared](bool autoNavigate) {
            // An empty confirm is allowed: calling an empty std::function would throw.
            if (*shared) (*shared)(autoNavigate);
          });
        // Runs after the confirm callback is in place, so `opened` meets a window that is already
        // wired.
        if (opened) opened(win);
      }));
  info->Open();
}
}  // namespace

void MapBlackMask::Open(std::function<void(bool)> confirm, std::function<void(MainWin*)> opened) {
  OpenMask(std::move(confirm), std::move(opened), nullptr);
}

void MapBlackMask::Open(std::function<void(bool)> confirm, std::function<void(MainWin*)> opened, bool autoNavigate,
                        bool startBlack) {
  // The order in the vector matters: auto-navigate first, start black second, each held as a bool.
  const std::any param(std::vector<std::any>{autoNavigate, startBlack});
  OpenMask(std::move(confirm), std::move(opened), &param);
}
