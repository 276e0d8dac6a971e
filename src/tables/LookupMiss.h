#pragma once
// Look-ups that found nothing: a text id without a text in the current
// language, a row id missing from its table, a constants table without its
// row. Each logs one warning naming the table and the key, once per table
// and key ("missed look-up: table PetData, key 13080001"), so that content
// a window reads but the package lacks shows up in the log instead of as a
// raw id on the screen. Only the miss path runs this; a key already
// reported costs a hash look-up and allocates nothing.
//
// Main thread only.

#include <cstdint>
#include <string_view>

namespace Config {

// The text a miss logs starts with this.
inline constexpr std::string_view kMissedLookup = "missed look-up: ";

void ReportMissedLookup(std::string_view table, std::string_view key);
void ReportMissedLookup(std::string_view table, int64_t key);
// Forgets the keys reported so far, so that they log again (tests).
void ForgetMissedLookups();

}  // namespace Config
