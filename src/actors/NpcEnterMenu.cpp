/*
 * Keeps the NPC that the menu serves and finds the open menu by its class name.
 */
#include "actors/NpcEnterMenu.h"

#include "actors/Npc.h"
#include "engine/core/AnyParam.h"
#include "ui/windows/WindowManager.h"

void NpcEnterMenu::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A parameter of another type leaves npc as it was.
  if (auto* shown = engine::ParamCast<engine::Ref<NPC>>(&param)) npc = *shown;
}

void NpcEnterMenu::ResetNpcData(NPC* shown) {
  npc = engine::Ref<NPC>(shown);
  ++resetCount;
}

NpcEnterMenu* NpcEnterMenu::Opened() {
  auto wm = WindowManager::Instance();
  return wm ? dynamic_cast<NpcEnterMenu*>(wm->GetWindow(kClass)) : nullptr;
}
