/*
 * Keeps process-wide application state in a single AppState object, which the Application methods
 * defined here reach through State(). Folder paths are normalised when set, or resolved from a
 * default name on first read, and the persistent and cache folders are also created on read.
 * Requests only raise flags for a loop elsewhere to poll, while the Notify methods run the
 * listener lists held in the same object. Nothing is locked, so callers must stay on the main
 * thread.
 */
#include "engine/platform/Application.h"

#include "engine/platform/PlatformStatics.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

// The initialisers are the start-up defaults that Reset() restores. ApplicationAtDefault()
// compares field by field, so a field added here needs its own check there.
struct AppState {
  // Empty means not set yet; Folder() fills the slot on first read.
  std::string persistent, package, cache, data;
  std::string persistent_made, cache_made;  // folders already created
  std::string version = "1.0.0";
  std::string identifier = "com.qz.sdk.mirvale";
  SystemLanguage language = SystemLanguage::ChineseSimplified;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int target_frame_rate = -1;
  ThreadPriority background_loading_priority = ThreadPriority::BelowNormal;
  bool quit_requested = false;
  int exit_code = 0;
  bool restart_requested = false;
  std::string opened_url;
  bool paused = false;
  bool focused = true;
  Listeners<bool> pause_changed, focus_changed;
  Listeners<> low_memory, quitting;
};

AppState& State() {
  static AppState state;
  return state;
}

// Works on the text of the path, so the folder need not exist and symbolic links are not resolved.
// With "/app" as working directory, "data/../cache/" becomes "/app/data/../cache/", then
// "/app/cache/", and the loop drops the last slash. The size check keeps the root "/" intact.
std::string Normalise(std::string_view path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
  std::string p = (ec ? std::filesystem::path(path) : absolute).lexically_normal().generic_string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Stores the resolved fallback in the slot, so a later change of working directory does not move
// the folder.
std::string Folder(std::string& slot, const char* fallback) {
  if (slot.empty()) slot = Normalise(fallback);
  return slot;
}

// Creates the folder once per path (best effort: a failure shows on first write).
void EnsureExists(const std::string& path, std::string& made) {
  // Comparing paths rather than keeping a flag means a newly set folder is created without the
  // setters having to clear anything. After a failure `made` keeps its old value, so the next read
  // tries again.
  if (made == path) return;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec) made = path;
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      return "Android";
  }
  return "Unknown";
}

std::string Application::persistentDataPath() {
  auto path = Folder(State().persistent, "persistent");
  EnsureExists(path, State().persistent_made);
  return path;
}
// Only resolves the path; unlike the persistent and cache folders, this one is not created.
std::string Application::streamingAssetsPath() { return Folder(State().package, "package"); }
std::string Application::temporaryCachePath() {
  auto path = Folder(State().cache, "cache");
  EnsureExists(path, State().cache_made);
  return path;
}
std::string Application::dataPath() { return Folder(State().data, "."); }

// Creates nothing itself; the folder is made when the path is next read.
void Application::SetPersistentDataPath(std::string_view path) { State().persistent = Normalise(path); }
void Application::SetStreamingAssetsPath(std::string_view path) { State().package = Normalise(path); }
void Application::SetTemporaryCachePath(std::string_view path) { State().cache = Normalise(path); }
void Application::SetDataPath(std::string_view path) { State().data = Normalise(path); }

std::string Application::version() { return State().version; }
void Application::SetVersion(std::string_view version) { State().version = version; }
std::string Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string_view identifier) { State().identifier = identifier; }
SystemLanguage Application::systemLanguage() { return State().language; }
void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }
NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { State().reachability = r; }

int Application::targetFrameRate() { return State().target_frame_rate; }
ThreadPriority Application::backgroundLoadingPriority() { return State().background_loading_priority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority priority) {
  State().background_loading_priority = priority;
}
// Zero and negative rates all become -1, so 60 stays 60 and -5 reads back as -1.
void Application::SetTargetFrameRate(int fps) { State().target_frame_rate = fps <= 0 ? -1 : fps; }

// With repeated calls the last exit code wins. The flag stays up until Reset().
void Application::Quit(int exitCode) {
  State().quit_requested = true;
  State().exit_code = exitCode;
}
bool Application::quitRequested() { return State().quit_requested; }
int Application::exitCode() { return State().exit_code; }
void Application::RequestRestart() { State().restart_requested = true; }
bool Application::restartRequested() { return State().restart_requested; }

void Application::OpenURL(std::string_view url) {
  State().opened_url = std::string(url);
  Log::Info("[application] OpenURL " + std::string(url));
}
std::string Application::lastOpenedURL() { return State().opened_url; }

bool Application::isPaused() { return State().paused; }
bool Application::isFocused() { return State().focused; }

// The state changes before the listeners run, so a listener that calls isPaused() sees the new
// value, and a nested call with the same value returns at once.
void Application::NotifyPause(bool paused) {
  auto& s = State();
  if (s.paused == paused) return;
  s.paused = paused;
  s.pause_changed.Invoke(paused);
}

void Application::NotifyFocus(bool focused) {
  auto& s = State();
  if (s.focused == focused) return;
  s.focused = focused;
  s.focus_changed.Invoke(focused);
}

void Application::NotifyLowMemory() { State().low_memory.Invoke(); }

// Listeners go first so that preferences they store while quitting are still part of the flush.
void Application::NotifyQuitting() {
  State().quitting.Invoke();
  PlayerPrefs::Flush();
}

Listeners<bool>& Application::pauseChanged() { return State().pause_changed; }
Listeners<bool>& Application::focusChanged() { return State().focus_changed; }
Listeners<>& Application::lowMemory() { return State().low_memory; }
Listeners<>& Application::quitting() { return State().quitting; }

void Application::Reset() { State() = AppState{}; }

// The folder slots must be empty, so merely reading a folder path is enough to make this false
// until Reset(). Listener lists are judged by size alone.
bool ApplicationAtDefault() {
  const AppState& s = State();
  const AppState fresh;
  return s.persistent.empty() && s.package.empty() && s.cache.empty() && s.data.empty() && s.persistent_made.empty() &&
         s.cache_made.empty() && s.version == fresh.version && s.identifier == fresh.identifier &&
         s.language == fresh.language && s.reachability == fresh.reachability &&
         s.target_frame_rate == fresh.target_frame_rate &&
         s.background_loading_priority == fresh.background_loading_priority && !s.quit_requested && s.exit_code == 0 &&
         !s.restart_requested && s.opened_url.empty() && !s.paused && s.focused && s.pause_changed.size() == 0 &&
         s.focus_changed.size() == 0 && s.low_memory.size() == 0 && s.quitting.size() == 0;
}

}  // namespace engine
