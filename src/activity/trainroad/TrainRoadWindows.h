#pragma once
// The registration of this folder's windows: the seven-day road with its
// day page, the diamond princess and the prayer, by class name (the HUD's
// activity entries and link type 39 open them by name).
struct TrainRoadWindows {
  static void Register();
};
