#pragma once
// The feature models the player record holds from its construction on. The
// features that own them fill them in; until then each keeps only what the
// account's own handlers write (the family contribution of currency kind 8,
// the chat history reset at a change of role) and its FromPB takes the
// record and changes nothing.
//
// Records of families not declared yet arrive as their encoded bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "protocol/common/user.pb.h"

namespace Model {

class HangupData {
 public:
  void FromPB(const std::string& /*hangupData*/) {}
};

class ReRecharge {
 public:
  void FromPB(const std::string& /*rechargeData*/,
              const google::protobuf::Map<int32_t, bool>& /*rechargesRecord*/) {}
};

// The one shared sailing state: the player's ship ticket.
class SailingData {
 public:
  struct ShipTicketData {
    int32_t UserID = 0;
    int32_t TransferID_From = 0;
    int32_t TransferID_To = 0;
  };
  static const std::shared_ptr<SailingData>& Single();
  bool IsHaveShipTicket = false;
  ShipTicketData m_ShipTicketData;
};

}  // namespace Model
