#pragma once
// The camp battle's part of the app's registration: its controller, its
// windows and the camp hall's battle flag, which follows the controller's
// announcement and finish.

namespace CampFightWindows {

void Register();

}  // namespace CampFightWindows
