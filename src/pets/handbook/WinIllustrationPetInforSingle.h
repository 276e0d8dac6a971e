#pragma once
// WinIllustrationPetInforSingle: one handbook cell, a pet kind with its
// number, name, quality frame and icon (greyed while the kind is locked), a
// team mark when a pet of the kind is in the battle team, and a new-entry
// red point. Choosing a cell clears its new mark, closes an open entry
// window (slide-out 0.5 s, then 0.2 s) and opens the kind's entry window
// 0.1 s later.
//
// Its four sprite loads and the wait for them run on Main and stop once the
// cell is gone; the texts show once all four have answered. An empty sprite
// name (a quality without a team mark) counts as answered. The choosing
// routines run on the handbook window, one pair per cell.
//
// Threads: main thread only.

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/PetTables.h"
#include "ui/windows/WinBase.h"

class MainWin;
class WinIllustration;

class WinIllustrationPetInforSingle : public WinBase {
 public:
  WinIllustrationPetInforSingle() = default;
  WinIllustrationPetInforSingle(const WinIllustrationPetInforSingle& other) : WinBase(other) {}

  Config::Ptr<Config::PetData> _petData;
  engine::Ref<engine::SceneObject> _illustrationNumText, _nameText, _border, _unLock, _notUnLock, _teamIconObj,
      _starLevelGroup, _starTemplate, _chooseBorder;
  // The cell chosen last (process-wide); a cell destroyed with an earlier
  // handbook counts as none.
  static inline engine::Ref<WinIllustrationPetInforSingle> _currentPet;
  // -1 until the first refresh, 0 owned, 1 locked.
  int32_t _isLockOrUnLock = -1;
  // Frame, team mark, owned icon, greyed icon.
  std::array<bool, 4> _isImageLoadDownArray{};
  engine::RoutineHandle _waitAllImageLoadDown, _cleanWinSingleIllustration, _createWinSingleIllustration;

  static void Register();
  const Config::Ptr<Config::PetData>& _PetData() const { return _petData; }
  int32_t IsLockOrUnLock() const { return _isLockOrUnLock; }
  engine::SceneObject* ChooseBorder() const { return _chooseBorder.get(); }
  engine::SceneObject* GetBorder() const { return _border.get(); }
  engine::SceneObject* GetUnLock() const { return _unLock.get(); }
  engine::SceneObject* GetNotUnLock() const { return _notUnLock.get(); }
  engine::SceneObject* GetTeamIconObj() const { return _teamIconObj.get(); }
  bool AllImagesLoaded() const;

  void InitData(Config::Ptr<Config::PetData> petData);
  void LoadPetIllustrationInfor();
  void CheckLoad();
  void ChackPet();
  void OnClick(engine::SceneObject* obj);
  void ActiveChooseBorder(engine::SceneObject* obj);
  void GetObjToEvaluation(MainWin* win);

 private:
  void LoadImage(int slot, const std::string& bundle, const std::string& asset);
  void ShowTexts();
  WinIllustration* Handbook() const;
  engine::Routine CleanWinSingleIllustration();
  engine::Routine CreateWinSingleIllustration();
};
