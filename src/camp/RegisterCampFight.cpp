#include "camp/RegisterCampFight.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "camp/WinCampFightEntry.h"
#include "camp/WinCampFightInfo.h"
#include "camp/WinCampMain.h"
#include "camp/WinCampResult.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/camp/NDCCampFight.h"

namespace CampFightWindows {

namespace {
void FollowBattleFlag() {
  NDCCampFight* fight = NDCCampFight::Instance();
  WinCampMain::isCampFightStart = fight && fight->campFightStarted;
}
}  // namespace

void Register() {
  NDCCampFight::Register();
  engine::ComponentRegistry::Register<WinCampBattleAd>(WinCampBattleAd::kClassName);
  engine::ComponentRegistry::Register<WinCampFightJoin>(WinCampFightJoin::kClassName);
  engine::ComponentRegistry::Register<WinCampFightStart>(WinCampFightStart::kClassName);
  engine::ComponentRegistry::Register<WinCampFightTip>(WinCampFightTip::kClassName);
  engine::ComponentRegistry::Register<WinCampFightInfo>(WinCampFightInfo::kClassName);
  engine::ComponentRegistry::Register<WinCampResult>(WinCampResult::kClassName);
  // The hall's flag follows the battle's announcement and its end (once,
  // however often the registration runs; registered at start-up, before
  // any window's listener of the same event).
  // The event's name straight from its member: the bus's own table of names
  // is filled later in the start-up.
  const std::string event = GlobalEvent::NameOf(GlobalEvent_Type::阵营_阵营战开始);
  const Messenger::Callback<> follow(&FollowBattleFlag);
  if (Messenger::ListenerCount(event) > 0) Messenger::RemoveGlobalListener<>(event, follow);
  Messenger::AddGlobalListener<>(event, follow);
}

}  // namespace CampFightWindows
