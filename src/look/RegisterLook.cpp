#include "look/RegisterLook.h"

#include "engine/core/StaticReset.h"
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
  // The mount window's chosen row and cell, and the cells by mount, are the
  // open windows'.
  engine::RegisterStaticReset(
      "look.mountCells",
      [] {
        WinMountsInforSingle::CurrentMounts = {};
        ZuojiItem::CurrentCell = {};
        ZuojiItem::ZuojiItems.clear();
      },
      [] { return !WinMountsInforSingle::CurrentMounts && !ZuojiItem::CurrentCell && ZuojiItem::ZuojiItems.empty(); });
}
