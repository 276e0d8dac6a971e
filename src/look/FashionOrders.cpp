/*
 * Opens the shop's buy panel and hands it an order by named call; a ready-made order takes the
 * same path as one built late.
 */
#include "look/FashionOrders.h"

#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace fashionorders {

void OpenBuyPanel(const char* call, std::any order) {
  OpenBuyPanelThen(call, [order = std::move(order)] { return order; });
}

void OpenBuyPanelThen(const char* call, std::function<std::any()> order) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(kBuyPanelBundle, kBuyPanelAsset, kBuyPanelClass)
      ->SetOpenWindowCallBack(WindowManager::Winopencallback([call, order = std::move(order)](MainWin* win) {
        // The order is built here, so it reflects the state when the panel opens, not when it was
        // requested.
        if (win) win->Invoke(call, order());
      }))
      .SetShowCoverBack(true)
      .Open();
}

}  // namespace fashionorders
