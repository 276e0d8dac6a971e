#pragma once
// The task-row guides: each leads a new player to one main task by pointing
// at that task's row in the HUD tracker, so the player starts for the
// task's target; the guide completes when the task controller reports the
// task done ("OnTaskCompleted" with its id, at any step).
//
// - TaskRowGuide: the shared script. From the home screen (HomeReady) it
//   masks the row with a rectangle; a tap in the hole walks; the mask stays
//   over the walk and lifts when the NPC dialog opens. ThirteenTaskGuide
//   (49, 10021) is the shared script alone.
// - TenthTaskGuide (46, 10008): after each of the first two NPC dialogs
//   closes it points at the row again (three times in all).
// - SixthTaskGuide (42, 10017): hides on "CreatBattle", points at the
//   capture window's super ball and throw ball, comments a capture for
//   2 s, and after any battle end points at the row again until the NPC
//   dialog opens.
//
// A wait for the HUD, a row or a window polls until it comes; a guide whose
// task is not held waits for its row until one of its ends.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Math.h"
#include "guides/GuideBase.h"

class WinCapturePet;

class TaskRowGuide : public GuideBase {
 public:
  TaskRowGuide(Row row, int32_t taskId);
  void Start() override;
  void Complete() override;
  void Close() override;

  int32_t taskId() const { return taskId_; }

  static void Register();

 protected:
  // Step T1's end: opens the mask window and starts pointing.
  virtual void GuideWinOpen();
  // T2: the row has come; the shared script points with the rectangle.
  virtual void OnRowFound(engine::SceneObject* row);
  virtual void ClickTaskGuideBtn(engine::PointerEventData& eventData);
  void OnTaskComleted(int32_t taskid);

  // T1's test: the HUD ready for the row.
  virtual bool HomeUp() const { return HomeReady() != nullptr; }
  engine::Routine WaitWindowOpen();
  // Each frame until the row exists; then `found` (T2, D2, D5, B2).
  engine::Routine WaitRow(std::string step, std::function<void(engine::SceneObject*)> found);
  engine::Routine WaitNpcDialogOpen();
  // Points at the row with the rectangle and `callback`; restarts T4.
  void MaskRow(engine::SceneObject* row, TapCallback callback);
  // Forwards the tap to the row (the walk starts under the mask).
  void WalkFromRow(engine::PointerEventData& eventData);
  void LiftMask();

  int32_t taskId_;
};

class ThirteenTaskGuide : public TaskRowGuide {
 public:
  static constexpr int32_t kGuideId = 49;
  static constexpr int32_t kTaskId = 10021;
  explicit ThirteenTaskGuide(Row row) : TaskRowGuide(std::move(row), kTaskId) {}
};

class TenthTaskGuide : public TaskRowGuide {
 public:
  static constexpr int32_t kGuideId = 46;
  static constexpr int32_t kTaskId = 10008;
  explicit TenthTaskGuide(Row row) : TaskRowGuide(std::move(row), kTaskId) {}

  // How many times the row has been pointed at.
  int pointings() const { return pointings_; }

 protected:
  void OnRowFound(engine::SceneObject* row) override;
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void WinDialogClose();
  void ClickNextTaskGuideBtn(engine::PointerEventData& eventData);
  void ClickThreeTaskGuideBtn(engine::PointerEventData& eventData);
  int pointings_ = 0;
  // Which handler a dialog's close runs: 0 none yet, 1 the first, 2 the
  // second, 3 the third (which does nothing).
  int dialogClose_ = 0;
};

class SixthTaskGuide : public TaskRowGuide {
 public:
  static constexpr int32_t kGuideId = 42;
  static constexpr int32_t kTaskId = 10017;
  static constexpr const char* kSuperballPath = "offset/bottom/superball";
  static constexpr const char* kBallPath = "offset/bottom/shot/ball";
  explicit SixthTaskGuide(Row row) : TaskRowGuide(std::move(row), kTaskId) {}

 protected:
  void OnRowFound(engine::SceneObject* row) override;
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void CreatBattle();
  void WindowChangedOpen();
  void ClicksuperballBtn(engine::PointerEventData& eventData);
  void ClickBall(engine::PointerEventData& eventData);
  void CaptureBeginDrag();
  void DramaBattleWin(int32_t battleType, bool iswin);
  void ClickNextTaskGuideBtn(engine::PointerEventData& eventData);
  engine::Routine CapturePetWinOpen();
  engine::Routine WaitHideHandTip();

  engine::Ref<WinCapturePet> winCapturePet;
};
