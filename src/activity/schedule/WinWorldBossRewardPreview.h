#pragma once
// WinWorldBossRewardPreview ("worldboss_ui"/"WorldBossRewardPreview"): what a
// world boss can give, on five tabs: the personal and the family rank
// bands (a row per band with its rank label and items), the first-kill,
// the last-hit and the attack rewards (the items of one reward each; items
// of count 0 are left out there, not on the rank pages). Opened with the
// boss record (Pb::NpcCommonBossData); it reads the tables and sends
// nothing.
//
// A page is built the first time it is shown; the rank pages build in a
// routine (a frame after every third cell), and each later showing runs
// their completion and icon check again, stopping a run still under way:
// a rank row or item is made only when its cell is missing, so showing a
// page twice quickly leaves one cell per row and item. Every routine ends
// with the window.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct BossBattleData;
struct BossRankRewardData;
struct Game_Reward;
}  // namespace Config
namespace Pb {
class NpcCommonBossData;
}

class WinWorldBossRewardPreview : public MainWin {
 public:
  static constexpr const char* kClassName = "WinWorldBossRewardPreview";
  static constexpr const char* kBandText = "-400710";
  static constexpr const char* kFromText = "-400711";
  enum class ButtonType : int32_t {
    BT_IndividualReward_OFF = 0,
    BT_FamilyReward_OFF = 1,
    BT_FirstKillReward_OFF = 2,
    BT_KillReward_OFF = 3,
    BT_AttackReward_OFF = 4,
    BT_Count = 5
  };
  static constexpr int kPages = 5;

  WinWorldBossRewardPreview();
  WinWorldBossRewardPreview(const WinWorldBossRewardPreview& other);
  ~WinWorldBossRewardPreview() override;

  void OnInit(std::any param) override;
  void Close() override;
  void SwitchPanel(int index);

  std::shared_ptr<Config::BossBattleData> BossBattleData_Config() const { return _bossBattleData_Config; }
  const Pb::NpcCommonBossData& WorldBossData() const { return *_worldBossData; }
  // A page's container (its "Mask"'s first child).
  engine::SceneObject* PageContainer(int index) const;
  int ShownPage() const { return shownPage_; }
  // Whether a page's build routine is running.
  bool Building(int index) const;

 protected:
  void Start() override;

 private:
  engine::Routine CreateOutputReward(int32_t type, int index);
  // The row's item cells, one per entry of the reward (only the entries whose
  // item has no cell yet when `onlyMissing`), a frame after every third.
  engine::Routine FillRowItems(engine::Ref<engine::SceneObject> cell, std::shared_ptr<Config::Game_Reward> reward,
                               bool onlyMissing);
  void CreatePropReward(int index);
  engine::SceneObject* MakeRowCell(const Config::BossRankRewardData& row, engine::SceneObject* container);
  void MakeItemCell(engine::SceneObject* templ, engine::SceneObject* container, int32_t itemId, int64_t count);
  std::shared_ptr<Config::Game_Reward> PageReward(int index) const;

  std::shared_ptr<Config::BossBattleData> _bossBattleData_Config;
  std::unique_ptr<Pb::NpcCommonBossData> _worldBossData;
  std::vector<std::shared_ptr<Config::BossRankRewardData>> _bossAllRankRewardDatasList;
  std::array<engine::Ref<engine::SceneObject>, kPages> _rewardPanelArray, _rewardPanelPropGroup, BtnArray;
  engine::Ref<engine::SceneObject> _individualRewardPrefab;
  std::array<engine::Ref<engine::SceneObject>, kPages> _propPrefab;
  std::array<engine::RoutineHandle, kPages> _coroutineArray;
  std::array<bool, kPages> _isCreateReward{};
  int shownPage_ = -1;
};
