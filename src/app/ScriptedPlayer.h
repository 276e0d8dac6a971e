#pragma once
// ScriptedPlayer: plays the steps of a play script (PlayScript.h) through the
// same layers a person's fingers reach: touches injected into engine::Input
// (taken in at the next frame's start, hit-tested by the event system's
// raycasts and the joystick like any finger), and the own actor's auto-path
// request for a trip to an NPC. It never calls a window's handlers.
//
// Tick() runs once a frame, at the end of the frame: it checks the current
// step, injects the next input of its gesture and, when the step ends,
// prints one line ("step login: 14 frames, 0.467 s"). A step that is not
// done within its time-out prints what it waited for, the requests sent to
// the servers during the step (and the step before) that got no packet of
// the same id back, and the open windows; the run then fails. With `until` the run stops after
// that step.
//
// Threads: main thread only.

#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "engine/core/Math.h"
#include "net/Messenger.h"
#include "protocol/ClientType.h"

class WindowManager;
class MainWin;

namespace play {

// The open window whose class ("WinLogin", or "Login" for it) or template
// is `name`; nullptr when none has finished loading.
MainWin* FindOpenWindow(const std::string& name);
// The open windows' classes, comma-separated ("none" without any).
std::string OpenWindowNames();
// The map server accepted the map login, the loading window is closed and
// no battle runs.
bool MapEntered();

class ScriptedPlayer {
 public:
  enum class State { Running, Done, Failed };

  ScriptedPlayer(std::vector<PlayStep> steps, std::optional<std::string> until);
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // One frame's work (end of frame); Running until the last step (or the
  // `until` step) ended or a step failed.
  State Tick();
  State state() const { return state_; }
  // "road: 9 steps in 300 frames, 4.203 s" (the steps that ended).
  std::string Summary() const;

  // Takes a picture of the screen under the given name (the picture
  // steps); unset, those steps take none.
  std::function<void(const std::string&)> takePicture;

 private:
  // Whether the current step is done this frame; may inject input.
  bool Advance(PlayStep& step);
  bool AdvanceTap(const PlayStep& step, MainWin* window, const std::string& path);
  bool AdvanceJoystick(const PlayStep& step);
  bool AdvanceNpc(const PlayStep& step);
  bool AdvanceTapNpc(const PlayStep& step);
  // The finger's gesture on a screen point (down, a frame, up); the point
  // is asked for until it names a target.
  bool AdvanceTapAt(const std::function<std::optional<engine::Vector2>()>& target);
  void Begin();
  void End(bool ok);
  std::string Unanswered() const;
  void CountEvent(const std::string& name);

  std::vector<PlayStep> steps_;
  std::optional<std::string> until_;
  size_t index_ = 0;
  State state_ = State::Running;
  bool begun_ = false;
  // The gesture in progress: 0 before its first input.
  int phase_ = 0;
  double phaseUntil_ = 0;
  engine::Vector2 fingerAt_;
  engine::Vector3 startPosition_;  // the own actor's, when a walk began
  int64_t stepFrame_ = 0;
  double stepClock_ = 0;
  std::chrono::steady_clock::time_point stepWall_;
  int64_t firstFrame_ = -1;
  std::chrono::steady_clock::time_point firstWall_;
  size_t ended_ = 0;
  // Broadcasts of the script's events, and the count a waiting step started from.
  std::map<std::string, int> eventCounts_;
  Messenger::Listener listener_;
  int eventBaseline_ = 0;
  int nextEventBaseline_ = 0;
  // Accepted skill releases, and the count a skill step's tap started from.
  int releaseAnswers_ = 0;
  int releaseBaseline_ = 0;
  // Requests sent during the current step and the one before without a
  // packet of the same id back, in the order sent.
  struct Request {
    ClientType kind;
    uint32_t id;
    size_t step;  // the step that sent it
  };
  std::vector<Request> unanswered_;
  // The auto-path trip of the current step arrived.
  std::shared_ptr<bool> arrived_;
  std::string note_;  // printed with the step's line
  std::string lack_;  // what a waiting step still misses, for its time-out line
};

}  // namespace play
