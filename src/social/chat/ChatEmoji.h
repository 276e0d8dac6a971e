#pragma once
// The emoji markup of chat texts. A big emoji is "{pic=N}" (N decimal
// digits, possibly none) anywhere in a text, and the first one counts; it
// stands for the whole message. A small emoji is "{%N}" and stays in the
// text for the rich-text label to draw.
//
// Threads: any (pure functions).

#include <optional>
#include <string>
#include <string_view>

namespace ChatEmoji {

inline constexpr const char* kSmallEmojiCode = "%";
inline constexpr const char* kBigEmojiCode = "pic";

// The number of the first big emoji of `content` (may be empty); none for
// an empty text or a text without one.
std::optional<std::string> GetBigEmojiImage(std::string_view content);
bool IsHaveBigEmoji(std::string_view content);
// The big emoji of a non-empty number: an empty number is plain text.
std::optional<std::string> ShownBigEmoji(std::string_view content);
// "{pic=N}" and "{%N}".
std::string BigEmojiMarkup(std::string_view name);
std::string SmallEmojiMarkup(std::string_view name);

}  // namespace ChatEmoji
