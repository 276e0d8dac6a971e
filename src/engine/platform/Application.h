#pragma once
// The application as the game sees it: its folders, platform, version,
// language and frame-rate cap, and the requests and notices that pass
// between the game and the process around it.
//
// Folders. The persistent folder is the app's writable data folder
// (downloads, preferences, markers); the package folder (streaming assets)
// holds the read-only files shipped inside the package; the temporary cache
// folder may be emptied by the system; the data folder is the app's own
// install location. The executable sets them from its command line
// (LaunchOptions), tests point them at fixtures; a relative path is taken
// from the working directory at the time it is set. Until set, they are
// "persistent", "package", "cache" and "." below the working directory,
// made absolute on first read. Paths use "/" and have no trailing "/".
// Reading the persistent or the temporary folder creates it if missing, as
// the platform guarantees those folders exist.
//
// Requests. Quit() and RequestRestart() only raise flags: the executable's
// loop (or the runtime) reads them after a frame and ends or restarts the
// process. The actual shutdown calls NotifyQuitting(), which runs the
// quitting listeners and then writes the stored preferences.
//
// Notices. The executable or the runtime reports pause, focus and low
// memory through Notify*; game code listens through the Listeners lists
// (a pause listener gets true when the app goes to the background).
//
// Everything here is main-thread state; Reset() puts all of it back to the
// start-up defaults (tests).

#include <string>
#include <string_view>

#include "engine/platform/Listeners.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

// A fixed numbering; this client only ever runs as Android.
enum class RuntimePlatform : int {
  Android = 11,
};
std::string_view RuntimePlatformName(RuntimePlatform platform);  // "Android"

// The priority of background loading threads (recorded; loads here do not
// run on threads).
enum class ThreadPriority : int { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Application {
 public:
  // Folders.
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();
  static std::string temporaryCachePath();
  static std::string dataPath();
  static void SetPersistentDataPath(std::string_view path);
  static void SetStreamingAssetsPath(std::string_view path);
  static void SetTemporaryCachePath(std::string_view path);
  static void SetDataPath(std::string_view path);

  // Platform and identity.
  static RuntimePlatform platform() { return RuntimePlatform::Android; }
  static bool isMobilePlatform() { return true; }
  static std::string version();  // "1.0.0" until set
  static void SetVersion(std::string_view version);
  static std::string identifier();  // "com.qz.sdk.mirvale" until set
  static void SetIdentifier(std::string_view identifier);
  static SystemLanguage systemLanguage();  // ChineseSimplified until set
  static void SetSystemLanguage(SystemLanguage language);
  static NetworkReachability internetReachability();  // LAN until set
  static void SetInternetReachability(NetworkReachability reachability);

  // Frames per second the loop aims at; -1 is the platform default.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Background loading priority; BelowNormal until set.
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority priority);

  // Requests read by the executable's loop.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();
  static void RequestRestart();
  static bool restartRequested();
  // Opens an address in the system browser. Without one (a desktop build)
  // it is logged and kept: lastOpenedURL() is the latest, "" before any.
  static void OpenURL(std::string_view url);
  static std::string lastOpenedURL();

  // State and notices.
  static bool isPaused();
  static bool isFocused();
  static void NotifyPause(bool paused);    // listeners only on a change
  static void NotifyFocus(bool focused);   // listeners only on a change
  static void NotifyLowMemory();
  static void NotifyQuitting();            // quitting listeners, then PlayerPrefs::Flush
  static Listeners<bool>& pauseChanged();
  static Listeners<bool>& focusChanged();
  static Listeners<>& lowMemory();
  static Listeners<>& quitting();

  static void Reset();
};

}  // namespace engine
