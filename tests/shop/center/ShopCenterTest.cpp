// [shop][center] The shop centre and its lucky draw on the app's
// registration, against the fake game server's store and treasure scripts:
// the menu and goods cells, prices and limits, the item-type tabs, the
// pending tool, answers filed under their own store, review mode; the draw
// page's ring timing on a scripted lap count, the payment checks and their
// prompts, the boxes and the answers that carry cells of another wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "RoleFixture.h"
#include "app/AppRegistration.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/StoreScript.h"
#include "fixtures/gameserver/TreasureScript.h"
#include "model/FeatureRecords.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/item.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/ShopIds.h"
#include "protocol/shop/shop.pb.h"
#include "look/FashionOrders.h"
#include "shop/center/WinBuyPanel.h"
#include "shop/center/WinShopCenter.h"
#include "shop/center/WinShopCrystal.h"
#include "support/PackageTables.h"
#include "support/RewardWindow.h"
#include "support/WindowProbes.h"
#include "tables/AppearanceTables.h"
#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

namespace M = PbID::Message;
using engine::SceneObject;
using fixtures::StoreScript;
using fixtures::TreasureScript;

// The sample rows (content/tools/sample_shop_windows.py).
constexpr int32_t kIntegralCoupon = 10050403, kDiamondCoupon = 10050404;

std::string TextAt(SceneObject* root, const std::string& path) {
  SceneObject* node = root ? root->Find(path) : nullptr;
  auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : "<none>";
}

// Every test starts from the state SetUp seeds: a logged-in player with two wheels of draw data,
// the tables loaded and the two store pages scripted. The helpers below open the windows, read
// back what the fake server received and drive a draw. The crystal shop and the buy panel fixtures
// further down build on the same state.
class ShopCenterTest : public socialroles::RoleFixture {
 protected:
  void RegisterControllers() override { App::Register(); }
  void MakeScripts() override {
    store_ = std::make_unique<StoreScript>(*server_);
    treasure_ = std::make_unique<TreasureScript>(*server_);
  }
  void DropScripts() override {
    store_.reset();
    treasure_.reset();
  }

  void SetUp() override {
    RoleFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    NetDataControllerManager::Singleton().InitModels();
    Step();
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    // Wheel 1 gets luck 14 and 3 draws so far, wheel 2 luck 28 and 6 draws. Later tests expect
    // these very numbers on the page, so a change here moves their expected texts and water
    // heights.
    for (int wheel : {1, 2}) {
      Pb::TurnTableData data;
      data.set_accumulatevalue(wheel * 14);
      data.set_hadopencount(wheel * 3);
      // Box numbers run on across the wheels: 1 to 5 belong to wheel 1, 6 to 10 to wheel 2. In
      // both, the first three boxes get the states 0, 1 and 2 and the last two get 0.
      const int first = wheel == 1 ? 1 : 6;
      for (int k = 0; k < 5; ++k) (*data.mutable_opentrail())[first + k] = k < 3 ? k : 0;
      (*user.mutable_indianadata())[wheel] = data;
    }
    // The user has to be complete by now, since the login hands it over as it stands. A fatal
    // failure inside EnterAs ends SetUp here.
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
    Model::User::InstallTableHooks();
    LocalizationData::LoadData("local_zhs");
    engine::testing::UsePackageTables();
    using Config::ConfigManager;
    ConfigManager::Load<Config::StoreShopData>(false);
    ConfigManager::Load<Config::PropData>(false);
    ConfigManager::Load<Config::Indiana>(false);
    ConfigManager::Load<Config::IndianaCategory>(false);
    ConfigManager::Load<Config::IndianaWeekreward>(false);
    // The reward list the server sends: cell k's prize is k of item 10030001.
    Config::IndianaRewardConfig::Entries rewards;
    // The ids run from 9501 to 9528. The amount equals the cell number, so a reward read from this
    // table can be told from one that a draw answer lists itself.
    for (int k = 1; k <= 28; ++k) {
      auto reward = std::make_shared<Config::Game_Reward>();
      reward->reward_id = 9500 + k;
      reward->props_id = {{1, 10030001, k}};
      rewards.emplace_back(std::to_string(9500 + k), reward);
    }
    Config::IndianaRewardConfig::InitData(rewards);
    // The second number of a pair is what is left of the purchase limit, not what was bought: 5001
    // with 0 shows as "0/5", in red. The pages must be in place before a window opens, because
    // opening sends the list request.
    store_->SetPage(201, StoreScript::Page({{5001, 0}, {5002, 9}, {5003, 2}, {5004, 1}}, 0));
    store_->SetPage(202, StoreScript::Page({{4001, 5}, {5101, 9}, {5102, 9}}, 0));
    // The reward road's manager, which the client's main object holds.
    engine::testing::LoadRewardWindowTables();
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  }
  void TearDown() override {
    // The hook is a static that outlives the fixture. Left set by the review mode test, it would
    // hide the tab and the draw entry in whichever test runs next in the process.
    WindowHooks::isBanShuReview = nullptr;
    RoleFixture::TearDown();
  }

  // Fills the bag model directly, with no packet from the server. A count of 0 still hands over a
  // stack, with num 0, rather than an empty bag. The instance id comes from the item id: 10050403
  // gives 50403.
  void Hold(int64_t item, int32_t count) {
    Pb::Bag bag;
    Pb::Item* stack = bag.add_pileitemslist();
    stack->set_configid(static_cast<int32_t>(item));
    stack->set_instanceid(static_cast<int32_t>(item % 100000));
    stack->set_num(count);
    Model::User::Me->InitPileItems(bag);
  }

  // The parameter list is positional: the sale type, then the tool whose dialog should open (0 for
  // none), then the page of the lucky draw. With an empty list no parameter is set at all, and the
  // window opens on the gifts store, 201. The result is null when no window came up, which is why
  // callers assert on it first.
  WinShopCenter* Open(std::vector<std::any> param = {}) {
    auto record =
        WindowManager::Instance()->CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter");
    record->SetShowCoverBack(true);
    if (!param.empty()) record->SetParam(std::any(param));
    record->Open();
    WinShopCenter* found = nullptr;
    // Creation takes frames, so the window is looked up again on each round until it exists and
    // its object is active in the hierarchy. The step after it gives the window one more frame
    // before a test reads it.
    Pump([&] {
      found = WindowManager::Instance()->GetWindow<WinShopCenter>();
      return found && found->gameObject()->activeInHierarchy();
    });
    Step();
    return found;
  }
  static std::vector<std::string> Names(const WinShopCenter* win) {
    std::vector<std::string> names;
    for (SceneObject* cell : win->ShownCells()) names.push_back(cell->name());
    return names;
  }
  // Lists the store of every list request the game server has received since the test began.
  // Comparing the whole list, or its size, proves that an action did not ask again, which the
  // cells alone cannot show.
  std::vector<int32_t> AskedModes() const {
    std::vector<int32_t> modes;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id == PbID::ToUInt(M::StoreListReq))
        modes.push_back(fixtures::ParseBody<Pb::Store_List_Request>(packet).mode());
    return modes;
  }
  // Returns the wheel id of each draw request in the treasure script's log, oldest first. The log
  // holds other messages too, such as the box openings (2050002), so entries are picked by id
  // before the body is parsed as a TurnTableReq.
  std::vector<int64_t> Draws() const {
    std::vector<int64_t> kinds;
    for (const auto& logged : treasure_->Log())
      if (logged.id == 2050001) {
        Pb::TurnTableReq request;
        request.ParseFromArray(logged.body.data(), static_cast<int>(logged.body.size()));
        kinds.push_back(request.id());
      }
    return kinds;
  }
  std::string LastBoxText() {
    const auto boxes = Boxes();
    return boxes.empty() ? "<none>" : boxes.back()->message();
  }
  // Opens the shop centre straight on the lucky draw. The default page, -1, shows wheel 1 and page
  // 1 shows wheel 2. The lap source is replaced by one that reads randoms_ when it is called, so a
  // test can set the lap count before or after opening. Points are set to 1000 so that wheel 1 can
  // be paid for; a test about payment sets its own afterwards.
  WinShopCenter* OpenDraw(int32_t page = -1) {
    WinShopCenter* win = Open({int32_t{WinShopCenter::Treasure}, int32_t{0}, page});
    if (win) win->drawRandoms = [this] { return randoms_; };
    Model::User::Me->Points = 1000;
    return win;
  }
  // Sends a draw through the page's own button and waits for the ring to
  // take its answer.
  bool Draw(WinShopCenter* win, Pb::TurnTableRsp answer, bool five = false) {
    // The answer is queued before the click, so the script has it ready when the request arrives.
    // The count is read before the click as well, because the wait is for one answer more than
    // that. If the page prompts instead of sending, no answer comes and the result is false.
    treasure_->QueueDraw(std::move(answer));
    const int before = win->drawAnswers();
    if (five) win->OnclickFiveTimesBtn();
    else win->OncikOnceBtn();
    return Pump([&] { return win->drawAnswers() > before; });
  }
  // Steps frames until the draw is over (buttons bound again).
  bool Finish(WinShopCenter* win) { return StepUntil([&] { return win->buttonsBound(); }, 3000); }

  std::unique_ptr<StoreScript> store_;
  std::unique_ptr<TreasureScript> treasure_;
  // Full laps the ring runs before it goes on to the prize, handed out through drawRandoms. One
  // lap is 14 steps.
  int32_t randoms_ = 1;
};

// Checks the registry side: the name that Open passes to CreateWindow must lead to the real window
// class, otherwise the typed GetWindow lookups in this file would find nothing. The first check is
// an ASSERT because the second one dereferences the entry.
TEST_F(ShopCenterTest, TheRealWindowHoldsItsNameAndTheHudOpensIt) {
  ASSERT_NE(engine::ComponentRegistry::Find("WinShopCenter"), nullptr);
  EXPECT_EQ(engine::ComponentRegistry::Find("WinShopCenter")->type, std::type_index(typeid(WinShopCenter)));
}

// The kinds decide the sounds: a store entry's silent display handler and
// then its store choice, the silent lucky-draw entry, the item-type tabs.
TEST_F(ShopCenterTest, TheMenuEntriesAndTabsCarryTheirClickKinds) {
  using Kind = UIPointerEventTrigger::UIType;
  WinShopCenter* win = Open();
  ASSERT_NE(win, nullptr);
  SceneObject* content = win->gameObject()->Find("Bg/LeftMenue/ViewPort/Content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(engine::testing::ClickKinds(content->Find("201")), (std::vector<Kind>{Kind::Other, Kind::CommonButton}));
  EXPECT_EQ(engine::testing::ClickKinds(content->Find("Treasure")), std::vector<Kind>{Kind::Other});
  EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()->Find("Bg/RightContent/NormalSale/bg/RightPropMenue/2")),
            std::vector<Kind>{Kind::CommonButton});
}

TEST_F(ShopCenterTest, TheGiftsStoreSortsPricesAndFiltersItsCells) {
  WinShopCenter* win = Open();
  ASSERT_NE(win, nullptr);
  // The cells appear only once the list answer has arrived, so the count is waited for before
  // anything is read from them.
  ASSERT_TRUE(Pump([&] { return Names(win).size() == 4; }));
  EXPECT_EQ(AskedModes(), (std::vector<int32_t>{201}));
  // Order 2, 1, 1, 3: equal orders keep ascending ids.
  EXPECT_EQ(Names(win), (std::vector<std::string>{"5002", "5003", "5001", "5004"}));
  // ShownCells follows the sorted order, so index 2 is goods 5001, index 0 is 5002 and index 1 is
  // 5003. A change of the sort order in the sample rows means new indexes here.
  SceneObject* eighty = win->ShownCells()[2];
  SceneObject* nine = win->ShownCells()[0];
  SceneObject* plain = win->ShownCells()[1];
  EXPECT_EQ(TextAt(eighty, "OriginalPrice"), Localization::StrFormat("-1001160", 100));
  EXPECT_EQ(TextAt(nine, "OriginalPrice"), Localization::StrFormat("-1001160", 29));
  EXPECT_TRUE(eighty->Find("Discount")->activeSelf());
  EXPECT_FALSE(plain->Find("Discount")->activeSelf());
  // Goods without a discount still fill the OriginalPrice label; only the Discount badge is off.
  EXPECT_EQ(TextAt(plain, "OriginalPrice"), Localization::StrFormat("-1001160", 60));
  // A used-up limit of 0/5 is red; one with purchases left is not.
  EXPECT_EQ(TextAt(eighty, "BuyLimit").rfind(WinShopCenter::kRed, 0), 0u) << TextAt(eighty, "BuyLimit");
  EXPECT_NE(TextAt(eighty, "BuyLimit").find("0/5"), std::string::npos);
  // 5003 has 2 purchases left, so its text must carry no colour tag of any kind, not merely a
  // different colour from the red one.
  EXPECT_EQ(TextAt(plain, "BuyLimit").find("color"), std::string::npos);
  // The pet-growth tab: only subtype 2; the same tab again changes nothing.
  SceneObject* tab = win->gameObject()->Find("Bg/RightContent/NormalSale/bg/RightPropMenue/2");
  ASSERT_NE(tab, nullptr);
  win->OnPropType(tab);
  EXPECT_EQ(Names(win), (std::vector<std::string>{"5002", "5004"}));
  win->OnPropType(tab);
  EXPECT_EQ(Names(win), (std::vector<std::string>{"5002", "5004"}));
  // Filtering works on the list already received: after two tab clicks there is still the single
  // request sent on opening.
  EXPECT_EQ(AskedModes().size(), 1u);
}

// The dialog needs the goods list, which is not there yet when the window opens. The tool id is
// therefore kept until the answer for store 202 arrives, and is back at 0 once the dialog has been
// opened, so that a later list answer does not open it again.
TEST_F(ShopCenterTest, APendingToolOpensItsDialogOnceTheToolsListArrives) {
  WinShopCenter* win = Open({int32_t{WinShopCenter::Prop}, int32_t{kDiamondCoupon}});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow("WinMysteryShopItemInforSingle") != nullptr; }));
  EXPECT_EQ(AskedModes(), (std::vector<int32_t>{202}));
  EXPECT_EQ(win->initializeToolID(), 0);
}

// The currency bar's coupon button reaches an open shop centre by named call.
TEST_F(ShopCenterTest, TheCurrencyBarJumpsIntoTheToolsStoreOfAnOpenShopCentre) {
  // Starting on the draw page makes the jump do two things: change the sale type to the tools
  // store and hide the draw page, which would otherwise stay active beside the goods.
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->Invoke(WinShopCenter::kGoSelectPropPanel, int64_t{kDiamondCoupon}));
  EXPECT_EQ(win->currentSaleType(), WinShopCenter::Prop);
  EXPECT_FALSE(win->Snatch()->activeSelf());
  ASSERT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow("WinMysteryShopItemInforSingle") != nullptr; }));
}

TEST_F(ShopCenterTest, AnAnswerIsFiledUnderTheStoreChosenWhenItArrives) {
  // The hold must be set before the window opens, because opening already sends the request for
  // store 201. With both answers held back, two requests are under way while 202 is the chosen
  // store.
  store_->SetHold(30800, true);
  WinShopCenter* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return AskedModes().size() == 1; }));
  win->OnShopMenue(win->gameObject()->Find("Bg/LeftMenue/ViewPort/Content/202"));
  ASSERT_TRUE(Pump([&] { return AskedModes().size() == 2; }));
  store_->SetHold(30800, false);
  store_->Release(30800);
  // The gifts' answer lands under the tools store, and the tools' own
  // answer, next, replaces it there.
  ASSERT_TRUE(Pump([&] {
    // The key 202 alone would prove nothing, since the gifts' answer creates it first. Goods 5101
    // are on the tools page only, so finding them shows that the second answer has replaced the
    // first.
    const auto tools = win->storeList().find(202);
    return tools != win->storeList().end() && tools->second.items().count(5101) == 1;
  }));
  // With nothing under 201, the gifts' answer was filed by the store chosen at its arrival and not
  // by the store it was asked for.
  EXPECT_EQ(win->storeList().count(201), 0u);
  EXPECT_EQ(win->storeList().size(), 1u);
  EXPECT_EQ(Names(win), (std::vector<std::string>{"4001", "5101", "5102"}));
}

TEST_F(ShopCenterTest, ReviewModeHidesTheBallsTabAndTheDrawEntry) {
  // Set before opening, so that the window finds the hook when it lays out its tabs and menu. Tab
  // 2 is checked as well, to show that review mode takes away tab 1 and not the whole row.
  WindowHooks::isBanShuReview = [] { return true; };
  WinShopCenter* win = Open();
  ASSERT_NE(win, nullptr);
  SceneObject* root = win->gameObject();
  EXPECT_FALSE(root->Find("Bg/RightContent/NormalSale/bg/RightPropMenue/1")->activeSelf());
  EXPECT_TRUE(root->Find("Bg/RightContent/NormalSale/bg/RightPropMenue/2")->activeSelf());
  EXPECT_FALSE(root->Find("Bg/LeftMenue/ViewPort/Content/Treasure")->activeSelf());
}

// The ring: from a fresh page one prize stops after one lap (or two), five
// equal prizes a lap apart; the flash shows on the ring position after the
// stop; 0.8 s after the last stop the prizes go to the reward display. At
// two frames a second the ring takes one step a frame and a five-draw runs
// well past half a minute, still to its last stop.
TEST_F(ShopCenterTest, TheRingStopsOnTheServersPrizesOnScriptedLaps) {
  struct Case {
    int32_t randoms;
    std::vector<int64_t> cells;
    std::vector<int> stops;
    int flashAt;
    double frameSeconds;
  };
  // The first stop is randoms * 14 + cell % 14 and each further equal prize adds a lap. Cell 1
  // with one lap gives 15, with two laps 29; cell 14 counts as 0 and gives 14; cell 3 five times
  // gives 17, 31, 45, 59, 73. The flash index is the stop modulo 14: 15 gives 1, 73 gives 3, 14
  // gives 0.
  const Case cases[] = {
      {1, {1}, {15}, 1, kFrameSeconds},
      {2, {1}, {29}, 1, kFrameSeconds},
      {1, {3, 3, 3, 3, 3}, {17, 31, 45, 59, 73}, 3, kFrameSeconds},
      {1, {14}, {14}, 0, kFrameSeconds},
      {1, {3, 3, 3, 3, 3}, {17, 31, 45, 59, 73}, 3, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells.size());
    randoms_ = c.randoms;
    WinShopCenter* win = OpenDraw();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->buttonsBound());
    // The answer lists 2 of item 10030001 as its prize, luck 30 and a draw count of 4. More than
    // one cell means the five-draw button.
    ASSERT_TRUE(Draw(win, TreasureScript::Draw(c.cells, {{10030001, 2}}, 30, 4), c.cells.size() > 1));
    const double drawStarted = engine::Time::time();
    // The condition holds at the frame of the last stop, before the pause that follows it, and the
    // checks below depend on that moment. In the slow case 73 steps at 0.5 s take about 36.5 s,
    // hence the bound of 30 below.
    ASSERT_TRUE(StepUntil([&] { return win->stops().size() == c.cells.size(); }, 6000, c.frameSeconds))
        << win->stepsTaken() << " " << win->queue().size() << " " << win->drawing();
    EXPECT_EQ(win->stops(), c.stops);
    // The result strip shows one copy per stop; its cell template stays
    // hidden.
    SceneObject* strip = win->Snatch()->Find("NormalSale/bg/SaleProp/ViewPort/Content/AwardsShow/AwardsShowBg");
    ASSERT_NE(strip, nullptr);
    int shown = 0;
    // Counts active children only, because the hidden template is a child of the same strip.
    for (int i = 0; i < strip->childCount(); ++i) shown += strip->GetChild(i)->activeSelf();
    EXPECT_EQ(shown, static_cast<int>(c.cells.size()));
    ASSERT_NE(strip->FindChild("AwardsShowItem"), nullptr);
    EXPECT_FALSE(strip->FindChild("AwardsShowItem")->activeSelf());
    if (c.frameSeconds > kFrameSeconds) {
      EXPECT_GT(engine::Time::time() - drawStarted, 30.0);
    }
    SceneObject* flash = win->Snatch()->Find("NormalSale/bg/SaleProp/ViewPort/Content/FX_ui_scg05");
    EXPECT_EQ(flash->localPosition().x, WinShopCenter::kRing[c.flashAt][0]);
    EXPECT_EQ(flash->localPosition().y, WinShopCenter::kRing[c.flashAt][1]);
    // The last stop is not the end of the draw: the buttons stay unbound and the reward window has
    // not been asked for until the pause is over.
    EXPECT_FALSE(win->buttonsBound());
    EXPECT_FALSE(engine::testing::WindowAsked(engine::testing::kItemRewardWindow)) << "the prizes wait for the ring";
    ASSERT_TRUE(Finish(win));
    ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
    // The display shows the answer's own prize list, 2 of the item, once even for a five-draw. It
    // is not worked out from the cells, whose table rows would give 3 for cell 3.
    EXPECT_EQ(engine::testing::RewardCellsShown(), (std::vector<engine::testing::RewardCell>{{"10030001", "2"}}));
    engine::testing::CloseRewardWindows();
    // The count is taken over from the answer. Counting locally from 3 would give 8 after a
    // five-draw.
    EXPECT_EQ(Model::User::Me->m_IndianaData->IndianaDic.at(1)->hadOpenCount, 4);
    EXPECT_EQ(TextAt(win->Snatch(), "NormalSale/bg/AddedBonus/AggregateValue"), "4");
    // The next case needs a page whose ring and stop list start from zero, so the window must be
    // gone before OpenDraw looks for one. Otherwise the lookup could return this window.
    win->Close();
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinShopCenter>() == nullptr; }));
  }
}

TEST_F(ShopCenterTest, ASubPageSwitchResetsTheHighlight) {
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  SceneObject* highlight = win->Snatch()->Find("NormalSale/bg/SaleProp/ViewPort/Content/FX_ui_scg04");
  // Moves the highlight off its place first, so that the position checked below can only come from
  // the switch.
  highlight->SetLocalPosition({1, 2, 0});
  win->OnClickDiamondBtn();
  EXPECT_EQ(highlight->localPosition().x, -325);
  EXPECT_EQ(highlight->localPosition().y, -90);
  EXPECT_EQ(win->ringIndex(), 0);
  EXPECT_EQ(win->diamond(), 2);
  EXPECT_EQ(TextAt(win->Snatch(), "NormalSale/bg/SaleProp/ViewPort/Content/LuckyValue"), "28");
}

// The crystal ball's water stands 1 higher for every 1.4 luck: from its
// template height on opening, by the luck gained on a draw, and from -10 on
// a sub-page switch, so that both pages read from the same empty level.
TEST_F(ShopCenterTest, TheWaterRisesWithTheLuck) {
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  SceneObject* water =
      win->Snatch()->Find("NormalSale/bg/SaleProp/ViewPort/Content/CrystalBall/WaterImage/FX_ui_scg02");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(TextAt(win->Snatch(), "NormalSale/bg/SaleProp/ViewPort/Content/LuckyValue"), "14");
  // Worked through: luck 14 lifts the water by 10, from -10 to 0. The draw brings luck 30 and adds
  // 16 / 1.4, about 11.43. Wheel 2 with luck 28 stands at 20 - 10 = 10, and going back to wheel 1
  // gives 30 / 1.4 - 10, again about 11.43.
  EXPECT_FLOAT_EQ(water->localPosition().y, -10 + 14 / 1.4f);
  ASSERT_TRUE(Draw(win, TreasureScript::Draw({1}, {{10030001, 1}}, 30, 4)));
  // Draw returns as soon as the answer is taken, while the ring is still to run, so the water
  // rises with the answer and not with the last stop.
  EXPECT_FLOAT_EQ(water->localPosition().y, -10 + 14 / 1.4f + (30 - 14) / 1.4f);
  ASSERT_TRUE(Finish(win));
  engine::testing::CloseRewardWindows();
  win->OnClickDiamondBtn();
  EXPECT_FLOAT_EQ(water->localPosition().y, 28 / 1.4f - 10);
  win->OnClickIntegralBtn();
  EXPECT_FLOAT_EQ(water->localPosition().y, 30 / 1.4f - 10);
}

TEST_F(ShopCenterTest, TheIntegralPagePaysWithPointsOrACouponAndOtherwisePrompts) {
  struct Case {
    int64_t points;
    int32_t coupons;
    bool sends;
  };
  // Category 1 pays first with 10 points, then with one integral coupon;
  // some points but too few ask for a recharge, coupon or not.
  const Case cases[] = {{0, 1, true}, {5, 1, false}, {5, 0, false}, {10, 0, true}};
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points * 10 + c.coupons);
    Model::User::Me->Points = c.points;
    Hold(kIntegralCoupon, c.coupons);
    // All cases share one window and one server log, so draws and message boxes are compared with
    // their counts from before the click.
    const size_t before = Draws().size();
    const size_t boxes = Boxes().size();
    win->OnClickBtnQues(1);
    if (c.sends) {
      ASSERT_TRUE(Pump([&] { return Draws().size() == before + 1; }));
      EXPECT_EQ(Draws().back(), 1);
      ASSERT_TRUE(Finish(win));
    } else {
      Step();
      EXPECT_EQ(Draws().size(), before);
      ASSERT_EQ(Boxes().size(), boxes + 1);
      EXPECT_EQ(LastBoxText(), Localization::StrFormat("-1006045"));
      // Closes the prompt so that the next case starts without an open box and its count of boxes
      // goes up by exactly one again.
      Boxes().back()->OnClickCancel();
      Step();
    }
  }
}

TEST_F(ShopCenterTest, TheDiamondPageSendsAPlayerWithoutCouponsToTheToolsStore) {
  WinShopCenter* win = OpenDraw(1);
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->diamond(), 2);
  SceneObject* five = win->Snatch()->Find("NormalSale/bg/SaleProp/ViewPort/Content/FiveTimesBtn/Text");
  // The coupons are put in the bag while the page is open, and the click on the page's button that
  // follows makes it write its labels anew.
  Hold(kDiamondCoupon, 4);
  win->OnClickDiamondBtn();
  EXPECT_EQ(TextAt(five, ""), "5(" + Localization::StrFormat("-300698", 5) + ")");
  Hold(kDiamondCoupon, 0);
  // OpenDraw left the player 1000 points, yet the page prompts: wheel 2 does not fall back to
  // points when the coupons are gone.
  win->OncikOnceBtn();
  Step();
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(LastBoxText(), Localization::StrFormat("-400783"));
  // Accepting the prompt leads to the tools store with the coupon's dialog open, the same road a
  // pending tool takes. No draw may have been sent on the way.
  Boxes().back()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow("WinMysteryShopItemInforSingle") != nullptr; }));
  EXPECT_EQ(win->currentSaleType(), WinShopCenter::Prop);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(ShopCenterTest, BoxesShowTheirStatesAndAnOpenedBoxIsTaken) {
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  SceneObject* bonus = win->Snatch()->Find("NormalSale/bg/AddedBonus/Menue");
  // Boxes 1-3 are in states 0, 1, 2.
  EXPECT_EQ(TextAt(bonus, "3/Num"), Localization::StrFormat("-100035"));
  // State 1 is the one that can be opened. Box 1, in state 0, shows no marker, and box 3, in state
  // 2, already has the text that box 2 gets after it is opened.
  EXPECT_TRUE(bonus->Find("2/CanClick")->activeSelf());
  EXPECT_FALSE(bonus->Find("1/CanClick")->activeSelf());
  // A taken box only previews: nothing is sent.
  win->OnClickBonusReward(bonus->Find("3"));
  win->OnClickOpenBox(bonus->Find("2"));
  ASSERT_TRUE(Pump([&] { return !bonus->Find("2/CanClick")->activeSelf(); }));
  EXPECT_EQ(TextAt(bonus, "2/Num"), Localization::StrFormat("-100035"));
  // Opening moves the box from state 1 to state 2 in the model too, so the page and the stored
  // data agree.
  EXPECT_EQ(Model::User::Me->m_IndianaData->IndianaDic.at(1)->openTrail.at(2), 2);
  size_t opened = 0;
  // Counts over the whole log, so the click on the taken box 3 would show here as a second
  // request.
  for (const auto& logged : treasure_->Log()) opened += logged.id == 2050002;
  EXPECT_EQ(opened, 1u);
}

// The kinds decide the sounds: the draw page's six buttons, its prize
// icons and its boxes carry no click kind.
TEST_F(ShopCenterTest, TheDrawPagesButtonsPrizesAndBoxesCarryNoClickKind) {
  using Kind = UIPointerEventTrigger::UIType;
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  SceneObject* content = win->Snatch()->Find("NormalSale/bg/SaleProp/ViewPort/Content");
  SceneObject* bonus = win->Snatch()->Find("NormalSale/bg/AddedBonus/Menue");
  ASSERT_TRUE(content && bonus);
  // One prize icon and one draw button stand for their kind, while the boxes are checked in each
  // of the states 0, 1 and 2, since a state could bind its click differently.
  for (SceneObject* control :
       {content->Find("0/PropIcon"), content->Find("OnceBtn"), bonus->Find("1"), bonus->Find("2"), bonus->Find("3")})
    EXPECT_EQ(engine::testing::ClickKinds(control), std::vector<Kind>{Kind::Other})
        << (control ? control->name() : "missing");
}

// Answers the ring could never stop on end at once with the buttons bound
// again; box states are read for as many boxes as the answer has entries,
// from the wheel's first box on.
TEST_F(ShopCenterTest, AnswersWithCellsOffTheWheelEndTheDrawAtOnce) {
  struct Case {
    std::vector<int64_t> cells;
    size_t kept;
  };
  // Cell 20 is not on wheel 1, an empty list has nothing to stop on, and six cells are one more
  // than a five-draw can hold.
  const Case cases[] = {{{20}, 0}, {{}, 0}, {{1, 2, 3, 4, 5, 6}, 5}};
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  Model::User::Me->Points = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells.size());
    ASSERT_TRUE(Draw(win, TreasureScript::Draw(c.cells, {{10030001, 1}}, 10, 9, {{1, 1}, {5, 1}})));
    // An upper bound and not an exact size, because the ring may already have taken a cell from
    // the queue by the time the answer is counted.
    EXPECT_LE(win->queue().size(), c.kept);
    ASSERT_TRUE(Finish(win));
    const auto& boxes = Model::User::Me->m_IndianaData->IndianaDic.at(1)->openTrail;
    EXPECT_EQ(boxes.at(1), 1);
    EXPECT_EQ(boxes.at(2), 1) << "two entries read boxes 1 and 2; the answer lacks 2";
    EXPECT_EQ(boxes.at(5), 0) << "box 5 lies past the answer's two entries";
  }
}

}  // namespace

namespace {

// Reuses the login, tables and scripts of the shop centre fixture for the crystal shop. Names is
// declared again for the other window type and hides the inherited one, so tests of this class can
// list crystal cells only.
class ShopCrystalTest : public ShopCenterTest {
 protected:
  WinShopCrystal* OpenCrystal() {
    WindowManager::Instance()->CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCrystal, "WinShopCrystal")->Open();
    WinShopCrystal* found = nullptr;
    Pump([&] {
      found = WindowManager::Instance()->GetWindow<WinShopCrystal>();
      return found && found->gameObject()->activeInHierarchy();
    });
    Step();
    return found;
  }
  static std::vector<std::string> Names(const WinShopCrystal* win) {
    std::vector<std::string> names;
    for (SceneObject* cell : win->Cells()) names.push_back(cell->name());
    return names;
  }
  static std::string Counter(WinShopCrystal* win) { return TextAt(win->gameObject(), "Bg/RightContent/NormalSale/bg/Number"); }
  bool DialogOpen() const { return WindowManager::Instance()->GetWindow("WinMysteryShopItemInforSingle") != nullptr; }
};

TEST_F(ShopCrystalTest, TheTabsListTheirStoresAndTheCounterFollowsTheBag) {
  Hold(WinShopCrystal::kAcmeCrystal, 7);
  WinShopCrystal* win = OpenCrystal();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Names(win), (std::vector<std::string>{"6101", "6102", "6103"}));
  EXPECT_EQ(Counter(win), "7");
  win->OnClickTimeStoreBtn();
  EXPECT_EQ(win->flag(), 2);
  EXPECT_EQ(Names(win), (std::vector<std::string>{"6201", "6202"}));
  // The bag holds 7 of the other crystal, so 0 shows that each tab counts its own currency.
  EXPECT_EQ(Counter(win), "0");
  // A bag change of the time crystal redraws the counter.
  Pb::BagItemChange_Notify notice;
  Pb::Item* stack = notice.add_insertlist();
  stack->set_configid(WinShopCrystal::kTimeCrystal);
  stack->set_instanceid(9402);
  stack->set_num(12);
  // Push sends any message, so the treasure script serves here although the notice has nothing to
  // do with the draw. The counter must follow without a click or a tab change.
  ASSERT_TRUE(treasure_->Push(PbID::ToUInt(M::BagItemChangeNotify), notice));
  EXPECT_TRUE(Pump([&] { return Counter(win) == "12"; })) << Counter(win);
}

TEST_F(ShopCrystalTest, ShortOfCrystalsTheAcmeStorePromptsAndTheTimeStoreTips) {
  // 49 is one short of the price. The same player with 50 time crystals gets the dialog at the end
  // of this test, which fixes the limit at "at least the price".
  Hold(WinShopCrystal::kAcmeCrystal, 49);
  WinShopCrystal* win = OpenCrystal();
  ASSERT_NE(win, nullptr);
  SceneObject* content = win->gameObject()->Find("Bg/RightContent/NormalSale/bg/SaleProp/ViewPort/Content");
  win->OnOpenBuyItem(content->Find("6101"));
  Step();
  ASSERT_FALSE(Boxes().empty());
  const std::string acme = Config::PropData::GetItem(WinShopCrystal::kAcmeCrystal)->prop_name();
  EXPECT_EQ(LastBoxText(), Localization::StrFormat("-300602", acme));
  Boxes().back()->OnClickCancel();
  // The bought-up row opens its dialog all the same.
  win->OnOpenBuyItem(content->Find("6102"));
  ASSERT_TRUE(Pump([&] { return DialogOpen(); }));
  // The dialog has to be gone before the time store is tried, since the later check that none is
  // open would otherwise see this one.
  WindowManager::Instance()->GetWindow("WinMysteryShopItemInforSingle")->Close();
  ASSERT_TRUE(Pump([&] { return !DialogOpen(); }));
  win->OnClickTimeStoreBtn();
  Hold(WinShopCrystal::kTimeCrystal, 49);
  // The content node was looked up before the tab change and still finds the new cells: both
  // stores fill the same list.
  win->OnOpenBuyItem(content->Find("6201"));
  Step();
  const std::string time = Config::PropData::GetItem(WinShopCrystal::kTimeCrystal)->prop_name();
  const auto tips = TipTexts();
  EXPECT_NE(std::find(tips.begin(), tips.end(), Localization::StrFormat("-300474", time)), tips.end());
  EXPECT_FALSE(DialogOpen());
  Hold(WinShopCrystal::kTimeCrystal, 50);
  win->OnOpenBuyItem(content->Find("6201"));
  EXPECT_TRUE(Pump([&] { return DialogOpen(); }));
}

}  // namespace

namespace {

// Adds the tables for fashion and clothes to the shop centre's state. Its helpers open the buy
// panel through the fashionorders calls, tap its rows and collect the purchases the server
// received.
class BuyPanelTest : public ShopCenterTest {
 protected:
  void SetUp() override {
    ShopCenterTest::SetUp();
    if (HasFatalFailure()) return;
    Config::ConfigManager::Load<Config::ShopContentItem>(false);
    Config::ConfigManager::Load<Config::ClothesMainData>(false);
  }
  // The call name and the type inside the order belong together: each of the three init calls
  // below is used with its own order struct. The wait is for the first row and not just for the
  // window, because tests index into Rows() right away.
  WinBuyPanel* OpenPanel(const char* call, std::any order) {
    fashionorders::OpenBuyPanel(call, std::move(order));
    WinBuyPanel* found = nullptr;
    Pump([&] {
      found = WindowManager::Instance()->GetWindow<WinBuyPanel>();
      return found && found->rows() > 0;
    });
    return found;
  }
  // The map goes from clothes part to a pair of fashion id and time option. The options seen below
  // are 1 for seven days, 3 for thirty and 4 for permanent.
  WinBuyPanel* OpenFashions(std::map<int32_t, std::pair<int32_t, int32_t>> items) {
    fashionorders::FashionBuyOrder order;
    order.items = std::move(items);
    return OpenPanel(fashionorders::kInitPanelCall, order);
  }
  // A player's tap on a button of the row: in frames, as the event system
  // delivers it (the window a last cancel closes goes at the frame's end).
  void Press(BuyItem* row, const char* path) {
    engine::SceneObject* button = row->gameObject()->Find(path);
    // A fatal assertion in a helper leaves only the helper. The calling test goes on, but it is
    // still reported as failed.
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(ui().Tap(button)) << path;
  }
  template <class T>
  std::vector<T> Sent(PbID::MessageId id) const {
    // Parses every packet with this id as T without any check that the two belong together, so the
    // caller has to name the matching message type. The list covers the whole test, which is why
    // callers look at back() or wait for the first entry.
    std::vector<T> sent;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id == PbID::ToUInt(id)) sent.push_back(fixtures::ParseBody<T>(packet));
    return sent;
  }
  bool Closed() const { return WindowManager::Instance()->GetWindow<WinBuyPanel>() == nullptr; }
};

TEST_F(BuyPanelTest, ThePanelWidensPerRowAndNarrowsAsRowsAreCancelled) {
  const int32_t ids[] = {14190101, 14190104, 14190105, 14190103, 14190203};
  struct Case {
    int rows;
    float added;
  };
  // The base width is 80 and a row adds 150: one row gives 230, four give 680. A fifth would make
  // 830 but the growth is capped at 680, which gives 760.
  for (const Case& c : {Case{1, 150}, Case{4, 600}, Case{5, 680}}) {
    std::map<int32_t, std::pair<int32_t, int32_t>> items;
    for (int k = 0; k < c.rows; ++k) items[k + 1] = {ids[k], 1};
    WinBuyPanel* panel = OpenFashions(items);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 80 + c.added) << c.rows;
    if (c.rows == 5) {
      // Leaving the cap, the first cancel takes off just 80 (760 to 680). The next three take a
      // full row each, to 530, 380 and 230.
      const float steps[] = {80, 150, 150, 150};
      float width = panel->width();
      for (float step : steps) {
        Press(panel->Rows().back(), "ItemNomal/Cancel");
        width -= step;
        EXPECT_EQ(panel->width(), width);
      }
      // Cancelling the last row closes the panel by itself, while the other cases close it by
      // hand. Both must be gone before the next case opens its own.
      Press(panel->Rows().back(), "ItemNomal/Cancel");
    } else {
      panel->Close();
    }
    ASSERT_TRUE(Pump([&] { return Closed(); }));
  }
  EXPECT_TRUE(Sent<Pb::Shop_BuyFashionDress>(M::ShopBuyFashionDress).empty());
}

TEST_F(BuyPanelTest, TheFashionPurchaseCarriesEachRowsTimeOption) {
  Model::User::Me->Gold = 1000;
  Model::User::Me->Diamond = 1000;
  WinBuyPanel* panel = OpenFashions({{1, {14190101, 1}}, {4, {14190104, 1}}});
  ASSERT_NE(panel, nullptr);
  // The rows follow the map's key order, so part 1 comes first and part 4 second.
  ASSERT_EQ(panel->rows(), 2u);
  BuyItem* forever = panel->Rows()[0];
  BuyItem* timed = panel->Rows()[1];
  EXPECT_TRUE(forever->isOnlyForever);
  // The order asked for option 1, but clothes sold only for good replace it with the permanent
  // option when the row is built.
  EXPECT_EQ(forever->TimeLimit, BuyItem::Forever);
  // The permanent-only row ignores its timed buttons.
  Press(forever, "SelectGroup/Panel/Seven");
  EXPECT_EQ(forever->TimeLimit, BuyItem::Forever);
  EXPECT_EQ(TextAt(forever->gameObject(), "Price/OriginalPrice/Text"), Localization::StrFormat("-300129") + "100");
  EXPECT_EQ(timed->Money.second, 20);
  Press(timed, "SelectGroup/Panel/Thirty");
  EXPECT_EQ(timed->Money.second, 60);
  // The choice is written back into the panel's map under the part's key. The purchase is checked
  // below against the same value, so a row that changed only its own price would fail here.
  EXPECT_EQ(panel->hadTryFashionId().at(4), (std::pair<int32_t, int32_t>{14190104, 3}));
  panel->OnBuy();
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Shop_BuyFashionDress>(M::ShopBuyFashionDress).empty(); }));
  const auto sent = Sent<Pb::Shop_BuyFashionDress>(M::ShopBuyFashionDress).back();
  EXPECT_EQ(sent.items().size(), 2u);
  // The request is keyed by fashion id, no longer by part, and the value is the time option: 4 for
  // the permanent row, 3 for thirty days.
  EXPECT_EQ(sent.items().at(14190101), 4);
  EXPECT_EQ(sent.items().at(14190104), 3);
  EXPECT_TRUE(Pump([&] { return Closed(); }));
}

TEST_F(BuyPanelTest, ShortOfBothCurrenciesOnlyTips) {
  Model::User::Me->Gold = 0;
  Model::User::Me->Diamond = 0;
  WinBuyPanel* panel = OpenFashions({{1, {14190101, 1}}, {4, {14190104, 1}}});
  ASSERT_NE(panel, nullptr);
  const size_t boxes = Boxes().size();
  panel->OnBuy();
  Step();
  const auto tips = TipTexts();
  EXPECT_NE(std::find(tips.begin(), tips.end(), Localization::StrFormat("-300136")), tips.end());
  // No recharge box may open and the panel stays, so the player can still cancel rows or choose a
  // cheaper time.
  EXPECT_EQ(Boxes().size(), boxes);
  EXPECT_FALSE(Closed());
}

TEST_F(BuyPanelTest, DecorationsAndGiftsSendTheirFieldsAndOneClothesIdIsOneRow) {
  Model::User::Me->Gold = 1000;
  Model::User::Me->Diamond = 1000;
  fashionorders::DecorateBuyOrder decorate;
  decorate.decorateId = 8002;
  WinBuyPanel* panel = OpenPanel(fashionorders::kInitDecorateCall, decorate);
  ASSERT_NE(panel, nullptr);
  panel->OnBuy();
  // Waits for the close as well as the packet: OpenPanel takes the first panel it finds with a
  // row, and that could still be this one.
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Shop_BuyDecorate>(M::ShopBuyDecorate).empty() && Closed(); }));
  EXPECT_EQ(Sent<Pb::Shop_BuyDecorate>(M::ShopBuyDecorate).back().decorateid(), 8002);
  // The order names no time, so a decoration goes out as permanent, while the gift below goes out
  // with the seven-day option.
  EXPECT_EQ(Sent<Pb::Shop_BuyDecorate>(M::ShopBuyDecorate).back().buytype(), BuyItem::Forever);
  fashionorders::FashionGiftOrder gift;
  gift.fashionId = 14190203;
  gift.friendId = 4343;
  panel = OpenPanel(fashionorders::kInitGiftCall, gift);
  ASSERT_NE(panel, nullptr);
  panel->OnBuy();
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Shop_GiftFashionDress>(M::ShopGiftFashionDress).empty() && Closed(); }));
  const auto sent = Sent<Pb::Shop_GiftFashionDress>(M::ShopGiftFashionDress).back();
  EXPECT_EQ(sent.userid(), 4343);
  EXPECT_EQ(sent.shopid(), 14190203);
  EXPECT_EQ(sent.buytype(), BuyItem::Seven);
  // Clothes covering two parts: one row; its cancel takes only its own part
  // out of the map, so the panel narrows and stays open with no row, and Buy
  // sends the purchase with no entries and closes.
  panel = OpenFashions({{3, {14190121, 1}}, {4, {14190121, 1}}});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rows(), 1u);
  const float wide = panel->width();
  Press(panel->Rows()[0], "ItemNomal/Cancel");
  // Gives a wrongly scheduled close the frames to happen, so that the check after it means
  // something.
  StepWithIo(2);
  ASSERT_FALSE(Closed());
  EXPECT_EQ(panel->rows(), 0u);
  EXPECT_EQ(panel->width(), wide - 150);
  EXPECT_EQ(panel->hadTryFashionId().size(), 1u);
  // Part 4 still points at the same clothes. The panel closes by itself when its map runs empty,
  // as in the width test, and this leftover entry keeps it open.
  EXPECT_EQ(panel->hadTryFashionId().count(4), 1u);
  ASSERT_TRUE(ui().Tap(panel->gameObject()->Find("Bg/Buy")));
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Shop_BuyFashionDress>(M::ShopBuyFashionDress).empty() && Closed(); }));
  EXPECT_TRUE(Sent<Pb::Shop_BuyFashionDress>(M::ShopBuyFashionDress).back().items().empty());
}

}  // namespace

namespace {

// A draw answer belongs to the wheel it was asked for, even when the player
// switched wheels while it was on its way; a refusal changes nothing.
TEST_F(ShopCenterTest, ADelayedDrawLandsOnItsOwnWheelAndARefusalLeavesThePageIdle) {
  WinShopCenter* win = OpenDraw();
  ASSERT_NE(win, nullptr);
  treasure_->SetHold(2050001, true);
  treasure_->QueueDraw(TreasureScript::Draw({2}, {{10030001, 1}}, 77, 8));
  win->OncikOnceBtn();
  // The request must have reached the server before the page is switched, so that it carries wheel
  // 1 while its answer arrives with wheel 2 showing.
  ASSERT_TRUE(Pump([&] { return Draws().size() == 1; }));
  win->OnClickDiamondBtn();
  ASSERT_EQ(win->diamond(), 2);
  treasure_->SetHold(2050001, false);
  treasure_->Release(2050001);
  ASSERT_TRUE(Pump([&] { return win->drawAnswers() == 1; }));
  // The page goes back to wheel 1 to play the ring there. The luck of 77 is stored under wheel 1,
  // and wheel 2 keeps the 28 it had at login.
  EXPECT_EQ(win->diamond(), 0);
  EXPECT_EQ(Model::User::Me->m_IndianaData->IndianaDic.at(1)->luckyVal, 77);
  EXPECT_EQ(Model::User::Me->m_IndianaData->IndianaDic.at(2)->luckyVal, 28);
  ASSERT_TRUE(Finish(win));
  treasure_->SetRefuse(2050001, 1006);
  win->OncikOnceBtn();
  // The tip is the sign that the refusal has arrived. Checking the idle state earlier would pass
  // before the server had said anything.
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  // Still 1 from the first draw: a refusal is not counted as an answer, so no ring run starts from
  // it.
  EXPECT_EQ(win->drawAnswers(), 1);
  EXPECT_TRUE(win->buttonsBound());
  EXPECT_FALSE(win->drawing());
}

}  // namespace
