// Collection points: the hand over the nearest point, dismounting, the bar,
// the gathered-item request, cancelling, refreshing and placing.

#include <gtest/gtest.h>

#include "MapObjectsFixture.h"
#include "actors/ThirdCamera.h"
#include "engine/ui/RectTransform.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "ui/windows/WindowManager.h"
#include "world/Collection.h"
#include "world/WinChestProcess.h"

namespace maptest {
namespace {

using engine::Vector3;

// Plays gathering points through whole gathers: points are placed from config rows, the player is
// moved or mounted, time is stepped, and the hand window, the bar and the requests that reached
// the server are compared with the expected moments. The points share two statics, the
// mapCollections registry and the isPause flag, which TearDown resets because they outlive a test.
// An undisturbed gather runs as a 0.2 s lead, the bar for the row's seconds, then one more second
// before the request. The step lengths below are chosen to fall just before or after those
// moments.
class CollectionTest : public MapObjectsFixture {
 protected:
  void SetUp() override {
    MapObjectsFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    ASSERT_NE(FirstControl::thirdCamera.get(), nullptr);
    HoldCamera();
  }
  void TearDown() override {
    Collection::mapCollections.clear();
    // A test that stops in the middle of a gather leaves the pause set, and under it the next
    // test's points would offer no hand.
    Collection::isPause = false;
    MapObjectsFixture::TearDown();
  }
  // Each entry of `places` becomes one region entry, picked later by index. With `refresh` 1 the
  // point returns after `cooldown` seconds; with 0 it is destroyed after one gather.
  static Config::Ptr<Config::CollectionData> Row(int32_t id, std::vector<Vector3> places, int32_t seconds,
                                                 int32_t refresh = 1, int32_t cooldown = 60) {
    auto row = std::make_shared<Config::CollectionData>();
    row->collection_id = id;
    row->action_id = "collection";
    row->collection_model = "caoyao";
    std::vector<Config::Array<float>> region;
    for (Vector3 p : places) region.push_back(Config::Array<float>{p.x, p.y, p.z});
    row->region = Config::Array<Config::Array<float>>(region);
    row->collection_time = seconds;
    row->time = cooldown;
    row->collection_scale = {1, 1, 1};
    row->refuerbish = refresh;
    row->describing = "gathering";
    return row;
  }
  // A point of `row` at region entry `index`, its model and effect loaded.
  Collection* Place(const Config::Ptr<Config::CollectionData>& row, int32_t index) {
    Collection* point = Collection::CreateCollection(row, index);
    // The model and the effect arrive some frames after creation. A non-fatal check is used
    // because ASSERT macros cannot stand in a function that returns a value.
    EXPECT_TRUE(Pump([&] { return point->CollectionFxNormal && point->CollectionOpen; }));
    return point;
  }
  WinEnterCollection* Hand() { return WindowManager::Instance()->GetWindow<WinEnterCollection>(); }
  // Null means either that the UI root is absent or that no bar stands under it.
  WinChestProcess* Bar() {
    engine::SceneObject* normal = WindowManager::Instance()->NormalUI.get();
    return normal ? normal->GetComponentInChildren<WinChestProcess>() : nullptr;
  }
};

TEST_F(CollectionTest, OneHandStandsOverTheNearerPointAndMovesWithinOneCheck) {
  auto row = Row(501, {{1.5f, 0, 2}, {-1.5f, 0, 2}}, 2);
  Collection* right = Place(row, 0);
  Collection* left = Place(row, 1);
  // From here the right point is about 1.41 units away and the left one about 2.24, so the right
  // one must win.
  me_->SetPositionNow({0.5f, 0, 1});
  ASSERT_TRUE(Pump([&] { return Hand() && Hand()->Target() == right; }));
  StepFrames(5);
  EXPECT_EQ(Hand()->Target(), right);
  engine::SceneObject* group = Hand()->gameObject()->Find("templete");
  EXPECT_TRUE(group->activeSelf());
  engine::Vector2 over;
  // The expected place is computed from the point's world position with a canvas offset of {50,
  // 70}; only x is compared.
  ASSERT_TRUE(WinEnterButton::CanvasPointOver(right->gameObject()->position(), {50, 70}, &over));
  EXPECT_NEAR(group->GetComponent<engine::RectTransform>()->anchoredPosition().x, over.x, 1e-3f);

  // Now the left point is about 0.71 away and the right one about 2.55; both stay in range, so the
  // hand has to change target without closing.
  me_->SetPositionNow({-1, 0, 1.5f});
  StepFrames(5);  // one check
  ASSERT_NE(Hand(), nullptr);
  EXPECT_EQ(Hand()->Target(), left);
  // Counting the windows shows that the one hand moved and no second was opened beside it.
  EXPECT_EQ(WindowManager::Instance()->SceneUI->GetComponentsInChildren<WinEnterCollection>().size(), 1u);

  // The class's hide flag hides the hand and keeps the window.
  WinEnterCollection::ishide = true;
  Step();
  EXPECT_FALSE(group->activeSelf());
  EXPECT_NE(Hand(), nullptr);
  WinEnterCollection::ishide = false;
  Step();
  EXPECT_TRUE(group->activeSelf());

  // Out of both ranges the window closes and its object is destroyed; back
  // in range the hand is a new window.
  const engine::Ref<engine::SceneObject> closed(Hand()->gameObject());
  // Both points are now about 8.1 units away.
  me_->SetPositionNow({0, 0, -6});
  ASSERT_TRUE(Pump([&] { return Hand() == nullptr; }, 30));
  Step();
  EXPECT_FALSE(closed);
  me_->SetPositionNow({0.5f, 0, 1});
  ASSERT_TRUE(Pump([&] { return Hand() && Hand()->Target() == right; }));
  // The reference still names the first window's object, so it stays empty although a hand is
  // shown again.
  EXPECT_FALSE(closed);
  EXPECT_EQ(WindowManager::Instance()->SceneUI->GetComponentsInChildren<WinEnterCollection>().size(), 1u);
}

TEST_F(CollectionTest, TheRequestGoesOneSecondAfterTheBarIsFull) {
  struct Case {
    int32_t seconds;
    double silentUntil, sentBy;
  };
  // With the 0.2 s lead, a gather of 0 s sends at about 1.2 s and one of 2 s at about 3.2 s; each
  // pair of limits brackets that moment by 0.1 s.
  const Case cases[] = {{0, 1.1, 1.3}, {2, 3.1, 3.3}};
  int32_t id = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    server_->ClearReceived();
    // Every case has its own id, 601 and then 602, so the request can be matched to its point.
    // Refresh 0 removes the point after its gather and keeps it out of the next case.
    Collection* point = Place(Row(++id, {{0, 0, 1}}, c.seconds, 0), 0);
    me_->SetPositionNow({0, 0, 0});
    point->OnCollection();
    StepSeconds(0.3);
    if (c.seconds > 0) {
      ASSERT_NE(Bar(), nullptr);
      EXPECT_TRUE(Collection::isPause);
    }
    // The 0.3 s already stepped is taken off, because the limits count from OnCollection.
    StepSeconds(c.silentUntil - 0.3);
    Settle();
    EXPECT_TRUE(Gathers().empty());
    StepSeconds(c.sentBy - c.silentUntil);
    ASSERT_TRUE(Pump([&] { return !Gathers().empty(); }, 3));
    EXPECT_EQ(Gathers()[0].itemid(), id);
    EXPECT_EQ(Gathers()[0].count(), 1);
    EXPECT_FALSE(Collection::isPause);
    EXPECT_EQ(Bar(), nullptr);
  }
}

TEST_F(CollectionTest, MountedGatheringWaitsForTheDismountAndThenStartsAfterAFifthOfASecond) {
  Collection* point = Place(Row(701, {{0, 0, 1}}, 2), 0);
  me_->Horse = kLandMount;
  ASSERT_TRUE(me_->RideOn());
  // Riding begins before the mount's model is there, so both are awaited before the gather starts.
  ASSERT_TRUE(Pump([&] { return me_->IsRideMount() && me_->m_RideMount->MainObj.get() != nullptr; }));
  point->OnCollection();
  ASSERT_TRUE(Pump([&] { return me_->RideOffComplate(); }));
  EXPECT_EQ(Bar(), nullptr);
  // 0.2 s of the dismount wait, then the gathering's own 0.2 s.
  StepSeconds(0.3);
  // A gather on foot would show its bar after 0.2 s. None at 0.3 s and one at 0.5 s proves that
  // the two waits add up to 0.4 s.
  EXPECT_EQ(Bar(), nullptr);
  StepSeconds(0.2);
  EXPECT_NE(Bar(), nullptr);
}

TEST_F(CollectionTest, TheStickDuringTheBarCancelsWithoutARequest) {
  Collection* point = Place(Row(801, {{0, 0, 1}}, 2), 0);
  point->OnCollection();
  StepSeconds(0.5);
  ASSERT_NE(Bar(), nullptr);
  for (int i = 0; i < 2; ++i) {
    Scene()->OnUnitMoveControl({0, 0, 1});
    Step();
  }
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_TRUE(point->isCanCollection);
  EXPECT_FALSE(Collection::isPause);
  // Without the cancel the request would go about 3.2 s after the start; this step ends beyond 3.5
  // s.
  StepSeconds(3);
  Settle();
  EXPECT_TRUE(Gathers().empty());
}

TEST_F(CollectionTest, APointDestroyedMidGatherKeepsThePauseUntilTheNextStop) {
  // Destroyed while its bar runs, or in the second between the full bar and
  // the request: the shared pause stays until a stop (here the joystick)
  // clears it, and only then does another point offer its hand.
  struct Case {
    const char* name;
    int32_t seconds;
    bool barShown;
  };
  const Case cases[] = {{"during the bar", 2, true}, {"before the request", 0, false}};
  int32_t id = 850;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->ClearReceived();
    Collection* point = Place(Row(++id, {{0, 0, 1}}, c.seconds), 0);
    Collection* other = Place(Row(++id, {{0, 0, -1}}, 2), 0);
    me_->SetPositionNow({0, 0, 0});
    point->OnCollection();
    // Half a second lands inside the two-second bar, and for the zero-second row between the
    // lead's end at 0.2 s and the request at 1.2 s.
    StepSeconds(0.5);
    ASSERT_TRUE(Collection::isPause);
    ASSERT_EQ(Bar() != nullptr, c.barShown);
    point->DestroyCollection();
    // Ten frames are two proximity checks. The other point is one unit from the player, so only
    // the pause can hold its hand back.
    StepFrames(10);
    EXPECT_TRUE(Collection::isPause);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(Hand(), nullptr);
    Messenger::Broadcast(GlobalEvent_Type::控制移动_开始);
    EXPECT_FALSE(Collection::isPause);
    ASSERT_TRUE(Pump([&] { return Hand() && Hand()->Target() == other; }, 30));
    StepSeconds(2);
    Settle();
    EXPECT_TRUE(Gathers().empty());
    // The second point has to go too, or its hand would still be offered when the next case
    // starts.
    other->DestroyCollection();
    ASSERT_TRUE(Pump([&] { return Hand() == nullptr; }, 30));
  }
}

TEST_F(CollectionTest, RefreshingPointsComeBackAfterTheirCooldownOthersAreGone) {
  Collection* refreshing = Place(Row(901, {{0, 0, 1}}, 0, 1, 60), 0);
  refreshing->OnCollection();
  StepSeconds(1.3);
  ASSERT_FALSE(refreshing->isCanCollection);
  EXPECT_FALSE(refreshing->CollectionOpen->activeSelf());
  // This reaches 59.3 s after the start, short of the 60 s cooldown. The next step reaches 61.3 s,
  // just past the 1.2 s gather plus 60 s.
  StepSeconds(58);
  EXPECT_FALSE(refreshing->isCanCollection);
  StepSeconds(2);
  EXPECT_TRUE(refreshing->isCanCollection);
  EXPECT_TRUE(refreshing->CollectionOpen->activeSelf());

  auto once = Row(902, {{0, 0, 1}}, 0, 0);
  Collection::CreateCollectionsUpTo(once, 1);
  ASSERT_EQ(Collection::mapCollections[902].size(), 1u);
  // A reference is kept because the point destroys itself and a plain pointer could not be tested
  // afterwards.
  engine::Ref<Collection> used = Collection::mapCollections[902][0];
  ASSERT_TRUE(Pump([&] { return used->CollectionFxNormal.get() != nullptr; }));
  used->OnCollection();
  StepSeconds(1.4);
  EXPECT_FALSE(used);
  // The key itself must be gone, not just its list emptied; count is used because operator[] would
  // insert the key again.
  EXPECT_EQ(Collection::mapCollections.count(902), 0u);
}

TEST_F(CollectionTest, HeightZeroStandsOnTheGroundAnyOtherHeightIsKept) {
  auto* step = engine::SceneObject::Create("step");
  step->SetLayer(Qz::Tools::Layers().Ground);
  step->SetPosition({10, 1, 10});
  // The box is 2 high and centred at y 1, so its top is at 2. Height 0 resolves to that top, while
  // height 5 stays 5 although the same box lies below.
  step->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 4});
  Step();
  auto row = Row(1001, {{10, 0, 10}, {10, 5, 10}}, 1);
  EXPECT_NEAR(Collection::CreateCollection(row, 0)->collection_pos.y, 2, 1e-3f);
  EXPECT_NEAR(Collection::CreateCollection(row, 1)->gameObject()->position().y, 5, 1e-6f);
}

}  // namespace
}  // namespace maptest
