// [home][WinHome] The HUD's shortcut buttons on the sample package's HUD,
// logged in on the fake game server (player 42, level 20): each button's
// click sound, the window each one asks for with its settings, the guards
// and their tips, the offline-income and help-transfer requests, and the
// survey page from the address settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/sdk/ServerAddresses.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/PointerEventData.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "protocol/camp/camp_records.pb.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/pet/NDCHangUp.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;
using Kind = UIPointerEventTrigger::UIType;

// Stand-ins for the windows the buttons open that this client does not
// have yet: one class per name, so that the window records can be asked for.
template <int N>
class WindowStandIn : public MainWin {};

// Each value of N makes a distinct type, so every name passed here gets a class of its own instead
// of sharing one registration.
template <int N>
void RegisterStandIn(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<WindowStandIn<N>>(name);
}

// Fixture for the shortcut buttons. A test opens the HUD with OpenHome, presses a button by its
// path with Click, then looks at the window records (Asked), the tips (Tipped) or the packets on
// the server (Sent). The player model, the review hook, the current map and the unlock table are
// shared statics that the tests change directly.
class HomeButtonsTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    // The controller has to be registered before the base SetUp, because the login made there
    // creates the controllers. Registered later, the offline-income request would have no
    // controller to go through.
    NDCHangUp::Register();
    RosterWindowTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure is checked
    // here before anything builds on a fixture that did not come up.
    if (HasFatalFailure()) return;
    // After the fixture's own windows, which keep their classes.
    RegisterStandIn<0>("WinUserInfo");
    RegisterStandIn<1>("WinHonor");
    RegisterStandIn<2>("WinExplore");
    RegisterStandIn<3>("WinAchieve");
    RegisterStandIn<4>("WinShopCenter");
    RegisterStandIn<5>("WinExchange");
    RegisterStandIn<6>("WinWelfare");
    RegisterStandIn<7>("WinActivity");
    RegisterStandIn<8>("WinStronger");
    RegisterStandIn<9>("WinMounts");
    RegisterStandIn<10>("WinTaskPanel");
    RegisterStandIn<11>("WinSocial");
    RegisterStandIn<12>("WinCampMain");
    RegisterStandIn<13>("WinMysteryshop");
    RegisterStandIn<14>("WinPhotograph");
    RegisterStandIn<15>("WinPetStrengthen");
    RegisterStandIn<16>("WinIllustration");
    RegisterStandIn<17>("WinGashapon");
    RegisterStandIn<18>("WinAirDrop");
    RegisterStandIn<19>("WinNewBag");
    // Most of those windows have no template in the sample package: the
    // record is asked for, then withdrawn with its log line and tip.
    AllowError("创建窗口失败");
    // These two lines also belong to the withdrawn records: one names a bundle that was not found,
    // the other a plug that could not be created.
    AllowError("没有找到Bundle");
    AllowError("创建WinPlug失败");
    // The tests compare tips with their Chinese texts, so this language table has to be loaded
    // before a button is pressed.
    LocalizationData::LoadData("local_zhs");
  }
  void TearDown() override {
    // The hook is a static function object and would otherwise keep review mode switched on for
    // the next test.
    WindowHooks::isBanShuReview = nullptr;
    // The scene is a component on map_, so the manager lets go of it before the object that
    // carries it is destroyed.
    MapSceneManager::Sington().nowMapScene = {};
    // map_ is null in tests that never entered a map. The immediate form destroys the object here
    // rather than leaving it to a later frame.
    if (map_) engine::DestroyImmediate(map_.get());
    // UnlockRow writes into this static table, so a level limit set by one test would block
    // buttons in the next one.
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
    RosterWindowTest::TearDown();
  }

  // Opens the HUD and steps up to 300 frames until it has published itself in OpenedHome and its
  // plugs are done. The result is null when that does not happen, so each test asserts on it
  // before going on.
  WinHome* OpenHome() {
    // The parameter is the map type, 1 for the world map. It is boxed explicitly as int32_t
    // because std::any only gives a value back under its exact type.
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(int32_t{1}))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return nullptr;
    return WinHome::OpenedHome.get();
  }
  // Looks below the HUD's own object and dereferences OpenedHome without a check, so it may only
  // be called after OpenHome has succeeded.
  static SceneObject* Node(const std::string& path) { return WinHome::OpenedHome->gameObject()->Find(path); }
  // A click as the event system delivers it to the button.
  static void Click(const std::string& path) {
    // The assertions in this helper return from Click alone; the calling test runs on after a
    // failure, and the path in the message tells which button it was.
    SceneObject* button = Node(path);
    ASSERT_NE(button, nullptr) << path;
    auto* trigger = button->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr) << path;
    engine::PointerEventData data;
    // The trigger is called directly with default event data. No raycast takes place, so the click
    // does not depend on where the button is drawn or on what covers it.
    trigger->OnPointerClick(data);
  }
  // Returns the first record of that class in the manager's list, or null if none was asked for or
  // it was already withdrawn. The shared pointer keeps the record alive while a test reads its
  // settings.
  std::shared_ptr<WindowManager::WindowInfo> Asked(const std::string& type) {
    for (const auto& info : manager()._winInfoList)
      if (info && info->Type() == type) return info;
    return nullptr;
  }
  // Closes every window but the HUD and lets the closes land.
  void CloseWindows() {
    // The records are copied out before any is closed, so a Close that changes _winInfoList cannot
    // disturb the loop over it.
    std::vector<std::shared_ptr<WindowManager::WindowInfo>> open;
    for (const auto& info : manager()._winInfoList)
      if (info && info->Type() != "WinHome") open.push_back(info);
    for (auto& info : open) info->Close();
    // A few frames with network traffic let the closes finish, so the next case starts with the
    // HUD as the only record.
    StepWithIo(5);
  }
  // Puts a level limit on the function of this type. The table is keyed by type and not by id:
  // type 12 gets id 120 but is stored under 12. A second call for the same type replaces the row.
  static void UnlockRow(int32_t type, int32_t level, std::string des = {}) {
    auto row = std::make_shared<Config::UnlockPreviewData>();
    row->id = type * 10;
    row->type = type;
    row->unlock_limt = level;
    row->unlock_Des = std::move(des);
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(type, row);
  }
  // Makes the current map one of the given type without loading a scene. In these tests 1 stands
  // for the world map and 2 for a dungeon.
  void EnterMapOfType(int32_t type) {
    // The object and its scene component are made once per test and reused; a later call only
    // swaps the configuration.
    if (!map_) map_ = engine::Ref<SceneObject>(SceneObject::Create("map"));
    MapScene* scene = map_->GetComponent<MapScene>();
    if (!scene) scene = map_->AddComponent<MapScene>();
    scene->mapConfig = std::make_shared<Config::MapData>();
    scene->mapConfig->map_type = type;
    scene->mapConfig->BornPos = {5, 1, 7};
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  }
  // Counts the packets with this id in everything the Game connection has received. The count is a
  // running total, so a test with several steps has to compare it with the value before the step.
  size_t Sent(uint32_t id) const {
    size_t n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  // Compares the whole text with every tip in the list. A tip left from an earlier step matches as
  // well, so a test that repeats a text must also look at the number of tips.
  bool Tipped(const std::string& text) const {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }

  engine::Ref<SceneObject> map_;
};

// The prefixes end in a slash, so a button's name can be appended as it is.
constexpr const char* kBtnUp = "MasterControl/RightTop/Up/ButtonGroup/";
constexpr const char* kBtnMore = "MasterControl/RightTop/Down/";
constexpr const char* kBtnRow = "MasterControl/RightDown/Mask/ButtonGroup/";
constexpr const char* kBtnLeft = "MasterControl/LeftTop/";
constexpr const char* kBtnRight = "MasterControl/RightTop/RightGroup/";

TEST_F(HomeButtonsTest, EveryButtonGetsItsHandlerWithTheClickSoundOfItsKind) {
  ASSERT_NE(OpenHome(), nullptr);
  // Copied into strings because two C strings cannot be joined with +.
  const std::string up = kBtnUp, more = kBtnMore, row = kBtnRow, left = kBtnLeft, right = kBtnRight;
  const std::pair<std::string, Kind> bindings[] = {
      {left + "Rolehead/Border/BT_Infomation", Kind::UIOpenButton},
      {left + "MiddleTop/BT_BecomeStronger", Kind::UIOpenButton},
      {left + "MiddleTop/BT_Rechange", Kind::UIOpenButton},
      {up + "BT_FirstRechange", Kind::UIOpenButton},
      {left + "MiddleTop/BT_Title", Kind::UIOpenButton},
      {up + "BT_More", Kind::Tab},
      {more + "BT_Laxin", Kind::Tab},
      {more + "BT_Explore", Kind::UIOpenButton},
      {left + "MiddleTop/BT_OffLine", Kind::UIOpenButton},
      {more + "BT_Achievement", Kind::UIOpenButton},
      {"UnlockFunctionPos/BT_Shop", Kind::UIOpenButton},
      {more + "BT_MysteryMall", Kind::UIOpenButton},
      {more + "BT_Auction", Kind::UIOpenButton},
      {up + "BT_Welfare", Kind::UIOpenButton},
      {up + "BT_Activities", Kind::UIOpenButton},
      {up + "BT_Gashapon", Kind::UIOpenButton},
      {up + "BT_Survey", Kind::UIOpenButton},
      {right + "BT_Intensify", Kind::CommonButton},
      {right + "BT_GMService", Kind::CommonButton},
      {right + "BT_AutoMeetMonster/Up", Kind::CommonButton},
      {right + "BT_AutoMeetMonster/Down", Kind::CommonButton},
      {right + "BT_AutoMeetMonster/Catching", Kind::CommonButton},
      {"MasterControl/RightDown/BT_Switch", Kind::Tab},
      {row + "BT_Illustration", Kind::UIOpenButton},
      {row + "BT_Mounts", Kind::UIOpenButton},
      {row + "BT_Task", Kind::UIOpenButton},
      {row + "BT_Friends", Kind::UIOpenButton},
      {row + "BT_Backpack", Kind::UIOpenButton},
      {row + "BT_Pet", Kind::UIOpenButton},
      {"MasterControl/BT_WeatherAndTime", Kind::CommonButton},
      {row + "BT_Family", Kind::UIOpenButton},
      {row + "BT_Camp", Kind::UIOpenButton},
      {left + "MiddleTop/BT_PetPromote", Kind::Other},
      {left + "MiddleTop/BT_AirDrop", Kind::Other},
  };
  for (const auto& [path, kind] : bindings) {
    SCOPED_TRACE(path);
    SceneObject* button = Node(path);
    ASSERT_NE(button, nullptr);
    auto* trigger = button->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // All click entries are collected and compared as a list, so a button without a handler ({})
    // fails just as one bound twice ({kind, kind}) does.
    std::vector<Kind> clicks;
    for (const auto& entry : trigger->delegates)
      if (entry.eventID == engine::EventTriggerType::PointerClick) clicks.push_back(entry.uiType);
    EXPECT_EQ(clicks, std::vector<Kind>{kind});
  }
}

// Button, state, and the window asked for (class, bundle, template, cover,
// full screen) or the tip instead, and whether the HUD stays shown.
TEST_F(HomeButtonsTest, EachButtonOpensItsWindowBehindItsGuard) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Model::User* me = Model::User::Me.get();
  // The level stays as set for all later cases. The player starts at 20, so the title row's limit
  // of 25 gives a tip first; after setLevel(25) the same button opens its window.
  auto setLevel = [me](int32_t lv) { me->m_Lv = lv; };
  // One entry for each place of the line-up, with 0 for a free place.
  auto lineUp = [me](std::vector<int64_t> ids) { me->m_PetBattleContainerData->BattlePetsList = std::move(ids); };
  // Replaces the player's whole camp record; id 0 stands for a player without a camp.
  auto camp = [me](int32_t id) {
    Pb::UserCampData record;
    record.set_campid(id);
    me->m_CampData = std::make_shared<Model::UserCampData>(record);
  };
  // Marks every pet in the bag alike, since a single identified pet would be enough to change what
  // the pet button does.
  auto identified = [me](bool value) {
    for (const auto& [id, pet] : me->PetBagDic()) pet->isIndentify = value;
  };
  // An empty window name means that the tip is expected instead of a window. A null state leaves
  // the player as the previous case left him.
  struct Case {
    std::string name, button;
    std::function<void()> state;
    std::string window, bundle, asset;
    bool cover, full;
    std::string tip;
    bool hudShown;
  };
  const std::string up = kBtnUp, more = kBtnMore, row = kBtnRow, left = kBtnLeft, right = kBtnRight;
  // The cases run in this order on one HUD and nothing undoes their state, so a pair such as the
  // two title rows or the two camp rows depends on its order.
  const Case cases[] = {
      {"role information", left + "Rolehead/Border/BT_Infomation", nullptr, "WinUserInfo", "userinfo_ui", "UserInfo",
       true, false, "", true},
      {"strengthen", left + "MiddleTop/BT_BecomeStronger", nullptr, "WinPetStrengthen", "pet_ui", "strengthen", true,
       false, "", true},
      {"title below its level", left + "MiddleTop/BT_Title", [&] { UnlockRow(12, 25); }, "", "", "", false, false,
       "25级开启头衔", true},
      {"title at its level", left + "MiddleTop/BT_Title", [&] { setLevel(25); }, "WinHonor", "honor_ui", "Honor", true,
       true, "", true},
      {"explore", more + "BT_Explore", nullptr, "WinExplore", "explore_ui", "Explore", true, true, "", false},
      {"achievement", more + "BT_Achievement", nullptr, "WinAchieve", "achieve_ui", "Achieve", true, true, "", false},
      {"mystery mall", more + "BT_MysteryMall", nullptr, "WinMysteryshop", "mysteryshop_ui", "Mysteryshop", true, true,
       "", false},
      {"auction", more + "BT_Auction", nullptr, "WinExchange", "exchange_ui", "Exchange", false, true, "", true},
      {"shop", "UnlockFunctionPos/BT_Shop", nullptr, "WinShopCenter", "shop_ui", "ShopCenter", true, false, "", true},
      {"welfare", up + "BT_Welfare", nullptr, "WinWelfare", "welfare_ui", "NewWelfare", true, false, "", true},
      {"activities", up + "BT_Activities", nullptr, "WinActivity", "activity_ui", "Activity", true, true, "", true},
      {"gashapon", up + "BT_Gashapon", nullptr, "WinGashapon", "gashapon_ui", "Gashapon", true, true, "", true},
      {"strengthen all, empty line-up", right + "BT_Intensify",
       [&] {
         // All three places are free, so the button has no pet to strengthen and only tips.
         lineUp({0, 0, 0});
       },
       "", "", "", false, false, "出战阵容中还没有宠物", true},
      {"strengthen all", right + "BT_Intensify",
       [&] {
         // One taken place out of three is enough to pass the guard.
         lineUp({0, 5, 0});
       },
       "WinStronger", "mysteryshop_ui", "Stronger", true, true, "", true},
      {"illustration", row + "BT_Illustration", nullptr, "WinIllustration", "illustration_ui", "Illustration", false,
       true, "", true},
      {"mounts", row + "BT_Mounts", nullptr, "WinMounts", "mounts_ui", "Mounts", false, true, "", true},
      {"task", row + "BT_Task", nullptr, "WinTaskPanel", "task_ui", "TaskPanel", true, false, "", true},
      {"friends", row + "BT_Friends", nullptr, "WinSocial", "social_ui", "WinSocial", true, false, "", true},
      {"camp without a camp", row + "BT_Camp", [&] { camp(0); }, "", "", "", false, false, "你还没有加入阵营", true},
      {"camp", row + "BT_Camp", [&] { camp(2); }, "WinCampMain", "camp_ui", "CampMain", true, false, "", true},
      {"pet with only unidentified pets", row + "BT_Pet", [&] { identified(false); }, "", "", "", false, false,
       "还没有可以查看的宠物", true},
      {"pet", row + "BT_Pet", [&] { identified(true); }, "WinPet", "pet_ui", "pet", true, true, "", true},
      {"bag", row + "BT_Backpack", nullptr, "WinNewBag", "bag_ui", "NewBag", true, true, "", true},
      {"air drop", left + "MiddleTop/BT_AirDrop", nullptr, "WinAirDrop", "airdrop_ui", "AirDrop_info", false, false, "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case such as explore leaves the HUD hidden. Showing it again here makes the hudShown check
    // speak for the current button only.
    home->ControlHomeActive(true, false);
    if (c.state) c.state();
    const size_t tipsBefore = TipTexts().size();
    Click(c.button);
    if (c.window.empty()) {
      EXPECT_TRUE(Tipped(c.tip)) << testing::PrintToString(TipTexts());
      // The list can only be down to one record because CloseWindows emptied it after the case
      // before.
      EXPECT_EQ(manager()._winInfoList.size(), 1u) << "only the HUD";
    } else {
      // There are two good outcomes: the record is still in the list and its settings are
      // compared, or it was withdrawn and the log tells which bundle and asset it named.
      auto info = Asked(c.window);
      if (!info) {
        // A bundle the sample package lacks withdraws the record at once;
        // its line names what was asked for.
        EXPECT_TRUE(log().Contains("创建窗口失败,bundle:" + c.bundle + "不存在asset:" + c.asset));
        // A withdrawn record has no settings left to compare, so the case ends here, before the
        // check of the HUD's visibility.
        CloseWindows();
        continue;
      }
      EXPECT_EQ(info->Bundle(), c.bundle);
      EXPECT_EQ(info->Asset(), c.asset);
      EXPECT_EQ(info->Show_cover_back(), c.cover);
      EXPECT_EQ(info->FullScreen(), c.full);
      // A button that opens its window must not tip as well, so the number of tips stays what it
      // was before the click.
      EXPECT_EQ(TipTexts().size(), tipsBefore);
    }
    // Full screen and a hidden HUD are separate settings: activities is full screen and leaves the
    // HUD shown, while explore is full screen and hides it.
    EXPECT_EQ(Node("MasterControl")->activeSelf(), c.hudShown);
    CloseWindows();
  }
}

// The buttons whose windows come with the open panels folded; the pet
// button's tip for a bag without an identified pet leaves them open.
TEST_F(HomeButtonsTest, TheAirDropPetAndBagButtonsFoldTheOpenPanels) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  auto identified = [](bool value) {
    for (const auto& [id, pet] : Model::User::Me->PetBagDic()) pet->isIndentify = value;
  };
  // With an empty bag, identified(true) would change nothing and the pet case would tip instead of
  // opening its window.
  ASSERT_FALSE(Model::User::Me->PetBagDic().empty());
  struct Case {
    const char* name;
    std::string button;
    bool identifiedPets;
    std::string window, bundle, asset;
  };
  const std::string left = kBtnLeft, row = kBtnRow;
  const Case cases[] = {
      {"air drop", left + "MiddleTop/BT_AirDrop", true, "WinAirDrop", "airdrop_ui", "AirDrop_info"},
      {"pet", row + "BT_Pet", true, "WinPet", "pet_ui", "pet"},
      {"bag", row + "BT_Backpack", true, "WinNewBag", "bag_ui", "NewBag"},
      {"pet without an identified pet", row + "BT_Pet", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    identified(c.identifiedPets);
    home->ClickMore();
    // The panels have to be open before the click, otherwise finding them folded afterwards would
    // prove nothing.
    ASSERT_TRUE(home->IsClickMoreBtn());
    Click(c.button);
    const bool opens = !c.window.empty();
    // Folding is expected exactly when a window is asked for. The flag and the panel's node are
    // both checked, since one could change without the other.
    EXPECT_EQ(home->IsClickMoreBtn(), !opens);
    EXPECT_EQ(Node("MasterControl/RightTop/Down")->activeSelf(), !opens);
    if (opens)
      EXPECT_TRUE(Asked(c.window) || log().Contains("创建窗口失败,bundle:" + c.bundle + "不存在asset:" + c.asset));
    else
      EXPECT_TRUE(Tipped("还没有可以查看的宠物")) << testing::PrintToString(TipTexts());
    // The case that only tips leaves the panels open; folding them here gives every round the same
    // start.
    home->HideGroup();
    CloseWindows();
  }
}

// The hints are the player model's: none gives the empty line-up's tip, some
// open the hint list (no cover) with them, one row each.
TEST_F(HomeButtonsTest, ThePetPromotionButtonListsTheLineUpsGrowthHintsOrTipsWithoutAny) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Model::User* me = Model::User::Me.get();
  // Both position lists and the line-up are emptied because hints can come from any of them. The
  // assertion on GetPetPromoteInfo confirms that none is left.
  me->m_RPPData.PetBattlePosList.clear();
  me->m_RPPData.DefPetBattlePosList.clear();
  me->m_PetBattleContainerData->BattlePetsList = {0, 0, 0};
  ASSERT_TRUE(me->GetPetPromoteInfo().empty());
  const std::string button = std::string(kBtnLeft) + "MiddleTop/BT_PetPromote";
  Click(button);
  EXPECT_TRUE(Tipped("出战阵容中还没有宠物")) << testing::PrintToString(TipTexts());
  EXPECT_EQ(Asked("WinPetPromote"), nullptr);

  // A free place of the attack line-up is a hint of its own.
  me->m_RPPData.PetBattlePosList = {false, true, false};
  // The expected hints are taken from the model itself, so the test follows its wording; only
  // their number, one for the one free place, is fixed here.
  const std::vector<std::string> hints = me->GetPetPromoteInfo();
  ASSERT_EQ(hints.size(), 1u);
  Click(button);
  auto info = Asked("WinPetPromote");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Bundle(), "pet_ui");
  EXPECT_EQ(info->Asset(), "pet_promote");
  EXPECT_FALSE(info->Show_cover_back());
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // parameter shows up as a failed assertion.
  const auto* param = std::any_cast<std::vector<std::string>>(&info->Param());
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(*param, hints);
  // The window itself lists them: the row template and one row.
  const auto rows = [&] {
    // Counts 0 until the window exists and its list is found, so the wait below can begin before
    // the template has loaded.
    MainWin* window = manager().GetWindow("WinPetPromote");
    SceneObject* list = window ? window->gameObject()->Find("bg/scroll/list") : nullptr;
    return list ? list->childCount() : 0;
  };
  EXPECT_TRUE(StepUntil([&] { return rows() == 2; }, 100)) << rows();
}

TEST_F(HomeButtonsTest, TheServiceButtonOpensPageThreeOrInReviewModeAsksForTheHelpTransfer) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // The button is used on a world map, so a current map has to be in place before the first click.
  EnterMapOfType(1);
  home->ClickGmService();
  auto info = Asked("WinUserInfo");
  ASSERT_NE(info, nullptr);
  // The window takes a list of parameters; its single element is the page number, stored as
  // int32_t.
  const auto* param = std::any_cast<std::vector<std::any>>(&info->Param());
  ASSERT_NE(param, nullptr);
  ASSERT_EQ(param->size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>((*param)[0]), 3);
  CloseWindows();
  // Outside review mode the request must not go out. This zero is also the base for the count of 1
  // expected below.
  EXPECT_EQ(Sent(10313), 0u);

  WindowHooks::isBanShuReview = [] { return true; };
  Click(std::string(kBtnRight) + "BT_GMService");
  EXPECT_EQ(Asked("WinUserInfo"), nullptr);
  // The packet travels over a real connection, so the test keeps pumping until the server has it.
  EXPECT_TRUE(Pump([&] { return Sent(10313) == 1; }));
}

// Offline income: review mode, the unlock row's level and the map type.
TEST_F(HomeButtonsTest, OfflineIncomeIsAskedForOnlyOnTheWorldMapOnceItsLevelIsReached) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // Type 33 opens at level 25: level 20 gets the row's description as a tip, level 30 passes. The
  // description is a text key, which the tip shows translated.
  UnlockRow(33, 25, "-1005687");
  struct Case {
    std::string name;
    bool review;
    int32_t level, mapType;
    size_t sent;
    bool tipped;
  };
  // Each of the first three cases trips one guard while the others would let the request pass; the
  // last one passes them all.
  const Case cases[] = {
      {"below the row's level", false, 20, 1, 0, true},
      {"review mode", true, 30, 1, 0, false},
      {"on a dungeon map", false, 30, 2, 0, false},
      {"on the world map", false, 30, 1, 1, false},
  };
  size_t sentBefore = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both branches need one type: the lambda is wrapped in std::function, and nullptr then
    // becomes an empty one, which leaves the hook unset.
    WindowHooks::isBanShuReview = c.review ? std::function<bool()>([] { return true; }) : nullptr;
    Model::User::Me->m_Lv = c.level;
    EnterMapOfType(c.mapType);
    const size_t tips = TipTexts().size();
    home->ClickOffLine();
    if (c.sent) {
      EXPECT_TRUE(Pump([&] { return Sent(30700) > sentBefore; }));
    }
    // The wait runs for every case, so a packet that should not have been sent, or a second copy,
    // has time to arrive before the exact count is compared.
    StepWithIo(20);
    EXPECT_EQ(Sent(30700) - sentBefore, c.sent);
    // The text alone is not enough: the first case's tip could still be in the list later on, so
    // the number of tips must have grown too.
    EXPECT_EQ(TipTexts().size() > tips && Tipped("还没有可以查看的宠物"), c.tipped);
    sentBefore = Sent(30700);
  }
}

TEST_F(HomeButtonsTest, TheSurveyOpensOnlyAnHttpAddressOfTheSettings) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // The sample package's address settings name the page; the groups collapse.
  engine::Application::OpenURL("");
  home->ClickMore();
  home->ClickSurvey();
  EXPECT_EQ(engine::Application::lastOpenedURL(), "https://survey.example.com/mirvale");
  EXPECT_FALSE(home->IsClickMoreBtn());
  EXPECT_FALSE(Node("MasterControl/RightTop/Down")->activeSelf());
  // Without a page in the settings nothing opens, and the groups collapse
  // all the same.
  const std::string assets = engine::Application::streamingAssetsPath();
  // Forgets the settings already read, so the next click reads them again from the folder set on
  // the next line.
  ServerAddresses::Reset();
  engine::Application::SetStreamingAssetsPath(persistentFolder().string());
  // The error has to be announced before the click that logs it.
  ExpectError("问卷地址无效");
  // Clears the address left by the first click; otherwise the check for an empty one would see the
  // old page.
  engine::Application::OpenURL("");
  home->ClickMore();
  ASSERT_TRUE(home->IsClickMoreBtn());
  home->ClickSurvey();
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  EXPECT_FALSE(home->IsClickMoreBtn());
  EXPECT_FALSE(Node("MasterControl/RightTop/Down")->activeSelf());
  // The settings are dropped again before the path goes back, so the loop below reads the sample
  // package's page and not the empty result.
  ServerAddresses::Reset();
  engine::Application::SetStreamingAssetsPath(assets);
  // Another scheme never becomes the page: the button keeps opening the
  // settings' http(s) page.
  for (const char* other : {"file:///etc/passwd", "javascript:alert(1)", "intent://scan/#Intent;end", ""}) {
    SCOPED_TRACE(other);
    // Announced once per round, because each refused address logs its own error, the empty one
    // included.
    ExpectError("not an http(s) address");
    EXPECT_FALSE(ServerAddresses::SetSurveyPage(other));
    engine::Application::OpenURL("");
    home->ClickSurvey();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://survey.example.com/mirvale");
  }
}

}  // namespace
