#pragma once
// ControlGetNewIllustrationData: the last new-entry notice of the handbook
// and the queue of entries waiting for their announcement card.
//
// SetData refreshes the notice's cells in an open handbook window only;
// SetData_Battle also queues the entries and asks for the announcement.
// What lies above this layer (the handbook window's refresh, the card
// presentation) is reached through Hooks; an unset hook does nothing.
//
// The queue belongs to the role on the map: Reset drops it on a role or map
// change.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "protocol/pet/handbook.pb.h"

class ControlGetNewIllustrationData {
 public:
  struct Hooks {
    // Refreshes these entries' cells in an open handbook window.
    static inline std::function<void(const std::vector<int32_t>&)> refreshHandbookCells;
    // Starts the announcement of the queue when it can be shown now.
    static inline std::function<void()> showIllustration;
    static void Reset();
  };

  static ControlGetNewIllustrationData& Instance();
  // Drops the queue and the last notice (role or map change).
  static void Reset();

  std::optional<Pb::PetIll_GetNew_Notify> PetIll_GetNew_Notify;
  std::deque<Pb::PetIllState> IllustrationQueue;

  void SetData(const Pb::PetIll_GetNew_Notify& notice);
  void SetData_Battle(const Pb::PetIll_GetNew_Notify& notice);
  void ShowIllustration();
};
