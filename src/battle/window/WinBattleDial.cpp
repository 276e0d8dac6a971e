// The battle window's pet-head dial: the controlled pet's head in the
// centre, the formation's other pets on a quarter ring (head N at N x 22.5
// degrees), and a drag that turns the pointer and, on release, swaps the
// centre with the nearest usable ring head and hands control to its pet.
#include <algorithm>
#include <cmath>

#include "battle/BattleUnitKinds.h"
#include "battle/PetFormation.h"
#include "battle/window/WinBattle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// A null node gives a null image, so callers can chain this with PetHeadNode and test just the
// final result.
engine::Image* ImageOf(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

}  // namespace

SceneObject* WinBattle::PetHeadNode(int32_t head) const {
  if (head == kCentreHead) return Offset("pethead/headicon/iconmask/icon");
  if (head < 0 || head >= kRingHeads) return nullptr;
  return Offset("pethead/geer/petlist/pet" + std::to_string(head) + "/icon");
}

// A pet without an item row leaves the head's sprite as it was.
void WinBattle::ShowPetIcon(SceneObject* head, const FightCharacter& pet) {
  if (auto row = Config::PropData::GetItem(pet.uni_id)) LoadSprite("prop_icon", row->prop_icon, ImageOf(head));
}

void WinBattle::InitPetHead() {
  PetFormationInfo* formation = PetFormationMoveControl::formationInfo.get();
  if (!formation) return;
  // The map is rebuilt from nothing, so a head whose pet has left the formation does not keep an
  // old place. Without a formation the early return leaves the earlier map standing.
  PetHeadPlace.clear();
  Pet* main = formation->GetMainControlPet();
  const int32_t control = formation->nowControlStand;
  for (int32_t i = 0; i < PetFormationInfo::kPlaces; ++i) {
    Pet* pet = formation->formationPets[i].get();
    if (!pet) continue;
    // The controlled pet leaves a gap in the ring that the later places close. With control at
    // place 2, the pets at places 0, 1, 3 and 4 take heads 0, 1, 2 and 3.
    const int32_t head = pet == main ? kCentreHead : (i < control ? i : i - 1);
    SceneObject* node = PetHeadNode(head);
    // Skipping before the map is written keeps PetHeadPlace to heads that have a node to show.
    if (!node) continue;
    PetHeadPlace[head] = pet == main ? control : i;
    node->SetActive(true);
    if (head != kCentreHead && node->parent()) node->parent()->SetActive(true);
    ShowPetIcon(node, *pet);
  }
}

int32_t WinBattle::GetPlaceOfThisPetHead(int32_t head) const {
  auto it = PetHeadPlace.find(head);
  return it == PetHeadPlace.end() ? -1 : it->second;
}

int32_t WinBattle::GetPetHeadOfThisPlace(int32_t place) const {
  // Ring heads only: the centre, found for its own place, would take its
  // own sprite and wear the ball mark over the controlled pet.
  for (const auto& [head, held] : PetHeadPlace)
    if (head != kCentreHead && held == place) return head;
  return -1;
}

// The limits lie halfway between neighbouring heads at multiples of 22.5 degrees. An angle of 30
// is under 33.75 and gives head 1; exactly 11.25 already counts as head 1.
int32_t WinBattle::GetNearestPetHeadIndex(float angle) {
  if (angle < 11.25f) return 0;
  if (angle < 33.75f) return 1;
  if (angle < 56.25f) return 2;
  if (angle < 78.75f) return 3;
  return 4;
}

int32_t WinBattle::GetPetHeadOnThisAngle(float angle) const {
  const int32_t n = GetNearestPetHeadIndex(angle);
  if (PetHeadPlace.count(n)) return n;
  PetFormationInfo* formation = PetFormationMoveControl::formationInfo.get();
  // The place is range-checked before it indexes formationPets, because a swap in PetheadEndDrag
  // can store -1 for a centre that had no place.
  auto usable = [&](int32_t head) {
    if (head < 0 || head >= kRingHeads || !PetHeadNode(head) || !PetHeadPlace.count(head) || !formation) return false;
    const int32_t place = PetHeadPlace.at(head);
    Pet* pet = place >= 0 && place < PetFormationInfo::kPlaces ? formation->formationPets[place].get() : nullptr;
    return pet && !pet->IsDead;
  };
  // The search widens one head at a time on both sides. At 50 degrees with head 2 missing, heads 1
  // and 3 lie 27.5 and 17.5 degrees away, so 3 wins; an exact tie goes to the upper head.
  for (int32_t k = 1; k <= 5; ++k) {
    const bool upper = n + k <= 5 && usable(n + k);
    const bool lower = n - k >= 0 && usable(n - k);
    if (upper && lower) return (angle - (n - k) * 22.5f) < ((n + k) * 22.5f - angle) ? n - k : n + k;
    if (upper) return n + k;
    if (lower) return n - k;
  }
  return -1;
}

void WinBattle::PetheadBeginDrag(engine::PointerEventData& event) {
  if (SceneObject* pointer = Offset("pethead/zou")) pointer->SetActive(true);
  // Seeds the position PetheadDrag measures from; without it the first drag step would turn by the
  // distance from the previous drag's end.
  lastDragPos = event.position;
}

void WinBattle::PetheadDrag(engine::PointerEventData& event) {
  const engine::Vector2 from = lastDragPos, to = event.position;
  const float lengths = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
  float turn = 0;
  // Guards: a position at the screen's origin has no angle (a division by
  // zero), and a cosine rounded past 1 would make the angle NaN.
  if (lengths > 1e-6f) {
    const float cosine = std::clamp((from.x * to.x + from.y * to.y) / lengths, -1.0f, 1.0f);
    turn = std::acos(cosine) * 180.0f / 3.14159265358979f;
    // The arc cosine has no sign, so the cross product supplies it. From (100, 0) to (100, 100) it
    // is positive, a counter-clockwise move, and the 45 degrees become -45.
    if (from.x * to.y - from.y * to.x > 0) turn = -turn;
  }
  lastDragPos = to;
  // The clamp keeps the pointer on the quarter ring, whatever the sensitivity makes of the turn.
  dialAngle = std::clamp(dialAngle + turn * sensitivity, 0.0f, 90.0f);
  if (SceneObject* pointer = Offset("pethead/zou")) pointer->SetLocalEulerAngles(engine::Vector3{0, 0, dialAngle});
}

void WinBattle::PetheadEndDrag(engine::PointerEventData&) {
  if (SceneObject* pointer = Offset("pethead/zou")) pointer->SetActive(false);
  const int32_t found = GetPetHeadOnThisAngle(dialAngle);
  if (found < 0) {
    if (auto manager = WindowManager::Instance()) manager->ShowTip("-300457", 2);
    return;
  }
  engine::Image* centre = ImageOf(PetHeadNode(kCentreHead));
  engine::Image* ring = ImageOf(PetHeadNode(found));
  if (centre && ring) {
    auto sprite = centre->sprite();
    centre->SetSprite(ring->sprite());
    ring->SetSprite(sprite);
  }
  // Both places are read before either entry is written; otherwise the second read would return
  // the value just stored.
  const int32_t centrePlace = GetPlaceOfThisPetHead(kCentreHead);
  const int32_t ringPlace = GetPlaceOfThisPetHead(found);
  PetHeadPlace[kCentreHead] = ringPlace;
  PetHeadPlace[found] = centrePlace;
  if (PetFormationInfo* formation = PetFormationMoveControl::formationInfo.get())
    formation->ChangeControlPlace(ringPlace);
}

void WinBattle::ChangeMainControlPet() {
  PetFormationInfo* formation = PetFormationMoveControl::formationInfo.get();
  if (!formation) return;
  const int32_t place = formation->nowControlStand;
  const int32_t head = GetPetHeadOfThisPlace(place);
  if (head < 0) return;
  engine::Image* centre = ImageOf(PetHeadNode(kCentreHead));
  engine::Image* ring = ImageOf(PetHeadNode(head));
  // The centre has to copy the pet's sprite before the ball mark replaces it on the ring head
  // below.
  if (centre && ring) centre->SetSprite(ring->sprite());
  if (PetHeadPlace.count(kCentreHead)) PetHeadPlace[kCentreHead] = place;
  ChangeSpriteSync("battle_ui", "qiu", ring);
}
