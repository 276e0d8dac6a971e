// What lies under a point: the topmost graphic of the topmost canvas, with
// canvas groups and raycast targets letting the pointer through.

#include <gtest/gtest-spi.h>

#include <vector>

#include "EventRecorders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "support/UiDriver.h"

namespace engine::test {
namespace {

using engine::testing::MakeCanvas;
using engine::testing::MakeImage;
using engine::testing::UiDriver;

using GraphicRaycasterTest = UiEventsTest;

std::vector<std::string> HitNames(Vector2 point) {
  PointerEventData data;
  data.position = point;
  std::vector<RaycastResult> hits;
  EventSystem::current()->RaycastAll(data, hits);
  std::vector<std::string> names;
  for (const auto& hit : hits) names.push_back(hit.gameObject ? hit.gameObject->name() : "?");
  return names;
}

enum class Cover { Plain, NotATarget, GroupLetsThrough, GroupAboveLetsThrough, Inactive, Disabled };

struct CoverCase {
  Cover cover;
  const char* expected;  // what a tap in the middle reaches
};

const char* NameOf(Cover cover) {
  static const char* const kNames[] = {"Plain",    "NotATarget", "GroupLetsThrough", "GroupAboveLetsThrough",
                                       "Inactive", "Disabled"};
  return kNames[static_cast<int>(cover)];
}

void PrintTo(const CoverCase& c, std::ostream* os) { *os << NameOf(c.cover) << ", reaches " << c.expected; }

class GraphicRaycasterCoverTest : public UiEventsTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(GraphicRaycasterCoverTest, TheTopmostHitReceivesTheTap) {
  MakeImage(canvas, "Below", {})->gameObject()->AddComponent<ClickRecorder>();
  SceneObject* holder = SceneObject::Create("Holder", canvas);
  holder->AddComponent<RectTransform>();
  Image* cover = MakeImage(holder, "Cover", {}, {300, 300});
  cover->gameObject()->AddComponent<ClickRecorder>();
  switch (GetParam().cover) {
    case Cover::Plain: break;
    case Cover::NotATarget: cover->SetRaycastTarget(false); break;
    case Cover::GroupLetsThrough: cover->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); break;
    case Cover::GroupAboveLetsThrough: holder->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); break;
    case Cover::Inactive: cover->gameObject()->SetActive(false); break;
    case Cover::Disabled: cover->SetEnabled(false); break;
  }
  ui().Tap("Canvas/Below");  // both lie in the middle of the screen
  ASSERT_EQ(Trace().size(), 1u);
  EXPECT_EQ(Trace()[0], std::string(GetParam().expected) + ".click");
}

INSTANTIATE_TEST_SUITE_P(Covers, GraphicRaycasterCoverTest,
                         ::testing::Values(CoverCase{Cover::Plain, "Cover"}, CoverCase{Cover::NotATarget, "Below"},
                                           CoverCase{Cover::GroupLetsThrough, "Below"},
                                           CoverCase{Cover::GroupAboveLetsThrough, "Below"},
                                           CoverCase{Cover::Inactive, "Below"}, CoverCase{Cover::Disabled, "Below"}),
                         [](const auto& info) { return std::string(NameOf(info.param.cover)); });

TEST_F(GraphicRaycasterTest, HitsComeTopmostFirstAcrossCanvases) {
  MakeImage(canvas, "A", {});
  MakeImage(canvas, "B", {});  // later sibling: drawn over A
  SceneObject* later = MakeCanvas("Later");
  MakeImage(later, "C", {});
  EXPECT_THAT(HitNames({960, 540}), ::testing::ElementsAre("C", "B", "A"));

  // A higher sorting order beats the hierarchy.
  canvas->GetComponent<Canvas>()->SetSortingOrder(5);
  EXPECT_THAT(HitNames({960, 540}), ::testing::ElementsAre("B", "A", "C"));

  // A nested canvas sorting on its own, with its own raycaster.
  SceneObject* popup = MakeCanvas("Popup", 10, later);
  MakeImage(popup, "D", {});
  EXPECT_THAT(HitNames({960, 540}), ::testing::ElementsAre("D", "B", "A", "C"));

  // Outside the screen nothing is hit.
  EXPECT_THAT(HitNames({-5, 540}), ::testing::IsEmpty());
}

TEST_F(GraphicRaycasterTest, ANestedCanvasWithoutItsOwnRaycasterIsHitByItsParents) {
  SceneObject* nested = SceneObject::Create("Nested", canvas);
  nested->AddComponent<RectTransform>();
  nested->AddComponent<Canvas>();
  MakeImage(nested, "Inner", {});
  EXPECT_THAT(HitNames({960, 540}), ::testing::ElementsAre("Inner"));
  nested->AddComponent<GraphicRaycaster>();
  EXPECT_THAT(HitNames({960, 540}), ::testing::ElementsAre("Inner"));  // once, not twice
}

TEST_F(GraphicRaycasterTest, TheDriverReportsACoveredTargetAndTheCoverGetsTheTap) {
  MakeImage(canvas, "Button", {})->gameObject()->AddComponent<ClickRecorder>();
  MakeImage(canvas, "Veil", {}, {1920, 1080})->gameObject()->AddComponent<ClickRecorder>();
  EXPECT_EQ(UiDriver::ObjectAt({960, 540}), canvas->FindChild("Veil"));
  EXPECT_FALSE(ui().Tap("Canvas/Button"));
  EXPECT_THAT(Trace(), ::testing::ElementsAre("Veil.click"));
  EXPECT_NONFATAL_FAILURE(ui().Tap("Canvas/Missing"), "no active object at \"Canvas/Missing\"");
}

}  // namespace
}  // namespace engine::test
