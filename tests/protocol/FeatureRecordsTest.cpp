// The feature records of the player record (camp, arena, dungeon, road hall,
// NPC challenge, handbook): their place on the player record's wire, their
// gaps and their empty forms.

#include "protocol/Bytes.h"
#include "protocol/NetPacket.h"
#include "protocol/PbMessage.h"
#include "protocol/PbID.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/arena/arena_records.pb.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/common/user.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "protocol/pet/pet.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>

using protocol_test::Bytes;
using protocol_test::ToBytes;

namespace {

Bytes Sent(const google::protobuf::Message& m) { return ToBytes(Net::NetPacket::NewPBPacket(1, m)->Body()); }

template <class T>
T Parse(const Bytes& body) {
  T m;
  PbMessage::ParseInto(m, body.data(), body.size());
  return m;
}

TEST(FeatureRecordsTest, PlayerRecordCarriesTheFeatureRecordsUnderTheirNumbers) {
  // 31 fbData {1 fbCount 2}, 34 arenaData {4 rank 7}, 43 petIllData
  // {1 {1 id 5}}, 49 roadHallData {1 globalDareCount 3}, 58 challengeInfo
  // {1 {1 9, 2 2}}, 63 campData {1 campId 2}.
  const Bytes user = {0xFA, 0x01, 0x02, 0x08, 0x02,                    //
                      0x92, 0x02, 0x02, 0x20, 0x07,                    //
                      0xDA, 0x02, 0x04, 0x0A, 0x02, 0x08, 0x05,        //
                      0x8A, 0x03, 0x02, 0x08, 0x03,                    //
                      0xD2, 0x03, 0x06, 0x0A, 0x04, 0x08, 0x09, 0x10, 0x02,  //
                      0xFA, 0x03, 0x02, 0x08, 0x02};
  const auto record = Parse<Pb::User>(user);
  EXPECT_EQ(record.fbdata().fbcount(), 2);
  EXPECT_EQ(record.arenadata().rank(), 7);
  ASSERT_EQ(record.petilldata().illstates_size(), 1);
  EXPECT_EQ(record.petilldata().illstates(0).id(), 5);
  EXPECT_EQ(record.roadhalldata().globaldarecount(), 3);
  EXPECT_EQ(record.challengeinfo().challengeinfo().at(9), 2);
  EXPECT_EQ(record.campdata().campid(), 2);
  EXPECT_EQ(Sent(record), user);
  // An absent record stays absent; a present empty one is kept present.
  const auto bare = Parse<Pb::User>({0xFA, 0x03, 0x00});
  EXPECT_TRUE(bare.has_campdata());
  EXPECT_FALSE(bare.has_arenadata());
  EXPECT_EQ(Sent(bare), (Bytes{0xFA, 0x03, 0x00}));
}

TEST(FeatureRecordsTest, CampInfoIsField23OfThePlayerSummary) {
  const Bytes info = {0xBA, 0x01, 0x04, 0x08, 0x03, 0x10, 0x64};
  const auto summary = Parse<Pb::UserBaseInfo>(info);
  EXPECT_EQ(summary.campinfo().id(), 3);
  EXPECT_EQ(summary.campinfo().prestige(), 100);
}

TEST(FeatureRecordsTest, AllDefaultRecordsEncodeToNoBytes) {
  // A finished camp task with all three values 0 arrives with an empty body.
  EXPECT_TRUE(Sent(Pb::UserCampTaskData()).empty());
  Pb::ArenaUserPosData first;  // index 0, locked
  EXPECT_TRUE(Sent(first).empty());
  Pb::FbProcess process = Parse<Pb::FbProcess>({0x08, 0x04});
  EXPECT_EQ(process.remainunits_size(), 0);
}

TEST(FeatureRecordsTest, FieldNumbersKeepTheirGaps) {
  struct Case {
    const google::protobuf::Descriptor* type;
    std::set<int> numbers;
  };
  for (const Case& c : {Case{Pb::UserRoadHallData::descriptor(), {1, 2, 3, 4, 6}},
                        Case{Pb::ArenaUserPosData::descriptor(), {1, 2, 3, 5}},
                        Case{Pb::UserCampData::descriptor(), {1, 2, 3, 4, 5, 6, 7, 8}},
                        Case{Pb::UserCampTransportData::descriptor(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                        Case{Pb::ArenaBattleRecord::descriptor(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                        Case{Pb::FbProcess::descriptor(), {1, 2, 3, 4}}}) {
    std::set<int> numbers;
    for (int i = 0; i < c.type->field_count(); ++i) numbers.insert(c.type->field(i)->number());
    EXPECT_EQ(numbers, c.numbers) << c.type->full_name();
  }
  // The road-hall record's unused number 5 travels as an unknown field.
  const Bytes hall = {0x08, 0x01, 0x28, 0x07};
  EXPECT_EQ(Sent(Parse<Pb::UserRoadHallData>(hall)), hall);
}

TEST(FeatureRecordsTest, ReleaseAnswerCarriesTheHandbookChanges) {
  // 2 changedIllStates {1 id 4, 4 curLv 2, 5 curExp 30}.
  const auto response = Parse<Pb::Pet_Abandon_Response>({0x12, 0x06, 0x08, 0x04, 0x20, 0x02, 0x28, 0x1E});
  ASSERT_EQ(response.changedillstates_size(), 1);
  EXPECT_EQ(response.changedillstates(0).id(), 4);
  EXPECT_EQ(response.changedillstates(0).curlv(), 2);
  EXPECT_EQ(response.changedillstates(0).curexp(), 30);
}

TEST(FeatureRecordsTest, ArenaNoticesTravelUnderTheirIds) {
  EXPECT_EQ(static_cast<uint32_t>(PbID::Message::ArenaAttackBattleFinished), 90012u);
  EXPECT_EQ(static_cast<uint32_t>(PbID::Message::ArenaRefreshCountChanged), 90024u);
  // A won revenge of the first enemy: index 0 is not written.
  Pb::Arena_RevengeBattleFinished_Notify revenge;
  revenge.set_iswin(true);
  EXPECT_EQ(Sent(revenge), (Bytes{0x08, 0x01}));
  // The fought position rides as field 6 and keeps its own gap.
  const auto attack = Parse<Pb::Arena_AttackBattleFinished_Notify>({0x32, 0x04, 0x08, 0x02, 0x20, 0x09});
  EXPECT_EQ(attack.posdata().index(), 2);
  EXPECT_EQ(Sent(attack), (Bytes{0x32, 0x04, 0x08, 0x02, 0x20, 0x09}));
}

}  // namespace
