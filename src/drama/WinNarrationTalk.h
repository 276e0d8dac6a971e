#pragma once
// WinNarrationTalk: narration lines of a plot-speak row, revealed one
// character at a time; the home HUD and the joystick are hidden while it is
// open. Parameter: the plot-speak id (int32). Closing broadcasts
// "WinNarrationTalkClose".
//
// Threads: main thread only.

#include "drama/TalkReveal.h"

class WinNarrationTalk : public TalkRevealWindow {
 public:
  static constexpr EventKey<> kCloseEvent{"WinNarrationTalkClose"};
  int32_t PlotID = 0;

  void OnInit(std::any param) override;
  void Close() override;
  void HideJoyStick(bool _true);
  void OnClick(engine::PointerEventData& eventData);

 protected:
  void Start() override;

 private:
  void initNarrationTalk();
  engine::Ref<engine::SceneObject> bgBtn;
};
