/*
 * Holds the stateless helpers for trading: texts for times and counts, page numbers, price bounds
 * and base values. MakePriceRule turns a base value into a step and bounds, and TypedPrice,
 * PriceMinus and PricePlus apply that rule to a price. Their results carry the price to show, a
 * text id that is empty when there is nothing to report, and a percentage for that text.
 */
#include "shop/exchange/ExchangeParts.h"

#include <charconv>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"

namespace exchangeparts {

std::string TextOf(std::string_view id) { return Localization::StrFormat(id); }

// Hours are not split into days: 90061 seconds left give 25 hours and "01" minutes. Less than a
// minute and time run out each have their own red text.
std::string TimeText(int64_t endTime, double now) {
  const double left = static_cast<double>(endTime) - now;
  if (left <= 0) return "<color=#fe3435>" + TextOf("-1004975") + "</color>";
  if (left < 60) return "<color=#fe3435>" + TextOf("-1004974") + "</color>";
  const auto minutes = static_cast<int64_t>(std::fmod(left / 60, 60));
  const auto hours = static_cast<int64_t>(std::floor(left / 3600));
  const std::string m = minutes <= 9 ? "0" + std::to_string(minutes) : std::to_string(minutes);
  return std::to_string(hours) + TextOf("-1004972") + m + TextOf("-1004973");
}

std::string GetTimeForTimeStamp(int64_t endTime) { return TimeText(endTime, Qz::Tools::ServerTime()); }

// Rounds up, and never returns less than pageShown: 21 entries at 10 per page give 3, or 5 when
// pageShown is 5. The sum is done in 64 bits so a large total cannot overflow.
int32_t PageCount(int32_t totalCount, int32_t perPage, int32_t pageShown) {
  const int64_t per = perPage < 1 ? 1 : perPage;
  const int64_t pages = totalCount <= 0 ? 0 : (static_cast<int64_t>(totalCount) + per - 1) / per;
  return static_cast<int32_t>(std::max<int64_t>(pages, pageShown));
}

// Missing constants take the same path as a value below 1: a log line and 1 per page.
int32_t ItemsPerPage(const Config::ExchangeConstantData* constants) {
  const int32_t per = constants ? constants->items_per_page : 0;
  if (per >= 1) return per;
  Qz::Logger::LogErrorFormat("trade_center_constant: items_per_page {0} reads as 1", per);
  return 1;
}

// 999 is still written as a number; from 1000 on the text stays at 999+.
std::string SellNumText(int32_t count) {
  return TextOf("-400555") + (count >= 1000 ? std::string("<color=#068137>999+</color>") : std::to_string(count));
}

// The table value is in hours, so 8 gives 28800 seconds; without a value the result is 0.
int64_t FirstSaleSeconds(const Config::ExchangeConstantData* constants) {
  if (!constants || constants->time_on_sale.empty()) return 0;
  return static_cast<int64_t>(constants->time_on_sale[0]) * 3600;
}

// True while more time is left than the first sale period. With 8 hours, 30000 seconds left is
// true and exactly 28800 is false. With no constants the threshold is 0, so any time left counts.
bool InBookingPeriod(int64_t endTime, double now, const Config::ExchangeConstantData* constants) {
  return static_cast<double>(endTime) - now > static_cast<double>(FirstSaleSeconds(constants));
}

// The count is tested first, so a value below 1 gives the red state whatever endTime holds.
std::string OwnListingState(int32_t sold, int64_t endTime) {
  std::string state;
  if (sold < 1)
    state = "<color=#fe3435>" + TextOf("-400563") + "</color>";
  else if (endTime < 1)
    state = "<color=#fb8730>" + TextOf("-400561") + "</color>";
  else
    state = "<color=#008f6f>" + TextOf("-400562") + "</color>";
  return Localization::StrFormat("-400564", state);
}

std::string RecordTimeText(int64_t unixTime) {
  const engine::DateTime local = Qz::Tools::TimeFromUnixstamp(unixTime);
  auto two = [](int32_t v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); };
  return Qz::Format("{0}/{1}  {2}:{3}", two(local.Month()), two(local.Day()), two(local.Hour()), two(local.Minute()));
}

// Base 12345 with percentages 80 and 120 gives step 123, lower 9840 and upper 14760; dividing
// first drops the remainder. Base 50 has step 0, so its typed bound is 50 * 120 / 100 = 60.
// Without two entries in price_range the rule keeps its default percentages.
PriceRule MakePriceRule(int64_t base, const Config::ExchangeConstantData* constants) {
  PriceRule rule;
  rule.base = base;
  if (constants && constants->price_range.size() >= 2) {
    rule.lowPercent = constants->price_range[0];
    rule.highPercent = constants->price_range[1];
  }
  // The step is a hundredth of the base; the bounds are the step times the
  // two percentages. Plus and minus keep to these bounds as they are.
  rule.step = base / 100;
  rule.lower = rule.step * rule.lowPercent;
  rule.upper = rule.step * rule.highPercent;
  // Guard: an upper bound of 0 (a base under 100 has step 0) would turn every
  // typed price into 0 and list the goods for nothing. A typed price is held
  // instead under the base times the upper percentage over 100 when the step
  // is 0, and under at least 1.
  rule.typedUpper = rule.step == 0 ? base * rule.highPercent / 100 : rule.upper;
  rule.typedUpper = std::max<int64_t>(1, rule.typedUpper);
  return rule;
}

// With base 10000 and percentages 80 and 120, typing 15000 gives 12000 and typing 7000 gives 8000,
// each with its text and percentage. Typing exactly 12000 also brings the upper text.
PriceStepResult TypedPrice(const PriceRule& rule, std::string_view typed) {
  int64_t price = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), price);
  // Empty text, trailing characters and numbers too large for 64 bits all return to the base
  // price.
  if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) return {rule.base, "-300379", 0};
  PriceStepResult result{price, {}, 0};
  if (rule.typedUpper <= 1000000000) {
    if (price >= rule.typedUpper) result = {rule.typedUpper, "-300375", rule.highPercent};
  } else if (price >= kPriceCap) {
    return {kPriceCap, "-300379", 0};
  }
  // The lower bound is read as a 32-bit value; one that wraps negative
  // counts as 1.
  int64_t lower = static_cast<int32_t>(rule.lower);
  if (lower < 0) lower = 1;
  if (result.price < lower) result = {lower, "-300376", rule.lowPercent};
  return result;
}

// Steps down only if the result stays at or above the lower bound, and otherwise keeps the price
// and reports why. With lower 8000 and step 100, 8100 becomes 8000 but 8050 stays.
PriceStepResult PriceMinus(const PriceRule& rule, int64_t price) {
  const int64_t low = std::max<int64_t>(1, rule.lower);
  if (price >= low && price - rule.step >= low) return {price - rule.step, {}, 0};
  if (price == 1) return {price, "-300378", 0};
  return {price, "-300376", rule.lowPercent};
}

PriceStepResult PricePlus(const PriceRule& rule, int64_t price) {
  // The overall cap is tested before the rule's own upper bound, so its text wins when both are
  // exceeded.
  if (price + rule.step >= 1000000001) return {kPriceCap, "-300379", 0};
  // The bound itself can be reached: with upper 12000 and step 100, 11900 becomes 12000, while
  // 11950 stays and is reported.
  if (price > rule.upper || price + rule.step > rule.upper) return {price, "-300375", rule.highPercent};
  return {price + rule.step, {}, 0};
}

// The second entry of prop_price times the currency rate, so 250 at rate 100 gives 25000. Missing
// data gives 0.
int64_t ItemBaseValue(const Config::PropData* row, const Config::ExchangeConstantData* constants) {
  if (!row || row->prop_price.size() < 2 || !constants) return 0;
  return static_cast<int64_t>(row->prop_price[1]) * constants->currencyRate;
}

namespace {

// An index outside the table is logged and counts as factor 1 instead of reading past the end.
double RateAt(const Config::Array<double>& rates, int32_t index, const char* name) {
  if (index >= 0 && static_cast<size_t>(index) < rates.size()) return rates[static_cast<size_t>(index)];
  Qz::Logger::LogErrorFormat("trade_center_constant: {0}[{1}] is outside its {2} entries; factor 1", name, index,
                             rates.size());
  return 1;
}

}  // namespace

int64_t PetBaseValue(const Model::Pet& pet, const Config::ExchangeConstantData* constants) {
  if (!constants) return 0;
  const auto row = Config::PropData::GetItem(pet.ProtoId);
  const double value = row && row->prop_price.size() >= 2 ? row->prop_price[1] : 0;
  // A pet that is not identified is priced with the first quality entry, whatever its aptitude.
  const double q = RateAt(constants->quality_price_rate, pet.isIndentify ? pet.GetPetAptitudeIndex() : 0,
                          "quality_price_rate");
  const double star = constants->upstar_price_rate * pet.StarLv;
  const double breach = RateAt(constants->breach_price_rate, pet.StageLv, "breach_price_rate");
  const double colour = pet.isHeterochrome ? constants->color_value : 1.0;
  // The four factors of the price go to the error log.
  Qz::Logger::LogErrorFormat("{0}+{1}+{2}+{3}", q, star, breach, colour);
  // Quality, star and breach are added, not multiplied. With 1.2, 0.3 and 0.5, value 1000 and
  // colour 1.5, (2000 + 0.5) * 1.5 = 3000.75 is cut to 3000. The cut comes before the currency
  // rate, so the result is a whole multiple of that rate.
  const auto whole = static_cast<int64_t>(std::trunc(((q + star + breach) * value + 0.5) * colour));
  return static_cast<int64_t>(constants->currencyRate) * whole;
}

// Icon and frame are independent: a missing node or image skips only its own sprite. An unknown
// item leaves both as they were, so a reused cell keeps its old picture.
void DrawItemIcon(WinBase* owner, int32_t itemId, engine::SceneObject* frame, engine::SceneObject* image) {
  const auto row = Config::PropData::GetItem(itemId);
  if (!row || !owner) return;
  if (auto* img = image ? image->GetComponent<engine::Image>() : nullptr)
    owner->ChangeSpriteAsync("prop_icon", row->prop_icon, img);
  if (auto* img = frame ? frame->GetComponent<engine::Image>() : nullptr)
    owner->ChangeSpriteAsync("prop_quality", Qz::Format("p_{0}", row->prop_quality), img);
}

std::string ItemName(int32_t itemId) {
  const auto row = Config::PropData::GetItem(itemId);
  return row ? row->prop_name() : std::string();
}

}  // namespace exchangeparts
