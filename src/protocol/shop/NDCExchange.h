#pragma once
// NDCExchange: the network data controller of the trading house (NDCType
// 23). It sends the trading-house requests as the windows build them, keeps
// the player's trading-house counters and trade history
// (Model::User::Me->m_ExchangeData) current from the answers and notices,
// and tells the windows by view name ("OnExChange..." of each handler).
//
// Each counter a message carries replaces the stored one (never added to);
// the history keeps the newest kHistoryCap trades, oldest first. A player
// who entered without trading-house data gets empty counters from the first
// message that changes them. An error code shows as a tip of kTipSeconds
// and nothing else happens.
//
// Threads: main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/shop/exchange.pb.h"

class NDCExchange : public NetDataController {
 public:
  static constexpr float kTipSeconds = 3;
  // The views this controller updates, by name and what each carries.
  static constexpr engine::MessageKey<Pb::ExChange_ShelfUp_Response> kOnExChangeShelfUp{"OnExChangeShelfUp"};
  static constexpr engine::MessageKey<Pb::ExChange_ShelfDown_Response> kOnExChangeShelfDown{"OnExChangeShelfDown"};
  static constexpr engine::MessageKey<Pb::ExChange_Buy_Response> kOnExChangeBuy{"OnExChangeBuy"};
  static constexpr engine::MessageKey<Pb::ExChange_Book_Response> kOnExChangeBook{"OnExChangeBook"};
  static constexpr engine::MessageKey<Pb::ExChange_CancelBook_Response> kOnExChangeCancelBook{"OnExChangeCancelBook"};
  static constexpr engine::MessageKey<Pb::ExChange_GetSubTypeInfos_Response> kOnExChangeGetSubTypeInfos
      {"OnExChangeGetSubTypeInfos"};
  static constexpr engine::MessageKey<Pb::ExChange_GetItemInfos_Response> kOnExChangeGetItemInfos
      {"OnExChangeGetItemInfos"};
  static constexpr engine::MessageKey<Pb::ExChange_GetSelfShelfItems_Response> kOnExChangeGetSelfShelfItems
      {"OnExChangeGetSelfShelfItems"};
  static constexpr engine::MessageKey<Pb::ExChange_UserDataChanged_Notify> kOnExChangeUserDataChanged
      {"OnExChangeUserDataChanged"};
  static constexpr engine::MessageKey<Pb::ExChange_ShelfBuyRecordChanged_Notify> kOnExChangeShelfBuyRecordChanged
      {"OnExChangeShelfBuyRecordChanged"};
  static constexpr engine::MessageKey<Pb::ExChange_BuyShelfPos_Response> kOnExChangeBuyShelfPos
      {"OnExChangeBuyShelfPos"};
  static constexpr engine::MessageKey<Pb::ExChange_GetSelfBookItems_Response> kOnExChangeGetSelfBookItems
      {"OnExChangeGetSelfBookItems"};
  static constexpr size_t kHistoryCap = 30;

  std::vector<CommandInfo> commands;

  // --- Requests ---
  void SendExChangeShelfUp(const Pb::ExChange_ShelfUp& message);
  void SendExChangeShelfDown(const Pb::ExChange_ShelfDown& message);
  void SendExChangeBuy(const Pb::ExChange_Buy& message);
  void SendExChangeBook(const Pb::ExChange_Book& message);
  void SendExChangeCancelBook(const Pb::ExChange_CancelBook& message);
  void SendExChangeGetSubTypeInfos(const Pb::ExChange_GetSubTypeInfos& message);
  void SendExChangeGetItemInfos(const Pb::ExChange_GetItemInfos& message);
  void SendExChangeGetSelfShelfItems(const Pb::ExChange_GetSelfShelfItems& message);
  void SendExChangeBuyShelfPos(const Pb::ExChange_BuyShelfPos& message);
  void SendExChangeGetSelfBookItems(const Pb::ExChange_GetSelfBookItems& message);

  // --- Handlers ---
  using Packet = std::shared_ptr<Net::NetPacket>;
  void OnExChangeShelfUp(const Packet& pkt);
  void OnExChangeShelfDown(const Packet& pkt);
  void OnExChangeBuy(const Packet& pkt);
  void OnExChangeBook(const Packet& pkt);
  void OnExChangeCancelBook(const Packet& pkt);
  void OnExChangeGetSubTypeInfos(const Packet& pkt);
  void OnExChangeGetItemInfos(const Packet& pkt);
  void OnExChangeGetSelfShelfItems(const Packet& pkt);
  void OnExChangeUserDataChanged(const Packet& pkt);
  void OnExChangeShelfBuyRecordChanged(const Packet& pkt);
  void OnExChangeBuyShelfPos(const Packet& pkt);
  void OnExChangeGetSelfBookItems(const Packet& pkt);

  static NDCExchange* Instance();
  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;
};
