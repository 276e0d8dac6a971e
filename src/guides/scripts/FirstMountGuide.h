#pragma once
// FirstMountGuide (20): from the HUD's backpack button (through the switch
// first when the function buttons are folded away) into the bag, onto the
// mount item 15270003, its use button, and once the new-mount window has
// closed, the bag's exit button. The exit tap, or the HUD taking the focus
// again once the use button was shown, ends it as done; so does a missing
// switch, backpack button, item, use or exit button. Started off the HUD,
// or with the buttons still sliding, it closes unreported.
//
// Forced rows (isforce above 0) mask the control and do its work on the
// mask's tap: the switch slides, the backpack opens the bag, and the guide
// uses the item itself through the bag. Soft rows leave each tap to the
// player's real control.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/HudGuide.h"

class WinNewBag;

class FirstMountGuide final : public HudGuide {
 public:
  static constexpr int32_t kGuideId = 20;
  static constexpr int32_t kMountItem = 15270003;
  static constexpr const char* kSwitch = "MasterControl/RightDown/BT_Switch";
  static constexpr const char* kBackpack = "MasterControl/RightDown/Mask/ButtonGroup/BT_Backpack";
  static constexpr const char* kUseBtn = "bg/showTip/downBtns/useBtn";
  static constexpr const char* kExitBtn = "bg/topBtn/exitBtn";
  static constexpr double kCellDelaySeconds = 1.5;

  explicit FirstMountGuide(Row row);

  static void Register();

 private:
  void GuideWinOpen() override;
  void SwitchOrPetGuide();
  void Point(engine::SceneObject* target, const char* talk, engine::Vector2 pos, TapCallback callback);
  engine::Routine DelayGuide_1();
  engine::Routine DelayGuide_2();
  engine::Routine WaitSwitchAniFinish();
  engine::Routine WaitBagWinOpen();
  void ClickSwitchBtn(engine::PointerEventData& e);
  void ClickBagBtn(engine::PointerEventData& e);
  void ClickPropBtn(engine::PointerEventData& e);
  void WaitForAniFinish();
  void ClickUsePropBtn(engine::PointerEventData& e);
  void WinGetNewMountClose();
  void ClickBagBreak(engine::PointerEventData& e);
  void FocusWinChange();
  void Done();
  void HideDisplay();
  engine::SceneObject* BagButton() const;

  int32_t isforce = 0;
  engine::Ref<WinNewBag> winbag;
};
