#pragma once
// Colour markup for texts built from table data. A colour the tables leave
// empty must not leave a tag behind: the text markup draws "<color=>" as it
// stands, so a name would read "托尔瓦(<color=>)".
//
// Threads: any (pure functions).

#include <string>
#include <string_view>

namespace RichColour {

// "<color=COLOUR>TEXT</color>", or TEXT alone when COLOUR is empty.
std::string Wrap(std::string_view colour, std::string_view text);

// TEXT without its empty colour tags: every "<color=>" and the "</color>"
// that closes it (the innermost open colour tag) are left out; other markup
// and colour tags with a value stay as they are.
std::string DropEmpty(std::string_view text);

}  // namespace RichColour
