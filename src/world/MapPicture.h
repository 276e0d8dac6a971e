#pragma once
// The mapping between a map picture and the interface that shows it: the
// picture sits inside a mask and is shifted so the marked point stays in the
// middle, but never so far that the mask shows past the picture's edges, and
// markers placed on the picture stay inside it.
//
// Threads: any (pure functions).

#include <cstdint>

#include "engine/core/Math.h"

namespace MapPicture {

// How far the picture of a w × h map of that type may move from the middle
// on each axis: the open world (1) keeps a wide border, copies (2) clamp by
// their shape, other maps do not move.
engine::Vector2 LockLimits(int32_t mapType, float w, float h);

// The picture's position that brings the point `marker` (in picture
// coordinates, the picture's lower-left at 0) to the middle of the mask,
// each axis clamped on its own to the limits above.
engine::Vector2 LockedOffset(int32_t mapType, engine::Vector2 size, engine::Vector2 marker);

// A picture position clamped inside a picture of that size.
engine::Vector2 ClampToPicture(engine::Vector2 pos, engine::Vector2 size);

}  // namespace MapPicture
