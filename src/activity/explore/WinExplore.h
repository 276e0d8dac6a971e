#pragma once
// WinExplore: the exploration book ("explore_ui"/"Explore"), from the HUD's
// explore button and link 13. Three pages chosen by the tabs on the left:
// postcards, chests and tidbits (the pet-practice photos), each tab showing
// its collected share; a page's cells are built on its first selection. The
// left panel counts today's postcard discoveries and chest chances (their
// add buttons open WinAddChance) and the share; the postcard and chest
// bars show the progress to the next stage and claim a reached stage (or
// preview an unreached one), also the final stage. Whatever closes it, the
// HUD comes back.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/activity/ExploreControllers.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class ProbeTotalAward_Response;
}

class WinExplore : public MainWin {
 public:
  static constexpr const char* kClassName = "WinExplore";
  enum class Menue_TYPE : int32_t { Chest = 1, Postcard = 2, Huaxu = 3 };
  static constexpr double kCloseWaitSeconds = 0.5;

  static void Register();
  // The truncated share `collected` × 100 / `total` (0 for an empty table).
  static int32_t Percent(int32_t collected, int32_t total);

  void OnInit(std::any param) override;

  void Init();
  void UpdatePageTabState();
  void SetMenueToggleOn(engine::SceneObject* tab);
  void OnselectPage(engine::SceneObject* tab);
  void ShowPage(Menue_TYPE page);
  void InitPostCard();
  void InitChest();
  void InitHuaxu();
  void OnPostcardAward();
  void OnBaozangAward();
  void OnAllPostcardAward();
  void OnAllBaozangAward();
  void AddChance(int32_t kind);
  void OpenRuleDic();
  void Closewin();
  void RecAddChanceResponse(const std::shared_ptr<Pb::ProbeBuyChestCount_Response>& answer);
  void OnRecProbeGetTotleAward_Response(const std::shared_ptr<Pb::ProbeTotalAward_Response>& response);

  Menue_TYPE menue_TYPE = Menue_TYPE::Postcard;
  int32_t PostNum = 0;
  int32_t BaoxiangNum = 0;
  bool isInitializePostcard = false, isInitializeChest = false, isInitializeHuaxu = false;
  std::array<engine::Ref<engine::SceneObject>, 3> objarry;
  engine::Ref<engine::SceneObject> Exit, _rule_btn, DiscoverCount, BaoxiangCount, ShareCount, DiscoverAdd, BaoxiangAdd,
      Postcard_toggle, Baozang_toggle, Huaxu_toggle, postcardPanel, chestPanel, huaxuPanel, PostcardContent,
      BaozangContent, HuaxuContent, PostcardLeftDescribe, BaozangLeftDescribe, PostcardAward, BaozangAward,
      AllPostcardReward, AllBaozangReward, HuaxuDiamon;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Preview(int32_t rewardId);
  void ChestCounter();
};
