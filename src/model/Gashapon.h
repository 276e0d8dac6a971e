#pragma once
// The gacha state of the current player: the ordinary pool's draw record
// with the free-draw red point, and the mystery pools.
//
// Free-draw red point. Each lot record recomputes it on construction, on
// every UpdateData and, for the model's ordinary pool, whenever the player's
// items change (event 道具_更新): a gacha ticket stack decides by its count,
// else a mystery ticket stack by RPPGrashaponSM, else the free draw of table
// row 1 (free draws left and the cooldown over). A free draw that is not due
// yet hides the point and leaves one waiting routine that checks the server
// clock every 0.5 s and shows the point once the due time has come. Every
// recompute that finds the draw not yet due starts one more such routine;
// a new due time or any other outcome stops the earlier ones (each would
// show the point at a time that no longer holds), and they stop with the
// record or when its model is replaced.
//
// Registration. The model registers its ordinary pool's recompute on the
// player's listener when it is built. The player record rebuilds the model
// from every newer gacha record; the new model takes over: the old one's
// registration is withdrawn first, so the player's listener holds one
// gacha registration whatever the number of rebuilds.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/ModelRoutine.h"
#include "model/Pet.h"
#include "net/MessengerListener.h"
#include "protocol/activity/activity_records.pb.h"

namespace Model {

class User;

class GashaponRPPData {
 public:
  RPP::State NMGrashapon = RPP::State::PS_Hide;
};

class GashaponLotInfo {
 public:
  static constexpr int32_t g = 10050101;   // the gacha ticket item
  static constexpr int32_t mg = 10050102;  // the mystery-gacha ticket item
  // How often a waiting routine compares the server clock with the due time.
  static constexpr float kFreeDrawPollSeconds = 0.5f;

  explicit GashaponLotInfo(const Pb::GashaponLotInfo& info) { UpdateData(info); }
  GashaponLotInfo(const GashaponLotInfo&) = delete;
  GashaponLotInfo& operator=(const GashaponLotInfo&) = delete;

  void UpdateData(const Pb::GashaponLotInfo& info);
  void UpdateRPP();
  // The mystery draw can be made: a mystery ticket stack above 0, a current
  // gacha model with at most 2 open mystery pools and full power.
  bool RPPGrashaponSM() const;
  bool AnyRPShow() const { return _RPPData.NMGrashapon == RPP::State::PS_Display; }
  bool CheckFree() const { return AnyRPShow(); }
  // Waiting routines that still run.
  size_t WaitingForFreeDraw() const;
  bool IsWaitingForFreeDraw() const { return WaitingForFreeDraw() > 0; }
  // Ends every waiting routine (the record's model is replaced).
  void StopWaiting() { waiting_.clear(); }

  int32_t CapitalLotCnt = 0;
  int32_t AlreadyFreeLotCnt = 0;
  int64_t LastFreeLotTime = 0;
  int32_t Count = 0;
  int64_t End_time = 0;
  int32_t Poolid = 0;
  GashaponRPPData _RPPData;

 private:
  void WaitForFreeDraw(int64_t due);
  std::vector<std::unique_ptr<ModelRoutine>> waiting_;
  int64_t waitingDue_ = 0;
};

// The mystery pools as last reported: built whole from every report.
class MysteryGashaponInfo {
 public:
  MysteryGashaponInfo() = default;
  explicit MysteryGashaponInfo(const Pb::MysteryGashaponInfo& info);
  // A re-roll: new candidates and re-rolls left; the rest stays.
  void RefreshunSelectPools(const std::vector<int32_t>& poolids, int32_t count);

  int32_t Power = 0;
  std::vector<std::shared_ptr<GashaponLotInfo>> selectedPools;
  std::vector<int32_t> unSelectPools;
  int32_t remainCount = 0;
  bool CanGetFirstOpenGashaponReward = false;
  int64_t EndTime = 0;
};

class Gashapon {
 public:
  // Builds both records and registers the ordinary pool's recompute for
  // item changes on the player's listener.
  Gashapon(User& player, const Pb::GashaponData& data);
  Gashapon(const Gashapon&) = delete;
  Gashapon& operator=(const Gashapon&) = delete;

  // Takes the registration off the player's listener and ends the records'
  // waiting routines (the model is being replaced, or the player record
  // goes). Windows may still hold the records; they no longer change.
  void Withdraw(User& player);

  std::shared_ptr<GashaponLotInfo> gashaponLotInfo;
  std::shared_ptr<MysteryGashaponInfo> mysteryGashaponInfo;

 private:
  bool registered_ = false;
};

}  // namespace Model
