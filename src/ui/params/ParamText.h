#pragma once
// The text forms of single parameter values, as designers store them:
//   bool          "true" or "1" is true, any other text false (case matters)
//   integers      decimal, blanks around and a sign allowed
//   float/double  decimal number (invariant culture: "." is the point)
//   string        the text itself
//   layer mask    decimal int32 bit mask
//   vectors, colours: Qz::ToolsInner's forms ("[1,2,3]", "#FF000080")
// A text that is not a number throws Qz::FormatException; an integer beyond
// the field's range throws std::overflow_error. Vectors and colours follow
// Qz::ToolsInner (too few pieces give zero, a colour of the wrong length
// white).
//
// Threads: any.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/system/LayerMask.h"
#include "qz/ToolsInner.h"

class ParamText {
 public:
  static bool ToBool(std::string_view text) { return text == "true" || text == "1"; }
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
  static I ToInteger(std::string_view text) {
    using L = std::numeric_limits<I>;
    if constexpr (std::is_signed_v<I>)
      return static_cast<I>(SignedInteger(text, L::min(), L::max(), RangeName<I>()));
    else
      return static_cast<I>(UnsignedInteger(text, L::max(), RangeName<I>()));
  }
  static int32_t ToInt32(std::string_view text) { return ToInteger<int32_t>(text); }
  static float ToFloat(std::string_view text);
  static double ToDouble(std::string_view text);
  static engine::LayerMask ToLayerMask(std::string_view text) { return engine::LayerMask(ToInt32(text)); }

  // True for the kinds of the table above.
  template <class V>
  static constexpr bool kIsTextKind =
      std::is_arithmetic_v<V> || std::is_same_v<V, std::string> || std::is_same_v<V, engine::LayerMask> ||
      std::is_same_v<V, engine::Vector2> || std::is_same_v<V, engine::Vector3> ||
      std::is_same_v<V, engine::Vector2Int> || std::is_same_v<V, engine::Vector3Int> ||
      std::is_same_v<V, engine::Color32> || std::is_same_v<V, engine::Color>;

  // `text` as a V, for every kind of the table above.
  template <class V>
    requires kIsTextKind<V>
  static V To(std::string_view text) {
    using Qz::ToolsInner;
    if constexpr (std::is_same_v<V, bool>) return ToBool(text);
    else if constexpr (std::is_integral_v<V>) return ToInteger<V>(text);
    else if constexpr (std::is_same_v<V, float>) return ToFloat(text);
    else if constexpr (std::is_floating_point_v<V>) return static_cast<V>(ToDouble(text));
    else if constexpr (std::is_same_v<V, std::string>) return std::string(text);
    else if constexpr (std::is_same_v<V, engine::LayerMask>) return ToLayerMask(text);
    else if constexpr (std::is_same_v<V, engine::Vector2>) return ToolsInner::StringToVector2(text);
    else if constexpr (std::is_same_v<V, engine::Vector3>) return ToolsInner::StringToVector3(text);
    else if constexpr (std::is_same_v<V, engine::Vector2Int>) return ToolsInner::StringToVector2Int(text);
    else if constexpr (std::is_same_v<V, engine::Vector3Int>) return ToolsInner::StringToVector3Int(text);
    else if constexpr (std::is_same_v<V, engine::Color32>) return ToolsInner::StringToColor32(text);
    else return ToolsInner::StringToColor(text);
  }

 private:
  // The range's name in the overflow message ("an Int16", "a UInt64").
  template <class I>
  static constexpr const char* RangeName() {
    constexpr bool s = std::is_signed_v<I>;
    switch (sizeof(I)) {
      case 1: return s ? "an SByte" : "a Byte";
      case 2: return s ? "an Int16" : "a UInt16";
      case 4: return s ? "an Int32" : "a UInt32";
      default: return s ? "an Int64" : "a UInt64";
    }
  }
  static int64_t SignedInteger(std::string_view text, int64_t min, int64_t max, const char* range);
  static uint64_t UnsignedInteger(std::string_view text, uint64_t max, const char* range);
};
