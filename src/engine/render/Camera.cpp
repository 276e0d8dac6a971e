#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera::DrawHook& Hook() {
  static Camera::DrawHook hook;
  return hook;
}

struct Clip {
  float x, y, z, w;
};

Clip Multiply(const Matrix4x4& m, Vector3 p) {
  return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3],
          m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3],
          m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3],
          m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3]};
}

// The camera's placement without scale, with z mirrored: camera space looks
// along -z.
Matrix4x4 CameraToWorld(const SceneObject& object) {
  return Matrix4x4::TRS(object.position(), object.rotation(), {1, 1, -1});
}

}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
  auto& cameras = Cameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
  for (Camera* camera : Cameras())
    if (camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

void Camera::SetDrawHook(DrawHook hook) { Hook() = std::move(hook); }

Rect Camera::pixelRect() const {
  float w = 0, h = 0;
  if (targetTexture_) {
    w = static_cast<float>(targetTexture_->width());
    h = static_cast<float>(targetTexture_->height());
  } else {
    w = static_cast<float>(Screen::width());
    h = static_cast<float>(Screen::height());
  }
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

void Camera::SetPixelRect(Rect pixels) {
  const float w = targetTexture_ ? targetTexture_->width() : Screen::width();
  const float h = targetTexture_ ? targetTexture_->height() : Screen::height();
  if (w <= 0 || h <= 0) return;
  rect_ = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::TanHalfFov() const { return std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f); }

Matrix4x4 Camera::cameraToWorldMatrix() const { return CameraToWorld(*gameObject()); }

Matrix4x4 Camera::worldToCameraMatrix() const { return CameraToWorld(*gameObject()).inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
  const float n = nearClipPlane_, f = farClipPlane_, a = aspect();
  Matrix4x4 p;
  if (orthographic_) {
    const float h = orthographicSize_, w = orthographicSize_ * a;
    p.m[0][0] = 1 / w;
    p.m[1][1] = 1 / h;
    p.m[2][2] = -2 / (f - n);
    p.m[2][3] = -(f + n) / (f - n);
    return p;
  }
  const float t = TanHalfFov();
  p.m[0][0] = 1 / (t * a);
  p.m[1][1] = 1 / t;
  p.m[2][2] = -(f + n) / (f - n);
  p.m[2][3] = -2 * f * n / (f - n);
  p.m[3][2] = -1;
  p.m[3][3] = 0;
  return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Clip clip = Multiply(projectionMatrix(), view);
  float w = clip.w;
  if (std::fabs(w) < 1e-20f) w = std::copysign(1e-20f, w);
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, z = viewport.z;
  Vector3 view;
  if (orthographic_) {
    view = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, -z};
  } else {
    const float t = TanHalfFov();
    view = {nx * z * t * aspect(), ny * z * t, -z};
  }
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 on_near = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
  if (orthographic_) return Ray(on_near, gameObject()->rotation() * Vector3::forward());
  return Ray(on_near, on_near - gameObject()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::CanSee(const Bounds& worldBounds, int layer) const {
  if (layer < 0 || layer >= kLayerCount || (cullingMask_ & (1u << layer)) == 0) return false;
  float far_plane = farClipPlane_;
  if (layerCullDistances_[layer] > 0) far_plane = std::min(far_plane, layerCullDistances_[layer]);

  // Planes in camera space as (normal, offset), inside where n.p + d >= 0.
  struct Plane {
    Vector3 n;
    float d;
  };
  std::array<Plane, 6> planes;
  planes[0] = {{0, 0, -1}, -nearClipPlane_};
  planes[1] = {{0, 0, 1}, far_plane};
  if (orthographic_) {
    const float h = orthographicSize_, w = orthographicSize_ * aspect();
    planes[2] = {{1, 0, 0}, w};
    planes[3] = {{-1, 0, 0}, w};
    planes[4] = {{0, 1, 0}, h};
    planes[5] = {{0, -1, 0}, h};
  } else {
    const float kv = TanHalfFov(), kh = kv * aspect();
    planes[2] = {{1, 0, -kh}, 0};
    planes[3] = {{-1, 0, -kh}, 0};
    planes[4] = {{0, 1, -kv}, 0};
    planes[5] = {{0, -1, -kv}, 0};
  }

  const Matrix4x4 to_view = worldToCameraMatrix();
  std::array<Vector3, 8> corners;
  const Vector3 lo = worldBounds.min(), hi = worldBounds.max();
  for (int i = 0; i < 8; ++i)
    corners[i] = to_view.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  for (const Plane& plane : planes) {
    bool all_outside = true;
    for (const Vector3& c : corners)
      if (Vector3::Dot(plane.n, c) + plane.d >= 0) {
        all_outside = false;
        break;
      }
    if (all_outside) return false;
  }
  return true;
}

void Camera::Render() {
  // Held for the whole render: the hook may point the camera elsewhere.
  const std::shared_ptr<RenderTexture> target = targetTexture_;
  if (!target || !target->Create()) return;
  if (clearFlags_ == CameraClearFlags::SolidColor || clearFlags_ == CameraClearFlags::Skybox) {
    const int w = target->width(), h = target->height();
    const Rect r = pixelRect();
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, h);
    const int x1 = std::clamp(static_cast<int>(std::lround(r.xMax())), 0, w);
    const int y1 = std::clamp(static_cast<int>(std::lround(r.yMax())), 0, h);
    if (x0 == 0 && y0 == 0 && x1 == w && y1 == h) {
      // The whole target: what it held before does not matter.
      target->Clear(backgroundColor_);
    } else {
      PixelBuffer& pixels = target->pixels();
      const Color32 fill = QuantizeTo(target->format(), Color32::FromColor(backgroundColor_));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) pixels.at(x, y) = fill;
    }
  }
  if (Hook()) Hook()(*this, *target);
}

}  // namespace engine
