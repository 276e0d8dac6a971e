// The appearance and tool shop ("shop_ui"/"Shop") as the app registers it:
// the pages it opens on, the tool list growing one cell per frame, the tool
// detail's count chooser, prices and purchase with the bag's answer, the
// try-on list, and what closing gives back.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "look/ShopWindowFixture.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Toggle.h"
#include "look/FashionDetialAdpter.h"
#include "look/ShopFashionItem.h"
#include "look/WinMounts.h"
#include "protocol/common/item.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/shop/shop.pb.h"
#include "shop/center/ShopTools.h"
#include "shop/center/WinShop.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "ui/models/ModelPreviews.h"

namespace looktest {
namespace {

// The sample tool rows (content/tools/sample_shop_windows.py).
constexpr int32_t kBall = 10030003;     // balls tab, 80 gold
constexpr int32_t kPotion = 10010004;   // pets tab, 1 diamond
constexpr int32_t kCrystal = 10060003;  // crystals tab, 250 gold
constexpr uint32_t kBuyTool = 50003;
constexpr const char* kBag = "ShopRoot/Right/ShopPanel/ShopBag/";

// The helpers find nodes by path below the shop's object, so the tests compare the texts and
// active flags in the scene along with the window's own fields.
class ToolShopTest : public ShopWindowFixture {
 protected:
  static engine::SceneObject* At(WinShop* shop, const std::string& path) { return shop->gameObject()->Find(path); }
  static std::string ToolText(WinShop* shop, const char* path) {
    return TextAt(At(shop, std::string(ShopToolDetailAdpter::kPanelPath)), path);
  }
  // The path is relative to the tool detail panel, and a node that does not exist counts as not
  // shown.
  static bool ToolShown(WinShop* shop, const char* path) {
    engine::SceneObject* node = At(shop, std::string(ShopToolDetailAdpter::kPanelPath) + "/" + path);
    return node && node->activeSelf();
  }
  static std::vector<int32_t> ShownFashions(WinShop* shop) {
    std::vector<int32_t> ids;
    for (const auto& cell : shop->Fashions)
      if (cell && cell->gameObject()->activeSelf()) ids.push_back(cell->Clothcontent);
    return ids;
  }
  // Also finds cells that the current filter hides, so a test can try on a top while the hair page
  // is open. Returns null if no cell carries the id.
  static ShopFashionItem* FashionCell(WinShop* shop, int32_t id) {
    for (const auto& cell : shop->Fashions)
      if (cell && cell->Clothcontent == id) return cell.get();
    return nullptr;
  }
  // Holds what has reached the server so far. A purchase needs a moment to arrive, so a test waits
  // for it before it reads the first entry.
  std::vector<Pb::Shop_BuyItem> Bought() const { return server_->ReceivedAs<Pb::Shop_BuyItem>(ClientType::Game, kBuyTool); }
};

TEST_F(ToolShopTest, WithoutAParameterTheFashionPageShowsTheOwnSexsHairPieces) {
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currentMenuePage(), WinShop::ShopMenue::Fashion);
  EXPECT_EQ(shop->FathionType(), 1);
  EXPECT_TRUE(At(shop, std::string(kBag) + "PanelFashion")->activeSelf());
  EXPECT_FALSE(At(shop, std::string(kBag) + "PanelTool")->activeSelf());
  EXPECT_FALSE(At(shop, ShopToolDetailAdpter::kPanelPath)->activeSelf());
  // Every fashion row has a cell; only the own sex's pieces for the hair show.
  size_t rows = 0;
  // The table may hold entries without a row; those get no cell and are left out of the count.
  for (const auto& entry : Config::ClothesMainData::ClothesMainDataConfigDic) rows += entry.second ? 1 : 0;
  EXPECT_EQ(shop->Fashions.size(), rows);
  EXPECT_EQ(ShownFashions(shop), (std::vector<int32_t>{kHair, kVoyager}));
  // The other sex lists its own; switching back lists the player's again.
  shop->OnGirl();
  EXPECT_EQ(ShownFashions(shop), (std::vector<int32_t>{kGirlHair, kTwinTails}));
  shop->OnBoy();
  EXPECT_EQ(ShownFashions(shop), (std::vector<int32_t>{kHair, kVoyager}));
  // The menu already shown does nothing.
  shop->OnShopMenue(1);
  EXPECT_EQ(ShownFashions(shop), (std::vector<int32_t>{kHair, kVoyager}));
}

TEST_F(ToolShopTest, AFashionIdOpensItsPartAndAnyOtherIdTheHair) {
  // The id is handed to the window as its second parameter, and part is the filter it must open
  // with.
  struct Case {
    const char* what;
    int32_t id;
    int32_t part;
  };
  const std::vector<Case> cases = {
      {"a back piece", kCape, 7},
      {"a top", kDawnTop, 3},
      {"neither a fashion nor a fashion item", 424242, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first parameter selects the menu, 1 for fashion as 3 is for tools elsewhere in these
    // tests; the second is the piece to open on.
    WinShop* shop = OpenShop({int32_t{1}, c.id});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->FathionType(), c.part);
    for (int32_t id : ShownFashions(shop)) EXPECT_EQ(Row(id)->clothes[0], c.part) << id;
    EXPECT_FALSE(ShownFashions(shop).empty());
    shop->Close();
    // Closing is finished only after some frames. Without them the next case could meet the window
    // of the last one.
    StepFrames(3);
  }
}

TEST_F(ToolShopTest, TheTryOnListKeepsUnownedSoldFashionsOfTheOwnSexOnePerPart) {
  // Ownership is set before the window opens, so that the star top already counts as owned when it
  // is tried on.
  Own(kStarTop);
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // The list is the whole expected state after the step, keyed by part, with the fashion id first
  // in the value.
  struct Step {
    const char* what;
    int32_t tried;
    std::map<int32_t, std::pair<int32_t, int32_t>> list;
  };
  // The steps build on each other and their order matters. The dawn top fills part 3, the next two
  // leave it there, the owned star top clears part 3, the sea suit fills it again, and the cape
  // adds part 7 beside it.
  const std::vector<Step> steps = {
      {"unowned and sold", kDawnTop, {{3, {kDawnTop, 1}}}},
      {"not sold: no change", kOldTop, {{3, {kDawnTop, 1}}}},
      {"the other sex's never enters", kBlossomTop, {{3, {kDawnTop, 1}}}},
      {"owned: the part leaves", kStarTop, {}},
      {"sold again, one entry per part", kSeaSuit, {{3, {kSeaSuit, 1}}}},
      {"another part", kCape, {{3, {kSeaSuit, 1}}, {7, {kCape, 1}}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ShopFashionItem* cell = FashionCell(shop, step.tried);
    ASSERT_NE(cell, nullptr);
    shop->OnFashionNew(cell);
    EXPECT_EQ(shop->HadTryFashionId, step.list);
  }
  // The preview took the top off again: the check before the buy-all drops it.
  shop->winModelPreview()->fashionName[2] = kTop;
  // The preview's array is indexed by part minus one: index 2 is part 3 and index 6 is part 7.
  // Part 3 now wears another top than the listed sea suit, so its entry must go, while the cape
  // still matches and stays.
  shop->winModelPreview()->fashionName[6] = kCape;
  shop->CheckTryFashionList();
  EXPECT_EQ(shop->HadTryFashionId, (std::map<int32_t, std::pair<int32_t, int32_t>>{{7, {kCape, 1}}}));
}

TEST_F(ToolShopTest, OpenedForAToolItSelectsThatToolAndTheListGrowsOneCellPerFrame) {
  WinShop* shop = OpenShop({int32_t{3}, kCrystal});
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currentMenuePage(), WinShop::ShopMenue::Tool);
  EXPECT_TRUE(At(shop, ShopToolDetailAdpter::kPanelPath)->activeSelf());
  EXPECT_FALSE(At(shop, "ShopRoot/RolePreview")->activeSelf());
  EXPECT_EQ(shop->shopToolDetailAdpter()->ToolID, kCrystal);
  size_t tools = 0;
  // Shop type 3 marks the tool rows, the same number that opens the tool page.
  for (const auto& [id, row] : Config::ShopContentItem::ShopConfigDic) tools += row->shop_type == 3 ? 1 : 0;
  ASSERT_GE(tools, 3u);
  // One more cell each frame until every tool row has one.
  size_t before = shop->Tools.size();
  // The list must still be incomplete here, or the loop below would not run and would prove
  // nothing about the growth.
  EXPECT_LT(before, tools);
  while (shop->Tools.size() < tools) {
    StepFrames(1);
    // An upper bound only: a frame may add no cell, but it may not add two.
    EXPECT_LE(shop->Tools.size(), before + 1);
    before = shop->Tools.size();
  }
  // A few more frames show that the growth stops once each tool row has its cell.
  StepFrames(3);
  EXPECT_EQ(shop->Tools.size(), tools);
  ASSERT_TRUE(PropItem::CurrentCell);
  EXPECT_EQ(PropItem::CurrentCell->shopcontent()->prop_id, kCrystal);
  int marks = 0;
  // Counting the marks over all cells also catches an earlier default cell that kept its mark when
  // the crystal was selected.
  for (const auto& tool : shop->Tools) marks += tool->GetComponent<PropItem>()->Chosen() ? 1 : 0;
  EXPECT_EQ(marks, 1);
  // The tabs filter by the row's tab.
  auto* pets = At(shop, std::string(kBag) + "PanelTool/ToolTypeSelect/Pet")->GetComponent<engine::Toggle>();
  ASSERT_NE(pets, nullptr);
  // Switching the toggle itself, with no handler called by hand, also checks that the template's
  // tab is connected to the filter.
  pets->SetIsOn(true);
  for (const auto& tool : shop->Tools)
    EXPECT_EQ(tool->activeSelf(), tool->GetComponent<PropItem>()->shopcontent()->shop_type2 == 2) << tool->name();
  // A tapped cell is chosen and shown; it takes the tap itself, with no
  // click kind (so no click sound).
  engine::SceneObject* potion = nullptr;
  // Cells are named after their tool id in decimal.
  for (const auto& tool : shop->Tools)
    if (tool && tool->name() == std::to_string(kPotion)) potion = tool.get();
  ASSERT_NE(potion, nullptr);
  // The potion belongs to the pets tab, so the filter set above leaves it active and it can take a
  // real tap.
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(potion));
  EXPECT_EQ(PropItem::CurrentCell.get(), potion->GetComponent<PropItem>());
  EXPECT_EQ(shop->shopToolDetailAdpter()->ToolID, kPotion);
  EXPECT_TRUE(engine::testing::ClickKinds(potion).empty());
  // The back button carries no click kind either.
  EXPECT_EQ(engine::testing::ClickKinds(shop->gameObject()->Find("ShopRoot/top/btn_back")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
}

TEST_F(ToolShopTest, TheCountChooserRunsFromZeroTo999AndSwitchesItsButtonsAtTheEnds) {
  WinShop* shop = OpenShop({int32_t{3}, kBall});
  ASSERT_NE(shop, nullptr);
  ShopToolDetailAdpter* detail = shop->shopToolDetailAdpter();
  EXPECT_EQ(ToolText(shop, "ToolCountCtrl/BuyCount/Count"), "1/999");
  EXPECT_FALSE(ToolShown(shop, "ToolCountSlider/MinButton"));
  EXPECT_TRUE(ToolShown(shop, "ToolCountSlider/MaxButton"));
  // The chooser opens at 1, so one minus is enough to reach 0, a count that can be chosen but not
  // bought.
  detail->MinusCount();
  EXPECT_EQ(ToolText(shop, "ToolCountCtrl/BuyCount/Count"), "0/999");
  EXPECT_TRUE(ToolShown(shop, "ToolCountSlider"));
  detail->Max();  // min shown, max hidden
  detail->Min();
  // Two presses reach 0 and push against it even if the step before had left the count at 1.
  detail->MinusCount();
  detail->MinusCount();  // stays 0, the buttons swap to max
  EXPECT_EQ(detail->CurrentCount(), 0);
  EXPECT_FALSE(ToolShown(shop, "ToolCountSlider/MinButton"));
  EXPECT_TRUE(ToolShown(shop, "ToolCountSlider/MaxButton"));
  detail->Buy();
  // Gives the tip time to appear, and a wrongly sent purchase time to arrive, before both are
  // checked.
  StepFor(0.3);
  const auto tips = TipTexts();
  EXPECT_NE(std::find(tips.begin(), tips.end(), Words("-300150")), tips.end());
  EXPECT_TRUE(Bought().empty());
  // 998 -> 999 keeps the buttons; a further plus keeps 999 and swaps them.
  detail->OnSlider(998);
  detail->Plug();
  EXPECT_EQ(detail->CurrentCount(), 999);
  EXPECT_TRUE(ToolShown(shop, "ToolCountSlider/MaxButton"));
  detail->Plug();
  EXPECT_EQ(ToolText(shop, "ToolCountCtrl/BuyCount/Count"), "999/999");
  EXPECT_TRUE(ToolShown(shop, "ToolCountSlider/MinButton"));
  EXPECT_FALSE(ToolShown(shop, "ToolCountSlider/MaxButton"));
}

TEST_F(ToolShopTest, PricesShowTheCrossedOutPriceAndAPurchaseRefreshesTheHeldCount) {
  WinShop* shop = OpenShop({int32_t{3}, kBall});
  ASSERT_NE(shop, nullptr);
  ShopToolDetailAdpter* detail = shop->shopToolDetailAdpter();
  // The prices are strings because they are compared as shown, directly after the localized label.
  struct Case {
    int32_t tool;
    const char* original;
    const char* current;
  };
  // The ball is discounted from 100 to 80. The potion has no discount and shows 1 in both places.
  for (const Case& c : {Case{kBall, "100", "80"}, Case{kPotion, "1", "1"}}) {
    SCOPED_TRACE(c.tool);
    detail->InitToolDetail(c.tool);
    EXPECT_EQ(ToolText(shop, "Price/OriginalPrice/Text"), Words("-300129") + c.original);
    EXPECT_EQ(ToolText(shop, "Price/CurrentPrice/Text"), Words("-300130") + c.current);
    EXPECT_EQ(ToolText(shop, "PropIcon/ToolCount"), "0");
  }
  // Buying three balls: the purchase goes out, the bag's answer redraws the
  // selected cell with the new count and the chooser back at 1.
  engine::SceneObject* ball = nullptr;
  // The cell may not exist yet, as the list is still growing, so each try searches the list anew.
  ASSERT_TRUE(Pump([&] {
    for (const auto& tool : shop->Tools)
      if (tool && tool->name() == std::to_string(kBall)) ball = tool.get();
    return ball != nullptr;
  }));
  // The loop above left the detail on the potion. The click makes the ball both the selected cell
  // and the shown tool, which the redraw after the bag's answer relies on.
  ball->GetComponent<PropItem>()->OnPointerClick();
  EXPECT_EQ(detail->ToolID, kBall);
  // Enough for the purchase: three balls at 80 gold cost 240.
  Model::User::Me->Gold = 1000;
  // The chooser stands at 1, so two presses make the 3 that the message must carry.
  detail->Plug();
  detail->Plug();
  detail->Buy();
  ASSERT_TRUE(Pump([&] { return !Bought().empty(); }));
  EXPECT_EQ(Bought()[0].id(), kBall);
  EXPECT_EQ(Bought()[0].num(), 3);
  // Sending the purchase leaves the chooser alone; it returns to 1 only when the bag's change
  // comes in.
  EXPECT_EQ(detail->CurrentCount(), 3);
  // The bag's answer is written by hand as a newly inserted stack of three balls and sent through
  // the server, so the client handles it like any other notice.
  Pb::BagItemChange_Notify notice;
  Pb::Item* item = notice.add_insertlist();
  item->set_configid(kBall);
  item->set_instanceid(777);
  item->set_num(3);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::ToUInt(PbID::Message::BagItemChangeNotify), notice));
  ASSERT_TRUE(Pump([&] { return ToolText(shop, "PropIcon/ToolCount") == "3"; }));
  EXPECT_EQ(detail->CurrentCount(), 1);
  EXPECT_EQ(ToolText(shop, "ToolCountCtrl/BuyCount/Count"), "1/999");
}

TEST_F(ToolShopTest, ClosingKillsTheSlidesEmptiesTheChoicesAndGivesTheMountsCameraBack) {
  // The second pass opens the shop above the mounts window, whose model camera must then be given
  // back.
  for (bool withMounts : {false, true}) {
    SCOPED_TRACE(withMounts ? "over the mounts window" : "over the map");
    WinMounts* mounts = withMounts ? OpenMounts() : nullptr;
    if (withMounts) {
      ASSERT_NE(mounts, nullptr);
      ASSERT_NE(mounts->MountModelCamera(), nullptr);
      // Switched off by hand, so that finding it on after the shop has closed means it was
      // switched on again.
      mounts->ModelCameraActive(false);
    }
    // Counted after the mounts window has opened and before the shop does, so tweens already
    // playing are not blamed on the shop.
    const int tweens = engine::DOTween::TotalPlayingTweens();
    WinShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Trying on a piece fills the static choice lists; otherwise finding them empty after closing
    // would prove nothing.
    shop->OnFashionNew(FashionCell(shop, kDawnTop));
    EXPECT_FALSE(FashionItem::FashionItems.empty());
    EXPECT_GT(engine::DOTween::TotalPlayingTweens(), tweens);  // the slide in
    shop->Close();
    StepFrames(3);
    EXPECT_EQ(manager().GetWindow(WinShop::kClassName), nullptr);
    EXPECT_FALSE(WinShop::Instance);
    // These lists are static and outlive the window, so anything left in them would carry over
    // into the next shop that opens.
    EXPECT_TRUE(FashionItem::FashionItems.empty());
    EXPECT_TRUE(FashionItem::InSelectedStateCells.empty());
    EXPECT_FALSE(ShopFashionItem::CurrentCell);
    // Not an exact match, because a tween that was playing at the first count may have ended by
    // itself since then.
    EXPECT_LE(engine::DOTween::TotalPlayingTweens(), tweens);
    if (mounts) {
      // The mounts window's model camera is on again.
      EXPECT_TRUE(mounts->MountModelCamera()->gameObject()->activeSelf());
      mounts->Close();
      StepFrames(3);
    }
  }
}

}  // namespace
}  // namespace looktest
