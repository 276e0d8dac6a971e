// Qz::Tools: the override logo sprite.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/TextureTools.h"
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
  cache.path = path;
  cache.sprite = engine::SpriteFromImageBytes(bytes, "new:logo");
  return cache.sprite;
}

}  // namespace Qz
