// mirvale-chaos: the main road with one server link cut at one step, for
// scripts/chaos (road/ChaosRoad.h says how the cut is made).
//
//   mirvale-chaos --list            the (link, step) pairs, one "LINK@STEP"
//                                   a line, read from the road's script
//                                   (road::ScriptPairs)
//   mirvale-chaos LINK@STEP[:S]     that pair (S seconds of refusal, 8 when
//                                   not given): one table line, "game@walk
//                                   recovered 1893 frames" or "... failed
//                                   ... step X: timed out ...", exit code 0
//                                   unless the pair failed (1)
//   mirvale-chaos --list-long       the long outages (road::LongPairs), one
//                                   "LINK@STEP" a line
//   mirvale-chaos --long LINK@STEP[:S]
//                                   that pair as a long outage (S seconds,
//                                   300 when not given), judged by the way
//                                   out the client offers
//                                   (road::PlayLongOutage): recovered, way
//                                   out (taken, back into play) or failed
//
// MIRVALE_CHAOS_VERBOSE=1 prints a failed pair's whole run (the client's
// output and the packets the fake servers saw) on standard error, =all
// every pair's. MIRVALE_CHAOS_PICTURES=DIR keeps the client's pictures of
// each window it opened and of its last screen in DIR (of a long outage,
// its last play's).
//
// Each run uses a temporary folder and free ports of its own, so that any
// number run side by side.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "road/ChaosRoad.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: mirvale-chaos --list | --list-long | [--long] LINK@STEP[:SECONDS]\n");
  return 2;
}

std::optional<road::ChaosPair> ReadPair(const std::string& arg, double seconds) {
  const size_t at = arg.find('@');
  if (at == std::string::npos) return std::nullopt;
  const size_t colon = arg.find(':', at);
  road::ChaosPair pair;
  pair.link = arg.substr(0, at);
  pair.step = arg.substr(at + 1, colon == std::string::npos ? std::string::npos : colon - at - 1);
  pair.seconds = colon == std::string::npos ? seconds : std::stod(arg.substr(colon + 1));
  return pair;
}

}  // namespace

int main(int argc, char** argv) {
  const bool longOutage = argc == 3 && std::string_view(argv[1]) == "--long";
  if (argc != 2 && !longOutage) return Usage();
  road::ScratchFolder folder("chaos");
  if (folder.path.empty()) {
    std::fprintf(stderr, "mirvale-chaos: no temporary folder\n");
    return 1;
  }
  const std::string arg = argv[argc - 1];
  if (arg == "--list" || arg == "--list-long") {
    const auto pairs = arg == "--list" ? road::ScriptPairs(std::filesystem::path(MIRVALE_SANDBOX_DIR) / "road.play")
                                       : road::LongPairs();
    if (pairs.empty()) {
      std::fprintf(stderr, "mirvale-chaos: the road has no steps\n");
      return 1;
    }
    for (const auto& pair : pairs) std::printf("%s\n", pair.Name().c_str());
    return 0;
  }
  const auto pair = ReadPair(arg, longOutage ? road::kLongOutageSeconds : 8);
  if (!pair) {
    std::fprintf(stderr, "mirvale-chaos: \"%s\" is not LINK@STEP[:SECONDS]\n", arg.c_str());
    return 2;
  }
  const road::ChaosRun run =
      longOutage ? road::PlayLongOutage(*pair, folder.path) : road::PlayWithDrop(*pair, folder.path);
  std::printf("%-18s %-9s %6lld frames%s%s\n", pair->Name().c_str(), road::OutcomeName(run.outcome), run.frames,
              run.detail.empty() ? "" : "  ", run.detail.c_str());
  // MIRVALE_CHAOS_VERBOSE=1: what the client printed and the packets each
  // fake server saw, after a failed pair; =all after every pair.
  if (const char* verbose = std::getenv("MIRVALE_CHAOS_VERBOSE");
      verbose && (run.outcome == road::ChaosOutcome::Failed || std::string_view(verbose) == "all"))
    std::fputs(run.output.c_str(), stderr);
  return run.outcome == road::ChaosOutcome::Failed ? 1 : 0;
}
