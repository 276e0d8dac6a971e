#pragma once
// NDCRechargesRecord (NDCType 26): the controller of real-money recharges.
//
// Orders: PlayReChargeOrder(row) starts the payment road (PaymentOrder,
// controller style) with its answer routine on this controller; one order
// at a time for the whole client. The busy flag is freed at logout and at
// a return to login (OnRoleLogout).
//
// Notices and claims on the game connection, registered in Start:
//   2040000 the recharge notice: writes the row's effect into the player's
//           recharge record by the row's type (week card 4, month card 3,
//           daily-limited pack 10, any other a plain purchase), copies the
//           flying-mount gift flag, and on the first real recharge (not
//           fake, not in review mode) broadcasts 146 and opens
//           WinFirstRecharge; then broadcasts 145 and tells the views
//           "RevRechargeResponse". A notice naming a row the table lacks is
//           only logged.
//   2040001/2040002 the month and week cards' daily reward: marks it taken,
//           broadcasts 142/143, views of the same names as the handlers.
//   2040003 the limited gift: stores the time taken, views
//           "RevLimitReceive", then 145.
//   2040004 the first-recharge reward: marks it taken, 146, views
//           "RevFirstReceive".
// The card and gift handlers change the model only while a player exists;
// the event and the views follow in any case. An answer with an error code
// shows it as a tip for 3 s and does nothing else.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/activity/PaymentOrder.h"

namespace Pb {
class FirstRechargeRsp;
class LimitReceive_Resp;
class Recharge_ReceiveCardReward_Response;
class Recharge_Response;
}  // namespace Pb

namespace Config {
struct GameRecharge;
}

class NDCRechargesRecord : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr const char* kClassName = "NDCRechargesRecord";
  static constexpr float kTipSeconds = 3;
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Recharge_Response>> kRechargeView{"RevRechargeResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Recharge_ReceiveCardReward_Response>>
      kMonthCardView{"RevRechargeReceiveMonthCardRewardResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Recharge_ReceiveCardReward_Response>>
      kWeekCardView{"RevRechargeReceiveWeekCardRewardResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::LimitReceive_Resp>> kLimitReceiveView{"RevLimitReceive"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::FirstRechargeRsp>> kFirstReceiveView{"RevFirstReceive"};
  static constexpr const char* kUnknownRow = "服务器给的RechargeId不正确 RechargeId = ";
  static constexpr const char* kFirstRechargeClass = "WinFirstRecharge";

  static void Register();
  // The controller of the running client, or none.
  static NDCRechargesRecord* Instance();

  std::vector<CommandInfo> commands;

  void PlayReChargeOrder(const Config::GameRecharge& row);
  bool OrderBusy() const { return order_.Busy(); }
  // Month card 3 sends 2040001, week card 4 sends 2040002; any other type
  // sends nothing.
  void SendRechargeReceiveRechargeCardRewardRequest(int32_t type);
  void SendLimitReceive();
  void SendFirstRechargeReq(int32_t index);

  void OnRoleLogout() override;

  // The handlers, as the game connection's dispatch calls them.
  void RevRechargeResponse(const Packet& packet);
  void RevRechargeReceiveMonthCardRewardResponse(const Packet& packet);
  void RevRechargeReceiveWeekCardRewardResponse(const Packet& packet);
  void RevLimitReceive(const Packet& packet);
  void RevFirstReceive(const Packet& packet);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  PaymentOrder order_{PaymentOrder::Style::Controller};
};
