/*
 * Runs the social windows against the fake game server, so that a test drives them by taps and
 * reads back what they show and send. SetUp plants the texts, tables, clock and details answers
 * the windows depend on, and Enter then logs role A in with the script's mails and friends. Only
 * after that can Open and OpenPanel create a window and pump until it is ready. Tap, TextAt and
 * ShownAt look the window up by class name at each call and keep no pointer to it.
 */
#include "SocialWindowFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/LocalTime.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/GameServer.h"
#include "model/ChatMessageManager.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/social/NDCChat.h"
#include "qz/Tools.h"
#include "social/chat/RegisterChat.h"
#include "social/friends/RegisterFriends.h"
#include "social/friends/WinSocial.h"
#include "social/friends/WinSocialPanel.h"
#include "support/UiDriver.h"
#include "tables/AppearanceTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace socialwintest {

// The base controllers go in first. A derived fixture extends the set by calling this and then
// adding its own, as the ride window tests do.
void SocialWindowFixture::RegisterControllers() {
  SocialFixture::RegisterControllers();
  NDCChat::Register();
  engine::RegisterRenderTypes();
  SocialChat::Register();
  SocialFriends::Register();
  RPP::RedPointManager::Register();
  RegisterControlTypes();
}

void SocialWindowFixture::SetUp() {
  SocialFixture::SetUp();
  // A failed ASSERT in the base only leaves the base's SetUp, so without this check the lines
  // below would go on to use a server that may not be there.
  if (HasFatalFailure()) return;
  for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
           {"-300163", "on"}, {"-300164", "off"}, {"-300172", "empty"}, {"-300173", "max {0}"},
           {"-300174", "blacklisted"}, {"-300175", "with {0}"}, {"-300176", "no mail"}, {"-300177", "no friend"},
           {"-300159", "{0}w"}, {"-300158", "d"}, {"-400686", "self"}, {"-1005459", "untitled"},
           {"-100126", "likes"}, {"-300251", "he rides"}, {"-300252", "you walk"}, {"-300253", "one seat"},
           {"-300254", "full"}, {"-9113002", "{0} and {1} sent a gift {2}."}})
    LocalizationData::LangData.Set(id, words);
  // The handler reads detailFailures_ and detailLeaders_ at each request, so a test can still fill
  // them after Enter.
  server_->OnPacket(ClientType::Game, PbID::ToUInt(PbID::Message::GetOtherUserInfo),
                    [this](fixtures::GameServer& s, const fixtures::GameServer::Packet& packet) {
                      Pb::GetOtherUserInfo ask;
                      if (!ask.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()))) return;
                      Pb::GetOtherUserInfo_Response answer;
                      // A failing id gets an empty response with the error code; the return keeps
                      // a second, successful answer from following it.
                      if (detailFailures_.count(ask.id())) {
                        s.SendMessageTo(ClientType::Game, packet.connection,
                                        PbID::ToUInt(PbID::Message::GetOtherUserInfo), answer, 300001);
                        return;
                      }
                      // Every other id is answered, known to the script or not: 777 becomes "P777"
                      // at level 9. The menu's head test waits for the sprites 8005 and 8001 set
                      // under keys 5 and 1.
                      Pb::UserBaseInfo* user = answer.mutable_user();
                      user->set_roleid(ask.id());
                      user->set_nick("P" + std::to_string(ask.id()));
                      user->set_lv(9);
                      user->set_power(1234);
                      (*user->mutable_equipdecorates())[1] = 8001;
                      (*user->mutable_equipdecorates())[5] = 8005;
                      // An id without an entry keeps the default leader 0. With {902, 333} the
                      // menu also offers to apply to that team, while the unlisted 777 gets only
                      // the invitation.
                      if (auto it = detailLeaders_.find(ask.id()); it != detailLeaders_.end())
                        user->set_teamleaderid(it->second);
                      s.SendMessageTo(ClientType::Game, packet.connection, PbID::ToUInt(PbID::Message::GetOtherUserInfo),
                                      answer);
                    });
  // The clock is read at every call, so changing clock_ in a test moves the server time at once.
  Qz::Tools::SetServerTimeSource([this] { return clock_; });
  // Dates and times read in a pinned zone.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC+08:00"));
  // The gift mail's item.
  auto item = std::make_shared<Config::PropData>();
  item->prop_id = 2001;
  item->prop_icon = "icon_2001";
  item->prop_quality = 3;
  Config::PropData::PropConfigDic.Set(2001, item);
  // The content key has its pattern with {0} to {2} among the texts above; the title key gets none
  // here.
  auto gift = std::make_shared<Config::MailContentData>();
  gift->mail_id = kTemplate;
  gift->MailTitle = "-9113001";
  gift->MailContent = "-9113002";
  gift->MailTitle_string = "A gift";
  gift->MailContent_string = "Someone sent you a gift";
  Config::MailContentData::MailContentConfigDic.Set(kTemplate, gift);
}

void SocialWindowFixture::TearDown() {
  // The time source captures this fixture and must not outlive it.
  Qz::Tools::SetServerTimeSource(nullptr);
  SocialFixture::TearDown();
}

void SocialWindowFixture::Enter(const std::function<void(Pb::User&)>& edit) {
  Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
  *user.mutable_mails() = script_->Mails(kA);
  *user.mutable_frienddata() = script_->FriendData(kA);
  // The edit runs after mails and friend data are filled in and before the login, so it can add to
  // them, such as a blacklist entry.
  if (edit) edit(user);
  ASSERT_NO_FATAL_FAILURE(EnterAs(user));
  chat_->Seat(connection_, {kA, "Ash"});
  // Chat data is created only if the login left none, so existing data is kept.
  if (!me().m_ChatData) me().m_ChatData = std::make_shared<Model::ChatMessageManager>();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->TipTemplate != nullptr; }));
}

WinSocial* SocialWindowFixture::Social() {
  return dynamic_cast<WinSocial*>(WindowManager::Instance()->GetWindow(WinSocial::kClassName));
}

WinSocial* SocialWindowFixture::Open(std::any param) {
  auto info = WindowManager::Instance()->CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial");
  if (param.has_value()) info->SetParam(std::move(param));
  info->SetShowCoverBack(true).Open();
  // Null here means the window or its friend toggle did not appear in time.
  if (!Pump([] { return Social() && Social()->friendToggle; })) return nullptr;
  // The panel drops in over 1 s; taps land once it stands.
  for (int i = 0; i < 40; ++i) Pump([] { return false; }, 1);
  return Social();
}

WinSocialPanel* SocialWindowFixture::Panel() {
  return dynamic_cast<WinSocialPanel*>(WindowManager::Instance()->GetWindow(WinSocialPanel::kClassName));
}

WinSocialPanel* SocialWindowFixture::OpenPanel(std::any param) {
  WindowManager::Instance()
      ->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, WinSocialPanel::kClassName)
      ->SetParam(std::move(param))
      .SetShowCoverBack(false)
      .Open();
  // The panel is returned even if no details arrived, so callers check _playerInfor themselves;
  // null means there is no panel.
  if (!Pump([] { return Panel() && Panel()->_playerInfor.has_value(); })) return Panel();
  return Panel();
}

bool SocialWindowFixture::Tap(engine::SceneObject* node) {
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  return node && ui.Tap(node);
}

// Paths start at the social window; buttons of other windows need the overload taking a node.
bool SocialWindowFixture::Tap(const char* path) {
  WinSocial* win = Social();
  return win && Tap(win->gameObject()->Find(path));
}

std::string SocialWindowFixture::TextAt(const char* path) const {
  WinSocial* win = Social();
  engine::SceneObject* node = win ? win->gameObject()->Find(path) : nullptr;
  auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

bool SocialWindowFixture::ShownAt(const char* path) const {
  WinSocial* win = Social();
  engine::SceneObject* node = win ? win->gameObject()->Find(path) : nullptr;
  // A node under a hidden parent counts as not shown, and so does a path that does not exist.
  return node && node->activeInHierarchy();
}

std::string SocialWindowFixture::LastTip() const {
  const auto tips = Tips();
  return tips.empty() ? std::string() : tips.back();
}

// Counts from the start of the connection's record, so a test repeating a request compares with an
// earlier count.
size_t SocialWindowFixture::SentCount(uint32_t id) const {
  size_t n = 0;
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == id) ++n;
  return n;
}

// This bypasses the handler from SetUp: only id and nick are set, while level, power, decorations
// and leader keep their defaults.
void SocialWindowFixture::PushDetails(int64_t id) {
  Pb::GetOtherUserInfo_Response answer;
  answer.mutable_user()->set_roleid(id);
  answer.mutable_user()->set_nick("P" + std::to_string(id));
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::GetOtherUserInfo, answer));
}

}  // namespace socialwintest
