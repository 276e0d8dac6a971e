#pragma once
// WinUpdateGrade: the welfare window's level-rewards page ("UpdateGrade"
// under "WelfareRoot/Image/RightContent"). When it first becomes active it
// writes the header keywords and lists the level rewards (reward rows of
// the level kind) in table order, one copy of the cell "AwardItem" each as
// a milestone row (WinRewardItem), then moves the taken ones to the end, so
// they stand below the open ones in their table order.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
}
namespace Config {
struct ActivityReward;
}

class WinUpdateGrade : public MainWin {
 public:
  static constexpr const char* kClassName = "WinUpdateGrade";

  engine::Ref<engine::SceneObject> gradeTarget, gradeAward, awardBg, awardContent, awardTemplate;
  // The cells in table order (not moved with the taken ones).
  std::vector<engine::Ref<engine::SceneObject>> AwardItems;

 protected:
  void Start() override;
};
