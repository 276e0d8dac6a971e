// [items][chests] The exploration chests' windows on the sample templates,
// logged in on the fake game server with the exploration controller as the
// map's registration makes it (the explore script answers its clue and
// chance purchases): the book's chest cell marks and its tap, the clue
// window's price, shortfalls, single purchase, position and path-finding,
// and the map chest's window: its chances, the diamond purchase, the limit
// and the pointing hand.
#include <memory>

#include "BagFixture.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/ExploreScript.h"
#include "items/ChestWindows.h"
#include "model/Explore.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Format.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/Chest.h"
#include "world/MapGround.h"
#include "support/WindowProbes.h"
#include "tables/MapTables.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using bagtest::BagFixture;
using bagtest::Stack;
namespace M = PbID::Message;

constexpr int32_t kBook = 10060001;   // the clue price item
constexpr int32_t kReward = 10060002; // a reward item
constexpr int32_t kNested = 10060003; // the nested group's item

// Adds the exploration rows and the scripted explore answers to the bag fixture. A test calls
// Enter first, sets the player's state through Record, and only then opens a window with OpenClues
// or OpenChest, because Record reads the logged-in player's exploration data.
class ChestWindowsTest : public BagFixture {
 protected:
  void SetUp() override {
    NDCProbe::Register();
    BagFixture::SetUp();
    // A failed assertion in the base set-up only leaves that function, so this check stops the
    // lines below from using a server that may not have been made.
    if (HasFatalFailure()) return;
    explore_ = std::make_unique<fixtures::ExploreScript>(*server_);
    for (int32_t id : {kBook, kReward, kNested}) Row(id, 0);
    // Group 9701 holds an item and the nested group 9702, which holds another.
    RewardRow(9701, 1, {{2, kReward, 3}, {3, 9702, 0}});
    // Opened in place, group 9701 gives two reward cells with the counts 3 and 1: its first entry
    // holds 3 of kReward, and its second entry, of kind 3, is replaced by this row's single
    // kNested.
    RewardRow(9702, 2, {{2, kNested, 1}});
    //        id  scene price                 limit
    ChestRow(301, 1, {2, kBook, 2}, 0);
    // A price is {kind, id, amount}. Kind 2 names a bag item and kind 1 a currency, so chest 302
    // costs 500 gold and chest 303 below costs 50 diamonds. Chest 302 is also the one whose scene
    // is not the main map.
    ChestRow(302, 7, {1, 1, 500}, 0);
    ChestRow(303, 1, {1, 2, 50}, 0);
    // Same scene and price as chest 301, so the failing limit is the only thing that makes its
    // windows behave differently.
    ChestRow(304, 1, {2, kBook, 2}, 960);
    // Limit 960: player level 30 (role 42 is level 12).
    auto limit = std::make_shared<Config::GameLimitItem>();
    limit->limit_id = 960;
    limit->limit_tips = "reach level 30 first";
    // The condition goes into conditionList, whereas LevelLimit in the bag fixture fills
    // limit_condit. The chest tests rely on this field.
    limit->conditionList = {{Config::GameLimitItem::LimitConditType::玩家等级, Config::Array<int32_t>{30}}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(960, limit);
    // A chance costs 20 diamonds.
    if (Config::GameConstant::GameConstantConfigDic.empty()) {
      Config::GameConstant::GameConstantConfigDic.Set(1, std::make_shared<Config::GameConstant>());
      // Remembered so that TearDown empties the table only when this set-up filled it; a table
      // that already had rows keeps them.
      addedConstant_ = true;
    }
    constant_ = Config::GameConstant::GetItemDefault();
    // The constants table outlives the test, so the old cost is kept before it is overwritten and
    // put back in TearDown.
    keptCost_ = constant_->Chest_cost;
    constant_->Chest_cost = 20;
    // From here path-finding requests are kept in a list that a test can read, which is how the
    // path test sees where a tap would have sent the player.
    MapPath::StartRecording();
  }
  void TearDown() override {
    MapPath::StopRecording();
    // TearDown also runs after a SetUp that stopped early, and constant_ is still null then.
    if (constant_) constant_->Chest_cost = keptCost_;
    if (addedConstant_) Config::GameConstant::GameConstantConfigDic.Clear();
    // Covers the chest of the last OpenChest. A test that destroys its chest itself must set
    // chest_ to null, or the object would be destroyed a second time here.
    if (chest_) engine::Destroy(chest_->gameObject());
    BagFixture::TearDown();
    // Released only after the base tear-down, which still steps frames and network traffic.
    explore_.reset();
  }

  // Each entry is {kind, id, count}: kind 2 is an item and kind 3 another reward group, whose own
  // entries are shown instead of it.
  static void RewardRow(int32_t id, int32_t type, std::vector<std::vector<int32_t>> entries) {
    auto row = std::make_shared<Config::Game_Reward>();
    row->reward_id = id;
    row->reward_type = type;
    std::vector<Config::Array<int32_t>> props;
    for (auto& entry : entries) props.emplace_back(entry);
    row->props_id = Config::Array<Config::Array<int32_t>>(std::move(props));
    Config::Game_Reward::GameRewardConfigDic.Set(id, row);
  }
  // All chests share one place, one description and one reward group, and differ in id, name,
  // scene, price and limit. The region is the map's x and z; Position and the path-finding test
  // repeat the same 12.5 and -8.25, so the three must change together.
  static void ChestRow(int32_t id, int32_t scene, std::vector<int32_t> cost, int32_t limit) {
    auto row = std::make_shared<Config::ChestItem>();
    row->chest_id = id;
    row->chest_name = "chest " + std::to_string(id);
    row->chest_icon = 2;
    row->describe = "under the oak at {0}";
    row->Scenes = scene;
    row->region = Config::Array<float>{12.5f, -8.25f};
    row->cost = Config::Array<int32_t>(cost);
    row->limit = limit;
    row->Open_reward = 9701;
    Config::ChestItem::ChestItemConfigDic.Set(id, row);
  }
  // Inside the fixture this name hides the world's Chest class, which is why the class is written
  // as ::Chest below.
  static std::shared_ptr<Config::ChestItem> Chest(int32_t id) { return Config::ChestItem::GetChestItemById(id); }

  // Role 42 with `books` clue books, `gold` and `diamonds`, chest 301's clues
  // known when `known`, and `free` of 2 free opens used with `bought` left.
  void Enter(int64_t books, int64_t gold, int64_t diamonds) {
    Pb::User user = Player();
    user.mutable_userbag()->clear_pileitemslist();
    // With no books the bag has no stack at all, rather than a stack with a count of 0.
    if (books > 0) {
      Pb::Item* item = user.mutable_userbag()->add_pileitemslist();
      item->set_configid(kBook);
      item->set_instanceid(100);
      item->set_num(static_cast<int32_t>(books));
    }
    user.set_gold(gold);
    user.set_diamond(diamonds);
    *user.mutable_userprobe() = fixtures::ExploreScript::Probe(0);
    ASSERT_NO_FATAL_FAILURE(EnterGame(user));
  }
  // The logged-in player's own exploration record, so it can be used only after Enter. Writing to
  // it sets the state directly, without a packet; set it before opening the window that should
  // show it.
  Model::ChestInfo& Record() { return *me().m_ExploreData->chestInfo; }

  static std::string Label(MainWin* window, const std::string& path) {
    engine::SceneObject* node = window->gameObject()->Find(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Asks for activity in the whole hierarchy, so a node under a hidden panel counts as hidden even
  // if it is active itself. A path that is not found also reads as hidden.
  static bool Shown(MainWin* window, const std::string& path) {
    engine::SceneObject* node = window->gameObject()->Find(path);
    return node && node->activeInHierarchy();
  }
  // The reward cells shown, by their count labels.
  static std::vector<std::string> Cells(MainWin* window) {
    std::vector<std::string> counts;
    engine::SceneObject* content = window->gameObject()->Find("Bg/Center/ViewPort/Content");
    // A missing content node ends the loop at once and gives an empty list.
    for (size_t i = 0; content && i < static_cast<size_t>(content->childCount()); ++i) {
      engine::SceneObject* cell = content->GetChild(i);
      engine::SceneObject* count = cell->Find("Bord/Count");
      auto* text = count ? count->GetComponent<engine::Text>() : nullptr;
      // Inactive children are skipped, so the list holds only the cells a player sees, in child
      // order.
      if (cell->activeSelf()) counts.push_back(text ? text->text() : "<none>");
    }
    return counts;
  }
  // Builds the expected position text from the ground height at the chest's place. Only the
  // height's format differs: a height of 0 would read 0.00 with two decimals and 0 without.
  static std::string Position(bool twoDecimals) {
    const float y = MapGround::GetGroundPos({12.5f, 0, -8.25f}, false);
    return twoDecimals ? Qz::Format("under the oak at (12.5,{0:F2},-8.25)", y)
                       : Qz::Format("under the oak at (12.5,{0},-8.25)", y);
  }
  // The last message box in the manager's list, or null when none is open, so a test can check
  // both that a box appeared and that none did.
  static MessageBox* Box() {
    const auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }

  // Opens the clue window on the chest's config row and waits until the manager knows it. Gives
  // null when it never appears, so callers assert on the result before using it.
  WinBaoxiangDetial* OpenClues(int32_t chest) {
    manager()
        .CreateWindow<WinBaoxiangDetial>(BundlePath::explore_ui, MainWinFile::BaoxiangDetail)
        ->SetParam(Chest(chest))
        .Open();
    WinBaoxiangDetial* win = nullptr;
    if (!StepUntil([&] { return (win = manager().GetWindow<WinBaoxiangDetial>()) != nullptr; })) return nullptr;
    Step();
    return win;
  }
  // The map chest's window, opened the way the chest opens it.
  WinChestDetail* OpenChest(int32_t chest) {
    // Stands in for a chest on the map: a bare object with the chest component and its config set
    // by hand. The window receives a reference to this component, not the config row that the clue
    // window takes.
    auto* object = engine::SceneObject::Create("chest");
    // Overwrites the previous pointer, so a test that opens a second chest must destroy the first
    // one beforehand; TearDown knows only the latest.
    chest_ = object->AddComponent<::Chest>();
    chest_->config = Chest(chest);
    manager()
        .CreateWindow(BundlePath::explore_ui, MainWinFile::ChestDetail, "WinChestDetail")
        ->SetParam(engine::Ref<::Chest>(chest_))
        .SetShowCoverBack(false)
        .Open();
    WinChestDetail* win = nullptr;
    if (!StepUntil([&] { return (win = manager().GetWindow<WinChestDetail>()) != nullptr; })) return nullptr;
    Step();
    return win;
  }
  // The count runs over the whole test and does not restart, so a check inside a loop compares it
  // with the value taken before the tap.
  size_t Count(PbID::MessageId id) const { return SentCount(ClientType::Game, PbID::ToUInt(id)); }

  std::unique_ptr<fixtures::ExploreScript> explore_;
  ::Chest* chest_ = nullptr;
  bool addedConstant_ = false;
  // Null until SetUp has reached the constants row, and TearDown uses that to tell whether there
  // is a cost to put back.
  std::shared_ptr<Config::GameConstant> constant_;
  int32_t keptCost_ = 0;
};

TEST_F(ChestWindowsTest, BookCellsMarkTheChestStateAndTheirTapOpensTheClueWindow) {
  ASSERT_NO_FATAL_FAILURE(Enter(5, 1000, 100));
  // State 1 means the clues are known and 2 that the chest is opened. The unknown state 7 must
  // show neither mark, just like chest 304, which has no entry.
  Record().AlreadyOpList = {{301, 1}, {302, 2}, {303, 7}};
  // The book's chest page from the sample template, its cells cloned as the
  // book clones them.
  auto book = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("explore_ui", "Explore");
  ASSERT_NE(book, nullptr);
  engine::SceneObject* root = engine::Instantiate(*book, manager().gameObject()->Find("NormalUI"));
  for (const char* page : {"ExploreRoot/Image/Postcard", "ExploreRoot/Image/Huaxu"}) root->Find(page)->SetActive(false);
  engine::SceneObject* content = root->Find("ExploreRoot/Image/Baozang/Top/ViewPort/Content");
  engine::SceneObject* templ = content->FindChild("BaozangItem");
  struct Case {
    int32_t chest;
    bool opened, cluesKnown;
  };
  // The order matters, since later checks pick cells by index: 0 is chest 304, 2 is the opened 302
  // and 3 is 303 with its unknown state.
  const Case cases[] = {{304, false, false}, {301, false, true}, {302, true, false}, {303, false, false}};
  std::vector<BaoxiangItem*> cells;
  for (const Case& c : cases) {
    engine::SceneObject* cell = engine::Instantiate(templ, content);
    cell->SetActive(true);
    auto* item = cell->AddComponent<BaoxiangItem>();
    item->InitBaoxiang(Chest(c.chest));
    cells.push_back(item);
    SCOPED_TRACE(c.chest);
    EXPECT_EQ(cell->Find("Bord/State")->activeSelf(), c.opened);
    EXPECT_EQ(cell->Find("Bord/StateLook")->activeSelf(), c.cluesKnown);
    EXPECT_EQ(cell->Find("Name")->GetComponent<engine::Text>()->text(), Chest(c.chest)->chest_name);
  }
  StepWithIo(4);
  // The tap opens the clue window on its chest; the clue answer turns that
  // chest's cell to clues-known, and only its cell.
  ASSERT_TRUE(ui().Tap(cells[0]->gameObject()));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinBaoxiangDetial>() != nullptr; }));
  WinBaoxiangDetial* win = manager().GetWindow<WinBaoxiangDetial>();
  Step();
  EXPECT_EQ(win->chestItem->chest_id, 304);
  // A book cell's tap carries no click kind; the clue window's buttons are
  // common buttons.
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(cells[0]->gameObject()), std::vector<Kind>{Kind::Other});
  EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()->Find("Bg/Lock/Xiansuo")),
            std::vector<Kind>{Kind::CommonButton});
  // Chest 304 carries the level limit that role 42 fails, yet its clues can be bought: 5 books
  // cover the price of 2, and the limit matters only for opening the chest.
  ASSERT_TRUE(Tap(win, "Bg/Lock/Xiansuo"));
  ASSERT_TRUE(Pump([&] { return cells[0]->gameObject()->Find("Bord/StateLook")->activeSelf(); }));
  EXPECT_FALSE(cells[0]->gameObject()->Find("Bord/State")->activeSelf());
  EXPECT_TRUE(cells[2]->gameObject()->Find("Bord/State")->activeSelf());
  EXPECT_FALSE(cells[2]->gameObject()->Find("Bord/StateLook")->activeSelf());
  EXPECT_FALSE(cells[3]->gameObject()->Find("Bord/StateLook")->activeSelf());
  engine::Destroy(root);
}

TEST_F(ChestWindowsTest, TheCluePriceReadsOwnedAgainstTheAmountAndShortfallsSendNothing) {
  // One book, 100 gold and 10 diamonds put the first chest of each price kind out of reach, while
  // chests 305 and 306 cost exactly what is owned, so having just enough must pass.
  ASSERT_NO_FATAL_FAILURE(Enter(1, 100, 10));
  ChestRow(305, 1, {2, kBook, 1}, 0);
  ChestRow(306, 1, {1, 1, 100}, 0);
  ChestRow(307, 1, {1, 9, 5}, 0);  // a currency the label does not know
  struct Case {
    int32_t chest;
    const char* label;  // nullptr: left as the template has it
    const char* tip;    // nullptr: none
    bool recharge, sent;
  };
  // Red marks a shortfall and green enough. For books and for gold the shortfall comes before the
  // purchase that succeeds, so nothing spent changes an amount that a later row expects. Each
  // chest appears once, because a bought clue would open its window on the position panel.
  const Case cases[] = {
      {301, "<color=#f40000>1</color>/2", "-300028", false, false},
      {305, "<color=#16bd41>1</color>/1", nullptr, false, true},
      {302, "<color=#f40000>100</color>/500", "-300045", false, false},
      {306, "<color=#16bd41>100</color>/100", nullptr, false, true},
      {303, "<color=#f40000>10</color>/50", nullptr, true, false},
      {307, nullptr, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chest);
    WinBaoxiangDetial* win = OpenClues(c.chest);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(Shown(win, "Bg/Lock"));
    EXPECT_FALSE(Shown(win, "Bg/Deblocking"));
    if (c.label) { EXPECT_EQ(Label(win, "Bg/Lock/Price"), c.label); }
    // The reward group's description and its cells, the nested group in place.
    EXPECT_EQ(Label(win, "Bg/Lock/Describe"), Localization::StrFormat("-300043", Chest(c.chest)->chest_name));
    EXPECT_EQ(Cells(win), (std::vector<std::string>{"3", "1"}));
    const size_t before = Count(M::ProbeLookClues);
    ASSERT_TRUE(Tap(win, "Bg/Lock/Xiansuo"));
    if (c.sent) { EXPECT_TRUE(Pump([&] { return Count(M::ProbeLookClues) > before; })); }
    // Runs for the refused rows too, giving a wrongly sent or doubled request time to reach the
    // server before the exact count below.
    StepWithIo(4);
    EXPECT_EQ(Count(M::ProbeLookClues), before + (c.sent ? 1 : 0));
    if (c.tip) { EXPECT_TRUE(TipShown(c.tip)); }
    EXPECT_EQ(Box() != nullptr, c.recharge);
    // Closes the recharge box so that the next row's check for no box starts from an empty list.
    if (Box()) Box()->OnClickCancel();
    win->Close();
    StepWithIo(4);
  }
}

TEST_F(ChestWindowsTest, EveryCluePressSendsAPurchaseAndTheAnswerShowsThePositionInTwoDecimals) {
  ASSERT_NO_FATAL_FAILURE(Enter(5, 0, 0));
  // Holds the answers back, so both presses below happen while the first purchase is still
  // unanswered. The 5 books cover two purchases of 2.
  explore_->answers().SetHold(PbID::ToUInt(M::ProbeLookClues), true);
  WinBaoxiangDetial* win = OpenClues(301);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Label(win, "Bg/Lock/Price"), "<color=#16bd41>5</color>/2");
  ASSERT_TRUE(Tap(win, "Bg/Lock/Xiansuo"));
  ASSERT_TRUE(Tap(win, "Bg/Lock/Xiansuo"));
  ASSERT_TRUE(Pump([&] { return Count(M::ProbeLookClues) >= 2; }));
  StepWithIo(4);
  EXPECT_EQ(Count(M::ProbeLookClues), 2u) << "each press sends, answered or not";
  EXPECT_TRUE(Shown(win, "Bg/Lock"));
  explore_->answers().Release(PbID::ToUInt(M::ProbeLookClues));
  ASSERT_TRUE(Pump([&] { return Shown(win, "Bg/Deblocking"); }));
  EXPECT_FALSE(Shown(win, "Bg/Lock"));
  // The answer writes the height with two decimals, while a window opened on a chest already known
  // uses the default format, as the reopening below shows.
  EXPECT_EQ(Label(win, "Bg/Deblocking/Describe"), Position(true));
  EXPECT_EQ(Record().AlreadyOpList.at(301), 1);
  // Reopened, the known chest's position reads in the default format.
  win->Close();
  StepWithIo(4);
  win = OpenClues(301);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win, "Bg/Deblocking"));
  EXPECT_EQ(Label(win, "Bg/Deblocking/Describe"), Position(false));
  // Makes sure the two formats really give different text at this height; otherwise the two label
  // checks could not tell them apart.
  EXPECT_NE(Position(false), Position(true));
  // The position panel keeps its time tip as the template has it (shown);
  // only the reward preview hides it.
  EXPECT_TRUE(Shown(win, "Bg/Deblocking/TimeTip"));
}

// The clue window shows its chest's position on any clue answer, whichever
// chest the answer names.
TEST_F(ChestWindowsTest, AnyClueAnswerShowsTheWindowsChestPosition) {
  ASSERT_NO_FATAL_FAILURE(Enter(5, 0, 0));
  WinBaoxiangDetial* win = OpenClues(301);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Shown(win, "Bg/Lock"));
  // Asks for chest 303's clues through the controller, not through the window's button, so the
  // answer names another chest than the one the window shows.
  NDCProbe::Instance()->ProbeLookClues(303);
  ASSERT_TRUE(Pump([&] { return Shown(win, "Bg/Deblocking"); }));
  EXPECT_FALSE(Shown(win, "Bg/Lock"));
  EXPECT_EQ(Label(win, "Bg/Deblocking/Describe"), Position(true));
}

// A refused purchase shows no position and the player can buy again.
TEST_F(ChestWindowsTest, ARefusedCluePurchaseLetsThePlayerBuyAgainAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Enter(5, 0, 0));
  explore_->answers().SetRefuse(PbID::ToUInt(M::ProbeLookClues), 300031);
  WinBaoxiangDetial* win = OpenClues(301);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Bg/Lock/Xiansuo"));
  ASSERT_TRUE(Pump([&] { return Count(M::ProbeLookClues) >= 1; }));
  // Gives the refusal time to arrive, so the second tap tests the state after it and not a press
  // made while still waiting.
  StepWithIo(4);
  EXPECT_TRUE(Shown(win, "Bg/Lock")) << "a refusal shows no position";
  ASSERT_TRUE(Tap(win, "Bg/Lock/Xiansuo"));
  EXPECT_TRUE(Pump([&] { return Count(M::ProbeLookClues) >= 2; }));
}

TEST_F(ChestWindowsTest, PathFindingGoesOnlyToChestsOfTheMainMapOffMapsOfTypeTwoAndClosesTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Enter(0, 0, 0));
  // With both clues known the windows open on the position panel, which holds the path-finding
  // button, so no books are needed.
  Record().AlreadyOpList = {{301, 1}, {302, 1}};
  WinBaoxiangDetial* win = OpenClues(302);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Bg/Deblocking/Xunlu"));
  Step();
  EXPECT_TRUE(TipShown("-300042"));
  EXPECT_TRUE(MapPath::Recorded().empty());
  EXPECT_NE(manager().GetWindow<WinBaoxiangDetial>(), nullptr);
  win->Close();
  StepWithIo(4);

  // On a map of type 2 not even a chest of the main map is path-found to.
  engine::SceneObject* mapObject = engine::SceneObject::Create("map");
  MapScene* scene = mapObject->AddComponent<MapScene>();
  scene->mapConfig = std::make_shared<Config::MapData>();
  scene->mapConfig->map_type = 2;
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  win = OpenClues(301);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Bg/Deblocking/Xunlu"));
  Step();
  EXPECT_TRUE(TipShown("-300041"));
  EXPECT_TRUE(MapPath::Recorded().empty());
  // The map type changes while the window is open, and the next tap already goes through: the type
  // is read at the tap, not when the window opens.
  scene->mapConfig->map_type = 1;
  ASSERT_TRUE(Tap(win, "Bg/Deblocking/Xunlu"));
  // The scene manager outlives the test, so its reference is cleared before the map object is
  // destroyed.
  MapSceneManager::Sington().nowMapScene = {};
  engine::DestroyImmediate(mapObject);
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  const engine::Vector3 point = MapPath::Recorded()[0].point;
  EXPECT_FLOAT_EQ(point.x, 12.5f);
  EXPECT_FLOAT_EQ(point.z, -8.25f);
  EXPECT_FALSE(MapPath::Recorded()[0].callBack) << "the path has no arrival of its own";
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinBaoxiangDetial>() == nullptr; }));
}

TEST_F(ChestWindowsTest, TheChestWindowOffersTheDirectOpenOnlyWithAChanceLeft) {
  ASSERT_NO_FATAL_FAILURE(Enter(0, 0, 100));
  struct Case {
    int32_t bought, freeMax, freeUsed;
    int32_t chances;
  };
  // Chances are bought + freeMax - freeUsed: 0 + 2 - 2 = 0, 1 + 2 - 2 = 1, 0 + 1 - 2 = -1 and 1 +
  // 2 - 0 = 3. The third row uses more free opens than the daily maximum; the label must show the
  // -1 as it is, and the window must still offer the purchase.
  const Case cases[] = {{0, 2, 2, 0}, {1, 2, 2, 1}, {0, 1, 2, -1}, {1, 2, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chances);
    Record().BuySurplusCount = c.bought;
    Record().EveryDayFreeMaxCount = c.freeMax;
    Record().FreeOpenCount = c.freeUsed;
    WinChestDetail* win = OpenChest(301);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->chestItem, Chest(301));
    EXPECT_EQ(Shown(win, "Bg/Open/OpenDirect"), c.chances >= 1);
    EXPECT_EQ(Shown(win, "Bg/Open/OpenBuyDiomand"), c.chances < 1);
    if (c.chances < 1) {
      const auto constant = Config::GameConstant::GetItemDefault();
      EXPECT_EQ(Label(win, "Bg/Open/OpenBuyDiomand/Price"), std::to_string(constant->Chest_cost));
    }
    EXPECT_EQ(Label(win, "Bg/BottomDescribe"), Localization::StrFormat("-300046", c.chances, c.freeMax));
    EXPECT_EQ(Label(win, "Bg/Describe"), Localization::StrFormat("-300043", Chest(301)->chest_name));
    EXPECT_EQ(Cells(win), (std::vector<std::string>{"3", "1"}));
    // No tap of the chest window carries a click kind.
    for (const char* path : {"Mask", "Bg/Back", "Bg/Open/OpenDirect", "Bg/Open/OpenBuyDiomand"})
      EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()->Find(path)),
                std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
          << path;
    win->Close();
    StepWithIo(4);
    engine::Destroy(chest_->gameObject());
    chest_ = nullptr;
    // Lets a frame pass after the destroy, before the next row creates its own chest.
    Step();
  }
}

TEST_F(ChestWindowsTest, EveryPressBuysAChanceAndAnyBoughtChanceOpensTheChest) {
  // 100 diamonds cover both presses below at 20 each, so neither is stopped by a shortfall.
  ASSERT_NO_FATAL_FAILURE(Enter(0, 0, 100));
  Record().BuySurplusCount = 0;
  // All free opens used and none bought leaves 0 chances, which is what brings up the purchase
  // button.
  Record().FreeOpenCount = Record().EveryDayFreeMaxCount;
  WinChestDetail* win = OpenChest(301);
  ASSERT_NE(win, nullptr);
  // Every press sends; the first answer closes the window.
  explore_->answers().SetHold(PbID::ToUInt(M::ProbeBuyChestCount), true);
  ASSERT_TRUE(Tap(win, "Bg/Open/OpenBuyDiomand"));
  ASSERT_TRUE(Tap(win, "Bg/Open/OpenBuyDiomand"));
  ASSERT_TRUE(Pump([&] { return Count(M::ProbeBuyChestCount) >= 2; }));
  StepWithIo(4);
  EXPECT_EQ(Count(M::ProbeBuyChestCount), 2u) << "each press sends, answered or not";
  const auto purchases = Sent<Pb::ProbeBuyChestCount>(ClientType::Game, PbID::ToUInt(M::ProbeBuyChestCount));
  EXPECT_EQ(purchases.back().buycount(), 1);
  EXPECT_EQ(manager().GetWindow<WinChestDetail>(), win);
  // The hold is lifted as well as the waiting answers released, so that the later purchase in this
  // test is answered without another release.
  explore_->answers().SetHold(PbID::ToUInt(M::ProbeBuyChestCount), false);
  explore_->answers().Release(PbID::ToUInt(M::ProbeBuyChestCount));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinChestDetail>() == nullptr; }));
  EXPECT_GT(Record().BuySurplusCount, 0);

  // A chance bought from elsewhere, answered while the window is open, opens
  // the chest and closes it too.
  StepWithIo(4);
  engine::Destroy(chest_->gameObject());
  chest_ = nullptr;
  Step();
  win = OpenChest(301);
  ASSERT_NE(win, nullptr);
  // No button is tapped here: the purchase goes through the controller, and its answer alone makes
  // the open window close.
  NDCProbe::Instance()->ProbeBuyChestCount(1);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinChestDetail>() == nullptr; }));
}

TEST_F(ChestWindowsTest, TooFewDiamondsForAChanceAskToRecharge) {
  ASSERT_NO_FATAL_FAILURE(Enter(0, 0, 0));
  Record().BuySurplusCount = 0;
  Record().FreeOpenCount = Record().EveryDayFreeMaxCount;
  WinChestDetail* win = OpenChest(301);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Bg/Open/OpenBuyDiomand"));
  StepWithIo(4);
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->message(), Localization::GetString("-400415").value_or("-400415"));
  EXPECT_EQ(Count(M::ProbeBuyChestCount), 0u);
  EXPECT_NE(manager().GetWindow<WinChestDetail>(), nullptr);
}

TEST_F(ChestWindowsTest, AFailingLimitReadsRedAndRefusesBothOpenings) {
  // There are diamonds enough for a chance, so only the limit can be what refuses the purchase.
  ASSERT_NO_FATAL_FAILURE(Enter(0, 0, 100));
  const std::string tip = Config::GameLimitItem::GetLimitTips(960);
  for (bool withChance : {true, false}) {
    SCOPED_TRACE(withChance);
    // One bought chance shows the direct open and none shows the purchase button, so the two
    // rounds try the limit on both ways to open.
    Record().BuySurplusCount = withChance ? 1 : 0;
    Record().FreeOpenCount = Record().EveryDayFreeMaxCount;
    WinChestDetail* win = OpenChest(304);
    ASSERT_NE(win, nullptr);
    // A failing limit replaces the usual reward description with its own tip, followed by a
    // full-width exclamation mark.
    EXPECT_EQ(Label(win, "Bg/Describe"), Qz::Format("{0}！", tip));
    EXPECT_EQ(win->gameObject()->Find("Bg/Describe")->GetComponent<engine::Text>()->color(), engine::Color(1, 0, 0));
    EXPECT_EQ(Cells(win).size(), 2u);
    ASSERT_TRUE(Tap(win, withChance ? "Bg/Open/OpenDirect" : "Bg/Open/OpenBuyDiomand"));
    StepWithIo(4);
    EXPECT_TRUE(TipShown(tip));
    EXPECT_EQ(Count(M::ProbeBuyChestCount), 0u);
    EXPECT_NE(manager().GetWindow<WinChestDetail>(), nullptr) << "the window stays";
    win->Close();
    StepWithIo(4);
    engine::Destroy(chest_->gameObject());
    chest_ = nullptr;
  }
}

TEST_F(ChestWindowsTest, ThePointingHandShowsBelowLevelEleven) {
  ASSERT_NO_FATAL_FAILURE(Enter(0, 0, 0));
  for (int32_t level : {10, 11}) {
    SCOPED_TRACE(level);
    // Sets the level on the player model before the window opens, at both sides of the boundary:
    // 10 still shows the hand and 11 no longer does.
    me().SetLv(level);
    WinChestDetail* win = OpenChest(301);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Shown(win, "Bg/Open/hand"), level == 10);
    // The direct open hands over to the chest and closes.
    ASSERT_TRUE(Tap(win, "Bg/Open/OpenDirect"));
    // The tap needs a chance left, since the direct open shows only then. This test sets no counts
    // itself, so it depends on the exploration record that Enter gives the player.
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinChestDetail>() == nullptr; }));
    engine::Destroy(chest_->gameObject());
    chest_ = nullptr;
  }
}

}  // namespace
