/*
 * Feeds hand-written byte arrays to BinaryReader and checks the decoded values, the position and
 * the exception types. The reader is a cursor, so the reads of the first test must follow the
 * order of its bytes.
 */
#include "engine/system/BinaryReader.h"

#include <gtest/gtest.h>

#include "engine/system/FormatException.h"

namespace {

TEST(BinaryReaderTest, ReadsLittleEndianValuesAndPrefixedStrings) {
  const uint8_t bytes[] = {0x01, 0x00, 0x00, 0x00,  // int32 1
                           0x00, 0x00, 0xC0, 0x3F,  // float 1.5
                           0x03, 'a',  'b',  'c',   // "abc"
                           0x00,                    // ""
                           0xAC, 0x02,              // 7-bit 300
                           0xFF, 0xFF, 0xFF, 0xFF};
  engine::BinaryReader r(bytes);
  EXPECT_EQ(r.ReadInt32(), 1);
  EXPECT_EQ(r.ReadSingle(), 1.5f);
  EXPECT_EQ(r.ReadString(), "abc");
  EXPECT_EQ(r.ReadString(), "");
  // The low seven bits come first: 0xAC gives 44 and 0x02 gives 2 x 128, together 300.
  EXPECT_EQ(r.Read7BitEncodedInt(), 300);
  EXPECT_EQ(r.ReadInt32(), -1);
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_THROW(r.ReadByte(), engine::EndOfStreamException);
}

TEST(BinaryReaderTest, ShortReadsFailWithoutMoving) {
  const uint8_t shortString[] = {0x05, 'a', 'b'};
  engine::BinaryReader r(shortString);
  EXPECT_THROW(r.ReadString(), engine::EndOfStreamException);
  EXPECT_EQ(r.position(), 0u);
  const uint8_t threeBytes[] = {1, 2, 3};
  engine::BinaryReader s(threeBytes);
  EXPECT_THROW(s.ReadInt32(), engine::EndOfStreamException);
  EXPECT_EQ(s.position(), 0u);
  // The first five bytes all have the continuation bit set, so the number runs on past what 32
  // bits can need.
  const uint8_t endless[] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
  engine::BinaryReader t(endless);
  EXPECT_THROW(t.Read7BitEncodedInt(), engine::FormatException);
  // The prefix decodes to 32 one bits, a length of -1, which counts as bad format and not as a
  // short read.
  const uint8_t negative[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  engine::BinaryReader u(negative);
  EXPECT_THROW(u.ReadString(), engine::FormatException);
}

}  // namespace
