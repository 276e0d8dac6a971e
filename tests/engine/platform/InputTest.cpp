/*
 * Drives Input through its Inject calls and checks what polling reports after each NewFrame.
 * Injected events wait in a queue until NewFrame, so the tests inject, advance one frame, then
 * read. A release, or a touch move, that would hide a press or a beginning from the same frame is
 * held over to the next one. Keys, mouse buttons and touches are static state, which the fixture
 * resets between tests.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformFixture.h"

namespace engine {
namespace {

using InputTest = test::PlatformTest;

// The three polls of one key, compared as a whole by the defaulted operator==. Literals below
// follow the order held, down, up, so {true, true, false} is the first frame of a press.
struct KeyState {
  bool held, down, up;
  friend bool operator==(const KeyState&, const KeyState&) = default;
};
KeyState Key(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
  Input::InjectKeyDown(KeyCode::Escape);
  EXPECT_EQ(Key(KeyCode::Escape), (KeyState{false, false, false}));  // not before the next frame
  Input::NewFrame();
  EXPECT_EQ(Key(KeyCode::Escape), (KeyState{true, true, false}));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::InjectKeyDown(KeyCode::Escape);  // a repeat of a held key
  Input::NewFrame();
  // The repeat must not raise the down edge again: held stays true while down has already fallen.
  EXPECT_EQ(Key(KeyCode::Escape), (KeyState{true, false, false}));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  Input::InjectKeyUp(KeyCode::Escape);
  Input::NewFrame();
  EXPECT_EQ(Key(KeyCode::Escape), (KeyState{false, false, true}));
  Input::NewFrame();
  EXPECT_EQ(Key(KeyCode::Escape), (KeyState{false, false, false}));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesIsSeenInBoth) {
  // Ctrl+Shift held, H tapped between frames: the H press is seen with its
  // modifiers held, and the release a frame later.
  Input::InjectKeyDown(KeyCode::LeftControl);
  Input::InjectKeyDown(KeyCode::LeftShift);
  Input::InjectKeyDown(KeyCode::H);
  Input::InjectKeyUp(KeyCode::H);
  Input::InjectKeyUp(KeyCode::H);  // a stray second release is ignored
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl) && Input::GetKey(KeyCode::LeftShift));
  // Press and release were both queued before this frame, yet only the press shows. Applying both
  // at once would leave a poller no frame in which H is held.
  EXPECT_EQ(Key(KeyCode::H), (KeyState{true, true, false}));
  Input::NewFrame();
  EXPECT_EQ(Key(KeyCode::H), (KeyState{false, false, true}));
  Input::NewFrame();
  EXPECT_EQ(Key(KeyCode::H), (KeyState{false, false, false}));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(InputTest, MouseButtonsAreKeysAndThePositionFollowsMoves) {
  Input::InjectMouseMove({10, 20});
  Input::InjectMouseDown(0);
  Input::InjectMouseMove({30, 40});
  Input::NewFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7));
  // Moves are not spread over frames as presses are: the latest one wins, even with a button press
  // between the two.
  EXPECT_EQ(Input::mousePosition(), (Vector3{30, 40, 0}));
  Input::InjectMouseUp(0);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
  Input::InjectTouchBegan(3, {100, 100});
  Input::InjectTouchMoved(3, {110, 100});  // waits: the finger already began this frame
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 100}));

  Input::InjectTouchMoved(3, {120, 105});  // merges with the waiting move
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{120, 105}));
  // The delta runs from the position last reported, (100, 100), to (120, 105). The merged move to
  // (110, 100) was never reported and does not count.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 5}));

  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

  Input::InjectTouchBegan(5, {500, 300});
  Input::InjectTouchEnded(3, {121, 105});
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The end event carries its own last movement: (121, 105) minus (120, 105).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{1, 0}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  Input::InjectTouch(5, TouchPhase::Canceled, {500, 300});
  Input::InjectTouchMoved(9, {1, 1});  // unknown finger: ignored
  Input::NewFrame();
  // An ended touch is listed for one frame and then dropped, so finger 5 slides from index 1 to
  // index 0. Follow a finger by fingerId, not by index.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  EXPECT_FALSE(Input::GetMouseButton(0));  // touches do not drive the mouse
}

TEST_F(InputTest, SingleTouchModeReportsOnlyTheFirstFinger) {
  Input::SetMultiTouchEnabled(false);
  Input::InjectTouchBegan(0, {1, 1});
  Input::InjectTouchBegan(1, {2, 2});
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Input::InjectTouchMoved(1, {3, 3});
  Input::NewFrame();
  // Finger 1 was never taken up, so its move must not leak into finger 0, which stays Stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
}  // namespace engine
