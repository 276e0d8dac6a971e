#pragma once
// WinPetPropertyDetailCharacteristic: the characteristics a pet can get, in
// folding panels by group, with the name and explanation of the selected
// one. At most kPanels panels exist: a drag past an end of the list
// (ScrollRectControl's add-item call, ±AddItemNum) refills panels from the
// other end, so the panels show a window of groups that moves over them.
// Exactly one group is open; the first item drawn is the selection.
//
// The list and each panel fit their content (ContentSizeFitter): after
// items were shown, hidden or refilled a routine switches the fitting off
// for a frame and on again, so the new sizes take hold. The routines are
// the window's own and stop with it.
//
// Template: backdrop (a click closes), "bg/title", "bg/info", "bg/scroll"
// (ScrollRectControl) with content "bg/scroll/list": child 0 "templates"
// holds "plane" (a panel: child 0 the header with "no"/"yes", each with
// "text") and "item" (states "no"/"yes", each with "icon" and "text").
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/PetIndiviTables.h"
#include "ui/windows/MainWin.h"

class WinPetPropertyDetailCharacteristic : public MainWin {
 public:
  static constexpr int InitPageItemNum = 7;

  WinPetPropertyDetailCharacteristic() = default;
  WinPetPropertyDetailCharacteristic(const WinPetPropertyDetailCharacteristic& other) : MainWin(other) {}

  int64_t save_pet = 0;
  std::vector<std::vector<Config::Ptr<Config::PetCharacteristic>>> petCharacteristics;
  engine::Ref<engine::SceneObject> title, info, item_list, item_plane, item_clone;
  std::vector<bool> IsDirectoryOpenArray;
  struct OpenPanel {
    engine::Ref<engine::SceneObject> tran_plane;
    int index = -1;
  } save_curr_characteristic_pet;
  struct Selected {
    engine::Ref<engine::SceneObject> tran;
    Config::Ptr<Config::PetCharacteristic> characteristic;
  } saveCharacteristicData;
  int CurrAddItemAllNum = 0;

  static void Register();

  void OnInit(std::any param) override;
  void InitNewItem();
  void AddNewItem(int _AddItemNum);
  void ShowSortOut(engine::SceneObject* tran_plane, int index);
  void ShowItemVisible(engine::SceneObject* tran_plane, bool bo);
  // A panel's click: its group opens and the open one folds; the open
  // group's own click does nothing.
  void OpenGroup(engine::SceneObject* tran_plane);
  // The group each panel shows, in list order.
  std::vector<int> ShownGroups() const;

 protected:
  void Start() override;

 private:
  void ShowItemPlaneInfo(engine::SceneObject* panel, const Config::PetCharacteristic* first, int index);
  void ShowItemInfo(engine::SceneObject* item, const Config::Ptr<Config::PetCharacteristic>& c);
  void ShowDetail();
  std::vector<engine::SceneObject*> Panels() const;
  // Waits a frame, switches the element's content-size fitting off, waits a
  // frame and switches it on again; ends early when the element is gone.
  void StartLayoutRefresh(engine::SceneObject* element);
};
