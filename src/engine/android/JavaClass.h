#pragma once
// A Java class by name, for static calls and static field reads through the
// installed AndroidBridge:
//
//   JavaClass build("android.os.Build$VERSION");
//   int level = build.GetStatic<int>("SDK_INT");
//   JavaClass(plugin).CallStatic("Login", true);
//   std::string country = JavaClass(plugin).CallStatic<std::string>("GetCountry");
//
// The name is checked when the handle is made: a malformed name throws
// JavaException (java.lang.ClassNotFoundException) and reaches no bridge.
// Whether the class exists is the bridge's answer at the first call.
// Calls run synchronously on the main thread; what the Java side sends back
// meanwhile is queued (AndroidBridge::DeliverPending).

#include <string>

#include "engine/android/JavaValue.h"

namespace engine {

class JavaClass {
 public:
  JavaClass() = default;  // no class: every call throws java.lang.NullPointerException
  explicit JavaClass(std::string className);

  bool IsNull() const { return name_.empty(); }
  const std::string& Name() const { return name_; }

  template <typename R = void, typename... Args>
  R CallStatic(const std::string& method, Args&&... args) const {
    if (IsNull()) java_detail::ThrowNull(method);
    auto result = java_detail::CallStatic(name_, method, java_detail::ToValues(std::forward<Args>(args)...),
                                          java_detail::TypeFor<R>());
    return java_detail::FromValue<R>(std::move(result), java_detail::Where(name_, method));
  }

  template <typename R>
  R GetStatic(const std::string& field) const {
    if (IsNull()) java_detail::ThrowNull(field);
    auto result = java_detail::GetStatic(name_, field, java_detail::TypeFor<R>());
    return java_detail::FromValue<R>(std::move(result), java_detail::Where(name_, field));
  }

  friend bool operator==(const JavaClass&, const JavaClass&) = default;

 private:
  std::string name_;
};

}  // namespace engine
