#include "look/RegisterFashion.h"

#include "look/FashionCell.h"
#include "look/WinFashionCenter.h"

void RegisterFashionTypes() {
  WinFashionCenter::Register();
  Fashion::Register();
}
