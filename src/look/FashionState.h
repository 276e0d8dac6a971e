#pragma once
// FashionState: the state of an appearance cell (fashion, adornment, shop
// mount), shared by the appearance pages. Each cell kind decides when it
// enters which state and which label a state shows.

#include <cstdint>

enum class FashionState : int32_t { Non = 0, Have = 1, HaveAndWearing = 2, NotHave = 3, Try = 4 };
