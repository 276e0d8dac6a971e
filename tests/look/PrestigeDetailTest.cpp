// The prestige detail on the client's own registrations and the sample
// package's template: the rows' bounds, bonus and discount texts, the name
// drawn plain or in a gradient, and the mask that closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MountsFixture.h"
#include "look/PrestigeDetial.h"
#include "tables/CampTables.h"
#include "ui/controls/TextEffects.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

using PrestigeDetailTest = MountsFixture;

std::shared_ptr<Config::CampData> Level(int32_t lvl, std::vector<std::string> colors, int32_t max, int32_t capture,
                                        int32_t discount) {
  auto row = std::make_shared<Config::CampData>();
  row->prestige_lvl = lvl;
  row->prestige_name = "声望" + std::to_string(lvl);
  row->prestige_color = Config::Array<std::string>(std::move(colors));
  row->prestige_min = lvl * 100;
  row->prestige_max = max;
  row->capture_add = capture;
  row->shop_discount = discount;
  return row;
}

TEST_F(PrestigeDetailTest, RowsShowBoundsBonusesDiscountsAndNameColours) {
  auto& levels = Config::CampData::CampDataConfigDic;
  levels.Clear();
  // Table order, not level order.
  levels.Set(2, Level(2, {"ff0000", "0000ff"}, 299, 150, 9500));
  levels.Set(1, Level(1, {"00ff00"}, 199, 0, 10000));
  levels.Set(3, Level(3, {"ffffff80"}, 0, 200, 9000));
  levels.Set(4, Level(4, {"zz0000"}, -1, 5, 8800));
  manager()
      .CreateWindow(BundlePath::camp_ui, MainWinFile::PrestigePropertyDetial, "PrestigeDetial")
      ->SetShowCoverBack(false)
      .Open();
  MainWin* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow("PrestigeDetial")) != nullptr; }));
  StepFor(0.2);
  engine::SceneObject* list = win->gameObject()->Find("bg/Property/ViewPort/Content");
  ASSERT_NE(list, nullptr);
  struct Row {
    const char *name, *max, *capture;
    std::string discount;
  };
  const Row rows[] = {
      {"2", "299", "+1.5%", Localization::StrFormat("-300019", 95)},
      {"1", "199", "+0%", "-"},
      {"3", "~", "+2%", Localization::StrFormat("-300019", 9)},
      {"4", "~", "+0.05%", Localization::StrFormat("-300019", 88)},
  };
  ASSERT_EQ(list->childCount(), 5);  // the template and four rows
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* row = list->GetChild(i + 1);
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(row->name(), rows[i].name);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(TextAt(row, "prestige_lvl"), rows[i].name);
    EXPECT_EQ(TextAt(row, "prestige_max"), rows[i].max);
    EXPECT_EQ(TextAt(row, "capture_add"), rows[i].capture);
    EXPECT_EQ(TextAt(row, "shop_discount"), rows[i].discount);
  }
  EXPECT_FALSE(list->GetChild(0)->activeSelf()) << "the template stays hidden";
  auto name = [&](int i) { return list->GetChild(i + 1)->Find("prestige_name"); };
  // Two colours: a top-to-bottom gradient.
  auto* gradient = name(0)->GetComponent<QzGradient>();
  ASSERT_NE(gradient, nullptr);
  EXPECT_TRUE(gradient->enabled());
  EXPECT_EQ(gradient->topColor, (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(gradient->bottomColor, (engine::Color32{0, 0, 255, 255}));
  // One colour: a plain name in it (with its alpha when it has eight digits).
  EXPECT_FALSE(name(1)->GetComponent<QzGradient>()->enabled());
  EXPECT_EQ(name(1)->GetComponent<engine::Text>()->color(), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(engine::Color32::FromColor(name(2)->GetComponent<engine::Text>()->color()),
            (engine::Color32{255, 255, 255, 128}));
  // A colour that does not parse leaves the template's colour.
  EXPECT_EQ(name(3)->GetComponent<engine::Text>()->color(),
            list->GetChild(0)->Find("prestige_name")->GetComponent<engine::Text>()->color());
  // A tap on the mask beside the panel.
  engine::testing::UiDriver driver(runtime(), kFrameSeconds);
  ASSERT_EQ(engine::testing::UiDriver::ObjectAt({20, 20}), win->gameObject()->Find("mask"));
  driver.FingerDown(0, {20, 20});
  Step();
  driver.FingerUp(0, {20, 20});
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("PrestigeDetial") == nullptr; }));
  levels.Clear();
}

}  // namespace
}  // namespace looktest
