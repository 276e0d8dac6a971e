#pragma once
// WinBag: the older bag window ("bag_ui"/"bag"), reached only by jump links
// of type 2 with [filter button] (the link's argument minus 1: 0 all, 1
// item, 2 skill, 3 other). It is the goods page of the bag (BagWindow.h)
// alone, with these differences: the item filter leaves out the
// chosen-reward chests, which nothing in this window uses; the tip's
// quality frame is one of the seven children of its icon cell; the tip
// slides in whenever a cell shows an item; the top bar and the right-hand
// side slide in at creation and out at the close; any focus change
// reloads; the left black strip is held for the window's whole life.
//
// Threads: main thread only.

#include <any>

#include "engine/core/RoutineFwd.h"
#include "items/BagWindow.h"

class WinBag : public BagWindow {
 public:
  static constexpr const char* kGridNull = "IsItemVisible grid is null!";
  static constexpr int item_level = 7;

  WinBag() { curr_BtnType = Bag_BtnType::COUNT; }
  WinBag(const WinBag& other) : BagWindow(other) { curr_BtnType = other.curr_BtnType; }

  // [Bag_BtnType] (or [int]): the button applied once at the start.
  void OnInit(std::any param) override;
  void OnInitCurrency() override;
  // The Goods load with the tip's slide.
  void InitBag() { LoadGoods(); }
  bool IsItemVisible() const;
  void WinClose() override;

  engine::Ref<engine::SceneObject> top, right, horn;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::string GridRootPath() const override { return "bg/Right/Topbtns/grids/AllgridArr/Scroll View/Viewport/Content"; }
  std::string FilterRootPath() const override { return "bg/Right/Topbtns/"; }
  bool WithChoiceChest() const override { return false; }
  void InitTipBtnShow(const Model::ItemPtr& item) override;
  void ShowMessageTips(bool have) override;
  // The tip has slid out already, with the filter's ShowMessageTips.
  void OnNoItemToSelect() override {}
  void Reload() override { InitBag(); }
  void ChooseUseByKind(const Model::ItemPtr& item) override;
  void OnGoodsFilled() override { ShowMessageTips(IsItemVisible()); }
  void OnFilterApplied() override;
  void OnTipQuality(engine::SceneObject* icon, int32_t quality) override;
  int32_t GetWayId() const override;
  bool ReloadOnAnyFocus() const override { return true; }
  bool LayoutAfterExit() const override { return true; }

 private:
  engine::Routine Closing();
};
