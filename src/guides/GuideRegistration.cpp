#include "guides/GuideRegistration.h"

#include "battle/dungeon/DungeonHooks.h"
#include "guides/GuideBase.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/BattleSkillGuides.h"
#include "guides/scripts/CopyMidGuideEntry.h"
#include "guides/scripts/PetTaskGuides.h"
#include "guides/scripts/StoryTaskGuides.h"
#include "guides/scripts/TaskChangeGuide.h"
#include "guides/scripts/PetGuides.h"
#include "guides/scripts/ThirdTaskGuide.h"
#include "guides/scripts/TaskRowGuides.h"
#include "pets/roster/PetShowHooks.h"
#include "protocol/pet/ControlGetNewPetData.h"

namespace Guides {

void Register() {
  WinGuide::Register();
  ThirdTaskGuide::Register();
  TaskRowGuide::Register();
  CopyMidGuideEntry::Register();
  FirstTaskGuide::Register();
  ThreeTaskGuide::Register();
  TaskChangeGuide::Register();
  // The pet window's guides (24, 33, 34, 5, 31, 22, 32, 29, 14, 37, 9).
  PetGuides::Register();
  // The main-task guides through the pet window (the first evolution, the
  // star page or the drama entry).
  PetTaskGuide::Register();
  GuideManager::Register();
  // The screens' own starts go through the registry (an id without a class
  // starts nothing).
  DungeonHooks::startGuide = [](int32_t id) { GuideManager::Sington().StartDirect(id); };
  PetShowHooks::startGuide = [](int id) { GuideManager::Sington().StartDirect(id); };
  ControlGetNewPetData::Hooks::guideRunning = [] { return !GuideManager::Sington().currGuide.expired(); };
}

}  // namespace Guides
