#include "engine/render/picture/ScreenSnapshots.h"

#include <png.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/picture/PictureRenderer.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// "NNN-....png"
bool IsSnapshotName(const std::string& name) {
  return name.size() > 8 && std::isdigit(static_cast<unsigned char>(name[0])) &&
         std::isdigit(static_cast<unsigned char>(name[1])) && std::isdigit(static_cast<unsigned char>(name[2])) &&
         name[3] == '-' && name.ends_with(".png");
}

std::string Clean(std::string_view name) {
  std::string out;
  for (char c : name)
    out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ? c : '_';
  if (out.empty() || out.find_first_not_of('.') == std::string::npos) out = "screen";
  return out;
}

// One pass of libpng's simplified writer, rows flipped to the file's order.
bool WritePng(const PixelBuffer& pixels, const fs::path& file, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width());
  image.height = static_cast<png_uint_32>(pixels.height());
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;  // a quick picture beats a small one here
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_write_to_file(&image, file.c_str(), 0, pixels.data().data(), -stride, nullptr)) return true;
  *error = image.message;
  return false;
}

}  // namespace

ScreenSnapshots::ScreenSnapshots(fs::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (!fs::is_directory(folder_, ec))
    throw std::runtime_error("snapshots: cannot create the folder " + folder_.string());
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec) && IsSnapshotName(entry.path().filename().string())) fs::remove(entry.path(), ec);
}

fs::path ScreenSnapshots::Take(std::string_view name) {
  char number[16];
  std::snprintf(number, sizeof number, "%03zu-", files_.size() + 1);
  const fs::path file = folder_ / (number + Clean(name) + ".png");
  try {
    const PixelBuffer pixels = PictureRenderer::RenderScreen();
    std::string error;
    if (!WritePng(pixels, file, &error)) {
      Log::Error("snapshots: cannot write " + file.string() + ": " + error);
      return {};
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("snapshots: ") + e.what());
    return {};
  }
  files_.push_back(file);
  return file;
}

}  // namespace engine
