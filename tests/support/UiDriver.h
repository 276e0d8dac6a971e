#pragma once
// engine::testing::UiDriver: plays the UI as a player would. Every step
// injects touches or keys into engine::Input and steps the runtime one frame
// per change, so the event system sees a real finger: down, moves, up.
//
//   ui.Tap("Canvas/Panel/Ok");                    // down, a frame, up, a frame
//   ui.Drag("Canvas/List", {0, -100}, {0, 100}, 10);
//   ui.LongPress("Canvas/Plus", 3.0);
//   ui.Type("Canvas/Name", "Ash");
//   ui.PressKey(KeyCode::Return);
//
// Paths name an active object from a scene root, as SceneObject::
// FindInScene reads them; the finger goes to the centre of the object's
// rectangle (screen-space UI: world x/y are screen pixels). A path that
// names no active object with a rect transform fails the test. The
// gestures return true when the object or one of its descendants was the
// topmost thing under the finger when it went down (what the event system
// hits), false when something else covered it; either way the gesture is
// made, as a player's finger would be.
//
// Frames last frameSeconds() of the runtime's manual clock each. The
// gestures use one finger (id 0) and lift it at the end. For several fingers
// at once (a thumb on the joystick while another taps a button) FingerDown,
// FingerMove and FingerUp move one finger of a given id at a screen point,
// one frame each; a finger put down stays down until lifted.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace engine::testing {

class UiDriver {
 public:
  UiDriver(Runtime& runtime, double frameSeconds);

  double frameSeconds() const { return frame_seconds_; }
  void SetFrameSeconds(double seconds) { frame_seconds_ = seconds; }

  // The screen point at the centre of the object's rectangle; nullopt when
  // it has no rect transform.
  static std::optional<Vector2> ScreenPointOf(SceneObject* object);
  // The topmost object the current event system hits at a screen point, or
  // nullptr (also when there is no event system).
  static SceneObject* ObjectAt(Vector2 screenPoint);

  // Finger down on the object's centre, one frame, finger up, one frame.
  bool Tap(std::string_view path);
  bool Tap(SceneObject* object);
  // Finger down at centre + from (one frame), `steps` equal moves to
  // centre + to (one frame each), lifted there (one frame).
  bool Drag(std::string_view path, Vector2 from, Vector2 to, int steps);
  // Finger down on the centre, held until `seconds` have passed (frames of
  // frameSeconds, the down frame included), lifted (one frame).
  bool LongPress(std::string_view path, double seconds);
  // Taps the input field at `path` and types `text` into it character by
  // character, as the on-screen keyboard delivers them (the field's
  // character validation and limit apply to each), then ends the edit as
  // the keyboard's done key does (end-edit fires).
  bool Type(std::string_view path, std::string_view text);
  // Key down, one frame, key up, one frame.
  void PressKey(KeyCode key);
  // Key down (or up), one frame: keys held over several frames.
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // One finger of id `finger` at a screen point, one frame each.
  void FingerDown(int finger, Vector2 screenPoint);
  void FingerMove(int finger, Vector2 screenPoint);
  void FingerUp(int finger, Vector2 screenPoint);
  // `count` frames with no new input.
  void Frames(int count);

 private:
  SceneObject* Resolve(std::string_view path, std::string_view gesture) const;
  // Puts the finger down; false (test failed) when the object cannot be
  // touched. `reached` tells whether it was the topmost under the finger.
  bool Press(SceneObject* target, Vector2 offset, Vector2* at, bool* reached);
  void Step();

  Runtime& runtime_;
  double frame_seconds_;
};

}  // namespace engine::testing
