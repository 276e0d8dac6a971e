#include "look/RegisterFashion.h"

#include "engine/core/StaticReset.h"
#include "look/AdornItem.h"
#include "look/DyeingAdpter.h"
#include "look/FashionCell.h"
#include "look/FashionDetialAdpter.h"
#include "look/ShopFashionItem.h"
#include "look/WinChangeAdorn.h"
#include "look/WinDye.h"
#include "look/WinGiveFashion.h"
#include "look/WinFashionCenter.h"
#include "ui/models/UICharacterModel.h"

void RegisterFashionTypes() {
  WinFashionCenter::Register();
  Fashion::Register();
  WinChangeAdorn::Register();
  AdornItem::Register();
  WinGiveFashion::Register();
  WinDye::Register();
  DyeingAdpter::Register();
  FashionDetialAdpter::Register();
  ShopFashionItem::Register();
  // The shop's chosen cells and the detail's cell belong to one run of the
  // shop (its start clears them with the marked fashion cells).
  engine::RegisterStaticReset("ShopFashionItem", &ShopFashionItem::StartShop, [] {
    return !ShopFashionItem::CurrentCell && !ShopFashionItem::ZengsongCurrentCell &&
           !FashionDetialAdpter::fashionitem && FashionItem::FashionItems.empty() &&
           FashionItem::InSelectedStateCells.empty() && FashionItem::InSelectedZengsongCells.empty();
  });
}
