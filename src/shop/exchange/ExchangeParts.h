#pragma once
// What the trading-house windows share: the texts and sums they show,
// written as plain functions of their inputs so each can be checked alone
// (time texts, page counts, catalogue counts, own-listing states, the
// asking-price bounds and the recommended prices, the record times), and
// the small template steps (a text by id, an item icon; the label, show
// and child steps are the window kit's).
//
// Threads: main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/windows/TemplateParts.h"

namespace engine {
class SceneObject;
}
namespace Config {
struct ExchangeConstantData;
struct PropData;
}  // namespace Config
namespace Model {
class Pet;
}
class WinBase;

namespace exchangeparts {

// The language's text of `id` (the id itself when there is none).
std::string TextOf(std::string_view id);
using templateparts::Child;
using templateparts::SetLabel;
using templateparts::Show;

// The time left until `endTime` (Unix seconds of the server clock) at
// `now`: hours and two-digit minutes, red "under a minute" below 60 s, red
// "ended" at 0 or less.
std::string TimeText(int64_t endTime, double now);
// The time left until `endTime` by the server clock.
std::string GetTimeForTimeStamp(int64_t endTime);
// Pages of an answer: totalCount over perPage rounded up, never below the
// page shown. A perPage below 1 counts as 1.
int32_t PageCount(int32_t totalCount, int32_t perPage, int32_t pageShown);
// The listings-per-page of the constants, at least 1 (a smaller value is
// logged once per window).
int32_t ItemsPerPage(const Config::ExchangeConstantData* constants);
// "On sale" with the count, "999+" (green) from 1000 on.
std::string SellNumText(int32_t count);
// A pre-sale listing is in its booking period while more than the first
// sale duration (hours) remains before its end.
bool InBookingPeriod(int64_t endTime, double now, const Config::ExchangeConstantData* constants);
int64_t FirstSaleSeconds(const Config::ExchangeConstantData* constants);
// The coloured state of an own listing with `sold` units sold.
std::string OwnListingState(int32_t sold, int64_t endTime);
// "MM/DD  HH:mm" of a Unix time in the client's time zone.
std::string RecordTimeText(int64_t unixTime);

// Asking-price rules of the listing form: the step (a hundredth of the
// base) and the bounds (step times the percentages of price_range), which
// plus and minus keep to. A typed price keeps to typedUpper instead of the
// upper bound (for a base under 100, whose step is 0, the base times the
// upper percentage over 100; at least 1) and to the lower bound read as a
// 32-bit value (a negative one counting as 1).
// kPriceCap: a plus that would reach 1,000,000,001, and a typed price at or
// above the cap when typedUpper is over 1,000,000,000, become the cap.
// Nothing else is held under it: the base (given back for unreadable text),
// an upper bound up to 1,000,000,000 and a lower bound up to 2^31 - 1 can
// stand above it.
inline constexpr int64_t kPriceCap = 999999999;
struct PriceRule {
  int64_t base = 0;
  int64_t step = 1;
  int64_t lower = 0;
  int64_t upper = 0;
  int64_t typedUpper = 1;
  int32_t lowPercent = 0;
  int32_t highPercent = 0;
};
PriceRule MakePriceRule(int64_t base, const Config::ExchangeConstantData* constants);
// A price change's result: the new price and the tip to show (empty when
// none) with its argument (0 when none).
struct PriceStepResult {
  int64_t price = 0;
  std::string tip;
  int32_t tipArg = 0;
};
PriceStepResult TypedPrice(const PriceRule& rule, std::string_view typed);
PriceStepResult PriceMinus(const PriceRule& rule, int64_t price);
PriceStepResult PricePlus(const PriceRule& rule, int64_t price);

// Recommended prices: an item's prop_price[1] × currencyRate; a pet's by
// its aptitude, stars, stage and colour (an out-of-range grade or stage
// uses factor 1, logged).
int64_t ItemBaseValue(const Config::PropData* row, const Config::ExchangeConstantData* constants);
int64_t PetBaseValue(const Model::Pet& pet, const Config::ExchangeConstantData* constants);

// The item's icon on `image` and its quality frame on `frame`.
void DrawItemIcon(WinBase* owner, int32_t itemId, engine::SceneObject* frame, engine::SceneObject* image);
// The item-table name of `itemId` (empty without a row).
std::string ItemName(int32_t itemId);

}  // namespace exchangeparts
