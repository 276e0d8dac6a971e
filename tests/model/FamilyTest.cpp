// The family model from a real encoded family part of the player record.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/Family.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"

namespace {

using Model::FamilyTab;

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

}  // namespace
