#pragma once
// Bootstrap: the bridge to the native boot library that loads the client's
// native code on a device (engine::NativeBootLibrary), and the restart
// through the Android activity.
//
// Reboot clears the runtime's cache folder in the persistent folder, sets an
// alarm that brings the app back one second later, finishes the activity,
// kills the process (all through the Java bridge) and then raises the
// engine's restart request, which the executable answers by ending with its
// restart status.
//
// Main thread only.

#include <string>

class Bootstrap {
 public:
  // The runtime's cache folder inside the persistent folder.
  static constexpr const char* kRuntimeCacheFolder = "engine_cache";

  static std::string get_arch_abi();
  static std::string use_data_dir(const std::string& dataPath, const std::string& packagePath);
  static void Reboot();
};
