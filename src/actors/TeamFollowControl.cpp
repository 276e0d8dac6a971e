#include "actors/TeamFollowControl.h"

#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/Player.h"
#include "engine/core/Time.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/NetPacket.h"
#include "protocol/ids/SocialIds.h"

namespace {

float Horizontal(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

void SendTeamCancelFollow() {
  if (auto client = ClientNetManager::Singleton().GetClient(ClientType::Game))
    client->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::TeamCancelFollow, nullptr));
}

}  // namespace

void TeamFollowControl::Init(Player* teamCaptain, int32_t place) {
  captain = engine::Ref<Player>(teamCaptain);
  teamPlace = place;
}

void TeamFollowControl::Start() { owner = engine::Ref<Player>(GetComponent<Player>()); }

void TeamFollowControl::Update() {
  const float now = static_cast<float>(engine::Time::time());
  if (now - lastMoveTime < 0.1f) return;
  Player* lead = captain.get();
  if (!lead) {
    engine::Destroy(this);
    return;
  }
  Player* me = owner.get();
  if (!me) return;
  const engine::Vector3 v = lead->position() - me->position();
  const float spacing = diatance * static_cast<float>(teamPlace);
  if (v.magnitude() < spacing || !me->CanMove() || me->IsTransfering) return;
  engine::Vector3 G = lead->position() - v.normalized() * spacing;
  G.y = ActorWorld::Get().GetGroundPos(G, false);
  if (Horizontal(me->position(), G) > kFallBehind) {
    // Hopelessly behind: the own player asks to leave the follow mode. The
    // target and lastMoveTime stay, so the ask goes out again at every
    // update until the answer ends the follow mode and this component.
    if (Model::User::Me && Model::User::Me->ID == me->id) SendTeamCancelFollow();
    return;
  }
  if (Horizontal(me->nextPos(), G) > 0.1f) {
    me->SetnextPos(G);
    lastMoveTime = now;
  }
}
