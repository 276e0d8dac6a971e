#pragma once
// Model::RPP::State: whether one of the models' red points shows.

#include <cstdint>

namespace Model {
namespace RPP {
enum class State : int32_t { PS_Hide = 0, PS_Display = 1 };
}
}  // namespace Model
