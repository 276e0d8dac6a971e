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

#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/shop/exchange.pb.h"

class NDCExchange : public NetDataController {
 public:
  static constexpr float kTipSeconds = 3;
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
