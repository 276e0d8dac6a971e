#pragma once
// Runs a shell command to its end and keeps what it printed (standard output
// and standard error together, if the command joins them) and its exit code.
// Header only, like TempFolder.h.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace engine::testing {

struct CommandRun {
  int exitCode = -1;  // -1: not started, or ended by a signal
  std::string output;
};

inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace engine::testing
