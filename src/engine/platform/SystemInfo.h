#pragma once
// What the device says about itself. A headless client has no real phone
// under it, so every value is a setting: the defaults describe a mid-range
// device whose unknown figures are 0 (game code treats 0 as "unknown"),
// and tests or launch options replace them.
//
// The unique identifier is, in order: the value given to
// SetDeviceUniqueIdentifier (the "--device-id" launch option), or the id
// stored in the persistent folder's "device_id" file, or a new random id
// (32 lower-case hexadecimal digits) written to that file, so the same
// persistent folder keeps the same device. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct DeviceDescription {
  std::string deviceName = "mirvale-headless";
  std::string deviceModel = "Headless Android Device";
  std::string operatingSystem = "Android OS 12 / API-31";
  std::string processorType = "ARM64 FP ASIMD AES";
  int32_t processorCount = 8;
  int32_t processorFrequency = 0;  // MHz
  int32_t systemMemorySize = 4096;  // MB
  std::string graphicsDeviceName = "Headless GPU";
  int32_t graphicsMemorySize = 0;  // MB
  int32_t graphicsDeviceID = 0;
  std::string graphicsDeviceVendor = "Mirvale";
  int32_t graphicsDeviceVendorID = 0;
  std::string graphicsDeviceType = "OpenGLES3";
  std::string graphicsDeviceVersion = "OpenGL ES 3.2";
  int32_t graphicsShaderLevel = 50;
  bool supportsInstancing = true;
  bool supports2DArrayTextures = true;
  bool supportsComputeShaders = true;
  int32_t maxTextureSize = 8192;
  float batteryLevel = -1;  // 0..1, -1 unknown
};

class SystemInfo {
 public:
  static std::string deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string_view id);  // "" = stored or generated id

  static const DeviceDescription& Description();
  static void SetDescription(const DeviceDescription& description);

  static const std::string& deviceName() { return Description().deviceName; }
  static const std::string& deviceModel() { return Description().deviceModel; }
  static const std::string& operatingSystem() { return Description().operatingSystem; }
  static const std::string& processorType() { return Description().processorType; }
  static int32_t processorCount() { return Description().processorCount; }
  static int32_t processorFrequency() { return Description().processorFrequency; }
  static int32_t systemMemorySize() { return Description().systemMemorySize; }
  static const std::string& graphicsDeviceName() { return Description().graphicsDeviceName; }
  static int32_t graphicsMemorySize() { return Description().graphicsMemorySize; }
  static int32_t graphicsDeviceID() { return Description().graphicsDeviceID; }
  static const std::string& graphicsDeviceVendor() { return Description().graphicsDeviceVendor; }
  static int32_t graphicsDeviceVendorID() { return Description().graphicsDeviceVendorID; }
  static const std::string& graphicsDeviceType() { return Description().graphicsDeviceType; }
  static const std::string& graphicsDeviceVersion() { return Description().graphicsDeviceVersion; }
  static int32_t graphicsShaderLevel() { return Description().graphicsShaderLevel; }
  static bool supportsInstancing() { return Description().supportsInstancing; }
  static bool supports2DArrayTextures() { return Description().supports2DArrayTextures; }
  static bool supportsComputeShaders() { return Description().supportsComputeShaders; }
  static int32_t maxTextureSize() { return Description().maxTextureSize; }
  static float batteryLevel() { return Description().batteryLevel; }

  static void Reset();
};

}  // namespace engine
