#pragma once
// ControlGetNewIllustrationData: the last new-entry notice of the handbook
// and the queue of entries waiting for their announcement card.
//
// SetData refreshes the notice's cells in an open handbook window only;
// SetData_Battle also queues the entries and asks for the announcement.
// What lies above this layer is reached late: the handbook window by its
// class name ("WinIllustration", its named call UpdatePetIllustrationData
// per entry), the announcement by the event kShowEvent, which the handbook's
// announcement stage listens to. Without either nothing happens.
//
// The queue belongs to the role on the map: Reset drops it on a role or map
// change.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "net/EventKey.h"
#include "protocol/pet/handbook.pb.h"

class ControlGetNewIllustrationData {
 public:
  // Broadcast (no arguments) when the queue holds entries to announce.
  static constexpr EventKey<> kShowEvent{"ShowNewIllustration"};
  // The handbook window and its call that refreshes one entry's cell (the
  // entry's id as a 32-bit integer).
  static constexpr const char* kHandbookWindow = "WinIllustration";
  static constexpr const char* kUpdateCell = "UpdatePetIllustrationData";

  static ControlGetNewIllustrationData& Instance();
  // Drops the queue and the last notice (role or map change).
  static void Reset();
  // Whether no queue is held (none was made since the last Reset).
  static bool AtDefault();

  std::optional<Pb::PetIll_GetNew_Notify> PetIll_GetNew_Notify;
  std::deque<Pb::PetIllState> IllustrationQueue;

  void SetData(const Pb::PetIll_GetNew_Notify& notice);
  void SetData_Battle(const Pb::PetIll_GetNew_Notify& notice);
  void ShowIllustration();
};
