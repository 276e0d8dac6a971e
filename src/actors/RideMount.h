#pragma once
// RideMount: the riding state of one player actor. Which mount the player
// rides (MountConfig), the mount model with its seat anchors, the players
// seated on it (its owner among them), the speed effect shown while it
// moves, the mount's own walk and fly animations, and the parachute a rider
// hangs from after leaving a flying mount in mid-air.
//
// Every Player owns one (m_RideMount), created with it. The player's riding
// code turns the map server's riding data into the calls here: the owner
// calls RideOn / RideOff on its own record, a guest PassengerRideOn /
// PassengerRideOff on the owner's record.
//
// Seats are 1 to 5 (slot k-1 holds the rider of seat k). A seat outside that
// range is refused with a log line and never indexes the slots.
//
// Loads (mount model on the owner, speed effect and parachute on the loader)
// check again on arrival that what they build is still wanted; a stale
// result is dropped.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tables/MountTables.h"

namespace engine {
class Animator;
class SceneObjectTemplate;
}  // namespace engine

class Player;

class RideMount {
 public:
  static constexpr int kSeats = 5;
  // The navigation cost of the area "Water" while the own player rides a
  // mount that is not a ground mount.
  static constexpr float kRiderWaterCost = 20;
  // Animator values of the mount model.
  static constexpr int kIdle = 0, kWalk = 1, kWalkIdle = 67, kFly = 69, kFly1 = 70, kQiqiu = 63;

  explicit RideMount(Player* owner);
  RideMount(const RideMount&) = delete;
  RideMount& operator=(const RideMount&) = delete;

  Player* Owner;
  std::array<engine::Ref<Player>, kSeats> Passengers;
  std::vector<engine::Ref<engine::SceneObject>> _seatsList;
  float Fly_1time = 0;
  float NextflyChangetime = 0;
  int CurflyType = 0;
  engine::Ref<engine::SceneObject> MainObj;
  engine::Ref<engine::SceneObject> ParachuteObj;
  engine::Ref<engine::SceneObject> _movingEffect;
  engine::Ref<engine::Animator> myAnimator;
  Config::Ptr<Config::MountsMainData> MountConfig;
  float waterCost = 1;

  Player* owner() const { return Owner; }
  int PassengersCount() const;
  // Seat 1..5 of `seat`, or false with a log line naming the rider.
  static bool IsSeat(int32_t seat, int64_t riderId);

  void RideOn();
  void CreateRideModel(int32_t rideID);
  void InitTemplate(const engine::SceneObjectTemplate& tmpl);
  void InitRideMoveEffect(const engine::SceneObjectTemplate& tmpl);
  void TempKickModel(Player* passenger);
  void TempKickModel();
  void RideOff();
  void ClearObj();
  void PassengerRideOn(Player* passenger, bool editlist);
  void PassengerRideOff(Player* passenger, bool editlist);
  void CheckChangeState(Player* player);
  void CreateParachute(Player* player);
  void UnlinkParachute();
  void OnMoving();
  void OnStop();
  void RidemountMoving();
  void RidemountIdle();

  // The random source of the flight alternation (3 to 9 s); tests seed it.
  static void SeedFlyRandom(uint32_t seed);

 private:
  void Play(int actionType, bool interrupt);
};
