#include "engine/render/picture/PictureSurfaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/assets/FrameHook.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Allocator.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RenderTexture.h"

namespace engine::picture {

namespace {

// Straight to premultiplied ARGB32, rounded. Opaque pixels come out as
// they went in ((v * 255 + 127) / 255 == v), so one branch-free formula
// serves every alpha and the row loop below vectorizes.
inline uint32_t Premultiply(Color32 c) {
  const uint32_t a = c.a;
  const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
}

// value[a][v]: channel v of a pixel premultiplied with alpha a,
// back to straight alpha (rounded, at most 255); row 0 is all zero. A
// table instead of a division per channel: pictures turn whole screens
// back, and translucent pixels are common along every edge.
struct UnpremultiplyTable {
  uint8_t value[256][256];
  UnpremultiplyTable() {
    for (uint32_t v = 0; v < 256; ++v) value[0][v] = 0;
    for (uint32_t a = 1; a < 256; ++a)
      for (uint32_t v = 0; v < 256; ++v) value[a][v] = static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
  }
};
const UnpremultiplyTable& Unpremultiplied() {
  static const UnpremultiplyTable table;
  return table;
}

inline Color32 Unpremultiply(uint32_t p, const UnpremultiplyTable& table) {
  const uint32_t a = p >> 24;
  if (a == 255)
    return Color32{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
  const uint8_t* row = table.value[a];
  return Color32{row[(p >> 16) & 0xff], row[(p >> 8) & 0xff], row[p & 0xff], static_cast<uint8_t>(a)};
}

// Whole rows without translucency are the common case (a picture of the
// screen is opaque throughout): they only change byte order, in loops that
// vectorize, where the general formulas cost a division or a table look-up
// per channel.
inline bool Opaque(const Color32* row, int w) {
  uint8_t all = 255;
  for (int x = 0; x < w; ++x) all &= row[x].a;
  return all == 255;
}
inline bool Opaque(const uint32_t* row, int w) {
  uint32_t all = 0xff000000u;
  for (int x = 0; x < w; ++x) all &= row[x];
  return (all & 0xff000000u) == 0xff000000u;
}
inline uint32_t Reordered(Color32 c) {
  return 0xff000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}
inline Color32 Reordered(uint32_t p) {
  return Color32{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
}

uint32_t TintKey(Color tint) {
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return (byte(tint.r) << 16) | (byte(tint.g) << 8) | byte(tint.b);
}

bool Refuse(const Texture2D& texture, int pixelWidth, int pixelHeight) {
  if (texture.width() == pixelWidth && texture.height() == pixelHeight) return false;
  Log::Error("picture: texture '" + texture.name() + "' says " + std::to_string(texture.width()) + "x" +
             std::to_string(texture.height()) + " but its pixels are " + std::to_string(pixelWidth) + "x" +
             std::to_string(pixelHeight) + "; it is not drawn");
  return true;
}

}  // namespace

Surface::Surface(int width, int height) : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}
Surface::~Surface() { cairo_surface_destroy(surface_); }
Surface::Surface(const Surface& other) : surface_(cairo_surface_reference(other.surface_)) {}
Surface& Surface::operator=(const Surface& other) {
  if (this != &other) {
    cairo_surface_t* keep = cairo_surface_reference(other.surface_);
    cairo_surface_destroy(surface_);
    surface_ = keep;
  }
  return *this;
}

Surface Surface::FromPixels(const PixelBuffer& pixels) {
  Surface out(pixels.width(), pixels.height());
  out.Load(pixels);
  return out;
}

namespace {
// The pixel buffer a surface made by OverPixels is drawn in; the surface
// frees it with itself.
const cairo_user_data_key_t kOwnPixels{};
PixelBuffer* OwnPixels(cairo_surface_t* surface) {
  return static_cast<PixelBuffer*>(cairo_surface_get_user_data(surface, &kOwnPixels));
}
}  // namespace

Surface Surface::OverPixels(int width, int height) {
  // An ARGB32 row is four bytes a pixel, unpadded, as a buffer's row is.
  static_assert(sizeof(Color32) == sizeof(uint32_t));
  if (width <= 0 || height <= 0 || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4)
    return Surface(width, height);
  auto pixels = std::make_unique<PixelBuffer>(width, height);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels->data().data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kOwnPixels, pixels.get(),
                                  [](void* own) { delete static_cast<PixelBuffer*>(own); }) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return Surface(width, height);
  }
  pixels.release();
  return Surface(surface);
}

bool Surface::GiveUpPixels(PixelBuffer& into) const {
  PixelBuffer* own = OwnPixels(surface_);
  if (!own || own->empty() || cairo_surface_get_reference_count(surface_) != 1) return false;
  cairo_surface_flush(surface_);
  // Rows run from the top here and from the bottom there: each pair of
  // rows trades places as it turns into straight RGBA (the middle row of
  // an odd height turns where it is).
  const int w = own->width(), h = own->height();
  const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
  std::vector<uint32_t> upperRow(static_cast<size_t>(w)), lowerRow(static_cast<size_t>(w));
  for (int y = 0; y < (h + 1) / 2; ++y) {
    Color32* upper = &own->at(0, y);
    Color32* lower = &own->at(0, h - 1 - y);
    std::memcpy(upperRow.data(), upper, rowBytes);
    std::memcpy(lowerRow.data(), lower, rowBytes);
    UnpremultiplyRow(upperRow.data(), w, lower);
    if (lower != upper) UnpremultiplyRow(lowerRow.data(), w, upper);
  }
  into = std::move(*own);
  *own = PixelBuffer();
  return true;
}

bool Surface::pixelsGivenUp() const {
  const PixelBuffer* own = OwnPixels(surface_);
  return own && own->empty();
}

void Surface::Load(const PixelBuffer& pixels) {
  Surface& out = *this;
  cairo_surface_flush(out.surface_);
  unsigned char* data = cairo_image_surface_get_data(out.surface_);
  const int stride = cairo_image_surface_get_stride(out.surface_);
  const int h = pixels.height(), w = pixels.width();
  const Color32* source = pixels.data().data();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(h - 1 - y) * stride);
    const Color32* in = source + static_cast<size_t>(y) * w;
    if (Opaque(in, w)) {
      for (int x = 0; x < w; ++x) row[x] = Reordered(in[x]);
    } else {
      for (int x = 0; x < w; ++x) row[x] = Premultiply(in[x]);
    }
  }
  cairo_surface_mark_dirty(out.surface_);
}

uint32_t Surface::Fill(Color32 color) {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const uint32_t value = Premultiply(color);
  for (int y = 0, h = height(), w = width(); y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    std::fill(row, row + w, value);
  }
  cairo_surface_mark_dirty(surface_);
  return value;
}

namespace {
// A surface handed back, and the frame it came back in.
struct Pooled {
  Surface surface;
  int64_t frame;
};
// Never destroyed: a texture held by a static of its own gives its surface
// back here as the program exits, after this file's statics are gone.
std::vector<Pooled>& Pool() {
  static auto* pool = new std::vector<Pooled>;
  return *pool;
}
constexpr size_t kPooled = 2;

// The pool serves renders that follow each other (the pictures of a
// screen, a capture's cameras); a surface no render took by the end of the
// frame after the one it came back in goes, with its pages: a window's
// backdrop capture would otherwise keep a screen's worth of pixels for the
// rest of the run.
void DropStale() {
  std::vector<Pooled>& pool = Pool();
  const size_t before = pool.size();
  std::erase_if(pool, [now = Time::frameCount()](const Pooled& pooled) { return pooled.frame < now; });
  if (pool.size() != before) ReleaseFreeMemory();
}
detail::LazyFrameHook& ExpiryHook() {
  static auto* hook = new detail::LazyFrameHook(FramePhase::EndOfFrame, [] { DropStale(); });
  return *hook;
}
}  // namespace

TargetSurface::~TargetSurface() {
  // Only a surface nothing else shares is handed on, and only while a
  // runtime's frames will let it go again; one whose pixels went to a
  // texture has nothing left to hand on.
  if (surface_.pixelsGivenUp()) return;
  if (cairo_surface_get_reference_count(surface_.get()) != 1 || !ExpiryHook().Ensure()) return;
  std::vector<Pooled>& pool = Pool();
  if (pool.size() >= kPooled) pool.erase(pool.begin());
  pool.push_back({surface_, Time::frameCount()});
}

Surface TargetSurface::Take(int width, int height) {
  std::vector<Pooled>& pool = Pool();
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    if (it->surface.width() != width || it->surface.height() != height) continue;
    Surface surface = it->surface;
    pool.erase(it);
    return surface;
  }
  // A new surface faults in its pages whole (a capture's target is a
  // screen's worth): the pages the heap keeps free go back first, so that
  // they do not stand beside it at the shutter's peak.
  ReleaseFreeMemory();
  return Surface::OverPixels(width, height);
}

bool TargetSurface::GiveUpPixels(int width, int height, PixelBuffer& into) const {
  if (surface_.width() != width || surface_.height() != height) return false;
  return surface_.GiveUpPixels(into);
}

void TargetSurface::ClearPool() { Pool().clear(); }

size_t TargetSurface::pooled() { return Pool().size(); }

const std::vector<TargetSurface::Block>* TargetSurface::ChangedBlocks() const {
  if (!fill_) return nullptr;
  if (changed_) return &*changed_;
  // Rows per band, and the unchanged columns that still join two runs (a
  // clip box more costs more than a few pixels sampled in vain).
  constexpr int kBandRows = 16, kJoin = 16;
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const int w = surface_.width(), h = surface_.height();
  const uint32_t fill = *fill_;
  std::vector<Block> blocks;
  std::vector<uint8_t> differs(static_cast<size_t>(w));
  for (int top = 0; top < h; top += kBandRows) {
    const int bottom = std::min(h, top + kBandRows);
    std::fill(differs.begin(), differs.end(), 0);
    bool any = false;
    for (int y = top; y < bottom; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      uint32_t seen = 0;
      for (int x = 0; x < w; ++x) {
        const uint32_t d = row[x] ^ fill;
        differs[static_cast<size_t>(x)] |= d != 0;
        seen |= d;
      }
      any |= seen != 0;
    }
    if (!any) continue;
    for (int x = 0; x < w;) {
      if (!differs[static_cast<size_t>(x)]) {
        ++x;
        continue;
      }
      int end = x + 1, last = x;
      for (; end < w && end - last <= kJoin; ++end)
        if (differs[static_cast<size_t>(end)]) last = end;
      blocks.push_back(Block{x, top, last + 1, bottom});
      x = last + 1;
    }
  }
  changed_ = std::move(blocks);
  return &*changed_;
}

std::optional<TargetSurface::Block> TargetSurface::ChangedBounds() const {
  const std::vector<Block>* blocks = ChangedBlocks();
  if (!blocks) return std::nullopt;
  if (blocks->empty()) return Block{};
  Block bounds = blocks->front();
  for (const Block& b : *blocks) {
    bounds.x0 = std::min(bounds.x0, b.x0), bounds.y0 = std::min(bounds.y0, b.y0);
    bounds.x1 = std::max(bounds.x1, b.x1), bounds.y1 = std::max(bounds.y1, b.y1);
  }
  return bounds;
}

void TargetSurface::ReadBlock(int x, int y, int width, int height, PixelBuffer& into, int destX, int destY) const {
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const int rows = surface_.height();
  for (int row = 0; row < height; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(rows - 1 - (y + row)) * stride) + x;
    UnpremultiplyRow(in, width, into.data().data() + static_cast<size_t>(destY + row) * into.width() + destX);
  }
}

PixelBuffer Surface::ToPixels() const {
  PixelBuffer out(width(), height());
  CopyTo(out, RenderTextureFormat::ARGB32);
  return out;
}

void Surface::CopyTo(PixelBuffer& pixels, RenderTextureFormat format) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const int h = std::min(height(), pixels.height()), w = std::min(width(), pixels.width());
  // Formats that keep every bit need no quantizing.
  const bool exact = format == RenderTextureFormat::ARGB32 || format == RenderTextureFormat::Default;
  const UnpremultiplyTable& table = Unpremultiplied();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(height() - 1 - y) * stride);
    Color32* out = &pixels.at(0, y);
    if (exact) {
      UnpremultiplyRow(row, w, out);
    } else {
      for (int x = 0; x < w; ++x) out[x] = QuantizeTo(format, Unpremultiply(row[x], table));
    }
  }
}

void UnpremultiplyRow(const uint32_t* row, int w, Color32* out) {
  if (Opaque(row, w)) {
    for (int x = 0; x < w; ++x) out[x] = Reordered(row[x]);
    return;
  }
  const UnpremultiplyTable& table = Unpremultiplied();
  for (int x = 0; x < w; ++x) out[x] = Unpremultiply(row[x], table);
}

Surface Surface::Tinted(Color tint) const {
  Surface out(width(), height());
  cairo_surface_flush(surface_);
  const unsigned char* src = cairo_image_surface_get_data(surface_);
  unsigned char* dst = cairo_image_surface_get_data(out.surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const uint32_t k = TintKey(tint);
  const uint32_t kr = (k >> 16) & 0xff, kg = (k >> 8) & 0xff, kb = k & 0xff;
  for (int y = 0; y < height(); ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
    auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width(); ++x) {
      const uint32_t p = s[x];
      const uint32_t r = (((p >> 16) & 0xff) * kr + 127) / 255, g = (((p >> 8) & 0xff) * kg + 127) / 255,
                     b = ((p & 0xff) * kb + 127) / 255;
      d[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(out.surface_);
  return out;
}

SurfaceCache& SurfaceCache::Instance() {
  static SurfaceCache cache;
  return cache;
}

void SurfaceCache::Purge() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
}

std::optional<Surface> SurfaceCache::ForPixels(const std::shared_ptr<Texture2D>& texture, const PixelTexture2D& pixels,
                                              Color tint) {
  const PixelBuffer& buffer = pixels.pixels();
  if (buffer.empty() || Refuse(*texture, buffer.width(), buffer.height())) return std::nullopt;
  auto it = entries_.find(texture.get());
  if (it == entries_.end() || it->second.owner.lock() != texture || it->second.version != pixels.contentsVersion() ||
      !it->second.live) {
    if (it != entries_.end()) entries_.erase(it);
    if (++inserts_ % 64 == 0) Purge();
    Entry entry;
    entry.owner = texture;
    entry.live = true;
    entry.version = pixels.contentsVersion();
    entry.plain = Surface::FromPixels(buffer);
    it = entries_.emplace(texture.get(), std::move(entry)).first;
  }
  return Variant(it->second, tint);
}

std::optional<Surface> SurfaceCache::Variant(Entry& entry, Color tint) {
  if (!entry.plain) return std::nullopt;
  const uint32_t key = TintKey(tint);
  if (key == 0xffffff) return entry.plain;
  for (const auto& [k, surface] : entry.tinted)
    if (k == key) return surface;
  if (entry.tinted.size() >= 8) entry.tinted.erase(entry.tinted.begin());
  entry.tinted.emplace_back(key, entry.plain->Tinted(tint));
  return entry.tinted.back().second;
}

std::optional<Surface> SurfaceCache::For(const std::shared_ptr<Texture2D>& texture, Color tint) {
  if (!texture || texture->IsDestroyed()) return std::nullopt;
  const uint32_t key = TintKey(tint);
  const bool plainTint = key == 0xffffff;

  // Pixels that change: read now, or (a texture's own pixels) kept while
  // its version stays.
  const PixelBuffer* live = nullptr;
  if (auto* target = dynamic_cast<RenderTexture*>(texture.get())) {
    // What a camera drew, as it drew it, where the target's format keeps
    // every bit (else the pixels, as the format rounds them).
    const RenderTextureFormat format = target->format();
    const auto* drawn = dynamic_cast<const TargetSurface*>(target->pendingContents().get());
    if (drawn && (format == RenderTextureFormat::ARGB32 || format == RenderTextureFormat::Default)) {
      if (Refuse(*texture, drawn->surface().width(), drawn->surface().height())) return std::nullopt;
      return plainTint ? drawn->surface() : drawn->surface().Tinted(tint);
    }
    live = &target->pixels();
  }
  else if (auto* pixels = dynamic_cast<const PixelTexture2D*>(texture.get()))
    return ForPixels(texture, *pixels, tint);
  if (live) {
    if (live->empty() || Refuse(*texture, live->width(), live->height())) return std::nullopt;
    Surface surface = Surface::FromPixels(*live);
    return plainTint ? surface : surface.Tinted(tint);
  }

  auto it = entries_.find(texture.get());
  if (it != entries_.end() && (it->second.owner.lock() != texture || it->second.live)) {
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    if (++inserts_ % 64 == 0) Purge();
    Entry entry;
    entry.owner = texture;
    if (!texture->pngBytes().empty()) {
      std::string error;
      std::optional<PixelBuffer> decoded = ImageCodec::Decode(texture->pngBytes(), &error);
      if (!decoded)
        Log::Error("picture: texture '" + texture->name() + "' does not decode: " + error);
      else if (!Refuse(*texture, decoded->width(), decoded->height()))
        entry.plain = Surface::FromPixels(*decoded);
    }
    it = entries_.emplace(texture.get(), std::move(entry)).first;
  }
  return Variant(it->second, tint);
}

}  // namespace engine::picture
