#pragma once
// The outcome windows of fights and runs:
//   WinCopyVictoryPop  a won dungeon run: stars, grade, the items gained,
//                      Continue (closes) and Exit (asks to leave)
//   WinDefeatedPop     a lost battle: shortcuts to the ways of growing
//                      stronger, each behind its unlock level
//   WinSweepOver       the items of a swept challenge-club boss (one item:
//                      the single-item group, more: the general group)
//   WinFail, WinVictory  plain pages nothing opens
// A victory cell for an item without an item row is skipped with a log line.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Text;
}
namespace Config {
struct PropData;
}

class WinCopyVictoryPop : public MainWin {
 public:
  engine::Ref<engine::SceneObject> BG, stars, Evaluate, Tip, continueGame, ExitCopy, RewardSummary, Content;
  engine::Ref<engine::SceneObject> cellTemplate;
  int32_t starCount = 0;
  std::optional<Pb::Fb_Finished_Notify> Copyparm;

  void OnInit(std::any param) override;
  void InitPanel();
  void SetEvaluate(int32_t count);
  void SetStars(int32_t count);
  void ShowImage(engine::SceneObject* cell, Config::PropData& item);
  void OnDetail(engine::SceneObject* cell);
  void OnContinueGame();
  void OnExitCopy();

 protected:
  void Start() override;
};

class WinDefeatedPop : public MainWin {
 public:
  engine::Ref<engine::SceneObject> petUpgradeLv, skillUpgrade, petUpgradeStar, petEvolve, PetPractice, PetGashapon;
  engine::Ref<engine::SceneObject> mask;
  engine::Ref<engine::Text> DescribeTip;
  bool IsOnDestroy = false;

  void OnGoPetWin(const std::string& name);
  void CloseByMask();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

class WinSweepOver : public MainWin {
 public:
  std::optional<Pb::RoadHall_SweepSingleBoss_Response> _propRewardData;
  engine::Ref<engine::SceneObject> _back_Btn, itemTemplate, _rewardGroup, _rewardGroup_Single;

  void OnInit(std::any param) override;
  void CreatePropReward();
  void ClickBack() { Close(); }

 protected:
  void Start() override;
};

class WinFail : public MainWin {
 public:
  engine::Ref<engine::SceneObject> myTran;
  void OnConfirmClick() { Close(); }

 protected:
  void Start() override;
};

class WinVictory : public MainWin {};

// Registers the dungeon screens and the dungeon controller, and lets a walk
// to another map leave the dungeon through the HUD's dungeon page.
void RegisterDungeonScreens();
