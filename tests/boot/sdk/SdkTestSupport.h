#pragma once
// The fixture of the channel, SDK bridge and tracking tests: a manual-clock
// runtime joined to the engine host (plug-in messages are delivered and web
// requests pumped at the start of each frame), a persistent and a package
// folder of its own, a scripted Java bridge that records every plug-in call,
// and the static state of the bridge, its hooks, the addresses and the
// tracking events put back before and after each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/Application.h"
#include "engine/web/WebRequest.h"
#include "net/NetStatics.h"
#include "support/RuntimeFixture.h"

namespace sdktest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The plug-in class of the default SDK id.
inline const std::string kPluginClass = "com.qz.sdk.mirvale.zintu_cn.SDKInterface";

class SdkTest : public engine::testing::RuntimeFixture {
 protected:
  // The SDK layer's registration lists its statics (the channel, the hooks,
  // the tracking events, the server addresses) and the net layer's its bus:
  // the runtime fixture resets them with the rest, before and after each
  // test.
  SdkTest() {
    Net::RegisterNetStatics();
    SDKInterface::RegisterTypes();
  }

  void SetUp() override {
    RuntimeFixture::SetUp();
    package_ = persistentFolder().parent_path() / "package";
    fs::create_directories(package_);
    engine::Application::SetStreamingAssetsPath(package_.string());
    // The package's default channel (tests that need another write theirs).
    WritePackage(SDKInterface::kChannelResource, "Dvr\nDvr\nzintu_cn\nRMB\ntest\n");
    engine::AndroidBridge::ClearPending();
    bridge_ = std::make_shared<engine::ScriptedAndroidBridge>();
    engine::AndroidBridge::Install(bridge_);
    engine::EngineHost::Install(runtime());
  }

  void TearDown() override {
    engine::WebRequest::AbortAll();
    engine::AndroidBridge::ClearPending();
    engine::AndroidBridge::SetMessageSink(nullptr);
    engine::AndroidBridge::Install(nullptr);
    RuntimeFixture::TearDown();
  }

  void WritePersistent(const std::string& name, std::string_view text) { WriteFile(persistentFolder() / name, text); }
  void WritePackage(const std::string& name, std::string_view text) { WriteFile(package_ / name, text); }

  // A working channel file of five lines.
  void WriteChannel(const std::string& name, const std::string& type, const std::string& id = "zintu_cn",
                    const std::string& currency = "RMB", const std::string& group = "test") {
    WritePersistent(SDKInterface::kChannelFile, name + "\n" + type + "\n" + id + "\n" + currency + "\n" + group + "\n");
  }

  // Describe() of every call to the plug-in class, in order.
  std::vector<std::string> PluginCalls(const std::string& cls = kPluginClass) const {
    std::vector<std::string> out;
    for (const auto& call : bridge_->Calls())
      if (call.className == cls) out.push_back(call.Describe());
    return out;
  }

  const fs::path& package() const { return package_; }
  engine::ScriptedAndroidBridge& bridge() { return *bridge_; }

 private:
  fs::path package_;
  std::shared_ptr<engine::ScriptedAndroidBridge> bridge_;
};

}  // namespace sdktest
