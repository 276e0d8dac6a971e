// The mount window: the first preview, the arrows, the price area, buying,
// touch turning, the change notices and closing, on the package's template
// and tables with the fake game server.

#include <gtest/gtest.h>

#include <cmath>

#include "MountsFixture.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/assets/Texture2D.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "look/LookParts.h"
#include "protocol/ids/ShopIds.h"

namespace looktest {
namespace {

// Drives the mount window through taps and injected touches and checks its preview, cell row,
// price area and requests. Tests first set the user's state with Give, money or foster items and
// then call OpenMounts, because the first preview depends on what is owned and ridden at that
// moment. The preview, the marked cell and RecordClickNum move together, and the tests compare
// them with the row order of the mount table. Buying and gaining go by way of the fake server,
// whose change notices update the open window and make the HUD open WinGetNewMount.
class WinMountsTest : public MountsFixture {};

TEST_F(WinMountsTest, TheFirstPreviewIsTheRiddenElseTheFirstOwnedElseTheFirstTableMount) {
  struct Case {
    const char* what;
    std::vector<int32_t> owned;
    int32_t ridden;  // 0: on foot
    int32_t previewed;
  };
  // Read from the table, so the expectation holds whatever mount the package lists first.
  const int32_t first = Config::MountsMainData::MountsMainDataConfigDic.At(0).first;
  const std::vector<Case> cases = {
      {"no mounts", {}, 0, first},
      {"owned, on foot: the first owned in row order", {kUnsoldMount, kDiamondMount}, 0, kDiamondMount},
      {"riding", {kDiamondMount, kGoldMount}, kGoldMount, kGoldMount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Give(c.owned, c.ridden, 1, 0);
    me_->Horse = c.ridden;
    // Riding takes both fields: the ridden mount in Horse and the own actor as owner of the mount
    // team. An owner of 0 means on foot.
    me_->MountTeamOwnerID = c.ridden ? me_->id : 0;
    WinMounts* win = OpenMounts();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->CurrentMountsMainData(), nullptr);
    EXPECT_EQ(win->CurrentMountsMainData()->Mounts_id, c.previewed);
    // Without mounts the preview is the table's first row, so the mark is expected at index 0. The
    // second case hands over the unsold mount first and still expects the diamond mount, which
    // shows that table order decides and not the order of the owned list.
    EXPECT_EQ(MarkedCell(win), c.owned.empty() ? 0 : IndexOf(c.previewed));
    EXPECT_EQ(ActiveAt(win->gameObject(), "Right"), !c.owned.empty());
    // One cell per table mount, named by its id, locked while not owned.
    engine::SceneObject* row = win->gameObject()->Find("Down/Scroll/Mask/Content");
    ASSERT_EQ(row->childCount(), static_cast<int>(Config::MountsMainData::MountsMainDataConfigDic.Count()));
    engine::SceneObject* diamondCell = row->GetChild(IndexOf(kDiamondMount));
    EXPECT_EQ(diamondCell->name(), std::to_string(kDiamondMount));
    const bool ownsDiamond = std::find(c.owned.begin(), c.owned.end(), kDiamondMount) != c.owned.end();
    EXPECT_EQ(ActiveAt(diamondCell, "Lock"), !ownsDiamond);
    win->Close();
    StepFrames(2);
  }
  // The last case leaves the own actor riding, so it is put back on foot.
  me_->MountTeamOwnerID = 0;
}

// Each cell shows its mount's picture, named by the mount id, in the frame
// of its quality.
TEST_F(WinMountsTest, EveryCellShowsItsMountsPictureInItsQualityFrame) {
  WinMounts* win = OpenMounts();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* row = win->gameObject()->Find("Down/Scroll/Mask/Content");
  ASSERT_NE(row, nullptr);
  for (const auto& [id, mount] : Config::MountsMainData::MountsMainDataConfigDic) {
    SCOPED_TRACE(id);
    engine::SceneObject* cell = row->Find(std::to_string(id));
    ASSERT_NE(cell, nullptr);
    auto* icon = cell->Find("Icon")->GetComponent<engine::Image>();
    auto* border = cell->Find("Border")->GetComponent<engine::Image>();
    // The icon and the border load separately, so their names are compared only once both sprites
    // are there.
    ASSERT_TRUE(Pump([&] { return icon->sprite() && border->sprite(); }));
    EXPECT_EQ(icon->sprite()->name(), std::to_string(id));
    EXPECT_EQ(border->sprite()->name(), "p_" + std::to_string(mount->prop_quality));
  }
}

TEST_F(WinMountsTest, ThePropertyTotalWithoutMountsTipsAndWithMountsOpensTheTotal) {
  WinMounts* win = OpenMounts();
  ASSERT_TRUE(Tap(win, "Left/Property/BT_Property"));
  EXPECT_TRUE(TipShown("-300131"));
  win->Close();
  StepFrames(2);
  // Ownership is changed while no window is open, so the second window starts with the mount
  // already owned.
  Give({kDiamondMount}, 0, 1, 0);
  win = OpenMounts();
  ASSERT_TRUE(Tap(win, "Left/Property/BT_Property"));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinProperty") != nullptr; }));
}

TEST_F(WinMountsTest, TheArrowsWalkEveryMountAndTipAtTheEndsWithoutMovingThePreview) {
  WinMounts* win = OpenMounts();
  const int count = static_cast<int>(Config::MountsMainData::MountsMainDataConfigDic.Count());
  const int32_t first = win->CurrentMountsMainData()->Mounts_id;
  ASSERT_TRUE(Tap(win, "Left/BT_ChangeMountsLeft"));
  EXPECT_TRUE(TipShown("-300387"));
  EXPECT_EQ(win->CurrentMountsMainData()->Mounts_id, first);
  // RecordClickNum is the index of the previewed row. A refused step to the left leaves it at 0
  // and does not let it go negative.
  EXPECT_EQ(win->RecordClickNum(), 0);
  // The preview starts on row 0, so count - 1 taps reach the last row without going past it.
  for (int i = 1; i < count; ++i) ASSERT_TRUE(Tap(win, "Left/BT_ChangeMountsRight"));
  EXPECT_EQ(win->RecordClickNum(), count - 1);
  EXPECT_EQ(MarkedCell(win), count - 1);
  const int32_t last = win->CurrentMountsMainData()->Mounts_id;
  EXPECT_EQ(last, Config::MountsMainData::MountsMainDataConfigDic.At(count - 1).first);
  // Reaching the last mount gives no tip; only the further tap below does.
  EXPECT_FALSE(TipShown("-300388"));
  ASSERT_TRUE(Tap(win, "Left/BT_ChangeMountsRight"));
  EXPECT_TRUE(TipShown("-300388"));
  EXPECT_EQ(win->CurrentMountsMainData()->Mounts_id, last);
  EXPECT_EQ(win->RecordClickNum(), count - 1);
}

TEST_F(WinMountsTest, PricesShowTheCrossedOutFigureAndUnsoldMountsTheirWayToObtain) {
  EXPECT_EQ(lookparts::OriginalPrice(800), 1000);
  // The crossed-out figure is the price plus a quarter with the fraction dropped: 99 * 1.25 is
  // 123.75 and gives 123, while 800 gives exactly 1000.
  EXPECT_EQ(lookparts::OriginalPrice(99), 123);
  WinMounts* win = OpenMounts();
  engine::SceneObject* prop = win->gameObject()->Find("Left/Property");
  // The price area is filled directly for a given id, so the preview does not have to be walked to
  // that mount first.
  win->UpdateMountProperty_Price(kDiamondMount);
  EXPECT_TRUE(ActiveAt(prop, "Price"));
  EXPECT_FALSE(ActiveAt(prop, "AcquisitionText"));
  // The text id and the figure stand together without a space: -300129 followed by 1000, and below
  // it -300130 followed by 800.
  EXPECT_EQ(TextAt(prop, "Price/OriginalPrice/Text"), "-3001291000");
  EXPECT_EQ(TextAt(prop, "Price/CurrentPrice/Text"), "-300130800");
  for (const char* node : {"Price/OriginalPrice", "Price/CurrentPrice"}) {
    engine::SceneObject* price = prop->Find(node);
    EXPECT_TRUE(ActiveAt(price, "Money/2")) << node;
    EXPECT_FALSE(ActiveAt(price, "Money/1")) << node;
  }
  // 25 flat and 25 percent (the table's first two entries of the mount).
  EXPECT_EQ(WinMounts::GetMountPropertyValue({0, 1, 25}), "25");
  EXPECT_EQ(WinMounts::GetMountPropertyValue({1, 2, 25}), "25%");
  // Going from a sold to an unsold mount in the same window also proves that the price node is
  // switched off again, and not merely never switched on.
  win->UpdateMountProperty_Price(kUnsoldMount);
  EXPECT_FALSE(ActiveAt(prop, "Price"));
  EXPECT_TRUE(ActiveAt(prop, "AcquisitionText"));
  EXPECT_EQ(TextAt(prop, "AcquisitionText"), "-300138-9118370");
}

TEST_F(WinMountsTest, BuyingChecksReviewAndMoneyAndSendsOneRequest) {
  // Steps right until the diamond mount is previewed. With nothing owned the preview starts on the
  // first row, so walking right passes every mount; the loop ends because the table contains this
  // one.
  auto showDiamondMount = [&](WinMounts* win) {
    while (win->CurrentMountsMainData()->Mounts_id != kDiamondMount) ASSERT_TRUE(Tap(win, "Left/BT_ChangeMountsRight"));
  };
  AllowError("prop_icon_review");  // the recharge offer's icons
  Model::User::Me->Diamond = 800;
  // The user has exactly the price of 800 here, so the refusal below comes from the review flag
  // and not from the money.
  SDKInterface::banShuReview = true;
  WinMounts* win = OpenMounts();
  showDiamondMount(win);
  ASSERT_TRUE(Tap(win, "Down/BT_Buy"));
  EXPECT_TRUE(TipShown("-300106"));
  SDKInterface::banShuReview = false;
  // One diamond short of 800 is enough to get the recharge offer in place of a purchase.
  Model::User::Me->Diamond = 799;
  ASSERT_TRUE(Tap(win, "Down/BT_Buy"));
  EXPECT_EQ(Boxes().size(), 1u);  // the recharge offer
  // The offer is closed so that it does not lie over the buy button for the next tap.
  manager().CloseAllDialog();
  StepFor(0.5);
  // Neither the review refusal nor the lack of money may have sent anything. The time stepped
  // above lets a stray request arrive before this check.
  EXPECT_TRUE(server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount).empty());
  // Exactly the price is enough; the money check lets an equal amount through.
  Model::User::Me->Diamond = 800;
  ASSERT_TRUE(Tap(win, "Down/BT_Buy"));
  ASSERT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount).empty(); }));
  const auto bought = server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].mountid(), kDiamondMount);
  // The answer's change notice unlocks the cell through the HUD, and an
  // owned mount's buy button no longer acts.
  ASSERT_TRUE(Pump([&] { return Mounts().MountsIDList == std::vector<int32_t>{kDiamondMount}; }));
  // The HUD greets the gain with its show; confirmed, it leaves the window.
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGetNewMount") != nullptr; }));
  manager().GetWindow("WinGetNewMount")->Close();
  StepFor(0.3);
  auto* button = win->gameObject()->Find("Down/BT_Buy")->GetComponent<engine::Button>();
  EXPECT_FALSE(button->interactable());
  // Tap succeeds even on a button that is not interactable, so the proof is the request count
  // below, which stays at one.
  ASSERT_TRUE(Tap(win, "Down/BT_Buy"));
  StepFor(0.3);
  EXPECT_EQ(server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount).size(), 1u);
}

TEST_F(WinMountsTest, AnUnsoldMountsBuyOpensItsFirstAcquisitionLink) {
  WinMounts* win = OpenMounts();
  while (win->CurrentMountsMainData()->Mounts_id != kUnsoldMount) ASSERT_TRUE(Tap(win, "Left/BT_ChangeMountsRight"));
  // The link's target is not named here; the test only asks that the manager lists more windows
  // after the tap than before.
  const size_t before = manager()._winInfoList.size();
  ASSERT_TRUE(Tap(win, "Down/BT_Buy"));
  StepFor(0.3);
  EXPECT_GT(manager()._winInfoList.size(), before);
  EXPECT_TRUE(server_->ReceivedAs<Pb::Shop_BuyMount>(ClientType::Game, kBuyMount).empty());
}

TEST_F(WinMountsTest, OneFingerTurnsTheModelASecondFingerStopsAndAMissKeepsTheRememberedX) {
  Give({kDiamondMount}, 0, 1, 0);
  WinMounts* win = OpenMounts();
  ASSERT_TRUE(WaitForModel(win));
  engine::SceneObject* image = win->gameObject()->Find("Left/DisplayMountImage");
  const auto centre = engine::testing::UiDriver::ScreenPointOf(image);
  ASSERT_TRUE(centre);
  engine::SceneObject* model = win->MountModelCamera()->gameObject()->GetChild(0);
  auto yaw = [&] { return model->localEulerAngles().y; };
  // Gives the signed turn since `from`, brought into -180 to 180. Going from 10 degrees to 340
  // gives 330 and is returned as -30, so a turn across zero does not spoil the comparison.
  auto turned = [&](float from) {
    float d = yaw() - from;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
  };
  const float start = yaw();
  engine::Input::InjectTouchBegan(1, *centre);
  // Each touch event gets its own step, so the press is taken in before the first move.
  Step();
  for (int i = 1; i <= 3; ++i) {
    engine::Input::InjectTouchMoved(1, *centre + engine::Vector2{10.0f * i, 0});
    Step();
  }
  // Three moves of 10 add up to 30 to the right and turn the model by -30: one degree per unit,
  // against the direction of the finger.
  EXPECT_NEAR(turned(start), -30, 0.01);
  // A second finger down: no turning while two touch.
  const float held = yaw();
  engine::Input::InjectTouchBegan(2, *centre + engine::Vector2{0, 50});
  // The first finger goes on from 30 to 60 while the second is down. That would be a turn of
  // another 30 degrees if two touches were not ignored.
  engine::Input::InjectTouchMoved(1, *centre + engine::Vector2{60, 0});
  Step();
  EXPECT_NEAR(turned(held), 0, 0.01);
  engine::Input::InjectTouchEnded(2, *centre + engine::Vector2{0, 50});
  engine::Input::InjectTouchEnded(1, *centre + engine::Vector2{60, 0});
  Step();
  // A drag that starts on the image and moves off everything: the misses
  // leave the remembered x, so the next hit turns by the whole way.
  engine::Input::InjectTouchBegan(1, *centre);
  Step();
  engine::Input::InjectTouchMoved(1, engine::Vector2{1, 1});
  Step();
  // Read after the miss, so the 20 degrees below belong to the last move alone. They run from the
  // remembered centre x to 20 left of it; had the miss at x 1 been remembered, the turn would be
  // measured from there.
  const float beforeHit = yaw();
  engine::Input::InjectTouchMoved(1, *centre + engine::Vector2{-20, 0});
  Step();
  EXPECT_NEAR(turned(beforeHit), 20, 0.01);
  engine::Input::InjectTouchEnded(1, *centre);
  Step();
}

TEST_F(WinMountsTest, AGainedMountUnlocksItsCellMovesPreviewAndMarkAndTheHudOpensTheShow) {
  Give({kGoldMount}, kGoldMount, 3, 5);
  WinMounts* win = OpenMounts();
  // The gold mount is ridden and previewed at first, so the later switch to the diamond mount is
  // caused by the gain.
  EXPECT_EQ(win->CurrentMountsMainData()->Mounts_id, kGoldMount);
  engine::SceneObject* cell = win->gameObject()->Find(("Down/Scroll/Mask/Content/" + std::to_string(kDiamondMount)).c_str());
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(ActiveAt(cell, "Lock"));
  // The 1 marks the notice as a gain. It comes from the server unasked, with no purchase before
  // it.
  ASSERT_TRUE(mounts_->Push(kDiamondMount, 1, false));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinGetNewMount") != nullptr; }));
  // The show opening is the last effect waited for; by then the mount window below it must have
  // unlocked the cell and moved its preview and mark.
  EXPECT_FALSE(ActiveAt(cell, "Lock"));
  EXPECT_EQ(win->CurrentMountsMainData()->Mounts_id, kDiamondMount);
  EXPECT_EQ(MarkedCell(win), IndexOf(kDiamondMount));
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Right"));
}

TEST_F(WinMountsTest, TheBackButtonTakesHalfASecondStopsFosteringAtOnceAndLeavesNothingAlive) {
  Give({kDiamondMount}, 0, 1, 0);
  GiveFosterItems(5);
  // The render target count is taken before the window opens, so the window's own texture is the
  // one extra counted later.
  const size_t targets = engine::RenderTexture::liveCount();
  // Lets running tweens finish first, so the count taken next is a quiet baseline.
  StepFor(1);
  const int tweens = engine::DOTween::TotalActiveTweens();
  WinMounts* win = OpenMounts();
  ASSERT_TRUE(WaitForModel(win));
  EXPECT_EQ(engine::RenderTexture::liveCount(), targets + 1);
  EXPECT_EQ(win->ModelTexture()->width(), 1024);
  EXPECT_EQ(win->ModelTexture()->depth(), 24);
  EXPECT_EQ(win->ModelTexture()->antiAliasing(), 2);
  EXPECT_EQ(win->ModelTexture()->name(), "new:mountModelTexture");
  // The references turn false once their objects are destroyed, which is how the test sees the
  // camera and the model go after the window itself is gone.
  const engine::Ref<engine::Camera> camera(win->MountModelCamera());
  const engine::Ref<UICharacterModel> model(win->CurrentZuoji());
  ASSERT_TRUE(model);
  ASSERT_TRUE(Tap(win, "Right/BT_AutoLevelUP_OFF"));
  ASSERT_TRUE(Tap(win, "Right/Foster/BT_Common"));
  ASSERT_TRUE(win->IsAutoLevelUp());
  const engine::Ref<WinMounts> alive(win);
  // Used only as a key to count routines. The window is destroyed before the last count, so this
  // pointer must not be dereferenced.
  const engine::Object* owner = win;
  ASSERT_TRUE(Tap(win, "BT_Back"));
  // Closing is still under way right after the tap, as a routine owned by the window, while auto
  // levelling has already stopped.
  EXPECT_GT(runtime().routineCountOwnedBy(owner), 0u);
  EXPECT_FALSE(win->IsAutoLevelUp());
  StepFor(0.3);
  EXPECT_TRUE(alive);
  EXPECT_EQ(Sent(kFoster), 0u);
  // 0.3 and 0.4 make 0.7 seconds, past the half second, so the window that was alive at 0.3 must
  // be gone now.
  StepFor(0.4);
  EXPECT_FALSE(alive);
  StepFrames(2);
  EXPECT_FALSE(camera);
  EXPECT_FALSE(model);
  EXPECT_EQ(engine::RenderTexture::liveCount(), targets);
  EXPECT_EQ(runtime().routineCountOwnedBy(owner), 0u);
  // Not an exact match: other tweens may have ended in the meantime, but the window may not leave
  // any additional ones.
  EXPECT_LE(engine::DOTween::TotalActiveTweens(), tweens);
  EXPECT_EQ(Sent(kFoster), 0u);
}

}  // namespace
}  // namespace looktest
