// [home][WinDeviceInfo][WinRoleAction] The device plug on the HUD: ping
// and battery grades, a ping that never answers, no network; and the role
// actions' reaction to an applied animation notice.
#include <gtest/gtest.h>

#include <vector>

#include "HudbFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ping.h"
#include "engine/platform/SystemInfo.h"
#include "home/WinDeviceInfo.h"
#include "home/WinRoleAction.h"
#include "net/Messenger.h"
#include "ui/windows/WindowFiles.h"
#include "world/MapScene.h"

namespace hudbtest {
namespace {

// The grading functions are static and need no HUD, so this runs without the fixture.
TEST(DeviceGradesTest, PingAndBatteryGrades) {
  struct Case {
    int64_t ms;
    int grade;
  };
  // Each pair stands on both sides of a limit: below 100 is grade 0, below 300 grade 1, below 1000
  // grade 2. A negative ping falls into the worst grade instead of passing as a fast one.
  for (const Case& c : std::vector<Case>{{99, 0}, {100, 1}, {299, 1}, {300, 2}, {999, 2}, {1000, 3}, {-1, 3}, {10001, 3}})
    EXPECT_EQ(WinDeviceInfo::PingGrade(c.ms), c.grade) << c.ms;
  struct Level {
    float level;
    int grade;
  };
  // A lower grade is a fuller battery, and each limit belongs to the better side: 0.2 is already 1
  // and 0.4 already 0.
  for (const Level& c : std::vector<Level>{{0.19f, 2}, {0.2f, 1}, {0.39f, 1}, {0.4f, 0}})
    EXPECT_EQ(WinDeviceInfo::BatteryGrade(c.level), c.grade) << c.level;
}

class DevicePlugTest : public HudbTest {
 protected:
  WinDeviceInfo* Open() {
    WinHome* home = OpenHome(1, {"DeviceInfoPos"});
    if (!home) return nullptr;
    return AddPlug<WinDeviceInfo>(home, BundlePath::deviceinfo_ui, PlugWinFile::device_info,
                                  home->gameObject()->Find("DeviceInfoPos"));
  }
  // The shown index of a group of three (3: none shown).
  static int ShownIndex(const std::array<engine::Ref<engine::SceneObject>, 3>& group) {
    // An empty reference counts as not shown.
    for (int i = 0; i < 3; ++i)
      if (group[i] && group[i]->activeSelf()) return i;
    return 3;
  }
  // The cast drops any part of a frame, so one more frame is stepped to be sure the refresh
  // interval has passed.
  void Refresh() { StepFrames(static_cast<int>(WinDeviceInfo::kRefreshSeconds / kFrameSeconds) + 1); }
};

TEST_F(DevicePlugTest, AnsweredPingsGradeTheMarkOnTheRefreshAfterAndTheBatteryItsBar) {
  // Script and battery level are set before the plug opens, because opening already runs a refresh
  // that starts the first ping and reads the battery.
  engine::Ping::SetScript({120, 450});
  engine::DeviceDescription device = engine::SystemInfo::Description();
  device.batteryLevel = 0.3f;
  engine::SystemInfo::SetDescription(device);
  WinDeviceInfo* plug = Open();
  ASSERT_NE(plug, nullptr);
  EXPECT_TRUE(plug->network_trans[1]->activeSelf());  // the LAN
  EXPECT_FALSE(plug->network_trans[0]->activeSelf());
  EXPECT_EQ(ShownIndex(plug->network_wifi_trans), 0);  // 30 ms to start with
  EXPECT_EQ(ShownIndex(plug->battery_trans), 1);
  Refresh();  // reads 120 ms
  EXPECT_EQ(ShownIndex(plug->network_wifi_trans), 1);
  // A refresh that reads an answer does not start the next ping. Opening starts the first and this
  // refresh the second, so a new reading takes two refreshes.
  Refresh();  // starts the second
  Refresh();  // reads 450 ms
  EXPECT_EQ(ShownIndex(plug->network_wifi_trans), 2);
  EXPECT_EQ(engine::Ping::StartedCount(), 2);
}

TEST_F(DevicePlugTest, APingThatNeverAnswersKeepsTheMarkForThreeRefreshesAndDropsItOnTheFourth) {
  engine::Ping::SetScript({engine::Ping::kNeverAnswers});
  // Carrier data selects the first network picture and the 4g marks, where the LAN used the second
  // picture and the wifi marks.
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  WinDeviceInfo* plug = Open();  // the first refresh starts the ping
  ASSERT_NE(plug, nullptr);
  EXPECT_TRUE(plug->network_trans[0]->activeSelf());
  // The first entry is taken after the opening refresh, which counts as the first of the four. The
  // drop therefore stands at index 3, the fourth entry.
  std::vector<int> marks{ShownIndex(plug->network_4g_trans)};
  for (int i = 0; i < 4; ++i) {
    Refresh();
    marks.push_back(ShownIndex(plug->network_4g_trans));
  }
  // Good three times, none on the fourth, and a new ping on the next one.
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 0, 3, 3}));
  EXPECT_EQ(plug->lastpingtime, WinDeviceInfo::kAbandonedPing);
  // The fifth refresh started the second ping, which has not answered either, so the mark stays
  // away.
  EXPECT_EQ(engine::Ping::StartedCount(), 2);
}

TEST_F(DevicePlugTest, WithoutNetworkBothPicturesHideAndTheLineIsLoggedEveryRefresh) {
  engine::Ping::SetScript({50});
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  ExpectError("无可用网络");
  WinDeviceInfo* plug = Open();
  ASSERT_NE(plug, nullptr);
  Refresh();
  Refresh();
  EXPECT_FALSE(plug->network_trans[0]->activeSelf());
  EXPECT_FALSE(plug->network_trans[1]->activeSelf());
  // One line comes from the opening refresh and two from the refreshes after it.
  EXPECT_EQ(log().Count("无可用网络"), 3u);
  // A scripted answer was ready, so zero shows that no ping is tried without a network.
  EXPECT_EQ(engine::Ping::StartedCount(), 0);
}

TEST_F(DevicePlugTest, AnAppliedAnimationOfAnyPlayerClosesTheHudMoreAndActionPanels) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  engine::SceneObject* more = home->gameObject()->Find("MasterControl/RightTop/Down");
  engine::SceneObject* panel = home->gameObject()->Find("MasterControl/Down/BT_Action/Mask");
  ASSERT_TRUE(more && panel);
  home->ClickMore();
  panel->SetActive(true);
  home->SetIsClickActionBtn(true);
  engine::SceneObject* entry = engine::SceneObject::Create("Dance", panel);
  // The icon child is in place before the component is added to its entry.
  engine::SceneObject::Create("Icon", entry);
  auto* action = entry->AddComponent<WinRoleAction>();
  Config::ActionTalkData row;
  row.Action_name = "Dance";
  action->InitData(row);
  // Gives the new component a frame before the event is broadcast.
  Step();
  // Confirms that the panel is open; otherwise the checks after the broadcast would pass without
  // anything having closed.
  ASSERT_TRUE(more->activeSelf());
  // The event names no player, so the panels must close whoever the animation belongs to.
  Messenger::Broadcast(MapScene::kUnitAnimationEvent);
  EXPECT_FALSE(more->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(home->IsClickActionBtn());
  // The next press of the more button opens the panel again.
  home->ClickMore();
  EXPECT_TRUE(more->activeSelf());
}

}  // namespace
}  // namespace hudbtest
