// The fashion centre on the bag's fashion tab, on the sample package's
// fashions: the part lists, wearing through the server's notice, the suit
// algebra of try-ons, take-off, the buy list, the prices and buttons, and
// the cells' count-downs (also in another time zone).

#include <gtest/gtest.h>

#include "FashionCenterFixture.h"
#include "engine/platform/LocalTime.h"
#include "ui/models/ModelServices.h"

namespace looktest {
namespace {

class FashionCenterTest : public FashionCenterFixture {};

TEST_F(FashionCenterTest, TabsListTheShownSexByQualityInTableOrderOnTies) {
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->FathionType(), 1);
  EXPECT_EQ(ShownIds(centre), (std::vector<int32_t>{kHair, kVoyager}));
  ASSERT_TRUE(TapTab(centre, 3));
  EXPECT_EQ(ShownIds(centre), (std::vector<int32_t>{kTop, kDawnTop, kStarTop, kOldTop, kSeaSuit}));
  EXPECT_TRUE(ActiveAt(centre->gameObject(),
                       "FashionRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/3/Background/Checkmark"));
  EXPECT_FALSE(ActiveAt(centre->gameObject(),
                        "FashionRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/1/Background/Checkmark"));
  // The girl's list of the same tab; a part without fashions hides every cell.
  ASSERT_TRUE(Tap(centre->gameObject()->Find("FashionRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/Sex/Girl")));
  EXPECT_EQ(centre->CurrentFashionSex(), 2);
  EXPECT_EQ(ShownIds(centre), (std::vector<int32_t>{kGirlTop, kBlossomTop, kBlossomSuit, kMoonlitTop}));
  ASSERT_TRUE(TapTab(centre, 6));
  EXPECT_TRUE(ShownIds(centre).empty());
}

TEST_F(FashionCenterTest, AnOwnedFashionIsWornOnlyOnceTheServerSaysSo) {
  Own(kStarTop);
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  server_->ClearReceived();
  ASSERT_TRUE(TapCell(centre, kStarTop));
  // Sent at once; until the notice the cell shows it owned and tried on.
  EXPECT_EQ(Label(CellOf(centre, kStarTop), "ItemNomal/Wear"), Words("-300140"));
  EXPECT_TRUE(ActiveAt(CellOf(centre, kStarTop)->gameObject(), "ItemChoose"));
  ASSERT_TRUE(Pump([&] { return Label(CellOf(centre, kStarTop), "ItemNomal/Wear") == Words("-300141"); }));
  const auto sent = WearsSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), kStarTop);
  EXPECT_EQ(sent[0].pos(), 2);
  EXPECT_EQ(Model::User::Me->Fashions[2], kStarTop);
  EXPECT_EQ(Label(CellOf(centre, kStarTop), "ItemNomal/OwnState"), Words("-300143"));
  // The top it replaced on the model is owned, no longer worn and not tried on.
  EXPECT_EQ(Label(CellOf(centre, kTop), "ItemNomal/Wear"), Words("-300140"));
  EXPECT_FALSE(ActiveAt(CellOf(centre, kTop)->gameObject(), "ItemChoose"));

  // An unowned one only dresses the model.
  server_->ClearReceived();
  ASSERT_TRUE(TapCell(centre, kDawnTop));
  StepFrames(10);
  EXPECT_TRUE(WearsSent().empty());
  EXPECT_EQ(centre->ModelShowingFashionID()[2], kDawnTop);
  EXPECT_EQ(Label(CellOf(centre, kDawnTop), "ItemNomal/Wear"), Words("-300142"));
  EXPECT_EQ(Label(CellOf(centre, kStarTop), "ItemNomal/Wear"), Words("-300141"));
}

// Try-ons from the starting outfits: the own sex wears hair, top, trousers
// and shoes of the sample (also its initial outfit); the girl's model starts
// in the girl's defaults.
TEST_F(FashionCenterTest, TryOnsFollowTheSuitRules) {
  struct Case {
    const char* name;
    std::vector<int32_t> tries;
    std::vector<int32_t> showing, trying;
  };
  const std::vector<int32_t> me{kHair, 0, kTop, kTrousers, kShoes, 0, 0, 0, 0};
  const std::vector<int32_t> girl{kGirlHair, 0, kGirlTop, kGirlSkirt, kGirlShoes, 0, 0, 0, 0};
  const Case cases[] = {
      {"a suit over singles", {kSeaSuit}, {kHair, 0, kSeaSuit, kSeaSuit, kShoes, 0, 0, 0, 0}, girl},
      {"a top over a top-and-trousers suit", {kSeaSuit, kStarTop}, {kHair, 0, kStarTop, kTrousers, kShoes, 0, 0, 0, 0}, girl},
      {"a four-part suit over a two-part one", {kSeaSuit, kVoyager}, {kVoyager, 0, kVoyager, kVoyager, kVoyager, 0, 0, 0, 0}, girl},
      {"a single over a four-part suit", {kVoyager, kDawnTop}, {kHair, 0, kDawnTop, kTrousers, kShoes, 0, 0, 0, 0}, girl},
      {"the other sex's top over its suit", {kBlossomSuit, kBlossomTop},
       me, {kGirlHair, 0, kBlossomTop, kGirlSkirt, kGirlShoes, 0, 0, 0, 0}},
      {"the other sex's suit", {kBlossomSuit}, me, {kGirlHair, 0, kBlossomSuit, kBlossomSuit, kGirlShoes, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinFashionCenter* centre = OpenCentre();
    ASSERT_NE(centre, nullptr);
    server_->ClearReceived();
    for (int32_t id : c.tries) centre->UpdateShowingFashion(Row(id));
    EXPECT_EQ(centre->ModelShowingFashionID(), c.showing);
    EXPECT_EQ(centre->ModelTringFashionID(), c.trying);
    // Nothing owned was tried on: no request, and the other sex feeds no buy list.
    StepFrames(5);
    EXPECT_TRUE(WearsSent().empty());
    for (const auto& [part, entry] : centre->CheckTryFashionList()) EXPECT_EQ(Row(entry.first)->sex, 1) << part;
    manager().CloseAllWindow();
    StepFrames(3);
  }
}

TEST_F(FashionCenterTest, TheOtherSexNeverSendsNorBuys) {
  Own(kBlossomTop);
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  ASSERT_TRUE(TapCell(centre, kSeaSuit));
  ASSERT_TRUE(Tap(centre->gameObject()->Find("FashionRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/Sex/Girl")));
  server_->ClearReceived();
  ASSERT_TRUE(TapCell(centre, kBlossomTop));
  StepFrames(10);
  EXPECT_TRUE(WearsSent().empty());
  EXPECT_TRUE(centre->CheckTryFashionList().empty());
  EXPECT_FALSE(Interactable(centre, "Fashion/Shichuan/Button"));
  // Back on the own sex, the own model still wears its try-on.
  ASSERT_TRUE(Tap(centre->gameObject()->Find("FashionRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/Sex/Boy")));
  EXPECT_EQ(centre->ModelShowingFashionID()[2], kSeaSuit);
  EXPECT_EQ((centre->CheckTryFashionList()),
            (std::map<int32_t, std::pair<int32_t, int32_t>>{{3, {kSeaSuit, 1}}, {4, {kSeaSuit, 1}}}));
}

TEST_F(FashionCenterTest, PartsSevenToNineComeOffAndTheOthersStay) {
  Dress({kHair, 0, kTop, kTrousers, kShoes, 0, kCape, 0, 0}, {kHair, kTop, kTrousers, kShoes, kCape});
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  EXPECT_FALSE(Interactable(centre, "Fashion/Xiexia/Button"));
  ASSERT_TRUE(TapTab(centre, 7));
  ASSERT_EQ(centre->DetailFashion()->Clothes_id, kCape);
  EXPECT_TRUE(Interactable(centre, "Fashion/Xiexia/Button"));
  server_->ClearReceived();
  ASSERT_TRUE(TapDetail(centre, "Fashion/Xiexia/Button"));
  EXPECT_EQ(centre->ModelShowingFashionID()[6], 0);
  ASSERT_TRUE(Pump([&] { return Model::User::Me->Fashions[6] == 0; }));
  const auto sent = WearsSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), 0);
  EXPECT_EQ(sent[0].pos(), 6);
  StepFrames(2);
  EXPECT_FALSE(Interactable(centre, "Fashion/Xiexia/Button"));
  EXPECT_EQ(Label(CellOf(centre, kCape), "ItemNomal/Wear"), Words("-300140"));
}

TEST_F(FashionCenterTest, BuyingWhatIsTriedOnHandsEachFashionOnce) {
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  // Nothing unowned tried on: a tip and no panel.
  ASSERT_TRUE(TapDetail(centre, "Fashion/Shichuan/Button"));
  StepFrames(5);
  EXPECT_TRUE(TipShown(Words("-300137")));
  EXPECT_TRUE(BuyPanelStandIn::Orders().empty());
  // A suit and an unsold top: the suit once, over its two parts.
  ASSERT_TRUE(TapCell(centre, kSeaSuit));
  ASSERT_TRUE(TapDetail(centre, "Fashion/Shichuan/Button"));
  ASSERT_TRUE(Pump([&] { return !BuyPanelStandIn::Orders().empty(); }));
  EXPECT_EQ(BuyPanelStandIn::Orders().back().items.size(), 2u);
  EXPECT_EQ(BuyPanelStandIn::LastFashions(), (std::set<int32_t>{kSeaSuit}));
  manager().CloseWindow(manager().GetWindow("WinBuyPanel"));
  StepFrames(3);
  // The detail's own buy: the fashion shown, on its main part.
  ASSERT_TRUE(TapCell(centre, kDawnTop));
  ASSERT_TRUE(TapDetail(centre, "Fashion/Goumai/Buy"));
  ASSERT_TRUE(Pump([&] { return BuyPanelStandIn::Orders().size() == 2; }));
  EXPECT_EQ(BuyPanelStandIn::Orders().back().items,
            (std::map<int32_t, std::pair<int32_t, int32_t>>{{3, {kDawnTop, 1}}}));
  manager().CloseWindow(manager().GetWindow("WinBuyPanel"));
  StepFrames(3);
  // A tab whose slot is empty leaves no detail fashion: the buy button,
  // still as the last detail set it, buys nothing.
  ASSERT_EQ(centre->ModelShowingFashionID()[8], 0);
  ASSERT_TRUE(TapTab(centre, 9));
  StepFrames(3);
  ASSERT_TRUE(Interactable(centre, "Fashion/Goumai/Buy"));
  ASSERT_TRUE(TapDetail(centre, "Fashion/Goumai/Buy"));
  StepFrames(5);
  EXPECT_EQ(BuyPanelStandIn::Orders().size(), 2u);
  // The list is taken again once the panel is open: the top gained while
  // the panel loads is not offered.
  ASSERT_TRUE(TapTab(centre, 7));
  ASSERT_TRUE(TapCell(centre, kCape));
  ASSERT_EQ(centre->CheckTryFashionList().size(), 2u);
  ASSERT_TRUE(TapDetail(centre, "Fashion/Shichuan/Button"));
  Own(kDawnTop);
  ASSERT_TRUE(Pump([&] { return BuyPanelStandIn::Orders().size() == 3; }));
  EXPECT_EQ(BuyPanelStandIn::Orders().back().items, (std::map<int32_t, std::pair<int32_t, int32_t>>{{7, {kCape, 1}}}));
}

TEST_F(FashionCenterTest, TheDetailShowsPricesOrHowToObtainAndTheButtons) {
  Own(kStarTop);
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  struct Case {
    int32_t fashion;
    const char* original;
    const char* current;  // nullptr: not sold
    bool give, buy;
  };
  const Case cases[] = {
      {kSeaSuit, "125", "100", true, true},
      {kDawnTop, "123", "99", true, true},
      {kStarTop, "125", "100", true, false},  // owned
      {kOldTop, nullptr, nullptr, false, false},
  };
  engine::SceneObject* detail = centre->gameObject()->Find("FashionRoot/FashionDetial");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fashion);
    ASSERT_TRUE(TapCell(centre, c.fashion));
    StepFrames(3);
    if (c.current) {
      EXPECT_TRUE(ActiveAt(detail, "Type/Price"));
      EXPECT_FALSE(ActiveAt(detail, "Type/VIP"));
      EXPECT_EQ(TextAt(detail, "Type/Price/OriginalPrice/Text"), Words("-300129") + c.original);
      EXPECT_EQ(TextAt(detail, "Type/Price/CurrentPrice/Text"), Words("-300130") + c.current);
    } else {
      EXPECT_FALSE(ActiveAt(detail, "Type/Price"));
      EXPECT_EQ(TextAt(detail, "Type/VIP"), Words("-300138") + Row(c.fashion)->Acquisition_mode);
    }
    EXPECT_EQ(Interactable(centre, "Fashion/Zengsong/Button"), c.give);
    EXPECT_EQ(Interactable(centre, "Fashion/Goumai/Buy"), c.buy);
    EXPECT_TRUE(Interactable(centre, "Fashion/Shichuan/Button"));
    EXPECT_FALSE(TextAt(detail, "Property/Property_1").empty());
  }
  // The diamond icon for a diamond price, the gold one for gold.
  ASSERT_TRUE(TapCell(centre, kSeaSuit));
  EXPECT_TRUE(ActiveAt(detail, "Type/Price/CurrentPrice/Money/2"));
  EXPECT_FALSE(ActiveAt(detail, "Type/Price/CurrentPrice/Money/1"));
  ASSERT_TRUE(TapCell(centre, kDawnTop));
  EXPECT_TRUE(ActiveAt(detail, "Type/Price/CurrentPrice/Money/1"));
}

TEST_F(FashionCenterTest, TimeLimitedCellsCountDownInServerSecondsInAnyZone) {
  struct Case {
    int64_t left;
    const char* text;
    int64_t number;
  };
  const Case cases[] = {
      {2 * 86400 + 5 * 3600, "-300097", 2}, {5 * 3600 + 30 * 60, "-300098", 5},
      {30 * 60 + 10, "-300144", 30},        {59, "-300145", 59},
  };
  for (const char* zone : {"UTC", "+08:00"}) {
    SCOPED_TRACE(zone);
    ASSERT_TRUE(engine::TimeZoneSetting::Set(zone));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.left);
      Dress({kHair, 0, kTop, kTrousers, kShoes, 0, 0, 0, 0}, {kHair, kTop, kTrousers, kShoes});
      Own(kDawnTop, static_cast<int64_t>(kNow) + c.left);
      clock_ = kNow;
      WinFashionCenter* centre = OpenCentre();
      ASSERT_NE(centre, nullptr);
      ASSERT_TRUE(TapTab(centre, 3));
      StepFrames(2);
      Fashion* cell = CellOf(centre, kDawnTop);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(Label(cell, "ItemNomal/OwnState"), Localization::StrFormat(c.text, c.number));
      EXPECT_EQ(Label(cell, "ItemNomal/Wear"), Words("-300140"));
      manager().CloseAllWindow();
      StepFrames(3);
    }
  }
}

TEST_F(FashionCenterTest, AtExpiryTheTextEmptiesAndTheFashionIsNoLongerOwned) {
  Own(kDawnTop, static_cast<int64_t>(kNow) + 59);
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  Fashion* cell = CellOf(centre, kDawnTop);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->CountingDown());
  clock_ = kNow + 59;
  StepFrames(2);
  EXPECT_EQ(Label(cell, "ItemNomal/OwnState"), "");
  EXPECT_FALSE(cell->IsHaveThisFashion);
  EXPECT_FALSE(cell->CountingDown());
  EXPECT_FALSE(Model::User::Me->IsHaveThisFashion(kDawnTop));
  // The next refresh counts it as not owned; a tap dresses the model only.
  server_->ClearReceived();
  ASSERT_TRUE(TapCell(centre, kDawnTop));
  StepFrames(5);
  EXPECT_TRUE(WearsSent().empty());
  EXPECT_EQ(cell->State(), FashionState::Try);
  // A recycled cell keeps nothing of its count-down.
  Own(kStarTop, static_cast<int64_t>(clock_) + 600);
  ASSERT_TRUE(TapTab(centre, 5));
  ASSERT_TRUE(TapTab(centre, 3));
  Fashion* star = CellOf(centre, kStarTop);
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->CountingDown());
  ASSERT_TRUE(TapTab(centre, 9));
  EXPECT_FALSE(star->CountingDown());
  EXPECT_EQ(Label(star, "ItemNomal/OwnState"), "");
}

TEST_F(FashionCenterTest, AHiddenPageMissesNoticesUntilItsListIsBuiltAgain) {
  Own(kStarTop);
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  ASSERT_TRUE(Tap(bag_->gameObject()->Find("bg/left/typeBtns/Goods")));
  // The notice arrives while the page is hidden.
  Pb::FashionDress_EquipChanged_Notify notice;
  auto* entry = notice.add_changedequips();
  entry->set_key(2);
  entry->set_value(kStarTop);
  ASSERT_TRUE(appearance_->Push(40004, notice));
  ASSERT_TRUE(Pump([&] { return Model::User::Me->Fashions[2] == kStarTop; }));
  ASSERT_TRUE(Tap(bag_->gameObject()->Find("bg/left/typeBtns/Fashion")));
  StepFrames(2);
  EXPECT_EQ(Label(CellOf(centre, kStarTop), "ItemNomal/Wear"), Words("-300140"));
  // The next list of the part reads the worn slot.
  ASSERT_TRUE(TapTab(centre, 5));
  ASSERT_TRUE(TapTab(centre, 3));
  EXPECT_EQ(Label(CellOf(centre, kStarTop), "ItemNomal/Wear"), Words("-300141"));
}

}  // namespace
}  // namespace looktest

namespace looktest {
namespace {

// A shop fashion cell as the shop's preview marks it.
class ShopCellDouble : public FashionItem {};

TEST_F(FashionCenterTest, TheCentreEmptiesTheShopsSelectionsWhenItStarts) {
  ShopCellDouble shopTop, shopGift;
  shopTop.Clothcontent = kStarTop;
  shopGift.Clothcontent = kSeaSuit;
  FashionItem::FashionItems[kStarTop] = &shopTop;
  FashionItem::InSelectedStateCells[3] = &shopTop;
  FashionItem::InSelectedZengsongCells[3] = &shopGift;
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(TapTab(centre, 3));
  ASSERT_TRUE(TapCell(centre, kDawnTop));
  EXPECT_TRUE(FashionItem::FashionItems.empty());
  EXPECT_TRUE(FashionItem::InSelectedStateCells.empty());
  EXPECT_TRUE(FashionItem::InSelectedZengsongCells.empty());
}

TEST_F(FashionCenterTest, AnUnknownIdInTheMainSlotCountsAsEmpty) {
  AllowError("在ClothMain里不存在！");
  Dress({kHair, 0, 99999999, kTrousers, kShoes, 0, 0, 0, 0}, {kHair, kTrousers, kShoes});
  WinFashionCenter* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  // A suit logs the unknown slot and leaves it, and takes its other part.
  centre->UpdateShowingFashion(Row(kSeaSuit));
  EXPECT_EQ(centre->ModelShowingFashionID()[2], 99999999);
  EXPECT_EQ(centre->ModelShowingFashionID()[3], kSeaSuit);
  // A single top treats it as nothing there.
  centre->UpdateShowingFashion(Row(kDawnTop));
  EXPECT_EQ(centre->ModelShowingFashionID()[2], kDawnTop);
}

}  // namespace
}  // namespace looktest

namespace looktest {
namespace {

TEST(ShopFashionMarks, ACellThatIsGoneLeavesEveryMap) {
  auto kept = std::make_unique<ShopCellDouble>();
  {
    ShopCellDouble gone;
    FashionItem::FashionItems = {{kStarTop, &gone}, {kSeaSuit, kept.get()}};
    FashionItem::InSelectedStateCells = {{3, &gone}, {4, kept.get()}};
    FashionItem::InSelectedZengsongCells = {{3, &gone}};
  }
  EXPECT_EQ(FashionItem::FashionItems, (std::map<int32_t, FashionItem*>{{kSeaSuit, kept.get()}}));
  EXPECT_EQ(FashionItem::InSelectedStateCells, (std::map<int32_t, FashionItem*>{{4, kept.get()}}));
  EXPECT_TRUE(FashionItem::InSelectedZengsongCells.empty());
  kept.reset();
  EXPECT_TRUE(FashionItem::FashionItems.empty());
}

}  // namespace
}  // namespace looktest
