/*
 * Turns vectors and colours into text and back, and copies folder trees and terrain data. A vector
 * parser has Pieces strip the brackets and split at commas, then reads the pieces it needs with
 * ParseFloat or ParseInt; a colour goes through ParseHexPair two digits at a time. Text with too
 * few parts falls back to a default, while a malformed part that gets parsed throws. No state is
 * kept between calls.
 */
#include "qz/ToolsInner.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "engine/core/AsciiText.h"
#include "engine/render/TerrainData.h"
#include "qz/Format.h"

namespace fs = std::filesystem;

namespace Qz {
namespace {

constexpr const char* kNotANumber = "Input string was not in a correct format.";

std::string_view TrimBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

template <class F>
F ParseReal(std::string_view piece) {
  std::string_view s = TrimBlanks(piece);
  bool negative = false;
  std::string_view body = s;
  // The sign is taken off by hand and put back on return, because from_chars takes no leading
  // plus.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (engine::AsciiEqualsIgnoreCase(body, "Infinity")) return negative ? -INFINITY : INFINITY;
  // The sizes are equal only when no sign was removed, so "NaN" is read but "-NaN" goes on to the
  // digit test and throws.
  if (engine::AsciiEqualsIgnoreCase(body, "NaN") && s.size() == body.size()) return NAN;
  // from_chars itself accepts a minus sign and words such as "inf", so the first character is
  // checked here. Without this, "--5" would come out as 5.
  if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) throw FormatException(kNotANumber);
  F value = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (end != body.data() + body.size()) throw FormatException(kNotANumber);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the type: infinity above, zero below, as the platform's parser gives.
    long double wide = 0;
    std::from_chars(body.data(), body.data() + body.size(), wide);
    value = static_cast<F>(wide);
  } else if (ec != std::errc()) {
    throw FormatException(kNotANumber);
  }
  return negative ? -value : value;
}


// int.Parse with the invariant culture: blanks around, a sign, digits.
int32_t ParseInt(std::string_view piece) {
  std::string_view s = TrimBlanks(piece);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] == '+' || (s[0] == '-' && s.size() == 1)) throw FormatException(kNotANumber);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Tested before the range, so "99999999999x" is a format error, while "2147483648", all digits
  // but one above the largest value, reaches the overflow error.
  if (end != s.data() + s.size()) throw FormatException(kNotANumber);
  if (ec == std::errc::result_out_of_range) throw std::overflow_error("Value was either too large or too small for an Int32.");
  if (ec != std::errc()) throw FormatException(kNotANumber);
  return value;
}

// The returned views point into scratch, so the caller must keep it alive and unchanged while
// using them. Empty text gives one empty piece, and "1,,2" gives three with the middle one empty,
// which the number parsers reject.
std::vector<std::string_view> Pieces(std::string_view text, std::string& scratch) {
  scratch.clear();
  for (char c : text)
    if (c != '[' && c != ']' && c != '(' && c != ')') scratch.push_back(c);
  std::vector<std::string_view> pieces;
  std::string_view rest = scratch;
  for (;;) {
    size_t comma = rest.find(',');
    pieces.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return pieces;
}

// Callers pass at most two characters, so the value fits a byte: "FF" is 15 * 16 + 15 = 255.
// Blanks are trimmed first, so " A" reads as 10, while two blanks throw.
uint8_t ParseHexPair(std::string_view pair) {
  std::string_view s = TrimBlanks(pair);
  if (s.empty()) throw FormatException(kNotANumber);
  unsigned value = 0;
  for (char c : s) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) throw FormatException(kNotANumber);
    value = value * 16 + d;
  }
  return static_cast<uint8_t>(value);
}

// At most three decimals are written, so finer digits do not survive a round trip: 1.23456 becomes
// 1.235.
std::string Number(float v) { return Qz::ToString(v, "0.###"); }

}  // namespace

std::string ToolsInner::Vector3ToString(const engine::Vector3& v) {
  return Format("[{0},{1},{2}]", Number(v.x), Number(v.y), Number(v.z));
}

std::string ToolsInner::Vector3IntToString(const engine::Vector3Int& v) { return Format("[{0},{1},{2}]", v.x, v.y, v.z); }

std::string ToolsInner::Vector2ToString(const engine::Vector2& v) { return Format("[{0},{1}]", Number(v.x), Number(v.y)); }

std::string ToolsInner::Vector2IntToString(const engine::Vector2Int& v) { return Format("[{0},{1}]", v.x, v.y); }

std::string ToolsInner::Color32ToString(const engine::Color32& c) {
  return Format("#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a);
}

float ToolsInner::ParseFloat(std::string_view text) { return ParseReal<float>(text); }

double ToolsInner::ParseDouble(std::string_view text) { return ParseReal<double>(text); }

engine::Vector3 ToolsInner::StringToVector3(std::string_view text) {
  std::string scratch;
  auto p = Pieces(text, scratch);
  // A lone number such as "5" also ends here, without being parsed.
  if (p.size() < 2) return {};
  if (p.size() == 2) return {ParseFloat(p[0]), 0.0f, ParseFloat(p[1])};
  return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2])};
}

engine::Vector2 ToolsInner::StringToVector2(std::string_view text) {
  std::string scratch;
  auto p = Pieces(text, scratch);
  if (p.size() < 2) return {};
  if (p.size() == 2) return {ParseFloat(p[0]), ParseFloat(p[1])};
  // The middle piece is not parsed, so "[1,x,3]" still gives (1, 3).
  return {ParseFloat(p[0]), ParseFloat(p[2])};
}

engine::Vector3Int ToolsInner::StringToVector3Int(std::string_view text) {
  std::string scratch;
  auto p = Pieces(text, scratch);
  if (p.size() < 2) return {};
  if (p.size() == 2) return {ParseInt(p[0]), 0, ParseInt(p[1])};
  return {ParseInt(p[0]), ParseInt(p[1]), ParseInt(p[2])};
}

engine::Vector2Int ToolsInner::StringToVector2Int(std::string_view text) {
  std::string scratch;
  auto p = Pieces(text, scratch);
  if (p.size() < 2) return {};
  if (p.size() == 2) return {ParseInt(p[0]), ParseInt(p[1])};
  return {ParseInt(p[0]), ParseInt(p[2])};
}

engine::Color32 ToolsInner::StringToColor32(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != '#') s.push_back(c);
  // The length is judged before the digits are looked at: "#12" gives white, while "#GG0000" has
  // six characters left and throws in ParseHexPair.
  if (s.size() != 6 && s.size() != 8) return {255, 255, 255, 255};
  std::string_view v = s;
  engine::Color32 c;
  c.r = ParseHexPair(v.substr(0, 2));
  c.g = ParseHexPair(v.substr(2, 2));
  c.b = ParseHexPair(v.substr(4, 2));
  c.a = s.size() == 8 ? ParseHexPair(v.substr(6, 2)) : 255;
  return c;
}

engine::Color ToolsInner::StringToColor(std::string_view text) { return StringToColor32(text).ToColor(); }

void ToolsInner::ParseForBinding() {
  (void)StringToVector3(Vector3ToString({}));
  (void)StringToVector2(Vector2ToString({}));
  (void)StringToVector3Int(Vector3IntToString({}));
  (void)StringToVector2Int(Vector2IntToString({}));
  (void)StringToColor32(Color32ToString({0, 0, 0, 255}));
}

// The top target folder has to exist already, as only subfolders are created here. Files wait in a
// list until the subfolders are done, so when a file name is taken, the copies made before the
// throw stay in place.
void ToolsInner::CopyFilesRecursively(const fs::path& source, const fs::path& target) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.is_directory()) {
      fs::path sub = target / entry.path().filename();
      fs::create_directories(sub);
      CopyFilesRecursively(entry.path(), sub);
    } else {
      files.push_back(entry.path());
    }
  }
  for (const auto& file : files) fs::copy_file(file, target / file.filename(), fs::copy_options::none);
}

std::shared_ptr<engine::TerrainData> ToolsInner::CopyTerrainData(const engine::TerrainData& source) {
  auto copy = std::make_shared<engine::TerrainData>();
  copy->name = source.name;
  copy->terrainLayers = source.terrainLayers;
  copy->detailPrototypes = source.detailPrototypes;
  copy->treePrototypes = source.treePrototypes;
  copy->wavingGrassSpeed = source.wavingGrassSpeed;
  copy->wavingGrassStrength = source.wavingGrassStrength;
  copy->wavingGrassAmount = source.wavingGrassAmount;
  copy->wavingGrassTint = source.wavingGrassTint;
  // The resolutions come before the heights, detail cells and alphamaps written below, so that
  // each grid has the source's dimensions when its data arrives.
  copy->SetHeightmapResolution(source.heightmapResolution());
  copy->SetSize(source.size());  // after the resolution, which rescales the size
  copy->SetDetailResolution(source.detailResolution(), source.detailResolutionPerPatch());
  copy->SetAlphamapResolution(source.alphamapResolution());
  copy->SetBaseMapResolution(source.baseMapResolution());

  const int32_t hr = source.heightmapResolution();
  copy->SetHeights(0, 0, source.GetHeights(0, 0, hr, hr));
  const int32_t dr = source.detailResolution();
  for (int32_t layer = 0; layer < static_cast<int32_t>(source.detailPrototypes.size()); ++layer) {
    // A layer's number is the position of its prototype. Each is read as the full dr by dr square,
    // and one that comes back empty is not written.
    auto cells = source.GetDetailLayer(0, 0, dr, dr, layer);
    if (!cells.cells.empty()) copy->SetDetailLayer(0, 0, layer, cells);
  }
  const int32_t ar = source.alphamapResolution();
  copy->SetAlphamaps(0, 0, source.GetAlphamaps(0, 0, ar, ar));
  copy->treeInstances = source.treeInstances;
  return copy;
}

}  // namespace Qz
