#pragma once
// The exploration and air-drop controllers.
//
// NDCProbe (NDCType 10): exploration's requests and answers. Postcards
// (unlock 30502, share 30503), chests (open 30504, chance purchase 30505,
// clue purchase 30506), stage-reward claims (30507) and the two collection
// notices (30400 postcards, 30401 chests). Every answer keeps the role's
// exploration record current, refreshes its red points and tells the views
// registered under the names below. A postcard's collection reward waits
// for the photo preview to close ("PostCardPreviewClose"); a newer notice
// replaces the one waiting, and it is shown once. Every chance-purchase
// answer reaches every view registered for it. An answer with an error
// code shows it as a tip for 3 s and changes nothing.
//
// NDCAirDrop (NDCType 25): the time-limited air drop. The activity
// controller's notices of kind 25 open it (RecAirDropStart, with the
// Pb::AirDrop_OpenData; ReconectAirDrop for the login list) and close it
// (RecAirDropFinish). It keeps the goods
// carried, the exchanges left, the rob cool-down and the exchange NPC, and
// sends the pickup, its cancel, exchanges and the give-up.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "net/NetDataController.h"

namespace Pb {
class AirDrop_CarryDrop_Response;
class AirDrop_Exchange_Response;
class AirDrop_OpenData;
class AirDrop_UserDataChanged_Notify;
class PorbeSharePostcard_Response;
class ProbeBuyChestCount_Response;
class ProbeLookClues_Response;
class ProbeTotalAward_Response;
class ProbeUnlockPostcard_Response;
}  // namespace Pb

class NDCProbe : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  // Item id and count, in the order the server sent them.
  using Items = std::vector<std::pair<int32_t, int64_t>>;
  static constexpr engine::MessageKey<std::shared_ptr<Pb::ProbeUnlockPostcard_Response>>
      kUnlockView{"OnRecProbeUnlockPostcardResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::ProbeBuyChestCount_Response>>
      kAddChanceView{"RecAddChanceResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::ProbeLookClues_Response>>
      kLookCluesView{"RecProbeLookCluesResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::PorbeSharePostcard_Response>>
      kShareView{"RecPorbeSharePostcardResponse"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::ProbeTotalAward_Response>>
      kTotalAwardView{"OnRecProbeGetTotleAward_Response"};
  static constexpr EventKey<> kPreviewCloseEvent{"PostCardPreviewClose"};
  static constexpr float kTipSeconds = 3;
  static constexpr int32_t kPostcardStage = 1;
  static constexpr int32_t kChestStage = 2;

  static void Register();
  static NDCProbe* Instance();
  void ProbeUnlockPostcard(int32_t postcardId);
  void ProbeSharePostcard(int32_t postcardId);
  void ProbeOpenChest(int32_t chestId);
  void ProbeLookClues(int32_t chestId);
  void ProbeBuyChestCount(int32_t count = 1);
  void ProbeTotalAward(int32_t type, int32_t stage);
  // A non-zero code as a 2 s tip.
  static void ProbeErrCode(uint32_t errcode);

  // The postcard reward waiting for the preview to close (empty: none).
  const Items& pendingItems() const { return items_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnProbeBuyChestCount_Response(const Packet& packet);
  void OnProbeChestCollectAward_Notify(const Packet& packet);
  void OnProbeLookClues_Response(const Packet& packet);
  void OnProbeOpenChest_Response(const Packet& packet);
  void OnProbePostcardCollectAward_Notify(const Packet& packet);
  void OnPorbeSharePostcard_Response(const Packet& packet);
  void OnProbeUnlockPostcard_Response(const Packet& packet);
  void OnProbeGetTotleAward_Response(const Packet& packet);
  void DelayShowReward();

  std::vector<CommandInfo> _commandList;
  MessengerListener listener_;
  Items items_;
};

class NDCAirDrop : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr EventKey<int32_t> kCancelEvent{"CancelCarryAirDrop"};
  static constexpr engine::MessageKey<> kClosedView{"AirDropClosed"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::AirDrop_UserDataChanged_Notify>>
      kUserDataView{"RecAirDropUserDataChanged"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::AirDrop_CarryDrop_Response>>
      kCarryView{"RecAirDropCarryDrop"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::AirDrop_Exchange_Response>>
      kExchangeView{"RecAirDropExchange"};
  static constexpr engine::MessageKey<int64_t> kNpcIdView{"RecAirDropNpcId"};
  // Broadcast when an air drop opens (after the reset); the map's side plays
  // the opening cutscene where the player can see it.
  static constexpr EventKey<> kStartedEvent{"AirDropStarted"};
  static constexpr int32_t kOpeningDrama = 301;
  static constexpr const char* kClosedTip = "-300359";
  static constexpr const char* kRobWonTip = "-300367";
  static constexpr const char* kRobLostTip = "-300368";
  static constexpr uint32_t kNotOpenCode = 210001;
  static constexpr float kTipSeconds = 3;

  bool isOpen = false;
  // The current air drop's exchange NPC (0: none).
  int32_t npcId = 0;
  std::map<int32_t, int32_t> exchangeCount;   // recipe id -> exchanges left
  std::map<int32_t, int32_t> myAirDropItems;  // goods id -> count carried
  int64_t defProtectTime = 0;
  int64_t attLimitTime = 0;  // server seconds before which no rob

  static void Register();
  static NDCAirDrop* Instance();
  void SendAirDropCarryDrop(int64_t dropId);
  void SendCancelAirDropCollection();
  void SendAirDropExchange(int32_t rewardId);
  void SendAirDropGiveUp();
  // A test command, which the server accepts or ignores.
  void SendRefreshAirDrop();
  void SendNpcIdAirDrop();

  int32_t GetAirGoodCount(int32_t id) const;
  int32_t GetExchangeCount(int32_t id) const;
  bool IsCarrying() const { return !myAirDropItems.empty(); }

  void RecAirDropStart(const Pb::AirDrop_OpenData& msg);
  void RecAirDropFinish();
  void ReconectAirDrop(const Pb::AirDrop_OpenData& msg);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RecAirDropUserDataChanged(const Packet& packet);
  void RecAirDropCarryDrop(const Packet& packet);
  void RecCancelAirDrop(const Packet& packet);
  void RecAirDropRobBattleFinished(const Packet& packet);
  void RecAirDropExchange(const Packet& packet);
  void RecAirDropNpcId(const Packet& packet);
  void RecAirDropAbandon(const Packet& packet);
  std::vector<CommandInfo> _commandList;
};
