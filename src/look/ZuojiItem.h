#pragma once
// ZuojiItem: one cell of the shop's mount list (the shop's "ItemCell" copy,
// one per mount row with Show_type 1). It shows the mount's icon, frame,
// name, a wear label (owned "-300140", ridden "-300156") and the choice
// mark; a click selects it and has the shop show it (WinShop's named call
// "UpdateZuojiDetail" with the cell). The detail panel's ride button asks
// the selected cell (OnQicheng) to make its mount the default.
//
// The initial choice: the mount the shop was opened for when the table
// lists it; otherwise the first owned mount; for a player without mounts the
// first row of the mount table (when the shop does not list it, the mount
// tab's default picks a cell). The wear label is set when the mount is owned
// and follows riding; a mount that is not owned keeps its label.
//
// CurrentCell and ZuojiItems are class-wide and weak; a destroyed cell
// empties both, as the shop's cells go together.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "look/FashionState.h"
#include "net/EventKey.h"
#include "net/WindowEventKeys.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct MountsMainData;
}
class NDCMounts;

class ZuojiItem : public WinBase {
 public:
  static constexpr const char* kClassName = "ZuojiItem";
  // The shop's named call that shows a cell's mount (argument: the cell as
  // engine::Ref<ZuojiItem>).
  static constexpr const char* kUpdateZuojiDetail = "UpdateZuojiDetail";
  static constexpr const char* kShopWindow = "WinShop";
  // Show_type of the mounts the shop lists.
  static constexpr int32_t kListedShowType = 1;

  // Broadcast by the HUD when a new mount arrives: the current cell
  // refreshes its label and the shop's detail panel (its buy button goes).
  static constexpr EventKey<> kUpdateCurrentCellEvent = windowkeys::kUpdateCurrentMountCell;

  static inline engine::Ref<ZuojiItem> CurrentCell;
  static inline std::map<int32_t, engine::Ref<ZuojiItem>> ZuojiItems;

  static void Register();

  void InitItemCell(std::shared_ptr<Config::MountsMainData> SI, int32_t DefaultID);
  void IntObj();
  void UpdateState();
  void UpdateWearState();
  void ChangeWearState(FashionState wear);
  void SetDefault();
  void OnMountToggleOn();
  void OnQicheng();
  void OnMountRideChange();
  void DownRide();

  bool IsHaveThisMount = false;
  const Config::MountsMainData* MountsContent() const { return _mountsContent.get(); }
  FashionState State() const { return _mMountState; }
  engine::SceneObject* ItemChoose() const { return _itemChoose.get(); }
  engine::SceneObject* Wear() const { return _m_Wear.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPointerClick();
  void Select();
  void ShowInShop();

  engine::Ref<engine::SceneObject> _itemNomal, _itemChoose, _itemLock, _itemName, _propIcon, _m_Wear;
  engine::Ref<NDCMounts> _NDCMounts;
  std::shared_ptr<Config::MountsMainData> _mountsContent;
  FashionState _mMountState = FashionState::Non;
  int32_t _prop_quality = 0;
  std::string _icon;
};
