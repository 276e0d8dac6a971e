/*
 * Shows battery charge and connection quality as small marks on the HUD. Awake resolves the marks
 * into groups ordered best to worst, so a grade from PingGrade or BatteryGrade is also the index
 * ShowDeviceSate lights. Update does the work on a timer: it picks the network kind, moves one
 * ping through start, wait and read or drop, then draws both grades. The ping's state lives in
 * ping, lastpingtime and notpingcount, which carry it from one refresh to the next.
 */
#include "home/WinDeviceInfo.h"

#include "boot/main/Main.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ping.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "qz/Logger.h"
#include "ui/windows/TemplateParts.h"

WinDeviceInfo::WinDeviceInfo() {
  // Loopback stays the ping target when there is no Main or it has no server info yet. The address
  // is read only here, so a later server change does not reach this object.
  ip = "127.0.0.1";
  if (Main* main = Main::Existing())
    if (const auto& server = main->serverInfo()) ip = server->IP;
}

// The running ping has a single owner and is not copied; a copy starts its own and finds its nodes
// in its own Awake.
WinDeviceInfo::WinDeviceInfo(const WinDeviceInfo& other)
    : WinPlug(other), ip(other.ip), lastpingtime(other.lastpingtime) {}

// Defined here because the header only forward-declares Ping, and unique_ptr needs the full type
// to delete it.
WinDeviceInfo::~WinDeviceInfo() = default;

void WinDeviceInfo::Awake() {
  WinPlug::Awake();
  bg_rect = templateparts::NodeRef(gameObject(), "bg");
  engine::SceneObject* bg = bg_rect.get();
  battery_trans = {templateparts::NodeRef(bg, "battery_bg/good_slider"), templateparts::NodeRef(bg, "battery_bg/normal_slider"), templateparts::NodeRef(bg, "battery_bg/poor_slider")};
  network_trans = {templateparts::NodeRef(bg, "network_bg/4g_bg"), templateparts::NodeRef(bg, "network_bg/wifi_bg")};
  engine::SceneObject* phone = network_trans[0].get();
  engine::SceneObject* wifi = network_trans[1].get();
  network_4g_trans = {templateparts::NodeRef(phone, "good_list"), templateparts::NodeRef(phone, "normal_list"), templateparts::NodeRef(phone, "poor_list")};
  network_wifi_trans = {templateparts::NodeRef(wifi, "good"), templateparts::NodeRef(wifi, "normal"), templateparts::NodeRef(wifi, "poor")};
}

int WinDeviceInfo::PingGrade(int64_t milliseconds) {
  // A negative time means no valid answer, so it must be caught before the "below 100" test would
  // call it good.
  if (milliseconds < 0) return 3;
  if (milliseconds < 100) return 0;
  if (milliseconds < 300) return 1;
  if (milliseconds < 1000) return 2;
  return 3;
}

int WinDeviceInfo::BatteryGrade(float level) {
  if (level < 0.2f) return 2;
  if (level < 0.4f) return 1;
  return 0;
}

WinDeviceInfo::NetWorkerType WinDeviceInfo::GetNetWorkType() {
  switch (engine::Application::internetReachability()) {
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return NetWorkerType::PhoneFlow;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return NetWorkerType::WIFI;
    default: return NetWorkerType::不可用;
  }
}

void WinDeviceInfo::ShowDeviceSate(const std::array<engine::Ref<engine::SceneObject>, 3>* group, int index) {
  // Only a null group is an error. An index outside 0 to 2 is valid and hides all three marks.
  if (!group) {
    Qz::Logger::LogError("ShowNetworkSate trans is null");
    return;
  }
  for (int i = 0; i < 3; ++i)
    if (engine::SceneObject* mark = (*group)[i].get()) mark->SetActive(i == index);
}

void WinDeviceInfo::SetDeviceInfoPos(float x, float y) {
  engine::SceneObject* bg = bg_rect.get();
  auto* rect = bg ? bg->GetComponent<engine::RectTransform>() : nullptr;
  if (rect) rect->SetAnchoredPosition({x, y});
}

void WinDeviceInfo::Update() {
  // nextupdatetime holds the time of the last refresh, not of the next one.
  const double now = engine::Time::realtimeSinceStartup();
  // The first frame refreshes at once.
  if (_refreshed && now - nextupdatetime < kRefreshSeconds) return;
  _refreshed = true;
  nextupdatetime = now;
  int64_t pingTime = lastpingtime;
  // The refresh that starts a ping counts as 1 from a cleared counter, the following two as 2 and
  // 3, and the one after reaches 4 and drops it, about 9 s after the start.
  ++notpingcount;

  const NetWorkerType kind = GetNetWorkType();
  if (engine::SceneObject* phone = network_trans[0].get()) phone->SetActive(kind == NetWorkerType::PhoneFlow);
  if (engine::SceneObject* wifi = network_trans[1].get()) wifi->SetActive(kind == NetWorkerType::WIFI);
  if (kind == NetWorkerType::不可用) {
    // An echo begun before the connection was lost is discarded; lastpingtime stays and is graded
    // again when a network returns.
    ping.reset();
    Qz::Logger::LogError("无可用网络");
    return;
  }
  const auto* marks = kind == NetWorkerType::PhoneFlow ? &network_4g_trans : &network_wifi_trans;
  bool abandoned = false;
  if (ping) {
    if (ping->isDone()) {
      notpingcount = 0;
      lastpingtime = ping->time();
      pingTime = lastpingtime;
      ping.reset();
    } else if (notpingcount >= kAbandonAfter) {
      ping.reset();
      notpingcount = 0;
      lastpingtime = kAbandonedPing;
      ShowDeviceSate(marks, 3);
      abandoned = true;
    }
  } else {
    // The new ping has no result yet, so this refresh still grades the previous time: 30 at first,
    // which shows good.
    ping = std::make_unique<engine::Ping>(ip);
  }
  if (!abandoned) ShowDeviceSate(marks, PingGrade(pingTime));

  float level = engine::SystemInfo::batteryLevel();
  // Without this the -1 of an unknown level would fall below 0.2 and light the poor bar.
  if (level == -1) level = 1.0f;
  const int grade = BatteryGrade(level);
  // Only the bar of the current grade gets the value, since the other two are hidden just below.
  if (engine::SceneObject* bar = battery_trans[grade].get())
    if (auto* slider = bar->GetComponent<engine::Slider>()) slider->SetValue(level);
  ShowDeviceSate(&battery_trans, grade);
}
