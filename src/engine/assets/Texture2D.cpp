/*
 * Converts texture entries between bundle bytes and TexturePayload, and reads an image's size from
 * its PNG header without decoding pixels. Decode checks the length prefix, parses the JSON
 * description, validates the sprite against the texture size, then takes the remaining bytes as
 * the PNG and compares its size with the described one. Encode writes the same layout back.
 */
#include "engine/assets/Texture2D.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonRead.h"

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger sides are surely a corrupt description.
constexpr int kMaxTextureSide = 16384;

// Each byte is widened to uint32_t before the shift; a plain uint8_t would promote to signed int,
// and a high byte of 0x80 or more shifted by 24 would not fit.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

// Needs 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type and 4 each for width and
// height. Nothing after them is examined, and the outputs stay untouched on failure.
bool ReadPngSize(std::span<const uint8_t> png, int* width, int* height) {
  // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
  if (png.size() < 24 || std::memcmp(png.data(), kPngSignature, 8) != 0) return false;
  if (BigEndian32(png.data() + 8) != 13 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return false;
  uint32_t w = BigEndian32(png.data() + 16);
  uint32_t h = BigEndian32(png.data() + 20);
  // Compared while still unsigned, so a huge value cannot turn negative in the casts below.
  if (w == 0 || h == 0 || w > kMaxTextureSide || h > kMaxTextureSide) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// Without a sprite description the rect covers the whole texture, and pivot, border and
// pixelsPerUnit keep SpriteData's defaults.
SpriteData TexturePayload::EffectiveSprite() const {
  if (sprite) return *sprite;
  SpriteData data;
  data.rect = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
  return data;
}

std::optional<TexturePayload> TexturePayload::Decode(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<TexturePayload> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Must precede the next length check, whose unsigned size() - 4 would wrap for a shorter entry.
  if (bytes.size() < 4) return fail("texture entry shorter than its description length");
  uint32_t meta_length = uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                         (uint32_t{bytes[3]} << 24);
  // An entry of 10 bytes has room for at most 6 bytes of description.
  if (meta_length > bytes.size() - 4) return fail("texture description runs past the entry");
  std::string_view meta_text(reinterpret_cast<const char*>(bytes.data() + 4), meta_length);
  // With exceptions turned off, malformed text yields a discarded value, tested on the next line.
  nlohmann::json meta = nlohmann::json::parse(meta_text, nullptr, false);
  if (meta.is_discarded() || !meta.is_object()) return fail("texture description is not a JSON object");

  TexturePayload payload;
  try {
    JsonReader reader(meta, "texture");
    reader.AllowOnly({"width", "height", "sprite"});
    payload.width = reader.Int("width", 0, 0, kMaxTextureSide);
    payload.height = reader.Int("height", 0, 0, kMaxTextureSide);
    if (const nlohmann::json* sprite = reader.Object("sprite")) {
      JsonReader s(*sprite, "texture.sprite");
      s.AllowOnly({"rect", "pivot", "border", "pixelsPerUnit"});
      SpriteData data;
      // The default rect uses the payload's width and height, so those must be read first.
      data.rect = s.RectValue("rect", Rect{0, 0, float(payload.width), float(payload.height)});
      data.pivot = s.Vector2Value("pivot", {0.5f, 0.5f});
      data.border = s.Vector4Value("border", {});
      data.pixelsPerUnit = s.Float("pixelsPerUnit", 100);
      // Written as a negated comparison so that NaN is refused too.
      if (!(data.pixelsPerUnit > 0)) throw JsonReadError("texture.sprite.pixelsPerUnit must be above 0");
      // A rect ending exactly on the texture's edge passes.
      if (data.rect.x < 0 || data.rect.y < 0 || data.rect.width < 0 || data.rect.height < 0 ||
          data.rect.xMax() > payload.width || data.rect.yMax() > payload.height)
        throw JsonReadError("texture.sprite.rect lies outside the texture");
      payload.sprite = data;
    }
  } catch (const JsonReadError& e) {
    return fail(e.what());
  }
  payload.png.assign(bytes.begin() + 4 + meta_length, bytes.end());
  // No bytes left means a texture known only by its size, which is valid.
  if (!payload.png.empty()) {
    int w = 0, h = 0;
    if (!ReadPngSize(payload.png, &w, &h)) return fail("texture bytes are not a PNG file");
    if (w != payload.width || h != payload.height)
      return fail("the PNG is " + std::to_string(w) + "x" + std::to_string(h) + ", the description says " +
                  std::to_string(payload.width) + "x" + std::to_string(payload.height));
  }
  return payload;
}

std::vector<uint8_t> TexturePayload::Encode() const {
  nlohmann::json meta = {{"width", width}, {"height", height}};
  if (sprite) {
    // nlohmann::json turns a braced list into an object when each element is a pair starting with
    // a string; the inner lists of numbers become arrays.
    meta["sprite"] = {{"rect", {sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height}},
                      {"pivot", {sprite->pivot.x, sprite->pivot.y}},
                      {"border", {sprite->border.x, sprite->border.y, sprite->border.z, sprite->border.w}},
                      {"pixelsPerUnit", sprite->pixelsPerUnit}};
  }
  std::string text = meta.dump();
  std::vector<uint8_t> out;
  out.reserve(4 + text.size() + png.size());
  // Lowest byte first, as Decode expects: a length of 300 is written as 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text.size() >> (8 * i)));
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

}  // namespace engine
