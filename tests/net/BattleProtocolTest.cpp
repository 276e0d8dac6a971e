// The battle and world protocol against the client's network layer: the
// decoders of messages carried in bytes, ids that reach no handler, map
// entries read in wire order, and traces that keep the battle token out of
// the log.

#include <gtest/gtest.h>

#include "fixtures/gameserver/BattleFrames.h"
#include "net/NestedDecode.h"
#include "net/NetTestSupport.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbMessage.h"
#include "protocol/PbTrace.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/BossIds.h"
#include "qz/Logger.h"

namespace {

using fixtures::GameServer;

// Adds the logger to the network fixture and then clears the log, so that lines written during
// setup don't enter the counts the tests make.
class BattleProtocolTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Qz::Logger::Init();
    log->Clear();
  }
};

// Runs each decoder on three payloads: a good one gives an equal message, an empty one gives a
// message at its defaults, and a damaged one gives none and logs one line naming the field.
TEST_F(BattleProtocolTest, NestedDecodersGiveTheValueDefaultsOrNoneWithOneLine) {
  Pb::UserBaseInfo defender;
  defender.set_roleid(77);
  defender.set_nick("守");
  Pb::Battle_DefUnits_Info defUnits;
  *defUnits.add_userinfo() = defender;
  Pb::BattleGroundStateData_Process process;
  process.set_isstarted(true);
  process.set_now(123456);
  process.mutable_fightskills()->set_nowpp(4);
  Pb::BattleGroundStateData_PetCapture capture;
  capture.mutable_course()->set_endtime(30);
  Pb::PyratsItem treasure;
  treasure.set_mapid(1001);
  Pb::WorldBoss_OpenData open;
  open.mutable_bossdata()->set_bossid(8);
  Pb::WorldBoss_CloseData close;
  close.set_bossid(8);
  Pb::Fb_Enter goal;
  goal.set_fbid(301);

  const std::string garbage = "\x0A\x05\x01";  // a field longer than the bytes
  using Decoded = std::unique_ptr<google::protobuf::Message>;
  // The decoders return optionals of different message types. This turns each into a pointer to
  // the common base, null for none, so that one table and one loop can serve them all.
  auto wrap = [](auto value) -> Decoded {
    if (!value) return nullptr;
    return std::make_unique<typename decltype(value)::value_type>(*value);
  };
  // `good` is a reference to one of the messages built above, so those must outlive the table.
  struct Case {
    const char* field;  // named by the log line
    std::function<Decoded(const std::string&)> decode;
    const google::protobuf::Message& good;
  };
  const std::vector<Case> cases = {
      {"Battle_Connect_Response.extraData",
       [&](const std::string& b) {
         Pb::Battle_Connect_Response r;
         r.set_extradata(b);
         return wrap(Net::DecodeDefUnits(r));
       },
       defUnits},
      {"BattleGroundStateData.extraData",
       [&](const std::string& b) {
         Pb::BattleGroundStateData s;
         // The process decoder answers in state 1 and the pet capture decoder in state 3, so each
         // wrapper sets its state before adding the payload.
         s.set_state(1);
         s.set_extradata(b);
         return wrap(Net::DecodeProcess(s));
       },
       process},
      {"BattleGroundStateData.extraData",
       [&](const std::string& b) {
         Pb::BattleGroundStateData s;
         s.set_state(3);
         s.set_extradata(b);
         return wrap(Net::DecodePetCapture(s));
       },
       capture},
      {"Item.dataEx",
       [&](const std::string& b) {
         Pb::Item item;
         item.set_dataex(b);
         return wrap(Net::DecodePyratsItem(item));
       },
       treasure},
      {"Activity_Open_Notify.data", [&](const std::string& b) { return wrap(Net::DecodeWorldBossOpen(b)); }, open},
      {"Activity_Closed_Notify.data", [&](const std::string& b) { return wrap(Net::DecodeWorldBossClose(b)); }, close},
      {"ChatAttach.extraData",
       [&](const std::string& b) {
         Pb::ChatAttach attach;
         attach.set_extradata(b);
         return wrap(Net::DecodeFbEnter(attach));
       },
       goal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Cleared for each case, so the single line expected at the end can only come from the damaged
    // payload of this one.
    log->Clear();
    const Decoded value = c.decode(c.good.SerializeAsString());
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(PbMessage::Equals(*value, c.good));
    // Zero bytes are a valid protobuf encoding in which no field is set, so this must decode to a
    // message and not count as a failure.
    const Decoded empty = c.decode("");  // every field at its default
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->ByteSizeLong(), 0u);
    EXPECT_TRUE(log->Lines().empty());
    Decoded none;
    EXPECT_NO_THROW(none = c.decode(garbage));
    EXPECT_EQ(none, nullptr);
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(log->Contains(c.field));
  }

  // The empty process record is a running battle at its defaults; another
  // state gives none and says nothing.
  Pb::BattleGroundStateData state;
  state.set_state(1);
  // No payload was set here at all, and state 1 alone is enough to get a record.
  ASSERT_TRUE(Net::DecodeProcess(state));
  EXPECT_FALSE(Net::DecodeProcess(state)->has_fightskills());
  log->Clear();
  state.set_state(2);
  // The bytes are a valid process record, so it is state 2 that makes both decoders return none.
  // That is an ordinary outcome, unlike damaged bytes, and so leaves the log empty.
  state.set_extradata(process.SerializeAsString());
  EXPECT_FALSE(Net::DecodeProcess(state));
  EXPECT_FALSE(Net::DecodePetCapture(state));
  EXPECT_TRUE(log->Lines().empty());
}

// Sends packets with ids that have no handler, followed by known ones on the same connection. The
// known ones must still arrive, with their map entries in the order they were written.
TEST_F(BattleProtocolTest, UnexchangedIdsReachNoHandlerAndEntriesArriveInWireOrder) {
  auto battle = MakeClient(ClientType::Battle);
  ConnectAndWait(*battle, ClientType::Battle);
  std::vector<std::pair<int64_t, std::string>> combo;
  std::vector<int64_t> attrUnits;
  std::vector<int32_t> attrKeys;
  std::vector<uint32_t> other;
  bool prepared = false;
  // A protobuf map promises no iteration order, so the entries are read through `ToOrderedPairs`,
  // which gives them as they came on the wire.
  Net::NetClient::PacketHandler onCombo([&](const std::shared_ptr<Net::NetPacket>& p) {
    const auto notice = p->DecodePB<Pb::Battle_ComboSkillNotify>();
    for (const auto& [unit, skill] : ExtendPB::ToOrderedPairs(notice.unitandskill())) combo.emplace_back(unit, skill);
  });
  Net::NetClient::PacketHandler onAttrs([&](const std::shared_ptr<Net::NetPacket>& p) {
    // The attributes form a map inside a map, and the order matters at both levels: the units
    // first, then the keys within each unit.
    for (const auto& [unit, info] : ExtendPB::ToOrderedPairs(p->DecodePB<Pb::Fight_UnitAttrsChange>().unitattr())) {
      attrUnits.push_back(unit);
      for (const auto& [key, value] : ExtendPB::ToOrderedPairs(info.attrs())) attrKeys.push_back(key);
    }
  });
  // `BattlePrepare` is sent last and serves as the end marker: once its handler has run, the
  // packets sent before it have been dealt with, and the checks below can rely on that.
  Net::NetClient::PacketHandler onPrepare([&](const std::shared_ptr<Net::NetPacket>&) { prepared = true; });
  Net::NetClient::PacketHandler catchAll([&](const std::shared_ptr<Net::NetPacket>& p) { other.push_back(p->m_opcode); });
  battle->RegisiterPacketHandler(PbID::ToUInt(PbID::Message::BattleTriggerCombeSkill), onCombo);
  battle->RegisiterPacketHandler(PbID::ToUInt(PbID::Message::BattleUnitAttrChange), onAttrs);
  battle->RegisiterPacketHandler(PbID::ToUInt(PbID::Message::BattlePrepare), onPrepare);
  battle->RegisiterPacketHandler(2015001, catchAll);  // a neighbour of the id sent, to show nothing leaks

  // The id 2015000 is sent both with and without a body, and 1020212 with one, so neither the
  // presence of a body nor its content decides whether a packet is dropped.
  server.Send(ClientType::Battle, 2015000, std::vector<uint8_t>{0x08, 0x01});
  server.Send(ClientType::Battle, 1020212, std::vector<uint8_t>{0x08, 0x02, 0x12, 0x01, 0x05});
  server.Send(ClientType::Battle, 2015000);
  server.SendMessage(ClientType::Battle, PbID::Message::BattleTriggerCombeSkill, fixtures::BattleFrames::Combo());
  server.SendMessage(ClientType::Battle, PbID::Message::BattleUnitAttrChange, fixtures::BattleFrames::AttrChange());
  server.Send(ClientType::Battle, PbID::ToUInt(PbID::Message::BattlePrepare));
  ASSERT_TRUE(PumpUntil(*battle, [&] { return prepared; }));

  // Unknown ids must not cost the player the connection.
  EXPECT_TRUE(battle->connected());
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(log->Count("2015000"), 0u) << "dropped without a log line";
  EXPECT_EQ(log->Count("1020212"), 0u);
  // 30, 10, 20 is neither rising nor falling, so a sorted map would fail here, as it would for 7,
  // 2 and for 39, 2, 42.
  EXPECT_EQ(combo, (std::vector<std::pair<int64_t, std::string>>{{30, "s30"}, {10, "s10"}, {20, "s20"}}));
  EXPECT_EQ(attrUnits, (std::vector<int64_t>{7, 2}));
  EXPECT_EQ(attrKeys, (std::vector<int32_t>{39, 2, 42}));

  // A reward map of the game connection keeps its order too.
  auto game = MakeClient(ClientType::Game);
  ConnectAndWait(*game, ClientType::Game);
  std::vector<int32_t> items;
  Net::NetClient::PacketHandler onReward([&](const std::shared_ptr<Net::NetPacket>& p) {
    for (const auto& [item, count] : ExtendPB::ToOrderedPairs(p->DecodePB<Pb::CommonBoss_BattleFinished_Notify>().items()))
      items.push_back(item);
  });
  game->RegisiterPacketHandler(PbID::ToUInt(PbID::Message::CommonBossBattleFinished), onReward);
  server.SendMessage(ClientType::Game, PbID::Message::CommonBossBattleFinished, fixtures::BattleFrames::BossReward());
  // Waiting for the first item is enough, since the handler adds the whole list within one call.
  ASSERT_TRUE(PumpUntil(*game, [&] { return !items.empty(); }));
  EXPECT_EQ(items, (std::vector<int32_t>{9, 3, 5}));
}

// Traces the token's whole way, down to the client in the start notice and back up in two
// requests, and checks that the log masks it while the packets keep it.
TEST_F(BattleProtocolTest, TheBattleTokenIsInNoTraceLine) {
  // A text that occurs nowhere else, so finding it in a log line can only mean that the token got
  // there.
  const std::string canary = "CANARY-e41b";
  auto game = MakeClient(ClientType::Game);
  auto battle = MakeClient(ClientType::Battle);
  ConnectAndWait(*game, ClientType::Game);
  ConnectAndWait(*battle, ClientType::Battle);
  battle->authenticated = true;

  // Everything the client receives is traced, decoded.
  bool started = false;
  // Logs the packet through `PbTrace::Describe` as a received one. The sent packets further down
  // go through the same function with the direction `Up`.
  Net::NetClient::PacketHandler trace([&](const std::shared_ptr<Net::NetPacket>& p) {
    Qz::Logger::Log(PbTrace::Describe(p->m_opcode, PbPairing::Direction::Down, p->m_errcode, p->Body()));
    started = true;
  });
  game->RegisiterPacketHandler(PbID::ToUInt(PbID::Message::BattleStarted), trace);
  Pb::Battle_Started_Notify notice;
  notice.set_server("127.0.0.1:" + std::to_string(server.port(ClientType::Battle)));
  notice.set_battletype(2);
  notice.set_battlegroundid(9001);
  notice.set_token(canary);
  server.SendMessage(ClientType::Game, PbID::Message::BattleStarted, notice);
  ASSERT_TRUE(PumpUntil(*game, [&] { return started; }));

  // The client answers on the battle connection with the token; the fake
  // server's recording is traced the same way.
  Pb::Battle_Connect connect;
  connect.set_battleid(9001);
  connect.set_userid(10001);
  connect.set_token(canary);
  Pb::Battle_Login login;
  login.set_battleid(9001);
  login.set_userid(10001);
  login.set_token(canary);
  battle->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleConnect, connect));
  battle->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleLoaded, login));
  // Both packets have to be in the recording before the loop below copies it to the log, or a
  // trace would be missing from the counts.
  ASSERT_TRUE(WaitFor([&] { return server.Received(ClientType::Battle).size() >= 2; }));
  for (const GameServer::Packet& p : server.Received(ClientType::Battle))
    Qz::Logger::Log(PbTrace::Describe(p.id, PbPairing::Direction::Up, p.errcode, p.body));
  const auto logins = server.ReceivedAs<Pb::Battle_Login>(ClientType::Battle, PbID::Message::BattleLoaded);
  // Checks the real packet as well: masking belongs to the trace, and a masked token on the wire
  // would be useless to the server.
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].token(), canary);  // the wire carries it unchanged
  // Here the server's own lookup by id picks the message type, which confirms that the recorded
  // packet is the connect request.
  const auto decoded = server.ReceivedMessages(ClientType::Battle, PbID::ToUInt(PbID::Message::BattleConnect));
  ASSERT_EQ(decoded.size(), 1u);
  ASSERT_NE(decoded[0], nullptr);
  EXPECT_EQ(decoded[0]->GetDescriptor()->name(), "Battle_Connect");

  // One masked token for each of the start notice, the connect request and the login.
  EXPECT_EQ(log->Count("token: ***"), 3u);
  // These names show that the three packets were traced and recognised. Without them, the search
  // below would also pass on an empty log.
  EXPECT_TRUE(log->Contains("BattleStarted(100003)"));
  EXPECT_TRUE(log->Contains("BattleConnect(1020007)"));
  EXPECT_TRUE(log->Contains("BattleLoaded(1020001)"));
  // Goes through the complete log, so lines written by other code during the test are searched as
  // well.
  for (const auto& line : log->Lines()) EXPECT_EQ(line.text.find(canary), std::string::npos) << line.text;
}

}  // namespace
