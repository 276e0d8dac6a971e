// [home][WinUserInfo][WinBaseInfoPanel][WinGetWay][WinProperty] The player
// panels on the sample package with the app's registration of the panels
// and the HUD, role 42 ("Ash", battle line-up 5, 0, -1) logged in on the
// fake game server: the information window from the HUD's portrait, its
// forms and panels, the feedback POST against the web back-end fixture, the
// base page's tables, the ways-to-get window and the property totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "HudbFixture.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "model/Team.h"
#include "tables/LocalizationData.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/GraphicSettings.h"
#include "engine/ui/RichText.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "engine/ui/Text.h"
#include "fixtures/http/WebBackend.h"
#include "home/HomePanels.h"
#include "home/HomeParts.h"
#include "home/WinBaseInfoPanel.h"
#include "home/WinGetWay.h"
#include "home/WinPlayerCards.h"
#include "model/Friend.h"
#include "model/Welfare.h"
#include "protocol/map/NDCWorldLevel.h"
#include "tables/ActivityTables.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/NDCSocial.h"
#include "protocol/social/chat_records.pb.h"
#include "protocol/social/friend.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "ui/localization/Localization.h"
#include "home/WinPowerReward.h"
#include "home/WinProperty.h"
#include "home/WinStronger.h"
#include "home/WinUserInfo.h"
#include "model/User.h"
#include "support/UiDriver.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "support/WindowProbes.h"
#include "tables/TableSource.h"
#include "tables/PracticeTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/controls/RegisterControlTypes.h"

namespace hudbtest {
namespace {

// Looked up from the HUD window's own object, so the path has to follow the template's node names
// letter for letter, "Infomation" included.
constexpr const char* kPortrait = "MasterControl/LeftTop/Rolehead/Border/BT_Infomation";

std::string TextAt(engine::SceneObject* root, const char* path) {
  engine::Text* text = homeparts::Text(templateparts::Child(root, path));
  return text ? text->text() : "<none>";
}

// Judges visibility through the whole parent chain: an active node under a hidden panel counts as
// not shown. A path that finds no node is also false, so the template's exact spelling matters
// most where a test expects false.
bool Shown(engine::SceneObject* root, const char* path) {
  engine::SceneObject* node = templateparts::Child(root, path);
  return node && node->activeInHierarchy();
}

// Common base of the fixtures below. It registers the panels, opens windows through the window
// manager and waits until they have started; the derived fixtures add their server answers, tables
// or controllers around its SetUp.
class PanelsTest : public HudbTest {
 protected:
  // Control types and panels are registered before the base set-up runs. Derived fixtures keep the
  // same order and register their own controllers ahead of this call.
  void SetUp() override {
    RegisterControlTypes();
    HomePanels::Register();
    HudbTest::SetUp();
  }
  void TearDown() override {
    // The flag is static and turns true once a feedback has been answered. Left set, it would make
    // the first send of a later test in the same process go out with a null device.
    WinUserInfo::deviceSend = false;
    HudbTest::TearDown();
  }
  // The type of the parameter picks what the window shows: with none it opens on the own role, a
  // list holding 3 opens the service page, and a Pb::UserBaseInfo opens that player's record. An
  // empty std::any is not passed on.
  WinUserInfo* OpenInfo(std::any param = {}) {
    auto info = manager().CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, WinUserInfo::kClassName);
    if (param.has_value()) info->SetParam(std::move(param));
    info->SetShowCoverBack(true).Open();
    return Started<WinUserInfo>(WinUserInfo::kClassName);
  }
  // Waits until the manager knows a window of this class name, then gives it three more frames.
  // The result is null if the window never comes or is of another C++ type, so callers assert on
  // it. A window of that name still open from before satisfies the wait at once, which is why
  // tests that reopen one first wait for it to go.
  template <class T>
  T* Started(const char* type) {
    // Pumped: a window may wait for an answer of the fake game server.
    if (!Pump([type, this] { return manager().GetWindow(type) != nullptr; }, 600)) return nullptr;
    StepFrames(3);
    return dynamic_cast<T*>(manager().GetWindow(type));
  }
  // Exact match against the tips currently listed, not only the newest one. A test that needs to
  // know whether a tip came a second time has to count, as the feedback test does with its
  // refusals.
  bool Tipped(const std::string& text) const {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  // Counts direct children by their own active flag, so the result does not depend on whether the
  // list itself is on screen. A null list gives 0, because the loop condition tests the pointer
  // before it reads the child count.
  static int ShownCells(engine::SceneObject* list) {
    int shown = 0;
    for (size_t i = 0; list && i < static_cast<size_t>(list->childCount()); ++i) shown += list->GetChild(i)->activeSelf() ? 1 : 0;
    return shown;
  }
};

// The only way in and out here is by taps, so the portrait's and the close button's wiring is
// covered along with the page's content. The other tests mostly call the handlers directly.
TEST_F(PanelsTest, ThePortraitOpensTheOwnBasePageAndItsCloseBringsTheHudBack) {
  WinHome* home = OpenHome(1);
  ASSERT_NE(home, nullptr);
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(home->gameObject()->Find(kPortrait)));
  auto* info = Started<WinUserInfo>(WinUserInfo::kClassName);
  ASSERT_NE(info, nullptr);
  engine::SceneObject* root = info->gameObject();
  engine::SceneObject* page = root->Find("UserInfoRoot/Image/BaseInfoPanel");
  EXPECT_EQ(TextAt(page, "Top/First/Head/Name"), "Ash");
  EXPECT_EQ(TextAt(page, "Bottom/ID"), homeparts::TextOfId("-300179") + "42");
  // The line-up 5, 0, -1 gives one cell.
  EXPECT_EQ(ShownCells(page->Find("Bottom/PetList")), 1);
  EXPECT_TRUE(Shown(root, "UserInfoRoot/Image/Left/Antijam"));
  EXPECT_TRUE(Shown(root, "UserInfoRoot/Image/Left/Set"));
  EXPECT_FALSE(Shown(root, "UserInfoRoot/Image/SetPanel"));
  EXPECT_FALSE(Shown(root, "UserInfoRoot/Image/Service"));
  EXPECT_FALSE(Shown(page, "Top/First/Other"));
  ASSERT_TRUE(ui.Tap(root->Find("UserInfoRoot/Image/Top/Close")));
  EXPECT_TRUE(StepUntil([this] { return manager().GetWindow(WinUserInfo::kClassName) == nullptr; }));
}

TEST_F(PanelsTest, TheServicePageOpensItsPanelAndThePanelsNeverShowTogether) {
  // The list's single number is the page to open; 3 is the service page, which the feedback
  // fixture opens the same way.
  WinUserInfo* info = OpenInfo(std::any(std::vector<std::any>{3}));
  ASSERT_NE(info, nullptr);
  engine::SceneObject* root = info->gameObject();
  EXPECT_TRUE(Shown(root, "UserInfoRoot/Image/Service"));
  EXPECT_FALSE(Shown(root, "UserInfoRoot/Image/SetPanel"));
  // Opening the settings has to close the service panel first shown, and Ontab below has to close
  // the settings in turn. The checks after each call cover the panel that goes as well as the one
  // that comes.
  info->Set();
  EXPECT_FALSE(Shown(root, "UserInfoRoot/Image/Service"));
  EXPECT_TRUE(Shown(root, "UserInfoRoot/Image/SetPanel"));
  info->Ontab();
  EXPECT_FALSE(Shown(root, "UserInfoRoot/Image/SetPanel"));
  // Away from a world map the unstuck button tips and the window stays.
  info->Antijam();
  EXPECT_TRUE(Tipped(homeparts::TextOfId("-300451")));
  EXPECT_NE(manager().GetWindow(WinUserInfo::kClassName), nullptr);
}

TEST_F(PanelsTest, AnotherPlayerHidesTheOwnButtonsAndShowsTheRecordEscaped) {
  Pb::UserBaseInfo other;
  other.set_roleid(77);
  // The name carries markup on purpose. Put into a rich text as it is, it would colour the label
  // and lose its tags, so the check further down expects what RichText::Escape makes of it.
  other.set_username("<color=red>Bo</color>");
  other.set_lv(12);
  // Below the six that are taken off the own role's count: 3 less 6 would show as -3 if another
  // player's record went through the same subtraction.
  other.set_dresscount(3);
  other.set_currenthonourlevel(44);
  *other.mutable_petbattlecontainer()->add_battlepets() = fixtures::PetRecord(9, 1, 7, 100);
  WinUserInfo* info = OpenInfo(std::any(other));
  ASSERT_NE(info, nullptr);
  engine::SceneObject* root = info->gameObject();
  for (const char* path : {"UserInfoRoot/Image/Left/ToggleGroup/Chenghao", "UserInfoRoot/Image/Left/Duihuanma",
                           "UserInfoRoot/Image/Left/Set", "UserInfoRoot/Image/Left/Antijam"})
    EXPECT_FALSE(Shown(root, path)) << path;
  engine::SceneObject* page = root->Find("UserInfoRoot/Image/BaseInfoPanel");
  EXPECT_EQ(TextAt(page, "Top/First/Head/Name"), engine::RichText::Escape("<color=red>Bo</color>"));
  EXPECT_TRUE(Shown(page, "Top/First/Other"));
  EXPECT_FALSE(Shown(page, "Top/First/Self"));
  // The received count stands as it came, nothing subtracted.
  EXPECT_EQ(TextAt(page, "Top/Second/Fashion").rfind(homeparts::TextOfId("-300181") + "3/", 0), 0u);
  // The record carries one battle pet, so one cell is shown, whatever the own line-up holds.
  EXPECT_EQ(ShownCells(page->Find("Bottom/PetList")), 1);
}

// A record without a frame or a portrait leaves the head icon as the
// template draws it; one with both shows them and the level.
TEST_F(PanelsTest, AnotherPlayersHeadIconNeedsBothFrameAndPortrait) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> decorations;
    bool set;
  };
  // The pairs are decoration type and id: type 1 is the frame, type 5 the portrait. Their ids
  // double as the names of the sprites expected below, 1000 and 1001.
  const std::vector<Case> cases = {{"none", {}, false},
                                   {"frame only", {{1, 1000}}, false},
                                   {"portrait only", {{5, 1001}}, false},
                                   {"both", {{1, 1000}, {5, 1001}}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::UserBaseInfo other;
    other.set_roleid(77);
    other.set_username("Bo");
    other.set_lv(12);
    for (const auto& [type, id] : c.decorations) (*other.mutable_equipdecorates())[type] = id;
    WinUserInfo* info = OpenInfo(std::any(other));
    ASSERT_NE(info, nullptr);
    engine::SceneObject* head = info->gameObject()->Find("UserInfoRoot/Image/BaseInfoPanel/Top/First/Head/head_icon");
    ASSERT_NE(head, nullptr);
    StepFrames(5);  // the pictures load on the next frames
    auto sprite = [&](const char* path) {
      engine::Image* image = templateparts::Child(head, path)->GetComponent<engine::Image>();
      return image && image->sprite() ? image->sprite()->name() : std::string("<none>");
    };
    // Each comparison is set against the flag, so one line checks both directions: the level reads
    // 12 when frame and portrait are both there, and must not read 12 when either is missing.
    EXPECT_EQ(TextAt(head, "border/level") == "12", c.set);
    EXPECT_EQ(sprite("border") == "1000", c.set) << sprite("border");
    EXPECT_EQ(sprite("image") == "1001", c.set) << sprite("image");
    // An absent frame read as id 0 would ask for a picture called "0"; no case may end up showing
    // that.
    EXPECT_NE(sprite("border"), "0");
    info->Close();
    // The next case opens the same class name. Without this wait Started could find the old window
    // and the checks would read the previous player's record.
    ASSERT_TRUE(StepUntil([this] { return manager().GetWindow(WinUserInfo::kClassName) == nullptr; }));
  }
}

// Opens the service page against a local web back-end, so each test starts with info_ set and a
// first press that is not refused. The 70 frames at the end of SetUp are about 2.3 s at 30 frames
// a second, more than the 2 s gap between sends.
class FeedbackTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function. Without this check the
    // code below would go on with a fixture that is half built.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ServerAddresses::SetWebBackend(backend_.baseUrl()));
    // The answer tests get unless they set another one: status 200 with an object, which the
    // window takes as success.
    backend_.SetAnswer(WinUserInfo::kFeedbackPath, fixtures::ScriptedAnswer(200, "{\"code\":0}"));
    info_ = OpenInfo(std::any(std::vector<std::any>{3}));
    ASSERT_NE(info_, nullptr);
    // Without Main the server clock is the engine clock: past the first gap.
    StepFrames(70);
  }
  // Fetched from the window on each call, so it is usable only while info_ is open.
  engine::InputField* Field() {
    return info_->gameObject()->Find("UserInfoRoot/Image/Service/Bg/InputField")->GetComponent<engine::InputField>();
  }
  // Fills the field and calls the send handler directly, without a tap. The text stays in the
  // field until an answer is accepted, which the tests use to tell success from failure.
  void Press(const std::string& text) {
    Field()->SetText(text);
    info_->ClickSendFeedBack();
  }
  // Waits with the clock standing, so that the gaps the tests count start
  // at the press, however long the post takes to arrive.
  bool Posted(size_t count) {
    // The last argument is the time each step adds to the engine clock, here none. The count
    // covers all posts since the fixture was made, so a second send is awaited with 2, not 1.
    return StepUntil([&] { return backend_.PostsTo(WinUserInfo::kFeedbackPath).size() >= count; }, 300, 0);
  }
  fixtures::WebBackend backend_;
  WinUserInfo* info_ = nullptr;
};

TEST_F(FeedbackTest, TheFirstAnsweredSendCarriesTheDeviceAndTheNextOneNull) {
  // Picks the kind of report before sending; the body's "type" of 3 below belongs to this choice.
  info_->OnBugSelect(info_->GameBug.get());
  Press("the bridge is stuck");
  ASSERT_TRUE(Posted(1));
  // Arrival of the post is not enough: the device counts as sent only once the answer has been
  // taken. The tip marks that moment, and the second send below relies on it having passed.
  ASSERT_TRUE(StepUntil([&] { return Tipped(homeparts::TextOfId("-1005388")); }, 300));
  EXPECT_EQ(Field()->text(), "");
  const auto first = backend_.PostsTo(WinUserInfo::kFeedbackPath)[0];
  EXPECT_EQ(first.Header("Content-Type"), "application/json");
  // Parsed with ordered_json because the order of the keys is checked. The plain json type sorts
  // its keys by name, which would put "channel_id" first and hide the order on the wire.
  const auto body = nlohmann::ordered_json::parse(first.body);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"type", "content", "player_id", "server_id", "channel_id", "platform",
                                            "device"}));
  EXPECT_EQ(body["type"], 3);
  EXPECT_EQ(body["content"], "the bridge is stuck");
  // The role id travels as a string, not as a number.
  EXPECT_EQ(body["player_id"], "42");
  EXPECT_EQ(body["platform"], "Android");
  EXPECT_TRUE(body["device"].is_string());
  StepFrames(90);  // past the 2 s gap
  Press("again");
  ASSERT_TRUE(Posted(2));
  // The device went out with the first answered send, so from then on the field holds null instead
  // of the text.
  EXPECT_TRUE(nlohmann::json::parse(backend_.PostsTo(WinUserInfo::kFeedbackPath)[1].body)["device"].is_null());
}

TEST_F(FeedbackTest, EmptyTextAndPressesWithinTheGapAreRefused) {
  Press("");
  EXPECT_TRUE(Tipped(homeparts::TextOfId("-1005387")));
  // Sent straight after the refused empty press and still accepted, so an empty text does not
  // start a gap.
  Press("one");
  ASSERT_TRUE(Posted(1));
  // Counts the refusal tips rather than asking for one, since the tip from "two" would otherwise
  // also satisfy the check after "three".
  const auto refusals = [&] {
    const auto tips = TipTexts();
    return std::count(tips.begin(), tips.end(), homeparts::TextOfId("-1005386"));
  };
  StepFrames(45);  // 1.5 s
  Press("two");
  EXPECT_EQ(refusals(), 1);
  StepFrames(45);  // 1.5 s after the refused press: still inside its new gap
  // By now 90 frames, 3 s, have passed since "one" went out, which is more than 2 s. The press is
  // refused only because "two", 1.5 s ago, started the gap anew; a gap counted from the last
  // accepted send would let it through.
  Press("three");
  EXPECT_EQ(refusals(), 2);
  // Gives a post sent by mistake the time to reach the back-end before the posts are counted.
  StepWithIo(10);
  EXPECT_EQ(backend_.PostsTo(WinUserInfo::kFeedbackPath).size(), 1u);
}

TEST_F(FeedbackTest, AnUnreadableAnswerKeepsTheTextAndShowsNoTip) {
  backend_.SetAnswer(WinUserInfo::kFeedbackPath, fixtures::ScriptedAnswer(200, "not json", "text/plain"));
  // Announced before the press, because the error line is logged while the answer is being read.
  ExpectError("SendFeedBackContent: the answer is not a feedback answer");
  Press("keep me");
  ASSERT_TRUE(Posted(1));
  // Nothing visible changes when an answer is rejected, so there is no condition to wait for; a
  // fixed number of steps lets the answer arrive and be read before the checks that nothing
  // happened.
  StepWithIo(30);
  EXPECT_EQ(Field()->text(), "keep me");
  EXPECT_FALSE(Tipped(homeparts::TextOfId("-1005388")));
  // An unreadable answer does not count as delivered, so the device is still due with the next
  // send.
  EXPECT_FALSE(WinUserInfo::deviceSend);
  // Any object is an answer, with or without its code, whatever the status
  // it came with.
  backend_.SetAnswer(WinUserInfo::kFeedbackPath, fixtures::ScriptedAnswer(500, "{\"note\":\"ok\"}"));
  StepFrames(90);  // past the 2 s gap
  // The same text again: the rejected answer above left it in place, and this time an accepted
  // answer clears it even though its status is 500.
  Press("keep me");
  ASSERT_TRUE(Posted(2));
  ASSERT_TRUE(StepUntil([&] { return Tipped(homeparts::TextOfId("-1005388")); }, 300));
  EXPECT_EQ(Field()->text(), "");
  EXPECT_TRUE(WinUserInfo::deviceSend);
}

// The six fashions every role owns come off both sides of the count; a
// table with fewer than six for the sex shows its negative total as it is.
TEST_F(PanelsTest, TheFashionCountLeavesOutTheSixEveryRoleOwns) {
  auto& me = *Model::User::Me;
  auto saved = Config::ClothesMainData::ClothesMainDataConfigDic;
  struct Case {
    int rows, owned;
    std::string shown;
  };
  // Six come off both numbers. With 10 rows and 8 owned that is 8 - 6 = 2 and 10 - 6 = 4, shown as
  // "2/4"; with 2 rows and 6 owned it is 0 and 2 - 6 = -4, shown as "0/-4".
  const Case cases[] = {{10, 6, "0/4"}, {10, 8, "2/4"}, {2, 6, "0/-4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.owned << " owned");
    Config::ClothesMainData::ClothesMainDataConfigDic.Clear();
    for (int32_t id = 1; id <= c.rows; ++id) {
      auto row = std::make_shared<Config::ClothesMainData>();
      row->Clothes_id = 760000 + id;
      // All rows are given the own role's sex, since the total counts the rows of that sex; with
      // another one they would not add to it.
      row->sex = me.Sex();
      Config::ClothesMainData::ClothesMainDataConfigDic.Set(row->Clothes_id, row);
    }
    me.FashionDressList.clear();
    for (int i = 0; i < c.owned; ++i) {
      Pb::FashionDress dress;
      // Ids run on from the first row's. In the last case only 760001 and 760002 have a row, yet
      // all six owned ones count, which gives the 0 before the slash.
      dress.set_id(760001 + i);
      me.FashionDressList.push_back(dress);
    }
    WinUserInfo* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TextAt(info->BaseInfoPanel.get(), "Top/Second/Fashion"),
              homeparts::TextOfId("-300181") + c.shown + homeparts::TextOfId("-300186"));
    info->Close();
    // The window must be gone before the next case changes the table and opens it again; otherwise
    // Started could return the one that shows the old count.
    ASSERT_TRUE(StepUntil([this] { return manager().GetWindow(WinUserInfo::kClassName) == nullptr; }));
  }
  Config::ClothesMainData::ClothesMainDataConfigDic = saved;
}

// The first half checks the static lookups with a small rank table of its own and needs no window.
// The second opens the page on the restored table for the level bar.
TEST_F(PanelsTest, HonourBandsPrestigeRanksAndTheTopLevelBar) {
  // Honour level 0 shows the same text that the chat card puts in place of a missing family name.
  // Level 49 gives an empty string, and 44 a text that opens with its colour tag.
  EXPECT_EQ(WinBaseInfoPanel::HonourText(0), homeparts::TextOfId("-300111"));
  EXPECT_EQ(WinBaseInfoPanel::HonourText(49), "");
  EXPECT_EQ(WinBaseInfoPanel::HonourText(44).rfind("<color=#ff8a00>", 0), 0u);

  const auto saved = Config::CampData::CampDataConfigDic;
  Config::CampData::CampDataConfigDic = {};
  struct Rank {
    int32_t id, min, max;
  };
  // The table has a hole between 99 and 200 on purpose, and its last rank has -1 as its upper
  // bound.
  for (const Rank& r : {Rank{1, 0, 99}, Rank{2, 200, 299}, Rank{3, 300, -1}}) {
    auto row = std::make_shared<Config::CampData>();
    row->prestige_lvl = r.id;
    row->prestige_min = r.min;
    row->prestige_max = r.max;
    Config::CampData::CampDataConfigDic.Set(r.id, row);
  }
  struct Case {
    int32_t prestige, rank, max;
  };
  // 50 and 250 fall inside ranks 1 and 2. 150 lies in the hole and 5000 is above 299; both give
  // the last rank, 3, whose maximum is handed back as the plain -1.
  for (const Case& c : {Case{50, 1, 99}, Case{150, 3, -1}, Case{250, 2, 299}, Case{5000, 3, -1}}) {
    const Config::CampData* row = WinBaseInfoPanel::GetCampDataByPrestigue(c.prestige);
    ASSERT_NE(row, nullptr) << c.prestige;
    EXPECT_EQ(row->prestige_lvl, c.rank) << c.prestige;
    EXPECT_EQ(WinBaseInfoPanel::GetMaxPrestigue(c.prestige), c.max) << c.prestige;
  }
  // Put back before the page opens, so the window works with the loaded ranks and not with the
  // three made up here.
  Config::CampData::CampDataConfigDic = saved;

  WinUserInfo* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  WinBaseInfoPanel* page = info->winBaseInfoPanel.get();
  ASSERT_NE(page, nullptr);
  // Both levels show the fixed top-level text in place of an experience figure, so a level far
  // beyond the table is treated like the top one.
  for (int32_t lv : {100, 5000}) {
    page->SetPlayerExperience(lv, 10);
    EXPECT_EQ(homeparts::Text(page->ExperienceValue.get())->text(), homeparts::TextOfId("-300184")) << lv;
  }
}

TEST_F(PanelsTest, WaysToGetListsSourcesLastFirstWithTheirStars) {
  // Adds one source row to the table. The jump id 999999 is one that has no row, so pressing "go"
  // on any of these sources leads nowhere.
  auto source = [](int32_t id, const std::string& name) {
    auto row = std::make_shared<Config::AcquireMethod>();
    row->id = id;
    row->name = name;
    row->icon = "icon_0";
    row->link_id = 999999;
    Config::AcquireMethod::AcquireMethodConfigDic.Set(id, row);
  };
  source(9001, "first");
  source(9002, "second");
  source(9003, "third");
  auto item = std::make_shared<Config::PropData>();
  item->prop_id = 880001;
  item->prop_type = 2;
  item->prop_icon = "pet1";
  item->prop_quality = 3;
  // Each pair is a source id and its number of stars. 424242 has no source row and gets no line,
  // so three of the four pairs are listed, last first: third with 1 star, second with 3, first
  // with 0.
  item->fragment_reward = Config::Array<Config::Array<int32_t>>{{9001, 0}, {9002, 3}, {9003, 1}, {424242, 2}};
  Config::PropData::PropConfigDic.Set(item->prop_id, item);
  auto info = manager().CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, WinGetWay::kClassName);
  info->SetParam(std::any(std::vector<int32_t>{880001})).SetShowCoverBack(true).Open();
  auto* way = Started<WinGetWay>(WinGetWay::kClassName);
  ASSERT_NE(way, nullptr);
  engine::SceneObject* content = way->content.get();
  ASSERT_NE(content, nullptr);
  std::vector<std::string> names;
  std::vector<int> lit;
  for (size_t i = 0; i < static_cast<size_t>(content->childCount()); ++i) {
    engine::SceneObject* row = content->GetChild(i);
    // Hidden children of the list are no entries and would add names that are not on screen.
    if (!row->activeSelf()) continue;
    names.push_back(TextAt(row, "Name"));
    int on = 0;
    // A star is lit when its "true" node is visible, so the sum is the number of stars the player
    // sees.
    for (const char* star : {"Go/Stars/1/true", "Go/Stars/2/true", "Go/Stars/3/true"}) on += Shown(row, star) ? 1 : 0;
    lit.push_back(on);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(lit, (std::vector<int>{1, 3, 0}));
  EXPECT_FALSE(Shown(way->gameObject(), "bg/mid/right/ViewPort/Tip"));
  // The close and go taps carry no click kind, so they make no click sound.
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(way->gameObject()->Find("bg/exit")), std::vector<Kind>{Kind::Other});
  EXPECT_EQ(engine::testing::ClickKinds(content->GetChild(content->childCount() - 1)->Find("Go")),
            std::vector<Kind>{Kind::Other});
  // A source whose jump row is unknown opens nothing and leaves the window.
  auto* row = content->GetChild(content->childCount() - 1)->GetComponent<GetWayItem>();
  ASSERT_NE(row, nullptr);
  // The row taken is the list's last child. The window has to be the same object afterwards, not
  // one closed and opened again, and the log has to name the id that was not found.
  row->OnGo();
  StepFrames(5);
  EXPECT_EQ(manager().GetWindow(WinGetWay::kClassName), way);
  EXPECT_TRUE(log().Contains("999999"));
}

TEST_F(PanelsTest, PropertyTotalsShowTheFlatSumThePercentageAloneAndNoZeroRows) {
  auto& me = *Model::User::Me;
  // Adds a fashion row with its bonuses, each a triple of kind, property and value, where kind 0
  // is a flat amount and kind 1 a percentage.
  auto clothes = [](int32_t id, Config::Array<Config::Array<int32_t>> bonuses) {
    auto row = std::make_shared<Config::ClothesMainData>();
    row->Clothes_id = id;
    row->add_prop = std::move(bonuses);
    Config::ClothesMainData::ClothesMainDataConfigDic.Set(id, row);
  };
  // With the next line this covers three outcomes. Property 3 has a flat 10 and 5 percent, and
  // only the flat sum shows, "+10". Property 4 has percentages alone, 5 + 5, shown as "+10%".
  // Property 6 adds up to 2 - 2 = 0 and gets no row.
  clothes(770001, {{0, 3, 10}, {1, 4, 5}, {0, 6, 2}});
  clothes(770002, {{1, 3, 5}, {1, 4, 5}, {0, 6, -2}});
  // The totals run over the fashions the role owns, so anything owned beforehand would change the
  // sums; the list is emptied and then holds just the two rows above.
  me.FashionDressList.clear();
  for (int32_t id : {770001, 770002}) {
    Pb::FashionDress dress;
    dress.set_id(id);
    me.FashionDressList.push_back(dress);
  }
  auto info = manager().CreateWindow(BundlePath::shop_ui, MainWinFile::PropertyDetial, WinProperty::kClassName);
  info->SetParam(std::any(1)).SetShowCoverBack(false).Open();
  auto* window = Started<WinProperty>(WinProperty::kClassName);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> rows;
  engine::SceneObject* content = window->PropertyContent.get();
  ASSERT_NE(content, nullptr);
  for (size_t i = 0; i < static_cast<size_t>(content->childCount()); ++i)
    if (content->GetChild(i)->activeSelf()) rows.push_back(homeparts::Text(content->GetChild(i))->text());
  EXPECT_EQ(rows, (std::vector<std::string>{Config::ClothesMainData::GetPropertyDes(3) + "+10",
                                            Config::ClothesMainData::GetPropertyDes(4) + "+10%"}));
  EXPECT_EQ(TextAt(window->gameObject(), "bg/Title"), homeparts::TextOfId("-300154"));
  // The closing tap anywhere carries no click kind.
  EXPECT_EQ(engine::testing::ClickKinds(window->gameObject()),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
}

}  // namespace
}  // namespace hudbtest

namespace hudbtest {
namespace {

// Fixture of the player cards. It starts with no friends, no blacklist and no team, and its fake
// server answers information requests. The relation a card shows comes from friends_, which each
// test fills, not from the record handed to the card.
class CardsTest : public PanelsTest {
 protected:
  void SetUp() override {
    NDCSocial::Register();
    PanelsTest::SetUp();
    if (HasFatalFailure()) return;
    auto& me = *Model::User::Me;
    if (!me.m_FriendsData) me.m_FriendsData = std::make_shared<Model::FriendsData>();
    // A plain pointer into data the user model owns; it stays usable as long as m_FriendsData is
    // not replaced during the test.
    friends_ = me.m_FriendsData.get();
    friends_->friends.clear();
    friends_->blackList.clear();
    me.m_TeamInfoData.reset();
    // The fake server answers every information request with the profile
    // of the player asked for.
    server_->OnPacket(ClientType::Game, 10306, [](fixtures::GameServer& server, const auto& packet) {
      Pb::GetOtherUserInfo ask;
      // The request is decoded to echo its id in the answer, so a test can tell from the role id
      // whose information was opened.
      ask.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
      Pb::GetOtherUserInfo_Response answer;
      answer.mutable_user()->set_roleid(ask.id());
      answer.mutable_user()->set_username("P" + std::to_string(ask.id()));
      server.SendMessage(ClientType::Game, 10306u, answer);
    });
  }
  // The friend requests of `id` the fake server received, once one came
  // (the loopback read takes real time).
  template <class T>
  std::vector<T> FriendRequests(uint32_t id) {
    // The first steps let the client send; the wait then runs until at least one request has been
    // received. If none comes the list is empty, so callers assert its size. Requests of the same
    // id from earlier in the test are included.
    StepWithIo(2);
    fixtures::GameServer::WaitFor([&] { return !server_->ReceivedAs<T>(ClientType::Game, id).empty(); });
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }
  // A record without decorations. The family name is empty unless given, which is the case the
  // family line's test relies on.
  static Pb::UserBaseInfo Player(int64_t role, const std::string& family = "") {
    Pb::UserBaseInfo user;
    user.set_roleid(role);
    user.set_username("P" + std::to_string(role));
    user.set_lv(8);
    user.set_familyname(family);
    return user;
  }
  WinOtherInfo* OpenCard(const Pb::UserBaseInfo& user) {
    manager().CreateWindow(BundlePath::chat_ui, MainWinFile::other_info, WinOtherInfo::kClassName)
        ->SetParam(std::any(user))
        .SetShowCoverBack(true)
        .Open();
    return Started<WinOtherInfo>(WinOtherInfo::kClassName);
  }
  // Hands over the card's kind and a friend record made here. The record is not added to friends_,
  // so a test that wants the role to be a friend has to enter the id there itself.
  WinPlayerInfo* OpenFriendCard(int64_t role) {
    auto entry = std::make_shared<Model::Friend>();
    entry->id = role;
    entry->name = "F" + std::to_string(role);
    entry->lv = 20;
    manager().CreateWindow("chat_ui", "PlayerInfo", WinPlayerInfo::kClassName)
        ->SetParam(std::any(std::vector<std::any>{static_cast<int>(WinPlayerInfo::Friend), entry}))
        .SetShowCoverBack(true)
        .Open();
    return Started<WinPlayerInfo>(WinPlayerInfo::kClassName);
  }
  Model::FriendsData* friends_ = nullptr;
};

TEST_F(CardsTest, TheChatCardShowsTheButtonsOfTheRelation) {
  // The players wear no decorations: each picture is asked for by no name.
  ExpectError("assetName is null");
  struct Case {
    const char* name;
    bool isFriend, black;
    bool add, chat, blackBtn;
  };
  // The flags are read as friend, black-listed, then the three buttons expected. A friend loses
  // only "add"; a black-listed player loses all three, the chat included.
  for (const Case& c : {Case{"stranger", false, false, true, true, true}, Case{"friend", true, false, false, true, true},
                        Case{"black-listed", false, true, false, false, false}}) {
    // Both lists are emptied for each case, or the friend of the second one would still be a
    // friend in the black-listed case.
    friends_->friends.clear();
    friends_->blackList.clear();
    if (c.isFriend) friends_->friends[501] = std::make_shared<Model::Friend>();
    if (c.black) friends_->blackList[501] = std::make_shared<Model::Friend>();
    WinOtherInfo* card = OpenCard(Player(501));
    ASSERT_NE(card, nullptr) << c.name;
    engine::SceneObject* buttons = card->gameObject()->Find("bg/bg0/btns");
    EXPECT_EQ(Shown(buttons, "add_friend_btn"), c.add) << c.name;
    EXPECT_EQ(Shown(buttons, "private_chat_btn"), c.chat) << c.name;
    EXPECT_EQ(Shown(buttons, "add_black_list_btn"), c.blackBtn) << c.name;
    EXPECT_TRUE(Shown(buttons, "look_info_btn")) << c.name;
    // Hidden in all three cases; the fixture has left the role without a team.
    EXPECT_FALSE(Shown(buttons, "invite_team_btn")) << c.name;
    card->Close();
    ASSERT_TRUE(StepUntil([this] { return manager().GetWindow(WinOtherInfo::kClassName) == nullptr; }));
  }
}

// A social window under the class name, which records the chats it is told
// to jump to.
class SocialDouble : public MainWin {
 public:
  // Ties the message name to the method, so a jump sent to the window by name lands in the list
  // below.
  SocialDouble() { Receive("OnJumpChat", &SocialDouble::OnJumpChat); }
  void OnJumpChat(int64_t id) { jumped.push_back(id); }
  // Static, so the test can read it without holding the window. It outlives the window too, and
  // the test clears it before use.
  static inline std::vector<int64_t> jumped;
};

// The chat card's private chat opens the social window; with one already
// open, it leaves that window as it is. The friend card's chat jumps inside
// it.
TEST_F(CardsTest, TheChatCardsPrivateChatOpensTheSocialWindowAndTheFriendCardsJumpsInside) {
  ExpectError("assetName is null");
  // Registered under the real class name, so whatever opens "WinSocial" gets this double. It has
  // to happen before the window below is created.
  engine::ComponentRegistry::Register<SocialDouble>("WinSocial");
  SocialDouble::jumped.clear();
  manager().CreateWindow(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial")->Open();
  ASSERT_NE(Started<SocialDouble>("WinSocial"), nullptr);
  WinOtherInfo* card = OpenCard(Player(503));
  ASSERT_NE(card, nullptr);
  // The third button is the private chat. The card closes itself, and the social window already
  // open is told nothing, hence the empty list below.
  card->OnButton(card->btns[2].get());
  EXPECT_TRUE(StepUntil([this] { return manager().GetWindow(WinOtherInfo::kClassName) == nullptr; }));
  EXPECT_TRUE(SocialDouble::jumped.empty());
  friends_->friends[600] = std::make_shared<Model::Friend>();
  WinPlayerInfo* friendCard = OpenFriendCard(600);
  ASSERT_NE(friendCard, nullptr);
  friendCard->OnChat();
  // Read right after the call with no frame in between, so the jump is delivered within OnChat
  // itself.
  EXPECT_EQ(SocialDouble::jumped, std::vector<int64_t>{600});
}

TEST_F(CardsTest, TheChatCardsFamilyLineTeamRefusalAndFriendRequest) {
  ExpectError("assetName is null");
  WinOtherInfo* card = OpenCard(Player(502));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(TextAt(card->gameObject(), "bg/bg0/jz"),
            Localization::StrFormat("-400687", homeparts::TextOfId("-300111")));
  // Without a team the invitation tips and the card stays.
  card->OnButton(card->btns[4].get());
  EXPECT_TRUE(Tipped(homeparts::TextOfId("90101")));
  // Lets an invitation sent in spite of the missing team reach the server, so that the empty list
  // below means something.
  StepWithIo(5);
  EXPECT_TRUE(server_->ReceivedAs<Pb::Team_InviteJoin>(ClientType::Game, 30201u).empty());
  ASSERT_NE(manager().GetWindow(WinOtherInfo::kClassName), nullptr);
  // The second button sends the friend request. Unlike the refused invitation it also closes the
  // card, which is checked last.
  card->OnButton(card->btns[1].get());
  const auto applied = FriendRequests<Pb::Friend_ApplyAdd>(140001u);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].recvid(), 502);
  EXPECT_TRUE(StepUntil([this] { return manager().GetWindow(WinOtherInfo::kClassName) == nullptr; }));
}

TEST_F(CardsTest, TheFriendCardFollowsEveryFriendNoticeWhomeverItNames) {
  friends_->friends[600] = std::make_shared<Model::Friend>();
  WinPlayerInfo* card = OpenFriendCard(600);
  ASSERT_NE(card, nullptr);
  engine::SceneObject* root = card->gameObject();
  // The spelling of these paths is that of the template, "palyerInforoot" and "Delect" included;
  // corrected here alone, they would no longer find their nodes.
  const char* add = "palyerInforoot/BtnArr/AddOrDelectFriend/Add";
  const char* remove = "palyerInforoot/BtnArr/AddOrDelectFriend/Delect";
  const char* unblack = "palyerInforoot/BtnArr/AddOrRemoveBlackList/Remove";
  EXPECT_FALSE(Shown(root, add));
  EXPECT_TRUE(Shown(root, remove));
  // Notices about another player switch the card all the same.
  Pb::Friend_BeRemoved_Notify other;
  other.add_ids(601);
  // The notice goes straight to the window's object by name, as the typed message inside a
  // std::any, with no server involved. The card shows 600 and the notice names 601, yet the card
  // now offers "add".
  root->SendMessage(NDCSocial::kRecFriend_BeRemoved_Notify.name, std::any(other));
  EXPECT_TRUE(Shown(root, add));
  EXPECT_FALSE(Shown(root, remove));
  Pb::Friend_AddBlackList_Response otherBlack;
  otherBlack.mutable_black()->set_id(601);
  root->SendMessage(NDCSocial::kRecFriend_AddBlackList_Response.name, std::any(otherBlack));
  EXPECT_TRUE(Shown(root, unblack));
  Pb::Friend_BlackListRemoved_Notify otherFreed;
  otherFreed.add_ids(602);
  // 602 was never black-listed here, and still the notice takes the "remove from blacklist" button
  // away that 601 had brought.
  root->SendMessage(NDCSocial::kRecFriend_BlackListRemoved_Notify.name, std::any(otherFreed));
  EXPECT_FALSE(Shown(root, unblack));
  Pb::Friend_BeAdded_Notify otherAdded;
  otherAdded.add_friends()->set_id(603);
  root->SendMessage(NDCSocial::kRecFriend_BeAdded_Notify.name, std::any(otherAdded));
  EXPECT_FALSE(Shown(root, add));
  EXPECT_TRUE(Shown(root, remove));
  // The buttons follow any notice, but the request itself carries the card's own player: 600, none
  // of the ids from the notices.
  card->OnDelectFriend();
  const auto removed = FriendRequests<Pb::Friend_Remove>(140007u);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].id(), 600);
}

TEST_F(CardsTest, EveryInformationAnswerOpensTheFullInformation) {
  WinPlayerInfo* card = OpenFriendCard(700);
  ASSERT_NE(card, nullptr);
  // Another requester's answer, about another player, opens the window with
  // that player.
  auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
  ASSERT_NE(account, nullptr);
  Pb::GetOtherUserInfo ask;
  ask.set_id(701);
  // Asked through the controller and not through the card. The fake server answers with role 701,
  // and the open card for 700 reacts to that answer by opening the information window.
  account->GetOtherUserInfo(ask);
  auto* info = Started<WinUserInfo>(WinUserInfo::kClassName);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->OtherPlayer.has_value());
  EXPECT_EQ(info->OtherPlayer->roleid(), 701);
}

}  // namespace
}  // namespace hudbtest

namespace hudbtest {
namespace {

// The sample's power rows: 13 on the pet page (the first the overview), 5 on
// the player page, one ways-to-get page for item 100; thresholds 0, 60, 90,
// 120. Role 42 is past the six recommended levels.
class StrongerTest : public PanelsTest {
 protected:
  // Puts the sample's real power tables in place of whatever the base fixture loaded, since the
  // tests count on their rows and thresholds. The folder source is set for these two loads only
  // and removed again afterwards.
  void SetUp() override {
    PanelsTest::SetUp();
    if (HasFatalFailure()) return;
    // The sample package's own rows.
    Config::ConfigManager::SetSource(
        std::make_shared<Config::FolderTableSource>(std::filesystem::path(MIRVALE_SOURCE_DIR) / "content/bundles/json"));
    Config::ConfigManager::Load<Config::PowerUp>(false);
    Config::ConfigManager::Load<Config::PowerUpConstant>(false);
    Config::ConfigManager::SetSource(nullptr);
  }
  WinStronger* Open() {
    // The overview's square pet portrait: the sample package has none.
    AllowError("pet_recticon");
    manager()
        .CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::Stronger, WinStronger::kClassName)
        ->SetShowCoverBack(true)
        .SetFullScreen(true)
        .Open();
    return Started<WinStronger>(WinStronger::kClassName);
  }
};

TEST_F(StrongerTest, ThePetPageGradesTwelveAspectsAgainstTheLastRecommendation) {
  Model::User::Me->SetLv(30);
  // Pet 5 takes its equipment off.
  ASSERT_NE(Model::User::Me->GetPet(5), nullptr);
  // Without equipment the relic aspects have nothing to grade, which the test below sees as two
  // hidden rows.
  Model::User::Me->GetPet(5)->EquipId = 0;
  WinStronger* window = Open();
  ASSERT_NE(window, nullptr);
  // 13 rows less the overview make 12 aspects; the player page has its 5 without such a row.
  ASSERT_EQ(window->StrongerGo.size(), 12u);
  ASSERT_EQ(window->TrainersGo.size(), 5u);
  // Pet 5 is level 10; the level row's last recommendation is 80.
  engine::SceneObject* level = window->StrongerGo[WinStronger::Upgrade - 1].get();
  // The aspect constants count from 1 and the list from 0, hence the "- 1" at each lookup. The
  // text is the pet's own value over the recommended one.
  EXPECT_EQ(TextAt(level, "NowPercent"), "10/80");
  // No equipment: the two relic rows are hidden.
  EXPECT_FALSE(window->StrongerGo[WinStronger::HolyUpgrade - 1]->activeSelf());
  EXPECT_FALSE(window->StrongerGo[WinStronger::HolyStrengthening - 1]->activeSelf());
  // A threshold reached counts.
  EXPECT_EQ(WinStronger::Tier(-5), 0);
  // The tier is the number of thresholds reached. Against 0, 60, 90 and 120, -5 reaches none and
  // gives 0, 59.9 reaches only the first and gives 1, and exactly 60 reaches two.
  EXPECT_EQ(WinStronger::Tier(59.9), 1);
  EXPECT_EQ(WinStronger::Tier(60), 2);
  // Past the last threshold the tier is the threshold count: the top
  // grade, with its own name and colour.
  EXPECT_EQ(WinStronger::Tier(100000), 4);
  // 1000 against a recommended 80 is 1250 percent, past the last threshold of 120, so the row
  // takes tier 4 with its name and colour.
  window->SetItemValue(window->StrongerGo, WinStronger::Upgrade - 1, 1000, 80);
  EXPECT_EQ(TextAt(level, "Grade"), "<color=#ff4f4f>" + homeparts::TextOfId("tier_name_4") + "</color>");
  ASSERT_TRUE(window->GuideTran);
  // Only the close button carries a click kind; the menu, aspect and pet
  // taps carry none.
  using Kind = UIPointerEventTrigger::UIType;
  engine::SceneObject* root = window->gameObject();
  const std::vector<std::pair<engine::SceneObject*, Kind>> kinds = {
      {root->Find("Bg/Title/Close"), Kind::UICloseButton},
      {root->Find("Bg/Left/ViewPort/Content/0"), Kind::Other},
      {level, Kind::Other},
      {root->Find("Bg/Center0/Petlist/0"), Kind::Other},
  };
  // ClickKinds must return exactly one entry for each node, so a second click handler on the same
  // node would fail here too.
  for (const auto& [node, kind] : kinds) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(node->name());
    EXPECT_EQ(engine::testing::ClickKinds(node), std::vector<Kind>{kind});
  }
}

TEST_F(StrongerTest, RowsRecommendedZeroHideAndTheLowestRatioGuidesFirstOnTies) {
  WinStronger* window = Open();
  ASSERT_NE(window, nullptr);
  // Opening the window has already chosen a row to guide to. Cleared here, the choice starts over
  // with the values set below.
  window->GuideTran = {};
  // A recommended value of 0 hides the row, so there is no ratio to work out and it can't become
  // the guide either.
  window->SetItemValue(window->TrainersGo, 0, 3, 0);
  EXPECT_FALSE(window->TrainersGo[0]->activeSelf());
  // The ratios are 1/4 = 0.25, 2/8 = 0.25 and 3/2 = 1.5. The second row only equals the lowest so
  // far and does not replace it, so the guide stays on the first.
  window->SetItemValue(window->TrainersGo, 1, 1, 4);
  window->SetItemValue(window->TrainersGo, 2, 2, 8);
  window->SetItemValue(window->TrainersGo, 3, 3, 2);
  EXPECT_EQ(window->GuideTran.get(), window->TrainersGo[1].get());
  EXPECT_DOUBLE_EQ(window->GuideProportion, 0.25);
}

TEST_F(StrongerTest, ALaterMenuIndexOpensTheWaysToGetPageAndTheFirstClosesIt) {
  auto gold = std::make_shared<Config::PropData>();
  gold->prop_id = 100;
  gold->prop_type = 1;
  gold->prop_icon = "icon_fashion";
  // The ways-to-get page is about item 100, so its row has to exist before the menu entry is
  // pressed.
  Config::PropData::PropConfigDic.Set(100, gold);
  WinStronger* window = Open();
  ASSERT_NE(window, nullptr);
  engine::SceneObject* menu = window->gameObject()->Find("Bg/Left/ViewPort/Content");
  ASSERT_NE(menu, nullptr);
  window->OnClickLeftItem(menu->FindChild("2"));
  auto* info = Started<WinStrongerInfo>(WinStrongerInfo::kClassName);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ID, 100);
  // Going back to the first entry has to do both: close the separate window that the later entry
  // opened, and show the pet page's panel again.
  window->OnClickLeftItem(menu->FindChild("0"));
  EXPECT_TRUE(StepUntil([this] { return manager().GetWindow(WinStrongerInfo::kClassName) == nullptr; }));
  EXPECT_TRUE(window->GoPanel[0]->activeSelf());
}

}  // namespace
}  // namespace hudbtest

namespace hudbtest {
namespace {

TEST_F(PanelsTest, SwitchesFlipTheirPreferencesAndTheCurrentQualityDoesNothing) {
  // With no stored value a switch counts as on, so both keys are removed to make the first press
  // turn it off whatever ran before.
  engine::PlayerPrefs::DeleteKey(WinUserInfo::kMusicKey);
  engine::PlayerPrefs::DeleteKey(WinUserInfo::kSoundEffectKey);
  WinUserInfo* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  engine::SceneObject* set = info->SetPanel.get();
  // The tick is only visible while the settings panel is open, and the window opens with that
  // panel closed; either state is accepted.
  EXPECT_TRUE(Shown(set, "Bg/Music/Background/Checkmark") || !set->activeSelf());
  info->OnMusic();
  // Read with 1 as the fallback, so a 0 can only come from a value that was really stored.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(WinUserInfo::kMusicKey, 1), 0);
  // Asks for the node's own flag instead of using Shown, because the panel around it may be hidden
  // and Shown would then be false for a ticked box as well.
  EXPECT_FALSE(templateparts::Child(set, "Bg/Music/Background/Checkmark")->activeSelf());
  info->OnMusic();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(WinUserInfo::kMusicKey, 1), 1);
  info->OnSoundEffect();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(WinUserInfo::kSoundEffectKey, 1), 0);
  EXPECT_FALSE(templateparts::Child(set, "Bg/SoundEffect/Background/Checkmark")->activeSelf());

  GraphicSettings::quality_level = GraphicSettings::Level::High;
  // Set apart from the level recorded as High on purpose. Pressing the quality already in force
  // must leave this 0 alone; if the press applied it again, the engine's level would change and
  // give it away.
  engine::QualitySettings::SetQualityLevel(0, false);
  info->OnQuality(info->HighQuality.get());
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  info->OnQuality(info->LowQuality.get());
  EXPECT_EQ(GraphicSettings::quality_level, GraphicSettings::Level::Low);
  EXPECT_TRUE(templateparts::Child(set, "Bg/LowQuality/Background/Checkmark")->activeSelf());
  EXPECT_FALSE(templateparts::Child(set, "Bg/HighQuality/Background/Checkmark")->activeSelf());
}

TEST_F(PanelsTest, ANewLanguageAsksAndOnlyOkStoresItAndRestarts) {
  LocalizationData::AddLanguage();
  // The restart's device bridge notes its alarm.
  AllowError("alarm_manager set time");
  WinUserInfo* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  auto* list = info->Language->GetComponent<engine::Dropdown>();
  ASSERT_NE(list, nullptr);
  const int before = LocalizationData::language;
  // Picks a language that differs from the current one: 10, or 40 if 10 is in use.
  const std::string other = LocalizationData::GetLanguageShowName(before == 10 ? 40 : 10);
  // Cancel comes first, so that the check for an unchanged preference runs before OK has stored
  // anything.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    // The caption is what decides: the language expected below is the one named here, while the
    // index passed to the handler is 0 both times.
    list->captionText()->SetText(other);
    info->OnLangeuageChange(0);
    ASSERT_FALSE(Boxes().empty());
    MessageBox* box = Boxes().back();
    if (ok)
      box->OnClickOK();
    else
      box->OnClickCancel();
    StepFrames(2);
    // True for OK as well at this point, since only 2 frames, under 0.1 s, have passed and the
    // restart comes later.
    EXPECT_FALSE(engine::Application::restartRequested());
    if (!ok) {
      EXPECT_FALSE(engine::PlayerPrefs::HasKey(LocalizationData::savelankey) &&
                   engine::PlayerPrefs::GetInt(LocalizationData::savelankey) == LocalizationData::GetEnumKeyByShowName(other));
    }
  }
  // The key is written out and not taken from the constant, so a change of the stored name, which
  // would lose players' choice of language, shows up here.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mirvale_language"), LocalizationData::GetEnumKeyByShowName(other));
  // The restart comes 0.2 s later.
  StepFrames(6);
  // Six more frames make 8 since the press, about 0.27 s at 30 frames a second, just past the 0.2
  // s delay.
  EXPECT_TRUE(engine::Application::restartRequested());
}

TEST_F(PanelsTest, ReviewModeHidesUnstuckRedeemCodeLanguageAndTheBasePagesLists) {
  LocalizationData::AddLanguage();
  SDKInterface::SetBanShuReview(true);
  WinUserInfo* info = OpenInfo();
  // Switched off before the first assertion, since the flag is not tied to this fixture and a
  // failed ASSERT would leave it on for later tests. The window has started by then and keeps what
  // it hid.
  SDKInterface::SetBanShuReview(false);
  ASSERT_NE(info, nullptr);
  engine::SceneObject* root = info->gameObject();
  for (const char* path : {"UserInfoRoot/Image/Left/Antijam", "UserInfoRoot/Image/Left/Duihuanma"})
    EXPECT_FALSE(Shown(root, path)) << path;
  EXPECT_FALSE(info->Language->activeSelf());
  engine::SceneObject* page = info->BaseInfoPanel.get();
  for (const char* path : {"Top/Second/PetCount", "Top/Second/Fashion", "Top/Second/Self/Tujian",
                           "Top/Second/Self/BuyFashion", "Top/First/Head/zhuangban", "Top/First/Self",
                           "Top/First/Head/Name/ChangeChenghao"})
    EXPECT_FALSE(Shown(page, path)) << path;
}

TEST_F(FeedbackTest, ASlowBackEndIsWaitedForWithoutEndAndNoLineHoldsTheBody) {
  // This delay is real time, while the 480 frames below are engine time. The frames can run
  // through 16 s before the 1.5 s are over, so the window is seen still waiting.
  backend_.SetDelay(std::chrono::milliseconds(1500));
  Press("secret words of the player");
  ASSERT_TRUE(Posted(1));
  // 16 s of engine time pass while the back-end sits on the answer: the
  // send still waits, the text stays.
  StepFrames(16 * 30);
  EXPECT_EQ(Field()->text(), "secret words of the player");
  EXPECT_FALSE(Tipped(homeparts::TextOfId("-1005388")));
  // The late answer is taken like any other.
  ASSERT_TRUE(StepUntil([&] { return Tipped(homeparts::TextOfId("-1005388")); }, 3000));
  EXPECT_EQ(Field()->text(), "");
  // Neither the player's words nor the body's field names may reach the log; the second check
  // catches a body written out as a whole.
  EXPECT_FALSE(log().Contains("secret words"));
  EXPECT_FALSE(log().Contains("\"player_id\""));
  // The delay is taken off again so the back-end no longer holds back answers when the fixture is
  // torn down.
  backend_.SetDelay(std::chrono::milliseconds(0));
}

TEST_F(PanelsTest, WaysToGetHeadersOfPetsCurrenciesAndItemsWithoutSources) {
  // Adds an item row with the given id and type; picture and quality are the same for all, as the
  // cases differ only in kind.
  auto row = [](int32_t id, int32_t type) {
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = id;
    item->prop_type = type;
    item->prop_icon = "pet1";
    item->prop_quality = 2;
    Config::PropData::PropConfigDic.Set(id, item);
  };
  row(1, 5);       // pet kind 1
  row(3, 1);       // a currency
  row(880009, 2);  // no sources
  // Large enough to go through the shortened currency display, which the last check compares by
  // way of the model's own function rather than a fixed text.
  Model::User::Me->Gold = 1234567;
  struct Case {
    std::vector<int32_t> param;
    const char* shown;
    const char* hidden;
  };
  const Case cases[] = {
      {{1, 99, 1, 0}, "bg/mid/left/IconBox/weizhi", "bg/mid/left/IconBox/zizhi"},
      {{880009}, "bg/mid/right/ViewPort/Tip", "bg/mid/left/IconBox/weizhi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param[0]);
    manager().CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, WinGetWay::kClassName)
        ->SetParam(std::any(c.param))
        .SetShowCoverBack(true)
        .Open();
    auto* way = Started<WinGetWay>(WinGetWay::kClassName);
    ASSERT_NE(way, nullptr);
    EXPECT_TRUE(Shown(way->gameObject(), c.shown));
    EXPECT_FALSE(Shown(way->gameObject(), c.hidden));
    way->OnClose();
    // Both cases use the same class name, so the second may only open once the first window is
    // gone.
    ASSERT_TRUE(StepUntil([this] { return manager().GetWindow(WinGetWay::kClassName) == nullptr; }));
  }
  // The currency count goes through the model's large-number text.
  manager().CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, WinGetWay::kClassName)
      ->SetParam(std::any(std::vector<int32_t>{3}))
      .Open();
  auto* way = Started<WinGetWay>(WinGetWay::kClassName);
  ASSERT_NE(way, nullptr);
  // The expected text is built with the same two functions the game offers for it, so the check is
  // about which value is shown, not about how large numbers are written.
  EXPECT_EQ(TextAt(way->gameObject(), "bg/mid/left/HaveCount"),
            Localization::StrFormat("-300108", Model::User::CurrencySpecialShow(Model::User::Me->GetUseCurrency(3))));
}

TEST_F(PanelsTest, ThePetCostTipLeadsToTheRealWaysToGetWindowWithTheItemsSources) {
  auto source = std::make_shared<Config::AcquireMethod>();
  source->id = 9101;
  source->name = "the mines";
  source->icon = "icon_0";
  Config::AcquireMethod::AcquireMethodConfigDic.Set(source->id, source);
  auto item = std::make_shared<Config::PropData>();
  item->prop_id = 501;
  item->prop_icon = "pet1";
  item->prop_quality = 2;
  item->prop_type = 2;
  // One source with two stars. The tip below is opened for this item, and the source's name is
  // what proves that the list was filled from it.
  item->fragment_reward = Config::Array<Config::Array<int32_t>>{{9101, 2}};
  Config::PropData::PropConfigDic.Set(501, item);
  manager()
      .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_item_info, "WinPetItemInfo")
      ->SetParam(std::vector<std::any>{Model::User::Me->GetPet(5), std::vector<int32_t>{4, 501, 7}})
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetItemInfo") != nullptr; }));
  StepWithIo(2);
  auto* tip = manager().GetWindow("WinPetItemInfo");
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  // A real tap on the tip's button, so the way from the pet window to the ways-to-get window is
  // covered, not just the second window by itself.
  ASSERT_TRUE(ui.Tap(tip->gameObject()->Find("bg/btn_tj")));
  auto* way = Started<WinGetWay>(WinGetWay::kClassName);
  ASSERT_NE(way, nullptr);
  // Of the cost entry 4, 501, 7 the middle number is the item, and that is the id handed on.
  EXPECT_EQ(way->ID, 501);
  ASSERT_NE(way->content.get(), nullptr);
  bool listed = false;
  for (size_t i = 0; i < static_cast<size_t>(way->content->childCount()); ++i)
    listed = listed || (way->content->GetChild(i)->activeSelf() && TextAt(way->content->GetChild(i), "Name") == "the mines");
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace hudbtest

namespace hudbtest {
namespace {

TEST_F(PanelsTest, PowerRewardsListTakenOnesAfterTheOthersInTableOrder) {
  Config::Rows<Config::ActivityReward> rows;
  for (int32_t id : {51, 52, 53, 54}) {
    auto row = std::make_shared<Config::ActivityReward>();
    row->activity_id = id;
    row->activity_type = Config::ActivityReward::Power;
    row->activity_string = "reward " + std::to_string(id);
    // Each reached at once: the taken ones are those the record lists.
    row->limit = 9000 + id;
    auto limit = std::make_shared<Config::GameLimitItem>();
    limit->limit_id = row->limit;
    limit->limit_condit = {{5, 0}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(row->limit, limit);
    rows.push_back(row);
  }
  auto other = std::make_shared<Config::ActivityReward>();
  other->activity_id = 40;
  other->activity_type = Config::ActivityReward::UpdateGrade;
  // A row of another activity type, put among the power rows; it must not appear in the list
  // checked at the end.
  rows.insert(rows.begin() + 1, other);
  const auto saved = Config::ActivityReward::ActivityRewardDic;
  Config::ActivityReward::ActivityRewardDic.Clear();
  for (const auto& row : rows) Config::ActivityReward::ActivityRewardDic.Set(row->activity_id, row);
  auto& me = *Model::User::Me;
  if (!me.m_WelfareData) me.m_WelfareData = std::make_shared<Model::Welfare>();
  // The record decides which rewards are taken: 51, 53 and 54 have an entry, 52 has none. So 52
  // comes first and the other three follow in table order.
  me.m_WelfareData->SuperAbilityData = {{51, true}, {53, true}, {54, false}};
  // The target line takes row 1's keywords as they stand: the first is a
  // plain string even where it reads like a text id, the second was
  // replaced by its text at load.
  auto constant = std::make_shared<Config::ActivityConstant>();
  constant->powerup_keywords = {"-9960599", "Power rewards"};
  const auto savedConstants = Config::ActivityConstant::ActivityConstantDic;
  const auto savedTexts = LocalizationData::LangData;
  Config::ActivityConstant::ActivityConstantDic.Set(1, constant);
  // The template takes both keywords. Had the first been looked up as a text id, the line would
  // read "Reach looked up for Power rewards", which the entry below makes visible.
  LocalizationData::LangData.Set("-1005871", "Reach {0} for {1}");
  LocalizationData::LangData.Set("-9960599", "looked up");
  manager().CreateWindow("welfare_ui", "Power", WinPowerReward::kClassName)->SetShowCoverBack(false).Open();
  auto* page = Started<WinPowerReward>(WinPowerReward::kClassName);
  // Restored as soon as the page has started and has built its text, and ahead of the assertion,
  // so that a failed start leaves no altered texts behind for other tests.
  Config::ActivityConstant::ActivityConstantDic = savedConstants;
  LocalizationData::LangData = savedTexts;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextAt(page->gameObject(), "bg/Image/PowerAward/Value"), "Reach -9960599 for Power rewards");
  std::vector<std::string> order;
  engine::SceneObject* content = page->awardContent.get();
  ASSERT_NE(content, nullptr);
  for (size_t i = 0; i < static_cast<size_t>(content->childCount()); ++i)
    if (content->GetChild(i)->activeSelf()) order.push_back(content->GetChild(i)->name());
  // Listed milestones are taken whatever their flag (54).
  EXPECT_EQ(order, (std::vector<std::string>{"AwardItem_52", "AwardItem_51", "AwardItem_53", "AwardItem_54"}));
  Config::ActivityReward::ActivityRewardDic = saved;
  // The limits were added to the shared table one by one, with ids 9051 to 9054, and are taken out
  // the same way.
  for (int32_t id : {51, 52, 53, 54}) Config::GameLimitItem::GameLimitItemConfigDic.Remove(9000 + id);
}

class WorldLevelPageTest : public PanelsTest {
 protected:
  void SetUp() override {
    // Registered ahead of the base set-up, so the test can fetch this controller from the manager
    // later on.
    NDCWorldLevel::Register();
    PanelsTest::SetUp();
  }
};

TEST_F(WorldLevelPageTest, TheWorldLevelButtonWaitsForTheWorldLevelAnswer) {
  WinUserInfo* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  auto* level = NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>();
  ASSERT_NE(level, nullptr);
  // Starts without an answer, whatever the fixture has received so far. A press in this state
  // opens nothing, even a few frames later.
  level->WorldLevelGetInfoResponse.reset();
  info->winBaseInfoPanel->OnLookWorldLevel();
  StepFrames(5);
  EXPECT_EQ(manager().GetWindow("WinWorldGradeTip"), nullptr);
  // An empty answer is enough: the button asks only whether one has arrived, not what it says.
  level->WorldLevelGetInfoResponse = std::make_shared<Pb::WorldLevel_GetInfo_Response>();
  info->winBaseInfoPanel->OnLookWorldLevel();
  EXPECT_TRUE(StepUntil([this] { return manager().GetWindow("WinWorldGradeTip") != nullptr; }, 120));
}

}  // namespace
}  // namespace hudbtest

namespace hudbtest {
namespace {

TEST_F(CardsTest, EveryKindOfFriendCardShowsItsRecordsNameLevelAndCamp) {
  auto camp = std::make_shared<Config::CampBaseData>();
  camp->Camp_id = 2;
  Config::CampBaseData::CampBaseDataConfigDic.Set(2, camp);
  auto entry = std::make_shared<Model::Friend>();
  entry->id = 801;
  entry->name = "Fay";
  entry->lv = 11;
  entry->campid = 2;
  auto chat = std::make_shared<Pb::ChatUserInfo>();
  chat->set_userid(802);
  chat->set_nick("Gus");
  chat->set_lv(12);
  chat->set_campid(2);
  Pb::UserBaseInfo searched;
  searched.set_roleid(803);
  // The search card takes its name from the nick field, whereas the chat card's records in this
  // fixture fill the user name.
  searched.set_nick("Hal");
  searched.set_lv(13);
  struct Case {
    // Goes into the parameter as a plain int, and the record's type has to fit it: a shared Friend
    // for friends and the blacklist, a shared ChatUserInfo for a stranger, and a UserBaseInfo by
    // value for a search result.
    int kind;
    std::any record;
    const char* name;
    int level;
    bool badge;
  };
  const Case cases[] = {{WinPlayerInfo::Friend, entry, "Fay", 11, true},
                        {WinPlayerInfo::BlackList, entry, "Fay", 11, true},
                        {WinPlayerInfo::Stranger, chat, "Gus", 12, true},
                        {WinPlayerInfo::Searched, searched, "Hal", 13, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    manager().CreateWindow("chat_ui", "PlayerInfo", WinPlayerInfo::kClassName)
        ->SetParam(std::any(std::vector<std::any>{c.kind, c.record}))
        .Open();
    auto* card = Started<WinPlayerInfo>(WinPlayerInfo::kClassName);
    ASSERT_NE(card, nullptr);
    engine::SceneObject* root = card->gameObject()->Find("palyerInforoot");
    EXPECT_EQ(TextAt(root, "name"), c.name);
    EXPECT_EQ(TextAt(root, "grid/Level"), std::to_string(c.level));
    EXPECT_EQ(TextAt(root, "lv/Text"), Localization::StrFormat("-300165", c.level));
    // The first three records carry camp 2, for which a row was added above. The searched one has
    // no camp set, so its badge stays hidden.
    EXPECT_EQ(Shown(root, "grid/campicon"), c.badge);
    card->OnClose();
    // All four kinds share one class name; the wait keeps the next case from reading the card of
    // the last.
    ASSERT_TRUE(StepUntil([this] { return manager().GetWindow(WinPlayerInfo::kClassName) == nullptr; }));
  }
}

}  // namespace
}  // namespace hudbtest
