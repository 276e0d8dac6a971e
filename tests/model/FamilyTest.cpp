// The family model from a real encoded family part of the player record.
#include <gtest/gtest.h>
#include <vector>

#include "ModelTestSupport.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Family.h"
#include "model/Pet.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "ui/redpoint/RPPData.h"

namespace {

using Model::FamilyTab;
using RPPType = Model::User::RPPData::RPPType;

class FamilyTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    WriteTable("game_constant", R"([{"constant_id": 1, "Family_Name": ["Chief", "Deputy"]}])");
    Config::ConfigManager::Load<Config::GameConstant>(false);
    LocalizationData::LangData = {{"-1004877", "online"}, {"-1004878", "just now"}, {"-1004879", "{0} h"},
                                  {"-1004880", "{0} d"},   {"-1004881", "long ago"}};
    MakeMe(1);
  }
};

TEST_F(FamilyTest, EnteringTheGameTakesTheRecordAndEmptiesTheApplicationsOfAMember) {
  int& applyNotices = Count(GlobalEvent_Type::红点_家族_获取申请消息);
  Pb::Family_Tab tab;
  tab.set_fid(5);
  tab.set_title("Wolves");
  tab.set_bosstype(2);
  tab.set_monsterid(3);
  tab.set_familycontribute(70);
  tab.add_applys()->set_roleid(8);
  tab.mutable_familymember()->add_item()->set_roleid(1);
  const Pb::Family_Tab wire = modeltest::Wire(tab);
  FamilyTab family;
  family.FromPB(&wire);
  EXPECT_EQ(family.FamilyID, 5);
  EXPECT_EQ(family.FamilyName, "Wolves");
  EXPECT_EQ(family.MyselfContribute, 70);
  EXPECT_EQ(family.FamilyMemberList.size(), 1u);
  EXPECT_TRUE(family.Applys.empty());  // the position is still 0 here
  EXPECT_EQ(applyNotices, 1);

  family.FromPB(&wire);
  family.Applys.assign(wire.applys().begin(), wire.applys().end());
  family.SetData(5, "Wolves", 0, "", 1, 2);  // a deputy keeps them
  EXPECT_TRUE(family.RPPFamilyTeam());

  family.SetData(0, "", 0, "", 0, 0);  // leaving clears the boss
  EXPECT_EQ(family.BossSpecies, 0);
  EXPECT_FALSE(family.RPPFamilyTeam());
}

TEST_F(FamilyTest, PositionTitlesAndPresenceTexts) {
  // The titles are texts already (the constants were localized at load): a
  // title that happens to be a text id too is not looked up again.
  LocalizationData::LangData["Deputy"] = "looked up twice";
  EXPECT_EQ(FamilyTab::GetGuildMemberName(2), "Deputy");
  EXPECT_EQ(FamilyTab::GetGuildMemberName(0), "无");
  EXPECT_EQ(FamilyTab::GetGuildMemberName(3), "无");
  const struct {
    bool online;
    int64_t seconds;
    bool offlineOnly;
    const char* text;
  } cases[] = {
      {true, 0, false, "online"},         {false, 3599, false, "just now"}, {false, 3600, false, "1 h"},
      {false, 86399, false, "23 h"},      {false, 86400, false, "1 d"},     {false, 2591999, false, "29 d"},
      {false, 2592000, false, "long ago"}, {false, 200000, true, "55 h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FamilyTab::GetGuildMemberState(c.online, c.seconds, c.offlineOnly), c.text) << c.seconds;
  }
}

// A player in family 5 at family level 1 with the boss tables: stages A, B
// and C, feeding at 10 gold for three normal feeds, and levels 1 and 2 with
// two and three help slots.
class FamilyRedPointTest : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    WriteTable("Family_actiy_BOSS_Constant", R"([{"constant_ID": 1, "unlock_lv": 20, "BOSS_Lv_Name": ["A", "B", "C"]}])");
    WriteTable("family_actiy_boss_feed", R"([{"Feed_Type": 1, "Feed_Time": 3, "Consume": [1, 1, 10]}])");
    WriteTable("family_actiy_boss_main", R"([{"BOSS_lv": 2, "monster_main_ID": [900, 901, 902]}])");
    WriteTable("Family_Lvl", R"([{"family_lv": 1, "Help_Number": 2, "Help_Other": 2},
                                 {"family_lv": 2, "Help_Number": 3, "Help_Other": 4}])");
    Config::ConfigManager::Load<Config::FamilyActiyBossConstant>(false);
    Config::ConfigManager::Load<Config::FamilyActiyBossFeed>(false);
    Config::ConfigManager::Load<Config::FamilyActiyBossMain>(false);
    Config::ConfigManager::Load<Config::FamilyLvl>(false);
    me().Gold = 10;
    Pb::Family_Tab tab;
    tab.set_fid(5);
    tab.set_bosstype(2);
    tab.set_monsterid(1);
    const Pb::Family_Tab wire = modeltest::Wire(tab);
    family().FromPB(&wire);
    family().FamliyLv = 1;
  }
  static Model::User& me() { return *Model::User::Me; }
  static FamilyTab& family() { return *me().m_FamilyData; }
  static bool Shown(RPPType entry) { return me().m_RPPData.RPPDic.at(entry) == Model::RPP::State::PS_Display; }

  // The boss page with the challenge window 2000 < now < 3000.
  void StoreBossPage(int32_t feedCount) {
    Pb::Family_Boss_Response page;
    page.mutable_traininfo()->mutable_timestatus()->set_openiime(2000);
    page.mutable_traininfo()->mutable_timestatus()->set_closetime(3000);
    page.set_feedcount(feedCount);
    family().family_Boss_Response = modeltest::Wire(page);
  }
  static Pb::Family_Help_Record Request(int64_t id, int32_t helped, int32_t needed, bool status = false) {
    Pb::Family_Help_Record r;
    r.set_helpid(id);
    r.set_helpnum(helped);
    r.set_needhelpnum(needed);
    r.set_status(status);
    return r;
  }
};

TEST_F(FamilyRedPointTest, BossFeedingIsHiddenInsideTheChallengeWindowAndBackAtItsClose) {
  int& feedNotices = Count(GlobalEvent_Type::红点_家族_活动_家族守护_boss普通喂养);
  int& challengeNotices = Count(GlobalEvent_Type::红点_家族_活动_家族守护_boss挑战);
  StoreBossPage(2);
  const struct {
    double now;
    bool feed, challenge;
  } times[] = {{2000, true, false}, {2000.5, false, true}, {2999.5, false, true}, {3000, true, false}};
  for (const auto& t : times) {
    now_ = t.now;
    Messenger::Broadcast(GlobalEvent_Type::家族_活动_家族守护_boss普通喂养);
    Messenger::Broadcast(GlobalEvent_Type::家族_活动_家族守护_boss挑战);
    EXPECT_EQ(Shown(RPPType::活动_家族守护_boss普通喂养), t.feed) << t.now;
    EXPECT_EQ(Shown(RPPType::活动_家族守护_boss挑战), t.challenge) << t.now;
    EXPECT_EQ(family().RPPFamilyActivity(), t.feed || t.challenge) << t.now;
  }
  // Both started shown: each change is announced once.
  EXPECT_EQ(feedNotices, 2);
  EXPECT_EQ(challengeNotices, 3);

  // No feeding at the last stage, with the normal feeds used up, or short of gold.
  const struct {
    const char* what;
    int32_t stage, feedCount;
    int64_t gold;
  } refusals[] = {{"last stage", 3, 2, 10}, {"feeds used up", 1, 3, 10}, {"short of gold", 1, 2, 9}};
  for (const auto& r : refusals) {
    family().StrongStatus = r.stage;
    StoreBossPage(r.feedCount);
    me().Gold = r.gold;
    EXPECT_FALSE(family().IsActivityBattleBoss_WY()) << r.what;
  }
  family().StrongStatus = 2;
  me().Gold = 10;
  EXPECT_TRUE(family().IsActivityBattleBoss_WY());

  // Below the unlock level the feeding red point is hidden when asked.
  me().SetLv(19);
  EXPECT_FALSE(family().RPPActivityBattleBoss_WY());
  EXPECT_FALSE(Shown(RPPType::活动_家族守护_boss普通喂养));
}

TEST_F(FamilyRedPointTest, HelpSlotsAndHelpableRequests) {
  Pb::Pet unidentified = fixtures::PetRecord(5, 1, 10);
  unidentified.set_isindentify(false);
  fixtures::PlayerRecordBuilder builder(1, "Ash");
  builder.Pet(unidentified);
  me().InitPets(modeltest::Wire(builder.Build()).pets());
  Pb::Family_Help_Page_Response page;
  *page.mutable_myself()->add_myself() = Request(1, 1, 3);
  *page.mutable_others()->add_others() = Request(20, 0, 3);
  *page.mutable_others()->add_others() = Request(21, 0, 3, /*status=*/true);
  *page.mutable_others()->add_others() = Request(22, 3, 3);
  page.set_helpnum(1);
  family().family_Help_Page_Response = modeltest::Wire(page);

  // Next level's three slots; the own request open, one free slot, the
  // third beyond the current level's two.
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_自己);
  EXPECT_EQ(me().m_RPPData.WelfareHelpMySelfList, (std::vector<int32_t>{0, 1, 0}));
  EXPECT_TRUE(family().RPPWelfareHelp_SQ_MySelf(1));
  EXPECT_FALSE(family().RPPWelfareHelp_SQ_MySelf(3));

  // Fully helped, it can be collected.
  family().family_Help_Page_Response->mutable_myself()->mutable_myself(0)->set_helpnum(3);
  family().GetWelfareHelpMySelf();
  EXPECT_EQ(me().m_RPPData.WelfareHelpMySelfList, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_TRUE(family().RPPWelfareHelp_JL_MySelf(0));

  // No free pet: the free slot offers nothing.
  me().GetPet(5)->isIndentify = true;
  family().GetWelfareHelpMySelf();
  EXPECT_EQ(me().m_RPPData.WelfareHelpMySelfList, (std::vector<int32_t>{2, 0, 0}));

  // Others: an open request is helpable; one already helped or complete is not.
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_他人);
  EXPECT_TRUE(family().RPPWelfareHelp_BZ_Other(20));
  EXPECT_FALSE(family().RPPWelfareHelp_BZ_Other(21));
  EXPECT_FALSE(family().RPPWelfareHelp_BZ_Other(22));
  EXPECT_FALSE(family().RPPWelfareHelp_BZ_Other(99));
  // With the helps given equal to the level's allowance none is.
  family().family_Help_Page_Response->set_helpnum(2);
  family().GetWelfareHelpOther();
  EXPECT_FALSE(family().RPPWelfareHelpOther());
}

TEST_F(FamilyRedPointTest, TodaysWelfareFollowsTheHeldCityUntilTaken) {
  int& notices = Count(GlobalEvent_Type::红点_家族_福利_今日领取福利);
  family().GetFamilyTodayReceive();  // no family controller: no city held
  EXPECT_FALSE(family().RPPFamilyTodayReceive());
  FamilyTab::Hooks::familyBattleCityHeld = [] { return true; };
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_今日领取福利);
  EXPECT_TRUE(family().RPPFamilyTodayReceive());
  EXPECT_TRUE(family().RPPFamilyWelfare());
  family().HasTakeWelfare = true;
  family().GetFamilyTodayReceive();
  EXPECT_FALSE(family().RPPFamilyTodayReceive());
  EXPECT_EQ(notices, 2);
}

// A reconnect fills the family again: its five recompute handlers are
// registered a second time, and the withdrawal takes every one off.
TEST_F(FamilyRedPointTest, ASecondFillRegistersTheRecomputesAgain) {
  Pb::Family_Tab tab;
  tab.set_fid(5);
  const Pb::Family_Tab wire = modeltest::Wire(tab);
  const GlobalEvent_Type events[] = {GlobalEvent_Type::家族_活动_家族守护_boss普通喂养,
                                     GlobalEvent_Type::家族_活动_家族守护_boss挑战,
                                     GlobalEvent_Type::家族_福利_家族帮助_自己, GlobalEvent_Type::家族_福利_家族帮助_他人,
                                     GlobalEvent_Type::家族_福利_今日领取福利};
  family().FromPB(&wire);
  std::vector<size_t> once;
  for (auto event : events) once.push_back(Messenger::ListenerCount(GlobalEvent::GetString(event)));
  family().FromPB(&wire);
  for (size_t i = 0; i < std::size(events); ++i)
    EXPECT_EQ(Messenger::ListenerCount(GlobalEvent::GetString(events[i])), once[i] + 1) << static_cast<int>(events[i]);
  family().StopListening();
  EXPECT_EQ(Messenger::ListenerCount(GlobalEvent::GetString(GlobalEvent_Type::家族_福利_家族帮助_自己)), 0u);
}

// Setting a family asks for its boss page (once unlocked) and help page;
// leaving it forgets both and recomputes every red point to none.
TEST_F(FamilyRedPointTest, SettingAFamilyAsksForItsPagesAndLeavingDropsThem) {
  int bossAsks = 0, helpAsks = 0;
  FamilyTab::Hooks::sendFamilyBossReq = [&] { ++bossAsks; };
  FamilyTab::Hooks::sendFamilyHelpRequest = [&] { ++helpAsks; };
  family().SetData(5, "Wolves", 1, "", 1, 5);
  me().SetLv(10);
  family().SetData(5, "Wolves", 1, "", 1, 5);
  EXPECT_EQ(bossAsks, 1);
  EXPECT_EQ(helpAsks, 2);

  me().SetLv(50);
  now_ = 2500;
  StoreBossPage(0);
  family().family_Help_Page_Response = Pb::Family_Help_Page_Response();
  family().GetActivityBattleBoss_TZ();
  ASSERT_TRUE(Shown(RPPType::活动_家族守护_boss挑战));
  family().SetData(0, "", 0, "", 0, 0);
  EXPECT_FALSE(family().family_Boss_Response);
  EXPECT_FALSE(family().family_Help_Page_Response);
  EXPECT_FALSE(Shown(RPPType::活动_家族守护_boss普通喂养));
  EXPECT_FALSE(Shown(RPPType::活动_家族守护_boss挑战));
  EXPECT_FALSE(family().RPPFamilyRedPoint());
  EXPECT_EQ(bossAsks, 1);
}

}  // namespace
