#pragma once
// WinShopCrystal: the crystal shop ("shop_ui"/"ShopCrystal"), opened from
// the lucky draw. Two tabs of goods read from the store table alone: the
// acme store (31), paid in acme crystals (10050401), and the time store
// (32), paid in time crystals (10050402). A cell opens the store's purchase
// dialog when the player can pay or the row's limit is used up; otherwise
// the time store tips and the acme store offers the way back to the draw
// (or to recharge for rows paid in diamonds). The crystal counter follows
// the bag.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
}
namespace Config {
struct StoreShopData;
}
namespace Pb {
class BagItemChange_Notify;
}
class NDCBag;

class WinShopCrystal : public MainWin {
 public:
  static constexpr const char* kClassName = "WinShopCrystal";
  enum StoreType : int32_t { AcmeStore = 31, TimeStore = 32 };
  static constexpr int32_t kAcmeCrystal = 10050401, kTimeCrystal = 10050402;

  static void Register();

  WinShopCrystal();

  void RecBagItemChangeNotify(const Pb::BagItemChange_Notify& notice);
  void OnClickAcmeStore();
  void OnClickTimeStoreBtn();
  void OnOpenBuyItem(engine::SceneObject* cell);

  // --- For the tests ---
  int32_t flag() const { return _flag; }
  std::vector<engine::SceneObject*> Cells() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitShop(const Config::Rows<Config::StoreShopData>& rows);
  void FillCell(engine::SceneObject* cell, const Config::StoreShopData& row);
  void UpdateGoodNum();
  void SwitchTab(int32_t flag);
  void ShortageAction(std::shared_ptr<Config::StoreShopData> row);

  engine::Ref<NDCBag> _NDCBag;
  Config::Rows<Config::StoreShopData> _acmeStoreData, _timeStoreData;
  int32_t _flag = 1;
  std::vector<engine::Ref<engine::SceneObject>> _goList;
  engine::Ref<engine::SceneObject> _normalSale, _selectImg, _orgImg, _acmeImg, _timeImg, _icon, _number, _acmeBtn,
      _timeBtn, _content, _template, _close;
};
