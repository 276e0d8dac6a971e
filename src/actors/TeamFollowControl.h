#pragma once
// TeamFollowControl: keeps a team member (the player object it sits on)
// behind its captain, at a spacing of 1.5 per place in the captain's follow
// list, by setting the member's walk target at most every 0.1 s.
//
// The own player falling more than 30 behind asks the game server to end
// its follow mode (TeamCancelFollow, 30224) at every frame update until the
// answer removes this component, and it is not steered meanwhile.
//
// Ownership: a component on the member's player object; added and removed
// by Player::FollowTeamCaptain / CancelFollowCaptain; it removes itself
// when the captain is gone.
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;

class TeamFollowControl : public engine::Component {
 public:
  static constexpr float kFallBehind = 30;

  engine::Ref<Player> captain;
  int32_t teamPlace = 0;

  void Init(Player* teamCaptain, int32_t place);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<Player> owner;
  float lastMoveTime = 0;
  float diatance = 1.5f;
};
