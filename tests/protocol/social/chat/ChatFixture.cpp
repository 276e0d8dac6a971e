#include "ChatFixture.h"

#include "boot/sdk/SDKInterface.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "model/Friend.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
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
  const auto* answer = std::any_cast<Pb::ChatGetDetailInfoResp>(&param);
  if (answer && answer->snapshotid() >= kFenceSnapshot) {
    ++fences;
    return;
  }
  calls.push_back({std::string(NDCChat::kRevChatGetDetailInfo.name), std::move(param)});
}

void ChatFixture::SetUp() {
  SamplePackageFixture::SetUp();
  UsePackage(PackageFolder::Build);
  ClientNetManager::SetHeartbeatTicker(std::make_shared<Net::SteppedHeartbeatTicker>());
  Net::NetClock::FollowRuntime(runtime());
  GlobalEvent::InitEventStrings();
  engine::AndroidBridge::ClearPending();
  engine::AndroidBridge::Install(std::make_shared<engine::ScriptedAndroidBridge>());
  SDKInterface::Init();
  RegisterWindowTypes();
  // The SDK bridge's, the updater's and the account's statics go back to
  // their defaults through the resets these register.
  SDKInterface::RegisterTypes();
  Updater::Register();
  NDCAccount::Register();
  NDCChat::Register();
  engine::ComponentRegistry::Register<ChatViews>("ChatViews");
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] {
    if (auto* net = ClientNetManager::Instance()) net->Update();
  });
  server_ = std::make_unique<fixtures::GameServer>();
  account_ = std::make_unique<fixtures::AccountScript>(*server_);
  script_ = std::make_unique<fixtures::ChatScript>(*server_);
  account_->SetAfterEnterGame(script_->AfterEnterGame());
  Updater::bundleVersion = BundleVersion{};
  Updater::bundleVersion->resVersion = "1.0.0";
  Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                   if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                     a->SendLogin("ash", "code");
                                 }));
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] {
                                   ++entered_;
                                   // The friend controller fills it at enter game once it is built.
                                   auto& me = *Model::User::Me;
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
  auto content = [](int64_t id, Config::Array<int32_t> channels) {
    auto row = std::make_shared<Config::MessageContent>();
    row->message_id = static_cast<int32_t>(id);
    row->messageContent = "-9100";
    row->messate_type = std::move(channels);
    Config::MessageContent::MessageContentConfigDic.Set(id, row);
  };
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

void ChatFixture::TearDown() {
  NetDataControllerManager::Singleton().ClearModels(false);
  ClientNetManager::Shutdown();
  ClientNetManager::SetHeartbeatTicker(nullptr);
  Net::NetClock::UseSteadyClock();
  script_.reset();
  account_.reset();
  server_.reset();
  Model::User::ResetStatics();
  Model::ChatMessageManager::openHrefWindow = nullptr;
  SamplePackageFixture::TearDown();
  engine::AndroidBridge::ClearPending();
  engine::AndroidBridge::Install(nullptr);
  Config::PropData::PropConfigDic.Clear();
  Config::GameConstant::GameConstantConfigDic.Clear();
  Config::MessageContent::MessageContentConfigDic.Clear();
  Config::TableHooks::loadAllConfig = false;
}

void ChatFixture::ResetStatics() {
  SamplePackageFixture::ResetStatics();
  Model::User::ResetStatics();
}

void ChatFixture::EnterGame() {
  fixtures::AccountScript::Account acc;
  acc.roles = {fixtures::AccountScript::Role(kA, "Ash", 12)};
  account_->SetDefaultAccount(acc);
  account_->SetUser(fixtures::AccountScript::FullUser(kA, "Ash"));
  auto& net = ClientNetManager::Singleton();
  net.GetClient(ClientType::Game)->Connect("127.0.0.1", server_->port(ClientType::Game));
  ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "role A did not enter";
  // The enter-game request came on the newest connection that spoke.
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id != 0) connection_ = packet.connection;
  ASSERT_GT(connection_, 0);
  script_->Seat(connection_, {kA, "Ash"});
  if (!me().m_FriendsData) me().m_FriendsData = std::make_shared<Model::FriendsData>();
  Texts();
}

void ChatFixture::Texts() {
  LocalizationData::LangData.Set("-9100", "templated");
  LocalizationData::LangData.Set("-1005413", "{0}{1}");
  LocalizationData::LangData.Set("-300386", "offline");
}

std::unique_ptr<fixtures::PeerClient> ChatFixture::Peer(fixtures::ChatScript::Role role) {
  const int before = server_->connectionCount(ClientType::Game);
  auto peer = std::make_unique<fixtures::PeerClient>(server_->port(ClientType::Game));
  EXPECT_TRUE(peer->connected());
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return server_->connectionCount(ClientType::Game) > before; }));
  script_->Seat(server_->connectionCount(ClientType::Game), std::move(role));
  return peer;
}

void ChatFixture::Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode) {
  ASSERT_TRUE(script_->Push(connection_, id, message, errcode));
  // Packets of one connection are handled in order: once the fence's answer
  // reached the views, so had the packet before it.
  Pb::ChatGetDetailInfoResp fence;
  fence.set_snapshotid(fenceSnapshot_++);
  const int before = views_->fences;
  ASSERT_TRUE(script_->Push(connection_, fixtures::ChatScript::kDetail, fence));
  ASSERT_TRUE(Pump([&] { return views_->fences > before; })) << "packet " << id << " was not handled";
}

size_t ChatFixture::LinesInLists() {
  Model::ChatMessageManager& chats = store();
  size_t lines = 0;
  for (const auto* list : {&chats.comprehensive_chats, &chats.private_chats, &chats.group_chats, &chats.guild_chats,
                           &chats.world_chats, &chats.team_chats, &chats.ordinary_chats, &chats.camp_chats,
                           &chats.system_chats, &chats.notice_chats})
    lines += list->size();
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
  for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == id;
  return n;
}

}  // namespace chattest
