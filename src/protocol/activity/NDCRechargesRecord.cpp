/*
 * Keeps the player's recharge record in step with the server and announces each change by global
 * event and view update. Purchases go out through order_, while card, daily-limit and
 * first-recharge rewards are asked for by direct messages. Each answer is refused on an error
 * code, decoded, written to the record if there is one, and then announced. The record is optional
 * throughout: without it the claim answers still reach the listeners.
 */
#include "protocol/activity/NDCRechargesRecord.h"

#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/activity/recharge.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/RechargeTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr ClientType kRechargeClient = ClientType::Game;
using RechargeEvent = GlobalEvent_Type;

// Guard: no player, or no recharge model before the login record built one.
Model::ReRecharge* RechargeRecord() {
  // Borrowed from the player, so fetch it afresh in each handler rather than storing it. Null
  // means skip the record update, not drop the answer.
  return Model::User::Me && Model::User::Me->m_ReRechargeData ? Model::User::Me->m_ReRechargeData.get() : nullptr;
}

}  // namespace

void NDCRechargesRecord::Register() {
  // The lookup makes a repeated call harmless: the class is registered once under its name.
  if (!engine::ComponentRegistry::Find(kClassName)) engine::ComponentRegistry::Register<NDCRechargesRecord>(kClassName);
}

NDCRechargesRecord* NDCRechargesRecord::Instance() {
  // The lookup is by kind, so the object returned may be of another class; the cast turns that
  // case into null, which callers must check.
  return dynamic_cast<NDCRechargesRecord*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCRechargesRecord));
}

void NDCRechargesRecord::Start() {
  NetDataController::Start();
  using Handler = void (NDCRechargesRecord::*)(const Packet&);
  namespace M = PbID::Message;
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::RechargeReq, &NDCRechargesRecord::RevRechargeResponse},
      {M::RechargeReceiveRewardMonthCard, &NDCRechargesRecord::RevRechargeReceiveMonthCardRewardResponse},
      {M::RechargeReceiveRewardWeekCard, &NDCRechargesRecord::RevRechargeReceiveWeekCardRewardResponse},
      {M::RechargeReceiveLimitReward, &NDCRechargesRecord::RevLimitReceive},
      {M::RechargeFirstRechargeReq, &NDCRechargesRecord::RevFirstReceive},
  };
  // Start and OnDestroy share this list: what is appended here is exactly what gets unregistered
  // there.
  ClientNetManager::AppendCommands(commands, kRechargeClient, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCRechargesRecord::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
  // Drops the order in progress, which was started with a pointer to this controller.
  order_.Clear();
}

// A hung back-end must not refuse every later purchase: the role's end
// frees the order.
void NDCRechargesRecord::OnRoleLogout() {
  NetDataController::OnRoleLogout();
  order_.Clear();
}

void NDCRechargesRecord::PlayReChargeOrder(const Config::GameRecharge& row) { order_.PlayReChargeOrder(row, this); }

// Both cards send the same empty request, so the message id alone tells the server which card is
// claimed. Any other type sends nothing.
void NDCRechargesRecord::SendRechargeReceiveRechargeCardRewardRequest(int32_t type) {
  if (type == Config::GameRecharge::月卡)
    ClientNetManager::SendPB(kRechargeClient, PbID::Message::RechargeReceiveRewardMonthCard,
                             Pb::Recharge_ReceiveCardReward_Request());
  else if (type == Config::GameRecharge::周卡)
    ClientNetManager::SendPB(kRechargeClient, PbID::Message::RechargeReceiveRewardWeekCard,
                             Pb::Recharge_ReceiveCardReward_Request());
}

void NDCRechargesRecord::SendLimitReceive() {
  ClientNetManager::SendPB(kRechargeClient, PbID::Message::RechargeReceiveLimitReward, Pb::LimitReceive_Req());
}

void NDCRechargesRecord::SendFirstRechargeReq(int32_t index) {
  Pb::FirstRechargeReq request;
  request.set_index(index);
  ClientNetManager::SendPB(kRechargeClient, PbID::Message::RechargeFirstRechargeReq, request);
}

// The bought row's recharge_type decides which part of the record changes, so the table row is
// looked up first. An unknown id ends the handler with a log, before any event or view update; a
// missing player or record only skips the model part.
void NDCRechargesRecord::RevRechargeResponse(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  auto notice = Net::DecodeOrLog<Pb::Recharge_Response>(packet, kRechargeView.name.data());
  if (!notice) return;
  if (Model::User::Me) {
    const auto row = Config::GameRecharge::GetItem(notice->rechargeid());
    if (!row) {
      Qz::Logger::LogError(Qz::Format("{0}{1}", kUnknownRow, notice->rechargeid()));
      return;
    }
    if (Model::ReRecharge* record = RechargeRecord()) {
      switch (row->recharge_type) {
        case Config::GameRecharge::周卡: record->SetWeeklyCardEndTime(notice->endtime()); break;
        case Config::GameRecharge::月卡: record->SetMonthCardEndTime(notice->endtime()); break;
        // The tag is optional in the message. Presence is tested so that an absent tag leaves the
        // stored one alone instead of overwriting it with the field's default.
        case Config::GameRecharge::每日限购:
          if (notice->has_limitdailybuytag())
            record->SetLimitDailyBuyTag(row->recharge_id, notice->limitdailybuytag());
          else
            Qz::Logger::LogWarning(
                Qz::Format("RevRechargeResponse: the daily pack {0} came without its purchase tag", row->recharge_id));
          break;
        // Rows of every other type are recorded by recharge id.
        default: record->SetRechargesRecordItem(notice->rechargeid(), notice->hadrecharged()); break;
      }
      record->SetIsHadBoughtGift(notice->hadboughtgift());
      // Passes once, for the first real recharge: with the flag off and fakerecharge false it goes
      // in and sets the flag, so the next notice stops at the first test. A notice marked fake
      // leaves the flag off, and a later real one still counts.
      if (!record->IsHadRechargeInTotalGame() && !notice->fakerecharge() && !SDKInterface::IsBanShuReview()) {
        // Set before the broadcast, so listeners that check the record already see the first
        // recharge as made.
        record->SetIsHadRechargeInTotalGame(true);
        Messenger::Broadcast(RechargeEvent::充值_首充);
        // With no window manager only the window is skipped; the flag and the event stand.
        if (WindowManager* windows = WindowManager::Instance().get())
          windows->CreateWindow(BundlePath::recharge_ui, MainWinFile::first_recharge, kFirstRechargeClass)
              ->SetShowCoverBack(true)
              .Open();
      }
    }
  }
  // Sent for every purchase notice that gets this far, whatever the row's type.
  Messenger::Broadcast(RechargeEvent::充值_每日限购_领取奖励);
  // The move empties notice, so this must stay the last use of it.
  UpdateView(kRechargeView, std::make_shared<Pb::Recharge_Response>(std::move(*notice)));
}

void NDCRechargesRecord::RevRechargeReceiveMonthCardRewardResponse(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::Recharge_ReceiveCardReward_Response>(packet, kMonthCardView.name.data());
  if (!answer) return;
  // The answer's own fields are not read: its arrival without an error code is what marks today's
  // month-card reward as taken. The record changes before the event so that listeners read the new
  // state.
  if (Model::ReRecharge* record = RechargeRecord()) record->SetIsHadReceiveMonthCardDayReward(true);
  Messenger::Broadcast(RechargeEvent::充值_月卡_领取奖励);
  UpdateView(kMonthCardView, std::make_shared<Pb::Recharge_ReceiveCardReward_Response>(std::move(*answer)));
}

void NDCRechargesRecord::RevRechargeReceiveWeekCardRewardResponse(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::Recharge_ReceiveCardReward_Response>(packet, kWeekCardView.name.data());
  if (!answer) return;
  // Same steps as the month card with the week card's own flag, event and view; both answers share
  // one message type, so the handler bound to the id tells them apart.
  if (Model::ReRecharge* record = RechargeRecord()) record->SetIsHadReceiveWeekCardDayReward(true);
  Messenger::Broadcast(RechargeEvent::充值_周卡_领取奖励);
  UpdateView(kWeekCardView, std::make_shared<Pb::Recharge_ReceiveCardReward_Response>(std::move(*answer)));
}

void NDCRechargesRecord::RevLimitReceive(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::LimitReceive_Resp>(packet, kLimitReceiveView.name.data());
  if (!answer) return;
  // Read the time before the message is moved into the view payload below.
  if (Model::ReRecharge* record = RechargeRecord()) record->SetReceiveTime(answer->receivetime());
  UpdateView(kLimitReceiveView, std::make_shared<Pb::LimitReceive_Resp>(std::move(*answer)));
  // Here the view is told before the event, the reverse of the card handlers; the record is
  // already updated for both.
  Messenger::Broadcast(RechargeEvent::充值_每日限购_领取奖励);
}

void NDCRechargesRecord::RevFirstReceive(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  auto answer = Net::DecodeOrLog<Pb::FirstRechargeRsp>(packet, kFirstReceiveView.name.data());
  if (!answer) return;
  if (Model::ReRecharge* record = RechargeRecord()) record->SetIsfirstRechargedReceived(true);
  // The same event that announces the first recharge itself, so its listeners must tell the two
  // apart from the record's flags.
  Messenger::Broadcast(RechargeEvent::充值_首充);
  UpdateView(kFirstReceiveView, std::make_shared<Pb::FirstRechargeRsp>(std::move(*answer)));
}
