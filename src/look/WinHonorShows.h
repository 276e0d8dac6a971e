#pragma once
// The two windows the honour window opens:
//
// WinHonorPromotion ("honor_ui"/"Honor_Promotion"): the show after a
// promotion. The rank names slide in beside an arrow, eight cells show the
// total bonus per attribute while counting up what this promotion added
// (one step per 0.1 s), then the power gained counts up (one step per
// frame). The step grows with the amount, so no count-up takes more than
// 200 steps. A tap skips to the end; a tap after the end closes. The
// parameter is {new level (int32), power before (int64), power after
// (int64)} as a std::vector<std::any>.
//
// WinHonorOverView ("honor_ui"/"Honor_Overview"): the ten honour stages as
// buttons ("honor_1" is the highest stage 10, "honor_10" stage 1), the
// player's rank with the total bonus so far (kinds 10 and 11 in per cent),
// and the picked stage's text and reward. The panel slides in and out.
//
// Threads: main thread only.

#include <array>
#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/OrderedDict.h"
#include "ui/windows/MainWin.h"

class WinHonorPromotion : public MainWin {
 public:
  static constexpr const char* kClassName = "WinHonorPromotion";
  // The shown kinds, in the order of the show.
  static constexpr std::array<int32_t, 8> kKinds = {1, 2, 3, 4, 5, 10, 11, 12};

  static void Register();
  // The roll-up step for `amount`: larger amounts count in larger steps.
  static int64_t GetAddNum(int64_t amount);

  WinHonorPromotion() = default;

  void OnInit(std::any param) override;
  void EndPlayAnmi();

  bool IsPlaying() const { return IsPlayAnmi; }
  int32_t Level() const { return HonorId; }

 protected:
  void Start() override;

 private:
  engine::Routine PlayAnmi();
  engine::Routine ShowAddPro(int32_t kind, engine::Ref<engine::SceneObject> text);
  engine::Routine CountPower();
  engine::SceneObject* Cell(int32_t kind) const;

  int32_t HonorId = 0;
  int64_t power_before = 0, power = 0;
  std::vector<std::vector<int32_t>> currHonor_property_add;
  Config::OrderedDict<int32_t, int64_t> addProperty;
  bool IsPlayAnmi = true;
  bool _started = false;
  std::vector<engine::RoutineHandle> _routines;
  engine::Ref<engine::SceneObject> _bg, _title, _old, _oldText, _arrow, _new, _newText, _tip, _tipText0, _tipText1,
      _tipButton;
};

class WinHonorOverView : public MainWin {
 public:
  static constexpr const char* kClassName = "WinHonorOverView";
  enum Honor_type : int32_t {
    honor_10 = 1, honor_9, honor_8, honor_7, honor_6, honor_5, honor_4, honor_3, honor_2, honor_1, COUNT
  };
  static constexpr int kStages = 10;
  static constexpr const char* kSound = "event:/UI/通用属性提示奖励";

  static void Register();
  // The stage a button name stands for, or 0.
  static int32_t StageOfName(const std::string& name);
  static std::string SplitText(const std::string& name);

  void ShowCurrHonor(int32_t level);
  void OnClick(int32_t stage);
  void Close() override;

  int32_t ShownStage() const { return _shownStage; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine closeMove();
  engine::SceneObject* KindText(int32_t kind) const;

  int32_t currHonorId = 0;
  int32_t _shownStage = 0;
  bool _activated = false;
  std::array<engine::Ref<engine::SceneObject>, kStages> SelectObjs;
  std::array<engine::Ref<engine::SceneObject>, kStages> _buttons;
  engine::Ref<engine::SceneObject> _bgRect, _close, currHonor, stageHonorReward, rewards, grid_clone, _attributes;
  engine::RoutineHandle _trackerWait;
};
