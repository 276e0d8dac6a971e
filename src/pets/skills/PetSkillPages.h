#pragma once
// The pet window's skill page and its windows, registered under the class
// names the hub and the page open them by.

namespace PetSkillPages {
// "WinPetMainSkill", "WinPetSkillEsotericDetailed", "WinPetSkillLock",
// "WinPetSkillUnlock", "WinPetSkillDetail". Idempotent.
void Register();
}  // namespace PetSkillPages
