#pragma once
// The windows of the family's activities and the family battle, registered
// by class name (the jump table and the hall open them by that name).

namespace FamilyActivityWindows {

void Register();

}  // namespace FamilyActivityWindows
