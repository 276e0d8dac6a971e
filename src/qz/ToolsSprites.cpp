// Qz::Tools: the override logo sprite.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/render/PixelTexture2D.h"
#include "qz/Tools.h"

namespace Qz {

namespace {

constexpr const char* kOverrideLogoFile = "override_Logo.bytes";

struct LogoCache {
  std::string path;
  std::shared_ptr<engine::Sprite> sprite;
};

LogoCache& Cache() {
  static LogoCache cache;
  return cache;
}

}  // namespace

std::shared_ptr<engine::Sprite> Tools::GetLogoSprite() {
  const std::string path =
      (std::filesystem::path(engine::Application::persistentDataPath()) / kOverrideLogoFile).string();
  LogoCache& cache = Cache();
  if (cache.sprite && cache.path == path) return cache.sprite;
  // Not found yet: nothing is kept, so the next call looks again.
  if (!engine::File::Exists(path)) return nullptr;
  std::vector<uint8_t> bytes = engine::File::ReadAllBytes(path);
  auto texture = std::make_shared<engine::PixelTexture2D>("new:logo", 2, 2);
  if (!texture->LoadImage(bytes)) return nullptr;
  engine::SpriteData data;
  data.rect = engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  // As every sprite made from picture bytes: pivot at the lower left corner.
  data.pivot = engine::Vector2{0, 0};
  cache.path = path;
  cache.sprite = std::make_shared<engine::Sprite>("new:logo", texture, data);
  return cache.sprite;
}

}  // namespace Qz
