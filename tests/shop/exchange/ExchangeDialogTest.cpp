// The deal dialog in its listing mode (prices, counts, the local gates),
// the trade history and the medal tip, opened as the client opens them.
#include "ExchangeFixture.h"

#include "engine/platform/LocalTime.h"
#include "shop/exchange/ExchangeRecordWindows.h"
#include "ui/windows/WindowFiles.h"

namespace exchangetest {

// Opens the exchange's listing dialog, trade history and medal tip against a scripted server and
// checks their fields, texts, tips and sent messages. A test first enters with a user, then
// overwrites the shared constants and item rows, and only then opens the dialog, which takes its
// price, bounds and limits from them. ListGoods goes through the sell page to reach the dialog and
// returns null if the page or the dialog does not appear, so its callers assert on the result
// before using it.
class ExchangeDialogTest : public ExchangeFixture {
 protected:
  // Opens the listing form of `kind` from the sell page's goods panel.
  WinExchangeItemInfo* ListGoods(int32_t kind) {
    WinExchange* win = Open(int{1});
    if (!win) return nullptr;
    win->OnClickSelectTypeTable(win->Part("Bg/Left/Mask/ViewPort/Content/1"));
    // The underscore makes the kind match as a whole: a cell ending in "_112" is not taken for
    // kind 12.
    for (engine::SceneObject* cell : win->Rows("Bg/SellItemList"))
      if (cell->name().ends_with("_" + std::to_string(kind))) win->OnClickShelfUpItem(cell);
    return AwaitDialog() ? Dialog() : nullptr;
  }
};

TEST_F(ExchangeDialogTest, TheListingFormKeepsThePriceWithinItsBounds) {
  // A fatal assertion inside a helper only leaves that helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The bounds are percentages and are applied to the price step, not to the price itself. A price
  // of 12345 gives a step of 123, so the limits are 50 x 123 = 6150 and 200 x 123 = 24600, rather
  // than the 24690 that doubling the price would give.
  Constants().price_range = {50, 200};
  Constants().currencyRate = 1;
  Config::PropData::GetItem(kCandy)->prop_price = {0, 12345};
  Config::PropData::GetItem(kCandy)->precious = 0;
  WinExchangeItemInfo* dialog = ListGoods(kCandy);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->currSalePrice, 12345);
  // One hundredth of the price with the fraction dropped: 12345 / 100 gives 123.
  EXPECT_EQ(dialog->priceRule.step, 123);
  dialog->OnTypedPrice("30000");
  // A typed price beyond a bound is replaced by that bound, and the tip names the percentage.
  EXPECT_EQ(dialog->currSalePrice, 24600);
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300375", 200));
  // One more step would make 24723, so the price stays at its upper bound.
  dialog->OnPricePlus();
  EXPECT_EQ(dialog->currSalePrice, 24600);
  dialog->OnTypedPrice("100");
  EXPECT_EQ(dialog->currSalePrice, 6150);
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300376", 50));
  dialog->OnPricePlus();
  // From the lower bound a step is free again: 6150 + 123 = 6273.
  EXPECT_EQ(dialog->currSalePrice, 6273);
  EXPECT_EQ(TextAt(dialog->Part("ToolDetailroot/ShelfUpInfo/AllPrice/Num")), "6273");
}

// The kinds decide the sounds: the deal dialog's backdrop, duration list
// and confirm button carry no click kind, so no click sound of their own.
TEST_F(ExchangeDialogTest, TheListingFormsControlsCarryNoClickKind) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Config::PropData::GetItem(kCandy)->precious = 0;
  WinExchangeItemInfo* dialog = ListGoods(kCandy);
  ASSERT_NE(dialog, nullptr);
  for (const char* path : {"bg", "ToolDetailroot/ShelfUpInfo/Sure", "ToolDetailroot/ShelfUpInfo/SellTime/jiantou",
                           "ToolDetailroot/ShelfUpInfo/SellTime/Time/Temp"})
    EXPECT_EQ(engine::testing::ClickKinds(dialog->Part(path)),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << path;
}

// The duration the listing will run shows on the template; the choices are
// hidden copies that its tap shows and a choice hides again.
TEST_F(ExchangeDialogTest, TheDurationChoicesAreHiddenUntilTheShownTemplateIsTapped) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Constants().time_on_sale = {12, 24, 48};
  Config::PropData::GetItem(kCandy)->precious = 0;
  WinExchangeItemInfo* dialog = ListGoods(kCandy);
  ASSERT_NE(dialog, nullptr);
  engine::SceneObject* list = dialog->Part("ToolDetailroot/ShelfUpInfo/SellTime/Time");
  ASSERT_NE(list, nullptr);
  // Reads the list anew at each call, so the same check works before and after a tap.
  auto shown = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i)->activeSelf()) names.push_back(list->GetChild(i)->name());
    return names;
  };
  // The template "Temp" plus one copy for each of the three durations.
  EXPECT_EQ(list->childCount(), 4);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Temp"}));
  // Without a choice the listing runs for the first duration.
  EXPECT_EQ(TextAt(list->Find("Temp/Text")), Localization::StrFormat("-400542", 12));
  ASSERT_TRUE(Tap(list->Find("Temp")));
  EXPECT_EQ(shown(), (std::vector<std::string>{"Temp", "0", "1", "2"}));
  ASSERT_TRUE(Tap(list->Find("2")));
  EXPECT_EQ(shown(), (std::vector<std::string>{"Temp"}));
  // The copies are named by their index in the list of durations, so "2" stands for 48 hours and
  // is also the index that the dialog keeps.
  EXPECT_EQ(TextAt(list->Find("Temp/Text")), Localization::StrFormat("-400542", 48));
  EXPECT_EQ(dialog->_saleTimeIndex, 2);
}

TEST_F(ExchangeDialogTest, TheCountStopsAtThePileOrAtWhatIsHeld) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The smaller of pile size and held amount limits the count: 10 for the 25 candies, 6 for the 6
  // balls. The tip differs with the limit that was hit.
  Constants().pile_num = 10;
  WinExchangeItemInfo* dialog = ListGoods(kCandy);  // 25 held
  ASSERT_NE(dialog, nullptr);
  for (int i = 0; i < 12; ++i) dialog->OnCountPlus();
  EXPECT_EQ(dialog->currSaleNum, 10);
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300397", 10));
  dialog->Close();
  // Lets the first dialog go away, so that the next wait does not pick it up as the new one.
  StepFor(0.2);
  dialog = ListGoods(kBall);  // 6 held
  ASSERT_NE(dialog, nullptr);
  for (int i = 0; i < 8; ++i) dialog->OnCountPlus();
  EXPECT_EQ(dialog->currSaleNum, 6);
  EXPECT_EQ(LastTip(), Text("-300398"));
}

TEST_F(ExchangeDialogTest, ListingNeedsAFreePositionAndListingsLeft) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Constants().sell_times = 5;
  Config::PropData::GetItem(kBall)->precious = 0;
  WinExchangeItemInfo* dialog = ListGoods(kBall);
  ASSERT_NE(dialog, nullptr);
  Model::ExChangeUserData& data = *Model::User::Me->m_ExchangeData;
  // All positions are taken, which alone must stop the listing.
  data.usePosCount = data.posCount;
  dialog->OnClickShelfUp();
  EXPECT_EQ(LastTip(), Text("-300383"));
  // The positions are free again, so only the used up listings can refuse this time.
  data.usePosCount = 0;
  data.sellCount = 5;
  dialog->OnClickShelfUp();
  EXPECT_EQ(LastTip(), Text("-300384"));
  // Gives a wrongly sent listing the chance to reach the server before the count is checked to be
  // zero.
  StepWithIo(5);
  EXPECT_EQ(SentCount(PbID::Message::ExChangeShelfUp), 0u);
  // Two of five listings used and no position taken: both gates are open now.
  data.sellCount = 2;
  dialog->OnChooseTime(1);
  dialog->OnClickShelfUp();
  ASSERT_TRUE(AwaitSent(PbID::Message::ExChangeShelfUp, 1));
  const auto sent = Sent<Pb::ExChange_ShelfUp>(PbID::Message::ExChangeShelfUp).back();
  EXPECT_EQ(sent.maintype(), 1);
  EXPECT_EQ(sent.itemprotoid(), kBall);
  EXPECT_EQ(sent.iteminstid(), 502);
  EXPECT_EQ(sent.count(), 1);
  EXPECT_EQ(sent.saletype(), 1);
  EXPECT_EQ(sent.saletimeindex(), 1);
  // Only a lower bound, because this test does not set the ball's price.
  EXPECT_GE(sent.unitprice(), 1);
  ASSERT_TRUE(Pump([&] { return Dialog() == nullptr; })) << "the answer closes the form";
  // The count was 2 before the listing, so adding one locally would give 3. It reads 1 because the
  // server's value replaces it.
  EXPECT_EQ(Model::User::Me->m_ExchangeData->sellCount, 1) << "the script's count, stored as received";
}

TEST_F(ExchangeDialogTest, TheHistoryShowsTheThirtyNewestOldestFirst) {
  // The shown time depends on the zone, so it is fixed: the records' time stamp is 01:05 in UTC
  // and reads 09:05 here.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  Pb::User user = User();
  // The records all carry the same time, so the item count, 1 to 30, is what tells them apart and
  // shows their order.
  for (int i = 0; i < 30; ++i)
    *user.mutable_exchangedata()->add_records() = ExchangeScript::Record(i % 2 == 0, kCandy, i + 1, 1709427900, 10);
  ASSERT_NO_FATAL_FAILURE(Enter(user));
  manager()
      .CreateWindow(BundlePath::exchange_ui, MainWinFile::ExchangeRecord, "WinExchangeRecord")
      ->SetShowCoverBack(true)
      .Open();
  WinExchangeRecord* records = nullptr;
  ASSERT_TRUE(Pump([&] { return (records = dynamic_cast<WinExchangeRecord*>(manager().GetWindow("WinExchangeRecord"))); }));
  StepFor(0.2);
  // Inactive children are left out, so the count covers only the rows on show.
  auto rows = [&] {
    std::vector<engine::SceneObject*> list;
    for (int i = 0; i < records->content->childCount(); ++i)
      if (records->content->GetChild(i)->activeSelf()) list.push_back(records->content->GetChild(i));
    return list;
  };
  ASSERT_EQ(rows().size(), 30u);
  EXPECT_EQ(TextAt(rows()[0]->Find("Time")), "03/03  09:05");
  EXPECT_EQ(TextAt(rows()[0]->Find("Item")), Config::PropData::GetItem(kCandy)->prop_name() + "x1");
  // The 31st record. It must appear last and push out the row with count 1, so the list then
  // begins with count 2.
  ASSERT_TRUE(exchange_->PushRecord(ExchangeScript::Record(false, kBall, 99, 1709427900, 5)));
  ASSERT_TRUE(Pump([&] { return TextAt(rows().back()->Find("Item")).ends_with("x99"); }));
  EXPECT_EQ(rows().size(), 30u);
  EXPECT_TRUE(TextAt(rows()[0]->Find("Item")).ends_with("x2")) << "the oldest went";
}

TEST_F(ExchangeDialogTest, EveryMedalTipOffersTheBronzeMedal) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  AllowError("不存在asset:BuyTip");
  const char* texts[] = {"-100713", "-100714", "-100715"};
  // The type is an int32_t because std::any keeps the exact type it is given, and a cast to
  // another integer type fails.
  for (int32_t type = 1; type <= 3; ++type) {
    StandIn::opened.clear();
    manager()
        .CreateWindow(BundlePath::bag_ui, MainWinFile::ExchangeMedalTip, "WinExchangeMedalTip")
        ->SetParam(std::any(type))
        .Open();
    WinExchangeMedalTip* tip = nullptr;
    ASSERT_TRUE(Pump([&] { return (tip = dynamic_cast<WinExchangeMedalTip*>(manager().GetWindow("WinExchangeMedalTip"))); }));
    StepFor(0.2);
    EXPECT_EQ(TextAt(tip->desc.get()), Text(texts[type - 1])) << type;
    // Neither button carries a click kind.
    for (engine::SceneObject* button : {tip->EixtBtn.get(), tip->enterBtn.get()})
      EXPECT_EQ(engine::testing::ClickKinds(button),
                std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
          << type;
    tip->OpenBuyMedal();
    // The purchase's record carries recharge type 9 (the sample package
    // may have no "BuyTip" template yet: its load then fails, logged).
    std::shared_ptr<WindowInfo> buy;
    // Searches the manager's records and not its open windows, since the record exists even if the
    // window's template fails to load.
    for (const auto& info : manager()._winInfoList)
      if (info && info->Type() == "WinBuyTip") buy = info;
    ASSERT_NE(buy, nullptr) << type;
    EXPECT_EQ(std::any_cast<int32_t>(buy->Param()), 9) << type;
    // The test never closes the tip itself; going on to the purchase has to do that.
    ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinExchangeMedalTip") == nullptr; }, 120)) << type;
    // The purchase window may not have loaded, so it is closed only if it exists, before the next
    // medal type is tried.
    if (MainWin* open = manager().GetWindow("WinBuyTip")) open->Close();
    StepFor(0.1);
  }
}

}  // namespace exchangetest
