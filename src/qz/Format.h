#pragma once
// The composite formatter behind every "{0}" text of the client: the rules of
// .NET's String.Format with the invariant culture.
//
//   Qz::Format("{0} of {1,5:N0}", name, count)
//
// Format items are "{index[,alignment][:format]}"; "{{" and "}}" write a
// brace. A negative alignment pads on the right. A malformed format, or an
// index beyond the arguments, throws Qz::FormatException (as String.Format
// throws FormatException); callers that must not fail catch it.
//
// Values and their format parts:
//   - integers: "D", "N", "F", "X"/"x", "E", "G", "P" with an optional
//     precision, and custom patterns ("00", "#,##0", "0.###", "0.0 %");
//   - float and double: the same minus "D" and "X", plus "R". Without a
//     format part they print the shortest text that reads back to the same
//     value (0.1f -> "0.1", 1e-5 -> "1E-05", 1e20 -> "1E+20"); custom
//     patterns start from 15 significant digits (double) or 7 (float);
//   - bool: "True"/"False"; strings and characters as they are (the format
//     part is ignored, as for .NET strings); nullptr and null C strings as
//     the empty text;
//   - other types through a hook: a specialization of Qz::FormatHook<T> with
//     `static std::string ToString(const T&, std::string_view format)`, or a
//     member `ToString(std::string_view format) const` or `ToString() const`;
//     enumerations without a hook print their number.
// Not supported (they throw): the currency format "C", and exponents in
// custom patterns ("0.0E+0") are written as literal text.
//
// Alignment counts UTF-16 code units, as the stored texts are measured.
//
// Lifetime: a FormatArg refers to its source value like std::string_view
// does, except that it owns an rvalue std::string; keep the sources of a
// runtime argument list alive until the call returns.

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/system/FormatException.h"

namespace Qz {

// One exception type for malformed texts across the layers: catching
// engine::FormatException also catches this one.
class FormatException : public engine::FormatException {
 public:
  using engine::FormatException::FormatException;
};

// Specialize to make a type formattable:
//   template <> struct Qz::FormatHook<Money> {
//     static std::string ToString(const Money& m, std::string_view format);
//   };
template <typename T>
struct FormatHook;

namespace detail {
template <typename T>
concept HasFormatHook = requires(const T& v, std::string_view f) {
  { FormatHook<T>::ToString(v, f) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFormatMember = requires(const T& v, std::string_view f) {
  { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasToStringMember = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
}  // namespace detail

// One argument of a formatting call.
class FormatArg {
 public:
  // Formats an object of a hooked type with the item's format part.
  struct Custom {
    const void* object;
    std::string (*format)(const void* object, std::string_view format);
  };
  using Value = std::variant<std::monostate, bool, char, int32_t, int64_t, uint32_t, uint64_t, float, double,
                             std::string_view, std::string, Custom>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : value_(v) {}
  FormatArg(char v) : value_(v) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(long double v) : value_(static_cast<double>(v)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      if constexpr (sizeof(T) <= 4) value_ = static_cast<int32_t>(v);
      else value_ = static_cast<int64_t>(v);
    } else {
      if constexpr (sizeof(T) <= 4) value_ = static_cast<uint32_t>(v);
      else value_ = static_cast<uint64_t>(v);
    }
  }
  FormatArg(const char* s) : value_(s ? std::string_view(s) : std::string_view()) {}
  FormatArg(std::string_view s) : value_(s) {}
  FormatArg(const std::string& s) : value_(std::string_view(s)) {}
  FormatArg(std::string&& s) : value_(std::move(s)) {}
  template <typename T>
    requires(detail::HasFormatHook<T> || detail::HasFormatMember<T> || detail::HasToStringMember<T>)
  FormatArg(const T& v) : value_(Custom{&v, &FormatCustom<T>}) {}
  template <typename T>
    requires(std::is_enum_v<T> && !detail::HasFormatHook<T>)
  FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}

  const Value& value() const { return value_; }

  // Appends the value formatted with `format` (the part after the colon).
  void AppendTo(std::string& out, std::string_view format) const;
  std::string ToString(std::string_view format = {}) const;

 private:
  template <typename T>
  static std::string FormatCustom(const void* object, std::string_view format) {
    const T& v = *static_cast<const T*>(object);
    if constexpr (detail::HasFormatHook<T>) return FormatHook<T>::ToString(v, format);
    else if constexpr (detail::HasFormatMember<T>) return v.ToString(format);
    else return v.ToString();
  }

  Value value_;
};

// Runtime form: `args` is the argument list, of any length.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
// Appends instead of returning a new text.
void AppendFormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args);
// The same for texts that others write (a player's chat line): an item
// whose alignment is wider than `maxAlignment` throws Qz::FormatException
// like a malformed item, so a short text cannot pad itself to megabytes.
std::string FormatArgsBounded(std::string_view format, std::span<const FormatArg> args, int maxAlignment);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(format, list);
  }
}

// One value with a .NET format string ("N0", "0.###", "X2"), as
// value.ToString(format) with the invariant culture.
std::string ToString(const FormatArg& value, std::string_view format = {});

// UTF-16 code units of a UTF-8 text (the length the texts are measured by).
size_t Utf16Length(std::string_view utf8);

}  // namespace Qz
