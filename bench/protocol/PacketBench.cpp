// Cost of one received packet from its bytes to a decoded message that a
// handler can use: the session's framing (header into the reused read
// packet, DecodeHeader, the packet for the handlers from the session's
// pool, the body written into it as the socket does), and DecodePB. Also the cost of building and packing a request. Each row
// has the library's floor beside it on the same input (_Floor): the body
// parsed straight into a reused message, the request serialized into a new
// string.

#include "protocol/NetPacket.h"
#include "protocol/PacketPool.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/ids/CommonIds.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A position answer of 70 body bytes.
Pb::GetOtherUserPos_Response PositionAnswer() {
  Pb::GetOtherUserPos_Response m;
  m.set_id(4611686018427387913);
  m.set_mapinstid(288230376151711744);
  m.set_maptype(2);
  m.set_mapid(300000000);
  m.mutable_pos()->set_x(123.5f);
  m.mutable_pos()->set_y(-7.25f);
  m.mutable_pos()->set_z(88.0f);
  m.set_maprefinstid(288230376151712001);
  m.set_maprefprotoid(100204);
  m.set_roomid(-3);
  return m;
}

// A profile of 70 body bytes: text, a map and a packed list.
Pb::UserBaseInfo Profile() {
  Pb::UserBaseInfo m;
  m.set_roleid(10000123456);
  m.set_username("PlayerName");
  m.set_nick("PlayerName");
  m.set_lv(57);
  m.set_viplv(3);
  m.set_sex(2);
  (*m.mutable_equipdecorates())[1] = 1010001;
  (*m.mutable_equipdecorates())[5] = 1050003;
  for (int id : {20101, 20201, 20301, 20401}) m.add_equipfashiondresses(id);
  m.set_power(123456);
  return m;
}

std::vector<uint8_t> Wire(uint32_t id, const google::protobuf::Message& m) {
  auto packet = Net::NetPacket::NewPBPacket(id, m);
  packet->Pack();
  auto bytes = packet->Bytes();
  return {bytes.begin(), bytes.end()};
}

// What the session does with the bytes the socket gives it.
std::shared_ptr<Net::NetPacket> Frame(Net::NetPacket& reader, Net::PacketPool& pool,
                                      std::span<const uint8_t> header, std::span<const uint8_t> body) {
  reader.Reset();
  reader.ExpandTo(Net::NetPacket::HeaderLength);
  std::memcpy(reader.Unfilled().data(), header.data(), header.size());
  reader.Filled(header.size());
  reader.DecodeHeader();
  auto delivered = pool.ForBody(reader);
  const std::span<uint8_t> room = delivered->Unfilled();
  std::memcpy(room.data(), body.data(), room.size());
  delivered->Filled(room.size());
  return delivered;
}

template <class T>
void Receive(benchmark::State& state, const T& sample, bool reuse) {
  const std::vector<uint8_t> wire = Wire(10307, sample);
  if (wire.size() != 14 + 70) {
    state.SkipWithError("sample is not 70 body bytes");
    return;
  }
  const std::span<const uint8_t> header(wire.data(), 14);
  const std::span<const uint8_t> body(wire.data() + 14, wire.size() - 14);
  Net::NetPacket reader(0);
  Net::PacketPool pool;
  T reused;
  for (auto _ : state) {
    auto delivered = Frame(reader, pool, header, body);
    if (reuse) {
      delivered->DecodePB(reused);
      benchmark::DoNotOptimize(reused);
    } else {
      T message = delivered->DecodePB<T>();
      benchmark::DoNotOptimize(message);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReceivePosition_Reused(benchmark::State& state) { Receive(state, PositionAnswer(), true); }
void BM_ReceivePosition_Fresh(benchmark::State& state) { Receive(state, PositionAnswer(), false); }
void BM_ReceiveProfile_Reused(benchmark::State& state) { Receive(state, Profile(), true); }
void BM_ReceiveProfile_Fresh(benchmark::State& state) { Receive(state, Profile(), false); }

// The library's floor: the same body bytes into a reused message.
template <class T>
void ParseFloor(benchmark::State& state, const T& sample) {
  const std::vector<uint8_t> wire = Wire(10307, sample);
  const std::span<const uint8_t> body(wire.data() + 14, wire.size() - 14);
  T reused;
  for (auto _ : state) {
    reused.ParseFromArray(body.data(), static_cast<int>(body.size()));
    benchmark::DoNotOptimize(reused);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReceivePosition_Floor(benchmark::State& state) { ParseFloor(state, PositionAnswer()); }
void BM_ReceiveProfile_Floor(benchmark::State& state) { ParseFloor(state, Profile()); }

void BM_FrameOnly(benchmark::State& state) {
  const std::vector<uint8_t> wire = Wire(10307, PositionAnswer());
  Net::NetPacket reader(0);
  Net::PacketPool pool;
  for (auto _ : state) {
    auto delivered = Frame(reader, pool, std::span<const uint8_t>(wire.data(), 14),
                           std::span<const uint8_t>(wire.data() + 14, wire.size() - 14));
    benchmark::DoNotOptimize(delivered);
  }
}

Pb::HelpTransferRequest TransferRequest() {
  Pb::HelpTransferRequest request;
  request.mutable_pos()->set_x(10.5f);
  request.mutable_pos()->set_z(-3.0f);
  request.mutable_dir()->set_z(1.0f);
  return request;
}

Pb::GetOtherUserInfo InfoRequest() {
  Pb::GetOtherUserInfo request;
  request.set_id(10000123456);
  return request;
}

// The library's floor: the same message serialized into a new string.
void SerializeFloor(benchmark::State& state, const google::protobuf::Message& request) {
  for (auto _ : state) {
    std::string bytes;
    request.SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_BuildAndPackRequest_Floor(benchmark::State& state) { SerializeFloor(state, TransferRequest()); }
void BM_BuildAndPackRequestWithoutFloats_Floor(benchmark::State& state) { SerializeFloor(state, InfoRequest()); }

// A request holding a -0: the path that sends a corrected copy.
void BM_BuildAndPackRequestNegativeZero(benchmark::State& state) {
  Pb::HelpTransferRequest request = TransferRequest();
  request.mutable_dir()->set_x(-0.0f);
  for (auto _ : state) {
    auto packet = Net::NetPacket::NewPBPacket(PbID::Message::UserHelpTransfer, request);
    packet->Pack();
    benchmark::DoNotOptimize(packet->Bytes().data());
  }
}

void BM_BuildAndPackRequest(benchmark::State& state) {
  const Pb::HelpTransferRequest request = TransferRequest();
  for (auto _ : state) {
    auto packet = Net::NetPacket::NewPBPacket(PbID::Message::UserHelpTransfer, request);
    packet->Pack();
    benchmark::DoNotOptimize(packet->Bytes().data());
  }
}

void BM_BuildAndPackRequestWithoutFloats(benchmark::State& state) {
  const Pb::GetOtherUserInfo request = InfoRequest();
  for (auto _ : state) {
    auto packet = Net::NetPacket::NewPBPacket(PbID::Message::GetOtherUserInfo, request);
    packet->Pack();
    benchmark::DoNotOptimize(packet->Bytes().data());
  }
}

}  // namespace

BENCHMARK(BM_ReceivePosition_Reused);
BENCHMARK(BM_ReceivePosition_Fresh);
BENCHMARK(BM_ReceivePosition_Floor);
BENCHMARK(BM_ReceiveProfile_Reused);
BENCHMARK(BM_ReceiveProfile_Fresh);
BENCHMARK(BM_ReceiveProfile_Floor);
BENCHMARK(BM_FrameOnly);
BENCHMARK(BM_BuildAndPackRequest);
BENCHMARK(BM_BuildAndPackRequest_Floor);
BENCHMARK(BM_BuildAndPackRequestNegativeZero);
BENCHMARK(BM_BuildAndPackRequestWithoutFloats);
BENCHMARK(BM_BuildAndPackRequestWithoutFloats_Floor);
