/*
 * Works out what the store windows show, from table rows, the server's answer and the player's
 * state. CurrentViewer takes the player's camp and sex, GoodsRows uses them to filter an answer
 * into row copies, and PurchaseOf and BlockedText then judge a single row. The functions keep no
 * state between calls.
 */
#include "shop/store/StoreRules.h"

#include <algorithm>

#include "model/Camp.h"
#include "model/User.h"
#include "protocol/activity/activity_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"

namespace StoreRules {

namespace {
constexpr int32_t kMaxPieces = 99;
constexpr int32_t kFashionType = 2, kFashionType2 = 9;
}  // namespace

// With [10, 5, 30], three refreshes cost 10 + 3 x 5 = 25 and five cost 30, as 35 is over the cap.
// Fewer than three values give the first as a flat price, or 0 for none. The sum is 64-bit so a
// large count cannot overflow before the cap applies.
int32_t RefreshCost(const std::vector<int32_t>& cost, int32_t rfCount) {
  if (cost.size() < 3) return cost.empty() ? 0 : cost[0];
  const int64_t price = int64_t{cost[0]} + int64_t{rfCount} * cost[1];
  return price >= cost[2] ? cost[2] : static_cast<int32_t>(price);
}

std::string GetTimeForTimeStamp(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const int32_t hours = seconds / 3600;
  // Total minutes less those already counted as hours: 90000 seconds are 1500 minutes and 25
  // hours, which reads "25:00:00".
  const int32_t minutes = seconds / 60 - hours * 60;
  const int32_t rest = seconds % 60;
  auto two = [](int32_t n) { return (n <= 9 ? "0" : "") + std::to_string(n); };
  return two(hours) + ":" + two(minutes) + ":" + two(rest);
}

Viewer CurrentViewer() {
  Viewer viewer;
  if (const Model::User* me = Model::User::Me.get()) {
    viewer.sex = me->Sex();
    if (me->m_CampData) viewer.campId = me->m_CampData->Campid;
  }
  return viewer;
}

std::vector<Row> GoodsRows(const Pb::MysteryStoreRefresh& data, const Viewer& viewer) {
  // The map's order is not the wire's: ascending ids, as the window keys them.
  std::vector<std::pair<int32_t, int32_t>> goods(data.items().begin(), data.items().end());
  // Sorting by id first matters because the later sort by `order` is stable and keeps this
  // sequence among equals.
  std::sort(goods.begin(), goods.end());
  std::vector<Row> rows;
  rows.reserve(goods.size());
  for (const auto& [id, left] : goods) {
    const auto table = Config::StoreShopData::GetStoreData(id);
    // A goods id without a store row, or a camp's goods for a player
    // without camp data, ends the whole list: no cells at all.
    if (!table) {
      Qz::Logger::LogWarningFormat("WinMysteryshop: goods {0} has no store row; no goods shown", id);
      return {};
    }
    if (table->camp != 0) {
      if (!viewer.campId) {
        Qz::Logger::LogWarningFormat("WinMysteryshop: goods {0} is a camp's and the player has no camp; no goods shown",
                                     id);
        return {};
      }
      if (table->camp != *viewer.campId) continue;
    }
    const auto item = Config::PropData::GetItem(table->prop_id);
    if (!item) continue;
    if (item->prop_type == kFashionType && item->prop_type2 == kFashionType2) {
      // The clothes id is the item id without its last digit: 12345 looks up 1234. A fashion with
      // no clothes row stays in the list.
      const auto clothes = Config::ClothesMainData::GetClothData(table->prop_id / 10);
      if (clothes && clothes->sex != viewer.sex) continue;
    }
    auto row = std::make_shared<Config::StoreShopData>(*table);
    row->buy_num = left;
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->order < b->order; });
  return rows;
}

Purchase PurchaseOf(const Config::StoreShopData& row) {
  Purchase p;
  if (row.cost.size() >= 2) p.balance = Config::StoreShopData::GetCurrCoin(row.cost[0], row.cost[1]);
  p.unitPrice = Config::StoreShopData::GetPrice(row);
  const int64_t divisor = p.unitPrice == 0 ? 1 : p.unitPrice;
  // A balance of 1000 at price 300 gives 3; 50000 at 100 gives 500, cut to 99. Clamping comes
  // before the narrowing cast, so a huge balance cannot wrap.
  p.max = static_cast<int32_t>(std::clamp<int64_t>(p.balance / divisor, 0, kMaxPieces));
  p.bound = row.limit_num != 0 ? std::min(p.max, row.buy_num) : p.max;
  return p;
}

std::optional<std::string> BlockedText(const Config::StoreShopData& row, int32_t playerLevel) {
  // The used-up limit is tested first, so it is the text given when the level is too low as well.
  if (row.buy_num == 0 && row.limit_type != 0) return Localization::StrFormat("-300115");
  if (row.lv > 0 && playerLevel < row.lv) return Localization::StrFormat("-300116", row.lv);
  return std::nullopt;
}

}  // namespace StoreRules
