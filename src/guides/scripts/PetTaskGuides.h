#pragma once
// The main-task guides that lead through the pet window.
//
// - FourthTaskGuide (40, task 10003): the first evolution. The task's row;
//   in the pet window's evolution page the last material slot's "add"; in
//   the pet chooser the first pet usable as material, then the chooser's
//   close; the evolve button; the result windows (upgrade or evolution,
//   whichever opens, a later one taking over); after the result closes the
//   pet window's back button; the row once more. A last slot without an
//   active "add" closes the guide unreported (it may start again); a
//   chooser with no material pet completes it.
// - SeventhTaskGuide (43, task 10005): the row, then whichever road the
//   task opens first: the pet window (the star page's upgrade control, the
//   upgrade result, the back button, the row again) or the drama-entry
//   window's enter button, whose tap completes the guide. Every NPC dialog
//   close and every drama end after the first tap brings the row back.
//   Completing turns the tracker's own hint hand back on.
//
// Both complete on "OnTaskCompleted" for their task at any step. Their
// waits for windows and controls have no time limit: a control that never
// comes leaves the guide to the task, the level limit or the player's skip.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/GuideBase.h"

class WinHome;
class WinPetBagChoose;
class MainWin;

// The shared moves of the two scripts.
class PetTaskGuide : public GuideBase {
 public:
  PetTaskGuide(Row row, int32_t taskId) : GuideBase(std::move(row)), taskId_(taskId) {}
  int32_t taskId() const { return taskId_; }

  // Both guides' classes, by their guide ids.
  static void Register();

 protected:
  engine::Routine WaitWindowOpen();
  virtual void GuideWinOpen() = 0;
  // Each frame until the row exists; then the rectangle on it with `callback`.
  engine::Routine WaitRow(TapCallback callback, bool holdTaskHand);
  engine::Routine WaitNpcDialogOpen();
  void OnTaskComleted(int32_t taskid);
  void Forward(engine::PointerEventData& e) { ForwardTap(currShowTran.get(), e); }
  void HideHand();
  void HideAllShown();
  // The control at `path` under the window, none when missing.
  static engine::SceneObject* Under(MainWin* window, const char* path);
  static MainWin* Open(const char* type);

  engine::Ref<WinHome> winHome;
  engine::Ref<MainWin> winpet;
  int32_t taskId_;
};

class FourthTaskGuide : public PetTaskGuide {
 public:
  static constexpr int32_t kGuideId = 40;
  static constexpr int32_t kTaskId = 10003;
  static constexpr const char* kMaterialList = "bg/right/pet_main_evolvement/bg/menu1/pet_evolvement/scroll/list";
  static constexpr const char* kEvolve = "bg/right/pet_main_evolvement/bg/menu1/btn_evolvement";
  static constexpr const char* kChooserClose = "bg/close";
  static constexpr const char* kPetBack = "bg/top/btn_back";

  explicit FourthTaskGuide(Row row) : PetTaskGuide(std::move(row), kTaskId) {}
  void Start() override;
  void Complete() override;
  void Close() override;

 protected:
  void GuideWinOpen() override;

 private:
  engine::Routine WaitPetEvolvementOpen();
  engine::Routine DelayShowWinPetBagChoose();
  engine::Routine WaitChoosePetEnd();
  engine::Routine WinpetChooseClose();
  engine::Routine WaitResultWindow(const char* type);

  void ClickTaskGuideBtn(engine::PointerEventData& e);
  void ClickPetConsume(engine::PointerEventData& e);
  void SelectPet(engine::PointerEventData& e);
  void ClosePetChooseBag(engine::PointerEventData& e);
  void ClickUpStar(engine::PointerEventData& e);
  void ClickBreak(engine::PointerEventData& e);
  void ClickClose(engine::PointerEventData& e);
  void ClickNextTaskGuideBtn(engine::PointerEventData& e);
  void PetUpgradeSuccessEffectClose();

  engine::Ref<WinPetBagChoose> winpetChoose;
};

class SeventhTaskGuide : public PetTaskGuide {
 public:
  static constexpr int32_t kGuideId = 43;
  static constexpr int32_t kTaskId = 10005;
  static constexpr const char* kStarProgress = "bg/right/pet_main_star/bg/menu1/btn_progress";
  static constexpr const char* kPetBack = "bg/top/btn_back";
  static constexpr const char* kEnterButton = "bg/Button";

  explicit SeventhTaskGuide(Row row) : PetTaskGuide(std::move(row), kTaskId) {}
  void Start() override;
  void Complete() override;
  void Close() override;

 protected:
  void GuideWinOpen() override;

 private:
  void TaskStar();
  engine::Routine WaitPetEvolvementOpen();
  engine::Routine OpenUpgradeWin();
  engine::Routine WinSpeakDramaEnterOpen();
  void SecondTaskStar();

  void ClickTaskGuideBtn(engine::PointerEventData& e);
  void ClickUpstar(engine::PointerEventData& e);
  void ClickBreak(engine::PointerEventData& e);
  void ClickWinPetClose(engine::PointerEventData& e);
  void OnClickSecondTask(engine::PointerEventData& e);
  void ClickEnterBattleBtn(engine::PointerEventData& e);
  void OnDramaOpen();
  void WinDialogClose();
  void PetUpgradeSuccessEffectClose();
  void ListenForRowAgain();
};
