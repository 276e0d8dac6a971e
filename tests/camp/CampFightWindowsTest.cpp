// The camp battle's windows on the sample's "camp_ui" templates and camp
// battle tables, role A a member of camp 2 against the fake game server's
// camp battle script, registered as the app registers them: the advert's
// dates, the call to arms' camp name, the assault's destination, and the
// result window's titles.
#include <gtest/gtest.h>

#include <any>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "RoleFixture.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "family/FamilyParts.h"
#include "camp/RegisterCampFight.h"
#include "camp/WinCampFightEntry.h"
#include "camp/WinCampFightInfo.h"
#include "engine/render/RegisterRenderTypes.h"
#include "camp/WinCampResult.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampBattleScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "net/NetDataControllerManager.h"
#include "protocol/camp/NDCCampFight.h"
#include "protocol/camp/camp_battle.pb.h"
#include "protocol/ids/CampIds.h"
#include "support/WindowProbes.h"
#include "tables/ActivityTables.h"
#include "tables/BundleTableSource.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

// Logs role A in as a member of camp 2 and opens the battle's windows through WindowManager, then
// reads their scene nodes by path. A test first puts its data where the window will look, either
// in the shared NDCCampFight controller or in the script that answers for the server, and only
// then opens the window. Windows, copied rows and sprites arrive over several frames, so a test
// pumps until the node it needs is there. The date, camp name and destination tests call static
// methods and open no window.
class CampFightWindowsTest : public socialroles::RoleFixture {
 protected:
  void RegisterControllers() override { CampFightWindows::Register(); }
  // The script is built on the fixture's server and exists only between this hook and DropScripts,
  // so tests may use script_ but SetUp and TearDown must not assume it.
  void MakeScripts() override { script_ = std::make_unique<fixtures::CampBattleScript>(*server_); }
  void DropScripts() override { script_.reset(); }
  void SetUp() override {
    RoleFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // steps below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    NetDataControllerManager::Singleton().InitModels();
    Step();
    // The source has to be in place before the first Load, which takes its rows from it.
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle("json")));
    Config::ConfigManager::Load<Config::CampBattleStrongHold>(false);
    Config::ConfigManager::Load<Config::CampBattleConstant>(false);
    Config::ConfigManager::Load<Config::CampBaseData>(false);
    AllowError("没有找到Bundle");  // sprites the sample lacks
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    *user.mutable_campdata() = fixtures::CampScript::Member(2, 0, 300);
    // The camp record has to be in the user before he enters, as the tests rely on his camp being
    // 2 from the start. The macro turns a fatal failure inside EnterAs into a return from here.
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
  }
  // The tables are cleared last, so whatever the base teardown still runs can read its rows.
  // ConfigManager is global, so rows left in it would reach the next test.
  void TearDown() override {
    RoleFixture::TearDown();
    Config::ConfigManager::Clear();
  }
  static NDCCampFight* fight() { return NDCCampFight::Instance(); }
  // Opens the result window on one of its pages. The mode travels as int32_t because std::any
  // gives a value back only under the exact type stored, so passing the enum itself would be a
  // different type.
  WinCampResult* OpenResult(WinCampResult::CampRankType mode) {
    WindowManager::Instance()
        ->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightResult, WinCampResult::kClassName)
        ->SetParam(std::any(static_cast<int32_t>(mode)))
        .Open();
    WinCampResult* window = nullptr;
    // Pump's result is dropped: if the window never comes, the pointer stays null and the caller's
    // ASSERT_NE reports it.
    Pump([&] { return (window = WindowManager::Instance()->GetWindow<WinCampResult>()) != nullptr; });
    StepFrames(2);
    return window;
  }
  // Reads the node's own flag, not its parents', and counts a missing node as hidden.
  static bool Shown(engine::SceneObject* node) { return node && node->activeSelf(); }

  std::unique_ptr<fixtures::CampBattleScript> script_;
};

TEST_F(CampFightWindowsTest, TheAdvertCountsItsDatesFromTheServersOpeningWithoutLeadingZeros) {
  std::tm opened{};
  // tm_year counts from 1900 and tm_mon from 0, so these fields make 1 March 2024, 10:00 local
  // time.
  opened.tm_year = 2024 - 1900;
  opened.tm_mon = 2;
  opened.tm_mday = 1;
  opened.tm_hour = 10;
  // A negative value lets mktime work out whether summer time applies on that date.
  opened.tm_isdst = -1;
  const int64_t unix = static_cast<int64_t>(std::mktime(&opened));
  // 86400 seconds are one day, so 1 March becomes 2 March, and twice that gives 3 March. Month and
  // day are unpadded: "2024.3.2", not "2024.03.02". Starting at ten in the morning keeps an hour's
  // shift from changing the date.
  EXPECT_EQ(WinCampBattleAd::GetTime(unix + 86400), "2024.3.2");
  EXPECT_EQ(WinCampBattleAd::GetTime(unix + 172800), "2024.3.3");
}

TEST_F(CampFightWindowsTest, TheCallToArmsNamesTheCampInItsColourAndNoOtherCamp) {
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this colour tag. The name after it is not compared.
  EXPECT_EQ(WinCampFightStart::CampName(1).rfind("<color=#FF5500>", 0), 0u);
  EXPECT_EQ(WinCampFightStart::CampName(3).rfind("<color=#FFE240>", 0), 0u);
  // 0 and 4 lie just outside the camps 1 to 3 on either side, and both give an empty text.
  EXPECT_EQ(WinCampFightStart::CampName(0), "");
  EXPECT_EQ(WinCampFightStart::CampName(4), "");
}

TEST_F(CampFightWindowsTest, AnAssaultGoesToTheLowestStrongholdItsCampStillHolds) {
  // Camp 2's strongholds: 201 (priority 1), 202 (2), 203 (the boss, 3).
  const auto at = [](int32_t hold) {
    Config::Ptr<Config::CampBattleStrongHold> row;
    Config::CampBattleStrongHold::CampBattleStrongConfigDic.TryGetValue(hold, row);
    // Index 2 is the position's z, the coordinate compared with the point below.
    return row->position[2];
  };
  struct Case {
    const char* name;
    std::map<int32_t, int32_t> owners;
    int32_t target;  // 0: nothing left
  };
  // Each map goes from stronghold to owning camp, seen from camp 2. In the third case 201 has no
  // entry at all and is passed over like a lost one, so the target is 202; in the fourth 201 and
  // 202 belong to others and only 203 is left.
  const Case cases[] = {
      {"all held", {{201, 2}, {202, 2}, {203, 2}}, 201},
      {"the first taken", {{201, 1}, {202, 2}, {203, 2}}, 202},
      {"an unowned one counts as fallen", {{202, 2}}, 202},
      {"only the boss", {{201, 1}, {202, 3}, {203, 2}}, 203},
      {"all fallen", {{201, 1}, {202, 1}, {203, 3}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole map is replaced, so no owner from the previous case remains.
    fight()->holdBelongDic = c.owners;
    const auto point = WinCampFightInfo::NextStronghold(fight(), 2);
    if (c.target == 0) {
      // With nothing left the optional is empty, and the case ends here because there is no point
      // to read.
      EXPECT_FALSE(point.has_value());
      continue;
    }
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->z, at(c.target));
  }
  EXPECT_EQ(WinCampFightInfo::CampBase(2)->x, 0.f);
  // A camp number without a base gives an empty optional, not a point at the origin.
  EXPECT_FALSE(WinCampFightInfo::CampBase(4).has_value());
}

TEST_F(CampFightWindowsTest, TheResultShowsDrawOrDefeatAndMarksTheCamps) {
  struct Case {
    const char* name;
    std::map<int32_t, int32_t> ranks;
    const char* title;
    // Both arrays are indexed by camp number minus one.
    bool wins[3];
    bool loses[3];
  };
  // Ranks go from camp to place. When all three share place 2 nobody gets the win mark, all get
  // the lose mark and the title is the draw's. With camp 1 first, the member's camp 2 is beaten
  // and the defeat title shows. Empty ranks also give the defeat title, but no marks.
  const Case cases[] = {
      {"a draw", {{1, 2}, {2, 2}, {3, 2}}, "zhenyingz_pj", {false, false, false}, {true, true, true}},
      {"another camp won", {{1, 1}, {2, 2}, {3, 3}}, "zhenyingz_sb", {true, false, false}, {false, true, true}},
      {"no ranks", {}, "zhenyingz_sb", {false, false, false}, {false, false, false}},
  };
  // A beaten camp's state marks nothing here: only the ranks (and the
  // progress answer) do, so with no ranks every mark stays as laid out.
  Pb::campBattleCampData beaten;
  beaten.set_campid(2);
  beaten.set_isbeated(true);
  // Set once before the loop, so camp 2 counts as beaten in all three cases, the one without ranks
  // included.
  fight()->campStateDic.insert_or_assign(2, NDCCampFight::CampState(beaten));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ranks have to be in the controller before the window opens and draws its marks.
    fight()->campRank = c.ranks;
    WindowManager::Instance()
        ->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightResult, WinCampResult::kClassName)
        ->SetParam(std::any(static_cast<int32_t>(WinCampResult::CampRankType::Result)))
        .Open();
    // The title is there as the result panel shows: loaded at once.
    WinCampResult* window = nullptr;
    // Waits for the result panel and not just for the window, since the title is read straight
    // afterwards. The assertion also guarantees that window is not null below.
    ASSERT_TRUE(Pump([&] {
      window = WindowManager::Instance()->GetWindow<WinCampResult>();
      return window && Shown(window->gameObject()->Find("BG/Result"));
    }));
    engine::SceneObject* root = window->gameObject();
    auto* title = root->Find("BG/Result/Title")->GetComponent<engine::Image>();
    EXPECT_TRUE(title->sprite() && title->sprite()->name() == c.title);
    for (int camp = 1; camp <= 3; ++camp) {
      engine::SceneObject* tab = root->Find("BG/Left/" + std::to_string(camp));
      EXPECT_EQ(Shown(tab->Find("Win")), c.wins[camp - 1]) << "camp " << camp;
      EXPECT_EQ(Shown(tab->Find("Lose")), c.loses[camp - 1]) << "camp " << camp;
    }
    window->Close();
    // The next case opens the same window class, so this waits until the manager has let go of the
    // old one; otherwise GetWindow could return it with the previous ranks.
    Pump([] { return WindowManager::Instance()->GetWindow<WinCampResult>() == nullptr; });
  }
}

// The sign-up shows a copy of the reward cell per reward of the battle's
// activity, named by the item and showing its icon; the cell it copies
// stays hidden.
TEST_F(CampFightWindowsTest, TheSignUpShowsAShownCopyPerRewardWithTheItemsIcon) {
  // The sign-up needs two tables SetUp does not load: the activity's row lists the rewards, and
  // the item table is for the items they name. Both come before the window opens.
  Config::ConfigManager::Load<Config::ActivityOverview>(false);
  Config::ConfigManager::Load<Config::PropData>(false);
  WindowManager::Instance()
      ->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightJoin, WinCampFightJoin::kClassName)
      ->Open();
  WinCampFightJoin* window = nullptr;
  Pump([&] { return (window = WindowManager::Instance()->GetWindow<WinCampFightJoin>()) != nullptr; });
  ASSERT_NE(window, nullptr);
  engine::SceneObject* rewards = window->gameObject()->Find("bg/bottom/Rewards");
  ASSERT_NE(rewards, nullptr);
  const auto row = Config::ActivityOverview::GetItem(WinCampBattleAd::kActivityRow);
  ASSERT_TRUE(row && !row->reward_Show.empty());
  // One copy per reward plus the template cell, so two rewards would make three children.
  ASSERT_TRUE(Pump([&] { return rewards->childCount() == static_cast<int>(row->reward_Show.size()) + 1; }));
  EXPECT_FALSE(Shown(rewards->Find("item")));
  for (const auto& reward : row->reward_Show) {
    // The second number of a reward is the item's id, which is also the name of its copy.
    const std::string id = std::to_string(reward[1]);
    SCOPED_TRACE(id);
    engine::SceneObject* cell = rewards->Find(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Shown(cell));
    auto* icon = cell->Find("Icon")->GetComponent<engine::Image>();
    // The icon may arrive after the cell, hence the separate wait.
    EXPECT_TRUE(Pump([&] { return icon->sprite() != nullptr; }));
  }
}

// The ranking page fills shown copies of the list and of its row; the
// templates stay hidden.
TEST_F(CampFightWindowsTest, TheRankingShowsARowPerFighterInTheListsCopy) {
  Pb::CampBattle_GetRankInfo_Response ranking;
  // Both fighters score 40, so the score cannot order them: Brock, added first, is expected in row
  // 0 and Ash in row 1.
  for (const auto& [id, name] : {std::pair<int64_t, const char*>{kA + 1, "Brock"}, {kA, "Ash"}}) {
    Pb::CampBattleRankData* row = ranking.add_rankddata();
    row->set_userid(id);
    row->set_username(name);
    row->set_score(40);
  }
  // The answer is stored under the member's own camp and has to be ready before the window opens
  // on the ranking.
  script_->SetRanking(WinCampFightInfo::MyActorCamp(), ranking);
  WinCampResult* window = OpenResult(WinCampResult::CampRankType::Rank);
  ASSERT_NE(window, nullptr);
  engine::SceneObject* page = window->gameObject()->Find("BG/RightRank");
  ASSERT_EQ(page->childCount(), 3u) << "the head, the list template and its copy";
  engine::SceneObject* list = page->GetChild(2);
  // Rows are named from 0, so with two fighters "1" is the last one to wait for.
  ASSERT_TRUE(Pump([&] { return list->Find("Viewport/Content/1") != nullptr; }));
  EXPECT_TRUE(list->activeInHierarchy());
  for (const auto& [row, name] : {std::pair{"0", "Brock"}, {"1", "Ash"}}) {
    engine::SceneObject* made = list->Find(std::string("Viewport/Content/") + row);
    // Takes the parents into account too, so a row in a list that was left hidden would fail.
    EXPECT_TRUE(made->activeInHierarchy()) << row;
    EXPECT_EQ(familyparts::TextIn(made->Find("Name")), name);
  }
  EXPECT_FALSE(list->Find("Viewport/Content/item")->activeSelf());
  // The camp tabs sound as tabs; the leave and return buttons take no kind.
  using Kind = UIPointerEventTrigger::UIType;
  const std::pair<const char*, Kind> kinds[] = {
      {"BG/Left/1", Kind::Tab},
      {"BG/Left/3", Kind::Tab},
      {"BG/RankOrZhank/Confrim", Kind::Other},
      {"BG/RankOrZhank/Return", Kind::Other},
  };
  // Comparing with a one-element vector demands exactly one click kind on the node, so a second
  // trigger would fail as well.
  for (const auto& [path, kind] : kinds)
    EXPECT_EQ(engine::testing::ClickKinds(window->gameObject()->Find(path)), std::vector<Kind>{kind}) << path;
}

// The panel's buttons and the assault chooser's camps sound as common
// buttons; the root image, which closes it, takes no kind.
TEST_F(CampFightWindowsTest, TheInformationPanelsButtonsAndChoicesAreCommonButtons) {
  engine::RegisterRenderTypes();  // the panel's figure camera
  WindowManager::Instance()->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightInfo, "WinCampFightInfo")->Open();
  MainWin* panel = nullptr;
  // Found by name and kept as the base MainWin, since only its scene nodes are needed.
  ASSERT_TRUE(Pump([&] { return (panel = WindowManager::Instance()->GetWindow("WinCampFightInfo")) != nullptr; }));
  StepFrames(2);
  using Kind = UIPointerEventTrigger::UIType;
  const std::pair<const char*, Kind> kinds[] = {
      {"BG/Mass", Kind::CommonButton},
      {"BG/Assault", Kind::CommonButton},
      {"BG/Quit", Kind::CommonButton},
      {"BG/Rank", Kind::CommonButton},
      {"BG/Zhankuang", Kind::CommonButton},
      {"BG/AssaultChoose/Assault_1", Kind::CommonButton},
      {"BG/AssaultChoose/Assault_3", Kind::CommonButton},
      {"Image", Kind::Other},
  };
  for (const auto& [path, kind] : kinds)
    EXPECT_EQ(engine::testing::ClickKinds(panel->gameObject()->Find(path)), std::vector<Kind>{kind}) << path;
}

TEST_F(CampFightWindowsTest, TheProgressPageAsksForTheFullStateAndHighlightsNoTab) {
  // Requests received so far are counted first, because entering may already have sent one; only a
  // growth in the count proves that the page asked.
  const size_t before = server_->ReceivedAs<Pb::CampBattle_GetGlobalFullData>(ClientType::Game,
                                                                              PbID::ToUInt(PbID::Message::CampBattleGetGlobalFullData))
                            .size();
  WinCampResult* window = OpenResult(WinCampResult::CampRankType::BattleProgress);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Pump([&] {
    return server_->ReceivedAs<Pb::CampBattle_GetGlobalFullData>(
                      ClientType::Game, PbID::ToUInt(PbID::Message::CampBattleGetGlobalFullData))
               .size() > before;
  }));
  // No tab is highlighted in this mode.
  for (int camp = 1; camp <= 3; ++camp)
    EXPECT_FALSE(Shown(window->gameObject()->Find("BG/Left/" + std::to_string(camp) + "/Select")));
}

// Each elite stronghold of a camp gets a shown row; the row template stays
// hidden.
TEST_F(CampFightWindowsTest, TheProgressPageShowsARowPerEliteStronghold) {
  Pb::CampBattle_GetGlobalFullData_Response full;
  full.add_campdatas()->set_campid(1);
  // The answer names camp 1 alone and has to be set before the page opens and asks for it.
  script_->SetFullData(full);
  WinCampResult* window = OpenResult(WinCampResult::CampRankType::BattleProgress);
  ASSERT_NE(window, nullptr);
  engine::SceneObject* content = window->gameObject()->Find("BG/RightMonster/Monsters/Camp1/Scroll View/Viewport/Content");
  ASSERT_NE(content, nullptr);
  const size_t elites = Config::CampBattleStrongHold::GetCampCream(1).size();
  // Without elites the row loop at the end would check nothing and still pass.
  ASSERT_GT(elites, 0u);
  // Child 0 is the template, so the rows are children 1 to the number of elites.
  ASSERT_TRUE(Pump([&] { return static_cast<size_t>(content->childCount()) == elites + 1; }));
  EXPECT_FALSE(content->GetChild(0)->activeSelf()) << "the template";
  for (size_t i = 1; i <= elites; ++i) EXPECT_TRUE(content->GetChild(static_cast<int>(i))->activeSelf()) << i;
}

}  // namespace
