/*
 * Checks three small controls through simulated fingers, keys and taps: a fixed joystick, a number
 * stepper and a horizontal pager. Each fixture builds the object tree its control expects, adds
 * the control, and then reads the state the control exposes after input or after a number of
 * frames. Time matters for the joystick's fade and the pager's settling, so those tests step
 * frames of a known length. Joystick tests work in screen points, while the other two address
 * objects by canvas path.
 */
#include <cmath>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/controls/SmallControls.h"
#include "ui/pointer/GraphicRaycaster2.h"

namespace controls_test {
namespace {

using engine::Vector2;

// The stick's area is the lower-left 600 x 600 of the screen; its base (200
// wide) has its centre at the screen point (300, 300).
class JoystickTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto* area = engine::SceneObject::Create("Joystick", canvas)->AddComponent<engine::RectTransform>();
    // Anchors and pivot at the lower-left corner make positions in the area equal to screen
    // points, so a base at (300, 300) can be pressed at exactly that point.
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({0, 0});
    area->SetPivot({0, 0});
    area->SetSizeDelta({600, 600});
    area->SetAnchoredPosition({0, 0});
    auto* base = engine::SceneObject::Create("Base", area->gameObject())->AddComponent<engine::RectTransform>();
    base->SetAnchorMin({0, 0});
    base->SetAnchorMax({0, 0});
    base->SetSizeDelta({200, 200});
    base->SetAnchoredPosition({300, 300});
    knob = Box(base->gameObject(), "Knob", {0, 0}, {60, 60});
    // With raycasts off, neither picture can catch a press meant for the area.
    for (auto* part : {base, knob}) part->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    stick = area->gameObject()->AddComponent<FixedJoystick>();
    stick->background = base;
    stick->handle = knob;
    // The frame runs after background and handle are set, so the stick does not meet them as null
    // in its first update.
    Step();
  }
  // A window above the stick, seen by the pointer raycaster, with a button
  // over the stick's centre and one elsewhere.
  void AddWindow() {
    engine::SceneObject* window = engine::SceneObject::Create("Windows");
    window->AddComponent<engine::RectTransform>();
    window->AddComponent<engine::Canvas>();
    window->AddComponent<GraphicRaycaster2>();
    // Box measures from the centre of the 1920 x 1080 screen, so (300, 300) becomes (-660, -240).
    // "Away" ends up at (1460, 540), well outside the stick's area.
    for (auto [name, at] : {std::pair{"Over", Vector2{300 - 960, 300 - 540}}, std::pair{"Away", Vector2{500, 0}}}) {
      auto* button = Box(window, name, at, {80, 80})->gameObject();
      button->AddComponent<engine::Image>();
      button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    }
  }
  FixedJoystick* stick = nullptr;
  engine::RectTransform* knob = nullptr;
  int clicks = 0;
};

void ExpectVector(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(JoystickTest, AFingerSteersWithinTheBaseAndTheKnobFollows) {
  struct Case {
    Vector2 finger;
    Vector2 input;
    Vector2 knob;
  };
  // Input is the finger's offset from the base centre divided by the radius of 100, cut to length
  // 1. The last case is (300, 400), of length 500, which gives (0.6, 0.8); the knob sits at 100
  // times the input.
  const Case cases[] = {
      {{350, 300}, {0.5f, 0}, {50, 0}},
      {{600, 300}, {1, 0}, {100, 0}},  // beyond the rim: normalized
      {{300, 250}, {0, -0.5f}, {0, -50}},
      {{300 + 300, 300 + 400}, {0.6f, 0.8f}, {60, 80}},
  };
  ui().FingerDown(3, {300, 300});
  EXPECT_TRUE(stick->IsUnderControl);
  EXPECT_EQ(stick->fingerId, 3);
  for (const Case& c : cases) {
    ui().FingerMove(3, c.finger);
    ExpectVector(stick->inputVector, c.input);
    ExpectVector(knob->anchoredPosition(), c.knob);
  }
  ui().FingerUp(3, {600, 300});
  ui().Frames(1);
  EXPECT_FALSE(stick->IsUnderControl);
  ExpectVector(stick->inputVector, {0, 0});
  ExpectVector(knob->anchoredPosition(), {0, 0});
}

TEST_F(JoystickTest, ModesDropTheOtherAxisAndAPressOutsideTheAreaDoesNotSteer) {
  stick->joystickMode = JoystickMode::Horizontal;
  ui().FingerDown(0, {300, 300});
  ui().FingerMove(0, {300, 400});
  ExpectVector(stick->inputVector, {0, 0});
  ui().FingerMove(0, {400, 400});
  // The offset (100, 100) is first normalized to (0.707, 0.707) and only then loses its y.
  // Dropping the axis first would give a full 1.
  ExpectVector(stick->inputVector, {0.7071068f, 0});
  ui().FingerUp(0, {400, 400});
  ui().Frames(1);

  // The area ends at x = 600, so this press begins outside it.
  ui().FingerDown(0, {900, 300});
  EXPECT_FALSE(stick->IsUnderControl);
  ui().FingerUp(0, {900, 300});
}

TEST_F(JoystickTest, AWindowButtonOverTheStickTakesThePressAndASecondFingerTapsAlongside) {
  AddWindow();
  ui().FingerDown(0, {300, 300});
  EXPECT_FALSE(stick->IsUnderControl);
  ui().FingerUp(0, {300, 300});
  EXPECT_EQ(clicks, 1);
  ui().Frames(1);

  // A thumb steers beside the button while another finger taps elsewhere.
  ui().FingerDown(1, {300, 380});
  ASSERT_TRUE(stick->IsUnderControl);
  EXPECT_TRUE(ui().Tap("Windows/Away"));
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(stick->IsUnderControl);
  // The straight way down leads across the button, but a finger that already steers keeps the
  // stick.
  ui().FingerMove(1, {300, 200});
  ExpectVector(stick->inputVector, {0, -1});
  ui().FingerUp(1, {300, 200});
}

TEST_F(JoystickTest, KeysSteerFromTheCentreWhenAMouseIsPresent) {
  // The keys are tested with a mouse reported as present, which is what marks the host as a
  // desktop.
  engine::Input::SetMousePresent(true);
  ui().KeyDown(engine::KeyCode::W);
  ui().KeyDown(engine::KeyCode::D);
  // W and D together are (1, 1), cut to length 1 like a finger's offset; with W released, D alone
  // gives the full 1.
  ExpectVector(stick->inputVector, {0.7071068f, 0.7071068f});
  EXPECT_TRUE(stick->KeyCodeDown);
  ui().KeyUp(engine::KeyCode::W);
  ExpectVector(stick->inputVector, {1, 0});
  ui().KeyUp(engine::KeyCode::D);
  EXPECT_FALSE(stick->KeyCodeDown);
  ExpectVector(stick->inputVector, {0, 0});
}

TEST_F(JoystickTest, WithFadeOutTheStickFadesAfterThreeIdleSeconds) {
  stick->SetAutoFadeout(true);
  StepFrames(90, 1.0 / 30);  // three seconds
  EXPECT_FLOAT_EQ(stick->JoyStickBg->color().a, 1);
  EXPECT_FALSE(stick->Fading());
  // Ninety frames are exactly three seconds and still leave the stick opaque; two more bring the
  // idle time to about 3.07 s and start the fade.
  StepFrames(2, 1.0 / 30);
  const float faded = stick->JoyStickBg->color().a;
  EXPECT_LT(faded, 1);
  EXPECT_FLOAT_EQ(stick->HandelBg->color().a, faded);
  EXPECT_TRUE(stick->Fading());
  StepFrames(200, 1.0 / 30);
  // The fade ends just above zero, and Fading turns false there, so it must not be read as the
  // stick being opaque.
  EXPECT_NEAR(stick->JoyStickBg->color().a, 0.005f, 1e-3f);
  EXPECT_FALSE(stick->Fading());  // what is left is below a colour step
  // Steering brings it back at once.
  ui().FingerDown(0, {300, 300});
  EXPECT_FLOAT_EQ(stick->JoyStickBg->color().a, 1);
  ui().FingerUp(0, {300, 300});
  stick->SetAutoFadeout(false);
  EXPECT_FLOAT_EQ(stick->CD, 0);
}

class StepperTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    engine::SceneObject* root = Box(canvas, "Stepper", {0, 0}, {300, 60})->gameObject();
    engine::SceneObject* group = Box(root, "selectnum", {0, 0}, {300, 60})->gameObject();
    for (auto [name, x] : {std::pair{"btn_minus", -100.0f}, std::pair{"btn_plus", 100.0f}}) {
      auto* b = Box(group, name, {x, 0}, {50, 50})->gameObject();
      b->AddComponent<engine::Image>();
      b->AddComponent<engine::Button>();
    }
    Box(group, "value", {0, 0}, {100, 50})->gameObject()->AddComponent<engine::Text>();
    // The stepper comes last because it finds its buttons and text by itself: the test never
    // assigns them, so the children must already exist under these names.
    stepper = root->AddComponent<NumModifyComponent>();
  }
  std::string Shown() const { return stepper->txt_value->text(); }
  NumModifyComponent* stepper = nullptr;
  std::vector<int> reported;
};

TEST_F(StepperTest, StepsStopAtTheLimitsAndReportOnlyChanges) {
  // The arguments are minimum, maximum, step, ratio, initial value and callback.
  stepper->Setup(0, 192, 16, 1, 190, [this](int v) { reported.push_back(v); });
  EXPECT_EQ(Shown(), "190");
  EXPECT_TRUE(reported.empty());  // the new callback is not told the initial value
  // 190 + 16 would be 206, so the step is cut to the maximum of 192. The button is then disabled,
  // and the second tap reports nothing.
  ui().Tap("Canvas/Stepper/selectnum/btn_plus");
  EXPECT_EQ(Shown(), "192");
  EXPECT_FALSE(stepper->btn_plus->interactable());
  ui().Tap("Canvas/Stepper/selectnum/btn_plus");
  EXPECT_EQ(reported, (std::vector<int>{192}));
  ui().Tap("Canvas/Stepper/selectnum/btn_minus");
  // Steps count from the current value: 192 - 16 is 176, not a return to 190.
  EXPECT_EQ(stepper->value(), 176);
  EXPECT_TRUE(stepper->btn_plus->interactable());

  // Doubling steps, and a range whose minimum is above its maximum.
  stepper->Setup(1, 64, -1, 1, 4, {});
  ui().Tap("Canvas/Stepper/selectnum/btn_plus");
  EXPECT_EQ(stepper->value(), 8);
  ui().Tap("Canvas/Stepper/selectnum/btn_minus");
  ui().Tap("Canvas/Stepper/selectnum/btn_minus");
  EXPECT_EQ(stepper->value(), 2);
  // With a minimum of 5 above a maximum of 3 the maximum wins, for a value below the range as for
  // one above it.
  stepper->Setup(5, 3, 1, 1, 0, {});
  EXPECT_EQ(stepper->value(), 3);
  stepper->Setvalue(10);
  EXPECT_EQ(stepper->value(), 3);
}

TEST_F(StepperTest, TheTextFollowsTheRatio) {
  struct Case {
    int ratio, value;
    const char* shown;
  };
  // A ratio of -1 shows two to the power of the value, with 1/2 for -1 and 8 for 3. A ratio of 100
  // divides and keeps two decimals, so 150 reads 1.50.
  const Case cases[] = {
      {-1, -1, "1/2"}, {-1, 0, "1"}, {-1, 3, "8"}, {1, 42, "42"},
      {100, 150, "1.50"}, {100, 0, "0.00"},
      {0, 7, "7"},  // a ratio of 0 shows the value as it is
  };
  for (const Case& c : cases) {
    // The range is wide enough that no case is clamped, so the text depends on ratio and value
    // alone.
    stepper->Setup(-10, 200, 1, c.ratio, c.value, {});
    EXPECT_EQ(Shown(), c.shown) << c.ratio << " " << c.value;
  }
  stepper->Setup(-1, 3, 1, -1, -1, {});
  EXPECT_FALSE(stepper->btn_minus->interactable());
  ui().Tap("Canvas/Stepper/selectnum/btn_plus");
  // The value went from -1 to 0, and two to the power 0 is 1.
  EXPECT_EQ(Shown(), "1");
}

class PageViewTest : public ControlsTest {
 protected:
  void Make(int pages, float contentWidth) {
    engine::SceneObject* view = Box(canvas, "Pages", {0, 0}, {400, 200})->gameObject();
    view->AddComponent<engine::Image>();
    auto* content = engine::SceneObject::Create("Content", view)->AddComponent<engine::RectTransform>();
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({contentWidth, 0});
    // The pages all lie on one spot; the page positions cannot come from where the children are.
    for (int i = 0; i < pages; ++i) Box(content->gameObject(), "Page" + std::to_string(i), {0, 0}, {400, 200});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view->GetComponent<engine::RectTransform>());
    scroll->SetVertical(false);
    // Without inertia or elastic movement, nothing but the pager moves the content after a
    // release.
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    pager = view->AddComponent<PageView>();
    Step();
  }
  engine::ScrollRect* scroll = nullptr;
  PageView* pager = nullptr;
};

TEST_F(PageViewTest, AReleaseSettlesOnTheNearestPageAQuarterSecondLater) {
  Make(4, 1600);
  ASSERT_EQ(pager->posList.size(), 4u);
  // The content can travel 1600 - 400 = 1200, and a page is 400 of that, a third.
  EXPECT_FLOAT_EQ(pager->posList[1], 1.0f / 3);
  EXPECT_FLOAT_EQ(pager->posList[2], 2.0f / 3);
  EXPECT_FLOAT_EQ(pager->posList[3], 1);

  scroll->SetHorizontalNormalizedPosition(0.2f);
  // 120 points of content (a tenth of the 1200 it can travel), after the
  // drag threshold.
  const int threshold = 10;
  ui().Drag("Canvas/Pages", {0, 0}, {-120.0f - threshold, 0}, 13);
  const float released = scroll->horizontalNormalizedPosition();
  EXPECT_NEAR(released, 0.3f, 0.01f);
  EXPECT_FALSE(pager->stopMove);
  // From 0.3 the page at 1/3 is about 0.03 away and the one at 0 is 0.3 away.
  EXPECT_FLOAT_EQ(pager->targethorizontal, 1.0f / 3);
  // The release frame already stepped once; 0.25 s after release it rests.
  StepFrames(6, 1.0 / 30);
  EXPECT_FALSE(pager->stopMove);
  // Seven frames are 0.233 s; the step of the release frame makes up the rest of the quarter
  // second.
  StepFrames(1, 1.0 / 30);
  EXPECT_TRUE(pager->stopMove);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f / 3, 1e-5f);
}

TEST_F(PageViewTest, TheLastPositionIsTheEndWhateverThePageCount) {
  // One wide page: its positions are the two ends, and a release near the
  // right end settles there.
  Make(1, 1600);
  EXPECT_EQ(pager->posList, (std::vector<float>{0, 1}));
  scroll->SetHorizontalNormalizedPosition(0.7f);
  ui().Drag("Canvas/Pages", {0, 0}, {-130, 0}, 13);
  // The drag ends near 0.8, closer to 1 than to 0.
  EXPECT_FLOAT_EQ(pager->targethorizontal, 1);
  StepFrames(10, 1.0 / 30);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
  // The old view must be gone at once, since the next one has the same path "Canvas/Pages".
  engine::DestroyImmediate(pager->gameObject());

  // Content no wider than the view cannot scroll: a drag comes back to 0.
  Make(3, 400);
  EXPECT_EQ(pager->posList.front(), 0);
  EXPECT_EQ(pager->posList.back(), 1);
  ui().Drag("Canvas/Pages", {0, 0}, {-100, 0}, 5);
  StepFrames(10);
  EXPECT_FLOAT_EQ(pager->targethorizontal, 0);
}

}  // namespace
}  // namespace controls_test
