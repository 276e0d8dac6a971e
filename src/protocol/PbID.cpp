#include "protocol/PbID.h"

#include <unordered_map>

namespace PbID {

const MessageEntry* FindEntry(uint32_t id) {
  // Built once; try_emplace keeps the first member of a shared value.
  static const auto index = [] {
    std::unordered_map<uint32_t, const MessageEntry*> map;
    for (const MessageEntry& entry : MessageEntries()) map.try_emplace(ToUInt(entry.value), &entry);
    return map;
  }();
  auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace PbID
