// [shop][store] The store window, its purchase dialog and the quick tool
// purchase on the app's registration, against the fake game server's store
// script: the opening requests and the pages they fill, the goods cells,
// the refresh price and the paid refresh, the countdown's re-asks, the
// dialog's bounds and prices, and the quick purchase's money checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "RoleFixture.h"
#include "app/AppRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "net/Messenger.h"
#include "support/PackageTables.h"
#include "support/WindowProbes.h"
#include "ui/localization/Localization.h"
#include <typeindex>
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "fixtures/gameserver/StoreScript.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/ids/ShopIds.h"
#include "protocol/shop/NDCShop.h"
#include "shop/store/StoreRules.h"
#include "shop/store/WinBuyToolShortcut.h"
#include "shop/store/WinMysteryShopItemInforSingle.h"
#include "shop/store/WinMysteryshop.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "boot/loader/BundleLoader.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/ShopTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

namespace M = PbID::Message;
using fixtures::StoreScript;

// The sample store rows (content/tools/sample_store.py).
constexpr int32_t kBallRow = 1201, kSuperRow = 1202, kCandyRow = 1203, kMasterRow = 1204;
constexpr int32_t kMysteriousSuper = 1101, kMysteriousCandy = 1102;
constexpr int32_t kBall = 10030001, kSuper = 10030002;

std::string TextAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* node = root ? root->Find(path) : nullptr;
  auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : "<none>";
}

class StoreWindowsTest : public socialroles::RoleFixture {
 protected:
  void RegisterControllers() override { App::Register(); }
  void MakeScripts() override { script_ = std::make_unique<StoreScript>(*server_); }
  void DropScripts() override { script_.reset(); }

  void SetUp() override {
    RoleFixture::SetUp();
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    NetDataControllerManager::Singleton().InitModels();
    Step();
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    user.set_lv(19);
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
    // As the client's start does: the tables read the current player.
    Model::User::InstallTableHooks();
    // The tables and texts the game loads with its tables.
    LocalizationData::LoadData("local_zhs");
    engine::testing::UsePackageTables();
    using Config::ConfigManager;
    ConfigManager::Load<Config::StoreShopData>(false);
    ConfigManager::Load<Config::PropData>(false);
    ConfigManager::Load<Config::GameConstant>(false);
    ConfigManager::Load<Config::CampData>(false);
    ConfigManager::Load<Config::ClothesMainData>(false);
    Model::User::Me->SetLv(19);
    script_->SetPage(2, StoreScript::Page({{kBallRow, 0}, {kSuperRow, 0}, {kCandyRow, 2}, {kMasterRow, 2}}, 0, 3));
    script_->SetPage(1, StoreScript::Page({{kMysteriousSuper, 1}, {kMysteriousCandy, 3}}, 100, 4));
  }

  size_t Asked(PbID::MessageId id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
    return n;
  }
  std::vector<int32_t> AskedModes() const {
    std::vector<int32_t> modes;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id == PbID::ToUInt(M::StoreListReq))
        modes.push_back(fixtures::ParseBody<Pb::Store_List_Request>(packet).mode());
    return modes;
  }
  template <class W>
  W* Opened() {
    W* found = nullptr;
    Pump([&] {
      found = WindowManager::Instance()->GetWindow<W>();
      return found != nullptr && found->gameObject()->activeInHierarchy();
    });
    return found;
  }
  WinMysteryshop* OpenStore(MysteryshopTypes::PanelType panel, MysteryshopTypes::ShopType shop) {
    WindowManager::Instance()->OpenMysteryshop(panel, shop);
    auto* win = Opened<WinMysteryshop>();
    Step();
    return win;
  }
  static std::vector<std::string> CellNames(const WinMysteryshop* win) {
    std::vector<std::string> names;
    for (engine::SceneObject* cell : win->ShownCells()) names.push_back(cell->name());
    return names;
  }
  bool Listed(const char* type) const {
    for (const auto& info : WindowManager::Instance()->_winInfoList)
      if (info && info->Type() == type) return true;
    return false;
  }
  WinMysteryShopItemInforSingle* OpenDialog(const Config::StoreShopData& row) {
    WindowManager::Instance()
        ->CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::ToolStoreItem, "WinMysteryShopItemInforSingle")
        ->SetParam(std::any(std::make_shared<Config::StoreShopData>(row)))
        .Open();
    auto* dialog = Opened<WinMysteryShopItemInforSingle>();
    Step();
    return dialog;
  }
  WinBuyToolShortcut* OpenShortcut(int32_t item) {
    WindowManager::Instance()
        ->CreateWindow(BundlePath::shop_ui, MainWinFile::ToolDetail, "WinBuyToolShortcut")
        ->SetParam(std::any(std::vector<int32_t>{item, 4}))
        .Open();
    auto* quick = Opened<WinBuyToolShortcut>();
    Step();
    return quick;
  }
  bool TipShown(const std::string& id) const {
    const std::string text = Localization::StrFormat(id);
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }

  std::unique_ptr<StoreScript> script_;
};

TEST_F(StoreWindowsTest, TheRealWindowsTakeTheirNamesFromTheStandIns) {
  for (const char* name : {"WinMysteryshop", "WinMysteryShopItemInforSingle", "WinBuyToolShortcut"}) {
    const auto* type = engine::ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
  }
  // The NPC windows' stand-in no longer holds the store's name.
  EXPECT_EQ(engine::ComponentRegistry::Find("WinMysteryshop")->type, std::type_index(typeid(WinMysteryshop)));
  EXPECT_EQ(engine::ComponentRegistry::Find("WinBuyToolShortcut")->type, std::type_index(typeid(WinBuyToolShortcut)));
}

TEST_F(StoreWindowsTest, TheMysteriousShopAsksForGoldThenMysteriousAndFilesEachAnswerUnderTheSelectedShop) {
  WinMysteryshop* win = OpenStore(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Mysterious);
  ASSERT_NE(win, nullptr);
  // Both answers come while the mysterious shop is selected: the gold one
  // lands there first and starts the countdown at its 0, which asks again
  // at once; the mysterious answers replace it.
  ASSERT_TRUE(Pump([&] {
    const auto mysterious = win->storeList().find(1);
    return AskedModes().size() == 3 && mysterious != win->storeList().end() &&
           mysterious->second.items().count(kMysteriousSuper) == 1;
  }));
  StepWithIo(5);
  EXPECT_EQ(AskedModes(), (std::vector<int32_t>{2, 1, 1}));
  EXPECT_EQ(win->storeList().size(), 1u);
  EXPECT_EQ(win->shopType(), 1);
  // The mysterious shop's cells in ascending order; its refresh price at
  // rfCount 4 is the cap, 30.
  ASSERT_TRUE(Pump([&] { return CellNames(win).size() == 2; }));
  EXPECT_EQ(CellNames(win), (std::vector<std::string>{"1102", "1101"}));
  EXPECT_EQ(win->currCost(), 30);
  EXPECT_EQ(Model::User::Me->nextRefreshTime, 100);
  // The gold shop's button: nothing cached under it, so it asks; equal
  // orders keep ascending ids; the selected button again does nothing.
  engine::SceneObject* gold = win->gameObject()->Find("Bg/Left/ViewPort/Content/2");
  ASSERT_NE(gold, nullptr);
  win->OnClickSelectShop(gold);
  ASSERT_TRUE(Pump([&] { return CellNames(win).size() == 4; }));
  EXPECT_EQ(CellNames(win), (std::vector<std::string>{"1201", "1202", "1203", "1204"}));
  EXPECT_EQ(win->storeList().at(2).items().count(kBallRow), 1u);
  EXPECT_EQ(win->currCost(), 25) << "each list answer prices the refresh by its own count";
  win->OnClickSelectShop(gold);
  Step(0.5);
  EXPECT_EQ(Asked(M::StoreListReq), 4u);
  // The level-20 row is red at level 19; the bought-up limited row too; a
  // limited row with purchases left is not.
  engine::SceneObject* master = win->ShownCells()[3];
  EXPECT_EQ(TextAt(master, "LV").rfind(WinMysteryshop::kRed, 0), 0u) << TextAt(master, "LV");
  EXPECT_EQ(TextAt(win->ShownCells()[1], "LimitNum").rfind(WinMysteryshop::kRed, 0), 0u);
  EXPECT_EQ(TextAt(master, "LimitNum").find("color"), std::string::npos) << TextAt(master, "LimitNum");
  EXPECT_TRUE(master->Find("LimitNum")->activeSelf());
  EXPECT_FALSE(win->ShownCells()[0]->Find("LimitNum")->activeSelf());

  // The cells are kept between answers and still follow what changed: the
  // player's level, a row's purchases left, and a shorter list.
  Model::User::Me->SetLv(20);
  Pb::MysteryStoreRefresh again = win->storeList().at(2);
  (*again.mutable_items())[kSuperRow] += 1;
  win->ApplyList(win->shopType(), again);
  EXPECT_EQ(CellNames(win), (std::vector<std::string>{"1201", "1202", "1203", "1204"}));
  EXPECT_EQ(TextAt(master, "LV").find("color"), std::string::npos) << TextAt(master, "LV");
  EXPECT_EQ(TextAt(win->ShownCells()[1], "LimitNum").find("color"), std::string::npos)
      << TextAt(win->ShownCells()[1], "LimitNum");
  again.mutable_items()->erase(kBallRow);
  win->ApplyList(win->shopType(), again);
  EXPECT_EQ(CellNames(win), (std::vector<std::string>{"1202", "1203", "1204"}));
  EXPECT_EQ(TextAt(win->ShownCells()[2], "LV"), TextAt(master, "LV"));
  EXPECT_EQ(TextAt(win->ShownCells()[0], "LimitNum").find("color"), std::string::npos);
  Model::User::Me->SetLv(19);
}

TEST_F(StoreWindowsTest, NoParameterOpensTheGoldShopAndItsCostFollowsTheRefreshCount) {
  WindowManager::Instance()
      ->CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::Mysteryshop, "WinMysteryshop")
      ->Open();
  WinMysteryshop* win = Opened<WinMysteryshop>();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->storeList().count(2) == 1; }));
  EXPECT_EQ(AskedModes(), (std::vector<int32_t>{2}));
  EXPECT_EQ(win->currCost(), 25);  // 10 + 3 x 5
  // The gold shop was chosen before its button was clicked: the button's
  // toggle is on, its labels keep the look of a button not chosen.
  engine::SceneObject* gold = win->gameObject()->Find("Bg/Left/ViewPort/Content/2");
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->GetComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(gold->Find("Text1")->activeSelf());
  EXPECT_TRUE(gold->Find("Text2")->activeSelf());
  EXPECT_FALSE(win->gameObject()->Find("Bg/Left/ViewPort/Content/1/Text1")->activeSelf());
  // A gold answer sets the home screen's refresh time too, to its page's.
  EXPECT_EQ(Model::User::Me->nextRefreshTime, win->storeList().at(2).nextrefreshtime());
  EXPECT_EQ(StoreRules::RefreshCost({10, 5, 30}, 3), 25);
  EXPECT_EQ(StoreRules::RefreshCost({10, 5, 30}, 4), 30);
  EXPECT_EQ(StoreRules::RefreshCost({10, 5, 30}, 9), 30);
  EXPECT_EQ(StoreRules::GetTimeForTimeStamp(7384), "02:03:04");
  EXPECT_EQ(StoreRules::GetTimeForTimeStamp(90061), "25:01:01");
  // No shop was selected by a click yet: the currency icon keeps the
  // template's picture; choosing the mysterious shop shows the diamond.
  auto* coin = win->gameObject()->Find("Bg/Coin/Image")->GetComponent<engine::Image>();
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(coin->sprite(), nullptr);
  EXPECT_EQ(coin->sprite()->name(), "currency_Gold");
  win->OnClickSelectShop(win->gameObject()->Find("Bg/Left/ViewPort/Content/1"));
  ASSERT_TRUE(Pump([&] { return coin->sprite() && coin->sprite()->name() == "2"; }));
}

TEST_F(StoreWindowsTest, AParameterOfAnotherKindIsLoggedAndOpensTheGoldShop) {
  AllowError("WinMysteryshop");
  WindowManager::Instance()
      ->CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::Mysteryshop, "WinMysteryshop")
      ->SetParam(std::any(int32_t{1}))
      .Open();
  WinMysteryshop* win = Opened<WinMysteryshop>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->panelType(), MysteryshopTypes::PT_Mysteryshop);
  ASSERT_TRUE(Pump([&] { return win->storeList().count(2) == 1; }));
  EXPECT_EQ(AskedModes(), (std::vector<int32_t>{2}));
}

TEST_F(StoreWindowsTest, TheCampStoreShowsItsDiscountAndOnlyThePlayersCampAndUnknownGoodsEmptyIt) {
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(fixtures::CampScript::Member(1, 1500, 0));
  auto rank = std::make_shared<Config::CampData>();
  rank->prestige_lvl = 77;
  rank->prestige_min = 1000;
  rank->prestige_max = 1999;
  rank->shop_discount = 8500;
  rank->prestige_color = {"FF8000"};
  const auto saved = Config::CampData::CampDataConfigDic;
  Config::CampData::CampDataConfigDic.Clear();
  Config::CampData::CampDataConfigDic.Set(77, rank);
  // 2101 is camp 1's, 2102 camp 2's; 99999 has no store row, which leaves
  // the whole list empty.
  script_->SetPage(21, StoreScript::Page({{2101, 1}, {2102, 1}, {99999, 1}}, 0));
  WinMysteryshop* win = OpenStore(MysteryshopTypes::PT_CampStore, MysteryshopTypes::Camp_Mount);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->storeList().count(21) == 1; }));
  Step();
  EXPECT_TRUE(CellNames(win).empty());
  win->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinMysteryshop>() == nullptr; }));
  script_->SetPage(21, StoreScript::Page({{2101, 1}, {2102, 1}}, 0));
  win = OpenStore(MysteryshopTypes::PT_CampStore, MysteryshopTypes::Camp_Mount);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->storeList().count(21) == 1; }));
  EXPECT_EQ(CellNames(win), (std::vector<std::string>{"2101"}));
  engine::SceneObject* cell = win->ShownCells().at(0);
  EXPECT_TRUE(cell->Find("Discount")->activeSelf());
  EXPECT_EQ(TextAt(cell, "Discount/Text"), Localization::StrFormat("-300019", 85));
  // The cell shows the table price; the camp block the discount.
  EXPECT_EQ(TextAt(cell, "Price/Text"), "101");
  EXPECT_TRUE(win->gameObject()->Find("Bg/Camp")->activeSelf());
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Camp/Discount/Value"), Localization::StrFormat("-300019", 85));
  Config::CampData::CampDataConfigDic = saved;
}

TEST_F(StoreWindowsTest, ThePaidRefreshAsksFirstAndWithTooFewDiamondsSendsNothing) {
  WinMysteryshop* win = OpenStore(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Mysterious);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return Asked(M::StoreListReq) == 3; }));
  StepWithIo(5);
  ASSERT_EQ(win->storeList().at(1).rfcount(), 4);
  Model::User::Me->Diamond = 29;
  win->OnClickUpdateList();
  ASSERT_FALSE(WindowManager::Instance()->_winMsgBoxs.empty());
  WindowManager::Instance()->_winMsgBoxs.back()->OnClickOK();
  Step(0.5);
  EXPECT_EQ(Asked(M::StoreRefreashReq), 0u);
  // The shortage prompt asks to go to recharge.
  EXPECT_FALSE(WindowManager::Instance()->_winMsgBoxs.empty());
  WindowManager::Instance()->CloseAllDialog();
  Model::User::Me->Diamond = 30;
  win->OnClickUpdateList();
  WindowManager::Instance()->_winMsgBoxs.back()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return win->storeList().at(1).rfcount() == 5; }));
  const auto refresh = fixtures::ParseBody<Pb::Store_Refreash_Request>(server_->Received(ClientType::Game).back());
  EXPECT_EQ(refresh.mode(), 1);
  EXPECT_EQ(refresh.usecoin(), 30);
}

TEST_F(StoreWindowsTest, TheCountdownReasksAtZeroAndAtOnceAfterAnAnswerOfZero) {
  script_->SetPage(1, StoreScript::Page({{kMysteriousSuper, 1}}, 2));
  WinMysteryshop* win = OpenStore(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Mysterious);
  ASSERT_NE(win, nullptr);
  // The gold answer's 0 asks once more at once; the mysterious answer of 2
  // starts the countdown.
  ASSERT_TRUE(Pump([&] { return Asked(M::StoreListReq) == 3; }));
  StepWithIo(5);
  // From now on the server answers 0: the countdown re-asks when it ends,
  // and each answer of 0 is asked again on the countdown's first step.
  script_->SetPage(1, StoreScript::Page({{kMysteriousSuper, 1}}, 0));
  for (int i = 0; i < 30 * 2; ++i) Step(1.0 / 30);
  ASSERT_TRUE(Pump([&] { return Asked(M::StoreListReq) >= 3; }));
  const size_t before = Asked(M::StoreListReq);
  // Within 1 s, three more: no pause between the answers and the requests.
  ASSERT_TRUE(Pump([&] { return Asked(M::StoreListReq) >= before + 3; }, 30));
  const auto last = fixtures::ParseBody<Pb::Store_List_Request>(server_->Received(ClientType::Game).back());
  EXPECT_EQ(last.mode(), 1);
}

// The kinds decide the sounds: the store's close sounds as a close button
// and the quick purchase's buttons and backdrop as common buttons; the
// store's other controls, its menu and cells, and the purchase dialog's
// controls carry no click kind.
TEST_F(StoreWindowsTest, TheControlsCarryTheirClickKinds) {
  using Kind = UIPointerEventTrigger::UIType;
  using Cases = std::vector<std::pair<engine::SceneObject*, Kind>>;
  auto expect = [](const char* window, const Cases& cases) {
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(engine::testing::ClickKinds(cases[i].first), std::vector<Kind>{cases[i].second})
          << window << " control " << i;
  };
  WinMysteryshop* win = OpenStore(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Mysterious);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return !win->ShownCells().empty(); }));
  engine::SceneObject* root = win->gameObject();
  expect("store", {{root->Find("Bg/Title/Close"), Kind::UICloseButton},
                   {root->Find("Bg/Title/Rule"), Kind::Other},
                   {root->Find("Bg/Update"), Kind::Other},
                   {root->Find("Bg/Coin/Add"), Kind::Other},
                   {root->Find("Bg/golds/Add"), Kind::Other},
                   {root->Find("Bg/Camp/CampDetail"), Kind::Other},
                   {root->Find("Bg/Left/ViewPort/Content/1"), Kind::Other},
                   {win->ShownCells().at(0), Kind::Other}});

  WinMysteryShopItemInforSingle* dialog = OpenDialog(*Config::StoreShopData::GetStoreData(kBallRow));
  ASSERT_NE(dialog, nullptr);
  engine::SceneObject* panel = dialog->gameObject();
  ASSERT_NE(panel->Find("Mask"), nullptr);
  expect("dialog", {{panel->Find("Mask"), Kind::Other},
                    {panel->Find("ToolDetailroot/Buy"), Kind::Other},
                    {panel->Find("ToolDetailroot/ToolCountCtrl/Minus"), Kind::Other},
                    {panel->Find("ToolDetailroot/ToolCountCtrl/BuyCount/Count"), Kind::Other}});
  dialog->Close();

  WinBuyToolShortcut* quick = OpenShortcut(kSuper);
  ASSERT_NE(quick, nullptr);
  expect("quick", {{quick->gameObject()->Find("Mask"), Kind::CommonButton},
                   {quick->gameObject()->Find("ToolDetailroot/Buy"), Kind::CommonButton}});
}

TEST_F(StoreWindowsTest, TheDialogsBoundsAndPricesAsATable) {
  Config::StoreShopData base = *Config::StoreShopData::GetStoreData(kBallRow);
  struct Case {
    const char* name;
    int32_t kind, currency, price, mainType, limitNum, buyNum;
    int64_t gold;
    int32_t max, bound, unit;
  };
  const Case cases[] = {
      {"balance 250 at 2", 1, 1, 2, 1, 0, 0, 250, 99, 99, 2},
      {"price 0 counts as 1", 1, 1, 0, 1, 0, 0, 40, 40, 40, 0},
      {"a limited row", 1, 1, 1, 1, 5, 3, 250, 99, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config::StoreShopData row = base;
    row.cost = {c.kind, c.currency, c.price};
    row.main_type = c.mainType;
    row.limit_num = c.limitNum;
    row.limit_type = c.limitNum != 0 ? 1 : 0;
    row.buy_num = c.buyNum;
    Model::User::Me->Gold = c.gold;
    const StoreRules::Purchase p = StoreRules::PurchaseOf(row);
    EXPECT_EQ(p.max, c.max);
    EXPECT_EQ(p.bound, c.bound);
    EXPECT_EQ(p.unitPrice, c.unit);
  }
  // A camp row of 101 at a discount of 8500 costs 86 apiece.
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(fixtures::CampScript::Member(1, 1500, 0));
  auto rank = std::make_shared<Config::CampData>();
  rank->prestige_lvl = 77;
  rank->prestige_min = 1000;
  rank->prestige_max = 1999;
  rank->shop_discount = 8500;
  const auto saved = Config::CampData::CampDataConfigDic;
  Config::CampData::CampDataConfigDic.Clear();
  Config::CampData::CampDataConfigDic.Set(77, rank);
  Config::StoreShopData camp = base;
  camp.main_type = 2;
  camp.cost = {1, 7, 101};
  EXPECT_EQ(StoreRules::PurchaseOf(camp).unitPrice, 86);
  Config::CampData::CampDataConfigDic = saved;
  // Blocked rows.
  Config::StoreShopData used = base;
  used.limit_type = 1;
  used.limit_num = 2;
  used.buy_num = 0;
  EXPECT_EQ(StoreRules::BlockedText(used, 30), Localization::StrFormat("-300115"));
  Config::StoreShopData high = base;
  high.lv = 20;
  high.buy_num = 1;
  EXPECT_EQ(StoreRules::BlockedText(high, 19), Localization::StrFormat("-300116", 20));
  EXPECT_EQ(StoreRules::BlockedText(high, 20), std::nullopt);
}

TEST_F(StoreWindowsTest, TheDialogBuysWhatItShowsAndAShortBalanceOffersTheWayToMore) {
  Model::User::Me->Gold = 250;
  Config::StoreShopData row = *Config::StoreShopData::GetStoreData(kBallRow);  // 100 gold apiece
  WinMysteryShopItemInforSingle* dialog = OpenDialog(row);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->bound(), 2);
  dialog->OnPlus();
  dialog->OnPlus();
  EXPECT_EQ(dialog->count(), 2);
  EXPECT_EQ(dialog->total(), 200);
  // A focus change redraws with count 1 and the current balance; it resets
  // the slider panel's min and max buttons and leaves the chooser's.
  Model::User::Me->Gold = 1000;
  Messenger::Broadcast(WindowManager::kFocusChangedEvent);
  EXPECT_EQ(dialog->count(), 1);
  EXPECT_EQ(dialog->balance(), 1000);
  auto shown = [&](const char* path) {
    return dialog->gameObject()->Find(std::string("ToolDetailroot/") + path)->activeSelf();
  };
  EXPECT_FALSE(shown("ToolCountSlider/MinButton"));
  EXPECT_TRUE(shown("ToolCountSlider/MaxButton"));
  EXPECT_TRUE(shown("ToolCountCtrl/MinButton")) << "reached the bound before the redraw";
  EXPECT_FALSE(shown("ToolCountCtrl/MaxButton"));
  dialog->OnPlus();
  dialog->OnPlus();
  dialog->OnBuy();
  ASSERT_TRUE(Pump([&] { return Asked(M::StoreItemBuyReq) == 1; }));
  const auto buy = fixtures::ParseBody<Pb::Store_ItemBuy_Request>(server_->Received(ClientType::Game).back());
  EXPECT_EQ(buy.itemid(), kBallRow);
  EXPECT_EQ(buy.itemnum(), 3);
  EXPECT_EQ(buy.itemcoin(), 300);
  EXPECT_TRUE(Pump([] { return !WindowManager::Instance()->GetWindow<WinMysteryShopItemInforSingle>(); }));
  // Short of the family contribution: the box, then the window that tells
  // where to get it.
  Config::StoreShopData family = *Config::StoreShopData::GetStoreData(3001);  // 30 contribution
  dialog = OpenDialog(family);
  ASSERT_NE(dialog, nullptr);
  dialog->OnBuy();
  ASSERT_FALSE(WindowManager::Instance()->_winMsgBoxs.empty());
  WindowManager::Instance()->_winMsgBoxs.back()->OnClickOK();
  EXPECT_TRUE(Pump([&] { return Listed("WinGetWay"); }));
  EXPECT_EQ(Asked(M::StoreItemBuyReq), 1u);
}

TEST_F(StoreWindowsTest, ALimitedRowOfOnePurchaseIgnoresTheSliderButKeepsMinusAndPlus) {
  Model::User::Me->Gold = 5000;
  Config::StoreShopData row = *Config::StoreShopData::GetStoreData(kSuperRow);
  row.buy_num = 1;
  WinMysteryShopItemInforSingle* dialog = OpenDialog(row);
  ASSERT_NE(dialog, nullptr);
  dialog->OnSlider(5);
  dialog->OnMax();
  EXPECT_EQ(dialog->count(), 1);
  dialog->OnPlus();
  EXPECT_EQ(dialog->count(), 1);
  dialog->OnMinus();
  EXPECT_EQ(dialog->count(), 1);
}

TEST_F(StoreWindowsTest, TheQuickPurchaseChecksTheTableAmountTimesTheCount) {
  Model::User::Me->Gold = 0;
  Model::User::Me->Diamond = 59;
  WinBuyToolShortcut* quick = OpenShortcut(kSuper);  // 20 diamonds in store kind 4
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->toolId(), kSuper);
  EXPECT_EQ(quick->count(), 1);
  quick->Plug();
  quick->Plug();
  quick->Buy();  // 60 > 59: the recharge offer
  Step(0.5);
  EXPECT_EQ(Asked(M::StoreItemBuyReq), 0u);
  EXPECT_FALSE(WindowManager::Instance()->_winMsgBoxs.empty());
  WindowManager::Instance()->CloseAllDialog();
  Model::User::Me->Diamond = 60;
  quick->Buy();
  ASSERT_TRUE(Pump([&] { return Asked(M::StoreItemBuyReq) == 1; }));
  const auto buy = fixtures::ParseBody<Pb::Store_ItemBuy_Request>(server_->Received(ClientType::Game).back());
  EXPECT_EQ(buy.itemid(), 4002);
  EXPECT_EQ(buy.itemnum(), 3);
  EXPECT_EQ(buy.itemcoin(), 0);
  // The window stays open after its own purchase; a shop-item purchase closes it.
  Step(0.5);
  ASSERT_NE(WindowManager::Instance()->GetWindow<WinBuyToolShortcut>(), nullptr);
  quick->Min();
  quick->MinusCount();
  EXPECT_EQ(quick->count(), 0);
  quick->Buy();
  EXPECT_TRUE(TipShown("-300150"));
  EXPECT_EQ(Asked(M::StoreItemBuyReq), 1u);
  ASSERT_TRUE(script_->Push(PbID::ToUInt(M::ShopBuyItem), Pb::Shop_BuyItem()));
  EXPECT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinBuyToolShortcut>() == nullptr; }));
}

TEST_F(StoreWindowsTest, TheQuickPurchasesShortagesShowTheirTips) {
  WinBuyToolShortcut* quick = OpenShortcut(kBall);  // 100 gold in store kind 4
  ASSERT_NE(quick, nullptr);
  Model::User::Me->Gold = 99;
  Model::User::Me->Diamond = 1000;
  quick->Buy();
  EXPECT_TRUE(TipShown("-300045"));
  WindowManager::Instance()->CloseAllTips();
  Step();
  Model::User::Me->Diamond = 0;
  quick->Close();
  Step(0.5);
  Model::User::Me->Gold = 0;
  quick = OpenShortcut(kSuper);
  ASSERT_NE(quick, nullptr);
  // 20 diamonds with none held and no gold cost: only diamonds are short.
  quick->Buy();
  EXPECT_FALSE(WindowManager::Instance()->_winMsgBoxs.empty());
  EXPECT_EQ(Asked(M::StoreItemBuyReq), 0u);
}

}  // namespace
