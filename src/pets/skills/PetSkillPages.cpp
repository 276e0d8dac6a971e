/*
 * Registers nine skill window classes with the component registry by name, then runs the
 * registrations of the consume-item window and the equipment windows.
 */
#include "pets/skills/PetSkillPages.h"

#include "engine/core/ComponentRegistry.h"
#include "items/ShowConsumeItemInfo.h"
#include "pets/skills/PetEquipPages.h"
#include "pets/skills/WinPetMainSkill.h"
#include "pets/skills/WinPetSkillDetail.h"
#include "pets/skills/WinPetSkillEsotericDetailed.h"
#include "pets/skills/WinPetSkillLock.h"
#include "pets/skills/WinPetSkillTalent.h"
#include "pets/skills/WinPetSkillUnlock.h"

namespace {

// A name that is already taken keeps the class registered first. The name has to match the string
// that windows are opened by, since the registry is searched by nothing else here.
template <class T>
void RegisterOne(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}

}  // namespace

void PetSkillPages::Register() {
  RegisterOne<WinPetMainSkill>("WinPetMainSkill");
  RegisterOne<WinPetSkillEsotericDetailed>("WinPetSkillEsotericDetailed");
  RegisterOne<WinPetSkillLock>("WinPetSkillLock");
  RegisterOne<WinPetSkillUnlock>("WinPetSkillUnlock");
  RegisterOne<WinPetSkillDetail>("WinPetSkillDetail");
  RegisterOne<WinPetSkillTalent>(WinPetSkillTalent::kClassName);
  RegisterOne<WinPetSkilMajorTalentList>(WinPetSkilMajorTalentList::kClassName);
  RegisterOne<WinPetSkillMajorTalentStudy>(WinPetSkillMajorTalentStudy::kClassName);
  RegisterOne<WinPetSkillMajorTalentTask>(WinPetSkillMajorTalentTask::kClassName);
  // These two calls bypass the RegisterOne check and run on every call.
  ShowConsumeItemInfo::Register();
  PetEquipPages::Register();
}
