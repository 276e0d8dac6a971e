#pragma once
// Stand-ins for the windows and the new-pet queue that the pet controller
// asks about or hands work to, registered under the class names the real
// ones will take over. They record what they are given, so the controller's
// decisions can be observed until the real windows exist:
//
//   WinPet           the pet hub (WinPetStandIn, registered as "WinPet" only
//                    when the real hub is not); whether it is open decides
//                    whether a pet's snapshot keeps the old values.
//   WinPetBagChoose  the pet chooser (WinPetBagChooseStandIn, registered
//                    only when the real chooser is not); keeps the parameter array it was
//                    opened with.
//   WinNpcDialog     the NPC dialogue; holds new-pet notices of task rewards
//                    until it closes, then hands them on in arrival order.
//   WinGashapon      the gacha window; while open, no new-pet presentation.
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

class WinPetStandIn : public MainWin {};

class WinGashapon : public MainWin {};

class WinPetBagChooseStandIn : public MainWin {
 public:
  // The parameter array the opener passed.
  std::any param;
  void OnInit(std::any p) override { param = std::move(p); }
};

class WinNpcDialog : public MainWin {
 public:
  // Task-reward notices met while open, oldest first; handed to the
  // presentation queue when the dialogue closes.
  std::deque<Pb::Pet_Created_Notify> pbmsg;
  void Close() override;
};

namespace PetStandIns {
// Registers the classes above under their names.
void Register();
}  // namespace PetStandIns
