/*
 * Drives one guide id through a table of steps: a step's input runs, then the screen is read into
 * a Seen and compared with the step until it matches or the frames run out. Reading starts from
 * the guide manager's collection of running guides, and the entry found there is kept in
 * lastSeen_, so the end checks can still inspect a guide that has left the collection. The input
 * closures that capture the runner need it to outlive the steps holding them. ExpectEnd comes
 * after the steps and judges the same remembered guide.
 */
#include "GuideStepRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Picture.h"
#include "ui/localization/Localization.h"

namespace guidetest {

// None of these switches has a default, so a compiler that warns about unhandled enumerators
// points out a value added later; until it is handled it prints as "?".
const char* ToString(Shows shows) {
  switch (shows) {
    case Shows::Unchecked: return "any";
    case Shows::None: return "none";
    case Shows::Circle: return "circle";
    case Shows::Rect: return "rect";
    case Shows::Hand: return "hand";
    case Shows::HandMasked: return "hand+mask";
  }
  return "?";
}

const char* ToString(Takes takes) {
  switch (takes) {
    case Takes::Unchecked: return "any";
    case Takes::Nothing: return "nothing";
    case Takes::Callback: return "callback";
  }
  return "?";
}

const char* ToString(Ends ends) {
  switch (ends) {
    case Ends::Completed: return "completed";
    case Ends::ClosedUnreported: return "closed unreported";
    case Ends::LeftRunning: return "left running";
  }
  return "?";
}

namespace {

// Climbs from the object to its root, putting each parent's name in front: Button under 10003
// under Content gives "Content/10003/Button". Null gives an empty path.
std::string PathOf(engine::SceneObject* object) {
  std::string path;
  for (engine::SceneObject* at = object; at; at = at->parent()) path = path.empty() ? at->name() : at->name() + "/" + path;
  return path;
}

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending, and compare throws on a start past the end.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An id without a localized text stands for itself, so a comparison still has something to
// compare.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

}  // namespace

std::string Seen::Describe() const {
  std::ostringstream out;
  out << ToString(shows) << " on '" << target << "', tap runs " << ToString(callback) << ", talk '" << talk << "' at ("
      << pos.x << ", " << pos.y << ")";
  return out.str();
}

// Looks for the guide at once, so one already running is remembered even if it closes before the
// first step reads the screen.
GuideStepRunner::GuideStepRunner(GuideTest& test, int32_t guideId) : test_(test), id_(guideId) { Track(); }

// Remembers the running guide with a shared pointer. A missing or null entry leaves the last one
// in place, while a new object under the same id replaces it.
void GuideStepRunner::Track() const {
  auto& running = GuideManager::Sington().GuideCollection;
  auto it = running.find(id_);
  if (it == running.end() || !it->second) return;
  if (it->second != lastSeen_) {
    lastSeen_ = it->second;
    guide_ = it->second;
  }
}

GuideBase* GuideStepRunner::guide() const {
  Track();
  return lastSeen_.get();
}

WinGuide* GuideStepRunner::window() const {
  GuideBase* g = guide();
  return g ? g->window() : nullptr;
}

std::function<void()> GuideStepRunner::Tap() {
  return [this] {
    // The player taps what the screen shows once the answers to the last
    // tap are in: on a slow machine an answer still on its way would
    // otherwise change the screen under the finger (a page filled again).
    test_.Settle(1);
    // The ASSERTs here leave only this closure; Run checks for a fatal failure afterwards to stop
    // the table.
    WinGuide* win = window();
    ASSERT_NE(win, nullptr) << "guide " << id_ << " has no mask window to tap";
    const Seen seen = Now();
    engine::SceneObject* shape = nullptr;
    switch (seen.shows) {
      case Shows::Rect: shape = win->RectGuideMask.get(); break;
      case Shows::Circle:
      // Both kinds have their hole in the same mask object, so the tap goes to the hole and not to
      // the hand drawn over it.
      case Shows::HandMasked: shape = win->forceGudieMask.get(); break;
      case Shows::Hand: shape = guide() ? guide()->pointed() : nullptr; break;
      default: break;
    }
    ASSERT_NE(shape, nullptr) << "guide " << id_ << " shows no mark to tap: " << seen.Describe();
    // A forced hole takes taps only once it has opened.
    if (seen.shows == Shows::Rect || seen.shows == Shows::Circle) {
      ASSERT_TRUE(test_.Pump([win] { return win->isStarAnim; }, 120)) << "the hole never opened";
    }
    ASSERT_TRUE(test_.Driver().Tap(shape)) << "the tap did not reach " << PathOf(shape);
  };
}

std::function<void()> GuideStepRunner::TapBackdrop() {
  return [this] {
    // A point nine tenths along both axes: on a 1000 by 500 screen it is (900, 450). Nothing
    // checks what lies there, so the hole must be elsewhere for this to hit the backdrop.
    const engine::Vector2 corner{engine::Screen::width() * 0.9f, engine::Screen::height() * 0.9f};
    auto driver = test_.Driver();
    driver.FingerDown(1, corner);
    driver.FingerUp(1, corner);
  };
}

std::function<void()> GuideStepRunner::Wait(double seconds) {
  return [this, seconds] { test_.Wait(seconds); };
}

// Without a live window the result keeps its defaults: no mark, no callback, empty talk and
// position (0, 0). A closed guide counts as having no window even if the object is still held.
Seen GuideStepRunner::Now(const std::optional<std::string>& talkId) const {
  Seen seen;
  GuideBase* g = guide();
  WinGuide* win = g && !g->closed() ? g->window() : nullptr;
  if (!win || !win->gameObject()) return seen;
  engine::SceneObject* cover = win->forceGuide.get();
  if (cover && cover->activeSelf()) {
    // The rectangle is tested before the hand, so a cover with both reads as Rect.
    if (win->RectGuideMask && win->RectGuideMask->activeSelf())
      seen.shows = Shows::Rect;
    else if (win->currShowHand)
      seen.shows = Shows::HandMasked;  // the free hand over a cover with a hole on its control
    else
      seen.shows = Shows::Circle;
  } else if (win->currShowHand) {
    seen.shows = Shows::Hand;
  }
  if (seen.shows != Shows::None) seen.target = PathOf(g->pointed());
  // Both the trigger and the callback must be set; either one alone reads as Nothing.
  seen.callback = win->currEventTrigger && win->currcallBack ? Takes::Callback : Takes::Nothing;
  if (engine::SceneObject* bubble = win->talk.get(); bubble && bubble->activeSelf()) {
    engine::SceneObject* label = bubble->Find("Textbox/Text");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    seen.talk = text ? text->text() : "";
    // The label holds localized text while steps name ids. If the label shows the text of
    // "-1004568" and the step asks for that id, the talk becomes the id and Matches can compare
    // the two directly. Any other text stays as drawn, which makes the failure message readable.
    if (talkId && !talkId->empty() && seen.talk == TextOf(*talkId)) seen.talk = *talkId;
    if (auto* rect = bubble->GetComponent<engine::RectTransform>()) seen.pos = rect->anchoredPosition();
  }
  return seen;
}

// Only what a step sets is compared, so a step with just a name and an input matches any screen.
bool GuideStepRunner::Matches(const GuideStep& step, const Seen& seen) const {
  if (step.shows != Shows::Unchecked && step.shows != seen.shows) return false;
  if (!step.target.empty() && !EndsWith(seen.target, step.target)) return false;
  if (step.callback != Takes::Unchecked && step.callback != seen.callback) return false;
  if (step.talk && *step.talk != seen.talk) return false;
  // Positions are compared exactly, without a tolerance.
  if (step.pos && (step.pos->x != seen.pos.x || step.pos->y != seen.pos.y)) return false;
  return true;
}

bool GuideStepRunner::Run(const std::vector<GuideStep>& steps, int frames) {
  for (const GuideStep& step : steps) {
    if (step.in) {
      step.in();
      // The flag covers the whole test, so a fatal failure from before this step stops the table
      // here too.
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "guide " << id_ << ", step '" << step.name << "': its input failed";
        return false;
      }
    }
    const auto matched = [&] { return Matches(step, Now(step.talk)); };
    // The screen is tried before any frame is pumped: a step that already holds passes without
    // game time moving. A step expecting no mark therefore says nothing about later frames unless
    // its input waits.
    if (!matched() && !test_.Pump(matched, frames)) {
      std::ostringstream want;
      want << ToString(step.shows) << " on '" << step.target << "', tap runs " << ToString(step.callback);
      if (step.talk) want << ", talk '" << *step.talk << "'";
      if (step.pos) want << " at (" << step.pos->x << ", " << step.pos->y << ")";
      ADD_FAILURE() << "guide " << id_ << ", step '" << step.name << "'\n  wants: " << want.str()
                    << "\n  shows: " << Now(step.talk).Describe();
      return false;
    }
  }
  return true;
}

void GuideStepRunner::ExpectEnd(Ends ends) {
  // Takes hold of the guide before pumping, since after it closes the collection may no longer
  // lead to it.
  Track();
  const auto running = [this] { return GuideTest::Running(id_) != nullptr; };
  if (ends == Ends::LeftRunning) {
    // Checked at once: game time passing here could end a timed guide.
    EXPECT_TRUE(running()) << "guide " << id_ << " should still run";
    if (GuideBase* g = lastSeen_.get()) { EXPECT_FALSE(g->closed()); }
    return;
  }
  EXPECT_TRUE(test_.Pump([&] { return !running(); })) << "guide " << id_ << " should have closed";
  test_.Settle(3);
  // The count must be exact: a second report fails a completed end just as a missing one does.
  EXPECT_EQ(test_.Completions(id_), ends == Ends::Completed ? 1 : 0) << "guide " << id_ << " " << ToString(ends);
  EXPECT_EQ(test_.manager().IndependentUI->FindChild("Guide"), nullptr) << "a mask window is left";
  // If the runner never saw the guide there is no object to inspect, and only the checks above
  // apply.
  if (GuideBase* g = lastSeen_.get()) {
    EXPECT_TRUE(g->closed());
    EXPECT_EQ(g->RunningRoutines(), 0) << "routines left";
    EXPECT_EQ(g->listener.eventCount(), 0u) << "listeners left";
  }
}

void GuideStepRunner::RunEnding(const GuideEnding& ending) {
  SCOPED_TRACE("ending '" + ending.name + "'");
  // The end is judged only when all steps matched, so a broken step does not add follow-on
  // failures.
  if (Run(ending.steps)) ExpectEnd(ending.ends);
}

// Compares the talk's box with the drawn ink of each visible label, not with the label's own
// rectangle, which may be larger than its words.
void GuideStepRunner::ExpectTalkCoversNoWords(engine::SceneObject* window) const {
  WinGuide* win = this->window();
  ASSERT_NE(win, nullptr) << "guide " << id_ << " has no mask window";
  ASSERT_NE(window, nullptr);
  engine::SceneObject* bubble = win->talk.get();
  ASSERT_TRUE(bubble && bubble->activeSelf()) << "guide " << id_ << " shows no talk";
  engine::testing::PictureAlbum album;
  const engine::testing::Picture box = album.Of(bubble->Find("Textbox"), "talk");
  ASSERT_GT(box.width(), 0);
  // The box is pictured first, then the bubble is hidden so it cannot cover the words being
  // measured. The checks up to the SetActive(true) below do not return early, so the bubble comes
  // back even when one fails.
  bubble->SetActive(false);
  int labels = 0;
  for (auto* label : window->GetComponentsInChildren<engine::Text>()) {
    if (!label->gameObject()->activeInHierarchy() || label->text().empty()) continue;
    const engine::testing::Picture words = album.Of(label->gameObject(), label->text());
    const engine::Rect ink = words.InkBounds(words.At(0, 0), 40);
    if (ink.width <= 0) continue;
    ++labels;
    const float left = words.origin().x + ink.x, bottom = words.origin().y + ink.y;
    // Being clear on one side is enough, and touching edges count as clear: for a box from x 100
    // to 300, words starting at 300 pass, while words starting at 299 must be clear on another
    // side.
    const bool apart = left + ink.width <= box.origin().x || left >= box.origin().x + box.width() ||
                       bottom + ink.height <= box.origin().y || bottom >= box.origin().y + box.height();
    EXPECT_TRUE(apart) << "the talk lies over \"" << label->text() << "\"";
  }
  bubble->SetActive(true);
  // Without this a window that drew no words at all would pass.
  EXPECT_GT(labels, 0) << "no words drawn in " << PathOf(window);
}

}  // namespace guidetest
