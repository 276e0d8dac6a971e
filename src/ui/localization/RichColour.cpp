/*
 * Builds colour tags around a text and strips the ones that carry no colour. DropEmpty scans once
 * from left to right and keeps a stack of open colour tags, so that a closing tag is dropped or
 * kept together with its opening one.
 */
#include "ui/localization/RichColour.h"

#include <vector>

namespace RichColour {

namespace {

constexpr std::string_view kEmptyOpen = "<color=>";
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

std::string Wrap(std::string_view colour, std::string_view text) {
  if (colour.empty()) return std::string(text);
  std::string out;
  out.reserve(kOpen.size() + colour.size() + 1 + text.size() + kClose.size());
  out.append(kOpen).append(colour).append(">").append(text).append(kClose);
  return out;
}

std::string DropEmpty(std::string_view text) {
  if (text.find(kEmptyOpen) == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  // One entry per open colour tag, innermost last: whether it was empty.
  std::vector<bool> open;
  size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    // Tested before the general opening, which is a prefix of this tag too. "a<color=>b</color>"
    // pushes true here, pops it at the close and gives "ab".
    if (rest.starts_with(kEmptyOpen)) {
      open.push_back(true);
      at += kEmptyOpen.size();
      continue;
    }
    if (rest.starts_with(kOpen)) {
      const size_t end = rest.find('>');
      // A '<' before the first '>' means the tag is not finished: in "<color=<b>" the '<' at 7
      // precedes the '>' at 9, so the characters are copied as text.
      const size_t lt = rest.find('<', 1);
      // A colour tag with a value; anything else starting so is text.
      if (end != std::string_view::npos && (lt == std::string_view::npos || end < lt)) {
        open.push_back(false);
        out.append(rest.substr(0, end + 1));
        at += end + 1;
        continue;
      }
    }
    // A close without an open colour tag falls through and is copied unchanged.
    if (rest.starts_with(kClose) && !open.empty()) {
      const bool empty = open.back();
      open.pop_back();
      if (!empty) out.append(kClose);
      at += kClose.size();
      continue;
    }
    out.push_back(text[at]);
    ++at;
  }
  return out;
}

}  // namespace RichColour
