#pragma once
// WinPlotTalk: plot lines revealed as in WinNarrationTalk and, after the
// last, the task step of the task the opener set (accept, NPC talk done,
// submit). Parameter: {task text, plot-speak id} or {task text, plot-speak
// id, talk id}: the talk id is the one the talk-done message carries. The
// task text may be given as the task itself (the tracker row does): its
// description.
//
// Threads: main thread only.

#include "drama/TalkReveal.h"

class WinPlotTalk : public TalkRevealWindow {
 public:
  int32_t PlotID = 0;
  std::string taskcontent;
  // The task whose step the window performs (0: none).
  int32_t CurrTask = 0;

  void OnInit(std::any param) override;
  void InitPlotShow() { InitPlotLines(PlotID); }
  void SendTaskAccept(int32_t _id);
  void SendFinishTalk(int32_t _id);
  void SendTaskSubmit(int32_t _id);
  void OnClick(engine::PointerEventData& eventData);
  int32_t talkId() const { return talk_id; }

 protected:
  void Start() override;

 private:
  void ShowTaskTalk();
  engine::Ref<engine::SceneObject> bgBtn;
  engine::Ref<engine::SceneObject> playerInfo;
  int32_t talk_id = 0;
};
