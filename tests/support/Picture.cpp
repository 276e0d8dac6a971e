/*
 * Takes pictures of the rendered UI and measures them, so a test can judge colours, ink and
 * brightness by pixels. An album renders the screen, cuts out an object's rectangle when asked,
 * keeps the result under its label and hands the caller a copy. The measuring methods read only
 * that copy's pixels, and its origin ties them back to screen points. When the album is destroyed
 * after a failure, it writes the kept pictures out as PNG files.
 */
#include "support/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/SceneObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/picture/PictureRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

namespace {

// Alpha counts like the other channels: with tolerance 12, a difference of 12 still matches and 13
// on any one channel does not.
bool Near(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

std::string SafeName(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return text;
}

}  // namespace

Color32 Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return Color32{0, 0, 0, 0};
  return pixels_.at(x, y);
}

Color32 Picture::AtScreen(Vector2 p) const {
  // Rounds down before the cast, which would cut towards zero: a point at -0.5 becomes pixel -1,
  // outside a picture with origin 0, instead of pixel 0.
  return At(static_cast<int>(std::floor(p.x)) - origin_.x, static_cast<int>(std::floor(p.y)) - origin_.y);
}

double Picture::Share(Color32 color, int tolerance) const {
  if (pixels_.empty()) return 0;
  size_t count = 0;
  for (const Color32& c : pixels_.data()) count += Near(c, color, tolerance);
  return static_cast<double>(count) / static_cast<double>(pixels_.data().size());
}

int Picture::CountDiffering(Color32 background, int tolerance) const {
  int count = 0;
  for (const Color32& c : pixels_.data()) count += !Near(c, background, tolerance);
  return count;
}

Rect Picture::InkBounds(Color32 background, int tolerance) const {
  // Starts inside out, so the first ink pixel sets all four bounds; x1 stays -1 only when no pixel
  // differs.
  int x0 = width(), y0 = height(), x1 = -1, y1 = -1;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x)
      if (!Near(pixels_.at(x, y), background, tolerance)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return Rect{};
  // The bounds are inclusive, hence the + 1: ink in columns 3 to 5 gives x 3 and width 3.
  return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
              static_cast<float>(y1 - y0 + 1)};
}

double Picture::MeanBrightness() const {
  if (pixels_.empty()) return 0;
  double sum = 0;
  for (const Color32& c : pixels_.data()) sum += (c.r + c.g + c.b) / 3.0;
  return sum / static_cast<double>(pixels_.data().size());
}

bool Picture::SavePng(const std::filesystem::path& file) const {
  if (pixels_.empty()) return false;
  const std::vector<uint8_t> png = ImageCodec::EncodePng(pixels_);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

Picture PictureAlbum::Screen(const std::string& label) {
  return Keep(Picture(PictureRenderer::RenderScreen(), {0, 0}), label);
}

Picture PictureAlbum::Of(const SceneObject* object, const std::string& label) {
  const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rect) {
    ADD_FAILURE() << "a picture of an object needs a rect transform";
    return Picture();
  }
  const PixelBuffer screen = PictureRenderer::RenderScreen();
  const auto corners = rect->GetWorldCorners();
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const auto& c : corners)
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  // Rounds outwards so partly covered pixels are kept: edges at 10.4 and 20.2 give columns 10 to
  // 20, 11 wide. Clamping keeps the copy below within the screen, and an object wholly outside it
  // gives an empty picture.
  const int left = std::clamp(static_cast<int>(std::floor(x0)), 0, screen.width());
  const int bottom = std::clamp(static_cast<int>(std::floor(y0)), 0, screen.height());
  const int right = std::clamp(static_cast<int>(std::ceil(x1)), 0, screen.width());
  const int top = std::clamp(static_cast<int>(std::ceil(y1)), 0, screen.height());
  PixelBuffer part(std::max(0, right - left), std::max(0, top - bottom));
  for (int y = bottom; y < top; ++y)
    for (int x = left; x < right; ++x) part.at(x - left, y - bottom) = screen.at(x, y);
  return Keep(Picture(std::move(part), {left, bottom}), label.empty() ? object->name() : label);
}

// The reference points into the vector, so a later Keep may invalidate it; copy the picture to
// hold it longer.
const Picture& PictureAlbum::Keep(Picture picture, const std::string& label) {
  pictures_.emplace_back(label, std::move(picture));
  return pictures_.back().second;
}

std::filesystem::path PictureAlbum::FailureFolder() {
#ifdef MIRVALE_TEST_LOG_DIR
  return MIRVALE_TEST_LOG_DIR;
#else
  return std::filesystem::temp_directory_path();
#endif
}

PictureAlbum::~PictureAlbum() {
  if (!::testing::Test::HasFailure() || pictures_.empty()) return;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "picture";
  // A folder that can't be made throws nothing here; SavePng then fails and no path is printed.
  std::error_code ec;
  const std::filesystem::path folder = FailureFolder();
  std::filesystem::create_directories(folder, ec);
  int index = 0;
  for (const auto& [label, picture] : pictures_) {
    // The running number keeps pictures with equal labels apart: a second "after fade" ends in
    // "-2-after_fade.png". SafeName also turns slashes in test names or labels into underscores,
    // so they add no folders.
    const std::filesystem::path file = folder / SafeName(test + "-" + std::to_string(++index) + "-" + label + ".png");
    if (picture.SavePng(file)) std::fprintf(stderr, "picture of the failed test: %s\n", file.c_str());
  }
}

}  // namespace engine::testing
