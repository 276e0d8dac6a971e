#pragma once
// WinUnlockFunction: the HUD plug ("commonui"/"UnlockFunction") of the
// features the player level opens (the unlock table's rows by rising
// unlock_limt; a row with id 0 is ignored).
// - "BT_ToUnlock" announces the next feature: its icon ("{Icon_id}_Wordless"
//   of "unlock_icon", mode 0) or its mount model (mode 1), its name and its
//   unlock text; a tap toggles the preview panel "FunctionPreviewPanel".
// - The HUD registers its feature buttons (activities 2, mounts 3, family
//   4, title 12, camp 20); InitUnlockButton hides those not open yet.
// - A level-up that reaches the announced feature flies it: the HUD mask
//   shows, the button's "Icon" goes to the middle over "UnlockFunctionPanel"
//   (0.2 s + 0.2 s), holds 3 s (a tap on the panel ends the hold at once and
//   the mask goes 1 s later), flies back in 0.5 s and lands in its button
//   after 1 s; the button is click-locked meanwhile. Only the announced
//   feature flies; during the player's cutscene the button simply shows.
// - On a dungeon or boss map (types 2 to 4) the button and the preview are
//   hidden, but the announcement still flies.
// The waits, the flights and the per-frame hold and mask timers run on Main
// (else the window manager), so that they go on while the HUD hides the
// plug; they hold weak handles to the plug and the HUD and end with their
// target.
//
// The HUD is found by class name ("WinHome"): its "MasterControl" and
// "MasterControl/Mask", its lower-right row "MasterControl/RightDown/Mask/
// ButtonGroup", its fold (slid back out before a flight) and its
// HideMoreGroup and HideActionGroup.
//
// Threads: main thread only.

#include <array>
#include <utility>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class Image;
class PointerEventData;
class SceneObject;
class Text;
}  // namespace engine

class WinUnlockFunction : public WinPlug {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<std::pair<int, engine::SceneObject*>> kAddUnlockFunctionBtn{
      "AddUnlockFunctionBtn"};
  static constexpr engine::MessageKey<int> kInitCheckUnlockFunction{"InitCheckUnlockFunction"};
  static constexpr engine::MessageKey<int> kLevelUpCheckUnlockFunction{"LevelUpCheckUnlockFunction"};
  static constexpr engine::MessageKey<bool> kSetUnlockFunctionActive{"SetUnlockFunctionActive"};
  static constexpr engine::MessageKey<> kCloseFunctionPreviewPanel{"CloseFunctionPreviewPanel"};
  // Config::UnlockPreviewData's feature types the HUD registers.
  enum class UnlockPreviewType : int {
    UPT_None = 0,
    活动 = 2,
    坐骑 = 3,
    家族 = 4,
    头衔 = 12,
    阵营开启等级 = 20,
  };
  static constexpr float CDTime = 3.0f;
  static constexpr float CDTime1 = 1.0f;
  static constexpr const char* _unlockMountModel = "unlockMountModel";
  static constexpr const char* _unlockMountModel_Panel = "unlockMountModel_Panel";

  WinUnlockFunction();
  WinUnlockFunction(const WinUnlockFunction& other) : WinPlug(other) {}

  void AddUnlockFunctionBtn(int type, engine::SceneObject* button);
  void InitCheckUnlockFunction(int mapType);
  void LevelUpCheckUnlockFunction(int mapType);
  void CheckFunctionUnlock();
  void InitUnlockButton();
  void MoveUnlockBtn();
  engine::SceneObject* GetUnlockBtn(int type) const;
  bool GetIsCanClickUnlockFunctionBtn(int type) const;
  void SetIsCanClickUnlockFunctionBtn(int type, bool value);
  void SetUnlockFunctionActive(bool show);
  void CloseFunctionPreviewPanel();
  void ClickToUnlock(engine::PointerEventData&);
  void ClickCloseUnlockFunctionPanel(engine::PointerEventData&);

  Config::Ptr<Config::UnlockPreviewData> My_UnlockPreviewData() const { return _my_UnlockPreviewData; }
  void SetMy_UnlockPreviewData(Config::Ptr<Config::UnlockPreviewData> row) { _my_UnlockPreviewData = std::move(row); }
  int RecordNextType() const { return _recordNextUnlockPreviewType; }
  int RecordCurrentType() const { return _recordCurrentUnlockPreviewType; }
  bool IsAllUnlock() const { return _isAllUnlock; }
  bool IsHoldRunning() const { return _isCanShowMove; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The named call's form of AddUnlockFunctionBtn (one argument).
  void AddUnlockFunctionBtnCall(const std::pair<int, engine::SceneObject*>& entry);
  void FindChildren();
  void ApplyPlacement(int mapType);
  void CreateMountModel(const std::string& modelId, engine::SceneObject* camera, const char* name,
                        engine::Vector3 cameraAt);
  void HideMask();
  engine::SceneObject* FindMask();
  void StartFlightIn(int type);
  void StartFlightBack();
  // The hold and mask timers, once a frame from the first flight on.
  void StartTimers();
  void Tick();
  // Routines on Main: each resume checks that the plug still lives.
  static engine::Routine MoveIn(engine::Ref<WinUnlockFunction> self, int type);
  static engine::Routine MoveBack(engine::Ref<WinUnlockFunction> self);
  static engine::Routine Timers(engine::Ref<WinUnlockFunction> self);

  Config::Ptr<Config::UnlockPreviewData> _my_UnlockPreviewData;
  int _recordNextUnlockPreviewType = 0;
  int _recordCurrentUnlockPreviewType = 0;
  std::map<int, bool> _isCanClickUnlockFunctionBtnDic;
  std::map<int, engine::Ref<engine::SceneObject>> _unlockBtnDic;
  engine::Ref<engine::SceneObject> _toUnlock_Btn, _functionPreviewPanel, _unlockFunctionPanel;
  engine::Ref<engine::Text> _unlockText, _unlockFunctionNameText, _unlockText_Panel, _unlockContentText_Panel;
  engine::Ref<engine::Image> _unlockIcon, _unlockIcon_Panel;
  engine::Ref<engine::SceneObject> _displayUnlockMount, _displayUnlockMount_Panel;
  engine::Ref<engine::SceneObject> _unlockMountModelCamera, _unlockMountModelCamera_Panel;
  engine::Ref<engine::SceneObject> _mask;
  engine::Ref<engine::SceneObject> _recordUnlockBtnOriginalTran;
  engine::Vector3 _recordUnlockBtnOriginalPos{};
  bool _isAutoMove = false, _isClick = false, _isHideMask = false, _isClickUnlockBtn = false, _isAllUnlock = false,
       _isHandClcikMoveHideMask = false, _isCanShowMove = false;
  int _recordUnlockLevleLimitType = 0;
  float _nextTime = 0, _nextTime1 = 0;
  engine::RoutineHandle _moveIn, _moveBack, _waitCreate, _timers;
};
