#pragma once
// WinAddChance: the add-chance dialog of the exploration book
// ("explore_ui"/"AddChance"), opened with 1 (the postcard discovery
// counter) or 2 (the chest chance counter). From the chest counter it
// names the diamond price of one chest chance; from either counter its Add
// buys one chest chance on every press, and the first answer closes it (a
// refusal is the controller's tip and leaves it open).
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "protocol/activity/ExploreControllers.h"
#include "ui/windows/MainWin.h"

class WinAddChance : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAddChance";
  static constexpr int32_t kPostcard = 1;
  static constexpr int32_t kChest = 2;

  static void Register();

  void OnInit(std::any param) override;
  void InitPanel();
  void OnAdd();
  void RecAddChanceResponse(const std::shared_ptr<Pb::ProbeBuyChestCount_Response>& answer);

  int32_t AddType = 0;
  engine::Ref<engine::SceneObject> Describe, Cancel, Add;

 protected:
  void Start() override;
  void OnDestroy() override;
};
