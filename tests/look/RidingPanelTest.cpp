// The riding panel and the cells of the mount window: the refusals in their
// order, the default mount on the map connection, another mount through the
// set-default request, the joystick's hook, the lock panel, the seat buttons
// and cell clicks.

#include <gtest/gtest.h>

#include "MountsFixture.h"
#include "actors/RideMount.h"
#include "qz/Tools.h"
#include "world/StandingBattle.h"

namespace looktest {
namespace {

class RidingPanelTest : public MountsFixture {
 protected:
  // Pages with the right arrow until the wanted mount is current. The mount must be one the arrow
  // can reach, because the loop otherwise ends only on a failed tap. Returns null when the window
  // does not open or a tap fails, so callers assert on the result.
  WinMounts* OpenOn(int32_t mount) {
    WinMounts* win = OpenMounts();
    while (win && win->CurrentMountsMainData()->Mounts_id != mount) {
      if (!Tap(win, "Left/BT_ChangeMountsRight")) return nullptr;
    }
    return win;
  }
  size_t RideRequests() const { return ride_->RideRequests().size(); }
  // Counts what has been received since the test began or since the last ClearReceived, not since
  // the last tap.
  size_t SetDefaults() const { return server_->ReceivedAs<Pb::MountRide>(ClientType::Game, kSetDefault).size(); }
};

TEST_F(RidingPanelTest, RefusalsComeInTheirOrderEachWithItsTipAndSendNothing) {
  Give({kDiamondMount, kGoldMount}, kGoldMount, 1, 0);
  WinMounts* win = OpenOn(kDiamondMount);
  ASSERT_NE(win, nullptr);
  const int32_t mapType = Scene()->mapConfig->map_type;
  // navTag holds a bit index while AllWater is a mask, so this finds the lowest set bit: a mask of
  // 24 (bits 3 and 4) would give 3.
  int32_t waterTag = 0;
  while (!((Qz::Tools::LayerMasks().AllWater >> waterTag) & 1)) ++waterTag;
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* tip;
  };
  // Undoes every field the cases below touch, so that each refusal has only its own cause. A new
  // case that changes something else must restore it here too.
  auto reset = [&] {
    Scene()->battle.reset();
    Scene()->mapConfig->map_type = mapType;
    me_->MountTeamOwnerID = 0;
    for (auto& seat : me_->m_RideMount->Passengers) seat = {};
    me_->navTag = 0;
    me_->moveType = Character::MoveType::MoveOnLand;
    me_->SetPositionNow({0, 0, 0});
  };
  const std::vector<Case> cases = {
      // A battle wins over the map type.
      {"in battle on a dungeon map", [&] {
         // Both conditions are set at once. Map type 3 alone gives -300135, so seeing -300244
         // shows that the battle is checked first.
         Scene()->battle = std::make_shared<maptest::StandingBattle>();
         Scene()->mapConfig->map_type = 3;
       }, "-300244"},
      {"map type 3", [&] { Scene()->mapConfig->map_type = 3; }, "-300135"},
      {"two passengers aboard", [&] {
         me_->MountTeamOwnerID = me_->id;
         // The same player fills both seats; it is the occupied seats that matter here, not who
         // sits in them.
         me_->m_RideMount->Passengers[1] = engine::Ref<Player>(me_);
         me_->m_RideMount->Passengers[2] = engine::Ref<Player>(me_);
       }, "-300133"},
      {"a land mount in water", [&] { me_->navTag = waterTag; }, "-300247"},
      {"a land mount high in the air", [&] {
         me_->moveType = Character::MoveType::Fly;
         me_->SetPositionNow({0, 3, 0});
       }, "-300134"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    c.set();
    // Clears the previous case's tip first, or it could still be on screen and be mistaken for
    // this one.
    manager().CloseAllTips();
    StepFrames(2);
    ASSERT_TRUE(Tap(win, "Left/Mounts/UnLockPanel/BT_Ride"));
    StepFor(0.3);
    EXPECT_TRUE(TipShown(c.tip));
    // The counts run over the whole test, so zero here also covers the cases before.
    EXPECT_EQ(RideRequests(), 0u);
    EXPECT_EQ(SetDefaults(), 0u);
  }
  reset();
  // The air tip stays for 3 s.
  EXPECT_EQ(RideRequests(), 0u);
}

TEST_F(RidingPanelTest, TheDefaultMountRidesOnTheMapConnectionAndAnotherBecomesTheDefaultFirst) {
  Give({kDiamondMount, kGoldMount}, kGoldMount, 1, 0);
  me_->Horse = kGoldMount;
  // The server's set-default answer is followed by the ride it starts.
  mounts_->SetAfterSetDefault([this](int32_t id) { ride_->SeatGuest(maptest::kRoleId, maptest::kRoleId, 1, id); });
  WinMounts* win = OpenOn(kGoldMount);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Left/Mounts/UnLockPanel/BT_Ride"));
  ASSERT_TRUE(Pump([&] { return RideRequests() == 1; }));
  EXPECT_EQ(ride_->RideRequests(), std::vector<int32_t>{kGoldMount});
  EXPECT_EQ(SetDefaults(), 0u);
  ASSERT_TRUE(Pump([&] { return me_->IsRideMount(); }));
  // The joystick's ride change redraws the panel through its hook.
  StepFrames(2);
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Left/Mounts/UnLockPanel/BT_Riding"));
  EXPECT_FALSE(ActiveAt(win->gameObject(), "Left/Mounts/UnLockPanel/BT_Ride"));
  ASSERT_TRUE(Tap(win, "Left/Mounts/UnLockPanel/BT_Riding"));
  ASSERT_TRUE(Pump([&] { return !me_->IsRideMount(); }));
  StepFrames(2);
  EXPECT_TRUE(ActiveAt(win->gameObject(), "Left/Mounts/UnLockPanel/BT_Ride"));
  // Another owned mount: one set-default request, and the ride with its answer.
  while (win->CurrentMountsMainData()->Mounts_id != kDiamondMount) ASSERT_TRUE(Tap(win, "Left/BT_ChangeMountsLeft"));
  ASSERT_TRUE(Tap(win, "Left/Mounts/UnLockPanel/BT_Ride"));
  ASSERT_TRUE(Pump([&] { return Mounts().DefaultMountID == kDiamondMount; }));
  // Still one over the whole test: riding the default mount earlier added none.
  EXPECT_EQ(SetDefaults(), 1u);
  ASSERT_TRUE(Pump([&] { return me_->IsRideMount(); }));
}

TEST_F(RidingPanelTest, WhileFlyingOnlyAFlyingMountIsChosenWithExactlyOneRequest) {
  Give({kDiamondMount, kGoldMount}, kDiamondMount, 1, 0);
  WinMounts* win = OpenOn(kGoldMount);
  ASSERT_NE(win, nullptr);
  me_->moveType = Character::MoveType::Fly;
  // The same height and move type that refuse the diamond mount with -300134 in the first test;
  // here the chosen mount is accepted.
  me_->SetPositionNow({0, 3, 0});
  ASSERT_TRUE(Tap(win, "Left/Mounts/UnLockPanel/BT_Ride"));
  ASSERT_TRUE(Pump([&] { return SetDefaults() == 1; }));
  // Pump stops at the first request, so the extra half second gives a duplicate time to arrive
  // before the exact count is checked.
  StepFor(0.5);
  EXPECT_EQ(SetDefaults(), 1u);
  EXPECT_EQ(server_->ReceivedAs<Pb::MountRide>(ClientType::Game, kSetDefault)[0].id(), kGoldMount);
  EXPECT_FALSE(TipShown("-300134"));
  me_->moveType = Character::MoveType::MoveOnLand;
  me_->SetPositionNow({0, 0, 0});
}

TEST_F(RidingPanelTest, AMountNotOwnedShowsTheLockPanelAndItsPreviewToggles) {
  Give({kDiamondMount}, 0, 1, 0);
  WinMounts* win = OpenOn(kUnsoldMount);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* panel = win->gameObject()->Find("Left/Mounts");
  EXPECT_TRUE(ActiveAt(panel, "LockPanel"));
  EXPECT_FALSE(ActiveAt(panel, "UnLockPanel"));
  EXPECT_EQ(TextAt(panel, "LockPanel/LevelToUnLock/Text"), "-9118370");
  AllowError("character/woman/animation");  // the riders' clips are not in the package
  auto* riding = WinAllMountsInforList::Instance.get();
  ASSERT_NE(riding, nullptr);
  ASSERT_TRUE(Tap(win, "Left/Mounts/LockPanel/BT_Preview"));
  EXPECT_TRUE(riding->isShow);
  ASSERT_TRUE(Tap(win, "Left/Mounts/LockPanel/BT_Preview"));
  EXPECT_FALSE(riding->isShow);
}

TEST_F(RidingPanelTest, ATemporaryMountShowsItsLabelUntilAType2NoticeAndSeatsOnlyAnimate) {
  Give({kDiamondMount}, kDiamondMount, 1, 0, {kDiamondMount});
  WinMounts* win = OpenOn(kDiamondMount);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* unlocked = win->gameObject()->Find("Left/Mounts/UnLockPanel");
  EXPECT_TRUE(ActiveAt(unlocked, "TemporaryText"));
  ASSERT_TRUE(mounts_->Push(kDiamondMount, 2, false));
  ASSERT_TRUE(Pump([&] { return !ActiveAt(unlocked, "TemporaryText"); }));
  // Drops the traffic from opening the window, so the empty checks below cover the seat click
  // alone.
  server_->ClearReceived();
  // The two seat buttons overlap, the front one on top: the back one is pressed.
  engine::SceneObject* seat = unlocked->Find("OneOrDouble/BT_Double");
  WinAllMountsInforList::Instance->ClickOneOrDouble(seat);
  StepFor(0.6);
  // Index 1 is the last of the two siblings, which puts the pressed button in front.
  EXPECT_EQ(seat->GetSiblingIndex(), 1);
  EXPECT_NEAR(seat->localScale().x, 1.2f, 1e-4);
  // Both connections are checked because a ride goes out on the map one and a default change on
  // the game one.
  EXPECT_TRUE(server_->Received(ClientType::Game).empty());
  EXPECT_TRUE(server_->Received(ClientType::Map).empty());
}

TEST_F(RidingPanelTest, ACellClickMakesItCurrentAndClickingItAgainAfterTheArrowsDoesNothing) {
  Give({kDiamondMount, kGoldMount}, 0, 4, 0);
  WinMounts* win = OpenMounts();
  engine::SceneObject* row = win->gameObject()->Find("Down/Scroll/Mask/Content");
  engine::SceneObject* a = row->GetChild(IndexOf(kGoldMount));
  ASSERT_TRUE(Tap(a));
  EXPECT_EQ(WinMountsInforSingle::CurrentMounts.get(), a->GetComponent<WinMountsInforSingle>());
  EXPECT_EQ(win->CurrentMountsMainData()->Mounts_id, kGoldMount);
  EXPECT_EQ(TextAt(win->gameObject(), "Right/RideSpeed/Text"), "-1001512");
  ASSERT_TRUE(Tap(win, "Left/BT_ChangeMountsRight"));
  // The arrow has to leave the gold mount, or a second click that wrongly took effect would go
  // unnoticed in the final comparison.
  const int32_t moved = win->CurrentMountsMainData()->Mounts_id;
  ASSERT_NE(moved, kGoldMount);
  const auto at = engine::testing::UiDriver::ScreenPointOf(a);
  // Looked up before the tap so that a failure message can name the object that covered the cell.
  engine::SceneObject* hit = engine::testing::UiDriver::ObjectAt(*at);
  ASSERT_TRUE(Tap(a)) << (hit ? hit->GetPath() : "nothing");
  EXPECT_EQ(win->CurrentMountsMainData()->Mounts_id, moved);
}

}  // namespace
}  // namespace looktest
