#pragma once
// engine::Projector: projects a material onto the surfaces in front of it
// (shadow blobs, footprints, decals), as data: nothing is drawn. Its box is
// `orthographicSize` half-high (or a `fieldOfView` cone when not
// orthographic) from nearClipPlane to farClipPlane along its object's
// forward axis; layers in ignoreLayers receive nothing. Whether it shows is
// the component's enabled flag.
//
// Threads: main thread only.

#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"

namespace engine {

void RegisterRenderTypes();

class Projector : public Component {
 public:
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float aspectRatio() const { return aspectRatio_; }
  void SetAspectRatio(float ratio) { aspectRatio_ = ratio; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  int ignoreLayers() const { return ignoreLayers_; }
  void SetIgnoreLayers(int mask) { ignoreLayers_ = mask; }

 private:
  friend void RegisterRenderTypes();
  std::shared_ptr<Material> material_;
  bool orthographic_ = false;
  float orthographicSize_ = 10;
  float fieldOfView_ = 60;
  float aspectRatio_ = 1;
  float nearClipPlane_ = 0.1f;
  float farClipPlane_ = 100;
  int ignoreLayers_ = 0;
};

}  // namespace engine
