/*
 * Finds the draw window's nodes when it starts and ties six buttons to member handlers. Every path
 * is resolved below the body node, so that one is looked up first.
 */
#include "shop/gacha/WinSnatch.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "shop/gacha/GachaParts.h"

void WinSnatch::Start() {
  MainWin::Start();
  using gachaparts::NodeRef;
  bg = NodeRef(gameObject(), "NormalSale/bg");
  engine::SceneObject* body = bg.get();
  // Template names count from 1 and the array from 0: k = 0 fills props[0] from "Prop1", k = 13
  // fills props[13] from "Prop14". Changing kCellCount needs matching template nodes.
  for (int k = 0; k < kCellCount; ++k)
    props[static_cast<size_t>(k)] = NodeRef(body, "SaleProp/ViewPort/Content/Prop" + std::to_string(k + 1));
  onceBtn = NodeRef(body, "SaleProp/ViewPort/Content/Once");
  quinticBtn = NodeRef(body, "SaleProp/ViewPort/Content/Quintic");
  integralBtn = NodeRef(body, "SaleProp/IntegralBtn");
  diamondBtn = NodeRef(body, "SaleProp/DiamondBtn");
  crystalShopBtn = NodeRef(body, "SaleProp/CrystalShopBtn");
  helpBtn = NodeRef(body, "SaleProp/HelpBtn");
  gachaparts::OnPlainTap(this, onceBtn.get(), [this] { OnOnce(); });
  gachaparts::OnPlainTap(this, quinticBtn.get(), [this] { OnQuintic(); });
  gachaparts::OnPlainTap(this, integralBtn.get(), [this] { OnIntegral(); });
  gachaparts::OnPlainTap(this, diamondBtn.get(), [this] { OnDiamond(); });
  gachaparts::OnPlainTap(this, crystalShopBtn.get(), [this] { OnCrystalShop(); });
  gachaparts::OnPlainTap(this, helpBtn.get(), [this] { OnHelp(); });
}
