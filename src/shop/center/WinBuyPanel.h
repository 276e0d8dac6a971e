#pragma once
// WinBuyPanel: the confirmation of a fashion, decoration or gift purchase
// ("shop_ui"/"BuyPanle", with cover). The appearance pages open it and hand
// it their order by named call ("InitPanel", "InitBuyDecoratePanel",
// "InitGiftFashion"). One row (BuyItem) per article, each with its time
// option (7, 14, 30 days or permanent); Buy sums the chosen prices per
// currency, checks gold and diamonds and sends the purchase, then closes.
// Cancelling a fashion row takes only its own body part out of the try-on
// map, and the panel closes when the map is empty: clothes covering two
// parts leave a panel without rows, whose Buy sends a purchase with no
// entries and closes.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
}
namespace fashionorders {
struct FashionBuyOrder;
struct DecorateBuyOrder;
struct FashionGiftOrder;
}  // namespace fashionorders
class NDCShop;
class WinBuyPanel;

// One article of the buy panel.
class BuyItem : public MainWin {
 public:
  enum TimeOption : int32_t { Seven = 1, Fourteen = 2, Thirty = 3, Forever = 4 };

  void SetInfo(WinBuyPanel* panel, int32_t type, int32_t id, int32_t key);
  // A click on one of the five buttons.
  void UpdataSelect(engine::SceneObject* button);
  void SetTimeLimit(engine::SceneObject* button);
  void SetGroupButtonOnSelect(engine::SceneObject* button);

  int32_t ID = 0;
  int32_t Key = 0;
  int32_t TimeLimit = Seven;
  // Currency (1 gold, 2 diamonds) and price of the chosen option.
  std::pair<int32_t, int32_t> Money{0, 0};
  int32_t buyType = 0;
  bool isOnlyForever = false;

 private:
  void Init();
  void ShowPrice(int32_t price);

  engine::Ref<WinBuyPanel> panel_;
  bool inited_ = false;
  engine::Ref<engine::SceneObject> mBord, mIcon, Name, Price, OriginalPrice, CurrentPrice, mTimeDes, SevenBtn, FourteenBtn,
      ThirtyBtn, ForeverBtn, CancelBtn, CurrentSelect;
};

class WinBuyPanel : public MainWin {
 public:
  static constexpr const char* kClassName = "WinBuyPanel";
  enum BuyType : int32_t { Fashion = 0, Decorate = 1, Gift = 2 };
  static constexpr float kRowWidth = 150, kFifthRowWidth = 80;

  static void Register();

  WinBuyPanel();

  void InitPanel(const fashionorders::FashionBuyOrder& order);
  void InitBuyDecoratePanel(const fashionorders::DecorateBuyOrder& order);
  void InitGiftFashion(const fashionorders::FashionGiftOrder& order);
  void OnBuy();
  void UpdataPanelWidth();
  bool IsMoneyEnough(int64_t Coins, int64_t Diamonds);

  // What a row's cancel does to the panel.
  void RemoveRow(BuyItem* row);
  // A fashion row's option changed while the panel is open.
  void SetOption(int32_t key, int32_t id, int32_t option);

  // --- For the tests ---
  float width() const;
  int32_t buyType() const { return _buyType; }
  int64_t friendId() const { return friendID; }
  size_t rows() const { return _money.size(); }
  const std::map<int32_t, std::pair<int32_t, int32_t>>& hadTryFashionId() const { return HadTryFashionId; }
  std::vector<BuyItem*> Rows() const;

 private:
  void Init();
  void Widen(float by);
  BuyItem* AddRow(int32_t id, int32_t key);

  engine::Ref<NDCShop> _NDCShop;
  bool ifInit = false;
  int32_t _buyType = Fashion;
  int64_t friendID = 0;
  std::map<int32_t, std::pair<int32_t, int32_t>> HadTryFashionId;
  std::vector<engine::Ref<BuyItem>> _money;
  engine::Ref<engine::SceneObject> _bg, _content, _template, _buy, _title, _mask;
};
