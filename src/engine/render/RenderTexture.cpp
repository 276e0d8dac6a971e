/*
 * Holds a target's contents in one of three states: written pixels, a single colour not yet
 * written, or contents a renderer keeps. Setting either of the last two drops the other, and
 * WriteContents turns it into pixels when pixels() is called. Create starts from transparent black
 * and blocks changes of size, format and anti-aliasing until Release. The active target and the
 * pool of temporary targets are statics that keep their targets alive until replaced, handed out
 * or reset.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::shared_ptr<RenderTexture>& Active() {
  static std::shared_ptr<RenderTexture> active;
  return active;
}

std::vector<std::shared_ptr<RenderTexture>>& Pool() {
  static std::vector<std::shared_ptr<RenderTexture>> pool;
  return pool;
}

void CheckSide(int side) {
  if (side < 0 || side > PixelBuffer::kMaxSide)
    throw std::invalid_argument("render texture side " + std::to_string(side) + " is outside 0.." +
                                std::to_string(PixelBuffer::kMaxSide));
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture2D(std::string(), width, height), depth_(depth), format_(format) {
  CheckSide(width);
  CheckSide(height);
}

RenderTexture::RenderTexture(const RenderTexture& other) : RenderTexture(other.width(), other.height(), other.depth_) {
  *this = other;
}

RenderTexture& RenderTexture::operator=(const RenderTexture& other) {
  if (this == &other) return *this;
  static_cast<Texture2D&>(*this) = other;
  depth_ = other.depth_;
  format_ = other.format_;
  antiAliasing_ = other.antiAliasing_;
  filterMode_ = other.filterMode_;
  wrapMode_ = other.wrapMode_;
  created_ = other.created_;
  temporary_ = other.temporary_;
  pixels_ = other.pixels_;
  uniform_ = other.uniform_;
  pending_.reset();
  // The other's renderer may draw on into what it keeps: this copy takes
  // the contents as they are now.
  if (other.pending_) {
    // While contents are pending, the copied buffer may be empty or of another size, and WriteInto
    // needs one of the target's size.
    if (pixels_.width() != width() || pixels_.height() != height()) pixels_ = PixelBuffer(width(), height());
    other.pending_->WriteInto(pixels_, format_);
  }
  return *this;
}

RenderTexture::~RenderTexture() = default;

// True means the caller must return without changing anything. A destroyed target is checked first
// because its release clears created_, which alone would let the setting through.
bool RenderTexture::RefuseWhileCreated(const char* what) const {
  if (IsDestroyed()) {
    Log::Error(std::string("RenderTexture '") + name() + "': setting " + what + " of a destroyed render texture");
    return true;
  }
  if (!created_) return false;
  Log::Error(std::string("RenderTexture '") + name() + "': setting " + what +
             " of an already created render texture is not supported");
  return true;
}

void RenderTexture::SetWidth(int width) {
  if (RefuseWhileCreated("width")) return;
  CheckSide(width);
  // The Texture2D part fixes its size at construction: give it a new one.
  static_cast<Texture2D&>(*this) = Texture2D(name(), width, height());
}

void RenderTexture::SetHeight(int height) {
  if (RefuseWhileCreated("height")) return;
  CheckSide(height);
  static_cast<Texture2D&>(*this) = Texture2D(name(), width(), height);
}

void RenderTexture::SetFormat(RenderTextureFormat format) {
  if (RefuseWhileCreated("the format")) return;
  format_ = format;
}

void RenderTexture::SetAntiAliasing(int samples) {
  if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
    Log::Error("RenderTexture '" + name() + "': invalid anti-aliasing value " + std::to_string(samples) +
               " (must be 1, 2, 4 or 8)");
    return;
  }
  if (samples == antiAliasing_ || RefuseWhileCreated("anti-aliasing")) return;
  antiAliasing_ = samples;
}

// Calling it on a created target keeps the contents; only an uncreated one is set to transparent
// black. A destroyed target stays uncreated.
bool RenderTexture::Create() {
  if (IsDestroyed()) return false;
  if (!created_) {
    uniform_ = QuantizeTo(format_, Color32{0, 0, 0, 0});
    pending_.reset();
    created_ = true;
  }
  return true;
}

void RenderTexture::Release() {
  created_ = false;
  pixels_ = PixelBuffer();
  uniform_.reset();
  pending_.reset();
}

// Leaves uniform_ and pending_ empty, so pixels_ is then the sole record. With neither set, the
// buffer is already current and is left as it is.
void RenderTexture::WriteContents() {
  const bool sized = pixels_.width() == width() && pixels_.height() == height();
  if (pending_) {
    if (!sized) pixels_ = PixelBuffer(width(), height());
    const std::shared_ptr<const PendingContents> pending = std::move(pending_);
    pending_.reset();
    pending->WriteInto(pixels_, format_);
  } else if (uniform_) {
    // A buffer of the right size is refilled in place. On a new 64 x 32 target it is still 0 x 0,
    // so one of the full size is made in the colour.
    if (sized)
      pixels_.Fill(*uniform_);
    else
      pixels_ = PixelBuffer(width(), height(), *uniform_);
  }
  uniform_.reset();
}

PixelBuffer& RenderTexture::pixels() {
  Create();
  WriteContents();
  return pixels_;
}

PixelBuffer RenderTexture::TakePixels() {
  PixelBuffer out;
  if (!Create()) return out;
  // GiveUpPixels yields pixels as ARGB32 keeps them, so a target of another format must go through
  // WriteContents to get its own rounding.
  const bool exact = format_ == RenderTextureFormat::ARGB32 || format_ == RenderTextureFormat::Default;
  // A use count above one means another holder still refers to the contents, and turning their
  // memory into pixels would spoil them for it. If the contents decline, they are unchanged and
  // can still be written normally.
  if (!(exact && pending_ && pending_.use_count() == 1 && pending_->GiveUpPixels(width(), height(), out))) {
    WriteContents();
    out = std::move(pixels_);
  }
  // Also drops the pending contents and the moved-from buffer, so the next use starts from
  // transparent black.
  Release();
  return out;
}

void RenderTexture::Clear(Color color) {
  if (!Create()) return;
  pending_.reset();
  uniform_ = QuantizeTo(format_, Color32::FromColor(color));
}

void RenderTexture::SetPendingContents(std::shared_ptr<const PendingContents> contents) {
  if (!Create()) return;
  uniform_.reset();
  pending_ = std::move(contents);
}

void RenderTexture::ReleaseData() {
  Release();
  Texture2D::ReleaseData();
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() { return Active(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
  if (target) target->Create();
  Active() = std::move(target);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format, int antiAliasing) {
  auto& pool = Pool();
  auto it = std::find_if(pool.begin(), pool.end(), [&](const std::shared_ptr<RenderTexture>& t) {
    return t->width() == width && t->height() == height && t->depth_ == depth && t->format_ == format &&
           t->antiAliasing_ == antiAliasing;
  });
  if (it != pool.end()) {
    // The move leaves a null in the pool, so the erase must follow at once: the next search would
    // dereference it. The target keeps its former contents, filter and wrap modes.
    std::shared_ptr<RenderTexture> target = std::move(*it);
    pool.erase(it);
    return target;
  }
  auto target = std::make_shared<RenderTexture>(width, height, depth, format);
  target->SetName("TempBuffer");
  // Must come before Create, after which the change would be refused.
  target->SetAntiAliasing(antiAliasing);
  target->temporary_ = true;
  target->Create();
  return target;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
  if (!target) return;
  if (!target->temporary_) {
    Log::Error("RenderTexture.ReleaseTemporary: '" + target->name() + "' was not made by GetTemporary");
    return;
  }
  auto& pool = Pool();
  // A second entry would let two GetTemporary calls hand out the same target.
  if (std::find(pool.begin(), pool.end(), target) != pool.end()) {
    Log::Error("RenderTexture.ReleaseTemporary: '" + target->name() + "' was released twice");
    return;
  }
  if (target->IsDestroyed()) return;
  pool.push_back(target);
}

size_t RenderTexture::temporaryPoolSize() { return Pool().size(); }

void RenderTexture::ResetStatics() {
  Pool().clear();
  Active().reset();
}

}  // namespace engine
