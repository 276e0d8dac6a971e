#pragma once
// HonourUseGuide (13): from the HUD's title button into the honour window,
// then, once its page is drawn, to the submit button of the list's first
// drawn row (the tasks ready to hand in come first). That tap, a page
// without a drawn row, or the HUD taking the focus again once the honour
// window was found ends it as done.
//
// Started away from the HUD it waits for the HUD to come back (focused,
// the title button showing); when the title button shows only after the
// HUD lost the focus again, it stays idle without a pointer.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/GuideBase.h"

class WinHonor;

class HonourUseGuide final : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 13;
  static constexpr const char* kTitleBtn = "MasterControl/LeftTop/MiddleTop/BT_Title";
  // The honour window's task list; its child 0 is the hidden row template,
  // so child 1 is the first drawn row.
  static constexpr const char* kListContent = "Root/bg/mid/mid/Slide/Scroll View/Viewport/Content";
  static constexpr int kRowIndex = 1;
  static constexpr const char* kRowButton = "Button (1)";
  static constexpr double kRowDelaySeconds = 0.75;

  explicit HonourUseGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

  static void Register();

 private:
  bool HomeShown() const;
  void WaitWindowOpen();
  engine::Routine WaiteForHome();
  void GuideWinOpen();
  void ClickHonourBtn(engine::PointerEventData& e);
  engine::Routine DelayShowHonor();
  engine::Routine FindFifrstFinishHonorTask();
  void FinishClose(engine::PointerEventData& e);
  void FocusWinChange();
  void Done();
  void CloseAndReport();

  engine::Ref<WinHome> winHome;
  engine::Ref<WinHonor> winHonor;
  engine::Ref<engine::SceneObject> Content_tran;
};
