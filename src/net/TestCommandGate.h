#pragma once
// The gate of the game-master test commands (ids 99800000 to 99800041, and
// the test battle request 100001):
// they leave the client only in a developer build (CMake option
// MIRVALE_DEVELOPER_BUILD). In a production build NetClient::SendPacket logs
// and drops them, whoever builds them.
//
// Main thread only.

#include <cstdint>

namespace Net {

class TestCommandGate {
 public:
  static constexpr uint32_t kFirst = 99800000;
  static constexpr uint32_t kLast = 99800041;

  // The test battle request of the developers' test panel.
  static constexpr uint32_t kCreateTestBattle = 100001;

  static constexpr bool IsTestCommand(uint32_t id) { return (id >= kFirst && id <= kLast) || id == kCreateTestBattle; }
  // Whether this build lets test commands out.
  static bool DeveloperBuild();
  // Whether a packet of `id` may be sent.
  static bool Allows(uint32_t id) { return !IsTestCommand(id) || DeveloperBuild(); }

  // Runs a test in the other setting for its scope.
  class ScopedSettingForTesting {
   public:
    explicit ScopedSettingForTesting(bool developerBuild);
    ~ScopedSettingForTesting();
    ScopedSettingForTesting(const ScopedSettingForTesting&) = delete;
    ScopedSettingForTesting& operator=(const ScopedSettingForTesting&) = delete;

   private:
    bool previous_;
  };
};

}  // namespace Net
