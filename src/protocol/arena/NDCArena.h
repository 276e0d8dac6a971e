#pragma once
// NDCArena: the network data controller of the arena, the duel centre
// (NDCType 8). The arena windows call its sends; it keeps the player's arena
// data (Model::User::Me->m_ArenaData) and the shared position list
// (Model::ArenaUserPosData::ArenaPosDatas) current, shows the error and
// reward tips, writes a system chat line for each new battle record,
// broadcasts the arena's red-point events (131 to 133) and the battle
// notice (139), and passes every answer by handler name to the windows
// (UpdateView). After an arena fight it opens the duel centre and then the
// victory window (WinDuelWin, with a DuelWinParam) or the defeat window
// (WinDuelFail).
//
// A notice that comes before the player has arena data (before the first
// join) makes that data empty first; a notice that lacks the record its
// step needs skips that step with a log line and still reaches its views.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/NetDataController.h"

namespace Pb {
class Arena_FirstJoin;
class Arena_GetInfo;
class Arena_AttackPosEnemy;
class Arena_ForceRefreshPosEnemy;
class Arena_SpikeEnemy;
class Arena_RevengeEnemy;
class Arena_BuyRevengeCount;
class Arena_TakeAchieveBonus;
class Arena_TakeLastDayBonus;
class Arena_GetRankData;
class Arena_ReadBattleRecord;
class Arena_RefreshExistPosEnemy;
class Arena_RefreshEnemys;
class Arena_FirstJoin_Response;
class Arena_GetInfo_Response;
class Arena_AttackPosEnemy_Response;
class Arena_SpikeEnemy_Response;
class Arena_RevengeEnemy_Response;
class Arena_BuyRevengeCount_Response;
class Arena_TakeAchieveBonus_Response;
class Arena_TakeLastDayBonus_Response;
class Arena_GetRankData_Response;
class Arena_AttackBattleFinished_Notify;
class Arena_RevengeBattleFinished_Notify;
class Arena_RankChanged_Notify;
class Arena_BaseDataChanged_Notify;
class Arena_LastRankChanged_Notify;
class Arena_EnemyAdded_Notify;
class Arena_BattleRecordAdded_Notify;
class Arena_AchieveChanged_Notify;
class Arena_RefreshCountChanged_Notify;
class Arena_RefreshEnemys_Response;
class Arena_ForceRefreshPosEnemy_Response;
class Arena_RefreshExistPosEnemy_Response;
}  // namespace Pb

namespace Model {
class ArenaUserData;
struct ArenaUserDataBase;
}  // namespace Model

class NDCArena : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // What the victory window receives: the rewards in arrival order (item id,
  // count), the rank before the fight and the rank after it (0 is first
  // place; the window shows rank + 1).
  struct DuelWinParam {
    std::vector<std::pair<int32_t, int64_t>> rewards;
    int32_t previousRank = 0;
    int32_t rank = 0;
  };

  // The attack answer's own refusals and their texts (5 s).
  static constexpr uint32_t kAttackBusyCode = 10011;
  static constexpr const char* kAttackBusyText = "-300462";
  // The views: each answer or notice as it was decoded (the attack's result
  // after the duel centre's opening was asked for).
  template <class T>
  using View = engine::MessageKey<std::shared_ptr<const T>>;
  static constexpr View<Pb::Arena_FirstJoin_Response> kRecArenaFirstJoin{"RecArenaFirstJoin"};
  static constexpr View<Pb::Arena_GetInfo_Response> kRecArenaGetInfo{"RecArenaGetInfo"};
  static constexpr View<Pb::Arena_AttackPosEnemy_Response> kRecArenaAttackPosEnemy{"RecArenaAttackPosEnemy"};
  static constexpr View<Pb::Arena_SpikeEnemy_Response> kRecArenaSpikeEnemy{"RecArenaSpikeEnemy"};
  static constexpr View<Pb::Arena_RevengeEnemy_Response> kRecArenaRevengeEnemy{"RecArenaRevengeEnemy"};
  static constexpr View<Pb::Arena_BuyRevengeCount_Response> kRecArenaBuyRevengeCount{"RecArenaBuyRevengeCount"};
  static constexpr View<Pb::Arena_TakeAchieveBonus_Response> kRecArenaTakeAchieveBonus{"RecArenaTakeAchieveBonus"};
  static constexpr View<Pb::Arena_TakeLastDayBonus_Response> kRecArenaTakeLastDayBonus{"RecArenaTakeLastDayBonus"};
  static constexpr View<Pb::Arena_GetRankData_Response> kRecArenaGetRankData{"RecArenaGetRankData"};
  static constexpr View<Pb::Arena_AttackBattleFinished_Notify> kRecArenaAttackBattleFinished{"RecArenaAttackBattleFinished"};
  static constexpr View<Pb::Arena_RevengeBattleFinished_Notify> kRecArenaRevengeBattleFinished{"RecArenaRevengeBattleFinished"};
  static constexpr View<Pb::Arena_RankChanged_Notify> kRecArenaRankChanged{"RecArenaRankChanged"};
  static constexpr View<Pb::Arena_BaseDataChanged_Notify> kRecArenaBaseDataChanged{"RecArenaBaseDataChanged"};
  static constexpr View<Pb::Arena_LastRankChanged_Notify> kRecArenaLastRankChanged{"RecArenaLastRankChanged"};
  static constexpr View<Pb::Arena_EnemyAdded_Notify> kRecArenaEnemyAdded{"RecArenaEnemyAdded"};
  static constexpr View<Pb::Arena_BattleRecordAdded_Notify> kRecArenaBattleRecordAdded{"RecArenaBattleRecordAdded"};
  static constexpr View<Pb::Arena_AchieveChanged_Notify> kRecArenaAchieveChanged{"RecArenaAchieveChanged"};
  static constexpr View<Pb::Arena_RefreshCountChanged_Notify> kRecArenaRefreshCountChanged{"RecArenaRefreshCountChanged"};
  static constexpr View<Pb::Arena_RefreshEnemys_Response> kRecArenaRefreshEnemys{"RecArenaRefreshEnemys"};
  static constexpr View<Pb::Arena_ForceRefreshPosEnemy_Response> kRecArenaForceRefreshPosEnemy{"RecArenaForceRefreshPosEnemy"};
  static constexpr View<Pb::Arena_RefreshExistPosEnemy_Response> kRecArenaRefreshExistPosEnemy{"RecArenaRefreshExistPosEnemy"};
  static constexpr uint32_t kAttackRefusedCode = 110012;
  static constexpr const char* kAttackRefusedText = "-300461";
  // Broadcast (no arguments) when the server refuses an attack (90004 with
  // any error code): the card that hid the HUD before sending brings it back.
  static constexpr EventKey<> kAttackRefusedEvent{"ArenaAttackRefused"};
  // The battle-record chat lines: a battle the player won, one it lost.
  static constexpr int32_t kRecordWonLine = 1010;
  static constexpr int32_t kRecordLostLine = 1011;
  // Enemies and battle records: a list holding this many or more loses its
  // oldest entry (one) when a new one comes.
  static constexpr size_t kListCap = 21;

  std::vector<CommandInfo> commands;

  static void Register();
  static NDCArena* Instance();

  // The sends; each passes the caller's request on unchanged.
  void SendArenaFirstJoin(const Pb::Arena_FirstJoin& msg);
  void SendArenaGetInfo(const Pb::Arena_GetInfo& msg);
  void SendArenaAttackPosEnemy(const Pb::Arena_AttackPosEnemy& msg);
  // The single-position refreshes have no agreed id: they send nothing.
  void SendArenaForceRefreshPosEnemy(const Pb::Arena_ForceRefreshPosEnemy& msg);
  void SendArenaRefreshExistPosEnemy(const Pb::Arena_RefreshExistPosEnemy& msg);
  // The instant win; its button is kept hidden.
  void SendArenaSpikeEnemy(const Pb::Arena_SpikeEnemy& msg);
  // Remembers the enemy named, which a won revenge removes.
  void SendArenaRevengeEnemy(const Pb::Arena_RevengeEnemy& msg);
  void SendArenaBuyRevengeCount(const Pb::Arena_BuyRevengeCount& msg);
  void SendArenaTakeAchieveBonus(const Pb::Arena_TakeAchieveBonus& msg);
  void SendArenaTakeLastDayBonus(const Pb::Arena_TakeLastDayBonus& msg);
  void SendArenaGetRankData(const Pb::Arena_GetRankData& msg);
  void SendArenaReadBattleRecord(const Pb::Arena_ReadBattleRecord& msg);
  void SendArenaRefreshEnemys(const Pb::Arena_RefreshEnemys& msg);

  // The registered handlers, in registration order.
  void RecArenaFirstJoin(const Packet& pkt);
  void RecArenaGetInfo(const Packet& pkt);
  void RecArenaAttackPosEnemy(const Packet& pkt);
  void RecArenaSpikeEnemy(const Packet& pkt);
  void RecArenaRevengeEnemy(const Packet& pkt);
  void RecArenaBuyRevengeCount(const Packet& pkt);
  void RecArenaTakeAchieveBonus(const Packet& pkt);
  void RecArenaTakeLastDayBonus(const Packet& pkt);
  void RecArenaGetRankData(const Packet& pkt);
  void RecArenaAttackBattleFinished(const Packet& pkt);
  void RecArenaRevengeBattleFinished(const Packet& pkt);
  void RecArenaRankChanged(const Packet& pkt);
  void RecArenaBaseDataChanged(const Packet& pkt);
  void RecArenaLastRankChanged(const Packet& pkt);
  void RecArenaEnemyAdded(const Packet& pkt);
  void RecArenaBattleRecordAdded(const Packet& pkt);
  void RecArenaAchieveChanged(const Packet& pkt);
  void RecArenaReadBattleRecord(const Packet& pkt);
  void RecArenaRefreshCountChanged(const Packet& pkt);
  void RecArenaRefreshEnemys(const Packet& pkt);
  // The answers of the single-position refreshes; no registration binds
  // them while their requests send nothing.
  void RecArenaForceRefreshPosEnemy(const Packet& pkt);
  void RecArenaRefreshExistPosEnemy(const Packet& pkt);

  // The rank before the latest rank change, shown as the previous rank by
  // the victory window; 0 until one is stored, and kept for the whole run.
  int32_t lastRank() const { return lastRank_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The player's arena data, made empty first when there is none; none only
  // without a current player.
  static Model::ArenaUserData* Data(const char* handler);
  static Model::ArenaUserDataBase* Base(const char* handler);
  template <class T>
  void Pass(const engine::MessageKey<T>& view, T message) {
    UpdateView(view, std::move(message));
  }

  int32_t lastRank_ = 0;
};
