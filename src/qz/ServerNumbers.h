#pragma once
// Numbers a server sends that cannot be below 0: counts of items, draws or
// messages, levels, power, scores, times in seconds. A server (or anything
// that speaks its protocol) may send any value the field can hold; the
// client neither counts on nor shows a negative one.
//
//   me->SuperPower = Qz::NonNegative(notice.power(), me->SuperPower, "power");
//   if (!Qz::AcceptCount(entry.value(), "reward count")) continue;
//
// A negative value is refused: NonNegative gives `kept` instead (what the
// client held before, or 0 for a record it fills for the first time),
// AcceptCount says false so that the caller drops the entry; both write a
// warning naming `what` and the value, at the caller's line. Call
// it where the value arrives, so that a refusal is logged once for the
// message that brought it and not on every frame that reads it.
//
// Sums and differences of such numbers use the saturating arithmetic of
// engine/core/Saturate.h.
//
// Threads: any (the logger is).

#include <concepts>
#include <string_view>

#include "qz/Logger.h"
#include "qz/SourceLocation.h"

namespace Qz {

// True for a value at or above 0; a negative one is logged as refused.
template <std::integral T>
bool AcceptCount(T value, std::string_view what, SourceLocation where = SourceLocation::current()) {
  if (value >= 0) return true;
  Logger::LogWarningFormat(LogFormatString("refused a negative {0} from the server: {1}", where), what, value);
  return false;
}

// The value when at or above 0, else `kept` (logged as refused).
template <std::integral T>
T NonNegative(T value, T kept, std::string_view what, SourceLocation where = SourceLocation::current()) {
  if (value >= 0) return value;
  Logger::LogWarningFormat(LogFormatString("refused a negative {0} from the server: {1}, kept {2}", where), what,
                           value, kept);
  return kept;
}

}  // namespace Qz
