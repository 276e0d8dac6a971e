#include "guides/GuideRegistration.h"

#include "battle/dungeon/DungeonHooks.h"
#include "engine/core/StaticReset.h"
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
#include "guides/scripts/ActivityGuides.h"
#include "guides/scripts/CopyWindowGuides.h"
#include "guides/scripts/CreateFamilyGuide.h"
#include "guides/scripts/FirstIllustratedGuide.h"
#include "guides/scripts/FirstWorldMapGuide.h"
#include "guides/scripts/FirstMoveGuide.h"
#include "guides/scripts/FirstMountGuide.h"
#include "guides/scripts/HonourUseGuide.h"
#include "guides/scripts/OneStepGuides.h"
#include "pets/roster/PetShowHooks.h"
#include "protocol/pet/ControlGetNewPetData.h"

namespace Guides {

namespace {

void ResetGuideManager() {
  GuideManager::ResetForTesting();
  GuideManager::Sington().listener.RemoveAllListener();
}

}  // namespace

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
  // The feature guides: the activity centre's rows (16, 17, 18, 19, 102),
  // the copy and light-house windows (28, 36, 100, 103) and the one-step
  // mount, automatic-fight and automatic-encounter guides (15, 23, 27),
  // the first walk (25), the family creation (26), the handbook (6) and the
  // world map (7).
  ActivityRowGuide::Register();
  FirstMoveGuide::Register();
  CreateFamilyGuide::Register();
  FirstIllustratedGuide::Register();
  FirstWorldMapGuide::Register();
  CopyWindowGuides::Register();
  OneStepGuides::Register();
  // The honour list (13) and the first mount from the bag (20).
  HonourUseGuide::Register();
  FirstMountGuide::Register();
  GuideManager::Register();
  // The guides running, waiting and retired belong to one run of the
  // client; the manager (made by the line above) then hears nothing until
  // this registration runs again.
  engine::RegisterStaticReset("GuideManager", &ResetGuideManager, [] {
    const GuideManager& manager = GuideManager::Sington();
    return !manager.currGuide && manager.waitDoGuide.empty();
  });
  // The screens' own starts go through the registry (an id without a class
  // starts nothing).
  DungeonHooks::startGuide = [](int32_t id) { GuideManager::Sington().StartDirect(id); };
  PetShowHooks::startGuide = [](int id) { GuideManager::Sington().StartDirect(id); };
  ControlGetNewPetData::Hooks::guideRunning = [] { return GuideManager::Sington().currGuide != nullptr; };
}

}  // namespace Guides
