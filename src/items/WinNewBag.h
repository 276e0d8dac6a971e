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
// The Alchemy page (WinNewBagAlchemy.cpp) lists the synthesis sections the
// server keeps for the player under their main types: a main button folds
// its section buttons out, a second click on it folds them in, a third out
// again. The chosen section shows its compose panel (product, materials,
// cost, level bar, remaining count, synthesise once or up to ten times) or,
// while locked, its unlock panel; its product fills the item tip. Requests
// go through the alchemy controller (found by its NDCType); the three
// request buttons share one 0.1 s throttle. Every reload rebuilds the
// catalogue and reopens the chosen type and section by name; a Goods load
// forgets them. A locked section without unlock materials asks to be
// unlocked every time its panel is shown.
//
// Threads: main thread only.

#include <any>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/RoutineFwd.h"
#include "items/BagWindow.h"

namespace Config {
struct GoldSmelt;
}
namespace Model {
class GoldSmeltSectionData;
}
namespace Pb {
class Synthes_Resp;
}

class WinNewBag : public BagWindow {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int> kShowInitBagFunc{"ShowInitBagFunc"};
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

  // --- Alchemy page ---
  static constexpr float kRequestGap = 0.1f;
  static constexpr int32_t kCritMultiplier = 2;
  static constexpr float kEffectSeconds = 2;
  static constexpr float kCritSeconds = 1;
  static constexpr const char* kCostText = "-300805";
  static constexpr const char* kRemainText = "-300721";
  static constexpr const char* kSeveralText = "-300804";
  static constexpr const char* kHelpText = "-300720";
  static constexpr const char* kLevelNeedText = "-1000023";
  static constexpr const char* kUnlockText = "-1000236";
  static constexpr const char* kCritText = "-100113";

  using Objects = std::vector<engine::Ref<engine::SceneObject>>;
  Objects Main_left_list;
  std::map<std::string, Objects> Main_left_dic;
  engine::Ref<engine::SceneObject> curr_main_Tran, curr_child_Tran;
  std::string curr_main_Tran_name, curr_child_Tran_name, lastSelectName;
  bool firstOnclickALMainType = false;
  Objects costItems;
  double delayTime = -1;

  void ShowALLeftCatalog();
  void ShowInitALUI() { ShowALLeftCatalog(); }
  void OnclikALMainType(engine::SceneObject* button);
  void OnClickALChilderType(engine::SceneObject* button);
  void ShowALRightCompose(const Model::GoldSmeltSectionData* section);
  void CleanChild(engine::SceneObject* parent, int first);
  void ShowHCFX();
  void ShowCriticalHit(int32_t multiplier);
  void ResGoldSmeltSynthes(const Pb::Synthes_Resp& answer);
  void ResGoldSmeltUnlock();
  // The chosen section button's name ("" when none).
  const std::string& ChosenSection() const { return curr_child_Tran_name; }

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
  void OnGoodsLoadStarts() override;

 private:
  void ShowTabLooks(engine::SceneObject* tab, bool on);
  void OpenRuleDic();
  engine::Routine Closing();

  void FindAlchemyParts();
  void ShowComposePanel(const Model::GoldSmeltSectionData& section, const Config::GoldSmelt& row);
  void ShowUnlockPanel(const Model::GoldSmeltSectionData& section, const Config::GoldSmelt& row);
  void BindTipCell(engine::SceneObject* cell, int32_t itemId);
  // The throttle shared by the request buttons: false within 0.1 s of the
  // last accepted click.
  bool AcceptRequestClick();
  void SendSynthes(int32_t group, int32_t num);
  void SendUnlock(int32_t group);
  void PlayEffect(engine::SceneObject* cell, const char* asset);
  engine::Ref<engine::SceneObject> alchemyItems_, mainTemplate_, childTemplate_, compose_, lock_, unlockItems_,
      unlockTemplate_, critPos_, critTemplate_;
};
