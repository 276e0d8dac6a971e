#pragma once
// Pictures of the UI in tests, checked the way a person looks at a window:
// what colour an area carries, whether a label left text pixels, whether a
// child stays inside its mask, whether one picture is lighter than another.
//
//   Picture screen = album.Screen("after fade");
//   EXPECT_GT(screen.Share(red), 0.9);
//
// Coordinates are pixels from the picture's lower-left corner, as screen
// points count; a picture of an object knows where it lies on the screen.
//
// PictureAlbum keeps every picture taken through it during a test; when
// the test has failed by the time the album is destroyed, it writes them as
// PNG files next to the test log (<build>/Testing/Temporary/, named
// "<Suite>.<Test>-<label>.png") so the developer can open them. Make it a
// member of the fixture, or a local of the test.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

namespace engine {
class SceneObject;
}

namespace engine::testing {

class Picture {
 public:
  Picture() = default;
  Picture(PixelBuffer pixels, Vector2Int origin) : pixels_(std::move(pixels)), origin_(origin) {}

  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  const PixelBuffer& pixels() const { return pixels_; }
  // Where its lower-left pixel lies on the screen.
  Vector2Int origin() const { return origin_; }
  // Transparent black outside.
  Color32 At(int x, int y) const;
  // A screen point (picture of the screen or of an object).
  Color32 AtScreen(Vector2 screenPoint) const;
  // The share of pixels within `tolerance` of `color` on every channel.
  double Share(Color32 color, int tolerance = 12) const;
  // How many pixels differ from `background` by more than `tolerance` on
  // some channel (ink on a plain background).
  int CountDiffering(Color32 background, int tolerance = 24) const;
  // The bounding box of those pixels, in picture pixels; width 0 when none.
  Rect InkBounds(Color32 background, int tolerance = 24) const;
  // Mean of (r + g + b) / 3 over all pixels, 0..255.
  double MeanBrightness() const;
  bool SavePng(const std::filesystem::path& file) const;

 private:
  PixelBuffer pixels_;
  Vector2Int origin_;
};

class PictureAlbum {
 public:
  ~PictureAlbum();
  // The whole screen as the renderer draws it.
  Picture Screen(const std::string& label = "screen");
  // The screen inside the object's rectangle.
  Picture Of(const SceneObject* object, const std::string& label = "");
  // Keeps a picture made elsewhere (a capture) for the failure report.
  const Picture& Keep(Picture picture, const std::string& label);
  // Where failing tests' pictures go.
  static std::filesystem::path FailureFolder();

 private:
  std::vector<std::pair<std::string, Picture>> pictures_;
};

}  // namespace engine::testing
