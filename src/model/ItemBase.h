#pragma once
// One owned thing of the player's bag and the records it carries.
//
// Model::ItemBase is one item: a stack, a piece of pet equipment or a Z
// crystal, with its item-table row and the record its extra bytes (dataEx)
// hold for its kind: the equipment record (PetEquipmentData), the crystal
// record (zc) or, for a treasure map, the treasure record (pyratsItem).
// Both zc and PetEquipmentData exist for every item, filled or not.
//
// Extra bytes that do not decode are logged and leave the record at its
// defaults; the item itself is kept.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/battle/battle_records.pb.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/map/map_records.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "tables/ItemTables.h"

namespace Model {

// The state of one piece of pet equipment.
class EquipInfo {
 public:
  EquipInfo() = default;
  explicit EquipInfo(const Pb::EquipInfo& info) { FromPB(info); }
  int32_t CurrentLv = 0;
  int32_t CurrentStrengLv = 0;
  int32_t InstanceID = 0;
  int32_t ConfigID = 0;
  int32_t WearPetID = 0;
  // The upgrade level counts from 1: a record below 2 gives 1.
  void FromPB(const Pb::EquipInfo& info);
  void UpdateData(const Pb::EquipInfo& info) { FromPB(info); }
  void FromPBToBefore(const EquipInfo& other);
};

class ZCrystalAppendPropPacket {
 public:
  ZCrystalAppendPropPacket() = default;
  explicit ZCrystalAppendPropPacket(const Pb::ZCrystalAppendPropPacket& packet) { FromPB(packet); }
  int32_t PacketID = 0;
  int32_t Rate = 0;
  void FromPB(const Pb::ZCrystalAppendPropPacket& packet) {
    PacketID = packet.packetid();
    Rate = packet.rate();
  }
  void FromPBToBefore(const ZCrystalAppendPropPacket& other) {
    PacketID = other.PacketID;
    Rate = other.Rate;
  }
};

// The state of one Z crystal.
class ZCrystalItem {
 public:
  ZCrystalItem() = default;
  ZCrystalItem(int32_t itemId, const Pb::ZCrystalItem& crystal) { FromPB(itemId, crystal); }
  int32_t CurLv = 0;
  int32_t CurExp = 0;
  std::vector<ZCrystalAppendPropPacket> AppendPropPacket;
  int32_t AttrIndex = 0;
  bool IsLock = false;
  int32_t PetId = 0;
  void FromPB(int32_t itemId, const Pb::ZCrystalItem& crystal);
  // The packets in record order, then, when the crystal's ZCrystalMain row
  // exists, sorted by the property id of each packet's ZCrystaAdd row
  // (packets without a row first).
  void InitAppendPropPacketData(int32_t itemId,
                                const google::protobuf::RepeatedPtrField<Pb::ZCrystalAppendPropPacket>& packets);
  void InitAppendPropPacketDataToBefore(const std::vector<ZCrystalAppendPropPacket>& packets) {
    AppendPropPacket = packets;
  }
};

// The treasure record of a treasure map (item sub-kind 13).
class PyratsItem {
 public:
  // The ground height under a point of the current map, found by a ray from
  // high above it; the world services install it (RegisterWorldServices).
  // None: the point's own height.
  static inline std::function<float(float x, float y, float z)> groundHeight;

  PyratsItem() = default;
  explicit PyratsItem(const Pb::PyratsItem& item) { FormPB(item); }
  // The ids, and the dig point at the ground under the received point.
  void FormPB(const Pb::PyratsItem& item);
  int32_t id = 0;
  int32_t mapId = 0;
  int32_t cityId = 0;
  float posX = 0, posY = 0, posZ = 0;
};

// The items gained from one opened chest.
class BonusResult {
 public:
  explicit BonusResult(const Pb::BonusResult& result) { FromPB(result); }
  // Emptied and refilled from the record.
  void FromPB(const Pb::BonusResult& result);
  // Item id to count, in arrival order.
  std::vector<std::pair<int32_t, int64_t>> GetItems;
};

class ItemBase {
 public:
  enum class ITEM_TYPE : int32_t { NO_PILE = 0, Z_CRYSTAL = 1, PILE = 2 };

  ItemBase() = default;
  // Filled with the kind the row's prop_type names.
  ItemBase(const Pb::Item& item, const Config::Ptr<Config::PropData>& row);

  int32_t ConfigID = 0;
  int32_t InstanceID = 0;
  int32_t Num = 0;
  std::string DataEx;
  ZCrystalItem zc;
  EquipInfo PetEquipmentData;
  std::shared_ptr<PyratsItem> pyratsItem;
  Config::Ptr<Config::PropData> configData;

  // prop_type 3 is NO_PILE, 4 Z_CRYSTAL, anything else (or no row) PILE.
  static ITEM_TYPE KindOf(const Config::PropData* row);

  // None (logged "道具配置未找到 {0}") when the item table has no row.
  static std::shared_ptr<ItemBase> NewItemFromPb(const Pb::Item& item);
  static std::shared_ptr<ItemBase> NewItemFromPb(const Pb::Item& item, ITEM_TYPE type);

  void FormPB(const Pb::Item& item, ITEM_TYPE type);
  // configData from the table; a missing row is logged and the old row kept.
  void InitConfigData();
  void GetItemData(int32_t itemId, const std::string& bytes, ITEM_TYPE type);
};

using ItemPtr = std::shared_ptr<ItemBase>;

}  // namespace Model
