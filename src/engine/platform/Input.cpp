/*
 * Turns injected key, mouse and touch events into a stable picture of input for each frame. The
 * Inject methods append events to a queue under a mutex, and NewFrame() takes the queue, ends last
 * frame's one-frame states and applies the events in order. A second change to the same key or
 * finger is put back for the next frame, so short presses are not lost. The query methods read the
 * resulting state without a lock and so belong on the thread that calls NewFrame().
 */
#include "engine/platform/Input.h"

#include "engine/platform/PlatformStatics.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// One record serves all kinds: key events use `key`, mouse moves use `position`, and touches use
// `finger`, `phase` and `position`.
struct Event {
  enum Kind { KeyDown, KeyUp, MouseMove, TouchEvent } kind;
  KeyCode key = KeyCode::None;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
};

// A set of a handful of keys or fingers that keeps its storage when cleared.
template <class T>
struct FewSet {
  std::vector<T> items;
  size_t count(T value) const { return std::find(items.begin(), items.end(), value) != items.end() ? 1 : 0; }
  void insert(T value) {
    if (!count(value)) items.push_back(value);
  }
  void clear() { items.clear(); }
};

struct InputState {
  // Guards `pending` only; the other fields are used without it.
  std::mutex pending_mutex;
  std::deque<Event> pending;
  // NewFrame's working lists, kept so that their storage serves every frame.
  std::deque<Event> frame_events, later;
  FewSet<KeyCode> changed_keys, waiting_keys;  // keep a key's later events in order
  FewSet<int> changed_fingers, waiting_fingers;  // began, ended or cancelled this frame

  // `held` lasts from press to release, while `down` and `up` last for a single frame.
  std::set<KeyCode> held, down, up;
  Vector3 mouse;
  bool mouse_present = false;
  bool touch_supported = true;
  bool multi_touch = true;
  std::vector<Touch> touches;
};

InputState& State() {
  static InputState state;
  return state;
}

bool ValidButton(int button) { return button >= 0 && button <= 2; }
// Relies on the key codes of the three buttons being consecutive from Mouse0. Buttons are stored
// as ordinary keys, so a held button also makes anyKey() true.
KeyCode ButtonKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

Event Make(Event::Kind kind, KeyCode key = KeyCode::None, int finger = 0, TouchPhase phase = TouchPhase::Began,
           Vector2 position = {}) {
  Event e{};
  e.kind = kind;
  e.key = key;
  e.finger = finger;
  e.phase = phase;
  e.position = position;
  return e;
}

void Push(Event e) {
  auto& s = State();
  std::lock_guard lock(s.pending_mutex);
  s.pending.push_back(e);
}

Touch* FindTouch(std::vector<Touch>& touches, int finger) {
  for (auto& t : touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return State().held.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().down.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().up.count(key) > 0; }
bool Input::anyKey() { return !State().held.empty(); }
bool Input::anyKeyDown() { return !State().down.empty(); }

bool Input::GetMouseButton(int button) { return ValidButton(button) && GetKey(ButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && GetKeyDown(ButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && GetKeyUp(ButtonKey(button)); }
Vector3 Input::mousePosition() { return State().mouse; }
bool Input::mousePresent() { return State().mouse_present; }
void Input::SetMousePresent(bool present) { State().mouse_present = present; }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " outside 0.." +
                            std::to_string(static_cast<int>(touches.size()) - 1));
  return touches[static_cast<size_t>(index)];
}
// Returns the live list, which the next NewFrame() changes; copy it to keep a frame's touches.
const std::vector<Touch>& Input::touches() { return State().touches; }
bool Input::touchSupported() { return State().touch_supported; }
void Input::SetTouchSupported(bool supported) { State().touch_supported = supported; }
bool Input::multiTouchEnabled() { return State().multi_touch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multi_touch = enabled; }

void Input::NewFrame() {
  auto& s = State();
  auto& events = s.frame_events;
  // Must come before the swap, or last frame's events would become the new queue and be applied
  // again.
  events.clear();
  {
    std::lock_guard lock(s.pending_mutex);
    events.swap(s.pending);  // the queue goes on in last frame's storage
  }

  // Last frame's one-frame states end.
  s.down.clear();
  s.up.clear();
  // Ended touches stay listed for the frame that reports them and go here. This has to precede the
  // loop below, which would turn them into Stationary touches that never leave.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  auto& changed_keys = s.changed_keys;
  auto& changed_fingers = s.changed_fingers;
  auto& waiting_keys = s.waiting_keys;
  auto& waiting_fingers = s.waiting_fingers;
  changed_keys.clear();
  changed_fingers.clear();
  waiting_keys.clear();
  waiting_fingers.clear();
  auto& later = s.later;
  later.clear();

  for (const auto& e : events) {
    switch (e.kind) {
      case Event::KeyDown:
      case Event::KeyUp: {
        // A key changes at most once per frame. If Down and Up arrive together, this frame shows
        // the press and the next one the release, so GetKeyDown() and GetKeyUp() each get their
        // turn.
        if (changed_keys.count(e.key) || waiting_keys.count(e.key)) {
          later.push_back(e);
          waiting_keys.insert(e.key);
          break;
        }
        if (e.kind == Event::KeyDown) {
          // A repeated Down for a held key is ignored and not counted as a change, so an Up
          // following it still takes effect this frame. An Up for a key that is not held is
          // ignored likewise.
          if (s.held.insert(e.key).second) {
            s.down.insert(e.key);
            changed_keys.insert(e.key);
          }
        } else if (s.held.erase(e.key)) {
          s.up.insert(e.key);
          changed_keys.insert(e.key);
        }
        break;
      }
      case Event::MouseMove:
        // Moves are not deferred; the last one in the frame wins.
        s.mouse = {e.position.x, e.position.y, 0};
        break;
      case Event::TouchEvent: {
        if (changed_fingers.count(e.finger) || waiting_fingers.count(e.finger)) {
          later.push_back(e);
          waiting_fingers.insert(e.finger);
          break;
        }
        // Points into `s.touches`, so it must not be used after the push_back below, which may
        // move the storage.
        Touch* t = FindTouch(s.touches, e.finger);
        switch (e.phase) {
          case TouchPhase::Began:
            if (t) break;  // already on the screen
            // With multi-touch off, a finger is refused while another touch is listed, even one
            // that ended this frame. Its later events find no touch and are dropped until it
            // begins again.
            if (!s.multi_touch && !s.touches.empty()) break;
            s.touches.push_back({e.finger, e.position, {}, TouchPhase::Began});
            // Marking the finger defers its moves too, so the Began phase is visible for a full
            // frame at the starting position.
            changed_fingers.insert(e.finger);
            break;
          case TouchPhase::Moved:
          case TouchPhase::Stationary:
            if (!t) break;
            // Several moves in a frame add up: from x 10 to 12 and then 15 gives a delta of 2 + 3
            // = 5. Moves do not mark the finger, so an Ended after them still applies in the same
            // frame.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->deltaPosition.x != 0 || t->deltaPosition.y != 0) t->phase = TouchPhase::Moved;
            break;
          case TouchPhase::Ended:
          case TouchPhase::Canceled:
            if (!t) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.phase;
            changed_fingers.insert(e.finger);
            break;
        }
        break;
      }
    }
  }

  // Deferred events go back in front, walked in reverse because push_front flips the order: Up,
  // Down is pushed as Down, then Up, and is queued as Up, Down again.
  if (!later.empty()) {
    std::lock_guard lock(s.pending_mutex);
    // Events injected meanwhile come after the deferred ones.
    for (auto it = later.rbegin(); it != later.rend(); ++it) s.pending.push_front(*it);
  }
}

void Input::InjectKeyDown(KeyCode key) { Push(Make(Event::KeyDown, key)); }
void Input::InjectKeyUp(KeyCode key) { Push(Make(Event::KeyUp, key)); }
void Input::InjectMouseMove(Vector2 position) {
  Push(Make(Event::MouseMove, KeyCode::None, 0, TouchPhase::Began, position));
}
void Input::InjectMouseDown(int button) {
  // Buttons outside 0 to 2 are dropped without an error.
  if (ValidButton(button)) Push(Make(Event::KeyDown, ButtonKey(button)));
}
void Input::InjectMouseUp(int button) {
  if (ValidButton(button)) Push(Make(Event::KeyUp, ButtonKey(button)));
}
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  Push(Make(Event::TouchEvent, KeyCode::None, fingerId, phase, position));
}

// The working lists are left alone because NewFrame() clears them before use; InputAtDefault()
// ignores them for the same reason.
void Input::Reset() {
  auto& s = State();
  {
    std::lock_guard lock(s.pending_mutex);
    s.pending.clear();
  }
  s.held.clear();
  s.down.clear();
  s.up.clear();
  s.mouse = {};
  s.mouse_present = false;
  s.touch_supported = true;
  s.multi_touch = true;
  s.touches.clear();
}

bool InputAtDefault() {
  auto& s = State();
  {
    std::lock_guard lock(s.pending_mutex);
    if (!s.pending.empty()) return false;
  }
  return s.held.empty() && s.down.empty() && s.up.empty() && s.mouse == Vector3{} && !s.mouse_present &&
         s.touch_supported && s.multi_touch && s.touches.empty();
}

}  // namespace engine
