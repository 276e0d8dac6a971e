// [family][windows] The family windows on the sample templates: the list's
// ranking, choice, search, applications and admission; the founding
// checks; the hall's rights by position and its member page; the dialogs;
// the family card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FamilyFixture.h"
#include "actors/HomeWindow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "family/FamilyParts.h"
#include "family/WinFamilyTip.h"
#include "family/WinGuildCreate.h"
#include "family/WinGuildJoin.h"
#include "family/WinGuildMain.h"
#include "family/WinGuildPetGuard.h"
#include "family/WinGuildPlayerInfo.h"
#include "fixtures/gameserver/FamilyScript.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/pet/NDCPet.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "ui/windows/WindowHooks.h"
#include "items/RewardManager.h"
#include "items/WinItemReward.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace familytest {
namespace {

namespace M = PbID::Message;
using fixtures::FamilyScript;

// The HUD as the family windows reach it: by its named call.
class HomeDouble : public MainWin {
 public:
  // The parameter list of each hall opening asked of the HUD, oldest first. It is static because
  // the registry creates the window and tests need no pointer to it; SetUp empties it, as it would
  // otherwise carry over between tests.
  static inline std::vector<std::vector<std::any>> hallOpenings;
  void Awake() override {
    MainWin::Awake();
    // Binds the names to the handlers below, so a window that calls the HUD by name ends up here.
    // The base Awake runs first.
    Receive("OpenGuildMain", &HomeDouble::OpenGuildMain);
    Receive("SendFamilyRequest", &HomeDouble::SendFamilyRequest);
    Receive(HomeWindow::kControlHomeActive, &HomeDouble::ControlHomeActive);
  }
  // Takes the call and does nothing with it, so that windows switching the HUD on or off find a
  // receiver.
  void ControlHomeActive(const HomeWindow::ActiveSwitch&) {}
  void OpenGuildMain(const std::vector<std::any>& parameters) { hallOpenings.push_back(parameters); }
  // Counts the calls that start the HUD's family flow. Static like hallOpenings, and set to zero
  // in SetUp.
  static inline int familyRequests = 0;
  void SendFamilyRequest() { ++familyRequests; }
};

// The get-way window, counting what it was opened for.
class RewardDouble : public MainWin {
 public:
  static inline std::vector<RewardManager::Items> shown;
  // Copies the item list out of the shared parameter, so it can still be compared after the window
  // has gone. The pointer form of any_cast yields null for a parameter of another type, which is
  // then passed over.
  void OnInit(std::any param) override {
    if (const auto* items = std::any_cast<ItemRewardWindow::SharedItems>(&param)) shown.push_back(**items);
  }
};

// Stands in for the get-way window and keeps the ids of its latest opening. A test that wants to
// know whether it was opened has to clear openedFor beforehand, since the ids stay after the
// window closes.
class GetWayDouble : public MainWin {
 public:
  static inline std::vector<int32_t> openedFor;
  void OnInit(std::any param) override {
    if (const auto* ids = std::any_cast<std::vector<int32_t>>(&param)) openedFor = *ids;
  }
};

// Base of the window tests: the family fixture with doubles for the HUD, the get-way window and
// the reward list, plus small constant and level tables. Windows are opened through Open and read
// through paths into their scene objects.
class FamilyWindowsTest : public FamilyFixture {
 protected:
  // Registers the doubles under the class names by which windows are created, so code that opens
  // "WinGetWay" or "WinHome" gets a recorder. The base controllers go in first.
  void RegisterControllers() override {
    FamilyFixture::RegisterControllers();
    engine::ComponentRegistry::Register<GetWayDouble>("WinGetWay");
    engine::ComponentRegistry::Register<HomeDouble>("WinHome");
    engine::ComponentRegistry::Register<RewardDouble>(RewardManager::kWindowClass);
  }
  void OpenHome() {
    // The HUD double borrows the template of the battle prompt: the tests talk to it by named
    // calls and read nothing from its scene, so any template that loads will do.
    manager().CreateWindow(BundlePath::guild_ui, MainWinFile::guildstart, "WinHome")->SetShowCoverBack(false).Open();
    ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinHome") != nullptr; }));
    Step();
  }
  // The family record handed over with the n-th hall opening, which is the fourth parameter. Null
  // when there was no such opening, when it had fewer than four parameters or when the fourth
  // holds another type, so tests assert on it before reading.
  static const Pb::Family_All* HallRecord(size_t n) {
    if (n >= HomeDouble::hallOpenings.size() || HomeDouble::hallOpenings[n].size() < 4) return nullptr;
    return std::any_cast<Pb::Family_All>(&HomeDouble::hallOpenings[n][3]);
  }
  // The recorders are static, so they are emptied before the base fixture starts anything that
  // could write to them. The tables follow after the base, once it is known to have succeeded.
  void SetUp() override {
    GetWayDouble::openedFor.clear();
    RewardDouble::shown.clear();
    HomeDouble::hallOpenings.clear();
    HomeDouble::familyRequests = 0;
    FamilyFixture::SetUp();
    if (HasFatalFailure()) return;
    auto constants = Config::GameConstant::GetItemDefault();
    constants->Family_Icon = {1, 2, 3, 4};
    constants->Establish_Family = {1, 2, 200};  // 200 diamonds
    constants->Family_Cost = 100;
    constants->Family_Des = "-9400110";
    constants->Family_Name_limit = 8;
    constants->FamilyAutomaticRecruitment = {10, 20};
    // Three levels with their member limit and upgrade cost: 500 leads from level 1 to 2 and 1500
    // from 2 to 3. Level 3 is the top, with no row after it, which the upgrade dialog's test
    // relies on.
    for (auto [lv, pop, up] : {std::tuple{1, 20, 500}, std::tuple{2, 30, 1500}, std::tuple{3, 40, 0}}) {
      auto row = std::make_shared<Config::FamilyLvl>();
      row->family_lv = lv;
      row->family_population = pop;
      row->Upgrade = up;
      row->Family_capital = 1000 * lv;
      Config::FamilyLvl::FamilyLvlConfigDic.Set(lv, row);
    }
    // These texts are set to their own ids, so a test can look for a tip by its id without
    // depending on any wording.
    for (const char* id : {"-300502", "-300503", "-1005461", "-1005185", "-300231", "-300236", "-1005186"})
      LocalizationData::LangData.Set(id, id);
    LocalizationData::LangData.Set("-1001514", "N:{0}");
    LocalizationData::LangData.Set("-9400100", "Leader");
  }
  // The launch hook and the level table are static, so they are cleared here even when a test
  // stops at an assertion. The base fixture is taken down last.
  void TearDown() override {
    WindowHooks::fromLaunch = nullptr;
    Config::FamilyLvl::FamilyLvlConfigDic.Clear();
    FamilyFixture::TearDown();
  }

  // Opens a window of the family bundle with its parameter, waits until the manager finds it by
  // class name and steps once so that it has drawn. Null means it never came up. As the lookup
  // goes by name, a test that opens the same class again has to let the earlier window go first.
  MainWin* Open(MainWinFile file, const char* type, std::any param) {
    manager().CreateWindow(BundlePath::guild_ui, file, type)->SetShowCoverBack(false).SetParam(std::move(param)).Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = manager().GetWindow(type)) != nullptr; });
    Step();
    return win;
  }
  // The leading 0 opens the window as the list one applies from; the ranking test passes 1 there,
  // followed by a close chain.
  WinGuildJoin* OpenList(const Pb::Family_List& list) {
    return dynamic_cast<WinGuildJoin*>(Open(MainWinFile::guild_join, "WinGuildJoin", std::vector<std::any>{0, list}));
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  bool Tap(MainWin* win, const char* path) { return win && Tap(win->gameObject()->Find(path)); }
  static std::string TextAt(MainWin* win, const char* path) {
    engine::SceneObject* node = win ? win->gameObject()->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // The list's shown rows, top to bottom.
  static std::vector<engine::SceneObject*> Rows(MainWin* list) {
    // Inactive children are skipped, and the rest are sorted by their height on screen, highest
    // first. Child order is not taken as display order, so an index into the result is a rank: 0
    // is the top row.
    std::vector<engine::SceneObject*> rows;
    engine::SceneObject* content = list->gameObject()->Find("bg/list/Content");
    for (size_t i = 0; content && i < static_cast<size_t>(content->childCount()); ++i)
      if (content->GetChild(i)->activeSelf()) rows.push_back(content->GetChild(i));
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->localPosition().y > b->localPosition().y; });
    return rows;
  }
  static std::string RowName(engine::SceneObject* row) {
    auto* text = row->Find("name")->GetComponent<engine::Text>();
    return text ? text->text() : "";
  }
  // Looks for the exact text among all tips the fixture has gathered, not just the latest one. A
  // tip seen once may therefore still be found later in the same test.
  bool TipShown(const std::string& text) const {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  template <class T>
  std::vector<T> SentAs(PbID::MessageId id) const {
    // Reads the game client's packets of this id back from the server as messages of type T, so
    // tests compare what arrived and not what the client meant to send.
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }
};

TEST_F(FamilyWindowsTest, TheListRanksByCombatChoosesTheFirstAndSearchesByName) {
  WinGuildJoin* list = OpenList(FamilyScript::TwoFamilies());
  ASSERT_NE(list, nullptr);
  auto rows = Rows(list);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(RowName(rows[0]), "灯火");  // 12800 over 5200
  EXPECT_TRUE(rows[0]->Find("first")->activeSelf());
  EXPECT_TRUE(rows[0]->Find("choose")->activeSelf());
  EXPECT_FALSE(rows[1]->Find("choose")->activeSelf());
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyListItemExtGet) == 1; }));
  // No row was tapped: opening the list chooses the top one, and that choice asks for the family's
  // details. The notice awaited next is the server script's answer to it.
  EXPECT_EQ(SentAs<Pb::Family_List_Item_Extend_Request>(M::FamilyListItemExtGet)[0].familyid(), FamilyScript::kFamilyId);
  ASSERT_TRUE(Pump([&] { return TextAt(list, "bg/info/notice") == "N:湖上灯火长明"; }));
  // Any family's details fill the panel, chosen or not.
  Pb::Family_List_Item_Extend other;
  other.set_fid(FamilyScript::kOtherFamilyId);
  other.set_notice("River");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyListItemExtGet, other));
  EXPECT_EQ(TextAt(list, "bg/info/notice"), "N:River");

  auto* input = list->gameObject()->Find("bg/search/input")->GetComponent<engine::InputField>();
  // Setting the text without notifying leaves the list as it is until the search button is tapped.
  // The clearing further down uses SetText instead, because there the change event itself has to
  // bring back the whole list, with no tap.
  input->SetTextWithoutNotify("水");
  ASSERT_TRUE(Tap(list, "bg/search/btn"));
  rows = Rows(list);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(RowName(rows[0]), "水獭");
  input->SetText("");  // clearing restores the whole list
  Step();
  EXPECT_EQ(Rows(list).size(), 2u);
}

// A row's level, members and liveness are shown as the server's list
// change names them, negative ones too.
TEST_F(FamilyWindowsTest, AListRowShowsLevelMembersAndLivenessAsSent) {
  WinGuildJoin* list = OpenList(FamilyScript::TwoFamilies());
  ASSERT_NE(list, nullptr);
  Pb::Family_FamilyList_Change_Notify changed;
  *changed.mutable_familylist() = FamilyScript::TwoFamilies();
  for (auto& item : *changed.mutable_familylist()->mutable_item()) {
    item.set_level(-1);
    item.set_people(-3);
    // The family that led with 12800 now has -12800, so the other one with 5200 must move to the
    // top. This shows that the sign counts in the ranking as well as in the label.
    item.set_combat(item.fid() == FamilyScript::kFamilyId ? -12800 : 5200);
  }
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyFamilyListChangeNotify, changed));
  Step();
  const auto rows = Rows(list);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(RowName(rows[0]), "水獭");  // 5200 over -12800
  for (engine::SceneObject* row : rows) {
    SCOPED_TRACE(RowName(row));
    EXPECT_EQ(row->Find("level")->GetComponent<engine::Text>()->text(), "-1");
    // The second number is the member limit of the row's level. The table has levels 1 to 3, so
    // level -1 finds no limit and 0 is shown after the -3 members.
    EXPECT_EQ(row->Find("people")->GetComponent<engine::Text>()->text(), "-3/0");
  }
  EXPECT_EQ(rows[1]->Find("liveness")->GetComponent<engine::Text>()->text(), "-12800");
}

// Families of equal combat are both listed, in places 1 and 2, whatever the
// order sent.
TEST_F(FamilyWindowsTest, EqualCombatFamiliesTakeTheFirstTwoPlaces) {
  Pb::Family_List list = FamilyScript::TwoFamilies();
  for (auto& item : *list.mutable_item()) item.set_combat(100);
  Pb::Family_List reversed = list;
  // The same two families in the opposite order. With equal combat neither may hide the other, so
  // each order must fill both places with different names.
  std::swap(*reversed.mutable_item(0), *reversed.mutable_item(1));
  for (const auto* sent : {&list, &reversed}) {
    WinGuildJoin* window = OpenList(*sent);
    ASSERT_NE(window, nullptr);
    const auto rows = Rows(window);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(RowName(rows[0]), RowName(rows[1]));
    EXPECT_TRUE(rows[0]->Find("first")->activeSelf());
    EXPECT_TRUE(rows[1]->Find("second")->activeSelf());
    window->Close();
    // The next round opens the same window class, and OpenList finds windows by that name. The
    // steps give the closed one time to go first.
    Step();
    Step();
  }
}

TEST_F(FamilyWindowsTest, AnApplicationStampsItsRowAndApplyAllSendsTheOneKeyForm) {
  WinGuildJoin* list = OpenList(FamilyScript::TwoFamilies());
  ASSERT_NE(list, nullptr);
  // The second row by rank, 水獭 with the lower combat. In the message it is entry 0, so the row
  // index and the entry index differ in the checks below.
  engine::SceneObject* otters = Rows(list)[1];
  ASSERT_TRUE(Tap(otters->Find("apply/btn0")));
  // The rows are fetched again on each try, so the check holds even if the answer redraws the list
  // with other row objects.
  ASSERT_TRUE(Pump([&] { return Rows(list)[1]->Find("apply/btn1")->activeSelf(); }));
  EXPECT_FALSE(Rows(list)[1]->Find("apply/btn0")->activeSelf());
  // The stamp's art comes from the language bundle.
  auto stampArt = [&] {
    auto* image = Rows(list)[1]->Find("apply/btn1")->GetComponent<engine::Image>();
    return image && image->sprite() ? image->sprite()->name() : std::string();
  };
  ASSERT_TRUE(Pump([&] { return stampArt() == "shengqing"; }));
  EXPECT_EQ(list->family_List.item(0).apply(), 1);  // 水獭, first as sent
  // A redraw (as scrolling refills rows) keeps the stamp from the entry.
  list->InitData();
  Step();
  EXPECT_TRUE(Rows(list)[1]->Find("apply/btn1")->activeSelf());

  ASSERT_TRUE(Tap(list, "bg/applyAll"));
  // Two requests in all: the single application from the row and the one for all families.
  ASSERT_TRUE(Pump([&] { return SentAs<Pb::Family_Join_Request>(M::FamilyJoin).size() == 2; }));
  const auto joins = server_->Received(ClientType::Game);
  // The loop leaves the body of the last join request here. The raw bytes are compared because a
  // parsed message would not show whether a field was left out or sent with its default value.
  std::vector<uint8_t> last;
  for (const auto& p : joins)
    if (p.id == PbID::ToUInt(M::FamilyJoin)) last = p.body;
  EXPECT_EQ(last, (std::vector<uint8_t>{0x10, 0x01}));
  EXPECT_TRUE(TipShown("-1005185"));

  list->Close();
  Step();
  Step();
  // With nobody to apply to, the list shows its hint, and the button gives a tip in place of a
  // request. The count of join requests therefore stays at the 2 from before.
  WinGuildJoin* empty = OpenList(Pb::Family_List());
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->gameObject()->Find("bg/Normaltip")->activeSelf());
  ASSERT_TRUE(Tap(empty, "bg/applyAll"));
  EXPECT_TRUE(TipShown("-1005461"));
  Settle();
  EXPECT_EQ(SentAs<Pb::Family_Join_Request>(M::FamilyJoin).size(), 2u);
}

TEST_F(FamilyWindowsTest, FoundingChecksTheNameTheNoticeAndTheCostInOrder) {
  WinGuildJoin* list = OpenList(FamilyScript::TwoFamilies());
  ASSERT_TRUE(Tap(list, "bg/create"));
  MainWin* create = nullptr;
  ASSERT_TRUE(Pump([&] { return (create = manager().GetWindow("WinGuildCreate")) != nullptr; }));
  Step();
  auto* name = create->gameObject()->Find("bg/name")->GetComponent<engine::InputField>();
  auto* notice = create->gameObject()->Find("bg/notice")->GetComponent<engine::InputField>();
  // One attempt at founding: what is typed, the diamonds held, the tip expected (null for none),
  // and whether the get-way window opens or the request goes out.
  struct Case {
    const char* name;
    const char* notice;
    int64_t diamonds;
    const char* tip;
    bool getWay, sent;
  };
  // Each case passes the check at which the one before it stopped. The blank name fails first,
  // then the blank notice, then 199 diamonds against a cost of 200. Exactly 200 is enough, and
  // that request goes out with the outer spaces removed.
  const Case cases[] = {
      {" \u3000 ", "hello", 500, "-300502", false, false},  // a Chinese input's full-width space too
      {"Embers", " ", 500, "-300503", false, false},
      {"Embers", "hello", 199, nullptr, true, false},
      {" Embers ", " hello ", 200, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetWayDouble::openedFor.clear();
    Model::User::Me->Diamond = c.diamonds;
    name->SetTextWithoutNotify(c.name);
    notice->SetTextWithoutNotify(c.notice);
    // Counts are compared with the value before the tap, so each case is judged alone.
    const size_t before = Sent(M::FamilyCreate);
    script_->SetError(PbID::ToUInt(M::FamilyCreate), 220300);  // a refusal keeps the inputs
    ASSERT_TRUE(Tap(create, "bg/create"));
    Settle();
    if (c.tip) { EXPECT_TRUE(TipShown(c.tip)); }
    EXPECT_EQ(!GetWayDouble::openedFor.empty(), c.getWay);
    // The window opens for item 2, the middle value of the founding cost {1, 2, 200} set up above.
    if (c.getWay) { EXPECT_EQ(GetWayDouble::openedFor, std::vector<int32_t>{2}); }
    EXPECT_EQ(Sent(M::FamilyCreate), before + (c.sent ? 1 : 0));
    Settle();
    // The get-way window is closed after each case so that it does not lie over the founding
    // window when the next case taps its button.
    for (auto* w : {"WinGetWay"})
      if (MainWin* open = manager().GetWindow(w)) open->Close();
    Settle();
  }
  // One request over all four cases: the three refused by the window's own checks never reached
  // the server. The badge is 1 although none was chosen.
  const auto sent = SentAs<Pb::Family_Create_Request>(M::FamilyCreate);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].title(), "Embers");
  EXPECT_EQ(sent[0].notice(), "hello");
  EXPECT_EQ(sent[0].icon(), 1);
  // The field keeps the spaces that were cut from the request, which shows that trimming is done
  // on the sent copy and not on the player's input.
  EXPECT_EQ(name->text(), " Embers ");  // refused: the inputs stay
  EXPECT_NE(manager().GetWindow("WinGuildCreate"), nullptr);
}

// The founding window is opened from the list so that both are up when the notice comes. One
// admission must then close both, store the family id and ask the HUD exactly once for the hall,
// with the family's record.
TEST_F(FamilyWindowsTest, AnAdmissionClosesTheListAndTheFoundingWindowInOneDelivery) {
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  WinGuildJoin* list = OpenList(FamilyScript::TwoFamilies());
  ASSERT_TRUE(Tap(list, "bg/create"));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildCreate") != nullptr; }));
  Step();
  Pb::Family_Join_Notify notice;
  notice.set_type(0);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyJoinNotify, notice));
  EXPECT_NE(manager().GetWindow("WinGuildJoin"), nullptr);  // type 0 changes nothing
  notice.set_type(1);
  notice.set_fid(FamilyScript::kFamilyId);
  notice.set_fname("Lanterns");
  *notice.mutable_familyinfo() = FamilyScript::Roster(kA, 5);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyJoinNotify, notice));
  Step();
  EXPECT_EQ(manager().GetWindow("WinGuildJoin"), nullptr);
  EXPECT_EQ(manager().GetWindow("WinGuildCreate"), nullptr);
  EXPECT_EQ(family().FamilyID, FamilyScript::kFamilyId);
  ASSERT_EQ(HomeDouble::hallOpenings.size(), 1u);
  ASSERT_NE(HallRecord(0), nullptr);
  EXPECT_EQ(HallRecord(0)->info().fid(), FamilyScript::kFamilyId);
}

TEST_F(FamilyWindowsTest, TheFoundingAnswerReachesTheFoundingWindowAfterTheListClosedIt) {
  // As in the launched client: closed windows go at the end of the frame.
  WindowHooks::fromLaunch = [] { return true; };
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  WinGuildJoin* list = OpenList(FamilyScript::TwoFamilies());
  ASSERT_TRUE(Tap(list, "bg/create"));
  MainWin* create = nullptr;
  ASSERT_TRUE(Pump([&] { return (create = manager().GetWindow("WinGuildCreate")) != nullptr; }));
  Step();
  // The list hears the answer first and closes its chain, the founding
  // window with it; the founding window, only marked for destruction, still
  // hears the same answer and asks the HUD for the hall.
  Pb::Family_Create_Response answer;
  *answer.mutable_info() = FamilyScript::Roster(kA, 1);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyCreate, answer));
  // Checked before any further step: the request for the hall has to happen during the delivery
  // itself. Exactly one opening also shows that the list and the founding window do not both ask
  // for it.
  ASSERT_EQ(HomeDouble::hallOpenings.size(), 1u);
  ASSERT_NE(HallRecord(0), nullptr);
  EXPECT_EQ(HallRecord(0)->info().fid(), FamilyScript::kFamilyId);
  Step();
  EXPECT_EQ(manager().GetWindow("WinGuildJoin"), nullptr);
  EXPECT_EQ(manager().GetWindow("WinGuildCreate"), nullptr);
  // The delivered roster lists the player at position 1, and the model must have taken that over
  // as the member type.
  EXPECT_EQ(family().m_GuildMemberType, Model::FamilyTab::GuildMemberType::GT_ZZ);
}

TEST_F(FamilyWindowsTest, TheBadgeChooserOfTheFoundingWindowOnlySetsTheNewBadge) {
  WinGuildJoin* list = OpenList(FamilyScript::TwoFamilies());
  ASSERT_TRUE(Tap(list, "bg/create"));
  WinGuildCreate* create = nullptr;
  // The typed pointer is needed because the test reads the window's own fields later. The cast
  // gives null both while the window is missing and if it is of another class, so the wait covers
  // both.
  ASSERT_TRUE(Pump([&] { return (create = dynamic_cast<WinGuildCreate*>(manager().GetWindow("WinGuildCreate"))); }));
  Step();
  ASSERT_TRUE(Tap(create, "bg/icon/btn"));
  MainWin* chooser = nullptr;
  ASSERT_TRUE(Pump([&] { return (chooser = manager().GetWindow("WinGuildChangeIcon")) != nullptr; }));
  Step();
  // The flag stands while the chooser is open and is what makes the second OpenIcons a call
  // without effect. It has to drop again once the chooser closes, or the button would stay dead.
  EXPECT_TRUE(create->IsOpenFamilyOtherPage);
  create->OpenIcons();  // a second tap while it is open opens nothing
  Step();
  // Badge 1 is marked before anything is tapped, in line with the icon of 1 that is sent when a
  // family is founded without choosing.
  EXPECT_TRUE(chooser->gameObject()->Find("bg/list/1/choose")->activeSelf());
  ASSERT_TRUE(Tap(chooser->gameObject()->Find("bg/list/3")));
  ASSERT_TRUE(Tap(chooser, "bg/confirm"));
  Settle();
  // Opened from the founding window, the chooser just hands back the number. There is no family
  // yet whose badge could be changed, so no price box comes up and nothing is sent.
  EXPECT_EQ(create->icon_id, 3);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(create->IsOpenFamilyOtherPage);
  EXPECT_EQ(Sent(M::FamilySetIcon), 0u);
}

// The family battle prompt: without a family its confirm starts the HUD's
// family flow, with one it joins the battle (an empty 2030401); both close.
TEST_F(FamilyWindowsTest, TheBattlePromptJoinsWithAFamilyAndLeadsToTheListWithout) {
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  // Opens the prompt afresh for each of the three rounds. Every round waits for the window to be
  // gone before the next one starts, since the lookup goes by class name.
  auto prompt = [&] {
    manager()
        .CreateWindow(BundlePath::guild_ui, MainWinFile::guildstart, WinGuildStart::kClassName)
        ->SetShowCoverBack(true)
        .Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = manager().GetWindow(WinGuildStart::kClassName)) != nullptr; });
    Step();
    return win;
  };
  // Bound to the member itself and not to a copy of the pointer, so a record put there later is
  // seen as well. It may be null at this point, hence the check before writing and the assertion
  // further down.
  auto& family = Model::User::Me->m_FamilyData;
  // Without a family id the confirm button must take the way to the HUD. The join count of 0 below
  // shows that the battle is left alone in that case.
  if (family) family->FamilyID = 0;
  MainWin* win = prompt();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "bg/confirm"));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildStart::kClassName) == nullptr; }));
  EXPECT_EQ(HomeDouble::familyRequests, 1);
  EXPECT_EQ(Sent(M::FamilyBattleJoin), 0u);
  // Cancel only closes.
  win = prompt();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "bg/cancel"));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildStart::kClassName) == nullptr; }));
  ASSERT_NE(family, nullptr);
  family->FamilyID = FamilyScript::kFamilyId;
  win = prompt();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "bg/confirm"));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBattleJoin) == 1; }));
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::FamilyBattleJoin)) { EXPECT_TRUE(packet.body.empty()); }
  // Still 1 from the first round: with a family the prompt does not go through the HUD.
  EXPECT_EQ(HomeDouble::familyRequests, 1);
  EXPECT_TRUE(Pump([&] { return manager().GetWindow(WinGuildStart::kClassName) == nullptr; }));
}

TEST_F(FamilyWindowsTest, InRankingModeTheOwnFamilyHasItsRowAndAnswersCloseNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  ASSERT_NO_FATAL_FAILURE(Join(5));
  // Stands for the close chain of a hall from which the ranking was opened. The window adds itself
  // on opening, so the size becomes 1, and Invoke at the end closes it through that entry.
  auto chain = std::make_shared<FamilyCloseChain>();
  auto* ranking = dynamic_cast<WinGuildJoin*>(Open(MainWinFile::guild_join, "WinGuildJoin",
                                                   std::vector<std::any>{1, FamilyScript::TwoFamilies(), chain}));
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(TextAt(ranking, "bg/top/title"), "家族排行");
  EXPECT_FALSE(ranking->gameObject()->Find("bg/create")->activeSelf());
  EXPECT_FALSE(ranking->gameObject()->Find("bg/applyAll")->activeSelf());
  // The own family has a row of its own outside the scrolling list. It carries the place reached
  // in the list, here the first, as 12800 beats 5200.
  engine::SceneObject* own = ranking->gameObject()->Find("bg/myself/row");
  ASSERT_TRUE(ranking->gameObject()->Find("bg/myself")->activeSelf());
  EXPECT_EQ(RowName(own), "灯火");
  EXPECT_TRUE(own->Find("first")->activeSelf());
  EXPECT_EQ(chain->size(), 1u);  // on the hall's chain
  // In the other mode such an answer closes the list. An empty one is enough here, because the
  // ranking must not react to it at all.
  Pb::Family_Create_Response created;
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyCreate, created));
  EXPECT_NE(manager().GetWindow("WinGuildJoin"), nullptr);
  // An admission still opens the hall, but the ranking stays.
  Pb::Family_Join_Notify notice;
  notice.set_type(1);
  notice.set_fid(FamilyScript::kFamilyId);
  *notice.mutable_familyinfo() = FamilyScript::Roster(kA, 5);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyJoinNotify, notice));
  Step();
  EXPECT_NE(manager().GetWindow("WinGuildJoin"), nullptr);
  ASSERT_EQ(HomeDouble::hallOpenings.size(), 1u);
  ASSERT_NE(HallRecord(0), nullptr);
  EXPECT_EQ(HallRecord(0)->info().fid(), FamilyScript::kFamilyId);
  chain->Invoke();
  Settle();
  EXPECT_EQ(manager().GetWindow("WinGuildJoin"), nullptr);
}

// Adds a way to open the hall as a member of a given position, on a given page. Joining and
// opening go together because the hall reads the family from the model and from the record passed
// to it.
class HallTest : public FamilyWindowsTest {
 protected:
  // Joins first, so that the model already knows the family and the position when the hall draws.
  // The parameters are the page, the tab within the member page, the jump (0 for none) and the
  // same roster. The check inside is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value.
  WinGuildMain* OpenHall(int32_t position, int32_t page = 0, int32_t tab = 0) {
    EXPECT_NO_FATAL_FAILURE(Join(position));
    return dynamic_cast<WinGuildMain*>(Open(MainWinFile::guild_main, "WinGuildMain",
                                           std::vector<std::any>{page, tab, 0, FamilyScript::Roster(kA, position)}));
  }
  // A boss constants row unlocking the family boss at `level`, for as long
  // as it lives.
  struct BossUnlock {
    // Appends a fresh row; the destructor empties the whole table, not just this row. Two of these
    // alive at once would therefore lose both rows as soon as the first one ends.
    explicit BossUnlock(int32_t level) {
      auto constants = std::make_shared<Config::FamilyActiyBossConstant>();
      constants->unlock_lv = level;
      Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.push_back(constants);
    }
    ~BossUnlock() { Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.clear(); }
  };
};

// The activity page: the boss card's lock below the unlock level (nothing
// sent), the boss request only when unlocked and its answer opening nothing
// unasked; the battle card opens the battle map; the welfare card's
// territory rule.
TEST_F(HallTest, ActivityAndWelfareCardsCheckBeforeTheyAsk) {
  // The test keeps its own pointer to the row in the table, so lowering unlock_lv further down
  // takes effect at once, without registering anything again.
  auto constants = std::make_shared<Config::FamilyActiyBossConstant>();
  constants->unlock_lv = 99;  // above the player's level (12)
  Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.push_back(constants);
  // Empties the table at the end of the test, also when an assertion returns early. A row left
  // behind would lock or unlock the boss for later tests.
  struct Clear {
    ~Clear() { Config::FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic.clear(); }
  } clear;
  WinGuildMain* hall = OpenHall(5, 2);
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->gameObject()->Find("bg/pages/activity/boss/lock")->activeSelf());
  EXPECT_FALSE(hall->gameObject()->Find("bg/pages/activity/boss/open")->activeSelf());
  // Later counts are compared with this one, so requests sent while the hall opened do not matter.
  const size_t bossBefore = Sent(M::FamilyBossActivity);
  hall->SendFamilyBoss();
  Settle();
  EXPECT_EQ(Sent(M::FamilyBossActivity), bossBefore);
  EXPECT_FALSE(hall->IsOpenGuildPetGuard);

  // Now below the player's level of 12, so the same call goes through. It raises the flag at once
  // and sends one request, where before it did neither.
  constants->unlock_lv = 10;
  hall->SendFamilyBoss();
  EXPECT_TRUE(hall->IsOpenGuildPetGuard);
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossActivity) == bossBefore + 1; }));
  Pb::Family_Boss_Response page;
  page.set_bossspecies(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossActivity, page));
  EXPECT_FALSE(hall->IsOpenGuildPetGuard);  // the answer took the flag
  // The answer asked for opens the boss window over the hall.
  MainWin* guard = nullptr;
  ASSERT_TRUE(Pump([&] { return (guard = manager().GetWindow("WinGuildPetGuard")) != nullptr; }));
  // The boss window lies over the hall and would take the taps meant for the cards underneath, so
  // it has to be gone before the battle card is tapped.
  guard->Close();
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildPetGuard") == nullptr; }));

  ASSERT_TRUE(Tap(hall, "bg/pages/activity/battle/info"));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinBattleMap") != nullptr; }));

  // The family task outside the big map and dungeons: a tip, the hall stays.
  hall->OnClickFamilyTask();
  EXPECT_TRUE(TipShown("-300356"));
  EXPECT_NE(manager().GetWindow(WinGuildMain::kClassName), nullptr);

  // Welfare: no territory, a tip and nothing sent; a held city: 2030005.
  hall->ClaimWelfare();
  EXPECT_TRUE(TipShown("-1006054"));
  // One city held by the player's own family is the territory that was missing a moment ago. The
  // claim reads it from the delivered map, so the delivery has to come before the second call.
  Pb::Family_Battle_Map map;
  auto* city = map.add_cities();
  city->set_cityid(1);
  city->set_familyid(FamilyScript::kFamilyId);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleMap, map));
  hall->ClaimWelfare();
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyTakeWelfare) == 1; }));
}

// The welfare's items reach the reward list in the order the server sent
// them, not in the order of their ids.
TEST_F(HallTest, TheWelfareRewardListsItsItemsInTheOrderSent) {
  RewardManager::Register();
  // The reward manager is a component and needs a scene object to live on. The test made this
  // object, so it also destroys it at the end.
  engine::SceneObject* holder = engine::SceneObject::Create("RewardManager");
  holder->AddComponent<RewardManager>();
  // Each rewarded id gets a row in the item table. The order 7, 3, 5 is neither rising nor
  // falling, so a list sorted either way would differ from the one expected.
  for (int32_t id : {7, 3, 5}) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    Config::PropData::PropConfigDic.Set(id, row);
  }
  WinGuildMain* hall = OpenHall(5, 2);
  ASSERT_NE(hall, nullptr);
  Pb::Family_TakeWelfare_Response answer;
  answer.set_hastakewelfare(true);
  for (auto [id, count] : {std::pair{7, 70}, std::pair{3, 30}, std::pair{5, 50}}) {
    auto* item = answer.add_items();
    item->set_key(id);
    item->set_value(count);
  }
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyTakeWelfare, answer));
  // The reward window comes up some frames after the answer. Its double copies the list, which is
  // then compared pair by pair, order included.
  ASSERT_TRUE(Pump([] { return !RewardDouble::shown.empty(); }));
  const RewardManager::Items expected{{7, 70}, {3, 30}, {5, 50}};
  EXPECT_EQ(RewardDouble::shown.front(), expected);
  Config::PropData::PropConfigDic.Clear();
  engine::DestroyImmediate(holder);
}

// The hall's own request keeps its flag until an answer of its kind comes,
// however long that takes: the help answer opens the help window even a
// minute later.
TEST_F(HallTest, AnAnswerTheHallAskedForOpensItsWindowHoweverLateItComes) {
  WinGuildMain* hall = OpenHall(5, 3);
  ASSERT_NE(hall, nullptr);
  const size_t before = Sent(M::FamilyHelpPage);
  hall->SendFamilyHelpRequest();
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyHelpPage) == before + 1; }));
  // Sixty steps of one second on the engine clock. The flag must survive them, as it has no time
  // limit of its own, and it is the answer that lowers it.
  for (int second = 0; second < 60; ++second) Step(1.0);
  EXPECT_TRUE(hall->IsOpenGuildHelpMain);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpPage, Pb::Family_Help_Page_Response()));
  EXPECT_FALSE(hall->IsOpenGuildHelpMain);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildHelpMain") != nullptr; }));
}

// The opening jumps to the boss window ask for the boss record, and its
// answer opens the window: the training page for the training jump, and
// for the feeding jump only while the activity page shows a running
// challenge. The help jumps ask for the help record.
TEST_F(HallTest, TheOpeningJumpsAskAndTheAnswerChoosesTheBossPage) {
  // The player's level is above 10, so the boss is unlocked for the whole test and the opening
  // jump gets as far as sending its request.
  const BossUnlock unlock(10);
  const auto now = static_cast<int64_t>(Qz::Tools::ServerTime());
  struct Case {
    int32_t page, jump;
    bool running;
    WinGuildPetGuard::MenuType shown;
  };
  using G = WinGuildPetGuard::MenuType;
  ASSERT_NO_FATAL_FAILURE(Join(5));
  // Jump 2 leads to the training page even with nothing running. Jump 1 does so just in the third
  // case, opened on page 2 with a running challenge; from page 0 it ends on the guard page,
  // whether or not a challenge runs.
  for (const Case& c : {Case{0, 2, false, G::PRACTICE}, Case{0, 1, false, G::GUARD}, Case{2, 1, true, G::PRACTICE},
                        Case{0, 1, true, G::GUARD}}) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " jump " << c.jump << " running " << c.running);
    const size_t before = Sent(M::FamilyBossActivity);
    auto* hall = dynamic_cast<WinGuildMain*>(Open(MainWinFile::guild_main, "WinGuildMain",
                                                  std::vector<std::any>{c.page, 0, c.jump, FamilyScript::Roster(kA, 5)}));
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->IsOpenGuildPetGuard);
    ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossActivity) >= before + 1; }));
    Pb::Family_Boss_Response page;
    // Status 3 counts as a running challenge and 1 does not. The times below are the same in all
    // cases, from a minute ago to ten minutes ahead, so the status alone makes the difference.
    page.mutable_traininfo()->set_challestatus(c.running ? 3 : 1);
    page.mutable_traininfo()->mutable_timestatus()->set_openiime(now - 60);
    page.mutable_traininfo()->mutable_timestatus()->set_closetime(now + 600);
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossActivity, page));
    WinGuildPetGuard* guard = nullptr;
    ASSERT_TRUE(Pump([&] { return (guard = dynamic_cast<WinGuildPetGuard*>(manager().GetWindow("WinGuildPetGuard"))) != nullptr; }));
    EXPECT_EQ(guard->menu, c.shown);
    // The jump is used up once its window is open, so a later boss answer in the same hall does
    // not jump again.
    EXPECT_EQ(hall->jumpType, WinGuildMain::JumpType::None);
    guard->Close();
    hall->Close();
    // The next case opens a hall of the same class, and Open would find this one if it were still
    // there.
    ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildMain::kClassName) == nullptr; }));
  }
  const size_t helpBefore = Sent(M::FamilyHelpPage);
  auto* hall = dynamic_cast<WinGuildMain*>(
      Open(MainWinFile::guild_main, "WinGuildMain", std::vector<std::any>{3, 0, 4, FamilyScript::Roster(kA, 5)}));
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->IsOpenGuildHelpMain);
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyHelpPage) == helpBefore + 1; }));
}

// Entering the game again forgets what the hall asked for: a help answer
// after that opens nothing.
TEST_F(HallTest, EnteringTheGameAgainDropsTheHallsOpenRequests) {
  WinGuildMain* hall = OpenHall(5, 3);
  ASSERT_NE(hall, nullptr);
  hall->SendFamilyHelpRequest();
  // Makes sure the flag was up before the event. Without this, the checks after it would also pass
  // if the request had never been made.
  ASSERT_TRUE(hall->IsOpenGuildHelpMain);
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_FALSE(hall->IsOpenGuildHelpMain);
  EXPECT_FALSE(hall->IsOpenGuildPetGuard);
  // The same answer opens the help window when the flag is up. Here it comes after the flag was
  // dropped, so after settling there must be no such window.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpPage, Pb::Family_Help_Page_Response()));
  Settle();
  EXPECT_EQ(manager().GetWindow("WinGuildHelpMain"), nullptr);
}

// The boss button's words follow the challenge window each second while the
// activity page shows, and stay as they are on another page.
TEST_F(HallTest, TheBossButtonFollowsTheChallengeEachSecond) {
  const BossUnlock unlock(10);
  WinGuildMain* hall = OpenHall(5, 2);
  ASSERT_NE(hall, nullptr);
  const char* label = "bg/pages/activity/boss/open/btn/Text";
  // Before any boss record is known the button shows its resting text. It serves again below as
  // the text for a challenge that is over.
  EXPECT_EQ(TextAt(hall, label), familyparts::TextOfId("-1005543"));
  const auto now = static_cast<int64_t>(Qz::Tools::ServerTime());
  // Writes the record straight into the model and delivers no packet, so no answer redraws the
  // page. Any change of the button's text must then come from the countdown event that follows.
  auto window = [&](int64_t open, int64_t close) {
    Pb::Family_Boss_Response page;
    page.mutable_traininfo()->set_challestatus(3);
    page.mutable_traininfo()->mutable_timestatus()->set_openiime(open);
    page.mutable_traininfo()->mutable_timestatus()->set_closetime(close);
    family().family_Boss_Response = page;
  };
  window(now - 60, now + 600);
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  EXPECT_EQ(TextAt(hall, label), familyparts::TextOfId("-1005544"));
  // The status still says running, but the window closed a minute ago. The button must go back to
  // its resting text, so the times count as well as the status.
  window(now - 600, now - 60);
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  EXPECT_EQ(TextAt(hall, label), familyparts::TextOfId("-1005543"));
  // Leaves the activity page. The record then shows a running challenge again, yet the text must
  // stay as it was, because the countdown event does not touch the button while another page is
  // chosen.
  hall->Invoke(WinGuildMain::kSetmenuType, 0);
  window(now - 60, now + 600);
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  EXPECT_EQ(TextAt(hall, label), familyparts::TextOfId("-1005543"));
}

// The hall's red points: the activities and welfare menu buttons, the boss
// button and the welfare cards follow their model checks when their events
// fire; a card's dot stays off while only the other card's check holds.
class HallPointsTest : public HallTest {
 protected:
  // Red points need their event names and their manager in place before any window is created, so
  // both are prepared here along with the window classes.
  void RegisterControllers() override {
    HallTest::RegisterControllers();
    GlobalEvent::InitEventStrings();
    RPP::RedPointManager::Register();
  }
  // Reads the dot's own active state and not that of its parents, so a dot on a page that is
  // hidden can still be read. A path without a dot counts as off.
  static bool Dot(MainWin* win, const std::string& path) {
    engine::SceneObject* node = win->gameObject()->Find(path + "/RedPoint");
    return node && node->activeSelf();
  }
  // Changes the page by the hall's named calls: the page number first, then the menu buttons, then
  // the content, which both follow from it. The extra frames let the dots of the new page catch up
  // before a test reads them.
  void Page(WinGuildMain* hall, int page) {
    hall->Invoke(WinGuildMain::kSetmenuType, page);
    hall->Invoke(WinGuildMain::kSetMenuBtn);
    hall->Invoke(WinGuildMain::kInitData, 0);
    StepFrames(45);  // the red points' one-second batch
  }
};

TEST_F(HallPointsTest, TheActivityAndWelfareDotsFollowTheirChecks) {
  const BossUnlock unlock(10);
  using Type = Model::User::RPPData::RPPType;
  auto& dots = Model::User::Me->m_RPPData;
  // All three checks start hidden, so a dot that shows later can be traced to the one change made
  // before it.
  for (Type type : {Type::活动_家族守护_boss普通喂养, Type::活动_家族守护_boss挑战, Type::福利_家族_今日领取福利})
    dots.RPPDic[type] = Model::RPP::State::PS_Hide;
  WinGuildMain* hall = OpenHall(5);
  ASSERT_NE(hall, nullptr);
  StepFrames(45);
  EXPECT_FALSE(Dot(hall, "bg/menu/activity"));
  EXPECT_FALSE(Dot(hall, "bg/menu/welfare"));

  // The model is changed before its event is sent, because the event carries no value: on hearing
  // it, the dots look at the model again.
  dots.RPPDic[Type::活动_家族守护_boss挑战] = Model::RPP::State::PS_Display;
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_活动_家族守护_boss挑战);
  dots.RPPDic[Type::福利_家族_今日领取福利] = Model::RPP::State::PS_Display;
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_福利_今日领取福利);
  StepFrames(45);
  EXPECT_TRUE(Dot(hall, "bg/menu/activity"));
  EXPECT_TRUE(Dot(hall, "bg/menu/welfare"));

  Page(hall, 2);
  EXPECT_TRUE(Dot(hall, "bg/pages/activity/boss/open/btn"));
  Page(hall, 3);
  // Both welfare cards feed the one menu dot, but each has a dot of its own. With just today's
  // welfare open, the help card must stay dark.
  EXPECT_TRUE(Dot(hall, "bg/pages/welfare/today"));
  EXPECT_FALSE(Dot(hall, "bg/pages/welfare/help"));

  // Today's welfare taken, another member's help open: the dots trade places.
  dots.RPPDic[Type::福利_家族_今日领取福利] = Model::RPP::State::PS_Hide;
  // An entry for one other member is enough to raise the help check. The menu dot stays lit
  // throughout, now because of the help card.
  dots.WelfareHelpOtherList[77] = true;
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_福利_今日领取福利);
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_福利_家族帮助_帮助他人);
  StepFrames(45);
  EXPECT_FALSE(Dot(hall, "bg/pages/welfare/today"));
  EXPECT_TRUE(Dot(hall, "bg/pages/welfare/help"));
  EXPECT_TRUE(Dot(hall, "bg/menu/welfare"));

  // Takes back both remaining reasons. Each dot has to go out with its own event, and the menu
  // dots with them once nothing below them is left.
  dots.RPPDic[Type::活动_家族守护_boss挑战] = Model::RPP::State::PS_Hide;
  dots.WelfareHelpOtherList.clear();
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_活动_家族守护_boss挑战);
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_福利_家族帮助_帮助他人);
  StepFrames(45);
  EXPECT_FALSE(Dot(hall, "bg/menu/activity"));
  EXPECT_FALSE(Dot(hall, "bg/pages/activity/boss/open/btn"));
  EXPECT_FALSE(Dot(hall, "bg/menu/welfare"));
  EXPECT_FALSE(Dot(hall, "bg/pages/welfare/help"));
}

TEST_F(HallTest, TheManagementPanelFollowsThePosition) {
  for (int32_t position = 1; position <= 5; ++position) {
    SCOPED_TRACE(position);
    WinGuildMain* hall = OpenHall(position);
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(Tap(hall, "bg/pages/info/manage"));
    engine::SceneObject* panel = hall->gameObject()->Find("bg/pages/info/manage/panel");
    // Positions 1 and 2 may open the panel, and within it position 1 alone sees the button to
    // dissolve the family. Positions 3 to 5 get a tip, and the panel stays shut.
    EXPECT_EQ(panel->activeSelf(), position <= 2);
    if (position <= 2) EXPECT_EQ(panel->Find("dissolve")->activeSelf(), position == 1);
    else EXPECT_TRUE(TipShown("-300231"));
    hall->Close();
    Settle();
  }
}

// The notice and badge answers redraw only their own controls (the name
// keeps the level it was drawn with); the rename and ranking buttons open
// their windows and leave the management panel as it is.
TEST_F(HallTest, TheInformationPageRedrawsOnlyWhatAnAnswerChanged) {
  // Puts the level into the displayed name, so that a redraw of the name would show the level
  // raised below.
  LocalizationData::LangData.Set("-400518", "{0} Lv{1}");
  WinGuildMain* hall = OpenHall(1);
  ASSERT_NE(hall, nullptr);
  const std::string name = TextAt(hall, "bg/pages/info/name");
  ASSERT_NE(name.find("Lv"), std::string::npos);
  // Changes the model without any event. If the notice or badge answer redrew the whole page, the
  // label would pick up the new level and differ from the text saved above.
  family().FamliyLv += 1;  // not yet redrawn
  Pb::Family_Notice_Set_Response notice;
  notice.set_data("Meet at dusk");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilySetNotice, notice));
  EXPECT_EQ(TextAt(hall, "bg/pages/info/notice"), "Meet at dusk");
  Pb::Family_Icon_Set_Response icon;
  icon.set_icon(2);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilySetIcon, icon));
  EXPECT_EQ(TextAt(hall, "bg/pages/info/name"), name);

  engine::SceneObject* panel = hall->gameObject()->Find("bg/pages/info/manage/panel");
  ASSERT_TRUE(Tap(hall, "bg/pages/info/manage"));
  ASSERT_TRUE(panel->activeSelf());
  const std::pair<const char*, const char*> buttons[] = {{"bg/pages/info/rename", "WinGuildNameModify"},
                                                         {"bg/pages/info/rank", "WinGuildJoin"}};
  for (const auto& [button, window] : buttons) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Tap(hall, button));
    MainWin* opened = nullptr;
    // The name is copied into the lambda under its own name, because before C++20 a structured
    // binding cannot be captured directly.
    ASSERT_TRUE(Pump([&, window = window] { return (opened = manager().GetWindow(window)) != nullptr; }));
    // The window opened over the hall must not fold the panel away. The window is then closed so
    // that the next button can be tapped.
    EXPECT_TRUE(panel->activeSelf());
    opened->Close();
    Settle();
  }
}

TEST_F(HallTest, OnlyALeaderAloneSendsTheDissolution) {
  WinGuildMain* hall = OpenHall(1);
  ASSERT_NE(hall, nullptr);
  // The roster still has other members, so the call ends in a tip. The later count of exactly 1
  // confirms that this first attempt sent nothing.
  hall->Dissolve();
  EXPECT_TRUE(TipShown("-300236"));
  // Cuts the model's list down to a single member, which meets the condition. After the answer the
  // hall closes by itself and the family id is back to 0.
  family().FamilyMemberList.resize(1);
  hall->Dissolve();
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyDissolved) == 1; }));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildMain") == nullptr; }));
  EXPECT_EQ(family().FamilyID, 0);
}

TEST_F(HallTest, TheMemberPageOrdersMembersAndNamesTheirState) {
  WinGuildMain* hall = OpenHall(2, 1, 0);
  ASSERT_NE(hall, nullptr);
  // Two members equal in every key but the role id: the larger first.
  Pb::Family_MemberItem_Change_Notify twins;
  // Type 1 adds the members to the family. The twins share position, level and offline time, which
  // leaves the role id to decide between them.
  twins.set_changetype(1);
  for (int64_t id : {9301, 9302}) {
    auto* m = twins.add_memberitems();
    m->set_roleid(id);
    m->set_name("Twin" + std::to_string(id));
    m->set_position(5);
    m->set_level(25);
    m->set_loginouttime(40 * 86400);
  }
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyMemberItemChangeNotify, twins));
  std::vector<int64_t> order;
  for (const auto& m : hall->MemberList) order.push_back(m.roleid());
  // Online first by position (苏星澜 1, me 2, 苏赤烬 3), then by offline time.
  EXPECT_EQ(order, (std::vector<int64_t>{9001, kA, 9003, 9002, 9004, 9005, 9302, 9301}));
  engine::SceneObject* list = hall->gameObject()->Find("bg/pages/team/memberPanel/list");
  // Child 0 of the list is no member row, so there is one child more than members, and member i
  // sits at child i + 1. The other tests that read this list count the same way.
  ASSERT_EQ(list->childCount(), order.size() + 1);
  auto state = [&](size_t i) { return list->GetChild(i + 1)->Find("state")->GetComponent<engine::Text>()->text(); };
  LocalizationData::LangData.Set("-1004877", "on");
  // The hours are cut down and not rounded: 5400 s are one and a half hours, and the text names 1.
  EXPECT_EQ(Model::FamilyTab::GetGuildMemberState(false, 5400, false),
            Localization::StrFormat("-1004879", 1));  // 90 minutes: 1 hour
  // Row 3 is the first offline member, away for 5400 s. The rows follow the order checked above,
  // so row 4 has been away for three days and row 7, the second twin, for 40.
  EXPECT_EQ(state(3), Model::FamilyTab::GetGuildMemberState(false, 5400, false));
  EXPECT_EQ(state(4), Model::FamilyTab::GetGuildMemberState(false, 3 * 86400, false));
  EXPECT_EQ(state(7), Model::FamilyTab::GetGuildMemberState(false, 40 * 86400, false));

  // The online-only filter, then a search.
  auto* online = hall->gameObject()->Find("bg/pages/team/online")->GetComponent<engine::Toggle>();
  online->SetIsOn(true);
  Step();
  // The three online members are the ones at the head of the order above. The filter is taken off
  // again before the search, which would otherwise work on a shortened list.
  EXPECT_EQ(hall->MemberList.size(), 3u);
  online->SetIsOn(false);
  Step();
  hall->gameObject()->Find("bg/pages/team/search/input")->GetComponent<engine::InputField>()->SetTextWithoutNotify("Twin");
  ASSERT_TRUE(Tap(hall, "bg/pages/team/search/btn"));
  EXPECT_EQ(hall->MemberList.size(), 2u);
}

// The own row takes the player's current name into the family's record, so
// a search by that name finds it.
TEST_F(HallTest, TheOwnRowCarriesThePlayersNameIntoTheFamilyRecord) {
  // Changed before the hall opens, so the roster passed in still has the old name. The search can
  // succeed only if drawing the own row has written the new name into the record.
  Model::User::Me->UserName = "Wren";
  WinGuildMain* hall = OpenHall(2, 1, 0);
  ASSERT_NE(hall, nullptr);
  hall->gameObject()
      ->Find("bg/pages/team/search/input")
      ->GetComponent<engine::InputField>()
      ->SetTextWithoutNotify("Wren");
  ASSERT_TRUE(Tap(hall, "bg/pages/team/search/btn"));
  ASSERT_EQ(hall->MemberList.size(), 1u);
  EXPECT_EQ(hall->MemberList[0].roleid(), kA);
  engine::SceneObject* row = hall->gameObject()->Find("bg/pages/team/memberPanel/list")->GetChild(1);
  EXPECT_EQ(row->Find("name")->GetComponent<engine::Text>()->text(), "Wren");
}

// The member rows stay between fills: after a shorter list (rows go from
// the front), a longer one again and a notice changing one member, every row
// shows its own member and its tap opens the card of that member.
TEST_F(HallTest, KeptMemberRowsShowAndOpenTheirOwnMembers) {
  // Position 5 puts the own row in the middle of the others, so it is neither first nor last when
  // rows are shifted and reused.
  WinGuildMain* hall = OpenHall(5, 1, 0);
  ASSERT_NE(hall, nullptr);
  engine::SceneObject* list = hall->gameObject()->Find("bg/pages/team/memberPanel/list");
  auto label = [&](size_t i, const char* part) {
    return list->GetChild(i + 1)->Find(part)->GetComponent<engine::Text>()->text();
  };
  // Compares each row with the member at the same place in the hall's list. The count is checked
  // first, as the loop would otherwise read rows that are not there; a failed assertion leaves
  // just this lambda, and the test goes on.
  auto rowsShowTheList = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(list->childCount(), hall->MemberList.size() + 1);
    for (size_t i = 0; i < hall->MemberList.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(label(i, "name"), hall->MemberList[i].name());
      EXPECT_EQ(label(i, "level"), std::to_string(hall->MemberList[i].level()));
      EXPECT_EQ(label(i, "fund"), std::to_string(hall->MemberList[i].wfund()));
    }
  };
  // Taps row i and returns the role id on the card that opens, or 0 if none does. The card is
  // closed before returning, so the next call cannot pick up the card of an earlier row.
  auto cardOf = [&](size_t i) {
    EXPECT_TRUE(Tap(list->GetChild(i + 1)));
    EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinGuildPlayerInfo") != nullptr; }));
    auto* card = dynamic_cast<WinGuildPlayerInfo*>(manager().GetWindow("WinGuildPlayerInfo"));
    if (!card) return int64_t{0};
    const int64_t shown = card->save_item.roleid();
    card->Close();
    Settle();
    return shown;
  };
  // The full count is the measure for the later steps: fewer with the filter on, the same again
  // with it off, two fewer after the search.
  const size_t all = hall->MemberList.size();
  auto* online = hall->gameObject()->Find("bg/pages/team/online")->GetComponent<engine::Toggle>();
  online->SetIsOn(true);
  Step();
  ASSERT_LT(hall->MemberList.size(), all);
  rowsShowTheList("online only");
  online->SetIsOn(false);
  Step();
  ASSERT_EQ(hall->MemberList.size(), all);
  rowsShowTheList("all again");
  // Two rows fewer: the rows left were drawn at other places before.
  hall->gameObject()
      ->Find("bg/pages/team/search/input")
      ->GetComponent<engine::InputField>()
      ->SetTextWithoutNotify("苏");
  ASSERT_TRUE(Tap(hall, "bg/pages/team/search/btn"));
  ASSERT_EQ(hall->MemberList.size(), all - 2);
  rowsShowTheList("searched");
  // Each remaining row is tapped, which works because the search leaves out the player's own row:
  // a tap on that one gives a tip and no card.
  for (size_t i = 0; i < hall->MemberList.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cardOf(i), hall->MemberList[i].roleid());
  }
  // Tapping the member tab drops the search and lists everyone again.
  ASSERT_TRUE(Tap(hall, "bg/pages/team/tabs/member"));
  ASSERT_EQ(hall->MemberList.size(), all);

  const size_t last = all - 1;
  // The last row is changed and then tapped, so it must not be the player's own, which opens no
  // card.
  ASSERT_NE(hall->MemberList[last].roleid(), kA);
  Pb::Family_MemberItem_Change_Notify notice;
  // Type 3 changes a member already listed. The entry is a copy of the last row with another fund,
  // so the row keeps its place and nothing but its fund label should differ.
  notice.set_changetype(3);
  *notice.add_memberitems() = hall->MemberList[last];
  notice.mutable_memberitems(0)->set_wfund(777);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyMemberItemChangeNotify, notice));
  rowsShowTheList("one member changed");
  EXPECT_EQ(label(last, "fund"), "777");
  EXPECT_EQ(cardOf(last), hall->MemberList[last].roleid());
}

TEST_F(HallTest, AnAppointedRowsCardOpensWithTheNewPosition) {
  WinGuildMain* hall = OpenHall(5, 1, 0);
  ASSERT_NE(hall, nullptr);
  engine::SceneObject* list = hall->gameObject()->Find("bg/pages/team/memberPanel/list");
  // Looks for the first row that is not the player's own, since that row would give a tip when
  // tapped and not the card needed here.
  size_t row = 0;
  while (row < hall->MemberList.size() && hall->MemberList[row].roleid() == kA) ++row;
  ASSERT_LT(row, hall->MemberList.size());
  const int64_t roleId = hall->MemberList[row].roleid();
  // Picks a position that differs from the present one: 3 for a member at 2, and 2 for anyone
  // else. The new title can then not be confused with the old one.
  const int32_t promoted = hall->MemberList[row].position() == 2 ? 3 : 2;
  Pb::Family_Member_Position_Set_Response answer;
  answer.set_roleid(roleId);
  answer.set_position(promoted);
  // The server's answer is delivered with no request before it, so what is tested is the handling
  // of the answer alone: the row's title and the member kept behind the row.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyPositionDeal, answer));
  EXPECT_EQ(list->GetChild(row + 1)->Find("title")->GetComponent<engine::Text>()->text(),
            Model::FamilyTab::GetGuildMemberName(promoted));
  // The same row tapped again, before any redraw, opens the member as appointed.
  ASSERT_TRUE(Tap(list->GetChild(row + 1)));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildPlayerInfo") != nullptr; }));
  auto* card = dynamic_cast<WinGuildPlayerInfo*>(manager().GetWindow("WinGuildPlayerInfo"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->save_item.roleid(), roleId);
  EXPECT_EQ(card->save_item.position(), promoted);
}

TEST_F(HallTest, TheAutomaticAdmissionToggleByPosition) {
  {
    // Position 3 may not change the option. The toggle must be off again after the tap, with a tip
    // and no request.
    WinGuildMain* hall = OpenHall(3, 1, 0);
    ASSERT_NE(hall, nullptr);
    auto* toggle = hall->gameObject()->Find("bg/pages/team/auto")->GetComponent<engine::Toggle>();
    ASSERT_TRUE(Tap(hall, "bg/pages/team/auto"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(TipShown("-1005186"));
    Settle();
    EXPECT_EQ(Sent(M::FamilyOptionChange), 0u);
    hall->Close();
    Settle();
  }
  WinGuildMain* hall = OpenHall(1, 1, 0);
  ASSERT_NE(hall, nullptr);
  auto* toggle = hall->gameObject()->Find("bg/pages/team/auto")->GetComponent<engine::Toggle>();
  ASSERT_TRUE(Tap(hall, "bg/pages/team/auto"));
  MainWin* dialog = nullptr;
  // The toggle alone sends nothing; it opens the dialog that asks for the lowest level. Cancelling
  // there has to put the toggle back, as the family's option never changed.
  ASSERT_TRUE(Pump([&] { return (dialog = manager().GetWindow("WinGuildJoinLvLimit")) != nullptr; }));
  Step();
  auto* input = dialog->gameObject()->Find("bg/input")->GetComponent<engine::InputField>();
  EXPECT_EQ(input->text(), "10");
  ASSERT_TRUE(Tap(dialog, "bg/cancel"));
  Settle();
  EXPECT_FALSE(toggle->isOn());  // back to the family's option
  EXPECT_EQ(Sent(M::FamilyOptionChange), 0u);
  // Not a whole number: logged, sent as level 0, and the dialog closes.
  ASSERT_TRUE(Tap(hall, "bg/pages/team/auto"));
  ASSERT_TRUE(Pump([&] { return (dialog = manager().GetWindow("WinGuildJoinLvLimit")) != nullptr; }));
  Step();
  dialog->gameObject()->Find("bg/input")->GetComponent<engine::InputField>()->SetTextWithoutNotify("1x");
  // Announces the logged error before the tap that causes it, so that the fixture takes it as
  // expected.
  ExpectError("家族自动招募等级不是整数");
  ASSERT_TRUE(Tap(dialog, "bg/ok"));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyOptionChange) == 1; }));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildJoinLvLimit") == nullptr; }));
  // The settings button leads to the same dialog without touching the toggle, which stays on after
  // the first change.
  ASSERT_TRUE(Tap(hall, "bg/pages/team/settings"));
  ASSERT_TRUE(Pump([&] { return (dialog = manager().GetWindow("WinGuildJoinLvLimit")) != nullptr; }));
  Step();
  dialog->gameObject()->Find("bg/input")->GetComponent<engine::InputField>()->SetTextWithoutNotify("20");
  ASSERT_TRUE(Tap(dialog, "bg/ok"));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyOptionChange) == 2; }));
  // Both requests switch the option on. The first carries level 0 from the unreadable "1x", the
  // second the 20 that was typed.
  const auto sent = SentAs<Pb::Family_OptionChange>(M::FamilyOptionChange);
  EXPECT_TRUE(sent[0].isautoagree());
  EXPECT_EQ(sent[0].minagreelv(), 0);
  EXPECT_TRUE(sent[1].isautoagree());
  EXPECT_EQ(sent[1].minagreelv(), 20);
}

TEST_F(HallTest, TheCardOpensDisabledWhenAppliedAndFollowsOnlyItsOwnFamily) {
  // Entry 1 is 灯火, the family whose id the join request must carry below. It is a copy, so the
  // application mark can be set and taken back between the openings.
  Pb::Family_List_Item entry = FamilyScript::TwoFamilies().item(1);
  LocalizationData::LangData.Set("220057", "applied");
  LocalizationData::LangData.Set("220008", "220008");
  entry.set_apply(1);
  MainWin* card = Open(MainWinFile::FamilyTip, "WinFamilyTip", entry);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyListItemExtGet) == 1; }));
  EXPECT_EQ(TextAt(card, "bg/join/Text"), "applied");
  // The button still takes the tap although the family was already applied to. The answer is a tip
  // and no new request.
  ASSERT_TRUE(Tap(card, "bg/join"));
  EXPECT_TRUE(TipShown("220008"));
  card->Close();
  Settle();
  entry.set_apply(0);
  card = Open(MainWinFile::FamilyTip, "WinFamilyTip", entry);
  ASSERT_NE(card, nullptr);
  auto* tip = dynamic_cast<WinFamilyTip*>(card);
  ASSERT_TRUE(Tap(card, "bg/join"));
  // Waits for the answer to the application and not just for its sending: the button goes dead and
  // changes its text once the server has replied.
  ASSERT_TRUE(Pump([&] { return !tip->joinInteractable; }));
  EXPECT_EQ(TextAt(card, "bg/join/Text"), "applied");
  EXPECT_EQ(SentAs<Pb::Family_Join_Request>(M::FamilyJoin).back().fid(), FamilyScript::kFamilyId);
  ASSERT_TRUE(Pump([&] { return TextAt(card, "bg/leader") == "Leader：苏星澜"; }));
  card->Close();
  Settle();
  // Any join answer disables the button, and any family's details are
  // shown, whichever family they belong to.
  card = Open(MainWinFile::FamilyTip, "WinFamilyTip", entry);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(Pump([&] { return TextAt(card, "bg/leader") == "Leader：苏星澜"; }));
  EXPECT_NE(TextAt(card, "bg/join/Text"), "applied");
  Pb::Family_Join_Response other;
  other.set_fid(FamilyScript::kOtherFamilyId);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyJoin, other));
  EXPECT_EQ(TextAt(card, "bg/join/Text"), "applied");
  Pb::Family_List_Item_Extend details;
  details.set_fid(FamilyScript::kOtherFamilyId);
  details.set_leadername("Brisk");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyListItemExtGet, details));
  EXPECT_EQ(TextAt(card, "bg/leader"), "Leader：Brisk");
}

TEST_F(HallTest, TheUpgradeDialogSendsAtAnEqualFundAndShowsOneColumnAtTheTop) {
  WinGuildMain* hall = OpenHall(1);  // level 1, fund 500, the cost 500
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(Tap(hall, "bg/pages/info/manage"));
  ASSERT_TRUE(Tap(hall, "bg/pages/info/manage/panel/upgrade"));
  MainWin* dialog = nullptr;
  ASSERT_TRUE(Pump([&] { return (dialog = manager().GetWindow("WinGuildUpgrade")) != nullptr; }));
  Step();
  ASSERT_TRUE(Tap(dialog, "bg/upgrade"));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildUpgrade") == nullptr; }));
  // A fund equal to the cost is enough: 500 held against the 500 of level 1. The dialog closes
  // itself, and the level is 2 after the answer.
  EXPECT_EQ(Sent(M::FamilyLevelUp), 1u);
  EXPECT_EQ(family().FamliyLv, 2);
  family().FamliyLv = 3;  // the top level: no next row
  // The dialog is opened directly with an empty family record, yet it shows the top level, so it
  // takes the level from the model set just above.
  dialog = Open(MainWinFile::guild_upgrade, "WinGuildUpgrade", std::vector<std::any>{Pb::Family_Info(), hall->chain()});
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->gameObject()->Find("bg/upgrade")->activeSelf());
  EXPECT_FALSE(dialog->gameObject()->Find("bg/rows/level/next")->activeSelf());
  EXPECT_TRUE(dialog->gameObject()->Find("bg/rows/level/now")->activeSelf());
}

TEST_F(HallTest, TheNoticeClosesOnItsAnswerAndTheRenameOnSendingWithTheNameFromTheWholeFamily) {
  LocalizationData::LangData.Set("-300455", "-300455");
  LocalizationData::LangData.Set("-1005019", "-1005019");
  LocalizationData::LangData.Set("-400518", "{0}/{1}");
  Config::GameConstant::GetItemDefault()->FamilyReNameCost = {1, 2, 100};
  // The cost's item is not in this fixture's item table: its picture is
  // drawn as any item's is, which names an unknown id in the log.
  ExpectError("item_config_id 不正确 item_config_id=2");
  // Well above the rename price of 100, so the cost never stands in the way and the name alone
  // decides whether a request goes out.
  Model::User::Me->Diamond = 500;
  WinGuildMain* hall = OpenHall(1);
  ASSERT_NE(hall, nullptr);
  MainWin* notice = Open(MainWinFile::guild_notice_modify, "WinGuildNoticeModify", hall->chain());
  ASSERT_NE(notice, nullptr);
  auto* text = notice->gameObject()->Find("bg/input")->GetComponent<engine::InputField>();
  // A full-width and a plain space: input made of blanks alone counts as empty, brings the tip and
  // leaves the dialog open for the second attempt.
  text->SetTextWithoutNotify("\u3000 ");
  ASSERT_TRUE(Tap(notice, "bg/confirm"));
  EXPECT_TRUE(TipShown("-300455"));
  text->SetTextWithoutNotify("Lamps at dusk");
  ASSERT_TRUE(Tap(notice, "bg/confirm"));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildNoticeModify") == nullptr; }));
  EXPECT_EQ(family().Notice, "Lamps at dusk");
  EXPECT_EQ(TextAt(hall, "bg/pages/info/notice"), "Lamps at dusk");

  // One attempt at renaming, from opening the dialog to settling after the tap. It does not check
  // whether the dialog has closed, since that depends on the name: blanks keep it open, and a real
  // name closes it.
  auto rename = [&](const char* typed) {
    MainWin* dialog = Open(MainWinFile::guild_name_modify, "WinGuildNameModify",
                           std::vector<std::any>{*hall->family_Info, hall->chain()});
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return;
    EXPECT_EQ(dialog->gameObject()->Find("bg/input")->GetComponent<engine::InputField>()->characterLimit(), 5);
    dialog->gameObject()->Find("bg/input")->GetComponent<engine::InputField>()->SetTextWithoutNotify(typed);
    Tap(dialog, "bg/confirm");
    Settle();
  };
  rename("\u3000\u3000");
  EXPECT_TRUE(TipShown("-1005019"));
  EXPECT_EQ(Sent(M::FamilyRename), 0u);
  if (MainWin* open = manager().GetWindow("WinGuildNameModify")) open->Close();
  Settle();
  // The dialog closes on sending; the rename's answer, agreed or refused,
  // is not read: the hall keeps its name until the whole-family notice.
  script_->SetError(PbID::ToUInt(M::FamilyRename), 220140);
  rename(" Owls");
  EXPECT_EQ(manager().GetWindow("WinGuildNameModify"), nullptr);
  EXPECT_EQ(SentAs<Pb::Family_Rename_Req>(M::FamilyRename).back().name(), " Owls");  // as typed
  script_->SetError(PbID::ToUInt(M::FamilyRename), 0);
  // The same name once more, now with the server agreeing. The hall's label must still show the
  // old name, just as after the refusal, because neither answer is read.
  rename(" Owls");
  EXPECT_EQ(Sent(M::FamilyRename), 2u);
  EXPECT_FALSE(TipShown("220140"));
  EXPECT_EQ(TextAt(hall, "bg/pages/info/name"), "灯火/1");
  // The whole-family notice is what brings the new name to the hall. It comes with the leading
  // space as typed, so the label shows it too.
  Pb::Family_All renamed = FamilyScript::Roster(kA, 1);
  renamed.mutable_info()->set_name(" Owls");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyAllNotify, renamed));
  EXPECT_EQ(TextAt(hall, "bg/pages/info/name"), " Owls/1");
}

TEST_F(HallTest, TheMemberCardOffersWhatThePositionAllows) {
  // A pair of positions, the viewer's and the member's, with the buttons expected on the card and
  // the position entries that should be active.
  struct Case {
    int32_t mine, theirs;
    bool appoint, expel;
    std::vector<int32_t> entries;
  };
  // The entries leave out the position the member already has: a leader looking at a member of
  // position 2 is offered 1, 3, 4 and 5. Position 3 may appoint a member of 5 to 4 and nothing
  // else, and cannot expel.
  const Case cases[] = {
      {1, 2, true, true, {1, 3, 4, 5}},
      {2, 2, false, true, {3, 4, 5}},
      {3, 5, true, false, {4}},
      {4, 5, false, false, {}},
      {5, 4, false, false, {}},
  };
  AllowError("assetName is null");  // the head is drawn for members without portrait or border too
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mine << " on " << c.theirs);
    ASSERT_NO_FATAL_FAILURE(Join(c.mine));
    Pb::Family_Member_list_Item member;
    member.set_roleid(9004);
    member.set_name("Dune");
    member.set_position(c.theirs);
    MainWin* card = Open(MainWinFile::guild_player_info, "WinGuildPlayerInfo", std::vector<std::any>{member});
    ASSERT_NE(card, nullptr);
    engine::SceneObject* root = card->gameObject();
    EXPECT_EQ(root->Find("bg/btns/appoint")->activeSelf(), c.appoint);
    EXPECT_EQ(root->Find("bg/btns/expel")->activeSelf(), c.expel);
    // The entries are compared for viewers of position 1 to 3. For 4 and 5 the hidden appoint
    // button is all that is checked.
    if (c.mine <= 3) {
      std::vector<int32_t> shown;
      for (int32_t k = 1; k <= 5; ++k)
        if (root->Find("bg/positions/" + std::to_string(k))->activeSelf()) shown.push_back(k);
      EXPECT_EQ(shown, c.entries);
    }
    card->Close();
    Settle();
  }
  // Cancelling the expel box sends nothing; OK sends position 6.
  ASSERT_NO_FATAL_FAILURE(Join(1));
  Pb::Family_Member_list_Item member;
  member.set_roleid(9004);
  member.set_position(4);
  // Only the entries the title list reaches take a title.
  auto& titles = Config::GameConstant::GetItemDefault()->Family_Name;
  const auto allTitles = titles;
  titles = {allTitles[0], allTitles[1], allTitles[2]};
  MainWin* shortList = Open(MainWinFile::guild_player_info, "WinGuildPlayerInfo", std::vector<std::any>{member});
  ASSERT_NE(shortList, nullptr);
  // Position 3 reads the third title, at index 2. The list ends there, so position 4 has nothing
  // to read and its text stays empty.
  EXPECT_EQ(TextAt(shortList, "bg/positions/3/Text"), titles[2]);
  EXPECT_EQ(TextAt(shortList, "bg/positions/4/Text"), "");
  titles = allTitles;
  shortList->Close();
  Settle();
  // Cancel comes first and OK second, both on the same member. The card closes in both rounds as
  // soon as expel is tapped, leaving just the box to answer.
  for (int button : {MessageBox::IDCANCEL, MessageBox::IDOK}) {
    MainWin* card = Open(MainWinFile::guild_player_info, "WinGuildPlayerInfo", std::vector<std::any>{member});
    ASSERT_TRUE(Tap(card, "bg/btns/expel"));
    Settle();
    EXPECT_EQ(manager().GetWindow("WinGuildPlayerInfo"), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_TRUE(Tap(Boxes()[0]->gameObject()->Find(button == MessageBox::IDOK ? "group/btn_ok" : "group/btn_cancel")));
    Settle();
  }
  const auto sent = SentAs<Pb::Family_Member_Position_Set_Request>(M::FamilyPositionDeal);
  // One request from two rounds shows that the cancelled one sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].position(), 6);
}

TEST_F(HallTest, BeingPutOutWhileADialogIsOpenClosesTheDialogAndTheHallOnOk) {
  WinGuildMain* hall = OpenHall(2);
  ASSERT_NE(hall, nullptr);
  // The dialog joins the hall's close chain on opening. That chain is how the hall, when it
  // closes, takes the dialog along.
  ASSERT_NE(Open(MainWinFile::guild_upgrade, "WinGuildUpgrade", std::vector<std::any>{*hall->family_Info, hall->chain()}),
            nullptr);
  Pb::Family_Out_Notify notice;
  notice.set_result(1);
  notice.set_dealname("Astra");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyOutNotify, notice));
  ASSERT_EQ(Boxes().size(), 1u);
  // The notice alone closes nothing: both windows wait under the box until the player has tapped
  // OK.
  EXPECT_NE(manager().GetWindow("WinGuildUpgrade"), nullptr);
  ASSERT_TRUE(Tap(Boxes()[0]->gameObject()->Find("group/btn_ok")));
  Settle();
  EXPECT_EQ(manager().GetWindow("WinGuildUpgrade"), nullptr);
  EXPECT_EQ(manager().GetWindow("WinGuildMain"), nullptr);
}

TEST_F(HallTest, TheBadgeChooserMarksTheFirstBadgeAndAnUnchangedChoiceStillCosts) {
  WinGuildMain* hall = OpenHall(1);  // badge 2
  ASSERT_NE(hall, nullptr);
  auto openChooser = [&] {
    return Open(MainWinFile::guild_change_icon, "WinGuildChangeIcon", hall->chain());
  };
  MainWin* chooser = openChooser();
  ASSERT_NE(chooser, nullptr);
  // Cells start at child 1 here as well, and each is named after its badge. The family wears badge
  // 2, yet the mark is on the first cell.
  engine::SceneObject* first = chooser->gameObject()->Find("bg/list")->GetChild(1);
  EXPECT_EQ(first->name(), "1");
  EXPECT_TRUE(first->Find("choose")->activeSelf());
  EXPECT_FALSE(chooser->gameObject()->Find("bg/list/2/choose")->activeSelf());
  // Confirming the first badge unchanged still asks for the price.
  Model::User::Me->Diamond = 500;
  ASSERT_TRUE(Tap(chooser, "bg/confirm"));
  Settle();
  ASSERT_EQ(Boxes().size(), 1u);
  ASSERT_TRUE(Tap(Boxes()[0]->gameObject()->Find("group/btn_ok")));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilySetIcon) == 1; }));
  EXPECT_EQ(SentAs<Pb::Family_Icon_Set_Request>(M::FamilySetIcon).back().icon(), 1);
  Settle();
  // First too few diamonds, then enough, for the same badge 4. The price box comes up in both
  // rounds and the funds are checked after its OK: 50 is below 100 and sends nothing, 500 sends
  // the request.
  for (int64_t diamonds : {50, 500}) {
    SCOPED_TRACE(diamonds);
    Model::User::Me->Diamond = diamonds;
    chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(Tap(chooser->gameObject()->Find("bg/list/4")));
    ASSERT_TRUE(Tap(chooser, "bg/confirm"));
    Settle();
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_TRUE(Tap(Boxes()[0]->gameObject()->Find("group/btn_ok")));
    Settle();
    if (diamonds < 100) {
      // The diamond shortage box instead of the request.
      EXPECT_EQ(Sent(M::FamilySetIcon), 1u);
      // The shortage box is dismissed so that the next round again finds exactly one box.
      for (MessageBox* box : Boxes()) box->OnClickCancel();
      Settle();
    }
  }
  ASSERT_TRUE(Pump([&] { return family().FamilyImage == 4; }));
  EXPECT_EQ(SentAs<Pb::Family_Icon_Set_Request>(M::FamilySetIcon).back().icon(), 4);
}

// With no badge in the table the chooser has no cells; its confirm logs
// the choice error, sends nothing and closes.
TEST_F(HallTest, TheBadgeChooserWithoutBadgesLogsTheChoiceOnConfirm) {
  WinGuildMain* hall = OpenHall(1);
  ASSERT_NE(hall, nullptr);
  // The hall is already open, so the empty badge list is met by the chooser alone.
  Config::GameConstant::GetItemDefault()->Family_Icon = {};
  MainWin* chooser = Open(MainWinFile::guild_change_icon, "WinGuildChangeIcon", hall->chain());
  ASSERT_NE(chooser, nullptr);
  ExpectError("选择会标出错");
  ASSERT_TRUE(Tap(chooser, "bg/confirm"));
  Settle();
  EXPECT_EQ(manager().GetWindow("WinGuildChangeIcon"), nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Sent(M::FamilySetIcon), 0u);
}

TEST_F(HallTest, RowsOpenTheCardAndApplicationsAreDealtOnTheirRows) {
  LocalizationData::LangData.Set("-300239", "-300239");
  WinGuildMain* hall = OpenHall(5, 1, 0);
  ASSERT_NE(hall, nullptr);
  engine::SceneObject* list = hall->gameObject()->Find("bg/pages/team/memberPanel/list");
  ASSERT_GT(list->childCount(), 3u);
  // Rows in order: 苏星澜, 苏赤烬, me (position 5), 苏清溪, ...; the own row tips.
  size_t own = 0;
  for (size_t i = 0; i < hall->MemberList.size(); ++i)
    if (hall->MemberList[i].roleid() == kA) own = i;
  ASSERT_TRUE(Tap(list->GetChild(own + 1)));
  EXPECT_TRUE(TipShown("-300239"));
  EXPECT_EQ(manager().GetWindow("WinGuildPlayerInfo"), nullptr);
  ASSERT_TRUE(Tap(list->GetChild(1)));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGuildPlayerInfo") != nullptr; }));
  manager().GetWindow("WinGuildPlayerInfo")->Close();
  Settle();
  // A member of position 5 sees the applications too; the server decides.
  ASSERT_NO_FATAL_FAILURE(Join(1));
  // Switches to the applications without a tap: the tab is set on the window, and InitData then
  // draws the panel for it.
  hall->memberMenuType = WinGuildMain::MemberMenuType::JOIN;
  hall->InitData(false);
  Step();
  engine::SceneObject* applications = hall->gameObject()->Find("bg/pages/team/joinPanel/list");
  // Two applicants, plus the child at index 0 that is no row.
  ASSERT_EQ(applications->childCount(), 3u);
  // The server refuses the first deal. Its code appears as a tip, and both applicants stay, which
  // is why the second one is still found at child 2.
  script_->SetError(PbID::ToUInt(M::FamilyApplyDeal), 220150);
  ASSERT_TRUE(Tap(applications->GetChild(1)->Find("accept")));
  ASSERT_TRUE(Pump([&] { return TipShown("220150"); }));
  EXPECT_EQ(family().Applys.size(), 2u);
  EXPECT_EQ(applications->childCount(), 3u);
  ASSERT_TRUE(Tap(applications->GetChild(2)->Find("refuse")));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyApplyDeal) == 2; }));
  // The deal value tells the two buttons apart: 1 for accept and 2 for refuse.
  const auto deals = SentAs<Pb::Family_Apply_Deal_Request>(M::FamilyApplyDeal);
  EXPECT_EQ(deals[0].roleid(), 9101);  // online first
  EXPECT_EQ(deals[0].deal(), 1);
  EXPECT_EQ(deals[1].roleid(), 9102);
  EXPECT_EQ(deals[1].deal(), 2);
}

TEST_F(HallTest, PagesAndJumpsFromALinkStayInsideTheirEnumerations) {
  ASSERT_NO_FATAL_FAILURE(Join(2));
  engine::SceneObject* world = engine::SceneObject::Create("MainCamera");
  auto* camera = world->AddComponent<engine::Camera>();
  camera->SetEnabled(false);  // enabled for the capture only
  // Gives the windows a camera to take the backdrop from. Without this hook there would be no
  // world camera to capture.
  WindowHooks::worldCamera = [camera] { return camera; };
  // Clears the hook before destroying the camera's object, so the hook never hands out a destroyed
  // camera. As a destructor it also runs when an assertion ends the test early.
  struct Restore {
    engine::SceneObject* world;
    ~Restore() {
      WindowHooks::worldCamera = nullptr;
      engine::DestroyImmediate(world);
    }
  } restore{world};
  // Another player's chat link may carry any numbers.
  auto* hall = dynamic_cast<WinGuildMain*>(Open(MainWinFile::guild_main, "WinGuildMain",
                                                std::vector<std::any>{7, 9, 99, FamilyScript::Roster(kA, 2)}));
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->menuType, WinGuildMain::MenuType::INFO);
  EXPECT_EQ(hall->memberMenuType, WinGuildMain::MemberMenuType::MEMBER);
  EXPECT_EQ(hall->jumpType, WinGuildMain::JumpType::None);
  EXPECT_TRUE(hall->gameObject()->Find("bg/pages/info")->activeSelf());
  // The backdrop holds the screen as it was when the hall opened.
  EXPECT_NE(hall->gameObject()->Find("bg")->GetComponent<engine::Image>()->sprite(), nullptr);
  // The jump table's follow-up calls, by name.
  for (const auto& [page, shown] : std::vector<std::pair<int, const char*>>{{1, "bg/pages/team"}, {-3, "bg/pages/info"}}) {
    hall->Invoke(WinGuildMain::kSetmenuType, page);
    hall->Invoke(WinGuildMain::kSetMenuBtn);
    hall->Invoke(WinGuildMain::kInitData, 0);
    Step();
    EXPECT_TRUE(hall->gameObject()->Find(shown)->activeSelf()) << page;
  }
  EXPECT_TRUE(hall->gameObject()->Find("bg/menu/info/yes")->activeSelf());
}

// The hall's click kinds: the menu buttons are tabs, the close button a
// close; every other control of the pages and the dialogs takes no kind and
// so makes no click sound of its own.
TEST_F(HallTest, TheMenusAreTabsTheCloseClosesAndTheOtherControlsTakeNoKind) {
  using Kind = UIPointerEventTrigger::UIType;
  WinGuildMain* hall = OpenHall(1);
  ASSERT_NE(hall, nullptr);
  // Shows every page once so that the controls on each have been set up before their kinds are
  // read. It ends on page 0, where the manage button tapped further down can be seen.
  for (int page : {1, 2, 3, 0}) {
    hall->menuType = static_cast<WinGuildMain::MenuType>(page);
    hall->SetMenuBtn();
    hall->InitData(false);
  }
  Step();
  const std::pair<const char*, Kind> cases[] = {
      {"bg/menu/info", Kind::Tab},
      {"bg/menu/team", Kind::Tab},
      {"bg/menu/welfare", Kind::Tab},
      {"bg/top/close", Kind::UICloseButton},
      {"bg/top/rule", Kind::Other},
      {"bg/contribution", Kind::Other},
      {"bg/pages/info/manage", Kind::Other},
      {"bg/pages/info/manage/panel/upgrade", Kind::Other},
      {"bg/pages/info/rename", Kind::Other},
      {"bg/pages/info/rank", Kind::Other},
      {"bg/pages/team/leave", Kind::Other},
      {"bg/pages/activity/battle/join", Kind::Other},
      {"bg/pages/activity/task/go", Kind::Other},
      {"bg/pages/welfare/today", Kind::Other},
  };
  // The whole list of kinds is compared, so a control that was wired twice would fail even if both
  // kinds were right.
  for (const auto& [path, kind] : cases)
    EXPECT_EQ(engine::testing::ClickKinds(hall->gameObject()->Find(path)), std::vector<Kind>{kind}) << path;
  ASSERT_TRUE(Tap(hall, "bg/pages/info/manage"));
  ASSERT_TRUE(Tap(hall, "bg/pages/info/manage/panel/upgrade"));
  MainWin* upgrade = nullptr;
  ASSERT_TRUE(Pump([&] { return (upgrade = manager().GetWindow("WinGuildUpgrade")) != nullptr; }));
  Step();
  // The dialog's own close button is of no special kind, unlike the one of the hall above.
  for (const char* path : {"bg/upgrade", "bg/close"})
    EXPECT_EQ(engine::testing::ClickKinds(upgrade->gameObject()->Find(path)), std::vector<Kind>{Kind::Other}) << path;
}

}  // namespace
}  // namespace familytest
