#pragma once
// The NPC windows as far as the NPC's plug-ins reach them, until the map
// HUD's NPC menus are built:
//
//   WinNpcEnter   the entrance window (asset "npcentrance" of "commonui"):
//                 the NPC it shows, taken from its open parameter (an
//                 engine::Ref<NPC>) and changed by ResetNpcData. What it
//                 lists and offers is the menu's own.
//   NpcWindowStandIns::calls
//                 what the plug-ins ask of windows and services not built
//                 yet, one line each: "WinTaskPanel.Close",
//                 "WinNpcDialog.ShowTaskBtn 1",
//                 "WinNpcDialog.ShowRunIvl 1", "OpenAirDrop.Open 12".
//   RegisterMissing
//                 plain windows under the class names of the function
//                 windows the NPC opens (club emblem, camp and security
//                 tasks, duel centre, shops, ranking, mail, ferries, light
//                 house, ...), each only when no class has the name yet, so
//                 their records are listed and tests read them.
//
// Threads: main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class NPC;

class WinNpcEnter : public MainWin {
 public:
  void OnInit(std::any param) override;
  void ResetNpcData(NPC* npc);

  engine::Ref<NPC> npc;
  int resetCount = 0;
};

struct NpcWindowStandIns {
  static inline std::vector<std::string> calls;
  static void Record(std::string line) { calls.push_back(std::move(line)); }

  // Registers WinNpcEnter (once).
  static void Register();
  // Plain windows under the function windows' class names not registered yet.
  static void RegisterMissing();
  static void ResetForTesting() { calls.clear(); }
};
