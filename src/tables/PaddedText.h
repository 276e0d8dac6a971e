#pragma once
// Table and language texts as the JSON reader takes them: with room for the
// reader's padding past the end, so that it reads them where they are
// instead of copying them once more.

#include <string>
#include <string_view>

namespace Config {

// A copy of a text with that room (what the sources hand over).
std::string PaddedCopy(std::string_view text);
// The same copy written into `out`, whose room is reused when it is large
// enough.
void PaddedCopyInto(std::string_view text, std::string& out);

}  // namespace Config
