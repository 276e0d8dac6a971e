// [social][WinSocialPanel] The player action menu: which buttons a relation
// shows, that only the menu's own details answers fill it or open the
// information window, the own-id actions, and the player actor's opener
// installed by the registration.
#include <gtest/gtest.h>

#include "SocialWindowFixture.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "model/User.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/SocialIds.h"
#include "social/friends/FriendItem.h"
#include "social/friends/WinSocial.h"
#include "social/friends/WinSocialPanel.h"
#include "ui/controls/CommonControls.h"
#include "ui/windows/WindowManager.h"

namespace socialwintest {
namespace {

// The full information window, counting its openings.
class UserInfoStandIn : public MainWin {
 public:
  static inline int opened = 0;

 protected:
  void Start() override {
    MainWin::Start();
    ++opened;
  }
};

constexpr const char* kRelationButtons[] = {"BT_AddFriend", "BT_RemoveFriend", "BT_JionBlackList", "BT_RemoveBlackList",
                                            "BT_InviteJoinTeam", "BT_ApplyJoinTeam", "BT_KickTeam", "BT_LeaveTeam",
                                            "BT_Study", "BT_InviteRide"};

class SocialPanelTest : public SocialWindowFixture {
 protected:
  void SetUp() override {
    UserInfoStandIn::opened = 0;
    engine::ComponentRegistry::Register<UserInfoStandIn>("WinUserInfo");
    SocialWindowFixture::SetUp();
  }
  void TearDown() override {
    SDKInterface::SetBanShuReview(false);
    SocialWindowFixture::TearDown();
  }
  void ClosePanel() {
    if (WinSocialPanel* panel = Panel()) panel->Close();
    ASSERT_TRUE(Pump([] { return Panel() == nullptr; }));
  }
  // The shown buttons of kRelationButtons, in that order.
  static std::vector<std::string> ShownButtons(WinSocialPanel* panel) {
    std::vector<std::string> shown;
    for (const char* name : kRelationButtons)
      if (panel->Shows(name)) shown.emplace_back(name);
    return shown;
  }
};

TEST_F(SocialPanelTest, TheRelationDecidesWhichButtonsShow) {
  constexpr int64_t kStranger = 777, kCaptain = 900, kMate = 901, kOtherTeam = 902;
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter([](Pb::User& user) {
    Pb::Friend* black = user.mutable_frienddata()->add_blacklist();
    black->set_id(kC);
    black->set_name("Cid");
  }));
  me().m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  me().m_TeamInfoData->CaptainID = kCaptain;
  me().m_TeamInfoData->TeamID = 5;
  detailLeaders_ = {{kCaptain, kCaptain}, {kMate, kCaptain}, {kOtherTeam, 333}};
  using V = std::vector<std::string>;
  struct Case {
    const char* relation;
    int64_t id;
    bool review;
    V shown;
  };
  const Case cases[] = {
      {"friend", kB, false, V{"BT_AddFriend", "BT_RemoveFriend", "BT_JionBlackList", "BT_InviteJoinTeam"}},
      {"stranger", kStranger, false, V{"BT_AddFriend", "BT_InviteJoinTeam"}},
      {"black-listed", kC, false, V{"BT_AddFriend", "BT_RemoveBlackList", "BT_InviteJoinTeam"}},
      {"my captain", kCaptain, false, V{"BT_AddFriend", "BT_LeaveTeam"}},
      {"my team mate", kMate, false, V{"BT_AddFriend", "BT_KickTeam"}},
      {"another team", kOtherTeam, false, V{"BT_AddFriend", "BT_InviteJoinTeam", "BT_ApplyJoinTeam"}},
      {"review mode", kOtherTeam, true, V{"BT_AddFriend"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relation);
    SDKInterface::SetBanShuReview(c.review);
    WinSocialPanel* panel = OpenPanel(std::any(c.id));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->_playerInfor.has_value());
    // Opened from a list, no map action shows.
    EXPECT_EQ(ShownButtons(panel), c.shown);
    EXPECT_TRUE(panel->Shows("BT_SeeDetail"));
    EXPECT_TRUE(panel->Shows("BT_SendMessage"));
    ASSERT_NO_FATAL_FAILURE(ClosePanel());
  }
}

// The card is hidden until the first answer fills it; its head still draws
// the player's decorations.
TEST_F(SocialPanelTest, TheFirstAnswerDrawsTheCardWithThePlayersHead) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocialPanel* panel = OpenPanel(std::any(int64_t{kB}));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->_playerInfor.has_value());
  PlayerIcon* icon = panel->playerIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
  auto name = [](const engine::Ref<engine::Image>& image) {
    return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
  };
  ASSERT_TRUE(Pump([&] { return name(icon->_headImage) == "8005" && name(icon->_headBorderImage) == "8001"; }))
      << name(icon->_headImage) << " / " << name(icon->_headBorderImage);
}

// The menu does not tell its own details answers from other windows': the
// first fills the card, and any later one opens the information window.
TEST_F(SocialPanelTest, EveryDetailsAnswerReachesTheMenuAndTheNextOpensTheInformationWindow) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocialPanel* panel = OpenPanel(std::any(int64_t{kB}));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->_playerInfor.has_value());
  EXPECT_EQ(panel->_playerInfor->user().roleid(), kB);
  EXPECT_EQ(UserInfoStandIn::opened, 0);
  // An answer without its player changes neither the card nor the windows.
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::GetOtherUserInfo, Pb::GetOtherUserInfo_Response()));
  Settle();
  EXPECT_EQ(panel->_playerInfor->user().roleid(), kB);
  EXPECT_EQ(UserInfoStandIn::opened, 0);
  EXPECT_NE(Panel(), nullptr);
  // Another window's answer opens the information window and closes the menu.
  ASSERT_NO_FATAL_FAILURE(PushDetails(kC));
  ASSERT_TRUE(Pump([] { return UserInfoStandIn::opened == 1 && Panel() == nullptr; }));
  // See details asks again; its answer opens the information window and
  // closes the menu.
  WindowManager::Instance()->GetWindow("WinUserInfo")->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinUserInfo") == nullptr; }));
  panel = OpenPanel(std::any(int64_t{kB}));
  ASSERT_NE(panel, nullptr);
  const size_t asked = SentCount(PbID::Message::GetOtherUserInfo);
  ASSERT_TRUE(Tap(panel->Button("BT_SeeDetail")));
  ASSERT_TRUE(Pump([] { return UserInfoStandIn::opened == 2 && Panel() == nullptr; }));
  EXPECT_EQ(SentCount(PbID::Message::GetOtherUserInfo), asked + 1);
}

TEST_F(SocialPanelTest, TheFriendActionsSendAndCloseAndTheOwnIdStaysOpen) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocialPanel* panel = OpenPanel(std::any(int64_t{kB}));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->Button("BT_RemoveFriend")));
  ASSERT_TRUE(Pump([&] { return SentCount(PbID::Message::FriendRemove) == 1 && Panel() == nullptr; }));
  // A list entry with the own id: details open the own window and the
  // menu stays; a message to oneself is refused.
  panel = OpenPanel(std::any(int64_t{kA}));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->Button("BT_SeeDetail")));
  ASSERT_TRUE(Pump([] { return UserInfoStandIn::opened == 1; }));
  EXPECT_NE(Panel(), nullptr);
  WindowManager::Instance()->GetWindow("WinUserInfo")->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinUserInfo") == nullptr; }));
  ASSERT_TRUE(Tap(panel->Button("BT_SendMessage")));
  Settle();
  EXPECT_EQ(LastTip(), "self");
  EXPECT_NE(Panel(), nullptr);
}

// Send message asks for the social window; one already open stays as it is
// and the menu closes.
TEST_F(SocialPanelTest, SendMessageWithTheSocialWindowOpenLeavesItsChatAndCloses) {
  script_->MakeFriends(kA, kB);
  script_->MakeFriends(kA, kC);
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinSocial* social = Open(std::vector<std::any>{int32_t{0}, kB});
  ASSERT_NE(social, nullptr);
  ASSERT_EQ(social->ChattingFriend->Id(), kB);
  WinSocialPanel* panel = OpenPanel(std::any(int64_t{kC}));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->Button("BT_SendMessage")));
  ASSERT_TRUE(Pump([] { return Panel() == nullptr; }));
  Settle();
  EXPECT_EQ(Social(), social);
  EXPECT_EQ(social->ChattingFriend->Id(), kB);
  EXPECT_EQ(TextAt("bg/mid/right/chat/top/Text"), "with Bea");
}

TEST_F(SocialPanelTest, ThePlayerActorsTapOpensTheMenuOnTheSceneCharacter) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The own actor and another player beside it: the tap opens the menu by
  // its class name.
  auto& registry = CharacterManager::Singleton();
  auto* mine = engine::SceneObject::Create("own player")->AddComponent<Player>();
  mine->id = mine->userid = Model::User::Me->ID;
  registry.myCharacter = engine::Ref<Player>(mine);
  engine::SceneObject* body = engine::SceneObject::Create("other player");
  auto* player = body->AddComponent<Player>();
  player->id = player->userid = kB;
  player->OnPointerClick();
  ASSERT_TRUE(Pump([] { return Panel() && Panel()->_playerInfor.has_value(); }));
  WinSocialPanel* panel = Panel();
  EXPECT_TRUE(panel->fromMap);
  EXPECT_EQ(panel->_playerID, kB);
  // A walking player next to me: invite to ride, spar and force PK show.
  EXPECT_TRUE(panel->Shows("BT_InviteRide"));
  EXPECT_FALSE(panel->Shows("BT_ApplicationRide"));
  EXPECT_TRUE(panel->Shows("BT_Study"));
  EXPECT_TRUE(panel->Shows("BT_ForcePK"));
  EXPECT_FALSE(panel->Shows("BT_FamilyBattle"));
  // Inviting while I do not ride is refused and the menu stays.
  ASSERT_TRUE(Tap(panel->Button("BT_InviteRide")));
  Settle();
  EXPECT_EQ(LastTip(), "you walk");
  EXPECT_NE(Panel(), nullptr);
  CharacterManager::Destroy();
}

}  // namespace
}  // namespace socialwintest
