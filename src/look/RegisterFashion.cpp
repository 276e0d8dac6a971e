#include "look/RegisterFashion.h"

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
}
