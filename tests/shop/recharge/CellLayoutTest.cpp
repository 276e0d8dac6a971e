// [Shop][Layout] The sample package's item cells and the parts beside them
// as the activity, shop and exchange windows lay them out: a count in its
// cell's lower right corner, outlined; a grade or a row clear of the item
// picture; a label readable on its face; a button opaque over the pointer
// under it; the full-screen frames as large as the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/sample/SamplePackageFixture.h"

namespace {

using engine::SceneObject;
using Corners = std::array<engine::Vector3, 4>;  // bottom left, top left, top right, bottom right

// Each test opens templates from the built package and measures the laid-out tree: world corners
// for positions, component colours for legibility. No window logic is driven, and a template that
// fails to load shows up as a null root, which At reports and the tests skip.
class CellLayoutTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    // A fatal failure in the base SetUp ends only that function, so without this check the package
    // would be chosen and the loader started on a half-built fixture.
    if (HasFatalFailure()) return;
    UsePackage(PackageFolder::Build);
    StartBundleLoader();
  }
  void TearDown() override {
    // The opened trees go first, while the base fixture is still up; nothing else in this class
    // destroys them.
    for (SceneObject* root : roots_) engine::DestroyImmediate(root);
    SamplePackageFixture::TearDown();
  }
  // Every call makes a new instance, so two cases that name the same window measure two separate
  // trees. A missing template is a non-fatal failure and gives null, which lets the remaining
  // cases run.
  SceneObject* Open(const std::string& bundle, const std::string& name) {
    auto tpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>(bundle, name);
    EXPECT_TRUE(tpl) << bundle << "/" << name;
    if (!tpl) return nullptr;
    roots_.push_back(engine::Instantiate(tpl, nullptr));
    return roots_.back();
  }
  // A null root takes the same way out as a missing path: one recorded failure and a null result
  // that the caller has to test before use.
  static SceneObject* At(SceneObject* root, const std::string& path) {
    SceneObject* node = root ? root->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  // A null node gives value-initialised corners. A node that is there must carry a RectTransform,
  // since the component is used unchecked.
  static Corners CornersOf(SceneObject* node) {
    return node ? node->GetComponent<engine::RectTransform>()->GetWorldCorners() : Corners{};
  }
  // Only bottom left (0) and top right (2) are compared, which is enough for rectangles that are
  // not rotated. The slack forgives rounding: a count ending at x = 100.005 is still inside a cell
  // ending at 100.
  static bool Inside(const Corners& in, const Corners& out) {
    constexpr float kSlack = 0.01f;
    return in[0].x >= out[0].x - kSlack && in[0].y >= out[0].y - kSlack && in[2].x <= out[2].x + kSlack &&
           in[2].y <= out[2].y + kSlack;
  }
  // One separating side is enough, and a shared edge counts as apart: a picture over x 0 to 10 and
  // a label over x 10 to 20 pass, because 10 <= 10. There is no slack here, so the smallest
  // overlap on both axes fails.
  static bool Apart(const Corners& a, const Corners& b) {
    return a[2].x <= b[0].x || b[2].x <= a[0].x || a[2].y <= b[0].y || b[2].y <= a[0].y;
  }
  // WCAG's relative luminance, and the contrast ratio of two colours.
  static double Luminance(engine::Color c) {
    // Channels are expected in the range 0 to 1. Alpha plays no part, so a see-through colour is
    // rated as if it were solid.
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  }
  // Taking the larger luminance as the numerator makes the order of the arguments irrelevant.
  // Equal colours give 1; black on white gives (1 + 0.05) / (0 + 0.05) = 21.
  static double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }

 private:
  // The instances made by Open, kept until TearDown destroys them.
  std::vector<SceneObject*> roots_;
};

TEST_F(CellLayoutTest, ItemCountsSitOutlinedInTheirCellsLowerRightCorner) {
  struct Case {
    const char *bundle, *name, *cell, *count;
  };
  const Case cases[] = {
      {"airdrop_ui", "AirDrop_info", "bg/center/Scroll/Viewport/Content/item/rewards/goods", "Num"},
      {"recharge_ui", "WinContinuousRecharge", "root/min/left/Scroll View/Viewport/Content/item/reward/grid", "num"},
      {"recharge_ui", "WinContinuousRecharge", "root/min/right/mid/bg/reward/grid", "num"},
      {"task_ui", "SecurityTask", "bgleft/left/bg/top/info/rewards/grid", "num"},
      {"task_ui", "SecurityTask", "bg/right/bg/bg/Conduct/rewards/grid", "Num"},
      {"diamondprincess_ui", "DiamondPrincess", "Bg/Right/BoxAndSlider/Box_Item", "Count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + "/" + c.name + " " + c.cell);
    SceneObject* root = Open(c.bundle, c.name);
    SceneObject* cell = At(root, c.cell);
    SceneObject* count = At(root, std::string(c.cell) + "/" + c.count);
    // At has already recorded the missing node, so the case is skipped and the other cells still
    // get checked.
    if (!cell || !count) continue;
    const Corners frame = CornersOf(cell), box = CornersOf(count);
    EXPECT_TRUE(Inside(box, frame));
    // Corners 0 and 1 are the ends of the left edge, so their mean is the vertical centre. A cell
    // from y 0 to 100 has its centre at 50; a count from 5 to 35 has 20 and passes.
    EXPECT_LT((box[0].y + box[1].y) / 2, (frame[0].y + frame[1].y) / 2) << "in the lower half";
    auto* text = count->GetComponent<engine::Text>();
    // This one is fatal: a count without a Text ends the whole test, because the next line
    // dereferences it.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::LowerRight);
    auto* outline = count->GetComponent<engine::Outline>();
    // An outline that is present but disabled, or half transparent or fainter, fails like a
    // missing one.
    EXPECT_TRUE(outline && outline->enabled() && outline->effectColor().a > 0.5f);
  }
}

TEST_F(CellLayoutTest, GradesRowsAndCountsKeepClearOfTheItemPicture) {
  struct Case {
    const char *bundle, *name, *picture, *other;
  };
  const Case cases[] = {
      {"diamondprincess_ui", "DiamondPrincess", "Bg/Right/Maps_Item/Icon", "Bg/Right/Maps_Item/Quality"},
      {"diamondprincess_ui", "DiamondPrincess", "Bg/Right/Maps_Item/Icon", "Bg/Right/Maps_Item/Num"},
      {"exchange_ui", "ExchangeItemInfo", "ToolDetailroot/ShelfUpInfo/PropIcon/Icon",
       "ToolDetailroot/ShelfUpInfo/BookTime"},
      {"exchange_ui", "ExchangeItemInfo", "ToolDetailroot/ShelfUpInfo/PropIcon/Icon",
       "ToolDetailroot/ShelfUpInfo/SellTime"},
      {"exchange_ui", "Exchange", "Bg/Coin/Icon", "Bg/Coin/Text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.other);
    SceneObject* root = Open(c.bundle, c.name);
    SceneObject *picture = At(root, c.picture), *other = At(root, c.other);
    if (picture && other) {
      // World corners make the two comparable although they hang under different parents, as
      // PropIcon/Icon and BookTime do.
      EXPECT_TRUE(Apart(CornersOf(picture), CornersOf(other)));
    }
  }
}

TEST_F(CellLayoutTest, LabelsReadOnTheirFacesAndTheDrawButtonHidesThePointer) {
  SceneObject* security = Open("task_ui", "SecurityTask");
  for (const char* tier : {"1", "2", "3"}) {
    SceneObject* face = At(security, std::string("bgleft/left/bg/mid/list/") + tier);
    SceneObject* label = At(security, std::string("bgleft/left/bg/mid/list/") + tier + "/Text");
    if (!face || !label) continue;
    // The ratio is taken from the Image's tint and the Text's colour; the pixels of the sprite
    // itself do not enter into it.
    EXPECT_GE(Contrast(face->GetComponent<engine::Image>()->color(), label->GetComponent<engine::Text>()->color()), 3.0)
        << "tier " << tier;
  }
  // The prayed diamonds, gold on a golden glow, are outlined dark.
  if (SceneObject* prayed = At(Open("kireprays_ui", "KirePrays"), "Bg/Right/Img/Day1/1/Text")) {
    auto* outline = prayed->GetComponent<engine::Outline>();
    // The bound admits only near-black colours: a grey of 0.2 has a luminance of about 0.033 and
    // passes, one of 0.25 about 0.051 and fails.
    EXPECT_TRUE(outline && outline->enabled() && Luminance(outline->effectColor()) < 0.05);
  }
  SceneObject* welfare = Open("welfare_ui", "NewWelfare");
  if (SceneObject* draw = At(welfare, "WelfareRoot/Image/RightContent/OnLineAward/bg/ZhuanPan/Choujiang")) {
    EXPECT_FLOAT_EQ(draw->GetComponent<engine::Image>()->color().a, 1.0f);
  }
}

// The trading house opens full screen over the HUD: on the 1920x1080 canvas,
// scale included, its frame is as large as the screen. (The activity
// centre's own test holds its frame.)
TEST_F(CellLayoutTest, TheTradingHousesFrameCoversTheScreen) {
  SceneObject* frame = At(Open("exchange_ui", "Exchange"), "Bg");
  ASSERT_NE(frame, nullptr);
  engine::Vector2 size = frame->GetComponent<engine::RectTransform>()->sizeDelta();
  // The walk starts at the frame itself and ends at the root, so every scale on the way counts: a
  // frame 960 wide under a single scale of 2 comes to 1920.
  for (SceneObject* node = frame; node; node = node->parent()) {
    size.x *= node->localScale().x;
    size.y *= node->localScale().y;
  }
  // One unit of tolerance absorbs rounding in the multiplied scales, so 1919 still passes.
  EXPECT_GE(size.x, 1920 - 1);
  EXPECT_GE(size.y, 1080 - 1);
}

}  // namespace
