// Press and hold: one press call for a tap, repeats from the hold time on,
// and release, enter and leave calls.

#include <map>

#include "PointerTestSupport.h"
#include "ui/pointer/UIPressEventTrigger.h"

namespace ui_test {
namespace {

using engine::PointerEventData;
using Type = UIPressEventTrigger::TriggleType;

class UIPressEventTriggerTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    trigger = Control<UIPressEventTrigger>("Plus");
    // One counting entry for each type: press, release, enter and leave, in that order. A type
    // that never fires reads as 0, since the map creates missing counts at zero.
    for (Type type : {Type::按下, Type::抬起, Type::进入, Type::离开})
      trigger->AddPressListener({type, UIPointerCallback([this, type](PointerEventData&) { ++calls[type]; })});
  }
  std::map<Type, int> calls;
  UIPressEventTrigger* trigger = nullptr;
};

TEST_F(UIPressEventTriggerTest, ATapShorterThanTheHoldTimePressesOnceAtTheClick) {
  // Half a second is below the hold time, so no repeat starts and the single press comes from the
  // click.
  ui().LongPress("Canvas/Plus", 0.5);
  EXPECT_EQ(calls[Type::按下], 1);
  EXPECT_EQ(calls[Type::抬起], 1);
  EXPECT_EQ(calls[Type::进入], 1);
  EXPECT_EQ(calls[Type::离开], 1);  // the finger leaves the screen
  EXPECT_FALSE(trigger->_isPress);
  EXPECT_TRUE(trigger->_isClick);
}

TEST_F(UIPressEventTriggerTest, HoldingRepeatsEveryFrameFromTheHoldTimeThenTheReleaseClicksOnceMore) {
  const engine::Vector2 at = At({0, 0});
  engine::Input::InjectTouchBegan(0, at);
  StepFrames(90);  // three seconds at 30 frames a second
  const int held = calls[Type::按下];
  // Ninety frames are three seconds. About 60 repeats fill the last two, which puts the hold time
  // near one second; the range leaves room for a frame or so at either end.
  EXPECT_GE(held, 59);
  EXPECT_LE(held, 62);
  engine::Input::InjectTouchEnded(0, at);
  StepFrames(3);
  // The finger lifts on the control, so a click follows the hold and adds one press to the
  // repeats.
  EXPECT_EQ(calls[Type::按下], held + 1);
  EXPECT_EQ(calls[Type::抬起], 1);
}

TEST_F(UIPressEventTriggerTest, LeavingTheControlStopsTheRepeatAtOnce) {
  engine::Input::InjectTouchBegan(0, At({0, 0}));
  // One and a half seconds, past the hold time, so the repeat is already running when the finger
  // leaves.
  StepFrames(45);
  ASSERT_GT(calls[Type::按下], 0);
  engine::Input::InjectTouchMoved(0, At({400, 0}));
  Step();
  EXPECT_EQ(calls[Type::离开], 1);
  // The finger stays down for 30 more frames. A repeat that ignored the leave would add about 30
  // to this count.
  const int atLeave = calls[Type::按下];
  StepFrames(30);
  engine::Input::InjectTouchEnded(0, At({400, 0}));
  StepFrames(2);
  // Released elsewhere: the release is reported, nothing is pressed again.
  EXPECT_EQ(calls[Type::按下], atLeave);
  EXPECT_EQ(calls[Type::抬起], 1);
}

TEST_F(UIPressEventTriggerTest, RemovingTakesEveryEntryOfThatCallbackAndTypeAndDuplicatesStay) {
  // Kept in a variable so that adding and removing use the same callback.
  UIPointerCallback cb([](PointerEventData&) {});
  // Clears the four entries from SetUp, which would otherwise be counted below.
  trigger->RemoveAllListener();
  trigger->AddPressListener({Type::按下, cb});
  trigger->AddPressListener({Type::按下, cb});
  trigger->AddPressListener({Type::抬起, cb});
  EXPECT_EQ(trigger->DelegateList.size(), 3u);
  trigger->RemovePressListener(cb, Type::按下);
  ASSERT_EQ(trigger->DelegateList.size(), 1u);
  EXPECT_EQ(trigger->DelegateList[0].Type, Type::抬起);
}

}  // namespace
}  // namespace ui_test
