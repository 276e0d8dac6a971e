/*
 * Turns a marked-up string into a flat list of glyphs, each carrying the bold, italic, size,
 * colour and link state in force where it stands. Parse makes one pass over the decoded code
 * points, hands the text between '<' and '>' to Classify, and updates its counters and stacks from
 * the Tag it gets back. StripTags and FindLinks read Parse's result, so they agree with it on what
 * counts as markup. Colour values stay raw text in that result; turning one into numbers is a
 * separate call to ParseColor.
 */
#include "engine/ui/RichText.h"

#include <cstdint>
#include <cstdlib>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Refuses the empty string, signs and decimal points: "12" passes, "-12" and "1.5" do not, so
// `<size=1.5>` is drawn as text.
bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool HasBlank(std::string_view s) {
  for (char c : s)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
  return false;
}

// The value of `name=` inside quad attributes ("size=30 width=1.5"), or "".
std::string_view Attribute(std::string_view attrs, std::string_view name) {
  size_t pos = 0;
  // A hit counts only at the start of a word and directly before '='; otherwise the search resumes
  // after it. In " minsize=3 size=30" the first "size" follows an 'n' and is passed over, so the
  // result is "30".
  while ((pos = attrs.find(name, pos)) != std::string_view::npos) {
    const bool starts_word = pos == 0 || attrs[pos - 1] == ' ';
    const size_t eq = pos + name.size();
    if (starts_word && eq < attrs.size() && attrs[eq] == '=') {
      size_t end = attrs.find(' ', eq + 1);
      std::string_view value = attrs.substr(eq + 1, end == std::string_view::npos ? end : end - eq - 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return value;
    }
    pos = eq;
  }
  return {};
}

// None means "not markup", and Parse then draws the characters. Plain is a recognised tag that is
// swallowed but changes nothing.
enum class TagKind {
  None, Plain, BoldOpen, BoldClose, ItalicOpen, ItalicClose, ColorOpen, ColorClose,
  SizeOpen, SizeClose, LinkOpen, LinkClose, Quad
};

struct Tag {
  TagKind kind = TagKind::None;
  // Used by SizeOpen and Quad; 0 on a quad means that it gave no size.
  float size = 0;
  float quadWidth = 0;
  std::string href;  // a link's key, a colour's value
};

// Classifies the tag text between '<' and '>' (exclusive).
Tag Classify(std::string_view body) {
  Tag tag;
  if (body == "b") {
    tag.kind = TagKind::BoldOpen;
  } else if (body == "/b") {
    tag.kind = TagKind::BoldClose;
  } else if (body == "i") {
    tag.kind = TagKind::ItalicOpen;
  } else if (body == "/i") {
    tag.kind = TagKind::ItalicClose;
  } else if (body == "/color") {
    tag.kind = TagKind::ColorClose;
  } else if (body == "/material") {
    tag.kind = TagKind::Plain;
  } else if (body.starts_with("color=") && body.size() > 6) {
    // Any non-empty value opens a colour, even one ParseColor refuses, so the matching closing tag
    // still pairs with it.
    tag.kind = TagKind::ColorOpen;
    tag.href = std::string(body.substr(6));
  } else if (body.starts_with("material=") && IsDigits(body.substr(9))) {
    tag.kind = TagKind::Plain;
  } else if (body.starts_with("size=") && IsDigits(body.substr(5))) {
    tag.kind = TagKind::SizeOpen;
    tag.size = static_cast<float>(std::atof(std::string(body.substr(5)).c_str()));
  } else if (body == "/size") {
    tag.kind = TagKind::SizeClose;
  } else if (body == "/a") {
    tag.kind = TagKind::LinkClose;
  } else if (body.starts_with("a href=")) {
    std::string_view key = body.substr(7);
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
    // One surrounding pair of quotes is already gone, so a quote left over means a malformed key:
    // `"shop"` becomes shop, while `"shop` is refused and the whole tag is drawn.
    if (!key.empty() && !HasBlank(key) && key.find('"') == std::string_view::npos) {
      tag.kind = TagKind::LinkOpen;
      tag.href = std::string(key);
    }
  } else if (body == "quad" || body == "quad/" || body.starts_with("quad ")) {
    std::string_view attrs = body.substr(4);
    // The slash goes first, so that in `quad width="2"/` the value ends with its quote and can be
    // unquoted.
    if (!attrs.empty() && attrs.back() == '/') attrs.remove_suffix(1);
    tag.kind = TagKind::Quad;
    std::string_view size = Attribute(attrs, "size");
    std::string_view width = Attribute(attrs, "width");
    tag.size = size.empty() ? 0 : static_cast<float>(std::atof(std::string(size).c_str()));
    tag.quadWidth = width.empty() ? 1 : static_cast<float>(std::atof(std::string(width).c_str()));
    // Keeps a picture's width factor from being 0, the value that marks an ordinary character in
    // StripTags.
    if (tag.quadWidth <= 0) tag.quadWidth = 1;
  }
  return tag;
}

}  // namespace

RichText::Parsed RichText::Parse(std::string_view text, bool richText) {
  Parsed out;
  const std::vector<char32_t> cps = utf8::Decode(text);
  std::vector<float> sizes;
  std::vector<int> colors;  // open <color> tags, innermost last
  // Counters rather than flags, so nested tags work: in `<b><b>x</b>y</b>` the y is still bold.
  int bold = 0, italic = 0;
  int open_link = -1;
  const auto styled = [&](Glyph g) {
    g.bold = bold > 0;
    g.italic = italic > 0;
    g.color = colors.empty() ? -1 : colors.back();
    return g;
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    if (richText && cps[i] == U'<') {
      // Stopping at a second '<' keeps a stray one from swallowing the tag after it: in "a < <b>c"
      // the first '<' is drawn and `<b>` still takes effect.
      size_t close = i + 1;
      while (close < cps.size() && cps[close] != U'>' && cps[close] != U'<') ++close;
      if (close < cps.size() && cps[close] == U'>') {
        std::string body;
        for (size_t k = i + 1; k < close; ++k) utf8::Append(body, cps[k]);
        Tag tag = Classify(body);
        if (tag.kind != TagKind::None) {
          switch (tag.kind) {
            case TagKind::BoldOpen:
              ++bold;
              break;
            case TagKind::BoldClose:
              if (bold > 0) --bold;
              break;
            case TagKind::ItalicOpen:
              ++italic;
              break;
            case TagKind::ItalicClose:
              if (italic > 0) --italic;
              break;
            case TagKind::ColorOpen:
              // Entries are only ever added to out.colors, so the indices held by glyphs stay
              // valid; the local stack of indices is what a closing tag pops.
              out.colors.push_back(tag.href);
              colors.push_back(static_cast<int>(out.colors.size()) - 1);
              break;
            case TagKind::ColorClose:
              if (!colors.empty()) colors.pop_back();
              break;
            case TagKind::SizeOpen:
              sizes.push_back(tag.size);
              break;
            case TagKind::SizeClose:
              if (!sizes.empty()) sizes.pop_back();
              break;
            case TagKind::LinkOpen:
              // Links do not nest: a new one ends the one still open. `<a href=x>ab<a
              // href=y>c</a>` gives x start 0 and length 2, y start 2 and length 1.
              if (open_link >= 0) out.links[open_link].length = out.glyphs.size() - out.links[open_link].start;
              out.links.push_back(Link{tag.href, out.glyphs.size(), 0});
              open_link = static_cast<int>(out.links.size()) - 1;
              break;
            case TagKind::LinkClose:
              if (open_link >= 0) {
                out.links[open_link].length = out.glyphs.size() - out.links[open_link].start;
                open_link = -1;
              }
              break;
            case TagKind::Quad: {
              Glyph g;
              g.ch = 0xFFFC;
              // The picture's own size wins, then the innermost <size>, then 0 for the text's own
              // size.
              g.size = tag.size > 0 ? tag.size : (sizes.empty() ? 0 : sizes.back());
              g.quadWidth = tag.quadWidth;
              g.link = open_link;
              out.glyphs.push_back(styled(g));
              break;
            }
            default:
              break;
          }
          // Lands on the '>', which the loop's increment then steps past. For an unrecognised tag
          // only the '<' is drawn now and its other characters follow one by one.
          i = close;
          continue;
        }
      }
    }
    Glyph g;
    g.ch = cps[i];
    g.size = sizes.empty() ? 0 : sizes.back();
    g.link = open_link;
    out.glyphs.push_back(styled(g));
  }
  // A link left open runs to the end of the text.
  if (open_link >= 0) out.links[open_link].length = out.glyphs.size() - out.links[open_link].start;
  return out;
}

// Pictures are told apart by their width, not their character, so a U+FFFC typed in the text
// itself is kept.
std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const Glyph& g : Parse(text).glyphs)
    if (g.quadWidth == 0) utf8::Append(out, g.ch);
  return out;
}

// Positions count glyphs, pictures included, so after a picture they run ahead of StripTags'
// output.
std::vector<RichText::Link> RichText::FindLinks(std::string_view text) { return Parse(text).links; }

bool RichText::ParseColor(std::string_view value, float rgba[4]) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    const auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // Checking every digit first means digit() cannot return -1 below.
    for (char c : hex)
      if (digit(c) < 0) return false;
    // Alpha starts at 1, so the forms without it are opaque. The caller's array is written only on
    // success.
    float out[4] = {0, 0, 0, 1};
    if (hex.size() == 3 || hex.size() == 4) {
      // Times 17 doubles the digit: '8' gives 8 * 17 = 136, the same as "88".
      for (size_t k = 0; k < hex.size(); ++k) out[k] = static_cast<float>(digit(hex[k]) * 17) / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
      for (size_t k = 0; k < hex.size() / 2; ++k)
        out[k] = static_cast<float>(digit(hex[2 * k]) * 16 + digit(hex[2 * k + 1])) / 255.0f;
    } else {
      return false;
    }
    for (int k = 0; k < 4; ++k) rgba[k] = out[k];
    return true;
  }
  struct Named {
    std::string_view name;
    uint32_t rgba;
  };
  static constexpr Named kNames[] = {
      {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},
      {"darkblue", 0x0000a0ff},  {"green", 0x008000ff},   {"grey", 0x808080ff},    {"lightblue", 0xadd8e6ff},
      {"lime", 0x00ff00ff},      {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},  {"navy", 0x000080ff},
      {"olive", 0x808000ff},     {"orange", 0xffa500ff},  {"purple", 0x800080ff},  {"red", 0xff0000ff},
      {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
  };
  for (const Named& n : kNames) {
    if (n.name != value) continue;
    // Red is in the top byte. For orange, 0xffa500ff, k = 1 shifts by 16 and leaves 0xa5 = 165, or
    // about 0.647.
    for (int k = 0; k < 4; ++k) rgba[k] = static_cast<float>((n.rgba >> (24 - 8 * k)) & 0xff) / 255.0f;
    return true;
  }
  return false;
}

std::string RichText::Escape(std::string_view playerText) {
  std::string out;
  out.reserve(playerText.size());
  // Going byte by byte is enough, since '<' never occurs inside a multi-byte UTF-8 sequence.
  for (char c : playerText) {
    out += c;
    if (c == '<') out += "\xE2\x80\x8B";  // U+200B
  }
  return out;
}

}  // namespace engine
