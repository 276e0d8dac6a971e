#pragma once
// NDCGashapon: the gacha's network data controller (NDCType 9). It sends the
// draw and mystery-pool requests the gacha windows build, keeps the gacha
// state of Model::User::Me current and tells the windows by view name:
//
//   30300   draw answer: state rebuilt from newestData; "OpenWinFirstGashapon"
//           when the first-open flag just turned on, then
//           "RecOnGashaponLotResponse"
//   240413  limited-pool draw answer: the same, never "OpenWinFirstGashapon"
//   30302   re-roll answer: candidates and re-rolls left replaced
//           ("RecOnRefreshMysteryPoolResponse")
//   30303   choice answer: mystery state replaced ("RecOnSelectMysteryPoolResponse")
//   30301   mystery state pushed: replaced ("RecOnGetMysteryInfo", no payload)
//   2040005 first-open notice: the flag set, event 160 broadcast, then
//           "ReceiveMysteryFirstOpenRewardNotify"
//
// An answer with an error code shows the code as a tip (3 s; 2 s for
// 2040005) and changes nothing. Mystery answers that arrive before the
// player has any gacha state build an empty state first and apply to it.
// The give-up request (30304) is sent by the windows and has no answer.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"

namespace Pb {
class GashaponLot;
class RefreshMysteryPool_Req;
class SelectMysteryPool_Req;
class AbandonMysteryPool;
class GashaponLot_Response;
class ReceiveMysteryFirstOpenReward_Notify;
class RefreshMysteryPool_Resp;
class SelectMysteryPool_Resp;
}  // namespace Pb

class NDCGashapon : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr float kTipSeconds = 3;
  static constexpr float kNoticeTipSeconds = 2;

  static constexpr engine::MessageKey<std::shared_ptr<const Pb::GashaponLot_Response>>
      kRecOnGashaponLotResponse{"RecOnGashaponLotResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<const Pb::GashaponLot_Response>>
      kOpenWinFirstGashapon{"OpenWinFirstGashapon"};
  static constexpr engine::MessageKey<std::shared_ptr<const Pb::RefreshMysteryPool_Resp>>
      kRecOnRefreshMysteryPoolResponse{"RecOnRefreshMysteryPoolResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<const Pb::SelectMysteryPool_Resp>>
      kRecOnSelectMysteryPoolResponse{"RecOnSelectMysteryPoolResponse"};
  static constexpr engine::MessageKey<> kRecOnGetMysteryInfo{"RecOnGetMysteryInfo"};
  static constexpr engine::MessageKey<std::shared_ptr<const Pb::ReceiveMysteryFirstOpenReward_Notify>>
      kReceiveMysteryFirstOpenRewardNotify{"ReceiveMysteryFirstOpenRewardNotify"};

  std::vector<CommandInfo> commands;

  static void Register();
  // The running controller, or none.
  static NDCGashapon* Instance();

  // --- Requests (sent as filled; nothing is checked) ---
  void OnExtraction(const Pb::GashaponLot& message);
  void OnExtraction_Limit(const Pb::GashaponLot& message);
  void OnRefreshMysteryPool(const Pb::RefreshMysteryPool_Req& message);
  void OnSelectMysteryPool(const Pb::SelectMysteryPool_Req& message);
  // The give-up of a pool or of the offer; the windows' own send, here so
  // both windows write it the same way.
  static void SendAbandonMysteryPool(const Pb::AbandonMysteryPool& message);

  // --- Handlers ---
  void OnGashaponLot_Response(const Packet& pkt);
  void OnGashaponLotActivity_Response(const Packet& pkt);
  void OnRefreshMysteryPool_Response(const Packet& pkt);
  void OnSelectMysteryPool_Response(const Packet& pkt);
  void OnGetMysteryInfo(const Packet& pkt);
  void ReceiveMysteryFirstOpenRewardNotify(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;
};
