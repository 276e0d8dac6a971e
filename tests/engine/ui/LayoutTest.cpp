/*
 * Checks the sizes and positions that the vertical, horizontal and grid layout groups and the
 * content size fitter produce. A test builds a container with children, sets up the group, forces
 * a layout pass and compares corners and sizes with numbers worked out by hand. The pass comes
 * after the setters and before the reads, because the setters alone are not relied on to move
 * anything. Positions are taken relative to the container's upper left corner, so they do not
 * depend on where the canvas puts the container.
 */
#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

class LayoutTest : public UiTest {
 protected:
  // A container of the given size; children are placed from its upper left.
  RectTransform* Container(Vector2 size) { return MakeBox("List", nullptr, {0, 0}, size); }
  // The size given here lasts through a pass only on an axis the group does not control. Tests
  // with controlled children pass a tiny size, so one left untouched would stand out.
  RectTransform* Child(RectTransform* parent, const std::string& name, Vector2 size) {
    return MakeBox(name, parent->gameObject(), {0, 0}, size);
  }
  // The child's upper left corner relative to the container's upper left
  // corner, y growing downwards.
  static Vector2 TopLeft(RectTransform* container, RectTransform* child) {
    // Corner 1 is the upper left one. World y grows upwards, so y is subtracted the other way
    // round: a list with its top at 740 and a child with its top at 720 give 20.
    const Vector3 outer = container->GetWorldCorners()[1];
    const Vector3 inner = child->GetWorldCorners()[1];
    return {inner.x - outer.x, outer.y - inner.y};
  }
  static Vector2 Size(RectTransform* rect) { return {rect->rect().width, rect->rect().height}; }
};

TEST_F(LayoutTest, VerticalGroupStacksFixedChildrenWithPaddingAndSpacing) {
  RectTransform* list = Container({200, 400});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 10, 20, 20});
  group->SetSpacing(5);
  // With control and forced expansion off on both axes, children keep the sizes they were made
  // with, so the expected numbers follow from padding, spacing and those sizes.
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  RectTransform* a = Child(list, "a", {100, 50});
  RectTransform* b = Child(list, "b", {80, 30});
  // Two ways out of the layout: an element that ignores it and an inactive object. Both sit
  // between b and c, so if one of them took a slot, c would land at 125 instead of 110.
  RectTransform* skipped = Child(list, "skipped", {10, 10});
  skipped->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  RectTransform* hidden = Child(list, "hidden", {10, 10});
  hidden->gameObject()->SetActive(false);
  RectTransform* c = Child(list, "c", {60, 20});

  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // The padding is 10 at the sides and 20 above and below. b starts at 20 + 50 + 5 = 75 and c at
  // 75 + 30 + 5 = 110.
  ExpectNear(TopLeft(list, a), {10, 20});
  ExpectNear(TopLeft(list, b), {10, 75});
  ExpectNear(TopLeft(list, c), {10, 110});
  ExpectNear(Size(b), {80, 30});
  ExpectNear(skipped->anchoredPosition(), {0, 0});
  // 20 + 50 + 5 + 30 + 5 + 20 + 20
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(list), 150);
  // Across the stacking axis the widest child counts, not the sum: 10 + 100 + 10.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(list), 120);

  // Nothing moves between passes, and a disabled group leaves children alone.
  a->SetAnchoredPosition({0, 0});
  // An enabled group would put a back into its slot during the next pass.
  group->SetEnabled(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  ExpectNear(a->anchoredPosition(), {0, 0});
}

TEST_F(LayoutTest, ControlledChildrenShareTheSurplusByAlignmentOrFlexibility) {
  RectTransform* list = Container({200, 400});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 10, 20, 20});
  group->SetSpacing(5);
  // Size control and width expansion keep their defaults. With height expansion off, spare height
  // is not handed to the children and is left for the alignment to place.
  group->SetChildForceExpandHeight(false);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  RectTransform* a = Child(list, "a", {1, 1});
  RectTransform* b = Child(list, "b", {1, 1});
  a->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
  auto* b_element = b->gameObject()->AddComponent<LayoutElement>();
  b_element->SetPreferredHeight(60);

  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // Widths fill the inner width (force-expanded); the 145-high block is centred.
  ExpectNear(Size(a), {180, 40});
  // The block leaves 400 - 145 = 255 free. Half of that, 127.5, goes above it: a starts at 20 +
  // 127.5, and b another 40 + 5 further down.
  ExpectNear(TopLeft(list, a), {10, 147.5f});
  ExpectNear(TopLeft(list, b), {10, 192.5f});

  // The one flexible child takes the whole surplus, 60 + 255 = 315. Nothing is left to centre, so
  // a moves up to the padding.
  b_element->SetFlexibleHeight(1);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  ExpectNear(TopLeft(list, a), {10, 20});
  ExpectNear(Size(b), {180, 315});
}

TEST_F(LayoutTest, HorizontalGroupSizesTextsToTheirPreferredWidths) {
  RectTransform* row = Container({300, 40});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildForceExpandWidth(false);
  auto* first = Child(row, "first", {1, 1})->gameObject()->AddComponent<Text>();
  first->SetText("abcd");
  first->SetFontSize(20);
  auto* second = Child(row, "second", {1, 1})->gameObject()->AddComponent<Text>();
  // The colour tags must not count towards the width: three characters at size 20 give 60. The
  // four Latin letters above take 10 each and give 40.
  second->SetText("<color=#ff0000>中文字</color>");
  second->SetFontSize(20);

  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  ExpectNear(TopLeft(row, first->rectTransform()), {0, 0});
  // The height of 40 is the row's own, as the children are stretched across it. The second text
  // then starts at 40 + 10 spacing.
  ExpectNear(Size(first->rectTransform()), {40, 40});
  ExpectNear(TopLeft(row, second->rectTransform()), {50, 0});
  ExpectNear(Size(second->rectTransform()), {60, 40});
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
  RectTransform* grid_rect = Container({330, 300});
  auto* grid = grid_rect->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetSpacing({10, 10});
  std::vector<RectTransform*> cells;
  // Five cells leave the second row incomplete. Their 5 x 5 size gives way to the grid's cell
  // size, which is not set here and defaults to 100 x 100.
  for (int i = 0; i < 5; ++i) cells.push_back(Child(grid_rect, "cell" + std::to_string(i), {5, 5}));

  LayoutRebuilder::ForceRebuildLayoutImmediate(grid_rect);
  // Three 100-wide cells fit in 330 with spacing 10.
  const Vector2 flexible[] = {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}};
  for (int i = 0; i < 5; ++i) ExpectNear(TopLeft(grid_rect, cells[i]), flexible[i]);
  ExpectNear(Size(cells[0]), {100, 100});

  // Columns now fill from the right, but the 320-wide block itself stays at the left edge. The
  // first cell therefore lands at 220, not at 330 - 100 = 230.
  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid_rect);
  ExpectNear(TopLeft(grid_rect, cells[0]), {220, 0});
  ExpectNear(TopLeft(grid_rect, cells[3]), {220, 110});

  grid->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid_rect);
  // Two columns (210 wide) centred in 330.
  ExpectNear(TopLeft(grid_rect, cells[0]), {60, 0});
  // Cell 4 opens the third row at 2 * (100 + 10). The preferred height, 3 * 100 + 2 * 10 = 320,
  // comes from the content and may exceed the container's 300.
  ExpectNear(TopLeft(grid_rect, cells[4]), {60, 220});
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(grid_rect), 210);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(grid_rect), 320);
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSize) {
  // A list that grows with its rows, the usual scroll content.
  RectTransform* list = MakeRect("Content", canvasObject(), {0, 1}, {1, 1}, {0, 0}, {0, 10}, {0.5f, 1});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(4);
  group->SetChildForceExpandHeight(false);
  auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i)
    Child(list, "row" + std::to_string(i), {1, 1})->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);

  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // 3 * 30 + 2 * 4 = 98 replaces the height of 10 the list was made with.
  EXPECT_FLOAT_EQ(list->rect().height, 98);
  EXPECT_FLOAT_EQ(list->rect().width, 1920);  // the horizontal axis is left alone

  // A label that fits its text, measured after the width it got.
  auto* label = MakeBox("Label", nullptr, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
  label->SetText("Hello world");
  label->SetFontSize(10);
  auto* label_fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
  label_fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  label_fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Canvas::ForceUpdateCanvases();
  ExpectNear(Size(label->rectTransform()), {55, 10});
}

}  // namespace
}  // namespace engine::uitest
