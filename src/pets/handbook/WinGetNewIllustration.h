#pragma once
// WinGetNewIllustration: the card of one newly unlocked handbook entry,
// floating above the player's right hand on the world canvas: the kind's
// 3D model, its level-1 handbook bonus, the advised level and power, the
// minimum capture level and the ball rates for the areas of the current
// map. A click closes it once 5 s have passed or the model is ready; the
// return button cancels the whole announcement.
//
// While it exists the map's entry prompts (gathering, postcard, chest) stay
// hidden.
//
// Its close hands the run back to the stage (NewIllustrationStage), which
// opens the next card or restores the scene, and broadcasts
// "GetNewIllustrationClose".
//
// Threads: main thread only.

#include <any>
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/pet/handbook.pb.h"
#include "tables/PetTables.h"
#include "ui/windows/MainWin.h"

class WinGetNewIllustration : public MainWin {
 public:
  static constexpr const char* kNoPlayerModel = "找不到玩家模型！！！！";
  static constexpr const char* kNoConfig = "图鉴“{0}”找不到配置！！！";
  static constexpr float kClickDelaySeconds = 5;

  WinGetNewIllustration() = default;
  WinGetNewIllustration(const WinGetNewIllustration& other) : MainWin(other) {}

  Pb::PetIllState _petIllustrationData;
  Config::Ptr<Config::PetData> _petData_Config;
  double _canCloseTime = 0;
  engine::RoutineHandle _moveEffect;
  std::array<engine::Ref<engine::SceneObject>, 3> _apoxMirvBallCatchSuccessRateText;
  engine::Ref<engine::SceneObject> _return_Btn, _propertyGroup, _detailGroup, _name, _adviceLvText, _propertyAddText,
      _catchMinimumLvText, _model, _illustrationModelCamera;
  static void Register();
  void OnInit(std::any param) override;
  bool IsCanClick() const;
  void ClickClose();
  void ClickReturn();
  void Close() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FillContent();
  engine::Routine OpeningRoutine();
};
