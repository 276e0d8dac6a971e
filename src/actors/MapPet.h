#pragma once
// MapPet: a wild creature roaming a battle field for atmosphere. It is a
// client-only actor: no server unit stands behind it; it walks and animates
// by handing itself the move and animation notices the map server would
// send. It strolls to random points of the 10 x 10 square on the positive x
// and z side of the field's centre, rests 30 to 120 s (sometimes stunned
// until 5 s before the rest ends) and now and then says one of the field's
// lines, never while another pet of the same field is speaking.
//
// The registry creates two or three per nearby field and destroys them with
// the field. The scene name window that shows the bubbles is reached through
// MapPetHooks. Random draws come from the tools' seeded generator.
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "actors/Character.h"
#include "tables/Rows.h"

namespace Config {
struct BattleField;
struct PetData;
}  // namespace Config

struct MapPetHooks {
  // WinSceneName.IsBattleFieldSpeaking(fieldId); unset while no scene name
  // window is open (the pet then never speaks). Stays a hook: the name
  // plates' window lies in the map layer above the actors and installs it
  // while it is open, and a named call does not answer.
  static inline std::function<bool(int32_t fieldId)> isBattleFieldSpeaking;
  static void Reset() { isBattleFieldSpeaking = nullptr; }
};

class MapPet : public Character {
 public:
  static constexpr EventKey<MapPet*> kSpeakEvent{"MapUnitSpeak"};
  static constexpr const char* kStun = "stun";

  Config::Ptr<Config::BattleField> battleField;
  engine::Vector3 centerPos;
  Config::Ptr<Config::PetData> petData;

  void Init(Config::Ptr<Config::BattleField> field, Config::Ptr<Config::PetData> pet, const Config::UnitItem& unit);
  void ControlNpcMove(engine::Vector3 nextPos, int32_t movetype);
  void PlayNotInterruptAni(const std::string& aniName, float time, bool _break);

  // The walking speed of a pet kind (its run_speed / 3).
  static float WalkSpeed(int32_t runSpeed) { return static_cast<float>(runSpeed) / 3.0f; }
  // Seconds from the start of a walk of `dist` to its arrival.
  static float WalkSeconds(float dist, int32_t runSpeed);
  // The stun of a rest of `rest` seconds whose first wait was `firstWait`:
  // its length in seconds, or none when the whole part of the wait is odd.
  static std::optional<float> StunSeconds(float rest, float firstWait);

  // The arrival time (game seconds) of the walk under way or last made.
  float arrivalTime() const { return arrival_; }
  float nextSpeakTime() const { return nextSpeakTime_; }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine UnitMoveAround();
  engine::Routine UnitSpeak();

  float nextSpeakTime_ = 0;
  float arrival_ = 0;
};
