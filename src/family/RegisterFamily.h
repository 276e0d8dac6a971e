#pragma once
// The family's part of the app's registration: the family controller and
// every family window class.

namespace FamilyWindows {

void Register();

}  // namespace FamilyWindows
