#pragma once
// The dungeon window's monster cells and the pop-up they open.
//
// CopyMonsterItem: one monster of the chosen dungeon, drawn as an item (its
// NPC row's icon name up to the first "_" is an item id): the item's icon
// in its quality frame, and a boss or hidden badge by the row's kind. A
// click opens CopyMonsterItemInfo on that item, when the item exists.
//
// CopyMonsterItemInfo: the item's name, kind and explanation, and a button
// that shows where to get it (hidden for kind 0). A click anywhere closes
// it; the where-to-get window, once open, closes it too.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "tables/DungeonTables.h"
#include "tables/ItemTables.h"
#include "ui/windows/MainWin.h"

class CopyMonsterItem : public MainWin {
 public:
  engine::Ref<engine::SceneObject> Bord, Icon, Boss, Yinmi;
  Config::Ptr<Config::CopyBattleData> copyBattleData;
  std::string IconName;
  int32_t quality_id = 1;

  void InitCell(Config::Ptr<Config::CopyBattleData> row);
  void OnSelect();

 protected:
  void Start() override;
};

class CopyMonsterItemInfo : public MainWin {
 public:
  Config::Ptr<Config::PropData> objectItem;
  engine::Ref<engine::SceneObject> item_tran, Icon, monsterIcon, name_text, type_text, info_text, mGet;
  std::string IconName;

  void OnInit(std::any param) override;
  void OnGet();
  // The text of an item kind: 1 to 7 have one each, others none.
  static std::string GetPropType(int32_t kind);

 protected:
  void Start() override;
};
