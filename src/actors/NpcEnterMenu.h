#pragma once
// NpcEnterMenu: the NPC function menu (class "WinNpcEnter", asset
// "npcentrance" of "commonui") as the NPC's plug-ins hold it. The menu
// itself is the HUD's WinNpcEnter (src/home), which derives from this base
// and is registered under the class name by WinNpcEnter::Register; the
// plug-ins sit below the HUD, so they open it by class name and reach it
// through this base.
//
// The base keeps the NPC it serves, taken from its open parameter (an
// engine::Ref<NPC>) and changed by ResetNpcData, and the flag `ishide` with
// which photo mode, cutscenes, battles and the handbook's announcement keep
// every such menu hidden.
//
// Threads: main thread only.

#include <any>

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
