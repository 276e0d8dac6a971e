#pragma once
// Registers the Z-crystal page, its bag, panels and windows under their
// class names, and installs the crystal score the pet window's crystal strip
// sums (WinPetParent::GetZcrystalScore).
//
// Threads: main thread only.

namespace PetCrystalPages {
void Register();
}
