// The battle, fight, boss, world-map and world-battle families: every class
// round-trips with all fields set and at defaults, golden bytes where the
// wire has a trap, the pairing table and the masked traces.

#include "protocol/Bytes.h"
#include "protocol/FrameDecoder.h"
#include "protocol/MessageFill.h"
#include "protocol/NetPacket.h"
#include "protocol/PbMessage.h"
#include "protocol/PbPairing.h"
#include "protocol/PbTrace.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/battle/battle_server.pb.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/ids/LightHouseIds.h"
#include "protocol/ids/RoadHallIds.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "protocol/pet/capture_records.pb.h"
#include "protocol/worldbattle/world_battle.pb.h"
#include "protocol/worldmap/world_map.pb.h"
#include "protocol/worldmap/world_map_records.pb.h"

#include <google/protobuf/descriptor.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using protocol_test::Bytes;
using protocol_test::ToBytes;
using testing::ElementsAre;

namespace {

// Goes through NetPacket instead of calling protobuf directly, so the bytes compared are those the
// client puts into a packet. The id 1 is arbitrary, as only the body is kept.
Bytes Sent(const google::protobuf::Message& m) { return ToBytes(Net::NetPacket::NewPBPacket(1, m)->Body()); }

// New() on the prototype makes an empty message of the same concrete type, which the caller then
// owns. This lets tables pick a type at run time, and it is why callers may static_cast the result
// to the class they passed in.
std::unique_ptr<google::protobuf::Message> ParseAs(const google::protobuf::Message& prototype, const Bytes& body) {
  std::unique_ptr<google::protobuf::Message> m(prototype.New());
  PbMessage::ParseInto(*m, body.data(), body.size());
  return m;
}

// Every message type of the families' files.
std::vector<const google::protobuf::Descriptor*> FamilyTypes() {
  std::vector<const google::protobuf::Descriptor*> types;
  // One message stands for each schema file, and the loop below collects all of that file's
  // top-level messages. A message added to one of these files is covered without a change here,
  // while a new file needs its own anchor. Two anchors from the same file would list its types
  // twice.
  for (const auto* anchor :
       {Pb::Battle_Connect::descriptor(), Pb::Fight_PlayEffect::descriptor(), Pb::Battle_UnitData::descriptor(),
        Pb::NpcChallenge::descriptor(), Pb::MapBattlerServer_Login::descriptor(), Pb::CommonBoss_EnterMap::descriptor(),
        Pb::CommonBossUserData::descriptor(), Pb::PetCaptureCourse::descriptor(), Pb::WorldBattle_BattleFinish::descriptor(),
        Pb::WorldMap_UserEnter::descriptor(), Pb::UserUnitData::descriptor(), Pb::Fb_Exit::descriptor(),
        Pb::RoadHall_GetInfos::descriptor(), Pb::OnLIghtHouseBattleFinish::descriptor(),
        Pb::Map_CommonBossMapInfo_Notify::descriptor(), Pb::PyratsOpen::descriptor(),
        Pb::PyratsMineExdata::descriptor()}) {
    const auto* file = anchor->file();
    // message_type covers top-level messages only. Nested ones are reached just through the fields
    // of their parents.
    for (int i = 0; i < file->message_type_count(); ++i) types.push_back(file->message_type(i));
  }
  return types;
}

// The factory owns the returned instance, so it may be kept by reference but not changed. The
// descriptor must belong to a generated class, since GetPrototype returns null for others.
const google::protobuf::Message& Prototype(const google::protobuf::Descriptor* d) {
  return *google::protobuf::MessageFactory::generated_factory()->GetPrototype(d);
}

}  // namespace

TEST(BattleFamiliesTest, EveryClassRoundTripsFullAndEmpty) {
  const auto types = FamilyTypes();
  // Guards against an anchor list that yields few or no types, with which the loop would pass
  // without testing much.
  EXPECT_GT(types.size(), 100u);
  for (const auto* type : types) {
    SCOPED_TRACE(type->full_name());
    const auto& prototype = Prototype(type);
    // A message at its defaults writes no bytes, and reading zero bytes must give the defaults
    // back.
    EXPECT_TRUE(Sent(prototype).empty());
    EXPECT_TRUE(PbMessage::Equals(*ParseAs(prototype, {}), prototype));

    std::unique_ptr<google::protobuf::Message> full(prototype.New());
    protocol_test::FillAll(*full);
    const Bytes bytes = Sent(*full);
    const auto back = ParseAs(prototype, bytes);
    EXPECT_TRUE(PbMessage::Equals(*back, *full));
    // Map entries have no order of their own: compare the canonical forms.
    EXPECT_EQ(PbMessage::SerializeDeterministic(*back), PbMessage::SerializeDeterministic(*full));
    // A field number known to the writer but not to the reader would end up among the unknown
    // fields instead of failing the parse.
    EXPECT_EQ(back->GetReflection()->GetUnknownFields(*back).field_count(), 0);
    // Every field arrives set.
    std::vector<const google::protobuf::FieldDescriptor*> set;
    back->GetReflection()->ListFields(*back, &set);
    // ListFields reports only fields that are present, and a plain scalar at its default does not
    // count. FillAll therefore has to give every field a non-default value. A oneof with several
    // members could not pass, as only one of them can be set at a time.
    EXPECT_EQ(static_cast<int>(set.size()), type->field_count());
  }
}

TEST(BattleFamiliesTest, GoldenBytes) {
  struct Case {
    const char* name;
    std::function<Bytes()> encode;  // what the client writes
    Bytes expected;
  };
  // To read the expected bytes: a tag is the field number times 8 plus the wire type, where 0 is a
  // varint, 1 is 64-bit, 2 is length-delimited and 5 is 32-bit. So 0x10 is field 2 as a varint,
  // and 0x2A is field 5 with a length.
  const std::vector<Case> cases = {
      {"present but empty moveSpeed is written",
       [] {
         Pb::Fight_SpecialMove move;
         move.set_id(5);
         // Calling the mutable accessor is enough to make the submessage present, so it is written
         // as tag 0x2A with length 0.
         move.mutable_movespeed();
         return Sent(move);
       },
       {0x10, 0x05, 0x2A, 0x00}},
      {"time 0 and costPP 0 are left out",
       [] {
         Pb::Fight_ReleaseSkillResponse answer;
         answer.set_slot(2);
         answer.set_costpp(0.0f);
         Pb::Fight_UnitDie die;
         die.set_time(0);
         die.set_id(1);
         // Two bodies are joined here: 0x10 0x02 is the slot of the answer, and 0x10 0x01 is the
         // id of the unit that died. Neither zero leaves a tag behind.
         Bytes out = Sent(answer);
         const Bytes more = Sent(die);
         out.insert(out.end(), more.begin(), more.end());
         return out;
       },
       {0x10, 0x02, 0x10, 0x01}},
      {"costPP is a fixed 32-bit float",
       [] {
         Pb::Fight_ReleaseSkillResponse answer;
         // 2.5f is 0x40200000, written low byte first after tag 0x1D (field 3, 32-bit).
         answer.set_costpp(2.5f);
         return Sent(answer);
       },
       {0x1D, 0x00, 0x00, 0x20, 0x40}},
      {"dmg 0.0 is left out, a fractional dmg is exact",
       [] {
         Pb::BossUserDamageRecord zero;
         zero.set_userid(1);
         zero.set_dmg(0.0);
         Pb::BossUserDamageRecord row;
         // The first record gives only 0x08 0x01, its user id. Here tag 0x19 (field 3, 64-bit) is
         // followed by all eight bytes of the double; a float would take four and lose digits.
         row.set_dmg(1234.5678);
         Bytes out = Sent(zero);
         const Bytes more = Sent(row);
         out.insert(out.end(), more.begin(), more.end());
         return out;
       },
       {0x08, 0x01, 0x19, 0xAD, 0xFA, 0x5C, 0x6D, 0x45, 0x4A, 0x93, 0x40}},
      {"isWin 2 of the world-battle finish",
       [] {
         Pb::WorldBattle_BattleFinish finish;
         // The value 2 shows that isWin is a number and not a flag: a bool field would write 1.
         finish.set_iswin(2);
         return Sent(finish);
       },
       {0x30, 0x02}},
      {"pos (3) before monsterIds (4)",
       [] {
         Pb::WorldMap_CreateSimpleBattle create;
         // The setters run in the order 4, 1, 2, 3 on purpose, since the output must follow field
         // numbers and not call order. In the expected bytes pos is 0x1A with length 5, holding
         // tag 0x0D and 1.0f as 00 00 80 3F.
         create.add_monsterids(9);
         create.add_userids(5);
         create.set_configid(7);
         create.mutable_pos()->set_x(1.0f);
         return Sent(create);
       },
       {0x0A, 0x01, 0x05, 0x10, 0x07, 0x1A, 0x05, 0x0D, 0x00, 0x00, 0x80, 0x3F, 0x22, 0x01, 0x09}},
      {"Fight_Target ids written packed",
       [] {
         Pb::Fight_Target target;
         target.set_type(1);
         target.add_unitids(3);
         // 300 is 2 * 128 + 44, so it takes two bytes: 0xAC (44 with the continuation bit) and
         // 0x02. The packed length is therefore 3 for two ids, as it counts bytes and not
         // elements.
         target.add_unitids(300);
         return Sent(target);
       },
       {0x08, 0x01, 0x12, 0x03, 0x03, 0xAC, 0x02}},
      {"buffid is unsigned 32-bit",
       [] {
         Pb::Fight_BuffAdd add;
         // The largest 32-bit value needs five varint bytes. A signed int32 with the same bits is
         // -1, which protobuf extends to 64 bits and writes in ten.
         add.set_buffid(0xFFFFFFFFu);
         return Sent(add);
       },
       {0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {"the battle common boss hp is a double",
       [] {
         Pb::Battle_CommonBossHpChanged_Notify hp;
         // 0.5 as a double is 0x3FE0000000000000, so the last two bytes are 0xE0 0x3F. Tag 0x11 is
         // field 2 with the 64-bit wire type.
         hp.set_hp(0.5);
         return Sent(hp);
       },
       {0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.encode(), c.expected) << c.name;
}

TEST(BattleFamiliesTest, ReadingKeepsWhatTheWireSays) {
  struct Case {
    const char* name;
    // Refers to a default instance, which lives as long as the program, so the table may hold a
    // reference.
    const google::protobuf::Message& type;
    Bytes wire;
    Bytes rewritten;  // what the client writes back
  };
  // Unknown fields are kept and written after the known ones, which is why some rewritten bytes
  // change order. For Fight_BuffUpdate the wire has field 4 (0x20) before field 7 (0x38); field 4
  // is unknown, so it comes out last although its number is lower.
  const std::vector<Case> cases = {
      {"unpacked unit ids read like packed", Pb::Fight_Target::default_instance(), {0x10, 0x03, 0x10, 0xAC, 0x02},
       {0x12, 0x03, 0x03, 0xAC, 0x02}},
      {"unpacked effect removals read like packed", Pb::Fight_RemoveEffect::default_instance(), {0x10, 0x01, 0x10, 0x02},
       {0x12, 0x02, 0x01, 0x02}},
      {"Battle_UnitData has no field 13", Pb::Battle_UnitData::default_instance(), {0x68, 0x07, 0x10, 0x01},
       {0x10, 0x01, 0x68, 0x07}},
      {"Fight_BuffUpdate has no field 4", Pb::Fight_BuffUpdate::default_instance(), {0x20, 0x09, 0x38, 0x03},
       {0x38, 0x03, 0x20, 0x09}},
      {"a newer server's field is kept", Pb::Fight_PlayEffect::default_instance(), {0x08, 0x05, 0xA0, 0x01, 0x2A},
       {0x08, 0x05, 0xA0, 0x01, 0x2A}},
      {"isWin 2 stays 2", Pb::WorldBattle_BattleFinish::default_instance(), {0x30, 0x02}, {0x30, 0x02}},
      {"present but empty moveSpeed stays present", Pb::Fight_PlayEffect::default_instance(), {0x52, 0x00},
       {0x52, 0x00}},
      {"boss counts only under field 4", Pb::RoadHall_SingleBossCountChanged_Notify::default_instance(),
       {0x0A, 0x04, 0x08, 0x01, 0x10, 0x02, 0x22, 0x04, 0x08, 0x03, 0x10, 0x04},
       {0x22, 0x04, 0x08, 0x03, 0x10, 0x04, 0x0A, 0x04, 0x08, 0x01, 0x10, 0x02}},
      {"unpacked killer ids read like packed", Pb::RoadHallGlobalKillRecord::default_instance(),
       {0x10, 0x05, 0x10, 0x06}, {0x12, 0x02, 0x05, 0x06}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sent(*ParseAs(c.type, c.wire)), c.rewritten) << c.name;

  const auto effect = ParseAs(Pb::Fight_PlayEffect::default_instance(), {0x52, 0x00});
  // 0x52 0x00 is field 10 with length 0. An empty submessage still counts as present, unlike
  // accSpeed, which was not on the wire at all.
  EXPECT_TRUE(static_cast<const Pb::Fight_PlayEffect&>(*effect).has_movespeed());
  EXPECT_FALSE(static_cast<const Pb::Fight_PlayEffect&>(*effect).has_accspeed());
  const auto finish = ParseAs(Pb::WorldBattle_BattleFinish::default_instance(), {0x30, 0x02});
  EXPECT_EQ(static_cast<const Pb::WorldBattle_BattleFinish&>(*finish).iswin(), 2);
  const auto counts = ParseAs(Pb::RoadHall_SingleBossCountChanged_Notify::default_instance(),
                              {0x0A, 0x04, 0x08, 0x01, 0x10, 0x02, 0x22, 0x04, 0x08, 0x03, 0x10, 0x04});
  const auto& countMap = static_cast<const Pb::RoadHall_SingleBossCountChanged_Notify&>(*counts).singlebosscount();
  // The wire holds an entry 1 -> 2 under field 1 and an entry 3 -> 4 under field 4. Only the
  // second reaches the map; the first stays among the unknown fields.
  EXPECT_EQ(countMap.size(), 1u);
  EXPECT_EQ(countMap.at(3), 4);

  // The unknown field takes part in equality.
  const auto a = ParseAs(Pb::Fight_PlayEffect::default_instance(), {0x08, 0x05, 0xA0, 0x01, 0x2A});
  // 0xA0 0x01 is the tag 160, that is field 20 as a varint. The messages agree on field 1, but a
  // carries 42 in field 20, b carries 43 and c has no such field.
  const auto b = ParseAs(Pb::Fight_PlayEffect::default_instance(), {0x08, 0x05, 0xA0, 0x01, 0x2B});
  const auto c = ParseAs(Pb::Fight_PlayEffect::default_instance(), {0x08, 0x05});
  EXPECT_FALSE(PbMessage::Equals(*a, *b));
  EXPECT_FALSE(PbMessage::Equals(*a, *c));
  // Equality must also survive a write and a second read, which it would not if the unknown field
  // were dropped on the way.
  EXPECT_TRUE(PbMessage::Equals(*a, *ParseAs(Pb::Fight_PlayEffect::default_instance(), Sent(*a))));
}

TEST(BattleFamiliesTest, FieldNumbersKeepTheirGaps) {
  struct Case {
    const google::protobuf::Descriptor* type;
    std::set<int> missing;  // below the highest number
  };
  for (const Case& c : {Case{Pb::Battle_UnitData::descriptor(), {13}}, Case{Pb::Fight_BuffUpdate::descriptor(), {4}},
                        Case{Pb::BattleStartedExtraData_CommonBoss::descriptor(), {1}},
                        Case{Pb::WorldBattle_Pet_Capture::descriptor(), {4}},
                        Case{Pb::Fb_Finished_Notify::descriptor(), {1, 2}},
                        Case{Pb::UserRoadHallData::descriptor(), {5}},
                        Case{Pb::Map_Rob_AirDrop_Response::descriptor(), {1}},
                        Case{Pb::RoadHall_SingleBossCountChanged_Notify::descriptor(), {1, 2, 3}}}) {
    // The highest number comes from the schema itself, so the check covers gaps below the last
    // field only. Removing the last field would lower the limit and go unnoticed here.
    int highest = 0;
    for (int i = 0; i < c.type->field_count(); ++i) highest = std::max(highest, c.type->field(i)->number());
    // The comparison works both ways: a listed number must be unused and every other number must
    // be in use. With {1, 2} missing, for example, the first field has to be number 3.
    for (int n = 1; n <= highest; ++n)
      EXPECT_EQ(c.type->FindFieldByNumber(n) == nullptr, c.missing.count(n) == 1) << c.type->full_name() << " " << n;
  }
  // The same field name has a different number in the two buff messages, so their bytes cannot be
  // read with each other's class.
  EXPECT_EQ(Pb::Fight_BuffAdd::descriptor()->FindFieldByName("effectId")->number(), 8);
  EXPECT_EQ(Pb::Fight_BuffUpdate::descriptor()->FindFieldByName("effectId")->number(), 7);
}

TEST(BattleFamiliesTest, EmptyRequestsAreZeroByteBodiesAndTheSurrenderIsAHeader) {
  namespace M = PbID::Message;
  for (PbID::MessageId id : {M::CommonBossExitMap, M::FbExit, M::RoadHallGetInfos, M::RoadHallGetGlobalBossKillRecord,
               M::StartChallengeLightHouse, M::GetLightHousePageData, M::GetLightHouseRank, M::WorldBossGetInfos}) {
    const auto* pairing = PbPairing::Find(PbID::ToUInt(id), PbPairing::Direction::Up);
    ASSERT_NE(pairing, nullptr);
    // These requests do have a message class, one that happens to write nothing. The surrender
    // below differs, as its table entry has no class at all.
    ASSERT_NE(pairing->prototype, nullptr);
    auto packet = Net::NetPacket::NewPBPacket(id, *pairing->prototype);
    packet->Pack();
    // 14 bytes is the size of the header alone, the same as the bare packet at the end of this
    // test.
    EXPECT_EQ(packet->Bytes().size(), 14u) << PbID::ToUInt(id);
  }
  const auto* surrender = PbPairing::Find(1020004, PbPairing::Direction::Up);
  ASSERT_NE(surrender, nullptr);
  EXPECT_EQ(surrender->prototype, nullptr);
  Net::NetPacket bare(PbID::Message::BattleSurrender);
  bare.Pack();
  // The id sits at offsets 6 to 9, low byte first: 0x64 0x90 0x0F 0x00 is 0x000F9064, which is
  // 1020004.
  EXPECT_THAT(ToBytes(bare.Bytes()), ElementsAre(0, 0, 0, 0, 1, 0, 0x64, 0x90, 0x0F, 0, 0, 0, 0, 0));
}

TEST(BattleFamiliesTest, PairingTableNamesTheClassOfEachDirection) {
  struct Case {
    uint32_t id;
    PbPairing::Direction direction;
    const char* type;  // nullptr: header only
  };
  using D = PbPairing::Direction;
  // Direction is part of the key: 1020007 is Battle_Connect going up and Battle_Connect_Response
  // coming down. Different ids may also share a class, as 1020214 and 1020239 do.
  for (const Case& c : {Case{1020001, D::Up, "Pb.Battle_Login"}, Case{1020001, D::Down, "Pb.Battle_Info"},
                        Case{1020007, D::Up, "Pb.Battle_Connect"}, Case{1020007, D::Down, "Pb.Battle_Connect_Response"},
                        Case{1020304, D::Up, "Pb.Battle_PetCapture_Leave"},
                        Case{1020304, D::Down, "Pb.Battle_PetCapture_Leave_Notify"},
                        Case{1020214, D::Down, "Pb.Fight_PlayEffect"}, Case{1020239, D::Down, "Pb.Fight_PlayEffect"},
                        Case{70801, D::Up, "Pb.NpcChallenge"}, Case{1020004, D::Up, nullptr},
                        Case{1020003, D::Down, nullptr}, Case{2010101, D::Down, "Pb.WorldMap_UserEnterResponse"}}) {
    const auto* pairing = PbPairing::Find(c.id, c.direction);
    ASSERT_NE(pairing, nullptr) << c.id;
    // For a header-only message the entry exists and its prototype is null. That is a different
    // answer from an id without an entry, for which Find itself returns null.
    if (c.type == nullptr)
      EXPECT_EQ(pairing->prototype, nullptr) << c.id;
    else
      EXPECT_EQ(pairing->prototype->GetDescriptor()->full_name(), c.type) << c.id;
  }
  EXPECT_EQ(PbPairing::Find(1020212, D::Down), nullptr);
  // 0xFF announces another byte that never comes, so the body cannot be parsed. Decode reports
  // that with null and does not throw, unlike FrameDecoder.
  EXPECT_EQ(PbPairing::Decode(1020007, D::Down, std::vector<uint8_t>{0xFF}), nullptr);

  // Sorted, each (id, direction) once, every id in the id table.
  const auto all = PbPairing::All();
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_NE(PbID::FindEntry(PbID::ToUInt(all[i].id)), nullptr);
    if (i > 0) {
      // A strict less-than between neighbours proves sorting and uniqueness together, because a
      // repeated pair would compare equal and fail. Ids are compared first, and direction decides
      // between equal ids.
      EXPECT_TRUE(std::make_pair(PbID::ToUInt(all[i - 1].id), all[i - 1].direction) <
                  std::make_pair(PbID::ToUInt(all[i].id), all[i].direction));
    }
  }

  // 2010000 and 2029999 are tested here and their outer neighbours 2009999 and 2030000 below,
  // which pins both ends of that range. 150008 and 150007 do the same for a single id.
  for (uint32_t id : {2010000u, 2015000u, 2029999u, 1020002u, 1020306u, 150008u, 270015u, 1010105u})
    EXPECT_TRUE(PbPairing::NeverExchanged(id)) << id;
  for (uint32_t id : {2009999u, 2030000u, 1020212u, 1020007u, 150007u, 2050000u})
    EXPECT_FALSE(PbPairing::NeverExchanged(id)) << id;
}

TEST(BattleFamiliesTest, TracesNeverShowTokensOrPasswords) {
  // An unusual text, so that finding it in a trace can only mean that a masked field leaked.
  const std::string canary = "CANARY-7f3a9";
  Pb::Battle_Started_Notify started;
  started.set_server("127.0.0.1:9200");
  started.set_battletype(2);
  started.set_token(canary);
  Pb::Battle_Connect connect;
  connect.set_battleid(88);
  connect.set_token(canary);
  Pb::Battle_Login login;
  login.set_userid(10001);
  login.set_token(canary);
  Pb::MapBattlerServer_Login server;
  server.set_pwd(canary);
  Pb::WorldBattle_CreateBattle create;
  // This token lies inside an element of a repeated field, so masking has to reach nested messages
  // as well.
  create.add_attunits()->set_token(canary);

  struct Case {
    uint32_t id;
    PbPairing::Direction direction;
    const google::protobuf::Message& message;
  };
  using D = PbPairing::Direction;
  for (const Case& c : {Case{100003, D::Down, started}, Case{1020007, D::Up, connect}, Case{1020001, D::Up, login},
                        Case{2020101, D::Up, create}}) {
    // Describe receives bytes and not the message, so the id and direction in the table must match
    // the class that was serialized.
    const std::string trace = PbTrace::Describe(c.id, c.direction, 0, Sent(c.message));
    EXPECT_EQ(trace.find(canary), std::string::npos) << trace;
    // The absence of the canary alone would also hold for an empty trace or one that prints only a
    // byte count. Finding the masked token shows that the body was decoded and the field hidden.
    EXPECT_NE(trace.find("token: ***"), std::string::npos) << trace;
  }
  // Checked apart from the loop because the hidden field is pwd here, and the loop looks for a
  // masked token.
  const std::string text = PbTrace::ToText(server);
  EXPECT_EQ(text.find(canary), std::string::npos);
  EXPECT_EQ(PbTrace::ToText(started), "Battle_Started_Notify { server: \"127.0.0.1:9200\" battleType: 2 token: *** }");
  // A header-only message shows its name, its id and the non-zero error code.
  EXPECT_EQ(PbTrace::Describe(1020004, D::Up, 3, {}), "BattleSurrender(1020004) err=3");
  // Without a pairing entry there is no class to decode with, so the trace gives the number of
  // bytes and not their contents.
  EXPECT_EQ(PbTrace::Describe(1020212, D::Down, 0, std::vector<uint8_t>{1, 2}), "BattleTarget(1020212) <2 bytes>");
}

TEST(BattleFamiliesTest, FrameDecoderDecodesFrameAfterFrameAndGrowsToTheLargest) {
  Net::FrameDecoder<Pb::Battle_UnitCreate> decoder(64);
  Pb::Battle_UnitCreate big;
  // Each name alone takes 32 bytes with its tag and length, so 40 units exceed 1280 bytes, far
  // more than the initial 64.
  for (int i = 0; i < 40; ++i) {
    auto* unit = big.add_units();
    unit->set_id(i + 1);
    unit->set_name(std::string(30, 'n'));
    unit->mutable_pos()->set_x(static_cast<float>(i));
  }
  Pb::Battle_UnitCreate small;
  small.add_units()->set_id(9);
  const Bytes bigBytes = Sent(big);
  const Bytes smallBytes = Sent(small);

  // Each result is compared within the same statement, so the test does not depend on a decoded
  // message outliving the next Decode call.
  EXPECT_TRUE(PbMessage::Equals(decoder.Decode(bigBytes), big));
  EXPECT_TRUE(PbMessage::Equals(decoder.Decode(smallBytes), small));  // the arena grew for the big frame
  EXPECT_GT(decoder.blockSize(), bigBytes.size());
  const size_t grown = decoder.blockSize();
  // The big frame is decoded twice more, to show that the grown block is reused and that memory
  // does not add up from frame to frame.
  EXPECT_TRUE(PbMessage::Equals(decoder.Decode(bigBytes), big));
  EXPECT_TRUE(PbMessage::Equals(decoder.Decode(bigBytes), big));
  EXPECT_EQ(decoder.blockSize(), grown);  // no further growth once it fits
  // An empty body must give a message without units, with nothing left over from the big frame
  // before it.
  EXPECT_TRUE(PbMessage::Equals(decoder.Decode(Bytes{}), Pb::Battle_UnitCreate()));
  // 0x0A opens field 1 and promises 5 bytes, but none follow, so the parse throws. The next line
  // then checks that the failed frame has not spoiled the decoder.
  EXPECT_THROW(decoder.Decode(Bytes{0x0A, 0x05}), PbMessage::InvalidProtocolBufferException);
  EXPECT_TRUE(PbMessage::Equals(decoder.Decode(smallBytes), small));  // still usable
}
