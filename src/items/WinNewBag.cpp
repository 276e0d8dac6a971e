#include "items/WinNewBag.h"

#include <any>
#include <vector>

#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

void WinNewBag::Open(Type_open type) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow<WinNewBag>("bag_ui", "NewBag")
      ->SetParam(std::vector<std::any>{type})
      .SetShowCoverBack(true)
      .SetFullScreen(true)
      .Open();
}
