/*
 * Reads the same data bytes as either of two records; protobuf bytes do not name their type, so
 * the caller must pick the matching function.
 */
#include "protocol/map/MapNestedDecode.h"

#include "net/NestedDecode.h"

namespace Net {

std::optional<Pb::Map_CollectActionData> DecodeCollectAction(const Pb::Unit_BroadcastAction& action) {
  return DecodeNested<Pb::Map_CollectActionData>(action.data(), "Unit_BroadcastAction.data");
}

std::optional<Pb::Map_CollectCampTransDrop> DecodeCollectCampTransDrop(const Pb::Unit_BroadcastAction& action) {
  return DecodeNested<Pb::Map_CollectCampTransDrop>(action.data(), "Unit_BroadcastAction.data");
}

}  // namespace Net
