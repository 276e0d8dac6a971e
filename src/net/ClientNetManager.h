#pragma once
// ClientNetManager: the one owner of the three network clients, one per
// ClientType (indexed Game 0, Battle 1, Map 2).
//
// Senders obtain their client here (GetClient), controllers register their
// packet handlers here (RegisterCommands in their start hook,
// UnRegisterCommands when destroyed), the application's frame callback pumps
// every client here (Update, in index order), and a heartbeat thread checks
// every client's heartbeat, by default every 500 ms.
//
// Lifetime: created on first use of Singleton() and kept for the run; the
// heartbeat thread is stopped and joined by Shutdown() and, at the latest,
// at process exit. Tests give a SteppedHeartbeatTicker (SetHeartbeatTicker,
// before the first Singleton()) and step the real thread, and Shutdown()
// between tests.
//
// Threads: the heartbeat thread reads the client array and each client's
// session through atomic shared handles; everything else is main thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "net/CommandInfo.h"
#include "net/HeartbeatTicker.h"
#include "net/NetClient.h"
#include "protocol/ClientType.h"
#include "protocol/PbID.h"


class ClientNetManager {
 public:
  static ClientNetManager& Singleton();
  // The instance when it exists, else nullptr (never creates one).
  static ClientNetManager* Instance();
  // Stops the heartbeat thread, closes every client and destroys the
  // instance; the next Singleton() starts afresh.
  static void Shutdown();
  // The ticker the next instance's heartbeat thread waits on (null: the
  // default 500 ms one).
  static void SetHeartbeatTicker(std::shared_ptr<Net::HeartbeatTicker> ticker);
  // The links at rest, as a stepped run's settle asks (true with no
  // instance): every link has sent all it wrote and has no connect on its
  // way (one that failed has queued its close); every link has taken in all
  // that came.
  static bool LinksSentAll();
  static bool LinksTookInAll();

  ~ClientNetManager();
  ClientNetManager(const ClientNetManager&) = delete;
  ClientNetManager& operator=(const ClientNetManager&) = delete;

  // The client of that kind, created (without an address) when absent.
  std::shared_ptr<Net::NetClient> GetClient(ClientType type);
  // The client of that kind, or null when it does not exist.
  std::shared_ptr<Net::NetClient> FindClient(ClientType type) const;
  // Once per frame: Update of each present client, Game, Battle, Map (on a
  // stepped run, each once the network has settled: NetSettle).
  void Update();
  void RegisterMessageHandler(ClientType type, uint32_t packid, const Net::NetClient::PacketHandler& handler);
  void UnRegisterMessageHandler(ClientType type, uint32_t packid, const Net::NetClient::PacketHandler& handler);
  static void RegisterCommands(const std::vector<CommandInfo>& commands);
  // Appends one command on `type` per (message id, member handler) of
  // `table`, in table order, bound to `owner`: the command lists of the
  // controllers are written as such tables.
  template <class Owner, class Id, size_t N>
  static void AppendCommands(std::vector<CommandInfo>& commands, ClientType type, Owner* owner,
                             const std::pair<Id, void (Owner::*)(const std::shared_ptr<Net::NetPacket>&)> (&table)[N]) {
    for (const auto& [id, handler] : table)
      commands.push_back(CommandInfo{type, static_cast<uint32_t>(id), Net::NetClient::PacketHandler(owner, handler)});
  }
  // Sends `message` as a protobuf packet under `id` on the client of `type`.
  static void SendPB(ClientType type, uint32_t id, const google::protobuf::Message& message);
  static void SendPB(ClientType type, PbID::MessageId id, const google::protobuf::Message& message) {
    SendPB(type, PbID::ToUInt(id), message);
  }
  // Does nothing when there is no instance (controllers destroyed at exit).
  static void UnRegisterCommands(const std::vector<CommandInfo>& commands);
  void CloseClientAndNotReconnect(ClientType type);
  // A close callback for the Game client; nothing for the other kinds.
  void OnGameClientClose(Net::NetClient& client);
  // Closes every present client and forgets it.
  void Clear();

  // Broadcast (no arguments) when the game client's link closed: the login
  // window, while open, makes its login button clickable again and shows
  // the lost-link tip (text "5016", 4 s).
  static constexpr EventKey<> kGameLinkLostEvent{"GameLinkLost"};

  std::atomic<bool> runheartbeat{false};

 private:
  ClientNetManager();
  void HeartbeatPass();

  std::array<std::atomic<std::shared_ptr<Net::NetClient>>, 3> m_clients;
  std::shared_ptr<Net::HeartbeatTicker> ticker_;
  std::jthread heartbeat_;
};
