/*
 * Turns an NDCType into its name and back through one array built from the same table as the enum,
 * with the value as index.
 */
#include "net/NDCType.h"

namespace {
constexpr std::string_view kNames[] = {
#define NDC_TYPE(name, value) #name,
#include "net/NDCTypeTable.inc"
#undef NDC_TYPE
};
// Checks the count only; the table's rows must also stand in value order from 0, since a name's
// position is taken as its value.
static_assert(std::size(kNames) == static_cast<size_t>(NDCType::Count));
}  // namespace

std::string_view NDCTypeName(NDCType type) {
  const auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(NDCType::Count)) return {};
  return kNames[index];
}

std::optional<NDCType> NDCTypeFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<NDCType>(i);
  return std::nullopt;
}
