#pragma once
// The appearance and tool shop ("shop_ui"/"Shop") opened as the app
// registers it, over the fashion centre's fixture.

#include <any>
#include <vector>

#include "look/FashionCenterFixture.h"
#include "look/ShopFashionItem.h"
#include "shop/center/WinShop.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {

class ShopWindowFixture : public FashionCenterFixture {
 protected:
  void SetUp() override {
    FashionCenterFixture::SetUp();
    if (HasFatalFailure()) return;
    // The sample mounts' models are named, not numbered; the preview logs
    // that it cannot show them.
    AllowError("不是单位编号");
  }
  // The shop without the cover, with `param` when given, once it is open.
  WinShop* OpenShop(std::vector<std::any> param = {}) {
    auto info = manager().CreateWindow(BundlePath::shop_ui, MainWinFile::Shop, WinShop::kClassName);
    info->SetShowCoverBack(false);
    if (!param.empty()) info->SetParam(std::any(param));
    info->Open();
    WinShop* shop = nullptr;
    if (!Pump([&] { return (shop = dynamic_cast<WinShop*>(manager().GetWindow(WinShop::kClassName))) != nullptr; }))
      return nullptr;
    StepFrames(1);
    return shop;
  }
};

}  // namespace looktest
