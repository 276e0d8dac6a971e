#pragma once
// Layout groups: components that place their children (the active children
// with a rect transform that do not ignore layout, in sibling order).
// Positions are computed only in a layout pass (LayoutRebuilder, or
// Canvas::ForceUpdateCanvases); between passes children stay where they
// were put, and a disabled group leaves them alone.
//
// A placed child is anchored to the parent's upper left corner: x grows to
// the right from the left padding, y downwards from the top padding.
//
// Horizontal / vertical groups line the children up along their axis with
// `spacing` between them. Along the axis, each child gets its min size plus
// a share of the space up to its preferred size, then a share of what is
// left by flexible size (childForceExpand makes every flexible size at least
// 1); with childControl off the child keeps its own size and only moves.
// Across the axis a child gets the inner size, limited to its preferred size
// when it is not flexible, and sits by childAlignment. With no flexible
// child the whole row sits by childAlignment.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void RegisterUiTypes();

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  TextAnchor childAlignment() const { return child_alignment_; }
  void SetChildAlignment(TextAnchor alignment) { child_alignment_ = alignment; }

  // Collects the children to place (every pass starts here).
  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return total_min_[0]; }
  float preferredWidth() const override { return total_preferred_[0]; }
  float flexibleWidth() const override { return total_flexible_[0]; }
  float minHeight() const override { return total_min_[1]; }
  float preferredHeight() const override { return total_preferred_[1]; }
  float flexibleHeight() const override { return total_flexible_[1]; }

 protected:
  std::vector<RectTransform*> Children() const;
  float GetTotalMinSize(int axis) const { return total_min_[axis]; }
  float GetTotalPreferredSize(int axis) const { return total_preferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return total_flexible_[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Where content of the given size starts along the axis, by alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Anchors the child to the upper left and puts its edge at `pos` from the
  // parent's left (axis 0) or top (axis 1); the second form also sizes it.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
  static void SetChildAlongAxisWithSize(RectTransform* child, int axis, float pos, float size, float scaleFactor = 1);

 private:
  friend void RegisterUiTypes();
  RectOffset padding_;
  TextAnchor child_alignment_ = TextAnchor::UpperLeft;
  std::vector<Ref<RectTransform>> children_;
  float total_min_[2] = {0, 0};
  float total_preferred_[2] = {0, 0};
  float total_flexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float value) { spacing_ = value; }
  bool childForceExpandWidth() const { return child_force_expand_width_; }
  void SetChildForceExpandWidth(bool value) { child_force_expand_width_ = value; }
  bool childForceExpandHeight() const { return child_force_expand_height_; }
  void SetChildForceExpandHeight(bool value) { child_force_expand_height_ = value; }
  bool childControlWidth() const { return child_control_width_; }
  void SetChildControlWidth(bool value) { child_control_width_ = value; }
  bool childControlHeight() const { return child_control_height_; }
  void SetChildControlHeight(bool value) { child_control_height_ = value; }
  bool childScaleWidth() const { return child_scale_width_; }
  void SetChildScaleWidth(bool value) { child_scale_width_ = value; }
  bool childScaleHeight() const { return child_scale_height_; }
  void SetChildScaleHeight(bool value) { child_scale_height_ = value; }
  bool reverseArrangement() const { return reverse_arrangement_; }
  void SetReverseArrangement(bool value) { reverse_arrangement_ = value; }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  friend void RegisterUiTypes();
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float* min, float* preferred,
                     float* flexible) const;

  float spacing_ = 0;
  bool child_force_expand_width_ = true;
  bool child_force_expand_height_ = true;
  bool child_control_width_ = true;
  bool child_control_height_ = true;
  bool child_scale_width_ = false;
  bool child_scale_height_ = false;
  bool reverse_arrangement_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace engine
