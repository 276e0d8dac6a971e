#pragma once
// The named calls the NPC dialogue window (class "WinNpcDialog", the HUD's
// WinNpcDialog, registered by WinNpcDialog::Register) answers for the NPC's
// plug-ins, which sit below the HUD and open it by class name.
//
// Threads: main thread only.

class MainWin;

namespace NpcDialogCalls {
inline constexpr const char* kClass = "WinNpcDialog";
// ShowTaskBtn(bool): the NPC's task list, shown or hidden.
inline constexpr const char* kShowTaskBtn = "ShowTaskBtn";
// ShowRunIvl(bool): the ring-level choice, shown or hidden.
inline constexpr const char* kShowRunIvl = "ShowRunIvl";
// Asks the open dialogue window, if any, `call` with `show`.
void Call(MainWin* dialog, const char* call, bool show);
}  // namespace NpcDialogCalls
