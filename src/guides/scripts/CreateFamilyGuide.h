#pragma once
// CreateFamilyGuide (26): from the HUD's family button (through the switch
// first when the function buttons are folded away) to the join window's
// join button and, once the family window is open, to its close button,
// whose tap ends it as done; so does the HUD taking the focus again once
// the join window was reached. Started off the HUD it closes unreported.
// The join and family windows are waited for frame by frame, without a
// time limit.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/HudGuide.h"

class CreateFamilyGuide final : public HudGuide {
 public:
  static constexpr int32_t kGuideId = 26;
  static constexpr const char* kSwitch = "MasterControl/RightDown/BT_Switch";
  static constexpr const char* kFamilyBtn = "MasterControl/RightDown/Mask/ButtonGroup/BT_Family";
  static constexpr const char* kJoinBtn = "bg/right/join_btn";
  static constexpr const char* kCloseBtn = "bg/top/close";
  explicit CreateFamilyGuide(Row row) : HudGuide(std::move(row)) {}

  static void Register();

 private:
  void GuideWinOpen() override;
  engine::Routine DelayGuide(bool switchButton);
  void ClickSwitchBtn(engine::PointerEventData& e);
  void PointAtFamilyBtn();
  void ClickFamilyBtn(engine::PointerEventData& e);
  engine::Routine WaitFamilyWinOpen();
  void ClickCreateFamilyBtn(engine::PointerEventData& e);
  engine::Routine WaitGuildMainWinOpen();
  void ClickExit(engine::PointerEventData& e);
  void FocusWinChange();
  void Done();

};
