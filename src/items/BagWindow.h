#pragma once
// BagWindow: what the two bag windows, WinNewBag ("bag_ui"/"NewBag") and
// WinBag ("bag_ui"/"bag"), have in common: the open type, the grid of item
// cells, the chosen item with its use, share and link buttons, and the
// redraw after the bag controller's answers.
//
// The grid ("bg/grid") keeps its first child, the cell template "item", and
// holds one clone per shown item, named after the item's config id; a cell
// shows "Broder" (quality frame), "Icon", "Num" and "Name" and marks the
// chosen one with "choose". The goods page lists the stacks of the item
// store in the order they entered it; the alchemy and fashion pages are not
// built and show no cells.
//
// Before an item is used its use limit is tested (UseLimitPasses); a failed
// test shows text 160004. A treasure map (sub-type 13) starts its dig trip
// and closes the bag; a single chest or card is opened (Pb::ItemOpenChest,
// its rewards take the reward road); a self-choice chest opens the choice
// window with its id and count; any other item goes to the server as
// Pb::UseItem with its whole count. Share and link open the chat page on the world channel
// with the chosen item attached; with no item chosen they show -100689.
// The chat page ("WinChatPage" of "chat_ui"/"chat_page") is opened by its
// class name, so the bag needs nothing of it until it exists.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "model/ItemBase.h"
#include "ui/windows/MainWin.h"

class NDCBag;

class BagWindow : public MainWin {
 public:
  // WinNewBag.Type_open: the bag's page.
  enum class Type_open : int32_t { Goods = 0, Alchemy = 1, Fashion = 2 };

  static constexpr const char* kUseLimitTip = "160004";
  static constexpr const char* kNoItemTip = "-100689";
  static constexpr int32_t kTreasureMapType2 = 13;
  // A single chest (or month/week card) opens at once; a self-choice
  // chest opens the choice window.
  static constexpr int32_t kChestType2 = 1;
  static constexpr int32_t kCardType2 = 19;
  static constexpr int32_t kChoiceChestType2 = 21;
  static constexpr int32_t kLimitKindLevel = 4;
  static constexpr int32_t kChatWorld = 4;
  static constexpr int32_t kAttachItem = 1;

  BagWindow() = default;
  BagWindow(const BagWindow& other) : MainWin(other) {}

  // Registers WinNewBag and WinBag.
  static void Register();

  // Whether the item's use limit lets a player of `level` use it: yes
  // without a limit, with a limit id missing from the limit table, or when
  // the limit's first condition is not a level condition (kind 4);
  // otherwise when `level` reaches the condition's value.
  static bool UseLimitPasses(const Model::ItemBase& item, int32_t level);

  // [Type_open] (or [int]), a bare Type_open or int; none keeps Goods.
  void OnInit(std::any param) override;
  // Switches the open bag to that page.
  void ShowInitBagFunc(int type);
  Type_open OpenType() const { return _type; }

  // Rebuilds the cells of the open page; the chosen item stays chosen while
  // its stack is still in the bag.
  void Redraw();
  // The cells shown, in the grid's order (the template not counted).
  std::vector<engine::SceneObject*> ShownCells() const;
  int ShownCellCount() const;
  // The grid's cell named after the config id, moved to sibling position 1
  // (right after the template), or none.
  engine::SceneObject* GetThisProp(int32_t configId);

  void ChooseItem(const Model::ItemPtr& item);
  const Model::ItemPtr& ChosenItem() const { return _chosen; }
  // The use button on the chosen item.
  void OnClickUse();
  // Uses the item as the use button does (limit test and tip included).
  void ChooseUseBtn(const Model::ItemPtr& item);
  void UseItem(const Model::ItemPtr& item);
  // The share and link buttons.
  void OnClickShare();
  void OnClick();

  engine::Ref<engine::SceneObject> grid, cellTemplate, btn_use, btn_share, btn_link, btn_back, chosenName,
      chosenExplain, pageTitle;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BindCell(engine::SceneObject* cell, const Model::ItemPtr& item);
  void ShowChosen();
  void OpenChatWithChosen();
  void OnBagAnswer(std::any);

  Type_open _type = Type_open::Goods;
  Model::ItemPtr _chosen;
  engine::Ref<NDCBag> _bag;
};
