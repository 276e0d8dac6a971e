#include "net/NetClient.h"

#include <algorithm>

#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/RoleReset.h"
#include "qz/Logger.h"

namespace Net {

NetClient::NetClient(ClientType type, std::string address, uint16_t portNumber, ProtocolType protocolType)
    : ip(std::move(address)), port(portNumber), protocol(protocolType), clientType(static_cast<int32_t>(type)) {
  if (type == ClientType::Battle) _defaultHeartBeatCycle = 3;
}

NetClient::NetClient(ClientType type, ProtocolType protocolType) : NetClient(type, std::string(), 0, protocolType) {}

NetClient::~NetClient() {
  if (auto session = session_.load()) {
    Detach(*session);
    session->Close();
  }
}

bool NetClient::IsLoginOpcode(uint32_t id) {
  return std::find(std::begin(LoginOpcodes), std::end(LoginOpcodes), id) != std::end(LoginOpcodes);
}

void NetClient::Attach(NetSession& session) {
  session.CloseEvent += engine::Delegate<void(NetSession*)>(this, &NetClient::OnClose);
  session.ErrorEvent += engine::Delegate<void(NetSession*, int32_t, const std::string&)>(this, &NetClient::OnError);
  session.PacketEvent += engine::Delegate<void(const std::shared_ptr<NetPacket>&)>(this, &NetClient::OnPacket);
}

void NetClient::Detach(NetSession& session) {
  session.CloseEvent -= engine::Delegate<void(NetSession*)>(this, &NetClient::OnClose);
  session.ErrorEvent -= engine::Delegate<void(NetSession*, int32_t, const std::string&)>(this, &NetClient::OnError);
  session.PacketEvent -= engine::Delegate<void(const std::shared_ptr<NetPacket>&)>(this, &NetClient::OnPacket);
}

void NetClient::Connect(const std::string& address, uint16_t portNumber) {
  ip = address;
  port = portNumber;
  Connect();
}

void NetClient::Connect() {
  // Guard: the session this attempt replaces is closed, not only detached.
  // Forgotten while connected (a live link, or a timed-out attempt whose
  // connect completes late), its pending read keeps it alive with its socket
  // open and nothing left that could ever close it: one leaked connection
  // per such reconnect, for the rest of the run.
  if (auto previous = session_.exchange(nullptr)) {
    Detach(*previous);
    previous->Close();
  }
  authenticated = false;
  connected_ = false;
  connecting = true;

  auto session = std::make_shared<NetSession>(protocol);
  session->HeartBeatCycle = _defaultHeartBeatCycle;
  session->clientType = clientType;
  session->SocketInit();
  Attach(*session);
  session_.store(session);

  connect_begin_time = NetClock::Now();
  Qz::Logger::LogFormat("#网络# type={0},正在连接{1}:{2}", clientType, ip, port);
  session->Connect(ip, port);
  if (protocol != ProtocolType::TCP) {
    NetPacket heartbeat(0);
    session->SendPacket(heartbeat);
  }
}

void NetClient::Close() {
  if (auto session = session_.load()) {
    closeAsked_ = session;
    session->Close();
  }
}

void NetClient::Update() {
  now = NetClock::Now();
  if (auto session = session_.load()) {
    session->Update();
    if (connecting) {
      if (!connected_ && session->connected()) {
        connecting = false;
        connected_ = true;
        OnConnect(true, "连接成功");
      } else if (now > connect_begin_time + ConnectTimeout) {
        connecting = false;
        ++connectFailures_;
        lastConnectError_ = "no answer within " + std::to_string(static_cast<int>(ConnectTimeout)) + " s";
        OnConnect(false, "连接失败");
      }
    }
  }
  if (GiveUpIfDue()) return;
  if (now > nextConnectTime && _needReconnect) {
    nextConnectTime = NoConnectDue;
    Connect();
  } else if (session_.load() && !connecting && unsendPacket && authenticated) {
    const auto held = unsendPacket;
    SendPacket(held);
  }
}

bool NetClient::GiveUpIfDue() {
  if (!_needReconnect || connected_ || dropTime_ < 0 || clientType == static_cast<int32_t>(ClientType::Battle) ||
      now - dropTime_ < ReconnectGiveUpSeconds)
    return false;
  Qz::Logger::LogErrorFormat("#网络# type={0},{1}秒未能重连，放弃", clientType,
                             static_cast<int>(ReconnectGiveUpSeconds));
  SetneedReconnect(false);
  nextConnectTime = NoConnectDue;
  if (connecting) Close();
  Messenger::Broadcast(kNetGaveUp, clientType);
  return true;
}

void NetClient::NoteDrop() {
  if (dropTime_ < 0) dropTime_ = now;
}

void NetClient::OnConnect(bool stat, const std::string& msg) {
  Qz::Logger::LogFormat("#网络# type={0},连接返回{1},{2}", clientType, stat, msg);
  if (stat) {
    dropTime_ = -1;
    reconnectCount = 0;
    reconnectUrgent = false;
    connected_ = true;
    Messenger::Broadcast(kNetConnected, clientType);
  } else {
    ++reconnectCount;
    NoteDrop();
    ReConnect(reconnectDelay());
  }
  if (ConnectEvent) ConnectEvent(*this, stat, msg);
}

void NetClient::OnError(NetSession* session, int32_t, const std::string&) { OnClose(session); }

void NetClient::OnClose(NetSession* session) {
  auto current = session_.load();
  if (!current || current.get() != session) return;
  const bool loggedIn = authenticated;
  // A close this client asked for (leaving a map, a battle's end, an
  // account switch) is not counted as a lost connection; any other is.
  const bool asked = closeAsked_.lock() == current;
  closeAsked_.reset();
  if (connecting) ++reconnectCount;
  if (!asked) NoteDrop();
  if (connecting && !asked) {
    ++connectFailures_;
    lastConnectError_ = current->connectError();
    if (lastConnectError_.empty()) lastConnectError_ = "closed before it connected";
  }
  connected_ = false;
  connecting = false;
  authenticated = false;
  Qz::Logger::LogErrorFormat("#网络# NetClient.OnClose {0}", clientType);
  Detach(*current);
  // The role's session rode on this link: what waited on it is lost.
  if (loggedIn && clientType == static_cast<int32_t>(ClientType::Game)) RoleReset::ConnectionLost();
  if (CloseEvent) CloseEvent(*this);
  // The owner's callback may have started a new attempt already.
  std::shared_ptr<NetSession> expected = current;
  session_.compare_exchange_strong(expected, nullptr);

  // A battle cannot wait: its client reconnects at the next Update.
  float wait;
  if (clientType == static_cast<int32_t>(ClientType::Battle)) {
    reconnectUrgent = true;
    wait = 0;
  } else {
    wait = reconnectDelay();
  }
  ReConnect(wait);
}

void NetClient::ReConnect(float wait) {
  if (connecting || connected_ || !_needReconnect) return;
  if (reconnectCount >= waitConnectCount) Messenger::Broadcast(kNetConnecting, clientType);
  nextConnectTime = std::min(nextConnectTime, now + static_cast<double>(wait));
}

int NetClient::SendPacket(const std::shared_ptr<NetPacket>& pkt) {
  if (!pkt) return 1;
  const uint32_t id = pkt->m_opcode;
  if (!authenticated && id != 0 && !IsLoginOpcode(id)) {
    reconnectUrgent = true;
    unsendPacket = pkt;
    return 1;
  }
  if (auto session = session_.load()) {
    if (session->SendPacket(*pkt) == 0) {
      // Guard: only the held packet itself is done with. The login request
      // that goes out while a request waits must not drop it: the held
      // request, due with the first Update after the login, would be lost.
      if (unsendPacket == pkt) unsendPacket.reset();
      if (PacketWatch && id != 0) PacketWatch(static_cast<ClientType>(clientType), id, true);
      return 0;
    }
    session->Close();
  }
  reconnectUrgent = true;
  unsendPacket = pkt;
  ReConnect(0);
  return 1;
}

void NetClient::DropHeld(uint32_t id) {
  if (unsendPacket && unsendPacket->m_opcode == id) unsendPacket.reset();
}

void NetClient::CheckHeartBeat() {
  if (auto session = session_.load()) session->CheckHeartBeat();
}

void NetClient::OnPacket(const std::shared_ptr<NetPacket>& packet) {
  if (PacketWatch && packet->m_opcode != 0) PacketWatch(static_cast<ClientType>(clientType), packet->m_opcode, false);
  auto it = Handlers.find(packet->m_opcode);
  // An id without handlers is dropped silently.
  if (it == Handlers.end()) return;
  // Handlers added or removed by a handler take effect from the next packet,
  // so dispatch walks a snapshot of the list.
  if (dispatchDepth_ == dispatchSnapshots_.size()) dispatchSnapshots_.emplace_back();
  auto& handlersclone = dispatchSnapshots_[dispatchDepth_];
  handlersclone.assign(it->second.begin(), it->second.end());
  struct SnapshotRelease {
    std::vector<PacketHandler>& snapshot;
    size_t& depth;
    ~SnapshotRelease() {
      snapshot.clear();
      --depth;
    }
  } release{handlersclone, ++dispatchDepth_};
  bool saw_dead = false;
  for (const auto& handler : handlersclone) {
    if (!handler.IsAlive()) {
      saw_dead = true;
      continue;
    }
    handler(packet);
  }
  if (saw_dead) {
    auto again = Handlers.find(packet->m_opcode);
    if (again != Handlers.end()) {
      const size_t dropped = std::erase_if(again->second, [](const PacketHandler& h) { return !h.IsAlive(); });
      if (dropped > 0)
        Qz::Logger::LogWarningFormat("#网络# dropped {0} handler(s) of destroyed objects for message {1}", dropped,
                                     packet->m_opcode);
    }
  }
}

void NetClient::RegisiterPacketHandler(uint32_t packid, const PacketHandler& handler) {
  auto& list = Handlers[packid];
  if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void NetClient::UnRegisterPacketHandler(uint32_t packid, const PacketHandler& handler) {
  auto it = Handlers.find(packid);
  if (it == Handlers.end()) return;
  auto found = std::find(it->second.begin(), it->second.end(), handler);
  if (found != it->second.end()) it->second.erase(found);
}

void NetClient::SetneedReconnect(bool value) {
  Qz::Logger::LogFormat("#网络# type={0},设置needReconnect={1}", clientType, value);
  _needReconnect = value;
  if (!value) dropTime_ = -1;
}

float NetClient::HeartBeatCycle() const {
  if (auto session = session_.load()) return session->HeartBeatCycle.load();
  return _defaultHeartBeatCycle;
}

void NetClient::SetHeartBeatCycle(float seconds) {
  _defaultHeartBeatCycle = seconds;
  if (auto session = session_.load()) session->HeartBeatCycle = seconds;
}

int64_t NetClient::delay() const {
  auto session = session_.load();
  return session ? session->delay.load() : -1;
}

int64_t NetClient::waitHeartBeat() const {
  auto session = session_.load();
  return session ? session->waitHeartBeat.load() : -1;
}

}  // namespace Net
