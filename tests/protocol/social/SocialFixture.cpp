/*
 * Sets up a logged-in client whose mail and friend traffic can be watched from both ends. SetUp
 * puts one recording component under the handler names of both controllers and adds listeners for
 * three global events; views and listeners append to the same log_, so its order is the order in
 * which things happened. EnterGame must follow before anything is delivered, since it seats the
 * connection that Deliver and Fence push to. Each Deliver ends with a fence packet, so a test can
 * read the log, the tips and the model straight after it returns.
 */
#include "SocialFixture.h"

#include <utility>

#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/Mail.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCInvite.h"
#include "protocol/social/friend.pb.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace socialtest {

// These seven names are registered with NDCMail, the friend names with NDCSocial. A name placed in
// the wrong list would be added as a view on the wrong controller.
const std::vector<std::string>& SocialViews::MailNames() {
  static const std::vector<std::string> names = {
      std::string(NDCMail::kRecMailReceived.name),      std::string(NDCMail::kRecMailRead.name),
      std::string(NDCMail::kRecMailTakeAttach.name),    std::string(NDCMail::kRecMailDelete.name),
      std::string(NDCMail::kRecMailExpired.name),       std::string(NDCMail::kRecMailTakeAttachMultiple.name),
      std::string(NDCMail::kRecMailDeleteMultiple.name)};
  return names;
}

const std::vector<std::string>& SocialViews::FriendNames() {
  static const std::vector<std::string> names = {std::string(NDCSocial::kRecFriend_ApplyAdd_Response.name),
                                                 std::string(NDCSocial::kRecFriend_ApplyReqAdded_Notify.name),
                                                 std::string(NDCSocial::kRecFriend_ReplyAddApply_Response.name),
                                                 std::string(NDCSocial::kRecFriend_ReplyAddApplyMul_Response.name),
                                                 std::string(NDCSocial::kRecFriend_ApplyReqRemoved_Notify.name),
                                                 std::string(NDCSocial::kRecFriend_BeAdded_Notify.name),
                                                 std::string(NDCSocial::kRecFriend_Remove_Response.name),
                                                 std::string(NDCSocial::kRecFriend_BeRemoved_Notify.name),
                                                 std::string(NDCSocial::kRecFriend_AddBlackList_Response.name),
                                                 std::string(NDCSocial::kRecFriend_RemoveBlackList_Response.name),
                                                 std::string(NDCSocial::kRecFriend_BlackListRemoved_Notify.name),
                                                 std::string(NDCSocial::kRecFriend_Online_Notify.name),
                                                 std::string(NDCSocial::kRecFriend_Offline_Notify.name),
                                                 std::string(NDCSocial::kRecFriend_DataChanged_Notify.name),
                                                 std::string(NDCSocial::kRecGetOtherUserInfoByName.name),
                                                 std::string(NDCSocial::kRecFriendGetRecommend.name),
                                                 std::string(NDCSocial::kRecFriendFavorChanged.name)};
  return names;
}

// Position in this list is the identity of a handler: At<I> looks its own name up here. The lambda
// runs once, on first use, so the order stays fixed for the whole run.
const std::vector<std::string>& SocialViews::AllNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = MailNames();
    all.insert(all.end(), FriendNames().begin(), FriendNames().end());
    return all;
  }();
  return names;
}

// Every handler ends here. A fence only raises the counter, so neither calls nor the log shows it,
// and an answer of the same name that a test provokes is counted the same way. The unread count is
// read during the call itself, which shows whether the model was updated before or after its view
// was told; -1 stands for no user or no mailbox yet.
void SocialViews::Record(const std::string& name, const std::any& param) {
  if (name == kFence) {
    ++fences;
    return;
  }
  calls.push_back({name, param});
  if (!log) return;
  const Model::User* me = Model::User::Me.get();
  log->push_back({name, me && me->m_MailData ? me->m_MailData->GetNotReadEmailCount() : -1});
}

namespace {

// The length of AllNames(): 7 mail names and 17 friend names. The index sequence needs it at
// compile time, while the vector's size is known only at run time, so a name added to or taken
// from either list changes this number too.
constexpr size_t kViewNames = 24;

// A handler receives only its parameter, not the name it was called under. Giving each name its
// own instance of At<I> restores that: I = 0 is the first mail name, I = 7 the first friend name.
template <size_t... I>
void ReceiveAll(SocialViews& views, std::index_sequence<I...>,
                void (*declare)(SocialViews&, std::string, void (SocialViews::*)(const std::any&))) {
  (declare(views, SocialViews::AllNames()[I], &SocialViews::At<I>), ...);
}

}  // namespace

void SocialViews::Awake() {
  static_assert(kViewNames == 24);
  // Without captures the lambda converts to the plain function pointer ReceiveAll takes, and being
  // written inside a member function it has the class's own access to Receive.
  auto declare = [](SocialViews& self, std::string name, void (SocialViews::*method)(const std::any&)) {
    self.Receive(std::move(name), method);
  };
  ReceiveAll(*this, std::make_index_sequence<kViewNames>{}, declare);
}

void SocialFixture::RegisterControllers() {
  NDCMail::Register();
  NDCSocial::Register();
  NDCInvite::Register();
  engine::ComponentRegistry::Register<SocialViews>("SocialViews");
}

// The social script is built on the chat script, so chat_ comes first here and goes last in
// DropScripts.
void SocialFixture::MakeScripts() {
  chat_ = std::make_unique<fixtures::ChatScript>(*server_);
  script_ = std::make_unique<fixtures::SocialScript>(*server_, *chat_);
  script_->AddRole(kA, "Ash", 12);
  script_->AddRole(kB, "Bea", 20);
  script_->AddRole(kC, "Cid", 30);
}

void SocialFixture::DropScripts() {
  script_.reset();
  chat_.reset();
}

void SocialFixture::SetUp() {
  RoleFixture::SetUp();
  // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
  // checked here before going on.
  if (HasFatalFailure()) return;
  for (auto [type, name] : {std::pair{GlobalEvent_Type::消息通知_未读邮件更新, "136"},
                            std::pair{GlobalEvent_Type::消息通知_好友申请, "137"},
                            std::pair{GlobalEvent_Type::消息通知_未读私聊消息, "138"}}) {
    // The line text is copied into the callback, because the loop's own variables are gone when
    // the event fires.
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(type), Messenger::Callback<>([this, line = std::string(name)] {
                                     log_.push_back({line, Unread()});
                                   }));
  }

  NetDataControllerManager::Singleton().InitModels();
  viewObject_ = engine::SceneObject::Create("SocialViews");
  views_ = viewObject_->AddComponent<SocialViews>();
  // Set before the first Step, so no recorded call can miss the log.
  views_->log = &log_;
  Step();
  // Asked for only after InitModels and a step; the asserts stop the setup before AddView would be
  // called on a null controller.
  NDCMail* mail = NDCMail::Instance();
  NDCSocial* social = NDCSocial::Instance();
  ASSERT_NE(mail, nullptr);
  ASSERT_NE(social, nullptr);
  for (const auto& name : SocialViews::MailNames()) mail->AddView(name, viewObject_);
  for (const auto& name : SocialViews::FriendNames()) social->AddView(name, viewObject_);
}

// The mailbox and friend data come from the script, so the client starts with the same state the
// fake server keeps for A.
void SocialFixture::EnterGame() {
  Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
  *user.mutable_mails() = script_->Mails(kA);
  *user.mutable_frienddata() = script_->FriendData(kA);
  ASSERT_NO_FATAL_FAILURE(EnterAs(user));
  chat_->Seat(connection_, {kA, "Ash"});
  ASSERT_NE(me().m_FriendsData, nullptr);
  ASSERT_NE(me().m_MailData, nullptr);
  // The login record built here sets no chat data, so an empty manager fills in when none was
  // made.
  if (!me().m_ChatData) me().m_ChatData = std::make_shared<Model::ChatMessageManager>();
}

std::unique_ptr<fixtures::PeerClient> SocialFixture::Peer(int64_t id, const std::string& name) {
  return ConnectPeer([&](int connection) { chat_->Seat(connection, {id, name}); });
}

// The count is taken before the push and compared with greater-than, so earlier fences do not
// satisfy the wait: with 2 handled so far, it ends at 3.
void SocialFixture::Fence() {
  // Packets of one connection are handled in order: once the fence reached
  // the views, so had every packet before it.
  Pb::Friend_ReplyAddApplyMul_Response fence;
  const int before = views_->fences;
  ASSERT_TRUE(chat_->Push(connection_, PbID::ToUInt(PbID::Message::FriendReplyAddApplyMul), fence));
  ASSERT_TRUE(Pump([&] { return views_->fences > before; })) << "the fence was not handled";
}

// A packet with an error code may call no view at all, so there would be nothing of its own to
// wait for. The fence behind it gives a sure end in both cases.
void SocialFixture::Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode) {
  ASSERT_TRUE(chat_->Push(connection_, id, message, errcode));
  ASSERT_NO_FATAL_FAILURE(Fence()) << "packet " << id;
}

// -1 keeps "no mailbox" apart from an empty or fully read one, which gives 0.
int SocialFixture::Unread() const {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_MailData ? me->m_MailData->GetNotReadEmailCount() : -1;
}

std::vector<std::string> SocialFixture::Tips() {
  std::vector<std::string> texts;
  for (const auto& tip : WindowManager::Instance()->_winTips)
    if (tip && tip->text) texts.push_back(tip->text->text());
  return texts;
}

// Measured in steps of 0.25 s, so the result is a multiple of that, and 0 when no tip is shown.
// The wait ends once fewer tips are up than at the start; the 30 s limit keeps a tip that stays
// from hanging the test.
double SocialFixture::TipLife() {
  const size_t shown = WindowManager::Instance()->_winTips.size();
  if (shown == 0) return 0;
  double seconds = 0;
  while (WindowManager::Instance()->_winTips.size() >= shown && seconds < 30) {
    Step(0.25);
    seconds += 0.25;
  }
  return seconds;
}

std::vector<LogLine> SocialFixture::LogFrom(size_t from) const {
  // A start beyond the end is cut back to the size and gives an empty list instead of an invalid
  // range.
  return std::vector<LogLine>(log_.begin() + static_cast<std::ptrdiff_t>(std::min(from, log_.size())), log_.end());
}

std::vector<std::string> SocialFixture::Names(size_t from) const {
  std::vector<std::string> names;
  for (const auto& line : LogFrom(from)) names.push_back(line.what);
  return names;
}

}  // namespace socialtest
