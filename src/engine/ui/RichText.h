#pragma once
// Rich-text markup of UI texts.
//
// A Text keeps its string exactly as set, tags included; the markup only
// decides what is drawn and measured. Recognised tags (lower case, exactly
// these forms; anything else, and a lone '<', is drawn as text):
//   <b> </b>  <i> </i>             bold, italic (no effect on measures)
//   <color=VALUE> </color>         VALUE: one or more characters, no '<' or '>'
//                                  ("#RRGGBB", "#RRGGBBAA" or a colour name:
//                                  ParseColor)
//   <size=N> </size>               N: digits, the size in units of what it encloses
//   <material=N> </material>
//   <quad ATTRS> or <quad ATTRS/>  an inline picture: one character U+FFFC
//                                  (ATTRS may give size=N and width=F: it takes
//                                  F * N units, N defaulting to the text's size)
//   <a href=KEY> or <a href="KEY">, </a>
//                                  a link; KEY has no '>', blank or line break
// A recognised tag is markup even when nothing opened or closes it.
//
// Player-supplied text must not add markup to a label: Escape() puts a
// zero-width space (U+200B) after every '<', so no tag can start there; the
// text looks the same and the zero-width space measures nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RichText {
 public:
  struct Glyph {
    char32_t ch = 0;
    float size = 0;        // from <size=N>; 0: the text's own size
    float quadWidth = 0;   // an inline picture's width factor (0: not a picture)
    int link = -1;         // index into links, or -1
    bool bold = false;     // inside <b>
    bool italic = false;   // inside <i>
    int color = -1;        // index into colors of the innermost <color=...>, or -1
  };
  struct Link {
    std::string href;
    size_t start = 0;   // first glyph
    size_t length = 0;  // glyphs inside the link
  };
  struct Parsed {
    std::vector<Glyph> glyphs;
    std::vector<Link> links;
    std::vector<std::string> colors;  // the VALUEs of <color=VALUE>, as written
  };

  // The drawn characters of `text` (with markup, or as plain text).
  static Parsed Parse(std::string_view text, bool richText = true);
  // The markup-free form: the drawn characters as UTF-8 (an inline picture
  // is left out).
  static std::string StripTags(std::string_view text);
  // The links of `text`, in order.
  static std::vector<Link> FindLinks(std::string_view text);
  // `playerText` made inert for a rich-text label (see above).
  static std::string Escape(std::string_view playerText);
  // The colour a <color=VALUE> tag names: "#RGB", "#RGBA", "#RRGGBB" or
  // "#RRGGBBAA" in hexadecimal, or one of the names black, blue, brown,
  // cyan, darkblue, green, grey, lightblue, lime, magenta, maroon, navy,
  // olive, orange, purple, red, silver, teal, white, yellow. False for
  // anything else (the text keeps its own colour).
  static bool ParseColor(std::string_view value, float rgba[4]);
};

}  // namespace engine
