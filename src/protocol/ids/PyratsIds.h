#pragma once

// The pyrats family's message ids: PbID::Message::Name for each line of
// PyratsIds.inc. Include the family headers of the ids a file names;
// a file that only passes ids along needs protocol/PbID.h alone.

#include "protocol/PbID.h"

namespace PbID::Message {

#define PBID(name, value, client) inline constexpr MessageId name{value};
#include "protocol/ids/PyratsIds.inc"
#undef PBID

}  // namespace PbID::Message
