// The shop window's handlers a template may bind to its
// toggles: the menu toggles colour their labels and, when on, show their
// menu with a default cell; the part toggle filters by its part name, and
// the part number filter leaves the check marks alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "look/ShopWindowFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "look/ShopFashionItem.h"
#include "look/ZuojiItem.h"
#include "shop/center/ShopTools.h"
#include "shop/center/WinShop.h"

namespace looktest {
namespace {

// Calls the shop window's toggle handlers directly and reads the result back from the scene: label
// colours, the current menu page, the selected cell and the fashion cells still active. A part
// handler receives only on or off, so the tests first switch and name the toggles it has to find.
// The selected cells are static members that outlive a call, so a test empties one before it
// expects a handler to fill it.
constexpr const char* kMenus = "ShopRoot/Right/ShopPanel/ShopBag/ToggleGroup/";
constexpr const char* kParts = "ShopRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect";

class ShopTogglesTest : public ShopWindowFixture {
 protected:
  static engine::Color LabelColour(WinShop* shop, const char* toggle) {
    auto* text = shop->gameObject()->Find(std::string(kMenus) + toggle + "/Text")->GetComponent<engine::Text>();
    return text ? text->color() : engine::Color{};
  }
  // Keeps the order of the shop's cell list, so comparing with a vector checks the order of the
  // pieces as well as which ones show.
  static std::vector<int32_t> ShownFashions(WinShop* shop) {
    std::vector<int32_t> ids;
    for (const auto& cell : shop->Fashions)
      if (cell && cell->gameObject()->activeSelf()) ids.push_back(cell->Clothcontent);
    return ids;
  }
};

void ExpectColour(const engine::Color& colour, int r, int g, int b) {
  EXPECT_NEAR(colour.r * 255, r, 0.5);
  EXPECT_NEAR(colour.g * 255, g, 0.5);
  EXPECT_NEAR(colour.b * 255, b, 0.5);
}

TEST_F(ShopTogglesTest, MenuTogglesColourTheirLabelsAndShowTheirMenuWithADefaultCell) {
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->currentMenuePage(), WinShop::ShopMenue::Fashion);

  shop->OnShizhuang(false);
  ExpectColour(LabelColour(shop, "ToggleShizhuang"), 3, 105, 199);
  EXPECT_EQ(shop->currentMenuePage(), WinShop::ShopMenue::Fashion);  // off only colours

  // Emptied first, so that a cell found afterwards was chosen by this call and is no leftover.
  ZuojiItem::CurrentCell = {};
  shop->OnZuoji(true);
  ExpectColour(LabelColour(shop, "ToggleZuoji"), 255, 255, 255);
  EXPECT_EQ(shop->currentMenuePage(), WinShop::ShopMenue::Mount);
  EXPECT_FALSE(shop->Zuoji.empty());
  EXPECT_NE(ZuojiItem::CurrentCell.get(), nullptr);
  shop->OnZuoji(false);
  ExpectColour(LabelColour(shop, "ToggleZuoji"), 3, 105, 199);

  shop->OnTool(true);
  EXPECT_EQ(shop->currentMenuePage(), WinShop::ShopMenue::Tool);
  ExpectColour(LabelColour(shop, "ToggleTool"), 255, 255, 255);
  // Tool cells arrive over several frames; the default can only be checked against the first cell
  // once the list has started to fill.
  ASSERT_TRUE(Pump([&] { return shop->Tools.size() >= 2; }));
  PropItem::CurrentCell = {};
  // The tool page is already showing here, and the handler must still pick a default cell again.
  shop->OnTool(true);
  ASSERT_NE(PropItem::CurrentCell.get(), nullptr);
  EXPECT_EQ(PropItem::CurrentCell->gameObject(), shop->Tools[0].get());

  shop->OnShizhuang(true);
  EXPECT_EQ(shop->currentMenuePage(), WinShop::ShopMenue::Fashion);
  ExpectColour(LabelColour(shop, "ToggleShizhuang"), 255, 255, 255);
  EXPECT_EQ(ShownFashions(shop), (std::vector<int32_t>{kHair, kVoyager}));
}

TEST_F(ShopTogglesTest, ThePartToggleFiltersByItsNameAndThePartNumberLeavesTheMarks) {
  WinShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  engine::SceneObject* parts = shop->gameObject()->Find(kParts);
  ASSERT_NE(parts, nullptr);
  // A template that makes its part choices toggles named after the parts:
  // one "Yifu" (tops), one "All".
  std::vector<engine::Toggle*> toggles;
  // Takes the first two children other than "Sex" and gives a child a toggle only if it has none.
  for (int i = 0; i < parts->childCount() && toggles.size() < 2; ++i)
    if (engine::SceneObject* child = parts->GetChild(i); child->name() != "Sex") {
      auto* toggle = child->GetComponent<engine::Toggle>();
      toggles.push_back(toggle ? toggle : child->AddComponent<engine::Toggle>());
    }
  ASSERT_EQ(toggles.size(), 2u);
  // Both start off, so the one switched on later is the only candidate when the handler looks for
  // the chosen part.
  for (auto* toggle : toggles) toggle->SetIsOn(false);
  toggles[0]->gameObject()->SetName("Yifu");
  toggles[1]->gameObject()->SetName("All");
  std::vector<bool> marks;
  for (auto* toggle : toggles) {
    engine::SceneObject* mark = toggle->gameObject()->Find("Background/Checkmark");
    // A toggle without a check mark is recorded as false, and the comparison at the end reads it
    // the same way.
    marks.push_back(mark && mark->activeSelf());
  }

  toggles[0]->SetIsOn(true);
  shop->OnSelectFashionType(true);
  EXPECT_EQ(shop->FathionType(), 3);
  for (int32_t id : ShownFashions(shop)) EXPECT_EQ(Row(id)->clothes[0], 3) << id;
  // The loop above passes on an empty list, so this makes sure that some tops were really checked.
  EXPECT_FALSE(ShownFashions(shop).empty());
  shop->OnSelectFashionType(false);  // a toggle turning off changes nothing
  EXPECT_EQ(shop->FathionType(), 3);
  // A toggle named by the part's number, as the template's part toggles are.
  toggles[0]->gameObject()->SetName("1");
  shop->OnSelectFashionType(true);
  EXPECT_EQ(shop->FathionType(), 1);
  // Going from 3 to 1 and back to 3 with the same toggle shows that the name is read at each call.
  toggles[0]->gameObject()->SetName("Yifu");
  shop->OnSelectFashionType(true);
  EXPECT_EQ(shop->FathionType(), 3);

  toggles[0]->SetIsOn(false);
  toggles[1]->SetIsOn(true);
  shop->OnSelectFashionType(true);
  // Equal counts mean that "All" hides no cell, whatever its sex or part.
  EXPECT_EQ(ShownFashions(shop).size(), shop->Fashions.size());

  // The number goes straight to the filter while the toggle named "All" is still the one switched
  // on.
  shop->OnFashionType(int32_t{1});
  EXPECT_EQ(shop->FathionType(), 1);
  EXPECT_EQ(ShownFashions(shop), (std::vector<int32_t>{kHair, kVoyager}));
  for (size_t k = 0; k < toggles.size(); ++k) {
    engine::SceneObject* mark = toggles[k]->gameObject()->Find("Background/Checkmark");
    EXPECT_EQ(mark && mark->activeSelf(), marks[k]) << k;
  }
}

}  // namespace
}  // namespace looktest
