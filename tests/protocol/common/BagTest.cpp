// The bag controller: the enter-game fill of the stores, change notices
// (insert, update, remove, quick use, crystal lists, the mends), the
// currency notices reaching the item listeners, chest and appearance-item
// answers and select chests.

#include <gmock/gmock.h>

#include <limits>

#include "ItemsFixture.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/PbID.h"
#include "protocol/ids/CommonIds.h"
#include "support/RewardWindow.h"
#include "tables/ConstantTables.h"
#include "support/WindowProbes.h"
#include "ui/windows/WindowManager.h"

namespace itemstest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds one item entry as the server sends it. dataEx carries a nested record as serialized
// bytes, such as the EquipInfo of the change-notice test; left out, it stays empty, and the first
// test expects an equipment piece to count from level 1 then.
Pb::Item Item(int32_t config, int32_t instance, int32_t num, std::string dataEx = {}) {
  Pb::Item item;
  item.set_configid(config);
  item.set_instanceid(instance);
  item.set_num(num);
  item.set_dataex(std::move(dataEx));
  return item;
}

// Keeps the list's own order and any repeats, so an ElementsAre on the result also fails when an
// item was entered twice.
std::vector<int32_t> Instances(const Model::ItemStores::ItemList& list) {
  std::vector<int32_t> out;
  for (const auto& item : list) out.push_back(item->InstanceID);
  return out;
}

// Enters the game once per test and records what the bag tells its listeners as text steps in the
// shared trail: "item:" for changed ids, "box:" for quick-use offers, "event:" for global events,
// beside the "view:" steps the tests also expect there. Because all channels write to one list, a
// test can check the order between them. Notify delivers a change notice and Boxes picks out the
// offers.
class BagTest : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the test would enter the game on a half-built fixture.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    // The delegate is tied to viewObject_, as a listener counts while its object lives. It also
    // makes the list one long before a test adds its own, which the owner test relies on for its
    // counts.
    bag()->AddUpdateItemNum(NDCBag::UpdateItemNumDelegate(engine::Ref<engine::SceneObject>(viewObject_),
                                                          [](int64_t id) { trail.push_back("item:" + std::to_string(id)); }));
    // An offer of 3 pieces of item 2001 is recorded as "box:2001x3": the count is the one carried
    // by the item in the event, not the stack's total.
    Messenger::AddGlobalListener<std::shared_ptr<Model::ItemBase>>(
        NDCBag::kBagUseBoxItem, Messenger::Callback<std::shared_ptr<Model::ItemBase>>([](std::shared_ptr<Model::ItemBase> item) {
          trail.push_back("box:" + std::to_string(item->ConfigID) + "x" + std::to_string(item->Num));
        }));
    // The enum values become part of the step, so the tests read them as event:141 and event:11.
    // The callback copies name because the string ends with each round of the loop.
    for (auto type : {GlobalEvent_Type::Lumbrox包子道具_刷新, GlobalEvent_Type::道具_更新}) {
      const std::string name = "event:" + std::to_string(static_cast<int>(type));
      Messenger::AddGlobalListener<>(GlobalEvent::GetString(type), Messenger::Callback<>([name] { trail.push_back(name); }));
    }
    // Drops whatever entering the game recorded, so a test starts from an empty trail.
    trail.clear();
  }

  void TearDown() override {
    // The table is static and ShowRewardsOnScreen writes row 1004 into it; without the clear that
    // row would be left for the next test.
    Config::MessageContent::MessageContentConfigDic.Clear();
    ItemsFixture::TearDown();
  }
  // The reward road's window as the client shows it: the manager's object,
  // and the quality colours and chat line of a granted item it reads; the
  // granted items' rows get a quality.
  void ShowRewardsOnScreen(std::initializer_list<int32_t> granted) {
    // Ids without an item row are passed over silently, so a test that grants new ids has to
    // create their rows before calling this.
    for (int32_t id : granted)
      if (const auto row = Config::PropData::GetItem(id)) row->prop_quality = 1;
    Config::GameConstant::GetItemDefault()->prop_quality =
        Config::Array<std::string>{"ffffff", "36d34a", "3aa0ff", "c050ff", "ffa800", "ff4040", "ff4040"};
    auto line = std::make_shared<Config::MessageContent>();
    line->message_id = 1004;
    line->messageContent = "messageContent_1004";
    Config::MessageContent::MessageContentConfigDic.Set(1004, line);
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  }
  // The item reward window's cells once it shows them; the window is closed
  // after, so that the next grant shows too.
  std::vector<engine::testing::RewardCell> RewardShown() {
    // The result of the wait is not checked here: if no cell appears, the caller gets an empty
    // list and its comparison fails.
    Pump([] { return !engine::testing::RewardCellsShown().empty(); });
    // Copied before the window closes, since the cells are read from what is on screen.
    const auto cells = engine::testing::RewardCellsShown();
    engine::testing::CloseRewardWindows();
    return cells;
  }
  // Clears the trail first, so that afterwards it holds the steps of this notice alone. The view
  // name passed to Deliver is the step that ends the trail in the order tests below.
  void Notify(const Pb::BagItemChange_Notify& notice) {
    trail.clear();
    ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, 10301, notice, std::string(NDCBag::kNDC_DiamondCoinChange.name)));
  }
  // Returns the quick-use offers in the order they fired; rfind with start 0 matches the prefix
  // only at the front of a step.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& step : trail)
      if (step.rfind("box:", 0) == 0) out.push_back(step);
    return out;
  }
};

// Starts from the bag the fixture's server sends on entering: piece 1, a stack of four 2001 as
// instance 2, and crystal 3. It then calls the Init methods by hand with smaller bags, each of
// which reads its own list from the message and treats that list as the full content of its store.
TEST_F(BagTest, EnterGameFillsTheStoresAndASecondFillKeepsTheItems) {
  ASSERT_TRUE(me().GetNoPileItem(1));
  EXPECT_EQ(me().GetNoPileItem(1)->PetEquipmentData.CurrentLv, 1);  // an empty record counts from level 1
  ASSERT_TRUE(me().GetPileItem(2));
  // Both lookups must give the same object, not two equal ones: the config-id index points into
  // the store.
  EXPECT_EQ(me().GetPileItemByConfig(2001), me().GetPileItem(2));
  EXPECT_EQ(me().GetPileItemsCount(2001), 4);
  EXPECT_THAT(Instances(me().ZCrystalToPosItemsTwoList), ElementsAre(3));
  EXPECT_THAT(Instances(me().ZCrystalToLXItemsFiveList), ElementsAre(3));
  EXPECT_EQ(me().PetEquipmentDic().Count(), 1u);
  // The player answers the tables with its stacks.
  const auto piles = me().PileItems();
  ASSERT_EQ(piles.size(), 1u);
  EXPECT_EQ(piles[0].first, 2001);

  // The same role again with new counts and one stack fewer: known items
  // keep their objects, the missing stack and its index entry go.
  const auto stack = me().GetPileItem(2);
  // Both objects are held across the second fill, so that the comparisons below test identity and
  // not just equal content.
  const auto crystal = me().GetZCrystal(3);
  Pb::Bag bag;
  *bag.add_pileitemslist() = Item(2001, 2, 9);
  *bag.add_zcrystallist() = Item(4002, 3, 1);
  me().InitPileItems(bag);
  me().InitZCrystalItems(bag);
  EXPECT_EQ(me().GetPileItem(2), stack);
  // The held pointer sees the new count, because the fill updates the object in place.
  EXPECT_EQ(stack->Num, 9);
  EXPECT_EQ(me().GetZCrystal(3), crystal);
  // Still a single entry: a refill must not add the crystal to its position list a second time.
  EXPECT_THAT(Instances(me().ZCrystalToPosItemsTwoList), ElementsAre(3));
  // The bag has no entries of this kind, and an absent list means that the store is emptied, so
  // piece 1 goes.
  me().InitNoPileItems(bag);
  EXPECT_FALSE(me().GetNoPileItem(1));
  // With no stacks at all, the index has to be emptied along with the store, or a lookup by config
  // id would return a stack that is gone.
  Pb::Bag empty;
  me().InitPileItems(empty);
  EXPECT_EQ(me().PileItemsDic.Count(), 0u);
  EXPECT_FALSE(me().GetPileItemByConfig(2001));
}

// Follows notices through the same path: each item with a row changes its store and is told by
// config id in the order of the notice, then the two events and the two views follow once for the
// whole notice.
TEST_F(BagTest, ChangeNoticesLandInTheirStoresAndTellEveryChannelInOrder) {
  // These levels travel as bytes in the item's dataex and must come back as CurrentLv 5 and
  // CurrentStrengLv 2.
  Pb::EquipInfo equip;
  equip.set_upgradelv(5);
  equip.set_strenglv(2);
  Pb::BagItemChange_Notify insert;
  *insert.add_insertlist() = Item(3001, 11, 1, equip.SerializeAsString());
  *insert.add_insertlist() = Item(2003, 12, 6);
  ASSERT_NO_FATAL_FAILURE(Notify(insert));
  ASSERT_TRUE(me().GetNoPileItem(11));
  EXPECT_EQ(me().GetNoPileItem(11)->PetEquipmentData.CurrentLv, 5);
  EXPECT_EQ(me().GetNoPileItem(11)->PetEquipmentData.CurrentStrengLv, 2);
  EXPECT_FALSE(me().GetPileItem(11));
  EXPECT_FALSE(me().GetPileItemByConfig(3001));  // only stacks enter the config-id index
  ASSERT_TRUE(me().GetPileItem(12));
  EXPECT_EQ(me().GetPileItemByConfig(2003), me().GetPileItem(12));
  // Two inserted items give two "item:" steps but one set of events and views. ElementsAre also
  // rules out further steps, such as a quick-use offer.
  EXPECT_THAT(trail, ElementsAre("item:3001", "item:2003", "event:141", "event:11", "view:RecBagItemChangeNotify",
                                 "view:NDC_DiamondCoinChange"));

  Pb::BagItemChange_Notify remove;
  *remove.add_removelist() = Item(2003, 12, 0);
  ASSERT_NO_FATAL_FAILURE(Notify(remove));
  // The entry is found by instance id 12, and the index entry for 2003 must go with the stack.
  EXPECT_FALSE(me().GetPileItem(12));
  EXPECT_FALSE(me().GetPileItemByConfig(2003));

  // A removal of an instance the client does not hold logs once and still
  // tells the listeners, the events and the views.
  log().Clear();
  Pb::BagItemChange_Notify unknown;
  *unknown.add_removelist() = Item(2003, 77, 0);
  ASSERT_NO_FATAL_FAILURE(Notify(unknown));
  EXPECT_EQ(log().Count("移除物品 列表中未发现该道具"), 1);
  EXPECT_THAT(trail, ElementsAre("item:2003", "event:141", "event:11", "view:RecBagItemChangeNotify",
                                 "view:NDC_DiamondCoinChange"));

  // An item without a row is skipped whole.
  ExpectError("道具配置未找到 9999");
  Pb::BagItemChange_Notify rowless;
  *rowless.add_insertlist() = Item(9999, 13, 1);
  ASSERT_NO_FATAL_FAILURE(Notify(rowless));
  EXPECT_FALSE(me().GetPileItem(13));
  // No "item:9999" step appears, while the steps that belong to the notice as a whole still run.
  EXPECT_THAT(trail, ElementsAre("event:141", "event:11", "view:RecBagItemChangeNotify", "view:NDC_DiamondCoinChange"));
}

// Each case inserts a stack with the count "from", updates it to "to" and looks at the offers of
// the update. The gate opens at level 8 or with guide 20 done; after that the item's kind, its
// level limit and a positive gain decide.
TEST_F(BagTest, QuickUseFiresForGainsOfQuickUseKindsOnceTheGateIsOpen) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    int32_t level;
    bool guide20;
    int32_t config;
    int32_t from, to;
    std::vector<std::string> boxes;
  };
  // In most rows the gain is plain subtraction: 5 - 2 gives x3. In the last row, from -5 to
  // 2147483647, the difference would be 2147483652, which does not fit an int32, and the expected
  // gain is 2147483647.
  const Case cases[] = {
      {"a chest raised from 2 to 5 fires once with the gain", 12, false, 2001, 2, 5, {"box:2001x3"}},
      {"a lowered chest fires nothing", 12, false, 2001, 5, 2, {}},
      {"level 7 without guide 20 fires nothing", 7, false, 2001, 2, 5, {}},
      {"level 8 opens the gate", 8, false, 2001, 2, 5, {"box:2001x3"}},
      {"guide 20 opens the gate at level 7", 7, true, 2001, 2, 5, {"box:2001x3"}},
      {"a use limit of another kind never fires", 12, false, 2002, 2, 5, {}},
      {"a level limit above the player's level fires nothing", 9, false, 2004, 2, 5, {}},
      {"a level limit reached fires", 10, false, 2004, 2, 5, {"box:2004x3"}},
      {"decorate items are no quick-use kind", 12, false, 2005, 2, 5, {}},
      {"a chest below zero raised to the top gains the top", 12, false, 2001, -5, kTop, {"box:2001x2147483647"}},
  };
  // Every case gets its own instance id, from 101 on, so no case updates a stack that an earlier
  // one left.
  int32_t instance = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    me().SetLv(c.level);
    // The closed gate uses a list holding guide 3 rather than an empty one, so the cases show that
    // guide 20 itself is looked for.
    me().CompleteGuidesList = c.guide20 ? std::vector<int32_t>{20} : std::vector<int32_t>{3};
    ++instance;
    Pb::BagItemChange_Notify insert;
    *insert.add_insertlist() = Item(c.config, instance, c.from);
    // This insert can fire an offer of its own, such as box:2001x2. The Notify for the update
    // clears the trail, so Boxes below does not see it.
    ASSERT_NO_FATAL_FAILURE(Notify(insert));
    Pb::BagItemChange_Notify update;
    *update.add_updatelist() = Item(c.config, instance, c.to);
    ASSERT_NO_FATAL_FAILURE(Notify(update));
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(me().GetPileItem(instance)->Num, c.to);
    // Takes the case's stack away again, so the stores do not grow from case to case.
    Pb::BagItemChange_Notify remove;
    *remove.add_removelist() = Item(c.config, instance, 0);
    ASSERT_NO_FATAL_FAILURE(Notify(remove));
  }
  // A new chest is itself a candidate with its whole count.
  me().SetLv(12);
  // There was no stack 200 before, so the gain is counted from nothing and is the full 2.
  Pb::BagItemChange_Notify insert;
  *insert.add_insertlist() = Item(2001, 200, 2);
  ASSERT_NO_FATAL_FAILURE(Notify(insert));
  EXPECT_THAT(Boxes(), ElementsAre("box:2001x2"));
}

// The cases run in order on one bag and build on each other: stack 21 comes in with the first and
// is shrunk, set below zero and removed by later ones, and crystal 31 is inserted, re-inserted and
// removed. Moving or dropping a case changes what the following ones start from.
TEST_F(BagTest, MendedCasesOfTheIndexCrystalListsAndTheStacksThatShrinkOrGo) {
  // What follows a stack hears that it shrinks or goes.
  std::vector<std::string> told;
  // The number passed along is the count the stack is going to have, so a drop from 2 to 1 is
  // recorded as "shrinks 21 to 1".
  Messenger::AddGlobalListener<Model::ItemPtr, int32_t>(
      NDCBag::kStackShrinkEvent, Messenger::Callback<Model::ItemPtr, int32_t>([&](Model::ItemPtr stack, int32_t num) {
        told.push_back("shrinks " + std::to_string(stack->InstanceID) + " to " + std::to_string(num));
      }));
  Messenger::AddGlobalListener<Model::ItemPtr>(
      NDCBag::kStackRemovedEvent, Messenger::Callback<Model::ItemPtr>([&](Model::ItemPtr stack) {
        told.push_back("removed " + std::to_string(stack->InstanceID));
      }));
  // fill writes the notice, and check runs after it was delivered, against the stores and the told
  // list of that case.
  struct Case {
    const char* name;
    std::function<void(Pb::BagItemChange_Notify&)> fill;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"the quick-use gain comes from the updated stack, not from the indexed one",
       [](Pb::BagItemChange_Notify& n) {
         *n.add_insertlist() = Item(2001, 21, 2);  // the index now names 21
         *n.add_updatelist() = Item(2001, 2, 7);   // stack 2 held 4
       },
       [&] {
         // Two stacks of item 2001 exist now, and each keeps its own count: an update is matched
         // by instance id, not through the index.
         EXPECT_EQ(me().GetPileItem(21)->Num, 2);
         EXPECT_EQ(me().GetPileItem(2)->Num, 7);
       }},
      {"removing a stack keeps the index entry of another stack of that item",
       [](Pb::BagItemChange_Notify& n) { *n.add_removelist() = Item(2001, 2, 0); },
       [&] { EXPECT_EQ(me().GetPileItemByConfig(2001), me().GetPileItem(21)); }},
      {"a crystal with position 0 and kind 3 joins only the kind-3 list",
       [](Pb::BagItemChange_Notify& n) { *n.add_insertlist() = Item(4001, 31, 1); },
       [&] {
         EXPECT_THAT(Instances(me().ZCrystalToLXItemsThreeList), ElementsAre(31));
         // Positions 1 to 6 have a list each. Position 0 means no list, so the crystal must turn
         // up in none of them.
         for (int32_t pos = 1; pos <= 6; ++pos)
           EXPECT_THAT(Instances(*me().ZCrystalPosList(pos)), ::testing::Not(::testing::Contains(31)));
       }},
      {"a re-inserted crystal replaces its list entries",
       [](Pb::BagItemChange_Notify& n) { *n.add_insertlist() = Item(4001, 31, 1); },
       [&] { EXPECT_THAT(Instances(me().ZCrystalToLXItemsThreeList), ElementsAre(31)); }},
      {"a crystal without its crystal row is stored in no list",
       [](Pb::BagItemChange_Notify& n) { *n.add_insertlist() = Item(4009, 32, 1); },
       [&] {
         // The missing row is logged but does not stop the crystal from entering the store; just
         // the sorting into position and kind lists depends on the row.
         EXPECT_TRUE(me().GetZCrystal(32));
         EXPECT_TRUE(log().Contains("Z结晶配置未找到 4009"));
         for (int32_t kind = 1; kind <= 9; ++kind)
           EXPECT_THAT(Instances(*me().ZCrystalKindList(kind)), ::testing::Not(::testing::Contains(32)));
       }},
      {"removing a crystal takes it out of its lists",
       [](Pb::BagItemChange_Notify& n) { *n.add_removelist() = Item(4001, 31, 0); },
       [&] {
         // Store and kind list are checked separately, as a crystal left in the list would still
         // be shown by whatever reads that list.
         EXPECT_FALSE(me().GetZCrystal(31));
         EXPECT_TRUE(me().ZCrystalToLXItemsThreeList.empty());
       }},
      {"a stack that goes is told, one of its kind that stays is not",
       [&](Pb::BagItemChange_Notify& n) {
         *n.add_insertlist() = Item(1301, 41, 1);
         *n.add_removelist() = Item(1301, 41, 0);
       },
       [&] { EXPECT_THAT(told, ElementsAre("removed 41")); }},
      {"a stack that shrinks is told before it does, one that grows is not",
       [](Pb::BagItemChange_Notify& n) {
         *n.add_updatelist() = Item(2001, 21, 1);
         *n.add_updatelist() = Item(2001, 2, 9);
       },
       [&] {
         // Stack 21 held 2 since the first case, so 1 is a drop.
         EXPECT_THAT(told, ElementsAre("shrinks 21 to 1"));
         EXPECT_EQ(me().GetPileItem(21)->Num, 1);
       }},
      {"a stack the server sets below zero shrinks like any other",
       [](Pb::BagItemChange_Notify& n) { *n.add_updatelist() = Item(2001, 21, -1); },
       [&] {
         // From 1 to -1: a count of zero or less in an update is a new count and no removal, so
         // the stack stays in the store and no "removed" is told.
         EXPECT_THAT(told, ElementsAre("shrinks 21 to -1"));
         EXPECT_EQ(me().GetPileItem(21)->Num, -1);
       }},
      {"the last stack of an item that goes is told",
       [](Pb::BagItemChange_Notify& n) { *n.add_removelist() = Item(2001, 21, 0); },
       [&] { EXPECT_THAT(told, ElementsAre("removed 21")); }},
      {"removing a piece drops it from the equipment view",
       [](Pb::BagItemChange_Notify& n) { *n.add_removelist() = Item(3001, 1, 0); },
       [&] {
         // Piece 1 is the one piece the fixture's bag holds, so the equipment view goes from one
         // entry to none.
         EXPECT_FALSE(me().GetNoPileItem(1));
         EXPECT_EQ(me().PetEquipmentDic().Count(), 0u);
       }},
  };
  me().SetLv(12);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before the delivery, so check sees what this case alone caused.
    told.clear();
    Pb::BagItemChange_Notify notice;
    c.fill(notice);
    ASSERT_NO_FATAL_FAILURE(Notify(notice));
    c.check();
  }
}

// Currency changes use the same listener list as items, with the currency type in place of the
// item id: type 2 with value 99 gives "item:2" and sets Diamond to 99.
TEST_F(BagTest, ListenersGetCurrencyNoticesAndAreDroppedWithTheirOwner) {
  Pb::CurrencyChange_Notify currency;
  currency.set_type(2);
  currency.set_value(99);
  trail.clear();
  ASSERT_TRUE(items_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::CurrencyChange), currency));
  // Waits for the listener itself, as this test does not go through Notify and its wait for a
  // view.
  ASSERT_TRUE(Pump([&] { return !trail.empty(); }));
  EXPECT_THAT(trail, ElementsAre("item:2"));
  EXPECT_EQ(me().Diamond, 99);

  // A listener whose object died is not called again and leaves the list.
  auto* owner = engine::SceneObject::Create("ConsumeInfo");
  int calls = 0;
  bag()->AddUpdateItemNum(NDCBag::UpdateItemNumDelegate(engine::Ref<engine::SceneObject>(owner), [&](int64_t) { ++calls; }));
  // The listener from SetUp and the one just added.
  EXPECT_EQ(bag()->updateItemNumCount(), 2u);
  bag()->CallUpdateItemNum(5);
  EXPECT_EQ(calls, 1);
  engine::DestroyImmediate(owner);
  // The object is already gone, so this call must skip its callback; calls stays at 1. Afterwards
  // the list is back to the SetUp listener alone.
  bag()->CallUpdateItemNum(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bag()->updateItemNumCount(), 1u);
}

// Covers two kinds of answer. Chest results are added up per item before they are shown, and the
// answers for dress, mount and decorate items open a window when the server reports a converted
// amount above zero.
TEST_F(BagTest, ChestResultsAreSummedAndAppearanceAnswersOpenTheUseInfoWindowOnlyForAGain) {
  ASSERT_NO_FATAL_FAILURE(ShowRewardsOnScreen({2001, 2003}));
  // Two opened chests: 2003 gives 2 + 3 = 5 and 2001 gives 1. The cells keep the order in which
  // the items first appear, so 2003 comes first.
  items_->SetChestResults({{{2003, 2}, {2001, 1}}, {{2003, 3}}});
  Pb::ItemOpenChest open;
  open.set_itemprotoid(2001);
  open.set_num(2);
  // The probe's counts keep growing through the test, so each wait compares with a count taken
  // before sending: above before for the first answer, above before + 1 for the second.
  const int before = probe_->Count(std::string(NDCBag::kRecItemOpenChest.name));
  bag()->SendItemOpenChest(open);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCBag::kRecItemOpenChest.name)) > before; }));
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"2003", "5"}, {"2001", "1"}}));
  // No results: no reward window, the view still hears of it.
  items_->SetChestResults({});
  bag()->SendItemOpenChest(open);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCBag::kRecItemOpenChest.name)) > before + 1; }));
  EXPECT_FALSE(engine::testing::WindowAsked(engine::testing::kItemRewardWindow));

  struct Case {
    std::string_view view;
    std::function<void()> send;
    int64_t amount;
  };
  Pb::UseDressItem dress;
  dress.set_itemprotoid(2005);
  dress.set_num(1);
  Pb::UseMountItem mount;
  mount.set_itemprotoid(2006);
  mount.set_num(1);
  Pb::UseDecorateItem decorate;
  decorate.set_itemprotoid(2007);
  decorate.set_num(1);
  const Case cases[] = {
      {NDCBag::kRecUseDressItem.name, [&] { bag()->SendUseDressItem(dress); }, 0},
      {NDCBag::kRecUseMountItem.name, [&] { bag()->SendUseMountItem(mount); }, 50},
      {NDCBag::kRecUseDecorateItem.name, [&] { bag()->SendUseDecorateItem(decorate); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    // opened is static and would still hold the window of the previous case.
    WinUseSpecialInfo::opened.clear();
    // Sets what the server answers: item 2003 with this amount, where 0 stands for no gain.
    items_->SetConversion(2003, c.amount);
    const int seen = probe_->Count(std::string(c.view));
    c.send();
    ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(c.view)) > seen; }));
    if (c.amount > 0) {
      ASSERT_TRUE(Pump([] { return !WinUseSpecialInfo::opened.empty(); }));
      // The window parameter is a list of std::any: first the item id as int32_t, then the amount
      // as int64_t. any_cast needs exactly these types and throws on others, so changing a type at
      // the sender breaks this test.
      const auto param = std::any_cast<std::vector<std::any>>(WinUseSpecialInfo::opened[0]);
      EXPECT_EQ(std::any_cast<int32_t>(param[0]), 2003);
      EXPECT_EQ(std::any_cast<int64_t>(param[1]), c.amount);
      // The window reads the used item from this static value; it is the mount item 2006 that was
      // sent, not the item gained.
      EXPECT_EQ(NDCBag::WinUseSpecialInfo_CurrUseItem, 2006);
    } else {
      // A window that stays away gives nothing to wait for, so a few frames are run to let a wrong
      // one appear.
      StepFrames(5);
      EXPECT_TRUE(WinUseSpecialInfo::opened.empty());
    }
  }
}

// Counts at the ends of their range: chest results that add up beyond it
// grant the largest count, not a wrapped one; grants and stack counts are
// otherwise taken as the server sent them, below zero too.
TEST_F(BagTest, CountsBeyondTheRangeGrantTheLargestAndOtherCountsStandAsSent) {
  std::vector<std::vector<std::pair<int32_t, int64_t>>> rewards;
  // The hook takes the place of the reward window and records the summed list, so the exact 64-bit
  // numbers can be compared and no screen setup is needed.
  NDCBag::Hooks::RewardManager_SetReward = [&](const auto& items) { rewards.push_back(items); };
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // Adding kMax twice for 2003 would overflow, so the sum stops at kMax. Item 2001 adds up
  // normally to -5 + 1 = -4 and is passed on although it is negative.
  items_->SetChestResults({{{2003, kMax}, {2001, -5}}, {{2003, kMax}, {2001, 1}}});
  Pb::ItemOpenChest open;
  open.set_itemprotoid(2001);
  open.set_num(2);
  bag()->SendItemOpenChest(open);
  ASSERT_TRUE(Pump([&] { return !rewards.empty(); }));
  EXPECT_THAT(rewards[0], ElementsAre(std::pair<int32_t, int64_t>{2003, kMax}, std::pair<int32_t, int64_t>{2001, -4}));

  Pb::BagItemChange_Notify insert;
  *insert.add_insertlist() = Item(2003, 12, 6);
  *insert.add_insertlist() = Item(2003, 13, -2);
  ASSERT_NO_FATAL_FAILURE(Notify(insert));
  ASSERT_TRUE(me().GetPileItem(12));
  ASSERT_TRUE(me().GetPileItem(13));
  // A negative count on insert is stored unchanged and does not keep the stack out of the store.
  EXPECT_EQ(me().GetPileItem(13)->Num, -2);
  // The order matters for the last step: from -1 to the largest int32 the gain is 2147483648, one
  // more than an int32 holds, and the stored count must still be the one sent.
  for (const int32_t sent : {std::numeric_limits<int32_t>::min(), -1, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(sent);
    Pb::BagItemChange_Notify update;
    *update.add_updatelist() = Item(2003, 12, sent);
    ASSERT_NO_FATAL_FAILURE(Notify(update));
    EXPECT_EQ(me().GetPileItem(12)->Num, sent);
  }
}

TEST_F(BagTest, SelectChestsAndErrorsReachTheirPlaces) {
  // The rows have to exist first, because ShowRewardsOnScreen sets the quality on rows it finds
  // and skips the others.
  ItemRow(1001, 2, 0);
  ItemRow(1003, 2, 0);
  ASSERT_NO_FATAL_FAILURE(ShowRewardsOnScreen({1001, 1003}));
  Pb::UseSelectChest_Req select;
  // Two chests with positions 1 and 3 chosen: each chosen item is granted twice, which gives the
  // cells 1001 x2 and 1003 x2.
  select.set_id(2001);
  select.set_num(2);
  select.add_selectindex(1);
  select.add_selectindex(3);
  bag()->SendUseSelectChest(select);
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"1001", "2"}, {"1003", "2"}}));
  // The request on the wire: the packed positions.
  const auto sent = Sent<Pb::UseSelectChest_Req>(ClientType::Game, 10317);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(sent[0].selectindex(), ElementsAre(1, 3));

  // An error code shows for 3 seconds and changes nothing.
  items_->SetError(ClientType::Game, 10301, 4321);
  Pb::BagItemChange_Notify insert;
  *insert.add_insertlist() = Item(2003, 90, 1);
  // Sent through the controller instead of Notify, because the scripted error is the server's
  // answer to message 10301 and no view step would come to wait for.
  bag()->SendBagItemChangeNotify(insert);
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  EXPECT_THAT(TipTexts(), ElementsAre("4321"));
  EXPECT_FALSE(me().GetPileItem(90));
  // Zero for the whole test, so the error answer stopped before the store and the views.
  EXPECT_EQ(probe_->Count(std::string(NDCBag::kRecBagItemChangeNotify.name)), 0);
  // Just short of the 3 seconds the text must still stand; the next 0.2 bring it to 3.1, and two
  // more frames let it be taken down.
  Step(2.9);
  EXPECT_THAT(TipTexts(), ElementsAre("4321"));
  Step(0.2);
  StepFrames(2);
  EXPECT_TRUE(TipTexts().empty());
}

}  // namespace
}  // namespace itemstest
