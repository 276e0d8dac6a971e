#pragma once
// Keys, mouse and touches, as game code polls them during a frame.
//
// Events are injected (by the executable's input source, or by tests) at
// any time and take effect at the start of the next frame, when the runtime
// calls NewFrame(). So GetKeyDown/GetKeyUp, GetMouseButtonDown/Up and a
// touch's Began/Ended phase are true for exactly one frame, and a state
// never changes in the middle of a frame.
//
// Within one NewFrame a key, mouse button or finger changes at most once:
// a later event for the same key, button or finger waits for the following
// frame (a key pressed and released between two frames is down for one
// frame, then up in the next). Repeated downs of a held key, ups of a
// released key, and moves or ends of an unknown finger are ignored.
//
// Touches keep their fingerId while on the screen. A touch that ended or
// was cancelled is reported for that one frame and gone at the next; a
// touch without events is Stationary with a zero delta. With
// multiTouchEnabled off, only the first finger on the screen is reported.
// Touches do not move the mouse.
//
// Main thread for the queries; Inject* may be called from any thread.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A fixed numbering (printable keys by their ASCII code).
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  Mouse0 = 323,  // left button
  Mouse1 = 324,  // right button
  Mouse2 = 325,  // middle button
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels from the lower-left corner
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Any key or mouse button held / gone down this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // Buttons 0 (left), 1 (right), 2 (middle); the same as Mouse0..Mouse2.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();  // z is 0
  static bool mousePresent();       // false until set: a phone has no mouse
  static void SetMousePresent(bool present);

  static int touchCount();
  // Throws std::out_of_range for an index outside 0..touchCount()-1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();  // true until set
  static void SetTouchSupported(bool supported);
  static bool multiTouchEnabled();  // true until set
  static void SetMultiTouchEnabled(bool enabled);

  // Called by the runtime at the start of every frame.
  static void NewFrame();

  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  static void InjectMouseMove(Vector2 position);
  static void InjectMouseDown(int button);
  static void InjectMouseUp(int button);
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  // Convenience: a finger put down, moved, lifted.
  static void InjectTouchBegan(int fingerId, Vector2 position) { InjectTouch(fingerId, TouchPhase::Began, position); }
  static void InjectTouchMoved(int fingerId, Vector2 position) { InjectTouch(fingerId, TouchPhase::Moved, position); }
  static void InjectTouchEnded(int fingerId, Vector2 position) { InjectTouch(fingerId, TouchPhase::Ended, position); }

  // Drops all state and pending events (tests).
  static void Reset();
};

}  // namespace engine
