#pragma once
// WinDeviceInfo: the HUD plug "deviceinfo_ui"/"device_info" under the
// HUD's "DeviceInfoPos": the phone's battery and the network kind and
// quality. Every 3 s of real time it reads the reachability (mobile data
// shows "4g_bg", a LAN "wifi_bg", none neither and logs "无可用网络"),
// reads or starts a ping (an ICMP echo) of the game server's address and
// shows the quality mark
// (below 100 ms good, below 300 normal, below 1000 poor, else or on failure
// none), and shows the battery bar of its grade (below 0.2 poor, below 0.4
// normal, else good; an unknown level counts as full). A ping that has not
// answered by the fourth refresh after its start is dropped as 10001 ms (no
// mark) and the next refresh starts a new one; a completed ping is read on
// the refresh after it completes. Index 3 of a group shows none of it.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class Ping;
class SceneObject;
}  // namespace engine

class WinDeviceInfo : public WinPlug {
 public:
  enum class NetWorkerType : int { 不可用 = 0, PhoneFlow = 1, WIFI = 2 };
  static constexpr float kRefreshSeconds = 3.0f;
  static constexpr int kAbandonAfter = 4;
  static constexpr int64_t kAbandonedPing = 10001;

  WinDeviceInfo();
  WinDeviceInfo(const WinDeviceInfo& other);
  ~WinDeviceInfo() override;

  // The grades (0 good, 1 normal, 2 poor, 3 none).
  static int PingGrade(int64_t milliseconds);
  static int BatteryGrade(float level);

  static NetWorkerType GetNetWorkType();
  // Shows group[index] and hides the others of the group.
  static void ShowDeviceSate(const std::array<engine::Ref<engine::SceneObject>, 3>* group, int index);
  void SetDeviceInfoPos(float x, float y);

  engine::Ref<engine::SceneObject> bg_rect;
  std::array<engine::Ref<engine::SceneObject>, 3> battery_trans;
  std::array<engine::Ref<engine::SceneObject>, 2> network_trans;
  std::array<engine::Ref<engine::SceneObject>, 3> network_4g_trans;
  std::array<engine::Ref<engine::SceneObject>, 3> network_wifi_trans;
  std::string ip;
  std::unique_ptr<engine::Ping> ping;
  double nextupdatetime = 0;
  int64_t lastpingtime = 30;
  int32_t notpingcount = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _refreshed = false;
};
