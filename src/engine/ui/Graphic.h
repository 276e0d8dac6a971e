#pragma once
// engine::Graphic: base of everything drawn on a canvas (images, raw
// images, texts, charts). Headless: a graphic holds what it would draw and
// answers hit tests. Its geometry is built on demand (Rebuild / GetMesh)
// through a VertexHelper: OnPopulateMesh fills it (by default the
// rectangle as one quad), then the object's mesh modifiers run in order
// (see VertexHelper.h).
//
// Hit test. Raycast(screenPoint, camera) is true when the graphic is a
// raycast target, active and enabled, its rectangle contains the point, and
// RaycastFiltersAllow(...) holds: every enabled ICanvasRaycastFilter
// component (canvas groups, masks) on its object and on each ancestor lets
// the point through, stopping above the first canvas that overrides sorting.
// A canvas group with ignoreParentGroups set ends the groups consulted (other
// filters above it still count). Subclasses with a shaped hit test override
// Raycast and should keep calling RaycastFiltersAllow.
//
// canvasRendererAlpha is the per-graphic alpha that toggles and cross fades
// set (immediately: there is no animation), separate from the colour.

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class Texture2D;
class Material;
void RegisterUiTypes();

class Graphic : public UIBehaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool value) { raycast_target_ = value; }
  float canvasRendererAlpha() const { return renderer_alpha_; }
  void SetCanvasRendererAlpha(float alpha) { renderer_alpha_ = alpha; }
  // Sets the renderer alpha at once (no animation in a headless engine).
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // The nearest active, enabled canvas at or above this object.
  Canvas* canvas() const;
  // The texture this graphic would draw (none by default).
  virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
  // The material it draws with (none: the default UI material).
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SetMaterialDirty();
  }
  // Sizes the rectangle to the graphic's own content (images, raw images).
  virtual void SetNativeSize() {}

  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  bool RaycastFiltersAllow(Vector2 screenPoint, const Camera* eventCamera) const;

  // --- Geometry ---
  // Builds the geometry into `vh`: OnPopulateMesh, then every mesh modifier
  // of the object in component order.
  void Rebuild(VertexHelper& vh);
  // Rebuilds the graphic's own helper and returns it.
  const VertexHelper& GetMesh();
  // The rectangle as one quad (top left, top right, bottom right, bottom
  // left) in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Marks the geometry (or material) as changed; counted so callers and
  // tests can see that a rebuild was asked for.
  void SetVerticesDirty() { ++vertices_dirty_count_; }
  void SetMaterialDirty() { ++material_dirty_count_; }
  int verticesDirtyCount() const { return vertices_dirty_count_; }
  int materialDirtyCount() const { return material_dirty_count_; }

 private:
  friend void RegisterUiTypes();
  VertexHelper mesh_;
  std::shared_ptr<Material> material_;
  int vertices_dirty_count_ = 0;
  int material_dirty_count_ = 0;
  Color color_ = Color::white();
  bool raycast_target_ = true;
  float renderer_alpha_ = 1;
};

// A graphic that masks (Mask, RectMask2D) can clip.
class MaskableGraphic : public Graphic {
 public:
  bool maskable() const { return maskable_; }
  void SetMaskable(bool value) { maskable_ = value; }

 private:
  friend void RegisterUiTypes();
  bool maskable_ = true;
};

}  // namespace engine
