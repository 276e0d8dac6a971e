#pragma once
// WinSpokenTitle: a title card that takes one click per talk id of its list
// and submits its task after the last. Parameter: {task id (int32) or the
// task's record, the talk ids (std::vector<int32_t>)}.
//
// Threads: main thread only.

#include <memory>

#include "drama/TalkReveal.h"

class WinSpokenTitle : public TalkRevealWindow {
 public:
  int32_t _task = 0;

  void OnInit(std::any param) override;
  void InitPlotShow() {}
  void SendTaskSubmit(int32_t _id);
  void OnClick(engine::PointerEventData& eventData);

 protected:
  void Start() override;

 private:
  engine::Ref<engine::SceneObject> bgBtn;
  engine::Ref<engine::SceneObject> playerInfo;
};
