/*
 * Packets from the game connection enter through the command table built in Start and reach one
 * handler per message id. A handler first turns the packet into a message with Decoded, which ends
 * it on a refusal or a failed decode, then writes the counters the message carries into the
 * current player's trading-house data, and last tells the views. That order lets a view read the
 * new numbers from the model while it handles the update. The Send methods pass the caller's
 * message on unchanged and leave the model alone, so state moves when an answer or notice arrives.
 */
#include "protocol/shop/NDCExchange.h"

#include <any>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/Exchange.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/ShopIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

namespace exchangectl {

// Shared by the command table and the Send methods, so a request goes out on the same connection
// its answer is listened for on.
constexpr ClientType kGame = ClientType::Game;
using Packet = NDCExchange::Packet;

// The player's counters; created empty when the player entered without
// trading-house data, so a later answer is not lost. None without a player.
Model::ExChangeUserData* Counters(const char* handler) {
  // The result of Counters is a borrowed pointer into data the player owns. Handlers use it at
  // once and don't store it, because m_ExchangeData or the player itself may be replaced between
  // packets.
  Model::User* me = Model::User::Me.get();
  if (!me) {
    Qz::Logger::LogErrorFormat("{0}: no current player; packet dropped", handler);
    return nullptr;
  }
  if (!me->m_ExchangeData) me->m_ExchangeData = std::make_shared<Model::ExChangeUserData>();
  return me->m_ExchangeData.get();
}

// Gives the decoded message, or nullopt when the handler must stop. The two causes look alike to
// the caller, since the refusal or the decode failure has been dealt with by then.
template <class T>
std::optional<T> Decoded(NDCExchange&, const Packet& pkt, const char* handler) {
  // The refusal test has to come before decoding: a refused packet must not be read as an answer,
  // or its default values, such as a count of 0, could overwrite the stored counters.
  if (NetDataController::Refused(pkt, NDCExchange::kTipSeconds)) return std::nullopt;
  return Net::DecodeOrLog<T>(pkt, handler);
}

}  // namespace exchangectl


NDCExchange* NDCExchange::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCExchange>(); }

void NDCExchange::Register() { engine::ComponentRegistry::Register<NDCExchange>("NDCExchange"); }

void NDCExchange::Start() {
  NetDataController::Start();
  using Handler = void (NDCExchange::*)(const Packet&);
  // Ten rows are answers and share their id with the Send method of the same name; the other two,
  // ExChangeUserDataChanged and ExChangeShelfBuyRecordChanged, are notices without a request here.
  // A new message needs its row in this table, or its handler is not registered.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::ExChangeShelfUp, &NDCExchange::OnExChangeShelfUp},
      {PbID::Message::ExChangeShelfDown, &NDCExchange::OnExChangeShelfDown},
      {PbID::Message::ExChangeBuy, &NDCExchange::OnExChangeBuy},
      {PbID::Message::ExChangeBook, &NDCExchange::OnExChangeBook},
      {PbID::Message::ExChangeCancelBook, &NDCExchange::OnExChangeCancelBook},
      {PbID::Message::ExChangeGetSubTypeInfos, &NDCExchange::OnExChangeGetSubTypeInfos},
      {PbID::Message::ExChangeGetItemInfos, &NDCExchange::OnExChangeGetItemInfos},
      {PbID::Message::ExChangeGetSelfShelfItems, &NDCExchange::OnExChangeGetSelfShelfItems},
      {PbID::Message::ExChangeUserDataChanged, &NDCExchange::OnExChangeUserDataChanged},
      {PbID::Message::ExChangeShelfBuyRecordChanged, &NDCExchange::OnExChangeShelfBuyRecordChanged},
      {PbID::Message::ExChangeBuyShelfPos, &NDCExchange::OnExChangeBuyShelfPos},
      {PbID::Message::ExChangeGetSelfBookItems, &NDCExchange::OnExChangeGetSelfBookItems},
  };
  // The entries are built for this object and kept in the member list, because OnDestroy has to
  // hand the same list back to unregister them.
  ClientNetManager::AppendCommands(commands, exchangectl::kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCExchange::OnDestroy() {
  NetDataController::OnDestroy();
  // The registered entries refer to this object, so they must not stay registered after it is
  // gone.
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Requests ---

void NDCExchange::SendExChangeShelfUp(const Pb::ExChange_ShelfUp& message) {
  // Returns without waiting; the outcome comes later through OnExChangeShelfUp. The other requests
  // work the same way with their own handlers.
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeShelfUp, message);
}
void NDCExchange::SendExChangeShelfDown(const Pb::ExChange_ShelfDown& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeShelfDown, message);
}
void NDCExchange::SendExChangeBuy(const Pb::ExChange_Buy& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeBuy, message);
}
void NDCExchange::SendExChangeBook(const Pb::ExChange_Book& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeBook, message);
}
void NDCExchange::SendExChangeCancelBook(const Pb::ExChange_CancelBook& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeCancelBook, message);
}
void NDCExchange::SendExChangeGetSubTypeInfos(const Pb::ExChange_GetSubTypeInfos& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeGetSubTypeInfos, message);
}
void NDCExchange::SendExChangeGetItemInfos(const Pb::ExChange_GetItemInfos& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeGetItemInfos, message);
}
void NDCExchange::SendExChangeGetSelfShelfItems(const Pb::ExChange_GetSelfShelfItems& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeGetSelfShelfItems, message);
}
void NDCExchange::SendExChangeBuyShelfPos(const Pb::ExChange_BuyShelfPos& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeBuyShelfPos, message);
}
void NDCExchange::SendExChangeGetSelfBookItems(const Pb::ExChange_GetSelfBookItems& message) {
  ClientNetManager::SendPB(exchangectl::kGame, PbID::Message::ExChangeGetSelfBookItems, message);
}

// --- Handlers ---

void NDCExchange::OnExChangeShelfUp(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_ShelfUp_Response>(*this, pkt, kOnExChangeShelfUp.name.data());
  if (!answer) return;
  // With no current player the counters are skipped, but the views below are still told.
  if (auto* data = exchangectl::Counters(kOnExChangeShelfUp.name.data())) {
    // Plain assignment, as the message carries totals: with 3 stored and 4 in the answer the
    // result is 4, not 7. Counters this answer lacks, such as posCount, keep their values.
    data->sellCount = answer->sellcount();
    data->usePosCount = answer->useposcount();
  }
  UpdateView(kOnExChangeShelfUp, *answer);
}

void NDCExchange::OnExChangeShelfDown(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_ShelfDown_Response>(*this, pkt,
                                                                            kOnExChangeShelfDown.name.data());
  if (!answer) return;
  // Taking an item down updates the used positions and leaves sellCount as it was.
  if (auto* data = exchangectl::Counters(kOnExChangeShelfDown.name.data())) data->usePosCount = answer->useposcount();
  UpdateView(kOnExChangeShelfDown, *answer);
}

void NDCExchange::OnExChangeBuy(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_Buy_Response>(*this, pkt, kOnExChangeBuy.name.data());
  if (!answer) return;
  // A purchase writes nothing to the model here; changed counters and history entries come with
  // the two notices.
  UpdateView(kOnExChangeBuy, *answer);
}

void NDCExchange::OnExChangeBook(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_Book_Response>(*this, pkt, kOnExChangeBook.name.data());
  if (!answer) return;
  if (auto* data = exchangectl::Counters(kOnExChangeBook.name.data())) data->bookItemCount = answer->bookitemcount();
  UpdateView(kOnExChangeBook, *answer);
}

void NDCExchange::OnExChangeCancelBook(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_CancelBook_Response>(*this, pkt,
                                                                             kOnExChangeCancelBook.name.data());
  if (!answer) return;
  // Unlike OnExChangeBook, this leaves bookItemCount alone. The stored number stays until a
  // booking answer or a user-data notice replaces it.
  UpdateView(kOnExChangeCancelBook, *answer);
}

void NDCExchange::OnExChangeGetSubTypeInfos(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_GetSubTypeInfos_Response>(*this, pkt,
      kOnExChangeGetSubTypeInfos.name.data());
  if (!answer) return;
  UpdateView(kOnExChangeGetSubTypeInfos, *answer);
}

void NDCExchange::OnExChangeGetItemInfos(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_GetItemInfos_Response>(*this, pkt,
                                                                               kOnExChangeGetItemInfos.name.data());
  if (!answer) return;
  UpdateView(kOnExChangeGetItemInfos, *answer);
}

void NDCExchange::OnExChangeGetSelfShelfItems(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_GetSelfShelfItems_Response>(*this, pkt,
      kOnExChangeGetSelfShelfItems.name.data());
  if (!answer) return;
  // The listing goes to the views and is not kept in the model, as with the other list answers.
  UpdateView(kOnExChangeGetSelfShelfItems, *answer);
}

void NDCExchange::OnExChangeUserDataChanged(const Packet& pkt) {
  const auto notice = exchangectl::Decoded<Pb::ExChange_UserDataChanged_Notify>(*this, pkt,
                                                                                kOnExChangeUserDataChanged.name.data());
  if (!notice) return;
  // This notice overwrites all the counters the other handlers set one or two at a time, so it
  // brings them back in step. The trade history is not touched.
  if (auto* data = exchangectl::Counters(kOnExChangeUserDataChanged.name.data())) {
    data->sellCount = notice->sellcount();
    data->posCount = notice->poscount();
    data->buyPosCount = notice->buyposcount();
    data->usePosCount = notice->useposcount();
    data->bookItemCount = notice->bookitemcount();
  }
  UpdateView(kOnExChangeUserDataChanged, *notice);
}

void NDCExchange::OnExChangeShelfBuyRecordChanged(const Packet& pkt) {
  const auto notice = exchangectl::Decoded<Pb::ExChange_ShelfBuyRecordChanged_Notify>(*this, pkt,
      kOnExChangeShelfBuyRecordChanged.name.data());
  if (!notice) return;
  // Every notice adds its entry; an absent record reads as its defaults.
  if (auto* data = exchangectl::Counters(kOnExChangeShelfBuyRecordChanged.name.data())) {
    // Making room before the append keeps the list within the cap: at 29 entries nothing is
    // dropped and the list grows to 30; at 30 the first, oldest entry goes and the new one brings
    // it back to 30. The append must stay at the end, since the front is what gets dropped.
    if (data->records.size() >= kHistoryCap) data->records.erase(data->records.begin());
    data->records.emplace_back(notice->record());
  }
  UpdateView(kOnExChangeShelfBuyRecordChanged, *notice);
}

void NDCExchange::OnExChangeBuyShelfPos(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_BuyShelfPos_Response>(*this, pkt,
                                                                              kOnExChangeBuyShelfPos.name.data());
  if (!answer) return;
  if (auto* data = exchangectl::Counters(kOnExChangeBuyShelfPos.name.data())) {
    // Both position counts come from the answer; usePosCount is unaffected by buying a position.
    data->posCount = answer->poscount();
    data->buyPosCount = answer->buyposcount();
  }
  UpdateView(kOnExChangeBuyShelfPos, *answer);
}

void NDCExchange::OnExChangeGetSelfBookItems(const Packet& pkt) {
  const auto answer = exchangectl::Decoded<Pb::ExChange_GetSelfBookItems_Response>(*this, pkt,
      kOnExChangeGetSelfBookItems.name.data());
  if (!answer) return;
  UpdateView(kOnExChangeGetSelfBookItems, *answer);
}
