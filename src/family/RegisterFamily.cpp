/*
 * Registers the family controller, then the window classes, and last hooks the family battle's
 * selection into the reset machinery. Most windows bring their own Register, while two go straight
 * to the component registry under their kClassName.
 */
#include "family/RegisterFamily.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "family/FamilyDialogs.h"
#include "family/RegisterFamilyActivities.h"
#include "family/WinFamilyTip.h"
#include "family/WinGuildBattle.h"
#include "family/WinGuildCreate.h"
#include "family/WinGuildJoin.h"
#include "family/WinGuildMain.h"
#include "family/WinGuildPlayerInfo.h"
#include "net/RoleReset.h"
#include "protocol/family/NDCFamily.h"

namespace FamilyWindows {

namespace {

// The family battle's selected family and player rows are the role's.
void ResetSelection() {
  GuildBattleGuild::SetSelected(nullptr);
  GuildBattlePlayer::SetSelected(nullptr);
}
bool SelectionAtDefault() { return !GuildBattleGuild::selected() && !GuildBattlePlayer::selected(); }

}  // namespace

void Register() {
  NDCFamily::Register();
  WinGuildJoin::Register();
  WinGuildCreate::Register();
  engine::ComponentRegistry::Register<WinFamilyTip>(WinFamilyTip::kClassName);
  WinGuildMain::Register();
  FamilyDialogs::Register();
  engine::ComponentRegistry::Register<WinGuildPlayerInfo>(WinGuildPlayerInfo::kClassName);
  // The activities' and the family battle's windows.
  FamilyActivityWindows::Register();
  // One function serves both the role reset and the static reset. SelectionAtDefault must test
  // exactly what ResetSelection clears, so a further selection has to be added to both.
  RoleReset::Add("WinGuildBattle.selection", RoleReset::Scope::Role, &ResetSelection);
  engine::RegisterStaticReset("WinGuildBattle.selection", &ResetSelection, &SelectionAtDefault);
}

}  // namespace FamilyWindows
