#pragma once
// WinAddChance: the add-chance dialog of the exploration book
// ("explore_ui"/"AddChance"), opened with 1 (the postcard discovery
// counter) or 2 (the chest chance counter). From the chest counter it
// offers one chest chance for diamonds; its Add buys it, one purchase at a
// time until its answer (or 10 s), and the answer to its own purchase
// closes it (a refusal is the controller's tip and leaves it open). From
// the postcard counter it only explains: discoveries cannot be bought.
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
  static constexpr double kPurchaseTimeoutSeconds = 10;

  static void Register();

  void OnInit(std::any param) override;
  void InitPanel();
  void OnAdd();
  void RecAddChanceResponse(const NDCProbe::ChanceBought& bought);

  int32_t AddType = 0;
  engine::Ref<engine::SceneObject> Describe, Cancel, Add;
  // The purchase in flight (0: none) and when it left.
  int64_t ticket = 0;
  double sentAt = 0;

 protected:
  void Start() override;
  void OnDestroy() override;
};
