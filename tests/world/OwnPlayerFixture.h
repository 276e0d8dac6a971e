#pragma once
// A logged-in own player standing at the origin of the world map, on a flat
// navigation mesh with a floor under it, its movement controller started and
// the fake map server's received packets cleared.

#include <gtest/gtest.h>

#include "actors/ActorWorld.h"
#include "actors/FirstControl.h"
#include "engine/assets/AssetBundle.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "protocol/ids/MapIds.h"
#include "qz/Tools.h"
#include "world/MapFixture.h"
#include "fixtures/gameserver/NetRest.h"

namespace maptest {

using engine::Vector3;
using fixtures::MapScript;

class OwnPlayerFixture : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    AddRoleBodies();
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
    InstallFlatNavMesh();
    // A floor under the mesh for the stick's ground rays.
    auto* floor = engine::SceneObject::Create("floor");
    floor->SetLayer(Qz::Tools::Layers().Ground);
    floor->SetPosition({(minX_ + maxX_) / 2, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({maxX_ - minX_, 1, 2 * halfZ_});
    Pb::Map_RoleCreate create;
    *create.add_roles() = MapScript::Role(kRoleId, 0, 0);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
    ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));
    me_ = CharacterManager::Singleton().myCharacter.get();
    control_ = me_->m_ftControl.get();
    ASSERT_NE(control_, nullptr);
    Step();  // the controller starts and makes the follow camera
    ASSERT_NE(FirstControl::thirdCamera.get(), nullptr);
    server_->ClearReceived();
  }
  void TearDown() override {
    // Loads still under way (a rider's clips) end while their bundles are open.
    StepFrames(5);
    for (int i = 0; i < 200 && engine::AssetBundle::PendingOperations() > 0; ++i) Step();
    engine::NavMesh::SetActive(nullptr);
    JoyStickFollow::cancelFollowInTaskPanel = nullptr;
    MapFixture::TearDown();
  }
  // The mesh and the floor span x in [minX_, maxX_] and z in [-halfZ_, halfZ_].
  void InstallFlatNavMesh() {
    engine::NavBuildInput input;
    input.vertices = {{minX_, 0, -halfZ_}, {maxX_, 0, -halfZ_}, {maxX_, 0, halfZ_}, {minX_, 0, halfZ_}};
    input.triangles = {0, 2, 1, 0, 3, 2};
    input.triangleTags = {0, 0};
    std::string error;
    auto bytes = engine::NavMeshBuilder::Build(input, &error);
    ASSERT_TRUE(bytes) << error;
    engine::NavMesh::SetActive(engine::NavMesh::Load(*bytes, "flat"));
  }
  std::vector<Pb::Map_UnitMove> Moves() const {
    return server_->ReceivedAs<Pb::Map_UnitMove>(ClientType::Map, PbID::Message::MapRoleMove);
  }
  std::vector<Pb::Map_UnitStop> Stops() const {
    return server_->ReceivedAs<Pb::Map_UnitStop>(ClientType::Map, PbID::Message::MapRoleStop);
  }
  // Waits until the loopback peer has read what went out (no frame passes).
  void Settle() { ASSERT_TRUE(fixtures::WaitForNetRest()); }
  // `frames` frames with the stick held up.
  void Hold(int frames, Vector3 stick = {0, 0, 1}) {
    for (int i = 0; i < frames; ++i) {
      Scene()->OnUnitMoveControl(stick);
      Step();
    }
  }

  float minX_ = -20, maxX_ = 20, halfZ_ = 20;
  Player* me_ = nullptr;
  FirstControl* control_ = nullptr;
};

}  // namespace maptest
