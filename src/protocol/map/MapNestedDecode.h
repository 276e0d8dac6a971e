#pragma once
// The records the map family carries in the data bytes of a broadcast
// action (Unit_BroadcastAction): a player's collect action on the server's
// notice 1010108, and the camp-transport drop being collected on the
// client's request 1010607. Each returns none when the bytes are not a valid
// encoding (one error line naming the field) and never throws; empty bytes
// are a record with every field at its default.

#include <optional>

#include "protocol/map/map.pb.h"
#include "protocol/map/map_feature_records.pb.h"

namespace Net {

std::optional<Pb::Map_CollectActionData> DecodeCollectAction(const Pb::Unit_BroadcastAction& action);
std::optional<Pb::Map_CollectCampTransDrop> DecodeCollectCampTransDrop(const Pb::Unit_BroadcastAction& action);

}  // namespace Net
