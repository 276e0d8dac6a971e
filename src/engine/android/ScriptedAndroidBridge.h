#pragma once
// A Java bridge for tests: it records every call, answers the calls a test
// scripted, and leaves the rest to the DefaultAndroidBridge it extends (or,
// when strict, fails them with java.lang.NoSuchMethodError).
//
// Scripts are keyed by class name and member (method or field, static or
// not; an instance call is keyed by its target's class). For one key, answers
// queued with the *Once forms are used first, one per call, in order; then
// the standing answer, if any; then the default. A scripted answer may post
// messages (PostAnswer): like every message from the Java side they are
// queued and reach their receiver at the next AndroidBridge::DeliverPending.
//
//   auto bridge = std::make_shared<ScriptedAndroidBridge>();
//   AndroidBridge::Install(bridge);
//   bridge->ScriptOnce(sdkClass, "Login", ScriptedAndroidBridge::PostAnswer(
//       "SDKListener", "LoginCallback", R"(0|{"authorization_code":"abc"})"));
//   ... the client calls Login; the test steps a frame ...
//   EXPECT_EQ(bridge->CallsTo(sdkClass, "Login").size(), 1u);

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/android/DefaultAndroidBridge.h"

namespace engine {

class ScriptedAndroidBridge : public DefaultAndroidBridge {
 public:
  using Answer = std::function<JavaValue(const JavaCall& call)>;

  ScriptedAndroidBridge() = default;
  explicit ScriptedAndroidBridge(Settings settings) : DefaultAndroidBridge(std::move(settings)) {}

  JavaValue Invoke(const JavaCall& call) override;

  void Script(const std::string& className, const std::string& member, Answer answer);
  void ScriptOnce(const std::string& className, const std::string& member, Answer answer);
  void Return(const std::string& className, const std::string& member, JavaValue value);
  void ReturnOnce(const std::string& className, const std::string& member, JavaValue value);
  // Every later call fails with the Java exception `javaClass`.
  void Throw(const std::string& className, const std::string& member, std::string javaClass,
             std::string message = {});
  // Forgets the scripts of one key, or of all keys.
  void Unscript(const std::string& className, const std::string& member);
  void UnscriptAll();

  // An answer that posts `text` to `objectName`.`method` and returns `result`.
  static Answer PostAnswer(std::string objectName, std::string method, std::string text, JavaValue result = {});

  // Unscripted calls fail instead of getting the default answer.
  void SetStrict(bool strict) { strict_ = strict; }

  const std::vector<JavaCall>& Calls() const { return calls_; }
  // Calls of one member of one class (any kind), in order.
  std::vector<JavaCall> CallsTo(std::string_view className, std::string_view member) const;
  // Describe() of every call, in order.
  std::vector<std::string> CallLog() const;
  void ClearCalls() { calls_.clear(); }

 private:
  struct Scripts {
    std::deque<Answer> once;
    Answer standing;
  };
  using ScriptKey = std::pair<std::string, std::string>;
  std::map<ScriptKey, Scripts> scripts_;
  std::vector<JavaCall> calls_;
  bool strict_ = false;
};

}  // namespace engine
