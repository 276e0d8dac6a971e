#pragma once
// RunRewardBoxGrid: one reward box of the ring task beside the task window's
// ring page. Box i stands for the ring goal i and is reached after i × 50
// ring steps (at 50 already before the ring is taken, past 50 once it is);
// a reached box opens the card flop for its goal, an unreached one tips the
// steps it needs. Its red point shows while a reached box's goal has free
// flips. The task window adds it to each copy of its box template and sets
// `id` before ShowInit.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Task_RingBaseStateChanged_Notify;
}
namespace engine {
class Text;
}

class RunRewardBoxGrid : public MainWin {
 public:
  static constexpr const char* kClassName = "RunRewardBoxGrid";
  static constexpr int32_t kStepsPerBox = 50;

  static void Register();

  engine::Ref<engine::SceneObject> boxBtn;
  engine::Ref<engine::Text> desc;
  int32_t id = 0;
  int32_t rank = 0;

  void ShowInit();
  void ShowMenuUI();
  void RecTaskRingBaseStateChanged(std::shared_ptr<Pb::Task_RingBaseStateChanged_Notify> notice);
  bool BoxRPShow() const;
  bool Reached() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void DrawBox();
};
