#pragma once
// ThirdTaskGuide (guide 39): walks a new player through main task 10002 in
// three stretches, all with blocking masks:
// - the task: the tracker row of 10002, whose tap walks to the task's NPC;
//   the mask goes when the NPC dialog opens;
// - the gacha (on "GashponStart"): the single draw, the reward summary's
//   confirm, the gacha window's back button;
// - the pets: the HUD's switch or pet button, the pet bag, a second pet in
//   the line-up (the bag's close button hidden meanwhile; the pet window's
//   back button closes the bag page as well), the bag's close, the follow
//   toggle and the pet window's back button;
// then the row once more. It completes on "OnTaskCompleted" for 10002,
// which it hears from the gacha's back button on. Coming back to the HUD
// at any point of the pet stretch goes straight to the last row step.
//
// Waits for a window or control poll until it comes; a wait whose window
// closed ends. The guide closes only once the task is completed.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "guides/GuideBase.h"

class WinHome;
class WinPet;

class ThirdTaskGuide : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 39;
  static constexpr int32_t kTaskId = 10002;
  static constexpr const char* kSingle = "Single";
  static constexpr const char* kSure = "RewardSummary/bg/Bottom/Sure";
  static constexpr const char* kBack = "Back";
  static constexpr const char* kSwitch = "MasterControl/RightDown/BT_Switch";
  static constexpr const char* kPetBtn = "MasterControl/RightDown/Mask/ButtonGroup/BT_Pet";
  static constexpr const char* kWarehouse = "bg/down/bg/warehouse";
  static constexpr const char* kBagClose = "bg/bg/close";
  static constexpr const char* kFollow = "bg/center/role/property/follow_bg/un_follow";
  static constexpr const char* kPetBack = "bg/top/btn_back";

  explicit ThirdTaskGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;
  void Complete() override;
  void Close() override;

  static void Register();

 private:
  engine::Routine WaitWindowOpen();
  engine::Routine TaskStar();
  engine::Routine WaitNpcDialogOpen();
  engine::Routine WaiteForGashaponWin();
  engine::Routine waitGashaponWinOpenFind();
  engine::Routine WaitWinGashaponRewardShowOpen();
  engine::Routine SecondPetGoFight();
  engine::Routine DelayGuide(std::string path, std::string talk, bool switchButton);
  engine::Routine WaitPetWinOpen();
  engine::Routine WaitPetBegOpen();
  engine::Routine WaitPetBattle();
  engine::Routine WaitForPetBagClose();
  engine::Routine NextTaskStar();

  void ClickTaskGuideBtn(engine::PointerEventData& e);
  void ClickBall(engine::PointerEventData& e);
  void ClickSure(engine::PointerEventData& e);
  void ClickBack(engine::PointerEventData& e);
  void ClickSwitchBtn(engine::PointerEventData& e);
  void ClickPetBtn(engine::PointerEventData& e);
  void ClickPetBagBtn(engine::PointerEventData& e);
  void ClickPetBagCloseBtn(engine::PointerEventData& e);
  void ClickFellowBtn(engine::PointerEventData& e);
  void ClickClose(engine::PointerEventData& e);
  void ClickNextTaskGuideBtn(engine::PointerEventData& e);
  void WaitGashponWindowOpen();
  void WinNewPetShowClose();
  void WaitRewardClose();
  void OnTaskComleted(int32_t taskid);
  void FocusWinChange();
  void ClosePetBagNotify();

  // The tap goes to the pointed control.
  void Forward(engine::PointerEventData& e);
  void HideHand();
  void HideAllShown();
  engine::SceneObject* PetBagPage() const;
  // The bag page's close button (none without the page).
  engine::SceneObject* BagClose() const;

  engine::Ref<WinHome> winHome;
  engine::Ref<engine::Component> winGashapon;
  engine::Ref<WinPet> winpet;
};
