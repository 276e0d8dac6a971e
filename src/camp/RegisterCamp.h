#pragma once
// The camps' part of the app's registration: the camp controller and every
// camp window class.

namespace CampWindows {

void Register();

}  // namespace CampWindows
