// [protocol][camp] The camp messages' bytes as the server reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/camp/camp.pb.h"

namespace {

std::vector<uint8_t> Bytes(const google::protobuf::Message& message) {
  const std::string s = message.SerializeAsString();
  return {s.begin(), s.end()};
}

TEST(CampWireTest, RequestsEncodeAsTheServerReadsThem) {
  Pb::Camp_ExchangeSave_Request save;
  save.add_petids(7);
  EXPECT_EQ(Bytes(save), (std::vector<uint8_t>{0x0A, 0x01, 0x07}));  // packed
  Pb::CampPetExChange_Req buy;
  buy.set_id(5);
  buy.set_num(2);
  EXPECT_EQ(Bytes(buy), (std::vector<uint8_t>{0x08, 0x05, 0x10, 0x02}));
  // The give-up names no task: an empty body.
  EXPECT_TRUE(Bytes(Pb::Camp_TransAbortReq()).empty());
  Pb::CampPetSell_Req sell;
  for (int32_t pet : {9, 3, 5}) sell.add_pets(pet);
  EXPECT_EQ(Bytes(sell), (std::vector<uint8_t>{0x0A, 0x03, 0x09, 0x03, 0x05}));
}

TEST(CampWireTest, TheExchangeAnswerReadsItsRewardFromFieldTwo) {
  // Field 2, length-delimited: tag 18, then one entry {key 1001, value 3}.
  const std::string wire("\x12\x05\x08\xE9\x07\x10\x03", 7);
  Pb::Camp_Exchange_Response answer;
  ASSERT_TRUE(answer.ParseFromString(wire));
  ASSERT_EQ(answer.reward_size(), 1);
  EXPECT_EQ(answer.reward(0).key(), 1001);
  EXPECT_EQ(answer.reward(0).value(), 3);
}

}  // namespace
