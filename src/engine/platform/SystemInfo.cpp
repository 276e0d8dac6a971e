#include "engine/platform/SystemInfo.h"

#include "engine/platform/PlatformStatics.h"

#include <filesystem>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

struct InfoState {
  DeviceDescription description;
  std::string id_override;
  std::string stored_id;     // read from or written to `stored_folder`
  std::string stored_folder;
};

InfoState& State() {
  static InfoState state;
  return state;
}

bool LooksLikeId(const std::string& id) {
  if (id.empty() || id.size() > 128) return false;
  for (char c : id) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string NewId() {
  std::random_device rd;
  std::uniform_int_distribution<uint32_t> d;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", d(rd), d(rd), d(rd), d(rd));
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  auto& s = State();
  if (!s.id_override.empty()) return s.id_override;
  std::string folder = Application::persistentDataPath();
  if (s.stored_folder == folder && !s.stored_id.empty()) return s.stored_id;

  const std::string path = folder + "/device_id";
  std::string id;
  {
    std::ifstream in(path);
    if (in) std::getline(in, id);
  }
  if (!LooksLikeId(id)) {
    id = NewId();
    std::ofstream out(path, std::ios::trunc);
    out << id << '\n';
    out.flush();
    if (!out) Log::Warning(fmt::format("SystemInfo: cannot store the device id in {}", path));
  }
  s.stored_folder = folder;
  s.stored_id = id;
  return id;
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string_view id) { State().id_override = id; }

const DeviceDescription& SystemInfo::Description() { return State().description; }
void SystemInfo::SetDescription(const DeviceDescription& description) { State().description = description; }

void SystemInfo::Reset() { State() = InfoState{}; }

bool SystemInfoAtDefault() {
  const InfoState& s = State();
  const DeviceDescription& d = s.description;
  const DeviceDescription x;
  return s.id_override.empty() && s.stored_id.empty() && s.stored_folder.empty() && d.deviceName == x.deviceName &&
         d.deviceModel == x.deviceModel && d.operatingSystem == x.operatingSystem &&
         d.processorType == x.processorType && d.processorCount == x.processorCount &&
         d.processorFrequency == x.processorFrequency && d.systemMemorySize == x.systemMemorySize &&
         d.graphicsDeviceName == x.graphicsDeviceName && d.graphicsMemorySize == x.graphicsMemorySize &&
         d.graphicsDeviceID == x.graphicsDeviceID && d.graphicsDeviceVendor == x.graphicsDeviceVendor &&
         d.graphicsDeviceVendorID == x.graphicsDeviceVendorID && d.graphicsDeviceType == x.graphicsDeviceType &&
         d.graphicsDeviceVersion == x.graphicsDeviceVersion && d.graphicsShaderLevel == x.graphicsShaderLevel &&
         d.supportsInstancing == x.supportsInstancing && d.supports2DArrayTextures == x.supports2DArrayTextures &&
         d.supportsComputeShaders == x.supportsComputeShaders && d.maxTextureSize == x.maxTextureSize &&
         d.batteryLevel == x.batteryLevel;
}

}  // namespace engine
