#pragma once
// Three guides of one step: a talk and a hand on one control, ended as done
// by its tap.
//
//   15 MountsGuide       the joystick's ride button, to mount ("Up" shown)
//                        or dismount; on the HUD only
//   23 AutoFightGuide    the battle window's automatic-fight button, once a
//                        battle window shows; a hidden button closes it
//   27 AutoCaptureGuide  the HUD's automatic-encounter button, while the
//                        player stands in a monster area (leaving it ends
//                        the guide as done)
//
// The ride and encounter guides close unreported when the HUD is not on
// top at the start, the fight guide when its button is missing or hidden,
// so a later pass may offer them again. The joystick's ride button and the
// battle window are waited for frame by frame, without a time limit.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/GuideBase.h"

class MainWin;

class MountsGuide final : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 15;
  static constexpr const char* kRideBtn = "BT_Ride";
  explicit MountsGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 private:
  engine::Routine ShowWinJoyStick();
  void ClickDownMounts(engine::PointerEventData& e);
  void ClickUpMounts(engine::PointerEventData& e);
  void Done();

  engine::Ref<WinHome> winhome;
  engine::Ref<MainWin> winJoyStick;
};

class AutoFightGuide final : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 23;
  static constexpr const char* kAutoBtn = "offset/right/btn_auto/Auto";
  explicit AutoFightGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 private:
  engine::Routine WaitWindowOpen();
  void GuideWinOpen();
  engine::Routine ShowTalkAndHand();
  void ClickAutoBtn(engine::PointerEventData& e);

  engine::Ref<MainWin> winBattle;
  bool isOnclickSkill = false;
};

class AutoCaptureGuide final : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 27;
  static constexpr const char* kAutoMeetBtn = "MasterControl/RightTop/RightGroup/BT_AutoMeetMonster/Down";
  explicit AutoCaptureGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 private:
  void GuideWinOpen();
  void ClickBtn(engine::PointerEventData& e);
  void LeaveMonsterArea();
  void Done();

  engine::Ref<WinHome> winHome;
};

namespace OneStepGuides {
void Register();
}
