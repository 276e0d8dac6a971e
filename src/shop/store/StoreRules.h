#pragma once
// The store road's reckoning, apart from the windows so that tests and the
// benchmark reach it: the paid refresh's price, the countdown's text, the
// goods of a store answer as rows to show, and the purchase dialog's count
// bounds and prices.
//
// Rows shown are copies of the store table's rows: a row's buy_num is the
// server's count of purchases left for one answer, and must not leak into
// the table or another window's copy.
//
// Threads: main thread only (the tables and the player are read).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/Rows.h"

namespace Config {
struct StoreShopData;
}
namespace Pb {
class MysteryStoreRefresh;
}

namespace StoreRules {

using Row = Config::Ptr<Config::StoreShopData>;

// base + rfCount x step, at most cap ([base, step, cap] of the constants).
int32_t RefreshCost(const std::vector<int32_t>& cost, int32_t rfCount);
// Hours (not wrapped at 24), minutes and seconds, two digits each, joined by
// colons: 7384 reads "02:03:04".
std::string GetTimeForTimeStamp(int32_t seconds);

// What the player's side of a store page needs; read once per answer.
struct Viewer {
  std::optional<int32_t> campId;  // none: no camp data
  int32_t sex = 0;
};
Viewer CurrentViewer();

// The goods of an answer as rows to show, in ascending `order` (equal
// orders keep ascending ids): copies with buy_num set from the answer,
// without rows of another camp, rows without an item, and fashions of the
// other sex. A goods id without a store row, or a camp-bound row while the
// player has no camp data, leaves the list empty, with one log line.
std::vector<Row> GoodsRows(const Pb::MysteryStoreRefresh& data, const Viewer& viewer);

// The purchase dialog's numbers for a row and a balance.
struct Purchase {
  int64_t balance = 0;
  int32_t unitPrice = 0;  // camp rows with the camp discount
  int32_t max = 0;        // min(99, balance / unit price), a price of 0 counted as 1
  int32_t bound = 0;      // max, and for a limited row at most its purchases left
};
Purchase PurchaseOf(const Config::StoreShopData& row);
// Whether the row cannot be bought: its limit is used up ("-300115") or the
// player's level is below the row's ("-300116"); none when it can.
std::optional<std::string> BlockedText(const Config::StoreShopData& row, int32_t playerLevel);

}  // namespace StoreRules
