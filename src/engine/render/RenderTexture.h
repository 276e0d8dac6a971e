#pragma once
// An off-screen render target. Headless, its colour contents are a pixel
// buffer that Camera::Render clears (and a drawing hook may paint), and that
// PixelTexture2D::ReadPixels reads from the active target.
//
// It is an engine::Texture2D, the texture type raw images and material
// slots take, so a target can be shown the way the game shows it. To tell a
// target from a 2D texture, dynamic_cast to RenderTexture.
//
// Life: the contents exist from Create (or first use: becoming active, a
// camera rendering into it, reading its pixels) until Release; Create
// after Release starts again from transparent black. Size, format and
// anti-aliasing are settable only while not created (an error is logged
// otherwise, and the setting is refused). Destroying the asset releases it.
//
// Contents elsewhere. Clear keeps the colour instead of writing every
// pixel, and a renderer may keep what it drew in a form of its own
// (SetPendingContents, the picture renderer's surface); either is written
// into the pixel buffer when pixels() is next asked for, so every reader
// sees the same contents. The buffer itself is made at first need.
//
// Temporary targets: GetTemporary hands out a released-to-the-pool target
// of the same description when there is one, else a new one;
// ReleaseTemporary gives it back. `active` holds its target alive.
//
// `liveCount` counts the targets that exist (made, copied, not yet
// destroyed), so that a window's allocations can be seen to come back.
//
// Threads: main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class RenderTexture : public Texture2D {
 public:
  // `depth` is the depth buffer's bits (0, 16, 24 or 32; kept as data).
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
  // A copy holds its own pixels: contents kept elsewhere are written in.
  RenderTexture(const RenderTexture& other);
  RenderTexture& operator=(const RenderTexture& other);
  ~RenderTexture() override;

  void SetWidth(int width);
  void SetHeight(int height);
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  RenderTextureFormat format() const { return format_; }
  void SetFormat(RenderTextureFormat format);
  // 1, 2, 4 or 8 samples; other values are refused (logged).
  int antiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(int samples);
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

  bool Create();
  void Release();
  bool IsCreated() const { return created_; }

  // The contents, created first when needed. Counts as a write: contents
  // kept elsewhere are written in first and then dropped.
  PixelBuffer& pixels();
  // Fills the contents with `color` as the format keeps it.
  void Clear(Color color);
  // The contents as pixels (what pixels() would give), moved out of the
  // target, which is released: a reader keeping the whole contents (a
  // screen capture) then holds the one copy rather than a second beside
  // the target's. Contents a renderer keeps give up their own memory where
  // they can (PendingContents::GiveUpPixels); else they are written first.
  PixelBuffer TakePixels();

  // Contents held in another form, written into the pixels on demand.
  class PendingContents {
   public:
    virtual ~PendingContents() = default;
    // Writes the contents into `pixels` (the target's size) as `format` keeps them.
    virtual void WriteInto(PixelBuffer& pixels, RenderTextureFormat format) const = 0;
    // Writes the block of `width` x `height` at (x, y), inside the target,
    // into `into` at (destX, destY), inside it, as an ARGB32 target keeps
    // them: a read of part of the contents without writing them all.
    virtual void ReadBlock(int x, int y, int width, int height, PixelBuffer& into, int destX, int destY) const = 0;
    // Asked by a target holding the only reference as it lets the contents
    // go: turns them, in the memory they are kept in, into the pixels of
    // `width` x `height` an ARGB32 target keeps, and moves those into
    // `into`; the contents are not read again. False, nothing changed,
    // where that memory cannot become a pixel buffer.
    virtual bool GiveUpPixels(int width, int height, PixelBuffer& into) const {
      (void)width;
      (void)height;
      (void)into;
      return false;
    }
  };
  // The contents are `contents` from now on (the pixel buffer is stale
  // until pixels() writes them in).
  void SetPendingContents(std::shared_ptr<const PendingContents> contents);
  const std::shared_ptr<const PendingContents>& pendingContents() const { return pending_; }
  // When the whole contents are one colour not yet written (after Clear or
  // Create), that colour as the format keeps it.
  const std::optional<Color32>& uniformContents() const { return uniform_; }

  static const std::shared_ptr<RenderTexture>& active();
  static void SetActive(std::shared_ptr<RenderTexture> target);

  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::Default,
                                                     int antiAliasing = 1);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);
  // Targets waiting in the temporary pool.
  static size_t temporaryPoolSize();
  // Drops the pool and clears `active` (tests, shutdown).
  static void ResetStatics();
  // The targets alive now, temporary or not.
  static size_t liveCount() { return Live::count; }

 protected:
  void ReleaseData() override;

 private:
  bool RefuseWhileCreated(const char* what) const;
  // Writes the colour or pending contents into the pixel buffer.
  void WriteContents();

  // Counts the targets alive; copies count as targets of their own.
  struct Live {
    Live() { ++count; }
    Live(const Live&) { ++count; }
    Live& operator=(const Live&) = default;
    ~Live() { --count; }
    static inline size_t count = 0;
  };

  int depth_;
  RenderTextureFormat format_;
  int antiAliasing_ = 1;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  bool created_ = false;
  bool temporary_ = false;
  PixelBuffer pixels_;
  std::optional<Color32> uniform_;
  std::shared_ptr<const PendingContents> pending_;
  Live live_;
};

}  // namespace engine
