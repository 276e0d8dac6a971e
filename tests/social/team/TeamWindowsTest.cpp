// [social][team] The team windows on the sample package with the app's
// registration, role A logged in on the fake game server's team script and
// other players' clients (B, C) as captains and applicants: the finder end
// to end, the team window's cards and checks, the target and level
// controls, the shout, the applications and the invitations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TeamFixture.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/NetRest.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "tables/AppearanceTables.h"
#include "engine/ui/Text.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "model/Chat.h"
#include "model/Family.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "net/NetDataControllerManager.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/ids/BossIds.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/social/team.pb.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCChat.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "social/team/RegisterTeam.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "tables/HandbookTables.h"
#include "tables/TableSource.h"
#include "social/team/WinApplyJoinTeam.h"
#include "social/team/WinCaptainCall.h"
#include "tasks/TaskTeamCell.h"
#include "tasks/TaskTeamTab.h"
#include "actors/FirstControl.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "tables/BossTables.h"
#include "tables/DungeonTables.h"
#include "tables/NpcTables.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "social/team/WinCreateTeam.h"
#include "social/team/WinInviteJoinTeam.h"
#include "social/team/WinInvitePartner.h"
#include "social/team/WinJoinTeam.h"
#include "social/team/WinTeamShout.h"
#include "social/team/WinTeammateInfor.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "net/MessengerListener.h"
#include "protocol/common/account.pb.h"

namespace teamtest {
namespace {

namespace M = PbID::Message;

std::string LabelOf(engine::SceneObject* node) {
  auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

class TeamWindowsTest : public TeamFixture {
 protected:
  void SetUp() override {
    SocialTeam::Register();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    TeamFixture::SetUp();
    if (HasFatalFailure()) return;
    // The invite partner window lists its candidates' counts as errors.
    for (const char* listing : {"在线好友：", "家族成员：", "附近玩家："}) AllowError(listing);
    // The tracker's own teammate cell writes its follow state as an error.
    AllowError("CheckFollowState Me.followState:");
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->TipTemplate != nullptr; }));
    // The targets and the team bonus pairs of the sample tables.
    Config::ConfigManager::SetSource(std::make_shared<Config::FolderTableSource>(
        std::filesystem::path(MIRVALE_SOURCE_DIR) / "content/bundles/json"));
    Config::ConfigManager::Load<Config::TeamData>(false);
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::CaptureConstant>(false);
    Config::ConfigManager::SetSource(nullptr);
    ASSERT_TRUE(Config::TeamData::GetTeamData(3)) << "the sample targets";
  }
  void RegisterControllers() override {
    TeamFixture::RegisterControllers();
    NDCChat::Register();
    NDCWorldBoss::Register();
  }

  template <class T>
  T* Open(const char* asset, std::any param = {}) {
    auto info = WindowManager::Instance()->CreateWindow("team_ui", asset, T::kClassName);
    if (param.has_value()) info->SetParam(std::move(param));
    info->SetShowCoverBack(true).Open();
    Pump([] { return Window<T>() != nullptr; });
    StepFrames(2);
    return Window<T>();
  }
  template <class T>
  static T* Window() {
    return dynamic_cast<T*>(WindowManager::Instance()->GetWindow(T::kClassName));
  }
  bool Tap(MainWin* window, const std::string& path) {
    engine::SceneObject* node = window ? window->gameObject()->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node && ui().Tap(node);
  }
  // A creates its own team aiming at `goal`.
  void Create(int32_t goal = 2) {
    Pb::Team_Create create;
    create.set_goalfbid(goal);
    create.set_teamtype(Config::TeamData::GetClassIdByCloneId(goal));
    const int before = views_->Count(std::string(NDCTeam::kOnTeamCreate.name));
    team()->SendTeamCreate(create);
    ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamCreate.name), before + 1));
  }
  // `peer` applies to A's team and A accepts.
  void Join(fixtures::PeerClient& peer) {
    const size_t before = record().RecordTeammateSimpleInforDic.size();
    Pb::Team_ApplyJoin apply;
    apply.set_userid(kA);
    ASSERT_TRUE(peer.Send(M::TeamApplyJoin, apply));
    ASSERT_TRUE(Pump([&] { return !record().RecordTeamApplyReqInforDic.empty(); }));
    Pb::Team_ReplyApplyJoin yes;
    yes.set_userid(record().RecordTeamApplyReqInforDic.begin()->first);
    yes.set_isagree(true);
    team()->SendBeApplyJoinTeamResult(yes);
    ASSERT_TRUE(Pump([&] { return record().RecordTeammateSimpleInforDic.size() > before; }));
  }
  // `peer`, seated as B, creates a team and A applies to it; B accepts.
  void JoinTeamOfB(fixtures::PeerClient& peer) {
    Pb::Team_Create create;
    create.set_goalfbid(2);
    ASSERT_TRUE(peer.Send(M::TeamCreate, create));
    ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return script_->StandingOf(kB) == Standing::Captain; }));
    const size_t applications = Got(peer, M::TeamBeAppliedJoin);
    Pb::Team_ApplyJoin apply;
    apply.set_userid(kB);
    team()->SendApplyJoinTeam(apply);
    ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Got(peer, M::TeamBeAppliedJoin) == applications + 1; }));
    Pb::Team_ReplyApplyJoin yes;
    yes.set_userid(kA);
    yes.set_isagree(true);
    ASSERT_TRUE(peer.Send(M::TeamReplyApplyJoin, yes));
    ASSERT_TRUE(Pump([&] { return MyStanding() == Standing::Member; }));
  }
  std::vector<std::string> CardOrder(WinCreateTeam* window) {
    std::vector<std::string> names;
    engine::SceneObject* content = window->content();
    for (int i = 0; i < content->childCount(); ++i)
      if (content->GetChild(i) && !content->GetChild(i)->isBeingDestroyed()) names.push_back(content->GetChild(i)->name());
    return names;
  }
  template <class T>
  std::vector<T> Sent(PbID::MessageId id) const {
    fixtures::WaitForNetRest();
    std::vector<T> out;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id == PbID::ToUInt(id) && packet.connection == connection_) {
        T& message = out.emplace_back();
        message.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
      }
    return out;
  }
  // Waits until the server saw `n` packets under `id` from A.
  bool WaitSent(PbID::MessageId id, size_t n) {
    Pump([&] { return SentCount(id) >= n; }, 60);
    return SentCount(id) == n;
  }
  std::string LastTip() {
    const auto tips = Tips();
    return tips.empty() ? std::string() : tips.back();
  }
  static std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }
};

TEST_F(TeamWindowsTest, AnApplicationThroughTheFinderAcceptedByAPuppetCaptainShowsBothCards) {
  auto b = Peer(kB, "Bea");
  Pb::Team_Create create;
  create.set_goalfbid(1);
  create.set_teamtype(1);
  ASSERT_TRUE(b->Send(M::TeamCreate, create));
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return script_->StandingOf(kB) == Standing::Captain; }));

  WinApplyJoinTeam* finder = Open<WinApplyJoinTeam>("NewJoinTeam");
  ASSERT_NE(finder, nullptr);
  ASSERT_TRUE(Pump([&] { return finder->rows().size() == 1; }));
  EXPECT_EQ(finder->teamType(), 1);
  EXPECT_EQ(finder->teamTarget(), 1);
  engine::SceneObject* row = finder->rows().front().get();
  EXPECT_EQ(LabelOf(row->Find("CaptainNameText")), "Bea");
  EXPECT_EQ(LabelOf(row->Find("Image/Member")), "1/3");
  ASSERT_TRUE(ui().Tap(row->Find("BT_Apply")));
  EXPECT_TRUE(row->Find("AlreadyApply")->activeSelf());
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Got(*b, M::TeamBeAppliedJoin) == 1; }));

  Pb::Team_ReplyApplyJoin yes;
  yes.set_userid(kA);
  yes.set_isagree(true);
  ASSERT_TRUE(b->Send(M::TeamReplyApplyJoin, yes));
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kApplyJoinNotice.name), 1));
  ASSERT_EQ(MyStanding(), Standing::Member);

  finder->Close();
  StepFrames(2);
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CardOrder(window), (std::vector<std::string>{std::to_string(kB), std::to_string(kA), "BT_InviteTeammate"}));
}

TEST_F(TeamWindowsTest, TheFinderPagesFromOneShowsTheTipForNoTeamAndTurnsItsSpinnerUntilTheNextAnswer) {
  WinApplyJoinTeam* finder = Open<WinApplyJoinTeam>("NewJoinTeam");
  ASSERT_NE(finder, nullptr);
  const auto tip = [&] { return finder->gameObject()->Find("Root/BackBg/bg/right_main/bg/Mask/ViewPort/TeamTip"); };
  ASSERT_TRUE(Pump([&] { return Sent<Pb::Team_GetFilterTeams>(M::TeamGetFilterTeams).size() == 1; }));
  Settle();
  EXPECT_TRUE(tip()->activeSelf()) << "count 0 shows the tip";
  // The panel under the pager is opaque: what stands behind the window (the
  // HUD's row of buttons) does not show through it.
  const auto* panel = finder->gameObject()->Find("Root/BackBg/bg")->GetComponent<engine::Image>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->color().a, 1.0f);
  const size_t asked = 1;

  ASSERT_TRUE(Tap(finder, "Root/BackBg/bg/Bottom/Left"));
  Settle();
  EXPECT_EQ(Sent<Pb::Team_GetFilterTeams>(M::TeamGetFilterTeams).size(), asked) << "Left on page one sends nothing";

  // The next page's answer fails: the spinner turns on, however long, until
  // the next answer.
  const auto spinner = [&] { return finder->gameObject()->Find("Root/BackBg/bg/right_main/bg/Mask/ViewPort/Loading"); };
  script_->SetError(PbID::ToUInt(M::TeamGetFilterTeams), 5);
  ASSERT_TRUE(Tap(finder, "Root/BackBg/bg/Bottom/Right"));
  EXPECT_EQ(finder->page(), 1);
  EXPECT_EQ(LabelOf(finder->gameObject()->Find("Root/BackBg/bg/Bottom/Center/Text")), "2");
  Settle();
  EXPECT_TRUE(spinner()->activeSelf());
  StepFrames(static_cast<int>(30 / kFrameSeconds));
  EXPECT_TRUE(spinner()->activeSelf());
  script_->SetError(PbID::ToUInt(M::TeamGetFilterTeams), 0);

  const size_t before = Sent<Pb::Team_GetFilterTeams>(M::TeamGetFilterTeams).size();
  ASSERT_TRUE(Tap(finder, "Root/BackBg/bg/RightDown/Refresh"));
  ASSERT_TRUE(Pump([&] { return Sent<Pb::Team_GetFilterTeams>(M::TeamGetFilterTeams).size() > before; }));
  const auto sent = Sent<Pb::Team_GetFilterTeams>(M::TeamGetFilterTeams);
  EXPECT_EQ(sent.back().page(), 0);
  EXPECT_EQ(sent.back().lvlimitmin(), 1);
  EXPECT_EQ(LabelOf(finder->gameObject()->Find("Root/BackBg/bg/Bottom/Center/Text")), "1");
  ASSERT_TRUE(Pump([&] { return !spinner()->activeSelf(); }));
}

TEST_F(TeamWindowsTest, AFullTeamRowShowsTeamFullByItsTargetsCapacity) {
  WinApplyJoinTeam* finder = Open<WinApplyJoinTeam>("NewJoinTeam");
  ASSERT_NE(finder, nullptr);
  // The server's own answer to the opening is handled first: the fence
  // behind a delivered answer comes after it.
  ASSERT_TRUE(Pump([&] { return Sent<Pb::Team_GetFilterTeams>(M::TeamGetFilterTeams).size() == 1; }));
  Deliver(M::TeamGetFilterTeams, Pb::Team_GetFilterTeams_Response());
  Pb::Team_GetFilterTeams_Response answer;
  answer.set_count(3);
  struct Case {
    int32_t goal, members;
    bool full;
  };
  const Case cases[] = {{3, 2, true} /* capacity 2 */, {2, 2, false}, {77, 3, true} /* no row: 3 */};
  int32_t id = 500;
  for (const Case& c : cases) {
    Pb::FilterTeamInfo* team = answer.add_teams();
    team->set_id(++id);
    team->set_goalfbid(c.goal);
    team->set_membercount(c.members);
    team->set_leadername("Cap<b>");
  }
  finder->GetFilterTeamInfor(answer);
  StepFrames(2);
  ASSERT_EQ(finder->rows().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    engine::SceneObject* row = finder->rows()[i].get();
    SCOPED_TRACE(i);
    EXPECT_EQ(row->Find("TeamFull")->activeSelf(), cases[i].full);
    EXPECT_EQ(row->Find("BT_Apply")->activeSelf(), !cases[i].full);
    EXPECT_EQ(LabelOf(row->Find("CaptainNameText")).find("<b>"), std::string::npos) << "names are escaped";
  }
}

TEST_F(TeamWindowsTest, TwoAddsWithinHalfASecondShowBothCardsAndTheOwnRemovalDestroysEveryCard) {
  ASSERT_NO_FATAL_FAILURE(Create());
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CardOrder(window), (std::vector<std::string>{std::to_string(kA), "BT_InviteTeammate"}));
  ASSERT_NE(window->content(), nullptr);
  WinTeammateInfor* own = window->GetTeammateCard(kA);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->renderTarget(), nullptr);
  EXPECT_EQ(own->renderTarget()->width(), 1024);

  // Two members join in quick succession; both notices come within 0.5 s.
  // The card waits 0.5 s, and the second notice's wait replaces the first:
  // only the second gets a card.
  const auto add = [&](int64_t id) {
    Pb::TeamMember member;
    member.set_userid(id);
    member.set_name(id == kB ? "Bea" : "Cid");
    member.set_isonline(true);
    record().UpdateTeamInfor(member);
    Pb::Team_MemAdded_Notify added;
    *added.mutable_member() = member;
    window->RecOnTeamAddTeammate(added);
  };
  const int addFrames = static_cast<int>(WinCreateTeam::kAddDelay / kFrameSeconds) + 2;
  for (int64_t id : {kB, kC}) {
    add(id);
    StepFrames(3);
  }
  StepFrames(addFrames);
  EXPECT_EQ(CardOrder(window), (std::vector<std::string>{std::to_string(kA), std::to_string(kC), "BT_InviteTeammate"}));
  // A notice of its own gives B its card.
  add(kB);
  StepFrames(addFrames);
  EXPECT_EQ(CardOrder(window).size(), 4u);
  EXPECT_EQ(CardOrder(window).back(), "BT_InviteTeammate");
  ASSERT_NE(window->GetTeammateCard(kB), nullptr);
  ASSERT_NE(window->GetTeammateCard(kC), nullptr);

  // The captain taps B's card: the panel stands at anchor k - 1.
  const int32_t place = window->GetTeammateObjIndexInGroup(kB);
  ASSERT_GE(place, 1);
  engine::SceneObject* panel = window->gameObject()->Find("CaptainClickTeammate");
  ASSERT_NE(panel, nullptr);
  window->GetTeammateCard(kB)->OnClick();
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->parent(), window->gameObject()->Find("FunctionButtonGroup")->GetChild(place - 1));

  // An online notice renews B's card in place.
  const int32_t placeOfB = window->GetTeammateObjIndexInGroup(kB);
  engine::Ref<WinTeammateInfor> oldCard(window->GetTeammateCard(kB));
  Pb::TeamMember online;
  online.set_userid(kB);
  window->TeammateOnline(online);
  EXPECT_FALSE(oldCard) << "the old card went";
  EXPECT_NE(window->GetTeammateCard(kB), nullptr);
  EXPECT_EQ(window->GetTeammateObjIndexInGroup(kB), placeOfB);

  Pb::Team_MemRemoved_Notify removed;
  removed.set_userid(kA);
  window->OnTeamRemoveTeammate(removed);
  EXPECT_EQ(CardOrder(window), (std::vector<std::string>{"BT_InviteTeammate"}));
}

TEST_F(TeamWindowsTest, TheCallChecksAsOneTable) {
  ASSERT_NO_FATAL_FAILURE(Create());
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(Join(*b));
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  // The map type is not known here (no map scene): 0, which refuses nothing.
  ClearTips();
  record().RecordTeammateSimpleInforDic[kB]->TeammateNetstat = false;
  window->ClickCallTeammate();
  EXPECT_EQ(LastTip(), Text("-300420"));
  record().RecordTeammateSimpleInforDic[kB]->TeammateNetstat = true;
  const size_t before = SentCount(M::TeamClump);
  window->ClickCallTeammate();
  EXPECT_TRUE(WaitSent(M::TeamClump, before + 1));
  // A member is refused.
  record().CaptainID = kB;
  ClearTips();
  window->ClickCallTeammate();
  EXPECT_EQ(LastTip(), Text("-300410"));
  window->ClickAutoReceiveApply();
  EXPECT_FALSE(window->autoAccept()) << "a member's toggle goes back off";

  // Leaving asks first only in an ordinary copy.
  engine::SceneObject* mapObject = engine::SceneObject::Create("map");
  MapScene* scene = mapObject->AddComponent<MapScene>();
  scene->mapConfig = std::make_shared<Config::MapData>();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  const size_t boxes = Boxes().size();
  scene->mapConfig->map_type = 2;
  window->ClickExitTeam();
  Settle();
  EXPECT_EQ(Boxes().size(), boxes + 1);
  EXPECT_EQ(SentCount(M::TeamLeave), 0u);
  scene->mapConfig->map_type = 6;  // outside the map types: nothing
  window->ClickExitTeam();
  Settle();
  EXPECT_EQ(SentCount(M::TeamLeave), 0u);
  scene->mapConfig->map_type = 1;
  window->ClickExitTeam();
  EXPECT_TRUE(WaitSent(M::TeamLeave, 1));
  MapSceneManager::Sington().nowMapScene = {};
  engine::DestroyImmediate(mapObject);
}

TEST_F(TeamWindowsTest, LevelChoicesSendTheirOwnRequestsAndRefusalsRestoreTheShownChoice) {
  ASSERT_NO_FATAL_FAILURE(Create());
  record().TeamLevelLimitMin = 0;
  record().TeamLevelLimitMax = 0;
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  window->LoadTeammateInfor();  // the set-up twice
  EXPECT_EQ(window->GetRequireDropdownMin()->options().size(), WinCreateTeam::kLevelOptions);
  EXPECT_EQ(window->GetRequireDropdownMin()->value(), 0);
  EXPECT_EQ(window->GetRequireDropdownMax()->value(), 10);
  EXPECT_EQ(LabelOf(window->gameObject()->Find("Panel/Bg/Top/Require/Dropdown_2/Label")),
            Localization::StrFormat("-300165", 100))
      << "the shown choice";

  // Without a minimum the window compares with 10, though level 1 is shown:
  // a highest level of 10 is refused and the last option comes back.
  window->GetRequireDropdownMax()->SetValueWithoutNotify(1);  // the player's pick
  window->OnRequireChangeMax(1);
  EXPECT_EQ(LastTip(), Text("-400787"));
  EXPECT_EQ(window->GetRequireDropdownMax()->value(), 10);
  window->OnRequireChangeMax(2);  // 20 is above 10
  window->OnRequireChangeMin(5);  // 50 against 20: refused
  EXPECT_EQ(LastTip(), Text("-400786"));
  EXPECT_EQ(window->GetRequireDropdownMin()->value(), 1) << "the option of the recorded 10";
  window->OnRequireChangeMax(1);  // 10 against 10: refused, the strict order
  EXPECT_EQ(LastTip(), Text("-400787"));
  EXPECT_EQ(window->GetRequireDropdownMax()->value(), 2);
  EXPECT_TRUE(WaitSent(M::TeamSetLvLimitMax, 1));
  const auto max = Sent<Pb::Team_SetLvLimit>(M::TeamSetLvLimitMax);
  ASSERT_EQ(max.size(), 1u);
  EXPECT_EQ(max.front().level(), 20);
  EXPECT_TRUE(Sent<Pb::Team_SetLvLimit>(M::TeamSetLvLimitMin).empty());
}

// The go button by target kind: a member and a custom target are refused
// with tips; a captain alone is warned first and its confirm goes; with a
// teammate the way starts at once, to the copy's entrance, the NPC, the
// open world boss (a tip on arrival) or, when the place is not found,
// where the player stands; the window closes once it went.
TEST_F(TeamWindowsTest, TheGoButtonRefusesWarnsAloneAndLeadsByTheTargetsKind) {
  auto copy = std::make_shared<Config::CopyData>();
  copy->copy_id = 40;
  copy->map_id = 21;  // the group of target 2
  copy->copy_point = Config::Array<float>(std::vector<float>{7, 0, 9});
  Config::CopyData::CopyDataConfigs.Set(40, copy);
  auto npc = std::make_shared<Config::NPCData>();
  npc->tesk_id = 9101;  // the NPC of target 4
  npc->npc_position = Config::Array<float>(std::vector<float>{11, 0, 12});
  Config::NPCData::NPCDataConfigDic.Set(9101, npc);
  auto boss = std::make_shared<Config::BossBattleData>();
  boss->id = 7;
  boss->boss_pathfinding = Config::Array<float>(std::vector<float>{21, 0, 22});
  Config::BossBattleData::BossbattleDataConfigDic.Set(7, boss);
  // The own actor stands still where it was put: no map moves it here.
  engine::SceneObject* own = engine::SceneObject::Create("Me");
  own->SetPosition({3, 0, 4});
  Player* me = own->AddComponent<Player>();
  me->SetEnabled(false);
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(me);
  MapPath::StartRecording();
  const engine::Vector3 here{3, 0, 4};

  struct Case {
    const char* name;
    int32_t target;
    int bossState;          // -1: no boss answer
    const char* tip;        // the refusal, or nullptr
    bool warned;            // "Dangerous" shows and the confirm goes
    std::optional<engine::Vector3> way;
    const char* arrivalTip;
  };
  auto go = [&](const Case& c) {
    SCOPED_TRACE(c.name);
    record().TeamTarget = c.target;
    MapPath::Recorded().clear();
    ClearTips();
    WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
    ASSERT_NE(window, nullptr);
    Settle();
    if (c.bossState >= 0) {
      Pb::WorldBoss_GetInfos_Response answer;
      auto* info = answer.add_infos();
      info->set_bossid(7);
      info->set_state(c.bossState);
      Deliver(M::WorldBossGetInfos, answer);
      Step();
    }
    ASSERT_TRUE(Tap(window, "Panel/Bg/ButtonGroup/BT_EnterCopy"));
    StepFrames(2);
    if (c.tip) {
      EXPECT_EQ(LastTip(), Text(c.tip));
    }
    window = Window<WinCreateTeam>();
    EXPECT_EQ(window && window->gameObject()->Find("Dangerous")->activeSelf(), c.warned);
    if (c.warned && window) {
      EXPECT_TRUE(MapPath::Recorded().empty()) << "the warning asks first";
      ASSERT_TRUE(Tap(window, "Dangerous/Bg/BT_GO"));
      StepFrames(2);
    }
    ASSERT_EQ(MapPath::Recorded().size(), c.way ? 1u : 0u);
    EXPECT_EQ(Window<WinCreateTeam>() == nullptr, c.way.has_value()) << "the window closes once it went";
    if (c.way) {
      EXPECT_EQ(MapPath::Recorded().front().point, *c.way);
      ClearTips();
      MapPath::Recorded().front().Arrive();
      if (c.arrivalTip) {
        EXPECT_EQ(LastTip(), Text(c.arrivalTip));
      } else {
        EXPECT_TRUE(Tips().empty());
      }
    }
    if (WinCreateTeam* open = Window<WinCreateTeam>()) open->Close();
    StepFrames(2);
  };

  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(Model::User::Me->TeamAllNum(), 1);
  const Case alone[] = {
      {"custom target", 1, -1, "-300424", false, std::nullopt, nullptr},
      {"a copy, alone", 2, -1, nullptr, true, engine::Vector3{7, 0, 9}, nullptr},
  };
  for (const Case& c : alone) go(c);
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(Join(*b));
  ASSERT_EQ(Model::User::Me->TeamAllNum(), 2);
  const Case together[] = {
      {"the challenge NPC", 4, -1, nullptr, false, engine::Vector3{11, 0, 12}, nullptr},
      {"an open world boss", 5, 1, nullptr, false, engine::Vector3{21, 0, 22}, "-300418"},
      {"no open world boss", 5, 0, nullptr, false, here, "-300418"},
      {"a copy without an entrance", 3, -1, nullptr, false, here, nullptr},
      {"the air drop without the HUD", 6, -1, nullptr, false, here, nullptr},
  };
  for (const Case& c : together) go(c);

  MapPath::StopRecording();
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(own);
  Config::CopyData::CopyDataConfigs.Clear();
  Config::NPCData::NPCDataConfigDic.Remove(9101);
  Config::BossBattleData::BossbattleDataConfigDic.Remove(7);
}

// A member's go is refused.
TEST_F(TeamWindowsTest, AMembersGoButtonIsRefused) {
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(JoinTeamOfB(*b));
  MapPath::StartRecording();
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  ClearTips();
  ASSERT_TRUE(Tap(window, "Panel/Bg/ButtonGroup/BT_EnterCopy"));
  StepFrames(2);
  EXPECT_EQ(LastTip(), Text("-300425"));
  EXPECT_TRUE(MapPath::Recorded().empty());
  EXPECT_NE(Window<WinCreateTeam>(), nullptr);
  MapPath::StopRecording();
}

TEST_F(TeamWindowsTest, EveryEmptyWorldBossAnswerIsAskedAgainAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Create());
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Pump([&] { return Sent<Pb::WorldBoss_GetInfos>(M::WorldBossGetInfos).size() == 1; }));
  for (size_t asked = 2; asked <= 4; ++asked) {
    Deliver(M::WorldBossGetInfos, Pb::WorldBoss_GetInfos_Response());
    ASSERT_TRUE(Pump([&] { return Sent<Pb::WorldBoss_GetInfos>(M::WorldBossGetInfos).size() == asked; }, 3)) << asked;
  }
  // The bosses stand in the answer's order, not by id.
  Pb::WorldBoss_GetInfos_Response answer;
  for (int32_t id : {9, 7, 8}) answer.add_infos()->set_bossid(id);
  Deliver(M::WorldBossGetInfos, answer);
  Step();
  std::vector<int32_t> order;
  for (const auto& [id, boss] : window->worldBosses()) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int32_t>{9, 7, 8}));
  StepFrames(3);
  EXPECT_EQ(Sent<Pb::WorldBoss_GetInfos>(M::WorldBossGetInfos).size(), 4u);
}

TEST_F(TeamWindowsTest, TheShoutCountsFreePlacesAndGoesToTheGroupOrRefusesWithoutAFamily) {
  ASSERT_NO_FATAL_FAILURE(Create(2));
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(Join(*b));
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  WinTeamShout* shout = Open<WinTeamShout>("TeamShout");
  ASSERT_NE(shout, nullptr);
  EXPECT_EQ(LabelOf(shout->gameObject()->Find("BG/ContentText")),
            Localization::StrFormat("-400672", 2, 1, Localization::StrFormat("-300165", 1),
                                    Localization::StrFormat("-300165", 100)));
  ClearTips();
  shout->SendShout(WinTeamShout::ST_FamilyShout);
  EXPECT_EQ(LastTip(), Text("-300414"));
  EXPECT_NE(Window<WinTeamShout>(), nullptr) << "the window stays";
  shout->SendShout(WinTeamShout::ST_TeamShout);
  Pump([&] { return !Sent<Pb::ChatRequest>(static_cast<PbID::MessageId>(20403)).empty(); }, 60);
  const auto sent = Sent<Pb::ChatRequest>(static_cast<PbID::MessageId>(20403));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().chattype(), static_cast<int64_t>(Model::Chat::ChatType::GROUP));
  ASSERT_EQ(sent.front().chatattaches_size(), 1);
  EXPECT_EQ(sent.front().chatattaches(0).type(), static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_TEAM_ID));
  Pb::Fb_Enter goal;
  ASSERT_TRUE(goal.ParseFromString(sent.front().chatattaches(0).extradata()));
  EXPECT_EQ(goal.fbid(), 2);

  // With a family the family shout goes to the family channel, goal 0.
  Model::User::Me->m_FamilyData = std::make_shared<Model::FamilyTab>();
  Model::User::Me->m_FamilyData->FamilyID = 5;
  shout = Open<WinTeamShout>("TeamShout");
  ASSERT_NE(shout, nullptr);
  shout->SendShout(WinTeamShout::ST_FamilyShout);
  Pump([&] { return Sent<Pb::ChatRequest>(static_cast<PbID::MessageId>(20403)).size() == 2; }, 60);
  const auto both = Sent<Pb::ChatRequest>(static_cast<PbID::MessageId>(20403));
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both.back().chattype(), static_cast<int64_t>(Model::Chat::ChatType::FAMILY));
  EXPECT_EQ(both.back().chatattaches(0).type(), static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_FAMILY_CALL));
  ASSERT_TRUE(goal.ParseFromString(both.back().chatattaches(0).extradata()));
  EXPECT_EQ(goal.fbid(), 0);
  StepFrames(2);
  EXPECT_EQ(Window<WinTeamShout>(), nullptr) << "a sent shout closes";

  // A custom target goes out as typed; its label only is made safe.
  record().TeamTarget = Config::TeamData::FreeTarget->CloneID;
  const std::string typed = "<b>Cave</b>";
  window->SetCustomInput(typed);
  shout = Open<WinTeamShout>("TeamShout");
  ASSERT_NE(shout, nullptr);
  EXPECT_EQ(LabelOf(shout->gameObject()->Find("BG/TeamTargeText")),
            Localization::StrFormat("-400670", engine::RichText::Escape(typed)));
  shout->SendShout(WinTeamShout::ST_TeamShout);
  Pump([&] { return Sent<Pb::ChatRequest>(static_cast<PbID::MessageId>(20403)).size() == 3; }, 60);
  const auto custom = Sent<Pb::ChatRequest>(static_cast<PbID::MessageId>(20403));
  ASSERT_EQ(custom.size(), 3u);
  EXPECT_EQ(custom.back().chatcontent().rfind(Localization::StrFormat("-400670", typed) + ", ", 0), 0u)
      << custom.back().chatcontent();
}

TEST_F(TeamWindowsTest, AgreeAllAgreesWithinTheFreePlacesAndRefuseAllSendsOneEach) {
  ASSERT_NO_FATAL_FAILURE(Create(2));
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(Join(*b));
  for (int64_t id : {101, 102, 103}) {
    Pb::TeamApplyReq req;
    req.set_userid(id);
    req.set_username("P" + std::to_string(id));
    record().AddTeamApplyInfo(req);
  }
  record().AddTeamApplyInfo(record().RecordTeamApplyReqInforDic.begin()->second ? [] {
    Pb::TeamApplyReq again;
    again.set_userid(101);
    return again;
  }() : Pb::TeamApplyReq());
  WinControlApplyList* list = Open<WinControlApplyList>("ApplyList");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rowCount(), 3u) << "a repeated application adds one row";
  const size_t before = SentCount(M::TeamReplyApplyJoin);
  ClearTips();
  list->Bulk(WinControlApplyList::BT_AgreeAll);
  EXPECT_TRUE(WaitSent(M::TeamReplyApplyJoin, before + 1));
  EXPECT_EQ(LastTip(), Text("-300361"));
  // The server's removal notice for the agreed applicant takes its row
  // away, and nothing else does: the refusals go to the two rows left.
  Settle();
  EXPECT_EQ(list->rowCount(), 2u);
  EXPECT_EQ(list->rowCount(), record().RecordTeamApplyReqInforDic.size());
  list->Bulk(WinControlApplyList::BT_RefuseAll);
  EXPECT_TRUE(WaitSent(M::TeamReplyApplyJoin, before + 3));
  Settle();
  EXPECT_EQ(list->rowCount(), 0u);
  EXPECT_EQ(list->rowCount(), record().RecordTeamApplyReqInforDic.size());
}

TEST_F(TeamWindowsTest, AcceptingAnInvitationClosesTheOthersAndRefusingSendsNothing) {
  auto& registry = InviteDataSingleton::Instance();
  registry.Clear();
  Pb::Team_BeInvitedJoin_Notify from_b;
  from_b.mutable_req()->set_senderid(kB);
  from_b.mutable_req()->set_teamgoalid(-1);
  from_b.mutable_req()->set_targetname("Hunt");
  WinInviteJoinTeam* window = Open<WinInviteJoinTeam>("InviteJoinTeam", std::any(from_b));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(LabelOf(window->gameObject()->Find("BG/TeamTargeText")), Localization::StrFormat("-400675", "Hunt"));
  EXPECT_EQ(registry.size(), 1u);
  window->Refuse();
  StepFrames(2);
  Settle();
  EXPECT_EQ(SentCount(M::TeamReplyInviteJoin), 0u);
  EXPECT_EQ(registry.size(), 0u);

  // A window the framework closes leaves its entry behind.
  window = Open<WinInviteJoinTeam>("InviteJoinTeam", std::any(from_b));
  ASSERT_NE(window, nullptr);
  window->Close();
  StepFrames(2);
  EXPECT_EQ(registry.size(), 1u);

  // Accepting: nothing off the world map; on it, one acceptance, and the
  // registry empties (a stale entry of another inviter included).
  engine::SceneObject* mapObject = engine::SceneObject::Create("map");
  MapScene* scene = mapObject->AddComponent<MapScene>();
  scene->mapConfig = std::make_shared<Config::MapData>();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  window = Open<WinInviteJoinTeam>("InviteJoinTeam", std::any(from_b));
  ASSERT_NE(window, nullptr);
  registry.Enter(kC, nullptr);
  for (int32_t type : {2, 3, 4, 5}) {
    scene->mapConfig->map_type = type;
    window->Accept();
  }
  EXPECT_NE(Window<WinInviteJoinTeam>(), nullptr);
  scene->mapConfig->map_type = 1;
  window->Accept();
  EXPECT_TRUE(WaitSent(M::TeamReplyInviteJoin, 1)) << "the refusal of C's stale entry is never sent";
  StepFrames(2);
  EXPECT_EQ(Window<WinInviteJoinTeam>(), nullptr);
  EXPECT_EQ(registry.size(), 0u);
  MapSceneManager::Sington().nowMapScene = {};
  engine::DestroyImmediate(mapObject);
}

TEST_F(TeamWindowsTest, TwelveOnlineFriendsComeFiveThenSevenThreeAFrameAndLaterPassesAskForTheLastPageAgain) {
  auto friends = std::make_shared<Model::FriendsData>();
  for (int64_t id = 1001; id <= 1013; ++id) {
    auto record = std::make_shared<Model::Friend>();
    record->id = id;
    record->name = "F" + std::to_string(id);
    record->lv = static_cast<int32_t>(id - 1000);
    record->isOnline = id != 1013;  // one offline friend is left out
    friends->friends[id] = record;
  }
  Model::User::Me->m_FriendsData = friends;
  WinInvitePartner* window = Open<WinInvitePartner>("InvitePartner");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Cells(0).empty()) << "the indicator stands first";
  StepFrames(static_cast<int>(WinInvitePartner::kFirstLoad / kFrameSeconds) + 1);
  EXPECT_EQ(window->Cells(0).size(), 5u);
  std::vector<size_t> counts;
  for (int frame = 0; frame < 12; ++frame) {
    Step();
    counts.push_back(window->Cells(0).size());
  }
  EXPECT_EQ(window->Cells(0).size(), 12u);
  // After the first 5 the rest come three a frame.
  size_t last = 5;
  for (size_t count : counts) {
    EXPECT_LE(count - last, 3u);
    last = count;
  }
  EXPECT_EQ(window->requests(), 12u);
  EXPECT_TRUE(WaitSent(M::GetOtherUserInfo, 12));
  EXPECT_FALSE(window->complete(0));
  // A pull walks the 7 friends left in the table from the sixth on: their
  // last two are asked for again, nothing is added and the tab is complete;
  // switching back adds and asks nothing.
  window->OnFriendScrollRectChanged(engine::Vector2{0, -0.2f});
  window->OnFriendScrollRectChanged(engine::Vector2{0, -0.5f});  // pending: no second pull
  StepFrames(20);
  EXPECT_EQ(window->Cells(0).size(), 12u);
  EXPECT_EQ(window->requests(), 14u);
  EXPECT_TRUE(window->complete(0));
  window->SwitchPanel(0);
  StepFrames(20);
  EXPECT_EQ(window->Cells(0).size(), 12u);
  EXPECT_EQ(window->requests(), 14u);

  // A member-added notice marks "HaveTeam" on that user's cell.
  Pb::Team_MemAdded_Notify added;
  added.mutable_member()->set_userid(1004);
  window->RecOnTeamAddTeammate(added);
  for (WinTeammateInforInInvitePanelSingle* cell : window->Cells(0))
    EXPECT_EQ(cell->haveTeam(), cell->candidateId() == 1004) << cell->candidateId();

  // A scene holding the player alone: the nearby tab shows its label.
  engine::SceneObject* own = engine::SceneObject::Create("own");
  CharacterManager::Singleton().players[Model::User::Me->ID] = engine::Ref<Player>(own->AddComponent<Player>());
  window->SwitchPanel(2);
  StepFrames(static_cast<int>(WinInvitePartner::kFirstLoad / kFrameSeconds) + 5);
  engine::SceneObject* label = window->gameObject()->Find("Bg/PanelGroup")->GetChild(2)->GetChild(1);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_TRUE(window->Cells(2).empty());
  // A player who comes later gets a cell; the label stays.
  engine::SceneObject* other = engine::SceneObject::Create("other");
  CharacterManager::Singleton().players[9001] = engine::Ref<Player>(other->AddComponent<Player>());
  window->OnNearbyPlayerScrollRectChanged(engine::Vector2{0, -0.2f});
  StepFrames(10);
  EXPECT_EQ(window->Cells(2).size(), 1u);
  EXPECT_TRUE(label->activeSelf());
  CharacterManager::Singleton().players.erase(9001);
  CharacterManager::Singleton().players.erase(Model::User::Me->ID);
  window->Close();
  StepFrames(2);
  engine::DestroyImmediate(other);
  engine::DestroyImmediate(own);
}

TEST_F(TeamWindowsTest, EmptyTabsShowTheirLabelsAndTheNearbyTabListsOnlyPresentOthers) {
  // No friend data; a family whose other members are offline.
  Model::User::Me->m_FriendsData = nullptr;
  auto family = std::make_shared<Model::FamilyTab>();
  for (auto [id, online] : std::vector<std::pair<int64_t, bool>>{{Model::User::Me->ID, true}, {3001, false}}) {
    Pb::Family_Member_list_Item member;
    member.set_roleid(id);
    member.set_isonline(online);
    family->FamilyMemberList.push_back(member);
  }
  Model::User::Me->m_FamilyData = family;
  // The scene: the own player, two others, ids 0 and below, and a player
  // whose removal is pending.
  std::vector<engine::SceneObject*> objects;
  auto& characters = CharacterManager::Singleton();
  for (int64_t id : {Model::User::Me->ID, int64_t{9101}, int64_t{9102}, int64_t{0}, int64_t{-4}, int64_t{9103}}) {
    objects.push_back(engine::SceneObject::Create("p" + std::to_string(id)));
    characters.players[id] = engine::Ref<Player>(objects.back()->AddComponent<Player>());
  }
  characters.delayDeletePlayers[9103] = 1;
  WinInvitePartner* window = Open<WinInvitePartner>("InvitePartner");
  ASSERT_NE(window, nullptr);
  const int load = static_cast<int>(WinInvitePartner::kFirstLoad / kFrameSeconds) + 5;
  engine::SceneObject* panels = window->gameObject()->Find("Bg/PanelGroup");
  for (int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    window->SwitchPanel(tab);
    StepFrames(load);
    EXPECT_TRUE(panels->GetChild(tab)->GetChild(1)->activeSelf());
    EXPECT_TRUE(window->Cells(tab).empty());
  }
  EXPECT_EQ(window->requests(), 0u);
  window->SwitchPanel(2);
  StepFrames(load);
  std::vector<int64_t> listed;
  for (WinTeammateInforInInvitePanelSingle* cell : window->Cells(2)) listed.push_back(cell->candidateId());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<int64_t>{9101, 9102}));
  EXPECT_EQ(window->requests(), 2u);
  EXPECT_TRUE(window->complete(2));

  // A nearby candidate who has left the scene: the click logs and sends nothing.
  characters.myCharacter = characters.players[Model::User::Me->ID];
  WinTeammateInforInInvitePanelSingle* gone = nullptr;
  for (WinTeammateInforInInvitePanelSingle* cell : window->Cells(2))
    if (cell->candidateId() == 9102) gone = cell;
  ASSERT_NE(gone, nullptr);
  ExpectError("距离太远");
  characters.players.erase(9102);
  engine::DestroyImmediate(objects[2]);
  objects.erase(objects.begin() + 2);
  const size_t invitations = SentCount(M::TeamInviteJoin);
  gone->ClickInvite();
  EXPECT_FALSE(gone->invited());
  EXPECT_EQ(SentCount(M::TeamInviteJoin), invitations);
  characters.myCharacter = {};
  window->Close();
  StepFrames(2);
  characters.delayDeletePlayers.erase(9103);
  for (int64_t id : {Model::User::Me->ID, int64_t{9101}, int64_t{9102}, int64_t{0}, int64_t{-4}, int64_t{9103}})
    characters.players.erase(id);
  for (engine::SceneObject* object : objects) engine::DestroyImmediate(object);
}

TEST_F(TeamWindowsTest, AnInvitationChecksTheLevelsInclusiveAndCountsTenToOneWithoutSendingTwice) {
  ASSERT_NO_FATAL_FAILURE(Create());
  record().TeamLevelLimitMin = 10;
  record().TeamLevelLimitMax = 20;
  auto friends = std::make_shared<Model::FriendsData>();
  for (auto [id, lv] : std::vector<std::pair<int64_t, int32_t>>{{2001, 10}, {2002, 20}, {2003, 21}}) {
    auto record = std::make_shared<Model::Friend>();
    record->id = id;
    record->name = "F" + std::to_string(id);
    record->lv = lv;
    record->isOnline = true;
    friends->friends[id] = record;
  }
  Model::User::Me->m_FriendsData = friends;
  // The own scene player stands in for the map's.
  engine::SceneObject* own = engine::SceneObject::Create("Me");
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(own->AddComponent<Player>());
  WinInvitePartner* window = Open<WinInvitePartner>("InvitePartner");
  ASSERT_NE(window, nullptr);
  StepFrames(static_cast<int>(WinInvitePartner::kFirstLoad / kFrameSeconds) + 6);
  ASSERT_EQ(window->Cells(0).size(), 3u);
  const size_t before = SentCount(M::TeamInviteJoin);
  for (WinTeammateInforInInvitePanelSingle* cell : window->Cells(0)) cell->ClickInvite();
  EXPECT_TRUE(WaitSent(M::TeamInviteJoin, before + 2)) << "levels 10 and 20 are inside, 21 is not";
  // The sent invitations' own tips may come after the refusal's.
  const auto tips = Tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), Localization::StrFormat("-400765", "F2003")), tips.end());
  WinTeammateInforInInvitePanelSingle* first = window->Cells(0).front();
  EXPECT_EQ(first->secondsText(), "10");
  StepFrames(static_cast<int>(3 / kFrameSeconds));
  EXPECT_EQ(first->secondsText(), "7");
  first->ClickInvite();  // during the countdown: restarts it, sends nothing
  EXPECT_EQ(first->secondsText(), "10");
  StepFrames(static_cast<int>(10.5 / kFrameSeconds));
  EXPECT_FALSE(first->invited());
  Settle();
  EXPECT_EQ(SentCount(M::TeamInviteJoin), before + 2);
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(own);
}

// A candidate's portrait frame and portrait lose the template's tint for
// opaque white once their loads end, and only then count as loaded. A
// friend's pictures come from the friend's own decorations, never from the
// worn ones of the user record.
TEST_F(TeamWindowsTest, ACandidatesPortraitAndFrameTurnWhiteAndCountAsLoadedWhenTheirLoadsEnd) {
  Config::ConfigManager::SetSource(
      std::make_shared<Config::FolderTableSource>(std::filesystem::path(MIRVALE_SOURCE_DIR) / "content/bundles/json"));
  Config::ConfigManager::Load<Config::DecorateItem>(false);
  Config::ConfigManager::SetSource(nullptr);
  auto friends = std::make_shared<Model::FriendsData>();
  auto fay = std::make_shared<Model::Friend>();
  fay->id = 2001;
  fay->name = "Fay";
  fay->lv = 12;
  fay->isOnline = true;
  fay->decorate = std::map<int32_t, int32_t>{{1, 8001}, {5, 8005}};
  friends->friends[fay->id] = fay;
  auto gus = std::make_shared<Model::Friend>(*fay);
  gus->id = 2002;
  gus->name = "Gus";
  gus->decorate.reset();
  friends->friends[gus->id] = gus;
  Model::User::Me->m_FriendsData = friends;
  script_->Know(fay->id, "Fay", 12, 0, 0, {});
  script_->Know(gus->id, "Gus", 12, 0, 0, {{1, 8001}, {5, 8005}});
  WinInvitePartner* window = Open<WinInvitePartner>("InvitePartner");
  ASSERT_NE(window, nullptr);
  const auto image = [&](const char* path, size_t cell = 0) {
    return window->Cells(0)[cell]->gameObject()->Find(path)->GetComponent<engine::Image>();
  };
  const auto shows = [&](const char* path, const char* sprite) {
    return image(path)->sprite() && image(path)->sprite()->name() == sprite;
  };
  bool loadedBeforeShown = false;
  ASSERT_TRUE(Pump([&] {
    if (window->Cells(0).size() < 2) return false;
    const bool both = shows("HeadImage/Border", "8001") && shows("HeadImage/Head", "8005");
    if (window->Cells(0).front()->IsImageLoadDown() && !both) loadedBeforeShown = true;
    return both && window->Cells(0).front()->IsImageLoadDown();
  }));
  EXPECT_FALSE(loadedBeforeShown);
  for (const char* path : {"HeadImage/Border", "HeadImage/Head"})
    EXPECT_EQ(image(path)->color(), engine::Color::white()) << path;
  EXPECT_EQ(LabelOf(window->Cells(0).front()->gameObject()->Find("PlayerName")), "Fay");
  ASSERT_TRUE(Pump([&] { return window->Cells(0)[1]->IsImageLoadDown(); }));
  EXPECT_EQ(LabelOf(window->Cells(0)[1]->gameObject()->Find("PlayerName")), "Gus");
  StepFrames(5);
  for (const char* path : {"HeadImage/Border", "HeadImage/Head"}) EXPECT_EQ(image(path, 1)->sprite(), nullptr) << path;
  window->Close();
  StepFrames(2);
}

TEST_F(TeamWindowsTest, TheCaptainCallsGoRowsTeleportLeaveOrRefuse) {
  ASSERT_NO_FATAL_FAILURE(Create());
  auto copy = std::make_shared<Config::CopyData>();
  copy->copy_id = 40;
  copy->copy_point = Config::Array<float>(std::vector<float>{7, 0, 9});
  Config::CopyData::CopyDataConfigs.Set(40, copy);
  engine::SceneObject* tracker = engine::SceneObject::Create("Tracker");
  tracker->AddComponent<TaskTeamTab>();
  engine::SceneObject* own = engine::SceneObject::Create("Me");
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(own->AddComponent<Player>());
  engine::SceneObject* mapObject = engine::SceneObject::Create("map");
  MapScene* scene = mapObject->AddComponent<MapScene>();
  scene->mapConfig = std::make_shared<Config::MapData>();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  StepFrames(2);

  struct Row {
    int32_t captainMap, ownMap;
    bool sameInstance;
    float x;                 // the captain's x
    bool closes;             // the window closes
    engine::Vector3 record;  // the recorded destination, zero for none
    bool flagged;            // a teleport is due (more than 0.5 away)
  };
  const Row rows[] = {
      {1, 1, false, 20, true, {20, 0, 0}, true},   // both in the world map
      {2, 1, false, 20, true, {7, 0, 9}, true},    // captain in a copy: its entry
      {1, 2, false, 20, true, {20, 0, 0}, true},   // member in a copy: after the load
      {2, 2, true, 20, true, {20, 0, 0}, true},    // the same copy
      {1, 1, false, 0.3f, true, {0.3f, 0, 0}, false},  // within 0.5: no teleport due
      {3, 1, false, 20, false, {}, false},          // a world boss map: refused
      {5, 1, false, 20, false, {}, false},          // a sky hall: refused
      {1, 4, false, 20, false, {}, false},          // the own map outside the table
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.captainMap << "/" << row.ownMap << " x " << row.x);
    record().SetCapatinCallPos({});
    record().SetIsICaptainCallDown(false);
    scene->mapConfig->map_type = row.ownMap;
    scene->mapInstId = 77;
    Pb::Team_BeClumped_Notify call;
    call.set_userid(kA);
    call.set_username("Ash");
    WinCaptainCall* window = Open<WinCaptainCall>("CaptainCall", std::any(call));
    ASSERT_NE(window, nullptr);
    Pb::GetOtherUserPos_Response answer;
    answer.set_maptype(row.captainMap);
    answer.set_mapid(41);
    answer.set_maprefprotoid(row.sameInstance ? 77 : 78);
    answer.mutable_pos()->set_x(row.x);
    if (row.captainMap == 2) {
      window->SetCaptainCallContentInCopy(answer);
    } else {
      window->SetCaptainCallContent(answer);
      // No HUD mini map here: the content line only, and go would not act.
      EXPECT_FALSE(window->IsInitCallContentDone());
    }
    window->SetIsInitCallContentDone(true);
    ClearTips();
    window->ClickGo();
    StepFrames(2);
    EXPECT_EQ(Window<WinCaptainCall>() == nullptr, row.closes);
    EXPECT_EQ(record().CapatinCallPos(), row.record);
    EXPECT_EQ(record().IsICaptainCallDown(), row.flagged);
    if (row.captainMap >= 3) {
      EXPECT_EQ(LastTip(), "未开放！");
    }
    if (WinCaptainCall* open = Window<WinCaptainCall>()) open->Close();
    StepFrames(2);
  }
  // A recorded call waits for the next map, however long that takes.
  record().SetIsICaptainCallDown(true);
  StepFrames(static_cast<int>(120 / kFrameSeconds));
  EXPECT_TRUE(record().IsICaptainCallDown());
  MapSceneManager::Sington().nowMapScene = {};
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(mapObject);
  engine::DestroyImmediate(own);
  engine::DestroyImmediate(tracker);
  Config::CopyData::CopyDataConfigs.Clear();
}

TEST_F(TeamWindowsTest, TheListByTargetFillsThreePagesOfTwentyFiveAndAPullPastTheCountAddsNothing) {
  // The server refuses every list request: the pages below are the only
  // answers the window sees.
  script_->SetError(PbID::ToUInt(M::TeamGetFilterTeams), 5);
  WinJoinTeam* window = Open<WinJoinTeam>("JoinTeam");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Pump([&] { return SentCount(M::TeamGetFilterTeams) >= 1; }));
  Settle();
  StepFrames(static_cast<int>(WinJoinTeam::kShowDelay / kFrameSeconds) + 2);
  const auto page = [](int32_t first, int32_t count) {
    Pb::Team_GetFilterTeams_Response answer;
    answer.set_count(25);
    for (int32_t i = 0; i < count; ++i) {
      Pb::FilterTeamInfo* team = answer.add_teams();
      team->set_id(first + i);
      team->set_goalfbid(-1);
      team->set_targetname("T");
      team->set_membercount(1 + i % 3);
    }
    return answer;
  };
  window->GetFilterTeamInfor(page(1, 10));
  StepFrames(static_cast<int>(WinJoinTeam::kShowDelay / kFrameSeconds) + 2);
  EXPECT_EQ(window->rowCount(), 10u);
  for (int32_t next : {2, 3, 4}) {
    window->Pull();
    EXPECT_EQ(window->page(), next);
    EXPECT_TRUE(window->loading());
    window->Pull();  // a second pull while loading does nothing
    EXPECT_EQ(window->page(), next);
    window->GetFilterTeamInfor(page(next * 10 - 9, next == 3 ? 5 : next == 4 ? 0 : 10));
    StepFrames(static_cast<int>(WinJoinTeam::kShowDelay / kFrameSeconds) + 2);
    EXPECT_FALSE(window->loading());
  }
  EXPECT_EQ(window->rowCount(), 25u) << "page 4 adds no rows";
  EXPECT_EQ(window->page(), 4) << "the page stays where the pull took it";
  EXPECT_EQ(window->gameObject()->Find("Bg/Center/ViewPort/Content")->childCount(), 25) << "the loading row went";
  // A refused level choice puts the option back, and that change fetches
  // page 1 again with the range unchanged.
  const size_t asked = SentCount(M::TeamGetFilterTeams);
  engine::Dropdown* minimum = window->gameObject()->Find("Bg/Top/Require/Dropdown")->GetComponent<engine::Dropdown>();
  window->OnMinChange(10);  // 100 against 100
  // The refusals of the pulls may still be arriving: their tips may come last.
  const auto tips = Tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), Text("-300249")), tips.end());
  EXPECT_EQ(minimum->value(), 0) << "level 1 again";
  EXPECT_EQ(window->page(), 1);
  EXPECT_EQ(window->rowCount(), 0u);
  ASSERT_TRUE(WaitSent(M::TeamGetFilterTeams, asked + 1));
  const auto again = Sent<Pb::Team_GetFilterTeams>(M::TeamGetFilterTeams).back();
  EXPECT_EQ(again.page(), 1);
  EXPECT_EQ(again.lvlimitmin(), 1);
  EXPECT_EQ(again.lvlimitmax(), 100);
}

// The window stands on a capture of the screen and names its targets by
// their city names. A row names goal g by target row g + 1 (goal -1 by the
// team's own name), and shows the captain's worn border and head picture,
// tinted white, and the level on the picture once it is in; a captain
// without them keeps the template's pictures.
TEST_F(TeamWindowsTest, TheListByTargetShowsTheTargetOfTheNextRowAndTheCaptainsWornBorderAndHead) {
  Config::ConfigManager::SetSource(std::make_shared<Config::FolderTableSource>(
      std::filesystem::path(MIRVALE_SOURCE_DIR) / "content/bundles/json"));
  Config::ConfigManager::Load<Config::DecorateItem>(false);
  Config::ConfigManager::SetSource(nullptr);
  engine::SceneObject* world = engine::SceneObject::Create("MainCamera");
  world->SetTag("MainCamera");
  world->AddComponent<engine::Camera>();
  script_->SetError(PbID::ToUInt(M::TeamGetFilterTeams), 5);
  WinJoinTeam* window = Open<WinJoinTeam>("JoinTeam");
  ASSERT_NE(window, nullptr);
  const engine::Image* backdrop = window->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(backdrop->sprite(), nullptr);
  EXPECT_EQ(backdrop->sprite()->texture(), window->screenshotbg);
  EXPECT_EQ(backdrop->color(), engine::Color::white());
  const auto& options =
      window->gameObject()->Find("Bg/Top/Target/Dropdown")->GetComponent<engine::Dropdown>()->options();
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options.front().text, Text("-9093010")) << "the first row's city name";
  // Goals 999, 1000 and 1001 are shown by the rows 1000, 1001 and 1002.
  const std::vector<std::pair<int32_t, std::string>> targets = {
      {-1, "T"}, {999, Text("-9093010")}, {1000, Text("-90930110")}, {1001, Text("-9109002")}};
  Pb::Team_GetFilterTeams_Response answer;
  answer.set_count(static_cast<int32_t>(targets.size()));
  for (int32_t id = 1; id <= static_cast<int32_t>(targets.size()); ++id) {
    Pb::FilterTeamInfo* team = answer.add_teams();
    team->set_id(id);
    team->set_goalfbid(targets[static_cast<size_t>(id - 1)].first);
    team->set_targetname("T");
    team->set_leaderlv(12);
    team->set_membercount(1);
    if (id == 1) {
      (*team->mutable_leaderdecorate())[1] = 8001;
      (*team->mutable_leaderdecorate())[5] = 8005;
    }
  }
  window->GetFilterTeamInfor(answer);
  StepFrames(static_cast<int>(WinJoinTeam::kShowDelay / kFrameSeconds) + 2);
  engine::SceneObject* content = window->gameObject()->Find("Bg/Center/ViewPort/Content");
  ASSERT_EQ(window->rowCount(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(LabelOf(content->Find(std::to_string(i + 1))->Find("TeamTargetText")), "队伍目标：" + targets[i].second)
        << targets[i].first;
  auto image = [&](const char* row, const char* path) {
    return content->Find(row)->Find(path)->GetComponent<engine::Image>();
  };
  auto sprite = [&](const char* row, const char* path) {
    return image(row, path)->sprite() ? image(row, path)->sprite()->name() : std::string();
  };
  ASSERT_TRUE(Pump([&] {
    return sprite("1", "Captain/HeadBorder") == "8001" && sprite("1", "Captain/HeadImage") == "8005";
  }));
  for (const char* path : {"Captain/HeadBorder", "Captain/HeadImage"}) {
    const engine::Color tint = image("1", path)->color();
    EXPECT_TRUE(tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1) << path;
    EXPECT_EQ(sprite("2", path), "") << path;
  }
  EXPECT_EQ(LabelOf(content->Find("1")->Find("Captain/Level")), "12");
  window->Close();
  StepFrames(2);
  engine::DestroyImmediate(world);
}

TEST_F(TeamWindowsTest, TheTrackersTabShowsInviteButtonsAndStopsAFollowThroughTheCaptainsCellOnceASecond) {
  auto tpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("task_ui", "Task");
  ASSERT_TRUE(tpl);
  engine::SceneObject* plug = engine::Instantiate(tpl, nullptr);
  auto* tab = plug->AddComponent<TaskTeamTab>();
  StepFrames(2);
  ASSERT_EQ(TaskTeamTab::Instance(), tab);
  engine::SceneObject* group = plug->Find("MasterControl/ControlChildObj/TeamPanel/OpenTeam/TeammateGroup");
  ASSERT_NE(group, nullptr);
  const auto shown = [&](const char* name) {
    int n = 0;
    for (int i = 0; i < group->childCount(); ++i)
      n += group->GetChild(i)->activeSelf() && group->GetChild(i)->name() == name;
    return n;
  };
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(JoinTeamOfB(*b));
  tab->SwicthTeam();
  EXPECT_EQ(shown("BT_InviteTeammate(Clone)") + shown("BT_InviteTeammate"), 1) << "a team of 2: one invite button";
  EXPECT_EQ(group->GetChild(0)->name(), std::to_string(kB)) << "the captain's cell first";
  // A member's data change redraws that member's cell from the team record
  // and, in a team of two, puts the captain's follow buttons back.
  LocalizationData::LangData.Set("-400681", "{0}");
  WinTeammateInforInTaskPanelSingle* captainCell = tab->GetTeammateInfoSingle(kB);
  ASSERT_NE(captainCell, nullptr);
  captainCell->HideFollowAndHideBtn();
  record().RecordTeammateSimpleInforDic[kB]->TeammateName = "Beatrix";
  Pb::Team_MemberDataChanged_Notify changed;
  changed.mutable_member()->set_userid(kB);
  changed.mutable_member()->set_name("Beatrix");
  changed.mutable_member()->set_isonline(true);
  Deliver(M::TeamMemberDataChanged, changed);
  EXPECT_NE(LabelOf(group->GetChild(0)->Find("Infor/NameText")).find("Beatrix"), std::string::npos);
  EXPECT_TRUE(group->GetChild(0)->Find("BT_Follow")->activeSelf());
  EXPECT_TRUE(group->GetChild(0)->Find("BT_Cancel")->activeSelf());

  // Following the captain, then stopping by hand: the hook answers through
  // the captain's cell, and a second stop within a second sends nothing.
  record().RecordTeammateSimpleInforDic[kA]->TeammateFollowState = 1;
  const size_t before = SentCount(M::TeamCancelFollow);
  ASSERT_TRUE(JoyStickFollow::cancelFollowInTaskPanel);
  EXPECT_TRUE(JoyStickFollow::cancelFollowInTaskPanel(kB));
  EXPECT_TRUE(JoyStickFollow::cancelFollowInTaskPanel(kB));
  EXPECT_TRUE(WaitSent(M::TeamCancelFollow, before + 1));
  EXPECT_FALSE(JoyStickFollow::cancelFollowInTaskPanel(kC)) << "no cell, no answer";
  engine::DestroyImmediate(plug);
  EXPECT_FALSE(JoyStickFollow::cancelFollowInTaskPanel) << "the hook goes with the tab";
}

// A goal or level change reaches the player's team record through the HUD
// tracker's team tab, and only while the tab is there to hear it.
TEST_F(TeamWindowsTest, AGoalChangeReachesTheTeamRecordThroughTheTrackersTab) {
  auto tpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("task_ui", "Task");
  ASSERT_TRUE(tpl);
  engine::SceneObject* plug = engine::Instantiate(tpl, nullptr);
  plug->AddComponent<TaskTeamTab>();
  StepFrames(2);
  ASSERT_NO_FATAL_FAILURE(Create());
  Pb::Team_GoalLevelChanged_Notify notice;
  notice.set_goalid(1003);
  notice.set_targetname("Reef");
  notice.set_levelmin(10);
  notice.set_levelmax(40);
  Deliver(M::TeamGoalLevelChanged, notice);
  EXPECT_EQ(record().TeamTarget, 1003);
  EXPECT_EQ(record().TeamTargetName, "Reef");
  EXPECT_EQ(record().TeamLevelLimitMin, 10);
  EXPECT_EQ(record().TeamLevelLimitMax, 40);

  engine::DestroyImmediate(plug);
  StepFrames(1);
  notice.set_goalid(1004);
  notice.set_levelmax(50);
  Deliver(M::TeamGoalLevelChanged, notice);
  EXPECT_EQ(record().TeamTarget, 1003) << "no tab, no write";
  EXPECT_EQ(record().TeamLevelLimitMax, 40);
}

// The member A follows captain B, whose cell is drawn after A's: the
// captain's follow button still gets A's state, the backgrounds tell the
// captain apart, and the captain going offline stops A's follow only while
// A follows.
TEST_F(TeamWindowsTest, TheCaptainsCellSaysTheFollowAndTheCaptainGoingOfflineStopsIt) {
  auto tpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("task_ui", "Task");
  ASSERT_TRUE(tpl);
  engine::SceneObject* plug = engine::Instantiate(tpl, nullptr);
  auto* tab = plug->AddComponent<TaskTeamTab>();
  LocalizationData::LangData.Set("-400684", "following now");
  LocalizationData::LangData.Set("-400685", "not following");
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(JoinTeamOfB(*b));
  // The server lists the captain first; listed the other way round, A's
  // cell is drawn before the captain's.
  auto& members = record().RecordTeammateSimpleInforDic;
  const auto own = members.at(kA), lead = members.at(kB);
  members.clear();
  members[kA] = own;
  members[kB] = lead;
  tab->SwicthTeam();
  engine::SceneObject* captain = tab->GetTeammateObj(kB);
  ASSERT_NE(captain, nullptr);
  const auto followText = [&] { return LabelOf(captain->Find("BT_Follow/Text")); };
  // Drawn while the team tab was hidden, before the captain's cell: no
  // text is written, also once the tab shows; the next drawing writes it.
  plug->Find("MasterControl/ControlChildObj/TeamPanel")->SetActive(true);
  Settle();
  EXPECT_EQ(followText(), "跟随") << "the template's text";
  tab->SwicthTeam();
  EXPECT_TRUE(Pump([&] { return followText() == "not following"; })) << followText();
  const auto background = [&](int64_t id) {
    auto* image = tab->GetTeammateObj(id)->Find("BG")->GetComponent<engine::Image>();
    return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
  };
  EXPECT_EQ(background(kB), WinTeammateInforInTaskPanelSingle::kCaptainBg);
  EXPECT_EQ(background(kA), WinTeammateInforInTaskPanelSingle::kMemberBg);

  // Not following: the captain going offline only takes the buttons.
  const size_t cancels = SentCount(M::TeamCancelFollow);
  Pb::Team_MemOffline_Notify offline;
  offline.set_userid(kB);
  Deliver(M::TeamMemOffline, offline);
  EXPECT_FALSE(captain->Find("BT_Follow")->activeSelf());
  EXPECT_FALSE(captain->Find("BT_Cancel")->activeSelf());
  EXPECT_TRUE(captain->Find("OFFLine")->activeSelf());
  Settle();
  EXPECT_EQ(SentCount(M::TeamCancelFollow), cancels) << "nothing to stop";

  // Following: the text says so, and the captain going offline stops it once.
  record().RecordTeammateSimpleInforDic[kB]->TeammateNetstat = true;
  record().RecordTeammateSimpleInforDic[kA]->TeammateFollowState = 1;
  tab->SwicthTeam();
  EXPECT_TRUE(Pump([&] { return followText() == "following now"; })) << followText();
  EXPECT_TRUE(log().Contains("CheckFollowState Me.followState:1")) << "the own cell logs its state";
  ASSERT_TRUE(captain->Find("BT_Follow")->activeSelf());
  Deliver(M::TeamMemOffline, offline);
  EXPECT_FALSE(captain->Find("BT_Follow")->activeSelf());
  EXPECT_TRUE(WaitSent(M::TeamCancelFollow, cancels + 1));

  // An invite button closes an open action group before the invite window.
  tab->GetTeammateInfoSingle(kB)->ShowActionGroup(true);
  tab->InviteTeammate();
  EXPECT_FALSE(tab->GetTeammateInfoSingle(kB)->actionGroupShown());
  EXPECT_TRUE(Pump([] { return Window<WinInvitePartner>() != nullptr; }));
  engine::DestroyImmediate(plug);
}

TEST_F(TeamWindowsTest, CardFiguresStandThreeApartAndGoWithTheWindow) {
  engine::SceneObject* tracker = engine::SceneObject::Create("Tracker");
  auto* tab = tracker->AddComponent<TaskTeamTab>();
  Model::User::Me->SetSex(1);
  StepFrames(2);
  // A card's figure comes from the member record the tab fetched, the
  // player's own included.
  EXPECT_EQ(tab->GetTeammateSex(kA), INT32_MIN) << "not fetched yet";
  Pb::GetOtherUserInfo_Response fetched;
  fetched.mutable_user()->set_roleid(kA);
  fetched.mutable_user()->set_sex(2);
  Deliver(M::GetOtherUserInfo, fetched);
  ASSERT_TRUE(Pump([&] { return tab->GetTeammateInfor(kA) != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(Create());
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(Join(*b));
  WinCreateTeam* window = Open<WinCreateTeam>("CreateTeam");
  ASSERT_NE(window, nullptr);
  WinTeammateInfor* own = window->GetTeammateCard(kA);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->sex(), 2);
  EXPECT_EQ(window->GetTeammateCard(kB)->sex(), INT32_MIN) << "no record fetched: no figure";
  ASSERT_TRUE(Pump([&] { return own->model() != nullptr; })) << "the figure loads";
  engine::Ref<engine::SceneObject> camera(own->camera());
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->parent(), nullptr) << "the camera left the card with the figure";
  EXPECT_FLOAT_EQ(camera->position().x, 3.0f * static_cast<float>(window->GetTeammateObjIndexInGroup(kA)));
  EXPECT_EQ(own->dressedWith().size(), WinTeammateInfor::kDressSlots) << "a short dress list is padded";
  std::weak_ptr<engine::RenderTexture> target = own->renderTarget();
  window->Close();
  StepFrames(3);
  EXPECT_FALSE(camera) << "no camera or figure outlives the window";
  EXPECT_TRUE(target.expired()) << "nor its render target";
  engine::DestroyImmediate(tracker);
}

TEST_F(TeamWindowsTest, AFollowerWalksAfterAMovingCaptainAtMostOnceInOneAndAHalfSeconds) {
  auto tpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("task_ui", "Task");
  ASSERT_TRUE(tpl);
  engine::SceneObject* plug = engine::Instantiate(tpl, nullptr);
  auto* tab = plug->AddComponent<TaskTeamTab>();
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(JoinTeamOfB(*b));
  record().RecordTeammateSimpleInforDic[kA]->TeammateFollowState = 1;

  // The captain is not on this map: one position request per step.
  const size_t asked = SentCount(M::GetOtherUserPos);
  tab->FollowStep();
  tab->FollowStep();  // within 1.5 s: nothing
  EXPECT_TRUE(WaitSent(M::GetOtherUserPos, asked + 1));

  engine::SceneObject* body = engine::SceneObject::Create("Bea");
  auto* captain = body->AddComponent<Player>();
  captain->SetEnabled(false);
  captain->id = captain->userid = kB;
  CharacterManager::Singleton().players[kB] = engine::Ref<Player>(captain);
  body->SetPosition({10, 0, 0});
  // The follow clock may have restarted while the request travelled (a
  // busy machine): the first walk comes within two intervals, and the steps
  // below count from it.
  const int interval = static_cast<int>(TaskTeamTab::kFollowInterval / kFrameSeconds);
  for (int i = 0; i < 2 * interval + 3 && tab->CapatinPos() != engine::Vector3{10, 0, 0}; ++i) StepFrames(1);
  ASSERT_EQ(tab->CapatinPos(), (engine::Vector3{10, 0, 0})) << "the walk went after the captain";
  body->SetPosition({13, 0, 0});  // under 5 units: no new walk
  StepFrames(static_cast<int>(TaskTeamTab::kFollowInterval / kFrameSeconds) + 1);
  EXPECT_EQ(tab->CapatinPos(), (engine::Vector3{10, 0, 0}));
  body->SetPosition({20, 0, 0});
  StepFrames(3);
  EXPECT_EQ(tab->CapatinPos(), (engine::Vector3{10, 0, 0})) << "not before 1.5 s";
  StepFrames(static_cast<int>(TaskTeamTab::kFollowInterval / kFrameSeconds) + 1);
  EXPECT_EQ(tab->CapatinPos(), (engine::Vector3{20, 0, 0}));

  record().RecordTeammateSimpleInforDic[kB]->TeammateNetstat = false;
  ClearTips();
  StepFrames(static_cast<int>(TaskTeamTab::kFollowInterval / kFrameSeconds) + 1);
  EXPECT_EQ(LastTip(), Text("-300294"));

  // Follow failures, each logged as an error: the player's own code shows
  // its text, others nothing.
  ExpectError("_enterFail.UserId:");
  struct Case {
    int64_t user;
    int32_t code;
    bool shown;
  };
  for (const Case& c : {Case{kA, 100001, true}, Case{kA, 100012, true}, Case{kA, 100013, false},
                        Case{kC, 100001, false}}) {
    const size_t before = tab->notices.size();
    Pb::Team_FollowMemEnterFbFailed_Notify failed;
    failed.set_userid(c.user);
    failed.set_errcode(c.code);
    tab->OnFollowMemEnterFbFailed(failed);
    EXPECT_EQ(tab->notices.size(), before + (c.shown ? 1 : 0)) << c.user << " " << c.code;
  }
  CharacterManager::Singleton().players.erase(kB);
  engine::DestroyImmediate(body);
  engine::DestroyImmediate(plug);
}

// The removal tips through the controller, which has dropped the removed
// member's record before the tab hears of it: the tab reads the record its
// member's cell still holds, so a leave, a kick and the player's own kick are
// each announced; a member the team never held is not.
TEST_F(TeamWindowsTest, RemovalTipsNameTheMemberFromTheRecordItsCellStillHolds) {
  auto tpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("task_ui", "Task");
  ASSERT_TRUE(tpl);
  engine::SceneObject* plug = engine::Instantiate(tpl, nullptr);
  plug->AddComponent<TaskTeamTab>();
  auto b = Peer(kB, "Bea");
  auto c = Peer(kC, "Cai");
  ASSERT_NO_FATAL_FAILURE(JoinTeamOfB(*b));
  const auto seatC = [&] {
    Pb::Team_ApplyJoin apply;
    apply.set_userid(kB);
    ASSERT_TRUE(c->Send(M::TeamApplyJoin, apply));
    ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return Got(*b, M::TeamBeAppliedJoin) >= 1; }));
    Pb::Team_ReplyApplyJoin yes;
    yes.set_userid(kC);
    yes.set_isagree(true);
    ASSERT_TRUE(b->Send(M::TeamReplyApplyJoin, yes));
    ASSERT_TRUE(Pump([&] { return record().GetTeammateInfor(kC) != nullptr; }));
    StepFrames(2);
  };
  const auto kick = [&](int64_t who) {
    Pb::Team_Kick request;
    request.set_userid(who);
    ASSERT_TRUE(b->Send(M::TeamKick, request));
  };
  // Waits for the removal to reach the views, then a few frames for a tip.
  const auto removed = [&](int before) {
    EXPECT_TRUE(WaitView(std::string(NDCTeam::kOnTeamRemoveTeammate.name), before + 1));
    StepFrames(3);
  };

  // Another member leaves: the cell that drew Cai goes, and no tip.
  ASSERT_NO_FATAL_FAILURE(seatC());
  ClearTips();
  int seen = views_->Count(std::string(NDCTeam::kOnTeamRemoveTeammate.name));
  ASSERT_TRUE(c->Send(M::TeamLeave, Pb::Team_Leave()));
  removed(seen);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::StrFormat("-300275", "Cai")}));
  EXPECT_EQ(record().GetTeammateInfor(kC), nullptr);
  // Another member is kicked.
  ASSERT_NO_FATAL_FAILURE(seatC());
  ClearTips();
  seen = views_->Count(std::string(NDCTeam::kOnTeamRemoveTeammate.name));
  kick(kC);
  removed(seen);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::StrFormat("-300257", "Cai")}));
  ClearTips();
  EXPECT_EQ(MyStanding(), Standing::Member);
  // A member the team never held.
  seen = views_->Count(std::string(NDCTeam::kOnTeamRemoveTeammate.name));
  Pb::Team_MemRemoved_Notify stranger;
  stranger.set_userid(999);
  Deliver(M::TeamMemRemoved, stranger);
  removed(seen);
  EXPECT_TRUE(Tips().empty());
  // The player is kicked: the team is gone, and so is the record.
  seen = views_->Count(std::string(NDCTeam::kOnTeamRemoveTeammate.name));
  kick(kA);
  removed(seen);
  EXPECT_TRUE(Pump([&] { return MyStanding() == Standing::None; }));
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::StrFormat("-300256")}));
  engine::DestroyImmediate(plug);
}

// Where the captain is, as the server answers it, against where the player
// is and whether the captain called: a walk, the call window's content, or
// a walk to where the player stands (a copy whose group names no city). A
// walk in the captain's own copy goes at once and its place is not kept for
// the nearness test.
TEST_F(TeamWindowsTest, TheCaptainsPlaceRoutesByBothMapsAndTheCall) {
  auto tpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("task_ui", "Task");
  ASSERT_TRUE(tpl);
  engine::SceneObject* plug = engine::Instantiate(tpl, nullptr);
  auto* tab = plug->AddComponent<TaskTeamTab>();
  auto b = Peer(kB, "Bea");
  ASSERT_NO_FATAL_FAILURE(JoinTeamOfB(*b));
  // Copy 60's group has a city; copy 61's does not.
  for (const auto& [copyId, group] : {std::pair{60, 600}, std::pair{61, 610}}) {
    auto copy = std::make_shared<Config::CopyMainData>();
    copy->copy_id = copyId;
    copy->group_id = group;
    Config::CopyMainData::CopyMainConfigDic.Set(copyId, copy);
  }
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 6;
  city->map_id = 600;
  city->City_point = Config::Array<float>(std::vector<float>{500, 0, 5});
  Config::CityData::CityDataConfigDic.Set(6, city);
  engine::SceneObject* mapObject = engine::SceneObject::Create("map");
  MapScene* scene = mapObject->AddComponent<MapScene>();
  scene->mapConfig = std::make_shared<Config::MapData>();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  scene->mapInstId = 77;
  engine::SceneObject* own = engine::SceneObject::Create("Me");
  own->SetPosition(engine::Vector3{900, 0, 0});
  Player* me = own->AddComponent<Player>();
  me->SetEnabled(false);  // stands where it was put
  CharacterManager::Singleton().myCharacter = engine::Ref<Player>(me);

  MapPath::StartRecording();
  int fieldCalls = 0, copyCalls = 0;
  MessengerListener listener;
  using Answer = Pb::GetOtherUserPos_Response;
  listener.AddListener<Answer>("SetCaptainCallContent", MessengerListener::Callback<Answer>([&](Answer) { ++fieldCalls; }));
  listener.AddListener<Answer>("SetCaptainCallContentInCopy",
                               MessengerListener::Callback<Answer>([&](Answer) { ++copyCalls; }));
  enum class Goes { Walk, Field, Copy, Nowhere };
  struct Row {
    int32_t captainMap, ownMap;
    bool call;
    int64_t instance, copy;
    Goes goes;
    engine::Vector3 walk;    // where a walk goes
    bool placed = true;      // the answer holds the captain's position
    bool remembered = true;  // the walk's place is kept for the nearness test
  };
  const Row rows[] = {
      {1, 1, false, 0, 0, Goes::Walk, {100, 0, 0}},   // the same field map: after the captain
      {1, 1, false, 0, 0, Goes::Nowhere, {}, false},  // no position: no walk to the map's origin
      {1, 1, true, 0, 0, Goes::Field, {}},            // a call shows the field content
      {1, 2, false, 0, 0, Goes::Field, {}},           // the player in a copy
      {1, 2, true, 0, 0, Goes::Field, {}},
      {2, 2, false, 77, 0, Goes::Walk, {200, 0, 0}, true, false},  // the same copy: after the captain, at once
      {2, 2, false, 77, 0, Goes::Walk, {202, 0, 0}, true, false},  // however near the last walk
      {2, 2, false, 78, 0, Goes::Copy, {}},                        // another copy
      {2, 2, true, 77, 0, Goes::Copy, {}},
      {2, 1, false, 0, 60, Goes::Walk, {500, 0, 5}},  // a copy from the field: its city
      {2, 1, false, 0, 61, Goes::Walk, {900, 0, 0}},  // a copy without a city: where the player stands
      {2, 1, true, 0, 60, Goes::Copy, {}},
  };
  float x = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.captainMap << "/" << row.ownMap << " call " << row.call << " copy "
                                    << row.copy);
    scene->mapConfig->map_type = row.ownMap;
    Answer where;
    where.set_maptype(row.captainMap);
    where.set_mapid(row.copy);
    where.set_maprefprotoid(row.instance);
    if (row.placed) where.mutable_pos()->set_x(row.goes == Goes::Walk && row.copy == 0 ? row.walk.x : x);
    x += 100;
    script_->SetWhereabouts(kB, where);
    const engine::Vector3 before = tab->CapatinPos();
    MapPath::Recorded().clear();
    const int field = fieldCalls, copy = copyCalls;
    const size_t asked = SentCount(M::GetOtherUserPos);
    tab->SetIsCaptainCall(row.call);
    tab->SendGetCaptainPos();
    ASSERT_TRUE(WaitSent(M::GetOtherUserPos, asked + 1));
    switch (row.goes) {
      case Goes::Walk:
        EXPECT_TRUE(Pump([&] { return !MapPath::Recorded().empty(); }));
        if (!MapPath::Recorded().empty()) {
          EXPECT_EQ(MapPath::Recorded().back().point, row.walk);
        }
        EXPECT_EQ(tab->CapatinPos(), row.remembered ? row.walk : before);
        break;
      case Goes::Field:
        EXPECT_TRUE(Pump([&] { return fieldCalls == field + 1; }));
        break;
      case Goes::Copy:
        EXPECT_TRUE(Pump([&] { return copyCalls == copy + 1; }));
        break;
      case Goes::Nowhere:
        // The answer's handling is fenced by a second, answered request.
        tab->SendGetCaptainPos();
        ASSERT_TRUE(WaitSent(M::GetOtherUserPos, asked + 2));
        StepFrames(3);
        break;
    }
    if (row.goes != Goes::Walk) {
      EXPECT_EQ(tab->CapatinPos(), before) << "no walk";
      EXPECT_TRUE(MapPath::Recorded().empty());
    }
    EXPECT_EQ(tab->IsCaptainCall(), row.call) << "the answer leaves the call as it was";
  }
  MapPath::StopRecording();
  CharacterManager::Singleton().myCharacter = {};
  engine::DestroyImmediate(own);
  MapSceneManager::Sington().nowMapScene = {};
  engine::DestroyImmediate(mapObject);
  engine::DestroyImmediate(plug);
  Config::CopyMainData::CopyMainConfigDic.Clear();
  Config::CityData::CityDataConfigDic.Clear();
}

}  // namespace
}  // namespace teamtest
