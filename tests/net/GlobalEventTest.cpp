// GlobalEvent: event strings and red-point groups.

#include "net/GlobalEvent.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

class GlobalEventTest : public ::testing::Test {
 protected:
  // gtest runs this before every test, so within one process the call repeats, and the exact group
  // sizes checked further down must hold after a repeated call too.
  void SetUp() override { GlobalEvent::InitEventStrings(); }
  engine::ScopedLogCapture log;
};

TEST_F(GlobalEventTest, ValuesMapToTheirNamesAndOtherIntegersToTheirDigits) {
  // The cases sit on both sides of an edge: 160 still has a name, while 161, 500 and 999 give
  // their own digits.
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {0, "玩家_新Vip"},           {13, "_枚举开始_图鉴"}, {65, "红点_宠物_Z纯晶使用更新"},
      {140, "Lumbrox活动消息_刷新"}, {160, "神秘扭蛋领取首次开启能量池奖励"},
      {161, "161"},                {500, "500"},           {999, "999"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(c.value)), c.text) << c.value;
  // The name read in place is the same for every declared value, and empty
  // (the copying path decides) for a value without a declared name.
  for (int value = -1; value <= 1000; ++value) {
    const auto type = static_cast<GlobalEvent_Type>(value);
    const std::string_view in_place = GlobalEvent::StaticString(type);
    // An empty view is skipped without calling GetString, so -1 and 1000 leave no message in the
    // log and the last check of this test can hold.
    if (!in_place.empty()) {
      EXPECT_EQ(in_place, GlobalEvent::GetString(type)) << value;
    }
  }
  // The loop would also pass if every view were empty; this line rules that out.
  EXPECT_EQ(GlobalEvent::StaticString(static_cast<GlobalEvent_Type>(0)), "玩家_新Vip");
  EXPECT_TRUE(GlobalEvent::StaticString(static_cast<GlobalEvent_Type>(161)).empty());
  EXPECT_TRUE(GlobalEvent::StaticString(static_cast<GlobalEvent_Type>(1000)).empty());
  EXPECT_FALSE(log->Contains("_eventTypeStringDic中没有"));
}

TEST_F(GlobalEventTest, AValueWithoutEntryIsLoggedAndGivesTheEmptyString) {
  // 1000 and -1 lie just outside 0 to 999, one on each side.
  EXPECT_EQ(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(1000)), "");
  EXPECT_EQ(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(-1)), "");
  EXPECT_TRUE(log->Contains("_eventTypeStringDic中没有 1000"));
  EXPECT_TRUE(log->Contains("_eventTypeStringDic中没有 -1"));
}

TEST_F(GlobalEventTest, RedPointGroupsHoldTheValuesBetweenTheirMarkers) {
  using T = GlobalEvent_Type;
  // ASSERT, because front() and back() on an empty vector would be undefined behaviour.
  ASSERT_EQ(GlobalEvent::PetAllRedPoint.size(), 17u);
  EXPECT_EQ(GlobalEvent::PetAllRedPoint.front(), T::红点_宠物_等级更新);
  EXPECT_EQ(GlobalEvent::PetAllRedPoint.back(), T::红点_宠物_羁绊);
  EXPECT_EQ(GlobalEvent::AchieveAllRedPoint, (std::vector<T>{T::红点_成就_可领取}));
  EXPECT_EQ(GlobalEvent::IllustrationAllRedPoint, (std::vector<T>{T::红点_图鉴_新图鉴, T::红点_图鉴_升级图鉴}));
  EXPECT_EQ(GlobalEvent::MountAllRedPoint.size(), 4u);
  EXPECT_EQ(GlobalEvent::TaskAllRedPoint.size(), 3u);
  EXPECT_EQ(GlobalEvent::PetEquipmentRedPoint.size(), 3u);
  EXPECT_EQ(GlobalEvent::ExplorerAllRedPoint.size(), 4u);
  // Seven entries from 151 to 157 fit a run without gaps: 157 - 151 + 1 = 7.
  ASSERT_EQ(GlobalEvent::OperationalActivities.size(), 7u);
  EXPECT_EQ(static_cast<int>(GlobalEvent::OperationalActivities.front()), 151);
  EXPECT_EQ(static_cast<int>(GlobalEvent::OperationalActivities.back()), 157);
}

}  // namespace
