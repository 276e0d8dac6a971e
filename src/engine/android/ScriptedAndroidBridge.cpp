#include "engine/android/ScriptedAndroidBridge.h"

namespace engine {

JavaValue ScriptedAndroidBridge::Invoke(const JavaCall& call) {
  calls_.push_back(call);
  auto it = scripts_.find(ScriptKey(call.className, call.member));
  if (it != scripts_.end()) {
    Scripts& scripts = it->second;
    if (!scripts.once.empty()) {
      Answer answer = std::move(scripts.once.front());
      scripts.once.pop_front();
      return answer(call);
    }
    if (scripts.standing) {
      // A copy: the answer may change the scripts.
      Answer answer = scripts.standing;
      return answer(call);
    }
  }
  if (strict_) throw JavaException("java.lang.NoSuchMethodError", "not scripted: " + call.Describe());
  return DefaultAnswer(call);
}

void ScriptedAndroidBridge::Script(const std::string& className, const std::string& member, Answer answer) {
  scripts_[ScriptKey(className, member)].standing = std::move(answer);
}

void ScriptedAndroidBridge::ScriptOnce(const std::string& className, const std::string& member, Answer answer) {
  scripts_[ScriptKey(className, member)].once.push_back(std::move(answer));
}

void ScriptedAndroidBridge::Return(const std::string& className, const std::string& member, JavaValue value) {
  Script(className, member, [value = std::move(value)](const JavaCall&) { return value; });
}

void ScriptedAndroidBridge::ReturnOnce(const std::string& className, const std::string& member, JavaValue value) {
  ScriptOnce(className, member, [value = std::move(value)](const JavaCall&) { return value; });
}

void ScriptedAndroidBridge::Throw(const std::string& className, const std::string& member, std::string javaClass,
                                  std::string message) {
  Script(className, member, [javaClass = std::move(javaClass), message = std::move(message)](const JavaCall&) -> JavaValue {
    throw JavaException(javaClass, message);
  });
}

void ScriptedAndroidBridge::Unscript(const std::string& className, const std::string& member) {
  scripts_.erase(ScriptKey(className, member));
}

void ScriptedAndroidBridge::UnscriptAll() { scripts_.clear(); }

ScriptedAndroidBridge::Answer ScriptedAndroidBridge::PostAnswer(std::string objectName, std::string method,
                                                                std::string text, JavaValue result) {
  return [objectName = std::move(objectName), method = std::move(method), text = std::move(text),
          result = std::move(result)](const JavaCall&) {
    AndroidBridge::PostMessage(objectName, method, text);
    return result;
  };
}

std::vector<JavaCall> ScriptedAndroidBridge::CallsTo(std::string_view className, std::string_view member) const {
  std::vector<JavaCall> out;
  for (const auto& call : calls_)
    if (call.className == className && call.member == member) out.push_back(call);
  return out;
}

std::vector<std::string> ScriptedAndroidBridge::CallLog() const {
  std::vector<std::string> out;
  for (const auto& call : calls_) out.push_back(call.Describe());
  return out;
}

}  // namespace engine
