#pragma once
// WinMysteryShopItemInforSingle: the store's purchase dialog
// ("mysteryshop_ui"/"ToolStoreItem", with cover), opened with one store row
// (a std::shared_ptr<Config::StoreShopData> copy whose buy_num holds the
// purchases left). It shows the item, the player's stock and balance, a
// count from 1 up to the bound (min(99, balance / unit price), for a
// limited row at most its purchases left) and the total; camp rows are
// priced with the player's camp discount. Buy sends the store purchase
// with the total as the client reckoned it and closes at once; a short
// balance asks instead, and OK opens the recharge centre for diamonds or the
// get-way window of the cost item. A row whose limit is used up, or above
// the player's level, shows a label instead of the buying controls.
// Whenever the main window focus changes the dialog redraws with count 1.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct StoreShopData;
}
class NDCShop;

class WinMysteryShopItemInforSingle : public MainWin {
 public:
  static constexpr const char* kClassName = "WinMysteryShopItemInforSingle";
  static void Register();

  void OnInit(std::any param) override;
  // Draws the dialog for the row's item and resets the count to 1.
  void Init(int32_t itemId);

  void OnMinus();
  void OnPlus();
  void OnSlider(float value);
  void OnMax();
  void OnMin();
  void OnBuy();

  // --- For the tests ---
  int32_t count() const { return m_CurrentCount; }
  int32_t max() const { return max_; }
  int64_t balance() const { return currCoin; }
  int64_t total() const { return currCost; }
  int32_t bound() const { return bound_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnFocusChanged();
  void Bind();
  void UpdateCost();
  void Redraw(bool countOverBound);
  void ShowMaxMin(bool showMin);
  bool Limited() const;

  std::shared_ptr<Config::StoreShopData> data;
  int32_t m_CurrentCount = 1;
  int32_t max_ = 0;
  int32_t bound_ = 0;
  int32_t unitPrice_ = 0;
  int64_t currCoin = 0;
  int64_t currCost = 0;
  int32_t ToolID = 0;
  bool bound_once_ = false;
  engine::Ref<NDCShop> mNDCShop;
  MessengerListener _listener;
};
