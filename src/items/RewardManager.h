#pragma once
// RewardManager: the one road on which the client shows what the server has
// just granted. Callers hand it item id to count pairs (in the order they
// arrived) or a reward group id; it drops unknown ids and pets, and shows
// the rest in the item reward window, with the experience lines when it was
// given experience.
//
// There is one item list, GetItem, and no queue. Every SetReward clears and
// refills it, and the item reward window is opened with that very list
// object, so:
//   - a reward without a pet opens the window at once;
//   - a reward that comes while the window is open is not shown (the window
//     manager drops the second request of an open class; the open window
//     keeps the cells it built on its first frame);
//   - a reward that comes after the request but before the window's first
//     frame replaces what the window shows.
// A reward that held a pet waits (WaiteForShowPetOver) until the new-pet
// presentation reports its end (CheckRewardQueue) and its last window has
// closed, then opens the window with whatever the list holds by then.
// Every SetReward clears the "presentation over" flag, so a waiting routine
// that missed it waits for the next presentation's end.
//
// The component lives on Main's child "RewardManager"; Instance() is a weak
// handle to it. Register() makes the class known by name and installs the
// bag's and the new-pet presentation's hooks.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

class MainWin;

class RewardManager : public engine::Component {
 public:
  // A message's item map, in its wire order.
  using Items = std::vector<std::pair<int32_t, int64_t>>;
  // A map the caller gathered itself (not a message's map field): an empty
  // one leaves the list as it was.
  struct ItemDictionary {
    Items items;
  };

  static constexpr const char* kClassName = "RewardManager";
  static constexpr const char* kWindowClass = "WinItemReward";
  static constexpr const char* kNewPetWindowClass = "WinNewPetShow";
  // How long a pet reward waits before it looks for the presentation's end.
  static constexpr float kPetShowDelay = 0.5f;

  RewardManager() = default;
  RewardManager(const RewardManager& other) : engine::Component(other) {}

  // Registers the class and installs the callers' hooks. Idempotent.
  static void Register();

  // The live manager, or none.
  static RewardManager* Instance() { return instance_.get(); }

  // The items of a reward group (a missing group changes nothing).
  void SetReward(int32_t rewareGroupID);
  // A gathered map: an empty one only resets the experience and the flags.
  void SetReward(const ItemDictionary& items);
  // A message's map, with the player and pet experience to show (0: no
  // experience lines). An empty one clears the list and shows nothing.
  void SetReward(const Items& items, int32_t exp = 0, int32_t petexp = 0);
  // The new-pet presentation has run out of pets to show.
  void CheckRewardQueue();

  // The window's open callback: adds the experience lines.
  void OnOpenReward(MainWin* win);

  // The presentation has ended since the last SetReward.
  bool IsPetShowOver = false;
  // The reward being prepared held a pet.
  bool IsHavePet = false;
  int32_t userExp = 0;
  int32_t petExp = 0;
  // The granted items to show; the window's parameter is this object.
  const std::shared_ptr<Items> GetItem = std::make_shared<Items>();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Clears and refills GetItem from a message's map, then shows it.
  void GetReward(const Items& items);
  // Adds the known items that are not pets; notes a pet.
  void Add(int32_t id, int64_t count);
  // The list is filled: shows it now, or after the pet presentation.
  void Show();
  void OpenWindow();
  engine::Routine WaiteForShowPetOver();

  static inline engine::Ref<RewardManager> instance_;
};
