// DecodePB fed arbitrary bodies. The first input byte picks a message type
// of the protocol, the rest is the body.
//
// Garbage must be rejected with InvalidProtocolBufferException and nothing
// else. Whatever parses must re-encode stably: parse, encode, parse, encode
// gives the same bytes twice and two equal messages; sending it works, its
// trace and the text of the body are well-formed UTF-8.

#include "protocol/ExtendPB.h"
#include "protocol/NetPacket.h"
#include "protocol/PbMessage.h"
#include "protocol/PbTrace.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/battle/battle_server.pb.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "protocol/worldbattle/world_battle.pb.h"
#include "protocol/worldmap/world_map.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/common/item.pb.h"
#include "protocol/common/mount.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/common/test.pb.h"
#include "protocol/common/title.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every message type (map entries aside) of the files these types are declared in and of the
// files those import.
std::vector<const google::protobuf::Message*> AllPrototypes() {
  std::vector<const google::protobuf::FileDescriptor*> files;
  std::set<const google::protobuf::FileDescriptor*> seen;
  auto addFile = [&](auto& self, const google::protobuf::FileDescriptor* file) -> void {
    if (!seen.insert(file).second) return;
    files.push_back(file);
    for (int i = 0; i < file->dependency_count(); ++i) self(self, file->dependency(i));
  };
  for (const auto* d : {Pb::Login::descriptor(), Pb::FashionDress_Dye::descriptor(), Pb::UseItem::descriptor(),
                        Pb::MountFoster::descriptor(), Pb::CurrencyChange_Notify::descriptor(),
                        Pb::Test::descriptor(), Pb::Title_Adorn::descriptor(), Pb::Battle_Connect::descriptor(),
                        Pb::Fight_PlayEffect::descriptor(), Pb::NpcChallenge::descriptor(),
                        Pb::MapBattlerServer_Login::descriptor(), Pb::CommonBoss_EnterMap::descriptor(),
                        Pb::Fb_Exit::descriptor(), Pb::OnLIghtHouseBattleFinish::descriptor(),
                        Pb::RoadHall_GetInfos::descriptor(), Pb::WorldBattle_BattleFinish::descriptor(),
                        Pb::WorldMap_UserEnter::descriptor(), Pb::Map_CommonBossMapInfo_Notify::descriptor(),
                        Pb::PyratsOpen::descriptor(), Pb::PyratsMineExdata::descriptor()})
    addFile(addFile, d->file());

  std::vector<const google::protobuf::Message*> prototypes;
  auto addType = [&](auto& self, const google::protobuf::Descriptor* d) -> void {
    if (d->options().map_entry()) return;  // parts of map fields, never messages of their own
    prototypes.push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(d));
    for (int i = 0; i < d->nested_type_count(); ++i) self(self, d->nested_type(i));
  };
  for (const auto* file : files)
    for (int i = 0; i < file->message_type_count(); ++i) addType(addType, file->message_type(i));
  return prototypes;
}

bool IsWellFormedUtf8(const std::string& s) { return ExtendPB::ToText(s) == s; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<const google::protobuf::Message*> prototypes = AllPrototypes();
  if (size == 0) return 0;
  const google::protobuf::Message* prototype = prototypes[data[0] % prototypes.size()];
  const std::span<const uint8_t> body(data + 1, size - 1);

  Net::NetPacket packet(1);
  packet.WriteBuffer(body);
  packet.Pack();
  std::unique_ptr<google::protobuf::Message> first(prototype->New());
  try {
    packet.DecodePB(*first);
  } catch (const PbMessage::InvalidProtocolBufferException&) {
    return 0;
  }

  const std::string once = PbMessage::SerializeDeterministic(*first);
  std::unique_ptr<google::protobuf::Message> second(prototype->New());
  PbMessage::ParseInto(*second, once.data(), once.size());
  const std::string twice = PbMessage::SerializeDeterministic(*second);
  Check(once == twice);
  Check(PbMessage::Equals(*first, *second));

  auto sent = Net::NetPacket::NewPBPacket(1, *first);
  sent->Pack();
  std::unique_ptr<google::protobuf::Message> received(prototype->New());
  sent->DecodePB(*received);
  Check(!PbMessage::HasNegativeZero(*received));

  // The trace of whatever parsed is well-formed text.
  Check(IsWellFormedUtf8(PbTrace::ToText(*received)));

  const std::string text = ExtendPB::ToText(std::string(body.begin(), body.end()));
  Check(IsWellFormedUtf8(text));
  return 0;
}
