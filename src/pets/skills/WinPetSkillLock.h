#pragma once
// WinPetSkillLock: the small lock window of a filled esoteric slot. It shows
// the slot's skill (icon, name, description) and locks or unlocks the slot
// in the skill page's lock flags; nothing is sent (the flags travel with the
// next learn). Locking is refused while no lock is allowed, when the allowed
// locks are used up, and when there is no lock price for one more lock.
// Closes after every OK, refused or not.
//
// Opened with [slot index, locked count, allowed locks, skill id, the
// Model::Pet*, locked now].
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>

#include "ui/windows/MainWin.h"

class WinPetParent;

namespace Model {
class Pet;
}

class WinPetSkillLock : public MainWin {
 public:
  WinPetSkillLock() = default;
  WinPetSkillLock(const WinPetSkillLock& other) : MainWin(other) {}
  ~WinPetSkillLock() override;

  int32_t save_index = 0;
  int32_t save_num = 0;
  int32_t save_max = 0;
  int32_t save_skill_id = 0;
  int64_t save_pet = 0;  // the pet's id
  bool curr_lock_state = false;
  std::unique_ptr<WinPetParent> winPetParent;

  void OnInit(std::any param) override;

 protected:
  void Start() override;

 private:
  void OnOk();
};
