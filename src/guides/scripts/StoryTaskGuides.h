#pragma once
// The story task guides on the shared task-row script (TaskRowGuides.h):
// each masks its task's tracker row from the home screen and completes on
// "OnTaskCompleted" for its task.
//
// - FirstTaskGuide (1, task 10000): from the HUD's readiness (focused or
//   not) the row until the task is done; every drama start hides the
//   display and every drama end shows the row again.
//   The task's completion is heard from the first tap on the row on. A row
//   missing when it is due (the task already gone) logs an error and
//   completes the guide: there is nothing left to lead to.
// - ElevenTaskGuide (47, task 10019): one row mask, which stays after its
//   tap until a dialog hides it; nothing more is shown.
// - TwelveTaskGuide (48, task 10020): the row, then the row again after
//   every NPC dialog that closes.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "guides/scripts/TaskRowGuides.h"

class MainWin;

// The story guides' row tap: passed on to the row, and only the mask's
// hand goes; the mask stays until a step hides it.
class StoryRowGuide : public TaskRowGuide {
 public:
  using TaskRowGuide::TaskRowGuide;

 protected:
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;
};

class FirstTaskGuide : public StoryRowGuide {
 public:
  static constexpr int32_t kGuideId = 1;
  static constexpr int32_t kTaskId = 10000;
  static constexpr const char* kRowMissing = "第一个强制引导无法完成，该引导需要完成的任务不存在！";
  explicit FirstTaskGuide(Row row) : StoryRowGuide(std::move(row), kTaskId) {}

  static void Register();
  void Start() override;

 protected:
  // The HUD's readiness without its focus: the row is shown even under a
  // window in front.
  bool HomeUp() const override { return HomeReady(false) != nullptr; }
  void GuideWinOpen() override;
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void ShowRow();
};

class ElevenTaskGuide : public StoryRowGuide {
 public:
  static constexpr int32_t kGuideId = 47;
  static constexpr int32_t kTaskId = 10019;
  explicit ElevenTaskGuide(Row row) : StoryRowGuide(std::move(row), kTaskId) {}
};

class TwelveTaskGuide : public StoryRowGuide {
 public:
  static constexpr int32_t kGuideId = 48;
  static constexpr int32_t kTaskId = 10020;
  explicit TwelveTaskGuide(Row row) : StoryRowGuide(std::move(row), kTaskId) {}

 protected:
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void FristWinDialogClose();
};

// The task guides that step aside for the task's dramas, dialogs and
// battles and point into the drama-entry window.
class DramaRowGuide : public StoryRowGuide {
 public:
  static constexpr const char* kEnterButton = "bg/Button";
  static constexpr const char* kEnterMissing = "=====为null";
  using StoryRowGuide::StoryRowGuide;

 protected:
  // Each frame until `type` is open; then `then` (a passive wait: it only
  // hides or moves the display, so it is not bounded).
  engine::Routine WaitWindow(const char* type, std::function<void()> then);
  // Each frame until the drama-entry window is open with its button; the
  // window's own hand goes and the button is circled with `callback`. With
  // `endWithoutButton` an open window that lacks the button ends the guide
  // (logged, completed and closed) instead of being waited on.
  engine::Routine WaitDramaEnter(TapCallback callback, bool endWithoutButton = false);
  // Points at the row again with `callback` once it is there.
  void RowAgain(const std::string& step, TapCallback callback);
};

// SecondTaskGuide (38, task 10001): from the HUD's readiness on it hears
// its task's completion; the row, the drama-entry button, the
// battle's first skill (once per guide) with the restraint talk on
// "tolvik_50301", and after a won story battle the row again. A lost story
// battle closes it unreported.
class SecondTaskGuide : public DramaRowGuide {
 public:
  static constexpr int32_t kGuideId = 38;
  static constexpr int32_t kTaskId = 10001;
  static constexpr const char* kSkillPath = "offset/right/skill/list/item0";
  static constexpr const char* kSourceSkill = "tolvik_50301";
  explicit SecondTaskGuide(Row row) : DramaRowGuide(std::move(row), kTaskId) {}
  void Start() override;

 protected:
  void GuideWinOpen() override;
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void ClickEnterBattleBtn(engine::PointerEventData& eventData);
  engine::Routine WaitwinBattleOpen();
  engine::Routine ShowTalkAndHand();
  void DramaBattleWin(int32_t battleType, bool iswin);

  engine::Ref<MainWin> winBattle;
  bool isOnclickSkill = false;
  bool hudReached_ = false;
};

// EighthTaskGuide (44, task 10006): the row; after its tap, dramas and
// narrations hide the display and their ends bring the row back; the second
// row tap leads to the drama-entry button, and the battle's end, won or
// lost, completes the guide.
class EighthTaskGuide : public DramaRowGuide {
 public:
  static constexpr int32_t kGuideId = 44;
  static constexpr int32_t kTaskId = 10006;
  explicit EighthTaskGuide(Row row) : DramaRowGuide(std::move(row), kTaskId) {}

 protected:
  void OnRowFound(engine::SceneObject* row) override;
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void ClickNextTaskGuideBtn(engine::PointerEventData& eventData);
  void ClickEnterBattleBtn(engine::PointerEventData& eventData);
};

// NinthTaskGuide (45, task 10007): a loop of row masks. After the first
// tap every dialog close goes back to the first row step, a battle hides
// the display and its end points at the row again; that row's tap waits
// for the dialog and points at the row once more while it is open. Each
// pass through the first tap adds its three handlers again.
class NinthTaskGuide : public DramaRowGuide {
 public:
  static constexpr int32_t kGuideId = 45;
  static constexpr int32_t kTaskId = 10007;
  explicit NinthTaskGuide(Row row) : DramaRowGuide(std::move(row), kTaskId) {}

 protected:
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void ClickNextTaskGuideBtn(engine::PointerEventData& eventData);
  engine::Routine ThreeStepDialogOpen();

  int passes_ = 0;
};

// FifthTaskGuide (41, task 10004): the row (a dialog hides it and the row
// comes back once the HUD is in front again), the drama-entry button, in
// the battle the capture window's ball (watched until the capture window's
// first focus) with the capture talk for 2 s, and after a won story battle
// the row again until the dialog opens. A lost story battle closes it
// unreported.
class FifthTaskGuide : public DramaRowGuide {
 public:
  static constexpr int32_t kGuideId = 41;
  static constexpr int32_t kTaskId = 10004;
  static constexpr const char* kBallPath = "offset/bottom/shot/ball";
  explicit FifthTaskGuide(Row row) : DramaRowGuide(std::move(row), kTaskId) {}

 protected:
  void OnRowFound(engine::SceneObject* row) override;
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  engine::Routine DialogHidesRow();
  void ClickEnterBattleBtn(engine::PointerEventData& eventData);
  void WaitCapturePetWindowOpen();
  void ClickBall(engine::PointerEventData& eventData);
  void CaptureBeginDrag();
  engine::Routine WaitHideHandTip();
  void DramaBattleWin(int32_t battleType, bool iswin);
  void ClickGuideBtn(engine::PointerEventData& eventData);
  engine::Routine ThreeStepDialogOpen();

  engine::Ref<MainWin> winCapturePet;
};
