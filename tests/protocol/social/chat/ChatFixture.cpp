/*
 * Builds the client side of a chat test and gives tests the means to drive and inspect it. SetUp
 * fills the config tables, creates the controllers and puts one recording component under three
 * view names. EnterGame must follow before Deliver is used, because it finds the connection that
 * Deliver pushes to. Server packets then pass through the chat controller to the views, where they
 * are stored as calls or, for fences, only counted. TearDown empties the global config tables
 * again.
 */
#include "ChatFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "model/Friend.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/TableHooks.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace chattest {

void ChatViews::Awake() {
  Receive(NDCChat::kRevChatMsgRequest, &ChatViews::RevChatMsgRequest);
  Receive(NDCChat::kRevChatGetDetailInfo, &ChatViews::RevChatGetDetailInfo);
  Receive(NDCChat::kRecChatHistoryData, &ChatViews::RecChatHistoryData);
}

void ChatViews::RevChatGetDetailInfo(std::any param) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
  // unexpected payload is still recorded below.
  const auto* answer = std::any_cast<Pb::ChatGetDetailInfoResp>(&param);
  if (answer && answer->snapshotid() >= kFenceSnapshot) {
    ++fences;
    return;
  }
  // `answer` points into `param`, so the move has to come after its last use.
  calls.push_back({std::string(NDCChat::kRevChatGetDetailInfo.name), std::move(param)});
}

void ChatFixture::RegisterTypes() {
  NDCChat::Register();
  engine::ComponentRegistry::Register<ChatViews>("ChatViews");
}

// Needs `server_` and `script_` to exist already: the chat script is built on the server, and its
// hook is handed to the account script to run after entering.
void ChatFixture::MakeScripts() {
  chat_ = std::make_unique<fixtures::ChatScript>(*server_);
  script_->SetAfterEnterGame(chat_->AfterEnterGame());
}

void ChatFixture::SetUp() {
  AccountFixture::SetUp();
  // A fatal assertion in the base SetUp returns only from that function, so without this check the
  // code below would run on a half-built fixture.
  if (HasFatalFailure()) return;
  LogInAs("ash", "code");
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([] {
                                   // The friend controller fills it at enter game once it is built.
                                   auto& me = *Model::User::Me;
                                   // Filled only when null, so friend data that is already there
                                   // is kept.
                                   if (!me.m_FriendsData) me.m_FriendsData = std::make_shared<Model::FriendsData>();
                                 }));
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::消息通知_未读私聊消息),
                                 Messenger::Callback<>([this] { ++unreadEvents_; }));
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::Lumbrox活动消息_刷新),
                                 Messenger::Callback<>([this] { ++lumbroxEvents_; }));

  Config::TableHooks::loadAllConfig = true;
  auto item = [](int32_t id, const char* name, int32_t type, int32_t quality) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type = type;
    row->prop_quality = quality;
    row->name = name;
    row->Localization_name = true;
    Config::PropData::PropConfigDic.Set(id, row);
  };
  item(kEquipment, "Claw", 3, 2);
  item(kPetKind, "Pup", 5, 1);
  auto constants = std::make_shared<Config::GameConstant>();
  constants->prop_quality = {"q1", "q2"};
  constants->pet_score2name = {"G0", "G1"};
  constants->pet_score2color = {{"#c0"}, {"#c1"}};
  constants->Family_Name = {"Leader", "Elder"};
  Config::GameConstant::GameConstantConfigDic.Set(1, constants);
  // All templates share the text key -9100, which Texts maps to "templated"; they differ only in
  // id and channel list.
  auto content = [](int64_t id, Config::Array<int32_t> channels) {
    auto row = std::make_shared<Config::MessageContent>();
    row->message_id = static_cast<int32_t>(id);
    row->messageContent = "-9100";
    row->messate_type = std::move(channels);
    Config::MessageContent::MessageContentConfigDic.Set(id, row);
  };
  // kMissingTemplate deliberately gets no row, so looking it up finds nothing.
  content(kOnlySystemTemplate, {7});
  content(kSystemAndWorldTemplate, {7, 4});
  Texts();

  NetDataControllerManager::Singleton().InitModels();
  viewObject_ = engine::SceneObject::Create("ChatViews");
  views_ = viewObject_->AddComponent<ChatViews>();
  Step();
  ASSERT_NE(chat(), nullptr);
  for (std::string_view name :
       {NDCChat::kRevChatMsgRequest.name, NDCChat::kRevChatGetDetailInfo.name, NDCChat::kRecChatHistoryData.name})
    chat()->AddView(std::string(name), viewObject_);
}

// The base is torn down first, while the tables are still filled. The tables are global, so rows
// left here would carry over into the next test.
void ChatFixture::TearDown() {
  AccountFixture::TearDown();
  Model::ChatMessageManager::openHrefWindow = nullptr;
  Config::PropData::PropConfigDic.Clear();
  Config::GameConstant::GameConstantConfigDic.Clear();
  Config::MessageContent::MessageContentConfigDic.Clear();
  Config::TableHooks::loadAllConfig = false;
}

void ChatFixture::EnterGame() {
  ASSERT_NO_FATAL_FAILURE(
      EnterRole(fixtures::AccountScript::Role(kA, "Ash", 12), fixtures::AccountScript::FullUser(kA, "Ash")));
  // The enter-game request came on the newest connection that spoke.
  connection_ = LastGameConnection();
  // `connection_` starts at 0, so a positive number shows that a game connection was found.
  ASSERT_GT(connection_, 0);
  chat_->Seat(connection_, {kA, "Ash"});
  if (!me().m_FriendsData) me().m_FriendsData = std::make_shared<Model::FriendsData>();
  Texts();
}

void ChatFixture::Texts() {
  LocalizationData::LangData.Set("-9100", "templated");
  LocalizationData::LangData.Set("-1005413", "{0}{1}");
  LocalizationData::LangData.Set("-300386", "offline");
}

// The connection count after the connect serves as the new connection's number: with one
// connection open, it waits for 2 and seats the role at 2. Peers must therefore connect one at a
// time. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
std::unique_ptr<fixtures::PeerClient> ChatFixture::Peer(fixtures::ChatScript::Role role) {
  const int before = server_->connectionCount(ClientType::Game);
  auto peer = std::make_unique<fixtures::PeerClient>(server_->port(ClientType::Game));
  EXPECT_TRUE(peer->connected());
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return server_->connectionCount(ClientType::Game) > before; }));
  chat_->Seat(server_->connectionCount(ClientType::Game), std::move(role));
  return peer;
}

void ChatFixture::Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode) {
  ASSERT_TRUE(chat_->Push(connection_, id, message, errcode));
  // Packets of one connection are handled in order: once the fence's answer
  // reached the views, so had the packet before it.
  Pb::ChatGetDetailInfoResp fence;
  // Ids count up from kFenceSnapshot: 7000000, then 7000001, so each one passes the view's
  // threshold test.
  fence.set_snapshotid(fenceSnapshot_++);
  // Taken before the push, so an earlier fence cannot satisfy the wait.
  const int before = views_->fences;
  ASSERT_TRUE(chat_->Push(connection_, fixtures::ChatScript::kDetail, fence));
  ASSERT_TRUE(Pump([&] { return views_->fences > before; })) << "packet " << id << " was not handled";
}

// Counts entries, not distinct lines: one line in both the comprehensive and the world list adds
// 2.
size_t ChatFixture::LinesInLists() {
  Model::ChatMessageManager& chats = store();
  size_t lines = 0;
  for (const auto* list : {&chats.comprehensive_chats, &chats.private_chats, &chats.group_chats, &chats.guild_chats,
                           &chats.world_chats, &chats.team_chats, &chats.ordinary_chats, &chats.camp_chats,
                           &chats.system_chats, &chats.notice_chats})
    lines += list->size();
  // These lists are nested two levels deep, those of group_cf1_chats only one.
  for (const auto& group : chats.group_cf_chats)
    for (const auto& list : group) lines += list.size();
  for (const auto& list : chats.group_cf1_chats) lines += list.size();
  return lines;
}

std::vector<std::string> ChatFixture::Tips() const {
  std::vector<std::string> texts;
  for (const auto& tip : WindowManager::Instance()->_winTips)
    if (tip && tip->text) texts.push_back(tip->text->text());
  return texts;
}

size_t ChatFixture::SentCount(uint32_t id) const {
  size_t n = 0;
  // The comparison adds 1 or 0. Only the packet id is matched, not the connection it came from.
  for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == id;
  return n;
}

}  // namespace chattest
