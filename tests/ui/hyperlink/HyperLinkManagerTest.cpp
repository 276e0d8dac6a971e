/*
 * Sends numeric links (type, type1, type2, id) to HyperLinkManager and checks what comes out: an
 * opened window with its parameter, a tip, an immediate callback, or named calls on a window that
 * is already open. Recording window classes are registered by name, and the window manager creates
 * them from empty templates in generated bundles. Loading takes frames, so each test issues its
 * links, steps, and only then looks at windows, tips and the callback count. WaitWinOpen is run
 * separately as a routine. The manager, its hooks and the config tables outlive a test, so
 * TearDown resets them.
 */
#include "engine/core/Routine.h"
#include "ui/hyperlink/HyperLinkManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "support/sample/SamplePackageFixture.h"
#include "support/sample/TemplateBundles.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// A window that keeps its parameter and the bag switches it is asked for.
class LinkWindow : public MainWin {
 public:
  // Binds the method to a name, so a call made by string reaches this recorder.
  LinkWindow() { Receive("ShowInitBagFunc", &LinkWindow::ShowInitBagFunc); }
  // Copies the MainWin part only; the copy starts with an empty param and no recorded switches.
  LinkWindow(const LinkWindow& other) : MainWin(other) {}
  std::any param;
  std::vector<int> switches;
  void OnInit(std::any p) override { param = std::move(p); }
  void ShowInitBagFunc(int type) { switches.push_back(type); }
};
// The derived classes add nothing, but they must be distinct types: the registry, GetWindow and
// OpenClasses tell windows apart by class.
class WinPet : public LinkWindow {};
class WinBag : public LinkWindow {};
class WinSocial : public LinkWindow {};
class WinTaskPanel : public LinkWindow {};
class WinNewBag : public LinkWindow {};
class WinNewNationalChallengeClub : public LinkWindow {};
class WinPetBagChoose : public LinkWindow {};
class WinMysteryshop : public LinkWindow {};
class WinLegendBoss : public LinkWindow {};
// The home screen's and the family window's named calls, as they are asked.
class WinHome : public MainWin {
 public:
  WinHome() {
    Receive("SendFamilyRequest", &WinHome::SendFamilyRequest);
    Receive("SetSave_Family_Main_Data", &WinHome::SetSave_Family_Main_Data);
  }
  WinHome(const WinHome& other) : MainWin(other) {}
  std::vector<std::string> calls;
  void SendFamilyRequest() { calls.push_back("request"); }
  // Defined further down because it needs Describe.
  void SetSave_Family_Main_Data(std::vector<std::any> data);
};
class WinGuildMain : public MainWin {
 public:
  // The three calls write into one list, so a test can check their order relative to each other as
  // well as their arguments.
  WinGuildMain() {
    Receive("SetmenuType", &WinGuildMain::SetmenuType);
    Receive("SetMenuBtn", &WinGuildMain::SetMenuBtn);
    Receive("InitData", &WinGuildMain::InitData);
  }
  WinGuildMain(const WinGuildMain& other) : MainWin(other) {}
  std::vector<std::string> calls;
  void SetmenuType(int type) { calls.push_back("menu " + std::to_string(type)); }
  void SetMenuBtn() { calls.push_back("buttons"); }
  void InitData(int page) { calls.push_back("data " + std::to_string(page)); }
};

// Parameters as text: ints as digits, an empty value as "none", arrays in
// brackets, pet-id lists in braces.
std::string Describe(const std::any& value) {
  // The pointer form of any_cast yields null unless the stored type matches exactly, so int and
  // int64_t need a branch each. Nested arrays recurse: the values 3, 0, 2 and an empty any give
  // "[3,0,2,none]". A type without a branch, such as a struct or a function, gives "?".
  if (!value.has_value()) return "none";
  if (const int* i = std::any_cast<int>(&value)) return std::to_string(*i);
  if (const int64_t* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
  if (const auto* list = std::any_cast<std::vector<int64_t>>(&value)) {
    std::string out = "{";
    for (size_t k = 0; k < list->size(); ++k) out += (k ? "," : "") + std::to_string((*list)[k]);
    return out + "}";
  }
  if (const auto* array = std::any_cast<std::vector<std::any>>(&value)) {
    std::string out = "[";
    for (size_t k = 0; k < array->size(); ++k) out += (k ? "," : "") + Describe((*array)[k]);
    return out + "]";
  }
  return "?";
}

void WinHome::SetSave_Family_Main_Data(std::vector<std::any> data) { calls.push_back("save " + Describe(data)); }

class HyperLinkTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    RegisterWindowTypes();
    // These names must equal the class names that the links ask for, since a window's class is
    // found by its string.
    engine::ComponentRegistry::Register<WinPet>("WinPet");
    engine::ComponentRegistry::Register<WinBag>("WinBag");
    engine::ComponentRegistry::Register<WinSocial>("WinSocial");
    engine::ComponentRegistry::Register<WinTaskPanel>("WinTaskPanel");
    engine::ComponentRegistry::Register<WinNewBag>("WinNewBag");
    engine::ComponentRegistry::Register<WinNewNationalChallengeClub>("WinNewNationalChallengeClub");
    engine::ComponentRegistry::Register<WinPetBagChoose>("WinPetBagChoose");
    engine::ComponentRegistry::Register<WinMysteryshop>("WinMysteryshop");
    engine::ComponentRegistry::Register<WinLegendBoss>("WinLegendBoss");
    engine::ComponentRegistry::Register<WinHome>("WinHome");
    engine::ComponentRegistry::Register<WinGuildMain>("WinGuildMain");
    // A fatal failure inside a helper only returns from that helper; the wrapper makes SetUp stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    // Template names need not resemble the class: the bundle holds "pet" while the window class is
    // WinPet.
    AddBundle("pet_ui", {"pet", "pet_bag_choose"});
    AddBundle("bag_ui", {"bag", "NewBag"});
    AddBundle("social_ui", {"WinSocial"});
    AddBundle("task_ui", {"TaskPanel"});
    AddBundle("challengeclub_ui", {"NewNationalChallengeClub"});
    AddBundle("homeui", {"home"});
    AddBundle("guild_ui", {"GuildMain"});
    AddBundle("mysteryshop_ui", {"Mysteryshop"});
    AddBundle("worldboss_ui", {"LegendBoss"});
    // The player model listens to events by their names.
    GlobalEvent::InitEventStrings();
    Model::User::Me = std::make_shared<Model::User>(7);
    // Below the level 30 of the unlock row that follows, so the club link is refused until a test
    // raises the level.
    Model::User::Me->SetLv(10);
    auto unlock = std::make_shared<Config::UnlockPreviewData>();
    unlock->type = 14;
    unlock->unlock_limt = 30;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(14, unlock);
    // The only localized text in this fixture. Other tips therefore appear as their bare keys,
    // such as "-300264".
    LocalizationData::LangData["-300405"] = "level {0} needed";
  }

  void TearDown() override {
    SamplePackageFixture::TearDown();
    HyperLinkManager::ResetInstance();
    HyperLinkManager::hooks.Reset();
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
    Config::HyperlinkItem::HyperlinkConfigDic.Clear();
  }

  // A bundle of that name holding an empty window template per name.
  void AddBundle(const std::string& name, const std::vector<std::string>& templates) {
    std::string error;
    ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), name, templates, &error)) << error;
  }

  // Runs a link with a counting callback and steps until the loads are done.
  void Link(int type, int type1, int type2, int id) {
    HyperLinkManager::Instance().OpenWindow(type, type1, type2, id, Callback());
    StepFrames(5);
  }
  HyperLinkManager::Action Callback() {
    // The lambda holds its own reference to the counter, so a callback kept by a window stays
    // valid for as long as the window keeps it.
    return HyperLinkManager::Action([calls = calls_] { ++*calls; });
  }
  int callbacks() const { return *calls_; }

  template <class T>
  T* Open() {
    return manager().GetWindow<T>();
  }
  // The class names of the open windows, in opening order.
  std::vector<std::string> OpenClasses() {
    std::vector<std::string> names;
    for (const auto& info : manager()._winInfoList) names.push_back(info->Type());
    return names;
  }

 private:
  std::shared_ptr<int> calls_ = std::make_shared<int>(0);
};

// One link and its expected outcome. With an empty window name the test demands that no window is
// open and ignores param.
struct LinkCase {
  const char* name;
  int type, type1, type2, id;
  int level;
  const char* window;  // "" for none
  const char* param;
  const char* tip;     // "" for none
  int callbacks;       // calls at once
};

TEST_F(HyperLinkTest, LinksOpenTheirWindowsWithTheirParameters) {
  // Parameters are built per type, not copied from the link. Pet evolution puts type1 = 3 first
  // and type2 = 1 fourth; the bag jump puts id 9 last and leaves the page at 0. Social appends
  // type2 only when it is set, so 5 turns "[0,0]" into "[0,0,5]". The task panel replaces zeros
  // with 21. Types 29, 45 and 0 run the callback at once, while type 3 and the refused links
  // neither open anything nor run it.
  const LinkCase cases[] = {
      {"pet evolution page", 1, 3, 1, 0, 10, "WinPet", "[3,0,0,1,0,none,0]", "", 0},
      {"pet subset bag jump", 1, 8, 0, 9, 10, "WinPet", "[0,0,0,0,1,none,9]", "", 0},
      {"social friends", 4, 0, 0, 0, 10, "WinSocial", "[0,0]", "", 0},
      {"social friends page 5", 4, 0, 5, 0, 10, "WinSocial", "[0,0,5]", "", 0},
      {"task panel defaults", 5, 0, 0, 0, 10, "WinTaskPanel", "[21,21]", "", 0},
      {"bag open type", 2, 1, 0, 0, 10, "WinBag", "[0]", "", 0},
      {"national club below its level", 23, 2, 0, 0, 10, "", "", "level 30 needed", 0},
      {"national club at its level", 23, 2, 0, 0, 30, "WinNewNationalChallengeClub", "1", "", 0},
      {"union names no class", 3, 0, 0, 0, 10, "", "", "", 0},
      {"callback-only type", 29, 0, 0, 0, 10, "", "", "", 1},
      {"type above the table", 45, 0, 0, 0, 10, "", "", "", 1},
      {"type zero", 0, 0, 0, 0, 10, "", "", "", 1},
      {"camp store without camp data", 33, 0, 0, 0, 10, "", "", "-300264", 0},
      {"legend boss with its boss", 27, 0, 0, 12, 10, "WinLegendBoss", "[12]", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one manager, so the previous row's windows and tips have to go first, with
    // two frames for the closing to finish.
    manager().CloseAllWindow();
    manager().CloseAllTips();
    StepFrames(2);
    // Read after the closing above, because closing a linked window runs its callback and would be
    // counted against this row.
    const int before = callbacks();
    Model::User::Me->SetLv(c.level);
    Link(c.type, c.type1, c.type2, c.id);
    const auto open = OpenClasses();
    if (*c.window) {
      ASSERT_EQ(open, std::vector<std::string>{c.window});
      // Looked up by class name and cast to the shared recorder, which works because every window
      // named in the table derives from LinkWindow.
      auto* window = dynamic_cast<LinkWindow*>(manager().GetWindow(c.window));
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(Describe(window->param), c.param);
    } else {
      EXPECT_TRUE(open.empty());
    }
    EXPECT_EQ(TipTexts(), *c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    EXPECT_EQ(callbacks() - before, c.callbacks);
  }
}

// The generic links' names by link type; the bundle list ends with
// "commonui" one past the windows' rows.
TEST_F(HyperLinkTest, GenericNamesFollowTheLinkType) {
  struct NameCase {
    int type;
    const char* script;
    const char* bundle;
    const char* file;
  };
  // Type 1 is the first row and 24 the last one with a window. Type 25 finds only the extra bundle
  // name, and types outside the lists give empty strings, so 0 and 26 must not index the lists.
  const NameCase cases[] = {
      {1, "WinPet", "pet_ui", "pet"},
      {24, "WinCreateTeam", "team_ui", "CreateTeam"},
      {25, "", "commonui", ""},
      {26, "", "", ""},
      {0, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(HyperLinkManager::WinScriptName(c.type), c.script);
    EXPECT_EQ(HyperLinkManager::WinBundlePath(c.type), c.bundle);
    EXPECT_EQ(HyperLinkManager::WinBundleFile(c.type), c.file);
  }
}

TEST_F(HyperLinkTest, CampStoreOpensForAPlayerWithCampData) {
  // An empty message is enough: the link depends on the camp data being present. In the table
  // above, the same link without it ends in a tip.
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(Pb::UserCampData{});
  Link(33, 0, 0, 0);
  ASSERT_EQ(OpenClasses(), std::vector<std::string>{"WinMysteryshop"});
  EXPECT_EQ(Describe(Open<WinMysteryshop>()->param), "[2,21]");
  EXPECT_TRUE(TipTexts().empty());
}

TEST_F(HyperLinkTest, LinkedWindowRunsTheCallbackWhenItCloses) {
  Link(2, 1, 0, 0);
  WinBag* bag = Open<WinBag>();
  ASSERT_NE(bag, nullptr);
  // Opening the window must not run the callback; it is held back until the close below.
  EXPECT_EQ(callbacks(), 0);
  bag->Close();
  StepFrames(2);
  EXPECT_EQ(callbacks(), 1);
}

TEST_F(HyperLinkTest, OpenBagSwitchesInsteadOfOpeningASecond) {
  Link(36, 1, 0, 0);
  WinNewBag* bag = Open<WinNewBag>();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(Describe(bag->param), "[1]");
  // The window is already open, so the new page 3 reaches it through ShowInitBagFunc and the list
  // of open windows stays at one. The first link passed its page in the parameter, which is why 1
  // is not among the switches.
  Link(36, 3, 0, 0);
  EXPECT_EQ(OpenClasses(), std::vector<std::string>{"WinNewBag"});
  EXPECT_EQ(bag->switches, std::vector<int>{3});
}

TEST_F(HyperLinkTest, TableRowsJumpAndMissingRowsDoNothing) {
  // type2 and id keep their defaults, so this row should act like the task panel link with type1 =
  // 2.
  auto row = std::make_shared<Config::HyperlinkItem>();
  row->id = 7;
  row->type = 5;
  row->type1 = 2;
  Config::HyperlinkItem::HyperlinkConfigDic.Set(7, row);

  // Neither 8 nor 100 has a row. Such a link drops its callback too, unlike a link of an unknown
  // type, which runs it at once.
  HyperLinkManager::Instance().OpenWindow(8, 0, Callback());
  HyperLinkManager::Instance().OpenWindow(100, 0, Callback());
  StepFrames(5);
  EXPECT_TRUE(OpenClasses().empty());
  EXPECT_EQ(callbacks(), 0);

  HyperLinkManager::Instance().OpenWindow(7, 0, Callback());
  StepFrames(5);
  ASSERT_NE(Open<WinTaskPanel>(), nullptr);
  EXPECT_EQ(Describe(Open<WinTaskPanel>()->param), "[2,21]");
}

TEST_F(HyperLinkTest, ReleaseLinkOffersOnlyQualifyingPetsOfThePlayer) {
  Model::User& me = *Model::User::Me;
  // Appraisal and family help are the two properties that vary; whether a pet is in battle or
  // following is recorded on the player, not on the pet.
  auto add = [&me](int64_t id, bool appraised, bool helping = false) {
    auto pet = std::make_shared<Model::Pet>();
    pet->Id = id;
    pet->isIndentify = appraised;
    pet->family_help_status = helping;
    me.AddPet(pet, false);
  };
  add(1, true);
  add(2, true);
  add(3, true);
  add(4, false, true);  // unappraised: never releasable
  me.m_PetBattleContainerData = std::make_shared<Model::PetBattleContainer>();
  // Each of the first four pets is ruled out for a different reason: 1 is in this team, 2 in the
  // defence team, 3 follows the player and 4 is unappraised. The entries 0 and -1 match no pet.
  // Nothing is left to offer, so the link shows a tip and opens no window.
  me.m_PetBattleContainerData->BattlePetsList = {1, 0, -1};
  me.m_DefBattleConData = std::make_shared<Model::PetBattleContainer>();
  me.m_DefBattleConData->BattlePetsList = {2};
  me.PetFollowId = 3;
  Link(32, 0, 0, 0);
  EXPECT_TRUE(OpenClasses().empty());
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-300290"});

  // An appraised pet on family help qualifies, and so does a free one.
  add(5, true, true);
  add(6, true);
  Link(32, 0, 0, 0);
  auto* chooser = Open<WinPetBagChoose>();
  ASSERT_NE(chooser, nullptr);
  // The reference form of any_cast throws on a wrong type. Entries 3 and 4 are a struct and a
  // function, which Describe can't print, so they are cast one by one.
  const auto& param = std::any_cast<const std::vector<std::any>&>(chooser->param);
  ASSERT_EQ(param.size(), 5u);
  EXPECT_EQ(Describe(param[0]), "4");
  EXPECT_EQ(Describe(param[1]), "{5,6}");
  const auto& saved = std::any_cast<const HyperLinkManager::SaveBattlePetInfo&>(param[3]);
  EXPECT_EQ(saved.battlePetsType, 1);
  EXPECT_TRUE(saved.battlePets.empty());
  // The refresh fills the list again with every releasable pet.
  std::vector<int64_t> list = {99};
  // The 99 put in beforehand has to disappear, so the refresh replaces the list. Its filter is
  // looser than the link's: 1, 2 and 3 come back although they are in a team or following, and
  // only the unappraised 4 stays out.
  std::any_cast<HyperLinkManager::PetListRefresh>(param[4])(list);
  EXPECT_EQ(list, (std::vector<int64_t>{1, 2, 3, 5, 6}));
}

TEST_F(HyperLinkTest, WindowStackLosesEveryOccurrenceOfTheItem) {
  Link(2, 1, 0, 0);
  Link(4, 0, 0, 0);
  MainWin* bag = Open<WinBag>();
  MainWin* social = Open<WinSocial>();
  ASSERT_TRUE(bag && social);
  // The item stands at the start, in the middle and at the end, so stopping at the first match or
  // skipping the last element would show. The others keep their order.
  std::vector<MainWin*> stack = {bag, social, bag, social, bag};
  HyperLinkManager::DelectWindowFromStack(stack, bag);
  EXPECT_EQ(stack, (std::vector<MainWin*>{social, social}));
}

TEST_F(HyperLinkTest, FamilyLinkAsksTheHomeScreenAndTheFollowUpSetsTheFamilyWindow) {
  manager().CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")->Open();
  StepFrames(3);
  auto* home = Open<WinHome>();
  ASSERT_NE(home, nullptr);
  // Without a family only the request goes out. Once FamilyID is set, the save comes before the
  // request, with type1 first and type2 third in its array.
  Link(26, 3, 2, 0);  // no family: only the request
  Model::User::Me->m_FamilyData->FamilyID = 12;
  Link(26, 3, 2, 0);
  EXPECT_EQ(home->calls, (std::vector<std::string>{"request", "save [3,0,2,none]", "request"}));

  // The follow-up waits for the family window, sets its menu, then shows
  // the family shop tip.
  runtime().StartRoutine(HyperLinkManager::Instance().WaitWinOpen(26, 3, 2));
  StepFrames(10);
  manager().CreateWindow("guild_ui", "GuildMain", "WinGuildMain")->Open();
  StepFrames(10);
  auto* guild = Open<WinGuildMain>();
  ASSERT_NE(guild, nullptr);
  // The menu type is set to type1 = 3 before the buttons are built and the page data is loaded; a
  // different order would fail here.
  EXPECT_EQ(guild->calls, (std::vector<std::string>{"menu 3", "buttons", "data 0"}));
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-300242"});
  // A second start within a second does nothing.
  runtime().StartRoutine(HyperLinkManager::Instance().WaitWinOpen(26, 3, 2));
  StepFrames(10);
  // Still the three calls from the first run, so the second start ended before touching the
  // window.
  EXPECT_EQ(guild->calls.size(), 3u);
}

TEST_F(HyperLinkTest, FamilyBossFollowUpShowsTheAnswerTheFamilyHoldsElseAsksForIt) {
  std::vector<std::string> calls;
  HyperLinkManager::hooks.showFamilyBossData = [&calls] { calls.push_back("show"); };
  Model::FamilyTab::Hooks::sendFamilyBossReq = [&calls] { calls.push_back("ask"); };
  // Open before the routines start, so the waiting part is over quickly and the test is about the
  // branch taken afterwards.
  manager().CreateWindow("guild_ui", "GuildMain", "WinGuildMain")->Open();
  StepFrames(3);
  // type1 = 2 picks the boss branch. No answer is stored yet, so this run asks for one; the second
  // run finds the response set below and shows it.
  runtime().StartRoutine(HyperLinkManager::Instance().WaitWinOpen(26, 2, 2));
  StepFrames(10);
  Model::User::Me->m_FamilyData->family_Boss_Response = Pb::Family_Boss_Response{};
  Step(1.5);  // past the second that keeps a new start out
  runtime().StartRoutine(HyperLinkManager::Instance().WaitWinOpen(26, 2, 2));
  StepFrames(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"ask", "show"}));
}

}  // namespace
