#pragma once
// What the appearance pages hand the shop's buy panel ("shop_ui"/"BuyPanle",
// class "WinBuyPanel") once it is open, by named call: "InitPanel" with a
// FashionBuyOrder (the buy of one fashion or of everything tried on), and
// "InitGiftFashion" with a FashionGiftOrder (a fashion sent to a friend),
// "InitBuyDecoratePanel" with a DecorateBuyOrder (one adornment).
// The panel lists each fashion of an order once, however many parts it
// covers.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace fashionorders {

inline constexpr const char* kBuyPanelBundle = "shop_ui";
inline constexpr const char* kBuyPanelAsset = "BuyPanle";
inline constexpr const char* kBuyPanelClass = "WinBuyPanel";
inline constexpr const char* kInitPanelCall = "InitPanel";
inline constexpr const char* kInitGiftCall = "InitGiftFashion";
inline constexpr const char* kInitDecorateCall = "InitBuyDecoratePanel";

// The buy panel's kinds of purchase.
enum class BuyType : int32_t { Fashion = 0, Decorate = 1 };

struct FashionBuyOrder {
  BuyType type = BuyType::Fashion;
  // Body part -> (fashion id, count).
  std::map<int32_t, std::pair<int32_t, int32_t>> items;
};

struct DecorateBuyOrder {
  BuyType type = BuyType::Decorate;
  int32_t decorateId = 0;
};

struct FashionGiftOrder {
  int32_t fashionId = 0;
  int64_t friendId = 0;
};

// Opens the buy panel with the dimming cover and, once it is open, hands it
// `order` by the named call `call`.
void OpenBuyPanel(const char* call, std::any order);
// The same, with the order made only once the panel is open.
void OpenBuyPanelThen(const char* call, std::function<std::any()> order);

}  // namespace fashionorders
