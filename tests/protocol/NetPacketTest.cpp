/*
 * Checks a packet's 14-byte header (body length, version, opcode, error code, all little-endian)
 * and the body behind it, from writing and packing to decoding, cloning and pooling. Received
 * packets are built along two paths: appended to a plain packet, or written in place into a reused
 * reader and a pooled packet, and both must end in the same state. Many checks follow rpos, wpos,
 * usedLen and the capacity, which move independently of each other.
 */
#include "protocol/NetPacket.h"
#include "protocol/PacketPool.h"
#include "protocol/ids/ActivityIds.h"

#include "protocol/Bytes.h"
#include "protocol/common/common.pb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>
#include <utility>

using protocol_test::Bytes;
using protocol_test::ToBytes;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// A packet with its header decoded and its body appended.
Net::NetPacket Received(const Bytes& header, const Bytes& body = {}) {
  Net::NetPacket packet(0);
  packet.Reset();
  packet.WriteBuffer(header);
  EXPECT_EQ(packet.DecodeHeader(), 0);
  packet.WriteBuffer(body);
  // The copy is cut to the bytes in use, so its capacity is 14 plus the body size.
  return Net::NetPacket(packet);
}

// A packet as the session's reader builds it: the header written in place
// into a reused id-0 packet and decoded, the body written in place into the
// packet the pool gives, each in pieces of at most `piece` bytes.
std::shared_ptr<Net::NetPacket> ReadInPlace(Net::NetPacket& reader, Net::PacketPool& pool, const Bytes& header,
                                            const Bytes& body, size_t piece) {
  // The bytes must cover everything the packet still expects: if they run out first, n becomes 0
  // and the loop never ends. A packet that expects nothing skips the loop, which is how an empty
  // body passes.
  auto fill = [piece](Net::NetPacket& packet, const Bytes& bytes) {
    size_t done = 0;
    while (!packet.Unfilled().empty()) {
      const size_t n = std::min({piece, packet.Unfilled().size(), bytes.size() - done});
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), n, packet.Unfilled().begin());
      packet.Filled(n);
      done += n;
    }
  };
  reader.Reset();
  // Opens exactly 14 unfilled bytes for the header. It has to be decoded before the pool is asked,
  // because ForBody takes the size of the body from it.
  reader.ExpandTo(Net::NetPacket::HeaderLength);
  fill(reader, header);
  EXPECT_EQ(reader.DecodeHeader(), 0);
  auto packet = pool.ForBody(reader);
  fill(*packet, body);
  return packet;
}

}  // namespace

// The expected bytes read as length 2, version 1, id 0x765C = 30300 and error 0, then the body:
// field 1 as a varint, value 5. Pack leaves wpos at 14, just behind the header, although two body
// bytes follow.
TEST(NetPacketTest, NewPBPacketPacksLengthVersionIdZeroErrorAndBody) {
  Pb::Ping ping;
  ping.set_time(5);
  auto packet = Net::NetPacket::NewPBPacket(30300, ping);
  packet->Pack();
  EXPECT_THAT(ToBytes(packet->Bytes()),
              ElementsAre(0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x5C, 0x76, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x08, 0x05));
  EXPECT_EQ(packet->bodyLength, 2);
  EXPECT_EQ(packet->wpos, Net::NetPacket::HeaderLength);
}

TEST(NetPacketTest, PacketsWithoutBodyPackToTheHeaderAlone) {
  const Bytes header = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x5C, 0x76, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  Net::NetPacket bare(PbID::Message::GashaponLot);
  bare.Pack();
  EXPECT_THAT(ToBytes(bare.Bytes()), ElementsAreArray(header));

  auto none = Net::NetPacket::NewPBPacket(30300, nullptr);
  none->Pack();
  EXPECT_THAT(ToBytes(none->Bytes()), ElementsAreArray(header));

  // An empty message is the same packet as no message.
  auto empty = Net::NetPacket::NewPBPacket(30300, Pb::Ping());
  empty->Pack();
  EXPECT_THAT(ToBytes(empty->Bytes()), ElementsAreArray(header));
}

// Id 0 is special: writing starts at byte 0, while a packet with id 1 starts behind the header at
// 14. The 14 header bytes count as used from the beginning, so writing four of them moves wpos but
// not usedLen.
TEST(NetPacketTest, HeartbeatPacketWritesFromTheStart) {
  Net::NetPacket heartbeat(0);
  EXPECT_EQ(heartbeat.wpos, 0);
  EXPECT_EQ(heartbeat.usedLen, 14);
  heartbeat.WriteInt32(7);
  EXPECT_EQ(heartbeat.wpos, 4);
  EXPECT_EQ(heartbeat.usedLen, 14);
}

TEST(NetPacketTest, GrowthRuleGivesFixedCapacities) {
  struct Case {
    int32_t size;
    int32_t capacity;
  };
  // Every case starts from a new packet that already holds 14 bytes, so size 14 needs no growth.
  // The capacity jumps at a power of two: 8192 gives 14336, one byte more gives 16384. usedLen
  // follows the requested size, not the capacity.
  for (const Case c : {Case{14, 14}, Case{20, 32}, Case{32, 56}, Case{40, 56}, Case{9000, 16384}, Case{8193, 16384},
                       Case{16384, 24576}, Case{8192, 14336}}) {
    Net::NetPacket packet(1);
    packet.ExpandTo(c.size);
    EXPECT_EQ(packet.Capacity(), c.capacity) << "size " << c.size;
    EXPECT_EQ(packet.usedLen, std::max(14, c.size)) << "size " << c.size;
  }
}

TEST(NetPacketTest, GrowthKeepsBytesAndPositions) {
  Net::NetPacket packet(1);
  const Bytes body = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 5; ++i) packet.WriteBuffer(body);
  // 14 header bytes and five times 10 body bytes fill the storage exactly. Index 49 of the body is
  // the last byte of the fifth write.
  EXPECT_EQ(packet.wpos, 64);
  EXPECT_EQ(packet.Capacity(), 64);
  EXPECT_THAT(ToBytes(packet.Body()), testing::SizeIs(50));
  EXPECT_EQ(packet.Body()[49], 10);
}

TEST(NetPacketTest, WriteBufferTakesPrefixOrRange) {
  Net::NetPacket packet(1);
  const Bytes source = {1, 2, 3, 4, 5};
  packet.WriteBuffer(source, 2);
  // The arguments are offset, then count: 3 and 2 take the bytes 4 and 5. Offset 4 with count 2
  // would end at 6 in a source of 5, so it throws.
  packet.WriteBuffer(source, 3, 2);
  packet.WriteBuffer(source);
  EXPECT_THAT(ToBytes(packet.Body()), ElementsAre(1, 2, 4, 5, 1, 2, 3, 4, 5));
  EXPECT_THROW(packet.WriteBuffer(source, 4, 2), std::out_of_range);
}

TEST(NetPacketTest, DecodeHeaderAcceptsUpToTheBodyLimit) {
  struct Case {
    int32_t length;
    int result;
    int32_t bodyLength;
  };
  // The limit itself passes and one byte more returns 1 with bodyLength set to 0. A negative
  // length is accepted and kept as it is, so code that sizes a body from bodyLength must expect
  // it.
  for (const Case c : {Case{4096000, 0, 4096000}, Case{4096001, 1, 0}, Case{0, 0, 0}, Case{-5, 0, -5},
                       Case{INT32_MAX, 1, 0}}) {
    Net::NetPacket packet(0);
    packet.Reset();
    packet.WriteInt32(c.length);
    packet.WriteInt16(7);  // any version is accepted
    packet.WriteUInt32(123456789);
    packet.WriteUInt32(10018);
    EXPECT_EQ(packet.DecodeHeader(), c.result) << c.length;
    EXPECT_EQ(packet.bodyLength, c.bodyLength) << c.length;
    // The other header fields are decoded and rpos moves to 14 even when the length is refused, so
    // only the result tells a refusal.
    EXPECT_EQ(packet.version(), 7);
    EXPECT_EQ(packet.opcode(), 123456789u);
    EXPECT_EQ(packet.errcode(), 10018u);
    EXPECT_EQ(packet.rpos, 14);
  }
}

TEST(NetPacketTest, ReadsPastTheStorageFail) {
  Net::NetPacket packet(0);
  // Two bytes are left at 12: the first read uses them up and the second has nothing to read.
  packet.rpos = 12;
  EXPECT_EQ(packet.ReadUInt16(), 0);
  try {
    packet.ReadUInt16();
    FAIL() << "read past the end";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "长度不够");
  }
  // Reads are bounded by the capacity, not by the length in use.
  packet.ExpandTo(20);
  packet.Reset();
  // Growing to 20 gave a capacity of 32, so the four bytes at 28 are the last readable ones,
  // although Reset set usedLen to 0.
  packet.rpos = 28;
  EXPECT_EQ(packet.ReadUInt32(), 0u);
  EXPECT_THROW(packet.ReadInt32(), std::invalid_argument);
}

TEST(NetPacketTest, CloneOwnsItsBytesAndIsPositionedOnTheBody) {
  Net::NetPacket received = Received({3, 0, 0, 0, 1, 0, 0x11, 0x27, 0, 0, 0x22, 0x27, 0, 0}, {8, 1, 9});
  auto clone = received.Clone();
  EXPECT_EQ(clone->rpos, 14);
  EXPECT_EQ(clone->wpos, 17);
  EXPECT_EQ(clone->usedLen, 17);
  EXPECT_EQ(clone->Capacity(), 17);
  EXPECT_EQ(clone->opcode(), 10001u);
  EXPECT_EQ(clone->errcode(), 10018u);
  EXPECT_EQ(clone->bodyLength, 3);
  EXPECT_TRUE(clone->needCache());

  // Changing the source must not show in the clone, which would happen if the two shared storage.
  received.storage[14] = 0;
  EXPECT_EQ(clone->storage[14], 8);
  EXPECT_THAT(ToBytes(clone->Body()), ElementsAre(8, 1, 9));
}

TEST(NetPacketTest, APacketReadInPlaceIsTheCloneOfTheAppendedOne) {
  struct Case {
    Bytes header;
    Bytes body;
    size_t piece;
  };
  Bytes large(300);
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i);
  const Bytes largeHeader = {0x2C, 0x01, 0, 0, 1, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0};
  // Both live across all cases, so the one-byte body at the end follows a 300-byte one and would
  // reveal leftover bytes or sizes.
  Net::NetPacket reader(0);
  Net::PacketPool pool;
  for (const Case& c : {Case{{3, 0, 0, 0, 1, 0, 0x11, 0x27, 0, 0, 0x22, 0x27, 0, 0}, {8, 1, 9}, 100},
                        Case{{3, 0, 0, 0, 1, 0, 0x11, 0x27, 0, 0, 0x22, 0x27, 0, 0}, {8, 1, 9}, 1},
                        Case{{0, 0, 0, 0, 1, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0}, {}, 5},
                        Case{{0xFB, 0xFF, 0xFF, 0xFF, 1, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0}, {}, 14},
                        Case{largeHeader, large, 7}, Case{{1, 0, 0, 0, 1, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0}, {4}, 1}}) {
    // The reader keeps its storage from packet to packet and the pool its
    // packets, whatever their size before: read twice.
    for (int round = 0; round < 2; ++round) {
      const auto read = ReadInPlace(reader, pool, c.header, c.body, c.piece);
      const auto clone = Received(c.header, c.body).Clone();
      EXPECT_THAT(ToBytes(read->Bytes()), ElementsAreArray(ToBytes(clone->Bytes()))) << c.body.size();
      EXPECT_THAT(ToBytes(read->Body()), ElementsAreArray(c.body));
      EXPECT_EQ(read->rpos, clone->rpos);
      EXPECT_EQ(read->wpos, clone->wpos);
      EXPECT_EQ(read->usedLen, clone->usedLen);
      // A pooled packet must report the capacity of the present body, 14 plus its size, even if it
      // carried a larger one before.
      EXPECT_EQ(read->Capacity(), clone->Capacity());
      EXPECT_EQ(read->opcode(), clone->opcode());
      EXPECT_EQ(read->errcode(), clone->errcode());
      EXPECT_EQ(read->bodyLength, clone->bodyLength);
      EXPECT_TRUE(read->Unfilled().empty());
    }
  }
}

TEST(NetPacketTest, ThePoolRebuildsOnlyPacketsNobodyElseHolds) {
  Net::NetPacket header(0);
  header.Reset();
  header.WriteBuffer(Bytes{2, 0, 0, 0, 1, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(header.DecodeHeader(), 0);
  Net::PacketPool pool;

  auto kept = pool.ForBody(header);
  kept->Unfilled()[0] = 0xAA;
  kept->Unfilled()[1] = 0xBB;
  kept->Filled(2);
  const Net::NetPacket* keptAddress = kept.get();
  // Whatever a holder keeps is never handed out again.
  std::vector<std::shared_ptr<Net::NetPacket>> held;
  // Together with the kept packet this asks for more than Slots packets while all are held, so the
  // pool cannot serve them by reuse.
  for (size_t i = 0; i < Net::PacketPool::Slots + 3; ++i) {
    held.push_back(pool.ForBody(header));
    EXPECT_NE(held.back().get(), keptAddress);
  }
  EXPECT_THAT(ToBytes(kept->Body()), ElementsAre(0xAA, 0xBB));

  // Once let go (here on another thread), a packet carries the next body.
  const Net::NetPacket* released = held.front().get();
  // The join makes sure the last reference is gone before the pool is asked again. All the other
  // packets are still held, so the released one is the only one it can reuse.
  std::thread([dropped = std::move(held.front())]() mutable { dropped.reset(); }).join();
  auto again = pool.ForBody(header);
  EXPECT_EQ(again.get(), released);
  EXPECT_EQ(again->wpos, 14);
  EXPECT_EQ(again->usedLen, 16);
  EXPECT_EQ(again->Unfilled().size(), 2u);

  // Large bodies get packets of their own that the pool does not keep.
  header.storage[0] = 0x01;
  header.storage[1] = 0x20;  // 8193 bytes
  ASSERT_EQ(header.DecodeHeader(), 0);
  // Frees the pooled packets first, so a use count of 1 shows that the pool keeps no reference to
  // a large packet even when it has room.
  held.clear();
  again.reset();
  auto large = pool.ForBody(header);
  EXPECT_EQ(large.use_count(), 1);
  EXPECT_EQ(large->Unfilled().size(), 8193u);
}

// Small packets keep their bytes inside the packet, large ones apart: a
// copy, a move and an assignment keep every byte and the capacity either
// way, and growth across the boundary keeps what was written.
TEST(NetPacketTest, BytesSurviveCopiesMovesAndGrowthOnBothSidesOfTheSmallSize) {
  for (const int32_t size : {20, 127, 128, 129, 5000}) {
    Net::NetPacket packet(1);
    Bytes body;
    // Steps of 7 modulo 256 repeat only after 256 bytes, so bytes shifted by a few places do not
    // go unnoticed.
    for (int32_t i = 0; i < size; ++i) body.push_back(static_cast<uint8_t>(i * 7 + 1));
    packet.WriteBuffer(body);
    const Bytes expected = ToBytes(packet.Body());
    const int32_t capacity = packet.Capacity();

    Net::NetPacket copy(packet);
    EXPECT_EQ(ToBytes(copy.Body()), expected) << size;
    Net::NetPacket moved(std::move(copy));
    EXPECT_EQ(ToBytes(moved.Body()), expected) << size;
    // Copy construction trims the capacity to the bytes in use, whereas the assignments below
    // carry the full capacity over.
    EXPECT_EQ(moved.Capacity(), static_cast<int32_t>(expected.size()) + 14) << size;

    Net::NetPacket assigned(0);
    assigned = std::move(packet);
    EXPECT_EQ(ToBytes(assigned.Body()), expected) << size;
    EXPECT_EQ(assigned.Capacity(), capacity) << size;
    Shared::ByteBuffer buffer(3);
    buffer = assigned;
    const Shared::ByteBuffer& same = buffer;
    // Assigns the buffer to itself, which must not release or overwrite the bytes it is about to
    // copy.
    buffer = same;
    EXPECT_EQ(buffer.Capacity(), capacity) << size;
    EXPECT_EQ(buffer.storage[14 + size - 1], expected.back()) << size;

    assigned.ExpandTo(capacity + 200);  // grows, from inside or from apart
    // Reads the storage directly because ExpandTo also raised usedLen, so Body would include the
    // new bytes. Those must be zero, up to the last one at capacity + 199.
    EXPECT_EQ(Bytes(assigned.storage.begin() + 14, assigned.storage.begin() + 14 + size), expected) << size;
    EXPECT_EQ(assigned.storage[capacity + 199], 0) << size;
  }
}

TEST(NetPacketTest, ResetKeepsTheStorage) {
  Net::NetPacket packet(0);
  packet.ExpandTo(5000);
  packet.m_opcode = 3;
  packet.Reset();
  EXPECT_EQ(packet.Capacity(), 7168);
  EXPECT_EQ(packet.usedLen, 0);
  EXPECT_EQ(packet.opcode(), 0u);
  EXPECT_TRUE(packet.Body().empty());
  // A clone of an emptied packet can still grow.
  auto clone = packet.Clone();
  clone->ExpandTo(100);
  EXPECT_EQ(clone->Capacity(), 128);
}

TEST(NetPacketTest, DecodePBReadsTheBodyAndRejectsGarbage) {
  Net::NetPacket empty = Received({0, 0, 0, 0, 1, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(empty.DecodePB<Pb::Ping>().time(), 0);

  Net::NetPacket ping = Received({2, 0, 0, 0, 1, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}, {0x08, 0x2A});
  EXPECT_EQ(ping.DecodePB<Pb::Ping>().time(), 42);

  // A truncated varint and a field number 0 are not messages.
  for (const Bytes& body : {Bytes{0x08}, Bytes{0x00, 0x01}, Bytes{0x0A, 0x05, 0x01}}) {
    // The third body announces five bytes for field 1 but brings only one. Each must throw an
    // error that names the message type.
    Net::NetPacket bad = Received({static_cast<uint8_t>(body.size()), 0, 0, 0, 1, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0},
                                  body);
    try {
      bad.DecodePB<Pb::Ping>();
      FAIL() << "garbage decoded";
    } catch (const PbMessage::InvalidProtocolBufferException& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr("Pb.Ping"));
    }
  }
}

TEST(NetPacketTest, DecodePBIntoAReusedMessageClearsItFirst) {
  Pb::Vector3 reused;
  reused.set_x(1);
  reused.set_z(3);
  // The body holds only field 2, tag 0x15 with the float 1.0. Merging it without clearing would
  // leave x at 1 and z at 3.
  Net::NetPacket packet = Received({5, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0x15, 0x00, 0x00, 0x80, 0x3F});
  packet.DecodePB(reused);
  EXPECT_EQ(reused.x(), 0);
  EXPECT_EQ(reused.y(), 1);
  EXPECT_EQ(reused.z(), 0);
}
