// The test commands on a real game connection, and the tracking and gift-code records against the loopback web
// back-end.

#include <gmock/gmock.h>

#include <locale>

#include "ItemsFixture.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/webapi/InnerApiRequest.h"
#include "engine/web/WebRequest.h"
#include "engine/platform/SystemInfo.h"
#include "fixtures/http/WebBackend.h"
#include "net/ClientNetManager.h"
#include "protocol/PbID.h"
#include "protocol/common/test.pb.h"
#include "protocol/ids/CommonIds.h"
#include "qz/Format.h"
#include "qz/ToolsInner.h"

namespace itemstest {
namespace {

class GateTest : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterGame());
  }
  static void SendOnGame(std::shared_ptr<Net::NetPacket> packet) {
    ClientNetManager::Singleton().GetClient(ClientType::Game)->SendPacket(packet);
  }
};

TEST_F(GateTest, TestCommandsLeaveAsAnyRequestDoes) {
  const uint32_t airDrop = PbID::ToUInt(PbID::Message::TestRefreshAirDrop);
  const uint32_t campFight = PbID::ToUInt(PbID::Message::TestForceRefreshCampBattle);
  SendOnGame(Net::NetPacket::NewPBPacket(airDrop, Pb::Test_RefreshAirDrop()));
  // The camp-fight shortcut sends its id without a message.
  SendOnGame(Net::NetPacket::NewPBPacket(campFight, static_cast<const google::protobuf::Message*>(nullptr)));
  SendOnGame(Net::NetPacket::NewPBPacket(campFight, Pb::Test_ForceRefreshCampBattle()));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, campFight) == 2; }));
  EXPECT_EQ(SentCount(ClientType::Game, airDrop), 1u);
  std::vector<fixtures::GameServer::Packet> camp;
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == campFight || packet.id == airDrop) camp.push_back(packet);
  ASSERT_EQ(camp.size(), 3u);
  EXPECT_EQ(camp[0].bodyLength, 0);
  auto frame = [](const fixtures::GameServer::Packet& p) {
    return fixtures::GameServer::Frame(p.id, p.body, p.errcode, p.version);
  };
  EXPECT_EQ(frame(camp[1]), frame(camp[2]));
  EXPECT_EQ(camp[1].bodyLength, 0);
}

// A number format with a comma as the decimal point.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class WebRecordsTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    backend_ = std::make_unique<fixtures::WebBackend>();
    backend_->SetAnswer(InnerApiRequest::kPath, fixtures::ScriptedAnswer(200, "{}"));
    ASSERT_TRUE(ServerAddresses::SetWebBackend(backend_->baseUrl()));
  }
  void TearDown() override {
    std::locale::global(std::locale::classic());
    backend_.reset();
    SamplePackageFixture::TearDown();
  }
  std::unique_ptr<fixtures::WebBackend> backend_;
};

// The time stamp is written in the client's own number format, whatever
// number format the process's locale has.
TEST_F(WebRecordsTest, TrackingPostsOneBodyPerEventWithTheStampInTheClientsNumberFormat) {
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  InnerApiRequest::Send("EnterMap");
  InnerApiRequest::Send("a|b");
  ASSERT_TRUE(StepUntil([&] { return backend_->PostsTo(InnerApiRequest::kPath).size() == 2; }, 600));
  // Two requests in flight together may arrive in either order.
  auto posts = backend_->PostsTo(InnerApiRequest::kPath);
  if (posts[0].body.find("EnterMap") == std::string::npos) std::swap(posts[0], posts[1]);
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/json;charset=UTF-8");
  const std::string device = engine::SystemInfo::deviceUniqueIdentifier();
  for (size_t i = 0; i < posts.size(); ++i) {
    const std::string event = i == 0 ? "EnterMap" : "a|b";
    SCOPED_TRACE(event);
    const std::string& body = posts[i].body;
    const std::string prefix = R"({"Typename":"playerEvent","Content":")";
    ASSERT_EQ(body.rfind(prefix, 0), 0u) << body;
    const std::string stamp = body.substr(prefix.size(), body.find('|') - prefix.size());
    EXPECT_EQ(stamp, Qz::ToString(Qz::ToolsInner::ParseDouble(stamp), "G15"));
    EXPECT_NE(stamp.find('.'), std::string::npos) << stamp;
    // Byte for byte: the time stamp, four empty fields, the platform, the
    // event unchanged and the device.
    EXPECT_EQ(body, prefix + stamp + "|||||Android|" + event + "|" + device + "\"}");
  }
  EXPECT_THAT(InnerApiRequest::eventData, ::testing::ElementsAre(::testing::_, "", "", "", "", "Android", "a|b", device));
  for (const double seconds : {1767000000.125, 1767000000.0, 0.000015, 1e20}) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(InnerApiRequest::FormatSeconds(seconds), Qz::ToString(seconds, "G15"));
  }
  EXPECT_EQ(InnerApiRequest::FormatSeconds(1767000000.125), "1767000000.125");
  EXPECT_EQ(InnerApiRequest::FormatSeconds(1767000000.0), "1767000000");
  EXPECT_EQ(InnerApiRequest::FormatSeconds(0.000015), "1.5E-05");
}

// Fire and forget, with no time-out of its own: a back-end that does not
// answer keeps the post waiting however long the game runs.
TEST_F(WebRecordsTest, ATrackingPostToAStalledBackEndKeepsWaiting) {
  backend_->SetDelay(std::chrono::seconds(60));
  InnerApiRequest::Send("EnterMap");
  ASSERT_TRUE(StepUntil([&] { return backend_->PostsTo(InnerApiRequest::kPath).size() == 1; }, 600));
  StepFrames(60, 0.5);
  EXPECT_EQ(engine::WebRequest::ActiveCount(), 1u);
  backend_->Stop();
}

TEST_F(WebRecordsTest, GiftCodeRecordsWriteTheirKeysInOrderAndReadTheAnswer) {
  InfoPost post;
  post.gift_key = "CODE-1";
  post.server_id = "7";
  post.player_id = "42";
  EXPECT_EQ(post.ToJson(), R"({"gift_key":"CODE-1","server_id":"7","player_id":"42"})");
  InfoGet answer;
  ASSERT_TRUE(InfoGet::FromJson(R"({"code":-3,"message":"used"})", answer));
  EXPECT_EQ(answer.code, -3);
  EXPECT_EQ(answer.message, "used");
  EXPECT_FALSE(InfoGet::FromJson("not json", answer));
  EXPECT_EQ(answer.code, -3);
}

}  // namespace
}  // namespace itemstest
