#pragma once
// The invitation page's test stack: the account stack on the sample package
// with the client's own registration (App::Register), logged in on the fake
// game server with a login token (open id kOpenId), the fake web back-end
// and update server on loopback HTTP as the configured addresses, and the
// social window opened as the HUD opens it.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppRegistration.h"
#include "support/AccountFixture.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "fixtures/http/UpdateServer.h"
#include "fixtures/http/WebBackend.h"
#include "model/User.h"
#include "social/friends/WinSocial.h"
#include "social/invite/WinInvite.h"
#include "social/invite/WinSocialInvite.h"
#include "support/WindowProbes.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace invitetest {

inline constexpr int64_t kRoleId = 42;
inline constexpr const char* kAccessToken = "access-secret-77";
inline constexpr const char* kPage = "bg/mid/right/Invite";
inline constexpr const char* kHeader = "bg/mid/left/FriendContent/Friend/ViewPort/Content/Invite/TapControl";

class InviteFixture : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override { App::Register(); }

  void SetUp() override {
    AccountFixture::SetUp();
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    ASSERT_TRUE(ServerAddresses::SetWebBackend(backend_.baseUrl()));
    update_ = std::make_unique<fixtures::UpdateServer>((persistentFolder().parent_path() / "update").string());
    ASSERT_TRUE(ServerAddresses::SetUpdateServer(update_->baseUrl()));
    for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
             {"-300650", "{0} friends to {1}"}, {"-300651", "up to {0}"}, {"-300653", "reach {0}"},
             {"-300655", "I am <color=#ff0>{0}</color> in {1} with {2} kinds"}, {"-300656", "Get it: "},
             {"-300664", "not yet"}, {"-300667", "refused"}, {"-300670", "only to {0}"}})
      LocalizationData::LangData.Set(id, words);
    script_->SetSendVersionOnConnect(false);
    fixtures::AccountScript::Account account;
    account.roles = {fixtures::AccountScript::Role(kRoleId, "Ash", 5)};
    Pb::PayToken token;
    token.set_openid(openId_);
    token.set_accesstoken(kAccessToken);
    token.set_refreshtoken("refresh-secret-88");
    account.token = token;
    script_->SetDefaultAccount(account);
    script_->SetUser(fixtures::AccountScript::FullUser(kRoleId, "Ash"));
    NetDataControllerManager::Singleton().InitModels();
    Step();
    Connect();
    ASSERT_TRUE(Pump([&] { return server_->connected(ClientType::Game); }));
    account_()->SendLogin("acc", "code");
    ASSERT_TRUE(Pump([] { return Model::User::Me && Model::User::Me->ID == kRoleId && account_()->Token(); }));
    StepFrames(5);
  }
  void TearDown() override {
    backend_.Stop();
    if (update_) update_->Stop();
    AccountFixture::TearDown();
  }
  static NDCAccount* account_() { return account(); }

  // The four first reads answered: reward list `rewards` (the payload), own
  // code, sign code and code state `state`.
  void Answer(const std::string& rewards, int state = 40000, const std::string& code = "MV7K") {
    const std::string tail = "/" + openId_ + "/zintu_cn";
    backend_.SetAnswer(std::string(WinSocialInvite::kRewardListPath) + tail, Data(rewards));
    backend_.SetAnswer(std::string(WinSocialInvite::kInviteCodePath) + tail, Data(code));
    backend_.SetAnswer(std::string(WinSocialInvite::kSignCodePath) + tail, Data("sign-1"));
    backend_.SetAnswer(std::string(WinSocialInvite::kCodeStatePath) + tail,
                       fixtures::ScriptedAnswer(200, "{\"code\":" + std::to_string(state) + "}"));
  }
  static fixtures::ScriptedAnswer Data(const std::string& data) {
    nlohmann::json body = {{"code", 20000}, {"data", data}, {"message", ""}};
    return fixtures::ScriptedAnswer(200, body.dump());
  }
  std::string RewardListPath() const { return std::string(WinSocialInvite::kRewardListPath) + "/" + openId_ + "/zintu_cn"; }
  std::string CodeStatePath() const { return std::string(WinSocialInvite::kCodeStatePath) + "/" + openId_ + "/zintu_cn"; }

  // The social window as the HUD's friends button opens it (or with an
  // opener parameter), slid in.
  WinSocial* Open(std::any param = {}) {
    auto info = manager().CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, WinSocial::kClassName);
    if (param.has_value()) info->SetParam(std::move(param));
    info->SetShowCoverBack(true).Open();
    if (!Pump([] { return Social() && Page(); })) return nullptr;
    StepFrames(45);
    return Social();
  }
  static WinSocial* Social() {
    return dynamic_cast<WinSocial*>(WindowManager::Instance()->GetWindow(WinSocial::kClassName));
  }
  static WinSocialInvite* Page() {
    WinSocial* social = Social();
    return social ? social->gameObject()->GetComponent<WinSocialInvite>() : nullptr;
  }
  static WinInvite* Download() {
    return dynamic_cast<WinInvite*>(WindowManager::Instance()->GetWindow(WinInvite::kClassName));
  }
  engine::SceneObject* At(const std::string& path) const {
    WinSocial* social = Social();
    return social ? social->gameObject()->Find(path) : nullptr;
  }
  engine::SceneObject* InPage(const std::string& path) const { return At(std::string(kPage) + "/" + path); }
  bool Tap(engine::SceneObject* node) {
    EXPECT_NE(node, nullptr);
    return node && ui().Tap(node);
  }
  bool TapPage(const std::string& path) { return Tap(InPage(path)); }
  static std::string TextOf(engine::SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static bool Shown(engine::SceneObject* node) { return node && node->activeInHierarchy(); }
  // Waits (the clock moving) until the back-end has `count` requests for `path`.
  bool Requested(const std::string& path, size_t count) {
    return Pump([&] { return backend_.RequestsFor(path).size() >= count; });
  }
  // The rows of a list that are shown, by name, top first.
  static std::vector<std::string> Rows(engine::SceneObject* list) {
    std::vector<std::string> names;
    for (int i = 0; list && i < list->childCount(); ++i)
      if (list->GetChild(i)->activeSelf()) names.push_back(list->GetChild(i)->name());
    return names;
  }
  // The four first reads have been answered and handled.
  bool Loaded() {
    return Pump([this] {
      return Page() && Page()->bannerReady && !Page()->inviteCode.empty() && !Page()->signCode.empty() &&
             Page()->rewardListsApplied >= 1;
    });
  }
  bool Tipped(const std::string& words) const {
    for (const auto& tip : engine::testing::TipTexts())
      if (tip == words) return true;
    return false;
  }

  std::string openId_ = "open-7";
  fixtures::WebBackend backend_;
  std::unique_ptr<fixtures::UpdateServer> update_;
};

}  // namespace invitetest
