/*
 * Copies the server's trading-house records into plain model objects and keeps one float per role
 * in PlayerPrefs. FormPB refills the player's counts and rebuilds the history, each entry going
 * through ExChangeRecord's UpdateData. A listing copies its plain fields first, then uses its main
 * type to decide whether to look up an item row or build a pet.
 */
#include "model/Exchange.h"

#include "engine/platform/PlayerPrefs.h"
#include "model/Pet.h"
#include "protocol/pet/pet_records.pb.h"
#include "qz/Logger.h"

namespace Model {

namespace {

// Saving and reading share this one builder, so both reach the same entry; role 42 gives "42,交易所".
std::string ShowHaveItemKey(int64_t roleId) { return std::to_string(roleId) + ",交易所"; }

}  // namespace

void ExChangeRecord::UpdateData(const Pb::ExChangeRecord& record) {
  isBuy = record.isbuy();
  type = record.type();
  subType = record.subtype();
  itemId = record.itemid();
  count = record.count();
  time = record.time();
  price = record.price();
}

void ExChangeUserData::FormPB(const Pb::ExChangeUserData& data) {
  sellCount = data.sellcount();
  posCount = data.poscount();
  buyPosCount = data.buyposcount();
  usePosCount = data.useposcount();
  // The history is replaced, not merged, so a second fill leaves no duplicates.
  records.clear();
  records.reserve(static_cast<size_t>(data.records_size()));
  for (const auto& record : data.records()) records.emplace_back(record);
}

void ExChangeUserData::SaveIsShowHaveItem(int64_t roleId, float value) {
  const std::string key = ShowHaveItemKey(roleId);
  if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::SetFloat(key, value);
}

float ExChangeUserData::GetIsShowHaveItem(int64_t roleId) {
  const std::string key = ShowHaveItemKey(roleId);
  // A stored -1 cannot be told apart from no stored value.
  if (!engine::PlayerPrefs::HasKey(key)) return -1;
  return engine::PlayerPrefs::GetFloat(key);
}

ExChangeSaleItem::ExChangeSaleItem(const Pb::ExChangeSaleItem& item)
    : id(item.id()),
      mainType(item.maintype()),
      subType(item.subtype()),
      itemProtoId(item.itemprotoid()),
      sellerId(item.sellerid()),
      curCount(item.curcount()),
      maxCount(item.maxcount()),
      unitPrice(item.unitprice()),
      saleType(item.saletype()),
      endTime(item.endtime()),
      bookCount(item.bookcount()) {
  // At most one of itemdata and pet is set. Any other main type leaves both null, so users of a
  // listing must test the pointer first.
  if (mainType == Item) {
    itemdata = Config::PropData::GetItem(itemProtoId);
    // An unknown item id is logged and the listing stays, with itemdata null.
    if (!itemdata) Qz::Logger::LogError("没有找到此道具id：" + std::to_string(itemProtoId));
  } else if (mainType == PetKind) {
    Pb::Pet record;
    // Guard: bytes that do not parse leave the fields read so far; the lot
    // still shows rather than ending the list's build.
    record.ParseFromString(item.itemdata());
    pet = std::make_shared<Pet>(record, false, true, false);
  }
}

}  // namespace Model
