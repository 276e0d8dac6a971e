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

bool RenderTexture::Create() {
  if (IsDestroyed()) return false;
  if (!created_) {
    pixels_ = PixelBuffer(width(), height(), QuantizeTo(format_, Color32{0, 0, 0, 0}));
    created_ = true;
  }
  return true;
}

void RenderTexture::Release() {
  created_ = false;
  pixels_ = PixelBuffer();
}

PixelBuffer& RenderTexture::pixels() {
  Create();
  return pixels_;
}

void RenderTexture::Clear(Color color) { pixels().Fill(QuantizeTo(format_, Color32::FromColor(color))); }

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
    std::shared_ptr<RenderTexture> target = std::move(*it);
    pool.erase(it);
    return target;
  }
  auto target = std::make_shared<RenderTexture>(width, height, depth, format);
  target->SetName("TempBuffer");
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
