#pragma once
// The pet bag's filter window and sort window. Both take the pet window as
// their parameter, store the player's choice when they are destroyed
// (whichever way they closed) and then refresh the bag page, and close on a
// click on their backdrop "bg".
//
// Filter: four groups of toggle objects whose child "yes" shows the state:
// JH, ZZ and XJ at "bg/list/item{0,1,2}/item1/item{e}" (e = 0-5), SX entry 0
// at "bg/list/item3/item0" and entries 1-18 at "bg/list/item3/item1/item{e}".
// Entry 0 is "all": choosing it clears the others; clearing the last other
// entry chooses it again.
//
// Sort: eight toggles of one exclusive group, toggle v at
// "bg/list/item{v/2}/item{v%2}" standing for the sort choice v.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Toggle;
}

class WinPetSubsetBagFilter : public MainWin {
 public:
  WinPetSubsetBagFilter() = default;
  WinPetSubsetBagFilter(const WinPetSubsetBagFilter& other) : MainWin(other) {}

  std::vector<engine::Ref<engine::SceneObject>> toggles_jh, toggles_zz, toggles_xj, toggles_sx;
  engine::Ref<MainWin> mainWin;

  void OnInit(std::any param) override;
  // Whether none of the entries 1 to max - 1 is chosen, taking `isshow` as
  // the state of entry `index`.
  static bool IsOpenAllBtn(const std::vector<engine::Ref<engine::SceneObject>>* objs, int max, int index,
                           bool isshow);
  static void OpenAllBtn(const std::vector<engine::Ref<engine::SceneObject>>* objs, int max, int index, bool isshow);
  // A click on entry e of a group.
  void ClickEntry(int group, int e);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>>& Group(int group);
};

class WinPetSubsetBagSort : public MainWin {
 public:
  WinPetSubsetBagSort() = default;
  WinPetSubsetBagSort(const WinPetSubsetBagSort& other) : MainWin(other) {}

  std::array<engine::Ref<engine::Toggle>, 8> sort_toggles;
  engine::Ref<MainWin> mainWin;

  void OnInit(std::any param) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

namespace PetBagWindows {
void Register();
}
