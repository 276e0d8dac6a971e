// The dynamic-activity records on the wire and the activity model built
// from a definition: the text table by language, its faults, the common
// configuration and the turntable's own.

#include <gtest/gtest.h>

#include <string>

#include "fixtures/gameserver/DynamicActivityScript.h"
#include "model/DynamicActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "support/RuntimeFixture.h"
#include "tables/LocalizationData.h"

namespace {

using fixtures::DynamicActivityScript;

std::string Varint(uint64_t v) {
  std::string out;
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
  return out;
}

TEST(ActivityRecordsTest, DefaultsWriteNothingAndReadBackAsDefaults) {
  Pb::totalRechargeUserInfo info;
  EXPECT_TRUE(info.SerializeAsString().empty());
  Pb::totalRechargeUserInfo back;
  ASSERT_TRUE(back.ParseFromString(""));
  EXPECT_EQ(back.day(), 0);
  EXPECT_EQ(back.rechargeid(), 0);
  EXPECT_TRUE(back.istakeaward().empty());
  // A box reached and not yet received: state 0 is not written, reads 0.
  Pb::addUpReward box;
  box.set_receivedstate(0);
  box.set_rewardid(9);
  Pb::addUpReward read;
  ASSERT_TRUE(read.ParseFromString(box.SerializeAsString()));
  EXPECT_EQ(box.SerializeAsString(), Varint(2 << 3) + Varint(9));
  EXPECT_EQ(read.receivedstate(), 0);
  // The empty answers of the invitation pair decode from zero bytes.
  EXPECT_TRUE(Pb::DynamicActivity_MillionDiamond_InviteJoinTeam_Repsonse().ParseFromString(""));
  EXPECT_TRUE(Pb::DynamicActivity_MillionDiamond_ReplyJoinTeam_Response().ParseFromString(""));
}

// Repeated scalars are written packed and read in either form.
TEST(ActivityRecordsTest, RepeatedScalarsReadPackedAndUnpacked) {
  Pb::DynamicActivity_ActivityRemoved_Notify removed;
  removed.add_activityids(5);
  removed.add_activityids(300);
  const std::string packed = removed.SerializeAsString();
  EXPECT_EQ(packed, Varint(1 << 3 | 2) + Varint(3) + Varint(5) + Varint(300));
  const std::string unpacked = Varint(1 << 3) + Varint(5) + Varint(1 << 3) + Varint(300);
  for (const std::string& bytes : {packed, unpacked}) {
    Pb::DynamicActivity_ActivityRemoved_Notify read;
    ASSERT_TRUE(read.ParseFromString(bytes));
    EXPECT_EQ(std::vector<int32_t>(read.activityids().begin(), read.activityids().end()),
              (std::vector<int32_t>{5, 300}));
  }
  Pb::DynActMillionDiamondUserState state;
  state.add_grouptakenstate(true);
  state.add_grouptakenstate(false);
  EXPECT_EQ(state.SerializeAsString(), Varint(1 << 3 | 2) + Varint(2) + Varint(1) + Varint(0));
  Pb::DynActMillionDiamondUserState loose;
  ASSERT_TRUE(loose.ParseFromString(Varint(1 << 3) + Varint(1) + Varint(1 << 3) + Varint(0)));
  EXPECT_EQ(loose.grouptakenstate_size(), 2);
  EXPECT_TRUE(loose.grouptakenstate(0));
}

class ActivityModelTest : public engine::testing::RuntimeFixture {
 protected:
  void TearDown() override {
    LocalizationData::language = saved_;
    RuntimeFixture::TearDown();
  }
  static Pb::DynamicActivity Entry(const std::string& entry) {
    const std::string cfg = R"({"IconUrl":"i.png","ActivityType":3,"adId":4,"Localization":")" + entry + R"("})";
    return DynamicActivityScript::Definition(1, 7, "k", cfg);
  }
  int saved_ = LocalizationData::language;
};

// The text of an entry by the client's language, falling back to chinese.
TEST_F(ActivityModelTest, TheTextTableTakesTheLanguagesColumnElseChinese) {
  const std::string full = R"([{\"key\":\"k\",\"chinese\":\"简\",\"english\":\"En\",\"chineseTraditional\":\"繁\"}])";
  const std::string bare = R"([{\"key\":\"k\",\"chinese\":\"简\"}])";
  struct Case {
    int language;
    const std::string& entry;
    const char* shown;
  };
  const Case cases[] = {{40, full, "简"}, {41, full, "繁"}, {41, bare, "简"}, {10, full, "En"},
                        {10, bare, "简"}, {1, full, "简"},  {6, full, "简"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.entry);
    LocalizationData::language = c.language;
    Model::DynamicActivity activity(Entry(c.entry));
    EXPECT_TRUE(activity.configError.empty()) << activity.configError;
    EXPECT_EQ(activity.name, c.shown);
    EXPECT_EQ(activity.desc, "k desc");  // no such key: as sent
    EXPECT_EQ(activity.icon, "i.png");
    EXPECT_EQ(activity.activityType, 3);
    EXPECT_EQ(activity.adId, 4);
  }
}

TEST_F(ActivityModelTest, ConfigurationsThatDoNotReadAndTextTableFaults) {
  LocalizationData::language = 40;
  // No configuration at all: texts as sent, every display field at 0.
  Model::DynamicActivity plain(DynamicActivityScript::Definition(2, 11, "raw name"));
  EXPECT_TRUE(plain.configError.empty());
  EXPECT_EQ(plain.name, "raw name");
  EXPECT_TRUE(plain.icon.empty());
  EXPECT_EQ(plain.activityType, 0);
  EXPECT_TRUE(plain.taskLangStr.empty());
  // The table comes from the "Localization" text only: an empty text leaves
  // it empty even beside a "localization" array.
  Model::DynamicActivity untranslated(DynamicActivityScript::Definition(
      5, 11, "k", R"({"ActivityType":2,"Localization":"","localization":[{"key":"k","chinese":"简"}]})"));
  EXPECT_EQ(untranslated.name, "k");
  EXPECT_EQ(untranslated.activityType, 2);
  EXPECT_TRUE(untranslated.taskLangStr.empty());
  // A repeated key keeps the texts before it and the activity is built.
  ExpectError("the key \"act_name\" comes twice");
  Model::DynamicActivity repeated(DynamicActivityScript::Definition(
      3, 10, "act_name", DynamicActivityScript::Config("client_repeated_key")));
  EXPECT_TRUE(repeated.configError.empty());
  EXPECT_EQ(repeated.name, "排行");
  EXPECT_EQ(repeated.GetLangStr("late"), "late");
  EXPECT_EQ(repeated.activityType, 5);
  // A malformed text table (not the configuration): the texts read so far.
  ExpectError("activity 1: the text table stops at a fault: Localization:");
  Model::DynamicActivity cut(Entry(R"([{\"key\":\"k\",\"chinese\":\"one\"},{\"key\":)"));
  EXPECT_TRUE(cut.configError.empty());
  EXPECT_EQ(cut.name, "one");
  // The configuration itself, or a wrong type in it: the record reports it.
  for (const std::string& cfg : {DynamicActivityScript::Config("client_malformed"),
                                 std::string(R"({"ActivityType":"three"})"), std::string(R"({"adId":1} x)")}) {
    SCOPED_TRACE(cfg);
    Model::DynamicActivity broken(DynamicActivityScript::Definition(4, 6, "n", cfg));
    EXPECT_FALSE(broken.configError.empty());
  }
}

TEST_F(ActivityModelTest, UpdatesCopyTextsAsSentAndTheTurntableReadsItsRate) {
  LocalizationData::language = 40;
  Model::LuckyWheelActivity wheel(DynamicActivityScript::Definition(
      7, 7, "act_name", DynamicActivityScript::Config("client_common"), DynamicActivityScript::Config("lucky_wheel")));
  EXPECT_EQ(wheel.name, "转盘活动");
  EXPECT_FLOAT_EQ(wheel.config.scoreRate, 1.5f);
  Pb::DynamicActivity changed =
      DynamicActivityScript::Definition(7, 3, "act_name", R"({"IconUrl":"new.png","ActivityType":2,"adId":99})");
  changed.set_endtime(5);
  wheel.UpdateActivity(changed);
  EXPECT_EQ(wheel.name, "act_name");
  EXPECT_EQ(wheel.type, 7);
  EXPECT_EQ(wheel.endTime, 5);
  EXPECT_EQ(wheel.icon, "new.png");
  EXPECT_EQ(wheel.activityType, 2);
  EXPECT_EQ(wheel.adId, 12);  // stays
  Model::LuckyWheelActivity bad(DynamicActivityScript::Definition(8, 7, "n", {}, "{\"scoreRate\": }"));
  EXPECT_FALSE(bad.configError.empty());
}

}  // namespace
