#include "engine/android/JavaValue.h"

#include <fmt/format.h>

namespace engine {

JavaException::JavaException(std::string javaClass, std::string message)
    : std::runtime_error(message.empty() ? javaClass : javaClass + ": " + message),
      javaClass_(std::move(javaClass)),
      message_(std::move(message)) {}

const char* JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void: return "void";
    case JavaType::Bool: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Long: return "long";
    case JavaType::Float: return "float";
    case JavaType::String: return "String";
    case JavaType::StringArray: return "String[]";
    case JavaType::Object: return "Object";
    case JavaType::Runnable: return "Runnable";
  }
  return "?";
}

const std::string& JavaObject::ClassName() const {
  static const std::string empty;
  return instance_ ? instance_->className : empty;
}

uint64_t JavaObject::Id() const { return instance_ ? instance_->id : 0; }

JavaType TypeOf(const JavaValue& value) {
  switch (value.index()) {
    case 0: return JavaType::Void;
    case 1: return JavaType::Bool;
    case 2: return JavaType::Int;
    case 3: return JavaType::Long;
    case 4: return JavaType::Float;
    case 5: return JavaType::String;
    case 6: return JavaType::StringArray;
    case 7: return JavaType::Object;
    default: return JavaType::Runnable;
  }
}

namespace {
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
}  // namespace

std::string DescribeValue(const JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(float v) const { return fmt::format("{}f", v); }
    std::string operator()(const std::string& v) const { return Quote(v); }
    std::string operator()(const JavaStringArray& v) const {
      std::string out = "{";
      for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Quote(v[i]);
      return out + "}";
    }
    std::string operator()(const JavaObject& v) const {
      return v.IsNull() ? "null" : fmt::format("{}@{}", v.ClassName(), v.Id());
    }
    std::string operator()(const JavaRunnable&) const { return "<Runnable>"; }
  };
  return std::visit(Visitor{}, value);
}

namespace java_detail {

void ThrowBadResult(JavaType wanted, const JavaValue& got, const std::string& where) {
  throw JavaException("java.lang.ClassCastException",
                      fmt::format("{} answered {} where {} was expected", where, DescribeValue(got),
                                  JavaTypeName(wanted)));
}

void ThrowNull(const std::string& member) {
  throw JavaException("java.lang.NullPointerException", fmt::format("{} on a null reference", member));
}

std::string Where(const std::string& className, const std::string& member) { return className + "." + member; }

}  // namespace java_detail

}  // namespace engine
