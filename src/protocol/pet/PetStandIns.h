#pragma once
// Stand-ins for the windows the pet controller asks about or hands work to
// that are not built yet, registered under the class names the real ones
// will take over:
//
//   WinGashapon      the gacha window (until the gacha is built); while
//                    open, no new-pet presentation.
//
// The pet hub and the pet chooser are the pet screens' own (pets/roster).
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

class WinGashapon : public MainWin {};

namespace PetStandIns {
// Registers the classes above under their names, and the new-pet queue.
void Register();
}  // namespace PetStandIns
