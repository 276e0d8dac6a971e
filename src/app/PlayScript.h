#pragma once
// The steps of a scripted run (mirvale --play FILE), read from a text file.
//
// One step a line: its name, a verb and the verb's arguments, separated by
// blanks; "timeout S" at the end gives the step S seconds (of the run's
// clock) instead of the verb's default. Blank lines and lines starting with
// '#' are skipped.
//
//   NAME window WINDOW            a window (class "WinLogin" or template
//                                 "Login") has opened
//   NAME event EVENT              the event EVENT (one without arguments)
//                                 was broadcast since the step before began
//   NAME map                      the map server accepted the map login,
//                                 the loading window has closed and no
//                                 battle runs
//   NAME city ID                  the map scene's current city (the one the
//                                 mini map decided the own actor is in) is
//                                 ID
//   NAME plates                   the map shows its name plates: the plate
//                                 window is open, its groups are shown and
//                                 the own actor's plate is on the screen
//   NAME tap WINDOW PATH          a finger taps the object at PATH inside the
//                                 open window WINDOW, once it is the topmost
//                                 thing under the finger (at its middle, or
//                                 where it shows towards its edges when
//                                 something covers the middle) and its
//                                 button, if any, takes presses; WINDOW
//                                 "MessageBox" names the newest message box
//   NAME joystick DIR SECONDS     a finger holds the joystick towards DIR
//                                 (up, down, left, right, up-left, up-right,
//                                 down-left, down-right, or degrees counter-
//                                 clockwise from right) for SECONDS, and
//                                 the actor has stopped after the release
//   NAME tapnpc ID                a finger taps the NPC of table id ID on the
//                                 screen (through the main camera), at a
//                                 point of its body where it is the topmost
//                                 thing under the finger
//   NAME npc ID                   the own actor auto-paths to the NPC of table
//                                 id ID on the map and arrives
//   NAME skill SLOT               a finger taps the battle window's skill card
//                                 SLOT (0 to 3) once the card is filled and
//                                 has moved in to its slot, and the battle
//                                 server accepted the release
//   NAME finish won|lost          the battle ended ("BattleFinishNotify")
//                                 with that outcome since the step before
//                                 began
//   NAME reward COUNT             COUNT reward props dropped beside the own
//                                 actor on the map since the last finish
//                                 step began (without one, the step before
//                                 the reward), and all flew to it
//   NAME idle SECONDS             nothing is touched for SECONDS
//   NAME pets COUNT               the open pet window shows COUNT pets in
//                                 its line-up
//   NAME items COUNT              the open bag window (WinNewBag) shows COUNT
//                                 cells that hold an item (its empty cells
//                                 are not counted)
//   NAME row                      the HUD's lower-right row is out and
//                                 still: when it has folded away (it does
//                                 after 3 s without a touch), a finger
//                                 taps its switch button, again if a tap
//                                 was lost
//   NAME online                   the game link has been up for 0.5 s: a
//                                 dropped game link is back and the role
//                                 has entered again, so what follows is not
//                                 cut short by the re-entry (up to 20 s)
//   NAME picture                  the screen, as a picture named after the
//                                 step, once it has settled: no slide
//                                 running, the own actor standing, the
//                                 answers to the requests of this step and
//                                 the one before come and the screen still
//                                 a moment after them (with --snapshots;
//                                 otherwise nothing)
//   NAME sdk MESSAGE              the store channel's SDK sends MESSAGE
//                                 (result "0|{}") to the client, as it does
//                                 when the player works the SDK's own menu:
//                                 ChangeUserCallback, the account switched
//
// Two endings say what the player does after a cut link (mirvale --drop)
// once the client has logged the role in again, which ends a talk and a
// walk under way:
//
//   ... again STEP                (a tap, a tap on an NPC, a window or an
//                                 event) the player
//                                 goes back to the earlier step STEP when the
//                                 step's window is not open and the role
//                                 entered the game again since STEP began
//                                 (the errand those steps play, the walk to
//                                 a talk or the talk before its hand-in,
//                                 starts anew), or when the step times out
//                                 and the cut link came back since STEP began
//                                 (what it waited for went out as the link
//                                 went down); an event step on the way back
//                                 that ended since the role's latest entry is
//                                 not waited for again
//   ... again STEP via STEP2      the same, playing STEP2 (a later step that
//                                 closes the window the errand runs in, so
//                                 that its opening asks anew) on the way
//   ... retry STEP                (a tap, a window or an event) the player
//                                 goes back to the earlier step STEP only when
//                                 the step times out and the cut link came
//                                 back since STEP began (a tap made while the
//                                 link was down did nothing the game kept),
//                                 not at the role's entry: what the step waits
//                                 for may still come
//   ... ended-by-reentry          a tap on a window that was open before the
//                                 role entered again and is closed now is not
//                                 made: what it showed (a talk's last line)
//                                 ended with the re-entry
//
// Names are unique within a script. Waiting verbs time out after 10 s, the
// gestures after 10 s of waiting for their target, the auto-path after 30 s.

#include <istream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct PlayStep {
  enum class Verb { Window, Event, Map, City, Plates, Tap, TapNpc, Joystick, Npc, Skill, Idle, Pets, Items, Chat, Sdk, Finish, Reward, Row, Online, Picture };

  std::string name;
  Verb verb = Verb::Idle;
  int line = 0;
  // The window, event, window of a tap or SDK message.
  std::string target;
  // The object inside the window a tap names.
  std::string path;
  // The joystick's direction (unit length, x right, y up).
  engine::Vector2 direction;
  // The hold of the joystick or the idle time.
  double seconds = 0;
  int64_t id = 0;    // the NPC's table id, the city's id
  int slot = 0;      // the skill card
  int count = 0;     // the pets a pet window shows, the items a bag shows
  double timeout = 10;
  // After a cut: the earlier step to go back to once the role entered the
  // game again since it began ("" for none), and whether a tap on a window
  // the re-entry closed is left out.
  std::string again;
  std::string againVia;  // a step played first on the way back ("" for none)
  bool retryOnly = false;  // goes back only on a time-out, not at the role's entry
  bool endedByReEntry = false;

  // What the step waits for or does, as its time-out message names it
  // ("window WinBattle", "tap Login/btnLogin").
  std::string Describe() const;
};

// The steps of `text`; throws std::invalid_argument("FILE:LINE: reason") for a
// line that does not read as a step. `file` only names the source.
std::vector<PlayStep> ParsePlayScript(std::istream& text, const std::string& file);
