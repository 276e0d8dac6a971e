#pragma once
// The actor registry's key of a map-server NPC: the map NPC id narrowed to a
// signed 32-bit integer, negated, widened again. NPCs placed from the NPC
// table keep their positive row id, so the two kinds never share a key.
// The negation is done in 64 bits: the narrowest id (-2^31) maps to +2^31
// instead of overflowing.

#include <cstdint>

inline int64_t MapNpcKey(int64_t mapNpcId) { return -static_cast<int64_t>(static_cast<int32_t>(mapNpcId)); }
