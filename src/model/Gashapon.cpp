/*
 * Keeps the gacha draw records and decides when their red point shows. UpdateData copies a lot
 * record and ends in UpdateRPP, which picks the state from the player's ticket stacks or the
 * free-draw cooldown, starts or stops waiting routines and broadcasts. Gashapon's constructor also
 * hooks UpdateRPP to item changes. Withdraw must run with that same player before the model goes,
 * because the listener holds a raw pointer to the lot record.
 */
#include "model/Gashapon.h"

#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "tables/RechargeTables.h"

namespace Model {

namespace {

int64_t ServerSeconds() { return static_cast<int64_t>(Qz::Tools::ServerTime()); }

void BroadcastRedPoint() { Messenger::Broadcast(GlobalEvent::GetString(GlobalEvent_Type::红点_扭蛋_可抽取)); }

}  // namespace

void GashaponLotInfo::UpdateData(const Pb::GashaponLotInfo& info) {
  CapitalLotCnt = info.capitallotcnt();
  AlreadyFreeLotCnt = info.alreadyfreelotcnt();
  LastFreeLotTime = info.lastfreelottime();
  Count = info.count();
  End_time = info.endtime();
  Poolid = info.poolid();
  // Comes last because the free-draw test reads the counters and times copied above.
  UpdateRPP();
}

void GashaponLotInfo::UpdateRPP() {
  auto& point = _RPPData.NMGrashapon;
  const auto show = [](bool on) { return on ? RPP::State::PS_Display : RPP::State::PS_Hide; };
  const User* me = User::Me.get();
  bool waiting = false;
  if (const auto ticket = me ? me->FindPileItems(g) : nullptr) {
    point = show(ticket->Num > 0);
  } else if (me && me->FindPileItems(mg)) {
    point = show(RPPGrashaponSM());
  } else if (const auto row = Config::GashaponItem::GetItem(1); row && AlreadyFreeLotCnt < row->gashapon_frequency) {
    // A last draw at the end of time makes the next free one never due.
    const int64_t due = engine::AddSat(LastFreeLotTime, int64_t{row->gashapon_time});
    // With LastFreeLotTime 1000 and gashapon_time 300 the draw is due at 1300: at 1299 the point
    // hides and a routine waits, at 1300 it shows.
    point = show(ServerSeconds() >= due);
    if (point == RPP::State::PS_Hide) {
      waiting = true;
      // Compared before WaitForFreeDraw overwrites waitingDue_. Routines for the same due time may
      // stay, since they would show the point at the right moment.
      if (waitingDue_ != due) waiting_.clear();
      WaitForFreeDraw(due);
    }
  } else {
    point = RPP::State::PS_Hide;
  }
  // A routine still waiting for an earlier due time, or while a ticket now
  // decides the point, would show the point for a draw that is not free
  // (over a ticket stack of 0, say): it ends here instead of running on.
  if (!waiting) waiting_.clear();
  BroadcastRedPoint();
}

size_t GashaponLotInfo::WaitingForFreeDraw() const {
  size_t n = 0;
  for (const auto& routine : waiting_) n += routine->IsRunning();
  return n;
}

void GashaponLotInfo::WaitForFreeDraw(int64_t due) {
  waitingDue_ = due;
  // Finished routines are dropped here, so they do not pile up over repeated recomputes.
  std::erase_if(waiting_, [](const std::unique_ptr<ModelRoutine>& r) { return !r->IsRunning(); });
  waiting_.push_back(std::make_unique<ModelRoutine>());
  waiting_.back()->Start([this, due]() -> engine::Routine {
    static const engine::WaitForSeconds poll{kFreeDrawPollSeconds};
    while (ServerSeconds() < due) co_await poll;
    // Sets the state without looking at tickets again, so it relies on UpdateRPP having ended this
    // routine once something else decides the point.
    _RPPData.NMGrashapon = RPP::State::PS_Display;
    BroadcastRedPoint();
  });
}

bool GashaponLotInfo::RPPGrashaponSM() const {
  const User* me = User::Me.get();
  if (!me) return false;
  const auto ticket = me->FindPileItems(mg);
  if (!ticket || ticket->Num <= 0) return false;
  // Reads the model the player currently holds, not this record, so the answer is false while
  // there is none.
  if (!me->m_GashaponData || !me->m_GashaponData->mysteryGashaponInfo) return false;
  const auto& mystery = *me->m_GashaponData->mysteryGashaponInfo;
  const auto& constants = Config::GashaponConstant::gashaponConstant;
  if (!constants) return false;
  return mystery.selectedPools.size() <= 2 && mystery.Power >= constants->full_power;
}

MysteryGashaponInfo::MysteryGashaponInfo(const Pb::MysteryGashaponInfo& info)
    : Power(info.power()),
      unSelectPools(info.unselectpools().begin(), info.unselectpools().end()),
      remainCount(info.refreshcount()),
      CanGetFirstOpenGashaponReward(info.cangetfirstopengashaponreward()),
      EndTime(info.endtime()) {
  selectedPools.reserve(static_cast<size_t>(info.selectpools_size()));
  // Each selected pool is a full lot record whose constructor runs UpdateRPP and may start a
  // waiting routine, which is why Withdraw stops these pools too.
  for (const auto& pool : info.selectpools()) selectedPools.push_back(std::make_shared<GashaponLotInfo>(pool));
}

void MysteryGashaponInfo::RefreshunSelectPools(const std::vector<int32_t>& poolids, int32_t count) {
  remainCount = count;
  unSelectPools = poolids;
}

Gashapon::Gashapon(User& player, const Pb::GashaponData& data)
    : gashaponLotInfo(std::make_shared<GashaponLotInfo>(data.lotinfo())),
      mysteryGashaponInfo(std::make_shared<MysteryGashaponInfo>(data.mysteryinfo())) {
  player.listener.AddListener<>(GlobalEvent_Type::道具_更新,
                                Messenger::Callback<>(gashaponLotInfo.get(), &GashaponLotInfo::UpdateRPP));
  registered_ = true;
}

void Gashapon::Withdraw(User& player) {
  gashaponLotInfo->StopWaiting();
  for (const auto& pool : mysteryGashaponInfo->selectedPools) pool->StopWaiting();
  // A second call still stops the routines but leaves the listener alone.
  if (!registered_) return;
  registered_ = false;
  // The callback has to name the same object and method as the one added in the constructor.
  player.listener.RemoveListener(GlobalEvent_Type::道具_更新,
                                 Messenger::Callback<>(gashaponLotInfo.get(), &GashaponLotInfo::UpdateRPP));
}

}  // namespace Model
