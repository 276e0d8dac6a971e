#pragma once
// Small reward popups:
//   - WinFashionReward ("commonui"/"FashionReward"): a newly received dress,
//     opened by the shop controller with the dress id. Its name, its icon,
//     and the grid child of its quality (children 0 to 5, one shown). The
//     confirm button and the mask close it; the share button does nothing
//     (the popup has no share action).
//   - WinReward: a reward window shell; nothing opens it.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ClothesMainData;
}
namespace engine {
class PointerEventData;
}

class WinFashionReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinFashionReward";
  enum class Btn_type { ConfirmBtn = 0, ShareBtn = 1, COUNT = 2 };
  static constexpr int kQualityChildren = 6;

  WinFashionReward() = default;
  WinFashionReward(const WinFashionReward& other) : MainWin(other) {}

  int32_t id = 0;
  std::shared_ptr<Config::ClothesMainData> fashinBas;
  engine::Ref<engine::SceneObject> FashionName, attribute, grids, icon, ConfirmBtn, ShareBtn, MaskUI;
  std::vector<engine::Ref<engine::SceneObject>> btnsArray;

  void OnInit(std::any param) override;
  void Init();
  void ShowImage();
  void Exit(engine::PointerEventData& eventData);
  void ShowMenuUI(engine::PointerEventData& eventData);
  void OnClick(Btn_type) {}

 protected:
  void Start() override;
};

class WinReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinReward";
  enum class Btn_type { enterBtn = 0, UseBtn = 1, bgBtn = 2, COUNT = 3 };

  WinReward() = default;
  WinReward(const WinReward& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> enterBtn, UseBtn, bgBtn, grid_clone;
  std::vector<engine::Ref<engine::SceneObject>> btnsArray;

  void Init() {}
  void OnClick(Btn_type) {}
  void ShowBagUI(engine::PointerEventData& eventData);

 protected:
  void Start() override;
};
