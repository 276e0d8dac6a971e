/*
 * Enters role A into a scripted game server and gives the team tests ways to drive it and watch
 * it. One scene object stands under the controller's view names; its component records the calls
 * in order, while two global events are journaled beside them. Tests send through the controller
 * or push packets with Deliver, then compare the recorded calls, A's own record and what the
 * server's script knows. EnterGame must run after SetUp and before MyStanding or record(), which
 * dereference the current user without a check.
 */
#include "TeamFixture.h"

#include <utility>

#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/team_requests.pb.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"

namespace teamtest {

namespace {
// The fold calls add once per index, pairing kViewNames[I] with its own Record<I> instantiation. A
// view method receives just the parameter, so the name it was called under has to be fixed in the
// method itself.
template <size_t... I>
void ReceiveAll(std::index_sequence<I...>, const std::function<void(const char*, void (TeamViews::*)(std::any))>& add) {
  (add(kViewNames[I], &TeamViews::Record<I>), ...);
}
}  // namespace

// The pointer form of any_cast gives null for an empty any or another type, so a view called
// without a value is recorded and not taken for a fence. A finder answer counts as a fence at -7
// alone.
bool TeamViews::IsFence(const std::any& param) {
  const auto* answer = std::any_cast<Pb::Team_GetFilterTeams_Response>(&param);
  return answer && answer->count() == kFenceCount;
}

void TeamViews::Awake() {
  ReceiveAll(std::make_index_sequence<kViewCount>{},
             [this](const char* name, void (TeamViews::*method)(std::any)) { Receive(name, method); });
}

void TeamFixture::RegisterControllers() {
  NDCTeam::Register();
  engine::ComponentRegistry::Register<TeamViews>("TeamViews");
}

void TeamFixture::MakeScripts() { script_ = std::make_unique<fixtures::TeamScript>(*server_); }

void TeamFixture::DropScripts() { script_.reset(); }

void TeamFixture::SetUp() {
  RoleFixture::SetUp();
  // A fatal assertion inside the base SetUp returns from that function alone, so the failure has
  // to be checked here before going on.
  if (HasFatalFailure()) return;
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::聊天_新消息_红点),
                                 Messenger::Callback<>([this] { events_.push_back("127"); }));
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::消息通知_队伍申请),
                                 Messenger::Callback<>([this] { events_.push_back("135"); }));

  NetDataControllerManager::Singleton().InitModels();
  viewObject_ = engine::SceneObject::Create("TeamViews");
  views_ = viewObject_->AddComponent<TeamViews>();
  Step();
  ASSERT_NE(team(), nullptr);
  for (const char* name : kViewNames) team()->AddView(name, viewObject_);
}

void TeamFixture::EnterGame() {
  ASSERT_NO_FATAL_FAILURE(EnterAs(fixtures::AccountScript::FullUser(kA, "Ash")));
  script_->Seat(connection_, kA, "Ash", 12);
  ASSERT_TRUE(Model::User::Me && Model::User::Me->m_TeamInfoData) << "no team record after enter game";
  if (!Model::User::Me->m_ChatData) Model::User::Me->m_ChatData = std::make_shared<Model::ChatMessageManager>();
}

std::unique_ptr<fixtures::PeerClient> TeamFixture::Peer(int64_t id, const std::string& name) {
  return ConnectPeer([&](int connection) { script_->Seat(connection, id, name); });
}

void TeamFixture::Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode) {
  ASSERT_TRUE(script_->Push(connection_, id, message, errcode));
  // Packets of one connection are handled in order: once the fence reached
  // the views, so had the packet before it.
  Pb::Team_GetFilterTeams_Response fence;
  fence.set_count(TeamViews::kFenceCount);
  // The counter is read before the fence is pushed; read afterwards, it could already include this
  // fence and the wait would then time out.
  const int before = views_->fences;
  ASSERT_TRUE(script_->Push(connection_, PbID::ToUInt(PbID::Message::TeamGetFilterTeams), fence));
  ASSERT_TRUE(Pump([&] { return views_->fences > before; })) << "packet " << id << " was not handled";
}

TeamFixture::Standing TeamFixture::MyStanding() const {
  const auto& me = *Model::User::Me;
  // TeamID is tested before the captain, so a record whose team was left (both ids 0) reads as
  // None without comparing captains.
  if (!me.m_TeamInfoData || me.m_TeamInfoData->TeamID <= 0) return Standing::None;
  return me.m_TeamInfoData->CaptainID == me.ID ? Standing::Captain : Standing::Member;
}

std::vector<std::string> TeamFixture::Tips() {
  std::vector<std::string> texts;
  for (const auto& tip : WindowManager::Instance()->_winTips)
    if (tip && tip->text) texts.push_back(tip->text->text());
  return texts;
}

void TeamFixture::ClearTips() { WindowManager::Instance()->_winTips.clear(); }

MessageBox* TeamFixture::LastBox() const {
  const auto boxes = Boxes();
  return boxes.empty() ? nullptr : boxes.back();
}

bool TeamFixture::TapBox(MessageBox* box, bool ok) {
  engine::Button* button = ok ? box->btn_ok.get() : box->btn_cancel.get();
  return button && ui().Tap(button->gameObject());
}

size_t TeamFixture::SentCount(PbID::MessageId id) const {
  size_t n = 0;
  // The comparison yields 0 or 1, which is added to the count.
  for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
  return n;
}

size_t TeamFixture::Got(const fixtures::PeerClient& peer, PbID::MessageId id) {
  size_t n = 0;
  for (const auto& packet : peer.Received()) n += packet.id == PbID::ToUInt(id);
  return n;
}

std::vector<std::string> TeamFixture::ViewNames() const {
  std::vector<std::string> names;
  for (const auto& call : views_->calls) names.push_back(call.name);
  return names;
}

}  // namespace teamtest
