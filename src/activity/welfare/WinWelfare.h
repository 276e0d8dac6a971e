#pragma once
// WinWelfare: the welfare hub ("welfare_ui"/"NewWelfare"). A left menu of
// eleven entries, named "0" to "10" after their WelfareType values, and on
// the right the eleven pages, one per entry. Every page component is added
// when the hub is created and stays active for the hub's life (each runs
// its own timers and views); selecting an entry only shows that page's
// "bg". A page whose class is not registered is left without a component.
//
// Red points: each entry watches its events with the model's check.
//
// Input mask: the wheel page raises "WelfareMask" while a draw runs
// (IsFrizeWindow); it lifts when the wheel says so and at the latest
// kMaskSeconds after it was raised.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
}
class NDCWelfare;

class WinWelfare : public MainWin {
 public:
  static constexpr const char* kClassName = "WinWelfare";
  static constexpr float kMaskSeconds = 6;

  enum class WelfareType : int32_t {
    Gashapon = 4, Registration = 5, Upgrade = 7, DiomanTouzi = 2, Power = 8, Yueka = 1, Online = 0, Zhouka = 3,
    Zhaocaimiao = 6, Night = 9, Monday = 10,
  };
  static constexpr int kPageCount = 11;

  // One page: its object under "WelfareRoot/Image/RightContent", its
  // component class, the menu text, its red-point events and check.
  struct PageInfo {
    WelfareType type;
    const char* object;
    const char* component;
    const char* text;
  };
  // In declaration order (the menu texts' order).
  static const std::array<PageInfo, kPageCount>& Pages();
  static const PageInfo* PageOf(int32_t value);

  WinWelfare();

  engine::Ref<engine::SceneObject> Left, LeftContent, CurrentMenue, CurrentWindow, Exit, WelfareMask;
  std::vector<engine::Ref<engine::SceneObject>> LeftButton;
  // The page objects by WelfareType value.
  std::array<engine::Ref<engine::SceneObject>, kPageCount> pageObjects;
  WelfareType welfareType = WelfareType::Gashapon;

  void OnInit(std::any param) override;
  void SetSelectPage(engine::SceneObject* entry);
  void OnMenueTrigger(engine::SceneObject* entry);
  void IsFrizeWindow(bool frozen);
  void RecRefreshWelfare();
  // The close button's handler.
  void CloseWelfare();

  engine::SceneObject* PageObject(WelfareType type) const;
  engine::SceneObject* Entry(int value) const;

 protected:
  void Start() override;

 private:
  void SetPageOn(engine::SceneObject* page);
  void AddPages(engine::SceneObject* right);
  void BindRedPoints();
  engine::RoutineHandle maskWait_;
};
