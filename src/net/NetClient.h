#pragma once
// Net::NetClient: the long-lived connection of one client kind (Game,
// Battle, Map) to its server.
//
// Every connection attempt gets a fresh NetSession. The client notices when
// an attempt succeeds or times out (ConnectTimeout), reconnects by itself
// after a failure or a close while its owner wants it to (needReconnect),
// holds back every request but the heartbeat and the three login requests
// until the owner marks it `authenticated`, and hands each received packet to
// the handlers registered for the packet's message id.
//
// States: idle -> connecting (Connect) -> connected (the session reported
// its connect) -> authenticated (set by the owner's login handler) -> idle
// again on a close, a failed or timed-out attempt. One place advances them:
// Update (and the callbacks it runs), on the main thread.
//
// Reconnecting: a close of an established connection schedules the next
// attempt reconnectDelay() seconds later (5 s, or 1 s when `reconnectUrgent`:
// a send failed or was held back since the last success); the Battle client
// reconnects at the next Update. A failed attempt schedules
// the next one the same way and, from the second attempt on, broadcasts
// "Net_Connecting" with the client kind; success broadcasts "Net_Connected".
// Attempts go on while needReconnect is true, except that a Game or Map
// client that has not connected for ReconnectGiveUpSeconds since the link
// dropped (or its first attempt failed) gives up: it stops reconnecting and
// broadcasts "Net_GaveUp" with the client kind. A manual
// Connect() leaves a scheduled one due, and the session it replaces is
// closed.
//
// Login gate: while not authenticated, a packet whose id is neither 0 nor a
// login id is held and sent by the first Update after the client is
// authenticated again. One packet is held at a time, the latest: a later
// request replaces the held one, and requests made meanwhile are lost.
//
// Threads: everything runs on the main thread except CheckHeartBeat (the
// heartbeat thread), which reads the current session through an atomic
// shared handle, so a session replaced meanwhile stays alive until it is done.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/NetEvent.h"
#include "net/NetSession.h"
#include "protocol/ClientType.h"
#include "protocol/NetPacket.h"

namespace Net {

class NetClient {
 public:
  using PacketHandler = Net::PacketHandler;

  // Broadcast with the client kind: from the second failed attempt on, and
  // on each successful connect.
  static constexpr EventKey<int> kNetConnecting{"Net_Connecting"};
  static constexpr EventKey<int> kNetConnected{"Net_Connected"};
  // Broadcast with the client kind when a Game or Map client gives up
  // reconnecting (needReconnect is false by then).
  static constexpr EventKey<int> kNetGaveUp{"Net_GaveUp"};

  // Seconds an attempt may take before it counts as failed (all clients).
  static inline float ConnectTimeout = 8;
  // Guard: a game or map server that stays down would keep the reconnect
  // window up, with no button, for as long as it is down; after this many
  // seconds without a connect, counted from the drop, the client gives up
  // (kNetGaveUp) and the player is taken back to the login.
  static inline float ReconnectGiveUpSeconds = 30;
  // The ids of Login (Game), MapLoaded (Map) and BattleConnect (Battle).
  static constexpr uint32_t LoginOpcodes[3] = {10001, 1010001, 1020007};
  // Told of every packet but heartbeats a client sent (`sent`) or handed to
  // its handlers, on the main thread; unset: nobody. A scripted player names
  // the requests still unanswered with it.
  static inline std::function<void(ClientType kind, uint32_t id, bool sent)> PacketWatch;
  static constexpr float NoConnectDue = std::numeric_limits<float>::max();

  NetClient(ClientType clientType, std::string ip, uint16_t port, ProtocolType protocol);
  NetClient(ClientType clientType, ProtocolType protocol);
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // Stores the address, then Connect().
  void Connect(const std::string& ip, uint16_t port);
  // Starts a new attempt on a fresh session.
  void Connect();
  // Closes the current session; the close is then handled like any other,
  // except that it is logged as an ordinary event, not as a lost connection.
  void Close();
  // The per-frame step (main thread).
  void Update();
  // Heartbeat thread: the current session's heartbeat step.
  void CheckHeartBeat();
  // 0 when sent, 1 when held back or failed.
  int SendPacket(const std::shared_ptr<NetPacket>& pkt);
  // Schedules an automatic connect `delay` seconds from `now` (never later
  // than one already due).
  void ReConnect(float delay);

  void RegisiterPacketHandler(uint32_t packid, const PacketHandler& handler);
  void UnRegisterPacketHandler(uint32_t packid, const PacketHandler& handler);

  bool needReconnect() const { return _needReconnect; }
  void SetneedReconnect(bool value);
  float HeartBeatCycle() const;
  void SetHeartBeatCycle(float seconds);
  // The session's heartbeat figures, -1 without a session.
  int64_t delay() const;
  int64_t waitHeartBeat() const;
  // 1 when reconnectUrgent, else 5.
  float reconnectDelay() const { return reconnectUrgent ? 1.0f : 5.0f; }
  // The current attempt succeeded.
  bool connected() const { return connected_; }
  // The current session, or null.
  std::shared_ptr<NetSession> session() const { return session_.load(); }
  // Attempts that failed so far (refused, closed before they connected,
  // timed out), and what went wrong with the last one ("Connection
  // refused"), for a player's report of what happened.
  int32_t connectFailures() const { return connectFailures_; }
  const std::string& lastConnectError() const { return lastConnectError_; }

  // --- State (main thread) ---
  float _defaultHeartBeatCycle = 5;
  std::string ip;
  uint16_t port = 0;
  // TCP for the game's three clients. Over KCP, Connect sends one id-0
  // packet at once: its answer is what connects the session.
  ProtocolType protocol = ProtocolType::TCP;
  // The server accepted this client's login (set by the owner's handlers).
  bool authenticated = false;
  // The owner's callbacks, assigned (not added).
  engine::Delegate<void(NetClient&, bool, const std::string&)> ConnectEvent;
  engine::Delegate<void(NetClient&)> CloseEvent;
  std::unordered_map<uint32_t, std::vector<PacketHandler>> Handlers;
  // Snapshots of the handler lists being dispatched, one per nesting level
  // (a handler may pump another packet), kept so dispatch reuses storage.
  std::deque<std::vector<PacketHandler>> dispatchSnapshots_;
  size_t dispatchDepth_ = 0;
  int32_t waitConnectCount = 1;
  // Seconds on NetClock at the last Update.
  double now = 0;
  double nextConnectTime = NoConnectDue;
  double connect_begin_time = 0;
  bool connecting = false;
  bool reconnectUrgent = false;
  int32_t reconnectCount = 0;
  const int32_t clientType;
  // The one packet held back for later sending, or none.
  std::shared_ptr<NetPacket> unsendPacket;
  // Forgets the held packet when it is of message `id`.
  void DropHeld(uint32_t id);

 private:
  void OnConnect(bool stat, const std::string& msg);
  void OnClose(NetSession* session);
  void OnError(NetSession* session, int32_t code, const std::string& text);
  void OnPacket(const std::shared_ptr<NetPacket>& packet);
  void Attach(NetSession& session);
  void Detach(NetSession& session);
  static bool IsLoginOpcode(uint32_t id);
  // Notes the first failure since the last connect (the drop time).
  void NoteDrop();
  // True (and done) when the Game or Map client gives up reconnecting.
  bool GiveUpIfDue();

  std::atomic<std::shared_ptr<NetSession>> session_;
  // The session this client closed itself (Close); its close is no fault.
  std::weak_ptr<NetSession> closeAsked_;
  bool connected_ = false;
  bool _needReconnect = false;
  int32_t connectFailures_ = 0;
  // NetClock seconds of the first failure since the last connect, or -1.
  double dropTime_ = -1;
  std::string lastConnectError_;
};

}  // namespace Net
