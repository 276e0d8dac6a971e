#pragma once
// What the network tests share: a runtime on a manual clock that the network
// clock follows, a captured log, the fake game server, a fixed wall clock,
// and helpers that pump a client until something happened (real time is
// only spent waiting for the io threads, never for a time-out).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/LocalTime.h"
#include "engine/statics/EngineStatics.h"
#include "engine/system/DateTime.h"
#include "fixtures/gameserver/GameServer.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "net/NetClock.h"
#include "net/NetEvent.h"
#include "net/NetSession.h"
#include "net/NetStatics.h"
#include "protocol/NetPacket.h"

namespace nettest {

// 2024-05-06 12:34:56.789 UTC: 2,096,789 ms into the hour.
inline constexpr int64_t kWallClockMs = 1714998896789;
inline constexpr uint32_t kMsWithinHour = 34 * 60000 + 56 * 1000 + 789;

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

inline std::vector<uint8_t> Concat(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline std::shared_ptr<Net::NetPacket> Packet(uint32_t id, std::vector<uint8_t> body = {}) {
  auto packet = std::make_shared<Net::NetPacket>(id);
  if (!body.empty()) packet->WriteBuffer(body);
  return packet;
}

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineStatics();
    Net::RegisterNetStatics();
    engine::ResetStatics();
    engine::TimeZoneSetting::Set("UTC");
    engine::DateTime::SetClock([] { return kWallClockMs; });
    runtime_ = std::make_unique<engine::Runtime>(engine::ManualClock{});
    Net::NetClock::FollowRuntime(*runtime_);
    GlobalEvent::InitEventStrings();
    Net::NetSession::SendTimeoutMs = 2000;
  }
  void TearDown() override {
    ClientNetManager::Shutdown();
    ClientNetManager::SetHeartbeatTicker(nullptr);
    Net::NetClock::UseSteadyClock();
    runtime_.reset();
    engine::DateTime::SetClock(nullptr);
    engine::ResetStatics();
  }

  // The manager's heartbeat thread runs a pass only when the test steps the
  // returned ticker (TearDown takes it away again).
  static std::shared_ptr<Net::SteppedHeartbeatTicker> UseSteppedHeartbeat() {
    auto ticker = std::make_shared<Net::SteppedHeartbeatTicker>();
    ClientNetManager::SetHeartbeatTicker(ticker);
    return ticker;
  }

  // Advances the manual clock (and the network clock) by `seconds`.
  void Step(double seconds) { runtime_->Step(seconds); }

  static bool WaitFor(const std::function<bool()>& condition) { return fixtures::GameServer::WaitFor(condition); }
  static bool PumpUntil(Net::NetClient& client, const std::function<bool()>& condition) {
    return WaitFor([&] {
      client.Update();
      return condition();
    });
  }
  static bool PumpUntil(Net::NetSession& session, const std::function<bool()>& condition) {
    return WaitFor([&] {
      session.Update();
      return condition();
    });
  }

  std::shared_ptr<Net::NetClient> MakeClient(ClientType kind) {
    return std::make_shared<Net::NetClient>(kind, "127.0.0.1", server.port(kind), Net::ProtocolType::TCP);
  }
  // Connects `client` and waits until the attempt succeeded.
  void ConnectAndWait(Net::NetClient& client, ClientType kind) {
    const int before = server.connectionCount(kind);
    client.Connect();
    ASSERT_TRUE(PumpUntil(client, [&] { return client.connected(); }));
    ASSERT_TRUE(WaitFor([&] { return server.connectionCount(kind) == before + 1; }));
  }

  engine::ScopedLogCapture log;
  fixtures::GameServer server;

 private:
  std::unique_ptr<engine::Runtime> runtime_;
};

// A network test that records what sessions report: their packets, and each
// event as a line ("Packet:<id>", "Close", "Error:<code>:<text>").
class SessionTest : public NetTest {
 protected:
  void Attach(Net::NetSession& session) {
    session.PacketEvent += engine::Delegate<void(const std::shared_ptr<Net::NetPacket>&)>(
        [this](const std::shared_ptr<Net::NetPacket>& p) {
          packets.push_back(p);
          events.push_back("Packet:" + std::to_string(p->m_opcode));
        });
    session.CloseEvent += engine::Delegate<void(Net::NetSession*)>([this](Net::NetSession*) { events.push_back("Close"); });
    session.ErrorEvent += engine::Delegate<void(Net::NetSession*, int32_t, const std::string&)>(
        [this](Net::NetSession*, int32_t stat, const std::string& text) {
          events.push_back("Error:" + std::to_string(stat) + ":" + text);
        });
  }

  std::vector<std::shared_ptr<Net::NetPacket>> packets;
  std::vector<std::string> events;
};

// Records the bus events a client broadcasts.
class BusRecorder {
 public:
  BusRecorder() {
    listener_.AddListener(Net::NetClient::kNetConnected, Messenger::Callback<int>([this](int kind) {
                                 events.push_back("Net_Connected:" + std::to_string(kind));
                               }));
    listener_.AddListener(Net::NetClient::kNetConnecting, Messenger::Callback<int>([this](int kind) {
                                 events.push_back("Net_Connecting:" + std::to_string(kind));
                               }));
    listener_.AddListener(Net::NetClient::kNetGaveUp, Messenger::Callback<int>([this](int kind) {
                            events.push_back("Net_GaveUp:" + std::to_string(kind));
                          }));
  }
  ~BusRecorder() { listener_.RemoveAllListener(); }
  std::vector<std::string> events;

 private:
  Messenger::Listener listener_;
};

}  // namespace nettest
