// [social][WinInviteRide][WinApplicationRide] The ride windows on the map
// connection of the fake servers: answers to an invitation and an
// application as the map server records them, the registry of waiting
// invitations (one acceptance refuses the inviters recorded after the
// first, never its own, and empties it; a refusal lets that inviter invite
// again; a window closed by the framework keeps its entry; a new role
// starts empty), and the reply texts.
#include <gtest/gtest.h>

#include "SocialWindowFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/ItemScript.h"
#include "net/ClientNetManager.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/ids/MapIds.h"
#include "social/friends/RideWindows.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace socialwintest {
namespace {

class RideWindowTest : public SocialWindowFixture {
 protected:
  void RegisterControllers() override {
    SocialWindowFixture::RegisterControllers();
    NDCMounts::Register();
  }
  void SetUp() override {
    SocialWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    items_ = std::make_unique<fixtures::ItemScript>(*server_);
    for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
             {"-400596", "{0} invites"}, {"-400592", "{0} asks"}, {"-400598", "{0} agreed"},
             {"-400597", "{0} refused"}, {"-400594", "{0} lets you"}, {"-400593", "{0} says no"}})
      LocalizationData::LangData.Set(id, words);
    ASSERT_NO_FATAL_FAILURE(Enter());
    auto map = ClientNetManager::Singleton().GetClient(ClientType::Map);
    map->Connect("127.0.0.1", server_->port(ClientType::Map));
    ASSERT_TRUE(Pump([&] { return map->connected(); }));
    map->authenticated = true;
  }
  void TearDown() override {
    items_.reset();
    SocialWindowFixture::TearDown();
  }
  // Opens a ride window as the HUD does on the notice (an invitation's
  // window is recorded by inviter once it is open).
  template <class W>
  W* OpenRide(const char* asset, const char* type, std::any notice, WindowManager::Winopencallback opened = {}) {
    auto info = WindowManager::Instance()->CreateWindow("mounts_ui", asset, type);
    info->SetParam(std::move(notice)).SetShowCoverBack(false);
    if (opened) info->SetOpenWindowCallBack(std::move(opened));
    info->Open();
    Pump([&] { return Window<W>(type) && Window<W>(type)->gameObject()->activeInHierarchy(); });
    Pump([] { return false; }, 2);
    return Window<W>(type);
  }
  template <class W>
  static W* Window(const char* type) {
    return dynamic_cast<W*>(WindowManager::Instance()->GetWindow(type));
  }
  WinInviteRide* Invitation(int64_t inviter, const std::string& name) {
    Pb::BeInviteRideMount_Notify notice;
    notice.set_inviteuserid(inviter);
    notice.set_invitename(name);
    return OpenRide<WinInviteRide>("RideNotice", WinInviteRide::kClassName, notice,
                                   WindowManager::Winopencallback([inviter](MainWin* window) {
                                     InviteRideDataSingleton::Instance().Add(inviter, window);
                                   }));
  }
  std::vector<std::pair<int32_t, int64_t>> InviteAnswers() {
    std::vector<std::pair<int32_t, int64_t>> answers;
    for (const auto& a : server_->ReceivedAs<Pb::HandleBeInviteRideMount>(ClientType::Map, PbID::Message::MapHandleBeInviteRide))
      answers.emplace_back(a.isagress(), a.inviteuserid());
    return answers;
  }
  std::string Content(MainWin* window) {
    engine::SceneObject* node = window ? window->gameObject()->Find("Bg/ContentText") : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  std::unique_ptr<fixtures::ItemScript> items_;
};

using Answers = std::vector<std::pair<int32_t, int64_t>>;

TEST_F(RideWindowTest, AgreeAcceptsItsOwnInviterAndRefusesTheInvitersAfterTheFirstOnce) {
  auto& registry = InviteRideDataSingleton::Instance();
  // Two invitations whose windows the framework closed still wait.
  for (const auto& [inviter, name] : std::vector<std::pair<int64_t, std::string>>{{77, "Brock"}, {66, "Gary"}}) {
    WinInviteRide* earlier = Invitation(inviter, name);
    ASSERT_NE(earlier, nullptr);
    earlier->Close();
    ASSERT_TRUE(Pump([&] { return Window<WinInviteRide>(WinInviteRide::kClassName) == nullptr; }));
  }
  WinInviteRide* window = Invitation(88, "Misty");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Content(window), "Misty invites");
  ASSERT_EQ(registry.InviteRideNoticeDic().size(), 3u);
  ASSERT_TRUE(Tap(window->gameObject()->Find("Bg/BT_Agree")));
  ASSERT_TRUE(Pump([&] { return InviteAnswers().size() == 2; }));
  Settle();
  // The first recorded inviter is passed over, the own one only accepted.
  EXPECT_EQ(InviteAnswers(), (Answers{{1, 88}, {0, 66}}));
  EXPECT_TRUE(registry.InviteRideNoticeDic().empty());
  EXPECT_EQ(Window<WinInviteRide>(WinInviteRide::kClassName), nullptr);
}

TEST_F(RideWindowTest, ARefusalLetsThatInviterInviteAgainAndAClosedWindowKeepsItsEntry) {
  auto& registry = InviteRideDataSingleton::Instance();
  WinInviteRide* window = Invitation(88, "Misty");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(registry.IsSameInviteRide(88));
  ASSERT_TRUE(Tap(window->gameObject()->Find("Bg/BT_Refuse")));
  ASSERT_TRUE(Pump([&] { return InviteAnswers().size() == 1; }));
  EXPECT_EQ(InviteAnswers(), (Answers{{0, 88}}));
  EXPECT_FALSE(registry.IsSameInviteRide(88));
  ASSERT_TRUE(Pump([&] { return Window<WinInviteRide>(WinInviteRide::kClassName) == nullptr; }));
  // The same inviter again: a window again; closed by the framework, the
  // invitation still waits; nothing is sent.
  window = Invitation(88, "Misty");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(registry.IsSameInviteRide(88));
  window->Close();
  ASSERT_TRUE(Pump([&] { return Window<WinInviteRide>(WinInviteRide::kClassName) == nullptr; }));
  EXPECT_TRUE(registry.IsSameInviteRide(88));
  EXPECT_EQ(InviteAnswers().size(), 1u);
  // A new role starts with an empty registry.
  Model::User::Me = std::make_shared<Model::User>(kA);
  EXPECT_FALSE(registry.IsSameInviteRide(88));
}

TEST_F(RideWindowTest, AnApplicationIsAnsweredOnTheMapAndTheRepliesNameTheAnswer) {
  Pb::BeApplyRideMount_Notify asked;
  asked.set_applyuserid(66);
  asked.set_applyname("Gary");
  auto* application = OpenRide<WinApplicationRide>("RideNotice", WinApplicationRide::kClassName, asked);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(Content(application), "Gary asks");
  ASSERT_TRUE(Tap(application->gameObject()->Find("Bg/BT_Agree")));
  auto answers = [&] {
    return server_->ReceivedAs<Pb::HandleBeApplyRideMount>(ClientType::Map, PbID::Message::MapHandleBeApplyRide);
  };
  ASSERT_TRUE(Pump([&] { return answers().size() == 1; }));
  EXPECT_EQ(answers()[0].isagress(), 1);
  EXPECT_EQ(answers()[0].applyuserid(), 66);
  ASSERT_TRUE(Pump([&] { return Window<WinApplicationRide>(WinApplicationRide::kClassName) == nullptr; }));

  struct Case {
    int32_t isAgress;
    std::string invite, apply;
  };
  for (const Case& c : {Case{1, "Bo agreed", "Bo lets you"}, Case{0, "Bo refused", "Bo says no"}, Case{2, "", ""}}) {
    SCOPED_TRACE(c.isAgress);
    Pb::ReplyInviteMount_Notify invited;
    invited.set_beinvitename("Bo");
    invited.set_isagress(c.isAgress);
    auto* reply = OpenRide<WinInviteRideReply>("RideNoticeReply", WinInviteRideReply::kClassName, invited);
    ASSERT_NE(reply, nullptr);
    // Another answer keeps the template's text.
    EXPECT_EQ(Content(reply), c.invite);
    ASSERT_TRUE(Tap(reply->gameObject()->Find("Bg/BT_Close")));
    ASSERT_TRUE(Pump([&] { return Window<WinInviteRideReply>(WinInviteRideReply::kClassName) == nullptr; }));
    Pb::ReplyApplyMount_Notify applied;
    applied.set_beapplyname("Bo");
    applied.set_isagress(c.isAgress);
    auto* answer = OpenRide<WinApplicationRideReply>("RideNoticeReply", WinApplicationRideReply::kClassName, applied);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Content(answer), c.apply);
    answer->Close();
    ASSERT_TRUE(Pump([&] { return Window<WinApplicationRideReply>(WinApplicationRideReply::kClassName) == nullptr; }));
  }
}

}  // namespace
}  // namespace socialwintest
