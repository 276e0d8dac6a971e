#pragma once
// NpcDialogPlug: the NPC's dialogue plug-in. Here: the battle start of a
// click or of the club and battle functions — a confirmation box by the
// NPC's kind whose OK sends the boss, mirror or treasure request, with the
// level gates and boss penalties that tip instead of asking.
//
// Threads: main thread only.

#include "actors/NpcPlug.h"

class NpcDialogPlug : public NpcPlug {
 public:
  void GoToBattle();
  // The confirmed actions.
  void EnterFbScene();
  void AttackNpcWorldBoss();
  void AttackNpcClubBoss();
  void AttackNpcFamilyBoss();
  void AttackNpcPyrats();
};
