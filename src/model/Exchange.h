#pragma once
// The trading house: the player's own figures and trade history (filled at
// login and kept current by the trading-house controller), and the listings
// and catalogue lines the trading-house window builds from its answers.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/shop/shop_records.pb.h"
#include "tables/ItemTables.h"
#include "tables/Rows.h"

namespace Model {

class Pet;

class ExChangeRecord {
 public:
  ExChangeRecord() = default;
  explicit ExChangeRecord(const Pb::ExChangeRecord& record) { UpdateData(record); }
  void UpdateData(const Pb::ExChangeRecord& record);

  bool isBuy = false;
  int32_t type = 0;
  int32_t subType = 0;
  int32_t itemId = 0;
  int32_t count = 0;
  int64_t time = 0;
  int64_t price = 0;
};

class ExChangeUserData {
 public:
  ExChangeUserData() = default;
  explicit ExChangeUserData(const Pb::ExChangeUserData& data) { FormPB(data); }
  // The four counts and the history; bookItemCount is the controller's.
  void FormPB(const Pb::ExChangeUserData& data);

  // The window's filter toggle per role, stored under "{role},交易所";
  // -1 when none is stored.
  static void SaveIsShowHaveItem(int64_t roleId, float value);
  static float GetIsShowHaveItem(int64_t roleId);

  int32_t sellCount = 0;
  int32_t posCount = 0;
  int32_t buyPosCount = 0;
  int32_t usePosCount = 0;
  int32_t bookItemCount = 0;
  std::vector<ExChangeRecord> records;  // oldest first
};

// One listing: an item (its row held) or a pet (built from the listing's
// pet record).
class ExChangeSaleItem {
 public:
  enum MainType : int32_t { Item = 1, PetKind = 2 };
  explicit ExChangeSaleItem(const Pb::ExChangeSaleItem& item);

  std::string id;
  int32_t mainType = 0;
  int32_t subType = 0;
  int32_t itemProtoId = 0;
  int64_t sellerId = 0;
  int32_t curCount = 0;
  int32_t maxCount = 0;
  int64_t unitPrice = 0;
  int32_t saleType = 0;
  int64_t endTime = 0;
  int32_t bookCount = 0;
  Config::Ptr<Config::PropData> itemdata;
  std::shared_ptr<Pet> pet;
};

class ExChangeGroupSimpleInfo {
 public:
  explicit ExChangeGroupSimpleInfo(const Pb::ExChangeGroupSimpleInfo& info)
      : protoId(info.protoid()), count(info.count()), minUnitPrice(info.minunitprice()) {}
  int32_t protoId = 0;
  int32_t count = 0;
  int64_t minUnitPrice = 0;
};

}  // namespace Model
