#pragma once
// Texts the social windows share.

#include <cstdint>
#include <string>

namespace SocialTexts {
// A red point's count: the number up to 100, "99+" from 101 on.
inline std::string CountText(int32_t count) { return count > 100 ? std::string("99+") : std::to_string(count); }
}  // namespace SocialTexts
