#include "look/RegisterLook.h"

#include "look/MountCells.h"
#include "look/RegisterFashion.h"
#include "look/WinGetNewMount.h"
#include "look/WinMounts.h"
#include "look/ZuojiItem.h"

void RegisterLookTypes() {
  WinMounts::Register();
  WinAllMountsInforList::Register();
  WinGetNewMount::Register();
  ZuojiItem::Register();
  RegisterFashionTypes();
}
