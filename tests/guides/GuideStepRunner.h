#pragma once
// GuideStepRunner: runs a guide's script as a table of steps over the real
// screens. Each step puts one thing in (an event, a tap on the guide's mark,
// game time passing, or any action of the test) and then says what the
// guide shows: the kind of mark, the control it points at, whether a tap on
// the mark runs the step's callback, the talk and its position. The runner
// waits (on the fixture's pump, never a fixed frame count) until the screen
// matches and reports the first step that does not.
//
// A guide's end is checked the same way from a table: completed (one 70800),
// closed without being reported, or still running; a closed guide leaves no
// mask window, no routine, no listener and the tracker's hint hand on.
//
//   GuideStepRunner run(*this, 40);
//   run.Run({
//       {.name = "row", .shows = Shows::Rect, .target = "Content/10003", .callback = Takes::Callback},
//       {.name = "tap row", .in = run.Tap(), .shows = Shows::None},
//       {.name = "drama", .in = run.Event("DramaEnd"), .shows = Shows::Rect, .talk = "-1004521"},
//   });
//   run.ExpectEnd(Ends::Completed);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "GuideFixture.h"
#include "engine/core/Math.h"
#include "net/Messenger.h"

namespace guidetest {

// The tracker's row of `task`, under its task list.
inline std::string RowPath(int32_t task) { return "Content/" + std::to_string(task); }


// The kind of mark the guide's window shows.
enum class Shows { Unchecked, None, Circle, Rect, Hand, HandMasked };
// Whether a tap on the mark runs the step's callback now.
enum class Takes { Unchecked, Nothing, Callback };
// How a guide ends.
enum class Ends { Completed, ClosedUnreported, LeftRunning };

const char* ToString(Shows shows);
const char* ToString(Takes takes);
const char* ToString(Ends ends);

struct GuideStep {
  std::string name{};
  // What goes in; empty: nothing (the step checks the screen as it is).
  std::function<void()> in{};
  Shows shows = Shows::Unchecked;
  // The end of the pointed control's path ("" leaves it unchecked).
  std::string target{};
  Takes callback = Takes::Unchecked;
  // The talk's text id; "" for no talk shown; unset leaves it unchecked.
  std::optional<std::string> talk{};
  std::optional<engine::Vector2> pos{};
};

// What the guide shows now.
struct Seen {
  Shows shows = Shows::None;
  std::string target;  // the pointed control's full path, "" for none
  Takes callback = Takes::Nothing;
  std::string talk;  // the talk's text id when it is one of the step's, else its text; "" when hidden
  engine::Vector2 pos{};
  std::string Describe() const;
};

// One case of a guide's end table: the steps that lead there and the end.
struct GuideEnding {
  std::string name{};
  std::vector<GuideStep> steps{};
  Ends ends = Ends::LeftRunning;
};

class GuideStepRunner {
 public:
  GuideStepRunner(GuideTest& test, int32_t guideId);

  // --- What goes in ---
  template <class... A>
  std::function<void()> Event(std::string name, A... args) {
    return [name = std::move(name), args...] { Messenger::Broadcast(name, args...); };
  }
  template <class... A>
  std::function<void()> Event(const EventKey<A...>& key, std::type_identity_t<A>... args) {
    return [key, args...] { Messenger::Broadcast(key, args...); };
  }
  // Taps the mark once its hole has opened (a hand: the pointed control).
  std::function<void()> Tap();
  // Taps the dark backdrop beside the hole.
  std::function<void()> TapBackdrop();
  // Lets `seconds` of game time pass.
  std::function<void()> Wait(double seconds);

  // --- What comes out ---
  Seen Now(const std::optional<std::string>& talkId = std::nullopt) const;
  // Runs the steps in order; stops at (and reports) the first step whose
  // screen does not come within `frames` frames. True when all matched.
  bool Run(const std::vector<GuideStep>& steps, int frames = 120);
  // Checks how the guide ended (waiting for a closing guide to go; a guide
  // left running is checked at once, without letting time pass).
  void ExpectEnd(Ends ends);
  // Run(ending.steps) and then ExpectEnd(ending.ends).
  void RunEnding(const GuideEnding& ending);
  // Checks on screen that the shown talk lies over none of the words the
  // labels of `window` draw (each label looked at with the talk away).
  void ExpectTalkCoversNoWords(engine::SceneObject* window) const;

  // The guide object while it runs, or the last one seen.
  GuideBase* guide() const;
  WinGuide* window() const;

 private:
  bool Matches(const GuideStep& step, const Seen& seen) const;
  void Track() const;

  GuideTest& test_;
  int32_t id_;
  mutable std::weak_ptr<GuideBase> guide_;
  mutable std::shared_ptr<GuideBase> lastSeen_;
};

}  // namespace guidetest
