// [items][WinNewBag][WinBag] The bag windows on the sample templates, logged
// in on the fake game server: the goods grid's cell counts and order, the
// kind filters of both windows, the tip, count-only reloads, the item
// actions by kind, the tabs and the links that open or switch a bag, and
// the close that leaves no tween behind.
#include <set>

#include "BagFixture.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "items/ItemDialogs.h"
#include "items/WinRewardChoice.h"
#include "protocol/ids/CommonIds.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "net/Messenger.h"
#include "support/WindowProbes.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"

namespace {

using bagtest::BagFixture;
using bagtest::Recorder;
using bagtest::Stack;

constexpr char kGetWay[] = "WinGetWay";

// The bag's own windows are registered before any fixture registers
// stand-ins under their names.
class BagClasses : public ::testing::Environment {
  void SetUp() override { BagWindow::Register(); }
};
const auto* const kBagClasses = ::testing::AddGlobalTestEnvironment(new BagClasses);

Model::ItemBase ItemWithLimit(int32_t useLimit) {
  Model::ItemBase item;
  item.ConfigID = 7000;
  auto row = std::make_shared<Config::PropData>();
  row->prop_id = 7000;
  row->use_limit = useLimit;
  item.configData = row;
  return item;
}

void LimitRow(int32_t id, Config::Array<Config::Array<int32_t>> conditions) {
  auto row = std::make_shared<Config::GameLimitItem>();
  row->limit_id = id;
  row->limit_condit = std::move(conditions);
  Config::GameLimitItem::GameLimitItemConfigDic.Set(id, row);
}

TEST(BagUseLimit, PassesWithoutALevelConditionAndOtherwiseFromThatLevel) {
  using Conditions = Config::Array<Config::Array<int32_t>>;
  LimitRow(1, Conditions{Config::Array<int32_t>{4, 10}});
  LimitRow(2, Conditions{Config::Array<int32_t>{5, 99}});
  LimitRow(3, Conditions{});
  LimitRow(4, Conditions{Config::Array<int32_t>{3, 1}, Config::Array<int32_t>{4, 99}});
  struct Case {
    const char* what;
    int32_t useLimit;
    int32_t level;
    bool passes;
  };
  const Case cases[] = {
      {"no limit", 0, 1, true},
      {"a limit id without its row", 77, 1, true},
      {"a first condition of another kind", 2, 1, true},
      {"only the first condition counts", 4, 1, true},
      {"a limit row without conditions", 3, 1, true},
      {"below the level", 1, 9, false},
      {"at the level", 1, 10, true},
      {"above the level", 1, 11, true},
  };
  for (const Case& c : cases) EXPECT_EQ(BagWindow::UseLimitPasses(ItemWithLimit(c.useLimit), c.level), c.passes) << c.what;
  Model::ItemBase noRow;
  EXPECT_TRUE(BagWindow::UseLimitPasses(noRow, 1)) << "an item without its item row";
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
}

class BagWindowTest : public BagFixture {};

TEST_F(BagWindowTest, TheGridShowsThirtyCellsOrCompletesItsLastRowOfSix) {
  struct Case {
    int goods;
    int cells;
  };
  const Case cases[] = {{0, 30}, {1, 30}, {30, 30}, {31, 36}, {36, 42}};
  for (int i = 0; i < 40; ++i) Row(5000 + i, 0);
  Row(9000, 0, 6);  // a stack of another main kind
  // One login holds the largest bag; each case leaves that many goods.
  std::vector<Stack> stacks{{9000, 1}};
  for (int i = 0; i < 36; ++i) stacks.push_back({5000 + 35 - i, 1});
  ASSERT_NO_FATAL_FAILURE(EnterWith(stacks));
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
    Pb::BagItemChange_Notify notice;
    for (int i = it->goods; i < 36; ++i) {
      const auto stack = StackOf(5000 + i);
      if (!stack) continue;
      Pb::Item* gone = notice.add_removelist();
      gone->set_configid(5000 + i);
      gone->set_instanceid(stack->InstanceID);
    }
    if (notice.removelist_size() > 0) ItemsFixture::bag()->ApplyChange(me(), notice);
    EXPECT_TRUE(bag->Invoke(NDCBag::kRecUseItemRequset.name));
    const int n = static_cast<int>(me().PileItemsDic.Count());
    EXPECT_EQ(bag->GridRoot()->childCount(), n + 30 + 1) << it->goods << " goods: n + 30 cells after the template";
    EXPECT_EQ(bag->ShownCellCount(), it->goods);
    EXPECT_EQ(bag->VisibleCellCount(), it->cells) << it->goods << " goods";
    if (it->goods == 36) {
      // The goods come in config id order, and the other kind never shows.
      std::vector<int32_t> ordered;
      for (int i = 0; i < 36; ++i) ordered.push_back(5000 + i);
      EXPECT_EQ(ShownIds(bag), ordered);
    }
  }
  // A cell's tap is a common button's.
  EXPECT_EQ(engine::testing::ClickKinds(bag->GridRoot()->GetChild(1)),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::CommonButton});
}

TEST_F(BagWindowTest, TheFiltersShowTheirKindsAndTheOlderBagLeavesOutTheChoiceChests) {
  std::vector<Stack> stacks;
  for (int type2 = 0; type2 <= 21; ++type2) {
    Row(6000 + type2, type2);
    stacks.push_back({6000 + type2, 1});
  }
  ASSERT_NO_FATAL_FAILURE(EnterWith(stacks));
  auto kinds = [](std::vector<int32_t> ids) {
    std::set<int> out;
    for (int32_t id : ids) out.insert(id - 6000);
    return out;
  };
  std::set<int> every;
  for (int k = 0; k <= 21; ++k) every.insert(k);
  struct Case {
    const char* button;
    std::set<int> newBag;
    std::set<int> oldBag;
  };
  const Case cases[] = {
      {"itemBtn", {0, 1, 4, 5, 6, 7, 12, 13, 21}, {0, 1, 4, 5, 6, 7, 12, 13}},
      {"skillBtn", {3}, {3}},
      {"otherBtn", {2, 8}, {2, 8}},
      {"allBtn", every, every},
  };
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(kinds(ShownIds(bag)), every) << "a load ends on the All filter";
  for (const Case& c : cases) {
    ASSERT_TRUE(Tap(bag, std::string("bg/mid/itemType/Topbtns/type/") + c.button)) << c.button;
    EXPECT_EQ(kinds(ShownIds(bag)), c.newBag) << c.button;
    EXPECT_TRUE(bag->gameObject()->Find(std::string("bg/mid/itemType/Topbtns/type/") + c.button + "/yes")->activeSelf());
    EXPECT_GE(bag->VisibleCellCount(), 30);
  }
  bag->Close();
  StepWithIo(3);
  WinBag* old = OpenOldBag(0);
  ASSERT_NE(old, nullptr);
  for (const Case& c : cases) {
    ASSERT_TRUE(Tap(old, std::string("bg/Right/Topbtns/") + c.button)) << c.button;
    EXPECT_EQ(kinds(ShownIds(old)), c.oldBag) << "older bag, " << c.button;
  }
}

TEST_F(BagWindowTest, TheTipShowsTheChosenStackAndAReloadOfUnchangedGoodsLoadsNoPicture) {
  Row(7001, 0)->prop_price = Config::Array<int32_t>(std::vector<int32_t>{1, 25});
  auto locked = Row(7002, 4);
  locked->use_limit = 903;
  LevelLimit(903, 4, 30);
  auto other = Row(7003, 4);
  other->use_limit = 904;
  LevelLimit(904, 5, 99);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{7001, 3}, {7002, 2}, {7003, 1}}));
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(bag->ChosenItem());
  EXPECT_EQ(bag->ChosenItem()->ConfigID, 7001) << "the first shown stack is chosen";
  auto label = [&](const char* path) {
    return bag->gameObject()->Find(std::string("bg/showTip/") + path)->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(label("gridInfo/price/Text"), "25");
  EXPECT_EQ(label("gridInfo/num/Text"), "3");
  EXPECT_TRUE(bag->showTip->activeSelf()) << "the tip slid in";
  // The level-locked stack: its lock mark and the tip's level line; the
  // stack limited by another kind of condition has neither.
  engine::SceneObject* lockedCell = bag->GridRoot()->FindChild("7002");
  engine::SceneObject* otherCell = bag->GridRoot()->FindChild("7003");
  EXPECT_TRUE(lockedCell->Find("limit")->activeSelf());
  EXPECT_FALSE(otherCell->Find("limit")->activeSelf());
  ASSERT_TRUE(TapCell(bag, 7002));
  EXPECT_TRUE(bag->tipLimit->activeSelf());
  EXPECT_NE(label("gridInfo/limit_tip").find(":30"), std::string::npos);
  EXPECT_TRUE(lockedCell->Find("selected")->activeSelf());
  ASSERT_TRUE(TapCell(bag, 7003));
  EXPECT_FALSE(bag->tipLimit->activeSelf());
  EXPECT_FALSE(lockedCell->Find("selected")->activeSelf()) << "one cell is selected at a time";

  // A reload with unchanged goods writes counts and loads no picture: a
  // cleared icon stays cleared.
  for (engine::SceneObject* cell : bag->ShownCells()) cell->Find("Item")->GetComponent<engine::Image>()->SetSprite(nullptr);
  StackOf(7001)->Num = 9;
  EXPECT_TRUE(bag->Invoke(NDCBag::kRecSellItemRequest.name));
  EXPECT_TRUE(bag->Invoke(NDCBag::kRecSellItemRequest.name));
  for (engine::SceneObject* cell : bag->ShownCells())
    EXPECT_EQ(cell->Find("Item")->GetComponent<engine::Image>()->sprite(), nullptr) << cell->name();
  EXPECT_EQ(bag->GridRoot()->FindChild("7001")->Find("num")->GetComponent<engine::Text>()->text(), "9");
  EXPECT_EQ(bag->ChosenItem()->ConfigID, 7001) << "every goods load ends on the first stack";

  // A new stack of the same config id in place of the old one: the cell
  // keeps its picture but holds the new stack, so a use names it.
  Pb::BagItemChange_Notify swap;
  Pb::Item* gone = swap.add_removelist();
  gone->set_configid(7001);
  gone->set_instanceid(StackOf(7001)->InstanceID);
  Pb::Item* fresh = swap.add_insertlist();
  fresh->set_configid(7001);
  fresh->set_instanceid(987654);
  fresh->set_num(4);
  ItemsFixture::bag()->ApplyChange(me(), swap);
  EXPECT_TRUE(bag->Invoke(NDCBag::kRecSellItemRequest.name));
  ASSERT_TRUE(bag->ChosenItem());
  EXPECT_EQ(bag->ChosenItem()->InstanceID, 987654);
  EXPECT_EQ(bag->GridRoot()->FindChild("7001")->Find("Item")->GetComponent<engine::Image>()->sprite(), nullptr);
}

// One table over kind, stack size, link and lock: each row gives exactly
// its packet or its window.
TEST_F(BagWindowTest, EachKindOfItemTakesItsOwnRoad) {
  Row(8001, 1);  // chest
  Row(8002, 2);  // fragment
  Row(8003, 1)->interface_jump = Config::Array<int32_t>(std::vector<int32_t>{1});
  Row(8004, 21);  // chosen-reward chest
  Row(8005, 9);   // dress
  Row(8006, 0);   // ordinary
  auto locked = Row(8007, 1);
  locked->use_limit = 905;
  LevelLimit(905, 4, 30);
  Row(8008, 6);   // mount experience
  Row(8009, 13);  // treasure map
  Row(BagWindow::kGachaTicket, 0)->interface_jump = Config::Array<int32_t>(std::vector<int32_t>{1});
  ASSERT_NO_FATAL_FAILURE(EnterWith({{8001, 5}, {8002, 1}, {8003, 1}, {8004, 1}, {8005, 1}, {8006, 2}, {8007, 1},
                                     {8008, 1}, {8009, 3}, {BagWindow::kGachaTicket, 1}}));
  AllowError("没有这个超链接");
  AllowError("没有奖励可以选择");  // the choice window is the reward road's
  struct Case {
    const char* what;
    int32_t config;
    const char* button;  // useBtn or OnekeyuseBtn
    uint32_t packet;     // 0: none
    int32_t num;
    const char* window;  // opened instead, or nullptr
    const char* tip;
  };
  const Case cases[] = {
      {"a chest stack of 5 asks how many", 8001, "useBtn", 0, 0, "WinUseItem", nullptr},
      {"one-key opens the whole chest stack", 8001, "OnekeyuseBtn", 10308, 5, nullptr, nullptr},
      {"a single fragment is used at once", 8002, "useBtn", 10302, 1, nullptr, nullptr},
      {"a jump link wins over the kind", 8003, "useBtn", 0, 0, nullptr, nullptr},
      {"a single chosen-reward chest offers its choice", 8004, "useBtn", 0, 0, "WinRewardChoice", nullptr},
      {"one-key on a chosen-reward chest offers its choice", 8004, "OnekeyuseBtn", 0, 0, "WinRewardChoice", nullptr},
      {"a single dress item is used at once", 8005, "useBtn", 10310, 1, nullptr, nullptr},
      {"one-key on a kind without a road", 8006, "OnekeyuseBtn", 0, 0, nullptr, BagWindow::kNoOneKeyTip},
      {"a locked chest", 8007, "useBtn", 0, 0, nullptr, BagWindow::kUseLimitTip},
      {"a mount experience potion opens the mounts", 8008, "useBtn", 0, 0, "WinMounts", nullptr},
  };
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  for (const Case& c : cases) {
    const size_t before = BagRequests();
    ASSERT_TRUE(TapCell(bag, c.config)) << c.what;
    ASSERT_EQ(bag->ChosenItem()->ConfigID, c.config) << c.what;
    bag->OnClick(*BagWindow::ParseButton(c.button));
    if (c.packet == 10308) {
      EXPECT_FALSE(bag->ChosenItem()) << c.what << ": a whole-stack request clears the selection";
    }
    StepWithIo(5);
    if (c.packet) {
      ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, c.packet) > 0; })) << c.what;
      EXPECT_EQ(BagRequests(), before + 1) << c.what;
      if (c.packet == 10302) {
        const auto sent = Sent<Pb::UseItem>(ClientType::Game, 10302).back();
        EXPECT_EQ(sent.num(), c.num) << c.what;
        EXPECT_EQ(sent.instanceid(), StackOf(c.config)->InstanceID) << c.what;
      } else if (c.packet == 10308) {
        EXPECT_EQ(Sent<Pb::ItemOpenChest>(ClientType::Game, 10308).back().num(), c.num) << c.what;
      } else {
        EXPECT_EQ(Sent<Pb::UseDressItem>(ClientType::Game, c.packet).back().num(), c.num) << c.what;
      }
    } else {
      EXPECT_EQ(BagRequests(), before) << c.what << ": nothing sent";
    }
    if (c.window) {
      MainWin* window = manager().GetWindow(c.window);
      ASSERT_NE(window, nullptr) << c.what;
      if (auto* choice = dynamic_cast<WinRewardChoice*>(window)) {
        EXPECT_EQ(choice->ID, 8004);
        EXPECT_EQ(choice->Num, 1);
      }
      window->Close();
      // Some windows slide out first: the next tap waits until it is gone.
      ASSERT_TRUE(Pump([&] { return manager().GetWindow(c.window) == nullptr; })) << c.what;
    }
    if (c.tip) {
      EXPECT_TRUE(TipShown(c.tip)) << c.what;
    }
    manager().CloseAllTips();
    StepWithIo(3);
  }

  // A whole-stack request goes out with the stack's count, even one that
  // has dropped to 0 under the selection: the server decides.
  ASSERT_TRUE(TapCell(bag, 8001));
  StackOf(8001)->Num = 0;
  const size_t chests = SentCount(ClientType::Game, 10308);
  bag->OnClick(*BagWindow::ParseButton("OnekeyuseBtn"));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 10308) > chests; }));
  EXPECT_EQ(Sent<Pb::ItemOpenChest>(ClientType::Game, 10308).back().num(), 0);
  StepWithIo(3);

  // The whole-stack use of a locked item tips, sends nothing and keeps the
  // selection.
  ASSERT_TRUE(TapCell(bag, 8007));
  const size_t uses = BagRequests();
  bag->OnClickOnekeyUse(bag->ChosenItem());
  StepWithIo(5);
  EXPECT_EQ(BagRequests(), uses);
  EXPECT_TRUE(TipShown(BagWindow::kUseLimitTip));
  ASSERT_TRUE(bag->ChosenItem());
  EXPECT_EQ(bag->ChosenItem()->ConfigID, 8007);
  manager().CloseAllTips();

  // A treasure map digs at any stack size: no dialog, no request; the bag
  // closes behind the trip (refused here: the spot names no place).
  AllowError("目标点错误");
  const engine::Ref<WinNewBag> open(bag);
  const size_t before = BagRequests();
  ASSERT_TRUE(TapCell(bag, 8009));
  ASSERT_TRUE(Tap(bag, "bg/showTip/downBtns/useBtn"));
  StepWithIo(40);
  EXPECT_EQ(manager().GetWindow("WinUseItem"), nullptr);
  EXPECT_EQ(BagRequests(), before);
  EXPECT_FALSE(open) << "the bag closed";
}

TEST_F(BagWindowTest, AGachaTicketWithoutAGachaNpcOnTheMapStartsNoWalk) {
  Row(BagWindow::kGachaTicket, 0)->interface_jump = Config::Array<int32_t>(std::vector<int32_t>{1});
  ASSERT_NO_FATAL_FAILURE(EnterWith({{BagWindow::kGachaTicket, 2}}));
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  const engine::Ref<WinNewBag> open(bag);
  ASSERT_TRUE(Tap(bag, "bg/showTip/downBtns/useBtn"));
  StepWithIo(40);
  EXPECT_TRUE(open) << "the bag stays open";
  EXPECT_EQ(log().Count("本地图没有扭蛋NPC"), 1u);
  EXPECT_EQ(Opened("WinGashapon"), 0u);
  // The arrival itself needs no bag: it opens the gacha window.
  bag->Close();
  StepWithIo(3);
  BagWindow::MoveGashapon();
  ASSERT_TRUE(StepUntil([&] { return Opened("WinGashapon") == 1; }));
}

TEST_F(BagWindowTest, LinksSwitchTheOpenBagOrOpenTheOlderBagOnAFilter) {
  Row(8101, 21);
  Row(8102, 3);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{8101, 1}, {8102, 1}}));
  // Type 36 on an open bag switches its tab; no second window.
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  HyperLinkManager::Instance().OpenWindow(36, 1, 0, 0, {});
  StepWithIo(3);
  EXPECT_EQ(bag->OpenType(), WinNewBag::Type_open::Alchemy);
  EXPECT_EQ(manager().GetWindow<WinNewBag>(), bag);
  EXPECT_FALSE(bag->gameObject()->Find("bg/mid/itemType")->activeSelf());
  EXPECT_TRUE(bag->gameObject()->Find("bg/mid/AlchemyType")->activeSelf());
  EXPECT_TRUE(bag->gameObject()->Find("bg/left/typeBtns/Alchemy/yes")->activeSelf());
  ASSERT_TRUE(Tap(bag, "bg/left/typeBtns/Goods"));
  EXPECT_EQ(bag->OpenType(), WinNewBag::Type_open::Goods);
  bag->Close();
  StepWithIo(3);

  // Type 2 with argument 3 opens the older bag on the skill filter.
  HyperLinkManager::Instance().OpenWindow(2, 3, 0, 0, {});
  WinBag* old = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (old = manager().GetWindow<WinBag>()) != nullptr; }));
  StepWithIo(8);
  EXPECT_EQ(old->curr_item_type, BagWindow::ITEM_TYPE::skill);
  EXPECT_EQ(ShownIds(old), std::vector<int32_t>{8102});
  // The chosen-reward chest shows only under All, and its use does nothing.
  ASSERT_TRUE(Tap(old, "bg/Right/Topbtns/allBtn"));
  ASSERT_TRUE(TapCell(old, 8101));
  old->ChooseUseBtn(old->ChosenItem());
  StepWithIo(5);
  EXPECT_EQ(manager().GetWindow("WinRewardChoice"), nullptr);
  EXPECT_EQ(BagRequests(), 0u);
}

// The use dialog's notice reloads both bags; any focus change reloads the
// older one.
TEST_F(BagWindowTest, TheUseNoticeAndFocusChangesReloadTheBags) {
  Row(8401, 0);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{8401, 2}}));
  auto count = [](BagWindow* bag) {
    return bag->GridRoot()->FindChild("8401")->Find("num")->GetComponent<engine::Text>()->text();
  };
  WinBag* old = OpenOldBag(0);
  ASSERT_NE(old, nullptr);
  StackOf(8401)->Num = 7;
  Messenger::Broadcast(WinUseItem::kItemUsedEvent);
  EXPECT_EQ(count(old), "7");
  StackOf(8401)->Num = 6;
  Messenger::Broadcast(WindowManager::kFocusChangedEvent);
  EXPECT_EQ(count(old), "6");
  old->Close();
  StepWithIo(3);

  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  StackOf(8401)->Num = 5;
  Messenger::Broadcast(WinUseItem::kItemUsedEvent);
  EXPECT_EQ(count(bag), "5");

  // The ways-to-get window in focus keeps the page as it is; closing it
  // (the bag in focus again) reloads.
  if (!engine::ComponentRegistry::Find("WinGetWay"))
    engine::ComponentRegistry::Register<bagtest::RecorderOf<kGetWay>>("WinGetWay");
  StackOf(8401)->Num = 4;
  manager().CreateWindow("getway_ui", "GetWay", "WinGetWay")->SetParam(std::vector<int32_t>{8401}).Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
  ASSERT_EQ(manager().FocusNormalWin(), manager().GetWindow("WinGetWay"));
  Messenger::Broadcast(WindowManager::kFocusChangedEvent);
  EXPECT_EQ(count(bag), "5");
  manager().GetWindow("WinGetWay")->Close();
  StepWithIo(3);
  EXPECT_EQ(count(bag), "4");
}

// The fashion centre is its own feature: this one, registered under its
// class name, counts the named calls that show it.
class FashionCentreStandIn : public engine::Component {
 public:
  static inline int shown = 0;
  // As the real centre: the bag calls it before the page wakes.
  FashionCentreStandIn() { Receive("SetFashionCenterShowOrHide", &FashionCentreStandIn::Show); }

 private:
  void Show(bool on) { shown += on ? 1 : 0; }
};

TEST_F(BagWindowTest, TheFashionTabHandsTheBodyToTheFashionCentre) {
  engine::ComponentRegistry::Register<FashionCentreStandIn>("WinFashionCenter");
  FashionCentreStandIn::shown = 0;
  Row(8501, 0);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{8501, 1}}));
  WinNewBag* bag = OpenBag(std::vector<std::any>{WinNewBag::Type_open::Fashion});
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->OpenType(), WinNewBag::Type_open::Fashion);
  EXPECT_NE(bag->fashionBody->GetComponent("WinFashionCenter"), nullptr);
  // The call at creation and the tab's call, after the body is shown.
  EXPECT_EQ(FashionCentreStandIn::shown, 2);
  EXPECT_TRUE(bag->fashionBody->activeSelf());
  EXPECT_FALSE(bag->goodsPage->activeSelf());
  EXPECT_FALSE(bag->IsInitialized) << "the goods were never loaded";
  ASSERT_TRUE(Tap(bag, "bg/left/typeBtns/Goods"));
  EXPECT_TRUE(bag->IsInitialized);
  EXPECT_FALSE(bag->fashionBody->activeSelf());
}

TEST_F(BagWindowTest, InReviewOnlyTheGoodsTabRemains) {
  const auto review = WindowHooks::isBanShuReview;
  WindowHooks::isBanShuReview = [] { return true; };
  ASSERT_NO_FATAL_FAILURE(EnterWith({}));
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(bag->goodsTab->activeSelf());
  EXPECT_FALSE(bag->alchemyTab->activeSelf());
  EXPECT_FALSE(bag->fashionTab->activeSelf());
  EXPECT_FALSE(bag->horn->activeSelf());
  EXPECT_EQ(bag->VisibleCellCount(), 30) << "no goods: 30 empty cells";
  EXPECT_FALSE(bag->ChosenItem());
  WindowHooks::isBanShuReview = review;
}

TEST_F(BagWindowTest, TheExitClosesTheBagAndLeavesNoTweenBehind) {
  Row(8201, 0);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{8201, 1}}));
  const int before = engine::DOTween::TotalActiveTweens();
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  const engine::Ref<WinNewBag> open(bag);
  ASSERT_TRUE(Tap(bag, "bg/topBtn/exitBtn"));
  ASSERT_TRUE(StepUntil([&] { return !open; }, 120));
  StepWithIo(3);
  EXPECT_EQ(engine::DOTween::TotalActiveTweens(), before);
}

TEST_F(BagWindowTest, TheHudsBackpackButtonOpensTheGoodsTab) {
  Row(8301, 0);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{8301, 2}}));
  WinHome::Register();
  AllowError("创建WinPlug失败");
  manager()
      .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
      ->SetParam(std::any(int32_t{1}))
      .SetShowCoverBack(false)
      .Open();
  ASSERT_TRUE(StepUntil([] { return WinHome::OpenedHome.get() != nullptr; }));
  Step();
  WinHome* home = WinHome::OpenedHome.get();
  ASSERT_NE(home->GetBackpackButton(), nullptr);
  ASSERT_TRUE(ui().Tap(home->GetBackpackButton()));
  WinNewBag* bag = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (bag = manager().GetWindow<WinNewBag>()) != nullptr; }));
  Step();
  EXPECT_EQ(bag->OpenType(), WinNewBag::Type_open::Goods);
  EXPECT_EQ(ShownIds(bag), std::vector<int32_t>{8301});
}

}  // namespace
