// The hot update's two heavy paths.
//
// BM_SelectionOverCurrentFiles: the file selection over 2,000 generated files
// of 256 MiB in all, every one current (so every one is read and hashed;
// each tenth is a mapped bundle with 16 extra bytes), beside OpenSSL's own
// MD5 over the same files read in 1 MiB blocks. Counters: the selection's
// and OpenSSL's seconds and their ratio (goal: within 1.5).
//
// BM_PackageOverLoopback: a 64 MiB package from the sandbox update server
// (its own process, so that only the client's memory is measured) through
// the package download handler, with the client stepping 30 frames per
// second of wall time. Counters: seconds (goal: under 2), MiB/s, and the
// peak resident memory the download added (goal: at most 8 MiB).
//
// The files are generated in a temporary folder when the benchmark starts
// and removed at the end.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boot/update/DownloadHandlerFileRange.h"
#include "boot/update/FileSelection.h"
#include "engine/core/Runtime.h"
#include "engine/services/MD5.h"
#include "engine/web/WebRequest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path MakeFolder(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("mirvale-bench-") + tag + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Deterministic bytes, written in 1 MiB pieces (never the whole file in memory).
void WriteGenerated(const fs::path& file, uint64_t size, uint32_t seed) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  std::vector<char> block(1 << 20);
  uint32_t x = seed * 2654435761u + 1;
  for (uint64_t left = size; left > 0;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
    for (size_t i = 0; i < n; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      block[i] = static_cast<char>(x);
    }
    out.write(block.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
}

std::string OpenSslMd5(const std::string& path, uint64_t length, std::vector<unsigned char>& block) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  for (uint64_t left = length; left > 0;) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
    size_t got = std::fread(block.data(), 1, want, file);
    if (got == 0) break;
    EVP_DigestUpdate(ctx, block.data(), got);
    left -= got;
  }
  unsigned char digest[16];
  unsigned int size = 0;
  EVP_DigestFinal_ex(ctx, digest, &size);
  EVP_MD_CTX_free(ctx);
  std::fclose(file);
  return engine::MD5::ToHex(std::span<const uint8_t>(digest, 16));
}

void BM_SelectionOverCurrentFiles(benchmark::State& state) {
  constexpr int kFiles = 2000;
  constexpr uint64_t kTotal = 256ull << 20;
  const fs::path root = MakeFolder("selection");
  const fs::path persistent = root / "persistent";
  std::unordered_map<std::string, BundleLoader::BundleNameMap> mapping;
  std::vector<ResInfo> files;
  std::vector<std::pair<std::string, uint64_t>> hashed;  // path, bytes hashed
  for (int i = 0; i < kFiles; ++i) {
    uint64_t size = kTotal / kFiles + (i < static_cast<int>(kTotal % kFiles) ? 1 : 0);
    std::string path = "res/" + std::to_string(i % 40) + "/file_" + std::to_string(i) + ".ab";
    std::string stored = path;
    int32_t extra = 0;
    if (i % 10 == 0) {
      stored = "mapped/" + std::to_string(i) + ".bin";
      extra = 16;
      mapping[path] = {path, stored, extra};
    }
    const fs::path file = persistent / stored;
    WriteGenerated(file, size, static_cast<uint32_t>(i));
    if (extra) {
      std::ofstream(file, std::ios::binary | std::ios::app).write(std::string(16, '\0').data(), 16);
    }
    std::string hash = engine::MD5::HexOfFilePrefix(file.string(), size);
    files.emplace_back(path, static_cast<int32_t>(size), hash, 0);
    hashed.emplace_back(file.string(), size);
  }
  FileSelection selection;
  selection.persistent = persistent.string();
  selection.staging = (persistent / "_updater").string();
  selection.abi = "arm64-v8a";
  selection.mapping = &mapping;

  std::vector<unsigned char> block(1 << 20);
  double selectionSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    std::vector<ResInfo> list = files;
    auto start = Clock::now();
    selection.Apply(list);
    auto mid = Clock::now();
    for (const auto& [path, size] : hashed) benchmark::DoNotOptimize(OpenSslMd5(path, size, block));
    auto end = Clock::now();
    if (!list.empty()) state.SkipWithError("current files were selected");
    double s = std::chrono::duration<double>(mid - start).count();
    selectionSeconds += s;
    floorSeconds += std::chrono::duration<double>(end - mid).count();
    state.SetIterationTime(s);
  }
  state.counters["selection_s"] = selectionSeconds / static_cast<double>(state.iterations());
  state.counters["openssl_s"] = floorSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = selectionSeconds / floorSeconds;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
  fs::remove_all(root);
}
BENCHMARK(BM_SelectionOverCurrentFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef MIRVALE_SANDBOX_HTTP

// Resident memory of this process in KiB ("VmRSS" now, "VmHWM" its peak);
// ResetPeak starts a new peak from the present.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The sandbox server in its own process; its first line names its address.
struct SandboxServer {
  pid_t pid = -1;
  std::string url;
  explicit SandboxServer(const fs::path& root, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string rootArg = root.string();
    const char* argv[] = {MIRVALE_SANDBOX_HTTP, "--root", rootArg.c_str(), nullptr};
    posix_spawn(&pid, MIRVALE_SANDBOX_HTTP, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 500 && url.empty(); ++i) {
      std::ifstream in(log);
      std::string line;
      if (std::getline(in, line) && line.rfind("update ", 0) == 0 && in.good()) url = line.substr(7);
      if (url.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~SandboxServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

void BM_PackageOverLoopback(benchmark::State& state) {
  constexpr uint64_t kSize = 64ull << 20;
  const fs::path root = MakeFolder("package");
  WriteGenerated(root / "www/packages/mirvale.apk", kSize, 7);
  SandboxServer server(root / "www", root / "server.log");
  if (server.url.empty()) {
    state.SkipWithError("the sandbox server did not start");
    fs::remove_all(root);
    return;
  }
  engine::Runtime runtime{engine::ManualClock{}};
  engine::WebRequest::InstallPump(runtime);
  const double frame = 1.0 / 30;
  const fs::path target = root / "mirvale_2.0.0.apk";

  double seconds = 0;
  long peakKiB = 0;
  for (auto _ : state) {
    fs::remove(target);
    ResetPeak();
    long before = StatusKiB("VmRSS");
    auto request = engine::WebRequest::Get(server.url + "/packages/mirvale.apk");
    auto handler = std::make_shared<DownloadHandlerFileRange>(target.string(), request);
    request->SetDownloadHandler(handler);
    request->SendWebRequest();
    const auto start = Clock::now();
    auto next = start;
    while (!request->isDone()) {
      runtime.Step(frame);
      next += std::chrono::microseconds(33333);
      std::this_thread::sleep_until(next);
    }
    double s = std::chrono::duration<double>(Clock::now() - start).count();
    long peak = StatusKiB("VmHWM");
    if (request->result() != engine::WebRequestResult::Success || fs::file_size(target) != kSize)
      state.SkipWithError(("the download failed: " + request->error()).c_str());
    request->Dispose();
    handler->Dispose();
    seconds += s;
    // What the download added over the resident memory when it started.
    peakKiB = std::max(peakKiB, peak - before);
    state.SetIterationTime(s);
  }
  state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
  state.counters["MiB_per_s"] = static_cast<double>(kSize >> 20) * static_cast<double>(state.iterations()) / seconds;
  state.counters["peak_added_MiB"] = static_cast<double>(peakKiB) / 1024;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
  fs::remove_all(root);
}
BENCHMARK(BM_PackageOverLoopback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

#endif

}  // namespace
