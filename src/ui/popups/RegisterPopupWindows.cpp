/*
 * Links two window classes to their names in the component registry, so a name is enough to attach
 * one.
 */
#include "ui/popups/RegisterPopupWindows.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/popups/WinBlackTransitionMask.h"
#include "ui/popups/WinBubbleComponent.h"

void RegisterPopupWindows() {
  engine::ComponentRegistry::Register<WinBlackTransitionMask>("WinBlackTransitionMask");
  engine::ComponentRegistry::Register<WinBubbleComponent>("WinBubbleComponent");
}
