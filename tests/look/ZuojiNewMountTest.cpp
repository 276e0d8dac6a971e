// A mount gained while the shop shows it: the HUD's new-mount reaction has
// the shop's current mount cell refresh, so the detail panel trades its buy
// button for the ride button and the cell gets its owned label.

#include <gtest/gtest.h>

#include "MountsFixture.h"
#include "look/FashionDetialAdpter.h"
#include "shop/center/WinShop.h"

namespace looktest {
namespace {

class ZuojiNewMountTest : public MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    // The sample mounts' models are named, not numbered; the shop's preview
    // logs that it cannot show them.
    AllowError("不是单位编号");
  }
  WinShop* OpenShop(int32_t mount) {
    manager()
        .CreateWindow("shop_ui", "Shop", WinShop::kClassName)
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{int32_t{2}, mount}))
        .Open();
    WinShop* shop = nullptr;
    Pump([&] { return (shop = dynamic_cast<WinShop*>(manager().GetWindow(WinShop::kClassName))) && !shop->Zuoji.empty(); });
    StepFor(1.2);
    return shop;
  }
  static bool Shown(FashionDetialAdpter* detail, const char* button) {
    engine::SceneObject* node = detail->gameObject()->Find(std::string("Zuoji/BuyOrQicheng/") + button);
    return node && node->activeSelf();
  }
};

TEST_F(ZuojiNewMountTest, AMountGainedWhileTheShopShowsItLosesItsBuyButton) {
  Give({kDiamondMount}, kDiamondMount, 1, 0);
  WinShop* shop = OpenShop(kGoldMount);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(ZuojiItem::CurrentCell);
  ASSERT_EQ(ZuojiItem::CurrentCell->MountsContent()->Mounts_id, kGoldMount);
  FashionDetialAdpter* detail = shop->fashionDetialAdpter();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(Shown(detail, "Buy"));
  EXPECT_FALSE(Shown(detail, "Qicheng"));

  ASSERT_TRUE(mounts_->Push(kGoldMount, 1, false));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGetNewMount") != nullptr; })) << "the HUD's reaction";
  EXPECT_FALSE(Shown(detail, "Buy"));
  EXPECT_TRUE(Shown(detail, "Qicheng"));
  EXPECT_EQ(ZuojiItem::CurrentCell->Wear()->GetComponent<engine::Text>()->text(), "-300140");
}

}  // namespace
}  // namespace looktest
