#pragma once
// What the player holds of a table cost [kind, id, amount]: kind 2 counts
// the bag's stack of that item (0 without one), kind 1 the currency of that
// id, any other kind nothing.

#include <cstdint>

namespace familycosts {

int64_t Holding(int32_t kind, int32_t id);

}  // namespace familycosts
