/*
 * Reads and builds the brace codes that stand for emoji in chat texts. The two other readers rest
 * on the single scan in GetBigEmojiImage, so all three agree on which code counts.
 */
#include "social/chat/ChatEmoji.h"

#include <cctype>

namespace ChatEmoji {

std::optional<std::string> GetBigEmojiImage(std::string_view content) {
  static constexpr std::string_view kOpen = "{pic=";
  // A code that does not close properly does not end the search: in "{pic=1x{pic=23}" the digits
  // stop at x, the scan moves on and returns "23".
  for (size_t at = content.find(kOpen); at != std::string_view::npos; at = content.find(kOpen, at + 1)) {
    size_t end = at + kOpen.size();
    while (end < content.size() && std::isdigit(static_cast<unsigned char>(content[end]))) ++end;
    if (end < content.size() && content[end] == '}')
      return std::string(content.substr(at + kOpen.size(), end - at - kOpen.size()));
  }
  return std::nullopt;
}

bool IsHaveBigEmoji(std::string_view content) { return GetBigEmojiImage(content).has_value(); }

std::optional<std::string> ShownBigEmoji(std::string_view content) {
  auto number = GetBigEmojiImage(content);
  if (number && number->empty()) return std::nullopt;
  return number;
}

std::string BigEmojiMarkup(std::string_view name) {
  return "{" + std::string(kBigEmojiCode) + "=" + std::string(name) + "}";
}

std::string SmallEmojiMarkup(std::string_view name) { return "{" + std::string(kSmallEmojiCode) + std::string(name) + "}"; }

}  // namespace ChatEmoji
