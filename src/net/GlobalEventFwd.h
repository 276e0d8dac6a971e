#pragma once
// The predefined bus events' type without their table (net/GlobalEvent.h):
// enough to hold, pass or list events. Code that names an event or a group
// of events includes GlobalEvent.h.
#include <cstdint>

enum class GlobalEvent_Type : int32_t;
