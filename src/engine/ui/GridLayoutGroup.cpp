/*
 * Arranges children in a grid of equal cells and reports the size that grid wants. The horizontal
 * calculation estimates columns from the child count, while the vertical one may read the
 * rectangle's actual width, so the width must be settled before it runs. SetLayoutHorizontal only
 * sets anchors and sizes; SetLayoutVertical then places the children on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int CeilInt(float v) { return static_cast<int>(std::ceil(v)); }
int FloorInt(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(Children().size());
  int min_columns = 0, preferred_columns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    min_columns = preferred_columns = constraint_count_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Taking off 0.001 keeps float error in an exact division from adding a column: 6 children in
    // 3 rows give 1.999, hence 2, while 7 give 2.332, hence 3.
    min_columns = preferred_columns = CeilInt(static_cast<float>(count) / constraint_count_ - 0.001f);
  } else {
    min_columns = 1;
    // Aims at a roughly square block: 5 children give sqrt 2.24, hence 3 columns.
    preferred_columns = CeilInt(std::sqrt(static_cast<float>(count)));
  }
  const float h = static_cast<float>(padding().horizontal());
  // Each column brings one spacing and the last one is taken off again: 3 columns of 100 with
  // spacing 10 and no padding need 110 * 3 - 10 = 320.
  SetLayoutInputForAxis(h + (cell_size_.x + spacing_.x) * min_columns - spacing_.x,
                        h + (cell_size_.x + spacing_.x) * preferred_columns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(Children().size());
  int min_rows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    min_rows = CeilInt(static_cast<float>(count) / constraint_count_ - 0.001f);
  } else if (constraint_ == Constraint::FixedRowCount) {
    min_rows = constraint_count_;
  } else {
    const float width = rectTransform()->rect().width;
    // Adding one spacing to the width makes up for the last column having none after it: width
    // 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps an exact fit
    // from being floored to 2.
    const int columns = std::max(
        1, FloorInt((width - padding().horizontal() + spacing_.x + 0.001f) / (cell_size_.x + spacing_.x)));
    min_rows = CeilInt(static_cast<float>(count) / columns);
  }
  const float space = static_cast<float>(padding().vertical()) + (cell_size_.y + spacing_.y) * min_rows - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const std::vector<RectTransform*> children = Children();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes first; the positions of both axes follow in the vertical step.
    for (RectTransform* child : children) {
      child->SetAnchorMin(Vector2{0, 1});
      child->SetAnchorMax(Vector2{0, 1});
      child->SetSizeDelta(cell_size_);
    }
    return;
  }
  const Rect r = rectTransform()->rect();
  int cells_x = 1, cells_y = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cells_x = constraint_count_;
    // Integer division rounded up: 7 children in 3 columns give 2 full rows and 1 more for the
    // remainder.
    if (count > cells_x) cells_y = count / cells_x + (count % cells_x > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cells_y = constraint_count_;
    if (count > cells_y) cells_x = count / cells_y + (count % cells_y > 0 ? 1 : 0);
  } else {
    // A cell plus spacing of zero or less cannot be divided into the width, so the line counts as
    // unlimited. The clamps below bring the number back to what the children use.
    cells_x = cell_size_.x + spacing_.x <= 0
                  ? INT_MAX
                  : std::max(1, FloorInt((r.width - padding().horizontal() + spacing_.x + 0.001f) /
                                         (cell_size_.x + spacing_.x)));
    cells_y = cell_size_.y + spacing_.y <= 0
                  ? INT_MAX
                  : std::max(1, FloorInt((r.height - padding().vertical() + spacing_.y + 0.001f) /
                                         (cell_size_.y + spacing_.y)));
  }
  // Relies on the numeric values of Corner: the low bit means right and the next one means lower,
  // so LowerLeft (2) gives x 0, y 1.
  const int corner_x = static_cast<int>(start_corner_) % 2;
  const int corner_y = static_cast<int>(start_corner_) / 2;
  int per_main_axis, actual_x, actual_y;
  // Held as long long because a line may be INT_MAX cells long, and adding the child count to that
  // would overflow an int.
  const long long per_line = start_axis_ == Axis::Horizontal ? cells_x : cells_y;
  const int lines_needed = static_cast<int>((count + per_line - 1) / per_line);
  if (start_axis_ == Axis::Horizontal) {
    per_main_axis = cells_x;
    // The used block can be smaller than the room for it: with space for 5 columns and only 3
    // children it is 3 wide, and alignment works on those 3.
    actual_x = std::clamp(cells_x, 1, std::max(1, count));
    actual_y = std::clamp(cells_y, 1, std::max(1, lines_needed));
  } else {
    per_main_axis = cells_y;
    actual_y = std::clamp(cells_y, 1, std::max(1, count));
    actual_x = std::clamp(cells_x, 1, std::max(1, lines_needed));
  }
  const Vector2 required{actual_x * cell_size_.x + (actual_x - 1) * spacing_.x,
                         actual_y * cell_size_.y + (actual_y - 1) * spacing_.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (start_axis_ == Axis::Horizontal) {
      x = i % per_main_axis;
      y = i / per_main_axis;
    } else {
      x = i / per_main_axis;
      y = i % per_main_axis;
    }
    // Mirrors within the used block, not the whole capacity: from the right in 3 used columns, the
    // first child moves from column 0 to 2.
    if (corner_x == 1) x = actual_x - 1 - x;
    if (corner_y == 1) y = actual_y - 1 - y;
    SetChildAlongAxisWithSize(children[i], 0, start.x + (cell_size_.x + spacing_.x) * x, cell_size_.x);
    SetChildAlongAxisWithSize(children[i], 1, start.y + (cell_size_.y + spacing_.y) * y, cell_size_.y);
  }
}

}  // namespace engine
