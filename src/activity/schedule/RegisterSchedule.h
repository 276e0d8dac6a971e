#pragma once
// The scheduled activities' registration: the activity centre's window and
// row classes, the weekly time table, and what the activity controller's
// schedule events ask of the layers above it (the camera shake of a world
// boss's arrival, the camp transport's mark on the camp window), and the
// walk and task count the camp hall's activity rows ask of the activity
// centre.

namespace ActivitySchedule {

void Register();

// A world boss appeared: the follow camera shakes for kShakeSeconds when
// the player is on a world map (type 1), out of battle, with the home
// window focused. True when it started.
constexpr float kShakeSeconds = 2;
bool ShakeForWorldBoss();

}  // namespace ActivitySchedule
