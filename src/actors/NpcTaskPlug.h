#pragma once
// The task and challenge marks over an NPC's head.
//
// NpcTaskPlug (on every NPC) holds the tasks the task controller ties to the
// NPC and shows one mark for them, chosen by a fixed priority (main submit,
// main accept, branch submit, branch accept, ring submit, ring accept, just
// activated here, in progress). Marks are loaded from "commonui" once per
// kind and kept as children of the NPC's model. At most one mark load runs
// at a time; a selection waits for it. Selections are deferred to the end of
// the frame, so a burst of evaluations in one frame loads and shows only the
// mark of the last one.
//
// NpcChallange (on challenge NPCs) loads the challenge mark once, when it
// starts with a challenge count of 0 for the NPC (as soon as the NPC's model
// stands); later only that instance is switched: on at count 0 by the
// challenge results, and on exactly while the NPC has no tasks by every
// task mark evaluation.
//
// Routines of the task plug run on the kept loader object (they outlive the
// NPC's own deactivation) and are stopped when the plug is destroyed.
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "actors/NpcPlug.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/TaskKeys.h"
#include "tables/Rows.h"

namespace engine {
class Asset;
}
namespace Model {
class Task;
}
namespace Config {
struct TaskSpeak;
}
namespace Pb {
class NpcChallengeInfo;
}
class NetDataController;

class NpcTaskPlug : public NpcPlug {
 public:
  enum class TaskTip_type : int32_t {
    FX_renwutishi_01 = 1, FX_renwutishi_02 = 2, FX_renwutishi_03 = 3, FX_renwutishi_04 = 4,
    FX_renwutishi_05 = 5, FX_renwutishi_06 = 6, FX_renwutishi_07 = 7, FX_renwutishi_08 = 8, COUNT = 9,
  };
  using TaskRecord = std::shared_ptr<Model::Task>;

  static constexpr const char* kMarkBundle = "commonui";
  static constexpr float kWaitSeconds = 0.15f;
  // The asset name of a mark kind ("FX_renwutishi_0N").
  static std::string MarkName(TaskTip_type type);

  std::map<int32_t, TaskRecord> taskList;
  std::map<int32_t, std::vector<Config::Ptr<Config::TaskSpeak>>> taskSpeakDic;
  engine::Ref<NetDataController> modelTask;

  void AddTask(TaskRecord task);
  void AddTask(TaskRecord task, Config::Ptr<Config::TaskSpeak> speak);
  void RemoveTask(const Model::Task& task);
  void ShowTaskTip();
  void ChooseTip(TaskTip_type type);
  void AddTaskTipObj(TaskTip_type type);
  void HideAllTaskTip(bool all);
  void DelNpcSelf();

  // The kind the last evaluation chose (COUNT for none).
  TaskTip_type Evaluate();
  // The stored mark object of a kind, or none.
  engine::SceneObject* TipObject(TaskTip_type type) const;
  bool IsLoadingTip() const { return CreatTaskTip.IsRunning(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Component* Host();
  engine::Routine WaitModel();
  engine::Routine SelectTip(TaskTip_type type);
  engine::Routine WaitTipCreatFinish();
  void OnTipArrived(TaskTip_type type, const std::shared_ptr<engine::Asset>& asset);
  void DeactivateAllTips();
  void UpdateChallangeTip();

  bool isfirstReleaseTask = false;
  bool isTipfirst = false;
  bool main_isCanAccept = false, main_isCanSubmit = false, Branch_isCanAccept = false, Branch_isCanSubmit = false,
       run_isCanAccept = false, run_isCanSubmit = false, other_init = false, other_Accept = false;
  std::map<TaskTip_type, engine::Ref<engine::SceneObject>> fxTipObjDic;
  engine::RoutineHandle waitShowTip;
  engine::RoutineHandle WaitTipCreatFinishCoroutine;
  engine::RoutineHandle SelectTaskTipCoroutine;
  engine::RoutineHandle CreatTaskTip;
  TaskTip_type display_type = static_cast<TaskTip_type>(0);
};

class NpcChallange : public NpcPlug {
 public:
  static constexpr const char* kTipAsset = "FX_renwutishi_09";
  static constexpr auto kView = taskkeys::kNpcChallengeView;

  NpcChallange();
  // Loads the mark when the count is 0 now; it is put up only when the
  // NPC's model stands as it arrives. With another count only hides a mark
  // already there.
  void CreatTip();
  // The task controller's view update: a loaded mark shows exactly at
  // count 0.
  void GetTasksStateResponse(std::shared_ptr<Pb::NpcChallengeInfo> rr);
  // The task plug's say: the mark shows exactly when `_true`; before the
  // mark exists a routine waits for it (every 0.1 s) and applies it then.
  void HideChallangeTip(bool _true);

  // The challenge count of an NPC id (0 when none is known).
  static int32_t ChallengeCount(int64_t npcId);
  engine::SceneObject* Tip() const { return objTip.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadTip();
  engine::Routine ApplyWhenLoaded(bool show);

  engine::Ref<engine::SceneObject> objTip;
  int32_t challangeNum = 0;
  engine::Ref<NetDataController> modelTask;
  engine::RoutineHandle LateLoadObjTipCoroutine;
  engine::RoutineHandle loadTip_;
};
