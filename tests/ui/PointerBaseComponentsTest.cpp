// The pointer base components turn the event system's events into their
// virtual operations; the bases only write debug lines.

#include "PointerTestSupport.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using engine::LogLevel;

using PointerBaseComponentsTest = PointerTest;

// Keeps only Info lines, in the order they were logged, so output at other levels can't shift the
// indexes the tests compare.
std::vector<std::string> InfoLines(engine::CaptureSink& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Info) lines.push_back(line.text);
  return lines;
}

TEST_F(PointerBaseComponentsTest, DragBaseWritesItsLinesThroughTheGameLogger) {
  Control<ComponentAndDrag>("Model");
  // Drops whatever the setup logged, so index 0 is the first line of the drag.
  log().Clear();
  // The control is 100 wide, so its edge lies 50 from the centre. Three steps put the finger at
  // 30, 60 and 90, which makes the second step the first one outside.
  ui().Drag("Canvas/Model", {0, 0}, {90, 0}, 3);

  const auto lines = InfoLines(log());
  // An assert rather than an expect, because the lines below index up to 5 and would read past a
  // shorter list.
  ASSERT_EQ(lines.size(), 6u);  // begin, three steps, end, exit at the lift
  EXPECT_THAT(lines[0], HasSubstr("ComponentAndDrag OnBeginDrag (at ComponentAndDrag.OnBeginDrag():"));
  EXPECT_THAT(lines[1], HasSubstr("ComponentAndDrag OnDrag (at ComponentAndDrag.OnDrag():"));
  // The finger leaves the model on the second step.
  EXPECT_THAT(lines[2], HasSubstr("ComponentAndDrag OnPointerExit (at "));
  // The exit comes before the drag call of the same step, and the drag goes on outside the
  // control: it stays with the object it began on.
  EXPECT_THAT(lines[3], HasSubstr("ComponentAndDrag OnDrag ("));
  EXPECT_THAT(lines[4], HasSubstr("ComponentAndDrag OnDrag ("));
  EXPECT_THAT(lines[5], HasSubstr("ComponentAndDrag OnEndDrag ("));
}

TEST_F(PointerBaseComponentsTest, DropClickAndNoticeBasesWriteToTheEngineLogDirectly) {
  Control<ComponentAndDrag>("Source", {-300, 0});
  Control<ComponentAndDrop>("Target", {300, 0});
  Control<ComponentAndDragAndClick>("Flow", {0, 300});
  auto* manager = engine::SceneObject::Create("WindowManager")->AddComponent<ComponentAndUIPointerClickHandler>();
  log().Clear();

  // Two steps of 300 each: the first stops at the empty centre of the screen, the second on
  // Target, so Target hears enter, drop and exit once each.
  ui().Drag("Canvas/Source", {0, 0}, {600, 0}, 2);
  ui().Tap("Canvas/Flow");
  manager->OnUIPointerClick(3);

  // Lines from the game logger carry a call site beginning with "(at ". Leaving those out removes
  // Source's drag lines and keeps what was written straight to the engine log.
  std::vector<std::string> direct;
  for (const auto& line : InfoLines(log()))
    if (line.find("(at ") == std::string::npos) direct.push_back(line);
  EXPECT_THAT(direct, ElementsAre("ComponentAndDrop OnPointerEnter", "ComponentAndDrop OnDrop",
                                  "ComponentAndDrop OnPointerExit", "ComponentAndDragAndClick OnPointerClick",
                                  "ComponentAndUIPointerClickHandler OnUIPointerClick WindowManager"));
}

}  // namespace
}  // namespace ui_test
