#pragma once
// WinNewBag: the bag window ("bag_ui"/"NewBag") with three tabs: Goods (the
// shared goods page, BagWindow.h), Alchemy (the page "bg/mid/AlchemyType")
// and Fashion (the fashion centre "WinFashionCenter", attached to
// "bg/FashionCenter" by its class name and reached by named calls).
// Opened with [Type_open] by the HUD's backpack button, the player panel's
// fashion button and jump links of type 36; a link to an open bag only
// switches its tab ("ShowInitBagFunc"). In publication review only the
// Goods tab exists.
//
// The tip slides in to local Y -25 and out to 700; the closing routine
// slides it to 694 and closes the window 0.5 s after it starts.
//
// Threads: main thread only.

#include <any>

#include "engine/core/RoutineFwd.h"
#include "items/BagWindow.h"

class WinNewBag : public BagWindow {
 public:
  static constexpr const char* kRuleText = "-1004312";
  // The filter labels' text ids, in filter order.
  static constexpr const char* kFilterTexts[4] = {"-100342", "-100329", "-100400", "-200049"};

  WinNewBag() = default;
  WinNewBag(const WinNewBag& other) : BagWindow(other) {}

  Type_open curr_Type_open = Type_open::Goods;

  // Opens the bag on that tab over the current windows.
  static void Open(Type_open type);

  // [Type_open] (or [int]); none keeps Goods.
  void OnInit(std::any param) override;
  void OnInitCurrency() override;
  // Shows a tab and (re)loads it; values other than 0, 1, 2 do nothing.
  void ShowInitBagFunc(int type);
  Type_open OpenType() const { return curr_Type_open; }
  void WinClose() override;

  engine::Ref<engine::SceneObject> goodsTab, alchemyTab, fashionTab, goodsPage, alchemyPage, fashionBody, ruleBtn,
      horn;

 protected:
  void Awake() override;
  void Start() override;

  std::string GridRootPath() const override;
  std::string FilterRootPath() const override;
  bool WithChoiceChest() const override { return true; }
  void InitTipBtnShow(const Model::ItemPtr& item) override;
  void ShowMessageTips(bool have) override;
  void Reload() override { ShowInitBagFunc(static_cast<int>(curr_Type_open)); }
  void ChooseUseByKind(const Model::ItemPtr& item) override;
  bool UseAlchemyItem(int32_t type2) override;
  void OnTipShown() override { ShowMessageTips(true); }

 private:
  void ShowTabLooks(engine::SceneObject* tab, bool on);
  void OpenRuleDic();
  engine::Routine Closing();
  bool closing_ = false;
};
