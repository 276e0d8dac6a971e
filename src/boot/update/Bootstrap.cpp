/*
 * Passes two calls on to the native boot library and restarts the app through a chain of Java
 * calls. The order in Reboot matters: the alarm must be set before the activity finishes and the
 * process is killed, since nothing after the kill runs on a device. The restart request at the end
 * is reached when a Java call threw or the process survived.
 */
#include "boot/update/Bootstrap.h"

#include <chrono>
#include <exception>
#include <filesystem>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaNames.h"
#include "engine/android/JavaValue.h"
#include "engine/android/NativeBootLibrary.h"
#include "engine/platform/Application.h"
#include "qz/Logger.h"

namespace {

constexpr int32_t kSingleTop = 536870912;
constexpr int32_t kUpdateCurrent = 134217728;
// Android's RTC alarm type counts wall-clock milliseconds since 1970, the same clock as
// System.currentTimeMillis, so the delay can be added to that value directly.
constexpr int32_t kRtc = 1;
constexpr int64_t kComeBackMs = 1000;

}  // namespace

std::string Bootstrap::get_arch_abi() { return engine::NativeBootLibrary::Current().get_arch_abi(); }

std::string Bootstrap::use_data_dir(const std::string& dataPath, const std::string& packagePath) {
  return engine::NativeBootLibrary::Current().use_data_dir(dataPath, packagePath);
}

void Bootstrap::Reboot() {
  // With an error code, a folder that cannot be removed does not throw; the code is not looked at,
  // and the restart goes on regardless.
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(engine::Application::persistentDataPath()) / kRuntimeCacheFolder,
                              ec);
  try {
    engine::JavaClass player(engine::JavaNames::kPlayerClass);
    auto activity = player.GetStatic<engine::JavaObject>(engine::JavaNames::kCurrentActivityField);
    auto packageManager = activity.Call<engine::JavaObject>("getPackageManager");
    auto intent = packageManager.Call<engine::JavaObject>("getLaunchIntentForPackage",
                                                          activity.Call<std::string>("getPackageName"));
    intent.Call<engine::JavaObject>("setFlags", kSingleTop);
    // If an equal pending intent is left from an earlier restart, the update flag reuses it with
    // the new intent's extras.
    auto pending = engine::JavaClass("android.app.PendingIntent")
                       .CallStatic<engine::JavaObject>("getActivity", activity, 0, intent, kUpdateCurrent);
    auto alarm = activity.Call<engine::JavaObject>("getSystemService", std::string("alarm"));
    auto now = engine::JavaClass("java.lang.System").CallStatic<int64_t>("currentTimeMillis");
    alarm.Call("set", kRtc, now + kComeBackMs, pending);
    Qz::Logger::LogError("alarm_manager set time " + std::to_string(now) + std::to_string(kComeBackMs));
    activity.Call("finish");
    engine::JavaClass process("android.os.Process");
    process.CallStatic("killProcess", process.CallStatic<int32_t>("myPid"));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(std::string("Reboot: ") + e.what());
  }
  // Without a device the process carries on here: the executable restarts.
  engine::Application::RequestRestart();
}
