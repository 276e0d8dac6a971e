#pragma once
// engine::Camera: a camera as data, with the projections game code uses.
//
// Space conventions. The camera looks along its object's forward (+z of its
// rotation); camera space has x right, y up and the view along -z, so
// worldToCameraMatrix ignores the object's scale. Viewport points run 0..1
// from the lower-left corner of the camera's rect; screen points are pixels
// of its render target (targetTexture, else the screen, engine::Screen)
// from the lower-left corner; the z of a viewport or screen point is the
// distance in world units along the view direction. Points behind the
// camera project through the perspective divide as they fall (mirrored),
// the way the engine reports them; nothing is clipped.
//
// Cameras enabled on active objects are listed in allCameras in the order
// they became so; main() is the first of them tagged "MainCamera".
//
// Rendering is headless. Render() makes the target's contents exist, clears
// the camera's pixel rect of it to backgroundColor when clearFlags is
// SolidColor or Skybox (there is no sky: the background colour stands in;
// a clear of the whole target is RenderTexture::Clear, kept as the colour),
// keeps them for Depth and Nothing (so a second camera draws "on top"), and
// then calls the draw hook when one is installed (a later renderer may
// paint what the camera sees). Without a target texture nothing is kept.
// Render works on a disabled camera too, as the engine's does.
//
// Visibility (CanSee): a box is seen when the camera's culling mask holds
// its layer and the box is not wholly outside one plane of the view frustum,
// whose far plane is the layer's cull distance when that is set (non-zero
// and nearer than farClipPlane).
//
// Threads: main thread only.

#include <array>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;
void RegisterRenderTypes();

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Flags: which extra textures the camera renders.
enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

class Camera : public Component {
 public:
  static constexpr int kLayerCount = 32;
  using DrawHook = std::function<void(Camera& camera, RenderTexture& target)>;

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  float orthographicSize() const { return orthographicSize_; }  // half the view's height
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
  void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }
  // Per-layer cull distances; 0 means the far clip plane.
  const std::array<float, kLayerCount>& layerCullDistances() const { return layerCullDistances_; }
  void SetLayerCullDistances(const std::array<float, kLayerCount>& distances) { layerCullDistances_ = distances; }

  // The shader every object is drawn with instead of its own (by name;
  // empty: none). Kept as data headless.
  const std::string& replacementShader() const { return replacementShader_; }
  void SetReplacementShader(std::string shaderName) { replacementShader_ = std::move(shaderName); }

  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { targetTexture_ = std::move(target); }

  // The viewport as fractions of the target (0, 0, 1, 1 by default).
  Rect rect() const { return rect_; }
  void SetRect(Rect rect) { rect_ = rect; }
  // The viewport in pixels of the target.
  Rect pixelRect() const;
  void SetPixelRect(Rect pixels);
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the pixel rect, unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  // OpenGL-style clip matrix: the view volume maps to -1..1 on each axis.
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point (z ignored).
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  bool CanSee(const Bounds& worldBounds, int layer) const;

  void Render();

  // First enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
  // The hook Render calls after clearing (empty: none).
  static void SetDrawHook(DrawHook hook);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterRenderTypes();
  float TanHalfFov() const;

  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float depth_ = 0;
  int cullingMask_ = -1;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f};
  DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
  std::array<float, kLayerCount> layerCullDistances_{};
  Rect rect_{0, 0, 1, 1};
  float aspect_ = 0;  // 0: from the pixel rect
  std::shared_ptr<RenderTexture> targetTexture_;
  std::string replacementShader_;
};

}  // namespace engine
