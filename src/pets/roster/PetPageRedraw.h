#pragma once
// The named call the pet window sends to its open pages to redraw them
// (after a result changed the pet they show); every page answers it.

namespace PetPages {
inline constexpr const char* kRedraw = "RedrawPetPage";
}  // namespace PetPages
