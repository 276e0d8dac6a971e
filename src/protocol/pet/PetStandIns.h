#pragma once
// The registration of the pet controller's helpers: the new-pet queue.
// The windows it asks about (the gacha window, NDCPet::kGashaponClass, holds the
// new-pet presentation while open) are found by class name; the pet hub and
// the pet chooser are the pet screens' own (pets/roster).
//
// Threads: main thread only.

#include <any>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "protocol/pet/pet.pb.h"
#include "ui/windows/MainWin.h"

namespace PetStandIns {
// Registers the new-pet queue.
void Register();
}  // namespace PetStandIns
