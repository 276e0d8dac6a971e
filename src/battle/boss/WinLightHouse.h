#pragma once
// The light-house window WinLightHouse ("lighthouse_ui" / "LightHouse"):
// the tower of floor slots on the left (numbered from the bottom, the
// current floor highlighted, the floors above locked, the content lowered
// to the current floor and held there while the player scrolls above it,
// with a tip), and on the right the shown floor's enemies and reward, its
// first passer, the own rank and the challenge (which hides the window for
// the battle). A tap on a slot shows that floor and asks for its first
// passer. HomeLightHouseResult is the home screen's part of a result:
// registered with the light-house controller under
// "OnLIghtHouseBattleFinish" while it lives, it shows the hidden window
// again and, for a result with progress, lets the window climb.
//
// The tower (LightHouseTower) is the column of floor slots: two floors a
// segment, a foot, body segments and a head, numbered from the bottom. A
// tower of fewer than 5 floors is the foot and the head and never grows;
// otherwise it holds enough bodies for the current floor c (half of c
// rounded up, less one, at least one, one less near the top) and grows by
// one body when a climb needs it. A slot above the last floor (an odd
// floor count) is hidden and reads no row. The page answer builds it once.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Routine;
class SceneObject;
}  // namespace engine

namespace Pb {
class OnLIghtHouseBattleFinish;
class LightHouseFirstPassData;
class GetLightHousePageData_Resp;
class GetLightHouseFirstPassInfo_Resp;
}  // namespace Pb

struct LightHouseTower {
  // One floor slot as the tower shows it.
  struct Slot {
    int32_t floor = 0;
    bool shown = true;
    bool locked = false;  // above the current floor
    bool grey = false;    // passed
  };
  // The challenge area for the shown floor.
  struct Buttons {
    bool pass = false;
    bool challengeDisabled = false;
    bool challenge = false;
  };

  int32_t floors = 0;     // rows of the floor table
  int32_t bodyCount = 0;  // body segments (4 for a small tower: it never grows)
  bool built = false;

  // The bodies a tower of `floors` holds for the current floor `c`.
  static int32_t BodyCount(int32_t c, int32_t floors);
  // Whether floor c is at the top (the last floor or the one below it).
  static bool AtTop(int32_t c, int32_t floors) { return c == floors || c + 1 == floors; }
  // The slots, bottom first.
  int32_t SlotCount() const { return floors < 5 ? 4 : 2 * (bodyCount + 2); }
  std::vector<Slot> Slots(int32_t c, bool allPassed) const;
  static Buttons ButtonsFor(int32_t shown, int32_t current, bool allPassed);
  // How far the content moves down for floor c at first (in floor heights).
  static int32_t FloorsDown(int32_t c, int32_t floors) { return floors < 5 || c <= 3 ? 0 : c - 3; }
  // The floor height from the foot segment's height.
  static int32_t FloorHeight(float footHeight) { return (static_cast<int32_t>(footHeight) - 29) / 2; }
  // Builds once for floor c.
  void Build(int32_t c, int32_t floorCount);
  // A climb to floor c: one more body when it needs one; true when added.
  bool Rise(int32_t c);
  // The get-way parameter of a reward row (kind, id, count, ...): a pet's
  // id, quality, baby flag and third flag, any other item its id.
  static std::vector<int32_t> RewardParam(const std::vector<int32_t>& row);
};

class PlayerIcon;

class WinLightHouse : public MainWin {
 public:
  static constexpr const char* kBundle = "lighthouse_ui";
  static constexpr const char* kFile = "LightHouse";
  static constexpr const char* kNotRankedText = "-1005069";
  static constexpr const char* kNoPlayerPanelTip = "-300810";
  static constexpr const char* kAboveTip = "-1005067";
  static constexpr const char* kFloorText = "-1005066";
  // The guide of the first visit.
  static constexpr int32_t kFirstVisitGuide = 103;

  // The page answer: the current floor, the first passer, the rank; the
  // tower built once, placed at the current floor, and the shown floor's
  // enemies, reward and buttons.
  void GetLightHousePageInfo_Resp(std::shared_ptr<Pb::GetLightHousePageData_Resp> answer);
  // The shown floor's first passer.
  void GetLightHouseFirstPassInfo_Resp(std::shared_ptr<Pb::GetLightHouseFirstPassInfo_Resp> answer);

  // Stores the new progress, moves to the layer after the passed one (at
  // most the top layer, the tower then passed in full), grows the tower
  // when the new floor needs a body, and shows the first passer, the rank
  // and the rewards.
  void RiseTower(const Pb::OnLIghtHouseBattleFinish& finish);
  // Shows floor f on the right (a floor above the current one tips and is
  // shown all the same) and asks for its first passer.
  void GoSelectTower(int32_t floor);
  void GoChanllenge();
  void OnRank();
  void GoRefresh();
  void OnClose();
  void OnHead();
  void OnReward(engine::SceneObject* cell);
  // The window that is open, or none.
  static WinLightHouse* Open();

  int32_t currentLayer = 1;
  bool isPassedAll = false;
  std::shared_ptr<Pb::LightHouseFirstPassData> firstPass;
  LightHouseTower tower;
  int32_t curPageNum = 1;
  int32_t curMyRank = -1;
  std::vector<LightHouseTower::Slot> slots;
  LightHouseTower::Buttons buttons;
  bool isShowTip = false;

  // The floor slots, bottom first (floor i + 1 at index i).
  std::vector<engine::Ref<engine::SceneObject>> towerAll;
  engine::Ref<engine::SceneObject> curTowerClick;
  engine::Ref<engine::SceneObject> content_Tower;
  engine::Ref<engine::SceneObject> content_enemy;
  engine::Ref<engine::SceneObject> content_award;
  engine::Vector2 vecContent;
  // The reward row each award cell shows.
  std::vector<std::pair<engine::Ref<engine::SceneObject>, std::vector<int32_t>>> rewardDic;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void ShowFirstPasser(const Pb::LightHouseFirstPassData* data, int32_t rank);
  void SetFirstKill_Rank();
  void SetTower(int32_t c, bool allPassed);
  void InitTowerData(int32_t c, bool allPassed);
  void SetChanllengeBtnState(int32_t shown, bool allPassed);
  void SetEffectClick(int32_t floor);
  void SetEnmey_Award(int32_t floor);
  void DeletEnmey_Award();
  void CreateAwardItem(int32_t rewardId);
  void AddBodySlots(engine::SceneObject* body, std::vector<engine::Ref<engine::SceneObject>>& into);
  void StartPlacement(bool afterRise);
  engine::Routine SetCurTower(bool top, int32_t c, bool afterRise);
  engine::Routine CreatScrollView(float targetY);
  engine::Routine CreatTip();
  void StopRoutines();

  engine::Ref<engine::SceneObject> _root;
  engine::Ref<engine::SceneObject> _towerView;
  engine::Ref<engine::SceneObject> _head;
  engine::Ref<engine::SceneObject> _foot;
  engine::Ref<engine::SceneObject> _bodyTemplate;
  engine::Ref<engine::SceneObject> _enemyTemplate;
  engine::Ref<engine::SceneObject> _awardTemplate;
  engine::Ref<engine::SceneObject> _pass;
  engine::Ref<engine::SceneObject> _challenge;
  engine::Ref<engine::SceneObject> _challengeNo;
  engine::Ref<engine::SceneObject> _infoName;
  engine::Ref<engine::SceneObject> _iconHead;
  engine::Ref<engine::SceneObject> _noWay;
  engine::Ref<engine::SceneObject> _rankNum;
  engine::Ref<PlayerIcon> _playerIcon;
  engine::RoutineHandle _placement;
  engine::RoutineHandle _clamp;
  engine::RoutineHandle _tip;
};

// An enemy cell of the light house's right-hand list: the monster's icon
// and stage frame, the boss mark; a tap opens the monster's item page.
class LightHouseItem : public WinBase {
 public:
  void InitCell(int32_t id, bool boss);
  void OnSelect();
  int32_t monsterId = 0;
  bool isBoss = false;

 protected:
  void Start() override;
};

class HomeLightHouseResult : public engine::Component {
 public:
  void OnLIghtHouseBattleFinish(std::shared_ptr<Pb::OnLIghtHouseBattleFinish> finish);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
