#pragma once
// FirstIllustratedGuide (6): the HUD's handbook button (through the switch
// first when the function buttons are folded away), then, 2 s after the
// handbook window opens, one of its entries. The entry's tap reports the
// guide at once and a last talk stays 3 s before it closes; the HUD taking
// the focus again once the entry was shown ends it as done too (one report
// either way).
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/HudGuide.h"

class FirstIllustratedGuide final : public HudGuide {
 public:
  static constexpr int32_t kGuideId = 6;
  static constexpr const char* kSwitch = "MasterControl/RightDown/BT_Switch";
  static constexpr const char* kHandbookBtn = "MasterControl/RightDown/Mask/ButtonGroup/BT_Illustration";
  static constexpr const char* kEntry = "Illustration/CorrespondencesPanel/InitPanel/Mask/PetGroup/13080031";
  static constexpr double kEntrySeconds = 2;
  static constexpr double kLastTalkSeconds = 3;
  explicit FirstIllustratedGuide(Row row) : HudGuide(std::move(row)) {}

  static void Register();

 private:
  void GuideWinOpen() override;
  engine::Routine WaiteAnimation();
  void PointHandbookButton();
  void ClickSwitchBtn(engine::PointerEventData& e);
  void DelayClickSwitch();
  void ClickIllustrationBtn(engine::PointerEventData& e);
  engine::Routine WaitIllustrationWinOpen();
  void ClickIllustrationData(engine::PointerEventData& e);
  engine::Routine WaiteForOver();
  void FocusWinChange();
  void Done();

};
