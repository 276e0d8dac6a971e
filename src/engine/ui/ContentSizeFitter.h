#pragma once
// engine::ContentSizeFitter: sizes its own rectangle to the min or preferred
// size of its object's layout elements (a text, a layout group), per axis,
// keeping the anchors. Applied in a layout pass (LayoutRebuilder).

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void RegisterUiTypes();

class ContentSizeFitter final : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return horizontal_fit_; }
  void SetHorizontalFit(FitMode mode) { horizontal_fit_ = mode; }
  FitMode verticalFit() const { return vertical_fit_; }
  void SetVerticalFit(FitMode mode) { vertical_fit_ = mode; }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  friend void RegisterUiTypes();
  void Fit(int axis);
  FitMode horizontal_fit_ = FitMode::Unconstrained;
  FitMode vertical_fit_ = FitMode::Unconstrained;
};

}  // namespace engine
