// [camp][windows] The camp hall on the sample "CampMain": the information
// tab by camp, the prestige line and its progress tip at the level edges,
// the activity rows (counts, times, go), and what the hall does without a
// matching camp row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CampMemberFixture.h"
#include "activity/schedule/RegisterSchedule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "camp/RegisterCamp.h"
#include "camp/WinCampMain.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "tables/ActivityTables.h"
#include "tables/CampTables.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"
#include "boot/loader/BundleLoader.h"
#include "tables/LocalizationData.h"
#include "tables/TaskTables.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "tables/MapTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using fixtures::CampScript;

// Opens the camp hall as a member of camp 1 and checks its tabs, labels and red points against the
// sample tables. The hall reads shared state: the user's camp record, the static table rows and
// the map scene. Tests therefore change that state before opening the hall, or while it is open to
// see it follow, and restore the table rows they alter. Taps go through the UI driver, and frames
// are stepped after them so that routines and batched red points can catch up.
class CampHallTest : public camptest::CampMemberFixture {
 protected:
  void RegisterControllers() override {
    // Event names, red points and the activity centre are set up ahead of the camp's own
    // controllers, because the hall's dots depend on all three.
    GlobalEvent::InitEventStrings();
    RPP::RedPointManager::Register();
    // The activity centre answers the rows' walk and task count.
    ActivitySchedule::Register();
    CampMemberFixture::RegisterControllers();
  }
  // Calls RoleFixture directly and not CampMemberFixture, then loads its own tables and enters
  // with its own user.
  void SetUp() override {
    RoleFixture::SetUp();
    if (HasFatalFailure()) return;
    // The sample's camps, prestige levels and activities.
    LoadSample<Config::CampBaseData, Config::CampData, Config::ActivityOverview>();
    // The member belongs to camp 1, and the 300 in his record is the amount the information tab's
    // test expects in the currency label.
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    *user.mutable_campdata() = CampScript::Member(1, 0, 300);
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
  }
  void TearDown() override {
    // Only one test adds this row, but the dictionary is static. Removing it here works even when
    // an ASSERT ends that test early.
    Config::TaskLimit::TaskLimikConfigDic.Remove(300026);
    CampMemberFixture::TearDown();
  }
  // Returns null if the window does not appear in time, so callers assert on it first. The extra
  // frames let the hall fill its labels before they are read.
  WinCampMain* Open() {
    manager().CreateWindow(BundlePath::camp_ui, MainWinFile::CampMain, "WinCampMain")->SetShowCoverBack(true).Open();
    WinCampMain* win = nullptr;
    Pump([&] { return (win = dynamic_cast<WinCampMain*>(manager().GetWindow("WinCampMain"))) != nullptr; });
    StepFrames(3);
    return win;
  }
  static std::string Label(WinCampMain* win, const char* path) {
    engine::SceneObject* node = win->gameObject()->Find(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  bool Tap(WinCampMain* win, const char* path) {
    return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(win->gameObject()->Find(path));
  }
  // Switches to the activity tab before looking the row up, as the rows are made there. Null means
  // either that the tap failed or that no row has the name.
  engine::SceneObject* ActivityRow(WinCampMain* win, const char* name) {
    if (!Tap(win, "Panel/mid/left/Button2")) return nullptr;
    StepFrames(2);
    return win->gameObject()->Find(std::string("Panel/mid/Button2_content/Scroll View/Viewport/Content/") + name);
  }
  static bool HasTip(const std::string& text) {
    const auto tips = engine::testing::TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  // Writes the local model without any server message, so it belongs before the hall is opened.
  static void SetPrestige(int32_t value) { Model::User::Me->m_CampData->PrestigueData->Prestigue = value; }
};

TEST_F(CampHallTest, TheInformationTabShowsTheMembersCampAndItsDepartments) {
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Label(win, "Panel/mid/Button1_content/tips/campname"),
            "<color=#faa8a8>" + familyparts::TextOfId("-760002") + "</color>");
  EXPECT_EQ(Label(win, "Panel/mid/Button1_content/tips/campinfo"), familyparts::TextOfId("-1005680"));
  EXPECT_EQ(Label(win, "Panel/bottom/currency1/Text"), "300");
  // Camp 2 lists four departments: the last two slots hide.
  win->Close();
  // The camp is changed in the model while the hall is closed, and the new window then draws camp
  // 2.
  Model::User::Me->m_CampData->Campid = 2;
  win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* group = win->gameObject()->Find("Panel/mid/Button1_content/campdepa/group");
  // The group keeps six slots whatever the camp; unused ones are hidden, not removed, so the count
  // stays 6 while only indexes 0 to 3 are active.
  ASSERT_EQ(group->childCount(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(group->GetChild(i)->activeSelf(), i < 4) << i;
}

TEST_F(CampHallTest, ThePrestigeTipAimsAtTheNextLevel) {
  struct Case {
    int32_t prestige;
    std::string target;
    double fill;
  };
  // The sample's levels: 0-999, 1000-2999, 3000-5999, 6000 and up.
  const Case cases[] = {{0, "1000", 0}, {999, "1000", 1.0}, {2999, "3000", 1.0}, {1500, "3000", 0.5},
                        {7000, "Max", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prestige);
    // Goal depends on the prestige and the level table alone, so the cases need no window.
    const auto goal = WinCampMain::Goal(c.prestige);
    EXPECT_EQ(goal.target, c.target);
    // The fill is the prestige over the next level's start, counted from zero: 1500 of 3000 is
    // 0.5, not the 0.25 that progress within 1000 to 2999 would give. It is also rounded, since
    // 999 of 1000 has to equal 1.0 and not 0.999.
    EXPECT_DOUBLE_EQ(goal.fill, c.fill);
  }
  // Past the last level there is no next one, so name and target both read "Max" and the bar is
  // full.
  EXPECT_EQ(WinCampMain::Goal(7000).name, "Max");
  // 0 reads the no-level text; 999 is level 1 in its colour.
  EXPECT_EQ(WinCampMain::PrestigeLine(0), familyparts::TextOfId("-300111") + "(声望:0)");
  auto first = Config::CampData::GetCampData(1);
  // The level's name is taken from the table, while the colour is spelled out here.
  EXPECT_EQ(WinCampMain::PrestigeLine(999), "<color=#c0c0c0>" + first->prestige_name + "</color>(声望:999)");

  SetPrestige(1500);
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Panel/bottom/info_level"));
  engine::SceneObject* tip = win->gameObject()->Find("Panel/bottom/info_level/tip");
  ASSERT_TRUE(tip->activeSelf());
  EXPECT_EQ(Label(win, "Panel/bottom/info_level/tip/Image/Text"),
            "<color=#0edc47>1500</color><color=#fffffff>/3000</color>");
  // The slider holds the same 1500 / 3000 as the label beside it.
  EXPECT_FLOAT_EQ(tip->Find("Image/Slider")->GetComponent<engine::Slider>()->value(), 0.5f);
  // The mask behind the tip takes a tap anywhere else and closes it.
  ASSERT_TRUE(Tap(win, "Panel/maskbtn"));
  EXPECT_FALSE(tip->activeSelf());
}

TEST_F(CampHallTest, ActivityRowsAreMadeOnceWithTheirCountsAndTimes) {
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Panel/mid/left/Button2"));
  StepFrames(2);
  // The second tap on the same tab is the point: if rows were made on each tap, the child count
  // below would be 7 and not 4.
  ASSERT_TRUE(Tap(win, "Panel/mid/left/Button2"));
  StepFrames(2);
  engine::SceneObject* content = win->gameObject()->Find("Panel/mid/Button2_content/Scroll View/Viewport/Content");
  EXPECT_EQ(content->childCount(), 4u);  // the template and three rows
  engine::SceneObject* experience = content->Find("act_clone0");
  ASSERT_NE(experience, nullptr);
  // Nothing is done yet and the task has no limit row, so the count runs against 1 and the points
  // against 10.
  EXPECT_EQ(experience->Find("count")->GetComponent<engine::Text>()->text(),
            familyparts::TextOfId("-300005") + "：<color=#ff2a8e>0</color>/1");
  EXPECT_EQ(experience->Find("point")->GetComponent<engine::Text>()->text(),
            familyparts::TextOfId("-300006") + "：<color=#ff2a8e>0</color>/10");
  // The times: a zero minute as "00", any other as its number.
  Config::ActivityOverview row;
  row.time = {{20, 0, 21, 30}};
  EXPECT_EQ(CampActItem::TimeText(row), "20:00-21:30");
  // Each entry is start hour, start minute, end hour, end minute. Five past eight therefore reads
  // "8:5", a full hour "9:00", and two entries are joined by a line break.
  row.time = {{8, 5, 9, 0}, {20, 0, 21, 30}};
  EXPECT_EQ(CampActItem::TimeText(row), "8:5-9:00\n20:00-21:30");
  // With weekdays set, the text has to begin with the weekday wording; what follows it is not
  // compared.
  row.week = {1, 3};
  EXPECT_EQ(CampActItem::TimeText(row).rfind(familyparts::TextOfId("-1004590"), 0), 0u);
}

TEST_F(CampHallTest, TheActivityDotsFollowTheOpenActivitiesAndTheirTasks) {
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Panel/mid/left/Button2"));
  StepFrames(45);  // the red points' one-second batch
  // A missing dot node counts as no dot, so a row that never got one passes the checks for false.
  auto dot = [&](const std::string& path) {
    engine::SceneObject* node = win->gameObject()->Find(path + "/RedPoint");
    return node && node->activeSelf();
  };
  const std::string rows = "Panel/mid/Button2_content/Scroll View/Viewport/Content/";
  // Only the experience (its task not done) has a dot; the tab shows one for it.
  EXPECT_TRUE(dot(rows + "act_clone0/go"));
  EXPECT_FALSE(dot(rows + "act_clone1/go"));
  EXPECT_FALSE(dot(rows + "act_clone2/go"));
  EXPECT_TRUE(dot("Panel/mid/left/Button2"));
  // The escort opens: its row's dot follows its event.
  WinCampMain::isCampTransStart = true;
  Messenger::Broadcast(GlobalEvent_Type::阵营_阵营运输开始);
  // The event only queues the change; the dot is redrawn with the next batch, so the same wait is
  // needed again.
  StepFrames(45);
  EXPECT_TRUE(dot(rows + "act_clone1/go"));
  EXPECT_FALSE(dot(rows + "act_clone2/go"));
}

TEST_F(CampHallTest, ARowCountsItsTaskAgainstTheActivityCentresLimit) {
  // The experience task must be done three times (a counted condition).
  auto limit = std::make_shared<Config::TaskLimit>();
  // The second number is the count, so the task has to be done 3 times.
  limit->limit_condit = {{13, 3}};
  // The limit has to be in the dictionary before the hall opens and writes its rows.
  Config::TaskLimit::TaskLimikConfigDic.Set(300026, limit);
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* experience = ActivityRow(win, "act_clone0");
  ASSERT_NE(experience, nullptr);
  EXPECT_EQ(experience->Find("count")->GetComponent<engine::Text>()->text(),
            familyparts::TextOfId("-300005") + "：<color=#ff2a8e>0</color>/3");
  // The points grow with the limit: 10 for one time, as in the test without a limit row, so 30 for
  // three.
  EXPECT_EQ(experience->Find("point")->GetComponent<engine::Text>()->text(),
            familyparts::TextOfId("-300006") + "：<color=#ff2a8e>0</color>/30");
}

// A limited row's time routine keeps running while its tab is hidden: the
// activity that opened meanwhile shows its go button on return.
TEST_F(CampHallTest, ALimitedRowFollowsItsTimesWhileItsTabIsHidden) {
  engine::SceneObject* mapObject = engine::SceneObject::Create("map");
  MapScene* scene = mapObject->AddComponent<MapScene>();
  scene->mapConfig = std::make_shared<Config::MapData>();
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  auto escort = Config::ActivityOverview::GetItem(27);
  ASSERT_NE(escort, nullptr);
  // A copy by value, taken before the row is changed, so the whole row can be put back at once.
  const Config::ActivityOverview kept = *escort;
  // The destructor does the undoing, so it also runs when an ASSERT returns early. It holds only a
  // reference to kept, which is declared earlier and therefore outlives it.
  struct Restore {
    std::shared_ptr<Config::ActivityOverview> row;
    const Config::ActivityOverview& kept;
    engine::SceneObject* map;
    ~Restore() {
      *row = kept;
      // The manager's reference is cleared before the map is destroyed, so it does not point at a
      // dead scene in between.
      MapSceneManager::Sington().nowMapScene = {};
      engine::DestroyImmediate(map);
    }
  } restore{std::const_pointer_cast<Config::ActivityOverview>(escort), kept, mapObject};
  restore.row->main_type = "2";
  restore.row->week = {};
  // A span from 0:00 to 0:00 has no length, so no time of day falls inside it.
  restore.row->time = {{0, 0, 0, 0}};  // never open
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* row = ActivityRow(win, "act_clone1");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->Find("go")->activeSelf());
  ASSERT_TRUE(Tap(win, "Panel/mid/left/Button1"));
  // The row is changed in place while the other tab is showing, so only a routine that is still
  // running can notice it.
  restore.row->time = {};  // open at any time
  StepFrames(30);
  // Checked before going back: activeSelf reads the button's own flag, which can be true while the
  // tab around it is hidden.
  EXPECT_TRUE(row->Find("go")->activeSelf());
  ASSERT_TRUE(Tap(win, "Panel/mid/left/Button2"));
  StepFrames(2);
  EXPECT_TRUE(row->Find("go")->activeSelf());
  EXPECT_FALSE(row->Find("time1")->activeSelf());
}

// The badge reads the kind as a number; the time routine wants the text "2".
TEST_F(CampHallTest, AKindWrittenAsZeroTwoShowsTheBadgeButRunsNoTimes) {
  auto escort = Config::ActivityOverview::GetItem(27);
  ASSERT_NE(escort, nullptr);
  auto row = std::const_pointer_cast<Config::ActivityOverview>(escort);
  // This guard keeps its own copy of the row, made before the changes below.
  struct Restore {
    std::shared_ptr<Config::ActivityOverview> row;
    Config::ActivityOverview kept;
    ~Restore() { *row = kept; }
  } restore{row, *row};
  // Read as a number "02" is 2, which brings up the badge; as text it differs from "2", so the
  // time routine does not start.
  row->main_type = "02";
  row->week = {};
  row->time = {{0, 0, 0, 0}};  // never open
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* shown = ActivityRow(win, "act_clone1");
  ASSERT_NE(shown, nullptr);
  // As many frames as the routine was given in the test before, enough for it to have hidden the
  // button had it been running.
  StepFrames(30);
  EXPECT_TRUE(shown->Find("label")->activeSelf());
  // The times say never open, yet the button stays, because nothing applies them; for the same
  // reason the time label is empty.
  EXPECT_TRUE(shown->Find("go")->activeSelf());
  EXPECT_EQ(Label(win, "Panel/mid/Button2_content/Scroll View/Viewport/Content/act_clone1/time1"), "");
}

TEST_F(CampHallTest, GoingToAPlaceClosesTheWindowsAndWalksThroughTheActivityCentre) {
  // The escort row pointed at its place: without an escort line the
  // activity centre's walk refuses with its tip, after the hall closed.
  auto escort = Config::ActivityOverview::GetItem(27);
  ASSERT_NE(escort, nullptr);
  const auto kept = escort->fb_type;
  // Changed before the hall opens, so that the row's button leads to a place.
  escort->fb_type = {1, 23};
  WinCampMain* win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* row = ActivityRow(win, "act_clone1");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(row->Find("go")));
  StepFrames(3);
  EXPECT_TRUE(HasTip(familyparts::TextOfId("-300003")));
  // The hall is gone although the walk was refused, as closing comes first and does not depend on
  // the walk.
  EXPECT_EQ(manager().GetWindow("WinCampMain"), nullptr);
  escort->fb_type = kept;
}

}  // namespace
