/*
 * Turns postcard photo files into textures and puts them on images. Load keeps one cache entry per
 * postcard id, and ShowInto draws its result a frame later. The cache has no lock, so calls must
 * stay on one thread.
 */
#include "social/photo/PostcardPicture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/ui/Image.h"
#include "qz/Logger.h"

namespace PostcardPicture {

namespace {
namespace fs = std::filesystem;

struct Entry {
  std::string path;
  fs::file_time_type written;
  // Weak, so the cache never keeps a texture alive; the sprites showing it do.
  std::weak_ptr<engine::PixelTexture2D> picture;
};

std::map<int32_t, Entry>& Cache() {
  static std::map<int32_t, Entry> cache;
  return cache;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::shared_ptr<engine::PixelTexture2D> Load(int32_t postcardId, const std::string& path) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return nullptr;
  Entry& entry = Cache()[postcardId];
  // Reused only if path and write time both match, so a photo saved again is reloaded.
  if (auto live = entry.picture.lock(); live && entry.path == path && entry.written == written) return live;
  const std::vector<uint8_t> bytes = ReadAll(path);
  if (bytes.empty()) return nullptr;
  auto picture = std::make_shared<engine::PixelTexture2D>(std::to_string(postcardId), 2, 2);
  if (!picture->LoadImage(bytes)) return nullptr;
  entry = Entry{path, written, picture};
  return picture;
}

// Path and image are taken by value because the routine outlives the call that starts it.
engine::Routine ShowInto(int32_t postcardId, std::string path, engine::Ref<engine::Image> image) {
  Qz::Logger::Log("Path：" + path);
  std::shared_ptr<engine::PixelTexture2D> picture = Load(postcardId, path);
  if (!picture) co_return;
  // The local picture keeps the texture alive during this wait; the image may vanish meanwhile and
  // is tested afterwards.
  co_await engine::NextFrame{};
  engine::Image* target = image.get();
  if (!target) co_return;
  engine::SpriteData whole;
  whole.rect = engine::Rect{0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
  whole.pivot = {0, 0};
  target->SetSprite(std::make_shared<engine::Sprite>(picture->name(), picture, whole));
}

int LiveCount() {
  int live = 0;
  for (const auto& [id, entry] : Cache())
    if (!entry.picture.expired()) ++live;
  return live;
}

}  // namespace PostcardPicture
