// Qz::Tools: the override logo sprite.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/TextureTools.h"
#include "qz/Tools.h"

namespace Qz {

namespace {

constexpr const char* kOverrideLogoFile = "override_Logo.bytes";

// The override logo once found; kept for the rest of the run.
std::shared_ptr<engine::Sprite>& sprite_logo() {
  static std::shared_ptr<engine::Sprite> sprite;
  return sprite;
}

void ForgetLogo() { sprite_logo().reset(); }

}  // namespace

std::shared_ptr<engine::Sprite> Tools::GetLogoSprite() {
  std::shared_ptr<engine::Sprite>& logo = sprite_logo();
  if (logo) return logo;
  const std::string path =
      (std::filesystem::path(engine::Application::persistentDataPath()) / kOverrideLogoFile).string();
  // Not found yet: nothing is kept, so the next call looks again.
  if (!engine::File::Exists(path)) return nullptr;
  std::vector<uint8_t> bytes = engine::File::ReadAllBytes(path);
  logo = engine::SpriteFromImageBytes(bytes, "new:logo");
  // Whoever starts over (a test) forgets it with the other statics.
  engine::RegisterStaticReset("Qz::Tools logo", &ForgetLogo, [] { return !sprite_logo(); });
  return logo;
}

}  // namespace Qz
