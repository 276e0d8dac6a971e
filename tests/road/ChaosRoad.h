#pragma once
// The road under faults: the main road played with one server link cut at
// one step (mirvale --drop LINK@STEP:SECONDS), shared by the chaos tests and
// the matrix program (mirvale-chaos, which scripts/chaos runs).
//
// The fake servers run here: the game, map and battle listeners in-process
// (fixtures::GameServer with the sandbox world), the update server and web
// back-end as the sandbox's HTTP program. The client is a child process on
// the stepped clock whose standard output this reads line by line: its
// "drop LINK S at STEP" line makes the fake server of that link close its
// connection and refuse new ones (the HTTP program: SIGUSR1, SIGUSR2 to
// listen again), its "restore LINK" line reopens the listener, and each is
// answered on the client's standard input once done, so the cut lands at
// the step's start whatever the machine's speed.
//
// A run ends one of three ways: recovered (every step ended, exit code 0),
// said so (a step did not end while the client showed its answer to the
// loss, exit code 5) or failed (anything else: a time-out with no answer, a
// crash, a run that never reached the step).
//
// A long outage (PlayLongOutage, 300 s by default: longer than any wait the
// client's own retries cover) is judged by what the player can do about it:
// the pair passes when the play recovers, or when the client's answer is a
// window with a way out (a message box's button, the login window's login,
// the HUD on the map that a given-up battle's tip leaves the player on)
// that the player takes and that leads back into play. The player's taking
// it is played: the road is played again (the servers and the client start
// anew, the same run up to there on the stepped clock) with the way out's
// steps put in before the step that said so, and again for the next answer
// when that one says so too. A reconnect window, or a tip with none of
// those windows on the screen, offers nothing: the pair fails.
//
// Header only; the including target defines what SandboxRoad.h needs.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/NetRest.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "road/SandboxRoad.h"

namespace road {

struct ChaosPair {
  std::string link;  // game, map, battle, web
  std::string step;
  double seconds = 8;
  std::string Name() const { return link + "@" + step; }
};

// How long a long outage keeps its link down.
constexpr double kLongOutageSeconds = 300;

enum class ChaosOutcome { Recovered, SaidSo, WayOut, Failed };

inline const char* OutcomeName(ChaosOutcome outcome) {
  switch (outcome) {
    case ChaosOutcome::Recovered: return "recovered";
    case ChaosOutcome::SaidSo: return "said so";
    case ChaosOutcome::WayOut: return "way out";
    case ChaosOutcome::Failed: return "failed";
  }
  return "?";
}

// What the client plays: the road, or a script made from it; up to the
// step `until` ("" for all of it); within `frames` frames.
struct ChaosPlay {
  fs::path script = fs::path(MIRVALE_SANDBOX_DIR) / "road.play";
  std::string until;
  long long frames = 30000;
};

struct ChaosRun {
  ChaosOutcome outcome = ChaosOutcome::Failed;
  int exitCode = -1;
  long long frames = 0;  // of the whole play
  bool dropped = false;  // the client reached the step and the link was cut
  std::string detail;    // the said-so or time-out line, or why it failed
  std::string output;    // all the client printed
};

namespace detail {

// Closes every descriptor from 3 up (in a child between fork and exec).
inline void CloseFromThree() {
  for (long fd = 3, last = ::sysconf(_SC_OPEN_MAX); fd < (last > 0 ? last : 1024); ++fd) ::close(static_cast<int>(fd));
}

inline std::optional<ClientType> KindOf(const std::string& link) {
  if (link == "game") return ClientType::Game;
  if (link == "map") return ClientType::Map;
  if (link == "battle") return ClientType::Battle;
  return std::nullopt;
}

// The client (`arguments` after the executable) as a child whose standard
// input and output (with standard error) are pipes.
struct Child {
  pid_t pid = -1;
  int in = -1, out = -1;
  explicit Child(const std::vector<std::string>& arguments) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0) return;
    if (::pipe(fromChild) != 0) {
      ::close(toChild[0]);
      ::close(toChild[1]);
      return;
    }
    pid = ::fork();
    if (pid == 0) {
      ::dup2(toChild[0], 0);
      ::dup2(fromChild[1], 1);
      ::dup2(fromChild[1], 2);
      // Nothing else goes along: a copy of a fake server's listening socket
      // in the child would keep taking connections after the cut.
      CloseFromThree();
      std::vector<char*> argv;
      for (const std::string& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in = toChild[1];
    out = fromChild[0];
    ::fcntl(in, F_SETFD, FD_CLOEXEC);
    ::fcntl(out, F_SETFD, FD_CLOEXEC);
  }
  ~Child() {
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  // The exit code once the child ended (-1 for a signal).
  int Wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace detail

// The road (content/sandbox/road.play) with `pair`'s link cut at its step.
// `folder` is the run's own.
inline ChaosRun PlayWithDrop(const ChaosPair& pair, const fs::path& folder, const ChaosPlay& play = {}) {
  ChaosRun result;
  fixtures::GameServer server;
  fixtures::SandboxWorld world(server, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
  // Where the stepped client asks whether the servers are at rest.
  fixtures::RestReporter rest;
  SandboxHttp http(MIRVALE_SANDBOX_HTTP, fs::path(MIRVALE_SANDBOX_DIR) / "update",
                   fs::path(MIRVALE_SANDBOX_DIR) / "backend.json", server.port(ClientType::Game), folder / "http.log");
  std::string update, backend;
  if (!http.WaitForUrls(&update, &backend)) {
    result.detail = "the sandbox's HTTP program did not start: " + ReadAll(folder / "http.log");
    return result;
  }
  std::vector<std::string> arguments = {MIRVALE_EXE,
                                        "--package",
                                        MIRVALE_BUILD_DIR "/package",
                                        "--persistent",
                                        (folder / "persistent").string(),
                                        "--update-url",
                                        update,
                                        "--gm-url",
                                        backend,
                                        "--sandbox-rest",
                                        std::to_string(rest.port()),
                                        "--stepped",
                                        "--game-log",
                                        "--frames",
                                        std::to_string(play.frames),
                                        "--play",
                                        play.script.string()};
  if (!play.until.empty()) {
    arguments.push_back("--until");
    arguments.push_back(play.until);
  }
  // The client's pictures of each window and of the last screen, to look at
  // what a pair's screen showed.
  if (const char* pictures = std::getenv("MIRVALE_CHAOS_PICTURES")) {
    arguments.push_back("--snapshots");
    arguments.push_back(pictures);
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", pair.seconds);
  arguments.push_back("--drop");
  arguments.push_back(pair.Name() + ":" + seconds);
  // A cut link's notices reach the client once it is back, as a server
  // holding the role's session would deliver them.
  if (const auto kind = detail::KindOf(pair.link)) server.SetKeepWhileDown(*kind, true);
  detail::Child client(arguments);
  if (client.pid <= 0) {
    result.detail = "the client did not start";
    return result;
  }
  const auto act = [&](const std::string& link, bool cut) {
    if (const auto kind = detail::KindOf(link)) {
      if (cut) {
        if (pair.seconds > 0) server.SetRefuseConnections(*kind, true);
        server.CloseConnection(*kind);
      } else {
        server.SetRefuseConnections(*kind, false);
      }
    } else if (pair.seconds > 0 || !cut) {
      // The program says "refusing" or "listening" once it has acted.
      const auto acts = [&] {
        std::istringstream log(ReadAll(folder / "http.log"));
        int count = 0;
        for (std::string line; std::getline(log, line);) count += line == "refusing" || line == "listening";
        return count;
      };
      const auto before = acts();
      http.Signal(cut ? SIGUSR1 : SIGUSR2);
      fixtures::GameServer::WaitFor([&] { return acts() > before; });
    }
    const char ok[] = "ok\n";
    [[maybe_unused]] const ssize_t written = ::write(client.in, ok, sizeof ok - 1);
  };
  const std::regex dropLine("^drop (\\S+) \\S+ at \\S+$"), restoreLine("^restore (\\S+)$");
  std::string line;
  char buffer[4096];
  for (ssize_t n; (n = ::read(client.out, buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < n; ++i) {
      result.output.push_back(buffer[i]);
      if (buffer[i] != '\n') {
        line.push_back(buffer[i]);
        continue;
      }
      std::smatch match;
      if (std::regex_match(line, match, dropLine)) {
        result.dropped = true;
        act(match[1], true);
      } else if (std::regex_match(line, match, restoreLine)) {
        act(match[1], false);
      } else if (line.starts_with("step ") && (line.find(": said so") != std::string::npos ||
                                                line.find(": timed out") != std::string::npos)) {
        result.detail = line;
      }
      line.clear();
    }
  }
  result.exitCode = client.Wait();
  // What the fake servers saw, for a failed pair's look.
  result.output += "http program:\n" + ReadAll(folder / "http.log");
  for (const ClientType kind : {ClientType::Game, ClientType::Map, ClientType::Battle}) {
    result.output += std::string("server ") + (kind == ClientType::Game ? "game" : kind == ClientType::Map ? "map" : "battle") + ":";
    for (const auto& packet : server.Received(kind))
      result.output += " " + std::to_string(packet.connection) + "/" + std::to_string(packet.id);
    result.output += "\n";
  }
  const std::regex total("(^|\n)play: [0-9]+ of [0-9]+ steps in ([0-9]+) frames");
  std::smatch match;
  if (std::regex_search(result.output, match, total)) result.frames = std::stoll(match[2]);
  if (result.exitCode == 0) {
    result.outcome = ChaosOutcome::Recovered;
  } else if (result.exitCode == 5) {
    result.outcome = ChaosOutcome::SaidSo;
  } else if (result.detail.empty()) {
    result.detail = "the client ended with exit code " + std::to_string(result.exitCode);
  }
  if (!result.dropped && result.outcome != ChaosOutcome::Failed) {
    result.outcome = ChaosOutcome::Failed;
    result.detail = "the run never reached the step";
  }
  return result;
}

namespace detail {

// The steps of a play script as their lines, comments and blank lines left
// out.
inline std::string StepNameOf(const std::string& line) {
  std::istringstream words(line);
  std::string name;
  words >> name;
  return name;
}

inline std::vector<std::string> StepLines(const fs::path& script) {
  std::vector<std::string> lines;
  std::istringstream all(ReadAll(script));
  for (std::string text; std::getline(all, text);)
    if (const std::string name = StepNameOf(text); !name.empty() && !name.starts_with('#')) lines.push_back(text);
  return lines;
}

inline std::ptrdiff_t StepIndex(const std::vector<std::string>& lines, const std::string& name) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (StepNameOf(lines[i]) == name) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

// The way out of the client's answer `answer` ("box \"...\"", "the login
// window", ...) with the open windows the run's end listed in `output`
// ("window WinLogin commonui/Login"): a box's button, the login window's
// login (after closing the notice board that a login window opens over
// itself), the HUD on the map that a given-up battle's tip leaves the
// player on, or none.
struct WayOut {
  enum class Kind { None, Box, Login, Map } kind = Kind::None;
  std::vector<std::string> taps;  // the steps' verbs and arguments
};

inline WayOut WayOutOf(const std::string& answer, const std::string& output) {
  const auto open = [&](const std::string& window) {
    return output.find("\nwindow " + window + " ") != std::string::npos;
  };
  if (answer.starts_with("box ")) return {WayOut::Kind::Box, {"tap MessageBox group/btn_ok"}};
  // A tip with the HUD up: the client gave up (a battle whose server stays
  // away ends with its tip) and the player is on the map again, the HUD's
  // buttons his way on.
  if (answer.starts_with("the tip ") && open("WinHome") && !open("WinLogin")) return {WayOut::Kind::Map, {}};
  // A tip over the login window (a login whose connect failed) leaves the
  // window there to log in again.
  if (answer != "the login window" && !open("WinLogin")) return {};
  WayOut way{WayOut::Kind::Login, {}};
  if (open("WinNotice")) way.taps.push_back("tap WinNotice background/top/close");
  way.taps.push_back("tap Login btnLogin");
  return way;
}

}  // namespace detail

// The long outages (scripts/chaos --long), each link down for
// kLongOutageSeconds at a few steps of each stretch of play: the login
// (the update check, the login's tap, the role's entry), the map (the
// arrival, a walk), a battle (its window's opening, a skill), a capture (its
// window's opening, the throw) and a window waiting on its answer (the
// security menu's tap, its window). The battle link only in the battle.
inline std::vector<ChaosPair> LongPairs() {
  struct Stretch {
    std::vector<const char*> steps;
    bool battle;
  };
  const Stretch stretches[] = {
      {{"start", "press", "enter"}, false}, {{"map", "walk"}, false},
      {{"battle", "skill0"}, true},         {{"capture", "throw"}, true},
      {{"policemenu", "security"}, false},
  };
  std::vector<ChaosPair> pairs;
  for (const Stretch& stretch : stretches)
    for (const char* step : stretch.steps)
      for (const char* link : {"game", "map", "battle", "web"})
        if (stretch.battle || std::string_view(link) != "battle") pairs.push_back({link, step, kLongOutageSeconds});
  return pairs;
}

// How many steps after the cut a long outage's play goes on: far enough that
// the road is back at what it was doing, short of the whole road.
constexpr size_t kLongHorizonSteps = 30;
// How often the player takes a way out before the pair fails: a retry box
// or a login tapped while the link is still down comes back.
constexpr int kMaxWayOuts = 24;

// `pair` (its link down for pair.seconds) judged as a long outage: recovered
// (the play went on to kLongHorizonSteps after the cut), way out (the
// client's answer had a way out that the player took, back into play: the
// map entered with the game link up, or the road's steps after a box's
// retry) or failed (an answer with no way out, a time-out with no answer,
// a way out that did not lead back). `folder` is the run's own; each play
// gets a folder of its own in it.
inline ChaosRun PlayLongOutage(const ChaosPair& pair, const fs::path& folder) {
  ChaosRun result;
  std::vector<std::string> lines = detail::StepLines(fs::path(MIRVALE_SANDBOX_DIR) / "road.play");
  const std::ptrdiff_t at = detail::StepIndex(lines, pair.step);
  if (at < 0) {
    result.detail = "the road has no step " + pair.step;
    return result;
  }
  std::string until =
      detail::StepNameOf(lines[std::min(lines.size() - 1, static_cast<size_t>(at) + kLongHorizonSteps)]);
  ChaosPair cut = pair;
  // The ways out taken so far, each with how many times in a row, and the
  // steps whose time-out the player sat out.
  std::vector<std::pair<std::string, int>> ways;
  std::vector<std::string> patient;
  const auto listed = [&ways] {
    std::string text;
    for (const auto& [way, times] : ways)
      text += (text.empty() ? "" : ", ") + way + (times > 1 ? " (" + std::to_string(times) + " times)" : "");
    return text;
  };
  for (int tries = 1;; ++tries) {
    const fs::path own = folder / ("play" + std::to_string(tries));
    std::error_code made;
    fs::create_directories(own, made);
    ChaosPlay play;
    play.script = own / "road.play";
    play.until = until;
    play.frames = 120000;
    {
      std::ofstream script(play.script);
      for (const std::string& line : lines) script << line << "\n";
    }
    ChaosRun run = PlayWithDrop(cut, own, play);
    result.exitCode = run.exitCode;
    result.frames = run.frames;
    result.dropped = run.dropped;
    result.output = std::move(run.output);
    const std::string taken = listed();
    const std::string after = taken.empty() ? std::string() : " (ways out taken: " + taken + ")";
    if (run.outcome == ChaosOutcome::Recovered) {
      result.outcome = taken.empty() ? ChaosOutcome::Recovered : ChaosOutcome::WayOut;
      result.detail = taken.empty() ? std::string() : "back into play through " + taken;
      return result;
    }
    if (run.outcome == ChaosOutcome::Failed) {
      // A road step's own time-out is shorter than a player's patience under
      // a loading or waiting screen: the player waits a minute there (once
      // per step) before the pair fails, so that the client's own bounds on
      // a link that stays down have their time to answer.
      static const std::regex timedOut("^step (\\S+): timed out after .*$");
      std::smatch late;
      if (std::regex_match(run.detail, late, timedOut) && !late[1].str().starts_with("way") &&
          std::find(patient.begin(), patient.end(), late[1].str()) == patient.end()) {
        const std::ptrdiff_t slow = detail::StepIndex(lines, late[1]);
        if (slow >= 0 && tries <= kMaxWayOuts) {
          std::string& line = lines[static_cast<size_t>(slow)];
          const size_t given = line.find(" timeout ");
          line = (given == std::string::npos ? line : line.substr(0, given)) + " timeout 60";
          patient.push_back(late[1]);
          continue;
        }
      }
      result.detail = run.detail + after;
      return result;
    }
    static const std::regex saidSo("^step (\\S+): said so after ([0-9]+) frames, .*s after the drop: (.*)$");
    std::smatch match;
    if (!std::regex_match(run.detail, match, saidSo)) {
      result.detail = run.detail + after;
      return result;
    }
    const std::string step = match[1], answer = match[3];
    const long long waited = std::stoll(match[2]);
    const detail::WayOut way = detail::WayOutOf(answer, result.output);
    if (way.kind == detail::WayOut::Kind::None) {
      result.detail = "step " + step + ": " + answer + " offers no way out" + after;
      return result;
    }
    // A way out whose tap never landed (covered, or its button takes no
    // presses), or a map that was not the play's again, is none the player
    // can take.
    if (step.starts_with("wayout") || (way.kind == detail::WayOut::Kind::Map && step.starts_with("way"))) {
      result.detail = "step " + step + ": the way out could not be taken under " + answer + after;
      return result;
    }
    if (tries > kMaxWayOuts) {
      result.detail =
          "step " + step + ": " + answer + " still, after " + std::to_string(kMaxWayOuts) + " ways out taken" + after;
      return result;
    }
    // The player takes the way out where the step waited, and the play goes
    // on from there.
    std::ptrdiff_t where = detail::StepIndex(lines, step);
    if (where < 0) {
      result.detail = run.detail + after;
      return result;
    }
    // After a way out taken before, the player waited as long as the wait
    // that said so, and takes the next way out after it.
    if (step.starts_with("way")) {
      char idle[64];
      std::snprintf(idle, sizeof idle, " idle %.1f", static_cast<double>(waited) / 30);
      lines[static_cast<size_t>(where)] = step + idle;
      ++where;
    }
    const std::string n = std::to_string(tries);
    std::string out = "wayout" + n;
    std::vector<std::string> way_steps;
    for (size_t i = 0; i < way.taps.size(); ++i)
      way_steps.push_back(out + (i == 0 ? "" : "_" + std::to_string(i)) + " " + way.taps[i] + " timeout 60");
    if (way.kind == detail::WayOut::Kind::Login) {
      // Logged in again the role is back on the map: that is back into
      // play, whatever the road did before.
      for (const std::string& wait : {"wayin" + n + " event UserOnEnterGame timeout 60",
                                      "waymap" + n + " map timeout 60", "wayon" + n + " online"})
        way_steps.push_back(wait);
    } else if (way.kind == detail::WayOut::Kind::Map) {
      // On the map with the HUD, the game link up: back into play, though
      // the road's steps for what was given up cannot follow.
      out = "waymap" + n;
      way_steps = {out + " map timeout 60", "wayon" + n + " online"};
    }
    if (way.kind != detail::WayOut::Kind::Box) {
      lines.erase(lines.begin() + where, lines.end());
      until = "wayon" + n;
    }
    lines.insert(lines.begin() + where, way_steps.begin(), way_steps.end());
    // The cut lands as the step it was made at begins; the way out now comes
    // first there, so the cut goes with it.
    if (step == cut.step || detail::StepIndex(lines, cut.step) < 0) cut.step = out;
    // The same way out again at the same point (a retry tapped while the
    // link is still down) or after its own wait counts as once more.
    const std::string took = way.kind == detail::WayOut::Kind::Box   ? "the box's button"
                             : way.kind == detail::WayOut::Kind::Map ? "the HUD after " + answer
                                                                     : "the login";
    const std::string where_taken = step.starts_with("way") ? std::string() : " at " + step;
    if (!ways.empty() && ways.back().first.starts_with(took) &&
        (where_taken.empty() || ways.back().first == took + where_taken))
      ++ways.back().second;
    else
      ways.emplace_back(took + where_taken, 1);
  }
}

// Every (link, step) pair of the road `script`, read from the script alone
// so that a pair names the same step on every run: the game, map and web
// links at every step (a link cut before it first opens is refused while
// the client opens it), the battle link at each battle's steps, from the
// step before the one that waits for the battle window (whose end starts
// the battle's connect) to the step after its `finish` step (the link may
// still be open as that one ends). In the road's order, game, map, battle,
// web.
inline std::vector<ChaosPair> ScriptPairs(const fs::path& script) {
  struct Line {
    std::string name, verb, target;
  };
  std::vector<Line> steps;
  for (const std::string& text : detail::StepLines(script)) {
    std::istringstream words(text);
    Line line;
    words >> line.name >> line.verb >> line.target;
    steps.push_back(line);
  }
  std::vector<bool> battle(steps.size(), false);
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].verb != "window" || steps[i].target != "WinBattle") continue;
    size_t last = i;
    while (last < steps.size() && steps[last].verb != "finish") ++last;
    for (size_t j = i == 0 ? 0 : i - 1; j <= last + 1 && j < steps.size(); ++j) battle[j] = true;
  }
  std::vector<ChaosPair> pairs;
  for (size_t i = 0; i < steps.size(); ++i) {
    pairs.push_back({"game", steps[i].name});
    pairs.push_back({"map", steps[i].name});
    if (battle[i]) pairs.push_back({"battle", steps[i].name});
    pairs.push_back({"web", steps[i].name});
  }
  return pairs;
}

}  // namespace road
