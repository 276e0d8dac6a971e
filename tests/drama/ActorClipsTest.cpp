/*
 * Drives the drama clips and components that act on the player's own character, on a client logged
 * in to a map. SetUp waits until that character has a body; a test then either asks for a drama
 * and sees whether walking stops, or runs a clip or component and checks the character's
 * visibility, place and copies. Where something is torn down, engine::Destroy is followed by one
 * Step before the results are read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ClipFixture.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "drama/DramaActorClips.h"
#include "fixtures/gameserver/MapScript.h"
#include "protocol/ids/MapIds.h"
#include "world/MapGround.h"

namespace dramatest {
namespace {

using engine::SceneObject;

class ActorClipsTest : public ClipFixture {
 protected:
  void SetUp() override {
    ClipFixture::SetUp();
    if (HasFatalFailure()) return;
    AddRoleBodies();
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(maptest::kWorldMap));
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(maptest::kRoleId, 0, 0);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
    // The wait covers both the character and its body, since a test that starts on a bodiless
    // character could fail for the wrong reason.
    ASSERT_TRUE(Pump([] { return Me() && Me()->mainBody; }));
  }
  static Player* Me() { return CharacterManager::Singleton().myCharacter.get(); }
  // Whether `request` stops the own player walking by the stick.
  static bool StoppedBy(const std::function<void()>& request) {
    FirstControl* control = Me()->m_ftControl.get();
    // Walking is started anew and checked on each call, because the result is also true for a
    // character that never moved.
    control->Move({0, 0, 1});
    EXPECT_TRUE(control->isMoving());
    request();
    return !control->isMoving();
  }
};

TEST_F(ActorClipsTest, OnlyTheFerryDramaLeavesThePlayerMoving) {
  ExpectError("剧情 999 未在配置中找到");
  EXPECT_FALSE(StoppedBy([] { DramaManager::PlayMyDrama(27); }));
  // Drama 27 must be playing here, so that the request for 106 meets a running drama.
  ASSERT_TRUE(DramaManager::MyDrama());
  EXPECT_TRUE(StoppedBy([] { DramaManager::PlayMyDrama(106); }));  // refused: the own drama plays
  EXPECT_TRUE(StoppedBy([] { DramaManager::PlayMyDrama(999); }));  // no row
}

TEST_F(ActorClipsTest, AMoveClipHidesThePlayerAndPlacesItStillHiddenWhenTheDramaGoes) {
  auto* director = Director({{Clip(0, 1, "DramaMove", {{"autoDisabele", "true"}, {"pos", "[6,0,7]"}})}}, 2);
  director->Play();
  EXPECT_FALSE(Me()->gameObject()->activeSelf());
  engine::Destroy(director->gameObject());
  Step();
  // Showing the player again is left to the drama (a transport does it).
  EXPECT_FALSE(Me()->gameObject()->activeSelf());
  // The stored text "[6,0,7]" arrives as x 6 and z 7; the height is not checked.
  EXPECT_NEAR(Me()->gameObject()->position().x, 6, 1e-4);
  EXPECT_NEAR(Me()->gameObject()->position().z, 7, 1e-4);
}

TEST_F(ActorClipsTest, AShowPlayerClipMakesACopyAtEveryPlayAndItsExitRemovesTheLatest) {
  SceneObject* stage = SceneObject::Create("Stage");
  auto* director =
      Director({{Clip(0, 1, "DramaShowPlayer", {{"aniname", "stand"}}, {{"parentObj", "stage"}})}}, 2);
  director->SetReferenceValue("stage", stage);
  director->Play();
  auto* clip = Real<DramaShowPlayer>(director, 0, 0);
  ASSERT_TRUE(clip->copy());
  EXPECT_EQ(clip->copy()->parent(), stage);
  // Kept before the second notice, after which copy() stands for the later copy.
  SceneObject* first = clip->copy();
  // A second play notice without an exit makes a second copy.
  clip->OnBehaviourPlay(director->GetClipPlayable(0, 0), Frame(engine::PlayState::Playing));
  Step();
  EXPECT_EQ(stage->childCount(), 2);
  // Runs past the clip's end at 1 but not to the timeline's end at 2, so the removal comes from
  // the exit.
  StepFrames(40);
  ASSERT_EQ(stage->childCount(), 1);
  EXPECT_EQ(stage->GetChild(0), first);
}

TEST_F(ActorClipsTest, ATransportLeavesThePlayerOnTheGroundAtItsEndVisibleAgain) {
  SceneObject* seat = SceneObject::Create("Seat");
  SceneObject* boat = SceneObject::Create("Boat");
  // Inactive while the component is added and filled, so that it starts at SetActive(true) with
  // its seat and end position already set.
  boat->SetActive(false);
  auto* transport = boat->AddComponent<DramaTransport>();
  transport->seat = engine::Ref<SceneObject>(seat);
  transport->playerEndPos = {4, 50, 3};
  boat->SetActive(true);
  EXPECT_FALSE(Me()->gameObject()->activeSelf());
  ASSERT_TRUE(transport->copy());
  EXPECT_EQ(transport->copy()->parent(), seat);
  engine::Destroy(boat);
  Step();
  EXPECT_TRUE(Me()->gameObject()->activeSelf());
  const engine::Vector3 at = Me()->gameObject()->position();
  EXPECT_NEAR(at.x, 4, 1e-4);
  EXPECT_NEAR(at.z, 3, 1e-4);
  // The end position decides x and z; its height of 50 gives way to the ground height found at
  // that point.
  EXPECT_NEAR(at.y, MapGround::GetGroundPos({4, 50, 3}, false), 1e-3);
  EXPECT_EQ(seat->childCount(), 0);
}

}  // namespace
}  // namespace dramatest
