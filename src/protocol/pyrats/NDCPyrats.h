#pragma once
// NDCPyrats: the treasure-digging controller (NDCType 31). Using a treasure
// map walks the own actor to its dig spot, dismounts it, digs for three
// seconds under a progress bar and only then asks the game server to open
// the spot (270002); the goods found show in the item-reward window. It also
// sends the attack on a spot's guard monster (1010608, map connection) and
// the synthesis of treasure maps (270001), and keeps the HUD's quick-use
// plug's count of the map in hand.
//
// The dig's routines run on this controller, so a map change mid-dig does
// not end the dig.
//
// The trip of one map (Curr_item) lasts until the player steers with the
// stick or the bag gives the map up (a stack of its item shrinks, or any
// stack leaves the bag), a dug spot and a refused path included: while it
// lasts, the end of any battle sends the player back to dig. A dig stops on a battle's
// creation, a path start or the own actor mounting; a dismount wait goes on
// and digs once the actor is off its mount.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/ItemBase.h"
#include "net/CommandInfo.h"
#include "net/MessengerListener.h"
#include "net/NetDataController.h"
#include "protocol/map/map_feature.pb.h"
#include "tables/FamilyTables.h"

class Player;
class WinChestProcess;

class NDCPyrats : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // The views: a treasure map was used (the request sent), a synthesis's
  // answer, and an opened treasure's answer.
  static constexpr engine::MessageKey<Pb::PyratsOpen> kSendPyratsOpen{"SendPyratsOpen"};
  static constexpr engine::MessageKey<Pb::PyratsSynthesisResp> kOnPyratsSynthesis{"OnPyratsSynthesis"};
  static constexpr engine::MessageKey<Pb::PyratsOpenResult> kOnPyratsOpen{"OnPyratsOpen"};

  static constexpr float kStartDelay = 0.5f;
  static constexpr int kDigSeconds = 3;
  static constexpr float kRequestDelay = 1;
  static constexpr float kRewardCloseSeconds = 3;
  static constexpr const char* kDigText = "挖宝中。。。";

  // The HUD's parts this controller drives; unset, each is skipped (the
  // quick-use plug logs its absence as the game does).
  struct Hooks {
    // Hides the HUD's auto-fight mark. Installed by WinHome::Register.
    static inline std::function<void()> hideAutoFight;
    // WinHome.MainRoleStopMove. Installed by WinHome::Register.
    static inline std::function<void()> mainRoleStopMove;
    // Shows `item` in the quick-use plug; false when there is no plug. This
    // and the close below: installed by the HUD's quick-use plug
    // (WinHomeUseItem::InstallHooks, called by HudPlugs::Register).
    static inline std::function<bool(const Model::ItemPtr& item)> showHomeUseItem;
    // Closes the quick-use plug; false when there is no plug.
    static inline std::function<bool()> closeHomeUseItem;
    // Opens the item-reward window with the goods, closing after `seconds`.
    // Installed by rewards once they are built.
    static inline std::function<void(const std::map<int32_t, int64_t>& goods, float seconds)> showItemReward;
    static void Reset();
  };

  // The treasure map of the current trip, one for the whole class.
  static inline Model::ItemPtr Curr_item;
  // The treasure map whose dig is under way.
  Model::ItemPtr MapItemId;
  engine::Ref<WinChestProcess> winChestProcess;

  std::vector<CommandInfo> commands;

  static void Register();
  static NDCPyrats* Instance();

  // --- Operations ---
  // Starts a dig trip with a treasure map.
  void GotoWabao(const Model::ItemPtr& item);
  // Walks the own actor to `pos` on map `mapId`; `arrived` runs there.
  // False when the path service refuses the trip now.
  bool TrackMapModle(int32_t mapId, engine::Vector3 pos, std::function<void()> arrived);
  // Digs at the current place, without a path.
  void SendPyratsOpen(const Model::ItemPtr& item, const Pb::PyratsOpen& request);
  void SendPyratsSynthesis(const Pb::PyratsSynthesisReq& request);
  void SendMapPyratsAttackMine(const Pb::Map_PyratsAttackMonster& request);
  // The synthesis window's button on a recipe row: sent only when every
  // cost item is held in the needed count, else tip "-100697". True when sent.
  bool TrySynthesis(const Config::PyratsSynthesis& recipe);
  // Refreshes the quick-use plug with the held count of `item`.
  void ShowHomeUseItme(const Model::ItemPtr& item);
  // Stops the dig: the dig, the final step and the bar (not a dismount wait).
  void StopCollectionAct();

  // --- Handlers ---
  // A refused answer (no packet, or a non-zero error code) tips its code by
  // its name among ErrorCodes, or its number, for 3 s.
  static bool RefusedByName(const Packet& pkt);
  void OnPyratsSynthesis(const Packet& pkt);
  void OnPyratsOpen(const Packet& pkt);
  void OnMapPyratsAttackMine(const Packet& pkt);

  // A dismount wait, a dig or its final step is held.
  bool Digging() const { return digRoutine_.IsRunning() || waitRideoff_.IsRunning() || starCollection_.IsRunning(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void MoveToMid();
  void OnCollection(const Pb::PyratsOpen& request);
  void StartDig(const Pb::PyratsOpen& request);
  void RecoverCamera();
  void EndBattle(int32_t battleType, bool win);
  void OnOwnRide(Player* player);
  engine::Routine WaitPlayerRideOFF(Pb::PyratsOpen request);
  engine::Routine WaiteForCollection(Pb::PyratsOpen request);
  engine::Routine WaiteForCollectionAction(Pb::PyratsOpen request);

  MessengerListener _listener;
  engine::RoutineHandle waitRideoff_, digRoutine_, starCollection_;
};
