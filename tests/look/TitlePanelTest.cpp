// The title page inside the player information window, on the client's own
// registrations against the fake game server's title echo.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "HonorFixture.h"
#include "engine/ui/Image.h"
#include "fixtures/gameserver/ItemScript.h"
#include "look/WinTitlePanel.h"
#include "protocol/common/title.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

// Lays a small table of title types, titles and achievements, opens the title page on it and
// checks what the page lists, says and sends. SetUp fills static config tables and the own user's
// titles, so a test that wants other data edits a row before it calls OpenTitles. Taps on the page
// go out as requests to the fake server, and the tests wait for the user model to change before
// they look at the redrawn marks. Texts and totals are checked through WinTitlePanel's static
// methods, without a window.
class TitlePanelTest : public HonorFixture {
 protected:
  void SetUp() override {
    HonorFixture::SetUp();
    // A fatal failure in the base SetUp does not end this one by itself, so it is asked for before
    // server_ is dereferenced.
    if (HasFatalFailure()) return;
    items_ = std::make_unique<fixtures::ItemScript>(*server_);
    AllowError("没有找到");
    Config::Title::TitleConfigDic.Clear();
    Config::TitleType::TitleTypeConfigDic.Clear();
    // Type 3 has no titles; type 1 comes first whatever the table order.
    for (int32_t id : {2, 1, 3}) {
      auto type = std::make_shared<Config::TitleType>();
      type->Type_id = id;
      type->Type_name = "类" + std::to_string(id);
      Config::TitleType::TitleTypeConfigDic.Set(id, type);
    }
    AddTitle(14, 1, 0, {{0, 13, 7}});
    AddTitle(12, 1, 901, {{0, 1, 100}, {1, 10, 250}});
    AddTitle(11, 1, 902, {{0, 2, 30}});
    AddTitle(21, 2, 0, {{0, 1, 5}});
    // Achievement 901 is ready to hand in; 902 not accepted yet.
    Lay({}, {}, 0);
    // Each achievement is one task row entered in both task tables, with a limit row under the
    // same id. The 8 in {1, 8} is the goal shown in the progress text: state 4 reads 8/8 and state
    // 1 reads 0/8.
    for (auto [id, state] : {std::pair{901, 4}, std::pair{902, 1}}) {
      auto row = std::make_shared<Config::Task>();
      row->id = id;
      row->type = 8;
      row->completeValue = Config::Array<int32_t>({id});
      row->task_desc = "目标" + std::to_string(id);
      Config::Task::TaskConfigs.Set(id, row);
      Config::Task::AchieveDataDic.Set(id, row);
      auto limit = std::make_shared<Config::TaskLimit>();
      limit->limit_id = id;
      limit->limit_condit = Config::Array<Config::Array<int32_t>>({Config::Array<int32_t>({1, 8})});
      Config::TaskLimit::TaskLimikConfigDic.Set(id, limit);
      Model::User::Me->m_TaskManager->AddOrUpdateTask(fixtures::TaskScript::State(id, state), true);
    }
    // The user owns 21 and 14 and wears 21, so 11 and 12 are the locked titles of type 1.
    Model::User::Me->TitlesList = {21, 14};
    Model::User::Me->Title = 21;
  }
  void TearDown() override {
    HonorFixture::TearDown();
    items_.reset();
    // These tables are static and outlive the fixture; rows left in them would show up in later
    // tests.
    Config::Title::TitleConfigDic.Clear();
    Config::TitleType::TitleTypeConfigDic.Clear();
    Config::Task::AchieveDataDic.Clear();
  }
  // Each bonus entry is {kind, property type, value}, so {1, 10, 250} is kind 1, type 10, raw
  // value 250. An achievement of 0 matches none of the tasks SetUp lays. The picture name follows
  // the id, as in "title_14".
  static void AddTitle(int32_t id, int32_t type, int32_t achievement, std::vector<std::vector<int32_t>> bonus) {
    auto row = std::make_shared<Config::Title>();
    row->Title_id = id;
    row->Title_type = type;
    row->achievement_id = achievement;
    row->Title_IconShow_ID = "title_" + std::to_string(id);
    row->Title_Des = "活动获得";
    std::vector<Config::Array<int32_t>> rows;
    for (auto& b : bonus) rows.emplace_back(b);
    row->add_prop = Config::Array<Config::Array<int32_t>>(std::move(rows));
    Config::Title::TitleConfigDic.Set(id, row);
  }
  // The default parameter opens the page for the own user; a test passes a Pb::UserBaseInfo
  // instead to show another player. Returns null when the page did not come, so callers assert on
  // the result before using it.
  engine::SceneObject* OpenTitles(std::any param = std::any(std::vector<std::any>{std::any(2)})) {
    manager()
        .CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo")
        ->SetShowCoverBack(false)
        .SetParam(param)
        .Open();
    engine::SceneObject* page = nullptr;
    Pump([&] {
      MainWin* win = manager().GetWindow("WinUserInfo");
      page = win ? win->gameObject()->Find("UserInfoRoot/Image/ChenghaoPanel") : nullptr;
      return page && page->GetComponent<WinTitlePanel>();
    });
    // The window's title tab turns on, but nothing in its template shows the
    // page for it yet: the page is shown as the tab would.
    if (page) page->SetActive(true);
    StepFor(0.2);
    return page;
  }
  // Lists active children only, in sibling order. A null holder gives an empty list, which fails a
  // comparison instead of crashing.
  static std::vector<std::string> Names(engine::SceneObject* holder) {
    std::vector<std::string> names;
    for (int i = 0; holder && i < holder->childCount(); ++i)
      if (holder->GetChild(i)->activeSelf()) names.push_back(holder->GetChild(i)->name());
    return names;
  }
  std::unique_ptr<fixtures::ItemScript> items_;
};

TEST_F(TitlePanelTest, TypesAscendOwnedTitlesComeFirstWithUsingAndLockMarks) {
  engine::SceneObject* page = OpenTitles();
  ASSERT_NE(page, nullptr);
  engine::SceneObject* list = page->Find("Bg/Right/ViewPort/Content");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"1", "2"}));
  engine::SceneObject* first = list->Find("1/TitleContent");
  ASSERT_NE(first, nullptr);
  std::vector<std::string> order;
  for (int i = 0; i < first->childCount(); ++i) order.push_back(first->GetChild(i)->name());
  // Title 14 leads because it is owned. The locked two follow by id, 11 before 12, although SetUp
  // adds 12 first.
  EXPECT_EQ(order, (std::vector<std::string>{"14", "11", "12"}));
  EXPECT_FALSE(ActiveAt(first, "14/Lock"));
  EXPECT_FALSE(ActiveAt(first, "14/Using"));
  EXPECT_TRUE(ActiveAt(first, "11/Lock"));
  EXPECT_TRUE(ActiveAt(list, "2/TitleContent/21/Using"));
  EXPECT_FALSE(ActiveAt(list, "2/TitleContent/21/Lock"));
}

// The worn title's picture shows in the user line once it has come; a
// picture the bundle lacks leaves the line hidden.
TEST_F(TitlePanelTest, TheWornTitlesPictureShowsOnceItHasCome) {
  engine::SceneObject* page = OpenTitles();  // worn 21: "title_21" is not in the bundle
  ASSERT_NE(page, nullptr);
  // Nothing signals a picture that will not come, so the test gives it a fixed time before it
  // checks that the line stayed hidden.
  StepFor(0.3);
  EXPECT_FALSE(ActiveAt(page, "Bg/Left/UserInfo/Title"));
  manager().GetWindow("WinUserInfo")->Close();
  // The old window has to be gone before the next OpenTitles, which looks the window up by name
  // and could otherwise pick up the closing one.
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinUserInfo") == nullptr; }));
  (*Config::Title::TitleConfigDic.Find(21))->Title_IconShow_ID = "yueka";  // a picture of the language bundle
  page = OpenTitles();
  ASSERT_NE(page, nullptr);
  engine::SceneObject* title = page->Find("Bg/Left/UserInfo/Title");
  ASSERT_TRUE(Pump([&] { return title->activeSelf(); }));
  const auto* image = title->GetComponent<engine::Image>();
  ASSERT_TRUE(image && image->sprite());
  EXPECT_EQ(image->sprite()->name(), "yueka");
}

TEST_F(TitlePanelTest, EarnAndBonusTextsAndTheTotals) {
  struct Case {
    int32_t id;
    std::string access, bonus;
  };
  // Title 12 joins two bonuses with two spaces. Its kind 0 value 100 is printed as it is, while
  // the kind 1 value 250 is printed as 2.5, a hundredth of the raw number.
  const Case cases[] = {
      {12, "目标901<color=#1FA630FF>（8/8）</color>",
       Localization::StrFormat("-1005012", "生命值", 100) + "  " + Localization::StrFormat("-1005013", "伤害加成", 2.5f)},
      {11, "目标902<color=#1FA630FF>（0/8）</color>", Localization::StrFormat("-1005012", "攻击", 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto row = *Config::Title::TitleConfigDic.Find(c.id);
    EXPECT_EQ(WinTitlePanel::TitleAccessText(*row), c.access);
    EXPECT_EQ(WinTitlePanel::TitlePropertyText(*row), c.bonus);
  }
  // Raw values per type whatever the kind; type 13 lies beyond the view's rows.
  const auto totals = WinTitlePanel::CalculateProperty({12, 14, 21});
  // Property type n is summed at index n - 1. Type 1 takes 100 from title 12 and 5 from title 21,
  // which makes 105; type 10 keeps the raw 250 that the text shows as 2.5.
  EXPECT_EQ(totals[0], 105);
  EXPECT_EQ(totals[9], 250);
  EXPECT_EQ(totals[12], 7);
  // No titles still give a full-length vector of zeros, so a caller can index it without checking
  // for empty.
  EXPECT_EQ(WinTitlePanel::CalculateProperty({}), std::vector<int64_t>(WinTitlePanel::kPropertyTypes, 0));
}

TEST_F(TitlePanelTest, WearingAndTakingOffRedrawTheListsTheQuickListAndThePicture) {
  (*Config::Title::TitleConfigDic.Find(14))->Title_IconShow_ID = "yueka";  // a picture of the language bundle
  engine::SceneObject* page = OpenTitles();
  ASSERT_NE(page, nullptr);
  auto* panel = page->GetComponent<WinTitlePanel>();
  engine::SceneObject* list = page->Find("Bg/Right/ViewPort/Content");
  // Open type 1 and pick title 14 (owned, not worn): the equip button.
  ASSERT_TRUE(Tap(list->Find("1/TapControl")));
  StepFor(0.1);
  ASSERT_TRUE(Tap(list->Find("1/TitleContent/14")));
  EXPECT_EQ(panel->SelectedTitleID, 14);
  ASSERT_TRUE(ActiveAt(page, "Bg/Left/Unlocked/Btn_Equip"));
  ASSERT_TRUE(Tap(page->Find("Bg/Left/Unlocked/Btn_Equip")));
  // The worn title changes in the model once the server has echoed the request; the marks are
  // checked only after that.
  ASSERT_TRUE(Pump([&] { return Model::User::Me->Title == 14; }));
  StepFor(0.1);
  EXPECT_TRUE(ActiveAt(list, "1/TitleContent/14/Using"));
  EXPECT_FALSE(ActiveAt(list, "2/TitleContent/21/Using"));
  EXPECT_TRUE(ActiveAt(page, "Bg/Left/Unlocked/Btn_Take"));
  EXPECT_TRUE(ActiveAt(page, "Bg/QuickSelect/Scroll/ViewPort/Content/14/Using"));
  // The picture loads on its own time, so it is pumped for, unlike the marks above.
  EXPECT_TRUE(Pump([&] { return ActiveAt(page, "Bg/Left/UserInfo/Title"); }));
  EXPECT_EQ(server_->ReceivedAs<Pb::Title_Adorn>(ClientType::Game, 170001)[0].id(), 14);
  // Take it off: nothing worn, the take-off entry marked, the picture gone.
  ASSERT_TRUE(Tap(page->Find("Bg/Left/Unlocked/Btn_Take")));
  ASSERT_TRUE(Pump([&] { return Model::User::Me->Title == 0; }));
  StepFor(0.1);
  EXPECT_FALSE(ActiveAt(list, "1/TitleContent/14/Using"));
  EXPECT_TRUE(ActiveAt(page, "Bg/QuickSelect/Scroll/ViewPort/Content/0/Using"));
  EXPECT_FALSE(ActiveAt(page, "Bg/Left/UserInfo/Title"));
  // The take-off request names the title that was worn, 14, and not the 0 that replaces it.
  EXPECT_EQ(server_->ReceivedAs<Pb::Title_Removed>(ClientType::Game, 170003)[0].titleid(), 14);
  // The take-off entry with nothing worn does nothing.
  ASSERT_TRUE(Tap(list->Find("1/TapControl")));
  ASSERT_TRUE(Tap(page->Find("Bg/Left/Nonselected/Btn_ChangeTitle")));
  ASSERT_TRUE(ActiveAt(page, "Bg/QuickSelect"));
  ASSERT_TRUE(Tap(page->Find("Bg/QuickSelect/Scroll/ViewPort/Content/0")));
  // Leaves time for an unwanted request to reach the server. The count below then stays at the one
  // request from the earlier take-off.
  StepFor(0.2);
  EXPECT_EQ(server_->ReceivedAs<Pb::Title_Removed>(ClientType::Game, 170003).size(), 1u);
  EXPECT_TRUE(ActiveAt(page, "Bg/QuickSelect"));
}

TEST_F(TitlePanelTest, AnotherPlayersInformationDressesTheModelInTheirFashions) {
  Pb::UserBaseInfo other;
  other.set_sex(1);
  // The 0 in the middle is an empty entry that has to keep its place: the outfit is expected with
  // the same three values in the same order.
  for (int32_t id : {14190101, 0, 14190111}) other.add_equipfashiondresses(id);
  engine::SceneObject* page = OpenTitles(std::any(other));
  ASSERT_NE(page, nullptr);
  auto* panel = page->GetComponent<WinTitlePanel>();
  EXPECT_TRUE(Pump([&] { return !panel->DressedOutfit().empty(); }));
  EXPECT_EQ(panel->DressedOutfit(), (std::vector<int32_t>{14190101, 0, 14190111}));
}

}  // namespace
}  // namespace looktest
