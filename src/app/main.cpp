// The client executable: sets up the platform from the command line, opens
// the launcher scene of the package and runs frames until it is asked to
// quit (Ctrl-C, an application quit request, --frames N, or the window named
// by --until-window opening). The package folder defaults to the sample
// package the build packs (<build>/package), the persistent folder to
// <build>/persistent; --package and --persistent choose others.
//
// --help prints the options (kOptions below) and the exit codes. A command
// line with an unknown option, a stray word, a switch given a value, an
// option without its value, a package folder that does not exist, a play
// script that does not read or an --until naming no step is refused with
// exit code 2 before anything starts, and before the pictures folder of
// --snapshots is emptied.
//
//   --until-window NAME   quit once a window whose class ("WinLogin") or
//                         template ("Login") is NAME is open; the exit code
//                         is then 0, and 3 when the run ended without it.
//   --snapshots DIR       pictures of the screen as PNG files: DIR/NNN-<window>.png
//                         when a window finishes opening (once it has started,
//                         its content has come and nothing slides; see
//                         WindowSnapshots below), and DIR/NNN-last.png
//                         when the run stops (earlier pictures there are
//                         replaced once the command line is accepted;
//                         --until-window then quits after the awaited
//                         window's picture). Pictures are the
//                         screen's size: --screen WxH, 1280x720 when not given.
//   --screen-check FILE   with --snapshots: the screen check's findings on
//                         the windows each picture shows, written to FILE
//                         (replaced; WriteScreenFindings below)
//   --game-log            keep the game's own log on (the launcher turns it
//                         off, as shipped builds have it; the sandbox run
//                         wants to see the update check and the server list).
//   --install-dir DIR     the folder of downloaded packages
//   --files-dir DIR       the app's internal files folder (where the boot
//                         library keeps the native libraries in use)
//   --press-ok            press OK on each message box once it is shown (a
//                         sandbox run has no player to confirm a download),
//                         with --snapshots once it has been pictured
//   --press-login         press the login window's login button once the
//                         window shows a server and takes presses
//   --until-event NAME    quit once the event NAME is broadcast (for
//                         instance UserOnEnterGame: a role entered the
//                         game); exit code 0, and 3 when the run ended
//                         without it. The role's name is printed with the
//                         time ("reached UserOnEnterGame after 45 frames,
//                         1.478 s, role 沙盒训练家").
//   --until-map           quit once the map server accepted the map login
//                         and the loading window has closed; exit code 0,
//                         and 3 when the run ended without it. The frames
//                         and wall time from the game server's map entry
//                         to the closed loading window are printed ("map
//                         sample_world entered after 22 frames, 0.770 s
//                         from Map_Enter").
//   --play FILE           play the steps of FILE (a play script; the README's
//                         run section describes its lines): each step prints
//                         a line when it ends ("step login: 21 frames,
//                         0.700 s"), the run stops after the last one (exit
//                         code 0) or when a step timed out or a window's
//                         picture never came to rest (exit code 4,
//                         with what it waited for, the requests left
//                         unanswered, the open windows and boxes and the
//                         last failed connect); the total is
//                         printed at the end ("play: 43 of 43 steps in 572
//                         frames, 19.133 s").
//   --until STEP          with --play: stop after the step named STEP
//   --drop LINK@STEP[:S]  with --play: when STEP begins, print "drop LINK S
//                         at STEP" and wait for a line on standard input
//                         (the program running the fake servers has cut
//                         LINK, one of game, map, battle, web, and refuses
//                         it), S seconds later "restore LINK" likewise; a
//                         step that then does not end while the client
//                         shows its answer (a box, the login again) ends
//                         the run "said so" (exit code 5)
//   --stepped             run on a stepped clock: each frame advances the
//                         game's clock by 1/fps whatever the wall time, and
//                         the servers' answers land on the frame after the
//                         one that asked (each frame first waits until the
//                         network is quiet and every HTTP transfer ended)
//   --seed N              every random generator made without a seed of its
//                         own takes N (with --stepped, 1 when not given): two
//                         runs then draw the same loading tip, whatever the
//                         clock; without it each run draws anew
//   --frame-cpu           at the end, the main thread's CPU time per frame:
//                         "frame cpu: 620 frames, average 0.461 ms, busiest
//                         6.567 ms (frame 4)" (waits between frames and
//                         the pictures of --snapshots are not counted)
//
// A restart the game asks for (after an update that brought native code)
// ends the run with exit code 75; scripts/run starts the client again.
//
// Log lines go to stderr with the frame they were written in ("f12 ...").
// At the end the open windows are printed, one per line ("window WinLogin
// commonui/Login"), and the time and frames from launch to the awaited
// window ("reached Login after 27 frames, 0.868 s").

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <stdexcept>
#include <fstream>
#include <string>
#include <string_view>

#include <time.h>

#include "boot/login/WinLogin.h"
#include "app/AppRegistration.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/update/UILoading.h"
#include "engine/assets/AssetBundle.h"
#include "engine/tween/DOTween.h"
#include "boot/update/Updater.h"
#include "engine/android/DefaultAndroidBridge.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/Allocator.h"
#include "engine/platform/Application.h"
#include "engine/system/Random.h"
#include "engine/web/WebRequest.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/render/picture/PictureRenderer.h"
#include "engine/render/picture/ScreenCheck.h"
#include "engine/render/picture/ScreenSnapshots.h"
#include "engine/ui/Button.h"
#include "model/Pet.h"
#include "model/User.h"
#include "world/MapTravel.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "ui/pointer/RenderTexturePhysicsRaycaster.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/GraphicSettings.h"
#include "tables/MapTables.h"
#include "protocol/battle/Battle.h"
#include "world/MapSceneManager.h"
#include "net/NetClock.h"
#include "net/NetSettle.h"
#include "PlayScript.h"
#include "ScriptedPlayer.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

constexpr int kNotReached = 3;
constexpr int kStepFailed = 4;
constexpr int kSaidSo = 5;
constexpr int kRestart = 75;

// Presses OK on the oldest message box not pressed yet, once `ready` says
// it may be.
void PressOk(std::vector<uint64_t>& pressed, const std::function<bool(const MessageBox*)>& ready) {
  WindowManager* manager = WindowManager::Instance().get();
  engine::SceneObject* top = manager ? manager->TopUI.get() : nullptr;
  for (int i = 0; top && i < top->childCount(); ++i) {
    engine::SceneObject* child = top->GetChild(i);
    auto* box = child->isBeingDestroyed() ? nullptr : child->GetComponent<MessageBox>();
    if (!box || std::find(pressed.begin(), pressed.end(), box->id().value()) != pressed.end()) continue;
    if (child->activeInHierarchy() && !ready(box)) return;
    pressed.push_back(box->id().value());
    engine::Log::Info("mirvale: OK pressed on \"" + box->message() + "\"");
    box->OnClickOK();
    return;
  }
}

// Presses login once the login window shows a server and takes presses;
// true once pressed.
bool PressLogin() {
  WinLogin* login = WinLogin::Instance.get();
  Main* main = Main::Existing();
  engine::Button* button = login ? login->clickBtn.get() : nullptr;
  if (!button || !button->interactable() || !main || !main->serverInfo()) return false;
  engine::Log::Info("mirvale: pressing login");
  button->onClick.Invoke();
  return true;
}

// The run's log: each line with the frame it was written in.
class FrameStampSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, std::string_view text) override {
    std::string line = "f" + std::to_string(engine::Time::frameCount()) + " ";
    line.append(text);
    inner_.Write(level, line);
  }

 private:
  engine::StderrSink inner_;
};

// Pictures of windows that finished opening: a window is listed the frame
// its object appears and has run its Start (and laid itself out) by the end
// of the next one. It is pictured once its content has come and it is at
// rest, so that the picture is the same however fast the frames ran:
// - its pictures have loaded (no asset load pending, or after kLoadFrames
//   at most; a window listed before one whose template still loads does not
//   wait for that load, since the newer window would be in its picture: the
//   notices open over the update window so);
// - it shows something: a window that keeps its parts hidden until an
//   answer comes (the battle window until the battle's start) waits for
//   them. One that shows nothing within kContentFrames (an empty shell, a
//   bar hidden in this build) leaves no picture: it would only show the
//   windows around it under its name. The log says so;
// - no slide runs on the screen: no tween that ends by itself (a slide in,
//   a model's entrance, cells moving to their places) under it, under the
//   windows around it (the HUD's banner growing over it), of the tips or of
//   the reward panels, nor a panel kept hidden for the frame before its
//   slide in (a window whose backdrop is up already would pass for done);
//   a pulse looping for ever does not hold it. Nor does
//   the own actor walk behind it (the map would be caught mid-way);
// - every request sent since its record appeared (its opener may ask before
//   the window has loaded) has had its answer, and what it shows has stayed
//   the same for play::kStillSeconds since the latest answer (with a play
//   script, whose player keeps the ledger): a window filled from the
//   server's answer, even a moment after it, is pictured filled.
// The play script's next step waits while a picture is pending, so that
// what the road does next is not in it. A window that does not come to rest
// within kSettleSeconds of the run's
// clock fails the run with a line saying what still moved. One that opened
// under the loading window (the map's HUD) waits until the loading window
// has closed. A message box (an NPC's challenge, a question) counts as a
// window named "MessageBox". True while a picture is pending.
struct WindowSnapshots {
  static constexpr int kLoadFrames = 30;
  static constexpr int kContentFrames = 60;
  static constexpr double kSettleSeconds = 10;
  // A window not pictured yet: frames waited since it was uncovered, the
  // frame and the run's clock then, the frame its pictures had loaded in
  // (0: not yet), and frames since it also showed something.
  struct Wait {
    int frames = 0;
    int64_t seenAt = 0;
    double since = 0;
    int64_t loadedAt = 0;
    int ready = 0;
    uint64_t content = 0;     // what it showed (play::ContentOf)
    double stillSince = 0;    // and since when
    int64_t redPass = -1;     // the red-point batch it waits for (play::RedPointsUnchecked)
  };
  // Windows and boxes by their object's id, never by address: a window that
  // closes and one that opens in the same frame may take the same storage,
  // and the new one would pass for the old (never pictured, or pictured by
  // the old one's wait), depending on how the heap happened to lie.
  std::set<uint64_t> seen;         // open at the end of the last frame
  std::map<uint64_t, Wait> pending;
  // The frame each window's record appeared in: its opener may ask the
  // server for its content before the window's object has loaded. Held by
  // a weak reference, so that a record closed this frame is not taken for a
  // new one made in its storage.
  struct Listing {
    std::weak_ptr<const WindowManager::WindowInfo> record;
    std::string type;
    int64_t frame = 0;
  };
  std::vector<Listing> recorded;
  // The requests sent since a frame still without their answers ("" when
  // none); unset, answers are not waited for.
  std::function<std::string(int64_t)> unansweredSince;
  // The run's clock at the latest answer to a request sent since a frame.
  std::function<std::optional<double>(int64_t)> lastAnswerSince;
  // Set once a window did not settle: the line that says so.
  std::string unsettled;

  bool Step(const std::function<void(const std::string&)>& take) {
    std::set<uint64_t> now;
    std::map<uint64_t, Wait> waiting;
    const bool loading = engine::AssetBundle::PendingOperations() != 0;
    const int64_t frame = engine::Time::frameCount();
    const double clock = engine::Time::realtimeSinceStartup();
    // The records before the last one whose window is still loading.
    WindowManager* manager = WindowManager::Instance().get();
    size_t opening = 0;
    for (size_t i = 0; manager && i < manager->_winInfoList.size(); ++i)
      if (manager->_winInfoList[i] && !manager->_winInfoList[i]->Win()) opening = i;
    bool covered = false;
    std::vector<Listing> records;
    for (size_t i = 0; manager && i < manager->_winInfoList.size(); ++i)
      if (const std::shared_ptr<WindowManager::WindowInfo>& info = manager->_winInfoList[i]) {
        const auto it = std::find_if(recorded.begin(), recorded.end(), [&](const Listing& listing) {
          return listing.record.lock() == info && listing.type == info->Type();
        });
        records.push_back({info, info->Type(), it != recorded.end() ? it->frame : frame});
      }
    recorded = std::move(records);
    const auto listedAt = [&](const WindowManager::WindowInfo* info) {
      for (const Listing& listing : recorded)
        if (listing.record.lock().get() == info) return listing.frame;
      return frame;
    };
    int64_t asked = frame;  // the frame the visited window's record appeared in
    const auto fresh = [&] { return Wait{0, asked, clock, 0, 0, 0, clock, -1}; };
    const auto visit = [&](const engine::Component* window, const std::string& name, bool isLoadingWindow) {
      const uint64_t shown = window->id().value();
      now.insert(shown);
      const auto it = pending.find(shown);
      if (it == pending.end()) {
        if (!seen.contains(shown)) waiting[shown] = fresh();
        return;
      }
      if (UILoading::isShow && !isLoadingWindow) {
        waiting[shown] = fresh();
        return;
      }
      Wait wait = it->second;
      ++wait.frames;
      const engine::SceneObject* object = window->gameObject();
      const bool loaded = !loading || wait.frames >= kLoadFrames || covered;
      if (loaded && wait.loadedAt == 0) wait.loadedAt = frame;
      if (loaded && engine::PictureRenderer::ShowsAnything(*object)) {
        ++wait.ready;
      } else if (wait.ready == 0 && wait.frames >= kContentFrames) {
        engine::Log::Info("mirvale: no picture of " + name + ": it showed nothing");
        return;
      }
      std::string moving = wait.ready > 0 ? play::SlidesOnScreen() : "nothing shown yet";
      if (wait.ready > 0)
        if (const std::string marks = play::RedPointsUnchecked(wait.redPass); !marks.empty())
          moving += (moving.empty() ? "" : ", ") + marks;
      if (play::OwnActorWalking()) moving += moving.empty() ? "the own actor walking" : ", the own actor walking";
      if (const uint64_t content = play::ContentOf(object); content != wait.content || wait.ready <= 1) {
        wait.content = content;
        wait.stillSince = clock;
      }
      if (const auto answered = lastAnswerSince ? lastAnswerSince(wait.seenAt) : std::nullopt;
          answered && clock - std::max(*answered, wait.stillSince) < play::kStillSeconds)
        moving += moving.empty() ? "still filling from an answer" : ", still filling from an answer";
      if (const std::string asked = unansweredSince ? unansweredSince(wait.seenAt) : std::string(); !asked.empty())
        moving += (moving.empty() ? "unanswered: " : "; unanswered: ") + asked;
      if (moving.empty()) {
        take(name);
        return;
      }
      if (clock - wait.since > kSettleSeconds && unsettled.empty()) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", kSettleSeconds);
        unsettled = "picture of " + name + ": the window did not settle within " + seconds + " s (" + moving +
                    "); open windows: " + play::OpenWindowNames();
      }
      waiting[shown] = wait;
    };
    if (manager) {
      for (size_t i = 0; i < manager->_winInfoList.size(); ++i) {
        const auto& info = manager->_winInfoList[i];
        covered = i < opening;
        asked = info ? listedAt(info.get()) : frame;
        if (info && info->Win()) visit(info->Win(), info->Type(), info->Win()->GetComponent<UILoading>() != nullptr);
      }
      covered = false;
      asked = frame;
      engine::SceneObject* top = manager->TopUI.get();
      for (int i = 0; top && i < top->childCount(); ++i) {
        engine::SceneObject* child = top->GetChild(i);
        if (!child->isBeingDestroyed() && child->activeInHierarchy())
          if (const MessageBox* box = child->GetComponent<MessageBox>()) visit(box, "MessageBox", false);
      }
    }
    seen = std::move(now);
    pending = std::move(waiting);
    return !pending.empty();
  }
};

// The main thread's CPU time between the ends of consecutive frames.
struct FrameCpu {
  double last = Now();
  double total = 0;
  double busiest = 0;
  int64_t busiestFrame = 0;
  int64_t frames = 0;

  static double Now() {
    timespec at{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
    return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) * 1e-9;
  }
  // What ran since `since` (a picture of the screen) is not frame time.
  void Leave(double since) { last += Now() - since; }
  void EndOfFrame() {
    const double now = Now(), spent = now - last;
    last = now;
    total += spent;
    ++frames;
    if (spent > busiest) {
      busiest = spent;
      busiestFrame = engine::Time::frameCount();
    }
  }
  void Print() const {
    std::printf("frame cpu: %lld frames, average %.3f ms, busiest %.3f ms (frame %lld)\n",
                static_cast<long long>(frames), frames ? total * 1000 / static_cast<double>(frames) : 0.0,
                busiest * 1000, static_cast<long long>(busiestFrame));
  }
};

// The options the executable takes: its name, the value it needs (none for a
// switch) and what it does, as the usage lists them.
struct OptionInfo {
  const char* name;
  const char* value;
  const char* help;
};
constexpr OptionInfo kOptions[] = {
    {"package", "DIR", "the package folder (the package this build packs when not given)"},
    {"persistent", "DIR", "the persistent folder (<build>/persistent when not given)"},
    {"cache", "DIR", "the temporary cache folder"},
    {"install-dir", "DIR", "the folder of downloaded packages"},
    {"files-dir", "DIR", "the app's internal files folder (the native libraries in use)"},
    {"update-url", "URL", "the update server"},
    {"gm-url", "URL", "the web back-end"},
    {"frames", "N", "quit after N frames"},
    {"fps", "N", "the frame rate (30 when not given)"},
    {"screen", "WxH", "the screen size in pixels (1280x720 when not given)"},
    {"language", "NAME", "the system language, by name (ChineseTraditional) or number"},
    {"device-id", "ID", "the device's identifier"},
    {"time-zone", "TZ", "the time zone (Asia/Shanghai, UTC, +08:00)"},
    {"game-log", nullptr, "keep the game's own log on"},
    {"snapshots", "DIR", "pictures of the screen as PNG files in DIR (those of the run before are replaced)"},
    {"screen-check", "FILE",
     "with --snapshots: the screen check's findings on the windows of each picture, written to FILE"},
    {"press-ok", nullptr, "press OK on each message box once it is shown (and pictured)"},
    {"press-login", nullptr, "press login once the login window shows a server"},
    {"until-window", "NAME", "quit once the window NAME (class WinLogin or template Login) is open"},
    {"until-event", "NAME", "quit once the event NAME is broadcast (UserOnEnterGame)"},
    {"until-map", nullptr, "quit once the map login is accepted and the loading window closed"},
    {"play", "FILE", "play the steps of the play script FILE"},
    {"until", "STEP", "with --play: stop after the step named STEP"},
    {"drop", "LINK@STEP[:S]",
     "with --play: say when STEP begins that the fake servers cut LINK (game, map, battle, web) and refuse it for S "
     "seconds, and wait for their line on standard input"},
    {"stepped", nullptr, "run on a stepped clock (1/fps of game time a frame)"},
    {"sandbox-rest", "PORT",
     "with --stepped: before each frame takes in what came, ask the sandbox's rest port PORT (loopback) whether its "
     "servers are at rest"},
    {"seed", "N", "random draws from the seed N (a whole number), so two runs draw the same (1 with --stepped)"},
    {"frame-cpu", nullptr, "print the main thread's CPU time per frame at the end"},
    {"help", nullptr, "print this help and exit"},
};

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: mirvale [OPTION]...\n");
  for (const OptionInfo& option : kOptions) {
    const std::string word = std::string("--") + option.name + (option.value ? std::string(" ") + option.value : "");
    std::fprintf(out, "  %-20s %s\n", word.c_str(), option.help);
  }
  std::fprintf(out,
               "exit codes:\n"
               "  0   the run ended as asked\n"
               "  1   the start stopped (the log says why: a package that does not start, a damaged or missing bundle)\n"
               "  2   the command line or the play script was refused; nothing started\n"
               "  3   the window, event or map awaited was not reached, or the run ended before the play script\n"
               "  4   a play step timed out, or a window's picture never came to rest\n"
               "  5   with --drop: a play step did not end, and the client showed its answer to the cut link\n"
               "  75  the game asked for a restart (scripts/run starts it again)\n");
}

// The command line checked against the options above: an unknown option, a
// word that belongs to no option, a switch given a value or an option
// without its value is refused (std::invalid_argument), as is a malformed
// value of an option the platform reads.
engine::LaunchOptions ParseCommandLine(int argc, char** argv) {
  const auto find = [](std::string_view name) -> const OptionInfo* {
    for (const OptionInfo& option : kOptions)
      if (name == option.name) return &option;
    return nullptr;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.size() <= 2 || !arg.starts_with("--")) continue;
    std::string_view name = arg.substr(2);
    name = name.substr(0, name.find('='));
    if (!find(name)) throw std::invalid_argument("unknown option --" + std::string(name));
  }
  engine::LaunchOptions options = engine::LaunchOptions::Parse(argc, argv);
  if (!options.positional().empty())
    throw std::invalid_argument("unexpected argument \"" + options.positional().front() + "\"");
  for (const OptionInfo& option : kOptions) {
    const std::optional<std::string> value = options.Get(option.name);
    if (!value) continue;
    if (!option.value && !value->empty())
      throw std::invalid_argument("option --" + std::string(option.name) + " takes no value (\"" + *value + "\")");
    if (option.value && value->empty())
      throw std::invalid_argument("option --" + std::string(option.name) + " needs a value");
  }
  return options;
}

// The screen check's findings on every window a picture shows (the
// window manager's open windows, then the message boxes), a line each:
// "<picture file> | <window> | <kind> | <object path> | <object over it> |
// <what shows>".
void WriteScreenFindings(std::ostream& out, const std::filesystem::path& picture) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  const auto check = [&](const engine::SceneObject& window, const std::string& name) {
    if (!window.activeInHierarchy() || window.isBeingDestroyed()) return;
    for (const engine::ScreenFinding& finding : engine::ScreenCheck::Check(window)) {
      std::string detail = finding.detail;
      std::replace(detail.begin(), detail.end(), '|', '/');
      std::replace(detail.begin(), detail.end(), '\n', ' ');
      out << picture.filename().string() << " | " << name << " | " << engine::ScreenCheck::KindName(finding.kind)
          << " | " << finding.path << " | " << finding.other << " | " << detail << "\n";
    }
  };
  for (const auto& info : manager->_winInfoList)
    if (info && info->Win()) check(*info->Win()->gameObject(), info->Type());
  engine::SceneObject* top = manager->TopUI.get();
  for (int i = 0; top && i < top->childCount(); ++i)
    if (engine::SceneObject* child = top->GetChild(i); child->GetComponent<MessageBox>()) check(*child, "MessageBox");
  out.flush();
}

void PrintOpenWindows() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) {
    std::printf("no window manager\n");
    return;
  }
  for (const auto& info : manager->_winInfoList) {
    if (!info) continue;
    std::printf("window %s %s/%s%s\n", info->Type().c_str(), info->Bundle().c_str(), info->Asset().c_str(),
                info->Win() ? "" : " (loading)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::TuneAllocator();
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help") {
      PrintUsage(stdout);
      return 0;
    }
  engine::LaunchOptions options;
  std::vector<PlayStep> steps;
  std::optional<play::PlayDrop> drop;
  std::unique_ptr<engine::ScreenSnapshots> snapshots;
  std::ofstream screenFindings;
  std::optional<int32_t> seed;
  std::optional<uint16_t> restPort;
  // Everything the command line names is checked before anything starts or
  // is written: a refused command line (exit code 2) leaves the pictures
  // folder as the last run left it.
  try {
    options = ParseCommandLine(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirvale: %s\n", e.what());
    PrintUsage(stderr);
    return 2;
  }
  try {
    if (const std::optional<std::string> folder = options.Get("package")) {
      std::error_code ec;
      if (!std::filesystem::exists(*folder, ec))
        throw std::invalid_argument("the package folder \"" + *folder + "\" does not exist");
      if (!std::filesystem::is_directory(*folder, ec))
        throw std::invalid_argument("the package \"" + *folder + "\" is not a folder");
    }
    // The play script is read before anything starts: a script that does
    // not read ends the run at once.
    if (const std::optional<std::string> file = options.Get("play")) {
      std::ifstream in(*file);
      if (!in) throw std::invalid_argument("cannot read the play script \"" + *file + "\"");
      steps = ParsePlayScript(in, *file);
      if (const std::optional<std::string> until = options.Get("until");
          until && std::none_of(steps.begin(), steps.end(), [&](const PlayStep& step) { return step.name == *until; }))
        throw std::invalid_argument("--until: the script has no step \"" + *until + "\"");
    } else if (options.Has("until")) {
      throw std::invalid_argument("option --until needs --play");
    }
    if (const std::optional<std::string> text = options.Get("drop")) {
      if (!options.Has("play")) throw std::invalid_argument("option --drop needs --play");
      drop = play::PlayDrop::Parse(*text);
      if (std::none_of(steps.begin(), steps.end(), [&](const PlayStep& step) { return step.name == drop->step; }))
        throw std::invalid_argument("--drop: the script has no step \"" + drop->step + "\"");
    }
    // Without --package the run takes the package this build packs, and
    // without --persistent a persistent folder of its own beside it, so the
    // bare executable starts from any working directory.
    if (!options.Has("package")) engine::Application::SetStreamingAssetsPath(MIRVALE_BUILD_PACKAGE_DIR);
    if (!options.Has("persistent")) engine::Application::SetPersistentDataPath(MIRVALE_BUILD_PERSISTENT_DIR);
    options.Apply();
    ServerAddresses::Configure(options);
    if (auto folder = options.Get("install-dir")) Updater::SetInstallPackagePath(*folder);
    if (auto folder = options.Get("files-dir")) {
      engine::DefaultAndroidBridge::Settings settings;
      settings.filesDir = *folder;
      engine::AndroidBridge::Install(std::make_shared<engine::DefaultAndroidBridge>(settings));
    }
    if (!options.screen()) engine::Screen::SetSize(1280, 720);
    if (const std::optional<std::string> text = options.Get("seed")) {
      size_t used = 0;
      long long value = 0;
      try {
        value = std::stoll(*text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (text->empty() || used != text->size() || value < INT32_MIN || value > INT32_MAX)
        throw std::invalid_argument("--seed: \"" + *text + "\" is not a whole number");
      seed = static_cast<int32_t>(value);
    }
    if (const std::optional<std::string> text = options.Get("sandbox-rest")) {
      size_t used = 0;
      long value = 0;
      try {
        value = std::stol(*text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (text->empty() || used != text->size() || value < 1 || value > 65535)
        throw std::invalid_argument("--sandbox-rest: \"" + *text + "\" is not a port");
      restPort = static_cast<uint16_t>(value);
    }
    if (const std::optional<std::string> file = options.Get("screen-check")) {
      if (!options.Has("snapshots")) throw std::invalid_argument("option --screen-check needs --snapshots");
      screenFindings.open(*file, std::ios::trunc);
      if (!screenFindings) throw std::invalid_argument("--screen-check: cannot write \"" + *file + "\"");
    }
    // Last: opening the pictures folder removes the pictures of the run before.
    if (const std::optional<std::string> folder = options.Get("snapshots"))
      snapshots = std::make_unique<engine::ScreenSnapshots>(*folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirvale: %s\n", e.what());
    return 2;
  }
  const std::optional<std::string> untilWindow = options.Get("until-window");
  const std::optional<std::string> untilEvent = options.Get("until-event");
  std::unique_ptr<play::ScriptedPlayer> player;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::Log::SetSink(std::make_shared<FrameStampSink>());
  const bool stepped = options.Has("stepped");
  std::unique_ptr<engine::Runtime> runtimeHolder =
      stepped ? std::make_unique<engine::Runtime>(engine::ManualClock{}) : std::make_unique<engine::Runtime>();
  engine::Runtime& runtime = *runtimeHolder;
  // The clients' reconnect waits run on the stepped clock too; the servers'
  // answers land on the frame after the one that asked, whatever the wall
  // time, and random draws repeat (two runs of one script draw the same
  // frames).
  if (stepped && !seed) seed = 1;
  if (seed) engine::Random::FixDefaultSeed(*seed);
  if (stepped) {
    Net::NetClock::FollowRuntime(runtime);
    // The sandbox says when its servers are at rest; without it the network
    // counts as settled once it has been quiet for a while.
    if (restPort)
      Net::NetSettle::EnableRest(*restPort, std::chrono::milliseconds(2000));
    else
      Net::NetSettle::Enable(std::chrono::milliseconds(20), std::chrono::milliseconds(2000));
    engine::WebRequest::SetSettledPumps(true);
  }
  Qz::Logger::Init();
  engine::EngineHost::Install(runtime);
  App::Register();

  engine::Log::Info("mirvale: package " + engine::Application::streamingAssetsPath() + ", persistent " +
                    engine::Application::persistentDataPath());

  const auto launched = std::chrono::steady_clock::now();
  std::optional<double> reachedSeconds;
  int64_t reachedFrame = 0;
  const bool pressOk = options.Has("press-ok");
  const bool pressLogin = options.Has("press-login");
  bool loginPressed = false;
  std::optional<double> eventSeconds;
  int64_t eventFrame = 0;
  if (untilEvent) {
    Messenger::AddGlobalListener<>(*untilEvent, Messenger::Callback<>([&] {
      if (eventSeconds) return;
      eventSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
      eventFrame = engine::Time::frameCount();
      runtime.RequestQuit();
    }));
  }
  // The map entry: the frame and time the game server's Map_Enter was
  // handled (the entry keeps the screen awake at once), and the frames and
  // seconds from there to the closed loading window after the map login.
  const bool untilMap = options.Has("until-map");
  std::optional<std::pair<int64_t, std::chrono::steady_clock::time_point>> mapEnterAt;
  std::optional<std::pair<int64_t, double>> mapEntered;
  std::vector<uint64_t> pressed;
  WindowSnapshots windowSnapshots;
  bool quitAfterSnapshots = false;
  bool unsettled = false;
  std::optional<FrameCpu> frameCpu;
  if (options.Has("frame-cpu")) frameCpu.emplace();
  const auto snapshot = [&](const std::string& name) {
    const double started = FrameCpu::Now();
    const play::PicturePose pose;
    const std::filesystem::path file = snapshots->Take(name);
    if (!file.empty()) {
      engine::Log::Info("mirvale: snapshot " + file.string());
      if (screenFindings.is_open()) WriteScreenFindings(screenFindings, file);
    }
    if (frameCpu) frameCpu->Leave(started);
  };
  if (!steps.empty()) {
    try {
      player = std::make_unique<play::ScriptedPlayer>(std::move(steps), options.Get("until"));
      if (snapshots) {
        player->takePicture = snapshot;
        // The road waits for the windows' pictures, which wait for the
        // windows' answers.
        player->holdBeforeStep = [&] { return !windowSnapshots.pending.empty(); };
        windowSnapshots.unansweredSince = [&](int64_t frame) { return player->UnansweredSince(frame); };
        windowSnapshots.lastAnswerSince = [&](int64_t frame) { return player->LastAnswerSince(frame); };
      }
      if (drop) player->SetDrop(*drop);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "mirvale: %s\n", e.what());
      return 2;
    }
  }
  runtime.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
    if (frameCpu) frameCpu->EndOfFrame();
    if (g_interrupted || engine::Application::restartRequested()) runtime.RequestQuit();
    // A finger on the world reaches the colliders the main camera sees (an
    // NPC's tap): the main scene's camera carries a physics raycaster.
    if (Main* main = Main::Existing(); main && main->DefaultMainCamera) {
      engine::SceneObject* camera = main->DefaultMainCamera->gameObject();
      if (!camera->GetComponent<RenderTexturePhysicsRaycaster>()) camera->AddComponent<RenderTexturePhysicsRaycaster>();
    }
    // The windows are pictured first: the player's next step waits for
    // those still pending.
    const bool picturePending = snapshots && windowSnapshots.Step(snapshot);
    const bool played = player && player->Tick() != play::ScriptedPlayer::State::Running;
    if (pressLogin && !loginPressed) loginPressed = PressLogin();
    // A window that never came to rest ends the run as a timed-out step does.
    if (!windowSnapshots.unsettled.empty() && !unsettled) {
      unsettled = true;
      std::printf("%s\n", windowSnapshots.unsettled.c_str());
      std::fflush(stdout);
      runtime.RequestQuit();
    }
    // With pictures on, a box is pressed once it has been pictured.
    if (pressOk)
      PressOk(pressed, [&](const MessageBox* box) {
        return !snapshots ||
               (windowSnapshots.seen.contains(box->id().value()) && !windowSnapshots.pending.contains(box->id().value()));
      });
    // The windows of the play's last step are pictured before the run ends.
    if (played) {
      if (picturePending)
        quitAfterSnapshots = true;
      else
        runtime.RequestQuit();
    }
    if (quitAfterSnapshots && !picturePending) runtime.RequestQuit();
    if (untilMap && !mapEnterAt && GraphicSettings::NeverSleep())
      mapEnterAt.emplace(engine::Time::frameCount(), std::chrono::steady_clock::now());
    if (untilMap && mapEnterAt && !mapEntered) {
      const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
      if (scene && scene->mapClient && scene->mapClient->authenticated && !UILoading::isShow) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - mapEnterAt->second).count();
        mapEntered.emplace(engine::Time::frameCount() - mapEnterAt->first, seconds);
        runtime.RequestQuit();
      }
    }
    if (untilWindow && !reachedSeconds && play::FindOpenWindow(*untilWindow)) {
      reachedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
      reachedFrame = engine::Time::frameCount();
      // With pictures asked for, the awaited window is pictured first.
      if (picturePending)
        quitAfterSnapshots = true;
      else
        runtime.RequestQuit();
    }
  });

  if (!Launcher::CreateScene()) return 1;
  if (options.Has("game-log")) Qz::Logger::SetEnabled(true);

  const double fps = options.fps().value_or(30);
  runtime.Run(options.frames().value_or(-1), fps);
  engine::Log::Info("mirvale: stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
  if (snapshots) snapshot("last");

  PrintOpenWindows();
  if (frameCpu) frameCpu->Print();
  int exitCode = engine::Application::exitCode();
  if (untilWindow) {
    if (reachedSeconds) {
      std::printf("reached %s after %lld frames, %.3f s\n", untilWindow->c_str(),
                  static_cast<long long>(reachedFrame), *reachedSeconds);
    } else {
      std::printf("did not reach %s in %lld frames\n", untilWindow->c_str(),
                  static_cast<long long>(engine::Time::frameCount()));
      if (exitCode == 0) exitCode = kNotReached;
    }
  }
  if (untilEvent) {
    if (eventSeconds) {
      const auto& me = Model::User::Me;
      std::printf("reached %s after %lld frames, %.3f s, role %s\n", untilEvent->c_str(),
                  static_cast<long long>(eventFrame), *eventSeconds, me ? me->Nick.c_str() : "(none)");
    } else {
      std::printf("did not reach %s in %lld frames\n", untilEvent->c_str(),
                  static_cast<long long>(engine::Time::frameCount()));
      if (exitCode == 0) exitCode = kNotReached;
    }
  }
  if (untilMap) {
    const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
    if (mapEntered) {
      std::printf("map %s entered after %lld frames, %.3f s from Map_Enter\n",
                  scene && scene->mapConfig ? scene->mapConfig->map_res.c_str() : "?",
                  static_cast<long long>(mapEntered->first), mapEntered->second);
    } else {
      std::printf("did not enter a map in %lld frames\n", static_cast<long long>(engine::Time::frameCount()));
      if (exitCode == 0) exitCode = kNotReached;
    }
  }
  if (unsettled && exitCode == 0) exitCode = kStepFailed;
  if (player) {
    std::printf("play: %s\n", player->Summary().c_str());
    if (player->state() == play::ScriptedPlayer::State::Failed) {
      if (exitCode == 0) exitCode = kStepFailed;
    } else if (player->state() == play::ScriptedPlayer::State::SaidSo) {
      std::printf("play: said so: %s\n", player->answer().c_str());
      if (exitCode == 0) exitCode = kSaidSo;
    } else if (player->state() == play::ScriptedPlayer::State::Running) {
      std::printf("play: the run ended before the script did\n");
      if (exitCode == 0) exitCode = kNotReached;
    }
  }
  if (engine::Application::restartRequested()) {
    std::printf("restart requested\n");
    exitCode = kRestart;
  }
  std::fflush(stdout);

  engine::Application::NotifyQuitting();
  // The player goes while the event bus it listens on still exists (a
  // static player outliving the bus would withdraw from a destroyed table).
  Model::User::Me.reset();
  player.reset();
  if (stepped) Net::NetClock::UseSteadyClock();
  return exitCode;
}
