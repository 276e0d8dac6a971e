/*
 * Limits typed text by weight, shifts and colours the vertices of a text's mesh, copies text to
 * the Android clipboard and writes a transform out as text. The input checks all end in Limit,
 * which picks the weights by rule number. Both mesh effects read a triangle stream with six
 * vertices per character quad: TextSpacing writes moved vertices back into the existing mesh,
 * while QzGradient replaces the mesh with its coloured stream.
 */
#include "ui/controls/TextEffects.h"

#include <string>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaNames.h"
#include "engine/android/JavaValue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "qz/Format.h"
#include "qz/ToolsInner.h"

namespace {

size_t Utf8Bytes(char32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

// The letter U+00E9 shows how the rules part: it weighs 2 under ASCII, 1 under Unicode, and 2
// under GB and UTF8, where it takes two bytes. No character weighs less than its number of UTF-16
// units, and Limit relies on that.
int Weight(char32_t c, CheckInputLength::CodeType rule) {
  switch (rule) {
    case CheckInputLength::CodeType::ASCII:
      return c < 0x80 && c != U'?' ? 1 : 2;
    case CheckInputLength::CodeType::Unicode:
      return c <= 0xFF ? 1 : 2;
    case CheckInputLength::CodeType::GB:
    case CheckInputLength::CodeType::UTF8:
      return Utf8Bytes(c) == 1 ? 1 : 2;
  }
  return 2;
}

std::string Binary(unsigned byte) {
  std::string out;
  // A 0 is written only once a 1 has been seen, so 0x41 gives 1000001. A zero byte writes nothing
  // in the loop and gets its single 0 at the end.
  for (int bit = 7; bit >= 0; --bit) {
    const bool set = (byte >> bit) & 1u;
    if (set || !out.empty()) out.push_back(set ? '1' : '0');
  }
  return out.empty() ? "0" : out;
}

}  // namespace

void CheckInputLength::Check() {
  if (!m_Input) return;
  m_Input->SetText(GetCheckString(static_cast<int>(m_CodeType)));
}

std::string CheckInputLength::GetCheckString(int rule) const {
  if (rule < 1 || rule > 4) return {};
  return Limit(m_Input ? std::string_view(m_Input->text()) : std::string_view(), rule);
}

std::string CheckInputLength::CheckContentByASCII(std::string_view text) const { return Limit(text, 1); }
std::string CheckInputLength::CheckContentByGB(std::string_view text) const { return Limit(text, 2); }
std::string CheckInputLength::CheckContentByUnicode(std::string_view text) const { return Limit(text, 3); }
std::string CheckInputLength::CheckContentByUTF8(std::string_view text) const { return Limit(text, 4); }

std::string CheckInputLength::Limit(std::string_view text, int rule) const {
  const auto type = static_cast<CodeType>(rule);
  // First cut to limit + 1 UTF-16 units; a character that would be cut in
  // half is left out whole.
  const std::vector<char32_t> all = engine::utf8::Decode(text);
  std::vector<char32_t> cut;
  size_t units = 0;
  // One unit beyond the limit is enough to detect an overflow, since each unit adds at least 1 to
  // the sum. The default 30 gives 31 units; a limit of -1 or less gives 0 and so an empty result.
  const size_t max_units = Limit_Character_Length + 1 > 0 ? static_cast<size_t>(Limit_Character_Length) + 1 : 0;
  for (char32_t c : all) {
    const size_t n = engine::utf8::Utf16Units(c);
    if (units + n > max_units) break;
    units += n;
    cut.push_back(c);
  }
  const std::string cut_text = engine::utf8::Encode(cut);
  int sum = 0;
  for (size_t i = 0; i < cut.size(); ++i) {
    const char32_t c = cut[i];
    // The UTF8 rule weighs like GB but also logs each character it weighs, including the one that
    // overflows.
    if (type == CodeType::UTF8) {
      const std::string bytes = engine::utf8::Encode(c);
      std::string line = "[" + cut_text + "]";
      for (unsigned char b : bytes) line += Binary(b) + "  ";
      engine::Log::Info(line);
      engine::Log::Info("字节数=" + std::to_string(bytes.size()));
    }
    sum += Weight(c, type);
    // The character that crosses the limit is dropped with everything after it. With limit 3 and
    // the UTF8 rule, "ab中" sums to 1, 2, 4 and gives "ab".
    if (sum > Limit_Character_Length) return engine::utf8::Encode(std::vector<char32_t>(cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(i)));
  }
  return cut_text;
}

// --- TextSpacing ---

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActive() || vh.currentVertCount() == 0) return;
  auto* text = GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Error("Missing Text component");
    return;
  }
  enum class Group { Left, Centre, Right };
  Group group = Group::Right;
  switch (text->alignment()) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
      group = Group::Left;
      break;
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::MiddleCenter:
    case engine::TextAnchor::LowerCenter:
      group = Group::Centre;
      break;
    default:
      break;
  }

  std::vector<engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);

  // Line lengths in characters (UTF-16 units), split at line breaks.
  std::vector<int> lengths;
  {
    const std::string& s = text->text();
    // A text that ends in a line break gets a last line of length 0, and an empty text gets one
    // such line, so lengths is never empty.
    size_t begin = 0;
    while (true) {
      const size_t nl = s.find('\n', begin);
      const std::string_view part = std::string_view(s).substr(begin, nl == std::string::npos ? nl : nl - begin);
      lengths.push_back(static_cast<int>(engine::utf8::Utf16Length(part)));
      if (nl == std::string::npos) break;
      begin = nl + 1;
    }
  }
  const int n = static_cast<int>(lengths.size());
  std::vector<Line> lines;
  lines.reserve(lengths.size());
  // In a text of several lines, each line before the last also spans the six vertices of its line
  // break, hence the + 1: "abc" and "de" get the ranges 0 to 23 and 24 to 35.
  lines.emplace_back(0, lengths[0] + 1);
  for (int k = 1; k < n - 1; ++k) lines.emplace_back(lines.back().EndVertexIndex() + 1, lengths[k] + 1);
  if (n > 1) lines.emplace_back(lines.back().EndVertexIndex() + 1, lengths[n - 1]);

  const int count = static_cast<int>(stream.size());
  for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
    const Line& line = lines[k];
    const int start = line.StartVertexIndex();
    // In a text of several lines, m / 6 is the line's character count without its break: three
    // characters give m = 23, from 4 * 6 - 1 on an earlier line and from 3 * 6 - 1 + 6 on the
    // last.
    const int m = line.EndVertexIndex() - start + (k == n - 1 ? 6 : 0);
    for (int j = start; j <= line.EndVertexIndex(); ++j) {
      if (j < 0 || j >= count) continue;
      float offset = 0;
      switch (group) {
        case Group::Left:
          offset = Spacing * static_cast<float>((j - start) / 6);
          break;
        case Group::Centre: {
          // The half step centres an even count between its two middle characters. With m = 23,
          // three characters move by -1, 0 and 1 times Spacing; with m = 29, four move by -1.5,
          // -0.5, 0.5 and 1.5.
          const float h = (m / 6) % 2 != 0 ? 0.0f : 0.5f;
          offset = Spacing * (h + static_cast<float>((j - start) / 6 - m / 12));
          break;
        }
        case Group::Right:
          // Integer division truncates toward zero, which gives all six vertices of a character
          // the same offset. With m = 23 the offsets are -2, -1 and 0, so the last character keeps
          // its place.
          offset = Spacing * static_cast<float>((j - m - start) / 6 + 1);
          break;
      }
      engine::UIVertex& v = stream[static_cast<size_t>(j)];
      v.position.x += offset;
      // The helper holds four vertices per quad and the stream six, where corners 3 and 5 repeat
      // corners 2 and 0 and are skipped. Corner 4 is the quad's vertex 3, so stream vertex 10 goes
      // to 4 * 1 + 3 = 7.
      const int corner = j % 6;
      int target = -1;
      if (corner <= 2) target = 4 * (j / 6) + corner;
      else if (corner == 4) target = 4 * (j / 6) + 3;
      // Guard: a helper holding fewer quads than the stream takes no write past its end.
      if (target >= 0 && target < vh.currentVertCount()) vh.SetUIVertex(v, target);
    }
  }
}

// --- QzGradient ---

void QzGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActive()) return;
  made_ = true;
  vh.GetUIVertexStream(mVertexList);
  ApplyGradient(mVertexList);
  // Clearing first makes the coloured stream the whole mesh instead of an addition to the old one.
  vh.Clear();
  vh.AddUIVertexTriangleStream(mVertexList);
}

void QzGradient::ApplyGradient(std::vector<engine::UIVertex>& vertexList) const {
  const int count = static_cast<int>(vertexList.size());
  for (int i = 0; i < count; i += 6) {
    // Offsets 0, 1 and 5 lie on the upper edge and 2, 3 and 4 on the lower, so both triangles of a
    // quad carry both colours and the blend runs between them. The count checks cover a stream
    // whose length is no multiple of 6.
    for (int top : {i, i + 1, i + 5})
      if (top < count) ChangeColor(vertexList, top, topColor);
    for (int bottom : {i + 2, i + 3, i + 4})
      if (bottom < count) ChangeColor(vertexList, bottom, bottomColor);
  }
}

void QzGradient::ChangeColor(std::vector<engine::UIVertex>& vertexList, int index, engine::Color color) {
  ChangeColor(vertexList, index, engine::Color32::FromColor(color));
}

void QzGradient::ChangeColor(std::vector<engine::UIVertex>& vertexList, int index, engine::Color32 color) {
  // The old colour is replaced, alpha included, and at() throws for an index outside the list.
  vertexList.at(static_cast<size_t>(index)).color = color;
}

// --- CopyTool ---

bool CopyTool::CopyToClipboard(const std::string& text) {
  CopyToClipboard_Android(text);
  return true;
}

engine::JavaObject CopyTool::Current() {
  return engine::JavaClass(engine::JavaNames::kPlayerClass)
      .GetStatic<engine::JavaObject>(engine::JavaNames::kCurrentActivityField);
}

bool CopyTool::CopyToClipboard_Android(const std::string& text) {
  try {
    // The clipboard manager is a system service of the current activity. In newPlainText the first
    // argument is the clip's label and the second its content. A std::exception on the way is
    // logged and does not reach the caller.
    const engine::JavaObject activity = Current();
    const std::string service = activity.GetStatic<std::string>("CLIPBOARD_SERVICE");
    const engine::JavaObject manager = activity.Call<engine::JavaObject>("getSystemService", service);
    const engine::JavaObject clip =
        engine::JavaClass("android.content.ClipData").CallStatic<engine::JavaObject>("newPlainText", "text", text);
    manager.Call("setPrimaryClip", clip);
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
  }
  return true;
}

// --- CopyPosition ---

void CopyPosition::Update() {
  engine::SceneObject* object = gameObject();
  const engine::Vector3 p = object->position();
  const engine::Vector3 r = object->eulerAngles();
  pos = Qz::ToolsInner::Vector3ToString(p);
  rotatation = Qz::ToolsInner::Vector3ToString(r);
  const auto f = [](float v) { return Qz::ToString(v, "0.###"); };
  // The order is position x, y, z and then rotation x, y, z.
  pos_rotatation = Qz::Format("[{0},{1},{2},{3},{4},{5}]", f(p.x), f(p.y), f(p.z), f(r.x), f(r.y), f(r.z));
}
