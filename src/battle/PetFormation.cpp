/*
 * Measures where each own pet stands relative to the controlled one and turns movement targets
 * into move and stop packets. Pets join through AddFormationPet, and ChangeControlPlace picks the
 * lead and measures the others from it. Update then works per pet and frame: a follower first gets
 * a target derived from the lead through the shared formationInfo, then a pending target is sent
 * if the interval has passed. Move only stores a target; hasSendMsg tells whether it went out, and
 * an interval without a newer one ends in StopMove.
 */
#include "battle/PetFormation.h"

#include <cmath>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "battle/BattleUnitKinds.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/PlayerPrefs.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/PbID.h"
#include "protocol/ids/BattleIds.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "world/WinJoyStick.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

void SetVector(Pb::Vector3* out, engine::Vector3 v) {
  out->set_x(v.x);
  out->set_y(v.y);
  out->set_z(v.z);
}

}  // namespace

// --- PetFormationInfo ---------------------------------------------------------------

PetFormationInfo::PetFormationInfo() {
  // The default of 0 leaves following off until the preference has been stored as 1.
  isOthersFollow = engine::PlayerPrefs::GetInt(WinJoyStick::FightPetControlKey(), 0) == 1;
}

// Accepts any number, so callers can pass nowControlStand while it is still -1 and get no pet.
Pet* PetFormationInfo::PetAt(int32_t place) const {
  if (place < 0 || place >= kPlaces) return nullptr;
  return formationPets[static_cast<size_t>(place)].get();
}

Pet* PetFormationInfo::GetMainControlPet() const { return PetAt(nowControlStand); }

void PetFormationInfo::Offset(int32_t from, int32_t place, engine::Vector3 origin) {
  const size_t c = static_cast<size_t>(from), s = static_cast<size_t>(place);
  engine::Vector3 v = formationPos[s] - origin;
  // Height is dropped: the formation is kept on the ground plane, in x and z.
  v.y = 0;
  const engine::Vector3 dir = formationDir[c];
  // The sign goes with the angle for Update to undo. Facing +x with a pet 2 behind gives v = (-2,
  // 0), distance -2 and angle 180; Update then gets phi = 180 - 180 - 0 = 0 and the offset -2 *
  // cos 0 = -2, behind again.
  distanceToControl[s] = dir.x > 0 ? -v.magnitude() : v.magnitude();
  angleToControl[s] = Qz::Tools::Vector2Angle({dir.x, dir.z}, {v.x, v.z});
}

void PetFormationInfo::AddFormationPet(Pet& pet) {
  const int32_t s = pet.standPlace;
  if (s < 0 || s >= kPlaces) return;
  const size_t i = static_cast<size_t>(s);
  formationPets[i] = engine::Ref<Pet>(&pet);
  formationPos[i] = pet.position();
  formationDir[i] = pet.forward();
  // Without a controlled place there is nothing to measure from; ChangeControlPlace fills in the
  // offsets of the pets that joined before it.
  if (nowControlStand == -1) return;
  // From where the controlled pet stands now (the origin without one).
  Pet* controlled = PetAt(nowControlStand);
  Offset(nowControlStand, s, controlled ? controlled->position() : engine::Vector3::zero());
}

void PetFormationInfo::ChangeControlPlace(int32_t place) {
  // The old halo must be reset before nowControlStand is overwritten, as that is the only record
  // of who was controlled.
  if (Pet* previous = PetAt(nowControlStand)) previous->ChangeGuangQuan(Pet::kHaloOwn);
  nowControlStand = place;
  Pet* controlled = PetAt(place);
  if (controlled) controlled->ChangeGuangQuan(Pet::kHaloControlled);
  // Guard: a place outside the six has no joining place to measure from.
  if (place < 0 || place >= kPlaces) return;
  // From the joining places.
  for (int32_t j = 0; j < kPlaces; ++j) {
    Pet* pet = PetAt(j);
    if (!pet || pet->standPlace == place) continue;
    Offset(place, j, formationPos[static_cast<size_t>(place)]);
  }
}

// Finds the place by unit id, or gives -1, which PetAt in turn answers with no pet.
int32_t PetFormationInfo::GetPetBattlePlace(int64_t unitId) const {
  for (int32_t place = 0; place < kPlaces; ++place)
    if (Pet* pet = PetAt(place); pet && pet->id == unitId) return place;
  return -1;
}

// --- PetFormationMoveControl --------------------------------------------------------

PetFormationMoveControl* PetFormationMoveControl::Controlled() {
  Pet* pet = formationInfo ? formationInfo->GetMainControlPet() : nullptr;
  return pet ? pet->petMoveControl.get() : nullptr;
}

Character* PetFormationMoveControl::SteeredCharacter() { return ch.get(); }

void PetFormationMoveControl::Start() {
  if (!ch) ch = engine::Ref<Pet>(gameObject()->GetComponent<Pet>());
}

bool PetFormationMoveControl::IsControlled() const {
  return formationInfo && ch && formationInfo->nowControlStand == ch->standPlace;
}

// Takes a target without sending it. False means that the pet is blocked or in a special move and
// that its earlier target stands.
bool PetFormationMoveControl::Move(engine::Vector3 target) {
  Pet* pet = ch.get();
  if (!pet || !pet->CanMove() || (pet->chMoveManager && pet->chMoveManager->IsSpecialMoving())) return false;
  pet->SetnextPos(target);
  // Marks the target as unsent, so that Update sends a move after the interval instead of a stop.
  hasSendMsg = false;
  isMoving = true;
  return true;
}

void PetFormationMoveControl::StopMove() {
  Pet* pet = ch.get();
  // A pet that cannot move returns with isMoving still set, so Update tries the stop again on
  // later frames.
  if (!pet || !pet->CanMove()) return;
  // The controlled pet stops where it stands. A follower keeps its last target, and its stop
  // packet carries that place as the position.
  if (IsControlled()) pet->SetnextPos(pet->position());
  isMoving = false;
  auto client = ClientNetManager::Singleton().GetClient(ClientType::Battle);
  if (!client) return;
  stop_.Clear();
  stop_.set_id(pet->id);
  stop_.set_speed(pet->Speed());
  SetVector(stop_.mutable_pos(), pet->nextPos());
  SetVector(stop_.mutable_dir(), pet->forward());
  client->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleUnitStop, stop_));
}

void PetFormationMoveControl::ChangeMainPlace() {
  if (!formationInfo || !ch) return;
  if (ch->standPlace != formationInfo->nowControlStand) formationInfo->ChangeControlPlace(ch->standPlace);
}

// Hands control to the living pet on the lowest place when called on the controlled pet. With none
// alive, control stays where it is.
void PetFormationMoveControl::CheckChangeMainPlace() {
  if (!IsControlled()) return;
  for (int32_t place = 0; place < PetFormationInfo::kPlaces; ++place) {
    Pet* pet = formationInfo->PetAt(place);
    if (pet && !pet->IsDead) {
      formationInfo->ChangeControlPlace(place);
      return;
    }
  }
}

void PetFormationMoveControl::Update() {
  Pet* pet = ch.get();
  WinJoyStick* joystick = WinJoyStick::Instance.get();
  if (!pet || !joystick) return;
  const bool held = joystick->onControl;
  // A new press clears the wait left from the previous send, so the first target goes out in the
  // frame that sees it: any time from 0 on is later than -1 + 0.2.
  if (!onControl && held) lastSendMoveTime = -1;
  onControl = held;

  PetFormationInfo* formation = formationInfo.get();
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  FirstControl* control = me ? me->m_ftControl.get() : nullptr;
  // Followers get a fresh target on every frame of a joystick move, before the send check below,
  // so it can go out in the same frame.
  if (pet->CanMove() && formation && !IsControlled() && control &&
      control->NowMoveType == FirstControl::MoveType::JoyStickMove && formation->isOthersFollow) {
    if (Pet* lead = formation->GetMainControlPet()) {
      const size_t c = static_cast<size_t>(formation->nowControlStand);
      const size_t s = static_cast<size_t>(pet->standPlace);
      const engine::Vector3 leadDir = lead->forward();
      // How far the lead has turned from its joining direction; taking it into phi turns the whole
      // formation with the lead.
      const float theta = Qz::Tools::Vector2Angle({formation->formationDir[c].x, formation->formationDir[c].z},
                                                  {leadDir.x, leadDir.z});
      const float d = formation->distanceToControl[s];
      const float phi = (180.0f - formation->angleToControl[s] - theta) * kDegToRad;
      // Measured from where the lead is going, not from where it is, so that followers do not
      // trail behind by the lead's remaining way.
      pet->SetnextPos(lead->nextPos() + engine::Vector3{d * std::cos(phi), 0, d * std::sin(phi)});
      hasSendMsg = false;
      isMoving = true;
      if (pet->moveAI && !pet->moveAI->enabled()) pet->moveAI->SetEnabled(true);
    }
  }

  if (!isMoving) return;
  const double now = engine::Time::time();
  // After a send at 10.0 nothing goes out up to 10.2. If a target came at 10.1, the next frame
  // sends it; if none came, hasSendMsg is still set and that frame stops the pet.
  if (now <= lastSendMoveTime + kSendInterval) return;
  if (hasSendMsg) {
    StopMove();
    return;
  }
  SendMove();
}

void PetFormationMoveControl::SendMove() {
  Pet* pet = ch.get();
  auto client = ClientNetManager::Singleton().GetClient(ClientType::Battle);
  // Without a connection hasSendMsg and the send time stay as they were, so Update tries again on
  // the next frame.
  if (!pet || !client) return;
  move_.Clear();
  move_.set_id(pet->id);
  move_.set_speed(pet->Speed());
  SetVector(move_.mutable_nextpos(), pet->nextPos());
  client->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleUnitMove, move_));
  hasSendMsg = true;
  lastSendMoveTime = engine::Time::time();
  Qz::Logger::LogFormat("{0} SendMove", pet->config ? pet->config->pet_name : pet->uni_name);
}
