#pragma once
// Three guides that wait for a window to come to the front and guide one
// action in it. The guide table names none of them: no id of the manager's
// registry makes them (the game's own table never started them), so they
// stay out of Register and are made directly where a screen wants one.
//
// - FirstGashponGuide: in the gacha window, the single draw, then, once its
//   reward display has gone, the back button; marks the player's
//   "FirstGashapon" so the table's first-draw condition stops holding.
//   Closing the gacha window ends it as done.
// - FirstCaptureGuide: in the capture window, the throw button for 3 s; a
//   capture shows a last talk for 2 s, ending the capture ends it at once.
// - UseSuperballGuid: in the capture window, the super ball, whose tap is
//   passed on to the ball; closing the capture window ends it.
// Each is done only through its own end; one report per guide.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/GuideBase.h"

class MainWin;

class FirstGashponGuide final : public GuideBase {
 public:
  static constexpr const char* kMark = "FirstGashapon";
  explicit FirstGashponGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 private:
  engine::Routine WaiteForGashaponWin();
  void GuideWinOpen();
  void ClickBall(engine::PointerEventData& e);
  void WaitRewardClose();
  void ClickBack(engine::PointerEventData& e);
  void Done();

  engine::Ref<MainWin> winGashapon;
};

class FirstCaptureGuide final : public GuideBase {
 public:
  explicit FirstCaptureGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 private:
  void WaitWindowOpen();
  void GuideWinOpen();
  engine::Routine WaitHideHandTip();
  void CaptureBeginDrag();
  engine::Routine ShowTalkAndHand();
  void Done();

  engine::Ref<MainWin> WinCapturePet;
};

class UseSuperballGuid final : public GuideBase {
 public:
  explicit UseSuperballGuid(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 private:
  void WaitWindowOpen();
  void GuideWinOpen();
  void ClickJoystickBtn(engine::PointerEventData& e);
  void WindowClosed(MainWin* closed);
  void Done();

  engine::Ref<MainWin> WinCapturePet;
};
