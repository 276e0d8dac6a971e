/*
 * Passes a show-or-hide flag to the dialogue window's object as a named message.
 */
#include "actors/NpcDialogCalls.h"

#include <any>

#include "engine/core/SceneObject.h"
#include "ui/windows/MainWin.h"

void NpcDialogCalls::Call(MainWin* dialog, const char* call, bool show) {
  if (dialog && dialog->gameObject()) dialog->gameObject()->SendMessage(call, std::any(show));
}
