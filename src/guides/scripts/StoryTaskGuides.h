#pragma once
// The story task guides on the shared task-row script (TaskRowGuides.h):
// each masks its task's tracker row from the home screen and completes on
// "OnTaskCompleted" for its task.
//
// - FirstTaskGuide (1, task 10000): the row until the task is done; every
//   drama start hides the display and every drama end shows the row again.
//   A row missing when it is due (the task already gone) logs an error and
//   completes the guide: there is nothing left to lead to.
// - ElevenTaskGuide (47, task 10019): one row mask; after its tap nothing
//   more is shown.
// - TwelveTaskGuide (48, task 10020): the row, then the row again after
//   every NPC dialog that closes.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/TaskRowGuides.h"

class FirstTaskGuide : public TaskRowGuide {
 public:
  static constexpr int32_t kGuideId = 1;
  static constexpr int32_t kTaskId = 10000;
  static constexpr const char* kRowMissing = "第一个强制引导无法完成，该引导需要完成的任务不存在！";
  explicit FirstTaskGuide(Row row) : TaskRowGuide(std::move(row), kTaskId) {}

  static void Register();

 protected:
  void GuideWinOpen() override;

 private:
  void ShowRow();
};

class ElevenTaskGuide : public TaskRowGuide {
 public:
  static constexpr int32_t kGuideId = 47;
  static constexpr int32_t kTaskId = 10019;
  explicit ElevenTaskGuide(Row row) : TaskRowGuide(std::move(row), kTaskId) {}
};

class TwelveTaskGuide : public TaskRowGuide {
 public:
  static constexpr int32_t kGuideId = 48;
  static constexpr int32_t kTaskId = 10020;
  explicit TwelveTaskGuide(Row row) : TaskRowGuide(std::move(row), kTaskId) {}

 protected:
  void ClickTaskGuideBtn(engine::PointerEventData& eventData) override;

 private:
  void FristWinDialogClose();
};
