#pragma once
// engine::GridLayoutGroup: places its children in cells of cellSize with
// `spacing` between them, filling rows (startAxis Horizontal) or columns
// first from startCorner. The column count is constraintCount
// (FixedColumnCount), follows from the row count (FixedRowCount), or is as
// many cells as fit the width (Flexible). The block of used cells sits in
// the rectangle by childAlignment. Every child is sized to the cell.
//
// As a layout element it prefers the width of its columns (Flexible:
// ceil(sqrt(n)) columns) and the height of its rows.

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return start_corner_; }
  void SetStartCorner(Corner corner) { start_corner_ = corner; }
  Axis startAxis() const { return start_axis_; }
  void SetStartAxis(Axis axis) { start_axis_ = axis; }
  Vector2 cellSize() const { return cell_size_; }
  void SetCellSize(Vector2 size) { cell_size_ = size; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { constraint_ = constraint; }
  int constraintCount() const { return constraint_count_; }
  void SetConstraintCount(int count) { constraint_count_ = count < 1 ? 1 : count; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  friend void RegisterUiTypes();
  void SetCellsAlongAxis(int axis);

  Corner start_corner_ = Corner::UpperLeft;
  Axis start_axis_ = Axis::Horizontal;
  Vector2 cell_size_{100, 100};
  Vector2 spacing_;
  Constraint constraint_ = Constraint::Flexible;
  int constraint_count_ = 2;
};

}  // namespace engine
