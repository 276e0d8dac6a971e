// The pet records on the wire and the display rules read from them: an
// unknown field kept, packed and unpacked lists, shown attribute values and
// rates, the colour variant's icon and the own place in a kind's ranking.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "protocol/pet/NDCPet.h"
#include "model/Pet.h"
#include "protocol/pet/pet.pb.h"
#include "protocol/pet/pet_records.pb.h"

namespace {

using google::protobuf::io::CodedOutputStream;
using google::protobuf::io::StringOutputStream;

// Writes field `number` as the given varints, either packed or one tag each.
std::string Ints(int number, const std::vector<uint64_t>& values, bool packed) {
  std::string out;
  {
    // The inner block ends the streams' lives before out is returned: the coded stream hands back
    // its unused buffer space on destruction, and until then out may have extra bytes at its end.
    StringOutputStream stream(&out);
    CodedOutputStream coded(&stream);
    if (packed) {
      std::string payload;
      {
        // The same scoping applies here, since payload.size() below becomes the length prefix and
        // must count only the bytes written.
        StringOutputStream ps(&payload);
        CodedOutputStream pc(&ps);
        for (uint64_t v : values) pc.WriteVarint64(v);
      }
      // Wire type 2 marks a length-delimited field: for field 16 the tag is 16 << 3 | 2 = 130. The
      // unpacked branch leaves the low bits 0, the varint type, giving 128.
      coded.WriteTag(static_cast<uint32_t>(number << 3 | 2));
      coded.WriteVarint32(static_cast<uint32_t>(payload.size()));
      coded.WriteRaw(payload.data(), static_cast<int>(payload.size()));
    } else {
      for (uint64_t v : values) {
        coded.WriteTag(static_cast<uint32_t>(number << 3));
        coded.WriteVarint64(v);
      }
    }
  }
  return out;
}

TEST(PetRecordTest, AFieldTheRecordDoesNotKnowSurvivesARoundTrip) {
  Pb::Pet pet;
  pet.set_id(3);
  // The extra field goes after the known one because unknown fields are written back behind the
  // known ones; in another order the byte comparison below would fail.
  std::string bytes = pet.SerializeAsString() + Ints(25, {77}, false);
  Pb::Pet read;
  ASSERT_TRUE(read.ParseFromString(bytes));
  EXPECT_EQ(read.id(), 3);
  EXPECT_EQ(read.SerializeAsString(), bytes);
}

TEST(PetRecordTest, RepeatedScalarsReadPackedAndUnpackedAndAreWrittenPacked) {
  // A negative integer goes on the wire sign-extended to 64 bits, so -1 takes a ten-byte varint.
  const uint64_t minusOne = static_cast<uint64_t>(-1);
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "unpacked");
    // Fields stand in ascending number order, the order in which the serializer writes them, so
    // the result can be compared byte for byte.
    const std::string bytes = Ints(16, {4, 5}, packed) + Ints(20, {0, minusOne, 9}, packed) +
                              Ints(26, {1, 0}, packed) + Ints(29, {0, 1, 1}, packed);
    Pb::Pet pet;
    ASSERT_TRUE(pet.ParseFromString(bytes));
    EXPECT_THAT(pet.refreshcharistics(), ::testing::ElementsAre(4, 5));
    EXPECT_THAT(pet.mcskills(), ::testing::ElementsAre(0, -1, 9));
    EXPECT_THAT(pet.battleskillpos(), ::testing::ElementsAre(true, false));
    EXPECT_THAT(pet.mcskillslockdata(), ::testing::ElementsAre(false, true, true));
    EXPECT_EQ(pet.SerializeAsString(), Ints(16, {4, 5}, true) + Ints(20, {0, minusOne, 9}, true) +
                                           Ints(26, {1, 0}, true) + Ints(29, {0, 1, 1}, true));
  }
  Pb::Pet_Predestined pred;
  ASSERT_TRUE(pred.ParseFromString(Ints(2, {3, 4}, false)));
  EXPECT_EQ(pred.SerializeAsString(), Ints(2, {3, 4}, true));
}

TEST(PetRecordTest, DefaultsAreNotWritten) {
  Pb::Pet pet;
  pet.set_power(0);
  pet.set_islight(false);
  EXPECT_TRUE(pet.SerializeAsString().empty());
}

TEST(PetRecordTest, ShownValuesAndRates) {
  Pb::Pet_BattleAttrs attrs;
  attrs.set_finalhpbase(1000.4);
  attrs.set_finalhpper(1.5);
  attrs.set_finalcritrate(1234);
  Model::Pet::Pet_BattleAttrs shown;
  shown.FormPB(attrs);
  // 1000.4 * 1.5 = 1500.6 is shown as 1501, so the fraction is not simply cut off.
  EXPECT_EQ(shown.FinalHp, 1501);
  EXPECT_EQ(shown.FinalAtt, 0);
  // Rates count hundredths of a percent: 1234 gives 12.34%.
  EXPECT_EQ(NDCPet::RateText(shown.FinalCritRate), "12.34%");
  EXPECT_EQ(NDCPet::RateText(0), "0.00%");
}

TEST(PetRecordTest, OtherPlayersPetIcons) {
  Pb::PetProtoSimpleShow show;
  // A record with no id set yields an empty name rather than "0".
  EXPECT_EQ(NDCPet::IconName(show), "");
  show.set_id(1203);
  EXPECT_EQ(NDCPet::IconName(show), "1203");
  show.set_isheterochrome(true);
  EXPECT_EQ(NDCPet::IconName(show), "1203_b");
}

TEST(PetRecordTest, TheOwnPlaceInAKindsRankingIsThatOfThePetsOwnRow) {
  google::protobuf::RepeatedPtrField<Pb::PetSingleRankInfo> ranks;
  auto row = [&](int64_t role, int32_t pet, int32_t rank) {
    auto* r = ranks.Add();
    r->mutable_user()->set_roleid(role);
    r->set_petid(pet);
    r->set_rank(rank);
  };
  row(7, 1, 1);
  row(42, 5, 2);
  row(42, 6, 3);
  EXPECT_EQ(NDCPet::OwnRankPlace(ranks, 42, 6), "3");
  EXPECT_EQ(NDCPet::OwnRankPlace(ranks, 42, 5), "2");
  // No row has pet 0, yet role 42 still gets a place, that of its first row here, which is also
  // its best.
  EXPECT_EQ(NDCPet::OwnRankPlace(ranks, 42, 0), "2");
  // A nonzero pet must match exactly: role 42 has rows, but none for pet 9.
  EXPECT_EQ(NDCPet::OwnRankPlace(ranks, 42, 9), "-");
  EXPECT_EQ(NDCPet::OwnRankPlace(ranks, 8, 0), "-");
}

}  // namespace
