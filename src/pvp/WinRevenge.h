#pragma once
// The arena's revenge: the list WinRevenge ("duelcenter_ui"/"Revenge"),
// opened with the player's enemies, one RevengeGrid row each, the revenges
// left and the price of buying one more (90008 behind an OK/Cancel box);
// and the confirmation WinRevengeInfo ("duelcenter_ui"/"RevengeInfo"),
// opened from a row with [enemy, index], which starts the revenge plainly
// or with the revenge item (90007), or, without the item, offers the shop
// (none held) or the item's window link 1102 (a stack of none).
//
// Neither window limits its requests: the server refuses what it refuses.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Arena.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Arena_BuyRevengeCount_Response;
}  // namespace Pb
class PlayerIcon;

class WinRevenge : public MainWin {
 public:
  static constexpr const char* kClassName = "WinRevenge";
  enum class Revenge_btn_type : int32_t { bgBtn = 0, buyRevBtn = 1 };

  static void Register();

  engine::Ref<engine::SceneObject> bgRect, bgBtn, buyRevBtn, Content, info_clone, RevCount, RevCost;
  std::vector<Model::ArenaEnemyRecord> enemys;
  int32_t revFreeCount = 0, remainBuyRevCount = 0, buyRevCount = 0, _revengeAllNum = 0, _currentCost = 0;

  void OnInit(std::any param) override;
  void InitData();
  void OnClick(Revenge_btn_type type);
  void WinClose();
  std::vector<engine::SceneObject*> Rows() const;
  void RecArenaBuyRevengeCount(std::shared_ptr<const Pb::Arena_BuyRevengeCount_Response> answer);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void initShow();
  MessengerListener listener_;
  engine::RoutineHandle closing_;  // the close routine
};

class RevengeGrid : public WinBase {
 public:
  static constexpr const char* kClassName = "RevengeGrid";
  engine::Ref<PlayerIcon> headIcon;
  engine::Ref<engine::SceneObject> kill, killcount, power, RevBtn, revengeReward, twoReward;
  std::optional<Model::ArenaEnemyRecord> enemy;
  int32_t enemyIndex = 0;

  void InitShow();

 protected:
  void Start() override;
};

class WinRevengeInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WinRevengeInfo";
  enum class RevengeInfo_btn_type : int32_t { bgBtn = 0, directBtn = 1, drugBtn = 2 };
  static constexpr int kItemLink = 1102;

  engine::Ref<engine::SceneObject> bgRect, bgBtn, directBtn, drugBtn, drugDiamondsCost, grid;
  std::optional<Model::ArenaEnemyRecord> enemyInfo;
  int32_t enemyIndex = 0;
  bool isUseDrag = false;

  void OnInit(std::any param) override;
  void initShow();
  void OnClick(RevengeInfo_btn_type type);
  void WinClose();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SendRevenge();
  MessengerListener _listener;
  engine::RoutineHandle closing_;  // the close routine
};
