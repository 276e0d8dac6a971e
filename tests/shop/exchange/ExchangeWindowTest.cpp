// The trading-house window opened as the HUD opens it: pages and tabs, the
// market's catalogue, pages and listings, the own shelves and the clocks.
#include "ExchangeFixture.h"

#include "model/Pet.h"
#include "qz/Tools.h"

namespace exchangetest {

class ExchangeWindowTest : public ExchangeFixture {};

// The sale type decides what a row offers: in the tests below 1 sells by the piece or whole, 2
// only as a whole lot, 3 is a pre-sale with a booking period, and 7 has no rules. The sub-type
// stays 101 unless given, whatever the kind.
Pb::ExChangeSaleItem Item(const std::string& id, int32_t kind, int32_t count, int64_t price, int32_t saleType,
                          int64_t end, int32_t subType = 101) {
  return ExchangeScript::Listing(id, 1, subType, kind, count, price, saleType, end);
}

TEST_F(ExchangeWindowTest, OpeningShowsTheBuyPageWithEveryTabAndAsksForEverything) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Two hours ahead, so that neither listing ends while the test runs.
  const int64_t end = static_cast<int64_t>(Now()) + 7200;
  exchange_->SetMarket({Item("a_1", kCandy, 4, 30, 1, end), Item("b", kBall, 2, 80, 2, end)}, 5);
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetItemInfos, 1));
  const auto asked = Sent<Pb::ExChange_GetItemInfos>(PbID::Message::ExChangeGetItemInfos).back();
  // With nothing chosen yet, the main type, sub-type and kind all go out as -1, which asks for
  // everything.
  EXPECT_EQ(asked.maintype(), -1);
  EXPECT_EQ(asked.subtype(), -1);
  EXPECT_EQ(asked.itemprotoid(), -1);
  EXPECT_EQ(asked.ordertype(), 5);
  EXPECT_TRUE(asked.isasc());
  EXPECT_EQ(asked.page(), 1);
  EXPECT_EQ(win->Select, 0);
  engine::SceneObject* content = win->Part("Bg/Left/Mask/ViewPort/Content");
  // Names are compared in order: the template nodes come first, then each main type is followed by
  // its own tab for everything (such as "1_-1") and its sub-types.
  EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"Tab", "Temp", "temp_list", "-1", "0", "1", "1_-1", "101",
                                                           "102", "2", "2_-1", "201", "202"}));
  EXPECT_FALSE(content->Find("1_-1")->activeSelf()) << "sub-type tabs wait for their main type";
  // The tab for everything opens chosen, the bookings tab and the main types not.
  for (const auto& [tab, chosen] :
       std::vector<std::pair<std::string, bool>>{{"-1", true}, {"0", false}, {"1", false}}) {
    // The two texts are the chosen and unchosen looks of one tab, so exactly one of them is
    // active.
    EXPECT_EQ(content->Find(tab)->Find("Text1")->activeSelf(), chosen) << tab;
    EXPECT_EQ(content->Find(tab)->Find("Text2")->activeSelf(), !chosen) << tab;
  }
  // The rows come with the server's answer, after the request seen above, so they need a wait of
  // their own.
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/ItemInfoList").size() == 2; }));
  const auto rows = win->Rows("Bg/ItemInfoList");
  EXPECT_EQ(TextAt(rows[0]->Find("SinglePrice/Num")), "30");
  EXPECT_TRUE(rows[0]->Find("Buy")->activeSelf());
  EXPECT_FALSE(rows[1]->Find("Buy")->activeSelf()) << "a whole lot offers only buying all";
  EXPECT_TRUE(rows[1]->Find("Text")->activeSelf());
  // Two listings at five to a page fill a single page.
  EXPECT_EQ(TextAt(win->Part("Bg/ItemInfoList/Page/PageNum")), "1/1");
}

// A sale type with no rules of its own gets no time text and leaves the
// buttons as the row template has them, also on a row drawn before.
TEST_F(ExchangeWindowTest, AnUnknownSaleTypeShowsTheTemplatesTimeEvenOnARowDrawnBefore) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The spare 30 s keep the time text at 2 hours and 00 minutes while the test runs; with exactly
  // 7,200 s it would soon drop to 1 hour 59.
  const int64_t end = static_cast<int64_t>(Now()) + 7200 + 30;
  exchange_->SetMarket({Item("a", kCandy, 4, 30, 1, end)}, 5);
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/ItemInfoList").size() == 1; }));
  engine::SceneObject* row = win->Rows("Bg/ItemInfoList")[0];
  ASSERT_EQ(TextAt(row->Find("Time/Num")), "2" + Text("-1004972") + "00" + Text("-1004973"));

  exchange_->SetMarket({Item("a", kCandy, 4, 30, 7, end)}, 5);
  // Choosing the tab for everything again sends a new query, whose answer is drawn over the
  // existing row.
  win->OnClickSelectTypeTable(win->Part("Bg/Left/Mask/ViewPort/Content/-1"));
  engine::SceneObject* tpl = win->Part("Bg/ItemInfoList/Mask/ViewPort/Content/GoodsItem");
  ASSERT_NE(tpl, nullptr);
  // Read from the template instead of written out, so the test holds whatever text the template
  // carries.
  const std::string templateTime = TextAt(tpl->Find("Time/Num"));
  ASSERT_TRUE(Pump([&] {
    const auto rows = win->Rows("Bg/ItemInfoList");
    // The size is tested first because it guards the access to rows[0].
    return rows.size() == 1 && TextAt(rows[0]->Find("Time/Num")) == templateTime;
  })) << TextAt(win->Rows("Bg/ItemInfoList")[0]->Find("Time/Num"));
  row = win->Rows("Bg/ItemInfoList")[0];
  // Each button is compared with the template's own state, since the earlier sale type 1 drawing
  // had set them differently.
  for (const char* part : {"Buy", "Text", "BuyAll", "Book"})
    EXPECT_EQ(row->Find(part)->activeSelf(), tpl->Find(part)->activeSelf()) << part;
}

// A listing that ends within a second still counts down: when it ends its
// buying buttons go and its tip shows, until a later answer draws the row.
TEST_F(ExchangeWindowTest, AListingEndingWithinASecondLosesItsButtonsWhenItEnds) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The server clock stands still but for the test's own step below.
  double now = Now();
  Qz::Tools::SetServerTimeSource([&now] { return now; });
  // Puts the real clock back even when an assertion leaves the test early. It is declared after
  // now and so destroyed before it, which means the source never refers to a variable that is
  // gone.
  struct Restore {
    ~Restore() { Qz::Tools::SetServerTimeSource(nullptr); }
  } restore;
  // With the clock standing still, the window sees exactly one second left however long the
  // opening takes.
  exchange_->SetMarket({Item("a_1", kCandy, 4, 30, 1, static_cast<int64_t>(now) + 1)}, 5);
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/ItemInfoList").size() == 1; }));
  engine::SceneObject* row = win->Rows("Bg/ItemInfoList")[0];
  // Checked before the clock moves, so that the loss of the button below can only come from the
  // listing's end.
  EXPECT_TRUE(row->Find("Buy")->activeSelf());
  // Two seconds carry the clock past the end; the frames that follow give the countdown time to
  // run out.
  now += 2;
  StepFor(2.5);
  EXPECT_FALSE(row->Find("Buy")->activeSelf());
  EXPECT_FALSE(row->Find("Book")->activeSelf());
  EXPECT_TRUE(row->Find("Tip")->activeSelf());

  // The next answers draw on the rows kept: two listings, then one. The
  // ended row shows its buttons again, and a row's tap opens its own listing.
  const int64_t later = static_cast<int64_t>(now) + 7200;
  auto answer = [&](std::vector<Pb::ExChangeSaleItem> items, const char* firstPrice) {
    // Taken before the list is moved into the script, as the moved-from vector can no longer tell
    // its size.
    const size_t count = items.size();
    exchange_->SetMarket(std::move(items), 5);
    win->OnClickSelectTypeTable(win->Part("Bg/Left/Mask/ViewPort/Content/-1"));
    return Pump([&] {
      const auto shown = win->Rows("Bg/ItemInfoList");
      // The row count alone would not prove that the new answer is drawn, so each call also uses a
      // first price not seen before: 40, then 60.
      return shown.size() == count && TextAt(shown[0]->Find("SinglePrice/Num")) == firstPrice;
    });
  };
  ASSERT_TRUE(answer({Item("a_2", kCandy, 4, 40, 1, later), Item("a_3", kCandy, 2, 50, 1, later)}, "40"));
  auto rows = win->Rows("Bg/ItemInfoList");
  for (engine::SceneObject* shown : rows) {
    EXPECT_TRUE(shown->Find("Buy")->activeSelf());
    EXPECT_TRUE(shown->Find("BuyAll")->activeSelf());
    EXPECT_FALSE(shown->Find("Tip")->activeSelf());
  }
  EXPECT_EQ(TextAt(rows[1]->Find("SinglePrice/Num")), "50");
  // Tapped through the driver, so the handler bound to the redrawn row is what runs.
  ASSERT_TRUE(Tap(rows[1]->Find("Buy")));
  ASSERT_TRUE(AwaitDialog());
  // One piece of a_3 at 50. A row still tied to the first listing would give 40, and the whole lot
  // of two would give 100.
  EXPECT_EQ(Dialog()->currAllPrice, 50);
  Dialog()->Close();
  // The old dialog has to be gone first, or the next AwaitDialog would be satisfied by it.
  ASSERT_TRUE(Pump([&] { return Dialog() == nullptr; }));

  ASSERT_TRUE(answer({Item("a_4", kCandy, 3, 60, 1, later)}, "60"));
  rows = win->Rows("Bg/ItemInfoList");
  ASSERT_TRUE(Tap(rows[0]->Find("BuyAll")));
  ASSERT_TRUE(AwaitDialog());
  EXPECT_EQ(Dialog()->currBuyNum, 3);
  // Buying all takes the three pieces at 60 each, so 180.
  EXPECT_EQ(Dialog()->currAllPrice, 180);
}

TEST_F(ExchangeWindowTest, TheIntOneOpensTheSellPageAndItsOwnToggleDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  const int64_t end = static_cast<int64_t>(Now()) + 7200;
  Pb::ExChangeSaleItem sold = Item("mine_1", kCandy, 4, 250, 1, end);
  // Ten were put up and four are left, so six are sold: the income reads 6 x 250 = 1500, and what
  // remains is worth 4 x 250 = 1000.
  sold.set_maxcount(10);
  Pb::ExChangeSaleItem none = Item("mine_2", kBall, 3, 90, 1, end);
  exchange_->SetOwnShelves({sold, none});
  // Set after Enter, which loads the table, and before Open, which draws from it.
  Constants().sell_times = 5;
  WinExchange* win = Open(int{1});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetSelfShelfItems, 1));
  EXPECT_EQ(win->Select, 1);
  EXPECT_TRUE(win->Part("Bg/Sell")->activeSelf());
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/Sell").size() == 2; }));
  const auto rows = win->Rows("Bg/Sell");
  // A row is named by its listing id, "_" and the kind. This id holds a "_" itself, so cutting the
  // name at the first one would yield "mine".
  EXPECT_EQ(rows[0]->name(), "mine_1_" + std::to_string(kCandy));
  EXPECT_EQ(TextAt(rows[0]->Find("Income")), Text("-400560") + "1500");
  EXPECT_EQ(TextAt(rows[0]->Find("AllPrice/Num")), "1000");
  EXPECT_FALSE(rows[1]->Find("Income")->activeSelf()) << "nothing sold: no income";
  EXPECT_NE(TextAt(rows[1]->Find("Bg/Text")).find("<color=#fe3435>"), std::string::npos) << "nothing sold is red";
  // The role has used 2 of the 5 sales set above, which leaves 3.
  EXPECT_EQ(TextAt(win->Part("Bg/Info/Text2")), Localization::StrFormat("-400548", 3, 5));
  // One position is in use out of three; the number comes from the role's counters and not from
  // the two listings shown.
  EXPECT_EQ(TextAt(win->Part("Bg/Info/Text1")), Localization::StrFormat("-400547", 1, 3));
  // A row's withdraw and hidden collect buttons both sound as common buttons.
  for (const char* button : {"CancelItem", "GetDiamond"})
    EXPECT_EQ(engine::testing::ClickKinds(rows[0]->Find(button)),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::CommonButton})
        << button;

  win->OnClickChangeBuySellTable(win->Part("Bg/ToggleButton/1"));
  // Nothing can be awaited when no request is expected, so the frames give an unwanted one time to
  // reach the server before the count is read.
  StepWithIo(10);
  EXPECT_EQ(SentCount(PbID::Message::ExChangeGetSelfShelfItems), 1u) << "the page shown: nothing happens";

  // Withdrawal: the row's own listing id, "_" and all.
  win->OnClickCancelItem(rows[0]);
  // The click only opens a confirmation box; the request goes out once OK is pressed.
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().back()->OnClickOK();
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeShelfDown, 1));
  EXPECT_EQ(Sent<Pb::ExChange_ShelfDown>(PbID::Message::ExChangeShelfDown).back().exitemid(), "mine_1");
}

TEST_F(ExchangeWindowTest, MainTypeTwoAfterOneSwapsTheSubTabsAndAsksFromPageOne) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* content = win->Part("Bg/Left/Mask/ViewPort/Content");
  win->OnClickSelectTypeTable(content->Find("1"));
  // Moves the window off page 1 by hand. Without this the page check below would hold even if the
  // choice of a tab never reset it.
  win->itemPage = 4;
  win->OnClickSelectTypeTable(content->Find("2"));
  // The three requests are the opening, main type 1 and main type 2.
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetItemInfos, 3));
  const auto asked = Sent<Pb::ExChange_GetItemInfos>(PbID::Message::ExChangeGetItemInfos).back();
  EXPECT_EQ(asked.maintype(), 2);
  EXPECT_EQ(asked.subtype(), -1);
  EXPECT_EQ(asked.page(), 1);
  EXPECT_FALSE(content->Find("1_-1")->activeSelf());
  EXPECT_FALSE(content->Find("101")->activeSelf());
  EXPECT_TRUE(content->Find("2_-1")->activeSelf());
  EXPECT_TRUE(content->Find("2_-1/Checkmark")->activeSelf()) << "its tab for everything is chosen";
  EXPECT_TRUE(content->Find("201")->activeSelf());
  EXPECT_EQ(TextAt(content->Find("201/Text2")), Config::ExchangeData::GetDataForType(2)[0]->subtype_name.str())
      << "a sub-type tab shows its table name as it stands";

  // The bookings tab asks for the bookings and shows their panel alone; the
  // sub-type tabs shown stay as they are. An empty answer shows the hint.
  exchange_->SetBookings({});
  win->OnClickSelectTypeTable(content->Find("0"));
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetSelfBookItems, 1));
  // The request having arrived says nothing about the drawing, so the hint is awaited separately.
  ASSERT_TRUE(Pump([&] { return win->Part("Bg/Book/Mask/Tip")->activeSelf(); }));
  EXPECT_TRUE(win->Rows("Bg/Book").empty());
  EXPECT_TRUE(win->Part("Bg/Book")->activeSelf());
  EXPECT_FALSE(win->Part("Bg/ItemInfoList")->activeSelf());
  EXPECT_TRUE(content->Find("2_-1")->activeSelf());
  EXPECT_TRUE(content->Find("201")->activeSelf());
}

TEST_F(ExchangeWindowTest, TheCatalogueCountsFiltersAndIsCachedOnlyWhenFilled) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Handed over in descending order, so the ascending rows below show that the window does the
  // sorting. The counts 999 and 1000 lie on either side of the point where the text turns into
  // "999+".
  exchange_->SetCatalogue(101, {ExchangeScript::Group(kCandy + 1, 1000, 7), ExchangeScript::Group(kCandy, 999, 5)});
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* content = win->Part("Bg/Left/Mask/ViewPort/Content");
  // The main type comes first, because its sub-type tabs are hidden until it is chosen.
  win->OnClickSelectTypeTable(content->Find("1"));
  win->OnClickSelectSubTypeTable(content->Find("101"));
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetSubTypeInfos, 1));
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/ItemTypeList").size() == 2; }));
  auto rows = win->Rows("Bg/ItemTypeList");
  EXPECT_EQ(Names(rows), (std::vector<std::string>{std::to_string(kCandy), std::to_string(kCandy + 1)}))
      << "ascending kind";
  EXPECT_EQ(TextAt(rows[0]->Find("SellNum")), Text("-400555") + "999");
  EXPECT_EQ(TextAt(rows[1]->Find("SellNum")), Text("-400555") + "<color=#068137>999+</color>");

  // The filter on, every kind at 0: no row shown and the hint.
  win->CloneCatalog({Model::ExChangeGroupSimpleInfo(ExchangeScript::Group(kCandy, 0, 0))});
  // The test never sets the filter, so this confirms the state that the next two checks rest on.
  EXPECT_TRUE(win->isShow);
  EXPECT_TRUE(win->Rows("Bg/ItemTypeList").empty());
  EXPECT_TRUE(win->Part("Bg/ItemTypeList/Mask/Tip")->activeSelf());

  // An empty answer shows the hint and is not cached: the next visit asks.
  exchange_->SetCatalogue(102, {});
  win->OnClickSelectSubTypeTable(content->Find("102"));
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetSubTypeInfos, 2));
  EXPECT_TRUE(win->Part("Bg/ItemTypeList/Mask/Tip")->activeSelf());
  win->OnClickSelectSubTypeTable(content->Find("101"));
  // Gives a wrongly sent request time to arrive before the count is compared.
  StepWithIo(5);
  EXPECT_EQ(SentCount(PbID::Message::ExChangeGetSubTypeInfos), 2u) << "101 is cached";
  win->OnClickSelectSubTypeTable(content->Find("102"));
  EXPECT_TRUE(AwaitSent(PbID::Message::ExChangeGetSubTypeInfos, 3)) << "the empty 102 is asked again";
}

TEST_F(ExchangeWindowTest, AKindsListingsFollowTheSortButtonsButNotTheCurrentOne) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  exchange_->SetCatalogue(101, {ExchangeScript::Group(kCandy, 3, 5)});
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* content = win->Part("Bg/Left/Mask/ViewPort/Content");
  win->OnClickSelectTypeTable(content->Find("1"));
  win->OnClickSelectSubTypeTable(content->Find("101"));
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/ItemTypeList").size() == 1; }));
  // The opening and the tab for main type 1 have already sent such requests, so later counts are
  // taken relative to this one.
  const size_t before = SentCount(PbID::Message::ExChangeGetItemInfos);
  win->OnClickLoadItemList(kCandy);
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetItemInfos, before + 1));
  auto asked = Sent<Pb::ExChange_GetItemInfos>(PbID::Message::ExChangeGetItemInfos).back();
  EXPECT_EQ(asked.maintype(), 1);
  EXPECT_EQ(asked.subtype(), 101);
  EXPECT_EQ(asked.itemprotoid(), kCandy);
  EXPECT_EQ(asked.ordertype(), 1);
  EXPECT_FALSE(asked.isasc()) << "direction 1 is descending";
  // A sort button is named by order type and direction: "1_1" is order 1 descending, the sort
  // already in force, and "1_2" is order 1 ascending.
  win->OnClickSortSelect(win->Part("Bg/ItemInfoList/ItemMask/ItemSortSelect/1_1"));
  StepWithIo(5);
  EXPECT_EQ(SentCount(PbID::Message::ExChangeGetItemInfos), before + 1) << "the current sort sends nothing";
  win->OnClickSortSelect(win->Part("Bg/ItemInfoList/ItemMask/ItemSortSelect/1_2"));
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetItemInfos, before + 2));
  asked = Sent<Pb::ExChange_GetItemInfos>(PbID::Message::ExChangeGetItemInfos).back();
  EXPECT_TRUE(asked.isasc());
  // A change of sort keeps the chosen kind in the query.
  EXPECT_EQ(asked.itemprotoid(), kCandy);
}

TEST_F(ExchangeWindowTest, PagingKeepsItsGapAndEachListingAnswerIsDrawnAsItComes) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The window's page size has to agree with the 10 given to the script below, or the page texts
  // would not match the pages sent.
  Constants().items_per_page = 10;
  std::vector<Pb::ExChangeSaleItem> many;
  const int64_t end = static_cast<int64_t>(Now()) + 7200;
  // The prices run from 10 to 30, so a first row priced 10 identifies page 1.
  for (int i = 0; i < 21; ++i) many.push_back(Item("l" + std::to_string(i), kCandy, 1, 10 + i, 1, end));
  exchange_->SetMarket(many, 10);
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  // 21 listings at ten to a page make three pages.
  EXPECT_TRUE(AwaitText(win->Part("Bg/ItemInfoList/Page/PageNum"), "1/3"));
  // The page button ignores clicks that follow too closely; 0.6 s is long enough, while the 0.3 s
  // used further down is not.
  StepFor(0.6);
  win->OnClickNextPage();
  StepFor(0.3);
  win->OnClickNextPage();  // 0.3 s later: ignored
  EXPECT_TRUE(AwaitText(win->Part("Bg/ItemInfoList/Page/PageNum"), "2/3"));
  ASSERT_TRUE(Pump([&] { return SentCount(PbID::Message::ExChangeGetItemInfos) >= 2; }));
  StepWithIo(5);
  // One request from the opening and one from the accepted click; the ignored click sent none.
  EXPECT_EQ(SentCount(PbID::Message::ExChangeGetItemInfos), 2u);
  EXPECT_EQ(win->itemPage, 2);

  // A page query and then another query in flight: each answer is drawn
  // as it comes, under the page shown, and the last one stands.
  exchange_->Replies().SetHold(PbID::ToUInt(PbID::Message::ExChangeGetItemInfos), true);
  StepFor(0.6);
  win->OnClickNextPage();  // page 3
  // A row of page 2 tapped before page 3's answer: the page shown now holds
  // no listing yet.
  ExpectError("没有找到这个道具信息");
  // Page 2's rows are still drawn while page 3's answer is held. The error is announced before the
  // tap because the tap is what raises it.
  win->OnClickOpenItemInfoUI(win->Rows("Bg/ItemInfoList")[0], "Buy");
  StepFrames(2);
  EXPECT_EQ(Dialog(), nullptr);
  win->OnClickSelectTypeTable(win->Part("Bg/Left/Mask/ViewPort/Content/-1"));  // everything, page 1
  // The four are the opening, page 2, page 3 and the tab for everything.
  ASSERT_TRUE(Pump([&] { return SentCount(PbID::Message::ExChangeGetItemInfos) >= 4; }));
  // Holding ends before the kept answers are released, so nothing that comes in between is kept
  // back again.
  exchange_->Replies().SetHold(PbID::ToUInt(PbID::Message::ExChangeGetItemInfos), false);
  exchange_->Replies().Release(PbID::ToUInt(PbID::Message::ExChangeGetItemInfos));
  const bool drawn = Pump([&] {
    const auto shown = win->Rows("Bg/ItemInfoList");
    return !shown.empty() && TextAt(shown[0]->Find("SinglePrice/Num")) == "10";
  });
  // Page 3's answer would start with the listing priced 30, so a first row at 10 means that the
  // later answer was drawn over it.
  EXPECT_TRUE(drawn) << "page 1's answer, the last, stands";
  StepWithIo(5);
  EXPECT_EQ(win->itemPage, 1);
  EXPECT_EQ(TextAt(win->Part("Bg/ItemInfoList/Page/PageNum")), "1/3");
  const auto rows = win->Rows("Bg/ItemInfoList");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(TextAt(rows[0]->Find("SinglePrice/Num")), "10");

  // Written back because Constants() gives out the shared row and not a copy.
  Constants().items_per_page = 5;
}

TEST_F(ExchangeWindowTest, PreSaleRowsByTheirPeriodAndBuyAllOpensTheDialogWithTheWholeCount) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The first number is the length of the sale phase in hours. With 5 hours left, booking lasts 5
  // - 2 = 3 more hours; with 90 minutes left, booking is over and the listing is on sale.
  Constants().time_on_sale = {2, 12};
  const auto now = static_cast<int64_t>(Now());
  // The spare 30 s on both end times keep the hours and minutes expected below from dropping while
  // the test runs.
  exchange_->SetMarket({Item("pre", kCandy, 3, 50, 3, now + 5 * 3600 + 30),
                        Item("late", kCandy, 7, 60, 3, now + 90 * 60 + 30)},
                       5);
  WinExchange* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/ItemInfoList").size() == 2; }));
  auto rows = win->Rows("Bg/ItemInfoList");
  EXPECT_TRUE(rows[0]->Find("Book")->activeSelf());
  EXPECT_FALSE(rows[0]->Find("Buy")->activeSelf());
  EXPECT_FALSE(rows[0]->Find("BuyAll")->activeSelf());
  EXPECT_EQ(TextAt(rows[0]->Find("Time/Num")).substr(0, 1), "3") << "the booking period's 3 hours left";
  EXPECT_TRUE(rows[1]->Find("BuyAll")->activeSelf());
  EXPECT_TRUE(rows[1]->Find("Text")->activeSelf());
  EXPECT_FALSE(rows[1]->Find("Book")->activeSelf());
  EXPECT_EQ(TextAt(rows[1]->Find("Time/Num")), "1" + Text("-1004972") + "30" + Text("-1004973"));

  // Opened for one piece, the total reads the whole listing while the
  // confirmation quotes one piece.
  win->OnClickOpenItemInfoUI(rows[1], "Buy");
  ASSERT_TRUE(AwaitDialog());
  EXPECT_EQ(Dialog()->currBuyNum, 1);
  // Seven pieces at 60 make 420, although only one piece is chosen and currAllPrice holds 60.
  EXPECT_EQ(TextAt(Dialog()->Part("ToolDetailroot/BuyInfo/Price/CurrentPrice/All/Num")), "420");
  EXPECT_EQ(Dialog()->currAllPrice, 60);
  Dialog()->Close();
  ASSERT_TRUE(Pump([&] { return Dialog() == nullptr; }));

  win->OnClickOpenItemInfoUI(rows[1], "BuyAll");
  ASSERT_TRUE(AwaitDialog());
  EXPECT_EQ(Dialog()->currBuyNum, 7);
  EXPECT_EQ(TextAt(Dialog()->Part("ToolDetailroot/BuyInfo/Price/CurrentPrice/All/Num")), "420");
  // Confirming a pre-sale listing after its booking period still books it.
  Dialog()->ConfirmDeal();
  // The sale type picks the request here, not the period: a listing of type 3 goes out as a
  // booking.
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeBook, 1));
  EXPECT_EQ(Sent<Pb::ExChange_Book>(PbID::Message::ExChangeBook).back().exitemid(), "late");
  ASSERT_TRUE(Pump([&] { return Dialog() == nullptr; })) << "the booking answer closes the dialog";
  // This request follows the booking answer; the test itself never opens the bookings tab.
  EXPECT_TRUE(AwaitSent(PbID::Message::ExChangeGetSelfBookItems, 1)) << "the window asks for its bookings again";
}

TEST_F(ExchangeWindowTest, OnlyTradableGoodsAreListedAndPositionsStopAtTheirPrices) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinExchange* win = Open(int{1});
  ASSERT_NE(win, nullptr);
  // On the sell page main type 1 lists goods from the bag, and main type 2 lists pets.
  win->OnClickSelectTypeTable(win->Part("Bg/Left/Mask/ViewPort/Content/1"));
  const auto cells = win->Rows("Bg/SellItemList");
  // A cell is named by the bag entry's id and the kind.
  EXPECT_EQ(Names(cells), (std::vector<std::string>{"501_" + std::to_string(kCandy), "502_" + std::to_string(kBall)}))
      << "the fashion is not of the trading house";

  // The last price of add_pos_cost used: a tip, no box.
  Model::User::Me->m_ExchangeData->buyPosCount = static_cast<int32_t>(Constants().add_pos_cost.size());
  win->OnClickAddColumn();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(LastTip(), Text("-300389"));
  // Short of gold: the box, then the tip and nothing sent.
  Model::User::Me->m_ExchangeData->buyPosCount = 0;
  // One gold below the first price, the smallest shortage there is.
  Model::User::Me->Gold = Constants().add_pos_cost[0] - 1;
  win->OnClickAddColumn();
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().back()->OnClickOK();
  // These frames would let a request arrive, so the count of 0 below means that pressing OK sent
  // none.
  StepWithIo(5);
  EXPECT_EQ(LastTip(), Text("-300117"));
  EXPECT_EQ(SentCount(PbID::Message::ExChangeBuyShelfPos), 0u);
}

TEST_F(ExchangeWindowTest, PetsThatCannotBeSoldStayOffTheList) {
  std::vector<Pb::Pet> pets;
  // Returns a reference into the vector, which the next push_back may invalidate; each call
  // therefore makes its change at once and keeps nothing.
  auto pet = [&](int32_t id) -> Pb::Pet& {
    pets.push_back(fixtures::PetRecord(id, 13080001, 1));
    // Each pet starts out identified, so 802 to 805 each stay off the list for the reason given
    // beside them.
    pets.back().set_isindentify(true);
    return pets.back();
  };
  pet(801);                       // free
  pet(802).set_isbind(true);      // bound
  pet(803).set_isindentify(false);
  pets.back().set_infamily(true);  // unidentified with family help
  pet(804);                       // following
  pet(805);                       // in the attack line-up
  Pb::User user = User(pets);
  // Following and the attack line-up are kept in the user's record and not in the pet's, so they
  // are set after the record is built.
  user.set_followpetid(804);
  // Empties the line-up first, so that 805 is its only pet whatever the builder put there.
  user.mutable_battlecon()->clear_battlepets();
  user.mutable_battlecon()->add_battlepets(805);
  ASSERT_NO_FATAL_FAILURE(Enter(user));
  WinExchange* win = Open(int{1});
  ASSERT_NE(win, nullptr);
  win->OnClickSelectTypeTable(win->Part("Bg/Left/Mask/ViewPort/Content/2"));
  EXPECT_EQ(win->CanSellPets, (std::vector<int64_t>{801}));
  EXPECT_EQ(Names(win->Rows("Bg/SellPetList")), (std::vector<std::string>{"801_801"}));
}

// A listing whose end has passed asks again for the own listings each time
// its countdown ends: the answer holds it again, so the tab asks once a
// second for as long as it stays open.
TEST_F(ExchangeWindowTest, APastEndTimeAsksAgainEachTimeItsCountdownEnds) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  const auto now = static_cast<int64_t>(Now());
  // The first listing has an hour left and the second ended 100 s ago, so the repeated requests
  // come from the second.
  exchange_->SetOwnShelves({Item("soon", kCandy, 1, 10, 1, now + 3600), Item("past", kCandy, 1, 10, 1, now - 100)});
  WinExchange* win = Open(int{1});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeGetSelfShelfItems, 1));
  ASSERT_TRUE(Pump([&] { return win->Rows("Bg/Sell").size() == 2; }));
  EXPECT_EQ(win->clockInfoList.size(), 2u) << "every listing gets a clock, however soon it ends";
  StepFor(10);
  // At about one request a second, 10 s would bring around ten; asking for five, the opening's own
  // included, leaves room for slower rounds.
  EXPECT_GE(SentCount(PbID::Message::ExChangeGetSelfShelfItems), 5u);
}

}  // namespace exchangetest
