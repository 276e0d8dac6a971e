#pragma once
// RewardManager: the one road on which the client shows what the server has
// just granted. Callers hand it item id to count pairs (in the order they
// arrived) or a reward group id; it drops unknown ids and pets, and shows
// the rest in the item reward window, with the experience lines when it was
// given experience.
//
// Rewards are never lost: each SetReward copies its filtered items into its
// own batch of a first-in first-out queue. The window gets that batch (not a
// shared map), and the next batch opens once the item reward window has
// closed. A batch that held a pet waits, on its own, for the end of the
// new-pet presentation it came with (CheckRewardQueue, then no new-pet
// window open); when that presentation never reports its end, a safety
// time-out shows the items anyway. The queue is worked by the manager's own
// frame update, so there is never more than one waiting routine.
//
// The component lives on Main's child "RewardManager"; Instance() is a weak
// handle to it. Register() makes the class known by name and installs the
// bag's and the new-pet presentation's hooks.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MainWin;
class WindowInfo;

class RewardManager : public engine::Component {
 public:
  using Items = std::vector<std::pair<int32_t, int64_t>>;

  static constexpr const char* kClassName = "RewardManager";
  static constexpr const char* kWindowClass = "WinItemReward";
  static constexpr const char* kNewPetWindowClass = "WinNewPetShow";
  // How long a pet batch waits before it looks for the presentation's end.
  static constexpr float kPetShowDelay = 0.5f;
  // A presentation that never reports its end keeps the items back no longer.
  static constexpr float kPetShowTimeout = 30.0f;

  RewardManager() = default;
  RewardManager(const RewardManager& other) : engine::Component(other) {}

  // Registers the class and installs the callers' hooks. Idempotent.
  static void Register();

  // The live manager, or none.
  static RewardManager* Instance() { return instance_.get(); }

  // The items of a reward group (a missing group changes nothing).
  void SetReward(int32_t rewareGroupID);
  // Item id to count pairs, with the player and pet experience to show
  // (0: no experience lines).
  void SetReward(const Items& items, int32_t exp = 0, int32_t petexp = 0);
  // The new-pet presentation has run out of pets to show.
  void CheckRewardQueue();

  // The window's open callback: adds the experience lines.
  void OnOpenReward(MainWin* win, int32_t userExp, int32_t petExp);

  size_t QueuedCount() const { return queue_.size(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Batch {
    Items items;
    int32_t userExp = 0;
    int32_t petExp = 0;
    bool holdsPet = false;
    bool petShowOver = false;
    double arrived = 0;
  };

  void Enqueue(Batch batch);
  // Opens the front batch when nothing stands in its way.
  void Pump();
  bool WindowListed() const;

  static inline engine::Ref<RewardManager> instance_;
  std::deque<Batch> queue_;
  std::shared_ptr<WindowInfo> showing_;
};
