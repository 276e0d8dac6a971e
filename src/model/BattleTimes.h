#pragma once
// ApplyChatBattleTimes: what the HUD's notification row asks a battle's
// controller by name (kCampBattleTimes), lending a pointer for it to fill; a
// controller that does not answer leaves the battle's button hidden. It sits
// here, below both the HUD and the camp-battle controller, so each can name
// it.
//
// Threads: main thread only.

struct ApplyChatBattleTimes {
  static constexpr const char* kCampBattleTimes = "CampBattleTimes";

  // The family battle is open / the player takes part in the camp battle.
  bool open = false;
  bool inBattle = false;
  // Server seconds.
  double startTime = 0;
  double endTime = 0;
};
