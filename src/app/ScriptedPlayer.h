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
// the same id back, the open windows, the text of each message box on the
// screen and the last failed connect to a game, map or battle server during
// the step or the step before (its address and what went wrong); the run
// then fails. With `until` the run stops after
// that step.
//
// A drop (SetDrop, mirvale --drop LINK@STEP[:SECONDS]) marks the moment a
// server link is cut for the program that runs the fake servers: when the
// named step begins the player prints "drop LINK SECONDS at STEP" and waits
// for that program's line on standard input (it has closed the link and
// refuses it), and SECONDS of the run's clock later "restore LINK" the same
// way. The client itself is not told. After the drop a step's time-out does
// not run while the reconnect window or a tip answering the lost link is
// up (a player waits while the client says it is trying again), for at
// most kReconnectGrace seconds a step; a step that still times out ends the
// run "said so" when the client shows its answer to the loss (a message
// box, the login window, the reconnect window still up, or else such a tip
// shown after the drop: the game connect's waiting or failure, the
// login window's lost link, the review check's retry, the battle's connect
// failure; a tip of anything else is no answer), and as a failure
// otherwise. A tap whose target the reconnect window covered
// until the tap's window closed by itself (the game went on without it)
// ends with a note saying so, and so does a tap on that window in the steps
// right after it (the game went on without both; an event step among them
// counts what came as the window closed). A step marked "again STEP" whose
// window is not open goes back to STEP once the role has entered the game
// again since STEP began (the client's re-entry ends a talk, and the player
// starts it anew), or when it times out after the link came back since STEP
// began (what it waited for went out as the link went down); one marked
// "retry STEP" goes back on such a time-out only. A tap marked
// "ended-by-reentry" on a window the re-entry closed is left out. A tap on
// a button of the HUD's lower-right row that folded away meanwhile taps the
// row's switch first.
//
// Threads: main thread only.

#include <array>
#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlayScript.h"
#include "actors/ThirdCamera.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Text.h"
#include "net/MessengerListener.h"
#include "protocol/ClientType.h"

namespace engine {
class SceneObject;
}
namespace Net {
class NetClient;
}
class WindowManager;
class MainWin;

namespace play {

// The open window whose class ("WinLogin", or "Login" for it) or template
// is `name`; nullptr when none has finished loading.
MainWin* FindOpenWindow(const std::string& name);
// The open windows' classes, comma-separated ("none" without any), a
// window still loading or kept hidden marked so.
std::string OpenWindowNames();
// The map server accepted the map login, the loading window is closed and
// no battle runs.
bool MapEntered();
// What still moves on its own under `object` (a window's root): "" when
// nothing does, else the count of its slides, the tweens playing under it
// that end by themselves (a pulse looping for ever is not one) and the
// panels hidden until the next frame starts their slide in.
std::string SlidesUnder(const engine::SceneObject* object);
// A fingerprint of what `object` shows: the objects shown under it, their
// texts and their pictures (not where they stand, which the slides tell).
// It stays the same once the window's content has come: rows built from an
// answer, icons loaded, texts filled.
uint64_t ContentOf(const engine::SceneObject* object);
// The own actor is walking (a stick's walk, an auto-path trip): a picture
// taken now would catch the map and its name plates mid-way.
bool OwnActorWalking();
// What moves or goes by itself anywhere on the screen ("" when nothing
// does): slides under each open window and message box, of the tips and on
// the layer of the reward panels, a loudspeaker line, and photo mode's
// joystick while it fades out. A picture of
// one window waits for them too, since they are in it (the HUD's banner
// over the photo window).
std::string SlidesOnScreen();
// Red points are checked in a batch a second after the event that asked, so
// a picture taken before the batch would show the marks as they were: ""
// once the batch pending when a picture first looked (`awaited`, -1 before
// that; set here) has run, or when none was pending; else what it waits for.
// Later batches are not waited for (a window whose answers keep coming keeps
// queuing them).
std::string RedPointsUnchecked(int64_t& awaited);
// While one lives, the screen shows what a picture of it shows: what pulses
// for ever is at a fixed point of its cycle, so that the picture does not
// depend on the moment it is taken (the run's clock may be the real one).
// Every tween looping for ever is at the start of its loop (a chest's shake
// at rest, a bobbing arrow at its place) and the reward windows' pulsing
// "tap to close" hint at its full strength; and what eases to rest within a
// dead band, so stops a hair elsewhere each run, is on its rest point: the
// follow camera on its goal (and with it what the world canvas shows over
// the map). When it goes, all is back as it was; nothing advances and no
// callback runs.
class PicturePose {
 public:
  PicturePose();
  ~PicturePose();
  PicturePose(const PicturePose&) = delete;
  PicturePose& operator=(const PicturePose&) = delete;

 private:
  engine::DOTween::EndlessAtLoopStart tweens_;
  std::vector<std::pair<engine::Ref<engine::Text>, float>> hints_;  // a hint and its alpha before
  std::optional<ThirdCamera::Pose> camera_;                          // the camera's pose before
};

// After an answer to its request a picture waits until what its window
// shows has stayed the same this long (seconds of the run's clock): a window
// that builds its rows a moment after the answer (a routine polling for it)
// is pictured with them.
inline constexpr double kStillSeconds = 0.25;

// A server link cut at a step (mirvale --drop).
struct PlayDrop {
  std::string link;  // game, map, battle or web
  std::string step;
  double seconds = 0;  // of refused connections after the cut
  // "game@skill0:8"; throws std::invalid_argument for a malformed one.
  static PlayDrop Parse(const std::string& text);
};

class ScriptedPlayer {
 public:
  enum class State { Running, Done, Failed, SaidSo };
  static constexpr double kReconnectGrace = 60;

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
  // steps); unset, those steps take none. A picture step waits until the
  // screen has settled: no slide running under an open window or of the
  // tips, no picture still loading, the own actor standing, no request of
  // the step (or the step before) without its answer, and after an answer
  // the screen unchanged for kStillSeconds. One that does not settle times
  // out as any step does, saying what still moved.
  std::function<void(const std::string&)> takePicture;
  // While it says so (a window's picture is still to be taken), the next
  // step does not begin: what the road does next must not reach into the
  // picture.
  std::function<bool()> holdBeforeStep;

  // The requests sent since frame `frame` that got no packet of the same id
  // back, as a time-out line names them; "" when there are none.
  std::string UnansweredSince(int64_t frame) const;
  // The run's clock when the latest answer to a request sent since frame
  // `frame` came; none when none did.
  std::optional<double> LastAnswerSince(int64_t frame) const;

  // Cuts a link at a step (the class comment); the step must be in the script.
  void SetDrop(PlayDrop drop);
  // What the client answered the drop with, once the run ended "said so".
  const std::string& answer() const { return answer_; }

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
  // Prints `line` and waits (real time, bounded) for the fake servers'
  // program to say it acted.
  void Announce(const std::string& line);
  // The client's answer to the drop on the screen now, "" when none.
  std::string AnswerShown() const;
  // After the cut of a server link: waits (real time, bounded) until the
  // link's session has seen its end and queued it for the next frame.
  void AwaitCutSeen();
  // Notes the newest tip shown after the drop that answers a lost link.
  void NoteTips();
  // Notes a failed connect of the game, map or battle client.
  void NoteConnectErrors();
  // "; box "…"" for each message box on the screen, and the last failed
  // connect of the step or the step before; "" when there is neither.
  std::string ShownTrouble() const;

  std::vector<PlayStep> steps_;
  std::optional<std::string> until_;
  size_t index_ = 0;
  State state_ = State::Running;
  bool begun_ = false;
  // The gesture in progress: 0 before its first input.
  int phase_ = 0;
  double phaseUntil_ = 0;
  engine::Vector2 fingerAt_;
  // Where the tap's target stood last frame: a finger waits until a sliding
  // target has come to rest.
  std::optional<engine::Vector2> targetWas_;
  engine::Vector3 startPosition_;  // the own actor's, when a walk began
  int64_t stepFrame_ = 0;
  int64_t stepBeforeFrame_ = 0;  // the frame the step before began in
  double stepClock_ = 0;
  std::chrono::steady_clock::time_point stepWall_;
  int64_t firstFrame_ = -1;
  std::chrono::steady_clock::time_point firstWall_;
  size_t ended_ = 0;
  // Broadcasts of the script's events, and the count a waiting step started from.
  std::map<std::string, int> eventCounts_;
  MessengerListener listener_;
  int eventBaseline_ = 0;
  int nextEventBaseline_ = 0;
  // Accepted skill releases, and the count a skill step's tap started from.
  // Reward props: on the screen at the last tick, dropped since the start,
  // and the count a reward step starts from (the last finish step's start,
  // or the step before's).
  int propsOnScreen_ = 0;
  int propsDropped_ = 0;
  int propsBaseline_ = 0;
  bool propsFromFinish_ = false;
  // What the screen showed while a picture step waits, and since when.
  uint64_t screenContent_ = 0;
  double screenStillSince_ = 0;
  int64_t pictureRedPass_ = -1;  // the red-point batch a picture step waits for
  int releaseAnswers_ = 0;
  int releaseBaseline_ = 0;
  // Requests sent during the current step and the one before without a
  // packet of the same id back, in the order sent.
  struct Request {
    ClientType kind;
    uint32_t id;
    size_t step;    // the step that sent it
    int64_t frame;  // and the frame
  };
  static std::string Describe(const std::vector<Request>& requests);
  std::vector<Request> unanswered_;
  // The latest answers: the frame their request was sent in, and the run's
  // clock when they came.
  struct Answer {
    int64_t sentFrame;
    double clock;
  };
  std::vector<Answer> answers_;
  // The auto-path trip of the current step arrived.
  std::shared_ptr<bool> arrived_;
  std::string note_;  // printed with the step's line
  std::string lack_;  // what a waiting step still misses, for its time-out line
  std::optional<PlayDrop> drop_;
  bool dropped_ = false, restored_ = false;
  double dropClock_ = 0;
  bool loginOpenAtDrop_ = false;
  // By id: a box opened later in the storage of one closed since would
  // pass for it.
  std::vector<uint64_t> boxesAtDrop_;
  double graceUsed_ = 0;   // of the current step, under the reconnect window
  bool coveredByReconnect_ = false;  // the tap's target was under it
  // The windows that closed by themselves while the reconnect window covered
  // a tap on them, and the event counts and dropped props as that tap's step
  // began: the game went on without the player. Kept while the steps after
  // it are such taps left out or events (what they wait for came with it).
  struct Counts {
    std::map<std::string, int> events;
    int props = 0;
  };
  std::set<std::string> closedUnderReconnect_;
  std::optional<Counts> countsBeforeClosed_;
  Counts countsAtStepBegin_;
  std::set<uint64_t> windowsTapped_;  // by their objects' ids
  int reconnectPress_ = 0;  // the step's touch on it: 0 none, 1 the finger down, 2 made
  std::optional<engine::Vector2> coveredAt_;  // the covered middle of the tap's target
  bool unfoldingRow_ = false;        // a tap on the HUD's row unfolds it first
  // The role's entries into the game ("UserOnEnterGame"), the count when
  // each step last began, and the count when each tapped or awaited window
  // was last seen open.
  int entries_ = 0;
  std::vector<int> entriesAtBegin_;
  std::vector<int> entriesAtEnd_;  // -1 for a step not ended yet
  bool wentBack_ = false;
  std::optional<size_t> jumpAfterVia_;  // the step to go back to once the via step ended
  // The frames the player waits after going back before the step begins.
  static constexpr int kSettleFrames = 15;
  int settleFrames_ = 0;
  std::map<std::string, int> entriesWhenOpen_;
  // The cut link's comebacks: its restore and each entry of the role.
  int comebacks_ = 0;
  std::vector<int> comebacksAtBegin_;
  // Goes back to the step's `again` step; true when it did. While the step
  // waits: its window is not open and the role entered the game again since
  // that step began. Once it timed out: the link came back since then.
  bool GoBackAfterReEntry(const PlayStep& step, bool timedOut);
  double lastClock_ = 0;   // the run's clock at the last tick
  std::string answer_;
  std::string lastTip_;  // the newest text of a tip answering the lost link, after the drop
  // Per client kind: the client last looked at and its failed connects then.
  struct ClientSeen {
    std::weak_ptr<Net::NetClient> client;
    int32_t failures = 0;
  };
  std::array<ClientSeen, 3> clientsSeen_;
  std::string lastConnectError_;  // "the game server 127.0.0.1:9100: Connection refused"
  size_t lastConnectErrorStep_ = 0;
};

}  // namespace play
