#pragma once
// The sailing state: one instance for the whole process, shared by every
// login, which the player record writes when the map server reports the
// player's ship ticket.
//
// Single() is safe from any thread: the instance is made once, under the
// initialisation lock of a function-local static, so two threads asking at
// once get the same one. Its fields are written and read on the main thread.

#include <cstdint>
#include <memory>

namespace Model {

class SailingData {
 public:
  struct ShipTicketData {
    int64_t UserID = 0;
    int32_t TransferID_From = 0;
    int32_t TransferID_To = 0;
  };
  static const std::shared_ptr<SailingData>& Single();
  bool IsHaveShipTicket = false;
  ShipTicketData m_ShipTicketData;
};

}  // namespace Model
