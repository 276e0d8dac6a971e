#include "protocol/PbID.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace PbID {

namespace {

// Every family's table. A new family adds its line here.
constexpr MessageEntry kFamilies[] = {
#define PBID(name, value, client) {#name, MessageId{value}, ClientType::client},
#include "protocol/ids/ActivityIds.inc"
#include "protocol/ids/ArenaIds.inc"
#include "protocol/ids/BattleIds.inc"
#include "protocol/ids/BossIds.inc"
#include "protocol/ids/CampIds.inc"
#include "protocol/ids/CommonIds.inc"
#include "protocol/ids/DungeonIds.inc"
#include "protocol/ids/FamilyIds.inc"
#include "protocol/ids/LightHouseIds.inc"
#include "protocol/ids/MapIds.inc"
#include "protocol/ids/PetIds.inc"
#include "protocol/ids/PyratsIds.inc"
#include "protocol/ids/RankIds.inc"
#include "protocol/ids/RoadHallIds.inc"
#include "protocol/ids/ShopIds.inc"
#include "protocol/ids/SocialIds.inc"
#include "protocol/ids/TaskIds.inc"
#include "protocol/ids/WorldBattleIds.inc"
#include "protocol/ids/WorldMapIds.inc"
#undef PBID
};

}  // namespace

std::span<const MessageEntry> MessageEntries() {
  // Stable: two families naming one value (a fault PbIDTest reports) keep
  // the order above.
  static const std::vector<MessageEntry> entries = [] {
    std::vector<MessageEntry> sorted(std::begin(kFamilies), std::end(kFamilies));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MessageEntry& a, const MessageEntry& b) { return ToUInt(a.value) < ToUInt(b.value); });
    return sorted;
  }();
  return entries;
}

const MessageEntry* FindEntry(uint32_t id) {
  // Built once; try_emplace keeps the first entry of a shared value.
  static const auto index = [] {
    std::unordered_map<uint32_t, const MessageEntry*> map;
    for (const MessageEntry& entry : MessageEntries()) map.try_emplace(ToUInt(entry.value), &entry);
    return map;
  }();
  auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace PbID
