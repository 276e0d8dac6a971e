#pragma once
// WinBuyToolShortcut: the quick purchase of a missing consumable
// ("shop_ui"/"ToolDetail", no cover), opened with {item id, store kind} (a
// std::vector<int32_t>) by the capture window when the chosen ball is used
// up and by the dungeon's sweep. It shows the store row of that item in
// that store kind (the first in table order): icon, name, held count,
// description, the price before discount and the price shown, and a count
// from 0 to 999. Buy checks gold and diamonds against the table amount
// (not a camp row's discounted price) times the count and sends the store purchase (itemCoin left 0); the
// window stays open and closes on "BuyComplate" (a shop-item purchase made
// anywhere succeeded) or on its mask. An item without a row in the store
// kind shows its name and "-" prices, and Buy does nothing.
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct StoreShopData;
}
class NDCShop;

class WinBuyToolShortcut : public MainWin {
 public:
  static constexpr const char* kClassName = "WinBuyToolShortcut";
  static constexpr int32_t kMaxCount = 999;
  static void Register();

  WinBuyToolShortcut();

  void OnInit(std::any param) override;
  void InitToolDetail(int32_t id);
  void SetDefault(int32_t id) { InitToolDetail(id); }

  void MinusCount();
  void Plug();
  void Min();
  void Max();
  void BuyCount() {}
  void Buy();
  void BuyComplate();

  // --- For the tests ---
  int32_t count() const { return m_CurrentCount; }
  int32_t toolId() const { return ToolID; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Config::Ptr<Config::StoreShopData> Row() const;
  void WriteCount();
  void ShowMaxMin(bool showMin);

  int32_t m_CurrentCount = 1;
  int32_t ToolID = 0;
  int32_t ID = 0;
  int32_t shop_type = 0;
  bool started_ = false;
  engine::Ref<NDCShop> mNDCShop;
};
