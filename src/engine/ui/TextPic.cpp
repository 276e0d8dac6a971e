/*
 * Strips link and colour markup from label text, and turns a click into the key of the link under
 * it by way of FindLinkAt.
 */
#include "engine/ui/TextPic.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// The text with every link tag taken out (a link shows its label).
std::string DisplayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i, close - i + 1);
        const bool link_tag = tag == "</a>" || tag.starts_with("<a href=");
        if (link_tag) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is passed here, so a stray '<' stays as text and a link tag after it is
    // still found: "a < b <a href=k>c" gives "a < b c".
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

}  // namespace

std::string TextPic::GetNotLabelText(std::string_view text) const {
  std::string s = DisplayText(text);
  constexpr size_t kColorTag = 15;
  // The leftmost match is the one tested, so when fewer than 15 characters remain from it, no
  // later match could pass either.
  for (size_t at = s.find("<color="); at != std::string::npos && s.size() - at >= kColorTag;
       at = s.find("<color=")) {
    s.erase(at, kColorTag);
  }
  for (size_t at = s.find("</color>"); at != std::string::npos; at = s.find("</color>")) s.erase(at, 8);
  return s;
}

void TextPic::OnPointerClick(PointerEventData& eventData) {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position, nullptr, &local))
    return;
  const std::string href = FindLinkAt(local);
  // A link whose key is empty counts as no link.
  if (!href.empty()) onHrefClick.Invoke(href);
}

}  // namespace engine
