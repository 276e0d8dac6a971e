#pragma once
// TaskChangeGuide (21): shows a player where the task window is. On the
// HUD it points a hand at the switch (when the function buttons are folded
// away) and then at once at the task button; once the task window that
// button opens has built its pages it talks three times: the first with a
// hand on the window's main tab; the second points at the same tab, whose
// first hand is still going away, so it shows no hand of its own (a tap on
// the tab still leads on); the last ends the guide 5 s later.
// Going back to the HUD after the first talk ends it as done; the HUD hidden
// at any step, or not ready at the start, closes it unreported.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "guides/GuideBase.h"

class WinHome;

class TaskChangeGuide : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 21;
  static constexpr const char* kSwitch = "MasterControl/RightDown/BT_Switch";
  static constexpr const char* kTaskBtn = "MasterControl/RightDown/Mask/ButtonGroup/BT_Task";
  // The task window's main tab, under its left column.
  static constexpr const char* kMainTab = "1";
  static constexpr double kSettleSeconds = 0.5;
  static constexpr double kLastTalkSeconds = 5;
  explicit TaskChangeGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

  static void Register();

 private:
  bool HudReady() const;
  void GuideWinOpen();
  void SwitchOrTaskGuide();
  engine::Routine DelayGuide(std::string path, std::string talk, bool switchButton);
  void ClickSwitchBtn(engine::PointerEventData& e);
  void ClickTaskBtn(engine::PointerEventData& e);
  engine::Routine WaitTaskWinOpen();
  void ClickshenhuiBtn(engine::PointerEventData& e);
  engine::Routine DelayShowTip();
  void FocusWinChange();
  void Done();

  engine::Ref<WinHome> winHome;
};
