#pragma once
// ShowGetItem: the HUD's flying got-item icon. The reward-tip queue makes
// one for each item it announces (a copy of the HUD's item icon under its
// PropPos anchor): it shows the item's icon, frame and count, and once both
// pictures are in it waits 3 s (2 s while more than three icons are
// queued) or a tap, then flies into the bag button, shrinking and turning,
// shakes the button and writes the gain into the chat as a system line with
// any experience bonuses. Without a HUD the flight destroys the icon
// without a line.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/tips/TipHooks.h"

namespace engine {
class Image;
}

class ShowGetItem : public engine::Component {
 public:
  static constexpr const char* kClassName = "ShowGetItem";
  static void Register();

  RewardTipEntry TipData;
  int32_t BattleType = -1;
  engine::Ref<engine::Image> _iconImage, _borderImage;
  engine::Ref<engine::SceneObject> _numText;
  bool _isCanMove_1 = false;
  bool _isCanMove_2 = false;
  engine::Vector3 _backpackPos{420, -265, 0};
  float _autoExecuteTime = 0;
  float _nextTime = 0;
  float _destoryTime = 0;
  // Sent off to the bag: a display flies, and writes its line, once, even
  // when its flight outlasts the wait that would send it again.
  bool _flown = false;
  engine::RoutineHandle _countRoutine;

  void Init(const RewardTipEntry& tipData, int32_t battleType);
  void MoveEffect();
  // The chat line of the gain (none for an experience count below 1).
  void AddSystemMessage();

 protected:
  void Update() override;

 private:
  engine::Routine Wait(int64_t num);
  bool PicturesIn() const;
};
