#pragma once
// The pet window's guides put their classes into the guide registry.
//
// Threads: main thread only.

namespace PetGuides {
void Register();
}
