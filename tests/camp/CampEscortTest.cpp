// [camp][windows] The supply escort's dialogue on the sample "CampMateriel"
// against the fake camp server: the offer drawn from the information
// answer (description, cities, stars, rewards, costs), a refresh raising
// the star and bringing the extra reward, the accept's refusals and its
// request, the top-star and full-count refresh, and the hand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CampMemberFixture.h"
#include "actors/CampTrans.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "family/FamilyParts.h"
#include "camp/RegisterCamp.h"
#include "camp/WinCampMateriel.h"
#include "camp/WinCampTransportation.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/Camp.h"
#include "model/ItemBase.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/ids/CampIds.h"
#include "qz/Format.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "tables/BundleTableSource.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using fixtures::CampScript;
using familyparts::TextIn;
using familyparts::TextOfId;
constexpr uint32_t kInfo = PbID::ToUInt(PbID::Message::CampTransInfo);
constexpr uint32_t kAccept = PbID::ToUInt(PbID::Message::CampTransAppect);
constexpr uint32_t kRefresh = PbID::ToUInt(PbID::Message::CampTransRefresh);
constexpr uint32_t kCommit = PbID::ToUInt(PbID::Message::CampTransCommit);
constexpr const char* kRewardGroup = "BG/Border/Reward/Mask/RewardGroup";
constexpr const char* kStars = "BG/Border/StartLv/StarLvGroup";

class CampEscortTest : public camptest::CampMemberFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    if (HasFatalFailure()) return;
    LoadSample<Config::CampEscortConstantData, Config::CampEscortTaskData, Config::NPCData, Config::CityData,
               Config::Game_Reward, Config::PropData>();
    // The escort's description and the two cities it names.
    LocalizationData::LangData.Set("-9051001", "Take the crates from [0] to [1].（beware of robbers）");
    LocalizationData::LangData.Set("-9110011", "Town");
    LocalizationData::LangData.Set("-9110002", "Harbour");
    LocalizationData::LangData.Set("-400742", "Note: {0}");
    LocalizationData::LangData.Set("-1005842", "[0]|[1]|[2]");
    LocalizationData::LangData.Set("-400744", "{0}x");
    LocalizationData::LangData.Set("-400745", "-{0}%");
    LocalizationData::LangData.Set("-300029", "none");
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    *user.mutable_campdata() = CampScript::Member(1, 0, 300);
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
    Model::User::Me->Gold = 5000;
    own_ = engine::SceneObject::Create("Me");
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(own_->AddComponent<Player>());
  }
  void TearDown() override {
    for (const char* key : {"-9051001", "-9110011", "-9110002", "-400742", "-1005842", "-400744", "-400745", "-300029"}) LocalizationData::LangData.erase(key);
    CharacterManager::Singleton().myCharacter = {};
    if (own_) engine::DestroyImmediate(own_);
    CampMemberFixture::TearDown();
    // The escort lines go with the suite that loaded them: the camp hall's
    // walk to the escort NPC refuses when the player's camp has no line.
    Config::CampEscortTaskData::CampEscortTaskDataConfigDic.Clear();
    Config::CampEscortTaskData::CampLineIDEscortTaskDataConfigDic.Clear();
  }
  Model::UserCampData::UserCampTransportData& Escort() { return *Model::User::Me->m_CampData->CampTransportData; }
  // Opens the dialogue in `mode` and waits for the offer to be drawn.
  WinCampMateriel* Open(int32_t mode) {
    manager()
        .CreateWindow(BundlePath::camp_ui, MainWinFile::CampMateriel, "WinCampMateriel")
        ->SetParam(std::any(std::vector<std::any>{std::any(mode)}))
        .SetShowCoverBack(false)
        .Open();
    WinCampMateriel* win = nullptr;
    Pump([&] { return (win = dynamic_cast<WinCampMateriel*>(manager().GetWindow("WinCampMateriel"))) != nullptr; });
    if (!win) return nullptr;
    Pump([&] { return win->gameObject()->Find(kStars)->childCount() > 0; });
    StepFrames(12);  // the reward cells, one every 0.1 s
    return win;
  }
  std::vector<std::string> Children(WinCampMateriel* win, const char* path) {
    std::vector<std::string> names;
    engine::SceneObject* group = win->gameObject()->Find(path);
    for (size_t i = 0; group && i < static_cast<size_t>(group->childCount()); ++i)
      if (!group->GetChild(i)->isBeingDestroyed()) names.push_back(group->GetChild(i)->name());
    return names;
  }
  size_t Sent(uint32_t id) const { return server_->ReceivedMessages(ClientType::Game, id).size(); }
  static void Hold(int32_t id, int32_t count) {
    auto item = std::make_shared<Model::ItemBase>();
    item->ConfigID = id;
    item->InstanceID = 9000 + id;
    item->Num = count;
    Model::User::Me->PileItemsDic.Set(item->InstanceID, item);
    Model::User::Me->PileItemsDic_ConfigID.Set(id, item);
  }
  bool Tap(WinCampMateriel* win, const char* path) {
    return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(win->gameObject()->Find(path));
  }
  bool HasTip(const std::string& text) {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  engine::SceneObject* own_ = nullptr;
};

TEST_F(CampEscortTest, TheOfferShowsItsRouteStarsRewardsAndCostsAndARefreshAddsTheExtraReward) {
  script_->SetOffer(1, 3);
  WinCampMateriel* win = Open(1);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->mode(), WinCampMateriel::MaterielType::MT_Receive);
  EXPECT_EQ(win->campEscortTaskID, 1);
  EXPECT_TRUE(win->gameObject()->Find("BG/Border/ButtonGroup/Receive")->activeSelf());
  EXPECT_FALSE(win->gameObject()->Find("BG/Border/ButtonGroup/Submit")->activeSelf());
  EXPECT_EQ(TextIn(win->gameObject()->Find("BG/Title/Text")), TextOfId("-300020"));
  // The description's cities stand for [0] and [1]; its bracket is the note.
  EXPECT_EQ(TextIn(win->gameObject()->Find("BG/Border/ContentText")), "Take the crates from Town to Harbour.");
  EXPECT_EQ(TextIn(win->gameObject()->Find("BG/Border/PromptText")), "Note: （beware of robbers）");
  EXPECT_EQ(Children(win, kStars), (std::vector<std::string>{"0", "1", "2"}));
  // Star 3's reward: gold and balls; its zero-count entry makes no cell.
  EXPECT_EQ(Children(win, kRewardGroup), (std::vector<std::string>{"100", "10030001"}));
  EXPECT_EQ(TextIn(win->gameObject()->Find(
                "BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTaskNeed/Text")),
            "5000/2000");
  // The cost cells sound as close buttons, the refresh and accept buttons as
  // common ones, the close button as a close.
  using Kind = UIPointerEventTrigger::UIType;
  const std::pair<const char*, Kind> kinds[] = {
      {"BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLvNeed", Kind::UICloseButton},
      {"BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTaskNeed", Kind::UICloseButton},
      {"BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLv", Kind::CommonButton},
      {"BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTask", Kind::CommonButton},
      {"BG/Title/BT_Close", Kind::UICloseButton},
  };
  for (const auto& [path, kind] : kinds)
    EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()->Find(path)), std::vector<Kind>{kind}) << path;
  // The refresh item is in the bag: a refresh to star 4 brings the extra.
  Hold(10030002, 1);
  Escort().Star = 3;
  // The cost icons are drawn white whatever the art's tint.
  std::vector<engine::Image*> icons;
  for (const char* cost : {"BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLvNeed/Icon",
                           "BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTaskNeed/Icon"}) {
    icons.push_back(win->gameObject()->Find(cost)->GetComponent<engine::Image>());
    icons.back()->SetColor({1, 0, 0, 1});
  }
  ASSERT_TRUE(Tap(win, "BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLv"));
  ASSERT_TRUE(Pump([&] { return Children(win, kStars).size() == 4; }));
  StepFrames(12);
  for (engine::Image* icon : icons) EXPECT_EQ(icon->color(), engine::Color(1, 1, 1, 1)) << icon->gameObject()->name();
  EXPECT_EQ(win->campEscortTaskStartLv, 4);
  // The extra reward's cell is named by the item's name.
  const auto extra = Config::PropData::GetItem(CampScript::kExtraItem);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(Children(win, kRewardGroup), (std::vector<std::string>{"100", "10030001", extra->prop_name()}));
  // At the top star the refresh only tips.
  Escort().Star = 5;
  const size_t refreshes = Sent(kRefresh);
  ASSERT_TRUE(Tap(win, "BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLv"));
  EXPECT_TRUE(Pump([&] { return HasTip(TextOfId("-300337")); }));
  StepFrames(10);
  EXPECT_EQ(Sent(kRefresh), refreshes);
  // With the day's escorts used up the refresh does nothing at all.
  Escort().Star = 1;
  Escort().Count = 3;
  ASSERT_TRUE(Tap(win, "BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLv"));
  StepFrames(10);
  EXPECT_EQ(Sent(kRefresh), refreshes);
}

TEST_F(CampEscortTest, TheAcceptRefusesDuringThePenaltyOverTheCountAndAsAFollowerElseSendsAndCloses) {
  const auto constants = Config::CampEscortConstantData::GetCampEscortConstantData();
  ASSERT_NE(constants, nullptr);
  struct Case {
    const char* name;
    double penaltyLeft;  // seconds, 0: none
    int32_t count;
    std::string tip;  // empty: the request goes out
    int32_t followState = -1;  // -1: no team; else a member (not the captain) in that state
    bool captain = false;
  };
  const Case cases[] = {
      {"90 s of penalty", 90.5, 0, Qz::Format(TextOfId("-300338"), constants->punishment_cd, 1, 30)},
      {"30 s of penalty", 30.5, 0, Qz::Format(TextOfId("-400023"), constants->punishment_cd, 30)},
      {"a count above the limit", 0, constants->escort_max + 1, Qz::Format(TextOfId("-300022"), constants->escort_max)},
      {"a count at the limit", 0, constants->escort_max, ""},
      {"a member following the captain", 0, 0, TextOfId("-300339"), 2},
      {"a member about to follow", 0, 0, TextOfId("-300339"), 1},
      {"the captain", 0, 0, "", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinCampMateriel* win = Open(1);
    ASSERT_NE(win, nullptr);
    Escort().AbortPenalty = c.penaltyLeft > 0 ? static_cast<int64_t>(Main::ServerTime() + c.penaltyLeft) : 0;
    Escort().Count = c.count;
    Model::User::Me->m_TeamInfoData.reset();
    if (c.followState >= 0) {
      auto team = std::make_shared<Model::TeamInfo>(nullptr);
      team->TeamID = 7;
      team->CaptainID = c.captain ? Model::User::Me->ID : Model::User::Me->ID + 1;
      auto mine = std::make_shared<Model::TeamInfo::TeamMember>();
      mine->TeammateID = Model::User::Me->ID;
      mine->TeammateFollowState = c.followState;
      team->RecordTeammateSimpleInforDic[Model::User::Me->ID] = mine;
      Model::User::Me->m_TeamInfoData = team;
    }
    const size_t before = Sent(kAccept);
    ASSERT_TRUE(Tap(win, "BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTask"));
    if (c.tip.empty()) {
      ASSERT_TRUE(Pump([&] { return Sent(kAccept) == before + 1; }));
      // The accept answer closes the dialogue.
      EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinCampMateriel") == nullptr; }));
    } else {
      EXPECT_TRUE(Pump([&] { return HasTip(c.tip); })) << c.tip;
      StepFrames(10);
      EXPECT_EQ(Sent(kAccept), before);
      win->ClickClose();
      ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinCampMateriel") == nullptr; }));
    }
  }
}

// A mounted player asks to dismount and the accept goes out once the
// dismount is done, however long it takes.
TEST_F(CampEscortTest, TheAcceptWaitsForTheDismountHoweverLongItTakes) {
  WinCampMateriel* win = Open(1);
  ASSERT_NE(win, nullptr);
  Player* me = CharacterManager::Singleton().myCharacter.get();
  me->Horse = 3;
  me->MountTeamOwnerID = me->userid != 0 ? me->userid : 1;
  const size_t before = Sent(kAccept);
  ASSERT_TRUE(Tap(win, "BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTask"));
  StepFrames(600);  // 20 s on the saddle
  EXPECT_EQ(Sent(kAccept), before);
  me->MountTeamOwnerID = 0;
  ASSERT_TRUE(Pump([&] { return Sent(kAccept) == before + 1; }));
}

// The offer's star count comes from the server: it makes no more star cells
// than the top star level, however large.
TEST_F(CampEscortTest, TheOfferShowsNoMoreStarsThanTheTopStarLevel) {
  struct Case {
    int32_t star;
    size_t shown;
  };
  const Case cases[] = {{5, 5}, {6, 5}, {1000000, 5}, {std::numeric_limits<int32_t>::max(), 5}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    script_->SetOffer(1, c.star);
    WinCampMateriel* win = Open(1);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->campEscortTaskStartLv, c.star);
    EXPECT_EQ(Children(win, kStars).size(), c.shown);
    win->Close();
    ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinCampMateriel") == nullptr; }));
  }
}

TEST_F(CampEscortTest, TheHandInShowsTheRunningTaskAndClosesOnTheAnswer) {
  Escort().TransId = 1;
  Escort().Star = 2;
  script_->SetOffer(1, 2);
  WinCampMateriel* win = Open(2);
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(win->gameObject()->Find("BG/Border/ButtonGroup/Receive")->activeSelf());
  EXPECT_TRUE(win->gameObject()->Find("BG/Border/ButtonGroup/Submit")->activeSelf());
  EXPECT_EQ(TextIn(win->gameObject()->Find("BG/Title/Text")), TextOfId("-300021"));
  EXPECT_EQ(Children(win, kStars).size(), 2u);
  ASSERT_TRUE(Tap(win, "BG/Border/ButtonGroup/Submit/BT_Achieve"));
  ASSERT_TRUE(Pump([&] { return Sent(kCommit) == 1; }));
  const auto asks = server_->ReceivedAs<Pb::Camp_TransCommitReq>(ClientType::Game, kCommit);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].taskid(), 1);
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinCampMateriel") == nullptr; }));
  EXPECT_EQ(Escort().TransId, 0);
}

// The HUD's escort panel, plugged into an open window as the HUD plugs it.
TEST_F(CampEscortTest, ThePanelShowsStarsAndRobberyLossesGivesUpOnTheAnswerAndTipsARobbery) {
  WinCampMateriel* host = Open(1);
  ASSERT_NE(host, nullptr);
  WinCampTransportation* panel = nullptr;
  host->AddWinPlug(BundlePath::camp_ui, PlugWinFile::CampTransportation, "WinCampTransportation", nullptr,
                   MainWin::WinplugCompleted([&](WinPlug* p) { panel = dynamic_cast<WinCampTransportation*>(p); }));
  ASSERT_TRUE(Pump([&] { return panel != nullptr; }));
  StepFrames(2);
  EXPECT_FALSE(panel->shown()) << "no escort runs yet";
  Escort().TransId = 1;
  Escort().Star = 2;
  struct Case {
    int32_t robbed;
    std::string prompt;
  };
  // loot_num 3; rob_lost_rate 1000, 2000, 3000 (hundredths).
  const Case cases[] = {{0, "0x|3|none"}, {2, "2x|3|-20%"}, {4, "4x|3|-30%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.robbed);
    Escort().BeRobedCount = c.robbed;
    panel->ControlCampTransportation(true);
    EXPECT_TRUE(panel->shown());
    EXPECT_EQ(TextIn(panel->gameObject()->Find("BG/PromptText")), c.prompt);
    engine::SceneObject* stars = panel->gameObject()->Find("BG/StartLv/StarLvGroup");
    size_t live = 0;
    for (size_t i = 0; i < static_cast<size_t>(stars->childCount()); ++i) live += !stars->GetChild(i)->isBeingDestroyed();
    EXPECT_EQ(live, 2u);
    // One underline, however often the panel refills.
    engine::SceneObject* link = panel->gameObject()->Find("BG/DestinationText");
    ASSERT_EQ(link->childCount(), 1u);
    EXPECT_EQ(link->GetChild(0)->name(), "Underline");
    EXPECT_FALSE(TextIn(link->GetChild(0)).empty());
    // A tap on the underline goes to the link, not to a copy of it.
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(link->GetChild(0)), link);
  }
  // Robbed on the way: the tip names the robber's count and the limit.
  Pb::Camp_TransRobFinish robbed;
  robbed.set_iswin(false);
  robbed.set_isacter(false);
  robbed.mutable_data()->set_transid(1);
  robbed.mutable_data()->set_star(2);
  robbed.mutable_data()->set_berobedcount(1);
  ASSERT_TRUE(script_->Push(PbID::ToUInt(PbID::Message::CampTransRobFinished), robbed));
  ASSERT_TRUE(Pump([&] { return TextIn(panel->gameObject()->Find("BG/PromptText")) == "1x|3|-10%"; }));
  EXPECT_TRUE(HasTip(Localization::StrFormat("-300032", "", 1, 3)));
  // The give-up goes out at once; the panel hides on the answer.
  const size_t before = Sent(PbID::ToUInt(PbID::Message::CampTransAbort));
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(panel->gameObject()->Find("BG/BT_Resign")));
  ASSERT_TRUE(Pump([&] { return Sent(PbID::ToUInt(PbID::Message::CampTransAbort)) == before + 1; }));
  EXPECT_TRUE(Pump([&] { return !panel->shown(); }));
  // The tracker's check shows the panel only for a member of a camp (an id
  // of 1 or more) with a running task.
  Escort().TransId = 1;
  for (const auto& [camp, shown] : {std::pair{-1, false}, std::pair{1, true}}) {
    Model::User::Me->m_CampData->Campid = camp;
    panel->Invoke(WinCampTransportation::kCheckCampTransportation);
    EXPECT_EQ(panel->shown(), shown) << camp;
  }
}

// The escort record of a robbery's end refills the panel: its star count,
// whatever the server sends, makes no more stars than the top star level.
TEST_F(CampEscortTest, ThePanelShowsNoMoreStarsThanTheTopStarLevel) {
  WinCampMateriel* host = Open(1);
  ASSERT_NE(host, nullptr);
  WinCampTransportation* panel = nullptr;
  host->AddWinPlug(BundlePath::camp_ui, PlugWinFile::CampTransportation, "WinCampTransportation", nullptr,
                   MainWin::WinplugCompleted([&](WinPlug* p) { panel = dynamic_cast<WinCampTransportation*>(p); }));
  ASSERT_TRUE(Pump([&] { return panel != nullptr; }));
  StepFrames(2);
  Escort().TransId = 1;
  Escort().Star = 2;
  panel->ControlCampTransportation(true);
  engine::SceneObject* stars = panel->gameObject()->Find("BG/StartLv/StarLvGroup");
  auto live = [&] {
    size_t n = 0;
    for (size_t i = 0; i < static_cast<size_t>(stars->childCount()); ++i) n += !stars->GetChild(i)->isBeingDestroyed();
    return n;
  };
  struct Case {
    int32_t star;
    size_t shown;
  };
  const Case cases[] = {{5, 5}, {6, 5}, {987654, 5}, {std::numeric_limits<int32_t>::max(), 5}, {-1, 0}, {3, 3}};
  int32_t robbed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    Pb::Camp_TransRobFinish notice;
    notice.set_iswin(false);
    notice.set_isacter(false);
    notice.mutable_data()->set_transid(1);
    notice.mutable_data()->set_star(c.star);
    notice.mutable_data()->set_berobedcount(++robbed);
    ASSERT_TRUE(script_->Push(PbID::ToUInt(PbID::Message::CampTransRobFinished), notice));
    ASSERT_TRUE(Pump([&] { return Escort().BeRobedCount == robbed; }));
    StepFrames(2);
    EXPECT_EQ(live(), c.shown);
  }
}

// The carriage on the own player: built from the map data's escort part,
// the body seated on it, the box on its seat announced for its name plate; a repeated escort only re-seats; the escort's end
// takes the carriage away and puts the body back; an end during the load
// makes none.
TEST_F(CampEscortTest, TheCarriageIsBuiltOnceSeatsTheBodyAndGoesWithTheEscort) {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  ASSERT_NE(me, nullptr);
  engine::SceneObject* body = engine::SceneObject::Create("Body");
  body->SetParent(me->gameObject(), false);
  me->mainBody = engine::Ref<engine::SceneObject>(body);
  me->CampID = 1;
  Config::ConfigManager::Load<Config::CampBaseData>(false);
  // The name plates take the box's "HUD" as raw pointers.
  std::vector<std::pair<Player*, engine::SceneObject*>> boxes;
  Messenger::Callback<Player*, engine::SceneObject*> onBox(
      [&](Player* owner, engine::SceneObject* hud) { boxes.emplace_back(owner, hud); });
  Messenger::AddGlobalListener<Player*, engine::SceneObject*>(CampTrans::kBoxReadyEvent, onBox);
  CampTrans trans(me);
  Pb::MapRoleCampTransData data;
  data.set_isincamptrans(true);
  data.set_star(3);
  data.set_berobedcount(1);
  trans.SetData(&data);
  ASSERT_TRUE(Pump([&] { return trans.mainObj.get() != nullptr && !boxes.empty(); }));
  Messenger::RemoveGlobalListener<Player*, engine::SceneObject*>(CampTrans::kBoxReadyEvent, onBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, me);
  ASSERT_NE(boxes[0].second, nullptr);
  EXPECT_EQ(boxes[0].second->name(), "HUD");
  EXPECT_NE(trans.mainObj->FindDescendant("seat_0", true)->FindDescendant("HUD", true), nullptr);
  EXPECT_EQ(trans.StarLv, 3);
  EXPECT_EQ(trans.BeRobedCount, 1);
  EXPECT_EQ(body->parent()->name(), "seat_1");
  engine::SceneObject* carriage = trans.mainObj.get();
  trans.SetData(&data);
  StepFrames(5);
  EXPECT_EQ(trans.mainObj.get(), carriage);
  size_t carriages = 0;
  for (size_t i = 0; i < static_cast<size_t>(me->gameObject()->childCount()); ++i)
    carriages += me->gameObject()->GetChild(i)->FindDescendant("seat_1", true) != nullptr;
  EXPECT_EQ(carriages, 1u);
  // No record changes nothing.
  trans.SetData(nullptr);
  EXPECT_TRUE(trans.IsInCampTrans);
  data.set_isincamptrans(false);
  trans.SetData(&data);
  EXPECT_EQ(trans.mainObj.get(), nullptr);
  EXPECT_EQ(body->parent(), me->gameObject());
  // An escort that ends while the carriage loads makes none.
  data.set_isincamptrans(true);
  trans.SetData(&data);
  data.set_isincamptrans(false);
  trans.SetData(&data);
  StepFrames(30);
  EXPECT_EQ(trans.mainObj.get(), nullptr);
}

}  // namespace
