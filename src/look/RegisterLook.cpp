#include "look/RegisterLook.h"

#include "engine/core/StaticReset.h"
#include "look/MountCells.h"
#include "look/RegisterFashion.h"
#include "look/WinGetNewMount.h"
#include "look/WinMounts.h"
#include "look/ZuojiItem.h"

namespace {

// The mount cells the windows keep class-wide (weak handles): a new run of
// the windows (a test) starts from none.
void ResetMountCells() {
  WinMountsInforSingle::CurrentMounts = {};
  ZuojiItem::CurrentCell = {};
  ZuojiItem::ZuojiItems.clear();
}

bool MountCellsAtDefault() {
  return !WinMountsInforSingle::CurrentMounts.get() && !ZuojiItem::CurrentCell.get() && ZuojiItem::ZuojiItems.empty();
}

}  // namespace

void RegisterLookTypes() {
  engine::RegisterStaticReset("look.MountCells", &ResetMountCells, &MountCellsAtDefault);
  WinMounts::Register();
  WinAllMountsInforList::Register();
  WinGetNewMount::Register();
  ZuojiItem::Register();
  RegisterFashionTypes();
}
