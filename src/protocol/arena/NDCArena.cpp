/*
 * Sends the player's arena requests and handles the answers and notices that come back, keeping
 * Model::ArenaUserData, its base counters and the list of opponent positions up to date. Start
 * binds the handlers to message ids. A typical handler stops at a refusal or an undecodable body,
 * changes the model, and then moves the message into a shared constant object for the views, so
 * reads of the message have to come before that. Data and Base create the model parts on demand.
 * Battle results also open windows, for which lastRank_ remembers the rank held before.
 */
#include "protocol/arena/NDCArena.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "model/Arena.h"
#include "model/Chat.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "net/RoleReset.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {
namespace M = PbID::Message;
constexpr ClientType kGame = ClientType::Game;
constexpr float kAttackTipSeconds = 5.0f;
constexpr float kRewardTipSeconds = 2.0f;
constexpr int32_t kChatTypeSystem = 7;
constexpr const char* kDuelCenter = "WinDuelCenter";
constexpr const char* kDuelWin = "WinDuelWin";
constexpr const char* kDuelFail = "WinDuelFail";

WindowManager* Windows() { return WindowManager::Instance().get(); }

template <class T>
std::optional<T> Decode(const NDCArena::Packet& pkt, const char* handler) {
  return Net::DecodeOrLog<T>(pkt, handler);
}

// A list at the cap or above loses its oldest entry before one more comes;
// one only, however long the list the server sent.
template <class List>
void MakeRoom(List& list) {
  // A list of cap + 5 entries goes down to cap + 4 here and is back at cap + 5 after the caller's
  // append; it grows no further but is not cut to the cap either.
  if (list.size() >= NDCArena::kListCap) list.erase(list.begin());
}

// A battle record the player lost: as attacker without a win, or as
// defender when the attacker won.
bool Lost(const Model::ArenaBattleRecord& record, int64_t me) {
  // isWin is the attacker's result. For player 7, a record with attId 7 and isWin false is lost,
  // and so is one with attId 9 and isWin true.
  return record.attId == me ? !record.isWin : record.isWin;
}
using Rewards = google::protobuf::RepeatedPtrField<Pb::Int32Int64Entry>;

// Shows one tip per entry, without merging repeated items. An item the table does not know is
// logged and skipped, and the ones after it still show.
void ShowRewardTips(const Rewards& items) {
  WindowManager* manager = Windows();
  for (const Pb::Int32Int64Entry& entry : items) {
    auto row = Config::PropData::GetItem(entry.key());
    if (!row) {
      Qz::Logger::LogWarningFormat("arena reward: item {0} has no PropData row", entry.key());
      continue;
    }
    if (manager)
      manager->ShowTip_GetNewReward(-1, row->prop_name(), entry.key(), entry.value(), kRewardTipSeconds, "", true);
  }
}

std::vector<std::pair<int32_t, int64_t>> RewardList(const Rewards& items) {
  // A dictionary in arrival order: a repeated key keeps its first place and
  // takes the later count, as a map on the wire would.
  std::vector<std::pair<int32_t, int64_t>> list;
  list.reserve(items.size());
  for (const Pb::Int32Int64Entry& entry : items) {
    // The entries (5, 1), (6, 2), (5, 3) become (5, 3), (6, 2): the later count replaces the
    // earlier one and is not added to it.
    auto same = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == entry.key(); });
    if (same != list.end())
      same->second = entry.value();
    else
      list.emplace_back(entry.key(), entry.value());
  }
  return list;
}

// Puts a new object in place of the position with the same index, so whoever still holds the old
// pointer keeps the old data. A record whose index is not in the list is dropped, not appended.
void ReplacePosition(const Pb::ArenaUserPosData& record) {
  for (auto& position : Model::ArenaUserPosData::ArenaPosDatas)
    if (position && position->index == record.index()) position = std::make_shared<Model::ArenaUserPosData>(record);
}

// Opens a result window without its cover. An empty `param` is not passed on, which is how the
// defeat window is opened.
void OpenResultWindow(MainWinFile asset, const char* type, std::any param) {
  WindowManager* manager = Windows();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::duelcenter_ui, asset, type);
  if (param.has_value()) info->SetParam(std::move(param));
  info->SetShowCoverBack(false).Open();
}

// Victory hands over the rewards and both ranks; defeat opens a window without any data, so
// rewards in a lost notice are not shown here.
void ShowAttackResult(const std::shared_ptr<const Pb::Arena_AttackBattleFinished_Notify>& notice,
                      int32_t previousRank) {
  if (!notice->iswin()) {
    OpenResultWindow(MainWinFile::DuelFalse, kDuelFail, {});
    return;
  }
  OpenResultWindow(MainWinFile::DuelWin, kDuelWin, std::any(NDCArena::DuelWinParam{RewardList(notice->items()), previousRank, notice->rank()}));
}

}  // namespace

void NDCArena::Register() {
  engine::ComponentRegistry::Register<NDCArena>("NDCArena");
  // The opponent positions are the role's: another role starts without
  // them; a reconnect of the same role keeps them.
  RoleReset::Add("ArenaUserPosData.ArenaPosDatas", RoleReset::Scope::Role,
                 [] { Model::ArenaUserPosData::ArenaPosDatas.clear(); });
}

// Looks the controller up by its class, and follows the manager in giving none when there is none.
NDCArena* NDCArena::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCArena>(); }

// Builds the command list from the table and only then registers it; each row ties one message id
// to one member function called on this controller.
void NDCArena::Start() {
  NetDataController::Start();
  using Handler = void (NDCArena::*)(const Packet&);
  // The first eight rows and the rank data, read-record and refresh-enemies rows answer requests
  // sent from here; the others are notices that come on the server's own initiative.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::ArenaFirstJoin, &NDCArena::RecArenaFirstJoin},
      {M::ArenaGetInfo, &NDCArena::RecArenaGetInfo},
      {M::ArenaAttackPosEnemy, &NDCArena::RecArenaAttackPosEnemy},
      {M::ArenaSpikeEnemy, &NDCArena::RecArenaSpikeEnemy},
      {M::ArenaRevengeEnemy, &NDCArena::RecArenaRevengeEnemy},
      {M::ArenaBuyRevengeCount, &NDCArena::RecArenaBuyRevengeCount},
      {M::ArenaTakeAchieveBonus, &NDCArena::RecArenaTakeAchieveBonus},
      {M::ArenaTakeLastDayBonus, &NDCArena::RecArenaTakeLastDayBonus},
      {M::ArenaGetRankData, &NDCArena::RecArenaGetRankData},
      {M::ArenaAttackBattleFinished, &NDCArena::RecArenaAttackBattleFinished},
      {M::ArenaRevengeBattleFinished, &NDCArena::RecArenaRevengeBattleFinished},
      {M::ArenaRankChanged, &NDCArena::RecArenaRankChanged},
      {M::ArenaBaseDataChanged, &NDCArena::RecArenaBaseDataChanged},
      {M::ArenaLastRankChanged, &NDCArena::RecArenaLastRankChanged},
      {M::ArenaEnemyAdded, &NDCArena::RecArenaEnemyAdded},
      {M::ArenaBattleRecordAdded, &NDCArena::RecArenaBattleRecordAdded},
      {M::ArenaAchieveChanged, &NDCArena::RecArenaAchieveChanged},
      {M::ArenaReadBattleRecord, &NDCArena::RecArenaReadBattleRecord},
      {M::ArenaRefreshCountChanged, &NDCArena::RecArenaRefreshCountChanged},
      {M::ArenaRefreshEnemys, &NDCArena::RecArenaRefreshEnemys},
  };
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCArena::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
  // Cleared only after the unregistration, which still needs the entries. A later Start would then
  // fill an empty list and not append to the old one.
  commands.clear();
}

// --- sends ---

void NDCArena::SendArenaFirstJoin(const Pb::Arena_FirstJoin& msg) { ClientNetManager::SendPB(kGame, M::ArenaFirstJoin, msg); }

// The sending methods pass on a message the caller has built and keep no note of it. Nothing in
// the model changes until an answer or notice arrives.
void NDCArena::SendArenaGetInfo(const Pb::Arena_GetInfo& msg) { ClientNetManager::SendPB(kGame, M::ArenaGetInfo, msg); }

// The answer tells only whether the attack was accepted; the outcome comes later in
// RecArenaAttackBattleFinished.
void NDCArena::SendArenaAttackPosEnemy(const Pb::Arena_AttackPosEnemy& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaAttackPosEnemy, msg);
}

void NDCArena::SendArenaForceRefreshPosEnemy(const Pb::Arena_ForceRefreshPosEnemy&) {}

void NDCArena::SendArenaRefreshExistPosEnemy(const Pb::Arena_RefreshExistPosEnemy&) {}

// Here the answer itself brings the outcome, with new counts, rank and items, and no battle notice
// is needed for them.
void NDCArena::SendArenaSpikeEnemy(const Pb::Arena_SpikeEnemy& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaSpikeEnemy, msg);
}

// The answer updates the revenge counters, while the result and the removal of the enemy come with
// RecArenaRevengeBattleFinished.
void NDCArena::SendArenaRevengeEnemy(const Pb::Arena_RevengeEnemy& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaRevengeEnemy, msg);
}

void NDCArena::SendArenaBuyRevengeCount(const Pb::Arena_BuyRevengeCount& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaBuyRevengeCount, msg);
}

void NDCArena::SendArenaTakeAchieveBonus(const Pb::Arena_TakeAchieveBonus& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaTakeAchieveBonus, msg);
}

void NDCArena::SendArenaTakeLastDayBonus(const Pb::Arena_TakeLastDayBonus& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaTakeLastDayBonus, msg);
}

void NDCArena::SendArenaGetRankData(const Pb::Arena_GetRankData& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaGetRankData, msg);
}

void NDCArena::SendArenaReadBattleRecord(const Pb::Arena_ReadBattleRecord& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaReadBattleRecord, msg);
}

// The answer replaces the whole list of opponent positions, not single entries.
void NDCArena::SendArenaRefreshEnemys(const Pb::Arena_RefreshEnemys& msg) {
  ClientNetManager::SendPB(kGame, M::ArenaRefreshEnemys, msg);
}

// --- shared steps ---

Model::ArenaUserData* NDCArena::Data(const char* handler) {
  // `handler` is only the name used in the log. Without a player the result is null, and callers
  // skip the model change but in most cases still tell the views.
  Model::User* me = Model::User::Me.get();
  if (!me) {
    Qz::Logger::LogErrorFormat("{0}: no current player", handler);
    return nullptr;
  }
  // The first message to need the arena state creates it from an empty record, so a notice may
  // come before any full data.
  if (!me->m_ArenaData) me->m_ArenaData = std::make_shared<Model::ArenaUserData>(Pb::ArenaUserData());
  return me->m_ArenaData.get();
}

// Creates the counters on demand as well. Its result is null exactly when Data's is, and the
// pointer lasts until the counters are replaced, as RecArenaBaseDataChanged does.
Model::ArenaUserDataBase* NDCArena::Base(const char* handler) {
  Model::ArenaUserData* data = Data(handler);
  if (!data) return nullptr;
  if (!data->baseData) data->baseData = std::make_unique<Model::ArenaUserDataBase>();
  return data->baseData.get();
}

// --- handlers ---

void NDCArena::RecArenaFirstJoin(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_FirstJoin_Response>(pkt, "RecArenaFirstJoin");
  if (!r) return;
  Pass(kRecArenaFirstJoin, std::make_shared<const Pb::Arena_FirstJoin_Response>(std::move(*r)));
}

// Stores nothing: the views receive the message and the model stays as it is.
void NDCArena::RecArenaGetInfo(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_GetInfo_Response>(pkt, "RecArenaGetInfo");
  if (!r) return;
  Pass(kRecArenaGetInfo, std::make_shared<const Pb::Arena_GetInfo_Response>(std::move(*r)));
}

// Checks the error code itself before the common refusal step, because two codes have texts of
// their own and every refusal must be broadcast.
void NDCArena::RecArenaAttackPosEnemy(const Packet& pkt) {
  const uint32_t code = pkt->errcode();
  // Goes out for any error code, before the tip is chosen, so listeners hear of the refusals
  // handled by Refused as well.
  if (code != 0) Messenger::Broadcast(kAttackRefusedEvent);
  // These two codes show a fixed text for 5 s and end here; letting them go on would bring them to
  // Refused too.
  if (code == kAttackBusyCode || code == kAttackRefusedCode) {
    if (WindowManager* manager = Windows())
      manager->ShowTip(code == kAttackBusyCode ? kAttackBusyText : kAttackRefusedText, kAttackTipSeconds);
    return;
  }
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_AttackPosEnemy_Response>(pkt, "RecArenaAttackPosEnemy");
  if (!r) return;
  Pass(kRecArenaAttackPosEnemy, std::make_shared<const Pb::Arena_AttackPosEnemy_Response>(std::move(*r)));
}

void NDCArena::RecArenaSpikeEnemy(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_SpikeEnemy_Response>(pkt, "RecArenaSpikeEnemy");
  if (!r) return;
  if (Model::ArenaUserDataBase* base = Base("RecArenaSpikeEnemy")) {
    base->duelCount = r->duelcount();
    base->winCount = r->wincount();
    // Base was not null, so the player exists and Data cannot be null here.
    Data("RecArenaSpikeEnemy")->rank = r->rank();
  }
  // The items are read before the next line moves the message away.
  ShowRewardTips(r->items());
  Pass(kRecArenaSpikeEnemy, std::make_shared<const Pb::Arena_SpikeEnemy_Response>(std::move(*r)));
}

// Accepting a revenge changes only the free and purchasable counts; the enemy stays listed until
// the battle is won.
void NDCArena::RecArenaRevengeEnemy(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_RevengeEnemy_Response>(pkt, "RecArenaRevengeEnemy");
  if (!r) return;
  if (Model::ArenaUserDataBase* base = Base("RecArenaRevengeEnemy")) {
    base->revFreeCount = r->revfreecount();
    base->remainBuyRevCount = r->remainbuyrevcount();
  }
  Pass(kRecArenaRevengeEnemy, std::make_shared<const Pb::Arena_RevengeEnemy_Response>(std::move(*r)));
}

// Both counts are the server's totals, not steps to add, so an answer handled twice does no harm
// to them.
void NDCArena::RecArenaBuyRevengeCount(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_BuyRevengeCount_Response>(pkt, "RecArenaBuyRevengeCount");
  if (!r) return;
  if (Model::ArenaUserDataBase* base = Base("RecArenaBuyRevengeCount")) {
    base->buyRevCount = r->buyrevcount();
    base->remainBuyRevCount = r->remainbuyrevcount();
  }
  Pass(kRecArenaBuyRevengeCount, std::make_shared<const Pb::Arena_BuyRevengeCount_Response>(std::move(*r)));
}

void NDCArena::RecArenaTakeAchieveBonus(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_TakeAchieveBonus_Response>(pkt, "RecArenaTakeAchieveBonus");
  if (!r) return;
  if (Model::ArenaUserData* data = Data("RecArenaTakeAchieveBonus")) {
    // Looks the goal up without creating it: a goal the model does not know is left out, though
    // its items are still shown.
    auto goal = data->achiveData.find(r->achieveid());
    if (goal != data->achiveData.end())
      goal->second = static_cast<int32_t>(Model::ArenaUserData::achive_state::ArenaGoalState_Taken);
  }
  ShowRewardTips(r->items());
  Pass(kRecArenaTakeAchieveBonus, std::make_shared<const Pb::Arena_TakeAchieveBonus_Response>(std::move(*r)));
  // Comes after the state was set to taken, so a red point recomputed on this event no longer
  // counts the goal.
  Messenger::Broadcast(GlobalEvent_Type::红点_竞技场_目标奖励_可领取);
}

void NDCArena::RecArenaTakeLastDayBonus(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_TakeLastDayBonus_Response>(pkt, "RecArenaTakeLastDayBonus");
  if (!r) return;
  if (Model::ArenaUserData* data = Data("RecArenaTakeLastDayBonus")) {
    data->lastRankTaken = true;
    // The daily red point is hidden directly, without recomputing, since the one reward behind it
    // has just been taken.
    data->arenareddot.daily_RPDic = Model::RPP::State::PS_Hide;
  }
  ShowRewardTips(r->items());
  Pass(kRecArenaTakeLastDayBonus, std::make_shared<const Pb::Arena_TakeLastDayBonus_Response>(std::move(*r)));
  Messenger::Broadcast(GlobalEvent_Type::红点_竞技场_每日奖励_可领取);
}

void NDCArena::RecArenaGetRankData(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_GetRankData_Response>(pkt, "RecArenaGetRankData");
  if (!r) return;
  Pass(kRecArenaGetRankData, std::make_shared<const Pb::Arena_GetRankData_Response>(std::move(*r)));
}

// Stores the battle's counts, position and rank, then opens the duel centre with the result window
// to follow. Without a player the model part is skipped, but the windows and views still go on.
void NDCArena::RecArenaAttackBattleFinished(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_AttackBattleFinished_Notify>(pkt, "RecArenaAttackBattleFinished");
  if (!r) return;
  // Shared from the start, because the window callback below may run after this handler has
  // returned and the views get the same message.
  auto notice = std::make_shared<const Pb::Arena_AttackBattleFinished_Notify>(std::move(*r));
  if (Model::ArenaUserData* data = Data("RecArenaAttackBattleFinished")) {
    Model::ArenaUserDataBase* base = Base("RecArenaAttackBattleFinished");
    // Base is not checked for null: Data has just succeeded, and both depend on the same player.
    base->winCount = notice->wincount();
    base->duelCount = notice->duelcount();
    if (notice->has_posdata())
      ReplacePosition(notice->posdata());
    else
      Qz::Logger::LogWarningFormat("RecArenaAttackBattleFinished: no posData, positions kept");
    // A previous rank of 0 (first place too) counts as none stored yet.
    if (lastRank_ == 0) lastRank_ = data->rank;
    // Must follow the line above, which needs the old rank. With lastRank_ 0, rank 12 and a notice
    // of 8, the victory window gets 12 and 8. If a rank change was handled first, lastRank_
    // already holds 12 and is kept.
    data->rank = notice->rank();
  }
  // The result windows open from the duel centre's opening; a duel centre
  // already open or opening is not opened again, and then shows none.
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::duelcenter_ui, MainWinFile::DuelCenter, kDuelCenter)
        ->SetOpenWindowCallBack(WindowManager::Winopencallback([this, notice](MainWin*) { ShowAttackResult(notice, lastRank_); }))
        .SetShowCoverBack(true)
        .Open();
  Pass(kRecArenaAttackBattleFinished, notice);
}

// Opens the result window at once, without the duel centre, and brings the enemy list and its red
// point up to date. The views are told last, after the list has changed.
void NDCArena::RecArenaRevengeBattleFinished(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_RevengeBattleFinished_Notify>(pkt, "RecArenaRevengeBattleFinished");
  if (!r) return;
  Model::ArenaUserData* data = Data("RecArenaRevengeBattleFinished");
  if (r->iswin()) {
    // A revenge does not move the player's rank here, so the window gets the same value as
    // previous and new rank, or 0 for both without a player.
    const int32_t rank = data ? data->rank : 0;
    OpenResultWindow(MainWinFile::DuelWin, kDuelWin, std::any(NDCArena::DuelWinParam{RewardList(r->items()), rank, rank}));
    // The place in the list the revenge request named. A place past the
    // list's end would erase out of bounds: then nothing goes.
    if (data) {
      // The index counts from 0. With three enemies, index 1 removes the second and the third
      // moves up into its place, while index 3 removes nothing and is logged.
      if (r->index() >= 0 && static_cast<size_t>(r->index()) < data->enemys.size())
        data->enemys.erase(data->enemys.begin() + r->index());
      else
        Qz::Logger::LogWarningFormat("RecArenaRevengeBattleFinished: no enemy at {0}, enemies kept", r->index());
    }
  } else {
    OpenResultWindow(MainWinFile::DuelFalse, kDuelFail, {});
  }
  // Worked out after the removal and for both outcomes, so beating the last enemy hides the red
  // point and a defeat leaves it showing.
  if (data) data->arenareddot.Revenge_RPDic = data->enemys.empty() ? Model::RPP::State::PS_Hide : Model::RPP::State::PS_Display;
  Messenger::Broadcast(GlobalEvent_Type::红点_竞技场_复仇_有仇敌);
  Pass(kRecArenaRevengeBattleFinished, std::make_shared<const Pb::Arena_RevengeBattleFinished_Notify>(std::move(*r)));
}

void NDCArena::RecArenaRankChanged(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_RankChanged_Notify>(pkt, "RecArenaRankChanged");
  if (!r) return;
  if (Model::ArenaUserData* data = Data("RecArenaRankChanged")) {
    // The old rank has to be saved before it is overwritten: going from 12 to 8 leaves lastRank_
    // at 12 for the victory window.
    lastRank_ = data->rank;
    data->rank = r->rank();
  }
  Pass(kRecArenaRankChanged, std::make_shared<const Pb::Arena_RankChanged_Notify>(std::move(*r)));
}

// Replaces the counters as a whole, so pointers taken from Base earlier are dead afterwards. A
// notice without the data keeps the old counters, and the views are told in both cases.
void NDCArena::RecArenaBaseDataChanged(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_BaseDataChanged_Notify>(pkt, "RecArenaBaseDataChanged");
  if (!r) return;
  if (!r->has_basedata())
    Qz::Logger::LogWarningFormat("RecArenaBaseDataChanged: no baseData, counters kept");
  else if (Model::ArenaUserData* data = Data("RecArenaBaseDataChanged"))
    data->baseData = std::make_unique<Model::ArenaUserDataBase>(r->basedata());
  Pass(kRecArenaBaseDataChanged, std::make_shared<const Pb::Arena_BaseDataChanged_Notify>(std::move(*r)));
}

// Takes the last rank together with its taken mark, so a new rank can make the daily reward
// claimable again after RecArenaTakeLastDayBonus had marked it taken.
void NDCArena::RecArenaLastRankChanged(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_LastRankChanged_Notify>(pkt, "RecArenaLastRankChanged");
  if (!r) return;
  if (Model::ArenaUserData* data = Data("RecArenaLastRankChanged")) {
    data->lastRank = r->lastrank();
    data->lastRankTaken = r->lastranktaken();
  }
  Pass(kRecArenaLastRankChanged, std::make_shared<const Pb::Arena_LastRankChanged_Notify>(std::move(*r)));
}

// Adds an enemy or refreshes a known one. It leaves the revenge red point alone; that is
// recomputed in RecArenaRevengeBattleFinished.
void NDCArena::RecArenaEnemyAdded(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_EnemyAdded_Notify>(pkt, "RecArenaEnemyAdded");
  if (!r) return;
  if (!r->has_enemy()) {
    Qz::Logger::LogWarningFormat("RecArenaEnemyAdded: no enemy, list kept");
  } else if (Model::ArenaUserData* data = Data("RecArenaEnemyAdded")) {
    Model::ArenaEnemyRecord added(r->enemy());
    auto same = std::find_if(data->enemys.begin(), data->enemys.end(),
                             [&](const Model::ArenaEnemyRecord& e) { return e.id == added.id; });
    // An enemy with the same id is overwritten where it stands, so the list keeps its order and
    // length and no old entry has to go.
    if (same != data->enemys.end()) {
      *same = std::move(added);
    } else {
      // Room is made only for a truly new enemy, and before the append, so the entry dropped is
      // the oldest and not the new one.
      MakeRoom(data->enemys);
      data->enemys.push_back(std::move(added));
    }
  }
  Pass(kRecArenaEnemyAdded, std::make_shared<const Pb::Arena_EnemyAdded_Notify>(std::move(*r)));
}

// Stores the battle record, writes a line about it into the chat, then tells the views and
// broadcasts the battle message event. The last two happen without a player or a record as well.
void NDCArena::RecArenaBattleRecordAdded(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_BattleRecordAdded_Notify>(pkt, "RecArenaBattleRecordAdded");
  if (!r) return;
  if (!r->has_record()) {
    Qz::Logger::LogWarningFormat("RecArenaBattleRecordAdded: no record, records kept");
  } else if (Model::ArenaUserData* data = Data("RecArenaBattleRecordAdded")) {
    Model::ArenaBattleRecord record(r->record());
    // Data succeeded, so there is a current player to read the id from.
    const int64_t me = Model::User::Me->ID;
    const bool attacked = record.attId == me;
    // The chat names the opponent: if player 7 attacked, the defender's name is used, otherwise
    // the attacker's. With attId 7 and isWin true the line is the won one and carries defName.
    const std::string& other = attacked ? record.defName : record.attName;
    const int32_t line = Lost(record, me) ? kRecordLostLine : kRecordWonLine;
    MakeRoom(data->battleRecords);
    // The record is copied and not moved, since `other` refers to a name inside it that the chat
    // line still needs.
    data->battleRecords.push_back(record);
    // The other player's name is theirs to choose: it fills the line inert.
    Model::Chat::CreateChat(kChatTypeSystem, line, std::vector<std::string>{engine::RichText::Escape(other)}, "",
                            true);
  }
  Pass(kRecArenaBattleRecordAdded, std::make_shared<const Pb::Arena_BattleRecordAdded_Notify>(std::move(*r)));
  Messenger::Broadcast(GlobalEvent_Type::消息通知_竞技场战斗信息);
}

// Merges the changed goals into the map: listed goals take the new state, unknown ones are added,
// and those not mentioned keep what they had.
void NDCArena::RecArenaAchieveChanged(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_AchieveChanged_Notify>(pkt, "RecArenaAchieveChanged");
  if (!r) return;
  if (Model::ArenaUserData* data = Data("RecArenaAchieveChanged"))
    for (const auto& [goal, state] : r->modachieve()) data->achiveData[goal] = state;
  Pass(kRecArenaAchieveChanged, std::make_shared<const Pb::Arena_AchieveChanged_Notify>(std::move(*r)));
}

// Replaces the stored battle records with the server's list. It passes nothing to the views by
// name; what goes out is the battle message event, and only for certain records.
void NDCArena::RecArenaReadBattleRecord(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_ReadBattleRecord_Response>(pkt, "RecArenaReadBattleRecord");
  if (!r) return;
  Model::ArenaUserData* data = Data("RecArenaReadBattleRecord");
  // Without a player there is neither a list to fill nor an id to judge the records by.
  if (!data) return;
  const int64_t me = Model::User::Me->ID;
  data->battleRecords.clear();
  for (const Pb::ArenaBattleRecord& pb : r->battlerecords()) {
    const Model::ArenaBattleRecord& record = data->battleRecords.emplace_back(pb);
    // Only an unread defeat with addRank of at least 1 raises the event. It goes out once per such
    // record, so two of them broadcast twice, and listeners must bear repeats.
    if (!record.IsRead && Lost(record, me) && record.addRank >= 1)
      Messenger::Broadcast(GlobalEvent_Type::消息通知_竞技场战斗信息);
  }
}

// Takes the remaining refreshes and the time of the next one together, as both come in the same
// notice.
void NDCArena::RecArenaRefreshCountChanged(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_RefreshCountChanged_Notify>(pkt, "RecArenaRefreshCountChanged");
  if (!r) return;
  if (Model::ArenaUserDataBase* base = Base("RecArenaRefreshCountChanged")) {
    base->remainRefreshCount = r->remainrefreshcount();
    base->refreshNextTime = r->refreshnexttime();
  }
  Pass(kRecArenaRefreshCountChanged, std::make_shared<const Pb::Arena_RefreshCountChanged_Notify>(std::move(*r)));
}

// Rebuilds the positions from scratch, so an empty answer leaves an empty list. The list is static
// and not part of the player's arena data, which is why no player is needed here.
void NDCArena::RecArenaRefreshEnemys(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_RefreshEnemys_Response>(pkt, "RecArenaRefreshEnemys");
  if (!r) return;
  auto& positions = Model::ArenaUserPosData::ArenaPosDatas;
  // Clearing drops only this list's hold on the old positions; a page that kept a pointer still
  // has its old record.
  positions.clear();
  for (const Pb::ArenaUserPosData& record : r->posdatas())
    positions.push_back(std::make_shared<Model::ArenaUserPosData>(record));
  Pass(kRecArenaRefreshEnemys, std::make_shared<const Pb::Arena_RefreshEnemys_Response>(std::move(*r)));
}

void NDCArena::RecArenaForceRefreshPosEnemy(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_ForceRefreshPosEnemy_Response>(pkt, "RecArenaForceRefreshPosEnemy");
  if (!r) return;
  if (Model::ArenaUserDataBase* base = Base("RecArenaForceRefreshPosEnemy")) base->refreshCount = r->refreshcount();
  ReplacePosition(r->posdata());
  Pass(kRecArenaForceRefreshPosEnemy, std::make_shared<const Pb::Arena_ForceRefreshPosEnemy_Response>(std::move(*r)));
}

void NDCArena::RecArenaRefreshExistPosEnemy(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Arena_RefreshExistPosEnemy_Response>(pkt, "RecArenaRefreshExistPosEnemy");
  if (!r) return;
  if (Model::ArenaUserDataBase* base = Base("RecArenaRefreshExistPosEnemy")) base->refreshCount = r->refreshcount();
  ReplacePosition(r->posdata());
  Pass(kRecArenaRefreshExistPosEnemy, std::make_shared<const Pb::Arena_RefreshExistPosEnemy_Response>(std::move(*r)));
}
