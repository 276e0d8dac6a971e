/*
 * Closing destroys the dialog's whole object, not just this component.
 */
#include "ui/windows/tips/Dialog.h"

#include "engine/core/SceneObject.h"

void Dialog::CloseDialog() { engine::Destroy(gameObject()); }
