// The follow camera on a manual clock: the pitch-distance coupling per map,
// swipes, pinches and mouse drags (the joystick's finger left out), the
// easing and the obstacles read from the camera pose each stepped frame,
// the locked view, and the special views: battle, capture, dialogue,
// handbook, shake and bloom.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ActorTestSupport.h"
#include "actors/ThirdCamera.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "qz/Tools.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"

namespace actortest {
namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Checks the follow camera by feeding it input or a view change, stepping frames on a fixed clock
// and comparing its pose with one worked out in the test. Make gives a started camera on target_;
// swipes and pinches change HorizontalAngle, _initialAngle and InitialDistance, and Orbit turns
// those three into the expected position. Special views take the camera over through IsAutoMove
// and _isFollowTarget and have to hand it back. Tests that build a camera for each case destroy it
// before the next.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ThirdCameraTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    target_ = SceneObject::Create("target");
  }
  // A camera following the target, started (its limits and distance set).
  ThirdCamera* Make() {
    // Whatever the start reads has to be set before this call: the pitch test sets mapType first,
    // because the started camera already holds that map's lower limit.
    ThirdCamera* camera = ThirdCamera::CreateThirdCamera(target_);
    Step();
    return camera;
  }
  static Vector3 Orbit(float d, float pitch, float yaw, float height) {
    // Degrees become radians by pi / 180. Yaw 0 lies along +x, 90 along +z and -90 along -z,
    // unlike an object's own yaw, where 0 faces +z. Orbit(16, 30, 270, 0.8f) gives about (0, 8.8,
    // -13.86).
    const float a = pitch * 0.017453292f, h = yaw * 0.017453292f;
    return {d * std::cos(a) * std::cos(h), d * std::sin(a) + height, d * std::cos(a) * std::sin(h)};
  }
  static SceneObject* Wall(const char* name, Vector3 at, Vector3 size, int layer) {
    SceneObject* wall = SceneObject::Create(name);
    wall->SetLayer(layer);
    wall->SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }
  static Vector3 Pos(const ThirdCamera* camera) { return camera->gameObject()->position(); }

  SceneObject* target_ = nullptr;
};

TEST_F(ThirdCameraTest, PitchCouplesToDistanceByTheMapsLowerLimit) {
  struct Case {
    const char* name;
    int32_t mapType;
    float pitch;
    float distance;
    float pitchAfter;
  };
  const Case cases[] = {
      {"world map, default pitch", 1, 12, 7.88f, 12},
      {"other map, default pitch", 2, 12, 7.31f, 12},
      {"world map, lowest pitch", 1, -50, 1.5f, -50},
      {"highest pitch", 2, 60, 10, 60},
      // A world-map pitch under the other maps' limit is taken at the limit.
      {"other map, pitch below the limit", 2, -45, 1.5f, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_->mapType = c.mapType;
    ThirdCamera* camera = Make();
    EXPECT_FLOAT_EQ(camera->_minAngle, c.mapType == 1 ? -50 : -30);
    camera->_initialAngle = c.pitch;
    // The distance is the nearest one plus sqrt((pitch - lower limit) / k), where k is the pitch
    // range over the squared distance range. World map at pitch 12: k = 110 / 8.5^2 = 1.522,
    // sqrt(62 / 1.522) = 6.38, and 6.38 + 1.5 = 7.88. With the limit at -30, k is 1.246 and the
    // result 7.31.
    camera->InitCamera();
    EXPECT_NEAR(camera->InitialDistance, c.distance, 0.005f);
    EXPECT_FLOAT_EQ(camera->_initialAngle, c.pitchAfter);
    EXPECT_FLOAT_EQ(camera->_tempAngle, c.pitchAfter);
    engine::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(ThirdCameraTest, MountLimitsComeFromTheRowAndTheNormalOnesComeBack) {
  ThirdCamera* camera = Make();
  Config::MountsMainData mount;
  // The row's three numbers are read in the order look height, farthest distance, nearest
  // distance.
  mount.Camera_Change.Assign(std::vector<float>{2.5f, 14, 3});
  camera->SetCameraParam(true, &mount);
  EXPECT_FLOAT_EQ(camera->_initialHeight, 2.5f);
  EXPECT_FLOAT_EQ(camera->MaxDistance, 14);
  EXPECT_FLOAT_EQ(camera->MinDistance, 3);
  // The same curve over the mount's range of 14 - 3 = 11: k = 0.909, and pitch 12 is 62 above the
  // limit of -50, so the distance is 8.26 + 3 = 11.26.
  const float k = (60.0f + 50) / (11 * 11);
  EXPECT_NEAR(camera->InitialDistance, std::sqrt(62 / k) + 3, 1e-4f);
  camera->SetNormalCameraParam();
  EXPECT_FLOAT_EQ(camera->_initialHeight, 1.5f);
  EXPECT_FLOAT_EQ(camera->MaxDistance, 10);
  EXPECT_FLOAT_EQ(camera->MinDistance, 1.5f);
  EXPECT_NEAR(camera->InitialDistance, 7.88f, 0.005f);
}

TEST_F(ThirdCameraTest, AFullWidthSwipeTurnsOnceAroundAndSwipingUpLowersThePitch) {
  ThirdCamera* camera = Make();
  const float yaw = camera->HorizontalAngle;
  // The touch gets a frame of its own before it moves, so that the swipe has a position to be
  // measured from.
  Input::InjectTouchBegan(0, {100, 500});
  Step();
  Input::InjectTouchMoved(0, {100 + static_cast<float>(engine::Screen::width()), 500});
  Step();
  EXPECT_NEAR(camera->HorizontalAngle, yaw - 360, 1e-3f);
  EXPECT_FLOAT_EQ(camera->_initialAngle, 12);  // a level swipe keeps the pitch
  // Up by a tenth of the height: the pitch target is 36 degrees lower, and
  // the pitch eases a third of the way there per frame.
  Input::InjectTouchMoved(0, {2020, 608});
  Step();
  // The screen is 1920 by 1080, so 108 px up is a tenth of the height and 360 / 10 = 36 degrees,
  // which puts the target at -24. The first frame takes a third of 36, from 12 to 0. The next
  // takes a third of the remaining 24, to -8, although the finger is already up.
  EXPECT_FLOAT_EQ(camera->_tempAngle, 12 - 36);
  EXPECT_NEAR(camera->_initialAngle, 12 - 12, 1e-4f);
  Input::InjectTouchEnded(0, {2020, 608});
  Step();
  EXPECT_NEAR(camera->_initialAngle, 12 - 12 - 8, 1e-4f);
}

TEST_F(ThirdCameraTest, TheJoystickFingerIsLeftOutAndThreeOrMoreCameraFingersDoNothing) {
  constexpr int kStick = 7;
  ThirdCamera::Hooks::joystickFinger = [] { return std::optional<int>(7); };
  struct Case {
    const char* name;
    std::vector<int> fingers;  // in touch-list order
    bool swipes;               // the yaw turns by finger 1's move
    bool pinches;              // the distance changes
  };
  // The stick's place in the touch list matters, not just its presence: {1, 7, 2} pinches with
  // fingers 1 and 2, while {1, 2, 7} leaves both yaw and distance alone.
  const Case cases[] = {
      {"stick, then a camera finger", {kStick, 1}, true, false},
      {"a camera finger, then the stick", {1, kStick}, true, false},
      {"the stick alone", {kStick}, false, false},
      {"two camera fingers", {1, 2}, false, true},
      {"the stick before the second camera finger", {1, kStick, 2}, false, true},
      {"the stick after two camera fingers", {1, 2, kStick}, false, false},
      {"three camera fingers", {1, 2, 3}, false, false},
      {"four touches", {kStick, 1, 2, 3}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThirdCamera* camera = Make();
    const float yaw = camera->HorizontalAngle, distance = camera->InitialDistance;
    // Every finger goes down, then all move apart sideways; finger 1 moves
    // 192 px right.
    for (int id : c.fingers) Input::InjectTouchBegan(id, {800.0f + 100 * id, 500});
    Step();
    // 192 px is a tenth of 1920, hence the 36 degrees below. In a pinch finger 1 goes from 900 to
    // 1092 and finger 2 from 1000 to 1400, so their gap grows from 100 to 308 and the camera comes
    // nearer.
    for (int id : c.fingers) Input::InjectTouchMoved(id, {800.0f + 100 * id + (id == 1 ? 192.0f : 400.0f), 500});
    Step();
    EXPECT_NEAR(camera->HorizontalAngle, c.swipes ? yaw - 36 : yaw, 1e-3f);
    if (c.pinches) {
      EXPECT_LT(camera->InitialDistance, distance - 0.5f);
    } else {
      EXPECT_FLOAT_EQ(camera->InitialDistance, distance);
    }
    // Injected touches outlast the camera, so they are lifted here or the next case would start
    // with fingers already down.
    for (int id : c.fingers) Input::InjectTouchEnded(id, {});
    Step();
    engine::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(ThirdCameraTest, APinchSpreadOfHalfTheHeightSpansTheWholeRange) {
  ThirdCamera* camera = Make();
  camera->InitialDistance = 9;
  Input::InjectTouchBegan(1, {800, 500});
  Input::InjectTouchBegan(2, {1000, 500});
  Step();
  EXPECT_FLOAT_EQ(camera->_touchLastDis, 200);  // the first frame only records
  EXPECT_FLOAT_EQ(camera->InitialDistance, 9);
  Input::InjectTouchMoved(1, {700, 500});
  Input::InjectTouchMoved(2, {1100, 500});
  Step();
  // The gap grew from 200 to 400. Spreading by 540, half the height, would cover the full 8.5
  // between nearest and farthest, so 200 brings the camera 3.15 nearer, to 5.85.
  EXPECT_NEAR(camera->InitialDistance, 9 - 2 * 200 * 8.5f / 1080, 1e-4f);
  EXPECT_FLOAT_EQ(camera->_lastMousePos.z, -1);
  Input::InjectTouchMoved(1, {400, 500});
  Input::InjectTouchMoved(2, {1400, 500});
  Step();
  // A further 600 px would take off 9.44, more than the 4.35 that is left above the nearest
  // distance.
  EXPECT_FLOAT_EQ(camera->InitialDistance, 1.5f);  // clamped at the nearest
}

TEST_F(ThirdCameraTest, AMouseDragKeepsItsLargerComponentAndTheLockCounterBlocksSwipes) {
  Input::SetTouchSupported(false);
  Input::SetMousePresent(true);
  int lock = 0;
  // The hook reads the local variable by reference, so the test can lock and unlock between frames
  // without setting it again.
  ThirdCamera::Hooks::lockCamera = [&] { return lock; };
  ThirdCamera* camera = Make();
  const float yaw = camera->HorizontalAngle;
  Input::InjectMouseMove({100, 100});
  Input::InjectMouseDown(0);
  Step();
  // 480 px across is a quarter of 1920, so 90 degrees. The 60 px upward are dropped, otherwise the
  // pitch would leave 12.
  Input::InjectMouseMove({580, 160});  // mostly sideways: only x counts
  Step();
  EXPECT_NEAR(camera->HorizontalAngle, yaw - 90, 1e-3f);
  EXPECT_FLOAT_EQ(camera->_initialAngle, 12);
  lock = 1;
  Input::InjectMouseMove({1060, 160});
  Step();
  EXPECT_NEAR(camera->HorizontalAngle, yaw - 90, 1e-3f);
  lock = 0;
  Input::InjectMouseUp(0);
  Step();
  Input::InjectMouseMove({1540, 160});
  Step();
  EXPECT_NEAR(camera->HorizontalAngle, yaw - 90, 1e-3f);  // released: no drag
}

TEST_F(ThirdCameraTest, TheCameraEasesOntoItsOrbitAndLooksAtTheTarget) {
  target_->SetPosition({3, 0, 4});
  target_->SetLocalEulerAngles({0, 90, 0});
  ThirdCamera* camera = Make();
  camera->ChangeViewToTarget();
  EXPECT_FLOAT_EQ(camera->HorizontalAngle, 180);  // behind a target facing +x
  camera->MoveCameraToPlayer();
  const Vector3 goal = Vector3{3, 0, 4} + Orbit(camera->InitialDistance, 12, 180, 1.5f);
  // The snap leaves out the look height; the follow step lifts the camera by
  // a third of what remains each frame, until within the dead band.
  ExpectNear(Pos(camera), goal - Vector3{0, 1.5f, 0});
  // The gap starts at the look height and shrinks to two thirds each frame: 1.5 * (2/3)^8 = 0.059
  // is still outside the dead band of 0.05 and 1.5 * (2/3)^9 = 0.039 is inside, hence 9 frames.
  // The limit of 100 ends the loop if the easing should stall.
  float gap = 1.5f;
  int frames = 0;
  while (Vector3::Distance(Pos(camera), goal) >= 0.05f && frames < 100) {
    Step();
    ++frames;
    const float now = Vector3::Distance(Pos(camera), goal);
    EXPECT_NEAR(now, gap * 2 / 3, 1e-3f);
    gap = now;
  }
  EXPECT_EQ(frames, 9);
  StepFrames(20);
  EXPECT_NEAR(Vector3::Distance(Pos(camera), goal), gap, 1e-6f);  // the dead band holds it
  const Vector3 look = (Vector3{3, 1.5f, 4} - Pos(camera)).normalized();
  ExpectNear(camera->gameObject()->rotation() * Vector3::forward(), look, 0.01f);
}

// The easing stops anywhere inside its dead band, depending on the frames'
// lengths. For a picture the camera at rest stands exactly on its goal,
// looking exactly at its target, whatever the frames were; afterwards it is
// back where the easing left it. A camera still easing is left as it is.
TEST_F(ThirdCameraTest, ForAPictureACameraAtRestStandsOnItsGoalWhateverTheFrames) {
  target_->SetPosition({3, 0, 4});
  ThirdCamera* camera = Make();
  camera->ChangeViewToTarget();
  camera->MoveCameraToPlayer();
  // While the camera is easing PoseAtRest gives nothing back. At rest it moves the camera onto the
  // goal and returns the pose it had, which the caller must pass to RestorePose afterwards.
  ASSERT_FALSE(camera->PoseAtRest()) << "still easing";
  const Vector3 goal = Vector3{3, 0, 4} + Orbit(camera->InitialDistance, 12, camera->HorizontalAngle, 1.5f);
  const Vector3 look = (Vector3{3, 1.5f, 4} - goal).normalized();
  std::vector<Vector3> rests;
  for (const double frame : {1.0 / 30, 1.0 / 23}) {
    SCOPED_TRACE(frame);
    // Both passes start from the same snapped pose, so a difference in where they come to rest is
    // due to the frame length alone.
    camera->MoveCameraToPlayer();
    StepFrames(60, frame);
    const Vector3 rest = Pos(camera);
    const engine::Quaternion turned = camera->gameObject()->rotation();
    ASSERT_LT(Vector3::Distance(rest, goal), 0.05f);
    rests.push_back(rest);
    const auto before = camera->PoseAtRest();
    ASSERT_TRUE(before);
    // An exact zero, not a tolerance: a picture must not depend on the leftover gap, which can be
    // anything under 0.05.
    EXPECT_EQ(Vector3::Distance(Pos(camera), goal), 0.0f);
    ExpectNear(camera->gameObject()->rotation() * Vector3::forward(), look, 1e-5f);
    camera->RestorePose(*before);
    EXPECT_EQ(Vector3::Distance(Pos(camera), rest), 0.0f);
    EXPECT_EQ(camera->gameObject()->rotation(), turned);
  }
  // Had both frame lengths come to rest at the same point, the checks above would not show that
  // the leftover gap is taken out.
  EXPECT_GT(Vector3::Distance(rests[0], rests[1]), 1e-4f) << "the two easings rest apart";
}

TEST_F(ThirdCameraTest, AnObstaclePlacesTheCameraAtOnceAndTheEasingResumesFromThere) {
  ThirdCamera* camera = Make();
  camera->HorizontalAngle = -90;  // behind along -z
  camera->MoveCameraToPlayer();
  StepFrames(30);
  const Vector3 goal = Orbit(camera->InitialDistance, 12, -90, 1.5f);
  ExpectNear(Pos(camera), goal, 0.06f);
  SceneObject* wall = Wall("wall", {0, 1.5f, -3}, {6, 6, 0.5f}, Qz::Tools::Layers().Building);
  // One frame is enough, as an obstacle is not eased towards: the camera must be out from behind
  // the wall at once.
  Step();
  // The segment from the look point meets the wall's near face at z = -2.75.
  const Vector3 f = camera->gameObject()->rotation() * Vector3::forward();
  const Vector3 look = {0, 1.5f, 0};
  const Vector3 dir = (goal - look).normalized();
  // The sight line is followed to the plane z = -2.75. At pitch 12 its direction is (0, 0.208,
  // -0.978), so it runs 2.81 far and meets the wall near (0, 2.08, -2.75). The camera then stands
  // 0.2 in front of that point along its own view.
  const Vector3 hit = look + dir * ((-2.75f - look.z) / dir.z);
  ExpectNear(Pos(camera), hit + f * 0.2f, 1e-3f);
  wall->SetActive(false);
  const Vector3 from = Pos(camera);
  // With the wall gone the easing starts from the pose the wall forced, covering a third of the
  // way in this frame, and does not jump back to the goal.
  Step();
  ExpectNear(Pos(camera), Vector3::Lerp(from, goal, 1.0f / 3), 1e-3f);
  // A tree is no obstacle.
  Wall("tree", {0, 1.5f, -3}, {6, 6, 0.5f}, Qz::Tools::Layers().Tree);
  // The box has the place and size of the wall before it, so its layer is what makes the camera
  // ignore it.
  StepFrames(30);
  ExpectNear(Pos(camera), goal, 0.06f);
}

TEST_F(ThirdCameraTest, TheLockedViewHoldsOutsideBattlesOnly) {
  ThirdCamera* camera = Make();
  target_->SetPosition({10, 0, 0});
  // The first vector is an offset from the target, not a world position: with the target at (10,
  // 0, 0) the camera settles at (10, 6, -8). The second is taken as its angles.
  camera->LockCameraView({0, 6, -8}, {30, 0, 0});
  const float yaw = camera->HorizontalAngle;
  Input::InjectTouchBegan(0, {100, 500});
  Step();
  Input::InjectTouchMoved(0, {292, 500});
  StepFrames(40);
  ExpectNear(Pos(camera), {10, 6, -8}, 0.05f);
  ExpectNear(camera->gameObject()->localEulerAngles(), {30, 0, 0}, 1e-3f);
  EXPECT_FLOAT_EQ(camera->HorizontalAngle, yaw);  // no swipe while locked
  world_->inBattle = true;
  // Another 192 px, worth 36 degrees. The yaw turns by 36 and not 72, so the finger's movement
  // under the lock was not saved up.
  Input::InjectTouchMoved(0, {484, 500});
  Step();
  EXPECT_NEAR(camera->HorizontalAngle, yaw - 36, 1e-3f);  // a battle swipes
  StepFrames(40);
  ExpectNear(Pos(camera), Vector3{10, 0, 0} + Orbit(camera->InitialDistance, 12, yaw - 36, 1.5f), 0.06f);
  // The lock is released before the battle ends. It was merely overruled by the battle and would
  // hold the view again once inBattle is false.
  camera->UnLockCameraView();
  world_->inBattle = false;
  Input::InjectTouchMoved(0, {676, 500});
  Step();
  EXPECT_NEAR(camera->HorizontalAngle, yaw - 72, 1e-3f);
}

// --- Special views ---

TEST_F(ThirdCameraTest, TheBattleViewFliesToTheCentreAndTheSavedMapViewComesBackOnce) {
  ThirdCamera::Hooks::fightCenter = [] { return Vector3{20, 0, 20}; };
  ThirdCamera* camera = Make();
  camera->HorizontalAngle = 45;
  camera->_initialAngle = 20;
  camera->InitialDistance = 8;
  SceneObject* oriented = SceneObject::Create("battle");
  oriented->SetLocalEulerAngles({0, 90, 0});

  // The map view is saved before the battle view overwrites it; 45, 20 and 8 are the values that
  // must come back below.
  camera->RecordCameraData();
  // Raised before the routine starts, and cleared by it at the end of the flight, which is what
  // the wait below looks for.
  camera->IsAutoMove = true;
  camera->StartRoutine(camera->ChangeViewToFightPet(oriented, 2));
  EXPECT_FLOAT_EQ(camera->camera()->fieldOfView(), 40);
  ASSERT_NE(SceneObject::FindInScene("fightCenter"), nullptr);
  EXPECT_EQ(camera->Target.get(), camera->fightCenterGo.get());
  // The battle orbit has distance 16, pitch 30 and look height 0.8, and its yaw is 360 less the
  // oriented object's 90, so 270. That puts the goal at about (20, 8.8, 6.14).
  const Vector3 goal = Vector3{20, 0, 20} + Orbit(16, 30, 270, 0.8f);
  // 0.5 s of flight, then the follow step owns it again.
  const double start = engine::Time::time();
  StepUntil([&] { return !camera->IsAutoMove; });
  // The tolerance is a little over one frame of 1/30 s, since the end can be seen only on a frame.
  EXPECT_NEAR(engine::Time::time() - start, 0.5, 0.04);
  EXPECT_TRUE(camera->_isFollowTarget);
  StepFrames(20);
  ExpectNear(Pos(camera), goal, 0.06f);
  EXPECT_FLOAT_EQ(camera->MaxDistance, 16);

  // A second battle before the recovery keeps the first saved view.
  camera->RecordCameraData();
  // The camera's yaw is 270 by now. Saving it would lose the map view, so a saved view is kept
  // until the recovery clears isRecord.
  EXPECT_FLOAT_EQ(camera->_horizontalAngleRecord, 45);
  camera->RecoverViewQuitBattle(target_);
  EXPECT_FLOAT_EQ(camera->camera()->fieldOfView(), 60);
  EXPECT_EQ(camera->Target.get(), target_);
  EXPECT_FLOAT_EQ(camera->HorizontalAngle, 45);
  EXPECT_FLOAT_EQ(camera->_initialAngle, 20);
  EXPECT_FLOAT_EQ(camera->InitialDistance, 8);
  EXPECT_FLOAT_EQ(camera->MaxDistance, 10);
  EXPECT_FLOAT_EQ(camera->_initialHeight, 1.5f);
  EXPECT_FALSE(camera->isRecord);
  // The centre object is looked for after one more frame, not straight after the recovery.
  Step();
  EXPECT_EQ(SceneObject::FindInScene("fightCenter"), nullptr);
}

TEST_F(ThirdCameraTest, RecoveryWithoutASavedViewChangesNothingAndALockedViewGetsItsAngles) {
  ThirdCamera* camera = Make();
  camera->HorizontalAngle = 33;
  // Nothing was recorded, so even the null target must be ignored and not assigned.
  camera->RecoverViewQuitBattle(nullptr);
  EXPECT_EQ(camera->Target.get(), target_);
  EXPECT_FLOAT_EQ(camera->HorizontalAngle, 33);
  camera->LockCameraView({0, 5, -5}, {40, 10, 0});
  camera->RecordCameraData();
  // The angles are spoiled by hand, so the check below passes only if the recovery writes the
  // recorded ones back.
  camera->gameObject()->SetLocalEulerAngles({0, 0, 0});
  camera->RecoverViewQuitBattle(target_);
  ExpectNear(camera->gameObject()->localEulerAngles(), {40, 10, 0}, 1e-3f);
}

TEST_F(ThirdCameraTest, TheCaptureViewIsPitchedAtThePetAndAPetOnThePlayerGivesNoSlope) {
  ThirdCamera* camera = Make();
  SceneObject* thrower = SceneObject::Create("thrower");
  thrower->SetPosition({0, 2, 0});
  thrower->SetLocalEulerAngles({0, 90, 0});
  struct Case {
    const char* name;
    Vector3 pet;
    float pitch;
  };
  // The pitch is the downward slope to the pet plus 20. A pet 2 lower and 2 away slopes 45, giving
  // 65; one 2 higher gives -45 + 20 = -25. On the player the horizontal distance is 0, and the
  // slope has to be taken as 0 as well.
  const Case cases[] = {
      {"pet lower", {2, 0, 0}, 45 + 20},
      {"pet higher", {2, 4, 0}, 20 - 45},
      {"pet level", {5, 2, 0}, 20},
      {"pet on the player", {0, 2, 0}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->ChangeViewToCapture(thrower, c.pet, 3);
    EXPECT_TRUE(camera->IsAutoMove);
    EXPECT_FALSE(camera->_isFollowTarget);
    const Vector3 e = camera->gameObject()->localEulerAngles();
    // Angles can be read back a full turn away, -25 as 335, so the difference is reduced to within
    // half a turn before it is compared.
    EXPECT_NEAR(std::remainder(e.x - c.pitch, 360.0f), 0, 1e-3f);
    EXPECT_NEAR(e.y, 90, 1e-3f);
    ExpectNear(Pos(camera), {-3, 4.64f, 0});
  }
  // The aimed view saves the pose; the ball view moves off; the save comes back.
  const Vector3 saved = Pos(camera);
  camera->StartRoutine(camera->ChangeViewToCapturePet(thrower));
  StepFrames(20);
  EXPECT_EQ(camera->_cameraPostion, saved);
  // The last step applied is the one before 0.5 s: a fifteenth short.
  EXPECT_LT(Vector3::Distance(Pos(camera), {7, 4, 0}), 0.7f);
  camera->StartRoutine(camera->ChangeViewToBall({0, 10, 0}, {5, 0, 5}, 0.3f));
  StepFrames(20);
  EXPECT_GT(Pos(camera).y, 9);
  camera->RecoverViewToCapture();
  EXPECT_EQ(Pos(camera), saved);
}

TEST_F(ThirdCameraTest, ATalkPoseBlockedByAnotherPlayerTurnsAQuarterRound) {
  SceneObject* partner = SceneObject::Create("partner");
  partner->SetPosition({0, 0, 0});
  struct Case {
    const char* name;
    const char* blockerTag;  // none: nothing in between
    Vector3 end;
    Vector3 angles;
  };
  // The blocked pose is turned by 90 degrees around the partner: the offset (0, 2, -5) becomes
  // (-5, 2, 0) and the yaw goes from 0 to 90. The last case has the same box in the same place, so
  // the tag alone decides the turn.
  const Case cases[] = {
      {"free line", nullptr, {0, 2, -5}, {10, 0, 0}},
      {"another player in between", "Player", {-5, 2, 0}, {10, 90, 0}},
      {"a wall in between", "Untagged", {0, 2, -5}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThirdCamera* camera = Make();
    SceneObject* blocker = nullptr;
    if (c.blockerTag) {
      blocker = Wall("blocker", {0, 1, -2.5f}, {1, 4, 1}, 0);
      blocker->SetTag(c.blockerTag);
    }
    camera->ChangeViewToTalk(partner, {0, 2, -5}, {10, 0, 0});
    EXPECT_TRUE(camera->IsAutoMove);
    StepFrames(30);  // 1 s: the 0.8 s tweens are done
    ExpectNear(Pos(camera), c.end);
    ExpectNear(camera->gameObject()->eulerAngles(), c.angles, 0.01f);
    camera->RecoveryCamera();
    EXPECT_FALSE(camera->IsAutoMove);
    EXPECT_TRUE(camera->_isFollowTarget);
    // A blocker left behind would still stand in the line of the next case.
    if (blocker) engine::DestroyImmediate(blocker);
    engine::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(ThirdCameraTest, TheNpcTalkViewJumpsAndOnlyLogsAPoseInsideABuilding) {
  ThirdCamera* camera = Make();
  SceneObject* npc = SceneObject::Create("npc");
  npc->SetPosition({0, 0, 5});
  camera->NpcTalkView(npc, {1, 2, 0}, {5, 20, 0});
  ExpectNear(Pos(camera), {1, 2, 0});
  ExpectNear(camera->gameObject()->eulerAngles(), {5, 20, 0}, 0.01f);
  EXPECT_EQ(camera->_last_obj.get(), nullptr);
  // The house fills z from 2 to 3, between the camera at z 0 and the NPC at z 5, and does not
  // enclose the camera itself.
  SceneObject* house = Wall("house", {0.5f, 1, 2.5f}, {3, 3, 1}, Qz::Tools::Layers().Building);
  // The error is announced before the call that logs it. The pose is applied all the same, as the
  // position check below shows.
  ExpectError("摄像机在建筑物里面");
  camera->NpcTalkView(npc, {1, 2, 0}, {5, 20, 0});
  EXPECT_EQ(camera->_last_obj.get(), house);
  ExpectNear(Pos(camera), {1, 2, 0});
  StepFrames(3);
  ExpectNear(Pos(camera), {1, 2, 0});  // the follow step stays off
}

TEST_F(ThirdCameraTest, TheHandbookViewStandsBesideThePlayerAndTheStationViewUsesItsRow) {
  Player* me = AddMe({4, 0, 4});
  me->gameObject()->SetEulerAngles({0, 90, 0});
  ThirdCamera* camera = Make();
  // The view is built around the own player, not around target_. From (4, 0, 4) it goes 0.5 back,
  // 1.3 to the right and 1.8 up. The yaw is the player's 90 less 45, and the upward pitch of -6.5
  // reads back as 353.5.
  camera->ChangeViewToGetNewIllustartion();
  // Facing +x: behind is -x, right is -z.
  ExpectNear(Pos(camera), {3.5f, 1.8f, 2.7f});
  ExpectNear(camera->gameObject()->eulerAngles(), {360 - 6.5f, 45, 0}, 0.01f);
  StepFrames(30);
  ExpectNear(Pos(camera), {3.5f, 1.8f, 2.7f});  // the tween there holds it

  Config::TeleportData station;
  station.CameraPosition.Assign(std::vector<float>{10, 5, 10});
  station.CameraRotation.Assign(std::vector<float>{20, 180, 0});
  // Set away from the usual 1.5 so that the reset by the station view can be seen.
  camera->_initialHeight = 3;
  camera->ChangeViewToBusStation(true, &station);
  EXPECT_TRUE(camera->IsAutoMove);
  EXPECT_FLOAT_EQ(camera->_initialHeight, 1.5f);
  StepFrames(30);
  ExpectNear(Pos(camera), {10, 5, 10});
  ExpectNear(camera->gameObject()->eulerAngles(), {20, 180, 0}, 0.01f);
  camera->_initialAngle = 12;
  // Leaving needs no row: it gives control back to the follow step and derives the distance from
  // the pitch again, 12 giving 7.88.
  camera->ChangeViewToBusStation(false, nullptr);
  EXPECT_FALSE(camera->IsAutoMove);
  EXPECT_TRUE(camera->_isFollowTarget);
  EXPECT_NEAR(camera->InitialDistance, 7.88f, 0.005f);
}

TEST_F(ThirdCameraTest, TheBattleSwingEndsBehindTheTargetAtPitch35) {
  ThirdCamera* camera = Make();
  target_->SetLocalEulerAngles({0, 90, 0});
  // The swing's end yaw is 360 - the target's yaw within the current turn.
  camera->HorizontalAngle = 270;  // already there: nothing to swing
  camera->StartRoutine(camera->ChangeViewToBattle());
  Step();
  EXPECT_FLOAT_EQ(camera->HorizontalAngle, 270);
  EXPECT_FLOAT_EQ(camera->_initialAngle, 12);
  EXPECT_TRUE(camera->IsAutoMove);
  // 90 degrees in 0.45 s is 13.5 frames, so 20 frames are enough to finish. The yaw from before
  // the swing, 180, is kept as the recorded one.
  camera->HorizontalAngle = 180;  // 90 degrees off: 0.45 s
  camera->StartRoutine(camera->ChangeViewToBattle());
  StepFrames(20);
  EXPECT_FLOAT_EQ(camera->HorizontalAngle, 270);
  EXPECT_FLOAT_EQ(camera->_initialAngle, 35);
  // The distance follows the pitch on the usual curve: at 35 it is sqrt(85 / 1.522) + 1.5, about
  // 8.97.
  EXPECT_NEAR(camera->InitialDistance, camera->CoupledDistance(35), 1e-5f);
  EXPECT_FLOAT_EQ(camera->_horizontalAngleRecord, 180);
}

TEST_F(ThirdCameraTest, AShakeStaysWithinAThirdAndBloomGoesToTheCamerasVolume) {
  ThirdCamera* camera = Make();
  // The follow step is switched off because it would ease the camera away from (1, 1, 1) and hide
  // what the shake does.
  camera->_isFollowTarget = false;
  camera->gameObject()->SetLocalPosition({1, 1, 1});
  camera->StartRoutine(camera->ShakeCamera(0));
  Step();
  EXPECT_EQ(camera->gameObject()->localPosition(), (Vector3{1, 1, 1}));  // no time, no shake
  camera->StartRoutine(camera->ShakeCamera(0.5f));
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    Step();
    const float off = Vector3::Distance(camera->gameObject()->localPosition(), {1, 1, 1});
    // Measured from the starting point on each frame, so offsets that added up from frame to frame
    // would break the limit.
    EXPECT_LE(off, 1.0f / 3 + 1e-4f);
    moved = moved || off > 0;
  }
  EXPECT_TRUE(moved);
  // Over: the last offset stays (the follow step would ease it away).
  StepFrames(40);
  const float left = Vector3::Distance(camera->gameObject()->localPosition(), {1, 1, 1});
  EXPECT_GT(left, 1e-4f);
  EXPECT_LE(left, 1.0f / 3 + 1e-4f);

  camera->ChangeBloomIntensity(2);  // no volume: nothing happens
  auto* volume = camera->gameObject()->AddComponent<engine::PostProcessVolume>();
  volume->SetSharedProfile(engine::PostProcessProfile::FromJson("main", R"({"bloom": {"intensity": 1}})"));
  camera->ChangeBloomIntensity(4);
  EXPECT_EQ(volume->bloomIntensity(), 4.0f);
}

}  // namespace
}  // namespace actortest
