#pragma once
// TypedText: typed text as the game's checks read it. Trim drops the white
// space at both ends: every Unicode blank, the full-width space (U+3000)
// of a Chinese input method among them, as the game's "trimmed" means. A
// byte that starts no well-formed UTF-8 sequence is kept as it is.
//
// Threads: any.

#include <string>
#include <string_view>

namespace TypedText {

std::string Trim(std::string_view text);

}  // namespace TypedText
