#pragma once
// NDCHangUp: the network data controller of offline income (hang-up). It
// asks for the hang-up record, claims rewards, sets the automatic-capture
// target, switch and settings, keeps the current player's hang-up record
// (Model::User::Me->m_HangupData) current from the answers and tells the
// views by handler name.
//
// Every handler shows a non-zero error code as a three-second tip and leaves
// the record alone; only the settings answer still tells its views then. A
// missing player or record skips the model step, never the view call. An
// answer whose body does not decode changes nothing and tells no view.
//
// The record answer is applied only when its position names a hang-up
// position row (the login fill copies the record whatever it names).
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/common/player_records.pb.h"
#include "protocol/pet/hangup.pb.h"

class NDCHangUp : public NetDataController {
 public:
  // A claim or quick hang-up answer, with its gains and the balls it used
  // in the order the server sent them (the decoded maps forget it).
  struct RewardTake {
    Pb::HangUpRewardTake_Response response;
    std::vector<std::pair<int32_t, int64_t>> awards;    // of response.reward
    std::vector<std::pair<int64_t, int64_t>> useBalls;  // ball item id -> used
  };

  // The views it updates: the saved setting, the hang-up data, a reward
  // taken, the capture target set, auto-capture switched.
  static constexpr engine::MessageKey<Pb::Setting> kRevHangupSet{"RevHangupSet"};
  static constexpr engine::MessageKey<Pb::HangupData> kRevHangupGetInfo{"RevHangupGetInfo"};
  static constexpr engine::MessageKey<RewardTake> kRevHangUpRewardTakeResponse{"RevHangUpRewardTakeResponse"};
  static constexpr engine::MessageKey<Pb::HangupSetCapturePet_Resp> kRevHangupSetCapturePetResp{
      "RevHangupSetCapturePetResp"};
  static constexpr engine::MessageKey<Pb::HangUpSetAutoCapture_Resp> kRevHangUpSetAutoCaptureResp{
      "RevHangUpSetAutoCaptureResp"};

  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr const char* kSavedTip = "-300371";

  std::vector<CommandInfo> commands;

  static void Register();

  // --- Sends (game connection) ---
  void SendHangupGetInfo();
  void SendHangUpRewardTakeRequest(const Pb::HangUpRewardTake_Request& rr);
  void SendHangupSetCapturePet(const Pb::HangupSetCapturePet& rr);
  void SendHangUpSetAutoCapture(const Pb::HangUpSetAutoCapture& rr);
  void SendHangupSet(const Pb::Setting& rr);

  // --- Handlers ---
  void RevHangupSet(const Packet& pkt);
  void RevHangupGetInfo(const Packet& pkt);
  void RevHangUpRewardTakeResponse(const Packet& pkt);
  void RevHangupSetCapturePetResp(const Packet& pkt);
  void RevHangUpSetAutoCaptureResp(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;
};
