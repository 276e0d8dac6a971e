#pragma once
// WinReChargeCZ: the recharge centre's goods page ("recharge_cz"): one list
// with the week card, the month card, then every recharge offer of the
// channel's currency by price. An offer is bought at once through the
// payment road; a card cell opens its card window (WinReChargeNewZK,
// WinReChargeNewYK). An offer never bought carries the first-recharge mark;
// one bought before shows its repeat gift ("-1000071") and, when
// recommended, the recommended mark. Card cells carry a red point of their
// card's daily reward instead.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Ref.h"
#include "tables/RechargeTables.h"
#include "ui/windows/WinPlug.h"

class NDCRechargesRecord;

class WinReChargeCZ : public WinPlug {
 public:
  static constexpr const char* kClassName = "WinReChargeCZ";
  static void Register();

  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  Config::Rows<Config::GameRecharge> recharges;
  engine::Ref<engine::SceneObject> recharge_cz_item_clone_list;
  engine::Ref<engine::SceneObject> recharge_cz_item_clone;
  bool IsInit = false;

  void initCZData();
  void initCZItemInfo(const Config::Ptr<Config::GameRecharge>& row, engine::SceneObject* cell, bool isFirst);

 protected:
  void Start() override;
};
