#pragma once
// engine::Outline: an outline around its object's text or image, kept as
// data (colour, offset, whether the graphic's alpha multiplies it) for the
// renderer and for code that recolours it.

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void RegisterUiTypes();

class Outline final : public UIBehaviour {
 public:
  Color effectColor() const { return effect_color_; }
  void SetEffectColor(Color value) { effect_color_ = value; }
  Vector2 effectDistance() const { return effect_distance_; }
  void SetEffectDistance(Vector2 value) { effect_distance_ = value; }
  bool useGraphicAlpha() const { return use_graphic_alpha_; }
  void SetUseGraphicAlpha(bool value) { use_graphic_alpha_ = value; }

 private:
  friend void RegisterUiTypes();
  Color effect_color_{0, 0, 0, 0.5f};
  Vector2 effect_distance_{1, -1};
  bool use_graphic_alpha_ = true;
};

}  // namespace engine
