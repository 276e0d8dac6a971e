/*
 * Turns bag item records into ItemBase objects together with the detail record packed in their
 * extra bytes. NewItemFromPb refuses an item without a table row, and FormPB then copies the plain
 * fields, attaches the row and decodes the extra bytes by kind: equipment, crystal or treasure
 * map. The row has to be attached before the treasure test, which reads it. Decoding goes through
 * ParseExtra, so a failed decode ends in a default record and a log line, not a lost item.
 */
#include "model/ItemBase.h"

#include <algorithm>

#include "qz/Logger.h"
#include "tables/ZCrystalTables.h"

namespace Model {

namespace {

constexpr int32_t kPropTypeEquipment = 3;
constexpr int32_t kPropTypeZCrystal = 4;
// Matched against prop_type2, a different column from the prop_type that the two constants above
// are matched against.
constexpr int32_t kPropType2Treasure = 13;

// Extra bytes that are not the record they should be leave it at its
// defaults: a broken record must not take the whole bag down.
template <class Message>
Message ParseExtra(const std::string& bytes, int32_t itemId, const char* what) {
  Message message;
  if (!message.ParseFromString(bytes)) {
    Qz::Logger::LogErrorFormat("道具扩展数据无法解析 {0} {1}", itemId, what);
    // A failed parse can leave the fields read before the error filled in, so the message is
    // cleared to avoid handing on half a record.
    message.Clear();
  }
  return message;
}

}  // namespace

void EquipInfo::FromPB(const Pb::EquipInfo& info) {
  CurrentStrengLv = info.strenglv();
  CurrentLv = info.upgradelv() < 2 ? 1 : info.upgradelv();
  InstanceID = info.instid();
  ConfigID = info.configid();
  WearPetID = info.petid();
}

void EquipInfo::FromPBToBefore(const EquipInfo& other) {
  CurrentStrengLv = other.CurrentStrengLv;
  // A default-built EquipInfo holds level 0, so the floor of 1 is applied when copying too: 0
  // gives 1, 5 stays 5.
  CurrentLv = other.CurrentLv < 2 ? 1 : other.CurrentLv;
  InstanceID = other.InstanceID;
  ConfigID = other.ConfigID;
  WearPetID = other.WearPetID;
}

void ZCrystalItem::FromPB(int32_t itemId, const Pb::ZCrystalItem& crystal) {
  CurLv = crystal.curlv();
  CurExp = crystal.curexp();
  AttrIndex = crystal.attrindex();
  IsLock = crystal.islock();
  PetId = crystal.petid();
  // The crystal's item id is passed along because the sort needs the star of its ZCrystalMain row.
  InitAppendPropPacketData(itemId, crystal.appendproppacket());
}

void ZCrystalItem::InitAppendPropPacketData(
    int32_t itemId, const google::protobuf::RepeatedPtrField<Pb::ZCrystalAppendPropPacket>& packets) {
  AppendPropPacket.clear();
  AppendPropPacket.reserve(static_cast<size_t>(packets.size()));
  for (const auto& packet : packets) AppendPropPacket.emplace_back(packet);
  const auto main = Config::ZCrystalMain::GetItem(itemId);
  if (!main) return;
  const int32_t star = main->zcrystal_star;
  // -1 for a packet without a property row: those come first.
  auto propertyId = [star](const ZCrystalAppendPropPacket& packet) -> int64_t {
    const auto* row = Config::ZCrystaAdd::GetPropertyArray(star, packet.PacketID);
    // The property id is the second value of the row, so a row with fewer than two values also
    // counts as having none and gets -1.
    return row && row->size() > 1 ? (*row)[1] : -1;
  };
  // The stable sort keeps packets of equal property id in record order. Property ids 7, none, 3, 7
  // become none, 3, 7, 7, with the two 7s in the order they arrived.
  std::stable_sort(AppendPropPacket.begin(), AppendPropPacket.end(),
                   [&](const auto& a, const auto& b) { return propertyId(a) < propertyId(b); });
}

void PyratsItem::FormPB(const Pb::PyratsItem& item) {
  id = item.id();
  mapId = item.mapid();
  cityId = item.cityid();
  posX = item.pos().x();
  posZ = item.pos().z();
  // Runs after posX and posZ are set, since the ground is looked up under them. The received
  // height goes in as the third coordinate and is kept as it is when no groundHeight is installed.
  posY = groundHeight ? groundHeight(posX, item.pos().y(), posZ) : item.pos().y();
}

void BonusResult::FromPB(const Pb::BonusResult& result) {
  GetItems.clear();
  GetItems.reserve(static_cast<size_t>(result.getitems_size()));
  // Entries are appended without merging, so an item id that arrives twice stays as two pairs.
  for (const auto& entry : result.getitems()) GetItems.emplace_back(entry.key(), entry.value());
}

ItemBase::ITEM_TYPE ItemBase::KindOf(const Config::PropData* row) {
  if (row && row->prop_type == kPropTypeEquipment) return ITEM_TYPE::NO_PILE;
  if (row && row->prop_type == kPropTypeZCrystal) return ITEM_TYPE::Z_CRYSTAL;
  return ITEM_TYPE::PILE;
}

ItemBase::ItemBase(const Pb::Item& item, const Config::Ptr<Config::PropData>& row) {
  // The row only picks the kind here; FormPB looks it up again by ConfigID to fill configData.
  FormPB(item, KindOf(row.get()));
}

std::shared_ptr<ItemBase> ItemBase::NewItemFromPb(const Pb::Item& item) {
  auto row = Config::PropData::GetItem(item.configid());
  if (!row) {
    Qz::Logger::LogErrorFormat("道具配置未找到 {0}", item.configid());
    return nullptr;
  }
  return std::make_shared<ItemBase>(item, row);
}

// The caller's type decides how the extra bytes are read and the row's prop_type is not consulted.
// ItemStores uses this form, where the list a record came in already tells its kind.
std::shared_ptr<ItemBase> ItemBase::NewItemFromPb(const Pb::Item& item, ITEM_TYPE type) {
  if (!Config::PropData::GetItem(item.configid())) {
    Qz::Logger::LogErrorFormat("道具配置未找到 {0}", item.configid());
    return nullptr;
  }
  auto made = std::make_shared<ItemBase>();
  made->FormPB(item, type);
  return made;
}

void ItemBase::FormPB(const Pb::Item& item, ITEM_TYPE type) {
  ConfigID = item.configid();
  InstanceID = item.instanceid();
  Num = item.num();
  DataEx = item.dataex();
  // Must come before the treasure test below, which reads prop_type2 from configData.
  InitConfigData();
  if (type == ITEM_TYPE::NO_PILE || type == ITEM_TYPE::Z_CRYSTAL) {
    GetItemData(ConfigID, DataEx, type);
  } else if (configData && configData->prop_type2 == kPropType2Treasure) {
    // Made even when the bytes do not decode, so a treasure map then carries a record with zero
    // ids instead of a null pointer.
    pyratsItem = std::make_shared<PyratsItem>(ParseExtra<Pb::PyratsItem>(DataEx, ConfigID, "PyratsItem"));
  }
}

void ItemBase::InitConfigData() {
  auto row = Config::PropData::GetItem(ConfigID);
  if (!row) {
    Qz::Logger::LogErrorFormat("道具配置不存在id:{0}", ConfigID);
    return;
  }
  configData = std::move(row);
}

void ItemBase::GetItemData(int32_t itemId, const std::string& bytes, ITEM_TYPE type) {
  if (type == ITEM_TYPE::NO_PILE)
    PetEquipmentData.FromPB(ParseExtra<Pb::EquipInfo>(bytes, itemId, "EquipInfo"));
  else if (type == ITEM_TYPE::Z_CRYSTAL)
    zc.FromPB(itemId, ParseExtra<Pb::ZCrystalItem>(bytes, itemId, "ZCrystalItem"));
}

}  // namespace Model
