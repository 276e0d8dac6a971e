/*
 * Registers the arena and ranking windows at start-up, then adds a role-scoped reset for the
 * static selections and flags that outlive a closed window, so that they do not carry over to
 * another role.
 */
#include "pvp/PvpWindows.h"

#include "net/RoleReset.h"
#include "pvp/ArenaRewards.h"
#include "pvp/ClubPlunderWindows.h"
#include "pvp/DuelResults.h"
#include "pvp/RankItem.h"
#include "pvp/WinChallengeClubKillRecord.h"
#include "pvp/WinChallengeClubLists.h"
#include "pvp/WinClubEmblem.h"
#include "pvp/WinDuelCenter.h"
#include "pvp/WinNewNationalChallengeClub.h"
#include "pvp/WinNewPersonalChallengeClub.h"
#include "pvp/WinRank.h"
#include "pvp/WinRevenge.h"
#include "pvp/WinTrainerRank.h"
#include "pvp/WinWarNewspaper.h"

void PvpWindows::Register() {
  WinDuelCenter::Register();
  WinRank::Register();
  WinWarNewspaper::Register();
  WinRevenge::Register();
  ArenaRewards::Register();
  DuelResults::Register();
  WinTrainerRank::Register();
  WinNewNationalChallengeClub::Register();
  WinNewPersonalChallengeClub::Register();
  WinChallengeClubKillRecord::Register();
  WinClubPlunderRecord::Register();
  WinClubEmblem::Register();
  WinNationalChallengeClub::Register();
  WinPersonalChallengeClub::Register();
  // The selected ranking places and what the role's arena answers opened.
  RoleReset::Add("pvp.selections", RoleReset::Scope::Role, [] {
    // RankItem::SetData selects the first row only while this is -1; a place left from the former
    // role would keep that default from applying.
    RankItem::Currentrank = -1;
    WinTrainerRank::selectedPlace = -1;
    WinDuelCenter::IsOpenTarget = false;
    WinTargetReward::iscanGetReward = false;
  });
}
