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
    Receive(Physics::kOnTriggerEnter, &ContactRecorder::OnTriggerEnter);
    Receive(Physics::kOnTriggerStay, &ContactRecorder::OnTriggerStay);
    Receive(Physics::kOnTriggerExit, &ContactRecorder::OnTriggerExit);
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

// The body a collider is carried by is found again after every change that
// can alter it: a body added or removed on the collider's object or an
// ancestor, the object or an ancestor moved to another parent, a copy made
// under another body.
TEST_F(PhysicsTest, TheCarryingBodyFollowsBodiesAndParentsAsTheyChange) {
  SceneObject* cart = At("cart", {});
  SceneObject* seat = SceneObject::Create("seat", cart);
  auto* collider = SceneObject::Create("rider", seat)->AddComponent<SphereCollider>();
  SceneObject* rider = collider->gameObject();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);

  auto* cartBody = cart->AddComponent<Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), cartBody);
  auto* ownBody = rider->AddComponent<Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), ownBody);
  DestroyImmediate(ownBody);
  EXPECT_EQ(collider->attachedRigidbody(), cartBody);

  // An ancestor of the collider's object moves under a new parent.
  SceneObject* boat = At("boat", {});
  auto* boatBody = boat->AddComponent<Rigidbody>();
  seat->SetParent(boat);
  EXPECT_EQ(collider->attachedRigidbody(), boatBody);
  rider->SetParent(nullptr);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  rider->SetParent(cart);
  EXPECT_EQ(collider->attachedRigidbody(), cartBody);

  // A copy placed under another body is carried by that one.
  SceneObject* copy = Instantiate(rider, boat);
  copy->SetLocalPosition({5, 0, 0});  // out of the ray below
  EXPECT_EQ(copy->GetComponent<SphereCollider>()->attachedRigidbody(), boatBody);
  EXPECT_EQ(collider->attachedRigidbody(), cartBody);

  // A body destroyed at the end of the frame is gone after it.
  Destroy(cartBody);
  runtime.Step(1.0 / 30);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider.get(), collider);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

// The contacts a trigger makes follow its body: a plain trigger under a
// body's object starts touching a volume once the body is added, and stops
// (exit) once the body is taken away.
TEST_F(TriggerContactTest, AChildTriggerMakesContactsWhileABodyAboveCarriesIt) {
  SceneObject* holder = At("holder", {0, 0, 0});
  auto* hand = SceneObject::Create("hand", holder)->AddComponent<SphereCollider>();
  hand->SetIsTrigger(true);
  hand->gameObject()->AddComponent<ContactRecorder>();
  EXPECT_EQ(Frame(), V{});
  auto* body = holder->AddComponent<Rigidbody>();
  EXPECT_EQ(Frame(), (V{"gate enter hand", "hand enter gate"}));
  DestroyImmediate(body);
  EXPECT_EQ(Frame(), (V{"gate exit hand", "hand exit gate"}));
}

}  // namespace
}  // namespace engine::test
