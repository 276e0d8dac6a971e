/*
 * Gives every bridge test the same start: an empty queue, a fresh bridge and a recorder for
 * messages. Bridge, queue and sink sit behind static AndroidBridge functions and outlive a test,
 * so both SetUp and TearDown reset them.
 */
#pragma once
// Installs a ScriptedAndroidBridge and a message sink that keeps what it
// receives, and puts the default bridge back afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/AndroidBridge.h"
#include "engine/android/JavaClass.h"
#include "engine/android/JavaNames.h"
#include "engine/android/ScriptedAndroidBridge.h"

namespace engine {

struct Received {
  std::string objectName;
  std::string method;
  std::string arg;
  // Taken from InCall() at the moment of delivery; tests expect false, since messages must not
  // arrive inside a call.
  bool duringBridgeCall = false;
  friend bool operator==(const Received& a, const Received& b) {
    return a.objectName == b.objectName && a.method == b.method && a.arg == b.arg &&
           a.duringBridgeCall == b.duringBridgeCall;
  }
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidBridge::ClearPending();
    bridge_ = std::make_shared<ScriptedAndroidBridge>();
    AndroidBridge::Install(bridge_);
    AndroidBridge::SetMessageSink([this](const std::string& object, const std::string& method, const std::string& arg) {
      // Stored before the hook runs, so onReceive_ can tell from received_.size() which message it
      // is handling.
      received_.push_back({object, method, arg, AndroidBridge::InCall()});
      if (onReceive_) onReceive_();
    });
  }
  void TearDown() override {
    // The sink captures this, so it has to go before the fixture is destroyed.
    AndroidBridge::SetMessageSink(nullptr);
    AndroidBridge::ClearPending();
    AndroidBridge::Install(nullptr);
  }

  std::string sdkClass_ = JavaNames::PluginClass("zintu_cn", "SDKInterface");
  std::shared_ptr<ScriptedAndroidBridge> bridge_;
  std::vector<Received> received_;
  std::function<void()> onReceive_;
};

}  // namespace engine
