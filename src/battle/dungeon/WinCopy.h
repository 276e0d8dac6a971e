#pragma once
// WinCopy: the dungeon selection window. The left list holds one cell per
// dungeon group (CopyMapItem), the bottom right the difficulties of the
// chosen group; the rest describes the chosen dungeon (title, level,
// description, stars, reward preview, monsters), its chest, its sweep with
// the cost, the runs left, the saved progress and the buttons to go there or
// enter, continue, sweep, reset and shout for team mates.
//
// Opened from an entrance (mode Trigger, the entrance's group chosen, the
// main button enters) or from a link (mode Activity, a 1-based position in
// the group list; the main button walks to the group's entrance).
//
// The chosen group and difficulty cells are this window's own (weak
// handles), so no other window's cells are ever taken for a selection. A
// dungeon without a record is locked with 0 stars.
//
// The team shout: a member who is not captain is told so; a captain sets
// the team's goal to the dungeon's, and a player without a team creates
// one first; when the goal notice comes back the shout goes to the group
// chat and the window closes.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "model/DungeonModel.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/social/chat.pb.h"
#include "tables/FamilyTables.h"
#include "ui/windows/MainWin.h"

class GameCopyTrigger;
class NDCBag;
class NDCGameCopy;
class WinCopy;

// A group cell of the dungeon window.
class CopyMapItem : public WinBase {
 public:
  engine::Ref<engine::SceneObject> Bord, Icon, Choosed, Title, Stars, NoFinishTip;
  int32_t GroupId = 0;
  int32_t CopyType = 1;
  bool IsDefalut = false;
  engine::Ref<WinCopy> owner;

  void SetGroupID(int32_t id, int32_t type) {
    GroupId = id;
    CopyType = type;
  }
  void SetDefault() { IsDefalut = true; }
  void InitPanle();
  void OnSelect();
  // A dungeon of the group, solo or team, has a run in progress.
  bool UpdateWaveDisplay() const;
  // The star text: unlocked stars of the listed rows against 3 per row.
  std::string StarText() const;

 protected:
  void Start() override;
};

class WinCopy : public MainWin {
 public:
  enum class TriggerType : int32_t { Activity = 0, Trigger = 1 };

  TriggerType triggerType = TriggerType::Activity;
  engine::Ref<GameCopyTrigger> gameCopyTrigger;
  int32_t copyindex = 0;
  int32_t CopyType = 1;
  int32_t CopyGroupID = 0;
  int32_t copyID = 0;
  std::optional<Model::CopyProcess> currentCopyProcess;
  int32_t offset = 0;
  std::vector<engine::Ref<engine::SceneObject>> Golist;
  std::vector<engine::Ref<CopyMapItem>> CopyMapItems;
  std::vector<engine::Ref<engine::SceneObject>> AwardOfPastItem;
  // This window's chosen cells.
  engine::Ref<engine::SceneObject> currentItem;
  engine::Ref<CopyMapItem> currentGroup;

  engine::Ref<engine::SceneObject> CloseBtn, LeftContent, groupTemplate, TaskName, TaskPower, TaskDescribe;
  engine::Ref<engine::SceneObject> MonsterContent, TaskAwardContent, Award, FirstReward, AwardBord, Star;
  engine::Ref<engine::SceneObject> FirstAwardDes, RewardCount, MopUp, Reset, Zuduihanhua, MopUpDesc;
  engine::Ref<engine::SceneObject> RemainCount, Wave, GoChallenge, Jixutiaozhan, DifficultyContent, StarTip;

  void OnInit(std::any param) override;
  void Close() override;

  void InitPanle(int32_t index);
  void UpdateDifficultyPanel(int32_t GroupId);
  void OnDifficult(engine::SceneObject* cell);
  void SetDefaultDifficult(engine::SceneObject* cell);
  void UpdateMainPanel(int32_t CopyId);
  void ShowAllMonsters(int32_t CopyId);
  void UpdateCopyProcess();
  void UpdateWaveDisplay(const std::optional<Model::CopyProcess>& process);
  void OnResetCopy();
  void OnGoChallenge();
  // Chest, sweep and shout.
  void UpdateReward();
  void OnTakeAward();
  void UpdateMopUp();
  void OnMopUp();
  // The cost icon: where the sweep's cost item comes from.
  void OnMopupProp();
  void OnZuduihanhua();
  // Whether the chest shakes (a reward is due).
  bool chestShakes = false;
  static constexpr float kChestShakeSeconds = 3;

  // Views.
  void RecOnFb_Enter_Response(std::any message);
  void RecFb_ProcessChanged_Notify(std::any message);
  void OnRecFb_GetFbProcess_Response(std::any message);
  void OnRecFb_ResetProcess_Response(std::any message);
  void RecFb_Sweep_Response(std::any message);
  void RecFb_TakeFirstReward_Response(std::any message);
  void RecFb_Take3StarReward_Response(std::any message);
  void RecBagItemChangeNotify(std::any message);
  void AotuTeamShoutCreateTeam(std::any message);
  void AotuTeamShoutSetTeamTarget(std::any message);

  // The group-chat shout for `target`: where, the level range, the members
  // and free places, and the goal as its attachment.
  static Pb::ChatRequest TeamShout(const Config::TeamData& target);

  // The failed members' names of a trial answer: the first, or the first
  // two joined by ",".
  static std::string FailedNames(const Pb::Fb_Enter_Response& answer);
  // Opened by the entrance of the chosen dungeon's group.
  bool AtOwnEntrance() const;
  static WinCopy* Open();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Bind(engine::SceneObject* button, void (WinCopy::*action)());
  void SetLabel(const char* textId);
  void Enter(bool isTry);
  NDCGameCopy* ndc_ = nullptr;
  NDCBag* ndcBag = nullptr;
};
