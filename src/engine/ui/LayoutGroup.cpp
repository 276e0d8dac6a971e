/*
 * Computes the sizes a row or column asks of its parent, then places its children within the
 * rectangle it really gets. The horizontal calculation has to come first, because it rebuilds the
 * child list that the other three steps read through Children(). CalcAlongAxis stores min,
 * preferred and flexible totals per axis, and SetChildrenAlongAxis later shares out the actual
 * size from those totals when it places children along the line. Rows and columns run the same
 * code and differ only in the isVertical flag they pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
float RectSize(const RectTransform* rect, int axis) {
  Rect r = rect->rect();
  return axis == 0 ? r.width : r.height;
}
}  // namespace

// --- LayoutGroup ---------------------------------------------------------

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The list is rebuilt only here. The vertical steps reuse it, so a child added after this point
  // is not placed until the next horizontal calculation.
  children_.clear();
  SceneObject* object = gameObject();
  for (int i = 0; i < object->childCount(); ++i) {
    SceneObject* child = object->GetChild(i);
    if (!child->activeInHierarchy()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect || LayoutUtility::IgnoresLayout(child)) continue;
    children_.push_back(Ref<RectTransform>(rect));
  }
}

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  out.reserve(children_.size());
  // A ref can yield null by the time the list is read, so the result may be shorter than
  // children_.
  for (const auto& ref : children_)
    if (RectTransform* rect = ref.get()) out.push_back(rect);
  return out;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  total_min_[axis] = totalMin;
  total_preferred_[axis] = totalPreferred;
  total_flexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(child_alignment_) : VerticalAlignmentFromTop(child_alignment_);
}

// With width 200, padding 10 on each side, content 100 and alignment 0.5, required is 120, surplus
// 80 and the start 10 + 40 = 50. Content that is too large gives a negative surplus, so unless the
// alignment is 0 it starts before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = RectSize(rectTransform(), axis);
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
  if (!child) return;
  // Both axes are anchored although only one coordinate is written below; the step for the other
  // axis writes the other one.
  child->SetAnchorMin(Vector2{0, 1});
  child->SetAnchorMax(Vector2{0, 1});
  Vector2 anchored = child->anchoredPosition();
  const float size = Axis(child->sizeDelta(), axis);
  const float pivot = Axis(child->pivot(), axis);
  // The anchored position locates the pivot, not the edge, and y is negated because `pos` grows
  // downwards. With pos 10, size 40, pivot 0.5 and scale 1, x becomes 30 and y becomes -30.
  SetAxis(anchored, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
  child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisWithSize(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
  if (!child) return;
  child->SetAnchorMin(Vector2{0, 1});
  child->SetAnchorMax(Vector2{0, 1});
  Vector2 delta = child->sizeDelta();
  SetAxis(delta, axis, size);
  child->SetSizeDelta(delta);
  Vector2 anchored = child->anchoredPosition();
  const float pivot = Axis(child->pivot(), axis);
  SetAxis(anchored, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
  child->SetAnchoredPosition(anchored);
}

// --- HorizontalOrVerticalLayoutGroup -------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float* min, float* preferred,
                                                    float* flexible) const {
  if (!controlSize) {
    *min = Axis(child->sizeDelta(), axis);
    *preferred = *min;
    *flexible = 0;
  } else {
    *min = LayoutUtility::GetMinSize(child, axis);
    *preferred = LayoutUtility::GetPreferredSize(child, axis);
    *flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // This also applies to a child whose size is not controlled: its cell grows while the child
  // keeps its own size. A flexible size of 3 stays 3; a negative one becomes 1.
  if (forceExpand) *flexible = std::max(*flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding_sum = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const bool control = axis == 0 ? child_control_width_ : child_control_height_;
  const bool use_scale = axis == 0 ? child_scale_width_ : child_scale_height_;
  const bool expand = axis == 0 ? child_force_expand_width_ : child_force_expand_height_;
  float total_min = padding_sum, total_preferred = padding_sum, total_flexible = 0;
  // True when the axis runs across the line: axis 0 of a column or axis 1 of a row.
  const bool along_other_axis = isVertical ^ (axis == 1);
  const std::vector<RectTransform*> children = Children();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, &min, &preferred, &flexible);
    if (use_scale) {
      const float scale = Axis(child->gameObject()->localScale(), axis);
      min *= scale, preferred *= scale, flexible *= scale;
    }
    if (along_other_axis) {
      // Across the line the largest child decides, and padding counts once for each candidate.
      total_min = std::max(min + padding_sum, total_min);
      total_preferred = std::max(preferred + padding_sum, total_preferred);
      total_flexible = std::max(flexible, total_flexible);
    } else {
      total_min += min + spacing_;
      total_preferred += preferred + spacing_;
      total_flexible += flexible;
    }
  }
  // Each child added one spacing, so the last is taken back: three children with spacing 5 add 15
  // and keep 10. Without the empty check, a childless group would report less than its padding.
  if (!along_other_axis && !children.empty()) {
    total_min -= spacing_;
    total_preferred -= spacing_;
  }
  // Keeps the divisor of min_max_lerp in SetChildrenAlongAxis from going negative.
  total_preferred = std::max(total_min, total_preferred);
  SetLayoutInputForAxis(total_min, total_preferred, total_flexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = RectSize(rectTransform(), axis);
  const bool control = axis == 0 ? child_control_width_ : child_control_height_;
  const bool use_scale = axis == 0 ? child_scale_width_ : child_scale_height_;
  const bool expand = axis == 0 ? child_force_expand_width_ : child_force_expand_height_;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool along_other_axis = isVertical ^ (axis == 1);
  std::vector<RectTransform*> children = Children();
  // Reverses the local copy only; children_ keeps sibling order.
  if (reverse_arrangement_) std::reverse(children.begin(), children.end());
  const float padding_sum = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const auto scale_of = [&](RectTransform* child) {
    return use_scale ? Axis(child->gameObject()->localScale(), axis) : 1.0f;
  };

  if (along_other_axis) {
    const float inner = size - padding_sum;
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, control, expand, &min, &preferred, &flexible);
      const float scale = scale_of(child);
      // The inner max calls keep the upper bound from falling below min, which std::clamp
      // requires. With inner 80, min 20 and preferred 50, an inflexible child gets 50 and a
      // flexible one 80; a min of 100 gives 100 and overflows.
      const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
      const float start = GetStartOffset(axis, required * scale);
      if (control) {
        SetChildAlongAxisWithSize(child, axis, start, required, scale);
      } else {
        // A child 30 wide in a cell of 80 with alignment 0.5 moves 25 into the cell.
        const float offset_in_cell = (required - Axis(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offset_in_cell, scale);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float item_flexible_multiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // With nobody to take the surplus, the whole line shifts by alignment. Padding is subtracted
    // because GetStartOffset adds it again. Otherwise the surplus is divided per flexible unit: 60
    // over a total of 3 gives 20 each.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding_sum);
    else if (GetTotalFlexibleSize(axis) > 0)
      item_flexible_multiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float min_max_lerp = 0;
  // Equal totals would divide by zero; the factor then stays 0 and children start from min. With
  // totals 100 and 200 and size 150 it is 0.5, so a child with min 20 and preferred 60 gets 40.
  // Below the total min it clamps to 0 and the line overflows.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    min_max_lerp =
        Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, &min, &preferred, &flexible);
    const float scale = scale_of(child);
    float child_size = Mathf::Lerp(min, preferred, min_max_lerp);
    child_size += flexible * item_flexible_multiplier;
    if (control) {
      SetChildAlongAxisWithSize(child, axis, pos, child_size, scale);
    } else {
      const float offset_in_cell = (child_size - Axis(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offset_in_cell, scale);
    }
    // Advances by the scaled cell, not by the child's own size, so an uncontrolled child still
    // uses up its whole share.
    pos += child_size * scale + spacing_;
  }
}

// --- Horizontal / Vertical -----------------------------------------------

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must precede CalcAlongAxis, which would otherwise total the children of the previous pass.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// For a column, axis 0 runs across the line, so the width comes from the widest child, while the
// vertical calculation adds the heights up.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
