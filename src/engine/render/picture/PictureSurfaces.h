#pragma once
// Cairo image surfaces for the picture renderer: pixel buffers in and out,
// and the decoded textures kept for drawing. Internal to the renderer.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class PixelTexture2D;
class Texture2D;
}

namespace engine::picture {

// A premultiplied ARGB32 surface, rows from the top; copies share it.
class Surface {
 public:
  // Transparent black.
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);

  cairo_surface_t* get() const { return surface_; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }

  static Surface FromPixels(const PixelBuffer& pixels);
  // Transparent black, drawn in the memory of a pixel buffer the surface
  // owns, so that what is drawn can become pixels where it lies
  // (GiveUpPixels) instead of being copied out.
  static Surface OverPixels(int width, int height);
  // For a surface made by OverPixels that nothing else shares: turns the
  // drawing, in place, into the pixels an ARGB32 target keeps (rows from
  // the bottom, straight alpha) and moves them into `into`. The surface is
  // not to be drawn on or read again (pixelsGivenUp). False, nothing
  // changed, for any other surface.
  bool GiveUpPixels(PixelBuffer& into) const;
  bool pixelsGivenUp() const;
  // Overwrites every pixel with `pixels` (the surface's own size).
  void Load(const PixelBuffer& pixels);
  // Overwrites every pixel with `color` (straight alpha), as Load of a
  // buffer of that colour would; the premultiplied pixel it wrote.
  uint32_t Fill(Color32 color);
  PixelBuffer ToPixels() const;
  // Writes the surface back into `pixels` (same size) as `format` keeps it.
  void CopyTo(PixelBuffer& pixels, RenderTextureFormat format) const;
  // The surface with every pixel's colour multiplied by `tint` (rgb).
  Surface Tinted(Color tint) const;

 private:
  explicit Surface(cairo_surface_t* adopted) : surface_(adopted) {}
  cairo_surface_t* surface_;
};

// What a camera drew into a render target, kept as the surface it was
// drawn on (the target's pending contents): a later camera draws on into
// it, the picture shows it as it is, and the pixels are written only when
// something reads them. A surface no target holds any more goes back to a
// small pool for the next render of its size, so that a render does not
// fault in a fresh surface's pages; one no render takes by the end of the
// next frame is freed (outside a runtime's frames nothing is pooled).
class TargetSurface : public RenderTexture::PendingContents {
 public:
  // `fill`: the premultiplied pixel the whole surface started as (a
  // camera's clear), when it started as one colour; then the blocks where
  // it differs from that colour can be asked for.
  TargetSurface(Surface surface, std::optional<uint32_t> fill) : surface_(std::move(surface)), fill_(fill) {}
  ~TargetSurface() override;
  void WriteInto(PixelBuffer& pixels, RenderTextureFormat format) const override { surface_.CopyTo(pixels, format); }
  void ReadBlock(int x, int y, int width, int height, PixelBuffer& into, int destX, int destY) const override;
  bool GiveUpPixels(int width, int height, PixelBuffer& into) const override;
  const Surface& surface() const { return surface_; }
  const std::optional<uint32_t>& fill() const { return fill_; }

  // Pixels x0 <= x < x1, y0 <= y < y1, from the top left.
  struct Block {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // Where the surface differs from the colour it started as, for a surface
  // that started as one; nullptr when it did not. The blocks do not
  // overlap and cover every such pixel (none when it is that colour
  // everywhere): per band of rows, the runs of columns that differ in any
  // of its rows (runs a few pixels apart are one). A camera that draws
  // only name plates over its clear leaves most of its target as the
  // clear, which a picture then need not sample.
  const std::vector<Block>* ChangedBlocks() const;
  // Where the surface differs from its start colour, as one block (empty
  // when nowhere); nullopt when it did not start as one colour.
  std::optional<Block> ChangedBounds() const;
  // Something is about to be drawn on it: the blocks are asked for again.
  void Touch() const { changed_.reset(); }

  // A surface of the size from the pool, or a new one over pixels (see
  // Surface::OverPixels); its pixels are left as they were.
  static Surface Take(int width, int height);
  static void ClearPool();
  // How many surfaces the pool holds.
  static size_t pooled();

 private:
  Surface surface_;
  std::optional<uint32_t> fill_;
  mutable std::optional<std::vector<Block>> changed_;
};

// One row of an opaque or translucent premultiplied ARGB32 surface as
// straight RGBA, as CopyTo writes an ARGB32 target. Any thread.
void UnpremultiplyRow(const uint32_t* row, int width, Color32* out);

// The pixels of textures, as surfaces. Textures from bundles (PNG bytes,
// fixed for their life) are decoded once and kept while the texture lives;
// a PixelTexture2D's pixels are kept until its contents version changes;
// render targets are read each time (or shown as the camera's surface
// keeps them). nullopt: nothing to draw (no pixels, or refused and logged).
class SurfaceCache {
 public:
  static SurfaceCache& Instance();
  std::optional<Surface> For(const std::shared_ptr<Texture2D>& texture, Color tint);
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    std::optional<Surface> plain;  // nullopt: refused or no pixels
    std::vector<std::pair<uint32_t, Surface>> tinted;
    bool live = false;      // a PixelTexture2D's pixels, as of `version`
    uint64_t version = 0;
  };
  void Purge();
  std::optional<Surface> ForPixels(const std::shared_ptr<Texture2D>& texture, const PixelTexture2D& pixels,
                                   Color tint);
  static std::optional<Surface> Variant(Entry& entry, Color tint);

  std::unordered_map<const Texture2D*, Entry> entries_;
  size_t inserts_ = 0;
};

}  // namespace engine::picture
