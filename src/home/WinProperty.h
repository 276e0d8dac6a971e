#pragma once
// WinProperty: the property-total window ("shop_ui"/"PropertyDetial",
// opened with 1 for fashions, any other int for mounts): the sums of the
// add_prop bonuses of every owned fashion or mount, one row per property in
// the order first met: the flat sum when it is not 0 ("name+10"), else the
// percentage sum ("name+10%"), no row when both are 0. A tap anywhere closes
// it. Filled once when it starts.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class WinProperty : public MainWin {
 public:
  static constexpr const char* kClassName = "WinProperty";
  static constexpr int32_t kFashions = 1;

  int32_t ItemType = kFashions;
  // Property id -> [flat sum, percentage sum], in insertion order.
  std::vector<std::pair<int32_t, std::array<int32_t, 2>>> AddProperty;
  engine::Ref<engine::SceneObject> Title, PropertyContent, PropertyItem;

  void OnInit(std::any param) override;
  void Close() override;
  void UpdateProperty();
  void SetFashionProperty();
  void SetMountProperty();

 protected:
  void Start() override;

 private:
  template <class Bonuses>
  void Add(const Bonuses& rows);
  void ListRows();
};
