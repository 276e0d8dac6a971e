#pragma once
// BagGrid: one cell of a bag window's goods grid, a component on each
// clone of the grid's template "grid". It shows its stack with the children
// "qulity" (quality frame), "Item" (icon), "num" (count), "limit" (the
// level-lock mark), "selected" (the selection mark) and "empty" (the look
// of a cell without an item). A cell is named after its item's config id,
// so a reload of unchanged goods only writes counts and loads no sprite.
//
// CurrentGeid is the one selected cell of every grid; a weak handle, so a
// destroyed cell recorded there is simply ignored.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Ref.h"
#include "model/ItemBase.h"
#include "ui/windows/MainWin.h"

namespace engine {
class PointerEventData;
}

class BagGrid : public MainWin {
 public:
  static constexpr const char* kClassName = "BagGrid";
  static constexpr const char* kNoItem = "没有此物品";

  BagGrid() = default;
  BagGrid(const BagGrid& other) : MainWin(other) {}

  Model::ItemPtr itemData;
  engine::Ref<engine::SceneObject> qulity, Item, selected, empty, use_limit, num;
  int32_t prop_quality = 0;
  static inline engine::Ref<BagGrid> CurrentGeid;

  // Looks up the parts; an empty cell shows "empty".
  void Init();
  // Init, then icon (at once), frame when the quality changed, count and
  // the lock mark.
  void UpdateShow();
  // Writes the count into the held stack and the label.
  void UpdateNum(int64_t count);
  // Marks `cell` selected and lets go of the earlier selection.
  static void show(engine::SceneObject* cell);
  // The tap: marks the cell and shows its item in the bag's tip.
  void ShowSelectGridInfo(engine::PointerEventData* eventData);
  void SetSelected(bool on);

  static void Register();

 protected:
  void Start() override;
};
