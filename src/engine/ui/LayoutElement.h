#pragma once
// engine::LayoutElement: explicit layout sizes for its object, overriding
// what the object's other elements (texts, images, groups) say: its
// priority is 1, theirs 0, and a negative value leaves that size to them.
// ignoreLayout takes the object out of its parent group's layout.

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void RegisterUiTypes();

class LayoutElement final : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignore_layout_; }
  void SetIgnoreLayout(bool value) { ignore_layout_ = value; }
  float minWidth() const override { return min_width_; }
  void SetMinWidth(float value) { min_width_ = value; }
  float minHeight() const override { return min_height_; }
  void SetMinHeight(float value) { min_height_ = value; }
  float preferredWidth() const override { return preferred_width_; }
  void SetPreferredWidth(float value) { preferred_width_ = value; }
  float preferredHeight() const override { return preferred_height_; }
  void SetPreferredHeight(float value) { preferred_height_ = value; }
  float flexibleWidth() const override { return flexible_width_; }
  void SetFlexibleWidth(float value) { flexible_width_ = value; }
  float flexibleHeight() const override { return flexible_height_; }
  void SetFlexibleHeight(float value) { flexible_height_ = value; }
  int layoutPriority() const override { return layout_priority_; }
  void SetLayoutPriority(int value) { layout_priority_ = value; }

 private:
  friend void RegisterUiTypes();
  bool ignore_layout_ = false;
  float min_width_ = -1, min_height_ = -1;
  float preferred_width_ = -1, preferred_height_ = -1;
  float flexible_width_ = -1, flexible_height_ = -1;
  int layout_priority_ = 1;
};

}  // namespace engine
