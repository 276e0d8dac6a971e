#pragma once
// UTF-8 helpers of the UI toolkit. Texts are UTF-8; where a control counts
// characters (input limits, caret indices, which the stored texts and the
// tables measure that way), it counts UTF-16 code units: one outside the Basic
// Multilingual Plane counts 2. Invalid bytes decode as U+FFFD, one per
// byte, so every input decodes to something.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// The code points of a UTF-8 text.
std::vector<char32_t> Decode(std::string_view text);
// UTF-8 of one code point (U+FFFD for a value that is not one).
std::string Encode(char32_t codePoint);
void Append(std::string& out, char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);
// UTF-16 code units of one code point (1 or 2).
inline size_t Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }
// UTF-16 code units of a UTF-8 text.
size_t Utf16Length(std::string_view text);

}  // namespace engine::utf8
