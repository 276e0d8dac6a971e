#pragma once
// The NPC windows as the NPC's plug-ins reach them. The windows themselves
// are the HUD's (src/home): they sit above the actors, so the plug-ins open
// them by class name and talk to them through the base and the named calls
// below.
//
//   NpcEnterMenu  the NPC function menu (class "WinNpcEnter", asset
//                 "npcentrance" of "commonui") as the plug-ins hold it: the
//                 NPC it serves, taken from its open parameter (an
//                 engine::Ref<NPC>) and changed by ResetNpcData, and the
//                 flag `ishide` with which photo mode, cutscenes, battles
//                 and the handbook's announcement keep every such menu
//                 hidden. The HUD's WinNpcEnter derives from it and lists
//                 and offers the NPC's functions.
//   NpcDialogCalls
//                 the names the NPC dialogue window (class "WinNpcDialog")
//                 answers: its task list and its ring-level choice.
//   NpcWindowStandIns::calls
//                 what the plug-ins ask of services not built yet, one line
//                 each: "OpenAirDrop.Open 12".
//   RegisterMissing
//                 plain windows under the class names of the function
//                 windows the NPC opens (club emblem, camp and security
//                 tasks, duel centre, shops, ranking, mail, ferries, light
//                 house, ...), the plain menu under "WinNpcEnter" and a
//                 dialogue under "WinNpcDialog" that records the calls above
//                 ("WinNpcDialog.ShowTaskBtn 1"), each only when no class
//                 has the name yet, so tests below the HUD read them.
//
// Threads: main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/HideFlag.h"
#include "ui/windows/MainWin.h"

class NPC;

class NpcEnterMenu : public MainWin {
 public:
  static constexpr const char* kClass = "WinNpcEnter";
  // While set, every NPC menu keeps its buttons hidden.
  static inline HideFlag ishide;

  void OnInit(std::any param) override;
  // Serves `npc` from now on (the menu is handed to a nearer NPC).
  virtual void ResetNpcData(NPC* npc);

  // The open menu, or none.
  static NpcEnterMenu* Opened();

  engine::Ref<NPC> npc;
  int resetCount = 0;
};

namespace NpcDialogCalls {
inline constexpr const char* kClass = "WinNpcDialog";
// ShowTaskBtn(bool): the NPC's task list, shown or hidden.
inline constexpr const char* kShowTaskBtn = "ShowTaskBtn";
// ShowRunIvl(bool): the ring-level choice, shown or hidden.
inline constexpr const char* kShowRunIvl = "ShowRunIvl";
// Asks the open dialogue window, if any, `call` with `show`.
void Call(MainWin* dialog, const char* call, bool show);
}  // namespace NpcDialogCalls

struct NpcWindowStandIns {
  static inline std::vector<std::string> calls;
  static void Record(std::string line) { calls.push_back(std::move(line)); }

  // The plain menu under "WinNpcEnter" when no class has the name (tests
  // below the HUD; the client registers the HUD's menu).
  static void Register();
  // Plain windows under the function windows' class names not registered yet.
  static void RegisterMissing();
  static void ResetForTesting() { calls.clear(); }
};
