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

// The two capture guides wait the same way for the capture window: once
// it has the focus they open the mask window and point into it
// (GuideWinOpen); without the mask window they close.
class CaptureWindowGuide : public GuideBase {
 public:
  explicit CaptureWindowGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 protected:
  virtual void GuideWinOpen() = 0;
  engine::Ref<MainWin> WinCapturePet;

 private:
  void WaitWindowOpen();
};

class FirstCaptureGuide final : public CaptureWindowGuide {
 public:
  explicit FirstCaptureGuide(Row row) : CaptureWindowGuide(std::move(row)) {}
  void Start() override;

 private:
  void GuideWinOpen() override;
  engine::Routine WaitHideHandTip();
  void CaptureBeginDrag();
  engine::Routine ShowTalkAndHand();
  void Done();
};

class UseSuperballGuid final : public CaptureWindowGuide {
 public:
  explicit UseSuperballGuid(Row row) : CaptureWindowGuide(std::move(row)) {}

 private:
  void GuideWinOpen() override;
  void ClickJoystickBtn(engine::PointerEventData& e);
  void WindowClosed(MainWin* closed);
  void Done();
};
