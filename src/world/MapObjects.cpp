/*
 * Connects the map objects to the rest of the program in one call. It points the NPC box and
 * reward-tip hooks at their handlers, then registers the component classes under string names,
 * followed by the fort tip and two controllers. The hooks are assigned on every call, the
 * registrations happen once per process.
 */
#include "world/MapObjects.h"

#include "actors/NpcShop.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/windows/tips/TipHooks.h"
#include "world/AirDropManager.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/DropOutProp.h"
#include "world/FamilyBattleFort.h"
#include "protocol/activity/ExploreControllers.h"
#include "world/OpenAirDrop.h"
#include "world/PostcardTrigger.h"
#include "world/WinChestProcess.h"
#include "engine/core/OnceRegistration.h"

void RegisterMapObjects() {
  // The NPCs' "Open" on a box, and the reward-tip queue's dropped props.
  NpcBoxHooks::open = [](NPC* npc) { OpenAirDrop::OpenBox(npc); };
  TipHooks::dropRewardItem = [](const RewardTipEntry& item, int battleType) { DropOutProp::Drop(item, battleType); };
  // The guard sits below the hook assignments on purpose: moved above them, a second call would
  // leave reset hooks empty.
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  engine::ComponentRegistry::Register<Collection>("Collection");
  engine::ComponentRegistry::Register<WinEnterCollection>("WinEnterCollection");
  engine::ComponentRegistry::Register<WinChestProcess>("WinChestProcess");
  engine::ComponentRegistry::Register<WinEnterChest>("WinEnterChest");
  engine::ComponentRegistry::Register<WinEnterPostcard>("WinEnterPostcard");
  engine::ComponentRegistry::Register<WinPhotoMask>("WinPhotoMask");
  engine::ComponentRegistry::Register<OpenAirDrop>("OpenAirDrop");
  // These two names come from the classes' own constants; the others are spelled out here.
  engine::ComponentRegistry::Register<AirDropManager>(AirDropManager::kClassName);
  engine::ComponentRegistry::Register<AirDropItem>(AirDropItem::kClassName);
  engine::ComponentRegistry::Register<DropOutProp>("DropOutProp");
  engine::ComponentRegistry::Register<FamilyBattleFort>("FamilyBattleFort");
  WinFamilyBattleFortTip::Register();
  NDCProbe::Register();
  NDCAirDrop::Register();
}
