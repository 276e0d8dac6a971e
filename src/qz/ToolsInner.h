#pragma once
// Text forms of vectors and colours as the game stores them ("[1.5,0,-2.125]",
// "#FF5437FF"), the non-overwriting folder copy, and the terrain-data copy.
//
// Numbers are written and read with the invariant culture. The parsers throw
// Qz::FormatException for a piece that is not a number or a colour pair that
// is not hexadecimal (std::overflow_error for an integer beyond 32 bits);
// too few pieces give the zero vector and a colour text of the wrong length
// gives white, without an error.
//
// The text forms may be used from any thread.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class TerrainData;
}

namespace Qz {

class ToolsInner {
 public:
  static std::string Vector3ToString(const engine::Vector3& v);
  static std::string Vector3IntToString(const engine::Vector3Int& v);
  static std::string Vector2ToString(const engine::Vector2& v);
  static std::string Vector2IntToString(const engine::Vector2Int& v);
  static std::string Color32ToString(const engine::Color32& c);

  // Brackets and parentheses are dropped, the rest split at commas. 3D: two
  // pieces give (p0, 0, p1), three or more (p0, p1, p2). 2D: two pieces give
  // (p0, p1), three or more (p0, p2), so a 3D text yields its x and z.
  static engine::Vector3 StringToVector3(std::string_view text);
  static engine::Vector2 StringToVector2(std::string_view text);
  static engine::Vector3Int StringToVector3Int(std::string_view text);
  static engine::Vector2Int StringToVector2Int(std::string_view text);
  // "#" dropped; 6 or 8 hexadecimal digits (alpha 255 when 6); else white.
  static engine::Color32 StringToColor32(std::string_view text);
  static engine::Color StringToColor(std::string_view text);
  // Decimal numbers as the invariant culture reads them: blanks around, a
  // sign, digits with an optional point and exponent, or Infinity / NaN;
  // beyond the range gives infinity (zero below it). Anything else throws
  // FormatException.
  static float ParseFloat(std::string_view text);
  static double ParseDouble(std::string_view text);
  // Runs every parser once on default texts; has no effect.
  static void ParseForBinding();

  // Copies the tree below `source` into `target`: folders first (existing
  // ones reused), then files, never overwriting: the first file that exists
  // already throws std::filesystem::filesystem_error.
  static void CopyFilesRecursively(const std::filesystem::path& source, const std::filesystem::path& target);

  // New terrain data with every field of `source` copied.
  static std::shared_ptr<engine::TerrainData> CopyTerrainData(const engine::TerrainData& source);
};

}  // namespace Qz
