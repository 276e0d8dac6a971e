// Challenges between players on the map: the spar and forced-fight question
// with its one-box rule and time limit, the panel's checks before a
// challenge, the air-drop and escort robberies' client checks and answers,
// and the emote that plays only on the map server's echo. The fake map
// server answers the robbery, echoes the emote to every map connection and
// passes challenges and answers between this client and other players'
// clients on the same map (loopback peers).

#include <gtest/gtest.h>

#include <optional>

#include "support/WindowProbes.h"
#include "actors/CharacterMotionManager.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/MapFeatureScript.h"
#include "fixtures/gameserver/PeerClient.h"
#include "model/Camp.h"
#include "model/MountContainer.h"
#include "model/Team.h"
#include "model/User.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/social/NDCSocial.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"
#include "support/InertMarkup.h"
#include "world/CampTransRobbery.h"
#include "world/OwnPlayerFixture.h"
#include "world/RoleAction.h"
#include "world/WinMinMap.h"

namespace maptest {
namespace {

namespace M = PbID::Message;

constexpr int64_t kRival = 20002;
constexpr double kNow = 1'000'000;

class PlayerChallengesTest : public OwnPlayerFixture {
 protected:
  void SetUp() override {
    OwnPlayerFixture::SetUp();
    if (HasFatalFailure()) return;
    Qz::Tools::SetServerTimeSource([] { return kNow; });
    auto pk = std::make_shared<Config::PKConstantData>();
    pk->Pk_cd = 1;
    pk->Pk_protectLv = 30;
    Config::PKConstantData::PKConstantDataConfigDic.Set(1, pk);
    features_ = std::make_unique<fixtures::MapFeatureScript>(*server_);
    features_->Seat(server_->connectionCount(ClientType::Map), kRoleId, "Me");
  }
  void TearDown() override {
    NDCSocial::airDropAttLimitTime = nullptr;
    Config::PKConstantData::PKConstantDataConfigDic.Clear();
    Qz::Tools::SetServerTimeSource(nullptr);
    OwnPlayerFixture::TearDown();
  }

  static MessageBox* LastBox() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
  static std::string LastTip() {
    const auto tips = Tips();
    return tips.empty() ? std::string() : tips.back();
  }
  void Challenge(int64_t from, int32_t type, const std::string& name) {
    Pb::WorldMap_Compete notice;
    notice.set_userid(from);
    notice.set_competetype(type);
    notice.set_username(name);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapCompeteRequest), notice));
  }
  std::vector<Pb::WorldMap_Compete_Response> Answers() const {
    return server_->ReceivedAs<Pb::WorldMap_Compete_Response>(ClientType::Map, M::MapCompeteResponse);
  }
  bool WaitAnswers(size_t n) {
    return Pump([&] { return Answers().size() >= n; });
  }
  std::unique_ptr<fixtures::MapFeatureScript> features_;
  std::vector<Pb::WorldMap_Compete> Challenges() const {
    return server_->ReceivedAs<Pb::WorldMap_Compete>(ClientType::Map, M::MapCompeteRequest);
  }
  // Another player's client on this map, seated as `id` named `name`.
  std::unique_ptr<fixtures::PeerClient> Peer(int64_t id, const std::string& name) {
    const int before = server_->connectionCount(ClientType::Map);
    auto peer = std::make_unique<fixtures::PeerClient>(server_->port(ClientType::Map));
    EXPECT_TRUE(peer->connected());
    EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return server_->connectionCount(ClientType::Map) > before; }));
    features_->Seat(server_->connectionCount(ClientType::Map), id, name);
    return peer;
  }
  static std::vector<Pb::WorldMap_Compete_Response> PeerAnswers(const fixtures::PeerClient& peer) {
    return peer.ReceivedAs<Pb::WorldMap_Compete_Response>(M::MapCompeteResponse);
  }
  static Pb::WorldMap_Compete Asking(int64_t target, int32_t type) {
    Pb::WorldMap_Compete request;
    request.set_userid(target);
    request.set_competetype(type);
    return request;
  }
  // Another player on the map, of `camp`, escorting.
  Player* Escort(int32_t camp, int32_t robbed, int64_t safeEnd) {
    Pb::Map_RoleCreate create;
    Pb::WorldMap_RoleData& role = *create.add_roles();
    role = MapScript::Role(kRival, 4, 0);
    role.set_campid(camp);
    role.mutable_transdata()->set_isincamptrans(true);
    role.mutable_transdata()->set_berobedcount(robbed);
    role.mutable_transdata()->set_safeendtime(safeEnd);
    role.set_name("Rival");
    EXPECT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapRoleCreate), create));
    // Its body too: a load left running would fail a later test.
    EXPECT_TRUE(Pump([&] {
      Player* rival = CharacterManager::Singleton().GetPlayer(kRival);
      return rival && rival->mainBody.get() != nullptr;
    }));
    return CharacterManager::Singleton().GetPlayer(kRival);
  }
};

static size_t OpenBoxes() { return WindowManager::Instance()->_winMsgBoxs.size(); }

// Each challenge gets a box of its own with the same question for both
// kinds; each box answers its own challenger.
TEST_F(PlayerChallengesTest, EveryChallengeAsksTheSameQuestionInABoxOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Challenge(31, NDCSocial::kSparring, "Ann"));
  ASSERT_TRUE(Pump([] { return OpenBoxes() == 1; }));
  MessageBox* ann = LastBox();
  EXPECT_EQ(ann->title(), NDCSocial::kCompeteTitle);
  EXPECT_EQ(ann->message(), "Ann正向您发起切磋请求，是否接受？");

  ASSERT_NO_FATAL_FAILURE(Challenge(32, NDCSocial::kForcedFight, "Bob"));
  ASSERT_TRUE(Pump([] { return OpenBoxes() == 2; }));
  MessageBox* bob = LastBox();
  EXPECT_EQ(bob->message(), "Bob正向您发起切磋请求，是否接受？");
  Settle();
  EXPECT_TRUE(Answers().empty()) << "a second challenger is asked too, not refused";

  bob->OnClickCancel();
  ASSERT_TRUE(WaitAnswers(1));
  EXPECT_EQ(Answers()[0].userid(), 32);
  EXPECT_EQ(Answers()[0].operatorcode(), NDCSocial::kRefuse);
  ann->OnClickOK();
  ASSERT_TRUE(WaitAnswers(2));
  EXPECT_EQ(Answers()[1].userid(), 31);
  EXPECT_EQ(Answers()[1].operatorcode(), NDCSocial::kAccept);
  ASSERT_TRUE(Pump([] { return OpenBoxes() == 0; }));
}

// A question waits for its answer however long it takes.
TEST_F(PlayerChallengesTest, AnUnansweredQuestionWaitsForItsAnswer) {
  ASSERT_NO_FATAL_FAILURE(Challenge(41, NDCSocial::kSparring, "Dan"));
  ASSERT_TRUE(Pump([] { return OpenBoxes() == 1; }));
  Step(60);
  Settle();
  EXPECT_TRUE(Answers().empty());
  ASSERT_EQ(OpenBoxes(), 1u);
  LastBox()->OnClickOK();
  ASSERT_TRUE(WaitAnswers(1));
  EXPECT_EQ(Answers()[0].userid(), 41);
  EXPECT_EQ(Answers()[0].operatorcode(), NDCSocial::kAccept);
}

TEST_F(PlayerChallengesTest, ThePanelRefusesTeamMatesPerKindAndProtectsLowLevels) {
  Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(nullptr);
  Model::User::Me->m_TeamInfoData->CaptainID = 77;
  Pb::UserBaseInfo mate;
  mate.set_roleid(kRival);
  mate.set_nick("Eve");
  mate.set_lv(50);
  mate.set_teamleaderid(77);
  EXPECT_FALSE(NDCSocial::ClickStudy(mate));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300267"));
  EXPECT_FALSE(NDCSocial::ClickForcePK(mate));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300268"));

  Pb::UserBaseInfo stranger = mate;
  stranger.set_teamleaderid(0);
  stranger.set_lv(29);  // below the protection level
  EXPECT_TRUE(NDCSocial::ClickForcePK(stranger));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300271", "Eve"));
  Settle();
  EXPECT_TRUE(Challenges().empty());

  EXPECT_TRUE(NDCSocial::ClickStudy(stranger));
  ASSERT_TRUE(Pump([&] { return Challenges().size() == 1; }));
  EXPECT_EQ(Challenges()[0].userid(), kRival);
  EXPECT_EQ(Challenges()[0].competetype(), NDCSocial::kSparring);
  stranger.set_lv(30);
  EXPECT_TRUE(NDCSocial::ClickForcePK(stranger));
  ASSERT_TRUE(Pump([&] { return Challenges().size() == 2; }));
  EXPECT_EQ(Challenges()[1].competetype(), NDCSocial::kForcedFight);
}

// Another player's name holding tags is drawn as text in the prompts that
// name them: a challenge's question, a protected player's tip and an
// escort's protection tip.
TEST_F(PlayerChallengesTest, APlayersNameHoldingMarkupIsDrawnAsTextInThePromptsNamingThem) {
  const std::string hostile = engine::testing::kMarkupName;
  LocalizationData::LangData.Set("-300271", "{0} is protected");
  LocalizationData::LangData.Set("-300277", "{0} is safe for {1} s");
  ASSERT_NO_FATAL_FAILURE(Challenge(51, NDCSocial::kSparring, hostile));
  ASSERT_TRUE(Pump([] { return LastBox() != nullptr; }));
  const std::string question = LastBox()->message();
  LastBox()->OnClickCancel();

  Pb::UserBaseInfo low;
  low.set_roleid(kRival + 1);
  low.set_nick(hostile);
  low.set_lv(29);  // below the protection level
  EXPECT_TRUE(NDCSocial::ClickForcePK(low));
  const std::string protectedTip = LastTip();

  Pb::UserCampData camp;
  camp.set_campid(1);
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(camp);
  auto* miniMap = engine::SceneObject::Create("MinMap")->AddComponent<WinMinMap>();
  WinMinMap::Instance = miniMap;
  miniMap->SetInSecurityZoneForTesting(false);
  Player* escort = Escort(2, 0, static_cast<int64_t>(kNow) + 9);
  ASSERT_NE(escort, nullptr);
  escort->nickName = hostile;
  EXPECT_FALSE(CampTransRobbery::TryRob(*escort));
  const std::string escortTip = LastTip();

  const std::pair<const char*, std::string> cases[] = {
      {"the challenge", question}, {"the protected player", protectedTip}, {"the escort", escortTip}};
  for (const auto& [name, drawn] : cases) EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn)) << name;
}

TEST_F(PlayerChallengesTest, RobberyWaitsForTheCoolDownAndExplainsARefusal) {
  auto robs = [&] { return server_->ReceivedAs<Pb::Map_Rob_AirDrop>(ClientType::Map, M::MapRobAirDrop); };
  int64_t limit = static_cast<int64_t>(kNow) + 1;
  NDCSocial::airDropAttLimitTime = [&] { return limit; };
  EXPECT_FALSE(NDCSocial::TryRob(kRival, true));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-1005016", int64_t{1}));
  limit = static_cast<int64_t>(kNow);
  EXPECT_TRUE(NDCSocial::TryRob(kRival, false));
  EXPECT_TRUE(NDCSocial::TryRob(kRival, true));
  ASSERT_TRUE(Pump([&] { return robs().size() == 2; }));
  EXPECT_EQ(robs()[0].robeduserid(), kRival);

  // The map server's answers: none, a future, a past or no protection end.
  struct Case {
    uint32_t error;
    std::optional<int64_t> protectEnd;
    std::string tip;
  };
  const Case cases[] = {
      {0, std::nullopt, ""},
      {5001, static_cast<int64_t>(kNow) + 40, Localization::StrFormat("-1005016", int64_t{40})},
      {5002, static_cast<int64_t>(kNow) - 5, Localization::StrFormat("5002")},
      {5003, std::nullopt, Localization::StrFormat("5003")},
  };
  for (const Case& c : cases) {
    WindowManager::Instance()->CloseAllTips();
    Step();
    features_->SetProtectEnd(c.protectEnd);
    features_->SetError(ClientType::Map, PbID::ToUInt(M::MapRobAirDrop), c.error);
    const size_t before = robs().size();
    ASSERT_TRUE(NDCSocial::TryRob(kRival, true));
    ASSERT_TRUE(Pump([&] { return robs().size() == before + 1; }));
    if (c.tip.empty()) {
      Settle();
      EXPECT_TRUE(Tips().empty()) << c.error;
    } else {
      ASSERT_TRUE(Pump([] { return !Tips().empty(); })) << c.error;
      EXPECT_EQ(LastTip(), c.tip) << c.error;
    }
  }
}

TEST_F(PlayerChallengesTest, EscortRobberyChecksComeInOrder) {
  auto robs = [&] { return server_->ReceivedAs<Pb::Map_CampTransRobReq>(ClientType::Map, M::MapCampTransRob); };
  Pb::UserCampData camp;
  camp.set_campid(1);
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(camp);
  Player* escort = Escort(1, 0, 0);
  ASSERT_NE(escort, nullptr);
  // Without the mini map nothing happens.
  EXPECT_FALSE(CampTransRobbery::TryRob(*escort));
  EXPECT_TRUE(Tips().empty());

  auto* miniMap = engine::SceneObject::Create("MinMap")->AddComponent<WinMinMap>();
  WinMinMap::Instance = miniMap;
  // The safe zone comes first, whatever the escort.
  miniMap->SetInSecurityZoneForTesting(true);
  EXPECT_FALSE(CampTransRobbery::TryRob(*escort));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300272"));
  miniMap->SetInSecurityZoneForTesting(false);
  struct Case {
    int32_t camp;
    int32_t robbed;
    int64_t safeEnd;
    std::string tip;  // empty: sent
  };
  const Case cases[] = {
      {1, 0, 0, Localization::StrFormat("-300273")},
      {2, 3, 0, Localization::StrFormat("-300274")},
      // Three robberies outrank a running protection.
      {2, 3, static_cast<int64_t>(kNow) + 9, Localization::StrFormat("-300274")},
      {2, 2, static_cast<int64_t>(kNow) + 9, Localization::StrFormat("-300277", "Rival", int64_t{9})},
      {2, 2, static_cast<int64_t>(kNow) - 9, ""},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    escort->CampID = c.camp;
    escort->m_CampTransData->BeRobedCount = c.robbed;
    escort->m_CampTransData->SafeEndTime = c.safeEnd;
    const bool out = CampTransRobbery::TryRob(*escort);
    EXPECT_EQ(out, c.tip.empty()) << c.camp << "/" << c.robbed;
    if (!c.tip.empty()) EXPECT_EQ(LastTip(), c.tip) << c.camp << "/" << c.robbed;
    else ++sent;
  }
  ASSERT_TRUE(Pump([&] { return robs().size() == sent; }));
  EXPECT_EQ(robs()[0].userid(), kRival);
}

// Two other players' clients on the same map: a challenge one of them sends
// reaches this client with the challenger's name, and this client's answer
// reaches the challenger; a second challenger is asked in a box of its own
// and each box answers its own challenger. This client's own challenge
// reaches the other player named.
TEST_F(PlayerChallengesTest, ChallengesAndAnswersPassBetweenTwoClientsOnOneMap) {
  auto ann = Peer(kRival, "Ann");
  auto bob = Peer(kRival + 1, "Bob");
  ASSERT_TRUE(ann->Send(M::MapCompeteRequest, Asking(kRoleId, NDCSocial::kSparring)));
  ASSERT_TRUE(Pump([] { return OpenBoxes() == 1; }));
  EXPECT_EQ(LastBox()->message(), "Ann正向您发起切磋请求，是否接受？");
  LastBox()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return PeerAnswers(*ann).size() == 1; }));
  EXPECT_EQ(PeerAnswers(*ann)[0].userid(), kRoleId);
  EXPECT_EQ(PeerAnswers(*ann)[0].operatorcode(), NDCSocial::kAccept);
  Step();

  ASSERT_TRUE(Pump([] { return OpenBoxes() == 0; }));
  ASSERT_TRUE(ann->Send(M::MapCompeteRequest, Asking(kRoleId, NDCSocial::kForcedFight)));
  ASSERT_TRUE(Pump([] { return OpenBoxes() == 1; }));
  MessageBox* fromAnn = LastBox();
  EXPECT_EQ(fromAnn->message(), "Ann正向您发起切磋请求，是否接受？");
  ASSERT_TRUE(bob->Send(M::MapCompeteRequest, Asking(kRoleId, NDCSocial::kSparring)));
  ASSERT_TRUE(Pump([] { return OpenBoxes() == 2; }));
  LastBox()->OnClickCancel();
  ASSERT_TRUE(Pump([&] { return PeerAnswers(*bob).size() == 1; }));
  EXPECT_EQ(PeerAnswers(*bob)[0].operatorcode(), NDCSocial::kRefuse);
  EXPECT_EQ(PeerAnswers(*ann).size(), 1u);
  fromAnn->OnClickCancel();
  ASSERT_TRUE(Pump([&] { return PeerAnswers(*ann).size() == 2; }));
  EXPECT_EQ(PeerAnswers(*ann)[1].operatorcode(), NDCSocial::kRefuse);

  Pb::UserBaseInfo target;
  target.set_roleid(kRival + 1);
  target.set_nick("Bob");
  target.set_lv(40);
  EXPECT_TRUE(NDCSocial::ClickStudy(target));
  ASSERT_TRUE(Pump([&] { return !bob->ReceivedAs<Pb::WorldMap_Compete>(M::MapCompeteRequest).empty(); }));
  const auto asked = bob->ReceivedAs<Pb::WorldMap_Compete>(M::MapCompeteRequest)[0];
  EXPECT_EQ(asked.userid(), kRoleId);
  EXPECT_EQ(asked.username(), "Me");
  EXPECT_EQ(asked.competetype(), NDCSocial::kSparring);
  EXPECT_TRUE(ann->ReceivedAs<Pb::WorldMap_Compete>(M::MapCompeteRequest).empty());
}

TEST_F(PlayerChallengesTest, AnEmotePlaysOnlyWhenTheServerEchoesIt) {
  auto emotes = [&] { return server_->ReceivedAs<Pb::Unit_PlayAction>(ClientType::Map, M::MapRoleAnimation); };
  // The body first: the emote plays on it, and its load must not outlive the test.
  ASSERT_TRUE(Pump([&] { return me_->mainBody.get() != nullptr; }));
  // A rider who owns a mount is refused, and nothing goes out.
  Model::User::Me->m_MountContainerData = std::make_shared<Model::MountContainer>(*Model::User::Me, [] {
    Pb::MountContainer mounts;
    mounts.add_mounts()->set_id(501);
    return mounts;
  }());
  me_->MountTeamOwnerID = kRoleId;
  EXPECT_FALSE(RoleAction::Send("dance"));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300315"));
  me_->MountTeamOwnerID = 0;

  // The server holds the echo: nothing plays before it.
  features_->HoldEmotes(true);
  ASSERT_TRUE(RoleAction::Send("dance"));
  ASSERT_TRUE(Pump([&] { return emotes().size() == 1; }));
  EXPECT_EQ(emotes()[0].id(), kRoleId);
  EXPECT_EQ(emotes()[0].action(), static_cast<int32_t>(CharacterMotionManager::ChActionType::dance));
  StepFrames(10);
  EXPECT_TRUE(me_->motionManager->unitAnimations.empty() && !me_->motionManager->currPlayAnimation)
      << "the emote played before the echo";
  auto other = Peer(kRival, "Ann");
  features_->HoldEmotes(false);
  // The echo reaches the other player too.
  ASSERT_TRUE(fixtures::GameServer::WaitFor(
      [&] { return other->ReceivedAs<Pb::Unit_PlayAction>(M::MapRoleAnimation).size() == 1; }));
  ASSERT_TRUE(Pump([&] {
    const auto& motion = *me_->motionManager;
    return !motion.unitAnimations.empty() || motion.currPlayAnimation;
  }));
  EXPECT_FALSE(RoleAction::Send("not_an_action"));

  // Owning is the mount list: a refresh that lists none leaves the records
  // held, and a rider is no longer refused.
  me_->MountTeamOwnerID = kRoleId;
  Model::User::Me->m_MountContainerData->FormPB(Pb::MountContainer());
  ASSERT_TRUE(Model::User::Me->m_MountContainerData->MountDataDic.ContainsKey(501));
  EXPECT_TRUE(RoleAction::Send("dance"));
  EXPECT_TRUE(Pump([&] { return emotes().size() == 2; }));
  me_->MountTeamOwnerID = 0;
}

}  // namespace
}  // namespace maptest
