// Trigger contacts: enter, stay and exit calls between trigger colliders and
// bodies, stepped once a frame.

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

std::vector<std::string>* g_heard = nullptr;

// Records the contact calls its object gets, as "enter player" etc.
class ContactRecorder : public Component {
 public:
  ContactRecorder() {
    Receive("OnTriggerEnter", &ContactRecorder::OnTriggerEnter);
    Receive("OnTriggerStay", &ContactRecorder::OnTriggerStay);
    Receive("OnTriggerExit", &ContactRecorder::OnTriggerExit);
  }
  void OnTriggerEnter(Collider* other) {
    Note("enter", other);
    if (destroyOnEnter) DestroyImmediate(destroyOnEnter.get());
  }
  void OnTriggerStay(Collider* other) { Note("stay", other); }
  void OnTriggerExit(Collider* other) { Note("exit", other); }
  Ref<Object> destroyOnEnter;

 private:
  void Note(const char* what, Collider* other) {
    g_heard->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
  }
};

class TriggerContactTest : public PhysicsTest {
 protected:
  TriggerContactTest() {
    g_heard = &heard;
    // A map volume: a solid capsule, and the player: a trigger capsule on a
    // kinematic body.
    gate = At("gate", {0, 0, 0})->AddComponent<CapsuleCollider>();
    gate->SetRadius(1.2f);
    gate->SetHeight(10);
    gate->gameObject()->AddComponent<ContactRecorder>();
    player = At("player", {10, 0, 0});
    auto* body = player->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    capsule->SetCenter({0, 1, 0});
    player->AddComponent<ContactRecorder>();
  }
  ~TriggerContactTest() override { g_heard = nullptr; }
  std::vector<std::string> Frame() {
    heard.clear();
    runtime.Step(1.0 / 30);
    return heard;
  }

  using V = std::vector<std::string>;
  std::vector<std::string> heard;
  CapsuleCollider* gate = nullptr;
  SceneObject* player = nullptr;
};

TEST_F(TriggerContactTest, BothSidesHearEnterThenStayEachFrameThenExit) {
  EXPECT_EQ(Frame(), V{});
  player->SetPosition({1.5f, 0, 0});
  EXPECT_EQ(Frame(), (V{"gate enter player", "player enter gate"}));
  EXPECT_EQ(Frame(), (V{"gate stay player", "player stay gate"}));
  player->SetPosition({1.6f, 0, 0});  // reach: 1.2 + 0.5
  EXPECT_EQ(Frame(), (V{"gate stay player", "player stay gate"}));
  player->SetPosition({5, 0, 0});
  EXPECT_EQ(Frame(), (V{"gate exit player", "player exit gate"}));
  EXPECT_EQ(Frame(), V{});
}

// Volumes listed against their order along x: the player meets only the one
// it stands in, and the calls keep the listing order (the player first).
TEST_F(TriggerContactTest, ARowOfVolumesMeetsOnlyTheNearOneInListingOrder) {
  for (int i = 9; i >= 0; --i) {
    const std::string name = "v" + std::to_string(i);
    auto* volume = At(name.c_str(), {10.0f * i + 20, 0, 0})->AddComponent<CapsuleCollider>();
    volume->SetRadius(1.2f);
    volume->SetHeight(10);
    volume->gameObject()->AddComponent<ContactRecorder>();
  }
  player->SetPosition({60.5f, 0, 0});
  EXPECT_EQ(Frame(), (V{"player enter v4", "v4 enter player"}));
  player->SetPosition({19.5f, 0, 0});
  EXPECT_EQ(Frame(), (V{"player enter v0", "v0 enter player", "player exit v4", "v4 exit player"}));
}

TEST_F(TriggerContactTest, NoContactsWithoutATriggerOrABodyOrAcrossIgnoredLayers) {
  // Two plain triggers without bodies: nothing.
  auto* zone = At("zone", {20, 0, 0})->AddComponent<SphereCollider>();
  zone->SetIsTrigger(true);
  zone->gameObject()->AddComponent<ContactRecorder>();
  auto* marker = At("marker", {20, 0, 0})->AddComponent<BoxCollider>();
  marker->SetIsTrigger(true);
  EXPECT_EQ(Frame(), V{});

  // Solid against the body's solid collider: nothing either.
  player->GetComponent<CapsuleCollider>()->SetIsTrigger(false);
  player->SetPosition({0, 0, 0});
  EXPECT_EQ(Frame(), V{});

  player->GetComponent<CapsuleCollider>()->SetIsTrigger(true);
  player->SetLayer(9);
  Physics::IgnoreLayerCollision(0, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
  EXPECT_EQ(Frame(), V{});
  Physics::IgnoreLayerCollision(9, 0, false);
  EXPECT_EQ(Frame(), (V{"gate enter player", "player enter gate"}));
}

TEST_F(TriggerContactTest, AControllerMakesContactsAndAVanishedColliderIsDroppedWithoutExit) {
  auto* mover = At("mover", {0, 0, 0})->AddComponent<CharacterController>();
  mover->gameObject()->AddComponent<ContactRecorder>();
  gate->SetIsTrigger(true);
  EXPECT_EQ(Frame(), (V{"gate enter mover", "mover enter gate"}));
  mover->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), V{});
  mover->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), (V{"gate enter mover", "mover enter gate"}));
  DestroyImmediate(mover->gameObject());
  EXPECT_EQ(Frame(), V{});
}

TEST_F(TriggerContactTest, AHandlerDestroyingTheOtherSideStopsItsCalls) {
  player->SetPosition({0, 0, 0});
  gate->GetComponent<ContactRecorder>()->destroyOnEnter = Ref<Object>(player);
  EXPECT_EQ(Frame(), V{"gate enter player"});
  EXPECT_EQ(Frame(), V{});
}

}  // namespace
}  // namespace engine::test
