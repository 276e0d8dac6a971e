#pragma once
// Saturating arithmetic: a result beyond its type's range becomes the
// nearest bound of the range instead of wrapping (which, for signed types,
// is undefined behaviour). Meant for numbers the program does not choose
// itself, such as counts, ranks and times a server sends, where a wrapped
// sum would compare or show as the opposite of what it is.
//
//   engine::AddSat(INT32_MAX, 1)            == INT32_MAX
//   engine::SubSat(0, INT64_MIN)            == INT64_MAX
//   engine::SaturateCast<int32_t>(int64_t{1} << 40) == INT32_MAX
//   engine::SaturateCast<int64_t>(1e300)    == INT64_MAX   (NaN gives 0)
//
// Both operands of AddSat and SubSat have one type; widen the narrower one
// first. Pure functions, callable from any thread.

#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

template <std::integral T>
constexpr T AddSat(T a, T b) noexcept {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  if constexpr (std::is_signed_v<T>)
    return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  else
    return std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SubSat(T a, T b) noexcept {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  if constexpr (std::is_signed_v<T>)
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  else
    return T{0};
}

// `value` in the range of `To`: clamped to its nearest bound when outside;
// a floating value is cut toward zero, and NaN gives 0.
template <std::integral To, class From>
  requires std::integral<From> || std::floating_point<From>
constexpr To SaturateCast(From value) noexcept {
  using Limits = std::numeric_limits<To>;
  if constexpr (std::floating_point<From>) {
    if (value != value) return To{0};  // NaN
    // The bounds of a 64-bit integer are not all exact in a double: compare
    // with the powers of two they lie next to.
    constexpr From top = static_cast<From>(Limits::max() / 2 + 1) * 2;  // max + 1
    if (value >= top) return Limits::max();
    if (value <= static_cast<From>(Limits::min())) return Limits::min();
    return static_cast<To>(value);
  } else {
    if (std::cmp_less(value, Limits::min())) return Limits::min();
    if (std::cmp_greater(value, Limits::max())) return Limits::max();
    return static_cast<To>(value);
  }
}

}  // namespace engine
