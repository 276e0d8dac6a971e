// Player: the follow pet, the air-drop followers, team following and the
// battle units that belong to the player.

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/FollowSummon.h"
#include "actors/Player.h"
#include "actors/TeamFollowControl.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "protocol/worldmap/world_map.pb.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/BattleTables.h"
#include "tables/PetTables.h"

// Gives the living followers in one fixed order: the follow pet first, then the air-drop followers
// in the order their items were first carried. RefreshFollowsIndex numbers them in this order, and
// dead references are skipped, so the caller needs no null check.
std::vector<FollowSummon*> Player::FollowersInOrder() const {
  std::vector<FollowSummon*> out;
  if (FollowSummon* pet = m_FollowPet.get()) out.push_back(pet);
  for (const auto& [item, list] : AirDropFollowDic)
    for (const auto& follower : list)
      if (FollowSummon* f = follower.get()) out.push_back(f);
  return out;
}

// Replaces the follow pet when _pet differs from the one shown. A change of quality alone ends at
// the first line and leaves the present follower as it is.
void Player::UpdateFollowPet() {
  if (m_FollowPet && m_FollowPet->summonModelId == _pet) return;
  if (m_FollowPet) engine::Destroy(m_FollowPet->gameObject());
  // Cleared at once, so the old pet no longer counts in FollowersInOrder and a missing table row
  // below leaves no pet instead of the former one.
  m_FollowPet = {};
  // Without a pet (or a body) the other followers keep their numbers until
  // their own next update.
  if (_pet == 0 || !mainBody) return;
  auto pet = Config::PetData::GetPetData(_pet);
  auto unit = pet ? Config::UnitItem::GetItem(pet->pet_model) : nullptr;
  if (unit) {
    FollowSummon* follower = AddFollowSummon(*unit);
    m_FollowPet = engine::Ref<FollowSummon>(follower);
    follower->Init(_pet, _petquality, isPetHeterochrome, this, *unit, isChampion);
  }
  RefreshFollowsIndex();
}

// Creates a bare follower at the player's position. Its object is a sibling of the player's, so it
// does not inherit the player's transform and must be moved, hidden and destroyed separately. The
// caller still has to call Init and keep the reference.
FollowSummon* Player::AddFollowSummon(const Config::UnitItem& unit) {
  auto* object = engine::SceneObject::Create(Qz::Format("{0}followSummon", unit.id));
  object->SetParent(gameObject()->parent(), true);
  object->SetPosition(position());
  Qz::Tools::ChangeLayers(object, "RoleModel");
  return object->AddComponent<FollowSummon>();
}

// Brings the followers in line with MapAirDropItemDic, going through the item table rather than
// the carried items, so that items no longer carried are found too.
void Player::UpdateAirDropFollows() {
  for (const auto& [id, row] : Config::AirDropItemData::AirDropItemDic) {
    if (!row) continue;
    auto entry = std::find_if(AirDropFollowDic.begin(), AirDropFollowDic.end(),
                              [&](const auto& e) { return e.first == row->id; });
    auto carried = MapAirDropItemDic.find(row->id);
    if (carried == MapAirDropItemDic.end()) {
      if (entry != AirDropFollowDic.end()) {
        for (const auto& f : entry->second)
          if (f) engine::DestroyImmediate(f->gameObject());
        // The emptied entry stays in the vector, so an item picked up again gets its former place
        // in the order.
        entry->second.clear();
      }
      continue;
    }
    if (entry == AirDropFollowDic.end()) {
      AirDropFollowDic.emplace_back(row->id, std::vector<engine::Ref<FollowSummon>>{});
      entry = std::prev(AirDropFollowDic.end());
    }
    auto& list = entry->second;
    // A negative count is raised to 0 first; cast directly to size_t it would become a huge
    // number.
    const size_t c = static_cast<size_t>(std::max(0, carried->second));
    // Surplus followers go from the back, so the remaining ones keep their order. With 5 carried
    // and a limit of 3 there are 3 followers; when the count falls to 2, one is removed here.
    while (list.size() > c) {
      if (list.back()) engine::Destroy(list.back()->gameObject());
      list.pop_back();
    }
    const size_t target = std::min(c, static_cast<size_t>(std::max(0, row->follow_limit)));
    auto unit = Config::UnitItem::GetItem(row->unitsID);
    // Without a unit row nothing is added, which also keeps the loop from running forever.
    while (unit && list.size() < target) {
      FollowSummon* follower = AddFollowSummon(*unit);
      follower->Init(unit->id, 0, false, this, *unit, false);
      list.emplace_back(follower);
    }
  }
  RefreshFollowsIndex();
}

// Numbers the living followers from 1 without gaps. A pet and two air-drop followers get 1, 2 and
// 3; without the pet the two get 1 and 2. Needed after followers are added or removed.
void Player::RefreshFollowsIndex() {
  int n = 0;
  for (FollowSummon* f : FollowersInOrder()) f->index = ++n;
}

void Player::ShowOrHideFollows(bool isShow) {
  for (FollowSummon* f : FollowersInOrder()) {
    if (f->gameObject()->activeSelf() != isShow) f->gameObject()->SetActive(isShow);
    f->IsHideObj = !isShow;
    // Shown followers are brought to the player's next position, since the player may have moved
    // on while they were hidden.
    if (isShow) f->TransferFollowPet(nextPos());
  }
}

void Player::TranferFollowPet(engine::Vector3 desPos) {
  for (FollowSummon* f : FollowersInOrder()) f->TransferFollowPet(desPos);
}

// --- Team following -------------------------------------------------------------

TeamMemberEntry::TeamMemberEntry(Player* member) : id(member ? member->id : 0), player(member) {}

// Runs on the captain's actor: takes over the member list of the record and attaches each member
// to this player, now or once its actor exists.
void Player::TeamMoveTogether(const Pb::WorldMap_RoleData& msg) {
  auto& registry = CharacterManager::Singleton();
  const auto& mems = msg.followmems();
  auto listed = [&](int64_t memberId) { return std::find(mems.begin(), mems.end(), memberId) != mems.end(); };
  bool same = FollowCaptainID == msg.followid() && m_FollowState == msg.followstate() &&
              static_cast<int>(FollowPlayerList.size()) == mems.size();
  // Equal sizes are not enough: an entry whose actor has died, or a member no longer listed, also
  // forces a rebuild, so a newly created actor can take its place. Members still awaited keep the
  // sizes different.
  if (same)
    for (const auto& member : FollowPlayerList)
      if (!member || !listed(member->id)) same = false;
  if (same) return;
  FollowCaptainID = msg.followid();
  m_FollowState = msg.followstate();
  // A captain follows nobody, so a control left from an earlier team is removed.
  if (FollowCaptainID == id) CancelFollowCaptain();
  // Members who left are released only while they still name this player as captain; one that
  // already follows somebody else keeps its control.
  for (const auto& member : FollowPlayerList)
    if (member && !listed(member->id) && member->FollowCaptainID == id) member->CancelFollowCaptain();
  FollowPlayerList.clear();
  // Emptying the list also ends the routines still waiting for members that are not added again
  // below.
  _waitCreatTeamerID.clear();
  for (int k = 0; k < mems.size(); ++k) {
    Player* member = registry.GetPlayer(mems[k]);
    if (member && member->gameObject()) {
      FollowPlayerList.emplace_back(member);
      member->FollowTeamCaptain(this, k + 1);
    } else {
      _waitCreatTeamerID.push_back(mems[k]);
      StartRoutine(WaitForTeamerCreate(mems[k]));
    }
  }
}

// Attaches this player to the captain, reusing a control already on the object so that there is
// one at most. A repeated call just initialises it again with the new captain and place.
void Player::FollowTeamCaptain(Player* captain, int32_t place) {
  if (!captain) return;
  moveType = MoveType::MoveOnLand;
  if (!_teamFollow) {
    TeamFollowControl* control = GetComponent<TeamFollowControl>();
    if (!control) control = gameObject()->AddComponent<TeamFollowControl>();
    _teamFollow = engine::Ref<TeamFollowControl>(control);
  }
  _teamFollow->Init(captain, place);
}

void Player::CancelFollowCaptain() {
  // The component lookup catches a control that the reference does not know about.
  TeamFollowControl* control = _teamFollow ? _teamFollow.get() : GetComponent<TeamFollowControl>();
  if (control) engine::DestroyImmediate(control);
  _teamFollow = {};
}

// Polls every 0.1 seconds until the registry has the member. The id in _waitCreatTeamerID is its
// permission to go on: if a rebuild starts a second routine for the same id, the first to succeed
// erases the id and the other ends without adding the member twice.
engine::Routine Player::WaitForTeamerCreate(int64_t playerid) {
  static const engine::WaitForSeconds kPoll{0.1f};
  while (true) {
    if (std::find(_waitCreatTeamerID.begin(), _waitCreatTeamerID.end(), playerid) == _waitCreatTeamerID.end())
      co_return;
    if (Player* member = CharacterManager::Singleton().GetPlayer(playerid)) {
      FollowPlayerList.emplace_back(member);
      member->FollowTeamCaptain(this, static_cast<int32_t>(FollowPlayerList.size()));
      _waitCreatTeamerID.erase(std::find(_waitCreatTeamerID.begin(), _waitCreatTeamerID.end(), playerid));
      co_return;
    }
    co_await kPoll;
  }
}

// --- Battle summons ---------------------------------------------------------------

void Player::AddSummonCharacter(Character* unit) {
  if (!unit) return;
  // An own pet's place in the battle's pet formation is taken by the
  // battle units, which add it here (BattleUnits::AddSummonCharacter).
  SummonCharacterList.emplace_back(unit);
}

// Dead references are dropped along with the given unit, so the list does not grow with units that
// have gone.
void Player::RemoveSummonCharacter(Character* unit) {
  std::erase_if(SummonCharacterList, [unit](const engine::Ref<Character>& c) { return !c || c.get() == unit; });
}

int32_t Player::GetFightPetCount() const {
  return static_cast<int32_t>(std::count_if(SummonCharacterList.begin(), SummonCharacterList.end(),
                                            [](const auto& c) { return c && c->type == CharacterType::Pet; }));
}
