#include "family/RegisterFamilyActivities.h"

#include "family/WinBattleMap.h"
#include "family/WinFamilyBattleResult.h"
#include "family/WinGuildBattle.h"
#include "family/WinGuildHelp.h"
#include "family/WinGuildMain.h"
#include "family/WinGuildPetGuard.h"
#include "model/Family.h"
#include "protocol/family/NDCFamily.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/WindowManager.h"

namespace FamilyActivityWindows {

void Register() {
  WinBattleMap::Register();
  WinGuildBattle::Register();
  WinFamilyBattleResult::Register();
  WinGuildHelpMain::Register();
  WinGuildPetGuard::Register();
  // A link to the boss page while the family already holds the boss page:
  // the open hall takes it as it takes an answer (its flag decides).
  HyperLinkManager::hooks.showFamilyBossData = [] {
    const Model::FamilyTab* family = NDCFamily::Family();
    WindowManager* windows = WindowManager::Instance().get();
    if (!family || !family->family_Boss_Response || !windows) return;
    if (auto* hall = dynamic_cast<WinGuildMain*>(windows->GetWindow(WinGuildMain::kClassName)))
      hall->RevFamilyBossResponse(*family->family_Boss_Response);
  };
}

}  // namespace FamilyActivityWindows
