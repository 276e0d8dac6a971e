#pragma once
// Values that cross the Java bridge, and JavaObject, the handle to an object
// on the Java side.
//
// Arguments are booleans, ints (32-bit), longs (64-bit), floats, texts, text
// arrays, Java objects, runnables and null; results are those or nothing.
// C++ arguments map by type: bool -> boolean, integers of up to 32 bits ->
// int, wider integers -> long, floating point -> float, anything that reads
// as a string_view -> text, nullptr -> null.
//
// A JavaObject is shared: copies name the same Java object, which lives as
// long as any copy does. Its typed calls (Call<R>, Get<R>, Set, GetStatic<R>)
// go through the installed AndroidBridge. Errors on the Java side, a call on
// a null object and a result of an unexpected type throw JavaException.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

enum class JavaType { Void, Bool, Int, Long, Float, String, StringArray, Object, Runnable };

const char* JavaTypeName(JavaType type);

// An exception thrown on the Java side (or by the bridge on its behalf):
// what() reads like Java's own "java.lang.NoSuchMethodError: name".
class JavaException : public std::runtime_error {
 public:
  JavaException(std::string javaClass, std::string message);
  const std::string& javaClass() const { return javaClass_; }
  const std::string& message() const { return message_; }

 private:
  std::string javaClass_;
  std::string message_;
};

struct JavaInstance;

class JavaObject {
 public:
  JavaObject() = default;  // Java null
  explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

  // new className(args...) on the Java side.
  template <typename... Args>
  static JavaObject New(const std::string& className, Args&&... args);

  bool IsNull() const { return !instance_; }
  explicit operator bool() const { return instance_ != nullptr; }
  // "" for null.
  const std::string& ClassName() const;
  uint64_t Id() const;
  const std::shared_ptr<JavaInstance>& Instance() const { return instance_; }

  template <typename R = void, typename... Args>
  R Call(const std::string& method, Args&&... args) const;
  template <typename R>
  R Get(const std::string& field) const;
  template <typename T>
  void Set(const std::string& field, T&& value) const;
  // A static field of the object's class.
  template <typename R>
  R GetStatic(const std::string& field) const;

  friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.instance_ == b.instance_; }

 private:
  std::shared_ptr<JavaInstance> instance_;
};

using JavaStringArray = std::vector<std::string>;
using JavaRunnable = std::function<void()>;
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, JavaStringArray, JavaObject, JavaRunnable>;

// The Java object itself. A bridge that talks to a real virtual machine
// derives from it to hold its reference; the bridges without one keep the
// object's state in `fields`.
struct JavaInstance {
  JavaInstance(std::string className_, uint64_t id_) : className(std::move(className_)), id(id_) {}
  virtual ~JavaInstance() = default;
  const std::string className;
  const uint64_t id;
  std::map<std::string, JavaValue> fields;
};

JavaType TypeOf(const JavaValue& value);
// Java-like text of a value: true, 5, 5L, 0.5f, "text", {"a", "b"},
// android.app.Activity@1, null.
std::string DescribeValue(const JavaValue& value);

namespace java_detail {

template <typename>
inline constexpr bool kAlwaysFalse = false;

template <typename T>
JavaValue ToValue(T&& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, JavaValue>) {
    return std::forward<T>(value);
  } else if constexpr (std::is_same_v<D, bool>) {
    return JavaValue(std::in_place_type<bool>, value);
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return JavaValue();
  } else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4) {
    return JavaValue(std::in_place_type<int32_t>, static_cast<int32_t>(value));
  } else if constexpr (std::is_integral_v<D>) {
    return JavaValue(std::in_place_type<int64_t>, static_cast<int64_t>(value));
  } else if constexpr (std::is_floating_point_v<D>) {
    return JavaValue(std::in_place_type<float>, static_cast<float>(value));
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    return JavaValue(std::in_place_type<std::string>, std::string(std::string_view(value)));
  } else if constexpr (std::is_same_v<D, JavaStringArray>) {
    return JavaValue(std::in_place_type<JavaStringArray>, std::forward<T>(value));
  } else if constexpr (std::is_same_v<D, JavaObject>) {
    return JavaValue(std::in_place_type<JavaObject>, std::forward<T>(value));
  } else if constexpr (std::is_invocable_r_v<void, D&>) {
    return JavaValue(std::in_place_type<JavaRunnable>, JavaRunnable(std::forward<T>(value)));
  } else {
    static_assert(kAlwaysFalse<D>, "no Java type for this argument");
  }
}

template <typename... Args>
std::vector<JavaValue> ToValues(Args&&... args) {
  std::vector<JavaValue> out;
  out.reserve(sizeof...(Args));
  (out.push_back(ToValue(std::forward<Args>(args))), ...);
  return out;
}

template <typename R>
constexpr JavaType TypeFor() {
  if constexpr (std::is_void_v<R>) return JavaType::Void;
  else if constexpr (std::is_same_v<R, bool>) return JavaType::Bool;
  else if constexpr (std::is_same_v<R, int32_t>) return JavaType::Int;
  else if constexpr (std::is_same_v<R, int64_t>) return JavaType::Long;
  else if constexpr (std::is_same_v<R, float>) return JavaType::Float;
  else if constexpr (std::is_same_v<R, std::string>) return JavaType::String;
  else if constexpr (std::is_same_v<R, JavaStringArray>) return JavaType::StringArray;
  else if constexpr (std::is_same_v<R, JavaObject>) return JavaType::Object;
  else static_assert(kAlwaysFalse<R>, "no Java type for this result");
}

[[noreturn]] void ThrowBadResult(JavaType wanted, const JavaValue& got, const std::string& where);
[[noreturn]] void ThrowNull(const std::string& member);

// Converts a result to R: ints widen to long and float, null reads as an
// empty text, an empty array or a null object.
template <typename R>
R FromValue(JavaValue&& value, const std::string& where) {
  if constexpr (std::is_void_v<R>) {
    (void)value;
    (void)where;
  } else if constexpr (std::is_same_v<R, int64_t>) {
    if (auto* v = std::get_if<int64_t>(&value)) return *v;
    if (auto* v = std::get_if<int32_t>(&value)) return *v;
    ThrowBadResult(TypeFor<R>(), value, where);
  } else if constexpr (std::is_same_v<R, float>) {
    if (auto* v = std::get_if<float>(&value)) return *v;
    if (auto* v = std::get_if<int32_t>(&value)) return static_cast<float>(*v);
    if (auto* v = std::get_if<int64_t>(&value)) return static_cast<float>(*v);
    ThrowBadResult(TypeFor<R>(), value, where);
  } else {
    if (auto* v = std::get_if<R>(&value)) return std::move(*v);
    if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, JavaStringArray> ||
                  std::is_same_v<R, JavaObject>) {
      if (std::holds_alternative<std::monostate>(value)) return R{};
    }
    ThrowBadResult(TypeFor<R>(), value, where);
  }
}

// The bridge entry points behind the typed calls (JavaClass.cpp): they check
// names, mark the call as running and hand it to AndroidBridge::Current().
JavaValue CallStatic(const std::string& className, const std::string& method, std::vector<JavaValue> args,
                     JavaType result);
JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type);
JavaObject New(const std::string& className, std::vector<JavaValue> args);
JavaValue Call(const JavaObject& target, const std::string& method, std::vector<JavaValue> args, JavaType result);
JavaValue Get(const JavaObject& target, const std::string& field, JavaType type);
void Set(const JavaObject& target, const std::string& field, JavaValue value);
std::string Where(const std::string& className, const std::string& member);

}  // namespace java_detail

template <typename... Args>
JavaObject JavaObject::New(const std::string& className, Args&&... args) {
  return java_detail::New(className, java_detail::ToValues(std::forward<Args>(args)...));
}

template <typename R, typename... Args>
R JavaObject::Call(const std::string& method, Args&&... args) const {
  constexpr JavaType type = java_detail::TypeFor<R>();
  auto result = java_detail::Call(*this, method, java_detail::ToValues(std::forward<Args>(args)...), type);
  return java_detail::FromValue<R>(std::move(result), java_detail::Where(ClassName(), method));
}

template <typename R>
R JavaObject::Get(const std::string& field) const {
  auto result = java_detail::Get(*this, field, java_detail::TypeFor<R>());
  return java_detail::FromValue<R>(std::move(result), java_detail::Where(ClassName(), field));
}

template <typename T>
void JavaObject::Set(const std::string& field, T&& value) const {
  java_detail::Set(*this, field, java_detail::ToValue(std::forward<T>(value)));
}

template <typename R>
R JavaObject::GetStatic(const std::string& field) const {
  if (IsNull()) java_detail::ThrowNull(field);
  auto result = java_detail::GetStatic(ClassName(), field, java_detail::TypeFor<R>());
  return java_detail::FromValue<R>(std::move(result), java_detail::Where(ClassName(), field));
}

}  // namespace engine
