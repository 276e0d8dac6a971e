#pragma once
// ControlGetNewPetData: the queue of newly created pets waiting for their
// reveal window (WinNewPetShow, opened by class name), and the routine that
// opens one reveal at a time, only while the player is free to watch: no
// tutorial guide (or the home window focused), no own cutscene, and a role
// state that allows it.
//
// The routine lives on the queue's own kept scene object. It opens the next
// reveal once the earlier window is gone, and ends as soon as it finds the
// queue empty, which is while the last pet's window is still shown: then it
// runs the clean-up of ClearAllPet (the reward manager's CheckRewardQueue
// and the handbook's reveal). A notice that comes later starts a new routine,
// which waits for that window. Each turn it clears IsShow when no reveal
// window exists (a refused role state or a window that closed itself in
// OnInit never blocks the later reveals), and a pet whose window the
// framework refused to open goes back to the queue's front; those exits tell
// the reward manager unless a skip already did.
//
// A pet of kind 13080031 ends its notice: neither it nor the ones after it
// are queued, and the notice starts no reveal (the pets before it stay
// queued).
//
// What lies above this layer (guides, cutscenes, the role state, rewards,
// the memory clean-up) is reached through Hooks; each unset hook reads as
// "nothing in the way" or does nothing. The handbook's queue of new entries
// is asked to announce them directly.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/pet/pet.pb.h"
#include "ui/windows/WindowRecordFwd.h"

class MainWin;

// Where the reveal window's pet came from (its parameter's second entry).
enum class GetPetWey : int32_t { None = 0, Gashapon = 1, Other = 2 };

class ControlGetNewPetData : public engine::Component {
 public:
  static constexpr int32_t kStopKind = 13080031;
  static constexpr const char* kWindowClass = "WinNewPetShow";

  ControlGetNewPetData() = default;
  // The one queue of the client, on a scene object of its own: never copied,
  // as it owns the pets it holds.
  ControlGetNewPetData(const ControlGetNewPetData&) = delete;
  ControlGetNewPetData& operator=(const ControlGetNewPetData&) = delete;

  struct Hooks {
    // GuideManager.Sington.currGuide is set. Installed by Guides::Register
    // (the guides lie above the pet controller); unset, no guide runs.
    static inline std::function<bool()> guideRunning;
    // DramaManager.MyDrama is set. Stays: the dramas lie above the pet
    // controller and the queue asks, no event tells; the client installs it.
    static inline std::function<bool()> myDramaPlaying;
    // MapPath.CheckRoleState("", null): false refuses (showing its tips).
    // Stays for the same reason with the map's path travel; the client
    // installs it.
    static inline std::function<bool()> checkRoleState;
    // RewardManager.Instance.CheckRewardQueue. Installed by rewards once
    // they are built.
    static inline std::function<void()> checkRewardQueue;
    // Main.DoGC. Stays: the memory clean-up is Main's, above the pet
    // controller; Main installs it.
    static inline std::function<void()> doGC;
    static void Reset();
    // Whether no hook is installed.
    static bool AtDefault();
  };

  // The live queue, created on a kept scene object of its own on first use.
  static ControlGetNewPetData* Instance();
  static void Register();

  // The pets to show, each the record the notice brought, handed over.
  std::deque<std::unique_ptr<Pb::Pet>> PetsDataQue;
  bool IsShow = false;

  // Queues the notice's pets (see above) and starts the routine when none
  // runs.
  void SetData(const Pb::Pet_Created_Notify& _pet_Created_Notify);
  // The same, the pets moved into the queue.
  void SetData(Pb::Pet_Created_Notify&& _pet_Created_Notify);
  engine::Routine ShowGetNewPet();
  // Open callback of every reveal window the queue opens.
  void OpenNewPetWindow(MainWin* win);
  // Confirm callback: the next pet may come.
  void ShowNext();
  // Cancel callback (skip): drops every queued pet.
  void ClearAllPet();
  // Whether the routine runs.
  bool Running() const { return running_; }

 private:
  bool RevealWindowExists() const;
  // The routine's end on a refusal: the reward manager and the handbook
  // reveal are told (unless a skip told them since the last reveal opened).
  void Finish();
  void TellShowOver();

  static inline engine::Ref<ControlGetNewPetData> instance_;
  engine::RoutineHandle _showGetNewPet{};
  bool running_ = false;
  bool told_ = false;
  std::shared_ptr<WindowInfo> current_;
};
