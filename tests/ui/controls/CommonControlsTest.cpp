/*
 * Drives small UI controls through taps, finger moves and frames, then checks their public fields,
 * the log, or the object found at a screen point. Screen points are the centre (960, 540) plus a
 * box's offset, so a box at (300, 0) is touched at (1260, 540). The drag and drop tests share a
 * fixture with one item and one slot, and the icon test swaps loading for a recorder. Taps spend
 * frames of their own, so an added tap or step shifts the frame counts expected after it.
 */
#include <any>
#include <set>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/controls/CommonControls.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/controls/SmallControls.h"
#include "ui/windows/WindowHooks.h"

namespace controls_test {
namespace {

using engine::Vector2;
using engine::testing::UiDriver;

TEST_F(ControlsTest, ARadarChartDrawsAndHitsItsFilledShape) {
  auto* radar = Box(canvas, "Radar", {0, 0}, {200, 300})->gameObject()->AddComponent<RadarChart>();
  radar->m_Weights = {1, 1, 1};
  const engine::VertexHelper& mesh = radar->GetMesh();
  // Three axes give three triangles of three vertices with nothing shared. The centre comes first
  // in the first triangle, then axis 1, then axis 0.
  ASSERT_EQ(mesh.currentVertCount(), 9);
  EXPECT_EQ(mesh.currentIndexCount(), 9);
  // Axis 0 points straight up at the full radius (half the smaller side).
  const auto& v = mesh.vertices();
  EXPECT_NEAR(v[2].position.x, 0, 1e-4f);
  EXPECT_NEAR(v[2].position.y, 100, 1e-4f);
  // The box is 200 by 300, so the radius is 100. Axis 1 lies at 90 + 120 = 210 degrees: 100 * cos
  // 210 = -86.6 and 100 * sin 210 = -50.
  EXPECT_NEAR(v[1].position.x, -86.60254f, 1e-3f);  // axis 1: a third of a turn counter-clockwise
  EXPECT_NEAR(v[1].position.y, -50, 1e-3f);
  EXPECT_EQ(v[0].position, (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(v[1].uv0, (Vector2{0, 1}));
  EXPECT_EQ(v[2].uv0, (Vector2{1, 0}));

  struct Case {
    Vector2 offset;  // from the chart's centre on screen
    bool hit;
  };
  // With full weights the lower edge runs at y = -50, so -45 hits and -55 misses. At x = 80 the
  // right edge is already down at about y = -39, which leaves (80, 80) outside the shape though
  // inside the rectangle.
  const Case cases[] = {
      {{0, 0}, true},     // the centre lies on every edge
      {{0, 90}, true},
      {{0, -45}, true},
      {{0, -55}, false},  // below the lower edge, still inside the rectangle
      {{80, 80}, false},
  };
  for (const Case& c : cases) {
    // Packs the offset into one number for the failure message: (80, 80) reads as 80080.
    SCOPED_TRACE(c.offset.x * 1000 + c.offset.y);
    EXPECT_EQ(UiDriver::ObjectAt(Vector2{960, 540} + c.offset) == radar->gameObject(), c.hit);
  }

  // Two weights: the default rectangle, and the hit test misses.
  radar->m_Weights = {1, 1};
  // Two axes enclose no area, so drawing falls back to four corners while the hit test has no
  // shape to match.
  EXPECT_EQ(radar->GetMesh().currentVertCount(), 4);
  EXPECT_NE(UiDriver::ObjectAt({960, 540}), radar->gameObject());

  // The counter has already moved during the checks above, so only its difference counts.
  const int dirty = radar->verticesDirtyCount();
  radar->Settexture(std::make_shared<engine::Texture2D>("chart", 2, 2, std::vector<unsigned char>(16, 255)));
  EXPECT_EQ(radar->verticesDirtyCount(), dirty + 1);
  EXPECT_EQ(radar->mainTexture(), radar->m_Texture);
  // Without its own texture it draws the material's main one, else none.
  auto material = std::make_shared<engine::Material>("chart", nullptr);
  auto sheet = std::make_shared<engine::Texture2D>("sheet", 2, 2, std::vector<unsigned char>(16, 255));
  material->SetTexture("_MainTex", sheet);
  radar->SetMaterial(material);
  // The chart's own texture wins over the material's; the sheet shows only once m_Texture is
  // cleared.
  EXPECT_EQ(radar->mainTexture(), radar->m_Texture);
  radar->m_Texture = nullptr;
  EXPECT_EQ(radar->mainTexture(), sheet);
  radar->SetMaterial(nullptr);
  EXPECT_EQ(radar->mainTexture(), nullptr);
}

// Records each load instead of carrying it out, so the test sees which pictures were requested,
// for which image and in what order.
class RecordingIcon : public PlayerIcon {
 public:
  struct Load {
    std::string bundle, asset, image;
    bool review;
    friend bool operator==(const Load&, const Load&) = default;
  };
  std::vector<Load> loads;

 protected:
  void LoadSprite(const std::string& bundle, const std::string& asset, engine::Image* image, bool review) override {
    // Stores the name of the image's object, or an empty string when no image was found, so a
    // missing part shows up as a mismatch and not a crash.
    loads.push_back({bundle, asset, image ? image->gameObject()->name() : "", review});
  }
};

TEST_F(ControlsTest, APlayerIconReloadsOnlyWhatChangedAndTheCampBadgeEveryTime) {
  // The children exist before the icon is added. The test assigns none of the icon's fields, so
  // the icon has to find its parts by these names.
  engine::SceneObject* root = Box(canvas, "Head", {0, 0}, {100, 100})->gameObject();
  for (const char* part : {"image", "border", "CampIcon"}) Box(root, part, {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Image>();
  Box(root->Find("border"), "level", {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Text>();
  auto* icon = root->AddComponent<RecordingIcon>();
  using L = RecordingIcon::Load;

  // The arguments are border, head picture, level and camp. Camp 0 loads nothing and hides the
  // badge.
  icon->SetPlayer(0, 0, 7, 0);  // ids 0 load too: nothing was shown yet
  EXPECT_EQ(icon->loads, (std::vector<L>{{"prop_icon", "0", "border", false}, {"prop_icon", "0", "image", false}}));
  EXPECT_EQ(icon->_lvText->text(), "7");
  EXPECT_FALSE(icon->_CampIcon->gameObject()->activeSelf());

  icon->loads.clear();
  icon->SetPlayer(0, 0, 7, 3);
  icon->SetPlayer(0, 0, 7, 3);
  // The badge's bundle is read back from the first record, not spelled out here. The check for an
  // empty list avoids indexing into nothing; the comparison below then fails by itself.
  const std::string lang = icon->loads.empty() ? "" : icon->loads[0].bundle;
  EXPECT_EQ(icon->loads, (std::vector<L>{{lang, "3", "CampIcon", false}, {lang, "3", "CampIcon", false}}));
  EXPECT_TRUE(icon->_CampIcon->gameObject()->activeSelf());

  icon->loads.clear();
  WindowHooks::isBanShuReview = [] { return true; };
  // Only the border differs from what is shown (0 to 12), so only the border loads, and with the
  // review flag set.
  icon->SetPlayer(12, 0, 8, 0);
  icon->SetIcon(5);
  // One picture alone reloads only when it changed, and never from the review art.
  icon->SetIcon(5);
  // SetPlayer already put 12 there, so nothing loads: both ways of setting a border share one
  // remembered value.
  icon->SetBorder(12);
  icon->SetBorder(13);
  EXPECT_EQ(icon->loads, (std::vector<L>{{"prop_icon", "12", "border", true},
                                         {"prop_icon", "5", "image", false},
                                         {"prop_icon", "13", "border", false}}));
  EXPECT_EQ(icon->_headImageAsset, 5);
}

TEST_F(ControlsTest, TheSwitchCrossesInTenFramesIgnoresASecondClickAndReportsOnce) {
  engine::SceneObject* track = Box(canvas, "Switch", {0, 0}, {100, 40})->gameObject();
  track->AddComponent<engine::Image>();
  auto* parent = Box(track, "Track", {0, 0}, {20, 40});
  auto* knob = Box(parent->gameObject(), "Knob", {0, 0}, {40, 40});
  auto* button = track->AddComponent<SliderButton>();
  button->handleParent = parent;
  button->handle = knob;
  button->BgImg = track->GetComponent<engine::Image>();
  button->lucency = true;
  int changes = 0;
  button->OnChange.AddListener([&] { ++changes; });
  // The width is read after a frame has run. The knob's resting place on the right, x = 120,
  // equals it.
  Step();
  EXPECT_FLOAT_EQ(button->handleParentWidth, 120);

  ui().Tap("Canvas/Switch");  // the tap's two frames are the first two steps
  EXPECT_TRUE(button->isMove);
  ui().Tap("Canvas/Switch");  // still sliding: no effect
  // The state changes on arrival, not at the click, so it still reads left during the slide.
  EXPECT_EQ(button->nowState, SliderButton::handlerState::left);
  // The taps ran three steps; the tenth arrives.
  StepFrames(6);
  // Three steps from the taps and six here make nine, one short of arrival.
  EXPECT_EQ(changes, 0);
  StepFrames(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(button->nowState, SliderButton::handlerState::right);
  EXPECT_FLOAT_EQ(button->value, 1);
  EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 120);
  StepFrames(5);
  // Further frames at rest must not report the change again.
  EXPECT_EQ(changes, 1);
  // The tint on press with lucency: back to full at release.
  EXPECT_FLOAT_EQ(button->BgImg->color().a, 1);
}

class DragDropTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    engine::SceneObject* item = Box(canvas, "Item", {-300, 0}, {80, 80})->gameObject();
    item->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    drag = item->AddComponent<DragEvent>();
    drag->parentTransform = canvas->GetComponent<engine::RectTransform>();
    // Stored as a std::string on purpose of type: a bare literal would be held as a const char
    // pointer, and the any_cast to std::string in the drop callback would throw.
    drag->parameter = std::string("sword");
    engine::SceneObject* slot = Box(canvas, "Slot", {300, 0}, {120, 120})->gameObject();
    slot->AddComponent<engine::Image>()->SetColor({0.5f, 0.5f, 0.5f, 1});
    drop = slot->AddComponent<DropEvent>();
    drop->parameter = 4;
  }
  // Looks the copy up by name on each call, so it is null whenever no drag is under way.
  engine::SceneObject* Copy() const { return canvas->FindChild(DragEvent::kCloneName); }
  DragEvent* drag = nullptr;
  DropEvent* drop = nullptr;
};

TEST_F(DragDropTest, ACopyFollowsTheFingerAndTheDropHandsBothParameters) {
  std::vector<std::pair<std::string, int>> dropped;
  drop->OnDropEvent = DropEvent::OnDropDelegate([&](std::any a, std::any b) {
    dropped.emplace_back(std::any_cast<std::string>(a), std::any_cast<int>(b));
  });
  // The item's centre: 960 - 300 = 660. The move of 40 that follows is enough to begin the drag.
  ui().FingerDown(0, {660, 540});
  ui().FingerMove(0, {700, 540});
  engine::SceneObject* copy = Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetComponent<engine::Image>()->color().a, 0.5f);
  EXPECT_FLOAT_EQ(copy->GetComponent<engine::Image>()->color().r, 1);
  // The copy lies under the finger. If it blocked raycasts it would be hit in place of the slot,
  // and the slot would get neither the enter nor the drop.
  EXPECT_FALSE(copy->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
  // Last among its siblings, so it is drawn over the rest of the canvas.
  EXPECT_EQ(copy->GetSiblingIndex(), canvas->childCount() - 1);
  ui().FingerMove(0, {1260, 540});
  EXPECT_EQ(drop->containerImage->color(), drop->highlightColor);
  EXPECT_NEAR(copy->position().x, 1260, 1e-3f);
  ui().FingerUp(0, {1260, 540});
  EXPECT_EQ(Copy(), nullptr);
  EXPECT_EQ(drop->containerImage->color(), drop->normalColor);
  EXPECT_EQ(dropped, (std::vector<std::pair<std::string, int>>{{"sword", 4}}));

  // A drag ending elsewhere removes the copy and drops nothing.
  ui().Drag("Canvas/Item", {0, 0}, {0, 300}, 5);
  EXPECT_EQ(Copy(), nullptr);
  EXPECT_EQ(dropped.size(), 1u);
}

TEST_F(DragDropTest, ADropFromSomethingElseOnlyRestoresTheColour) {
  engine::SceneObject* other = Box(canvas, "Other", {-300, 300}, {80, 80})->gameObject();
  other->AddComponent<engine::Image>();
  // Can be dragged but is no DragEvent, so it has no parameter to hand over.
  other->AddComponent<ComponentAndDrag>();
  int drops = 0;
  drop->OnDropEvent = DropEvent::OnDropDelegate([&](std::any, std::any) { ++drops; });
  // From (-300, 300) by (600, -300) ends at (300, 0), the slot's centre, so the slot does receive
  // the drop and has to turn it down itself.
  ui().Drag("Canvas/Other", {0, 0}, {600, -300}, 6);
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(drop->containerImage->color(), drop->normalColor);
}

TEST_F(ControlsTest, LinkClicksAreLoggedAndAHoleMaskPassesOnlyItsRectangle) {
  auto* pic = Box(canvas, "Chat", {0, 0}, {200, 40})->gameObject()->AddComponent<engine::TextPic>();
  pic->SetFontSize(20);
  // Centres the short link in its box, so a tap on the box's centre lands on the text.
  pic->SetAlignment(engine::TextAnchor::MiddleCenter);
  pic->SetText("<a href=team_7>join</a>");
  pic->gameObject()->AddComponent<MyTextLink>();
  ui().Tap("Canvas/Chat");
  EXPECT_TRUE(log().Contains("点击了team_7"));
  pic->GetComponent<MyTextLink>()->SetEnabled(false);
  // Without this the line of the first tap would still be found below.
  log().Clear();
  ui().Tap("Canvas/Chat");
  EXPECT_FALSE(log().Contains("点击了"));

  engine::SceneObject* hole = Box(canvas, "Hole", {0, 300}, {100, 100})->gameObject();
  auto* mask = hole->AddComponent<HoleMask>();
  engine::SceneObject* cover = Box(hole, "Cover", {0, 0}, {400, 200})->gameObject();
  cover->AddComponent<engine::Image>();
  EXPECT_EQ(UiDriver::ObjectAt({960, 840}), cover);
  // The cover spans x from 760 to 1160 and the hole from 910 to 1010. The point 1110 is on the
  // cover but outside the hole, so it is blocked until the mask is disabled.
  EXPECT_NE(UiDriver::ObjectAt({960 + 150, 840}), cover);
  mask->SetEnabled(false);
  EXPECT_EQ(UiDriver::ObjectAt({960 + 150, 840}), cover);
  EXPECT_EQ(ExtendComponent::rectTransform(mask), hole->GetComponent<engine::RectTransform>());
}

TEST_F(ControlsTest, ASheetAnimationVisitsEveryCellEveryHalfSecondAndWraps) {
  engine::SceneObject* object = engine::SceneObject::Create("Flag");
  auto material = std::make_shared<engine::Material>("flag", nullptr);
  // The first two numbers are the tiling, the last two the offset. A quarter each way makes 4 x 4
  // = 16 cells, starting at the left of the top row.
  material->SetVector("_MainTex_ST", {0.25f, 0.25f, 0, 0.75f});
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  auto* anim = object->AddComponent<TextureAnimation>();
  ASSERT_TRUE(anim->mat);
  EXPECT_NE(anim->mat, material);  // its own copy
  std::vector<Vector2> cells;
  Vector2 last = TextureAnimation::GetTextureOffset(*anim->mat, "_MainTex");
  cells.push_back(last);
  // Sixteen changes half a second apart take 8.0 s; the extra frame absorbs rounding in the summed
  // time.
  for (int frame = 0; frame < 81; ++frame) {  // 8.1 s at 0.1 s
    Step(0.1);
    const Vector2 now = TextureAnimation::GetTextureOffset(*anim->mat, "_MainTex");
    // Records changes only, so the frames between two cells add nothing.
    if (!(now == last)) cells.push_back(now);
    last = now;
  }
  ASSERT_EQ(cells.size(), 17u);  // the start, 15 more cells, and the wrap to the top row
  std::set<std::pair<float, float>> distinct;
  // Leaves out the seventeenth entry, which repeats the first cell after the wrap.
  for (size_t i = 0; i < 16; ++i) distinct.insert({cells[i].x, cells[i].y});
  EXPECT_EQ(distinct.size(), 16u);
  EXPECT_EQ(cells[1], (Vector2{0.25f, 0.75f}));
  EXPECT_EQ(cells[4], (Vector2{0, 0.5f}));    // next row down
  EXPECT_EQ(cells[16], (Vector2{0, 0.75f}));  // the last row wraps to the top
  EXPECT_FLOAT_EQ(material->GetVector("_MainTex_ST").w, 0.75f);  // the shared material is untouched
}

TEST_F(ControlsTest, TemplatesMakeTheControlsByClassName) {
  // Has to come before the loop, which creates components by name from the registry.
  RegisterControlTypes();
  engine::SceneObject* object = Box(canvas, "Stick", {0, 0}, {100, 100})->gameObject();
  for (const char* name : {"FixedJoystick", "SG.PoolObject", "VerticalScrollRect", "UIControlScrollFlow", "TextSpacing",
                           "QzGradient", "CheckInputLength", "RadarChart", "HoleMask"}) {
    // Each holder is named after its class, so the last check can find one by that name.
    engine::SceneObject* holder = engine::SceneObject::Create(name, object);
    holder->AddComponent<engine::RectTransform>();
    EXPECT_NE(holder->AddComponent(name), nullptr) << name;
  }
  // A non-null result shows only that something was made; this checks that the name led to the
  // right class.
  EXPECT_NE(object->Find("FixedJoystick")->GetComponent<FixedJoystick>(), nullptr);
}

}  // namespace
}  // namespace controls_test
