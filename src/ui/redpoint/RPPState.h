#pragma once
// RPP::State: whether a red point shows. Shared by every red-point record
// of the data models.

namespace RPP {

enum class State : int { PS_Hide = 0, PS_Display = 1 };

}  // namespace RPP
