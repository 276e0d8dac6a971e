#pragma once
// What a played road needs around the client executable, shared by the road
// tests and the road benchmark: the sandbox's update server and web back-end
// as their own program, serving the sandbox's update tree with its server
// lists naming an in-process game server's port, and the client playing a
// script on the stepped clock to its end. Header only; the including target defines
// MIRVALE_EXE, MIRVALE_SANDBOX_HTTP, MIRVALE_BUILD_DIR (its package) and
// MIRVALE_SANDBOX_DIR (content/sandbox).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/NetRest.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace road {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh temporary folder ("mirvale-<tag>-XXXXXX"), removed with what it
// holds when this goes; an empty path when it could not be made.
struct ScratchFolder {
  explicit ScratchFolder(std::string_view tag) : path(engine::testing::MakeTempFolder(tag)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  fs::path path;
};

// The step names of a play script, in order.
inline std::vector<std::string> StepNames(const fs::path& script) {
  std::vector<std::string> names;
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name;
    if (words >> name && !name.starts_with('#')) names.push_back(name);
  }
  return names;
}

// The names of the steps that ended, in the order of their lines
// ("step walk: 48 frames, ...").
inline std::vector<std::string> EndedSteps(const std::string& output) {
  std::vector<std::string> ended;
  const std::regex stepLine("(^|\n)step (\\S+): [0-9]+ frames, ");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), stepLine); it != std::sregex_iterator(); ++it)
    ended.push_back((*it)[2]);
  return ended;
}

// The sandbox's update server and web back-end (the program `program`,
// serving `root` with the back-end script `backend`, its server lists
// naming the game server on `gamePort`) as a child process, its output in
// `log`; stopped when this goes.
class SandboxHttp {
 public:
  SandboxHttp(const std::string& program, const fs::path& root, const fs::path& backend, uint16_t gamePort,
              const fs::path& log)
      : log_(log) {
    const std::string port = std::to_string(gamePort);
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen(log.c_str(), "w", stdout);
      ::dup2(::fileno(stdout), 2);
      // Only its output goes along: a copy of an in-process fake server's
      // listening socket would keep it taking connections when it refuses.
      for (long fd = 3, last = ::sysconf(_SC_OPEN_MAX); fd < (last > 0 ? last : 1024); ++fd)
        if (fd != ::fileno(stdout)) ::close(static_cast<int>(fd));
      ::execl(program.c_str(), program.c_str(), "--root", root.c_str(), "--backend-script", backend.c_str(),
              "--game-port", port.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~SandboxHttp() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  SandboxHttp(const SandboxHttp&) = delete;
  SandboxHttp& operator=(const SandboxHttp&) = delete;

  // Sends the program `signal` (SIGUSR1: both servers cut their
  // connections and refuse new ones; SIGUSR2: they listen again).
  void Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }

  // "update <url>" and "backend <url>", once the program printed both.
  bool WaitForUrls(std::string* update, std::string* backend) const {
    const std::regex updateLine("(^|\n)update (\\S+)"), backendLine("(^|\n)backend (\\S+)");
    return fixtures::GameServer::WaitFor([&] {
      const std::string text = ReadAll(log_);
      std::smatch u, b;
      if (!std::regex_search(text, u, updateLine) || !std::regex_search(text, b, backendLine)) return false;
      *update = u[2];
      *backend = b[2];
      return true;
    });
  }

 private:
  fs::path log_;
  pid_t pid_ = -1;
};

// The client executable `exe` run with `arguments` to its end, its standard
// output and error together.
inline engine::testing::CommandRun RunClient(const std::string& exe, const std::string& arguments) {
  return engine::testing::RunCommand("'" + exe + "' " + arguments + " 2>&1");
}

// One sandbox for a client run, in `folder` (which it fills): the HTTP
// program started, its server lists naming the game server on `gamePort`,
// and the client's persistent folder holding what the sandbox role left on
// its device (content/sandbox/persistent: the photo of its collected
// postcard).
class Sandbox {
 public:
  Sandbox(const fs::path& folder, uint16_t gamePort)
      : folder_(folder),
        http_(MIRVALE_SANDBOX_HTTP, fs::path(MIRVALE_SANDBOX_DIR) / "update",
              fs::path(MIRVALE_SANDBOX_DIR) / "backend.json", gamePort, folder / "http.log") {
    std::error_code error;
    fs::copy(fs::path(MIRVALE_SANDBOX_DIR) / "persistent", folder / "persistent", fs::copy_options::recursive, error);
  }

  // The HTTP program's addresses are known; else its log says why not.
  bool WaitReady() { return http_.WaitForUrls(&update_, &backend_); }
  std::string httpLog() const { return ReadAll(folder_ / "http.log"); }

  // The client playing `script` on the stepped clock, `extra` arguments
  // after the sandbox's own. Its network settles by asking this process's
  // rest reporter whether the fake servers are at rest.
  engine::testing::CommandRun Play(const fs::path& script, const std::string& extra = "") const {
    return RunClient(MIRVALE_EXE, "--package '" MIRVALE_BUILD_DIR "/package' --persistent '" +
                                      (folder_ / "persistent").string() + "' --update-url " + update_ +
                                      " --gm-url " + backend_ + " --sandbox-rest " + std::to_string(rest_.port()) +
                                      " --stepped --frames 30000 --game-log --play '" + script.string() + "' " +
                                      extra);
  }

 private:
  fs::path folder_;
  fixtures::RestReporter rest_;
  SandboxHttp http_;
  std::string update_, backend_;
};

}  // namespace road
