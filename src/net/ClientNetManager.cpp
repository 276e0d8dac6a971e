/*
 * Creates the network clients, hands them out by kind and shares them between the main thread and
 * a heartbeat thread. Each client sits in an atomic slot, and a shared handle is loaded from it
 * before use, so emptying a slot cannot destroy a client in the middle of a call. Start-up fills
 * the slots before the thread begins, and shutdown joins the thread before they are emptied.
 * Registering or sending creates what is absent; looking up and unregistering do not.
 */
#include "net/ClientNetManager.h"

#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "net/NetIo.h"
#include "net/NetSettle.h"
#include "qz/Logger.h"

namespace {
// The ticker stays here after an instance has copied it, so later instances wait on the same one
// until SetHeartbeatTicker replaces it.
std::shared_ptr<Net::HeartbeatTicker>& NextTicker() {
  static std::shared_ptr<Net::HeartbeatTicker> ticker;
  return ticker;
}

// The io thread is started first so that it is stopped after the manager at
// exit (statics are destroyed in reverse order of construction).
std::unique_ptr<ClientNetManager>& Holder() {
  Net::NetIo::Touch();
  static std::unique_ptr<ClientNetManager> instance;
  return instance;
}

size_t IndexOf(ClientType type) { return static_cast<size_t>(type); }

// Every session of the three links that `holds`.
template <class Holds>
bool EverySession(Holds holds) {
  ClientNetManager* manager = ClientNetManager::Instance();
  if (!manager) return true;
  for (const ClientType kind : {ClientType::Game, ClientType::Battle, ClientType::Map}) {
    // A missing client or session counts as holding. The local handles keep both alive while the
    // test runs.
    const std::shared_ptr<Net::NetClient> client = manager->FindClient(kind);
    const std::shared_ptr<Net::NetSession> session = client ? client->session() : nullptr;
    if (session && !holds(*client, *session)) return false;
  }
  return true;
}

const Net::NetSettle::Links kLinks{
    &ClientNetManager::LinksSentAll,
    &ClientNetManager::LinksTookInAll,
    [] { return engine::WebRequest::TransfersEnded(); },
};
}  // namespace

ClientNetManager& ClientNetManager::Singleton() {
  auto& holder = Holder();
  // A plain new, as std::make_unique cannot reach the private constructor.
  if (!holder) holder.reset(new ClientNetManager());
  return *holder;
}

ClientNetManager* ClientNetManager::Instance() { return Holder().get(); }

// The reset nulls the holder before the destructor runs, so code called while the clients close
// gets null from Instance().
void ClientNetManager::Shutdown() { Holder().reset(); }

void ClientNetManager::SetHeartbeatTicker(std::shared_ptr<Net::HeartbeatTicker> ticker) {
  NextTicker() = std::move(ticker);
}

ClientNetManager::ClientNetManager() {
  GetClient(ClientType::Game);
  GetClient(ClientType::Map);
  GetClient(ClientType::Battle);
  // One pass before the thread starts (it returns at once), and one session
  // made and checked before any client connects: the session type's shared
  // state exists before two threads use it. Nothing is sent.
  HeartbeatPass();
  GetClient(ClientType::Game)->CheckHeartBeat();
  {
    auto probe = std::make_shared<Net::NetSession>(Net::ProtocolType::TCP);
    probe->CheckHeartBeat();
  }
  // ticker_ and runheartbeat are set before the thread exists: it reads ticker_ without a lock,
  // and a false flag would end its loop at the first test.
  ticker_ = NextTicker() ? NextTicker() : std::make_shared<Net::SleepHeartbeatTicker>();
  runheartbeat = true;
  heartbeat_ = std::jthread([this](std::stop_token stop) {
    while (runheartbeat && ticker_->WaitForTick(stop)) HeartbeatPass();
  });
}

ClientNetManager::~ClientNetManager() {
  runheartbeat = false;
  heartbeat_.request_stop();
  // Joined before Clear, so that no heartbeat pass is running while the clients are closed.
  if (heartbeat_.joinable()) heartbeat_.join();
  Clear();
}

void ClientNetManager::HeartbeatPass() {
  if (!runheartbeat) return;
  for (auto& slot : m_clients)
    if (auto client = slot.load()) client->CheckHeartBeat();
}

std::shared_ptr<Net::NetClient> ClientNetManager::GetClient(ClientType type) {
  auto& slot = m_clients.at(IndexOf(type));
  auto client = slot.load();
  // The load and the store are separate steps, so two threads creating at once could each make a
  // client; creation therefore belongs to the main thread.
  if (!client) {
    client = std::make_shared<Net::NetClient>(type, Net::ProtocolType::TCP);
    slot.store(client);
  }
  return client;
}

bool ClientNetManager::LinksSentAll() {
  return EverySession([](const Net::NetClient& client, const Net::NetSession& session) {
    // Connecting, not connected and 0 pending events gives false; the same with 1 event can pass,
    // since that event now waits for Update.
    return session.SentAll() && !(client.connecting && !session.connected() && session.pendingEventCount() == 0);
  });
}

bool ClientNetManager::LinksTookInAll() {
  return EverySession([](const Net::NetClient&, const Net::NetSession& session) { return session.TookInAll(); });
}

std::shared_ptr<Net::NetClient> ClientNetManager::FindClient(ClientType type) const {
  return m_clients.at(IndexOf(type)).load();
}

void ClientNetManager::Update() {
  // Settled before each client: a packet the one before handled may have
  // opened this one's connection.
  for (auto& slot : m_clients) {
    // Each slot is loaded at its turn: if a handler calls Clear, the current client lives until
    // its Update returns, and later slots are found empty.
    if (auto client = slot.load()) {
      Net::NetSettle::Settle(kLinks);
      client->Update();
    }
  }
}

void ClientNetManager::RegisterMessageHandler(ClientType type, uint32_t packid,
                                              const Net::NetClient::PacketHandler& handler) {
  GetClient(type)->RegisiterPacketHandler(packid, handler);
}

void ClientNetManager::UnRegisterMessageHandler(ClientType type, uint32_t packid,
                                                const Net::NetClient::PacketHandler& handler) {
  if (auto client = m_clients.at(IndexOf(type)).load()) client->UnRegisterPacketHandler(packid, handler);
}

void ClientNetManager::RegisterCommands(const std::vector<CommandInfo>& commands) {
  auto& manager = Singleton();
  for (const auto& command : commands) manager.RegisterMessageHandler(command.type, command.messageid, command.handler);
}

void ClientNetManager::UnRegisterCommands(const std::vector<CommandInfo>& commands) {
  auto* manager = Instance();
  if (!manager) return;
  for (const auto& command : commands)
    manager->UnRegisterMessageHandler(command.type, command.messageid, command.handler);
}

void ClientNetManager::CloseClientAndNotReconnect(ClientType type) {
  auto client = GetClient(type);
  // Reconnecting is turned off first, so it is already off when the close takes effect.
  client->SetneedReconnect(false);
  client->Close();
}

void ClientNetManager::OnGameClientClose(Net::NetClient& client) {
  if (client.clientType != static_cast<int32_t>(ClientType::Game)) return;
  Qz::Logger::LogError("#网络# 大厅断开");
  Messenger::Broadcast(kGameLinkLostEvent);
}

void ClientNetManager::Clear() {
  for (auto& slot : m_clients) {
    // The slot is emptied before Close, so code called from Close no longer finds the old client
    // here. A later GetClient makes a new one.
    if (auto client = slot.exchange(nullptr)) client->Close();
  }
}

void ClientNetManager::SendPB(ClientType type, uint32_t id, const google::protobuf::Message& message) {
  Singleton().GetClient(type)->SendPacket(Net::NetPacket::NewPBPacket(id, message));
}
