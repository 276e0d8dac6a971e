// [protocol][family] The bytes of the family's activity messages: every
// class round-trips with all fields set and at its defaults (empty bytes),
// the pairings decode what the controller reads, and the golden cases keep
// the server's spellings, field numbers and map types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/PbPairing.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/family/family_unity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/FamilyIds.h"

namespace {

namespace M = PbID::Message;
using Bytes = std::vector<uint8_t>;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Copies the serialized string into unsigned bytes, so that a result compares directly with the
// hex lists in the golden cases; a char such as 0xF0 becomes the number 240 whatever the sign of
// char.
Bytes Encode(const Message& message) {
  std::string out;
  message.SerializeToString(&out);
  return {out.begin(), out.end()};
}

// Sets every field (one element of each list or map) to a value that is not
// its default; nested messages are filled a few levels deep.
void Fill(Message& message, int depth = 0) {
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  // The index follows the order of declaration in the message, not the field numbers. Map fields
  // also arrive here: reflection shows a map as a repeated message of key and value, so it gets
  // one filled entry through the message case.
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    const bool repeated = field->is_repeated();
    switch (field->cpp_type()) {
      // The value depends on the index, so neighbouring int32 fields differ: the first field would
      // get 7, the third 9. None is zero, which a plain proto3 field would leave out of the bytes.
      case FieldDescriptor::CPPTYPE_INT32:
        repeated ? reflection->AddInt32(&message, field, 7 + i) : reflection->SetInt32(&message, field, 7 + i);
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        repeated ? reflection->AddInt64(&message, field, 1767312000LL + i)
                 : reflection->SetInt64(&message, field, 1767312000LL + i);
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        repeated ? reflection->AddUInt32(&message, field, 3) : reflection->SetUInt32(&message, field, 3);
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        repeated ? reflection->AddUInt64(&message, field, 3) : reflection->SetUInt64(&message, field, 3);
        break;
      // -1.5 here and 0.25 below are exact in binary, so neither rounding nor printing can make
      // the two copies differ.
      case FieldDescriptor::CPPTYPE_DOUBLE:
        repeated ? reflection->AddDouble(&message, field, -1.5) : reflection->SetDouble(&message, field, -1.5);
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        repeated ? reflection->AddFloat(&message, field, 0.25f) : reflection->SetFloat(&message, field, 0.25f);
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        repeated ? reflection->AddBool(&message, field, true) : reflection->SetBool(&message, field, true);
        break;
      // Text outside ASCII takes several bytes per character in UTF-8, so the length written must
      // count bytes and not characters.
      case FieldDescriptor::CPPTYPE_STRING:
        repeated ? reflection->AddString(&message, field, "名字")
                 : reflection->SetString(&message, field, "名字");
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        // Ends the recursion for messages that contain themselves. The outer message has depth 0
        // and nested ones are filled down to depth 4; a message field found at depth 4 stays
        // unset.
        if (depth > 3) break;
        // AddMessage and MutableMessage both return a message owned by its parent, so the
        // recursion fills it in place and nothing is freed here.
        Fill(repeated ? *reflection->AddMessage(&message, field) : *reflection->MutableMessage(&message, field),
             depth + 1);
        break;
    }
  }
}

// The list is kept by hand: a new message class is covered here once its default instance is
// added. The default instances belong to the protobuf library and serve just to create fresh
// objects, which the unique_ptrs own.
TEST(FamilyActivityWireTest, EveryClassRoundTripsFullAndAtDefaults) {
  const std::vector<const Message*> prototypes = {
      &Pb::Family_Help_Request::default_instance(),
      &Pb::Family_Help_Apply_Identify_Request::default_instance(),
      &Pb::Family_Help_Apply_Identify_Response::default_instance(),
      &Pb::Family_Help_Receive_Request::default_instance(),
      &Pb::Family_Help_Receive_Response::default_instance(),
      &Pb::Family_Help_Cancel_Request::default_instance(),
      &Pb::Family_Help_Cancel_Response::default_instance(),
      &Pb::Family_Help_Identify_Request::default_instance(),
      &Pb::Family_Help_Identify_Response::default_instance(),
      &Pb::Family_HelpList_Change_Notify::default_instance(),
      &Pb::Family_HelpAll_Change_Notify::default_instance(),
      &Pb::FamilyBossReq::default_instance(),
      &Pb::Family_Boss_GetAllPage_Notify::default_instance(),
      &Pb::FamilyBoss_Feed_Request::default_instance(),
      &Pb::FamilyBoss_Feed_Response::default_instance(),
      &Pb::Family_Boss_GetBossInfos_Request::default_instance(),
      &Pb::Family_Boss_GetBossInfos_Response::default_instance(),
      &Pb::Family_Boss_ContributionRank_Request::default_instance(),
      &Pb::Family_Boss_ContributionRank_Response::default_instance(),
      &Pb::Family_Boss_HarmRank_Request::default_instance(),
      &Pb::Family_Boss_HarmRank_Response::default_instance(),
      &Pb::Family_Boss_Summon_Req::default_instance(),
      &Pb::Family_Boss_Summon_Resp::default_instance(),
      &Pb::Family_Battle_FamilyInfo::default_instance(),
      &Pb::Family_Battle_Familys::default_instance(),
      &Pb::Family_Battle_Fight::default_instance(),
      &Pb::Family_Battle_FightResult::default_instance(),
      &Pb::Family_Battle_Start::default_instance(),
      &Pb::Family_Battle_ClearReviveCd::default_instance(),
      &Pb::Family_Battle_ClearReviveCd_Response::default_instance(),
      &Pb::FamilyUnitySubmitItem::default_instance(),
      &Pb::FamilyUnitySubmitItem_Resp::default_instance(),
      &Pb::FamilyUnityTakeAward_Req::default_instance(),
      &Pb::FamilyUnityAward_Resp::default_instance(),
      &Pb::GetFamilyUnityInfo_Req::default_instance(),
      &Pb::GetFamilyUnityInfo_Res::default_instance(),
      &Pb::FamilyUnityUserState::default_instance(),
      &Pb::FamilyUnityGlobalStateData::default_instance(),
      &Pb::FamilyUnityGlobalExData::default_instance(),
      &Pb::FamilyUnityGlobalTargetInfo::default_instance(),
      &Pb::FamilyUnityConfigInfo::default_instance(),
  };
  for (const Message* prototype : prototypes) {
    SCOPED_TRACE(prototype->GetDescriptor()->full_name());
    std::unique_ptr<Message> defaults(prototype->New());
    // With nothing set, no field is written, so an untouched message has an empty body.
    EXPECT_TRUE(Encode(*defaults).empty());

    std::unique_ptr<Message> full(prototype->New());
    Fill(*full);
    const Bytes bytes = Encode(*full);
    // A class without fields has nothing for Fill to set and stays empty even when "full", so it
    // is exempt from this check.
    if (prototype->GetDescriptor()->field_count() > 0) { EXPECT_FALSE(bytes.empty()); }
    std::unique_ptr<Message> back(prototype->New());
    // A parse failure ends the whole test, since comparing a half-read message would say little;
    // the trace names the class.
    ASSERT_TRUE(back->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    // Comparing bytes works although protobuf does not fix the order of map entries, because Fill
    // puts a single entry in each map. Filling more would need a deterministic order here.
    EXPECT_EQ(back->SerializeAsString(), full->SerializeAsString());
    // The text form catches what equal bytes can hide: a field the parser did not recognise is
    // kept and written back unchanged, but prints under its number instead of its name.
    EXPECT_EQ(back->DebugString(), full->DebugString());
  }
}

// A round trip uses the same class both ways and cannot notice a changed field number, so these
// cases compare literal bytes. Each field starts with a tag, number * 8 + wire type: 0x10 is field
// 2 as a varint, 0x1A is field 3 with a length. The spellings are held by the setter names, which
// must compile.
TEST(FamilyActivityWireTest, GoldenBytesKeepTheServersSpellingsAndNumbers) {
  Pb::Family_HelpList_Change_Notify change;
  change.set_selfflage(true);
  change.set_changetype(3);
  Pb::Family_Boss_Summon_Resp summon;
  summon.set_bosssid(5);
  Pb::Family_Boss_HarmRank_Record harm;  // userId is field 2 here, the name 3
  harm.set_userid(1);
  harm.set_username("A");
  Pb::Family_Boss_ContributionRank_Record contribution;  // and the other way round
  contribution.set_userid(1);
  contribution.set_username("A");
  Pb::Family_Boss_Time_Status times;
  times.set_openiime(2);
  // A map entry is a nested message. The expected 0x22 is field 4 with a length, 0x0B its 11
  // bytes: 08 2A for key 42, then 0x11 for field 2 as eight bytes, low byte first, holding 1.0.
  Pb::Family_Battle_FightResult result;
  (*result.mutable_scores())[42] = 1.0;  // int64 key, double value
  Pb::Family_Battle_FamilyInfo familyScores;
  (*familyScores.mutable_scores())[1] = 1.0;  // int32 key
  // A map entry writes its value even when it is the default, hence the closing 10 00. That lets a
  // reader tell a key stored as false from a key that is absent.
  Pb::FamilyUnityUserState state;
  (*state.mutable_rewardrecord())[1] = false;  // present, so taken
  Pb::FamilyBoss_Feed_Request feed;
  feed.set_bossid(9);
  feed.set_type(1);
  const struct {
    const char* name;
    // Held by reference because Message is abstract and cannot be copied into the table. The
    // messages above must therefore outlive it, and they are encoded in the loop below.
    const Message& message;
    Bytes bytes;
  } cases[] = {
      {"selfFlage, changeType", change, {0x08, 0x01, 0x10, 0x03}},
      {"bosssId is field 2", summon, {0x10, 0x05}},
      {"harm rank: id 2, name 3", harm, {0x10, 0x01, 0x1A, 0x01, 'A'}},
      {"contribution rank: name 2, id 3", contribution, {0x12, 0x01, 'A', 0x18, 0x01}},
      {"openIime is field 1", times, {0x08, 0x02}},
      {"duel scores", result,
       {0x22, 0x0B, 0x08, 0x2A, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
      {"city scores", familyScores,
       {0x22, 0x0B, 0x08, 0x01, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
      {"a stage taken as false", state, {0x2A, 0x04, 0x08, 0x01, 0x10, 0x00}},
      {"a normal feed writes no advFeedType", feed, {0x08, 0x09, 0x10, 0x01}},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.message), c.bytes) << c.name;
}

TEST(FamilyActivityWireTest, PairingsDecodeWhatTheClientReads) {
  using PbPairing::Direction;
  // The direction is part of the lookup: FamilyBattleFight carries a message on its way up and
  // none on its way down, so it has two rows.
  const struct {
    PbID::MessageId id;
    Direction direction;
    const char* type;  // none: an empty body or a code only
  } cases[] = {
      {M::FamilyBossActivity, Direction::Down, "Pb.Family_Boss_Response"},
      {M::FamilyBossPageChangeNotify, Direction::Down, "Pb.Family_Boss_GetAllPage_Notify"},
      {M::FamilyBossOpenSummon, Direction::Down, "Pb.Family_Boss_Summon_Resp"},
      {M::FamilyHelpPage, Direction::Down, "Pb.Family_Help_Page_Response"},
      {M::FamilyHelpListChangeNotify, Direction::Down, "Pb.Family_HelpList_Change_Notify"},
      {M::FamilyHelpPageChangeNotify, Direction::Down, "Pb.Family_HelpAll_Change_Notify"},
      {M::FamilyBattleFamilys, Direction::Down, "Pb.Family_Battle_Familys"},
      {M::FamilyBattleFightResult, Direction::Down, "Pb.Family_Battle_FightResult"},
      {M::FamilyBattleFight, Direction::Up, "Pb.Family_Battle_Fight"},
      {M::FamilyBattleFight, Direction::Down, nullptr},
      {M::FamilyBattleExit, Direction::Up, nullptr},
      {M::DramaicActivityFamilyUnityTakeAward, Direction::Down, "Pb.FamilyUnityAward_Resp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PbID::ToUInt(c.id));
    const auto* pairing = PbPairing::Find(PbID::ToUInt(c.id), c.direction);
    // A missing pairing and a pairing without a body are different results: the first fails here,
    // while the second is a found entry whose prototype is null.
    ASSERT_NE(pairing, nullptr);
    if (c.type)
      EXPECT_EQ(pairing->prototype->GetDescriptor()->full_name(), c.type);
    else
      EXPECT_EQ(pairing->prototype, nullptr);
  }
  // These ids are checked the other way round: the table must report them as never exchanged.
  for (uint32_t id : {2030202u, 2030405u, 2030406u}) EXPECT_TRUE(PbPairing::NeverExchanged(id)) << id;
}

}  // namespace
